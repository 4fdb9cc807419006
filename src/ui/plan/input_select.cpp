// The plain click of the select tool (select what is under it and arm the drag that belongs to it)
// and the drag step of the kinds the view runs itself: placement snap, 10 mm grids, the position
// along a plan wall.
#include <algorithm>
#include <cmath>

#include <QMouseEvent>

#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/object_handles.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/contour_walls.h"
#include "room/plan_walls.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The pointer refers to the element inside the room, so it holds only as long as `room.objects`
// stays unchanged; an unknown id gives null.
const model::Object* findObject(const model::Room& room, const std::string& id)
{
    for (const model::Object& object : room.objects)
        if (object.id == id) return &object;
    return nullptr;
}

const model::PlanOpening* findPlanOpening(const model::FloorPlan& plan, const std::string& id)
{
    for (const model::PlanOpening& opening : plan.openings)
        if (opening.id == id) return &opening;
    return nullptr;
}

// Nearest multiple of 10, halves away from zero: 14.9 gives 10, 15 gives 20 and -15 gives -20.
double round10(double v) { return std::round(v / 10.0) * 10.0; }

}  // namespace

void PlanView::pressSelect()
{
    // Copied before `pressDragFor` replaces the selection, so that `cycleAfterClick` gets both
    // what was selected before the click and what the click hit.
    const desktop::Selection previous = workspace->selection;
    const desktop::Selection hit = pickAt(pressPos);
    pressDragFor(hit);
    cycleAfterClick(previous, hit);
}

// Selects first and then arms a drag by setting `dragKind`, `dragTarget` and the start values
// `dragStep` works from. A hit that no branch takes leaves `dragKind` untouched, so the press
// stays a plain selection.
void PlanView::pressDragFor(const desktop::Selection& hit)
{
    if (hit.kind != 0) {
        // A miss selects the current room as a whole (kind 1), except in the plan while walls can
        // be drawn: there, as when there is no room, it clears the selection.
        workspace->select(hit);
    } else if (workspace->room() && !(wall < 0 && workspace->canDrawWalls())) {
        workspace->select({1, workspace->roomId, "", "", -1});
    } else {
        workspace->select({});
    }
    // These two kinds are handed on before the room lookup, since that lookup returns early for a
    // hit without a room id.
    if (hit.kind == 8 && wall < 0) return startWallSegmentDrag(hit);
    if (hit.kind == 12 && wall >= 0) return startWallItemDrag(hit);
    const model::Room* room = hit.roomId.empty() ? nullptr : roomFor(hit.roomId);
    if (!room) return;
    // When no region drag starts, the hit falls through to the last branch and may still move the
    // face's layout.
    if (hit.kind == 2 && !hit.itemId.empty() && beginRegionDrag(false)) return;
    if (hit.kind == 4) {
        const model::Opening* opening = room->findOpening(hit.itemId);
        if (!opening) return;
        // An opening tied to a plan opening slides along its plan wall in both views. An opening
        // without that tie can be dragged only in a wall view, starting from its stored position.
        if (!opening->planOpening.empty()) {
            dragKind = PlanOpeningMove;
            dragTarget = hit;
        } else if (wall >= 0) {
            dragOrigin = {opening->x, opening->y};
            dragKind = OpeningMove;
            dragTarget = hit;
        }
    } else if (hit.kind == 5) {
        const model::Object* object = findObject(*room, hit.itemId);
        if (!object) return;
        dragTarget = hit;
        hoverCaption.clear();
        if (wall < 0) {
            dragOrigin = {object->pos[0], object->pos[1]};
            dragKind = ObjectMove;
            objectSnap = {};
        } else {
            // Here `dragValue` holds the travel since the press, not a position, hence the zero
            // start.
            dragKind = ElevationObjectMove;
            dragValue = {0, 0};
        }
    } else if (hit.kind == 11 && wall < 0) {
        pressLight(hit, *room);
    } else if (hit.kind == 2 && hasFinish(room, hit)) {
        dragKind = LayoutMove;
        dragTarget = hit;
        startAnchor = layoutStartAt(hit.roomId, hit.surface);
        dragValue = {0, 0};
        setCursor(Qt::SizeAllCursor);
    }
}

