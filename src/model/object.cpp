#include "model/object.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "model/lighting.h"

namespace qor::model {
namespace {

using nlohmann::json;

// x and y are required; a two-element position stands on the floor.
std::array<double, 3> readPos(const json& p)
{
    const double x = p.at(0).get<double>();
    const double y = p.at(1).get<double>();
    return {x, y, p.size() >= 3 ? p.at(2).get<double>() : 0.0};
}

// Only an array of exactly three numbers is an own size; any other value is ignored.
void readSize(const json& j, std::array<double, 3>& size)
{
    const auto it = j.find("size");
    if (it == j.end() || !it->is_array() || it->size() != 3) return;
    size = {(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>()};
}

// Entries that are not objects or have no valid index are skipped so that one stray element does not
// cost the object.
std::vector<PartFinish> readParts(const json& list)
{
    std::vector<PartFinish> parts;
    for (const json& e : list) {
        if (!e.is_object()) continue;
        const int index = readInt(e, "index", -1);
        if (index < 0) continue;
        parts.push_back({index, e.value("material", std::string()), e.value("color", std::string())});
    }
    return parts;
}

json writeParts(const std::vector<PartFinish>& parts)
{
    json list = json::array();
    for (const PartFinish& p : parts) {
        json e = {{"index", p.index}};
        putText(e, "material", p.material);
        putText(e, "color", p.color);
        list.push_back(std::move(e));
    }
    return list;
}

bool hasOwnSize(const std::array<double, 3>& size)
{
    return isPositive(size[0]) || isPositive(size[1]) || isPositive(size[2]);
}

void readFinishes(const json& j, Object& o)
{
    o.finishMaterial = j.value("finishMaterial", o.finishMaterial);
    o.finishColor = j.value("finishColor", o.finishColor);
    o.metalMaterial = j.value("metalMaterial", o.metalMaterial);
    o.metalColor = j.value("metalColor", o.metalColor);
    o.surface = j.value("surface", o.surface);
}

void writeFinishes(json& j, const Object& o)
{
    putText(j, "finishMaterial", o.finishMaterial);
    putText(j, "finishColor", o.finishColor);
    putText(j, "metalMaterial", o.metalMaterial);
    putText(j, "metalColor", o.metalColor);
    putText(j, "surface", o.surface);
}

}  // namespace

void to_json(json& j, const Object& o)
{
    j = {{"id", o.id}, {"asset", o.asset}, {"pos", vec3Json(o.pos)}, {"rot", finiteOr(o.rot, 0.0)}};
    putText(j, "group", o.group);
    if (o.wall >= 0) j["wall"] = o.wall;
    // An object says what it rests on or hangs on even when it is on none, so that one read without
    // the key is known to come from a file older than the binding: one on the floor before a block's
    // face is not taken for hung on it.
    j["hostSolid"] = o.hostSolid;
    if (!o.hostSolid.empty() && o.hostCorner >= 0) j["hostCorner"] = o.hostCorner;
    if (!(o.shiftOnTop == geom::Vec2{})) j["shiftOnTop"] = o.shiftOnTop;
    if (o.wallCorner >= -1) j["wallCorner"] = o.wallCorner;
    if (o.noTileUnder) j["noTileUnder"] = true;
    if (hasOwnSize(o.size)) j["size"] = vec3Json(o.size);
    if (o.mirrored) j["mirrored"] = true;
    writeFinishes(j, o);
    if (!o.parts.empty()) j["parts"] = writeParts(o.parts);
    if (!o.furniture.type.empty()) j["furniture"] = o.furniture;
}

void from_json(const json& j, Object& out)
{
    Object o;
    o.id = j.at("id").get<std::string>();
    o.asset = j.at("asset").get<std::string>();
    o.pos = readPos(j.at("pos"));
    o.rot = j.value("rot", o.rot);
    o.group = j.value("group", o.group);
    o.wall = readInt(j, "wall", o.wall);
    o.hostSolid = readText(j, "hostSolid");
    o.hostCorner = readInt(j, "hostCorner", -1);
    o.shiftOnTop = j.value("shiftOnTop", geom::Vec2{});
    o.wallCorner = std::clamp(readInt(j, "wallCorner", -2), -2, 1);
    o.noTileUnder = j.value("noTileUnder", o.noTileUnder);
    readSize(j, o.size);
    o.mirrored = j.value("mirrored", o.mirrored);
    readFinishes(j, o);
    if (const auto it = j.find("parts"); it != j.end() && it->is_array()) o.parts = readParts(*it);
    if (const auto it = j.find("furniture"); it != j.end()) o.furniture = it->get<Furniture>();
    out = std::move(o);
}

void to_json(json& j, const Furniture& f)
{
    j = {{"type", f.type}};
    putText(j, "fronts", f.fronts);
    putText(j, "handle", f.handle);
    putText(j, "support", f.support);
    if (isPositive(f.plinth)) j["plinth"] = f.plinth;
    if (f.top) j["top"] = true;
    if (f.shelves > 0) j["shelves"] = f.shelves;
    putText(j, "frontMaterial", f.frontMaterial);
    putText(j, "frontColor", f.frontColor);
    putText(j, "topMaterial", f.topMaterial);
    putText(j, "topColor", f.topColor);
}

void from_json(const json& j, Furniture& out)
{
    Furniture f;
    f.type = j.value("type", f.type);
    f.fronts = j.value("fronts", f.fronts);
    f.handle = j.value("handle", f.handle);
    f.support = j.value("support", f.support);
    f.plinth = j.value("plinth", f.plinth);
    f.top = j.value("top", f.top);
    f.shelves = readInt(j, "shelves", f.shelves);
    f.frontMaterial = j.value("frontMaterial", f.frontMaterial);
    f.frontColor = j.value("frontColor", f.frontColor);
    f.topMaterial = j.value("topMaterial", f.topMaterial);
    f.topColor = j.value("topColor", f.topColor);
    out = std::move(f);
}

}  // namespace qor::model
