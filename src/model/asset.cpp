/*
 * Converts an Asset to and from JSON through the to_json and from_json functions that
 * nlohmann::json finds by argument type. Reading fills a local Asset in a fixed order: identity
 * and size, then the mounting height that may be computed from them, then everything else. The
 * target is replaced only after every step has succeeded, so an exception leaves it as it was.
 * Writing leaves out optional values that the reader would restore from its defaults.
 */
#include "model/asset.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "model/mount_height.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Elements 0 to 2 of an array; a shorter array fails with the library's index error.
std::array<double, 3> readTriple(const json& v)
{
    return {v.at(0).get<double>(), v.at(1).get<double>(), v.at(2).get<double>()};
}

// A list key: missing or null reads as empty, anything but an array fails.
const json* listOrNull(const json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    // Without this check an object or a plain number would be accepted, because iterating such a
    // value yields its members or the value itself. The error is the kind the library raises for a
    // failed conversion, so callers can handle both alike.
    if (!it->is_array())
        throw json::type_error::create(302, std::string("type must be array, but is ") + it->type_name(), &*it);
    // The pointer refers into j and is valid only while j lives and is not modified.
    return &*it;
}

// Each missing key keeps the struct's initial value, so {} gives a "surface" track with zero
// dimensions. A key that is present with the wrong type, null included, throws.
AssetTrack readTrack(const json& t)
{
    AssetTrack track;
    track.mount = t.value("mount", track.mount);
    track.suspended = t.value("suspended", track.suspended);
    track.slot = t.value("slot", track.slot);
    track.slotWidth = t.value("slotWidth", track.slotWidth);
    track.face = t.value("face", track.face);
    return track;
}

json writeTrack(const AssetTrack& t)
{
    json j = {{"mount", t.mount}, {"slot", finiteOr(t.slot, 0.0)}};
    if (t.suspended) j["suspended"] = true;
    putPositive(j, "slotWidth", t.slotWidth);
    putPositive(j, "face", t.face);
    return j;
}

std::vector<AssetAnchor> readAnchors(const json& list)
{
    std::vector<AssetAnchor> anchors;
    // Both keys are required, so one incomplete anchor fails the whole asset instead of being
    // skipped.
    for (const json& e : list) anchors.push_back({e.at("name").get<std::string>(), readTriple(e.at("pos"))});
    return anchors;
}

std::vector<Clearance> readClearances(const json& list)
{
    std::vector<Clearance> clearances;
    for (const json& e : list) {
        Clearance c;
        c.side = e.at("side").get<std::string>();
        c.mm = e.at("mm").get<double>();
        // Unlike the side and the depth, these two keys may be absent; the zone is then measured
        // from the side and has no rule text.
        c.fromAxis = e.value("fromAxis", c.fromAxis);
        c.rule = e.value("rule", c.rule);
        clearances.push_back(std::move(c));
    }
    return clearances;
}

json writeAnchors(const std::vector<AssetAnchor>& anchors)
{
    json list = json::array();
    for (const AssetAnchor& a : anchors) list.push_back({{"name", a.name}, {"pos", vec3Json(a.pos)}});
    return list;
}

json writeClearances(const std::vector<Clearance>& clearances)
{
    json list = json::array();
    for (const Clearance& c : clearances) {
        json e = {{"side", c.side}, {"mm", finiteOr(c.mm, 0.0)}};
        if (c.fromAxis) e["fromAxis"] = true;
        putText(e, "rule", c.rule);
        list.push_back(std::move(e));
    }
    return list;
}

// The identity and size come first: the default mounting height is computed from them.
void readIdentity(const json& j, Asset& a)
{
    a.id = j.at("id").get<std::string>();
    a.name = j.value("name", a.name);
    a.kind = j.value("kind", a.kind);
    a.size = readTriple(j.at("size"));
    a.manufacturer = j.value("manufacturer", a.manufacturer);
    a.collection = j.value("collection", a.collection);
    a.article = j.value("article", a.article);
    a.category = j.value("category", a.category);
}

void readModelAndPrice(const json& j, Asset& a)
{
    a.model = j.value("model", a.model);
    a.price = readInt64(j, "price", a.price);
    a.color = j.value("color", a.color);
    a.source = j.value("source", a.source);
    a.modelScale = j.value("modelScale", a.modelScale);
    a.modelFit = j.value("modelFit", a.modelFit);
}

}  // namespace

void to_json(json& j, const Asset& a)
{
    j = {{"id", a.id}, {"name", a.name}, {"kind", a.kind}, {"size", vec3Json(a.size)}};
    // The first element names its type and the bare braces after it convert to that same pair, so
    // whichever entry stands first needs the explicit std::pair. Pointers avoid copying the
    // strings.
    for (const auto& [key, text] : {std::pair{"manufacturer", &a.manufacturer}, {"collection", &a.collection},
                                    {"article", &a.article}, {"category", &a.category}, {"model", &a.model},
                                    {"color", &a.color}, {"source", &a.source}})
        putText(j, key, *text);
    // An explicit height is kept whenever the default would not give it back on reading.
    const double byDefault = defaultMountHeight(a);
    // With a default of 800 and a height of 0, the 0 is written, since a missing key would read
    // back as 800. When both are 0 the key is left out.
    if (isPositive(a.mountHeight) || byDefault > 0.0) j["mountHeight"] = finiteOr(a.mountHeight, byDefault);
    if (a.price > 0) j["price"] = a.price;
    putPositive(j, "modelScale", a.modelScale);
    if (a.modelFit) j["modelFit"] = true;
    if (a.light) j["light"] = *a.light;
    if (a.track) j["track"] = writeTrack(*a.track);
    if (!a.anchors.empty()) j["anchors"] = writeAnchors(a.anchors);
    if (!a.clearances.empty()) j["clearances"] = writeClearances(a.clearances);
}

void from_json(const json& j, Asset& out)
{
    Asset a;
    readIdentity(j, a);
    const auto mount = j.find("mountHeight");
    // The default applies only to a missing key; an explicit null throws.
    a.mountHeight = mount != j.end() ? mount->get<double>() : defaultMountHeight(a);
    readModelAndPrice(j, a);
    if (const auto it = j.find("light"); it != j.end()) a.light = it->get<LightEmitter>();
    // A "track" that is not an object is ignored, whereas a non-null "anchors" or "clearances" of
    // the wrong type fails the read.
    if (const auto it = j.find("track"); it != j.end() && it->is_object()) a.track = readTrack(*it);
    if (const json* list = listOrNull(j, "anchors")) a.anchors = readAnchors(*list);
    if (const json* list = listOrNull(j, "clearances")) a.clearances = readClearances(*list);
    out = std::move(a);
}

}  // namespace qor::model
