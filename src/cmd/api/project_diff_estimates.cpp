// The estimate part of the project difference: both versions estimated with the salon's rules, their
// summaries, and the warnings the after version brings in. A drag previews edit after edit of one
// version, so the before version's summary is kept from one preview to the next.

#include <cstdint>
#include <optional>
#include <utility>

#include "base/translation.h"
#include "cmd/api/project_diff.h"
#include "cmd/api/project_diff_parts.h"
#include "cmd/api/tool.h"
#include "estimate/estimate.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_rooms.h"
#include "model/project.h"
#include "surface/laid_rooms.h"

namespace qor::cmd::api {
namespace {

/// What the difference reads of one version's estimate.
struct EstimatedVersion {
    EstimateSummary summary;
    std::vector<std::string> warnings;
};

/// The before version of the last preview on this thread with what its estimate gave. Besides the
/// version itself an estimate reads the catalogue, the settings, the deal's frozen prices, the
/// language and the layout inputs, which the thread's room parts are kept for: the kept summary
/// stands while the version is equal and those parts were not dropped for other inputs since.
struct KeptBase {
    std::optional<model::Project> project;
    std::uint64_t inputsChanges = 0;
    EstimatedVersion estimated;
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

}  // namespace

void diffEstimates(const model::Project& before, const model::Project& after, const Context& context,
                   model::LaidRooms& laid, ProjectDiff& diff)
{
    model::EstimateSettings settings;
    settings.rules = context.salonRules;
    settings.cutMap = false;  // the summaries need the lines and totals only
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
        kept.project = before;
    }
    const EstimatedVersion now =
        estimatedVersion(model::computeEstimate(after, *context.catalog, settings, faces, &rooms));
    diff.hasEstimate = true;
    diff.estimateBefore = kept.estimated.summary;
    diff.estimateAfter = now.summary;
    for (const std::string& warning : newItems(kept.estimated.warnings, now.warnings))
        diff.warnings.push_back(trArgs("Смета: %1", warning));
}

}  // namespace qor::cmd::api
