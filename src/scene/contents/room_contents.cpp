// What stands in a room and along its edges, between its faces and its drain grates. The order is
// fixed because materials and their meshes are numbered in the order of their first use.
#include "geom/polygon.h"
#include "scene/build/builder.h"

namespace qor::scene::detail {
namespace {

// Whether the plan point lies within 30 mm of a footprint edge at least 1 mm long.
bool standsAt(const geom::Polygon& footprint, geom::Vec2 p)
{
    for (std::size_t i = 0; i < footprint.size(); ++i) {
        const geom::Vec2 a = footprint[i];
        const geom::Vec2 b = footprint[(i + 1) % footprint.size()];
        if (geom::distance(a, b) >= 1.0 && geom::segmentDistance(p, a, b) <= 30.0) return true;
    }
    return false;
}

// The cutaway group of the object. Mounted on a solid (seated on its face or standing on its top),
// it hides with that solid: the solid's group when the solid hangs on a wall, kObjectStays when the
// solid stays drawn. Otherwise the group of the last wall solid it stands at; −1 when none.
int wallSolidGroup(const Builder& b, const model::Room& room, const model::Object& object)
{
    if (!object.hostSolid.empty())
        for (const model::Solid& solid : room.solids)
            if (solid.id == object.hostSolid) {
                const auto found = b.solidGroups.find(solid.id);
                return found != b.solidGroups.end() ? found->second : kObjectStays;
            }
    int group = -1;
    for (const model::Solid& solid : room.solids) {
        const auto found = b.solidGroups.find(solid.id);
        if (found != b.solidGroups.end() && standsAt(solid.footprint, {object.pos[0], object.pos[1]}))
            group = found->second;
    }
    return group;
}

}  // namespace

void Builder::roomContents(const model::Room& room)
{
    for (const model::Object& object : room.objects) {
        objectGroup = wallSolidGroup(*this, room, object);
        addObject(object);
        trackHangers(room, object);
    }
    objectGroup = -1;
    if (options.water) addWater(room);
    profiles(room);
    if (options.structure) solidBacks(room);
}

}  // namespace qor::scene::detail
