#pragma once
// Enumerations of door and window construction, the finish of a frame, leaf or sill, and the name
// conversions that form their file format. A name that is not known converts to the enumeration's
// fallback value; a value outside the enumeration gets the fallback's name.

#include <cstdint>
#include <string_view>

namespace qor::model {

/// Construction of a door. Fallback: swing.
enum class DoorType : std::int32_t { Swing = 0, Sliding = 1, Arch = 2, Folding = 3 };

/// How far the room's floor finish runs into a door opening. Fallback: leaf.
enum class Threshold : std::int32_t { None = 0, Leaf = 1, Wall = 2 };

/// Style of a door leaf. Fallback: flat.
enum class LeafStyle : std::int32_t { Flat = 0, Paneled = 1, GlassInsert = 2, Glass = 3 };

/// Number of door leaves: one, two equal, or one and a half. Fallback: single.
enum class LeafCount : std::int32_t { Single = 0, Double = 1, Uneven = 2 };

/// Where a sliding door runs: along the wall or into a pocket in it. Fallback: wall.
enum class SlideType : std::int32_t { Wall = 0, Pocket = 1 };

/// How a window sash opens. Fallback: turn.
enum class SashKind : std::int32_t { Fixed = 0, Turn = 1, TiltTurn = 2 };

/// Material kind of a frame, leaf or sill finish. Fallback: enamel.
enum class FinishKind : std::int32_t { Enamel = 0, Wood = 1, Color = 2, Glass = 3, Pvc = 4, Aluminium = 5, Stone = 6 };

/// Material kind and colour (0xRRGGBB in the low 24 bits) of a frame, leaf or sill.
struct Finish {
    FinishKind kind = FinishKind::Enamel;
    std::uint32_t color = 0xF4F2EE;

    friend bool operator==(const Finish&, const Finish&) = default;
};

/// Door type name ("swing", "sliding", "arch", "folding") to its value.
DoorType doorKindFromName(std::string_view name);
/// Door type to its name.
const char* doorKindName(DoorType v);
/// Threshold name ("none", "leaf", "wall") to its value.
Threshold thresholdFromName(std::string_view name);
/// Threshold to its name.
const char* thresholdName(Threshold v);
/// Leaf style name ("flat", "paneled", "glassInsert", "glass") to its value.
LeafStyle leafStyleFromName(std::string_view name);
/// Leaf style to its name.
const char* leafStyleName(LeafStyle v);
/// Leaf count name ("single", "double", "uneven") to its value.
LeafCount leafCountFromName(std::string_view name);
/// Leaf count to its name.
const char* leafCountName(LeafCount v);
/// Sliding type name ("wall", "pocket") to its value.
SlideType slidingTypeFromName(std::string_view name);
/// Sliding type to its name.
const char* slidingTypeName(SlideType v);
/// Sash kind name ("fixed", "turn", "tiltTurn") to its value.
SashKind windowOpeningFromName(std::string_view name);
/// Sash kind to its name.
const char* windowOpeningName(SashKind v);
/// Finish kind to its name ("enamel", "wood", "color", "glass", "pvc", "aluminium", "stone").
const char* finishKindName(FinishKind v);
/// Finish kind name to its value.
FinishKind finishKindFromName(std::string_view name);
/// The default finish of a kind: the kind with its default colour; enamel for a value outside the list.
Finish defaultFinish(FinishKind kind);

}  // namespace qor::model
