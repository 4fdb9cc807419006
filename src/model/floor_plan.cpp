#include "model/floor_plan.h"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/name_table.h"

namespace qor::model {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 3> kJustify{"center", "left", "right"};

// Bulges beyond this magnitude describe arcs that wind almost into a full circle around a tiny
// chord; they come from corrupt files and are read as straight segments.
constexpr double kMaxBulge = 100.0;

// The points the lenient rule kept, with the index each had in the source array.
struct KeptPoints {
    std::vector<geom::Vec2> points;
    std::vector<std::size_t> source;
    std::size_t sourceCount = 0;
};

bool isPlanNumber(const json& v) { return v.is_number() && isValidCoordinate(v.get<double>()); }

KeptPoints readKeptPoints(const json& j, const char* key)
{
    KeptPoints kept;
    if (!j.is_object()) return kept;
    const auto list = j.find(key);
    if (list == j.end() || !list->is_array()) return kept;
    kept.sourceCount = list->size();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        if (!e.is_array() || e.size() < 2 || !isPlanNumber(e[0]) || !isPlanNumber(e[1])) continue;
        kept.points.push_back({e[0].get<double>(), e[1].get<double>()});
        kept.source.push_back(i);
    }
    return kept;
}

std::vector<double> readBulges(const json& j)
{
    std::vector<double> bulges;
    const auto list = j.find("bulges");
    if (list == j.end() || !list->is_array()) return bulges;
    for (const json& e : *list) {
        const double b = e.is_number() ? e.get<double>() : 0.0;
        bulges.push_back(std::isfinite(b) && std::fabs(b) <= kMaxBulge ? b : 0.0);
    }
    return bulges;
}

// Bulge i belongs to the source segment from source point i to i + 1. Once points were dropped, the
// list is re-indexed by the kept segments: one whose ends were neighbours in the source keeps that
// segment's bulge, one that bridges a dropped point is a new chord that no stored arc fits, so it is
// straight. Entries beyond the source's last segment were never used and stay beyond the last one.
std::vector<double> bulgesOfKeptSegments(const std::vector<double>& bulges, const KeptPoints& kept)
{
    if (kept.points.size() == kept.sourceCount) return bulges;
    std::vector<double> out;
    for (std::size_t k = 0; k + 1 < kept.source.size(); ++k) {
        const std::size_t from = kept.source[k];
        if (from >= bulges.size()) break;
        out.push_back(kept.source[k + 1] == from + 1 ? bulges[from] : 0.0);
    }
    const std::size_t sourceSegments = kept.sourceCount > 0 ? kept.sourceCount - 1 : 0;
    for (std::size_t i = sourceSegments; i < bulges.size(); ++i) out.push_back(bulges[i]);
    return out;
}


// Written only when positive; a NaN or infinity counts as not set.
json bulgesJson(const std::vector<double>& bulges)
{
    json list = json::array();
    bool curved = false;
    for (const double b : bulges) {
        const double v = finiteOr(b, 0.0);
        curved = curved || v != 0.0;
        list.push_back(v);
    }
    return curved ? list : json();
}

}  // namespace

bool isValidCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= 1e9; }

const char* justifyName(Justify v) { return nameOf(kJustify, v, Justify::Center); }

Justify justifyFromName(std::string_view name) { return valueOf(kJustify, name, Justify::Center); }

bool FloorPlan::isNonDefault() const
{
    // Written as negations so that a NaN setting counts as different.
    return !walls.empty() || !columns.empty() || !openings.empty() || !(height == 2700.0) || !(joinTolerance == 1.0);
}

double numberOr(const json& j, const char* key, double def)
{
    if (!j.is_object()) return def;
    const auto it = j.find(key);
    return it != j.end() && isPlanNumber(*it) ? it->get<double>() : def;
}

std::vector<geom::Vec2> readPointList(const json& j, const char* key) { return readKeptPoints(j, key).points; }

void readPlanSettings(const json& j, FloorPlan& plan)
{
    plan.height = numberOr(j, "height", 2700.0);
    const double tolerance = numberOr(j, "joinTolerance", 1.0);
    plan.joinTolerance = tolerance < 0.0 ? 1.0 : tolerance;
}

json planSettingsJson(const FloorPlan& plan)
{
    json j = {{"height", finiteOr(plan.height, 2700.0)}};
    if (std::isfinite(plan.joinTolerance) && plan.joinTolerance != 1.0) j["joinTolerance"] = plan.joinTolerance;
    return j;
}

void from_json(const json& j, FloorPlan& plan)
{
    // Read into a fresh plan so that a type error leaves the caller's plan untouched.
    FloorPlan r;
    readPlanSettings(j, r);
    r.walls = j.value("walls", std::vector<Wall>{});
    r.columns = j.value("columns", std::vector<Column>{});
    r.openings = j.value("openings", std::vector<PlanOpening>{});
    // Unlike wall and column outlines, voids take the strict point rule: a malformed point fails.
    r.voids = j.value("voids", std::vector<geom::Polygon>{});
    plan = std::move(r);
}

