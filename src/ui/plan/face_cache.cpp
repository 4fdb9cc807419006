// Face pictures: the painted tiles of a face (in the scheme mode its paper and seams) kept in device
// pixels and reused while its content and the scale stay, moved on whole-pixel pans, drawn scaled
// while a zoom settles, re-rendered otherwise. The scheme's pictures due in a paint are rendered on
// several threads, from paths in plan mm kept per face, in bands of rows that fill them as one painter
// would, while the ground that draws them is painted.
// A picture never exceeds 96 MiB (the re-render margin shrinks to stay within) and pictures of faces
// not drawn in a paint are pruned down to two, and further while the cache holds over 192 MiB.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include <QPainter>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "layout/parallel_map.h"
#include "platform/processor_count.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

constexpr std::int64_t kPictureCap = 96LL << 20;
constexpr std::int64_t kCacheCap = 192LL << 20;

bool wholePixels(double v) { return std::abs(v - std::round(v)) < 0.001; }

std::int64_t pictureBytes(QSizeF logical, double dpr)
{
    return static_cast<std::int64_t>(std::round(logical.width() * dpr)) *
           static_cast<std::int64_t>(std::round(logical.height() * dpr)) * 4;
}

bool inPreview(const PlanView& view, const model::ResolvedSurface* face)
{
    for (const auto& [id, list] : view.previewSurfaces)
        if (list && !list->empty() && face >= list->data() && face < list->data() + list->size()) return true;
    return false;
}

void drawPicture(QPainter& painter, const PlanView::FaceCacheEntry& entry, QPointF shift)
{
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(entry.rect.topLeft()) + shift, entry.image);
    painter.restore();
}

// The widget pixels a face picture over the region covers: where the face is visible in it, the
// margin round the widget shrunk from half the widget to a quarter, then to none, to stay within
// the cap. Empty when nothing of the face lies in it.
QRect pictureArea(QRectF widget, double dpr, QRectF visible, QRectF region)
{
    QRect area = visible.intersected(region).toAlignedRect();
    for (double margin : {0.25, 0.0}) {
        if (area.isEmpty() || pictureBytes(area.size(), dpr) <= kPictureCap) break;
        const QRectF smaller = widget.adjusted(-widget.width() * margin, -widget.height() * margin,
                                               widget.width() * margin, widget.height() * margin);
        area = visible.intersected(smaller).toAlignedRect();
    }
    return area;
}

// Renders a face picture over the region, its content painted by `content` in picture coordinates;
// false when nothing of the face lies in it.
bool renderPicture(PlanView::FaceCacheEntry& entry, QRectF widget, double dpr, const QTransform& view, QRectF visible,
                   QRectF region, const std::function<void(QPainter&, const QTransform&, QRectF)>& content)
{
    const QRect area = pictureArea(widget, dpr, visible, region);
    if (area.isEmpty()) return false;
    QImage picture(qRound(area.width() * dpr), qRound(area.height() * dpr), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, true);
        content(p, view * QTransform::fromTranslate(-area.left(), -area.top()), QRectF(0, 0, area.width(), area.height()));
    }
    entry.image = std::move(picture);
    entry.rect = area;
    entry.transform = view;
    return true;
}

// A copy of the path that shares nothing with it: a painter caches what it paints a path from in
// the path's shared data, which painters on several threads must not fill at once. Changing the
// fill rule detaches the copy; setting it back leaves the path as it was.
QPainterPath ownCopy(const QPainterPath& path)
{
    QPainterPath copy = path;
    const Qt::FillRule rule = copy.fillRule();
    copy.setFillRule(rule == Qt::OddEvenFill ? Qt::WindingFill : Qt::OddEvenFill);
    copy.setFillRule(rule);
    return copy;
}

// The device rows where the bands of a picture of `size` device pixels start, and, last, the
// picture's height: bands of `bandPixels` device pixels or more (the last at least half a band high),
// or the whole picture in one.
std::vector<int> pictureBands(QSize size, std::int64_t bandPixels)
{
    std::vector<int> tops{0};
    if (bandPixels > 0 && size.width() > 0) {
        const int rows = static_cast<int>(std::max<std::int64_t>(1, (bandPixels + size.width() - 1) / size.width()));
        for (int top = rows; top + rows / 2 < size.height(); top += rows) tops.push_back(top);
    }
    tops.push_back(size.height());
    return tops;
}

