// Swatches are keyed by everything they show: the article, its colour, its first face's picture
// file (the card's per-face swatches are copies of one article with one face each), the sizes, the
// picture flag, the content generation and the catalogue version. GUI thread.
#include "ui/thumbs/tile_swatch.h"

#include <cmath>

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

#include "base/content_generation.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "model/sku.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/image_read.h"

namespace qor::ui {
namespace {

constexpr int kMaxSwatches = 512;
constexpr std::uint32_t kGrey = 0x808080;

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> swatches;
    return swatches;
}

QString faceFile(const model::Sku& sku) { return sku.faces.empty() ? QString() : QString::fromStdString(sku.faces.front().albedo.file); }

QImage facePicture(desktop::Session& session, const model::Sku& sku, int pixels)
{
    const QString file = faceFile(sku);
    if (file.isEmpty()) return {};
    const std::string path = session.resolveContentPath(file.toStdString());
    return path.empty() ? QImage() : readImageScaled(QString::fromStdString(path), 2 * pixels);
}

// The picture of `size` logical pixels: the first face's picture covering it when asked for and
// found, else the article's colour; corners rounded by `radius`.
QPixmap drawSwatch(desktop::Session* session, const model::Sku& sku, QSize size, double ratio, bool faceImage,
                   double radius)
{
    const std::uint64_t version = session ? session->catalogVersion : 0;
    const QString key = QStringLiteral("tilesw:%1:%2:%3:%4x%5:%6:%7:%8:%9")
                            .arg(QString::fromStdString(sku.id), QString::fromStdString(sku.color), faceFile(sku))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio)
                            .arg(faceImage ? 1 : 0)
                            .arg(contentGeneration())
                            .arg(version) +
                        QLatin1Char(':') + QString::number(radius);
    if (auto it = cache().constFind(key); it != cache().constEnd()) return *it;

    const int w = std::max(1, static_cast<int>(std::lround(size.width() * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height() * ratio)));
    QPixmap picture(w, h);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF r(0, 0, size.width(), size.height());
    if (radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(r, radius, radius);
        p.setClipPath(clip);
    }
    p.fillRect(r, QColor::fromRgb(model::parseHexColor(sku.color, kGrey)));
    const QImage face = faceImage && session ? facePicture(*session, sku, std::max(w, h)) : QImage();
    if (!face.isNull()) {
        const QImage covered = face.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(r, covered, QRectF((covered.width() - w) / 2.0, (covered.height() - h) / 2.0, w, h));
    }
    p.end();
    if (cache().size() >= kMaxSwatches) cache().clear();
    cache().insert(key, picture);
    return picture;
}

}  // namespace

QPixmap tileSwatch(desktop::Session* session, const model::Sku& sku, int side, double ratio, bool faceImage)
{
    return drawSwatch(session, sku, QSize(side, side), ratio, faceImage, Theme::instance().metrics().radiusXs);
}

QPixmap tileThumb(desktop::Session& session, const model::Sku& sku, QSize size, double ratio)
{
    return drawSwatch(&session, sku, size, ratio, true, 0.0);
}

}  // namespace qor::ui
