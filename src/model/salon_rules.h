#pragma once
// The salon's rules for turning a laid project into an estimate: default materials and their
// consumption and waste, the adhesive layer by tile size, VAT and discounts, the works price list, the
// hidden estimate items and the prices of parametric furniture. JSON form "qor-salon-rules", as in the
// salon's file "salon/default.json".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/deal.h"

namespace qor::model {

/// The maxSide of the adhesive row that covers every tile size; written to JSON as -1.
inline constexpr double kEveryTileSize = 1e9;

/// One row of the adhesive table: the layer for tiles whose size √(L × W) is at most maxSide.
struct AdhesiveLayer {
    double maxSide = kEveryTileSize;  ///< mm
    double layerMm = 0.0;

    friend bool operator==(const AdhesiveLayer&, const AdhesiveLayer&) = default;
};

/// The salon's consumption and price rules. Member names follow the file's keys: block name, then key
/// ("adhesive"."floorExtraMm" is adhesiveFloorExtraMm). Wastes are fractions added to the quantity.
struct SalonRules {
    double defaultThickness = 8.0;         ///< mm, for SKUs that give no thickness
    double groutDensity = 1.6;             ///< kg per litre
    double groutWaste = 0.0;
    double epoxyGroutDensity = 1.55;       ///< kg per litre
    double epoxyGroutWaste = 0.0;
    std::string epoxyGroutCleanerSku;
    double epoxyGroutCleanerKgPerM2 = 0.1;
    std::string groutSku;
    std::string adhesiveSku;
    std::string waterproofingSku;
    std::string primerSku;
    std::vector<AdhesiveLayer> adhesiveBySize = {{100, 1.2}, {200, 1.8}, {300, 2.4}, {450, 3.0},
                                                 {650, 3.3}, {1200, 3.7}, {kEveryTileSize, 4.3}};
    double adhesiveKgPerM2PerMm = 1.4;
    double adhesiveFloorExtraMm = 0.3;
    double adhesiveBackButterFromSide = 800.0;  ///< mm of the longer tile side
    double adhesiveBackButterMm = 0.7;
    double adhesiveWaste = 0.0;
    double primerKgPerM2 = 0.15;
    double primerWaste = 0.0;
    double gypsumMaxKgPerM2 = 30.0;        ///< tile with adhesive on plasterboard
    bool waterproofingWetRooms = true;
    double waterproofingWallHeight = 200.0;  ///< mm
    double waterproofingKgPerM2 = 1.5;
    double vatPct = 20.0;
    bool pricesIncludeVat = true;
    double projectDiscountPct = 0.0;
    std::map<std::string, double> skuDiscountPct;  ///< SKU id → percent
    std::string slopeMixSku;
    double slopeMixKgPerM2PerMm = 1.8;
    double slopeMixWaste = 0.0;
    double showerWaterproofHeight = 2000.0;  ///< mm
    WorkPrices works;
    std::vector<std::string> hidden;  ///< estimate item keys hidden in every estimate
    FurniturePrices furniture;

    friend bool operator==(const SalonRules&, const SalonRules&) = default;
};

/// JSON form of the rules: every block always, "works", "hidden" and "furniture" only when they differ
/// from their defaults. The reader starts from default rules and keeps them for missing keys.
void to_json(nlohmann::json& j, const SalonRules& r);
void from_json(const nlohmann::json& j, SalonRules& r);
/// JSON form of the furniture prices: all thirteen keys; missing keys read as their defaults.
void to_json(nlohmann::json& j, const FurniturePrices& p);
void from_json(const nlohmann::json& j, FurniturePrices& p);

}  // namespace qor::model
