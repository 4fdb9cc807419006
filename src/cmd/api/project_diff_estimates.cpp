// The estimate part of the project difference: both versions estimated with the salon's rules, their
// summaries, and the warnings the after version brings in. A drag previews edit after edit of one
// version, so the before version's summary is kept from one preview to the next.

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/project_diff.h"
#include "cmd/api/project_diff_parts.h"
#include "cmd/api/tool.h"
#include "estimate/estimate.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_rooms.h"
#include "model/project.h"
#include "model/project_text.h"
#include "model/shared_list.h"
#include "surface/laid_rooms.h"

namespace qor::cmd::api {
namespace {

/// What the difference reads of one version's estimate.
struct EstimatedVersion {
    EstimateSummary summary;
    model::SharedList<std::string> warnings;  ///< shared with the estimate, most with the rooms' faces
};

/// The before version of the last preview on this thread with what its estimate gave. Besides the
/// version itself an estimate reads the catalogue, the settings, the deal's frozen prices, the
/// language and the layout inputs, which the thread's room parts are kept for: the kept summary
/// stands while the version is equal and those parts were not dropped for other inputs since.
struct KeptBase {
    std::optional<model::Project> project;
    std::uint64_t inputsChanges = 0;
    EstimatedVersion estimated;
    std::vector<model::KeptTextPtr> roomTexts;  ///< the kept texts of the version's rooms, in order
};

KeptBase& keptBase()
{
    thread_local KeptBase kept;
    return kept;
}

EstimatedVersion estimatedVersion(const model::ProjectEstimate& estimate)
{
    EstimatedVersion out;
    out.summary.total = estimate.total;
    for (const model::EstimateLine* line : model::tileLines(estimate)) {
        out.summary.tilePieces += line->bought;
        out.summary.tilePacks += line->packs;
        out.summary.tiles.push_back({line->key, line->name, line->bought, line->packs, line->sum - line->discount});
    }
    out.warnings = estimate.warnings;
    return out;
}

/// The kept texts of the after rooms that the difference found unchanged: those of the before
/// rooms of their ids, which the kept base holds, so that their parts are found without comparing
/// their content once more.
std::unordered_map<const model::Room*, model::KeptTextPtr> unchangedTexts(
    const model::Project& before, const model::Project& after, const std::vector<const model::Room*>& changed,
    const std::vector<model::KeptTextPtr>& beforeTexts)
{
    std::unordered_map<std::string_view, std::size_t> firstOfId;
    firstOfId.reserve(before.rooms.size());
    for (std::size_t i = 0; i < before.rooms.size(); ++i) firstOfId.try_emplace(before.rooms[i].id, i);
    const std::unordered_set<const model::Room*> examined(changed.begin(), changed.end());
    std::unordered_map<const model::Room*, model::KeptTextPtr> texts;
    texts.reserve(after.rooms.size());
    for (const model::Room& room : after.rooms) {
        if (examined.contains(&room)) continue;
        const auto found = firstOfId.find(room.id);
        if (found != firstOfId.end()) texts.emplace(&room, beforeTexts[found->second]);
    }
    return texts;
}

}  // namespace

void diffEstimates(const model::Project& before, const model::Project& after, const Context& context,
                   model::LaidRooms& laid, const std::vector<const model::Room*>& changed, ProjectDiff& diff)
{
    model::EstimateSettings settings;
    settings.rules = context.salonRules;
    // The summaries need the lines and totals only: no cut list, no shares of the rooms.
    settings.cutMap = false;
    settings.tileShares = false;
    const model::SurfacesProvider faces = [&laid](const model::Room& room) -> const auto& {
        return laid.facesOnce(room);
    };
    // The parts of rooms are kept on this thread from one preview to the next: rooms the versions
    // share are counted once, and a room is laid only when its part is counted (the changed ones
    // are kept from the face comparison).
    model::EstimateRooms& rooms = model::threadEstimateRooms();
    KeptBase& kept = keptBase();
    const bool keptHolds = kept.project && kept.inputsChanges == rooms.inputsChanges() &&
                           rooms.countedWith(*context.catalog, settings, before.deal) && *kept.project == before;
    if (!keptHolds) {
        kept.project.reset();
        kept.estimated = estimatedVersion(model::computeEstimate(before, *context.catalog, settings, faces, &rooms));
        kept.inputsChanges = rooms.inputsChanges();
        kept.roomTexts.clear();
        for (const model::Room& room : before.rooms) kept.roomTexts.push_back(model::roomJsonText(room));
        kept.project = before;
    }
    // The texts name rooms of the after version by address, so they stand for its estimate only.
    rooms.knownTexts(unchangedTexts(before, after, changed, kept.roomTexts));
    struct Forget {
        model::EstimateRooms& rooms;
        ~Forget() { rooms.knownTexts({}); }
    } forget{rooms};
    const EstimatedVersion now =
        estimatedVersion(model::computeEstimate(after, *context.catalog, settings, faces, &rooms));
    diff.hasEstimate = true;
    diff.estimateBefore = kept.estimated.summary;
    diff.estimateAfter = now.summary;
    for (const std::string& warning : newItems(kept.estimated.warnings, now.warnings))
        diff.warnings.push_back(trArgs("Смета: %1", warning));
}

}  // namespace qor::cmd::api
