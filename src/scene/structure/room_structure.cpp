/*
 * Builds the walls and slabs of one room standing alone. Its edges, the cuts for its openings and
 * niches and the areas swept by its doors are first gathered in a WallContext. The wall ring and
 * the slabs are then emitted from that context into the shell meshes, so anything that is to shape
 * them has to be added before addWallBodies runs.
 */
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/door_swing.h"
#include "room/room_walls.h"
#include "room/wall_runs.h"
#include "scene/build/scene_options.h"
#include "scene/structure/shell.h"

namespace qor::scene {
namespace detail {

using geom::Vec2;

bool cutsWall(model::OpeningKind kind)
{
    return kind == model::OpeningKind::Door || kind == model::OpeningKind::Window || kind == model::OpeningKind::Vent;
}

void addRoomCut(const model::Room& room, int wall, double x, double y, double w, double h, double depth,
                WallContext& context)
{
    // The negated comparisons reject NaN sizes along with zero and negative ones.
    if (wall < 0 || wall >= static_cast<int>(room.contour.size()) || !(w > 0.0) || !(h > 0.0)) return;
    const model::WallSpan span = model::wallSpan(room, wall, x, w);
    if (!span.valid) return;
    // An opening, and a niche about as deep as the wall, go 5 mm past the outer face; a shallower
    // niche 1 mm past its back.
    const double thickness = room.wallThicknessAt(wall);
    // In a 100 mm wall a 60 mm niche is cut to 61 mm, while a 99 mm one gives 100 >= 99.5 and goes
    // through to 105 mm.
    const double reach = depth < 0.0 || depth + 1.0 >= thickness - 0.5 ? thickness + 5.0 : depth + 1.0;
    const Vec2 d = span.direction;
    const Vec2 k = span.normal * -1.0;
    WallCut cut;
    // Overlapping by 5 mm on the room side and 1 mm past each jamb keeps the cut's edges off the
    // wall faces, where subtraction could leave slivers.
    cut.outline = {span.end + d - k * 5.0, span.start - d - k * 5.0, span.start - d + k * reach,
                   span.end + d + k * reach};
    cut.bottom = y > 0.5 ? y - 1.0 : 0.0;
    cut.top = y + h + 1.0;
    cut.direction = k;
    context.cuts.push_back(std::move(cut));
}

}  // namespace detail

void addRoomWalls(const model::Room& room, geom::Vec2 roomOrigin, const SceneOptions& options,
                  detail::ShellMeshes& shell)
{
    if (room.contour.size() < 3 || !(geom::absArea(room.contour) > 0.0)) return;
    const double height = room.height;
    detail::WallContext context;
    context.origin = roomOrigin;
    context.addRoom(room, height);
    const geom::Shape outer{geom::ccw(model::roomWallSegments(room)), {}};
    const geom::Shape floor{geom::ccw(room.contour), {}};
    const std::vector<geom::Shape> ring = geom::subtract({outer}, {floor});
    for (const model::Opening& opening : room.openings)
        if (detail::cutsWall(opening.kind))
            detail::addRoomCut(room, opening.wall, opening.x, opening.y, opening.w, opening.h, -1.0, context);
    for (const model::Niche& niche : room.niches)
        detail::addRoomCut(room, niche.wall, niche.x, niche.y, niche.w, niche.h, niche.depth, context);
    for (geom::Polygon& sweep : model::doorSwings(room)) context.doorSwings.push_back({std::move(sweep), {}});
    context.addWallBodies(ring, height, shell);
    // The raised list is empty because the walls already end at this room's own height.
    detail::addSlabs(context, {outer}, {floor}, height, options, shell, {});
}

}  // namespace qor::scene
