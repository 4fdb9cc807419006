/*
 * Decodes picture files, raster or SVG, to a bounded size, or reads only their dimensions. Each
 * file is first loaded into memory under the caller's byte cap, and the decoders work on those
 * bytes and never on the file. Failure gives a null image or an invalid size, with the reason in
 * refusal when that pointer is set. An empty path, or an SVG height of zero or less, gives the
 * same result without a reason, so callers can't rely on refusal being filled.
 */
#include "ui/thumbs/image_read.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QPainter>
#include <QSvgRenderer>
#include <QString>

#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// The file's bytes, read whole up to the cap; false with the refusal naming the file.
bool readPictureBytes(const QString& path, std::uint64_t largest, std::vector<std::uint8_t>& bytes, QString* refusal)
{
    std::string error;
    if (!readWholeFile(path.toStdString(), largest, bytes, error)) {
        if (refusal) *refusal = QString::fromStdString(error);
        return false;
    }
    // An empty file reads without error but holds no picture, so it is refused here with its own
    // message.
    if (!bytes.empty()) return true;
    if (refusal) *refusal = trq1("Файл «%1» пуст", path);
    return false;
}

// Two overloads let decodePicture test either kind of result with one call.
bool isNone(const QImage& image) { return image.isNull(); }
bool isNone(const QSize& size) { return !size.isValid(); }

// What `take` makes of a picture reader over the bytes (the picture, or only its header's size);
// none with the refusal naming the file.
template <typename Result, typename Take>
Result decodePicture(const QString& path, const std::vector<std::uint8_t>& bytes, QString* refusal, Take take)
{
    // fromRawData does not copy, so bytes has to outlive the reader. It does, because the caller
    // holds it until the decoded result is returned.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // This makes read return the picture turned as its orientation tag says, but size still
    // reports the stored dimensions. Both takers allow for that.
    reader.setAutoTransform(true);
    const Result result = take(reader);
    if (isNone(result) && refusal) *refusal = trq2("Файл «%1» не читается как картинка (%2)", path, reader.errorString());
    return result;
}

}  // namespace

QImage readImageScaled(const QString& path, int maxSide, std::uint64_t largest, QString* refusal)
{
    return readImageScaled(path, QSize(maxSide, maxSide), largest, refusal);
}

QImage readImageScaled(const QString& path, QSize bound, std::uint64_t largest, QString* refusal)
{
    if (path.isEmpty()) return {};
    std::vector<std::uint8_t> bytes;
    if (!readPictureBytes(path, largest, bytes, refusal)) return {};
    return decodePicture<QImage>(path, bytes, refusal, [bound](QImageReader& reader) {
        // The stored size is before the orientation is applied: a picture turned a quarter is
        // bounded by the bound turned alike.
        const QSize stored = reader.size();
        // A photo stored as 4000 by 3000 with a quarter turn and a bound of 800 by 600 is checked
        // against 600 by 800. k becomes 0.15, the reader scales to 600 by 450, and the turned
        // result of 450 by 600 fits the bound.
        const QSize box = reader.transformation() & QImageIOHandler::TransformationRotate90 ? bound.transposed() : bound;
        // Starting at 1 means pictures are never enlarged. A bound side of zero or less sets no
        // limit, and when the reader can't tell the size in advance k stays 1 and the picture is
        // read in full.
        double k = 1.0;
        if (box.width() > 0 && stored.width() > box.width()) k = std::min(k, static_cast<double>(box.width()) / stored.width());
        if (box.height() > 0 && stored.height() > box.height())
            k = std::min(k, static_cast<double>(box.height()) / stored.height());
        // The scaled size has to be set before read. Each side is kept at 1 or more: 5000 by 2
        // bounded to 100 gives k = 0.02, and the height would round to 0.
        if (k < 1.0)
            reader.setScaledSize(QSize(std::max(1, static_cast<int>(std::lround(stored.width() * k))),
                                       std::max(1, static_cast<int>(std::lround(stored.height() * k)))));
        return reader.read();
    });
}

QImage readSvgScaled(const QString& path, int height, int widest, std::uint64_t largest, QString* refusal)
{
    if (path.isEmpty() || height <= 0) return {};
    std::vector<std::uint8_t> bytes;
    if (!readPictureBytes(path, largest, bytes, refusal)) return {};
    QSvgRenderer svg(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    if (!svg.isValid()) {
        if (refusal) *refusal = trq2("Файл «%1» не читается как картинка (%2)", path, trq("не SVG"));
        return {};
    }
    QSize size = svg.defaultSize();
    // A drawing without a usable size of its own is taken as 4 to 1, which also keeps the division
    // below from meeting a zero height.
    if (size.isEmpty()) size = QSize(4, 1);
    // The width follows the drawing's proportions within 1 to widest: 300 by 100 at height 40
    // gives 120, or 90 when widest is 90.
    const int w = std::clamp(static_cast<int>(std::lround(size.width() * double(height) / size.height())), 1,
                             std::max(1, widest));
    QImage image(w, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the drawing is rendered
    // over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(0, 0, w, height));
    return image;
}

QSize pictureFileSize(const QString& path, std::uint64_t largest, QString* refusal)
{
    if (path.isEmpty()) return {};
    std::vector<std::uint8_t> bytes;
    if (!readPictureBytes(path, largest, bytes, refusal)) return {};
    return decodePicture<QSize>(path, bytes, refusal, [](QImageReader& reader) {
        QSize size = reader.size();
        // The sides are swapped for a quarter turn, so the size matches the picture as
        // readImageScaled would return it unscaled.
        if (size.isValid() && reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
        return size;
    });
}

}  // namespace qor::ui
