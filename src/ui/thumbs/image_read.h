#pragma once
// Reading a picture file for a thumbnail: upright after its EXIF orientation and decoded no larger
// than it will be shown, so that a big photo costs little memory and time.

class QImage;
class QString;

namespace qor::ui {

/// The picture in the file, its EXIF orientation applied and, when `maxSide` > 0 and the picture is
/// larger, decoded so that its longer side is `maxSide`; null for an empty path, an unreadable file
/// or bytes that are no picture. Safe on any thread.
QImage readImageScaled(const QString& path, int maxSide);

}  // namespace qor::ui
