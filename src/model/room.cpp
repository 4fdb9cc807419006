/*
 * Turns a Room into JSON and back, and answers how thick a wall is. Reading fills a local room,
 * then runs a chain of binding steps over the lists already read, with flags taken from the raw
 * JSON marking the records that lack a binding key. Writing leaves out empty lists and a screed
 * floor, which reading restores from its own fallbacks, so the fallbacks on the two sides have to
 * agree.
 */
#include "model/room.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "geom/polygon.h"
#include "model/object_hosts.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Lists the room reads leniently: the elements of an array, the member values of an object,
// nothing for null, the value itself for anything else (which then fails as a record).
template <typename Fn>
void walkValues(const json& v, Fn fn)
{
    if (v.is_null()) return;
    if (v.is_array() || v.is_object()) {
        for (const auto& e : v) fn(e);
        return;
    }
    fn(v);
}

CeilingSlope readSlope(const json& j)
{
    return {readInt(j, "wall", 0), j.value("knee", 1200.0), j.value("depth", 1500.0)};
}

std::map<std::string, SurfaceFinish> readFinishes(const json& v)
{
    std::map<std::string, SurfaceFinish> out;
    if (v.is_null()) return out;
    // items() also walks an array, with the indexes as keys, so without this check a list would be
    // stored as finishes under "0", "1" and so on.
    if (!v.is_object())
        throw json::type_error::create(302, std::string("type must be object, but is ") + v.type_name(), &v);
    for (const auto& [key, value] : v.items()) out[key] = value.get<SurfaceFinish>();
    return out;
}

std::vector<double> finiteList(const std::vector<double>& values)
{
    std::vector<double> out;
    out.reserve(values.size());
    // A bad number is replaced, not skipped, so later entries keep their index: 120, NaN, 80
    // becomes 120, 0, 80. The JSON library would write NaN as null, which does not read back as a
    // double.
    for (double v : values) out.push_back(finiteOr(v, 0.0));
    return out;
}

}  // namespace

double Room::wallThicknessAt(int wall) const
{
    // With the entries 120 and 0, wall 0 gives 120, while wall 1 (zero), wall 2 (past the end) and
    // wall -1 all give 100.
    if (wall >= 0 && wall < static_cast<int>(wallThickness.size()) && wallThickness[wall] > 0.0)
        return wallThickness[wall];
    return 100.0;
}

namespace {

// Which entries of a list of the room's JSON carry the key: those without it come from a file
// older than the binding.
std::vector<bool> entriesWith(const json& j, const char* list, const char* key)
{
    std::vector<bool> with;
    // One flag per element, in list order, so flag i belongs to record i; a missing list gives no
    // flags.
    if (const auto it = j.find(list); it != j.end() && it->is_array())
        for (const json& e : *it) with.push_back(e.is_object() && e.contains(key));
    return with;
}

}  // namespace

