/*
 * Turns catalogue articles, their printed faces and image references into JSON and back, through
 * the to_json and from_json overloads that nlohmann::json finds by argument-dependent lookup.
 * Reading resets the target first and passes a field's current value as the fallback, so a missing
 * optional key leaves the default. Writing leaves out many optional values and relies on the
 * reader to put the same default back. The order of calls matters for the joint: readSheet runs
 * after readChip, because a sheet's joint counts only when the chip block gave no positive one.
 */
#include "model/sku.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "geom/polygon.h"

namespace qor::model {
namespace {

using nlohmann::json;

// A repeat cell whose vectors span less than this area (mm²) cannot hold chips.
constexpr double kMinRepeatArea = 1.0;

// A plain function, since readPair takes a function pointer. JSON integers convert too, so 600
// reads as 600.0, while a string or null fails with a type error.
double toDouble(const json& v) { return v.get<double>(); }

// Elements 0 and 1 of an array; a shorter array fails with the library's index error.
template <typename T>
std::array<T, 2> readPair(const json& j, T (*convert)(const json&))
{
    return {convert(j.at(0)), convert(j.at(1))};
}

// Written values must read back: NaN and infinity have no JSON number.
json writePair(const std::array<double, 2>& v) { return json::array({finiteOr(v[0], 0.0), finiteOr(v[1], 0.0)}); }

// --- Reading, in the order the keys are taken ---

void readPackAndPrice(const json& j, Sku& s)
{
    if (const auto pack = j.find("pack"); pack != j.end()) {
        s.pack.pcs = readInt(*pack, "pcs", s.pack.pcs);
        s.pack.m2 = pack->value("m2", s.pack.m2);
    }
    if (const auto price = j.find("price"); price != j.end()) {
        s.price.perM2 = readInt64(*price, "perM2", s.price.perM2);
        s.price.perPiece = readInt64(*price, "perPiece", s.price.perPiece);
    }
}

void readConsumption(const json& j, Sku& s)
{
    const auto c = j.find("consumption");
    if (c == j.end()) return;
    // A key holding null is not the same as a missing key: value() tries to convert it and fails.
    s.groutKgPerM2 = c->value("groutKgPerM2", s.groutKgPerM2);
    s.adhesiveKgPerM2 = c->value("adhesiveKgPerM2", s.adhesiveKgPerM2);
    s.adhesiveLayerMm = c->value("adhesiveLayerMm", s.adhesiveLayerMm);
    s.groutSku = c->value("groutSku", s.groutSku);
    s.adhesiveSku = c->value("adhesiveSku", s.adhesiveSku);
}

// Second visit to the two blocks of readPackAndPrice. When several keys are bad, the one taken
// first decides which error the caller gets, so merging the visits could change the error
// reported.
void readPackWeightAndPackPrice(const json& j, Sku& s)
{
    if (const auto pack = j.find("pack"); pack != j.end()) s.pack.kg = pack->value("kg", s.pack.kg);
    if (const auto price = j.find("price"); price != j.end())
        s.price.perPack = readInt64(*price, "perPack", s.price.perPack);
}

void readDetails(const json& j, Sku& s)
{
    s.density = j.value("density", s.density);
    s.kgPerM2 = j.value("kgPerM2", s.kgPerM2);
    s.color = j.value("color", s.color);
    s.material = j.value("material", s.material);
    s.finish = j.value("finish", s.finish);
    s.rectified = j.value("rectified", s.rectified);
    s.recommendedJoint = j.value("recommendedJoint", s.recommendedJoint);
    s.source = j.value("source", s.source);
    s.article = j.value("article", s.article);
    s.role = j.value("role", s.role);
    s.country = j.value("country", s.country);
    s.category = j.value("category", s.category);
}

// A chip block without a size describes no chip, so its joint and flip are ignored with it.
void readChip(const json& j, SkuChip& chip)
{
    const auto c = j.find("chip");
    // contains() is false for anything but an object, so a chip of another type is skipped instead
    // of failing.
    if (c == j.end() || !c->contains("size")) return;
    chip.size = readPair(c->at("size"), toDouble);
    chip.joint = c->value("joint", chip.joint);
    chip.flip = c->value("flip", chip.flip);
}

// An entry is a flat list x0, y0, x1, y1, ...; a trailing odd number is ignored. size() counts an
// object's members, so an object of two or more members fails at operator[] with the library's
// type error, while a plain value, a smaller object or an empty list gives no points.
geom::Polygon readChipOutline(const json& e)
{
    geom::Polygon poly;
    const std::size_t n = e.size();
    // The bound is i + 1 < n because n is unsigned and n - 1 would wrap for an empty list. Five
    // numbers give two points, which readSheet then drops as too few.
    for (std::size_t i = 0; i + 1 < n; i += 2) poly.push_back({e[i].get<double>(), e[i + 1].get<double>()});
    return poly;
}

void readSheet(const json& j, Sku& s)
{
    // All three keys are needed; without one of them the sheet's joint is not read either.
    if (!j.is_object() || !j.contains("chips") || !j.contains("a") || !j.contains("b")) return;
    s.sheet.a = j.at("a").get<geom::Vec2>();
    s.sheet.b = j.at("b").get<geom::Vec2>();
    const json& chips = j.at("chips");
    // A range loop would also accept an object, walking its values, or a plain value, as one
    // element, so the type is checked first and fails like the library's own conversions.
    if (!chips.is_array())
        throw json::type_error::create(302, std::string("type must be array, but is ") + chips.type_name(), &chips);
    for (const json& e : chips) {
        geom::Polygon poly = readChipOutline(e);
        if (poly.size() >= 3 && geom::isConvex(poly)) s.sheet.chips.push_back(std::move(poly));
    }
    // Nearly parallel repeat vectors would tile the chips on top of each other.
    if (!(std::abs(geom::cross(s.sheet.a, s.sheet.b)) >= kMinRepeatArea)) s.sheet.chips.clear();
    // A positive joint from the chip block wins: 2 there and 3 here keep 2. The negated test also
    // catches NaN, and without a joint in either place the result is 0.
    if (!(s.chip.joint > 0.0)) s.chip.joint = j.value("joint", 0.0);
}

// --- Writing ---

json writePack(const SkuPack& p)
{
    json j = {{"pcs", p.pcs}, {"m2", finiteOr(p.m2, 0.0)}};
    putPositive(j, "kg", p.kg);
    return j;
}

json writePrice(const SkuPrice& p)
{
    json j = {{"perM2", p.perM2}, {"perPiece", p.perPiece}};
    if (p.perPack > 0) j["perPack"] = p.perPack;
    return j;
}

void writeConsumption(json& j, const Sku& s)
{
    json c = json::object();
    putPositive(c, "groutKgPerM2", s.groutKgPerM2);
    putPositive(c, "adhesiveKgPerM2", s.adhesiveKgPerM2);
    putPositive(c, "adhesiveLayerMm", s.adhesiveLayerMm);
    putText(c, "groutSku", s.groutSku);
    putText(c, "adhesiveSku", s.adhesiveSku);
    if (!c.empty()) j["consumption"] = std::move(c);
}

void writeChip(json& j, const SkuChip& chip)
{
    if (!isPositive(chip.size[0]) || !isPositive(chip.size[1])) return;
    // The outer braces matter: one nested pair makes an object with the member "size", while a
    // single level of braces would make a two-element array.
    json c = {{"size", writePair(chip.size)}};
    putPositive(c, "joint", chip.joint);
    if (chip.flip) c["flip"] = true;
    j["chip"] = std::move(c);
}

// Produces the flat form readChipOutline reads: a triangle gives six numbers. A non-finite
// coordinate is replaced, not left out, so the points after it keep their pairing.
json writeChipOutline(const geom::Polygon& poly)
{
    json flat = json::array();
    for (const geom::Vec2& p : poly) {
        flat.push_back(finiteOr(p.x, 0.0));
        flat.push_back(finiteOr(p.y, 0.0));
    }
    return flat;
}

void writeSheet(json& j, const Sku& s)
{
    if (s.sheet.chips.empty()) return;
    json sheet = {{"a", s.sheet.a}, {"b", s.sheet.b}, {"chips", json::array()}};
    for (const geom::Polygon& poly : s.sheet.chips) sheet["chips"].push_back(writeChipOutline(poly));
    // With a chip width the joint travels in the chip block.
    if (!isPositive(s.chip.size[0])) putPositive(sheet, "joint", s.chip.joint);
    j["sheet"] = std::move(sheet);
}

}  // namespace

void to_json(json& j, const Sku& s)
{
    j = {{"id", s.id},
         {"name", s.name},
         {"manufacturer", s.manufacturer},
         {"collection", s.collection},
         {"size", writePair(s.size)},
         {"pack", writePack(s.pack)},
         {"price", writePrice(s.price)}};
    // These literals must equal the initialisers in Sku: a default is left out here and the reader
    // takes it from there, so changing only one of them would alter what a missing key means.
    if (s.shape != "rect") j["shape"] = s.shape;
    if (s.kind != "tile") j["kind"] = s.kind;
    putPositive(j, "pieceM2", s.pieceM2);
    putPositive(j, "thickness", s.thickness);
    putPositive(j, "density", s.density);
    putPositive(j, "kgPerM2", s.kgPerM2);
    putPositive(j, "recommendedJoint", s.recommendedJoint);
    writeConsumption(j, s);
    // Only the first entry names std::pair; the others take its type. Pointers avoid copying the
    // strings. A new optional text needs a pair here and a value() call on the reading side.
    for (const auto& [key, text] : {std::pair{"color", &s.color}, {"material", &s.material}, {"finish", &s.finish},
                                    {"source", &s.source}, {"article", &s.article}, {"role", &s.role},
                                    {"country", &s.country}, {"category", &s.category}, {"pattern", &s.pattern},
                                    {"insertSku", &s.insertSku}})
        putText(j, key, *text);
    if (s.rectified) j["rectified"] = true;
    writeChip(j, s.chip);
    writeSheet(j, s);
    if (!s.faces.empty()) j["faces"] = s.faces;
}

void from_json(const json& j, Sku& s)
{
    // Clears what the object held before, since a missing key keeps the field's value. If a later
    // key fails, s is left with what was read up to then.
    s = Sku{};
    // The only top-level key without a fallback: at() throws when it is missing.
    s.id = j.at("id").get<std::string>();
    s.name = j.value("name", s.name);
    s.manufacturer = j.value("manufacturer", s.manufacturer);
    s.collection = j.value("collection", s.collection);
    if (const auto it = j.find("size"); it != j.end()) s.size = readPair(*it, toDouble);
    readPackAndPrice(j, s);
    s.shape = j.value("shape", s.shape);
    s.pieceM2 = j.value("pieceM2", s.pieceM2);
    s.kind = j.value("kind", s.kind);
    s.thickness = j.value("thickness", s.thickness);
    readConsumption(j, s);
    readPackWeightAndPackPrice(j, s);
    readDetails(j, s);
    readChip(j, s.chip);
    if (const auto it = j.find("sheet"); it != j.end()) readSheet(*it, s);
    s.pattern = j.value("pattern", s.pattern);
    s.insertSku = j.value("insertSku", s.insertSku);
    if (const auto it = j.find("faces"); it != j.end()) s.faces = it->get<std::vector<SkuFace>>();
}

void to_json(json& j, const SkuFace& f)
{
    j = {{"name", f.name}, {"albedo", f.albedo}};
    // A map counts as present by its file name alone; a digest or size without one is not written.
    if (!f.normal.file.empty()) j["normal"] = f.normal;
    if (!f.roughness.file.empty()) j["roughness"] = f.roughness;
}

void from_json(const json& j, SkuFace& f)
{
    f = SkuFace{};
    f.name = j.value("name", f.name);
    for (auto [key, map] : {std::pair{"albedo", &f.albedo}, {"normal", &f.normal}, {"roughness", &f.roughness}})
        if (const auto it = j.find(key); it != j.end()) *map = it->get<TextureRef>();
}

void to_json(json& j, const TextureRef& t)
{
    j = {{"file", t.file}, {"sha256", t.sha256}, {"px", t.px}};
    if (isPositive(t.mm[0])) j["mm"] = writePair(t.mm);
}

void from_json(const json& j, TextureRef& t)
{
    t = TextureRef{};
    t.file = j.value("file", t.file);
    t.sha256 = j.value("sha256", t.sha256);
    if (const auto it = j.find("px"); it != j.end()) t.px = readPair(*it, toInt);
    if (const auto it = j.find("mm"); it != j.end()) t.mm = readPair(*it, toDouble);
}

}  // namespace qor::model
