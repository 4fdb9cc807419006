/*
 * Turns the salon's rules, with the furniture prices among them, into JSON and back. Reading
 * starts from a default-constructed value, lets the keys found replace its fields group by group,
 * and assigns the result to the output last, so a wrong type that throws midway leaves the
 * caller's rules as they were. Writing passes the floating-point numbers through finiteOr, mostly
 * with the default rules as the fallback: nlohmann dumps NaN and infinity as null, which the
 * reader's value() calls would then reject by throwing.
 */
#include "model/salon_rules.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Rows at or above this maxSide are the row for every size and are written as -1.
constexpr double kWrittenAsEverySize = 1e8;

// Ties a JSON key to a price by pointer to member, so that the writer and the reader of the
// furniture prices walk one table and cannot disagree on a key.
struct FurnitureKey {
    const char* key;
    std::int64_t FurniturePrices::*price;
};

// A price missing from this table is neither written nor read. The keys are the file format: after
// a renamed key, files with the old one fall back to the default price.
constexpr FurnitureKey kFurnitureKeys[] = {
    {"carcassPerM2", &FurniturePrices::carcassPerM2}, {"frontPerM2", &FurniturePrices::frontPerM2},
    {"mirrorPerM2", &FurniturePrices::mirrorPerM2},   {"topPerM2", &FurniturePrices::topPerM2},
    {"drawer", &FurniturePrices::drawer},             {"hinge", &FurniturePrices::hinge},
    {"handle", &FurniturePrices::handle},             {"profilePerM", &FurniturePrices::profilePerM},
    {"pushLatch", &FurniturePrices::pushLatch},       {"legs", &FurniturePrices::legs},
    {"plinthPerM", &FurniturePrices::plinthPerM},     {"hanging", &FurniturePrices::hanging},
    {"assembly", &FurniturePrices::assembly},
};

// A row given by its consumption (kg/m²) gets the layer that consumption means at the adhesive rate.
// A rate not above 0 means no rate: dividing by it would store an infinite or negative layer, so the
// row gets the layer of a row without "layerMm", 0, which the estimate reports as "no layer".
double layerFromConsumption(double kgPerM2, double kgPerM2PerMm)
{
    if (!isPositive(kgPerM2PerMm)) return 0.0;
    // For example, 4.5 kg/m² at a rate of 1.5 kg/m² per mm is a layer of 3 mm. A tiny positive
    // rate can still overflow the division, hence the second guard.
    return finiteOr(kgPerM2 / kgPerM2PerMm, 0.0);
}

AdhesiveLayer readLayer(const json& row, double kgPerM2PerMm)
{
    AdhesiveLayer layer;
    layer.maxSide = row.value("maxSide", -1.0);
    // A missing or negative maxSide stands for every size. It is replaced before the rows are
    // sorted, since a -1 left in place would put this row ahead of the sized ones.
    if (layer.maxSide < 0.0) layer.maxSide = kEveryTileSize;
    // "layerMm" wins when a row has both keys; "kgPerM2" is then not looked at.
    if (row.contains("layerMm"))
        layer.layerMm = row.value("layerMm", 0.0);
    else
        layer.layerMm = layerFromConsumption(row.value("kgPerM2", 0.0), kgPerM2PerMm);
    return layer;
}

void readAdhesive(const json& a, SalonRules& r)
{
    r.adhesiveSku = a.value("sku", r.adhesiveSku);
    r.adhesiveWaste = a.value("waste", r.adhesiveWaste);
    // Must be read before the rows below, which turn their consumption into millimetres at this
    // rate; without the key they use the default rate.
    r.adhesiveKgPerM2PerMm = a.value("kgPerM2PerMm", r.adhesiveKgPerM2PerMm);
    r.adhesiveFloorExtraMm = a.value("floorExtraMm", r.adhesiveFloorExtraMm);
    r.adhesiveBackButterFromSide = a.value("backButterFromSide", r.adhesiveBackButterFromSide);
    r.adhesiveBackButterMm = a.value("backButterMm", r.adhesiveBackButterMm);
    const auto it = a.find("bySize");
    if (it == a.end()) return;
    // The file's rows replace the default ones whole, so an empty "bySize" leaves no rows, while a
    // missing one keeps the defaults. Anything but an array throws at the get below.
    r.adhesiveBySize.clear();
    for (const json& row : it->get<json::array_t>())
        r.adhesiveBySize.push_back(readLayer(row, r.adhesiveKgPerM2PerMm));
    // Smallest tiles first: rows read as -1, 600, 300 end up as 300, 600, every size. Rows with an
    // equal maxSide keep their order from the file.
    std::stable_sort(r.adhesiveBySize.begin(), r.adhesiveBySize.end(),
                     [](const AdhesiveLayer& x, const AdhesiveLayer& y) { return x.maxSide < y.maxSide; });
}

