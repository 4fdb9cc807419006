// The plan's lower layers kept as one picture: the grid, the underlay, the room floors with their
// tiles, the hatched walls, the openings, the objects and the spots' beam circles change only with
// the project, the view's transform, the look or (the beams) a selected light, while hover,
// selection, tools and labels change on nearly every repaint.
// The picture is copied while nothing it shows changed; while the view or the project keeps
// changing the layers are painted directly, and the first paint that finds nothing changed keeps
// them. The whole picture is not scrolled on pans: the wall hatch is anchored to the widget. What
// lies beneath the floor-plan walls (the ground: canvas, grid, underlay, floors) moves with the
// plan (but for the scheme mode's narrow-cut hatch, painted again where it lies), so a pan by whole
// widget pixels moves a kept ground and paints only the strips that came into view, and the walls
// (moved runs), openings, objects and beams are painted over it. What
// painting the layers leaves for the rest of the frame (label obstacles, narrow-cut tips, the face
// pictures it used) is kept beside the picture and given back to each paint that copies it.
#include <bit>
#include <cmath>
#include <functional>

#include <QPainter>

#include "desktop/session/session.h"
#include "ui/plan/ground_bands.h"
#include "ui/plan/kept_drawing.h"
#include "ui/plan/plan_view.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/workspace/light_paint.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

bool whole(double v) { return std::abs(v - std::round(v)) < 0.001; }

// Whether `to` is `from` moved by whole widget pixels, and by how many. Half a widget pixel at
// pixel ratio 2 is a whole device pixel, but the grid's dots are rounded to widget pixels.
bool wholeShift(const QTransform& from, const QTransform& to, QPoint& shift)
{
    const double dx = to.dx() - from.dx(), dy = to.dy() - from.dy();
    if (from.m11() != to.m11() || from.m12() != to.m12() || from.m21() != to.m21() || from.m22() != to.m22() ||
        from.type() > QTransform::TxScale || !whole(dx) || !whole(dy) || std::abs(dx) > 1e6 || std::abs(dy) > 1e6)
        return false;
    shift = QPoint(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    return true;
}

// Whether `to` is `from` moved by whole widget pixels, and moved at all.
bool wholePan(const QTransform& from, const QTransform& to)
{
    QPoint shift;
    return wholeShift(from, to, shift) && !shift.isNull();
}

}  // namespace

std::vector<std::uint64_t> PlanView::planLayerKey() const
{
    const desktop::Session& session = workspace->session;
    return {session.cacheStamp(),
            session.surfaceSerial,
            session.catalogVersion,
            paintGeneration,
            narrowCutMarking() ? 1u : 0u,
            static_cast<std::uint64_t>(tileView),
            geometrySerial,
            std::hash<std::string>{}(workspace->roomId),
            workspace->canDrawWalls() ? 1u : 0u,
            static_cast<std::uint64_t>(underlay.cacheKey()),
            bitsOf(underlayPos.x),
            bitsOf(underlayPos.y),
            bitsOf(underlayMmPerPx),
            bitsOf(underlayOpacity),
            repaintTimer.isActive() ? 1u : 0u,
            static_cast<std::uint64_t>(width()),
            static_cast<std::uint64_t>(height()),
            bitsOf(devicePixelRatioF()),
            beamSelectionKey(workspace->selection)};
}

void PlanView::paintCanvasAndGround(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    if (paintGroundInBands(painter, rooms)) return;
    renderDueFaces(painter, rooms, [&] {
        fillPlanCanvas(painter, rooms);
        paintPlanGround(painter, rooms);
    });
}

void PlanView::paintPlanGround(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    if (!groundPrepass) {
        paintGrid(painter);
        paintUnderlay(painter);
    }
    const bool floorPlan = isFloorPlan();
    for (const model::Room* room : rooms)
        if (const desktop::PlanGeometry* g = geometryFor(room->id)) paintRoomFloor(painter, *room, *g, !floorPlan);
}

