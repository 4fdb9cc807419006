#pragma once
// Made-to-order bathroom furniture (its built-in preset assets are in model/furniture_presets.h): the
// default options of each type, the options an object is actually built with, the Russian type
// labels and descriptive titles, the running number of a furniture object in its room and the
// appliance niches of the two laundry types. Sizes are an object's effective width, depth and
// height in mm (`objectSize`).

#include <array>
#include <string>
#include <vector>

#include "model/asset.h"
#include "model/furniture_presets.h"
#include "model/object.h"

namespace qor::model {

struct Catalog;
struct Room;

/// An appliance niche in the object's front plane, mm: x from the centre line (-W/2 at the left seen
/// from the front), z up from the object's bottom.
struct FurnitureNiche {
    double x0 = 0.0;
    double x1 = 0.0;
    double z0 = 0.0;
    double z1 = 0.0;

    friend bool operator==(const FurnitureNiche&, const FurnitureNiche&) = default;
};

/// The default options of a furniture type; an unknown type word gives the vanity's.
Furniture furnitureDefaults(const std::string& type);
/// The options to build, draw and price the object with: its own options completed from the
/// defaults of its type, or the defaults of the type named by the asset id when it has none.
Furniture effectiveFurniture(const Object& object, const Asset& asset);
/// The bottom elevation in mm that furniture of the type gets when it is hung on the wall.
double furnitureDefaultMountHeight(const std::string& type);
/// The translated label of the options' type; the vanity's for an unknown type.
std::string furnitureTypeLabel(const Furniture& options);
/// A descriptive title: type, how it stands, size, fronts, handles, countertop, appliance niches.
std::string furnitureTitle(const Furniture& options, const std::array<double, 3>& size);
/// The 1-based number of the object among the room's furniture objects; 0 when it is not one.
int furnitureNumber(const Room& room, const Catalog& catalog, const Object& object);

/// The height from which a laundry column holds two appliances, mm.
inline constexpr double kLaundryTwoSlotHeight = 2022.0;
/// The width each further appliance niche of a laundry counter takes, mm.
inline constexpr double kLaundryNicheStep = 628.0;

/// Whether the options are of a laundry type ("laundry" or "laundry_counter").
bool isLaundryFurniture(const Furniture& options);
/// Appliance places in a laundry column: 2 from kLaundryTwoSlotHeight, else 1.
int laundryColumnSlots(const std::array<double, 3>& size);
/// The appliance niches of a laundry type, bottom to top or left to right; empty for other types.
std::vector<FurnitureNiche> laundryCounterNiches(const Furniture& options, const std::array<double, 3>& size);
/// Height above the bottom where the fronts start: over the top niche of a laundry column, else H.
double laundryFrontsBase(const Furniture& options, const std::array<double, 3>& size);

}  // namespace qor::model
