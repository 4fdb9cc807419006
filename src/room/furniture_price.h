#pragma once
// Shape and price of a parametric furniture object from its effective options and size alone: the
// front layout, the box parts for drawing, the bill of quantities and the price in kopecks.
// Coordinates are mm in the object's own frame: x from -W/2 (left, seen from the front) to +W/2,
// y from -D (front face) to 0 (back), z up from the object's bottom.

#include <array>
#include <cstdint>
#include <vector>

namespace qor::model {

struct Furniture;
struct FurniturePrices;

/// What a furniture part is made of; the plinth takes the carcass material in the scene.
enum class FurniturePartKind : std::int32_t { Carcass = 0, Front = 1, Mirror = 2, Top = 3, Metal = 4, Plinth = 5 };

/// One door, drawer front, flap or mirror door in the front plane, gaps already taken off.
struct FurnitureFront {
    double x0 = 0.0;
    double x1 = 0.0;
    double z0 = 0.0;
    double z1 = 0.0;
    bool drawer = false;
    char hinge = 0;  ///< 'l' left edge, 'r' right edge, 't' top edge (flap); 0 for drawers

    friend bool operator==(const FurnitureFront&, const FurnitureFront&) = default;
};

/// One axis-aligned box of a furniture object: lower corner, then upper corner.
struct FurniturePart {
    FurniturePartKind kind = FurniturePartKind::Carcass;
    double x0 = 0.0;
    double y0 = 0.0;
    double z0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double z1 = 0.0;

    friend bool operator==(const FurniturePart&, const FurniturePart&) = default;
};

/// The bill of quantities of one furniture object.
struct FurnitureQuantities {
    double carcassM2 = 0.0;
    double frontM2 = 0.0;   ///< fronts other than mirror doors
    double mirrorM2 = 0.0;
    double topM2 = 0.0;
    double profileM = 0.0;  ///< profile handles
    double plinthM = 0.0;
    int drawers = 0;
    int hinges = 0;
    int handles = 0;  ///< bar and knob handles
    int pushLatches = 0;
    bool legs = false;     ///< stands on a set of legs
    bool hanging = false;  ///< hangs on the wall

    friend bool operator==(const FurnitureQuantities&, const FurnitureQuantities&) = default;
};

/// Height of the plinth or legs under the carcass; 0 for hung and laundry furniture.
double furniturePlinthHeight(const Furniture& options);
/// Top of the carcass: H, or H - 20 under a countertop.
double furnitureCarcassTop(const Furniture& options, const std::array<double, 3>& size);
/// Whether the furniture hangs high ("wall" or "box"), which puts its handles low.
bool isUpperFurniture(const Furniture& options);
/// The fronts, bottom to top and left to right.
std::vector<FurnitureFront> furnitureFronts(const Furniture& options, const std::array<double, 3>& size);
/// Hinges a door of this height (mm) needs: 2 up to 900, 3 up to 1500, else 4.
int hingesPerDoor(double height);
/// All box parts: carcass, shelves, countertop, plinth or legs, fronts each followed by its handle.
std::vector<FurniturePart> furnitureParts(const Furniture& options, const std::array<double, 3>& size);
/// The panels, shelves and countertop of a laundry type around its niches; empty for other types.
std::vector<FurniturePart> laundryCounterParts(const Furniture& options, const std::array<double, 3>& size);
/// Board and front areas, lengths and fittings of the object.
FurnitureQuantities furnitureQuantities(const Furniture& options, const std::array<double, 3>& size);
/// The price in kopecks: each area and length line rounded to whole kopecks, fittings, assembly.
std::int64_t furniturePrice(const Furniture& options, const std::array<double, 3>& size, const FurniturePrices& prices);

}  // namespace qor::model