// The path with every point mapped to device pixels by `m` as the raster engine maps the points of
// what it fills, expression for expression, and rounded to the engine's grid of 1/64 pixel as the
// engine rounds it. A band filling it moved up by its top row then rasterises every point where a
// fill of the whole picture under `m` does, moved by whole rows: moved unrounded, a point above the
// band's rows turns negative, and a point halfway between grid points rounds away from zero, so it
// would land a grid step off. Empty for a perspective transform, which the engine maps otherwise, and
// for points so far off that the engine clips the path before rounding it.
std::optional<QPainterPath> devicePath(const QPainterPath& path, const QTransform& m)
{
    const QTransform::TransformationType type = m.type();
    if (type >= QTransform::TxProject) return std::nullopt;
    constexpr double kFar = 1 << 22;
    QPainterPath mapped = ownCopy(path);
    const double m11 = m.m11(), m12 = m.m12(), m21 = m.m21(), m22 = m.m22(), dx = m.dx(), dy = m.dy();
    for (int i = 0; i < mapped.elementCount(); ++i) {
        const QPainterPath::Element e = mapped.elementAt(i);
        double x = e.x, y = e.y;
        if (type == QTransform::TxTranslate) {
            x = e.x + dx;
            y = e.y + dy;
        } else if (type == QTransform::TxScale) {
            x = m11 * e.x + dx;
            y = m22 * e.y + dy;
        } else if (type != QTransform::TxNone) {
            x = m11 * e.x + m21 * e.y + dx;
            y = m22 * e.y + m12 * e.x + dy;
        }
        if (!(std::abs(x) < kFar && std::abs(y) < kFar)) return std::nullopt;
        mapped.setElementPositionAt(i, qRound(x * 64) / 64.0, qRound(y * 64) / 64.0);
    }
    return mapped;
}

}  // namespace

// What a due scheme picture is rendered from and into. Its bands fill the rows of `picture` on any
// threads; the thread that ends the last band strokes the seams over the whole picture, as a
// cosmetic stroke cut at a band's edge is run anew there and shades its pixels otherwise, and fills
// the colours after the first, which go over those seams.
struct PlanView::SchemeRender {
    const model::ResolvedSurface* face = nullptr;
    FaceCacheEntry* entry = nullptr;
    std::array<std::uint64_t, 4> key{};
    QRgb backdrop = 0;
    QTransform view;     ///< the view transform the picture shows the face under
    QTransform content;  ///< plan mm to the picture's widget pixels
    QRect area;          ///< the widget pixels the picture covers
    bool seams = true;
    QPen seamPen;
    QImage picture;
    uchar* bits = nullptr;  ///< the picture's pixels, taken once on the thread that made it
    std::shared_ptr<const SchemePaths> paths;
    /// The outline and the first colour's pieces in the picture's device pixels, for two bands or more.
    QPainterPath deviceOutline, deviceFirst;
    std::vector<int> bands;  ///< device rows where the bands start, and the picture's height
    std::atomic<int> left{0};  ///< bands not painted yet
    std::atomic<bool> done{false};  ///< the picture is in its entry

    void paintBand(std::size_t band)
    {
        const int first = bands[band], last = bands[band + 1];
        const qsizetype line = picture.bytesPerLine();
        uchar* const rowsBits = bits + static_cast<qsizetype>(first) * line;
        std::memset(rowsBits, 0, static_cast<std::size_t>(line) * static_cast<std::size_t>(last - first));
        if (bands.size() == 2) {
            QImage whole(rowsBits, picture.width(), picture.height(), line, picture.format());
            whole.setDevicePixelRatio(picture.devicePixelRatio());
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setTransform(content);
            if (backdrop != 0) p.fillPath(paths->outline, QColor::fromRgba(backdrop));
            if (!paths->colours.empty()) p.fillPath(paths->colours[0].second, QColor::fromRgba(paths->colours[0].first));
            return;
        }
        // The band's rows of the picture, shared, not copied: the engine rasterises only the rows of
        // its device. Its paths lie in the picture's device pixels, moved up by whole rows here, which
        // moves every point exactly: an antialiased fill shades each pixel of the band as a fill of
        // the whole picture does.
        QImage rows(rowsBits, picture.width(), last - first, line, picture.format());
        QPainter p(&rows);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setTransform(QTransform::fromTranslate(0, -first));
        if (backdrop != 0) p.fillPath(ownCopy(deviceOutline), QColor::fromRgba(backdrop));
        if (!paths->colours.empty()) p.fillPath(ownCopy(deviceFirst), QColor::fromRgba(paths->colours[0].first));
    }

