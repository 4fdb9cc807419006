#include "model/niche.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/name_table.h"
#include "base/translation.h"

namespace qor::model {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 5> kWallItemKind{"baseCabinet", "wallCabinet", "socket", "switch", "water"};
constexpr std::array<const char*, 4> kOutletLine{"", "cold", "hot", "sewer"};

// The value of an exactly equal name, in table order; false leaves the caller's value alone.
template <typename E, std::size_t N>
bool parseName(const std::array<const char*, N>& names, std::string_view name, E& out)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}


// Written only when positive; a NaN or infinity counts as not set.
}  // namespace

const char* wallItemKindName(WallItemKind kind) { return nameOf(kWallItemKind, kind, WallItemKind::Socket); }

bool parseWallItemKind(std::string_view name, WallItemKind& kind) { return parseName(kWallItemKind, name, kind); }

const char* outletName(OutletLine line) { return nameOf(kOutletLine, line, OutletLine::None); }

bool parseOutlet(std::string_view name, OutletLine& line) { return parseName(kOutletLine, name, line); }

void from_json(const json& j, Niche& n)
{
    // Read into a fresh niche so that a type error leaves the caller's record untouched.
    Niche r;
    r.id = readText(j, "id");
    r.name = readText(j, "name");
    r.wall = readInt(j, "wall", 0);
    r.x = j.value("x", 0.0);
    r.y = j.value("y", 0.0);
    r.w = j.value("w", 0.0);
    r.h = j.value("h", 0.0);
    r.depth = j.value("depth", 100.0);
    r.shelves = readInt(j, "shelves", 0);
    r.shelfThickness = j.value("shelfThickness", 8.0);
    r.shelfMaterial = readText(j, "shelfMaterial");
    r.shelfColor = readText(j, "shelfColor");
    r.tiledReveals = j.value("tiledReveals", true);
    // Documents written before the key existed had butt joints, unlike a newly placed niche.
    r.edgeJoint = cornerJoinFromName(j.value("edgeJoint", std::string("butt")));
    r.solid = readText(j, "solid");
    r.side = readInt(j, "side", -1);
    if (!r.solid.empty()) r.wall = -1;
    if (const auto led = j.find("led"); led != j.end() && led->is_object()) {
        r.led = true;
        r.kelvin = led->value("kelvin", r.kelvin);
        r.lumens = led->value("lumens", r.lumens);
    }
    n = std::move(r);
}

void to_json(json& j, const Niche& n)
{
    j = json::object();
    j["id"] = n.id;
    j["name"] = n.name;
    j["wall"] = n.wall;
    j["x"] = finiteOr(n.x, 0.0);
    j["y"] = finiteOr(n.y, 0.0);
    j["w"] = finiteOr(n.w, 0.0);
    j["h"] = finiteOr(n.h, 0.0);
    j["depth"] = finiteOr(n.depth, 100.0);
    // Always written: a missing key reads butt, not the in-memory default.
    j["edgeJoint"] = cornerJoinName(n.edgeJoint);
    if (n.shelves > 0) {
        j["shelves"] = n.shelves;
        j["shelfThickness"] = finiteOr(n.shelfThickness, 8.0);
        putText(j, "shelfMaterial", n.shelfMaterial);
        putText(j, "shelfColor", n.shelfColor);
    }
    if (!n.tiledReveals) j["tiledReveals"] = false;
    if (!n.solid.empty()) {
        j["solid"] = n.solid;
        j["side"] = n.side;
    }
    if (n.led) j["led"] = json{{"kelvin", finiteOr(n.kelvin, 3000.0)}, {"lumens", finiteOr(n.lumens, 400.0)}};
}

bool keepsItsWalls(const Solid& solid) { return !solid.id.starts_with("plan:") && solid.hostObject.empty(); }

void from_json(const json& j, Solid& s)
{
    Solid r;
    r.id = readText(j, "id");
    r.name = readText(j, "name");
    r.kind = solidKindFromName(j.value("kind", std::string("box")));
    r.footprint = j.value("footprint", geom::Polygon{});
    r.height = j.value("height", 1200.0);
    r.elevation = j.value("elevation", 0.0);
    r.material = substrateFromName(j.value("material", std::string("gypsum")));
    r.finishMaterial = readText(j, "finishMaterial");
    r.finishColor = readText(j, "finishColor");
    r.edgeJoint = cornerJoinFromName(j.value("edgeJoint", std::string("butt")));
    r.hostObject = readText(j, "hostObject");
    r.hostSolid = readText(j, "hostSolid");
    r.hostCorner = readInt(j, "hostCorner", -1);
    r.shiftOnTop = j.value("shiftOnTop", geom::Vec2{});
    r.walls = readIndexList(j, "walls");
    r.closedCorner = j.value("closedCorner", geom::Polygon{});
    s = std::move(r);
}

