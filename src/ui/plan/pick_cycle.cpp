// Everything under the pointer as one list: repeated clicks at one spot step through it and the
// context menu offers it.
#include <algorithm>
#include <cmath>

#include "desktop/interact/elevation_geometry.h"
#include "desktop/interact/plan_drawing.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "room/bath_accessories.h"
#include "room/wall_footprint.h"
#include "surface/resolve_surface.h"
#include "surface/wall_items.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/light_paint.h"
#include "ui/workspace/workspace.h"
#include "room/surface_kinds.h"

namespace qor::ui {

// Gathers what lies under a point into a PickList and steps the selection through it. itemsAt
// fills the list in order of precedence, and add ignores empty selections and repeats, so the
// first listing of an item keeps its place and name. A press goes to cycleAfterClick, which needs
// pressPos already set and may arm cycleNext; cycleOnRelease then uses up that step unless the
// pointer was dragged. contextPick keeps the same list for the context menu.
void PlanView::PickList::add(const desktop::Selection& selection, const std::string& name)
{
    if (selection.kind == 0 || find(selection) >= 0) return;
    entries.push_back({selection, name});
}

// Entries are compared by selection, not by name, so two items with the same name both stay in the
// list. Returns -1 when nothing matches.
int PlanView::PickList::find(const desktop::Selection& selection) const
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].selection == selection) return static_cast<int>(i);
    return -1;
}

void PlanView::addFaceItem(PickList& list, const model::Room& room, const desktop::PickEntry& entry, geom::Vec2 point)
{
    std::string name = entry.label;
    if (entry.selection.kind == 2) {
        // A face listed under the name of an item already in the list (a niche's back under its
        // niche) goes by its own face name, so that the two entries read apart.
        const bool taken = std::any_of(list.entries.begin(), list.entries.end(),
                                       [&name](const PickList::Entry& e) { return e.name == name; });
        // The geometry is looked up just for a name already taken; if it or the face is missing,
        // the entry keeps its own label.
        const desktop::PlanGeometry* g = taken ? geometryFor(room.id) : nullptr;
        if (const model::Surface* face = g ? g->findFace(entry.selection.surface) : nullptr) name = g->faceName(*face);
        for (const model::ResolvedSurface& face : surfacesFor(room)) {
            if (face.surface.key != entry.selection.surface) continue;
            if (lineMode) break;
            // A region under the point is listed before the face that holds it, so the smaller
            // item comes first. Without one, just the face is added below.
            const desktop::Selection region = desktop::withRegionAt(entry.selection, &face, point);
            if (const model::Region* r = desktop::selectedRegion(room, region))
                list.add(region, model::titledText(r->name, qor::tr("Зона"), "Зона", "Зона «%1»"));
            break;
        }
    }
    list.add(entry.selection, name);
}

