#pragma once
// Room items that change the faces to be finished: niches cut into walls or solids, built solids
// (boxings, podiums, screens, countertops) and the cabinets, sockets, switches and water outlets
// drawn on walls, with their JSON form.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"
#include "model/enums.h"

namespace qor::model {

/// A recess in a wall (or in a side of a solid) with its back, reveals, shelves and LED strip. On
/// wall n, x runs from the wall's left end seen from inside the room; on a solid side, from
/// footprint point n toward n + 1. y is always measured from the floor.
struct Niche {
    std::string id;
    std::string name;
    int wall = 0;  ///< host wall; -1 when the niche sits in a solid
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    double depth = 100.0;  ///< 0 or less makes no faces
    int shelves = 0;       ///< shelves dividing the height into equal gaps
    double shelfThickness = 8.0;
    std::string shelfMaterial;  ///< library material of the shelves; empty or "none": tiled
    std::string shelfColor;     ///< "#RRGGBB"; empty: no own colour
    bool tiledReveals = true;   ///< reveals and back continue the wall's layout
    EdgeJoint edgeJoint = EdgeJoint::Miter;  ///< a document without the key reads butt
    std::string solid;  ///< id of the host solid; empty for a niche in a wall
    int side = -1;      ///< side of the host solid
    bool led = false;   ///< an LED strip under the top reveal
    double kelvin = 3000.0;
    double lumens = 400.0;  ///< per metre of strip

    friend bool operator==(const Niche&, const Niche&) = default;
};

/// The lowest bottom of a block that may stand on another block, mm.
inline constexpr double kRaisedBlock = 1.0;

/// A built volume standing in the room, given by its floor footprint and height.
struct Solid {
    std::string id;
    std::string name;
    SolidKind kind = SolidKind::Box;
    geom::Polygon footprint;  ///< in the room's floor coordinates, mm
    double height = 1200.0;
    double elevation = 0.0;  ///< bottom above the floor
    BaseMaterial material = BaseMaterial::Gypsum;
    std::string finishMaterial;  ///< library material making the whole block; empty or "none": tiled
    std::string finishColor;     ///< "#RRGGBB" of that material
    EdgeJoint edgeJoint = EdgeJoint::Miter;  ///< a document without the key reads butt
    std::string hostObject;  ///< room object the solid belongs to and moves with
    /// Block this block stands on and moves with, decided when the block is placed, moved or
    /// resized; empty: on the floor or on no block.
    std::string hostSolid;
    /// The corner of that block's outline it keeps its place to when a wall edit stretches the block
    /// under it, decided with `hostSolid`; -1: none decided (the nearest is taken).
    int hostCorner = -1;
    /// How far it stands off its place on that block's top: the least shift that keeps every corner
    /// of it on the top where the block became too short to hold it at its place in the block's
    /// frame; zero where it stands at its place. Set by the carry of moved hosts only and zeroed where
    /// its host is decided again: the next edit carries its place, not the shifted outline.
    geom::Vec2 shiftOnTop;
    /// The room's walls the block stands against, decided when it is placed, moved or reshaped: it
    /// goes with them when they move, spanning the room when two of them face each other. Empty:
    /// it stands free and keeps its place.
    std::vector<int> walls;
    /// The outline as a wall edit left it in a corner it stood in along both walls, closed too
    /// sharply for a point's distances from both to place it: its edges from its point in the corner
    /// run where the walls ran when it was last placed by both, so that the corner opened again
    /// places it by its distances from them. Empty where it stands in no such corner; set by the wall
    /// carry only, emptied where a tool places or reshapes it, and of no use once it differs from
    /// the outline.
    geom::Polygon closedCorner;

    friend bool operator==(const Solid&, const Solid&) = default;
};

/// Whether a block is carried by the walls with the walls it keeps: not one the plan makes ("plan:")
/// nor one an object holds (one naming an object, which carries it; the object's removal unhooks
/// it). The one rule the wall carry and the binding of a block both read.
bool keepsItsWalls(const Solid& solid);

/// What a wall item is. Fallback: socket.
enum class WallItemKind : std::int32_t { BaseCabinet = 0, WallCabinet = 1, Socket = 2, Switch = 3, Water = 4 };

/// Which pipe a water outlet serves; none has the empty name. Fallback: none.
enum class OutletLine : std::int32_t { None = 0, Cold = 1, Hot = 2, Sewer = 3 };

/// A cabinet outline, socket, switch or water outlet on wall `wall`.
struct WallItem {
    std::string id;
    std::string name;
    WallItemKind kind = WallItemKind::Socket;
    int wall = 0;
    std::array<double, 4> rect{0.0, 0.0, 80.0, 80.0};  ///< x, y of the lower-left corner, w, h; mm
    double depth = 0.0;  ///< cabinet depth; 0: not given
    double holeD = 0.0;  ///< hole diameter; 0: the kind's default
    OutletLine line = OutletLine::None;

    friend bool operator==(const WallItem&, const WallItem&) = default;
};

/// The JSON name of a wall item kind; a value outside the enumeration gives "socket".
const char* wallItemKindName(WallItemKind kind);
/// Sets kind to the kind with exactly this name and returns true; an unknown name leaves it unchanged.
bool parseWallItemKind(std::string_view name, WallItemKind& kind);
/// The JSON name of an outlet line; none and values outside the enumeration give the empty text.
const char* outletName(OutletLine line);
/// Sets line to the line with exactly this name ("" is none) and returns true; else leaves it unchanged.
bool parseOutlet(std::string_view name, OutletLine& line);

/// Reads a niche, replacing all of it; a wrongly typed key throws the JSON library's type error.
/// An item's name where a text already says its kind's title ("Ниша", "Короб"): empty for no name or
/// a name that is only that title (the name a new item gets), in either case of its first letter, so
/// that the word is said once.
std::string ownName(const std::string& name, const std::string& title);
/// What the user calls a niche: "Ниша «name»", or "Ниша" alone for a niche without a name of its own.
std::string nicheTitle(const Niche& niche);

void from_json(const nlohmann::json& j, Niche& n);
/// Writes a niche; shelves, the solid side and the LED strip only when in use.
void to_json(nlohmann::json& j, const Niche& n);
/// Reads a solid, replacing all of it; a wrongly typed key throws the JSON library's type error.
void from_json(const nlohmann::json& j, Solid& s);
/// Writes a solid; the finish material, its colour and the host object only when not empty, the
/// block it stands on whenever it is raised.
void to_json(nlohmann::json& j, const Solid& s);
/// Reads a wall item, replacing all of it; a wrongly typed key throws the JSON library's type error.
void from_json(const nlohmann::json& j, WallItem& w);
/// Writes a wall item; name, depth, hole diameter and line only when set.
void to_json(nlohmann::json& j, const WallItem& w);

}  // namespace qor::model
