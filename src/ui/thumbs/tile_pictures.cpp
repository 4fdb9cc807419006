/*
 * Reads photos by path and derives thumbnails, average colours, pixel sizes and lit previews, each
 * kept in a static hash inside its function. The keys hold the file's size and modification time,
 * so a changed file misses its old entry. The hashes have no lock, which ties these functions to
 * one thread. reliefMapFile keeps nothing in memory: it turns brightness into a normal map and
 * writes that as a PNG into reliefFolder.
 */
#include "ui/thumbs/tile_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/private_folder.h"
#include "ui/thumbs/image_read.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// Entries of the caches below, kept until this many: then the cache starts afresh.
constexpr int kMaxCached = 400;

// A file's key: its path with the size and time it had, so an edited file is read again.
QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    return path + u'|' + QString::number(info.size()) + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
}

// Returns the entry for the caller to assign at once; the reference does not survive a later
// clear. The size is tested before the insertion, so a cache reaches 401 entries and the next new
// key empties it.
template <typename T>
T& remembered(QHash<QString, T>& cache, const QString& key)
{
    if (cache.size() > kMaxCached) cache.clear();
    return cache[key];
}

// The picture scaled to cover size × size with its aspect kept, cut to the middle square.
QImage covering(const QImage& image, int size)
{
    // A 400 × 200 picture at size 100 becomes 200 × 100, and the cut starts at x = 50.
    const QImage scaled = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - size) / 2, (scaled.height() - size) / 2, size, size).convertToFormat(QImage::Format_RGB32);
}

// The brightness of every pixel, 0 … 1, row by row.
std::vector<float> heights(const QImage& photo)
{
    const QImage gray = photo.convertToFormat(QImage::Format_Grayscale8);
    std::vector<float> h(std::size_t(gray.width()) * gray.height());
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) h[std::size_t(y) * gray.width() + x] = row[x] / 255.0F;
    }
    return h;
}

// A tangent-space normal map (OpenGL, +Y up) of the brightness as height; `gain` steepens the slopes.
QImage normalMap(const QImage& photo, float gain)
{
    const int w = photo.width(), h = photo.height();
    const std::vector<float> z = heights(photo);
    // Coordinates are clamped, so a border pixel stands in for its missing neighbour and no read
    // leaves the vector.
    auto at = [&](int x, int y) { return z[std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)]; };
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float dx = (at(x + 1, y) - at(x - 1, y)) * 0.5F * gain;
            const float dy = (at(x, y + 1) - at(x, y - 1)) * 0.5F * gain;  // image rows run down, +Y up
            const float len = std::sqrt(dx * dx + dy * dy + 1.0F);
            // Maps -1 … 1 to 0 … 255. On even brightness both slopes are 0 and len is 1, which
            // gives the colour (128, 128, 255).
            auto channel = [len](float v) { return int(std::lround((v / len * 0.5F + 0.5F) * 255.0F)); };
            row[x] = qRgb(channel(-dx), channel(dy), channel(1.0F));
        }
    }
    return out;
}

}  // namespace

QImage tileImageFromPath(const QString& path, int size)
{
    static QHash<QString, QImage> cache;
    const QString key = fileKey(path) + u'|' + QString::number(size);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    // A null picture is remembered too, so an unreadable file is not tried again while its key and
    // entry last.
    return remembered(cache, key) = readImageScaled(path, size);
}

QColor averageImageColor(const QString& path)
{
    static QHash<QString, QColor> cache;
    const QString key = fileKey(path);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    // Decoding to 64 px first keeps the reduction to one pixel cheap for large photos.
    const QImage small = readImageScaled(path, 64);
    return remembered(cache, key) =
               small.isNull() ? QColor() : small.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
}

QSize imageFileSize(const QString& path)
{
    static QHash<QString, QSize> cache;
    const QString key = fileKey(path);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    return remembered(cache, key) = pictureFileSize(path, kLargestChosenPictureBytes);
}

QImage shadeWithNormalMap(const QString& colorPath, const QString& normalPath, int size)
{
    static QHash<QString, QImage> cache;
    const QString key = fileKey(colorPath) + u'#' + fileKey(normalPath) + u'|' + QString::number(size);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    // Four times the size leaves enough pixels on the shorter side for pictures up to 4:1: at size
    // 100, a 1600 × 400 photo decodes to 400 × 100 and is not enlarged by covering.
    const QImage colour = readImageScaled(colorPath, 4 * size);
    const QImage normals = readImageScaled(normalPath, 4 * size);
    QImage shaded;
    if (!colour.isNull() && !normals.isNull() && size > 0) {
        // covering gives both pictures the same square size and a 32-bit format, which the QRgb
        // row casts and the shared x and y below rely on.
        shaded = covering(colour, size);
        const QImage n = covering(normals, size);
        for (int y = 0; y < size; ++y) {
            auto* out = reinterpret_cast<QRgb*>(shaded.scanLine(y));
            const auto* in = reinterpret_cast<const QRgb*>(n.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                const double nx = qRed(in[x]) / 127.5 - 1, ny = qGreen(in[x]) / 127.5 - 1, nz = qBlue(in[x]) / 127.5 - 1;
                // Dividing by 0.63 makes a flat normal neutral: for (128, 128, 255) the x and y
                // terms cancel, nz is 1 and f is 1. Normals turned away from the light give 0;
                // those turned towards it reach about 1.59, hence the clamp in lit.
                const double f = std::max(0.0, -0.55 * nx + 0.55 * ny + 0.63 * nz) / 0.63;
                auto lit = [f](int c) { return std::clamp(int(std::lround(c * f)), 0, 255); };
                out[x] = qRgb(lit(qRed(out[x])), lit(qGreen(out[x])), lit(qBlue(out[x])));
            }
        }
    }
    return remembered(cache, key) = shaded;
}

QString reliefFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/relief");
    return platform::ensurePrivateFolder(folder.toStdString()) ? folder : QString();
}

QString reliefMapFile(const QString& colorPath, int strength, QString* error)
{
    const QImage photo = readImageScaled(colorPath, 2048);
    if (photo.isNull()) {
        if (error) *error = trq("Не удалось открыть фото лица");
        return {};
    }
    // The hash is taken from the path, not the content, so the same path and strength write to the
    // same file again.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(colorPath.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString folder = reliefFolder();
    const QString path = folder + u'/' + hash + u'-' + QString::number(strength) + QStringLiteral(".png");
    // A file already there is replaced by the rename, never written through; a link in its place,
    // which the save would follow, goes first.
    if (QFileInfo(path).isSymLink()) QFile::remove(path);
    QSaveFile file(path);
    // The chain stops at the first failure. Only commit renames the finished file into place, so a
    // failed save leaves an earlier map as it was. Strength 50 gives a gain of 4.
    const bool saved = !folder.isEmpty() && file.open(QIODevice::WriteOnly) &&
                       normalMap(photo, float(strength) / 100.0F * 8.0F).save(&file, "PNG") && file.commit();
    if (!saved) {
        if (error) *error = trq("Не удалось записать карту рельефа во временную папку");
        return {};
    }
    return path;
}

}  // namespace qor::ui
