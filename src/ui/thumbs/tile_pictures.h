#pragma once
// Pictures of the own-tile editor read from plain file paths: thumbnails, the average colour and the
// pixel size of a photo, a photo shaded under raking light by its normal map, and a normal map built
// from a photo's brightness. Thumbnails, colours and shaded previews are kept by path and size, so a
// page rebuilt with many photos decodes none of them again. GUI thread only.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace qor::ui {

/// The picture in the file at about `size` px on its longer side; null when it cannot be read.
QImage tileImageFromPath(const QString& path, int size);
/// The picture's average colour (its 1 × 1 reduction); invalid when the file cannot be read.
QColor averageImageColor(const QString& path);
/// The pixel size as the file's header gives it, upright after its orientation, the file read as a
/// chosen picture (up to kLargestChosenPictureBytes); invalid when it is refused.
QSize imageFileSize(const QString& path);
/// Both pictures scaled to cover size × size, the colour darkened by the normals' raking light
/// (−0.55, 0.55, 0.63), so a flat normal keeps it; null when either picture cannot be read.
QImage shadeWithNormalMap(const QString& colorPath, const QString& normalPath, int size);
/// Builds a normal map from the photo's brightness (darker is deeper) at strength / 100 and saves it
/// as "<hash>-<strength>.png" in the user's cache folder "relief"; the file's path, or empty with
/// the error.
QString reliefMapFile(const QString& colorPath, int strength, QString* error);
/// The folder the relief maps go to: the user's own cache folder "relief", made owner-only when
/// missing; empty when it cannot be made or is a link or another user's.
QString reliefFolder();

}  // namespace qor::ui
