#pragma once
// Washers, dryers and stack kits in laundry furniture: which niche of a laundry column or counter an
// appliance stands in, which appliances ride on an object when it moves (in its niches or stacked on
// top, transitively), and the fitting that snaps a dropped appliance into the nearest free niche or
// onto the nearest appliance it may stand on.

#include <string>
#include <vector>

namespace qor::model {

struct Asset;
struct Catalog;
struct Object;
struct Room;

/// Where a fitted appliance went: the furniture or appliance it stands in or on, and the niche index
/// (-1 when stacked on an appliance).
struct LaundryHost {
    std::string objectId;
    int niche = -1;
};

/// Whether the asset is a laundry appliance: its kind is "washer", "dryer" or "stack_kit".
bool isLaundryAppliance(const Asset& asset);
/// The index of the niche of the laundry furniture `furniture` whose opening holds the middle of the
/// object's footprint at the niche's floor height (within 30 mm); -1 when none or not laundry furniture.
int laundryStackSlot(const Object& object, const Asset& asset, const Object& furniture, const Asset& furnitureAsset);
/// Ids of the laundry appliances standing in the object's niches or on top of it, and so on upwards;
/// the object itself and the members of its own group are left out.
std::vector<std::string> appliancesRestingOn(const Room& room, const Catalog& catalog, const Object& object);
/// Moves a laundry appliance (position, height and turn) into the nearest free niche it fits, or onto
/// the nearest appliance it may stand on, whose place is closer than `maxDistance` mm to the middle of
/// its footprint; the host goes to *host when given. False, object unchanged, when nothing is near.
bool fitFurnitureToRoom(Object& object, const Room& room, const Catalog& catalog, double maxDistance,
                        LaundryHost* host = nullptr);

}  // namespace qor::model
