/*
 * Compares bounding boxes pair by pair, not the contours themselves, so L-shaped rooms that
 * interlock without touching still count as overlapping.
 */
#include "scene/build/room_placement.h"

#include <algorithm>
#include <vector>

#include "geom/polygon.h"
#include "model/project.h"

namespace qor::scene {

bool roomsStandApart(const model::Project& project)
{
    if (project.rooms.size() < 2) return false;
    std::vector<geom::Box> boxes;
    boxes.reserve(project.rooms.size());
    for (const model::Room& room : project.rooms) {
        // One contour too short to enclose an area decides for the whole project.
        if (room.contour.size() < 3) return false;
        boxes.push_back(geom::bounds(room.contour));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const geom::Box& p = boxes[i];
            const geom::Box& q = boxes[j];
            const double x = std::min(p.maxX, q.maxX) - std::max(p.minX, q.minX);
            const double y = std::min(p.maxY, q.maxY) - std::max(p.minY, q.minY);
            // Boxes spanning 0 to 3000 and 3000 to 5000 give x = 0, so rooms sharing an edge pass;
            // a gap gives a negative value.
            if (x > 1.0 && y > 1.0) return false;
        }
    return true;
}

}  // namespace qor::scene
