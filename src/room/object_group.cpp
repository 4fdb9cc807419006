#include "room/object_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/niche.h"
#include "model/object.h"
#include "model/room.h"
#include "room/mount/placing.h"
#include "room/object_geometry.h"
#include "room/object_turns.h"
#include "room/wall_fit.h"

namespace qor::model {
namespace {

// The index of the last object with the id, or -1.
int lastObjectIndex(const Room& room, const std::string& id)
{
    for (int i = static_cast<int>(room.objects.size()) - 1; i >= 0; --i)
        if (room.objects[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

// Ids of the other objects that share the object's group; Room::carryGroup never carries the
// object's own id, so copies sharing it are left out here as well.
std::vector<std::string> groupMates(const Room& room, const Object& object)
{
    std::vector<std::string> ids;
    if (object.group.empty()) return ids;
    for (const Object& o : room.objects)
        if (o.group == object.group && o.id != object.id) ids.push_back(o.id);
    return ids;
}

// How far an object may come off the line it held against its wall and still stand against it, mm.
constexpr double kSameWallDistance = 1.0;

// Whether the object, moved from `before`, still stands against the wall it stood against: as far
// from the wall's line as before, facing the same way, between the wall's ends. A position typed
// along the wall keeps the object on it.
bool stillAgainstWall(const Room& room, const Object& before, const Object& after)
{
    const WallFrame frame = wallFrameOf(room, before.wall);
    if (!frame.valid) return false;
    const geom::Vec2 was{before.pos[0], before.pos[1]}, now{after.pos[0], after.pos[1]};
    const double s = frame.position(now);
    return std::abs(frame.depth(now) - frame.depth(was)) <= kSameWallDistance &&
           std::abs(normalizeAngle(after.rot - before.rot)) < 1e-6 && s >= -kWallContactTolerance &&
           s <= frame.length + kWallContactTolerance;
}

}  // namespace

bool moveObjectGroup(Room& room, const std::string& objectId, double x, double y, double rotation, bool keepWall)
{
    const int index = lastObjectIndex(room, objectId);
    if (index < 0) return false;
    const std::vector<Object> beforeAll = room.objects;
    Object& target = room.objects[static_cast<std::size_t>(index)];
    const Object before = target;
    target.pos[0] = x;
    target.pos[1] = y;
    target.rot = rotation;

    std::vector<std::string> moved = groupMates(room, before);
    room.carryGroup(before, moved);
    moved.push_back(objectId);
    // Each member rests on the block it now stands over, or on none.
    for (Object& o : room.objects)
        if (std::find(moved.begin(), moved.end(), o.id) != moved.end()) decideMount(room, &o);
    if (keepWall) return true;
    // The objects keep their places in the list, so each is compared with its own copy from before.
    for (std::size_t i = 0; i < room.objects.size(); ++i) {
        Object& o = room.objects[i];
        const bool member = static_cast<int>(i) == index || (!before.group.empty() && o.group == before.group && o.id != objectId);
        if (member && o.wall >= 0 && !stillAgainstWall(room, beforeAll[i], o)) o.wall = -1;
    }
    return true;
}

}  // namespace qor::model
