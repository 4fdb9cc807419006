// Swatch pictures are cached in QPixmapCache under a key of the material, size, colour override,
// content generation and theme mode; textures are decoded once per file and size by the texture
// cache below, which lives on the GUI thread and only hands the file read to the thread pool.
#include "ui/catalog/material_swatch.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QPolygonF>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include "base/content_generation.h"
#include "desktop/session/session.h"
#include "model/library_material.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/image_read.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

constexpr int kMaxTextures = 1024;
// Textures that arrive within this many milliseconds of the first share one round of repaints.
constexpr int kRepaintTickMs = 30;

/// Decoded swatch textures by "path|pixels", and the widgets waiting for reads in flight. GUI thread.
class SwatchTextureCache {
public:
    static SwatchTextureCache& instance()
    {
        static SwatchTextureCache cache;
        return cache;
    }

    /// The decoded texture, or null while it is read (the receiver is repainted when it arrives)
    /// and for a file that failed to read.
    QImage texture(const QString& path, int pixels, QWidget* receiver);
    // Tells a read still under way from a failed one, since texture() gives a null image for both.
    bool pending(const QString& path, int pixels) const { return waiting_.contains(keyOf(path, pixels)); }

private:
    static QString keyOf(const QString& path, int pixels) { return path + u'|' + QString::number(pixels); }
    void loaded(const QString& key, const QImage& image, std::uint64_t generation);
    void repaintWaiting();

    // A failed read is kept as a null image, so the file is not tried again on each paint, only
    // after the images are cleared.
    QHash<QString, QImage> images_;
    QHash<QString, QList<QPointer<QWidget>>> waiting_;  ///< a key is here exactly while its read runs
    // The pointers are guarded because a widget may be destroyed while its texture is being read
    // or while the timer runs.
    QList<QPointer<QWidget>> toRepaint_;
    std::uint64_t generation_ = 0;
};

QImage SwatchTextureCache::texture(const QString& path, int pixels, QWidget* receiver)
{
    // A content change drops the decoded images but not the waiting lists, whose reads are still
    // running.
    if (contentGeneration() != generation_) {
        images_.clear();
        generation_ = contentGeneration();
    }
    const QString key = keyOf(path, pixels);
    if (auto it = images_.constFind(key); it != images_.constEnd()) return *it;
    // This must be asked before the next line, where operator[] creates the entry. A later request
    // for the same key only joins the list. If the running read belongs to an older generation,
    // its result is not stored, but the receivers are still repainted, and that paint starts a
    // fresh read.
    const bool reading = waiting_.contains(key);
    waiting_[key].append(QPointer<QWidget>(receiver));
    if (!reading) {
        // The read carries the generation it was asked under, so that a read that outlives a
        // content change is not stored as the new content's picture.
        const std::uint64_t generation = generation_;
        QThreadPool::globalInstance()->start(
            [key, path, pixels, generation] {
                QImage image = readImageScaled(path, pixels);
                // The cache has no lock, so the worker never touches it: the result is posted to
                // the application object and handled on its thread.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [key, image, generation] { SwatchTextureCache::instance().loaded(key, image, generation); },
                    Qt::QueuedConnection);
            },
            0);
    }
    return {};
}

void SwatchTextureCache::loaded(const QString& key, const QImage& image, std::uint64_t generation)
{
    if (generation == generation_) {
        // The limit is tested before the insertion, and passing it empties the whole cache rather
        // than the oldest entries.
        if (images_.size() > kMaxTextures) images_.clear();
        images_.insert(key, image);
    }
    const qsizetype before = toRepaint_.size();
    // Taking the key out ends the pending state even for an outdated read; otherwise the texture
    // could never be requested again.
    for (const QPointer<QWidget>& receiver : waiting_.take(key))
        if (receiver) toRepaint_.append(receiver);
    // A list that was already filled means a timer is running, so only the first arrival starts
    // one.
    if (before == 0 && !toRepaint_.isEmpty())
        QTimer::singleShot(kRepaintTickMs, QCoreApplication::instance(), [] { instance().repaintWaiting(); });
}

void SwatchTextureCache::repaintWaiting()
{
    // Emptying the list also lets the next arrival start a new timer.
    const QList<QPointer<QWidget>> widgets = std::exchange(toRepaint_, {});
    for (const QPointer<QWidget>& widget : widgets)
        if (widget) widget->update();
}

