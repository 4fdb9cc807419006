// Counting the laid pieces of a face per tile article: whole and cut pieces, the laid area, the
// adhesive and grout of every piece, and which cut pieces may share a whole tile.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "estimate/estimator.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::model {

namespace {

// Offcuts may be shared only by patterns whose pieces are plain rectangles cut along the tile's
// sides; square-only and drawn patterns cut shapes the packing does not model.
bool packingAllowed(const layout::LayoutParams& params)
{
    const layout::Pattern* pattern = layout::findPattern(params.patternId);
    return pattern && !pattern->squareOnly && !pattern->custom;
}

std::string integerText(long long value)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

}  // namespace

std::int32_t Estimator::addCutPlace(const FaceSums& face)
{
    CutPlace& place = cutPlaces.emplace_back();
    if (face.room) {
        place.roomId = face.room->id;
        place.roomName = face.room->name;
    }
    if (face.surface) {
        place.surfaceKey = face.surface->surface.key;
        place.surfaceName = face.surface->surface.name;
    }
    return static_cast<std::int32_t>(cutPlaces.size()) - 1;
}

CutSource cutSourceOf(const layout::LaidTile& piece, std::int32_t place, std::int32_t region)
{
    CutSource cut;
    cut.place = place;
    cut.region = region;
    cut.length = piece.longExtent;
    cut.width = piece.shortExtent;
    cut.bounds = piece.bounds;
    return cut;
}

bool Estimator::pairShowerCut(const FaceSums& face, const layout::LaidTile& piece, const std::string& sku,
                              TileSums& sums, std::int32_t index)
{
    if (!face.surface) return false;
    const std::string& key = face.surface->surface.key;
    const std::size_t facePos = key.find(":face:");
    if (!key.starts_with("shower:") || facePos == std::string::npos || piece.outline.empty()) return false;

    // The middle of the uncut tile, to half a millimetre, marks the same place on every face of the zone.
    double mx = 0.0;
    double my = 0.0;
    for (const geom::Vec2& p : piece.outline) {
        mx += p.x;
        my += p.y;
    }
    mx /= static_cast<double>(piece.outline.size());
    my /= static_cast<double>(piece.outline.size());
    const std::string position = key.substr(0, facePos) + "|" + sku + "|" + integerText(std::llround(2.0 * mx)) +
                                 "|" + integerText(std::llround(2.0 * my));

    const auto found = sums.showerCuts.find(position);
    if (found == sums.showerCuts.end()) {
        sums.showerCuts.emplace(position, index);
        return false;
    }
    const std::int32_t first = found->second;
    sums.sameAs.emplace_back(index, first);
    // The first piece now serves two faces, so it is cut from a whole tile of its own.
    if (const Sku* tile = findSku(catalog, sku)) {
        for (PackItem& item : sums.packable) {
            if (item.index != first) continue;
            item.length = std::max(tile->size[0], tile->size[1]);
            item.width = std::min(tile->size[0], tile->size[1]);
        }
    }
    return true;
}

void Estimator::slotTiles(FaceSums& face, const layout::LayoutResult& result, const layout::LayoutParams& params,
                          const std::vector<std::string>& slots, const std::string& regionLabel)
{
    const bool pack = packingAllowed(params) && settings.packCuts;
    const std::string region = regionLabel.starts_with(", ") ? regionLabel.substr(2) : regionLabel;
    const auto named = std::find(regionNames.begin(), regionNames.end(), region);
    const auto regionIndex = static_cast<std::int32_t>(named - regionNames.begin());
    if (named == regionNames.end()) regionNames.push_back(region);
    std::set<std::int32_t> warnedSlots;
    // Each slot's sums and article, looked up at its first piece.
    std::vector<std::pair<TileSums*, const Sku*>> slotSums(slots.size(), {nullptr, nullptr});
    for (const layout::LaidTile& piece : result.pieces) {
        if (piece.slot < 0 || static_cast<std::size_t>(piece.slot) >= slots.size()) {
            if (warnedSlots.insert(piece.slot).second)
                estimate.warnings.push_back(trArgs("%1%2: не выбрана плитка для слота %3", face.label, regionLabel,
                                                   static_cast<std::int64_t>(piece.slot) + 1));
            continue;
        }
        const std::string& sku = slots[static_cast<std::size_t>(piece.slot)];
        auto& [found, tile] = slotSums[static_cast<std::size_t>(piece.slot)];
        if (!found) {
            found = &tiles[sku];
            tile = findSku(catalog, sku);
        }
        TileSums& sums = *found;
        sums.area += piece.area;
        face.area += piece.area;
        if (tile) adhesiveAndGrout(face, *tile, piece.area, params.joint);
        if (piece.whole) {
            ++sums.whole;
            continue;
        }
        const std::int32_t index = sums.cutCount++;
        if (face.cutPlace < 0) face.cutPlace = addCutPlace(face);
        if (settings.cutMap) sums.pieces.push_back(cutSourceOf(piece, face.cutPlace, regionIndex));
        if (pairShowerCut(face, piece, sku, sums, index)) continue;
        if (pack) {
            sums.packable.push_back({piece.longExtent, piece.shortExtent, index});
        } else {
            ++sums.ownTileCuts;
            sums.ownTileIndices.push_back(index);
        }
    }
}

}  // namespace qor::model