void to_json(json& j, const Solid& s)
{
    j = json::object();
    j["id"] = s.id;
    j["name"] = s.name;
    j["kind"] = solidKindName(s.kind);
    j["footprint"] = s.footprint;
    j["height"] = finiteOr(s.height, 1200.0);
    j["elevation"] = finiteOr(s.elevation, 0.0);
    j["material"] = substrateName(s.material);
    j["edgeJoint"] = cornerJoinName(s.edgeJoint);
    putText(j, "finishMaterial", s.finishMaterial);
    putText(j, "finishColor", s.finishColor);
    putText(j, "hostObject", s.hostObject);
    // A raised block says what it stands on even when it stands on none, so that one read without
    // the key is known to come from a file older than the binding.
    if (s.elevation >= kRaisedBlock || !s.hostSolid.empty()) j["hostSolid"] = s.hostSolid;
    if (!s.hostSolid.empty() && s.hostCorner >= 0) j["hostCorner"] = s.hostCorner;
    if (!(s.shiftOnTop == geom::Vec2{})) j["shiftOnTop"] = s.shiftOnTop;
    // So do the walls of a block the walls carry, even when it stands against none.
    if (keepsItsWalls(s) || !s.walls.empty()) j["walls"] = s.walls;
    if (!s.closedCorner.empty()) j["closedCorner"] = s.closedCorner;
}

void from_json(const json& j, WallItem& w)
{
    WallItem r;
    r.id = readText(j, "id");
    r.name = readText(j, "name");
    parseWallItemKind(j.value("kind", std::string("socket")), r.kind);
    r.wall = readInt(j, "wall", 0);
    // Any other length is not a rectangle and keeps the default one.
    const auto rect = j.value("rect", std::vector<double>{});
    if (rect.size() == r.rect.size()) std::copy(rect.begin(), rect.end(), r.rect.begin());
    r.depth = j.value("depth", 0.0);
    r.holeD = j.value("holeD", 0.0);
    parseOutlet(readText(j, "line"), r.line);
    w = std::move(r);
}

void to_json(json& j, const WallItem& w)
{
    static const std::array<double, 4> kDefaultRect = WallItem{}.rect;
    j = json::object();
    j["id"] = w.id;
    j["kind"] = wallItemKindName(w.kind);
    j["wall"] = w.wall;
    json rect = json::array();
    for (std::size_t i = 0; i < w.rect.size(); ++i) rect.push_back(finiteOr(w.rect[i], kDefaultRect[i]));
    j["rect"] = std::move(rect);
    putText(j, "name", w.name);
    putPositive(j, "depth", w.depth);
    putPositive(j, "holeD", w.holeD);
    // Lines outside the enumeration have the empty name, like none.
    if (const std::string line = outletName(w.line); !line.empty()) j["line"] = line;
}

namespace {

// The text with its first letter in lower case: Latin and Cyrillic capitals (UTF-8) only.
std::string lowerFirst(std::string text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (!text.empty() && byte(0) >= 'A' && byte(0) <= 'Z') {
        text[0] = static_cast<char>(byte(0) + 32);
    } else if (text.size() >= 2 && byte(0) == 0xD0) {
        const unsigned int code = byte(1) == 0x81 ? 0x451 : 0x400 + (byte(1) & 0x3F) + 0x20;
        if (byte(1) == 0x81 || (byte(1) >= 0x90 && byte(1) <= 0xAF)) {
            text[0] = static_cast<char>(0xC0 | (code >> 6));
            text[1] = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

}  // namespace

std::string ownName(const std::string& name, const std::string& title)
{
    return lowerFirst(name) == lowerFirst(title) ? std::string() : name;
}

std::string nicheTitle(const Niche& niche)
{
    const std::string own = ownName(niche.name, tr("Ниша"));
    return own.empty() ? tr("Ниша") : trArgs("Ниша «%1»", own);
}

}  // namespace qor::model
