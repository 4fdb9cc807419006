// The estimate computation: the deal's frozen prices laid over the catalogue, then one pass over
// the rooms and the lines emitted step by step in their fixed order.

#include "estimate/estimate.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    roomPass();

    std::size_t cuts = 0;
    for (const auto& [sku, sums] : collected->tiles) cuts += sums.pieces.size();
    if (settings.cutMap) estimate.cuts.reserve(cuts);
    for (const auto& [sku, sums] : collected->tiles) addTileLines(sku, sums);
    addGroutAndCleaner();
    addPackedMaterials();
    addRoomLines();
    closeLines(estimate, project, catalog, rules);
    if (settings.tileShares) shareTiles();
}

void Estimator::collectRooms()
{
    addRooms();
    addWaterproofing();
    for (const Room& room : project.rooms)
        for (const ShowerMaterialLine& item : showerZoneMaterials(room, rules))
            addConsumable(item.kind, item.sku, item.quantity, item.area);
}

void Estimator::roomPass()
{
    if (!rooms) {
        collectRooms();
        return;
    }
    // Rooms that are the records of a kept pass need not be looked up one by one.
    pass = rooms->passOf(project.rooms);
    std::vector<std::shared_ptr<const RoomPart>> parts;
    if (!pass) {
        parts.reserve(project.rooms.size());
        for (const Room& room : project.rooms) parts.push_back(keptPart(room));
        pass = rooms->passOf(parts);
        if (pass) {
            pass->records.clear();
            for (std::size_t i = 0; i < project.rooms.size(); ++i) pass->records.push_back(project.rooms.shared(i));
        }
    }
    if (pass) {
        for (const auto& part : pass->parts) roomParts.push_back(part.get());
        estimate.warnings = pass->warnings;
        estimate.rooms = pass->tallies;
    } else {
        // The collected sums move into the pass, which the line steps then read as a kept one.
        rooms->dropPass();
        for (const auto& part : parts) roomParts.push_back(part.get());
        collectRooms();
        pass = std::make_shared<RoomsPass>();
        static_cast<EstimateSums&>(*pass) = std::move(static_cast<EstimateSums&>(*this));
        pass->parts = std::move(parts);
        for (std::size_t i = 0; i < project.rooms.size(); ++i) pass->records.push_back(project.rooms.shared(i));
        pass->warnings = estimate.warnings;
        pass->tallies = estimate.rooms;
        rooms->keepPass(pass);
    }
    collected = pass.get();
    // The line steps add the grout and cleaner to the consumables; these sums are per article, so
    // few, and copied rather than changed in the pass.
    consumableKg = pass->consumableKg;
    consumableM2 = pass->consumableM2;
    consumableKind = pass->consumableKind;
    groutVolume = pass->groutVolume;
    groutArea = pass->groutArea;
}

void Estimator::addRoomLines()
{
    if (pass && pass->roomLinesMade) {
        estimate.lines.insert(estimate.lines.end(), pass->roomLines.begin(), pass->roomLines.end());
        for (std::size_t i = 0; i < pass->roomLineWarnings.size(); ++i)
            estimate.warnings.push_back(pass->roomLineWarnings.shared(i));
        return;
    }
    const std::size_t lines = estimate.lines.size();
    const std::size_t warnings = estimate.warnings.size();
    addObjectLines();
    addProfileLines(project, catalog, settings.kerf, estimate);
    std::vector<const std::vector<FinishGroupAreas>*> finishes;
    for (const RoomPart* part : roomParts) finishes.push_back(&part->finishes);
    addFinishLines(project, catalog, estimate, finishes);
    if (!pass) return;
    pass->roomLines.assign(estimate.lines.begin() + static_cast<std::ptrdiff_t>(lines), estimate.lines.end());
    for (std::size_t i = warnings; i < estimate.warnings.size(); ++i)
        pass->roomLineWarnings.push_back(estimate.warnings.shared(i));
    pass->roomLinesMade = true;
}

void Estimator::shareTiles()
{
    if (!pass) {
        estimate.shareTileSums(catalog);
        return;
    }
    // The pass's tallies keep the shares last worked out, so equal tile sums need no new shares.
    std::map<std::string, std::int64_t> sums = tileLineSums(estimate);
    if (!pass->shared || pass->sharedFor != sums) estimate.shareTileSums(catalog);
    pass->tallies = estimate.rooms;
    pass->sharedFor = std::move(sums);
    pass->shared = true;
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
