#pragma once
// A catalogue product that can be placed in a room as an object, with its JSON form (the "assets" of
// catalogue files and of the salon's own products).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/lighting.h"

namespace qor::model {

/// A named point of a product's model, in the asset's frame; "track" is where a track light attaches.
struct AssetAnchor {
    std::string name;
    std::array<double, 3> pos{};  ///< mm

    friend bool operator==(const AssetAnchor&, const AssetAnchor&) = default;
};

/// A free zone a product needs on one side ("left", "right" or "front").
struct Clearance {
    std::string side;
    double mm = 0.0;        ///< depth of the zone
    bool fromAxis = false;  ///< the depth counts from the product's axis, not its side
    std::string rule;       ///< text naming the requirement, shown in the clearance message

    friend bool operator==(const Clearance&, const Clearance&) = default;
};

/// The busbar block of a track lighting product.
struct AssetTrack {
    std::string mount = "surface";  ///< "surface", "recessed" or "stretch"
    bool suspended = false;         ///< a surface busbar may also hang on cables
    double slot = 0.0;              ///< depth of the slot track lights plug into, mm
    double slotWidth = 0.0;         ///< mm
    double face = 0.0;              ///< width of the visible face, mm; 0: the asset's depth

    friend bool operator==(const AssetTrack&, const AssetTrack&) = default;
};

/// One catalogue product. Its frame has the origin in the middle of the back at floor level, y to
/// the front and z up.
struct Asset {
    std::string id;
    std::string name;
    std::string manufacturer;
    std::string collection;
    std::string article;
    std::string category;  ///< dotted id such as "plumbing.toilet"; unknown ids are kept
    std::string kind = "other";
    std::array<double, 3> size{};  ///< width, depth, height, mm
    double mountHeight = 0.0;      ///< underside above the floor, mm; 0 for floor-standing products
    std::string model;             ///< 3D model reference; empty: shown as a box of the size
    std::vector<AssetAnchor> anchors;
    std::vector<Clearance> clearances;
    std::int64_t price = 0;  ///< kopecks per piece
    std::string color;
    std::string source;       ///< "user" for the salon's own products, else the supplying package
    double modelScale = 0.0;  ///< 0 or less: chosen from the model's extent
    bool modelFit = false;    ///< stretch the model to fill the size on every axis
    std::optional<LightEmitter> light;
    std::optional<AssetTrack> track;

    friend bool operator==(const Asset&, const Asset&) = default;
};

/// JSON form of an asset: "id" and "size" are required; a missing "mountHeight" takes the default
/// mounting height, and optional keys are written only when they carry information.
void to_json(nlohmann::json& j, const Asset& a);
void from_json(const nlohmann::json& j, Asset& a);

}  // namespace qor::model
