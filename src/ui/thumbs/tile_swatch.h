#pragma once
// The small square picture of a tile article in lists, cards and trays: its first face picture when
// asked for and found, else a picture of its colour; cached process-wide.

class QPixmap;

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct Sku;
}

namespace qor::ui {

/// A `side` × `side` logical-pixel swatch at the device pixel ratio, corners rounded. With
/// `faceImage` the first face's picture covers it when the file is found; otherwise it shows the
/// article's colour. A null session gives the colour picture.
QPixmap tileSwatch(desktop::Session* session, const model::Sku& sku, int side, double ratio, bool faceImage);

}  // namespace qor::ui