void to_json(json& j, const FloorPlan& plan)
{
    j = planSettingsJson(plan);
    if (!plan.walls.empty()) j["walls"] = plan.walls;
    if (!plan.columns.empty()) j["columns"] = plan.columns;
    if (!plan.openings.empty()) j["openings"] = plan.openings;
    if (!plan.voids.empty()) j["voids"] = plan.voids;
}

void from_json(const json& j, Wall& w)
{
    Wall r;
    r.id = readText(j, "id");
    r.name = readText(j, "name");
    const KeptPoints kept = readKeptPoints(j, "points");
    r.points = kept.points;
    r.bulges = bulgesOfKeptSegments(readBulges(j), kept);
    r.thickness = numberOr(j, "thickness", 200.0);
    r.height = numberOr(j, "height", 0.0);
    r.justify = justifyFromName(j.value("justify", std::string("center")));
    r.material = substrateFromName(j.value("material", std::string("concrete")));
    w = std::move(r);
}

void to_json(json& j, const Wall& w)
{
    j = json::object();
    j["id"] = w.id;
    j["points"] = w.points;
    j["thickness"] = finiteOr(w.thickness, 200.0);
    putText(j, "name", w.name);
    if (json bulges = bulgesJson(w.bulges); !bulges.is_null()) j["bulges"] = std::move(bulges);
    putPositive(j, "height", w.height);
    if (w.justify != Justify::Center) j["justify"] = justifyName(w.justify);
    if (w.material != BaseMaterial::Concrete) j["material"] = substrateName(w.material);
}

void from_json(const json& j, Column& c)
{
    Column r;
    r.id = readText(j, "id");
    r.name = readText(j, "name");
    r.polygon = readPointList(j, "polygon");
    r.material = substrateFromName(j.value("material", std::string("concrete")));
    c = std::move(r);
}

void to_json(json& j, const Column& c)
{
    j = json::object();
    j["id"] = c.id;
    j["polygon"] = c.polygon;
    putText(j, "name", c.name);
    if (c.material != BaseMaterial::Concrete) j["material"] = substrateName(c.material);
}

void from_json(const json& j, PlanOpening& o)
{
    PlanOpening r;
    r.id = readText(j, "id");
    r.wall = readText(j, "wall");
    r.segment = readInt(j, "segment", 0);
    r.along = numberOr(j, "along", 0.0);
    r.kind = openingKindFromName(j.value("kind", std::string("door")));
    r.name = readText(j, "name");
    r.w = numberOr(j, "w", 800.0);
    r.h = numberOr(j, "h", 2100.0);
    r.y = numberOr(j, "y", 0.0);
    r.revealDepth = numberOr(j, "revealDepth", 0.0);
    r.doorType = doorKindFromName(j.value("doorType", std::string("swing")));
    r.swingRight = j.value("swingRight", false);
    r.hingeAtEnd = j.value("hingeAtEnd", false);
    r.threshold = thresholdFromName(j.value("threshold", std::string("leaf")));
    r.thresholdRight = thresholdFromName(j.value("thresholdRight", std::string("leaf")));
    // The merge ignores what it cannot use, so a "style" of any type is accepted.
    if (const auto style = j.find("style"); style != j.end()) mergeOpeningOptions(*style, r.style);
    o = std::move(r);
}

void to_json(json& j, const PlanOpening& o)
{
    const PlanOpening def;
    j = json::object();
    j["id"] = o.id;
    j["wall"] = o.wall;
    j["segment"] = o.segment;
    j["along"] = finiteOr(o.along, def.along);
    j["kind"] = openingKindName(o.kind);
    j["w"] = finiteOr(o.w, def.w);
    j["h"] = finiteOr(o.h, def.h);
    j["y"] = finiteOr(o.y, def.y);
    putText(j, "name", o.name);
    putPositive(j, "revealDepth", o.revealDepth);
    if (o.doorType != DoorType::Swing) j["doorType"] = doorKindName(o.doorType);
    if (o.swingRight) j["swingRight"] = true;
    if (o.hingeAtEnd) j["hingeAtEnd"] = true;
    if (o.threshold != Threshold::Leaf) j["threshold"] = thresholdName(o.threshold);
    if (o.thresholdRight != Threshold::Leaf) j["thresholdRight"] = thresholdName(o.thresholdRight);
    // empty() is true for null, {} and [] alike: options at their defaults write no key.
    if (json style = openingOptionsJson(o.style); !style.empty()) j["style"] = std::move(style);
}

void from_json(const json& j, WallSource& s)
{
    WallSource r;
    r.wall = readText(j, "wall");
    r.segment = readInt(j, "segment", -1);
    r.side = readInt(j, "side", 0);
    r.arc = readText(j, "arc");
    r.column = readText(j, "column");
    s = std::move(r);
}

void to_json(json& j, const WallSource& s)
{
    j = json::object();
    if (!s.wall.empty()) {
        j["wall"] = s.wall;
        j["segment"] = s.segment;
        j["side"] = s.side;
    }
    putText(j, "arc", s.arc);
    putText(j, "column", s.column);
}

}  // namespace qor::model
