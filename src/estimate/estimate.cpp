// The estimate computation: the deal's frozen prices laid over the catalogue, then one pass over
// the rooms and the lines emitted step by step in their fixed order.

#include "estimate/estimate.h"

#include <utility>

#include "estimate/estimate_profiles.h"
#include "estimate/estimate_rooms.h"
#include "estimate/estimate_works.h"
#include "estimate/estimator.h"
#include "estimate/price_snapshot.h"
#include "estimate/shower_materials.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/face_materials.h"

namespace qor::model {

namespace {

ProjectEstimate estimateWith(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                             const SurfacesProvider& surfaces, EstimateRooms* rooms)
{
    Estimator estimator(project, catalog, settings, surfaces, rooms);
    estimator.runEstimator();
    return std::move(estimator.estimate);
}

}  // namespace

void Estimator::runEstimator()
{
    // The face pass collects tiles and consumables; the lines come out afterwards, sorted by the
    // ordered maps they were collected in.
    addRooms();
    addWaterproofing();
    for (const Room& room : project.rooms)
        for (const ShowerMaterialLine& item : showerZoneMaterials(room, rules))
            addConsumable(item.kind, item.sku, item.quantity, item.area);

    std::size_t cuts = 0;
    for (const auto& [sku, sums] : tiles) cuts += sums.pieces.size();
    if (settings.cutMap) estimate.cuts.reserve(cuts);
    for (const auto& [sku, sums] : tiles) addTileLines(sku, sums);
    addGroutAndCleaner();
    addPackedMaterials();
    addObjectLines();
    addProfileLines(project, catalog, settings.kerf, estimate);
    std::vector<const std::vector<FinishGroupAreas>*> finishes;
    for (const RoomPart* part : roomParts) finishes.push_back(&part->finishes);
    addFinishLines(project, catalog, estimate, finishes);
    closeEstimate(estimate, project, catalog, rules);
}

ProjectEstimate computeEstimate(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                                const SurfacesProvider& surfaces, EstimateRooms* rooms)
{
    const Deal& deal = project.deal;
    if (rooms) rooms->useFor(catalog, settings, deal);
    if (!hasPriceSnapshot(deal)) return estimateWith(project, catalog, settings, surfaces, rooms);

    // An issued offer keeps the prices and rates it was given with.
    return estimateWith(project, catalogWithSnapshot(catalog, deal), settingsWithSnapshot(settings, deal), surfaces,
                        rooms);
}

}  // namespace qor::model
