#pragma once
// The parts of an estimate that each room adds, kept by room content between the estimates of one
// task, such as the two versions of a project a preview compares: a room that did not change adds
// what it added before, so only the cross-room steps (cut packing, lines, totals) are redone for it.

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "estimate/estimate_model.h"
#include "model/deal.h"
#include "model/project_text.h"

namespace qor::model {

struct Catalog;
struct Room;
struct RoomPart;

/// Room parts by room content. The estimates that share it take their faces from one provider
/// that lays by content (LaidRooms); used on one thread.
class EstimateRooms {
public:
    EstimateRooms();
    ~EstimateRooms();
    EstimateRooms(const EstimateRooms&) = delete;
    EstimateRooms& operator=(const EstimateRooms&) = delete;

    /// Drops the kept parts unless they were counted with this catalogue (the same object), these
    /// settings and the deal's frozen prices.
    void useFor(const Catalog& catalog, const EstimateSettings& settings, const Deal& deal);
    /// The kept part of a room of this content, else the one `count` gives, kept.
    const RoomPart& partOf(const Room& room, const std::function<RoomPart()>& count);

private:
    struct Entry {
        KeptTextPtr text;  ///< keeps the key's text alive
        std::unique_ptr<const RoomPart> part;
    };
    const Catalog* catalog_ = nullptr;
    std::optional<EstimateSettings> settings_;
    Deal frozen_;  ///< the frozen prices and rates of the parts' deal; nothing else is kept
    std::unordered_map<const KeptText*, Entry> parts_;
};

}  // namespace qor::model
