// What lies under the cursor in the plan drawing of a room.
#include "desktop/interact/plan_drawing.h"

#include "geom/polygon.h"
#include "model/room.h"
#include "room/bath_accessories.h"

namespace qor::desktop {

namespace {

// How near a face must come: floor faces only under the point, tops of solids within the tolerance.
double faceTolerance(const model::Surface& face, double tolerance)
{
    // Zero for floors keeps two adjoining floor faces from both claiming a point near their common
    // edge.
    return face.kind == model::SurfaceKind::Floor ? 0.0 : tolerance;
}

bool inAnyHole(const model::Surface& face, geom::Vec2 point)
{
    for (const geom::Polygon& hole : face.holes)
        if (geom::contains(hole, point)) return true;
    return false;
}

// Names the face by its key and leaves the item id empty; 2 is the kind number of a face.
Selection faceSelection(const model::Room& room, const model::Surface& face) { return {2, room.id, face.key, {}, -1}; }

}  // namespace

const model::Surface* faceOnPlanAt(const std::vector<model::Surface>& faces, geom::Vec2 point, double tolerance)
{
    // Walks backwards, since a later face lies over an earlier one for picking.
    for (auto face = faces.rbegin(); face != faces.rend(); ++face) {
        if (model::distanceToPolygon(face->outline, point) > faceTolerance(*face, tolerance)) continue;
        // A cut-out in a floor face (under a shower tray) is not that floor; the top of a solid keeps its holes.
        if (face->kind == model::SurfaceKind::Floor && inAnyHole(*face, point)) continue;
        // Points into the caller's vector and is valid only as long as that vector is left
        // unchanged.
        return &*face;
    }
    return nullptr;
}

void collectFacesOnPlan(const std::vector<model::Surface>& faces, const model::Room& room, geom::Vec2 point,
                        double tolerance, std::vector<PickEntry>& items)
{
    for (auto face = faces.rbegin(); face != faces.rend(); ++face)
        if (model::distanceToPolygon(face->outline, point) <= faceTolerance(*face, tolerance) && !inAnyHole(*face, point))
            items.push_back({faceSelection(room, *face), face->name});
}

Selection pickSolidOnPlan(const PlanDrawing& drawing, geom::Vec2 point)
{
    // Solids are missing from the lists of pickOnPlan, so this is the call that selects one as a
    // whole; there a click on it can only reach its faces.
    const HitShape* hit = topmostHit(drawing.solids, point, 0.0);
    return hit ? hit->selection : Selection{};
}

Selection pickOnPlan(const PlanDrawing& drawing, const model::Room& room, geom::Vec2 point, double tolerance)
{
    // The order decides, not the distance: with a tolerance of 5, an object 4 mm away beats an
    // opening right under the point. Openings must come before walls, because their strips lie
    // across the wall strips and would otherwise never be picked.
    const std::pair<const std::vector<HitShape>*, double> lists[] = {
        {&drawing.objects, tolerance},
        {&drawing.openings, tolerance},
        {&drawing.showerZones, 0.0},
        {&drawing.walls, tolerance},
    };
    for (const auto& [shapes, within] : lists)
        if (const HitShape* hit = topmostHit(*shapes, point, within)) return hit->selection;
    // Reached only when none of the shapes was hit, so faces act as the background.
    const model::Surface* face = faceOnPlanAt(drawing.faces, point, tolerance);
    return face ? faceSelection(room, *face) : Selection{};
}

std::vector<PickEntry> itemsOnPlan(const PlanDrawing& drawing, const model::Room& room, geom::Vec2 point,
                                   double tolerance)
{
    std::vector<PickEntry> items;
    // The same order and tolerances as in pickOnPlan, with solids put between walls and faces;
    // keep the two in step when a kind is added.
    collectHits(drawing.objects, point, tolerance, items);
    collectHits(drawing.openings, point, tolerance, items);
    collectHits(drawing.showerZones, point, 0.0, items);
    collectHits(drawing.walls, point, tolerance, items);
    collectHits(drawing.solids, point, 0.0, items);
    collectFacesOnPlan(drawing.faces, room, point, tolerance, items);
    return items;
}

}  // namespace qor::desktop
