/*
 * Sums the box widths and gaps of the rooms before the wanted one, so changing an earlier contour
 * can shift every later room.
 */
#include "scene/build/room_origin.h"

#include "geom/polygon.h"
#include "model/project.h"
#include "scene/build/room_placement.h"

namespace qor::scene {

geom::Vec2 roomOrigin(const model::Project& project, std::size_t index, const SceneOptions& options)
{
    if (!project.floorPlan.walls.empty() || roomsStandApart(project)) return {};
    double start = 0.0;
    for (std::size_t j = 0; j < project.rooms.size(); ++j) {
        geom::Box box = geom::bounds(project.rooms[j].contour);
        // A room without contour points takes no width.
        if (box.maxX < box.minX) box = geom::Box{0.0, 0.0, 0.0, 0.0};
        // Subtracting the minimum cancels the room's own origin: after a box from x = -500 to 1500
        // and a 1000 gap, the next box starts at 3000.
        if (j == index) return {start - box.minX, -box.minY};
        start += (box.maxX - box.minX) + options.roomGap;
    }
    return {};
}

}  // namespace qor::scene