// Updates only the view's drag state; the project is read through const pointers. A room that
// can't be found leaves `room` null, and the cases that use it then keep their last value.
void PlanView::dragStep(QMouseEvent* event, geom::Vec2 point, bool alt)
{
    const model::Project* project = projectInUse();
    const model::Room* room = project ? roomFor(dragTarget.roomId) : nullptr;
    const model::Catalog& catalog = workspace->session.catalog;
    switch (dragKind) {
    case ObjectMove:
        if (const model::Object* object = room ? findObject(*room, dragTarget.itemId) : nullptr) {
            // Adding the travel to the start position keeps the grabbed spot under the cursor. The
            // snap distance follows the zoom: `8.0 / scale` is 16 at scale 0.5 and 4 at scale 2.
            objectSnap = desktop::placementSnap(*room, catalog, *object, point - pressWorld + dragOrigin, 8.0 / scale, alt);
            dragValue = objectSnap.point;
        }
        break;
    case StartPoint: {
        const AnchorSnap snap = snapStartAnchor(dragTarget, point, alt);
        dragValue = snap.point;
        dragLabel = snap.caption;
        break;
    }
    case LayoutMove:
        layoutMoveStep(stripFloorOffset(point - pressWorld), alt);
        break;
    case RegionEdit:
        dragRegionTo(point, alt);
        break;
    case WallSegment:
        dragWallSegment(point, alt);
        break;
    case WallItemMove:
        dragWallItem(point, alt);
        break;
    case Block:
        // The event may be null, in which case the step runs as if no modifier key were held.
        blockDragMove(point, event ? event->modifiers() : Qt::NoModifier);
        break;
    case ObjectResize:
        dragResize(point, event ? event->modifiers() : Qt::NoModifier);
        break;
    case DrainHandle:
        dragZoneHandle(point, event ? event->modifiers() : Qt::NoModifier);
        break;
    case LayoutRotate:
        dragLayoutRing(cursorPos, event ? event->modifiers() : Qt::NoModifier);
        break;
    case OpeningMove: {
        // An opening that starts at x 903 and travels 48 reaches 951, which rounds to 950.
        geom::Vec2 v = point - pressWorld + dragOrigin;
        if (!alt) v = {round10(v.x), round10(v.y)};
        const model::Opening* opening = room ? room->findOpening(dragTarget.itemId) : nullptr;
        // Done after the rounding, so a door keeps its exact height even when that is not a
        // multiple of 10.
        if (opening && opening->kind == model::OpeningKind::Door) v.y = opening->y;
        dragValue = {std::max(0.0, v.x), std::max(0.0, v.y)};
        break;
    }
    case PlanOpeningMove:
        planOpeningStep(point, alt);
        break;
    case WallVertex:
        wallVertexStep(event, point);
        break;
    case ObjectRotate:
        // If the object or its asset is missing, `dragAngle` keeps its last value, which the press
        // set to the object's own rotation.
        if (const model::Object* object = room ? findObject(*room, dragTarget.itemId) : nullptr)
            if (const model::Asset* asset = catalog.findAsset(object->asset))
                dragAngle = desktop::rotateByDrag(*object, *asset, pressWorld, point, alt);
        break;
    case WallArc:
        arcDragStep(point, alt);
        break;
    case Light:
        dragLight(event, point, alt);
        break;
    case ElevationObjectMove: {
        const geom::Vec2 d = point - pressWorld;
        // The travel is rounded, not the resulting position: 48.4 gives 50, or 48 with Alt.
        dragValue = alt ? geom::Vec2{std::round(d.x), std::round(d.y)} : geom::Vec2{round10(d.x), round10(d.y)};
        break;
    }
    default:
        break;
    }
}

