#pragma once
// The small picture of a tile article in lists, cards, trays and the estimate: its first face picture
// when asked for and found, else a picture of its colour; cached process-wide.

class QPixmap;
class QSize;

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
/// A swatch of `size` logical pixels at the ratio, square-cornered: the article's colour with its
/// first face's picture covering it when found. The estimate draws its tiles to one scale with it.
QPixmap tileThumb(desktop::Session& session, const model::Sku& sku, QSize size, double ratio);

}  // namespace qor::ui
