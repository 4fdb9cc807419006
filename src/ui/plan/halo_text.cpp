// Texts drawn over the drawing (tiles, paper, walls, the canvas) carry a halo: the glyph outlines are
// stroked in a backdrop colour before they are filled, so light text reads on light tiles in the
// dark theme and dark text on dark finishes in the light one.
//
// Stroking and filling glyph outlines costs far more than copying pixels, and a plan repeats a few
// texts (cut numbers, heights) many times on every repaint, so each text is drawn once into a small
// picture per font, colours, halo and pixel ratio and then copied to its place. A painter that
// scales or turns draws the outlines directly.
#include <QCache>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <QtMath>

#include <cmath>
#include <memory>
#include <unordered_map>

#include "ui/plan/halo_text.h"

namespace qor::ui {
namespace {

// A text drawn with its halo; `bounds` is where the picture's top-left sits relative to the text's
// baseline origin, in logical pixels.
struct HaloPicture {
    QImage image;
    QPointF bounds;
    QRectF covered;        ///< what text and halo cover, relative to the baseline origin
    double advance = 0.0;  ///< the text's advance in the font, which costs a shaping to measure
};

constexpr int kCacheBytes = 8 << 20;

// What a halo picture shows; compared whole, so no two looks share a picture.
struct HaloKey {
    QFont font;
    QString text;
    QRgba64 ink, halo;
    double haloWidth = 0.0, ratio = 1.0;
    bool operator==(const HaloKey&) const = default;
};

size_t qHash(const HaloKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, static_cast<quint64>(key.ink), static_cast<quint64>(key.halo),
                      key.haloWidth, key.ratio);
}

QCache<HaloKey, HaloPicture>& pictures()
{
    static QCache<HaloKey, HaloPicture> cache(kCacheBytes);
    return cache;
}

QPainterPath textPath(const QFont& font, const QString& text)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

void strokeAndFill(QPainter& painter, const QPainterPath& path, const QColor& ink, const QColor& halo, double haloWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, QPen(halo, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, ink);
    painter.restore();
}

QRectF covered(const QPainterPath& path, double haloWidth)
{
    const double h = haloWidth / 2;
    return path.boundingRect().adjusted(-h, -h, h, h);
}

const HaloPicture* picture(const QFont& font, const QString& text, const QColor& ink, const QColor& halo,
                           double haloWidth, double ratio)
{
    HaloKey key{font, text, ink.rgba64(), halo.rgba64(), haloWidth, ratio};
    if (const HaloPicture* cached = pictures().object(key)) return cached;
    const QPainterPath path = textPath(font, text);
    if (path.isEmpty()) return nullptr;
    auto entry = std::make_unique<HaloPicture>();
    entry->advance = textAdvance(font, text);
    entry->covered = covered(path, haloWidth);
    // One spare pixel on each side keeps the antialiased rim whole.
    const QRectF area = entry->covered.adjusted(-1, -1, 1, 1);
    entry->bounds = QPointF(std::floor(area.left()), std::floor(area.top()));
    const QSizeF size(std::ceil(area.right()) - entry->bounds.x(), std::ceil(area.bottom()) - entry->bounds.y());
    entry->image = QImage(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    entry->image.setDevicePixelRatio(ratio);
    entry->image.fill(Qt::transparent);
    QPainter painter(&entry->image);
    painter.translate(-entry->bounds);
    strokeAndFill(painter, path, ink, halo, haloWidth);
    painter.end();
    const HaloPicture* result = entry.get();
    const auto bytes = static_cast<qsizetype>(entry->image.sizeInBytes());
    return pictures().insert(std::move(key), entry.release(), bytes) ? result : nullptr;
}

}  // namespace

double textAdvance(const QFont& font, const QString& text)
{
    struct Key {
        QFont font;
        QString text;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& key) const { return qHashMulti(0, key.font, key.text); }
    };
    // Painting runs on the GUI thread only; the texts of a plan are few, so the table is emptied
    // rather than aged when it grows large.
    static std::unordered_map<Key, double, Hash> advances;
    Key key{font, text};
    if (const auto it = advances.find(key); it != advances.end()) return it->second;
    if (advances.size() > 4096) advances.clear();
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    advances.emplace(std::move(key), advance);
    return advance;
}

QRectF paintHaloText(QPainter& painter, const QRectF& rect, const QFont& font, const QString& text, const QColor& ink,
                   const QColor& halo, double haloWidth)
{
    if (text.isEmpty()) return {};
    const QFontMetricsF metrics(font);
    const auto originOf = [&](double advance) {
        return QPointF(rect.center().x() - advance / 2, rect.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    };
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (painter.worldTransform().type() <= QTransform::TxTranslate) {
        if (const HaloPicture* cached = picture(font, text, ink, halo, haloWidth, ratio)) {
            const QPointF origin = originOf(cached->advance);
            // Whole device pixels keep the copied picture as sharp as it was drawn.
            const QPointF at = origin + cached->bounds + painter.worldTransform().map(QPointF());
            const QPointF snapped(std::round(at.x() * ratio) / ratio, std::round(at.y() * ratio) / ratio);
            painter.drawImage(snapped - painter.worldTransform().map(QPointF()), cached->image);
            return cached->covered.translated(origin);
        }
    }
    QPainterPath path = textPath(font, text);
    if (path.isEmpty()) return {};
    path.translate(originOf(textAdvance(font, text)));
    strokeAndFill(painter, path, ink, halo, haloWidth);
    return covered(path, haloWidth);
}

}  // namespace qor::ui
