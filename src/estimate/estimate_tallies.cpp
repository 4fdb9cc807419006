// The tally of every laid face: its pieces per article and place, the holes drilled through its tiles,
// its decor pieces and the grout it is counted with, summed into the tally of the face's room.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "estimate/estimate_works.h"
#include "estimate/grout_choice.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::model {
namespace {

// The usage of this article under this label, appended with zero counts when the face has none yet.
SlotUsage& usageOf(FaceTally& tally, const std::string& sku, const std::string& label)
{
    for (SlotUsage& usage : tally.usage)
        if (usage.sku == sku && usage.label == label) return usage;
    SlotUsage& added = tally.usage.emplace_back();
    added.sku = sku;
    added.label = label;
    return added;
}

// Counts the laid pieces of one layout against its slot articles; a piece of no slot is not counted.
void countPieces(FaceTally& tally, const layout::LayoutResult& laid, const std::vector<std::string>& slots,
                 const std::string& label)
{
    for (const layout::LaidTile& piece : laid.pieces) {
        if (piece.slot < 0 || static_cast<std::size_t>(piece.slot) >= slots.size()) continue;
        SlotUsage& usage = usageOf(tally, slots[static_cast<std::size_t>(piece.slot)], label);
        usage.m2 += piece.area / 1000000.0;
        ++(piece.whole ? usage.whole : usage.cut);
    }
}

bool boxesTouch(const geom::Box& a, const geom::Box& b)
{
    return !(a.minX > b.maxX || a.maxX < b.minX || a.minY > b.maxY || a.maxY < b.minY);
}

// A hole is drilled through tile only where some laid piece covers more than 1 mm² of it; the
// uncut outline counts, so a hole at a cut edge still goes through the tile it was cut from.
bool holeInTiles(const geom::Polygon& hole, const std::vector<const layout::LayoutResult*>& layouts)
{
    const geom::Box box = geom::bounds(hole);
    for (const layout::LayoutResult* laid : layouts)
        for (const layout::LaidTile& piece : laid->pieces) {
            if (!boxesTouch(box, geom::bounds(piece.outline))) continue;
            if (geom::absArea(geom::clipConvex(hole, piece.outline)) > 1.0) return true;
        }
    return false;
}

// Holes through tile and decor pieces; every other inset adds nothing to the works.
void countInsets(FaceTally& tally, const SurfaceFinish& finish, const layout::FaceLayout& laid,
                 const std::vector<const layout::LayoutResult*>& tiled)
{
    for (const Inset& inset : finish.insets) {
        if (inset.kind == InsetKind::Cutout && inset.id.starts_with("hole:") && holeInTiles(inset.polygon, tiled)) {
            ++tally.holes;
        } else if (inset.kind == InsetKind::Decor && !inset.sku.empty()) {
            // Only what the piece covers on the face is laid, not the part beyond the face or under
            // an earlier decor piece.
            SlotUsage& usage = usageOf(tally, inset.sku, tr("Декор"));
            ++usage.whole;
            usage.m2 += decorPieceArea(laid, inset.id) / 1000000.0;
            ++tally.decor;
        }
    }
}

// The grout named for the face: that of its first tile, chosen as the grout amounts choose it, so the
// tally names the grout that is counted for the face.
std::string faceGrout(const SurfaceFinish& finish, const Catalog& catalog, const SalonRules& rules)
{
    std::string first;
    if (finish.base == FinishBase::Tile && !finish.skuSlots.empty()) first = finish.skuSlots.front();
    if (first.empty()) {
        const auto region = std::find_if(finish.regions.begin(), finish.regions.end(),
                                         [](const Region& r) { return !r.skuSlots.empty(); });
        if (region != finish.regions.end()) first = region->skuSlots.front();
    }
    const Sku* tile = first.empty() ? nullptr : findSku(catalog, first);
    if (!tile) return {};
    const std::string chosen = groutSkuFor(catalog, finish, *tile);
    return chosen.empty() ? rules.groutSku : chosen;
}

// The room's tally, created with the room's first tallied face. The tallies are looked through
// read-only, so that those of other rooms stay shared.
RoomTally& roomTallyOf(ProjectEstimate& estimate, const Room& room)
{
    const SharedList<RoomTally>& tallies = estimate.rooms;
    for (std::size_t i = 0; i < tallies.size(); ++i)
        if (tallies[i].roomId == room.id) return estimate.rooms.edit(i);
    RoomTally& added = estimate.rooms.emplace_back();
    added.roomId = room.id;
    added.roomName = room.name;
    return added;
}

}  // namespace

double decorPieceArea(const layout::FaceLayout& laid, const std::string& insetId)
{
    const auto piece = std::find_if(laid.decor.rbegin(), laid.decor.rend(),
                                    [&insetId](const layout::DecorPiece& d) { return d.id == insetId; });
    return piece == laid.decor.rend() ? 0.0 : piece->area;
}

void faceWorks(ProjectEstimate& estimate, const Room& room, const ResolvedSurface& face, const Catalog& catalog,
               const SalonRules& rules)
{
    const SurfaceFinish& finish = face.finish;
    const layout::FaceLayout& laid = face.layout;
    FaceTally tally;
    tally.key = face.surface.key;
    tally.name = face.surface.name;
    tally.horizontal = face.surface.kind == SurfaceKind::Floor || face.surface.kind == SurfaceKind::Top;
    tally.base = finishBaseName(finish.base);

    // The main area, then the regions (whatever the base); the layouts holding tiles serve the hole test.
    std::vector<const layout::LayoutResult*> tiled;
    if (finish.base == FinishBase::Tile) {
        countPieces(tally, laid.main, finish.skuSlots, {});
        tiled.push_back(&laid.main);
    } else {
        tally.otherM2 = geom::area(laid.mainArea) / 1000000.0;
    }
    for (std::size_t i = 0; i < finish.regions.size() && i < laid.regions.size(); ++i) {
        const Region& region = finish.regions[i];
        const std::string label =
            region.name.empty() ? trArgs("Область %1", static_cast<std::int64_t>(i) + 1) : region.name;
        countPieces(tally, laid.regions[i].result, region.skuSlots, label);
        tiled.push_back(&laid.regions[i].result);
    }
    countInsets(tally, finish, laid, tiled);
    for (const SlotUsage& usage : tally.usage) {
        tally.laidM2 += usage.m2;
        tally.cuts += usage.cut;
    }
    tally.groutSku = faceGrout(finish, catalog, rules);

    RoomTally& sums = roomTallyOf(estimate, room);
    sums.laidM2 += tally.laidM2;
    sums.otherM2 += tally.otherM2;
    sums.cuts += tally.cuts;
    sums.holes += tally.holes;
    sums.decor += tally.decor;
    sums.faces.push_back(std::move(tally));
}

}  // namespace qor::model