    // Strokes the seams and fills the later colours, puts the picture in its entry and says so.
    void finish()
    {
        if (seams || paths->colours.size() > 1) {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setTransform(content);
            for (std::size_t i = 0; i < paths->colours.size(); ++i) {
                const auto& [rgba, path] = paths->colours[i];
                if (i > 0) p.fillPath(path, QColor::fromRgba(rgba));
                if (seams) p.strokePath(path, seamPen);
            }
        }
        entry->image = std::move(picture);
        entry->rect = area;
        entry->transform = view;
        entry->key = key;
        entry->backdrop = backdrop;
        done.store(true, std::memory_order_release);
        done.notify_all();
    }
};

// The due scheme pictures of a paint and their bands, claimed one at a time by the threads that
// render them.
struct PlanView::SchemeBatch {
    std::vector<std::unique_ptr<SchemeRender>> jobs;
    std::vector<std::pair<SchemeRender*, std::size_t>> bands;
    std::atomic<std::size_t> next{0};

    // Paints the next band nobody claimed and, when it was a picture's last, finishes the picture;
    // false when none is left.
    bool paintNext()
    {
        const std::size_t k = next.fetch_add(1);
        if (k >= bands.size()) return false;
        SchemeRender& job = *bands[k].first;
        job.paintBand(bands[k].second);
        if (job.left.fetch_sub(1) == 1) job.finish();
        return true;
    }
};

void PlanView::paintFaceContent(QPainter& painter, const model::ResolvedSurface& face, const QTransform& transform,
                                QRectF clip)
{
    if (faceBackdrop != 0) {
        painter.save();
        painter.setTransform(transform);
        painter.fillPath(shapePath(geom::Shape{face.surface.outline, face.surface.holes}), QColor::fromRgba(faceBackdrop));
        painter.restore();
    }
    if (tileView != 2) return paintFaceTiles(painter, workspace->session, face, tileView, transform, clip, true);
    painter.save();
    painter.setTransform(transform);
    paintSchemeTiles(painter, face);
    painter.restore();
}

std::array<std::uint64_t, 4> PlanView::faceKey(const model::ResolvedSurface& face) const
{
    const desktop::Session& session = workspace->session;
    std::uint64_t serial = session.surfaceStamp(&face);
    if (serial == 0) serial = session.documentVersion | (std::uint64_t{1} << 63);
    return {serial, session.catalogVersion, paintGeneration * 2 + (narrowCutMarking() ? 1 : 0),
            static_cast<std::uint64_t>(tileView)};
}

bool PlanView::renderFace(FaceCacheEntry& entry, const model::ResolvedSurface& face, const QTransform& view,
                          QRectF visible, QRectF region)
{
    const bool rendered = renderPicture(entry, rect(), devicePixelRatioF(), view, visible, region,
                                        [&](QPainter& p, const QTransform& transform, QRectF clip) {
                                            paintFaceContent(p, face, transform, clip);
                                        });
    if (rendered) ++faceRenders;
    return rendered;
}

bool PlanView::drawKeptFace(QPainter& painter, const FaceCacheEntry& entry, const QTransform& T, const QRectF& seen) const
{
    const QTransform& E = entry.transform;
    if (T.m11() == E.m11() && T.m12() == E.m12() && T.m21() == E.m21() && T.m22() == E.m22()) {
        const double dpr = entry.image.devicePixelRatio();
        const QPointF d(T.dx() - E.dx(), T.dy() - E.dy());
        if (!wholePixels(d.x() * dpr) || !wholePixels(d.y() * dpr) || !QRectF(entry.rect).translated(d).contains(seen))
            return false;
        drawPicture(painter, entry, d);
        return true;
    }
    if (!repaintTimer.isActive()) return false;
    bool invertible = false;
    const QTransform R = E.inverted(&invertible) * T;
    const double s = std::hypot(R.m11(), R.m12());
    if (!invertible || s <= 0.5 || s >= 2 || !R.mapRect(QRectF(entry.rect)).contains(seen)) return false;
    painter.save();
    painter.setTransform(R);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The picture's edge is the transparent margin round the face, or lies at or beyond the
    // widget's: shading its pixels by coverage changes nothing seen but costs a third of the blit.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(QPointF(entry.rect.topLeft()), entry.image);
    painter.restore();
    return true;
}