void PlanView::paintPlanStructure(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    if (isFloorPlan()) {
        paintPlanWalls(painter);
        // The plan's walls cover the niches cut into them; their outlines go over the walls.
        painter.save();
        painter.setTransform(viewTransform());
        for (const model::Room* room : rooms) paintNiches(painter, *room);
        painter.restore();
    }
    paintOpeningsAndObjects(painter, rooms);
    // The spots' beam circles stroke hundreds of dots each, and change with neither the hover nor
    // the labels: they lie under the lamps, on the kept picture.
    const QTransform view = viewTransform();
    std::vector<const model::Room*> lit;
    for (const model::Room* room : rooms)
        if (!room->lights.empty() && geometryFor(room->id)) lit.push_back(room);
    if (lit.empty()) return;
    // While a zoom settles or the view pans they are laid in bands on several cores, as a settling
    // ground is, and the settled paint (after a pan, the one the settle timer brings) strokes them
    // whole. A settling zoom, whose every frame has another scale, dots them straight into the
    // widget's pixels, much as the engine strokes them at a fraction of its cost; a pan strokes
    // them, a circle cut at a band's edge starting its dots anew there.
    if (paintsInBands() || (beamsInBands && groundBandCount >= 2))
        if (const std::optional<BandTarget> target = bandTarget(painter, size())) {
            const desktop::Selection& selection = workspace->selection;
            const double ratio = target->ratio;
            if (!beamsInBands && canDotBeams(*target->image)) {
                QImage& image = *target->image;
                const QPoint origin = target->pixels.topLeft();
                paintBands(*target, groundBandCount, [&](QPainter&, const QRect& pixels) {
                    for (const model::Room* room : lit)
                        dotRoomBeams(image, origin, ratio, pixels.translated(origin), *room, view, selection);
                });
                return;
            }
            if (beamsInBands) beamSettleTimer.start();
            paintBands(*target, groundBandCount, [&lit, &view, &selection, ratio](QPainter& band, const QRect& pixels) {
                const QRectF rows(0, pixels.top() / ratio, pixels.width() / ratio, pixels.height() / ratio);
                for (const model::Room* room : lit) paintRoomBeams(band, *room, view, selection, &rows);
            });
            return;
        }
    for (const model::Room* room : lit) paintRoomBeams(painter, *room, view, workspace->selection);
}

void PlanView::paintPlanLayer(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    const QTransform T = viewTransform();
    const bool unchanged = T == planLayer.transform && planLayer.key == planLayerKey();
    if (unchanged && planLayer.reusable) {
        for (const model::ResolvedSurface* face : planLayer.faces)
            if (auto it = faceCache.find(face); it != faceCache.end()) it->second.lastUsed = paintSerial;
        hoverTips.insert(hoverTips.end(), planLayer.tips.begin(), planLayer.tips.end());
        for (const QRectF& r : planLayer.obstacles) addLabelObstacle(r);
        return drawPlanLayer(painter);
    }
    // While the view or the project keeps changing (a pan, a zoom, a drag with its preview copy)
    // a kept picture would only cost a copy: the layers go straight onto the widget, and the first
    // paint that finds nothing changed keeps them.
    if (!unchanged || previewProject) {
        // The walls are rasterised while the floors beneath them are painted.
        if (isFloorPlan()) startWallRaster(painter.device()->devicePixelRatio());
        if (previewProject || !paintPannedLayer(painter, rooms, T)) {
            paintCanvasAndGround(painter, rooms);
            paintPlanStructure(painter, rooms);
        }
        planLayer.reusable = false;
        planLayer.transform = T;
        planLayer.key = previewProject ? std::vector<std::uint64_t>{} : planLayerKey();
        return;
    }
    const double ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    if (planLayer.image.size() != pixels) planLayer.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    planLayer.image.setDevicePixelRatio(ratio);
    const std::size_t tipsFrom = hoverTips.size(), obstaclesFrom = labelObstacles.size();
    std::vector<const model::ResolvedSurface*> faces;
    if (isFloorPlan()) {
        // The ground is kept on its own as well, for the pans to come.
        paintGround(painter, rooms);
        faces = planLayer.groundFaces;
        QPainter p(&planLayer.image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPointF(0, 0), planLayer.ground);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHints(painter.renderHints());
        paintPlanStructure(p, rooms);
    } else {
        faceLog = &faces;
        revealRunning = false;
        {
            QPainter p(&planLayer.image);
            p.setRenderHints(painter.renderHints());
            paintCanvasAndGround(p, rooms);
            paintPlanStructure(p, rooms);
        }
        faceLog = nullptr;
    }
    planLayer.faces = std::move(faces);
    planLayer.tips.assign(hoverTips.begin() + static_cast<std::ptrdiff_t>(tipsFrom), hoverTips.end());
    planLayer.obstacles.assign(labelObstacles.begin() + static_cast<std::ptrdiff_t>(obstaclesFrom),
                               labelObstacles.end());
    planLayer.key = planLayerKey();
    // A face being revealed changes with every frame of the animation.
    planLayer.reusable = !revealRunning;
    drawPlanLayer(painter);
}

