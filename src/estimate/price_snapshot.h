#pragma once
// The offer price snapshot: freezing the prices an estimate uses into the project's deal, the
// catalogue and settings the estimate then prices from, and the offer's totals at frozen and at
// current prices.

#include <cstdint>
#include <string>
#include <utility>

namespace qor::model {

struct Catalog;
struct Deal;
struct EstimateSettings;
struct Project;

/// Whether the deal's offer prices are frozen: it holds fixed prices, works prices or furniture rates.
bool hasPriceSnapshot(const Deal& deal);
/// Returns the deal to catalogue prices: no fixed prices, no date, no frozen works or furniture rates.
void dropPriceSnapshot(Deal& deal);
/// Rebuilds the deal's snapshot from the estimate of the project at current catalogue and salon prices:
/// the prices of every SKU, asset and library material its lines use, the works prices, the furniture
/// rates and the date text.
void capturePriceSnapshot(Deal& deal, const Project& project, const Catalog& catalog,
                          const EstimateSettings& settings, const std::string& date);
/// A copy of the catalogue with the deal's fixed prices laid over it; unknown keys and ids are ignored.
Catalog catalogWithSnapshot(const Catalog& catalog, const Deal& deal);
/// A copy of the settings whose works prices and furniture rates are the deal's frozen ones, where held.
EstimateSettings settingsWithSnapshot(const EstimateSettings& settings, const Deal& deal);
/// The project's estimate total (frozen prices when it has them) and its total at current prices, kopecks.
std::pair<std::int64_t, std::int64_t> offerTotals(const Project& project, const Catalog& catalog,
                                                  const EstimateSettings& settings);

}  // namespace qor::model
