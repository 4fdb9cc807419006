// The tile line of one article: cut pieces packed into whole tiles, the tiles (or mosaic sheets),
// packs, area and money bought with the reserve, and the cut map that says which tile every cut
// piece comes from.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/number_format.h"
#include "base/translation.h"
#include "estimate/estimate_rooms.h"
#include "estimate/estimator.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/sku_layout.h"

namespace qor::model {

namespace {

// Offcuts narrower than this are thrown away rather than kept for another piece.
constexpr double kMinOffcutMm = 30.0;

// The reserve entered by hand in the deal for this line, if any.
const double* manualReserve(const Project& project, const std::string& key)
{
    const auto edit = project.deal.edits.find(key);
    if (edit == project.deal.edits.end() || !edit->second.reserve) return nullptr;
    return &*edit->second.reserve;
}

// Splits the bought area into the part lost in offcuts and the reserve, both in percent of the laid area.
void fillOverage(EstimateLine& line, std::int32_t count)
{
    if (line.laidM2 <= 0.0) return;
    line.overagePct = std::max(0.0, line.m2 / line.laidM2 - 1.0) * 100.0;
    if (line.bought <= 0) return;
    const double waste = (line.m2 / line.bought * count) / line.laidM2 - 1.0;
    line.cutWastePct = std::min(std::max(waste, 0.0), line.overagePct / 100.0) * 100.0;
    line.reservePct = line.overagePct - line.cutWastePct;
}

}  // namespace

std::shared_ptr<const layout::PackResult> Estimator::packingOf(const std::string& sku, const TileSums& sums,
                                                               double width, double height,
                                                               const layout::PackOptions& options)
{
    if (!rooms)
        return std::make_shared<const layout::PackResult>(layout::packCutPieces(sums.packable, width, height, options));
    if (!pass) return rooms->packed(sku, sums.packable, width, height, options);
    // The pass's cuts never change, nor do the tile's size and the options while rooms keeps the
    // pass, so the article's packing is looked for once per pass.
    std::shared_ptr<const layout::PackResult>& kept = pass->packed[sku];
    if (!kept) kept = rooms->packed(sku, sums.packable, width, height, options);
    return kept;
}

void Estimator::numberCutPieces(const std::string& sku, const TileSums& sums, const layout::PackResult& packed)
{
    const std::size_t first = estimate.cuts.size();
    for (const CutSource& source : sums.pieces) {
        CutPiece& cut = estimate.cuts.emplace_back();
        cut.number = static_cast<std::int32_t>(estimate.cuts.size());
        cut.sku = sku;
        const CutPlace& place = collected->cutPlaces[static_cast<std::size_t>(source.place)];
        cut.roomId = place.roomId;
        cut.roomName = place.roomName;
        cut.surfaceKey = place.surfaceKey;
        cut.surfaceName = place.surfaceName;
        cut.region = collected->regionNames[static_cast<std::size_t>(source.region)];
        cut.length = source.length;
        cut.width = source.width;
        cut.bounds = source.bounds;
    }
    const auto piece = [&](std::int32_t index) -> CutPiece& { return estimate.cuts[first + static_cast<std::size_t>(index)]; };
    std::vector<bool> used(static_cast<std::size_t>(std::max(packed.tiles, 0)), false);
    for (const layout::PackPlacement& place : packed.placements) {
        CutPiece& cut = piece(place.index);
        const auto tile = static_cast<std::size_t>(place.tile);
        cut.tile = place.tile + 1;
        cut.x = place.x;
        cut.y = place.y;
        cut.fromOffcut = used[tile];
        used[tile] = true;
    }
    // Pieces with a tile of their own come after every packed tile of the article.
    std::int32_t next = packed.tiles;
    for (const std::int32_t i : sums.ownTileIndices) piece(i).tile = ++next;
    for (const auto& [i, j] : sums.sameAs) {
        piece(i).tile = piece(j).tile;
        piece(i).fromOffcut = true;
    }
}

void Estimator::addTileLines(const std::string& sku, const TileSums& sums)
{
    const Sku* tile = findSku(catalog, sku);
    if (!tile) {
        estimate.warnings.push_back(trArgs("Артикул %1 не найден в каталоге", sku));
        return;
    }
    // Cuts of a mosaic are cut from chips, so chips are what the packing fills.
    const bool sheet = skuHasSheet(*tile);
    const double sideA = sheet ? tile->chip.size[0] : tile->size[0];
    const double sideB = sheet ? tile->chip.size[1] : tile->size[1];
    const double width = std::max(sideA, sideB);
    const double height = std::min(sideA, sideB);
    const layout::PackOptions options{settings.kerf, kMinOffcutMm};
    const std::shared_ptr<const layout::PackResult> packing = packingOf(sku, sums, width, height, options);
    const layout::PackResult& packed = *packing;

    EstimateLine line;
    line.key = sku;
    line.name = tile->name;
    line.kind = "tile";
    line.whole = sums.whole;
    line.cuts = static_cast<std::int32_t>(sums.packable.size() + sums.sameAs.size()) + sums.ownTileCuts;
    line.cutTiles = packed.tiles + sums.ownTileCuts;
    line.savedTiles = line.cuts - line.cutTiles;
    if (const double* reserve = manualReserve(project, sku)) {
        line.reserve = *reserve;
        line.reserveManual = true;
    }
    if (settings.cutMap) numberCutPieces(sku, sums, packed);

    std::int32_t count = line.whole + line.cutTiles;
    if (sheet) {
        const std::int32_t chips = std::max(chipsPerSheet(*tile), 1);
        count = (count + chips - 1) / chips;
        line.sheets = count;
    }
    const qor::PackResult bought =
        qor::packCount({sku, count, tile->size[0], tile->size[1], pieceAreaMm2(*tile), line.reserve, tile->pack.pcs,
                        tile->pack.m2, tile->price.perM2, tile->price.perPiece});
    line.withReserve = bought.pieces;
    line.bought = bought.piecesInPacks;
    line.packs = bought.packs;
    line.m2 = bought.areaM2;
    line.sum = bought.price;
    line.laidM2 = sums.area / 1'000'000.0;
    fillOverage(line, count);
    estimate.lines.push_back(std::move(line));
}

}  // namespace qor::model