void PlanView::layoutMoveStep(geom::Vec2 d, bool alt)
{
    // Only the snapping branch sets a caption, so the one from the step before must go first.
    dragLabel.clear();
    if (alt) {
        dragValue = {desktop::roundTenth(d.x), desktop::roundTenth(d.y)};
    } else if (!startAnchor.valid) {
        dragValue = {std::round(d.x), std::round(d.y)};
    } else {
        // Snapping works on positions, so the travel is added to the anchor and taken off again
        // afterwards. With the anchor at 100 and a travel of 48 the snap is asked about 148; if it
        // answers 150, the layout moves by 50.
        const AnchorSnap snap = snapStartAnchor(dragTarget, d + startAnchor.point, false);
        const geom::Vec2 moved = snap.point - startAnchor.point;
        dragValue = {desktop::roundTenth(moved.x), desktop::roundTenth(moved.y)};
        dragLabel = snap.caption;
    }
}

void PlanView::wallVertexStep(QMouseEvent* event, geom::Vec2 point)
{
    const model::Project* project = projectInUse();
    const model::Wall* planWall = project ? project->floorPlan.findWall(dragTarget.itemId) : nullptr;
    if (!planWall) return;
    std::vector<geom::Vec2> neighbours;
    // An end vertex has one neighbour and an inner one has two. The previous vertex comes first,
    // so `from` is the next vertex only when the first vertex is dragged.
    if (dragIndex > 0) neighbours.push_back(planWall->points[dragIndex - 1]);
    if (static_cast<std::size_t>(dragIndex + 1) < planWall->points.size()) neighbours.push_back(planWall->points[dragIndex + 1]);
    std::optional<geom::Vec2> from;
    if (!neighbours.empty()) from = neighbours.front();
    toolSnap = snapToolPoint(point, event ? event->modifiers() : Qt::NoModifier, from, neighbours, std::nullopt,
                             planWall->id, nullptr, {});
    toolSnapShown = true;
    snapOrigin = from.value_or(geom::Vec2{});
    snapOriginValid = from.has_value();
    dragValue = toolSnap.point;
}

void PlanView::planOpeningStep(geom::Vec2 point, bool alt)
{
    const model::Project* project = projectInUse();
    const model::Room* room = roomFor(dragTarget.roomId);
    const model::Opening* opening = room ? room->findOpening(dragTarget.itemId) : nullptr;
    const model::PlanOpening* planOpening = opening ? findPlanOpening(project->floorPlan, opening->planOpening) : nullptr;
    const model::Wall* planWall = planOpening ? project->floorPlan.findWall(planOpening->wall) : nullptr;
    // Each lookup gives null when the one before it did, so this single test covers the whole
    // chain.
    if (!planWall) return;
    if (wall >= 0) {
        // In a wall view `point.x` runs along the contour wall. It is held to that wall's length
        // and turned into a plan point, so the projection below serves both views.
        const model::WallFrame frame = model::contourWallFrame(geom::ccw(room->contour), wall);
        if (!frame.valid) return;
        point = frame.at(std::clamp(point.x, 0.0, frame.length), 0.0);
    }
    const model::WallSegment segment = model::wallSegment(*planWall, planOpening->segment);
    double along = segment.project(point);
    // Rounding comes before the limits, so an opening can sit flush with a segment end that is off
    // the grid. With a length of 2005 and a width of 900, a centre at 1600 is pulled back to 1555.
    if (!alt) along = round10(along);
    const double s = segment.length();
    const double half = planOpening->w / 2.0;
    if (along > s - half)
        along = s - half;
    else if (along < half)
        along = half;
    // The distance of the opening's centre along the segment; y carries nothing.
    dragValue = {along, 0.0};
}

// The first chip that holds the point wins. `key` may be null, and a miss leaves it unchanged.
bool PlanView::labelAt(QPointF pos, std::string* key) const
{
    for (const ChipArea& chip : chipAreas)
        if (chip.rect.contains(pos)) {
            if (key) *key = chip.key;
            return true;
        }
    return false;
}

bool PlanView::isObjectDrag() const
{
    return dragKind == ObjectMove || dragKind == ObjectRotate || dragKind == ElevationObjectMove ||
           dragKind == ObjectResize;
}

void PlanView::clearHover()
{
    hoverSelection = {};
    hoverCaption.clear();
    update();
}

}  // namespace qor::ui
