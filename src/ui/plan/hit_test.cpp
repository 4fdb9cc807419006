// What lies under the pointer: the pick of a widget point on the plan or the shown wall, with the
// region of a face filled in, its one-line caption, and the vertex handles of the selected plan wall.
#include <cmath>

#include "desktop/interact/plan_drawing.h"
#include "base/ids.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/interact/start_targets.h"
#include "desktop/interact/wall_pick_label.h"
#include "desktop/session/session.h"
#include "room/bath_accessories.h"
#include "room/wall_footprint.h"
#include "surface/resolve_surface.h"
#include "geom/polygon.h"
#include "ui/tr_qt.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/light_paint.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Turns a widget point into a selection, and the hovered selection into a caption. pickAt runs
// hitTest and refines a surface hit to the region under the point; hitTest chooses between the
// floor strip, the shown wall and the plan, each with its own order of precedence. hoverText reads
// hoverSelection, so that field has to be set before the call. startPointTarget decides which face
// offers its layout start, and both the marker's position and its hit test go through it.
constexpr double kPickPx = 4.0;

/// The inner face (region, shower or niche face) under a plan point as a face pick.
desktop::Selection innerPick(const desktop::PlanGeometry& geometry, geom::Vec2 w)
{
    // Without a region under the point the result is a default selection, whose kind 0 hitTest
    // reads as a miss.
    const desktop::BrushTarget target = geometry.pickInPlan(w, 0.0, false);
    if (target.regionId.empty()) return {};
    return {2, target.roomId, target.surfaceKey, target.regionId, -1};
}

/// Inside or within t of the shape's outer polygon, and not deep inside one of its holes.
bool shapeHit(const geom::Shape& shape, geom::Vec2 w, double t)
{
    // A point in a hole still hits while it is within t of the hole's edge, so that edge can be
    // caught from both sides. With t = 8, a point 5 inside the hole hits and one 12 inside misses.
    if (model::distanceToPolygon(shape.outer, w) > t) return false;
    for (const geom::Polygon& hole : shape.holes)
        if (geom::contains(hole, w) && model::distanceToPolygon(hole, w) > t) return false;
    return true;
}

const std::string* labelOf(const std::vector<desktop::HitShape>& shapes, const desktop::Selection& pick)
{
    for (const desktop::HitShape& shape : shapes)
        if (shape.selection == pick) return &shape.label;
    return nullptr;
}

/// The plan point in the face's own coordinates; none when the face is seen edge-on.
std::optional<geom::Vec2> planToFace(const model::Surface& face, geom::Vec2 p)
{
    // Solves p = origin + u·axisU + v·axisV for u and v by Cramer's rule, using the x and y parts
    // alone. With origin (100, 50), axes (1, 0) and (0, 1) and p (130, 70), det is 1 and the
    // result is (30, 20). A face whose axisV is vertical has det 0 and would divide by zero.
    const double det = face.axisU.x * face.axisV.y - face.axisV.x * face.axisU.y;
    if (std::abs(det) < 1e-9) return std::nullopt;
    const double dx = p.x - face.origin.x;
    const double dy = p.y - face.origin.y;
    return geom::Vec2{(dx * face.axisV.y - dy * face.axisV.x) / det, (dy * face.axisU.x - dx * face.axisU.y) / det};
}

/// The caption of the laid piece of the face's main layout under a face point; empty off every piece.
QString tileText(const model::ResolvedSurface& face, geom::Vec2 point)
{
    for (const layout::LaidTile& piece : face.layout.main.pieces) {
        if (!geom::contains(piece.outline, point)) continue;
        // A whole tile shows the nominal size from the face's parameters, a cut piece its own
        // measured extents, the long one first.
        if (piece.whole)
            return trq2("Целая плитка %1 × %2", PlanView::mmText(face.params.tileW), PlanView::mmText(face.params.tileL));
        return trq3("%1 %2 × %3 мм", piece.narrow ? trq("Узкая подрезка") : trq("Подрезка"),
                    PlanView::mmText(piece.longExtent), PlanView::mmText(piece.shortExtent));
    }
    return {};
}

/// "name · высота H" of a solid, with " от E" when it stands above the floor.
QString solidText(const model::Room& room, const std::string& id)
{
    for (const model::Solid& solid : room.solids)
        if (solid.id == id)
            return trq3("%1 · высота %2%3", QString::fromStdString(solid.name), PlanView::mmText(solid.height),
                        solid.elevation > 0 ? trq1(" от %1", PlanView::mmText(solid.elevation)) : QString());
    return {};
}

}  // namespace

