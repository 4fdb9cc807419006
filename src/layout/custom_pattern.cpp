/*
 * Builds a pattern from drawn tiles and converts it to and from its JSON file form. New drawings
 * and parsed files both pass through buildCustomPattern, so they get the same winding, grown
 * module outlines, slot count and content-derived id. The id is a hash of the object
 * customPatternJson makes, which is why that object leaves the id out and customPatternText adds
 * it afterwards. Reading goes through the JSON parse, readCustom and checkPattern; exceptions from
 * the middle step become error text, and the caller's pattern is assigned only after the last
 * check passes.
 */
#include "layout/custom_pattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/fail.h"
#include "base/fnv_hash.h"
#include "base/json_io.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "layout/pattern_file.h"

namespace qor::layout {
namespace {

using nlohmann::json;

// A stored number: rounded to 0.001 mm, never NaN or infinity, and never -0, which would write
// "-0.0" and give an equal drawing another id.
double stored(double v, double def) { return model::finiteOr(std::round(v * 1000.0) / 1000.0, def) + 0.0; }

json storedPoint(geom::Vec2 p) { return json::array({stored(p.x, 0.0), stored(p.y, 0.0)}); }

void requireArray(const json& v)
{
    // A range-for over a JSON object visits its values and over a number visits the number itself,
    // so a wrong type would otherwise be read as a list.
    if (!v.is_array())
        throw json::type_error::create(302, std::string("type must be array, but is ") + v.type_name(), &v);
}

geom::Vec2 readPoint(const json& v)
{
    // The size is tested before the elements because indexing a const JSON array past its end is
    // undefined, not an exception.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error(trArgs("точка должна быть парой [x, y]: %1", model::compactJsonText(v)));
    return {v[0].get<double>(), v[1].get<double>()};
}

DrawnTile readTile(const json& v)
{
    DrawnTile tile;
    tile.slot = model::readInt(v, "slot", 0);
    // The highest slot sizes the name and SKU lists in buildCustomPattern, so this range also
    // bounds those lists to 16 entries.
    if (tile.slot < 0 || tile.slot > 15) throw std::runtime_error(tr("номер слота вне 0..15"));
    const json& polygon = v.at("polygon");
    requireArray(polygon);
    for (const json& p : polygon) tile.polygon.push_back(readPoint(p));
    return tile;
}

// Everything of the file but the parse and the final validation; faults leave as exceptions.
Pattern readCustom(const json& root)
{
    const json& tilesJson = root.at("tiles");
    requireArray(tilesJson);
    std::vector<DrawnTile> tiles;
    for (const json& t : tilesJson) tiles.push_back(readTile(t));

    const json slots = root.value("slots", json::array());
    requireArray(slots);
    std::vector<std::string> names;
    std::vector<std::string> skus;
    for (const json& s : slots) {
        names.push_back(s.value("name", std::string()));
        skus.push_back(s.value("sku", std::string()));
    }
    const json& lattice = root.at("lattice");
    const geom::Vec2 b = readPoint(lattice.at("b"));
    const geom::Vec2 a = readPoint(lattice.at("a"));
    const double joint = root.value("joint", 2.0);
    std::string name = root.value("name", std::string());

    Pattern p = buildCustomPattern(std::move(name), joint, a, b, std::move(tiles), std::move(names), std::move(skus));
    // A stored id replaces the derived one, so a pattern keeps its id even when its content would
    // now hash differently.
    if (root.contains("id")) p.id = root.at("id").get<std::string>();
    // Runs after the id is settled: an unnamed file without an id is hashed with an empty name and
    // then shows that id as its name.
    if (p.name.empty()) p.name = p.id;
    return p;
}

}  // namespace

Pattern buildCustomPattern(std::string name, double joint, geom::Vec2 a, geom::Vec2 b, std::vector<DrawnTile> tiles,
                           std::vector<std::string> slotNames, std::vector<std::string> slotSkus)
{
    Pattern p;
    p.custom = true;
    p.name = std::move(name);
    p.joint = joint;
    p.a = constantPoint(a);
    p.b = constantPoint(b);
    std::int32_t maxSlot = 0;
    for (DrawnTile& tile : tiles) {
        tile.polygon = geom::ccw(std::move(tile.polygon));
        maxSlot = std::max(maxSlot, tile.slot);
        // The module outline is the tile grown by half a joint; laying shrinks it back.
        MotifTile module{tile.slot, {}};
        // With a joint of 2 the offset is -1, so a 100 × 50 tile gets a 102 × 52 module.
        for (const geom::Vec2& v : geom::offsetPolygon(tile.polygon, -joint / 2.0))
            module.polygon.push_back(constantPoint(v));
        p.motif.push_back(std::move(module));
    }
    p.tiles = std::move(tiles);
    // Counts up to the highest slot used, not the distinct ones: tiles on slots 0 and 3 give 4.
    // The resizes below pad missing names with empty strings and drop surplus ones.
    p.slotCount = maxSlot + 1;
    slotNames.resize(static_cast<std::size_t>(p.slotCount));
    slotSkus.resize(static_cast<std::size_t>(p.slotCount));
    p.slots = std::move(slotNames);
    p.slotSkus = std::move(slotSkus);
    p.order = 5000;
    // Must come last, since the hash covers the name, joint, lattice, slots and tiles set above.
    p.id = customPatternId(customPatternJson(p));
    return p;
}

// The motif is left out because buildCustomPattern derives it again from the tiles and joint.
// Changing a key, a default or the rounding here changes the ids of newly built patterns.
json customPatternJson(const Pattern& p)
{
    json slots = json::array();
    for (std::int32_t i = 0; i < p.slotCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        slots.push_back({{"name", k < p.slots.size() ? p.slots[k] : std::string()},
                         {"sku", k < p.slotSkus.size() ? p.slotSkus[k] : std::string()}});
    }
    json tiles = json::array();
    for (const DrawnTile& tile : p.tiles) {
        json polygon = json::array();
        for (const geom::Vec2& v : tile.polygon) polygon.push_back(storedPoint(v));
        tiles.push_back({{"slot", tile.slot}, {"polygon", std::move(polygon)}});
    }
    json j;
    j["format"] = "qor-pattern";
    j["version"] = 2;
    j["name"] = p.name;
    j["joint"] = stored(p.joint, 2.0);
    j["lattice"] = {{"a", storedPoint(evalPoint(p.a, 0.0, 0.0))}, {"b", storedPoint(evalPoint(p.b, 0.0, 0.0))}};
    j["slots"] = std::move(slots);
    j["tiles"] = std::move(tiles);
    return j;
}

std::string customPatternText(const Pattern& pattern)
{
    json j = customPatternJson(pattern);
    j["id"] = pattern.id;
    // Invalid UTF-8 in a name is written as the replacement character; the default handler would
    // throw.
    return j.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string customPatternId(const json& object)
{
    // 64-bit FNV-1a over the compact text; the offset basis is one digit shorter than the usual one,
    // and the ids already stored in projects depend on it.
    const std::uint64_t h = fnv1a(1469598103934665603ull, model::compactJsonText(object));
    char digits[16];
    // The mask keeps 48 bits, at most twelve hex digits. to_chars writes no leading zeros, so a
    // masked value of 0xabc gives "abc" and is padded to "my-000000000abc".
    const auto end = std::to_chars(digits, digits + sizeof digits, h & 0xFFFFFFFFFFFFull, 16).ptr;
    const std::string hex(digits, end);
    return "my-" + std::string(12 - hex.size(), '0') + hex;
}

bool parseCustomPattern(std::string_view text, Pattern& pattern, std::string* error)
{
    json root;
    std::string parseError;
    if (!model::parseJsonText(text, root, parseError)) return fail(error, trArgs("своя схема: %1", parseError));
    Pattern p;
    try {
        p = readCustom(root);
    } catch (const std::exception& e) {
        return fail(error, trArgs("своя схема: %1", e.what()));
    }
    if (p.tiles.empty()) return fail(error, trArgs("своя схема «%1»: нет плиток", p.id));
    std::string problem = checkPattern(p);
    if (!problem.empty()) return fail(error, std::move(problem));
    pattern = std::move(p);
    return true;
}

}  // namespace qor::layout
