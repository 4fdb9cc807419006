// What the canvas shows (plan, one wall, the floor view), the mapping of millimetres to pixels,
// which rooms are visible, and fitting and zooming.
#include <algorithm>
#include <utility>

#include <QTimer>

#include "desktop/interact/view_fit.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

void addBox(geom::Box& box, const geom::Box& other)
{
    if (other.minX > other.maxX) return;
    box.expand({other.minX, other.minY});
    box.expand({other.maxX, other.maxY});
}

}  // namespace

QTransform PlanView::viewTransform() const
{
    return elevTransform * QTransform(scale, 0, 0, -scale, offset.x(), offset.y());
}

QPointF PlanView::toScreen(geom::Vec2 p) const
{
    return {p.x * scale + offset.x(), offset.y() - p.y * scale};
}

geom::Vec2 PlanView::toWorld(QPointF p) const
{
    return {(p.x() - offset.x()) / scale, (offset.y() - p.y()) / scale};
}

bool PlanView::isFloorView() const
{
    const model::Room* room = roomFor(workspace->roomId);
    return room && wall >= 0 && static_cast<std::size_t>(wall) == room->contour.size();
}

bool PlanView::isFloorPlan() const
{
    return wall < 0 && workspace->canDrawWalls();
}

std::vector<const model::Room*> PlanView::visibleRooms() const
{
    std::vector<const model::Room*> rooms;
    const model::Project* project = projectInUse();
    if (!project) return rooms;
    if (isFloorPlan()) {
        for (const model::Room& room : project->rooms)
            if (!room.wallSources.empty()) rooms.push_back(&room);
    } else if (const model::Room* room = roomFor(workspace->roomId)) {
        rooms.push_back(room);
    }
    return rooms;
}

void PlanView::setWall(int n)
{
    if (n < 0) lineMode = false;
    if (n == wall && (!lineMode || shownWall == n)) return;
    wall = n;
    shownWall = n;
    if (!lineMode) viewFitted = false;
    rebuildGeometry();
    Q_EMIT wallChanged();
}

geom::Box PlanView::drawingBox() const
{
    geom::Box box;
    if (wall < 0) {
        for (const auto& [id, g] : geometry) addBox(box, g.drawing.bounds);
        for (const geom::Shape& shape : planRooms.walls)
            for (geom::Vec2 p : shape.outer) box.expand(p);
        for (const geom::Shape& shape : planRooms.lowWalls)
            for (geom::Vec2 p : shape.outer) box.expand(p);
    } else if (lineMode && !strip.entries.empty()) {
        box.expand({0, 0});
        box.expand({strip.totalLength(), strip.maxHeight});
        if (const std::optional<geom::Box> floor = stripFloorBounds()) addBox(box, *floor);
    } else {
        addBox(box, elev.bounds);
    }
    // With nothing else on the plan the underlay is what there is to see.
    if (wall < 0 && box.minX > box.maxX && hasUnderlay()) {
        const double mmPerPx = underlayMmPerPx;
        box = {underlayPos.x, underlayPos.y - underlay.height() * mmPerPx, underlayPos.x + underlay.width() * mmPerPx,
               underlayPos.y};
    }
    return box;
}

void PlanView::fitView()
{
    geom::Box box = drawingBox();
    if (box.minX > box.maxX) box = {-500, -500, 7500, 4500};
    // The drawing fits into the width no floating panel covers, at least a third of the view.
    const double w = std::max(double(width() - occlusion.left() - occlusion.right()), width() / 3.0);
    // Its height leaves out the context bar's band and the band the window keeps for the bars over
    // the bottom, which is the same whether they show or not: a fit does not depend on the moment.
    const double h = std::max(height() - 24.0 - occlusion.bottom(), height() / 2.0);
    desktop::ViewTransform view{scale, offset.x(), offset.y()};
    desktop::fitBoxToView(box, w, h, wall < 0 ? 64 : 72, view);
    scale = view.scale;
    offset = {view.offsetX + occlusion.left(), view.offsetY + 4};
    viewFitted = true;
    update();
    Q_EMIT scaleChanged();
}

void PlanView::setOcclusion(const QMargins& covered)
{
    // Only the next fit uses the margins: a panel that opens or closes never moves the drawing, so
    // that what is under the pointer stays there between two clicks.
    occlusion = covered;
    update();
}

void PlanView::setScaleBarClearance(const QRect& overlays)
{
    if (overlays == scaleBarClearance) return;
    scaleBarClearance = overlays;
    update();
}

void PlanView::zoomBy(double factor)
{
    desktop::ViewTransform view{scale, offset.x(), offset.y()};
    desktop::zoomAbout(view, width() / 2.0, height() / 2.0, factor);
    scale = view.scale;
    offset = {view.offsetX, view.offsetY};
    repaintTimer.start();
    update();
    Q_EMIT scaleChanged();
}

void PlanView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A fitted view keeps its scale and offset through a resize.
    if (!viewFitted) rebuildGeometry();
}

void PlanView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (viewFitted) return;
    rebuildGeometry();
    // A project made while another tab was shown is fitted as its tab comes up, before the window has
    // laid the tab out and told the view what its side panels cover: fit it again at the next turn of
    // the event loop, at the size and margins they leave it, unless the view was moved since.
    QTimer::singleShot(0, this, [this, fitted = std::pair{scale, offset}] {
        if (isVisible() && viewFitted && std::pair{scale, offset} == fitted) fitView();
    });
}

}  // namespace qor::ui
