#include "model/opening.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace qor::model {
namespace {

using nlohmann::json;

// The member under a key, or null when the key is missing (or the value is not an object).
const json* member(const json& j, const char* key)
{
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string readName(const json& j, const char* key, const char* def) { return j.value(key, std::string(def)); }

// The lenient readers of the options merge: tools send partial objects, so a value of the wrong type
// is ignored and the field keeps what it had.
void mergeNumber(const json& j, const char* key, double& field)
{
    const json* v = member(j, key);
    if (v && v->is_number()) field = v->get<double>();
}

void mergeCount(const json& j, const char* key, int& field)
{
    const json* v = member(j, key);
    if (!v) return;
    if (v->is_boolean()) {
        field = v->get<bool>() ? 1 : 0;
    } else if (v->is_number()) {
        const double d = std::trunc(v->get<double>());
        // A count beyond the int range is ignored: casting it would be undefined behaviour.
        if (d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX)) field = static_cast<int>(d);
    }
}

void mergeFlag(const json& j, const char* key, bool& field)
{
    const json* v = member(j, key);
    if (v && v->is_boolean()) field = v->get<bool>();
}

template <typename E>
void mergeName(const json& j, const char* key, E& field, E (*fromName)(std::string_view))
{
    const json* v = member(j, key);
    if (v && v->is_string()) field = fromName(v->get_ref<const std::string&>());
}

// Elements are taken in order until the third or the first one that is not an object.
void mergeSashes(const json& j, std::array<Sash, 3>& sashes)
{
    const json* list = member(j, "sash");
    if (!list || !list->is_array()) return;
    for (std::size_t i = 0; i < sashes.size() && i < list->size(); ++i) {
        const json& e = (*list)[i];
        if (!e.is_object()) return;
        mergeName(e, "kind", sashes[i].kind, windowOpeningFromName);
        mergeFlag(e, "hingeRight", sashes[i].hingeRight);
    }
}

// Writers of the options: a key only for a field that differs from its default.
void writeNumber(json& out, const char* key, double v, double def)
{
    const double value = finiteOr(v, def);
    if (value != def) out[key] = value;
}

template <typename T>
void writeIfChanged(json& out, const char* key, const T& v, const T& def)
{
    if (v != def) out[key] = v;
}

void writeFinish(json& out, const char* key, const Finish& f, const Finish& def)
{
    if (f != def) out[key] = finishJson(f);
}

json sashesJson(const std::array<Sash, 3>& sashes)
{
    json list = json::array();
    for (const Sash& s : sashes)
        list.push_back(json{{"kind", windowOpeningName(s.kind)}, {"hingeRight", s.hingeRight}});
    return list;
}

}  // namespace

void from_json(const json& j, Opening& o)
{
    // Read into a fresh opening so that a type error leaves the caller's record untouched.
    Opening r;
    r.id = readName(j, "id", "");
    r.kind = openingKindFromName(readName(j, "kind", "door"));
    r.name = readName(j, "name", "");
    r.wall = readInt(j, "wall", 0);
    r.x = j.value("x", 0.0);
    r.y = j.value("y", 0.0);
    r.w = j.value("w", 0.0);
    r.h = j.value("h", 0.0);
    r.revealDepth = j.value("revealDepth", 0.0);
    r.tiledReveals = j.value("tiledReveals", false);
    r.tiledHatch = j.value("tiledHatch", false);
    r.planOpening = readName(j, "planOpening", "");
    r.doorType = doorKindFromName(readName(j, "doorType", "swing"));
    r.swingOut = j.value("swingOut", false);
    r.hingeAtEnd = j.value("hingeAtEnd", false);
    r.threshold = thresholdFromName(readName(j, "threshold", "leaf"));
    // Documents written before the key existed had butt joints, unlike a newly placed opening.
    r.edgeJoint = cornerJoinFromName(readName(j, "edgeJoint", "butt"));
    if (const json* style = member(j, "style")) mergeOpeningOptions(*style, r.style);
    o = std::move(r);
}

void to_json(json& j, const Opening& o)
{
    j = json::object();
    j["id"] = o.id;
    j["kind"] = openingKindName(o.kind);
    j["name"] = o.name;
    j["wall"] = o.wall;
    j["x"] = finiteOr(o.x, 0.0);
    j["y"] = finiteOr(o.y, 0.0);
    j["w"] = finiteOr(o.w, 0.0);
    j["h"] = finiteOr(o.h, 0.0);
    // Always written: a missing key reads butt, not the in-memory default.
    j["edgeJoint"] = cornerJoinName(o.edgeJoint);
    if (const double reveal = finiteOr(o.revealDepth, 0.0); reveal > 0.0) j["revealDepth"] = reveal;
    if (o.tiledReveals) j["tiledReveals"] = true;
    if (o.tiledHatch) j["tiledHatch"] = true;
    if (o.swingOut) j["swingOut"] = true;
    if (o.hingeAtEnd) j["hingeAtEnd"] = true;
    if (!o.planOpening.empty()) j["planOpening"] = o.planOpening;
    if (o.doorType != DoorType::Swing) j["doorType"] = doorKindName(o.doorType);
    if (o.threshold != Threshold::Leaf) j["threshold"] = thresholdName(o.threshold);
    if (json style = openingOptionsJson(o.style); !style.empty()) j["style"] = std::move(style);
}