void readGrouts(const json& j, SalonRules& r)
{
    // A missing block keeps its defaults, and so does a key missing within a block; a block that
    // is not an object makes value() throw.
    if (const auto g = j.find("grout"); g != j.end()) {
        r.groutSku = g->value("sku", r.groutSku);
        r.groutDensity = g->value("density", r.groutDensity);
        r.groutWaste = g->value("waste", r.groutWaste);
    }
    if (const auto e = j.find("epoxyGrout"); e != j.end()) {
        r.epoxyGroutDensity = e->value("density", r.epoxyGroutDensity);
        r.epoxyGroutWaste = e->value("waste", r.epoxyGroutWaste);
        r.epoxyGroutCleanerSku = e->value("cleanerSku", r.epoxyGroutCleanerSku);
        r.epoxyGroutCleanerKgPerM2 = e->value("cleanerKgPerM2", r.epoxyGroutCleanerKgPerM2);
    }
}

void readSubstrateBlocks(const json& j, SalonRules& r)
{
    if (const auto p = j.find("primer"); p != j.end()) {
        r.primerSku = p->value("sku", r.primerSku);
        r.primerKgPerM2 = p->value("kgPerM2", r.primerKgPerM2);
        r.primerWaste = p->value("waste", r.primerWaste);
    }
    // This limit is a key of the document itself, not of the "primer" block.
    r.gypsumMaxKgPerM2 = j.value("gypsumMaxKgPerM2", r.gypsumMaxKgPerM2);
    if (const auto w = j.find("waterproofing"); w != j.end()) {
        r.waterproofingSku = w->value("sku", r.waterproofingSku);
        r.waterproofingWetRooms = w->value("wetRooms", r.waterproofingWetRooms);
        r.waterproofingWallHeight = w->value("wallHeight", r.waterproofingWallHeight);
        r.waterproofingKgPerM2 = w->value("kgPerM2", r.waterproofingKgPerM2);
    }
    if (const auto s = j.find("shower"); s != j.end()) {
        r.slopeMixSku = s->value("slopeMixSku", r.slopeMixSku);
        r.slopeMixKgPerM2PerMm = s->value("slopeMixKgPerM2PerMm", r.slopeMixKgPerM2PerMm);
        r.slopeMixWaste = s->value("slopeMixWaste", r.slopeMixWaste);
        r.showerWaterproofHeight = s->value("waterproofHeight", r.showerWaterproofHeight);
    }
}

void readMoney(const json& m, SalonRules& r)
{
    r.vatPct = m.value("vatPct", r.vatPct);
    r.pricesIncludeVat = m.value("pricesIncludeVat", r.pricesIncludeVat);
    r.projectDiscountPct = m.value("projectDiscountPct", r.projectDiscountPct);
    // The map is replaced, not merged: SKUs the file does not list have no discount of their own
    // afterwards.
    if (const auto it = m.find("skuDiscountPct"); it != m.end())
        r.skuDiscountPct = it->get<std::map<std::string, double>>();
}

// Rows go out in millimetres even when they were read from "kgPerM2", so once saved they no longer
// follow a change of the adhesive rate.
json writeLayers(const std::vector<AdhesiveLayer>& rows)
{
    json out = json::array();
    for (const AdhesiveLayer& row : rows) {
        const bool everySize = !(row.maxSide < kWrittenAsEverySize);  // NaN counts as every size too
        out.push_back({{"maxSide", everySize ? -1.0 : row.maxSide}, {"layerMm", finiteOr(row.layerMm, 0.0)}});
    }
    return out;
}

json writeMoney(const SalonRules& r, const SalonRules& d)
{
    // Starts as an object because an untouched json is null, and the reader's get of a map throws
    // on null when there are no discounts.
    json discounts = json::object();
    for (const auto& [sku, pct] : r.skuDiscountPct) discounts[sku] = finiteOr(pct, 0.0);
    return {{"vatPct", finiteOr(r.vatPct, d.vatPct)},
            {"pricesIncludeVat", r.pricesIncludeVat},
            {"projectDiscountPct", finiteOr(r.projectDiscountPct, d.projectDiscountPct)},
            {"skuDiscountPct", std::move(discounts)}};
}

