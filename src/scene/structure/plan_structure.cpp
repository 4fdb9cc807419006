#include <algorithm>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/floor_plan.h"
#include "model/room.h"
#include "room/door_swing.h"
#include "room/plan_rooms.h"
#include "room/plan_walls.h"
#include "scene/build/scene_options.h"
#include "scene/structure/shell.h"

namespace qor::scene {
namespace {

using geom::Vec2;

// The cut of a plan opening through its full-height wall; false when the opening makes none.
bool planCut(const model::FloorPlan& plan, const model::PlanOpening& opening, const detail::WallContext& context,
             detail::WallCut& cut)
{
    const model::Wall* wall = plan.findWall(opening.wall);
    if (!wall || !wall->isFullHeight(plan) || opening.segment < 0 || opening.segment >= model::segmentCount(*wall) ||
        !(opening.w > 0.0) || !(opening.h > 0.0) || !detail::cutsWall(opening.kind))
        return false;
    const model::WallSegment segment = model::wallSegment(*wall, opening.segment);
    const Vec2 p = segment.pointAt(opening.along);
    const Vec2 t = segment.tangentAt(opening.along);
    const Vec2 n{-t.y, t.x};
    // 20 mm beyond the farther wall face on both sides, 1 mm beyond each jamb.
    const double reach = std::max(wall->innerOffset(), wall->justifyOffset()) + 20.0;
    const double half = opening.w / 2.0 + 1.0;
    cut.outline = {p - t * half - n * reach, p + t * half - n * reach, p + t * half + n * reach,
                   p - t * half + n * reach};
    cut.bottom = opening.y > 0.5 ? opening.y - 1.0 : 0.0;
    cut.top = opening.y + opening.h + 1.0;
    // Towards the outside when a room lies on one side only; a partition is never cut away.
    const bool left = context.inRoom(p + n * (reach + 60.0));
    const bool right = context.inRoom(p - n * (reach + 60.0));
    cut.direction = left == right ? Vec2{} : left ? n * -1.0 : n;
    return true;
}

// The building's outer outline: walls and room floors united, holes filled.
std::vector<geom::Shape> slabOutline(const std::vector<geom::Shape>& walls, const std::vector<geom::Shape>& floors)
{
    std::vector<geom::Shape> rings;
    for (geom::Shape& shape : geom::unite(walls, floors)) rings.push_back({std::move(shape.outer), {}});
    return geom::unite(rings, {});
}

}  // namespace

void addPlanWalls(const model::FloorPlan& plan, const std::vector<const model::Room*>& rooms,
                  const SceneOptions& options, detail::ShellMeshes& shell)
{
    const std::vector<geom::Shape> walls = model::roomsFromPlan(plan).walls;
    if (walls.empty()) return;
    const double height = plan.height;
    detail::WallContext context;
    std::vector<geom::Shape> floors;
    std::vector<detail::RaisedRoom> raised;
    for (const model::Room* room : rooms) {
        if (room->contour.size() < 3) continue;
        // Full-height solids are judged against the storey height.
        context.addRoom(*room, height);
        floors.push_back({geom::ccw(room->contour), {}});
        if (room->height > height + 0.5) raised.emplace_back(floors.back(), room->height);
    }
    for (const model::PlanOpening& opening : plan.openings) {
        detail::WallCut cut;
        if (planCut(plan, opening, context, cut)) context.cuts.push_back(std::move(cut));
    }
    for (const model::Room* room : rooms)
        for (geom::Polygon& sweep : model::doorSwings(*room)) context.doorSwings.push_back({std::move(sweep), {}});
    context.addWallBodies(walls, height, shell);
    detail::addSlabs(context, slabOutline(walls, floors), floors, height, options, shell, raised);
}

}  // namespace qor::scene
