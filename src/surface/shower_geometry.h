#pragma once
// The solved floor of a shower zone, built on demand from the zone alone, the checks of a room's
// shower zones, and small queries on zones and drains: the zone a "shower:" face key addresses, the
// catalogue drains of a room, a linear drain standing askew to its zone, and where a plumbing
// product drains.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "geom/vec3.h"
#include "model/asset.h"
#include "model/object.h"
#include "model/room.h"
#include "model/shower_zone.h"
#include "surface/shower_slopes.h"
#include "surface/surface.h"

namespace qor::model {

/// The prefix of the keys of every face a shower zone adds ("shower:" + zone id + ...).
inline constexpr std::string_view kShowerPrefix = "shower:";

/// A zone smaller than this (mm², 10 × 10 cm) has not been drawn yet.
inline constexpr double kMinShowerZoneArea = 10000.0;
/// Zones with more outline points than this are not solved: measuring them grows with the square.
inline constexpr std::size_t kMaxShowerZonePoints = 2000;
/// The steepest a slope plane may be, percent (the 2 % rule), with room for rounding.
inline constexpr double kMaxPlaneSlopePct = 2.000001;

/// The solved floor of the zone; a problem ends in the record's translated `error`.
ShowerGeometry showerGeometry(const ShowerZone& zone);
/// The translated problems of the room's shower zones, zone by zone in list order.
std::vector<std::string> checkShowerZones(const Room& room);
/// Whether a linear drain without envelope runs along no side of its zone (within 1°).
bool isLinearDrainSkewed(const ShowerZone& zone);
/// The zone of the room a "shower:<id>[:…]" face key addresses; null for any other key or id.
const ShowerZone* showerFaceOf(const Room& room, const Surface& surface);
/// The drain asset ids of the room's zones that have one and an outline of at least three points.
std::vector<std::string> showerDrainAssets(const Room& room);
/// Where a placed plumbing product drains, in room coordinates: its "drain" anchor, else the middle
/// of its footprint at the height of its top.
geom::Vec3 drainOutletPoint(const Object& object, const Asset& asset);

}  // namespace qor::model
