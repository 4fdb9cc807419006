#include "estimate/estimate_rooms.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "base/translation.h"
#include "estimate/estimator.h"
#include "layout/search_cache.h"

namespace qor::model {

namespace {

/// Parts no estimate among this many last ones used are dropped: a preview's before and after
/// versions and the version an undo returns to stay.
constexpr std::uint64_t kKeptEstimates = 3;

}  // namespace

EstimateRooms& threadEstimateRooms()
{
    thread_local EstimateRooms rooms;
    return rooms;
}

EstimateRooms::EstimateRooms() = default;
EstimateRooms::~EstimateRooms() = default;

bool EstimateRooms::countedWith(const Catalog& catalog, const EstimateSettings& settings, const Deal& deal) const
{
    return catalog_ && settings_ == settings && frozen_.prices == deal.prices && frozen_.works == deal.works &&
           frozen_.furniture == deal.furniture && language_ == currentLanguage() &&
           generation_ == layout::layoutInputsGeneration() && *catalog_ == catalog;
}

void EstimateRooms::useFor(const Catalog& catalog, const EstimateSettings& settings, const Deal& deal)
{
    ++estimates_;
    if (!countedWith(catalog, settings, deal)) {
        parts_.clear();
        pass_.reset();
        packings_.clear();
        ++inputsChanges_;
        // The generation is read before any face is laid, so a search finishing meanwhile drops
        // these parts at the next estimate.
        generation_ = layout::layoutInputsGeneration();
        catalog_ = catalog;
        settings_ = settings;
        frozen_.prices = deal.prices;
        frozen_.works = deal.works;
        frozen_.furniture = deal.furniture;
        language_ = currentLanguage();
        return;
    }
    // A part the kept pass holds stays: the pass may be found by its room records, which does not
    // look its parts up, and the next edit of one room then needs the parts of the others.
    for (auto it = parts_.begin(); it != parts_.end();) {
        const bool old = it->second.used + kKeptEstimates <= estimates_ && it->second.part.use_count() == 1;
        it = old ? parts_.erase(it) : std::next(it);
    }
}

std::shared_ptr<const RoomPart> EstimateRooms::partOf(const Room& room, const std::function<RoomPart()>& count)
{
    // Equal rooms get the same kept text, so its address names the content while the entry holds it.
    const auto known = known_.find(&room);
    KeptTextPtr text = known != known_.end() ? known->second : roomJsonText(room);
    const auto found = parts_.find(text.get());
    if (found != parts_.end()) {
        found->second.used = estimates_;
        return found->second.part;
    }
    Entry entry{text, std::make_shared<const RoomPart>(count()), estimates_};
    return parts_.emplace(text.get(), std::move(entry)).first->second.part;
}

std::shared_ptr<RoomsPass> EstimateRooms::passOf(const std::vector<std::shared_ptr<const RoomPart>>& parts)
{
    // The pass holds its parts, so a part of the same address is the same part.
    return pass_ && pass_->parts == parts ? pass_ : nullptr;
}

std::shared_ptr<RoomsPass> EstimateRooms::passOf(const RoomList& rooms)
{
    if (!pass_ || pass_->records.size() != rooms.size()) return nullptr;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (!rooms.isRecord(i, pass_->records[i])) return nullptr;
    return pass_;
}

std::shared_ptr<const layout::PackResult> EstimateRooms::packed(const std::string& sku,
                                                                const std::vector<PackItem>& pieces, double tileWidth,
                                                                double tileHeight, const layout::PackOptions& options)
{
    // A preview packs the before and after versions of an article in turn, so two are kept.
    std::vector<Packing>& kept = packings_[sku];
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Packing& p = kept[i];
        if (p.tileWidth != tileWidth || p.tileHeight != tileHeight || p.options.kerf != options.kerf ||
            p.options.minFree != options.minFree || p.pieces != pieces)
            continue;
        std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return kept.front().result;
    }
    // An edit changes the pieces of one room, so the order of the latest packing is mostly kept.
    std::vector<std::uint32_t> order = kept.empty()
                                           ? layout::packingOrder(pieces)
                                           : layout::packingOrderFrom(kept.front().pieces, kept.front().order, pieces);
    auto result = std::make_shared<const layout::PackResult>(
        layout::packCutPieces(pieces, order, tileWidth, tileHeight, options));
    // The packing dropped lends its list to the new one, which takes the front: an article's lists
    // are about the same size from edit to edit, so the copy needs no new memory.
    if (kept.size() < 2) kept.emplace_back();
    std::rotate(kept.begin(), kept.end() - 1, kept.end());
    Packing& packing = kept.front();
    packing.pieces.assign(pieces.begin(), pieces.end());
    packing.order = std::move(order);
    packing.tileWidth = tileWidth;
    packing.tileHeight = tileHeight;
    packing.options = options;
    packing.result = std::move(result);
    return packing.result;
}

}  // namespace qor::model