void mergeOpeningOptions(const json& j, OpeningOptions& o)
{
    if (!j.is_object()) return;
    mergeFinish(j, "frame", o.frame);
    mergeNumber(j, "frameW", o.frameW);
    mergeNumber(j, "frameD", o.frameD);
    mergeNumber(j, "openAngle", o.openAngle);
    mergeName(j, "leaf", o.leaf, leafStyleFromName);
    mergeFinish(j, "leafFinish", o.leafFinish);
    mergeCount(j, "panels", o.panels);
    mergeName(j, "leaves", o.leaves, leafCountFromName);
    mergeName(j, "slide", o.slide, slidingTypeFromName);
    mergeFlag(j, "casing", o.casing);
    mergeNumber(j, "casingW", o.casingW);
    mergeFlag(j, "handle", o.handle);
    mergeCount(j, "hinges", o.hinges);
    mergeCount(j, "sashes", o.sashes);
    mergeSashes(j, o.sash);
    mergeFlag(j, "tilt", o.tilt);
    mergeFlag(j, "sill", o.sill);
    mergeNumber(j, "sillOverhang", o.sillOverhang);
    mergeNumber(j, "sillThick", o.sillThick);
    mergeFinish(j, "sillFinish", o.sillFinish);
}

json openingOptionsJson(const OpeningOptions& o)
{
    const OpeningOptions def;
    json out = json::object();
    writeFinish(out, "frame", o.frame, def.frame);
    writeNumber(out, "frameW", o.frameW, def.frameW);
    writeNumber(out, "frameD", o.frameD, def.frameD);
    writeNumber(out, "openAngle", o.openAngle, def.openAngle);
    if (o.leaf != def.leaf) out["leaf"] = leafStyleName(o.leaf);
    writeFinish(out, "leafFinish", o.leafFinish, def.leafFinish);
    writeIfChanged(out, "panels", o.panels, def.panels);
    if (o.leaves != def.leaves) out["leaves"] = leafCountName(o.leaves);
    if (o.slide != def.slide) out["slide"] = slidingTypeName(o.slide);
    writeIfChanged(out, "casing", o.casing, def.casing);
    writeNumber(out, "casingW", o.casingW, def.casingW);
    writeIfChanged(out, "handle", o.handle, def.handle);
    writeIfChanged(out, "hinges", o.hinges, def.hinges);
    writeIfChanged(out, "sashes", o.sashes, def.sashes);
    if (o.sash != def.sash) out["sash"] = sashesJson(o.sash);
    writeIfChanged(out, "tilt", o.tilt, def.tilt);
    writeIfChanged(out, "sill", o.sill, def.sill);
    writeNumber(out, "sillOverhang", o.sillOverhang, def.sillOverhang);
    writeNumber(out, "sillThick", o.sillThick, def.sillThick);
    writeFinish(out, "sillFinish", o.sillFinish, def.sillFinish);
    return out;
}

void mergeFinish(const json& parent, const char* key, Finish& f)
{
    const json* v = member(parent, key);
    if (!v || !v->is_object()) return;
    if (const json* kind = member(*v, "kind"); kind && kind->is_string()) {
        // Only a change of kind resets the colour, so {"kind": same} keeps a custom colour.
        const FinishKind k = finishKindFromName(kind->get_ref<const std::string&>());
        if (k != f.kind) f = defaultFinish(k);
    }
    if (const json* color = member(*v, "color"); color && color->is_string())
        f.color = parseFinishColor(color->get_ref<const std::string&>(), f.color);
}

json finishJson(const Finish& f)
{
    return json{{"kind", finishKindName(f.kind)}, {"color", finishColorHex(f.color)}};
}

std::string finishColorHex(std::uint32_t color)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(7, '#');
    for (std::size_t i = 6; i >= 1; --i, color >>= 4) out[i] = kDigits[color & 0xFu];
    return out;
}

std::uint32_t parseFinishColor(std::string_view text, std::uint32_t fallback)
{
    if (text.size() != 7 || text[0] != '#') return fallback;
    // Six hexadecimal digits always fit; from_chars reads the leading digits and fails only when
    // there are none (it takes no sign, prefix or space for an unsigned value).
    std::uint32_t value = 0;
    const auto result = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    return result.ec == std::errc{} ? value : fallback;
}

}  // namespace qor::model