void PlanView::paintFaceCached(QPainter& painter, const model::ResolvedSurface& face)
{
    const QTransform T = viewTransform();
    const QRectF W = rect();
    if (previewProject && inPreview(*this, &face)) {
        paintFaceContent(painter, face, T, W);
        return;
    }
    const geom::Box b = geom::bounds(face.surface.outline);
    if (b.minX > b.maxX) return;
    const QRectF V = T.mapRect(QRectF(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY)).adjusted(-2, -2, 2, 2);
    if (!V.intersects(W)) return;
    const QRectF seen = V.intersected(W);
    if (groundBand) {
        // The pass before the bands rendered and stamped the pictures: a band only draws them.
        if (const auto it = faceCache.find(&face); it != faceCache.end()) drawKeptFace(painter, it->second, T, seen);
        return;
    }
    if (schemeBatch) awaitPicture(face);
    const std::array<std::uint64_t, 4> key = faceKey(face);
    FaceCacheEntry& entry = faceCache[&face];
    entry.lastUsed = paintSerial;
    if (faceLog) faceLog->push_back(&face);
    QRectF region = W;
    if (entry.key == key && entry.backdrop == faceBackdrop && !entry.image.isNull() &&
        entry.image.devicePixelRatio() == devicePixelRatioF()) {
        if (drawKeptFace(painter, entry, T, seen)) return;
        const QTransform& E = entry.transform;
        // The same scale moved beyond the picture: rendered again with a margin for the pans to come.
        if (T.m11() == E.m11() && T.m12() == E.m12() && T.m21() == E.m21() && T.m22() == E.m22())
            region = W.adjusted(-W.width() / 2, -W.height() / 2, W.width() / 2, W.height() / 2);
    }
    if (faceRenderJobs && tileView == 2) {
        // The scheme's picture is paper and seams alone, which any thread can paint: it is left to
        // the batch, once per face, with the backdrop this pass gives it.
        for (const auto& job : *faceRenderJobs)
            if (job->face == &face) return;
        const double dpr = devicePixelRatioF();
        const QRect area = pictureArea(W, dpr, V, region);
        if (area.isEmpty()) return;
        // The paths in plan mm serve every scale: built once per change of the face.
        const Theme::Palette& palette = Theme::instance().palette();
        const std::array<std::uint64_t, 6> schemeKey{key[0], key[1], key[2], key[3], palette.paper.rgba(),
                                                     palette.cutFill.rgba()};
        if (!entry.scheme || entry.schemeKey != schemeKey) {
            auto paths = std::make_shared<SchemePaths>();
            paths->outline = shapePath(geom::Shape{face.surface.outline, face.surface.holes});
            paths->colours = schemeColours(face);
            entry.scheme = std::move(paths);
            entry.schemeKey = schemeKey;
        }
        auto job = std::make_unique<SchemeRender>();
        job->face = &face;
        job->entry = &entry;
        job->key = key;
        job->backdrop = faceBackdrop;
        job->view = T;
        job->content = T * QTransform::fromTranslate(-area.left(), -area.top());
        job->area = area;
        job->seams = scale > 0.05;
        job->seamPen = cosmeticPen(palette.pieceFill, 0.6);
        job->picture = QImage(qRound(area.width() * dpr), qRound(area.height() * dpr), QImage::Format_ARGB32_Premultiplied);
        job->picture.setDevicePixelRatio(dpr);
        job->bits = job->picture.bits();
        if (!job->bits) return;
        job->paths = entry.scheme;
        job->bands = pictureBands(job->picture.size(), schemeBandPixels);
        if (job->bands.size() > 2) {
            // What the painter of the whole picture maps the paths by: the content, then the ratio.
            QTransform device = job->content;
            device *= QTransform::fromScale(dpr, dpr);
            const std::optional<QPainterPath> outline = devicePath(job->paths->outline, device);
            const std::optional<QPainterPath> pieces =
                job->paths->colours.empty() ? QPainterPath() : devicePath(job->paths->colours[0].second, device);
            if (outline && pieces) {
                job->deviceOutline = *outline;
                job->deviceFirst = *pieces;
            } else {
                job->bands = {0, job->picture.height()};
            }
        }
        job->left = static_cast<int>(job->bands.size()) - 1;
        faceRenderJobs->push_back(std::move(job));
        return;
    }
    if (!renderFace(entry, face, T, V, region)) return;
    entry.key = key;
    entry.backdrop = faceBackdrop;
    drawPicture(painter, entry, {});
}