// "bySize" is written even when empty; left out, it would bring the default rows back on reading.
json writeAdhesive(const SalonRules& r, const SalonRules& d)
{
    return {{"sku", r.adhesiveSku},
            {"waste", finiteOr(r.adhesiveWaste, d.adhesiveWaste)},
            {"kgPerM2PerMm", finiteOr(r.adhesiveKgPerM2PerMm, d.adhesiveKgPerM2PerMm)},
            {"floorExtraMm", finiteOr(r.adhesiveFloorExtraMm, d.adhesiveFloorExtraMm)},
            {"backButterFromSide", finiteOr(r.adhesiveBackButterFromSide, d.adhesiveBackButterFromSide)},
            {"backButterMm", finiteOr(r.adhesiveBackButterMm, d.adhesiveBackButterMm)},
            {"bySize", writeLayers(r.adhesiveBySize)}};
}

}  // namespace

void to_json(json& j, const SalonRules& r)
{
    // The defaults serve twice: as the fallbacks for numbers that are not finite, and to tell
    // whether the optional blocks at the end need writing.
    const SalonRules d;
    j = {{"format", "qor-salon-rules"},
         {"version", 1},
         {"defaultThickness", finiteOr(r.defaultThickness, d.defaultThickness)},
         {"gypsumMaxKgPerM2", finiteOr(r.gypsumMaxKgPerM2, d.gypsumMaxKgPerM2)},
         {"grout",
          {{"sku", r.groutSku},
           {"density", finiteOr(r.groutDensity, d.groutDensity)},
           {"waste", finiteOr(r.groutWaste, d.groutWaste)}}},
         {"epoxyGrout",
          {{"density", finiteOr(r.epoxyGroutDensity, d.epoxyGroutDensity)},
           {"waste", finiteOr(r.epoxyGroutWaste, d.epoxyGroutWaste)},
           {"cleanerSku", r.epoxyGroutCleanerSku},
           {"cleanerKgPerM2", finiteOr(r.epoxyGroutCleanerKgPerM2, d.epoxyGroutCleanerKgPerM2)}}},
         {"adhesive", writeAdhesive(r, d)},
         {"primer",
          {{"sku", r.primerSku},
           {"kgPerM2", finiteOr(r.primerKgPerM2, d.primerKgPerM2)},
           {"waste", finiteOr(r.primerWaste, d.primerWaste)}}},
         {"waterproofing",
          {{"sku", r.waterproofingSku},
           {"wetRooms", r.waterproofingWetRooms},
           {"wallHeight", finiteOr(r.waterproofingWallHeight, d.waterproofingWallHeight)},
           {"kgPerM2", finiteOr(r.waterproofingKgPerM2, d.waterproofingKgPerM2)}}},
         {"shower",
          {{"slopeMixSku", r.slopeMixSku},
           {"slopeMixKgPerM2PerMm", finiteOr(r.slopeMixKgPerM2PerMm, d.slopeMixKgPerM2PerMm)},
           {"slopeMixWaste", finiteOr(r.slopeMixWaste, d.slopeMixWaste)},
           {"waterproofHeight", finiteOr(r.showerWaterproofHeight, d.showerWaterproofHeight)}}},
         {"money", writeMoney(r, d)}};
    // Prices equal to the defaults are left out, so such a file takes whatever defaults the
    // program has when it is read, unlike the keys above, which keep their written values.
    if (r.works != d.works) j["works"] = r.works;
    if (!r.hidden.empty()) j["hidden"] = r.hidden;
    if (r.furniture != d.furniture) j["furniture"] = r.furniture;
}

// "format" and "version" are not looked at: the keys alone say what the file sets.
void from_json(const json& j, SalonRules& out)
{
    SalonRules r;
    r.defaultThickness = j.value("defaultThickness", r.defaultThickness);
    readGrouts(j, r);
    if (const auto a = j.find("adhesive"); a != j.end()) readAdhesive(*a, r);
    readSubstrateBlocks(j, r);
    if (const auto m = j.find("money"); m != j.end()) readMoney(*m, r);
    // Replaces the default work prices whole, with no merging of single keys here; the furniture
    // prices below fall back key by key instead.
    if (const auto w = j.find("works"); w != j.end()) r.works = w->get<WorkPrices>();
    r.hidden = j.value("hidden", r.hidden);
    if (const auto f = j.find("furniture"); f != j.end()) r.furniture = f->get<FurniturePrices>();
    out = std::move(r);
}

void to_json(json& j, const FurniturePrices& p)
{
    j = json::object();
    for (const FurnitureKey& k : kFurnitureKeys) j[k.key] = p.*k.price;
}

void from_json(const json& j, FurniturePrices& out)
{
    FurniturePrices p;
    // The default price, still in the field at this point, is handed over as the fallback for its
    // own key.
    for (const FurnitureKey& k : kFurnitureKeys) p.*k.price = readInt64(j, k.key, p.*k.price);
    out = p;
}

}  // namespace qor::model