bool PlanView::paintPannedLayer(QPainter& painter, const std::vector<const model::Room*>& rooms, const QTransform& view)
{
    // A template room's walls are hatched among its floors, from the widget's corner.
    if (!isFloorPlan() || !wholePan(planLayer.transform, view)) return false;
    struct BeamsInBands {
        bool& on;
        explicit BeamsInBands(bool& flag) : on(flag) { on = true; }
        ~BeamsInBands() { on = false; }
    } const panning(beamsInBands);
    const double ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    const std::vector<std::uint64_t> key = planLayerKey();
    PlanLayer& L = planLayer;
    QPoint shift;
    QRegion stale;
    bool kept = !L.ground.isNull() && L.ground.size() == pixels && L.ground.devicePixelRatio() == ratio &&
                L.groundKey == key && wholeShift(L.groundTransform, view, shift);
    if (kept) {
        stale = QRegion(rect()) - QRegion(rect().translated(shift));
        // The scheme mode's narrow-cut hatch is laid from the widget's corner: moved, it is off.
        for (const QRectF& r : L.groundPinned) stale += r.translated(shift).adjusted(-2, -2, 2, 2).toAlignedRect();
        stale &= QRegion(rect());
        // Far from where it was painted the ground leaves too much to paint around it.
        std::int64_t area = 0;
        for (const QRect& r : stale) area += static_cast<std::int64_t>(r.width()) * r.height();
        kept = area * 4 <= static_cast<std::int64_t>(width()) * height();
    }
    const std::size_t tipsFrom = hoverTips.size();
    if (!kept) {
        paintGround(painter, rooms);
        shift = {};
        stale = {};
    }
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(shift), L.ground);
    painter.restore();
    if (!stale.isEmpty()) {
        const std::uint64_t renders = faceRenders;
        painter.save();
        painter.setClipRegion(stale);
        fillPlanCanvas(painter, rooms);
        paintPlanGround(painter, rooms);
        painter.restore();
        // A face picture rendered again lays its narrow-cut pattern from its own corner, which the
        // moved ground does not match: the ground is painted whole, and kept no longer.
        if (faceRenders != renders) {
            hoverTips.resize(tipsFrom);
            fillPlanCanvas(painter, rooms);
            paintPlanGround(painter, rooms);
            L.groundKey.clear();
            paintPlanStructure(painter, rooms);
            return true;
        }
    }
    // The tips and face stamps the ground's painting left, moved with it.
    hoverTips.resize(tipsFrom);
    for (const TipArea& tip : L.groundTips) hoverTips.push_back({tip.rect.translated(shift), tip.text});
    for (const model::ResolvedSurface* face : L.groundFaces)
        if (auto it = faceCache.find(face); it != faceCache.end()) it->second.lastUsed = paintSerial;
    paintPlanStructure(painter, rooms);
    return true;
}

