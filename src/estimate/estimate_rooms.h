#pragma once
// The parts of an estimate that each room adds, kept by room content between estimates, such as the
// two versions of a project a preview compares and the previews that follow: a room that did not
// change adds what it added before, so only the cross-room steps (lines, totals) are redone for it,
// and the cuts of an article are packed again only when they changed. The rooms' parts merged in
// order are kept too, with what the lines derive from them alone, so an estimate of the same rooms
// (an edit of the deal, an undo) redoes only the lines and totals that the deal can change.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "estimate/estimate_model.h"
#include "layout/cut_packing.h"
#include "model/catalog.h"
#include "model/deal.h"
#include "model/project_text.h"

namespace qor::model {

struct Room;
struct RoomPart;
struct RoomsPass;

/// Room parts by room content, and room passes by their parts in order. The estimates that share
/// it take their faces from providers that lay a room as resolvedSurfacesOf does; used on one thread.
class EstimateRooms {
public:
    EstimateRooms();
    ~EstimateRooms();
    EstimateRooms(const EstimateRooms&) = delete;
    EstimateRooms& operator=(const EstimateRooms&) = delete;

    /// Starts an estimate: drops the kept parts unless they were counted with an equal catalogue,
    /// equal settings, the deal's frozen prices, the same interface language and the layout inputs
    /// of the same generation, and those no estimate of the last few used.
    void useFor(const Catalog& catalog, const EstimateSettings& settings, const Deal& deal);
    /// Whether the kept parts were counted with these inputs.
    bool countedWith(const Catalog& catalog, const EstimateSettings& settings, const Deal& deal) const;
    /// How many times useFor dropped the kept parts for other inputs: a result kept beside the parts
    /// was counted with the inputs of now while this stays the number it was kept at.
    std::uint64_t inputsChanges() const { return inputsChanges_; }
    /// The kept part of a room of this content, else the one `count` gives, kept.
    std::shared_ptr<const RoomPart> partOf(const Room& room, const std::function<RoomPart()>& count);
    /// The room pass kept for these parts in this order, else null.
    std::shared_ptr<RoomsPass> passOf(const std::vector<std::shared_ptr<const RoomPart>>& parts);
    /// The room pass kept for rooms that are these very records, else null: records are never
    /// changed while the pass holds them, so their parts are those of the pass.
    std::shared_ptr<RoomsPass> passOf(const RoomList& rooms);
    /// Keeps the room pass of an estimate for the estimates that follow with the same parts. One
    /// pass is kept: the estimates of one version (its deal edits, a preview and the call) share it.
    void keepPass(std::shared_ptr<RoomsPass> pass) { pass_ = std::move(pass); }
    /// Drops the kept pass, before an estimate of other parts collects its own: the sums it frees
    /// are about the size the new ones take, so their memory serves again, still warm.
    void dropPass() { pass_.reset(); }
    /// Rooms whose kept text the caller already holds, by address, for the estimates until the
    /// next call: partOf takes a listed room's text from here instead of looking its content up.
    /// Each text must be roomJsonText of a room with the listed room's JSON text.
    void knownTexts(std::unordered_map<const Room*, KeptTextPtr> texts) { known_ = std::move(texts); }
    /// packCutPieces of the article's pieces, kept from the last two packings of the article.
    std::shared_ptr<const layout::PackResult> packed(const std::string& sku, const std::vector<PackItem>& pieces,
                                                     double tileWidth, double tileHeight,
                                                     const layout::PackOptions& options);

private:
    struct Entry {
        KeptTextPtr text;  ///< keeps the key's text alive
        std::shared_ptr<const RoomPart> part;
        std::uint64_t used = 0;  ///< the estimate that used it last
    };
    std::optional<Catalog> catalog_;
    EstimateSettings settings_;
    Deal frozen_;  ///< the frozen prices and rates of the parts' deal; nothing else is kept
    std::string language_;
    std::uint64_t generation_ = 0;
    std::uint64_t estimates_ = 0;
    std::uint64_t inputsChanges_ = 0;
    std::unordered_map<const KeptText*, Entry> parts_;
    std::unordered_map<const Room*, KeptTextPtr> known_;
    std::shared_ptr<RoomsPass> pass_;

    struct Packing {
        std::vector<PackItem> pieces;
        std::vector<std::uint32_t> order;  ///< the pieces' packing order
        double tileWidth = 0.0;
        double tileHeight = 0.0;
        layout::PackOptions options;
        std::shared_ptr<const layout::PackResult> result;
    };
    std::unordered_map<std::string, std::vector<Packing>> packings_;  ///< by article, the latest first
};

/// The parts kept on the calling thread for the estimates of tool calls and previews, which follow
/// each other over the edits of one project.
EstimateRooms& threadEstimateRooms();

}  // namespace qor::model
