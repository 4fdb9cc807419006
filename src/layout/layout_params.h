#pragma once
// How the tiles of a face or region are laid: pattern, tile size, joint, angle, lattice origin and
// the anchor of the automatic start search, with their JSON form.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"
#include "layout/sheet_shape.h"

namespace qor::layout {

/// Which point of the first motif tile sits on a start point along one layout axis.
enum class AnchorMode : std::int32_t { Joint = 0, Min = 1, Center = 2, Max = 3 };

/// What the automatic start search tries to put on a layout anchor.
enum class AnchorTarget : std::int32_t { JointCross = 0, TileCenter = 1 };

/// A point on the face where the automatic start search should put a joint crossing or a tile centre.
struct LayoutAnchor {
    geom::Vec2 point;
    AnchorTarget mode = AnchorTarget::JointCross;

    friend bool operator==(const LayoutAnchor&, const LayoutAnchor&) = default;
};

/// Layout parameters; the last four members are set only on the effective parameters of a resolved
/// face and are neither written nor read.
struct LayoutParams {
    std::string patternId = "straight";
    double tileL = 600.0;  ///< mm
    double tileW = 300.0;  ///< mm
    double joint = 2.0;    ///< mm
    double angle = 0.0;    ///< degrees
    geom::Vec2 origin;     ///< lattice origin on the face, mm
    double minCut = 0.0;   ///< narrow-cut width, mm; 0 or less means automatic
    std::optional<LayoutAnchor> anchor;
    int sheetRepeatA = 0;
    int sheetRepeatB = 0;
    bool chipFlip = false;
    std::shared_ptr<const SheetShape> sheetShape;

    friend bool operator==(const LayoutParams&, const LayoutParams&) = default;
};

/// "joint", "min", "center" or "tile" (a second name of center), "max"; empty for any other text.
std::optional<AnchorMode> parseAnchorMode(std::string_view name);
/// "min", "center", "max", and "joint" for every other value.
const char* anchorModeName(AnchorMode mode);

/// Writes the seven stored keys, and "anchor" when set.
void to_json(nlohmann::json& j, const LayoutParams& p);
/// Reads onto default parameters, which also clears the run-time members.
void from_json(const nlohmann::json& j, LayoutParams& p);

}  // namespace qor::layout