void from_json(const json& j, Room& room)
{
    // Filled apart from the caller's room, so an exception from a malformed field leaves that room
    // as it was.
    Room r;
    r.id = j.value("id", std::string());
    r.name = j.value("name", std::string());
    r.type = roomKindFromName(j.value("type", std::string("room")));
    r.contour = j.value("contour", geom::Polygon());
    r.height = j.value("height", 2700.0);
    r.cornerHeights = j.value("cornerHeights", std::vector<double>());
    r.openings = j.value("openings", std::vector<Opening>());
    r.wallThickness = j.value("wallThickness", std::vector<double>());
    // A missing key is read as "butt", whereas a Room made in code starts with EdgeJoint::Miter.
    r.wallCorners = cornerJoinFromName(j.value("wallCorners", std::string("butt")));
    r.solids = j.value("solids", std::vector<Solid>());
    for (const auto& name : j.value("wallMaterial", std::vector<std::string>()))
        r.wallMaterial.push_back(substrateFromName(name));
    r.floorMaterial = substrateFromName(j.value("floorMaterial", std::string("screed")));
    r.niches = j.value("niches", std::vector<Niche>());
    r.objects = j.value("objects", std::vector<Object>());
    // Unlike the fields read with value(), which throws on a null, slopes may be null here and
    // then stay empty.
    if (const auto it = j.find("slopes"); it != j.end())
        walkValues(*it, [&](const json& e) { r.slopes.push_back(readSlope(e)); });
    if (const auto it = j.find("finishes"); it != j.end()) r.finishes = readFinishes(*it);
    r.showerZones = j.value("showerZones", std::vector<ShowerZone>());
    r.wallSources = j.value("wallSources", std::vector<WallSource>());
    r.lights = j.value("lights", std::vector<Light>());
    // Needs the contour and the objects already read, since a light is bound to an object or a
    // wall.
    if (const auto it = j.find("lights"); it != j.end()) bindOlderLights(*it, r);
    unhookFromMissingObjects(r);
    if (const auto it = j.find("solids"); it != j.end() && it->is_array()) {
        std::vector<bool> decided;
        // Only the presence of the key counts, so a block saved with an empty host is not bound
        // again.
        for (const json& e : *it) decided.push_back(e.contains("hostSolid"));
        bindOlderBlocks(r, decided);
    }
    bindOlderOutlines(r, entriesWith(j, "solids", "walls"), entriesWith(j, "showerZones", "walls"),
                      entriesWith(j, "objects", "hostSolid"));
    // Hosts are settled before bindOlderCorners, which picks a corner on the block each record
    // stands on.
    dropImpossibleHosts(r);
    bindOlderCorners(r);
    r.wallItems = j.value("wallItems", std::vector<WallItem>());
    if (const auto it = j.find("profiles"); it != j.end()) {
        walkValues(*it, [&](const json& e) {
            r.profiles.push_back({e.value("edge", std::string()), e.value("sku", std::string())});
        });
    }
    room = std::move(r);
}

void to_json(json& j, const Room& room)
{
    j = {{"id", room.id},
         {"name", room.name},
         {"type", roomKindName(room.type)},
         {"contour", room.contour},
         {"height", finiteOr(room.height, 2700.0)},
         {"openings", room.openings},
         {"wallCorners", cornerJoinName(room.wallCorners)},
         {"finishes", json::object()}};
    for (const auto& [key, finish] : room.finishes) j["finishes"][key] = finish;
    if (!room.wallThickness.empty()) j["wallThickness"] = finiteList(room.wallThickness);
    if (!room.cornerHeights.empty()) j["cornerHeights"] = finiteList(room.cornerHeights);
    if (!room.solids.empty()) j["solids"] = room.solids;
    if (!room.wallMaterial.empty()) {
        json& names = j["wallMaterial"] = json::array();
        for (BaseMaterial m : room.wallMaterial) names.push_back(substrateName(m));
    }
    // Left out for screed because from_json reads a missing key as "screed"; change both together.
    if (room.floorMaterial != BaseMaterial::Screed) j["floorMaterial"] = substrateName(room.floorMaterial);
    if (!room.niches.empty()) j["niches"] = room.niches;
    if (!room.objects.empty()) j["objects"] = room.objects;
    if (!room.slopes.empty()) {
        json& slopes = j["slopes"] = json::array();
        // The replacements for non-finite values are the defaults of readSlope.
        for (const auto& s : room.slopes)
            slopes.push_back({{"wall", s.wall}, {"knee", finiteOr(s.knee, 1200.0)}, {"depth", finiteOr(s.depth, 1500.0)}});
    }
    if (!room.showerZones.empty()) j["showerZones"] = room.showerZones;
    if (!room.wallSources.empty()) j["wallSources"] = room.wallSources;
    if (!room.lights.empty()) j["lights"] = room.lights;
    if (!room.wallItems.empty()) j["wallItems"] = room.wallItems;
    if (!room.profiles.empty()) {
        json& profiles = j["profiles"] = json::array();
        for (const auto& p : room.profiles) profiles.push_back({{"edge", p.edge}, {"sku", p.sku}});
    }
}

}  // namespace qor::model