desktop::Selection PlanView::pickAt(QPointF point) const
{
    // Kind 2 is a surface. Other kinds, and surfaces in line mode, are returned as hitTest gave
    // them; so is a surface whose room or face is not found.
    desktop::Selection hit = hitTest(point);
    if (hit.kind != 2 || lineMode) return hit;
    const model::Room* room = roomFor(hit.roomId);
    if (!room) return hit;
    for (const model::ResolvedSurface& face : const_cast<PlanView*>(this)->surfacesFor(*room))
        if (face.surface.key == hit.surface) return desktop::withRegionAt(hit, &face, toWorld(point));
    return hit;
}

desktop::Selection PlanView::hitTest(QPointF point) const
{
    const model::Project* project = projectInUse();
    if (!project) return {};
    const geom::Vec2 w = toWorld(point);
    // The reach is fixed in pixels and converted to plan units, so it feels the same at any zoom:
    // at scale 0.5 the 4 pixels become 8 units.
    const double t = kPickPx / scale;
    const desktop::Selection& current = workspace->selection;
    // The strip test comes before the general wall branch because wall >= 0 holds in both; after
    // it, a floor point would be looked up on the wall.
    if (wall >= 0 && onStripFloor(point)) {
        // Picked as the floor view picks its floor: a shower zone's face before the floor around it.
        const model::Room* room = roomFor(workspace->roomId);
        const std::optional<geom::Vec2> onFloor = stripFloorPoint(point);
        return room && onFloor ? desktop::pickOnElevation(stripFloorGeometry, *room, *onFloor, t) : desktop::Selection{};
    }
    if (wall >= 0) {
        if (const desktop::Selection item = wallItemAt(w); item.kind != 0) return item;
        // Walked from the back, so of overlapping outlines the last in the list wins.
        for (auto it = elevationObjects.rbegin(); it != elevationObjects.rend(); ++it)
            if (model::distanceToPolygon(it->outline, w) <= t) return it->selection;
        const model::Room* room = roomFor(workspace->roomId);
        return room ? desktop::pickOnElevation(elev, *room, w, t) : desktop::Selection{};
    }
    // Lights of all visible rooms are tried before the drawing of any room, so a lamp wins even
    // over an object of a room that comes earlier in the list.
    for (const model::Room* room : visibleRooms())
        if (const desktop::Selection light = hitLight(*room, w, t); light.kind != 0) return light;
    const bool planWalls = workspace->canDrawWalls();
    desktop::Selection candidate;
    for (const model::Room* room : visibleRooms()) {
        const desktop::PlanGeometry* g = geometryFor(room->id);
        if (!g) continue;
        const desktop::Selection h = desktop::pickOnPlan(g->drawing, *room, w, t);
        // An inner face is tried when the room gave nothing or a mere surface. One that is already
        // selected is passed over, so a second click on it reaches the surface around it.
        if (h.kind == 0 || h.kind == 2) {
            const desktop::Selection inner = innerPick(*g, w);
            if (inner.kind != 0 && !(inner.kind == current.kind && inner.itemId == current.itemId)) return inner;
        }
        if (h.kind == 0) continue;
        if (h.kind == 3) {
            // A room wall (kind 3) is the answer when plan walls cannot be drawn. Otherwise it is
            // dropped here, and the plan walls below are tested by their own shapes.
            if (!planWalls) return h;
        } else if (h.kind == 2) {
            // A surface is kept as a fallback while the loop goes on: a later room may have an
            // object at this point, and plan walls and columns also go before it. The first
            // surface found stays.
            if (candidate.kind == 0) candidate = h;
        } else {
            return h;
        }
    }
    if (!planWalls) return candidate;
    for (const model::Wall& planWall : project->floorPlan.walls)
        for (const geom::Shape& shape : model::planWallShapes(planWall))
            if (shapeHit(shape, w, t)) return desktop::planWallSelection(*project, planWall.id, w);
    for (const model::Column& column : project->floorPlan.columns)
        if (model::distanceToPolygon(column.polygon, w) <= t) return {10, "", "", column.id, -1};
    return candidate;
}

