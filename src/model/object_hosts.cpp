#include "model/object_hosts.h"

#include <algorithm>
#include <utility>

#include "model/room.h"

namespace qor::model {
namespace {

bool holdsObject(const Room& room, const std::string& id)
{
    return std::any_of(room.objects.begin(), room.objects.end(), [&id](const Object& o) { return o.id == id; });
}

// The block stands where it is, bound as a block put there by hand; bound on a copy, since binding
// reads the room's blocks.
void unhookSolid(const Room& room, Solid& solid)
{
    Solid unhooked = solid;
    unhooked.hostObject.clear();
    bindBlock(room, unhooked);
    solid = std::move(unhooked);
}

}  // namespace

void unhookFromObject(Room& room, const Object& object)
{
    if (object.id.empty()) return;
    for (Light& light : room.lights)
        if (light.hostObject == object.id) {
            light.hostObject.clear();
            light.wall = fitsOnWall(light) ? object.wall : -1;
        }
    for (Solid& solid : room.solids)
        if (solid.hostObject == object.id) unhookSolid(room, solid);
}

void unhookFromMissingObjects(Room& room)
{
    for (Light& light : room.lights)
        if (!light.hostObject.empty() && !holdsObject(room, light.hostObject)) light.hostObject.clear();
    for (Solid& solid : room.solids)
        if (!solid.hostObject.empty() && !holdsObject(room, solid.hostObject)) unhookSolid(room, solid);
}

}  // namespace qor::model