void PlanView::renderDueFaces(QPainter& painter, const std::vector<const model::Room*>& rooms,
                              const std::function<void()>& paint)
{
    if (tileView != 2 || previewProject || groundBand) return paint();
    SchemeBatch batch;
    const std::size_t tipsFrom = hoverTips.size();
    const std::size_t facesFrom = faceLog ? faceLog->size() : 0, pinnedFrom = pinnedLog ? pinnedLog->size() : 0;
    const bool revealing = revealRunning;
    // A pass that draws nothing finds the pictures due; what it leaves besides is left again by the
    // pass that draws.
    painter.save();
    painter.setClipRect(QRect(), Qt::ReplaceClip);
    faceRenderJobs = &batch.jobs;
    groundPrepass = true;
    paintPlanGround(painter, rooms);
    groundPrepass = false;
    faceRenderJobs = nullptr;
    painter.restore();
    hoverTips.resize(tipsFrom);
    if (faceLog) faceLog->resize(facesFrom);
    if (pinnedLog) pinnedLog->resize(pinnedFrom);
    revealRunning = revealing;
    if (batch.jobs.empty()) return paint();
    // In the order the ground draws the pictures, so that it draws the first while the pool renders
    // the others. A large picture is a frame's worth of raster work: its bands are shared as much as
    // the pictures.
    for (const auto& job : batch.jobs)
        for (std::size_t b = 0; b + 1 < job->bands.size(); ++b) batch.bands.emplace_back(job.get(), b);
    const auto work = [&](std::size_t slot) {
        if (slot == 0) {
            // The ground is painted here meanwhile, waiting for each picture it draws.
            schemeBatch = &batch;
            paint();
            schemeBatch = nullptr;
        }
        while (batch.paintNext()) {
        }
    };
    const std::size_t threads =
        std::min<std::size_t>(batch.bands.size() + 1, static_cast<std::size_t>(platform::usableProcessorCount()));
    qor::detail::runParticipants(threads, work, [&] { batch.next.store(batch.bands.size()); }, false);
    faceRenders += batch.jobs.size();
}

void PlanView::awaitPicture(const model::ResolvedSurface& face)
{
    for (const auto& job : schemeBatch->jobs)
        if (job->face == &face) {
            // Painting the bands still unclaimed while the picture's own are painted elsewhere.
            while (!job->done.load(std::memory_order_acquire))
                if (!schemeBatch->paintNext()) job->done.wait(false, std::memory_order_acquire);
            return;
        }
}

void PlanView::pruneFaceCache()
{
    std::vector<std::pair<std::int64_t, const model::ResolvedSurface*>> unused;
    std::int64_t total = faceCacheBytes();
    for (const auto& [face, entry] : faceCache)
        if (entry.lastUsed != paintSerial) unused.emplace_back(entry.lastUsed, face);
    std::sort(unused.begin(), unused.end());
    for (std::size_t i = 0; i < unused.size(); ++i) {
        if (unused.size() - i <= 2 && total <= kCacheCap) break;
        total -= faceCache[unused[i].second].image.sizeInBytes();
        faceCache.erase(unused[i].second);
    }
}

std::int64_t PlanView::faceCacheBytes() const
{
    std::int64_t total = 0;
    for (const auto& [face, entry] : faceCache) total += entry.image.sizeInBytes();
    return total;
}

}  // namespace qor::ui