// Material "m1" at size 34 without override, in generation 3 and light mode, gives
// "matsw:m1:34::3:0". Other properties such as roughness are not in the key, so a change to them
// shows only under a new generation.
QString swatchKey(const model::LibraryMaterial& material, int size, const QString& colorOverride)
{
    // The picture holds theme colours (the frame, the glass ground), so the mode is part of the key.
    return QStringLiteral("matsw:%1:%2:%3:%4:%5")
        .arg(QString::fromStdString(material.id))
        .arg(size)
        .arg(colorOverride)
        .arg(contentGeneration())
        .arg(Theme::instance().isDark() ? 1 : 0);
}

// The clamp matters because QColor treats a component outside 0 to 255 as an invalid colour.
QColor whiteAt(int alpha) { return QColor(255, 255, 255, std::clamp(alpha, 0, 255)); }

void fillGlass(QPainter& p, const QRectF& r, int size, const model::LibraryMaterial& m, QColor base)
{
    const Theme::Palette& palette = Theme::instance().palette();
    p.fillRect(r, palette.raised);
    p.setPen(Qt::NoPen);
    // Cells are 8 px and counted from the origin, not from r: (0,0) and (8,8) are sunken, (8,0)
    // stays raised. Cells that run past the edge are cut by the caller's clip.
    for (int y = 0; y < size; y += 8)
        for (int x = 0; x < size; x += 8)
            if (((x + y) / 8) % 2 == 0) p.fillRect(QRectF(x, y, 8, 8), palette.sunken);
    // Opacity 0.3 with roughness 0.5 gives 0.55. The upper limit of 0.95 lets the checkerboard
    // show faintly even through an opaque material.
    const double alpha = m.opacity + (m.roughness > 0.2 ? 0.25 : 0.2);
    base.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 0.95)));
    p.fillRect(r, base);
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    sheen.setColorAt(0, whiteAt(150));
    sheen.setColorAt(0.4, whiteAt(0));
    sheen.setColorAt(0.5, whiteAt(90));
    sheen.setColorAt(0.62, whiteAt(0));
    p.fillRect(r, sheen);
}

void fillCovered(QPainter& p, const QRectF& r, int size, const QImage& image)
{
    // The target is in device pixels, twice the logical size. For size 34 it is 68 × 68; a 136 ×
    // 68 image keeps its size and is cropped from x = 34, so the middle shows.
    const QSize target(2 * size, 2 * size);
    const QImage scaled = image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect source((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2,
                       target.width(), target.height());
    p.drawImage(r.toRect(), scaled, source);
}

void fillMetal(QPainter& p, const QRectF& r, const QColor& base)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(0.35, base);
    g.setColorAt(0.55, base.darker(135));
    g.setColorAt(1.0, base.lighter(120));
    p.fillRect(r, g);
}

}  // namespace

QString swatchTexturePath(Workspace* workspace, const std::string& path)
{
    if (path.empty() || !workspace) return {};
    return QString::fromStdString(workspace->session.resolveContentPath(path));
}