void PlanView::paintGround(const QPainter& widget, const std::vector<const model::Room*>& rooms)
{
    const double ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    PlanLayer& L = planLayer;
    if (L.ground.size() != pixels) L.ground = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    L.ground.setDevicePixelRatio(ratio);
    const std::size_t tipsFrom = hoverTips.size();
    std::vector<const model::ResolvedSurface*> faces;
    std::vector<QRectF> pinned;
    faceLog = &faces;
    pinnedLog = &pinned;
    revealRunning = false;
    {
        QPainter p(&L.ground);
        p.setRenderHints(widget.renderHints());
        paintCanvasAndGround(p, rooms);
    }
    faceLog = nullptr;
    pinnedLog = nullptr;
    L.groundFaces = std::move(faces);
    L.groundPinned = std::move(pinned);
    L.groundTips.assign(hoverTips.begin() + static_cast<std::ptrdiff_t>(tipsFrom), hoverTips.end());
    L.groundTransform = viewTransform();
    L.groundKey = revealRunning ? std::vector<std::uint64_t>{} : planLayerKey();
}

bool PlanView::paintGroundInBands(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    // While a zoom settles the face pictures are drawn scaled, which is most of the frame's raster
    // work, and the dashed outlines are drawn directly rather than kept: painting the ground shares
    // no cache then but the face pictures and the hatch tiles, which the first pass makes.
    if (!paintsInBands()) return false;
    const std::optional<BandTarget> target = bandTarget(painter, size());
    if (!target) return false;
    // The first pass draws nothing: it renders and stamps the face pictures, follows the reveals
    // and leaves the narrow-cut tips, all of which the bands then only read.
    const std::size_t tipsFrom = hoverTips.size();
    const std::size_t facesFrom = faceLog ? faceLog->size() : 0, pinnedFrom = pinnedLog ? pinnedLog->size() : 0;
    revealRunning = false;
    painter.save();
    painter.setClipRect(QRect(), Qt::ReplaceClip);
    groundPrepass = true;
    paintPlanGround(painter, rooms);
    groundPrepass = false;
    painter.restore();
    // A reveal is timed by the clock, which the bands would each read anew.
    if (revealRunning) {
        hoverTips.resize(tipsFrom);
        if (faceLog) faceLog->resize(facesFrom);
        if (pinnedLog) pinnedLog->resize(pinnedFrom);
        return false;
    }
    const QRegion covered = opaqueFloors(rooms);
    groundBand = true;
    paintBands(
        *target, groundBandCount,
        [&](QPainter& band, const QRect&) {
            fillCanvasBeside(band, covered);
            paintPlanGround(band, rooms);
        },
        gridRows());
    groundBand = false;
    // The engine dashes a hairline per pixel and starts its dashes afresh where a band's rows end:
    // the niches' hairline outlines, and a template room's walls over them, go over the bands whole.
    const bool floorPlan = isFloorPlan();
    painter.save();
    painter.setTransform(viewTransform());
    for (const model::Room* room : rooms)
        if (const desktop::PlanGeometry* g = geometryFor(room->id)) {
            if (!floorPlan) paintRoomWalls(painter, *room, *g);
            paintNiches(painter, *room);
        }
    painter.restore();
    ++groundBandPaints;
    return true;
}

bool PlanView::paintsInBands() const
{
    return groundBandCount >= 2 && !previewProject && repaintTimer.isActive() && !keepingDrawings();
}

void PlanView::drawPlanLayer(QPainter& painter)
{
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), planLayer.image);
    painter.restore();
}

}  // namespace qor::ui
