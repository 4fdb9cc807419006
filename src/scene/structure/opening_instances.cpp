/*
 * Gathers doors and windows from rooms and from floor plan walls into one list, then records on
 * each outline the finish thickness of the room walls it touches. Both collectors append to the
 * caller's list and drop other kinds and invalid placements. Binding edits the outlines in place,
 * so it has to run after collecting. It matches openings to walls by position, trying an opening
 * without a room id against every room passed in.
 */
#include <algorithm>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/floor_plan.h"
#include "model/room.h"
#include "room/plan_walls.h"
#include "scene/structure/openings.h"
#include "surface/finish_thickness.h"

namespace qor::scene {
namespace detail {
namespace {

using geom::Vec2;

bool isShown(model::OpeningKind kind)
{
    return kind == model::OpeningKind::Door || kind == model::OpeningKind::Window;
}

// Whether the point lies on the edge A–B: within its length (with a small margin) and under 5 mm off it.
bool onEdge(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 e = b - a;
    const double squared = geom::dot(e, e);
    // An edge under 1 mm long has no usable direction, and the division below would blow up on a
    // zero length.
    if (squared < 1.0) return false;
    const double u = geom::dot(p - a, e) / squared;
    // The position along the edge is a fraction, so the margin scales with length: 4 mm past
    // either end of a 4000 mm edge.
    return u > -0.001 && u < 1.001 && geom::distance(p, a + e * u) < 5.0;
}

bool anyRoomContains(const std::vector<const model::Room*>& rooms, Vec2 p)
{
    return std::any_of(rooms.begin(), rooms.end(), [&](const model::Room* room) { return geom::contains(room->contour, p); });
}

}  // namespace

// The plan id wins when present. Open angles and recorded face offsets are both looked up by this
// key, so a change here has to suit both.
const std::string& openingKey(const OpeningInstance& instance)
{
    return instance.planOpeningId.empty() ? instance.openingId : instance.planOpeningId;
}

void bindOpeningToRoom(OpeningInstance& instance, const model::Room& room, const model::Catalog* catalog)
{
    if (!catalog) return;
    // The inward normal below is the edge turned left, which points into the room only on a
    // counter-clockwise contour.
    const geom::Polygon contour = geom::ccw(room.contour);
    const model::OpeningPlacement& o = instance.outline;
    for (std::size_t j = 0; j < contour.size(); ++j) {
        const auto finish = room.finishes.find(model::wallKey(static_cast<int>(j)));
        if (finish == room.finishes.end()) continue;
        const double thickness = model::finishThickness(finish->second, *catalog);
        // Written as a negation so that a NaN thickness is skipped along with zero and negative
        // ones.
        if (!(thickness > 0.0)) continue;
        const Vec2 a = contour[j];
        const Vec2 b = contour[(j + 1) % contour.size()];
        // Not normalised, as only the sign of its dot product is used: the edge (0,0) to (4000,0)
        // gives (0,4000).
        const Vec2 inward{a.y - b.y, b.x - a.x};
        for (const double side : {1.0, -1.0}) {
            // The origin face, then the far face of the opening.
            const Vec2 p = side > 0.0 ? o.origin : o.origin - o.normal * o.wallThickness;
            // The origin face must look into the room along the normal, the far face against it,
            // and both ends of the opening must lie on this edge. Without a match the offset keeps
            // its value.
            if (!(side * geom::dot(o.normal, inward) > 0.0) || !onEdge(p, a, b) ||
                !onEdge(p + o.direction * o.width, a, b))
                continue;
            (side > 0.0 ? instance.outline.roomFaceOffset : instance.outline.farFaceOffset) = thickness;
        }
    }
}

}  // namespace detail

void collectRoomOpenings(const model::Room& room, geom::Vec2 origin, std::vector<detail::OpeningInstance>& out)
{
    for (const model::Opening& opening : room.openings) {
        if (!detail::isShown(opening.kind)) continue;
        const model::OpeningPlacement outline = model::openingPlacement(room, opening);
        if (!outline.valid) continue;
        out.push_back({room.id, opening.id, opening.planOpening, outline, opening.kind, opening.doorType, opening.style,
                       origin});
    }
}

void collectPlanOpenings(const model::FloorPlan& plan, const std::vector<const model::Room*>& planRooms,
                         std::vector<detail::OpeningInstance>& out)
{
    for (const model::PlanOpening& opening : plan.openings) {
        const model::Wall* wall = plan.findWall(opening.wall);
        // The wall and segment index are checked before the segment is taken, so an opening that
        // refers to a missing wall or segment is skipped.
        if (!detail::isShown(opening.kind) || !wall || opening.segment < 0 ||
            opening.segment >= model::segmentCount(*wall))
            continue;
        const model::WallSegment segment = model::wallSegment(*wall, opening.segment);
        const geom::Vec2 p = segment.pointAt(opening.along);
        const geom::Vec2 t = segment.tangentAt(opening.along);
        const geom::Vec2 left{-t.y, t.x};
        // 60 mm beyond the farther wall face: the frame goes on the left face unless only the right
        // side lies in a room.
        const double probe = std::max(wall->innerOffset(), wall->justifyOffset()) + 60.0;
        // The probe points are in plan coordinates and tested against the contours directly,
        // without any room origin added.
        const bool leftInside = detail::anyRoomContains(planRooms, p + left * probe);
        const bool rightInside = detail::anyRoomContains(planRooms, p - left * probe);
        const model::OpeningPlacement outline = model::planOpeningPlacement(plan, opening, leftInside || !rightInside);
        if (!outline.valid) continue;
        out.push_back({{}, {}, opening.id, outline, opening.kind, opening.doorType, opening.style, {}});
    }
}

void bindOpeningRooms(std::vector<detail::OpeningInstance>& instances, const std::vector<const model::Room*>& rooms,
                      const model::Catalog* catalog)
{
    // A door between two rooms can thus take its room face offset from one and its far face offset
    // from the other.
    for (detail::OpeningInstance& instance : instances)
        for (const model::Room* room : rooms)
            if (instance.roomId.empty() || instance.roomId == room->id) detail::bindOpeningToRoom(instance, *room, catalog);
}

}  // namespace qor::scene
