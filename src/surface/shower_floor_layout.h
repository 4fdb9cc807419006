#pragma once
// One tile lattice over the whole sloped floor of a shower zone. Its slope-plane faces are laid
// face by face, but they share one set of layout parameters, computed once per zone over the
// zone's whole floor with an automatic start chosen about the drain; and every plane face is laid
// a joint short of the break lines, so that the tiles of neighbouring planes stop a joint apart
// along each fold. The gap itself is Room::breakLineGapFace.

#include <map>
#include <string>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/shower_zone.h"
#include "model/surface_finish.h"
#include "surface/resolve_surface.h"
#include "surface/shower_slopes.h"
#include "surface/surface.h"

namespace qor::model {

/// The layout parameters shared by the plane faces of one zone and the finish they were computed for.
struct ZoneLayout {
    SurfaceFinish finish;
    layout::LayoutParams params;
};

/// The zone id of a slope-plane face key ("shower:" + id + ":face:" + n); empty for any other key.
std::string showerZoneIdOf(const std::string& key);
/// Gives a slope-plane floor face's finish its zone's shared parameters, computing them once per zone
/// and finish into the map; true when the finish now carries them.
bool shareShowerZoneLayout(const Room& room, const Surface& face, const Catalog& catalog,
                           std::map<std::string, ZoneLayout>& zones, SurfaceFinish& finish,
                           const AutoStartSearch& search = {});
/// The lattice origin that puts the drain on a joint crossing, a joint line or a tile centre (point
/// drain) or starts the rows half a joint off the grate (linear drain), whichever costs least over
/// the zone's planes; the parameters' own origin when none can be laid.
geom::Vec2 bestDrainOrigin(const ShowerZone& zone, const ShowerGeometry& geometry, const layout::LayoutParams& params);

}  // namespace qor::model
