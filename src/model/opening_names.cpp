/*
 * Converts the enumerations of door, window and finish construction to and from their file names,
 * and gives each finish kind its default colour. Both directions of a conversion read one table
 * with one fallback, so a listed value is written and read back under the same name.
 */
#include "model/opening_names.h"

#include "base/name_table.h"

namespace qor::model {
namespace {

// Names indexed by value; the fallback is not always at index 0.
constexpr std::array<const char*, 4> kDoorType{"swing", "sliding", "arch", "folding"};
// Order follows the enumerators: "wall" at index 2 is Threshold::Wall. Renaming an entry makes
// documents holding the old name read as the fallback.
constexpr std::array<const char*, 3> kThreshold{"none", "leaf", "wall"};
constexpr std::array<const char*, 4> kLeafStyle{"flat", "paneled", "glassInsert", "glass"};
constexpr std::array<const char*, 3> kLeafCount{"single", "double", "uneven"};
constexpr std::array<const char*, 2> kSlideType{"wall", "pocket"};
constexpr std::array<const char*, 3> kSashKind{"fixed", "turn", "tiltTurn"};
constexpr std::array<const char*, 7> kFinishKind{"enamel", "wood", "color", "glass", "pvc", "aluminium", "stone"};
// Parallel to kFinishKind: index 1 is wood, 0xB88A5A. A kind added without a colour here would get
// 0, black.
constexpr std::array<std::uint32_t, 7> kFinishColor{0xF4F2EE, 0xB88A5A, 0x7F9C98, 0xD6EBEF,
                                                    0xF7F7F5, 0x3A3D40, 0xE8E4DC};

}  // namespace

DoorType doorKindFromName(std::string_view n) { return valueOf(kDoorType, n, DoorType::Swing); }
const char* doorKindName(DoorType v) { return nameOf(kDoorType, v, DoorType::Swing); }
Threshold thresholdFromName(std::string_view n) { return valueOf(kThreshold, n, Threshold::Leaf); }
const char* thresholdName(Threshold v) { return nameOf(kThreshold, v, Threshold::Leaf); }
// mergeName takes this function by pointer, so an unknown name in a partial object sets Flat
// rather than keeping the field.
LeafStyle leafStyleFromName(std::string_view n) { return valueOf(kLeafStyle, n, LeafStyle::Flat); }
const char* leafStyleName(LeafStyle v) { return nameOf(kLeafStyle, v, LeafStyle::Flat); }
LeafCount leafCountFromName(std::string_view n) { return valueOf(kLeafCount, n, LeafCount::Single); }
const char* leafCountName(LeafCount v) { return nameOf(kLeafCount, v, LeafCount::Single); }
SlideType slidingTypeFromName(std::string_view n) { return valueOf(kSlideType, n, SlideType::Wall); }
const char* slidingTypeName(SlideType v) { return nameOf(kSlideType, v, SlideType::Wall); }
SashKind windowOpeningFromName(std::string_view n) { return valueOf(kSashKind, n, SashKind::Turn); }
const char* windowOpeningName(SashKind v) { return nameOf(kSashKind, v, SashKind::Turn); }
const char* finishKindName(FinishKind v) { return nameOf(kFinishKind, v, FinishKind::Enamel); }
FinishKind finishKindFromName(std::string_view n) { return valueOf(kFinishKind, n, FinishKind::Enamel); }

Finish defaultFinish(FinishKind kind)
{
    const std::size_t i = nameIndex<kFinishKind.size()>(kind);
    // Must precede the colour lookup: an index of 7 lies past the end of kFinishColor.
    if (i == kFinishKind.size()) return Finish{FinishKind::Enamel, kFinishColor[0]};
    return Finish{kind, kFinishColor[i]};
}

}  // namespace qor::model
