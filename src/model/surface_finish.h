#pragma once
// The finish of one face of a room: which tiles are laid and how, the start of the layout, the
// regions with a layout of their own, the insets, and what covers the face when it is not tiled.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "model/enums.h"

namespace qor::model {

/// What covers a face outside its regions and insets. Fallback: tile.
enum class FinishBase : std::int32_t { Tile = 0, Paint = 1, None = 2 };

/// What an inset is: a decor piece, an area left bare, or a hole through the cladding. Fallback: decor.
enum class InsetKind : std::int32_t { Decor = 0, Empty = 1, Cutout = 2 };

/// The user's start point of a layout and which point of the first motif tile lies on it per axis.
struct StartPoint {
    geom::Vec2 at;  ///< on the face, mm
    layout::AnchorMode x = layout::AnchorMode::Joint;
    layout::AnchorMode y = layout::AnchorMode::Joint;

    friend bool operator==(const StartPoint&, const StartPoint&) = default;
};

/// A part of a face with a layout of its own (a carpet, a band, a backsplash).
struct Region {
    std::string id;
    std::string name;
    geom::Polygon polygon;
    std::vector<std::string> skuSlots;
    layout::LayoutParams params;
    int priority = 0;  ///< higher priorities take overlapping parts first
    bool autoStart = false;
    /// Laid from end to end of its wall's face, as a border is, when placed: 1, and it keeps reaching
    /// both ends when the wall's length changes; 0 not; -1 not known (a file older than the record),
    /// decided once from where it stands by the next wall edit.
    int acrossFace = -1;

    friend bool operator==(const Region&, const Region&) = default;
};

/// Whether an outline on a face reaches both of its ends, `from` and `to` along it: within 2 mm of
/// each, as a border laid a millimetre past them does.
bool reachesFaceEnds(const geom::Polygon& outline, double from, double to);

/// A decor, bare area or cutout of arbitrary outline on a face.
struct Inset {
    std::string id;
    std::string name;
    InsetKind kind = InsetKind::Decor;
    geom::Polygon polygon;
    std::string sku;  ///< SKU id of a decor

    friend bool operator==(const Inset&, const Inset&) = default;
};

/// The finish of one face.
struct SurfaceFinish {
    std::vector<std::string> skuSlots;  ///< SKU ids by pattern slot; slot 0 is the main tile
    layout::LayoutParams params;
    bool autoStart = true;
    std::vector<Region> regions;
    std::vector<Inset> insets;
    bool jointFromSku = true;
    std::uint32_t faceSeed = 1;  ///< seed of the assignment of SKU face variants to tiles
    AutoMode seams = AutoMode::Auto;
    std::optional<StartPoint> start;  ///< used only while autoStart is false
    FinishBase base = FinishBase::Tile;
    std::string material;       ///< library material id, empty for none
    std::string materialColor;  ///< "#RRGGBB" or a RAL number; empty for the material's own
    std::string groutSku;

    /// Moves the layout origin and anchor, the start point, the regions and the insets along the face's
    /// x axis.
    void shiftAlong(double shift);

    friend bool operator==(const SurfaceFinish&, const SurfaceFinish&) = default;
};

/// Exact names "tile", "paint", "none": on a match stores the kind and returns true, else leaves it.
bool parseFinishBase(std::string_view name, FinishBase& kind);
/// "paint", "none", and "tile" for every other value.
const char* finishBaseName(FinishBase kind);

/// JSON form of the finish records; readers start from the defaults and fail on wrong types.
void to_json(nlohmann::json& j, const SurfaceFinish& f);
void from_json(const nlohmann::json& j, SurfaceFinish& f);
void to_json(nlohmann::json& j, const Region& r);
void from_json(const nlohmann::json& j, Region& r);
void to_json(nlohmann::json& j, const Inset& i);
void from_json(const nlohmann::json& j, Inset& i);

}  // namespace qor::model
