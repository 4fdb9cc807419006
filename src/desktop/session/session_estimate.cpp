// The estimate of the open project cached at the document stamp, money texts in the project's
// currency and the count of visible narrow cuts the problem lists add to the estimate's warnings.
#include <utility>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "estimate/estimate.h"
#include "layout/visibility.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {

const model::ProjectEstimate& Session::estimate()
{
    const std::uint64_t stamp = cacheStamp();
    if (estimateCache && estimateCache->version == stamp) return estimateCache->estimate;
    // Rooms are laid through the surface cache, which may start background refines.
    const model::SurfacesProvider laidFaces = [this](const model::Room& room) -> const std::vector<model::ResolvedSurface>& {
        return surfaces(room);
    };
    model::ProjectEstimate computed = model::computeEstimate(project, catalog, salonRules, laidFaces);
    estimateCache = EstimateCache{stamp, std::move(computed)};
    return estimateCache->estimate;
}

std::string Session::formatMoney(std::int64_t amount) const
{
    const std::string& currency = project.currency;
    return formatAmount(amount, currency.empty() || currency == "RUB" ? "₽" : currency);
}

int Session::warningCount()
{
    int count = 0;
    for (const model::Room& room : std::as_const(project.rooms))
        for (const model::ResolvedSurface& face : surfaces(room)) count += model::visibleNarrowCuts(room, catalog, face);
    return count;
}

}  // namespace qor::desktop
