/*
 * Converts the shared model enumerations to the names stored in JSON and back. Both functions of a
 * pair use the same table, so a name written by one is understood by the other. The tables hold
 * the mapping; the functions add the fallback for a value or name outside it.
 */
#include "model/enums.h"

#include "base/name_table.h"

namespace qor::model {
namespace {

// Names indexed by value; index 0 of each table is not necessarily the fallback.
constexpr std::array<const char*, 3> kEdgeJoint{"butt", "miter", "profile"};
constexpr std::array<const char*, 3> kAutoMode{"auto", "on", "off"};
constexpr std::array<const char*, 5> kRoomKind{"bath", "wc", "kitchen", "hall", "room"};
// The order must follow BaseMaterial: "oldTile" at index 5 stands for OldTile = 5. A name too few
// would still compile and leave a null pointer at the end, while one too many stops the build.
constexpr std::array<const char*, 8> kBaseMaterial{"concrete", "brick",   "aeratedConcrete", "gypsum",
                                                   "plaster",  "oldTile", "screed",          "wood"};
constexpr std::array<const char*, 4> kOpeningKind{"door", "window", "vent", "hatch"};
constexpr std::array<const char*, 7> kSolidKind{"box",  "installation", "podium", "bathScreen",
                                                "step", "countertop",   "shelf"};

}  // namespace

const char* cornerJoinName(EdgeJoint v) { return nameOf(kEdgeJoint, v, EdgeJoint::Butt); }
EdgeJoint cornerJoinFromName(std::string_view n) { return valueOf(kEdgeJoint, n, EdgeJoint::Butt); }
const char* autoModeName(AutoMode v) { return nameOf(kAutoMode, v, AutoMode::Auto); }
AutoMode autoModeFromName(std::string_view n) { return valueOf(kAutoMode, n, AutoMode::Auto); }
const char* roomKindName(RoomKind v) { return nameOf(kRoomKind, v, RoomKind::Room); }
// The match is exact, so "Bath" with a capital gives Room, the last entry, and not Bath.
RoomKind roomKindFromName(std::string_view n) { return valueOf(kRoomKind, n, RoomKind::Room); }
const char* substrateName(BaseMaterial v) { return nameOf(kBaseMaterial, v, BaseMaterial::Concrete); }
BaseMaterial substrateFromName(std::string_view n) { return valueOf(kBaseMaterial, n, BaseMaterial::Concrete); }
const char* openingKindName(OpeningKind v) { return nameOf(kOpeningKind, v, OpeningKind::Door); }
OpeningKind openingKindFromName(std::string_view n) { return valueOf(kOpeningKind, n, OpeningKind::Door); }
const char* solidKindName(SolidKind v) { return nameOf(kSolidKind, v, SolidKind::Box); }
SolidKind solidKindFromName(std::string_view n) { return valueOf(kSolidKind, n, SolidKind::Box); }

}  // namespace qor::model
