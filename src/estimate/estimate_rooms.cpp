#include "estimate/estimate_rooms.h"

#include <utility>

#include "estimate/estimator.h"

namespace qor::model {

EstimateRooms::EstimateRooms() = default;
EstimateRooms::~EstimateRooms() = default;

void EstimateRooms::useFor(const Catalog& catalog, const EstimateSettings& settings, const Deal& deal)
{
    const bool same = catalog_ == &catalog && settings_ == settings && frozen_.prices == deal.prices &&
                      frozen_.works == deal.works && frozen_.furniture == deal.furniture;
    if (same) return;
    parts_.clear();
    catalog_ = &catalog;
    settings_ = settings;
    frozen_.prices = deal.prices;
    frozen_.works = deal.works;
    frozen_.furniture = deal.furniture;
}

const RoomPart& EstimateRooms::partOf(const Room& room, const std::function<RoomPart()>& count)
{
    // Equal rooms get the same kept text, so its address names the content while the entry holds it.
    KeptTextPtr text = roomJsonText(room);
    const auto found = parts_.find(text.get());
    if (found != parts_.end()) return *found->second.part;
    Entry entry{text, std::make_unique<const RoomPart>(count())};
    return *parts_.emplace(text.get(), std::move(entry)).first->second.part;
}

}  // namespace qor::model
