// Room boxes of a scene and the room behind each window: the first room, in document order, whose
// contour holds the point 0.3 m in front of the window.
#include <algorithm>

#include "geom/polygon.h"
#include "model/project.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_passes.h"

namespace qor::scene {
namespace {

constexpr float kProbe = 0.3F;  // metres in front of the window, into its room

// The room's box in scene metres after its origin: plan y becomes −z, the height y.
std::pair<Float3, Float3> roomBox(const model::Room& room, geom::Vec2 origin)
{
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (const geom::Vec2& p : room.contour) {
        minX = std::min(minX, p.x + origin.x);
        maxX = std::max(maxX, p.x + origin.x);
        minY = std::min(minY, p.y + origin.y);
        maxY = std::max(maxY, p.y + origin.y);
    }
    const auto m = [](double mm) { return static_cast<float>(mm / 1000.0); };
    return {{m(minX), 0.0F, m(-maxY)}, {m(maxX), m(room.height), m(-minY)}};
}

// Whether the point in front of the window lies inside the room's contour.
bool probeInside(const Portal& window, const model::Room& room, geom::Vec2 origin)
{
    const double x = window.center[0] + kProbe * window.normal[0];
    const double z = window.center[2] + kProbe * window.normal[2];
    return geom::contains(room.contour, {x * 1000.0 - origin.x, -z * 1000.0 - origin.y});
}

}  // namespace

void assignWindowRooms(const model::Project& project, const SceneOptions& options, Scene& scene)
{
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const model::Room& room = project.rooms[i];
        if (room.contour.size() < 3) continue;
        const geom::Vec2 origin = roomOrigin(project, i, options);
        const std::pair<Float3, Float3> box = roomBox(room, origin);
        scene.roomBoxes.push_back(box);
        for (Portal& window : scene.portals) {
            if (window.roomMax[1] > 0.0F || !probeInside(window, room, origin)) continue;
            window.roomMin = box.first;
            window.roomMax = box.second;
        }
    }
}

}  // namespace qor::scene
