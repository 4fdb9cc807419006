// Keyboard and button navigation of the canvas: framing the selected item, panning by the arrow
// keys, stepping through the project's rooms (PageUp, PageDown) and the room's walls (Tab, Shift+Tab).
#include <algorithm>

#include <QKeyEvent>

#include "base/ids.h"
#include "desktop/interact/view_fit.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Grows the box by the outline of every shape that carries the given selection, moved by dx along
// x; one selection may have several shapes, and all of them count. When nothing matches the box is
// left as it was, which callers detect by minX > maxX.
void addMatching(geom::Box& box, const std::vector<desktop::HitShape>& list, const desktop::Selection& selection,
                 double dx)
{
    for (const desktop::HitShape& item : list)
        if (item.selection == selection)
            for (geom::Vec2 p : item.outline) box.expand({p.x + dx, p.y});
}

}  // namespace

// Returns true when the key was used and false to leave it to the caller. Arrows and paging work
// in every view, Tab only while a wall is shown.
bool PlanView::navigationKey(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrlAlt = mods & (Qt::ControlModifier | Qt::AltModifier);
    if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) && !ctrlAlt) {
        // The drawing moves against the arrow, so the view looks further its way.
        const double step = (mods & Qt::ShiftModifier) ? 240 : 60;
        if (key == Qt::Key_Left) panBy(step, 0);
        if (key == Qt::Key_Right) panBy(-step, 0);
        if (key == Qt::Key_Up) panBy(0, step);
        if (key == Qt::Key_Down) panBy(0, -step);
        return true;
    }
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && !ctrlAlt && !(mods & Qt::ShiftModifier)) {
        stepRoom(key == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    // A negative wall index means the plan is shown, where there is no current wall to step from,
    // so Tab stays unhandled.
    if (wall < 0) return false;
    // Qt usually reports Shift+Tab as Key_Backtab; the Shift test in the Tab branch below covers a
    // plain Key_Tab that arrives with the modifier.
    if (key == Qt::Key_Backtab) {
        stepWall(-1);
        return true;
    }
    if (key == Qt::Key_Tab && !ctrlAlt) {
        stepWall((mods & Qt::ShiftModifier) ? -1 : 1);
        return true;
    }
    return false;
}

void PlanView::panBy(double dx, double dy)
{
    offset += QPointF(dx, dy);
    update();
}

void PlanView::stepRoom(int direction)
{
    if (!workspace->session.projectOpen) return;
    const model::RoomList& rooms = workspace->session.project.rooms;
    const int n = static_cast<int>(rooms.size());
    if (n < 2) return;
    // If no room has the current id, i stays 0 and the step is counted from the first room.
    int i = 0;
    for (int k = 0; k < n; ++k)
        if (rooms[static_cast<std::size_t>(k)].id == workspace->roomId) i = k;
    // A step back is written as n - 1 so the operand of % never goes negative: with 3 rooms, from
    // room 0 backwards, (3 + 0 + 2) % 3 = 2, the last room.
    const std::string id = rooms[static_cast<std::size_t>((n + i + (direction > 0 ? 1 : n - 1)) % n)].id;
    workspace->setRoom(id);
    workspace->select({1, id, {}, {}, -1});
    viewFitted = false;
    rebuildGeometry();
}

void PlanView::stepWall(int direction)
{
    const model::Room* room = workspace->room();
    if (!room || wall < 0 || room->contour.empty()) return;
    const int n = static_cast<int>(room->contour.size());
    // % keeps the sign in C++, hence the added n: with 4 walls, wall 0 and direction -1 give (4 -
    // 1) % 4 = 3, and wall 3 with +1 gives (4 + 0) % 4 = 0.
    const int w = (n + (wall + direction) % n) % n;
    workspace->select({2, room->id, model::wallKey(w), {}, -1});
    setWall(w);
    scrollStripToWall(w);
}

// Collects a box around the selected item in the coordinates of the view on screen (plan, strip of
// walls or single wall), then fits the view to it. A box still empty at the end falls back to
// fitView.
void PlanView::zoomToSelection()
{
    geom::Box box;
    const desktop::Selection& sel = workspace->selection;
    if (sel.kind != 0 && wall < 0) {
        if (const desktop::PlanGeometry* g = geometryFor(sel.roomId)) {
            const desktop::PlanDrawing& d = g->drawing;
            for (const auto* list : {&d.walls, &d.openings, &d.objects, &d.showerZones, &d.solids})
                addMatching(box, *list, sel, 0.0);
            // A room or its floor that matched none of the shapes above is framed by the bounds of
            // the whole drawing.
            if (box.minX > box.maxX && (sel.kind == 1 || (sel.kind == 2 && sel.surface == model::floorKey())))
                box = d.bounds;
        }
    } else if (sel.kind != 0 && lineMode) {
        // Shapes of a segment are measured from the start of their own wall, so each is moved by
        // the segment's start: an opening at 300 to 1200 on a segment starting at 4000 is framed
        // at 4300 to 5200.
        for (const StripSegment& s : stripSegments) {
            for (const auto* list : {&s.elevation.openings, &s.elevation.solids, &s.elevation.niches, &s.elevation.nicheBacks})
                addMatching(box, *list, sel, s.start);
            addMatching(box, s.objects, sel, s.start);
        }
        const model::Room* room = workspace->room();
        if (box.minX > box.maxX && sel.kind == 2 && room)
            if (const WallStrip::Entry* e = strip.entryOf(sel.wallIndex(*room)))
                box = {e->start, 0.0, e->start + e->length, e->height};
    } else if (sel.kind != 0) {
        for (const auto* list : {&elev.openings, &elev.solids, &elev.niches, &elev.nicheBacks}) addMatching(box, *list, sel, 0.0);
        addMatching(box, elevationObjects, sel, 0.0);
    }
    if (box.minX > box.maxX) {
        fitView();
        return;
    }
    const double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
    // Each side of the frame is at least 1200, so a small item is not blown up to fill the view:
    // an item of 600 by 100 is framed by 1200 by 1200 about its centre.
    const double hw = std::max(1200.0, box.maxX - box.minX) / 2, hh = std::max(1200.0, box.maxY - box.minY) / 2;
    desktop::ViewTransform view{scale, offset.x(), offset.y()};
    desktop::fitBoxToView({cx - hw, cy - hh, cx + hw, cy + hh}, width(), height() - 24.0, 72, view);
    scale = view.scale;
    offset = {view.offsetX, view.offsetY};
    update();
    Q_EMIT scaleChanged();
}

}  // namespace qor::ui