QString PlanView::hoverText(geom::Vec2 world) const
{
    // The pick is the stored one; world serves to find the spot within the picked wall or face.
    const desktop::Selection& pick = hoverSelection;
    const model::Project* project = projectInUse();
    if (pick.kind == 0 || !project) return {};
    if (pick.kind == 8) {
        for (const model::Wall& planWall : project->floorPlan.walls)
            if (planWall.id == pick.itemId)
                return QString::fromStdString(desktop::wallPickLabel(planWall, world, project->floorPlan.height));
        return {};
    }
    if (pick.kind == 10) return trq("Колонна");
    if (pick.kind == 2) {
        const model::Room* room = roomFor(pick.roomId);
        if (!room) return {};
        for (const model::ResolvedSurface& face : const_cast<PlanView*>(this)->surfacesFor(*room)) {
            if (face.surface.key != pick.surface) continue;
            // On the plan the point must first be brought into the face's own axes; on a wall view
            // it is used as it is. A face seen edge-on gives no caption.
            const std::optional<geom::Vec2> local = wall < 0 ? planToFace(face.surface, world) : world;
            return local ? tileText(face, *local) : QString();
        }
        return {};
    }
    // Points into the label lists of the drawing and is copied into a QString before returning. It
    // stays null for a kind without a list in the current view, which gives an empty caption.
    const std::string* label = nullptr;
    if (wall < 0) {
        const desktop::PlanGeometry* g = geometryFor(pick.roomId);
        if (!g) return {};
        const desktop::PlanDrawing& d = g->drawing;
        if (pick.kind == 3) label = labelOf(d.walls, pick);
        if (pick.kind == 4) label = labelOf(d.openings, pick);
        if (pick.kind == 5) label = labelOf(d.objects, pick);
        if (pick.kind == 6) label = labelOf(d.showerZones, pick);
        if (pick.kind == 7) return solidText(g->room, pick.itemId);
    } else {
        if (pick.kind == 4) label = labelOf(elev.openings, pick);
        if (pick.kind == 5) label = labelOf(elevationObjects, pick);
    }
    return label ? QString::fromStdString(*label) : QString();
}

std::optional<geom::Vec2> PlanView::startPointTarget(std::string* surfaceKey, std::string* roomId)
{
    if (workspace->tool != Tool::Select) return std::nullopt;
    const desktop::Selection& pick = workspace->selection;
    // A surface pick with an item id stands for a region inside the face, and the start offered
    // here is that of the whole face.
    if (pick.kind == 2 && !pick.itemId.empty()) return std::nullopt;
    const model::Room* room = roomFor(pick.kind == 2 && !pick.roomId.empty() ? pick.roomId : workspace->roomId);
    if (!room) return std::nullopt;
    // The floor view targets its own face, as its layout shift does.
    std::string key = wall < 0 ? "floor" : isFloorView() ? elev.face.key : model::wallKey(wall);
    if (pick.kind == 2 && pick.roomId == room->id) {
        // rfind with position 0 tests for a prefix. On the plan a selected face of this room
        // replaces "floor" unless its key begins with "wall:" or "niche:"; with "wall:2" selected
        // the floor remains the target.
        const bool plainFace = pick.surface.rfind("wall:", 0) != 0 && pick.surface.rfind("niche:", 0) != 0;
        if ((wall < 0 && plainFace) || (wall >= 0 && pick.surface == key)) key = pick.surface;
    }
    const model::ResolvedSurface* face = nullptr;
    for (const model::ResolvedSurface& f : surfacesFor(*room))
        if (f.surface.key == key) {
            face = &f;
            break;
        }
    if (!face || face->followsSource) return std::nullopt;
    if (face->finish.base != model::FinishBase::Tile && face->finish.skuSlots.empty()) return std::nullopt;
    // Both outputs are written before the start is checked, so they may be filled even when
    // nothing is returned; callers have to test the result first.
    if (surfaceKey) *surfaceKey = key;
    if (roomId) *roomId = room->id;
    const desktop::LayoutStart start = desktop::layoutStartOf(*face);
    if (!start.valid) return std::nullopt;
    return start.point;
}

std::optional<QPointF> PlanView::startMarkerPos()
{
    const std::optional<geom::Vec2> start = startPointTarget(nullptr, nullptr);
    if (!start) return std::nullopt;
    return toScreen(*start);
}

bool PlanView::overStartMarker(QPointF point)
{
    std::string key;
    std::string roomId;
    const std::optional<geom::Vec2> start = startPointTarget(&key, &roomId);
    // The marker answers to the pointer just when its own face is selected; otherwise a press
    // there is left to the other handlers.
    if (!start || !isStartFaceSelected(roomId, key)) return false;
    const QPointF d = toScreen(*start) - point;
    // Measured in screen pixels: an offset of (8, 7) is about 10.6 away and hits, (8, 8) is about
    // 11.3 and misses.
    return std::hypot(d.x(), d.y()) <= 11.0;
}

int PlanView::planVertexAt(QPointF point) const
{
    const model::Project* project = projectInUse();
    // Handles exist on the plan alone, and for a selected plan wall (kind 8); -1 means no handle.
    if (wall >= 0 || workspace->selection.kind != 8 || !project) return -1;
    for (const model::Wall& planWall : project->floorPlan.walls) {
        if (planWall.id != workspace->selection.itemId) continue;
        for (std::size_t i = 0; i < planWall.points.size(); ++i) {
            const QPointF d = toScreen(planWall.points[i]) - point;
            // The first vertex within 8 pixels wins, not the nearest, so where handles overlap the
            // lower index is taken.
            if (std::hypot(d.x(), d.y()) <= 8.0) return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace qor::ui
