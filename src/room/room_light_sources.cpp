/*
 * Reduces a room to three flags: lit lamps, a window, an open doorway. Only the lamp flag depends
 * on the lighting's master switch; the other two come from the openings alone.
 */
#include "room/room_light_sources.h"

#include <algorithm>

#include "room/light_fixtures.h"

namespace qor::model {
namespace {

bool emitsLight(const Object& object, const Catalog& catalog)
{
    const Asset* asset = catalog.findAsset(object.asset);
    // An unknown asset, one without a light, or one with zero lumens does not count as a lamp.
    return asset && asset->light && asset->light->lumens > 0;
}

bool anyLampLit(const Room& room, const Catalog* catalog, const std::vector<Light>& nicheStrips)
{
    const auto gives = [](const Light& light) { return lightFlux(light) > 0; };
    // Without a catalogue the objects are skipped, and only room lights and niche strips can
    // count.
    if (catalog && std::any_of(room.objects.begin(), room.objects.end(),
                               [&](const Object& o) { return emitsLight(o, *catalog); }))
        return true;
    return std::any_of(room.lights.begin(), room.lights.end(), gives) ||
           std::any_of(nicheStrips.begin(), nicheStrips.end(), gives);
}

bool isOpenDoorway(const Opening& o)
{
    // An arch counts whatever its openAngle; other doors need an angle above zero.
    return o.kind == OpeningKind::Door && (o.doorType == DoorType::Arch || o.style.openAngle > 0);
}

}  // namespace

RoomLightSources roomLightSources(const Room& room, const SceneLighting& lighting, const Catalog* catalog,
                                  const std::vector<Light>& nicheStrips)
{
    RoomLightSources s;
    s.lampsLit = lighting.lampsOn && anyLampLit(room, catalog, nicheStrips);
    s.window = std::any_of(room.openings.begin(), room.openings.end(),
                           [](const Opening& o) { return o.kind == OpeningKind::Window; });
    s.openDoor = std::any_of(room.openings.begin(), room.openings.end(), isOpenDoorway);
    return s;
}

}  // namespace qor::model