PlanView::PickList PlanView::itemsAt(QPointF position)
{
    PickList list;
    const model::Project* project = projectInUse();
    if (!project) return list;
    const geom::Vec2 w = toWorld(position);
    // Four pixels of reach turned into plan units, so it feels the same at any zoom: 40 at a scale
    // of 0.1.
    const double t = 4.0 / scale;
    const bool planWalls = workspace->canDrawWalls();
    // An elevation lists just its own items and returns before the plan's rooms are looked at;
    // with walls shown in a line the list is empty.
    if (wall >= 0) {
        const model::Room* room = lineMode ? nullptr : roomFor(workspace->roomId);
        if (!room) return list;
        for (const model::WallItem& item : room->wallItems) {
            const auto& [x, y, width, height] = item.rect;
            if (item.wall == wall && w.x >= x - t && w.x <= x + width + t && w.y >= y - t && w.y <= y + height + t)
                list.add({12, room->id, "", item.id, -1},
                         item.name.empty() ? model::wallItemKindTitle(item.kind) : item.name);
        }
        // Walked backwards, so the last of the elevation objects is listed ahead of the others.
        for (auto it = elevationObjects.rbegin(); it != elevationObjects.rend(); ++it)
            if (model::distanceToPolygon(it->outline, w) <= t) list.add(it->selection, it->label);
        for (const desktop::PickEntry& entry : desktop::itemsOnElevation(elev, *room, w, t)) addFaceItem(list, *room, entry, w);
        return list;
    }
    std::vector<const model::Room*> rooms = visibleRooms();
    // The current room's items come first where rooms meet or overlap; the other rooms keep their
    // order.
    std::stable_partition(rooms.begin(), rooms.end(), [this](const model::Room* r) { return r->id == workspace->roomId; });
    for (const model::Room* room : rooms) {
        // The light first, as the click itself picks it before what lies under it.
        list.add(hitLight(*room, w, t), qor::tr("Светильник"));
        const desktop::PlanGeometry* g = geometryFor(room->id);
        if (!g) continue;
        // Entries of kind 3 are left out while walls can be drawn; the floor plan's own walls and
        // columns follow after the rooms instead.
        for (const desktop::PickEntry& entry : desktop::itemsOnPlan(g->drawing, *room, w, t))
            if (!(entry.selection.kind == 3 && planWalls)) addFaceItem(list, *room, entry, w);
    }
    if (!planWalls) return list;
    for (const model::Wall& planWall : project->floorPlan.walls)
        for (const geom::Shape& shape : model::planWallShapes(planWall))
            if (model::distanceToPolygon(shape.outer, w) <= t) {
                list.add(desktop::planWallSelection(*project, planWall.id, w),
                         planWall.name.empty() ? qor::tr("Стена") : planWall.name);
                // One shape within reach is enough to list the wall, so its other shapes need no
                // test.
                break;
            }
    for (const model::Column& column : project->floorPlan.columns)
        if (model::distanceToPolygon(column.polygon, w) <= t) list.add({10, "", "", column.id, -1}, qor::tr("Колонна"));
    return list;
}

void PlanView::cycleAfterClick(const desktop::Selection& previous, const desktop::Selection& hit)
{
    // A step armed by an earlier press must not carry over into this one.
    cycleNext.reset();
    const QPointF d = pressPos - lastClickPos;
    const double distance = std::hypot(d.x(), d.y());
    // Stored before the early return, so a press with nothing to step through still becomes the
    // point the next one is measured from.
    lastClickPos = pressPos;
    const PickList list = itemsAt(pressPos);
    if (list.entries.size() < 2) return;
    const int at = list.find(previous);
    // Steps on when the press is within 4 pixels of the last one and landed on the previous
    // selection or the top entry; any other hit is a choice of its own. Among three entries, the
    // second leads to the third, and the third to (2 + 1) % 3 = 0, the first.
    if (distance <= 4.0 && at >= 0 && (hit == previous || hit == list.entries.front().selection)) {
        cycleNext = list.entries[(at + 1) % list.entries.size()].selection;
        return;
    }
    hoverCaption = trq1("Под курсором ещё %1: щёлкните снова или правой кнопкой",
                        QString::number(list.entries.size() - 1));
}

bool PlanView::cycleOnRelease()
{
    // Taking the step out clears it even when a drag then cancels it, so it cannot fire on a later
    // release.
    const std::optional<desktop::Selection> armed = std::exchange(cycleNext, std::nullopt);
    if (!armed || dragMoved) return false;
    previewProject.reset();
    previewSurfaces.clear();
    dragScript = {};
    workspace->select(*armed);
    // Listed anew because the current room decides the order, and the new selection may have
    // changed it.
    const PickList list = itemsAt(pressPos);
    if (const int at = list.find(*armed); at >= 0)
        hoverCaption = trq1("Выбрано: %1 · щёлкните ещё раз — следующее", QString::fromStdString(list.entries[at].name));
    rebuildGeometry();
    return true;
}

desktop::Selection PlanView::contextPick(QPointF position)
{
    contextPickList = itemsAt(position);
    // With fewer than two entries there is nothing to choose between, so the kept list is emptied.
    // The returned pick does not depend on it.
    if (contextPickList.entries.size() < 2) contextPickList = {};
    return pickAt(position);
}

}  // namespace qor::ui
