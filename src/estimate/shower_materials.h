#pragma once
// The consumables a room's shower zones need beyond their tiles: the waterproofing of each zone
// and the mix that forms its slopes, with the fill under a podium.

#include <string>
#include <vector>

namespace qor::model {

struct Room;
struct SalonRules;

/// One consumable of a shower zone for the estimate.
struct ShowerMaterialLine {
    std::string kind;       ///< "waterproofing" or "slope_mix"
    std::string sku;        ///< article from the salon rules
    double quantity = 0.0;  ///< amount of product, kg
    double area = 0.0;      ///< m²: the waterproofed area, or the zone's floor area for slope mix

    friend bool operator==(const ShowerMaterialLine&, const ShowerMaterialLine&) = default;
};

/// The waterproofing and slope-mix lines of the room's shower zones, zone by zone in list order,
/// each zone's waterproofing before its slope mix.
std::vector<ShowerMaterialLine> showerZoneMaterials(const Room& room, const SalonRules& rules);

}  // namespace qor::model
