#include "model/annotation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/name_table.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Names indexed by value; a name or value outside a table stands for its first entry.
constexpr std::array<const char*, 11> kAnnotationKind{"linear", "chain", "baseline", "angular", "radius", "diameter",
                                                      "level",  "text",  "leader",   "mark",    "section"};
constexpr std::array<const char*, 3> kDimOrient{"aligned", "horizontal", "vertical"};
constexpr std::array<const char*, 3> kTextAlign{"left", "center", "right"};
constexpr std::array<const char*, 3> kLeaderEnd{"arrow", "dot", "none"};
constexpr std::array<const char*, 6> kRefKind{"none", "corner", "opening", "niche", "solid", "object"};


template <typename E, std::size_t N>
E readName(const json& j, const char* key, const std::array<const char*, N>& names)
{
    return valueOf(names, j.value(key, std::string(names[0])), static_cast<E>(0));
}

template <typename E, std::size_t N>
const char* nameFor(const std::array<const char*, N>& names, E v)
{
    return nameOf(names, v, static_cast<E>(0));
}

// A NaN or infinity has no JSON number, so it is left out like the default.
AnnotationRef readRef(const json& j)
{
    AnnotationRef r;
    r.kind = readName<RefKind>(j, "kind", kRefKind);
    r.target = readText(j, "target");
    r.index = readInt(j, "index", 0);
    r.part = readInt(j, "part", 0);
    return r;
}

// Every element gives a point; only an object carries coordinates or a reference.
AnnotationPoint readPoint(const json& e)
{
    AnnotationPoint p;
    if (!e.is_object()) return p;
    if (const auto at = e.find("at"); at != e.end()) p.at = at->get<geom::Vec2>();
    if (const auto ref = e.find("ref"); ref != e.end()) p.ref = readRef(*ref);
    p.wall = std::max(readInt(e, "wall", -1), -1);
    return p;
}

json pointJson(const AnnotationPoint& p)
{
    json j = {{"at", p.at}};
    if (p.wall >= 0) j["wall"] = p.wall;
    if (p.ref.kind == RefKind::None) return j;
    json ref = {{"kind", nameFor(kRefKind, p.ref.kind)}};
    putText(ref, "target", p.ref.target);
    if (p.ref.index != 0) ref["index"] = p.ref.index;
    if (p.ref.part != 0) ref["part"] = p.ref.part;
    j["ref"] = std::move(ref);
    return j;
}

void readTextBlock(const json& j, Annotation& a)
{
    a.orient = readName<DimOrient>(j, "orient", kDimOrient);
    a.offset = j.value("offset", a.offset);
    a.offsetModel = j.value("offsetModel", a.offsetModel);
    a.spacing = j.value("spacing", a.spacing);
    a.text = readText(j, "text");
    a.prefix = readText(j, "prefix");
    a.suffix = readText(j, "suffix");
    a.textHeight = j.value("textHeight", a.textHeight);
    a.align = readName<TextAlign>(j, "align", kTextAlign);
    a.angle = j.value("angle", a.angle);
    a.leaderEnd = readName<LeaderEnd>(j, "leaderEnd", kLeaderEnd);
}

void writeTextBlock(json& j, const Annotation& a)
{
    const Annotation def;
    if (a.orient != def.orient) j["orient"] = nameFor(kDimOrient, a.orient);
    putUnlessDefault(j, "offset", a.offset, def.offset);
    putUnlessDefault(j, "offsetModel", a.offsetModel, def.offsetModel);
    putUnlessDefault(j, "spacing", a.spacing, def.spacing);
    putText(j, "text", a.text);
    putText(j, "prefix", a.prefix);
    putText(j, "suffix", a.suffix);
    putUnlessDefault(j, "textHeight", a.textHeight, def.textHeight);
    if (a.align != def.align) j["align"] = nameFor(kTextAlign, a.align);
    putUnlessDefault(j, "angle", a.angle, def.angle);
    if (a.leaderEnd != def.leaderEnd) j["leaderEnd"] = nameFor(kLeaderEnd, a.leaderEnd);
}

}  // namespace

void from_json(const json& j, Annotation& a)
{
    // Read into a fresh annotation so that a type error leaves the caller's record untouched.
    Annotation r;
    r.id = readText(j, "id");
    r.kind = readName<AnnotationKind>(j, "kind", kAnnotationKind);
    r.view = readText(j, "view");
    // Iterated as the JSON library iterates any value: null gives nothing, an object its values, a
    // plain value itself once.
    if (const auto points = j.find("points"); points != j.end())
        for (const json& e : *points) r.points.push_back(readPoint(e));
    readTextBlock(j, r);
    // Anything but a finite number leaves the level to be measured, without an error.
    if (const auto level = j.find("level"); level != j.end() && level->is_number()) {
        const double v = level->get<double>();
        if (std::isfinite(v)) r.level = v;
    }
    r.levelBase = j.value("levelBase", r.levelBase);
    r.below = j.value("below", r.below);
    r.autoKey = readText(j, "autoKey");
    r.pinned = j.value("pinned", r.pinned);
    a = std::move(r);
}

void to_json(json& j, const Annotation& a)
{
    j = json::object();
    j["id"] = a.id;
    j["kind"] = nameFor(kAnnotationKind, a.kind);
    j["view"] = a.view;
    json points = json::array();
    for (const AnnotationPoint& p : a.points) points.push_back(pointJson(p));
    j["points"] = std::move(points);
    writeTextBlock(j, a);
    if (a.level && std::isfinite(*a.level)) j["level"] = *a.level;
    putUnlessDefault(j, "levelBase", a.levelBase, 0.0);
    if (a.below) j["below"] = true;
    if (a.pinned) j["pinned"] = true;
    putText(j, "autoKey", a.autoKey);
}

}  // namespace qor::model
