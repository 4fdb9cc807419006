// Small services the views call while they paint and list: grout suggestions and labels memoised
// per catalogue version, the serial of a cached surface list, the sheet colouring switch and the
// emptying of the estimate and sheet caches.
#include <algorithm>
#include <climits>
#include <functional>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "estimate/grout_choice.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {
namespace {

/// Empties both grout caches when the catalogue changed since they were filled.
void refreshGroutCaches(Session& session)
{
    if (session.groutCacheVersion == session.catalogVersion) return;
    session.groutLabelCache.clear();
    session.groutCandidatesCache.clear();
    session.groutCacheVersion = session.catalogVersion;
}

}  // namespace

const std::vector<model::Sku>& Session::groutCandidates(const std::string& tileSkuId, int kind, std::uint64_t count)
{
    refreshGroutCaches(*this);
    const std::string key = tileSkuId + '|' + integerText(kind) + '|' + unsignedText(count);
    if (const auto hit = groutCandidatesCache.find(key); hit != groutCandidatesCache.end()) return hit->second;
    // Copies, so that the cache never points into a catalogue that is later rebuilt.
    std::vector<model::Sku> found;
    if (const model::Sku* tile = model::findSku(catalog, tileSkuId)) {
        const auto groutKind = kind == 1 ? model::GroutKind::Epoxy : model::GroutKind::Cement;
        const int limit = static_cast<int>(std::min<std::uint64_t>(count, INT_MAX));
        for (const model::Sku* grout : model::groutCandidates(catalog, *tile, groutKind, limit)) found.push_back(*grout);
    }
    return groutCandidatesCache.emplace(key, std::move(found)).first->second;
}

std::string Session::groutLabel(const model::SurfaceFinish& finish)
{
    if (!finish.groutSku.empty()) return finish.groutSku;
    refreshGroutCaches(*this);
    // Without a grout of its own the label follows the tile alone.
    const std::string key = finish.skuSlots.empty() ? std::string() : finish.skuSlots.front();
    if (const auto hit = groutLabelCache.find(key); hit != groutLabelCache.end()) return hit->second;
    return groutLabelCache.emplace(key, model::finishGroutSku(catalog, finish)).first->second;
}

std::uint64_t Session::surfaceStamp(const model::ResolvedSurface* surface) const
{
    const std::less<const model::ResolvedSurface*> before;
    for (const auto& [id, laid] : surfaceCache) {
        if (!laid.surfaces || laid.surfaces->empty()) continue;
        const model::ResolvedSurface* first = laid.surfaces->data();
        if (!before(surface, first) && before(surface, first + laid.surfaces->size())) return laid.serial;
    }
    return 0;
}

void Session::setSheetTileColors(bool on)
{
    if (on == sheetTileColors) return;
    sheetTileColors = on;
    resetSheets();
}

void Session::resetEstimate() { estimateCache.reset(); }

}  // namespace qor::desktop
