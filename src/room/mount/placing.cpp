// The one rule for what a placed thing hangs on, by kind; the carry of each kind when its host
// moves is the other files' of this folder.

#include "room/mount/placing.h"

#include "geom/polygon.h"
#include "model/room.h"
#include "room/wall_carry.h"

namespace qor::model {

void decideMount(const Room& room, PlacedThing thing, const Pick& pick, const Catalog* catalog)
{
    if (Object** object = std::get_if<Object*>(&thing)) {
        Object& o = **object;
        if (!pick.on.empty()) o.hostSolid = pick.on;
        restOnBlock(room, o);
        if (catalog) decideWallCorner(geom::ccw(room.contour), o, catalog);
    } else if (Solid** solid = std::get_if<Solid*>(&thing)) {
        bindBlock(room, **solid);
        (*solid)->closedCorner.clear();
    } else if (ShowerZone** zone = std::get_if<ShowerZone*>(&thing)) {
        ShowerZone& z = **zone;
        if (!pick.drainOnly) {
            z.walls = wallsAgainst(room, z.polygon);
            z.closedCorner.clear();
        }
        z.drainCorners = drainCornersFor(room, z);
    } else if (Light** light = std::get_if<Light*>(&thing)) {
        fitLight(room, **light, pick.on);
    }
}

}  // namespace qor::model
