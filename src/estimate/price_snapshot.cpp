// The offer price snapshot. A captured price is keyed by what the estimate line priced it from (its
// kind), not by the first catalogue table that knows the id: a tile and a library material may share
// an id, and each must keep its own frozen price.

#include "estimate/price_snapshot.h"

#include <map>
#include <string>
#include <string_view>

#include "estimate/estimate.h"
#include "estimate/material_library.h"
#include "model/catalog.h"
#include "model/deal.h"
#include "model/deal_keys.h"
#include "model/project.h"

namespace qor::model {
namespace {

std::string priceKey(std::string_view prefix, const std::string& id) { return std::string(prefix) + id; }

// The price the line was priced from, stored under its kind's key; nothing for works, own lines and
// furniture, whose prices come from the frozen works prices and furniture rates.
void freezeLine(std::map<std::string, FixedPrice>& prices, const EstimateLine& line, const Catalog& catalog)
{
    if (line.key.empty() || line.kind == "work") return;
    if (line.kind == "finish") {
        if (const LibraryMaterial* m = findMaterial(catalog, line.key))
            prices[priceKey(materialPricePrefix, m->id)] = {0, m->priceAmount, 0};
    } else if (line.kind == "object") {
        if (const Asset* a = catalog.findAsset(line.key)) prices[priceKey(assetPricePrefix, a->id)] = {0, a->price, 0};
    } else if (const Sku* s = findSku(catalog, line.key)) {
        prices[priceKey(skuPricePrefix, s->id)] = {s->price.perM2, s->price.perPiece, s->price.perPack};
    }
}

void applyPrice(Catalog& catalog, std::string_view kind, const std::string& id, const FixedPrice& p)
{
    if (kind == skuPricePrefix) {
        if (const auto it = catalog.skus.find(id); it != catalog.skus.end())
            it->second.price = {p.perM2, p.perPiece, p.perPack};
    } else if (kind == assetPricePrefix) {
        // Built-in furniture presets are not in the map and keep their own prices.
        if (const auto it = catalog.assets.find(id); it != catalog.assets.end()) it->second.price = p.perPiece;
    } else if (kind == materialPricePrefix) {
        if (const auto it = catalog.materials.find(id); it != catalog.materials.end())
            it->second.priceAmount = p.perPiece;
    }
}

// The project as it would be at catalogue prices.
Project withoutSnapshot(const Project& project)
{
    Project copy = project;
    dropPriceSnapshot(copy.deal);
    return copy;
}

}  // namespace

bool hasPriceSnapshot(const Deal& deal) { return !deal.prices.empty() || deal.works || deal.furniture; }

void dropPriceSnapshot(Deal& deal)
{
    deal.prices.clear();
    deal.pricesDate.clear();
    deal.works.reset();
    deal.furniture.reset();
}

void capturePriceSnapshot(Deal& deal, const Project& project, const Catalog& catalog,
                          const EstimateSettings& settings, const std::string& date)
{
    const ProjectEstimate current = computeEstimate(withoutSnapshot(project), catalog, settings);
    deal.prices.clear();
    for (const EstimateLine& line : current.lines) freezeLine(deal.prices, line, catalog);
    deal.works = settings.rules.works;
    // Furniture lines are priced from the salon's rates, not the catalogue, so the rates are frozen too.
    deal.furniture = settings.rules.furniture;
    deal.pricesDate = date;
}

Catalog catalogWithSnapshot(const Catalog& catalog, const Deal& deal)
{
    Catalog copy = catalog;
    for (const auto& [key, price] : deal.prices) {
        const std::size_t colon = key.find(':');
        if (colon == std::string::npos) continue;
        // The kind keeps its colon so that it compares with the key prefixes as they are.
        applyPrice(copy, std::string_view(key).substr(0, colon + 1), key.substr(colon + 1), price);
    }
    return copy;
}

EstimateSettings settingsWithSnapshot(const EstimateSettings& settings, const Deal& deal)
{
    EstimateSettings copy = settings;
    if (deal.works) copy.rules.works = *deal.works;
    if (deal.furniture) copy.rules.furniture = *deal.furniture;
    return copy;
}

std::pair<std::int64_t, std::int64_t> offerTotals(const Project& project, const Catalog& catalog,
                                                  const EstimateSettings& settings)
{
    const std::int64_t frozen = computeEstimate(project, catalog, settings).total;
    const std::int64_t current = computeEstimate(withoutSnapshot(project), catalog, settings).total;
    return {frozen, current};
}

}  // namespace qor::model
