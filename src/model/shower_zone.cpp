#include "model/shower_zone.h"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/name_table.h"

namespace qor::model {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 3> kDrainCover{"grate", "solid", "tile"};


// Recess and podium are written when not 0, negative values included; NaN counts as not set.
void putNonZero(json& j, const char* key, double v)
{
    if (std::isfinite(v) && v != 0.0) j[key] = v;
}

ShowerDrain readDrain(const json& j)
{
    ShowerDrain d;
    // Only the exact name selects a linear drain; any other text, another case included, is a point.
    if (j.value("kind", std::string("point")) == "linear") d.kind = DrainKind::Linear;
    d.at = j.value("at", d.at);
    d.a = j.value("a", d.a);
    d.b = j.value("b", d.b);
    d.grate = j.value("grate", d.grate);
    d.width = j.value("width", d.width);
    d.asset = readText(j, "asset");
    d.envelope = j.value("envelope", d.envelope);
    parseDrainCover(j.value("cover", std::string("grate")), d.cover);
    d.material = readText(j, "material");
    return d;
}

ShowerCurb readCurb(const json& j)
{
    ShowerCurb c;
    c.height = j.value("height", c.height);
    c.width = j.value("width", c.width);
    c.tiled = j.value("tiled", c.tiled);
    return c;
}

// Only the keys of the drain's own kind: the others are not used and read back as their defaults.
json drainJson(const ShowerDrain& d)
{
    const ShowerDrain def;
    json j = json::object();
    if (d.kind == DrainKind::Linear) {
        j["kind"] = "linear";
        j["a"] = d.a;
        j["b"] = d.b;
        j["width"] = finiteOr(d.width, def.width);
        if (d.envelope) j["envelope"] = true;
    } else {
        j["kind"] = "point";
        j["at"] = d.at;
        j["grate"] = finiteOr(d.grate, def.grate);
    }
    putText(j, "asset", d.asset);
    if (d.cover != DrainCover::Grate) j["cover"] = drainCoverName(d.cover);
    putText(j, "material", d.material);
    return j;
}

}  // namespace

const char* drainCoverName(DrainCover cover) { return nameOf(kDrainCover, cover, DrainCover::Grate); }

bool parseDrainCover(std::string_view name, DrainCover& cover)
{
    for (std::size_t i = 0; i < kDrainCover.size(); ++i) {
        if (name == kDrainCover[i]) {
            cover = static_cast<DrainCover>(i);
            return true;
        }
    }
    return false;
}

void from_json(const json& j, ShowerZone& z)
{
    // Read into a fresh zone so that a type error leaves the caller's record untouched.
    ShowerZone r;
    r.id = readText(j, "id");
    r.name = readText(j, "name");
    r.polygon = j.value("polygon", geom::Polygon{});
    r.slopePct = j.value("slopePct", r.slopePct);
    r.recess = j.value("recess", r.recess);
    r.podium = j.value("podium", r.podium);
    if (const auto drain = j.find("drain"); drain != j.end()) r.drain = readDrain(*drain);
    if (const auto curb = j.find("curb"); curb != j.end()) r.curb = readCurb(*curb);
    r.walls = readIndexList(j, "walls");
    r.drainCorners = readIndexList(j, "drainCorners");
    r.closedCorner = j.value("closedCorner", geom::Polygon{});
    z = std::move(r);
}

void to_json(json& j, const ShowerZone& z)
{
    const ShowerZone def;
    j = json::object();
    j["id"] = z.id;
    j["polygon"] = z.polygon;
    j["slopePct"] = finiteOr(z.slopePct, def.slopePct);
    j["drain"] = drainJson(z.drain);
    putText(j, "name", z.name);
    putNonZero(j, "recess", z.recess);
    putNonZero(j, "podium", z.podium);
    // Always, so that a zone read without the key is known to come from a file older than the binding.
    j["walls"] = z.walls;
    if (!z.drainCorners.empty()) j["drainCorners"] = z.drainCorners;
    if (!z.closedCorner.empty()) j["closedCorner"] = z.closedCorner;
    if (std::isfinite(z.curb.height) && z.curb.height > 0.0) {
        j["curb"] = json{{"height", z.curb.height},
                         {"width", finiteOr(z.curb.width, def.curb.width)},
                         {"tiled", z.curb.tiled}};
    }
}

}  // namespace qor::model
