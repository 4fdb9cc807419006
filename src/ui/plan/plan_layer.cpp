// The plan's lower layers kept as one picture: the grid, the underlay, the room floors with their
// tiles, the hatched walls, the openings, the objects and the spots' beam circles change only with
// the project, the view's transform, the look or (the beams) a selected light, while hover,
// selection, tools and labels change on nearly every repaint.
// The picture is copied while nothing it shows changed; while the view or the project keeps
// changing the layers are painted directly, and the first paint that finds nothing changed keeps
// them. It is not scrolled on pans: the wall hatch is anchored to the widget, so a scrolled picture
// would have to paint every hatched wall again, which costs as much as painting the layers. What painting the
// layers leaves for the rest of the frame (label obstacles, narrow-cut tips, the face pictures it
// used) is kept beside the picture and given back to each paint that copies it.
#include <bit>
#include <functional>

#include <QPainter>

#include "desktop/session/session.h"
#include "ui/plan/plan_view.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/workspace/light_paint.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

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

void PlanView::paintPlanBase(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    paintGrid(painter);
    paintUnderlay(painter);
    const bool floorPlan = isFloorPlan();
    for (const model::Room* room : rooms)
        if (const desktop::PlanGeometry* g = geometryFor(room->id)) paintRoomFloor(painter, *room, *g, !floorPlan);
    if (floorPlan) paintPlanWalls(painter);
    paintOpeningsAndObjects(painter, rooms);
    // The spots' beam circles stroke hundreds of dots each, and change with neither the hover nor
    // the labels: they lie under the lamps, on the kept picture.
    for (const model::Room* room : rooms)
        if (geometryFor(room->id)) paintRoomBeams(painter, *room, viewTransform(), workspace->selection);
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
        fillPlanCanvas(painter, rooms);
        paintPlanBase(painter, rooms);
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
    faceLog = &faces;
    revealRunning = false;
    {
        QPainter p(&planLayer.image);
        fillPlanCanvas(p, rooms);
        p.setRenderHints(painter.renderHints());
        paintPlanBase(p, rooms);
    }
    faceLog = nullptr;
    planLayer.faces = std::move(faces);
    planLayer.tips.assign(hoverTips.begin() + static_cast<std::ptrdiff_t>(tipsFrom), hoverTips.end());
    planLayer.obstacles.assign(labelObstacles.begin() + static_cast<std::ptrdiff_t>(obstaclesFrom),
                               labelObstacles.end());
    planLayer.key = planLayerKey();
    // A face being revealed changes with every frame of the animation.
    planLayer.reusable = !revealRunning;
    drawPlanLayer(painter);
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
