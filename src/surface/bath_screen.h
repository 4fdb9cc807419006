#pragma once
// The bath screen: a tiled box built around a bath standing at a wall, kept as an ordinary solid of
// kind bathScreen whose host object is the bath, with an optional toe recess (a floor-level niche in
// its front face into which the floor continues). Also the rim height a screen gives, the plan
// footprints of floor-level niches of solids, and the clipping of drawings above a height.
// Nothing here changes the room; callers store what is built.

#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/niche.h"

namespace qor::model {

struct Asset;
struct Object;
struct Room;

/// How a screen is fitted to its bath, mm.
struct BathScreenOptions {
    double setback = 10.0;  ///< a free side of the screen stays this far inside the bath's footprint
    double rimGap = 20.0;   ///< the screen's top stays this far below the bath's top
    double wallGap = 60.0;  ///< a footprint side at most this far from a wall stands at that wall
};

/// The size and light of a toe recess in a screen's front face.
struct ToeRecessOptions {
    double height = 120.0;
    double depth = 100.0;
    double endGap = 100.0;  ///< margin kept at an end of the face that does not touch a wall
    bool led = true;
    double ledKelvin = 3000.0;
    double ledLumens = 400.0;
};

/// The first bathScreen solid hosted by the object; null for an object without an id or screen.
const Solid* bathScreenOf(const Room& room, const Object& object);
/// The top of the bath's screen above the floor; none without a screen.
std::optional<double> bathRimHeight(const Room& room, const Object& object);
/// Whether some side of the bath's footprint stands at a wall of the room.
bool canHaveBathScreen(const Room& room, const Object& object, const Asset& asset, const BathScreenOptions& options);
/// The distance from the side a→b (outward to its right) to the first wall of the counter-clockwise
/// contour it stands at; none when it faces no wall within the options' gap.
std::optional<double> edgeWallGap(const geom::Polygon& contour, geom::Vec2 a, geom::Vec2 b,
                                  const BathScreenOptions& options);
/// A new screen solid for the bath; none, with a translated reason in error, when it cannot be built.
std::optional<Solid> buildBathScreen(const Room& room, const Object& object, const Asset& asset,
                                     const BathScreenOptions& options, std::string& error);
/// The footprint side of the solid with the widest free face; -1 when every side is against a wall.
int longestOpenSide(const Room& room, const Solid& solid);
/// A toe recess niche in the screen's widest free face; none when the face is too short.
std::optional<Niche> bathScreenToeRecess(const Room& room, const Solid& screen, const ToeRecessOptions& options);
/// Whether the niche sits at the bottom of a solid of the room that stands on the floor.
bool nicheOnSolid(const Room& room, const Niche& niche);
/// The first floor-level niche of the solid; null when it has none.
const Niche* nicheOfSolidFace(const Room& room, const Solid& solid);
/// The counter-clockwise plan rectangles of the solid's floor-level niches, which the floor reaches into.
std::vector<geom::Polygon> solidNicheFootprints(const Room& room, const Solid& solid);
/// The parts of the drawings at or above the level (by each point's y): polygons when closed, else
/// polylines split into runs; input order is kept.
std::vector<std::vector<geom::Vec2>> clipAboveLevel(const std::vector<std::vector<geom::Vec2>>& lists, double level,
                                                    bool closed);

}  // namespace qor::model
