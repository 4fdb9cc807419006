/*
 * Binds one estimate computation to its inputs and accumulates consumables per kind and article.
 */
#include "estimate/estimator.h"

namespace qor::model {

// The project, catalog and settings are kept as references, so they must outlive the estimator.
Estimator::Estimator(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                     SurfacesProvider surfaces, EstimateRooms* rooms)
    : project(project),
      catalog(catalog),
      settings(settings),
      rules(settings.rules),
      surfaces(std::move(surfaces)),
      rooms(rooms)
{
}

void Estimator::addConsumable(const std::string& kind, const std::string& sku, double kg, double m2)
{
    // Repeated calls with one key add up: 2 kg, then 3 kg, gives 5 kg.
    const std::string key = kind + "|" + sku;
    consumableKg[key] += kg;
    consumableM2[key] += m2;
    consumableKind[key] = kind;
}

}  // namespace qor::model
