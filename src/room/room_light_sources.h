#pragma once
// A quick test whether a room has any light at all for a photo or a tour: a lit lamp, a window or an
// open doorway.

#include <vector>

#include "model/catalog.h"
#include "model/lighting.h"
#include "model/room.h"

namespace qor::model {

/// What lights a room.
struct RoomLightSources {
    bool lampsLit = false;  ///< the master switch is on and some lamp of the room gives light
    bool window = false;    ///< the room has a window
    bool openDoor = false;  ///< the room has an arch or a door standing open

    friend bool operator==(const RoomLightSources&, const RoomLightSources&) = default;
};

/// The light sources of a room under the project's lighting. Lamps are its lights, the objects
/// whose catalogue asset emits light (only with a catalogue) and nicheStrips, the LED strips of its
/// lit niches as built by the surface resolution.
RoomLightSources roomLightSources(const Room& room, const SceneLighting& lighting, const Catalog* catalog,
                                  const std::vector<Light>& nicheStrips);

}  // namespace qor::model
