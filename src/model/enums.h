#pragma once
// Enumerations shared by several model records. They are stored in JSON by name, never by number;
// a parse function never fails: a name it does not know gives the enumeration's fallback value.

#include <cstdint>
#include <string_view>

namespace qor::model {

/// How cladding meets at a corner or an outer edge. Fallback: butt.
enum class EdgeJoint : std::int32_t { Butt = 0, Miter = 1, Profile = 2 };

/// A tri-state setting: automatic, forced on or forced off. Fallback: auto.
enum class AutoMode : std::int32_t { Auto = 0, On = 1, Off = 2 };

/// The kind of a room. Fallback: room.
enum class RoomKind : std::int32_t { Bath = 0, Wc = 1, Kitchen = 2, Hall = 3, Room = 4 };

/// The substrate a finish is laid on. Fallback: concrete.
enum class BaseMaterial : std::int32_t {
    Concrete = 0,
    Brick = 1,
    AeratedConcrete = 2,
    Gypsum = 3,
    Plaster = 4,
    OldTile = 5,
    Screed = 6,
    Wood = 7,
};

/// The kind of an opening in a wall. Fallback: door.
enum class OpeningKind : std::int32_t { Door = 0, Window = 1, Vent = 2, Hatch = 3 };

/// The kind of a solid (box, podium, screen and the like). Fallback: box.
enum class SolidKind : std::int32_t {
    Box = 0,
    Installation = 1,
    Podium = 2,
    BathScreen = 3,
    Step = 4,
    Countertop = 5,
    Shelf = 6,
};

const char* cornerJoinName(EdgeJoint v);
EdgeJoint cornerJoinFromName(std::string_view name);
const char* autoModeName(AutoMode v);
AutoMode autoModeFromName(std::string_view name);
const char* roomKindName(RoomKind v);
RoomKind roomKindFromName(std::string_view name);
const char* substrateName(BaseMaterial v);
BaseMaterial substrateFromName(std::string_view name);
const char* openingKindName(OpeningKind v);
OpeningKind openingKindFromName(std::string_view name);
const char* solidKindName(SolidKind v);
SolidKind solidKindFromName(std::string_view name);

}  // namespace qor::model
