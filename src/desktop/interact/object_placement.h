#pragma once
// Where a catalogue product being placed goes: free, on the ceiling or a lighting track, at an
// installation or box, on a bath, against the nearest wall or standing free, snapped and fitted into
// laundry furniture; the "object.place" call of the result and its wireframe ghost.

#include <array>
#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "desktop/interact/placement_snap.h"
#include "model/object.h"

namespace qor::model {
struct Asset;
struct Solid;
struct WallHit;
}  // namespace qor::model

namespace qor::desktop {

/// The object a placement would create, the solid it was set against by the box rule or put on by the
/// top rule (else empty), the translated caption of its target and the guides of the snap applied;
/// `ok` false when the room or the asset cannot take a placement.
struct Placement {
    bool ok = false;
    model::Object object;
    std::string hostId;
    std::string label;
    std::vector<GuideSegment> guides;
};

/// Whether the asset hangs on or stands at a wall: toilets, bidets, mirrors, radiators, basins,
/// vanities, washers, dryers, mixers, and anything with a mounting height.
bool isWallFixture(const model::Asset& asset);
/// The placement of the asset for a plan point: the rules in order, then the snap and the laundry fit.
Placement placeAtPoint(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset,
                       geom::Vec2 p, double rotation, double tolerance, bool free);
/// The placement of the asset against wall `wall` at `along` mm from its left end, snapped and fitted.
Placement placeAtWall(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset, int wall,
                      double along, double tolerance);
/// The placement for a point (plan x, y and height z) on a face of the 3D view: bath accessories
/// first, a wall face by its wall, the top of a block by the top rule where it applies, any other
/// face by the point rules.
Placement placeOnFace(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset,
                      const std::string& surfaceKey, const std::array<double, 3>& point, double rotation,
                      double tolerance, bool free);
/// The wall rule: the asset 12 mm in front of the hit wall on the 10 mm step, kept on the wall, and
/// pushed out in front of boxes in its way (then no longer bound to the wall).
void placeAgainstWall(const model::Room& room, const model::Asset& asset, const model::WallHit& hit,
                      Placement& placement);
/// The object the wall rule puts against the hit wall before boxes in its way push it out.
model::Object objectAgainstWall(const model::Room& room, const model::Asset& asset, const model::WallHit& hit);
/// The top rule: a product that stands on the floor (no mounting height, not ceiling-hung, no toilet
/// or bidet), put on the top of a block, stands on that top, bound to the block as what rests on it:
/// its back to the nearest wall as the wall rule puts it where that stands on the top, else centred
/// on p (its back at p where centring takes it off the top), then snapped where the snap keeps it
/// there (not in free mode). False, placement unchanged, for a product that hangs, or a block nothing
/// is bound to as resting on it.
bool placeOnSolidTop(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset,
                     const model::Solid& solid, geom::Vec2 p, double rotation, double tolerance, bool free,
                     Placement& placement);
/// The box rule for toilets and bidets: at the free side of the nearest installation or box under
/// 500 mm away; false, placement unchanged, when it does not apply.
bool placeOnNearbySolid(const model::Room& room, const model::Asset& asset, geom::Vec2 p, Placement& placement);
/// The laundry rule: a washer, dryer or stack kit put into a free niche or onto an appliance within
/// 350 mm, its caption naming the host and its guides dropped.
void fitIntoFurniture(const model::Room& room, const model::Catalog& catalog, Placement& placement);
/// The "object.place" call creating the placement's object in the room.
cmd::api::Call placeObjectCall(const model::Room& room, const Placement& placement);
/// The wireframe ghost of the object: points (x, y, z) taken in pairs as segments.
std::vector<std::array<double, 3>> ghostWireframe(const model::Object& object, const model::Asset& asset);

}  // namespace qor::desktop
