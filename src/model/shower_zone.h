#pragma once
// A shower zone of a room floor: its outline, slope, recess or podium, drain and curb, with their
// JSON form.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"

namespace qor::model {

/// A point drain (the zone falls to it from all sides) or a linear drain with a grate axis.
enum class DrainKind : std::int32_t { Point = 0, Linear = 1 };

/// What covers a drain: a grate, a solid metal cover, or a tray holding a piece of the zone's tile.
enum class DrainCover : std::int32_t { Grate = 0, Solid = 1, Tile = 2 };

/// The drain of a shower zone, in the room's floor coordinates.
struct ShowerDrain {
    DrainKind kind = DrainKind::Point;
    geom::Vec2 at;  ///< centre of a point drain's grate
    geom::Vec2 a;   ///< start of a linear drain's grate axis
    geom::Vec2 b;   ///< end of a linear drain's grate axis
    double grate = 150.0;  ///< side of a point drain's square grate, mm
    double width = 70.0;   ///< width of a linear drain's grate, mm
    std::string asset;     ///< catalogue drain listed by the estimate
    bool envelope = false;  ///< a linear drain that the zone falls to from all sides
    DrainCover cover = DrainCover::Grate;
    std::string material;  ///< library metal of the cover or frame; empty: stainless steel

    friend bool operator==(const ShowerDrain&, const ShowerDrain&) = default;
};

/// The curb along a shower zone's edge; a height of 0 means no curb.
struct ShowerCurb {
    double height = 0.0;
    double width = 60.0;
    bool tiled = true;  ///< faced with the floor tile

    friend bool operator==(const ShowerCurb&, const ShowerCurb&) = default;
};

/// An area of a room floor that falls toward a drain, flush, sunk into the floor or raised.
struct ShowerZone {
    std::string id;
    std::string name;
    geom::Polygon polygon;  ///< outline in the room's floor coordinates, mm
    ShowerDrain drain;
    double slopePct = 1.5;  ///< slope toward the drain, percent
    double recess = 0.0;    ///< edges below the finished floor, mm
    double podium = 0.0;    ///< edges above the finished floor, mm
    ShowerCurb curb;
    /// The room's walls the zone stands against, decided when it is drawn, moved or reshaped: it goes
    /// with them when they move, spanning the room when two of them face each other. Empty: it
    /// stands free and keeps its place.
    std::vector<int> walls;
    /// The corners of the outline the drain keeps its place to when the zone spans the room and a wall
    /// edit stretches it, decided with the walls and the drain: the nearest corner on the nearer of
    /// the two walls it spans between, or one on each for a drain halfway between them. Empty: none
    /// decided (a zone that spans no room, or one from a file older than the binding).
    std::vector<int> drainCorners;
    /// The outline as a wall edit left it in a corner it stood in along both walls, closed too
    /// sharply for a point's distances from both to place it: its edges from its point in the corner
    /// run where the walls ran when it was last placed by both, so that the corner opened again
    /// places it by its distances from them. Empty where it stands in no such corner; set by the wall
    /// carry only, emptied where a tool places or reshapes it, and of no use once it differs from
    /// the outline.
    geom::Polygon closedCorner;

    friend bool operator==(const ShowerZone&, const ShowerZone&) = default;
};

/// The JSON name of a drain cover; a value outside the enumeration gives "grate".
const char* drainCoverName(DrainCover cover);
/// Sets cover to the cover with exactly this name and returns true; an unknown name leaves it unchanged.
bool parseDrainCover(std::string_view name, DrainCover& cover);

/// Reads a zone, replacing all of it; a wrongly typed key throws the JSON library's type error.
void from_json(const nlohmann::json& j, ShowerZone& z);
/// Writes a zone; the drain keeps only the keys of its kind, the curb only when it has a height.
void to_json(nlohmann::json& j, const ShowerZone& z);

}  // namespace qor::model
