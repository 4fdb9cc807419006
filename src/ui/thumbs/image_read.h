#pragma once
// Reading a picture file: through the capped whole-file reader, upright after its EXIF orientation
// and decoded no larger than it will be shown, so that a big photo costs little memory and time and
// a huge or endless file is refused by its name and the cap.

#include <cstdint>

#include "base/content_files.h"

class QImage;
class QSize;
class QString;

namespace qor::ui {

/// The largest picture file the user chooses for the window to show (a plan's underlay, the salon's
/// logo, a tile's photo or map, a landscape's preview) or a factory's logo: Qt decodes no picture
/// over 128 MB of pixels, so no picture it could show comes from a larger file.
inline constexpr std::uint64_t kLargestChosenPictureBytes = std::uint64_t{128} << 20;

/// The picture in the file, its EXIF orientation applied and, when `maxSide` > 0 and the picture is
/// larger, decoded so that its longer side is `maxSide`; null for an empty path, a file that cannot
/// be read within `largest` bytes, or bytes that are no picture. A given `refusal` then names the
/// file: readWholeFile's reason, "Файл «…» пуст", or "Файл «…» не читается как картинка (…)" with the
/// decoder's reason. Safe on any thread.
QImage readImageScaled(const QString& path, int maxSide, std::uint64_t largest = kLargestContentFileBytes,
                       QString* refusal = nullptr);
/// The picture in the file as above, decoded no larger than fits `bound` upright with its aspect kept
/// (a side of 0 or less bounds nothing): the decoder makes the smaller picture itself, so a large
/// photo shown small costs the memory of what is shown.
QImage readImageScaled(const QString& path, QSize bound, std::uint64_t largest, QString* refusal = nullptr);
/// The picture's pixel size, upright after its orientation, from its header, the file read and
/// refused as readImageScaled reads it; invalid with the refusal. Safe on any thread.
QSize pictureFileSize(const QString& path, std::uint64_t largest, QString* refusal = nullptr);
/// The SVG picture in the file, read as readImageScaled reads a file, rendered `height` px high into a
/// transparent premultiplied image as wide as its default size gives (four times its height when it
/// has none), at least 1 px and at most `widest`; null with the refusal naming the file when the
/// file is refused or its bytes are no SVG picture.
QImage readSvgScaled(const QString& path, int height, int widest, std::uint64_t largest, QString* refusal = nullptr);

}  // namespace qor::ui
