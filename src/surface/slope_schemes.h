#pragma once
// Slope schemes of shower zones: their names and titles, the scheme a zone's drain and geometry
// amount to, placing the drain for a chosen scheme or along a chosen side, keeping every slope
// plane at 2 % or less, resizing a zone with its wall edges kept, and the labels of its sides.
//
// Side i of an outline P0 … Pn−1 runs from Pi to Pi+1 (mod n); corner i is Pi, where sides i − 1
// and i meet. The drain cover's JSON names live with the zone (drainCoverName, parseDrainCover).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "model/shower_zone.h"

namespace qor::model {

struct Catalog;
struct Room;

/// How a shower floor falls to its drain; the scheme follows from the drain and is not stored.
enum class SlopeScheme : std::int32_t {
    Envelope = 0,        ///< point drain inside the zone, four or more slopes
    Wall = 1,            ///< point drain against one side, three slopes
    Corner = 2,          ///< point drain in a corner, two slopes
    LinearEnvelope = 3,  ///< linear drain that the zone falls to from all sides
    TwoSlope = 4,        ///< linear drain across the middle, two slopes
    OneSlope = 5,        ///< linear drain along a side, one slope
};

/// The JSON name of a scheme; "envelope" for a value outside the enumeration.
const char* slopeSchemeName(SlopeScheme scheme);
/// Sets scheme to the scheme with exactly this name and returns true; an unknown name leaves it.
bool parseSlopeScheme(std::string_view text, SlopeScheme& scheme);
/// The translated title of a scheme; empty for a value outside the enumeration.
std::string slopeSchemeTitle(SlopeScheme scheme);
/// The translated short title of the zone's effective scheme.
std::string slopeSchemeShortTitle(const ShowerZone& zone);
/// The translated title of a drain cover; empty for a value outside the enumeration.
std::string drainCoverTitle(DrainCover cover);

/// The scheme the zone's drain and solved geometry amount to.
SlopeScheme effectiveSlopeScheme(const ShowerZone& zone);
/// How many sides of the zone the point drain's grate is pressed against (within half a grate + 20 mm).
int drainPressedSides(const ShowerZone& zone);

/// Places the zone's drain for the scheme from its outline and the room's walls, then limits the slope.
void applyShowerScheme(const Room& room, ShowerZone& zone, SlopeScheme scheme);
/// Lays a linear drain along side `side` of the counter-clockwise outline, 50 mm short of each
/// corner; false, zone unchanged, for a bad index or a side under 200 mm.
bool linearDrainAlongSide(ShowerZone& zone, int side);
/// Lowers the zone's slope (to a tenth, never below 1 %) so that no plane falls by more than 2 %.
void limitZoneSlope(ShowerZone& zone);
/// Scales the zone to a new bounding width and depth, keeping the edges that lie on the room's
/// extremes, and places the drain again for the zone's scheme.
void resizeShowerZone(const Room& room, ShowerZone& zone, double width, double depth);
/// One label per side of the counter-clockwise outline: the wall it lies on, else the name of the
/// object standing along it (only with a catalogue), else empty.
std::vector<std::string> showerZoneSideLabels(const Room& room, const Catalog* catalog, const ShowerZone& zone);

/// One flag per side of the counter-clockwise outline: whether it lies on a wall of the room.
std::vector<bool> zoneSidesAtWalls(const Room& room, const geom::Polygon& outline);
/// The longest flagged side (the first of equals), else the longest side; 0 for an empty outline.
int longestZoneSide(const geom::Polygon& outline, const std::vector<bool>& flags);
/// The first corner with the most flagged sides meeting at it; 0 for an empty outline.
int wallCornerOfZone(const geom::Polygon& outline, const std::vector<bool>& flags);
/// The unit vector from p to q; (1, 0) when they coincide within 1e-9.
geom::Vec2 unitFromTo(geom::Vec2 p, geom::Vec2 q);
/// The bounding box of a polygon as centre, main axis ((1, 0) unless taller than wide), long and short side.
void boxAxis(const geom::Polygon& polygon, geom::Vec2& centre, geom::Vec2& axis, double& longSide, double& shortSide);

}  // namespace qor::model
