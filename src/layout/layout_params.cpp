/*
 * Converts layout parameters and anchor modes to and from JSON and text. Reading starts from
 * default parameters and overwrites what the object holds, so missing keys are allowed, while a
 * value of the wrong type throws. The run-time sheet members are not written, so a round trip
 * drops them.
 */
#include "layout/layout_params.h"

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace qor::layout {
namespace {

using nlohmann::json;
using model::finiteOr;

constexpr const char* kTileCenter = "tileCenter";
constexpr const char* kJointCross = "jointCross";

// "point" is required: an anchor without it says nothing, so the read fails rather than guessing.
LayoutAnchor readAnchor(const json& j)
{
    LayoutAnchor a;
    a.point = j.at("point").get<geom::Vec2>();
    // A missing mode or an unknown text means a joint crossing; a mode that is not a string
    // throws.
    a.mode = j.value("mode", std::string(kJointCross)) == kTileCenter ? AnchorTarget::TileCenter
                                                                       : AnchorTarget::JointCross;
    return a;
}

json writeAnchor(const LayoutAnchor& a)
{
    return {{"point", a.point}, {"mode", a.mode == AnchorTarget::TileCenter ? kTileCenter : kJointCross}};
}

}  // namespace

std::optional<AnchorMode> parseAnchorMode(std::string_view name)
{
    if (name == "joint") return AnchorMode::Joint;
    if (name == "min") return AnchorMode::Min;
    // "tile" does not survive a round trip: anchorModeName gives "center" for it.
    if (name == "center" || name == "tile") return AnchorMode::Center;
    if (name == "max") return AnchorMode::Max;
    return std::nullopt;
}

const char* anchorModeName(AnchorMode mode)
{
    switch (mode) {
    case AnchorMode::Min: return "min";
    case AnchorMode::Center: return "center";
    case AnchorMode::Max: return "max";
    default: return "joint";
    }
}

void to_json(json& j, const LayoutParams& p)
{
    const LayoutParams def;
    j = json::object();
    j["patternId"] = p.patternId;
    // The JSON library dumps NaN and infinity as null, which value() would refuse to read back as
    // a number.
    j["tileL"] = finiteOr(p.tileL, def.tileL);
    j["tileW"] = finiteOr(p.tileW, def.tileW);
    j["joint"] = finiteOr(p.joint, def.joint);
    j["angle"] = finiteOr(p.angle, def.angle);
    j["origin"] = p.origin;
    j["minCut"] = finiteOr(p.minCut, def.minCut);
    if (p.anchor) j["anchor"] = writeAnchor(*p.anchor);
}

void from_json(const json& j, LayoutParams& p)
{
    // Each member is its own fallback below, so without this reset a missing key would keep the
    // target's old value. {"tileL": 450} gives 450 × 300 with joint 2.
    p = LayoutParams{};
    p.patternId = j.value("patternId", p.patternId);
    p.tileL = j.value("tileL", p.tileL);
    p.tileW = j.value("tileW", p.tileW);
    p.joint = j.value("joint", p.joint);
    p.angle = j.value("angle", p.angle);
    if (const auto it = j.find("origin"); it != j.end()) p.origin = it->get<geom::Vec2>();
    p.minCut = j.value("minCut", p.minCut);
    if (const auto it = j.find("anchor"); it != j.end()) p.anchor = readAnchor(*it);
}

}  // namespace qor::layout
