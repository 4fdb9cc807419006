// The copy of the project a document issued today is written from, before its prices are frozen.
#include "ui/offer/frozen_prices.h"

#include "desktop/session/session.h"
#include "estimate/estimate.h"
#include "estimate/price_snapshot.h"

namespace qor::ui {

FrozenPrices frozenPrices(desktop::Session& session, const std::string& date)
{
    FrozenPrices frozen{session.project, {}};
    // The settings the tool freezes with: the salon's rules alone.
    model::EstimateSettings settings;
    settings.rules = session.salonRules.rules;
    model::capturePriceSnapshot(frozen.project.deal, session.project, session.catalog, settings, date);
    const model::SurfacesProvider laidFaces = [&session](const model::Room& room)
        -> const std::vector<model::ResolvedSurface>& { return session.surfaces(room); };
    frozen.estimate = model::computeEstimate(frozen.project, session.catalog, session.salonRules, laidFaces);
    return frozen;
}

}  // namespace qor::ui
