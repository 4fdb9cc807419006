#pragma once
// The one carry of everything a room and the floor plan hold when their walls move: the kinds of
// thing they hold, each with the list that holds it, and the calls every edit that moves a wall makes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {

struct Annotation;
struct Catalog;
struct FloorPlan;
struct Room;
struct ShowerZone;
struct Variant;
struct WallMap;

/// A kind of thing a room or the floor plan holds in, on or against its walls.
enum class HeldKind : std::int32_t {
    Finishes,     ///< wall finishes with their layout origin, start point, regions and insets, the
                  ///< room's own and those the project's stored variants keep for it
    Openings,     ///< hand-placed doors and windows
    Niches,
    WallItems,    ///< sockets, switches and outlets
    Solids,       ///< blocks, and what stands on a block
    Objects,      ///< objects and groups
    ShowerZones,  ///< with their drains; their slopes are laid from these
    Lights,
    Slopes,       ///< ceiling slopes at a wall
    Profiles,     ///< the trim profiles chosen per edge, the skirting keyed by its wall
    CornerHeights,  ///< the ceiling's height at each corner
    Annotations,  ///< the project's annotations and pinned dimensions drawn on the room
    PlanOpenings,  ///< the plan's doors and windows, seen by the rooms on both sides of their wall
};

/// A held kind and the JSON key of the list that holds it: the room's own, or the project's for
/// the annotations.
struct HeldList {
    HeldKind kind;
    std::string_view key;
};

/// Every kind of a room the carry moves, in the order it moves them.
inline constexpr std::array<HeldList, 12> kHeldLists{{{HeldKind::Finishes, "finishes"},
                                                      {HeldKind::Profiles, "profiles"},
                                                      {HeldKind::CornerHeights, "cornerHeights"},
                                                      {HeldKind::Openings, "openings"},
                                                      {HeldKind::Niches, "niches"},
                                                      {HeldKind::WallItems, "wallItems"},
                                                      {HeldKind::Solids, "solids"},
                                                      {HeldKind::ShowerZones, "showerZones"},
                                                      {HeldKind::Objects, "objects"},
                                                      {HeldKind::Lights, "lights"},
                                                      {HeldKind::Slopes, "slopes"},
                                                      {HeldKind::Annotations, "annotations"}}};

/// The room's lists that describe its walls themselves, one entry per wall, rather than things
/// placed on them: they change with the walls, not through the carry.
inline constexpr std::array<std::string_view, 4> kWallLists{"contour", "wallThickness", "wallMaterial",
                                                            "wallSources"};

/// Every kind of the floor plan the carry moves, by the key of the plan's list that holds it.
inline constexpr std::array<HeldList, 1> kPlanHeldLists{{{HeldKind::PlanOpenings, "openings"}}};

/// The plan's lists that make the walls themselves: its walls and the columns the rooms' walls run
/// around. An edit changes them; the carry moves what they hold.
inline constexpr std::array<std::string_view, 2> kPlanWallLists{"walls", "columns"};

/// Carries everything of kHeldLists through the map: the room's own kinds (Room::dropOrphans), the
/// finishes the stored variants keep for the room and the annotations drawn on it
/// (reanchorRoomAnnotations). Each thing keeps its distances to the end of its wall that stayed and
/// to the wall; what is bound to another thing goes with it. Every edit of a room's walls calls it,
/// the plan synchronisation before the room takes its walls from the plan.
void carryThroughWalls(Room& room, std::vector<Annotation>& annotations, std::vector<Variant>& variants,
                       const WallMap& map, std::vector<std::string>& messages, const Catalog* catalog);
/// Carries everything of kPlanHeldLists through a plan edit from `before` to `after`: each opening
/// in a wall the edit moved keeps its distance from the end of its segment that stayed, whichever
/// way the wall was drawn; one the edit placed itself, or whose wall's axis it left alone, stays.
void keepOpeningPlaces(const FloorPlan& before, FloorPlan& after);
/// Tells in `messages` what the room's new walls now run through: the placement problems the room
/// has after taking them that it did not have before. Every edit of a room's walls tells it, a
/// typed contour and the plan's synchronisation alike; nothing without a catalogue.
void tellNewConflicts(const Room& before, const Room& after, std::vector<std::string>& messages,
                      const Catalog* catalog);
/// The corners of the zone's outline its drain keeps its place to, as the zone now stands in the
/// room (ShowerZone::drainCorners): empty when the zone spans between no two walls facing each other.
std::vector<int> drainCornersFor(const Room& room, const ShowerZone& zone);
/// The room takes a contour whose walls keep their numbers, carrying everything it holds and the
/// project's annotations and stored variants on it, and tells what its new walls run through.
void takeContour(Room& room, std::vector<Annotation>& annotations, std::vector<Variant>& variants,
                 const geom::Polygon& contour, std::vector<std::string>& messages, const Catalog* catalog);

}  // namespace qor::model