QPixmap materialSwatch(Workspace* workspace, const model::LibraryMaterial& material, int size,
                       const QString& colorOverride, QWidget* receiver)
{
    const QString key = swatchKey(material, size, colorOverride);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    picture = QPixmap(2 * size, 2 * size);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The half-pixel inset keeps the frame line, which is centred on this edge, inside the pixmap.
    const QRectF r(0.5, 0.5, size - 1, size - 1);
    const double radius = Theme::instance().metrics().radiusS;
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    p.setClipPath(clip);

    const bool glass = material.category == "glass";
    const QColor base(colorOverride.isEmpty() ? QString::fromStdString(material.color) : colorOverride);
    // An empty path stands for "no texture", so an override colour also avoids the file read.
    const QString path = colorOverride.isEmpty() ? swatchTexturePath(workspace, material.albedoTexture) : QString();
    QImage image;
    bool pending = false;
    if (!glass && !path.isEmpty()) {
        SwatchTextureCache& textures = SwatchTextureCache::instance();
        // Without a receiver nobody could be repainted later, so the file is read here and the
        // caller waits for it.
        image = receiver ? textures.texture(path, 4 * size, receiver) : readImageScaled(path, 4 * size);
        // Asked after texture(), because that call is what registers the read. A failed read is
        // not pending, so its fallback fill counts as final.
        pending = receiver && image.isNull() && textures.pending(path, 4 * size);
    }
    if (glass) fillGlass(p, r, size, material, base);
    else if (!image.isNull()) fillCovered(p, r, size, image);
    else if (material.metallic > 0.5 && !pending) fillMetal(p, r, base);
    else p.fillRect(r, base);
    if (!glass) paintMaterialSurface(p, r, material, base);

    // With the clip still on, the outer half of the frame line would be cut away.
    p.setClipping(false);
    p.setPen(pixelPen(p, Theme::instance().palette().border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, radius, radius);
    p.end();
    // A picture without its pending texture must not be cached, or the receiver's repaint would
    // find it and never show the texture.
    if (!pending) QPixmapCache::insert(key, picture);
    return picture;
}

void paintMaterialSurface(QPainter& p, const QRectF& r, const model::LibraryMaterial& m, const QColor& base)
{
    // The width also serves as the number of rows, so r is expected to be square.
    const int w = static_cast<int>(r.width());
    if (m.anisotropy > 0) {
        // Brushed metal: one thin streak per pixel row, light or dark by a fixed scatter.
        for (int i = 0; i < w; ++i) {
            // The scatter repeats every 13 rows: rows 0 to 2 are light, 3 to 6 dark, 7 to 9 light,
            // 10 to 12 dark.
            QColor c = (i * 7919) % 13 < 6 ? base.lighter(112) : base.darker(110);
            c.setAlphaF(0.35F);
            QPen pen(c, 0.6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            p.setPen(pen);
            p.drawLine(QPointF(r.left(), r.top() + i + 0.5), QPointF(r.right(), r.top() + i + 0.5));
        }
    }
    if (m.reliefStrength > 0) {
        // Relief: a grid of small specks, each lighter or darker by a fixed pattern.
        const int cell = std::clamp(static_cast<int>(m.reliefSizeMm * 1.5), 2, 5);
        // Specks cover 0.6 of their cell: a 5 px cell holds a 3 px speck and leaves 2 px of
        // ground.
        const double side = cell * 0.6;
        // Strength 0.5 gives 115, that is 15 percent lighter or darker; 100 would leave the colour
        // unchanged.
        const int factor = static_cast<int>(100 + 30 * m.reliefStrength);
        int seed = 0;
        p.setPen(Qt::NoPen);
        for (int c = 0; c < w; c += cell) {
            for (int k = 0; k < w; k += cell) {
                // Masking with 15 gives 0 to 15 for negative numbers too. With cell 2 in the first
                // column, k = 0 gives 0 and is lighter, k = 2 gives 14 and is darker.
                QColor speck = (((-k) ^ seed) & 15) < 8 ? base.lighter(factor) : base.darker(factor);
                speck.setAlphaF(0.5F);
                p.fillRect(QRectF(r.left() + c, r.top() + k, side, side), speck);
            }
            // The seed equals -3 times the column offset, which shifts the pattern from column to
            // column; for cell 2 the second column starts at 10, a darker speck.
            seed -= 3 * cell;
        }
    }
    if (m.metallic < 0.5 && m.roughness < 0.25) {
        // The gloss fades to nothing as roughness nears 0.25, so there is no jump at the
        // threshold. Roughness 0 gives alphas 170 and 90, roughness 0.125 gives 85 and 45.
        const double g = (0.25 - m.roughness) * 4;
        QLinearGradient sheen(r.topLeft(), r.bottomRight());
        sheen.setColorAt(0, whiteAt(static_cast<int>(g * 170)));
        sheen.setColorAt(0.32, whiteAt(0));
        sheen.setColorAt(0.42, whiteAt(static_cast<int>(g * 90)));
        sheen.setColorAt(0.5, whiteAt(0));
        p.fillRect(r, sheen);
    }
}

void paintTileMark(QPainter& p, const QRectF& r)
{
    const Theme::Palette& palette = Theme::instance().palette();
    p.setPen(Qt::NoPen);
    p.setBrush(palette.pieceFill);
    p.drawRoundedRect(r, 4, 4);
    // The 10 is two margins of 4 and a gap of 2. A side of 34 gives tiles of 12, at offsets 4 and
    // 18.
    const double tw = (r.width() - 10) / 2;
    const double th = (r.height() - 10) / 2;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            p.fillRect(QRectF(r.left() + 4 + i * (tw + 2), r.top() + 4 + j * (th + 2), tw, th), palette.tileFill);
}

void paintDefaultMark(QPainter& p, const QRectF& r)
{
    // These colours stand for an untouched surface and stay the same in both modes.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(r, 4, 4);
    p.setClipPath(clip, Qt::IntersectClip);
    p.fillRect(r, QColor(244, 243, 239));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    // The triangle's long edge runs from top right to bottom left, halfway along the gradient, so
    // the stops begin at 0.5.
    g.setColorAt(0.5, QColor(232, 235, 237));
    g.setColorAt(0.7, QColor(142, 148, 153));
    g.setColorAt(1.0, QColor(213, 217, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(QPolygonF({r.topRight(), r.bottomRight(), r.bottomLeft()}));
    // Restoring brings back the caller's clip before the frame is drawn, so the rounded clip does
    // not cut its line.
    p.restore();
    p.setPen(pixelPen(p, Theme::instance().palette().border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 4, 4);
}

}  // namespace qor::ui
