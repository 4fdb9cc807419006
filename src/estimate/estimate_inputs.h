#pragma once
// What the estimate needs to know of a face and of its lines: the substrate under a face and what it
// asks of the finish, the adhesive layer and weight of a tile, the three line selections of an
// estimate, and the amount of a discount on a sum of kopecks.

#include <cstdint>
#include <vector>

#include "estimate/estimate_model.h"
#include "model/deal.h"
#include "model/enums.h"
#include "model/room.h"
#include "model/salon_rules.h"
#include "model/sku.h"
#include "surface/surface.h"

namespace qor::model {

struct ResolvedSurface;

/// What a substrate asks of the finish: extra adhesive layer, primer coats and the heavy-tile check.
struct SubstrateRates {
    double extraLayerMm = 0.0;     ///< mm added to the adhesive layer
    std::int32_t primerCoats = 0;  ///< 1 or 2 for every substrate
    bool loadCheck = false;        ///< tile load is checked against the rules' gypsumMaxKgPerM2

    friend bool operator==(const SubstrateRates&, const SubstrateRates&) = default;
};

/// The substrate a face is laid on: shower faces by their zone, the rest by kind and host.
BaseMaterial substrateUnderFace(const Room& room, const Surface& face);
/// The substrate of a resolved face, as the estimate classes its adhesive.
BaseMaterial adhesiveClassOf(const Room& room, const ResolvedSurface& face);
/// The extra layer, primer coats and load check of a substrate.
SubstrateRates substrateRates(BaseMaterial substrate);
/// The substrate's rates with the whole adhesive layer (mm) of the tile in extraLayerMm; all zero
/// when neither the tile nor the rules' table gives a layer.
SubstrateRates adhesiveLayer(const Sku& tile, const Surface& face, BaseMaterial substrate, const SalonRules& rules);
/// Weight of the tile in kg/m²: its own, else 2.3 kg per m² and mm of thickness.
double tileWeightPerM2(const Sku& tile, const SalonRules& rules);

/// The lines of kind "tile", in line order; valid while the estimate lives.
std::vector<const EstimateLine*> tileLines(const ProjectEstimate& estimate);
/// The lines of kind "object", in line order.
std::vector<const EstimateLine*> objectLines(const ProjectEstimate& estimate);
/// The consumable lines (every kind but tile, object, work, finish and profile), in line order.
std::vector<const EstimateLine*> materialLines(const ProjectEstimate& estimate);

/// The discount in kopecks on a total: the fixed amount, else the percentage; from 0 to the total.
std::int64_t discountAmount(const Discount& discount, std::int64_t total);

}  // namespace qor::model
