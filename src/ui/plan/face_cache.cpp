// Face pictures: the painted tiles of a face (in the scheme mode its paper and seams) kept in device
// pixels and reused while its content and the scale stay, moved on whole-pixel pans, drawn scaled
// while a zoom settles, re-rendered otherwise.
// A picture never exceeds 96 MiB (the re-render margin shrinks to stay within) and pictures of faces
// not drawn in a paint are pruned down to two, and further while the cache holds over 192 MiB.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include <QPainter>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "layout/parallel_map.h"
#include "surface/resolve_surface.h"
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

// Renders a face picture over the region, its content painted by `content` in picture coordinates;
// false when nothing of the face lies in it. It touches only the entry, so pictures of several
// faces can be rendered on several threads at once.
bool renderPicture(PlanView::FaceCacheEntry& entry, QRectF widget, double dpr, const QTransform& view, QRectF visible,
                   QRectF region, const std::function<void(QPainter&, const QTransform&, QRectF)>& content)
{
    QRect area = visible.intersected(region).toAlignedRect();
    // Shrink the margin from half the widget to a quarter, then to none, to stay within the cap.
    for (double margin : {0.25, 0.0}) {
        if (area.isEmpty() || pictureBytes(area.size(), dpr) <= kPictureCap) break;
        const QRectF smaller = widget.adjusted(-widget.width() * margin, -widget.height() * margin,
                                               widget.width() * margin, widget.height() * margin);
        area = visible.intersected(smaller).toAlignedRect();
    }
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

}  // namespace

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
            if (job.first == &face) return;
        const QRgb backdrop = faceBackdrop;
        faceRenderJobs->emplace_back(&face, [this, &entry, &face, T, V, W, region, key, backdrop] {
            const bool rendered =
                renderPicture(entry, W, devicePixelRatioF(), T, V, region, [&](QPainter& p, const QTransform& transform, QRectF) {
                    p.setTransform(transform);
                    if (backdrop != 0)
                        p.fillPath(shapePath(geom::Shape{face.surface.outline, face.surface.holes}), QColor::fromRgba(backdrop));
                    paintSchemeTiles(p, face);
                });
            if (rendered) {
                entry.key = key;
                entry.backdrop = backdrop;
            }
            return rendered;
        });
        return;
    }
    if (!renderFace(entry, face, T, V, region)) return;
    entry.key = key;
    entry.backdrop = faceBackdrop;
    drawPicture(painter, entry, {});
}

void PlanView::renderDueFaces(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    if (tileView != 2 || previewProject || groundBand) return;
    std::vector<std::pair<const model::ResolvedSurface*, std::function<bool()>>> jobs;
    const std::size_t tipsFrom = hoverTips.size();
    const std::size_t facesFrom = faceLog ? faceLog->size() : 0, pinnedFrom = pinnedLog ? pinnedLog->size() : 0;
    const bool revealing = revealRunning;
    // A pass that draws nothing finds the pictures due; what it leaves besides is left again by the
    // pass that draws.
    painter.save();
    painter.setClipRect(QRect(), Qt::ReplaceClip);
    faceRenderJobs = &jobs;
    groundPrepass = true;
    paintPlanGround(painter, rooms);
    groundPrepass = false;
    faceRenderJobs = nullptr;
    painter.restore();
    hoverTips.resize(tipsFrom);
    if (faceLog) faceLog->resize(facesFrom);
    if (pinnedLog) pinnedLog->resize(pinnedFrom);
    revealRunning = revealing;
    if (jobs.empty()) return;
    // The largest pictures first, so that no thread is left with one at the end.
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const geom::Box b = geom::bounds(jobs[i].first->surface.outline);
        order.emplace_back(-(b.maxX - b.minX) * (b.maxY - b.minY), i);
    }
    std::sort(order.begin(), order.end());
    // A few pictures are enough to share: every one is a frame's worth of raster work.
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> rendered{0};
    const auto work = [&](std::size_t) {
        for (std::size_t k = next.fetch_add(1); k < order.size(); k = next.fetch_add(1))
            if (jobs[order[k].second].second()) rendered.fetch_add(1);
    };
    const std::size_t threads = std::min<std::size_t>(order.size(), std::max(1u, std::thread::hardware_concurrency()));
    qor::detail::runParticipants(threads, work, [&] { next.store(order.size()); }, false);
    faceRenders += rendered.load();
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
