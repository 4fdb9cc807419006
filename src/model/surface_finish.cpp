/*
 * Maps the finish of a face, its regions and its insets to JSON and back, with the enums stored as
 * names. Each record's reader resets it and takes the defaults for missing keys; an unknown base,
 * inset kind or anchor name also falls back to a default, while value() on a wrong type fails.
 * SurfaceFinish carries the regions, insets and start point, so converting it runs their
 * conversions too. A field left out at its default comes back only because the reader starts from
 * that same default.
 */
#include "model/surface_finish.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "geom/polygon.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Decor is the default branch, so a value outside the enum is still written as a name the reader
// knows.
const char* insetKindName(InsetKind kind)
{
    switch (kind) {
    case InsetKind::Empty: return "empty";
    case InsetKind::Cutout: return "cutout";
    default: return "decor";
    }
}

InsetKind insetKindFromName(std::string_view name)
{
    if (name == "empty") return InsetKind::Empty;
    if (name == "cutout") return InsetKind::Cutout;
    return InsetKind::Decor;
}

layout::AnchorMode anchorModeOf(const json& j, const char* key)
{
    // Two fallbacks meet here: a missing key reads as "joint", and a name that parseAnchorMode
    // does not know gives Joint.
    return layout::parseAnchorMode(j.value(key, std::string("joint"))).value_or(layout::AnchorMode::Joint);
}

// Lenient on purpose: a start block that is not an object, or whose "at" is not exactly two finite
// numbers, leaves the finish without a start point instead of failing the whole finish.
std::optional<StartPoint> readStart(const json& j)
{
    if (!j.is_object()) return std::nullopt;
    const auto at = j.value("at", std::vector<double>{});
    if (at.size() != 2 || !std::isfinite(at[0]) || !std::isfinite(at[1])) return std::nullopt;
    StartPoint s;
    s.at = {at[0], at[1]};
    s.x = anchorModeOf(j, "x");
    s.y = anchorModeOf(j, "y");
    return s;
}

json writeStart(const StartPoint& s)
{
    return {{"at", s.at}, {"x", layout::anchorModeName(s.x)}, {"y", layout::anchorModeName(s.y)}};
}

bool isFinite(geom::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void readOptionalParams(const json& j, layout::LayoutParams& p)
{
    // Without the key p keeps what the caller put there, which is the defaults in both readers
    // below.
    if (const auto it = j.find("params"); it != j.end()) p = it->get<layout::LayoutParams>();
}

}  // namespace

bool parseFinishBase(std::string_view name, FinishBase& kind)
{
    if (name == "tile") kind = FinishBase::Tile;
    else if (name == "paint") kind = FinishBase::Paint;
    else if (name == "none") kind = FinishBase::None;
    else return false;
    return true;
}

const char* finishBaseName(FinishBase kind)
{
    switch (kind) {
    case FinishBase::Paint: return "paint";
    case FinishBase::None: return "none";
    default: return "tile";
    }
}

void to_json(json& j, const SurfaceFinish& f)
{
    j = {{"skuSlots", f.skuSlots}, {"params", f.params}, {"autoStart", f.autoStart}};
    // From here on a key is written only when its field differs from the default in SurfaceFinish,
    // so the literals below must follow its initialisers.
    if (!f.regions.empty()) j["regions"] = f.regions;
    if (!f.insets.empty()) j["insets"] = f.insets;
    if (!f.jointFromSku) j["jointFromSku"] = false;
    if (f.faceSeed != 1) j["faceSeed"] = f.faceSeed;
    if (f.seams != AutoMode::Auto) j["seams"] = autoModeName(f.seams);
    // The reader refuses a non-finite start point, so one is never written.
    if (f.start && isFinite(f.start->at)) j["start"] = writeStart(*f.start);
    if (f.base != FinishBase::Tile) j["base"] = finishBaseName(f.base);
    if (!f.material.empty()) j["material"] = f.material;
    if (!f.materialColor.empty()) j["materialColor"] = f.materialColor;
    if (!f.groutSku.empty()) j["groutSku"] = f.groutSku;
}

void from_json(const json& j, SurfaceFinish& f)
{
    f = SurfaceFinish{};
    f.skuSlots = j.value("skuSlots", f.skuSlots);
    readOptionalParams(j, f.params);
    f.autoStart = j.value("autoStart", f.autoStart);
    f.regions = j.value("regions", f.regions);
    f.insets = j.value("insets", f.insets);
    f.jointFromSku = j.value("jointFromSku", f.jointFromSku);
    f.faceSeed = readUInt32(j, "faceSeed", f.faceSeed);
    f.seams = autoModeFromName(j.value("seams", std::string("auto")));
    if (const auto it = j.find("start"); it != j.end()) f.start = readStart(*it);
    // The result is not needed: an unknown name leaves f.base at Tile from the reset above.
    parseFinishBase(j.value("base", std::string("tile")), f.base);
    f.material = j.value("material", f.material);
    f.materialColor = j.value("materialColor", f.materialColor);
    f.groutSku = j.value("groutSku", f.groutSku);
}

void to_json(json& j, const Region& r)
{
    j = {{"id", r.id},
         {"name", r.name},
         {"polygon", r.polygon},
         {"skuSlots", r.skuSlots},
         {"params", r.params},
         {"priority", r.priority},
         {"autoStart", r.autoStart}};
    // Three states in one optional boolean: 1 gives true, 0 gives false, and -1 writes no key,
    // which reads back as -1.
    if (r.acrossFace >= 0) j["acrossFace"] = r.acrossFace == 1;
}

void from_json(const json& j, Region& r)
{
    r = Region{};
    r.id = j.value("id", r.id);
    r.name = j.value("name", r.name);
    r.polygon = j.value("polygon", r.polygon);
    r.skuSlots = j.value("skuSlots", r.skuSlots);
    readOptionalParams(j, r.params);
    r.priority = readInt(j, "priority", r.priority);
    r.autoStart = j.value("autoStart", r.autoStart);
    // Anything but a boolean leaves -1, not known.
    if (const auto it = j.find("acrossFace"); it != j.end() && it->is_boolean()) r.acrossFace = it->get<bool>() ? 1 : 0;
}

bool reachesFaceEnds(const geom::Polygon& outline, double from, double to)
{
    // A border runs a millimetre past each end; within twice that it reaches the end.
    constexpr double kReach = 2.0;
    // An outline without points reaches nothing and has no box to measure.
    if (outline.empty()) return false;
    const geom::Box box = geom::bounds(outline);
    // Only x counts, and overshoot has no limit. On a face from 0 to 3000 an outline from -1 to
    // 3001 passes, and so does one from 1.5 to 2998.5, but 5 to 3001 fails because 5 is more than
    // 2.
    return box.minX <= from + kReach && box.maxX >= to - kReach;
}

void to_json(json& j, const Inset& i)
{
    j = {{"id", i.id}, {"name", i.name}, {"kind", insetKindName(i.kind)}, {"polygon", i.polygon}, {"sku", i.sku}};
}

void from_json(const json& j, Inset& i)
{
    i = Inset{};
    i.id = j.value("id", i.id);
    i.name = j.value("name", i.name);
    i.kind = insetKindFromName(j.value("kind", std::string("decor")));
    i.polygon = j.value("polygon", i.polygon);
    i.sku = j.value("sku", i.sku);
}

}  // namespace qor::model
