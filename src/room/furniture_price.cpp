#include "room/furniture_price.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/salon_rules.h"
#include "room/furniture.h"
#include "room/furniture_boards.h"

namespace qor::model {
namespace {

constexpr double kFrontGap = 1.5;  // taken off every edge of every front
constexpr double kMinFront = 50.0;  // smallest front height and object width that get fronts
constexpr double kMaxDrawerFront = 200.0;

// mm × mm to m², a negative extent counting as none.
double area(double a, double b) { return std::max(a, 0.0) * std::max(b, 0.0) / 1e6; }

void addFront(std::vector<FurnitureFront>& out, double x0, double x1, double z0, double z1, bool drawer, char hinge)
{
    out.push_back({x0 + kFrontGap, x1 - kFrontGap, z0 + kFrontGap, z1 - kFrontGap, drawer, hinge});
}

// A door pair split at the centre line, or one door hinged at the left.
void addDoors(std::vector<FurnitureFront>& out, bool pair, double l, double r, double b, double t)
{
    if (!pair) return addFront(out, l, r, b, t, false, 'l');
    addFront(out, l, 0.0, b, t, false, 'l');
    addFront(out, 0.0, r, b, t, false, 'r');
}

// Salon prices are read from a file, so amounts beyond the int64 range saturate instead of
// overflowing; within the range they are exact.
constexpr std::int64_t kMaxMoney = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinMoney = std::numeric_limits<std::int64_t>::min();

// An amount brought to whole kopecks on its own, halves away from zero.
std::int64_t kopecks(double amount)
{
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(amount)) return 0;
    if (amount >= kLimit) return kMaxMoney;
    if (amount <= -kLimit) return kMinMoney;
    return std::llround(amount);
}

std::int64_t plus(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > kMaxMoney - b) return kMaxMoney;
    if (b < 0 && a < kMinMoney - b) return kMinMoney;
    return a + b;
}

// A piece price times a count of pieces.
std::int64_t times(int count, std::int64_t price)
{
    if (count <= 0) return 0;
    if (price > kMaxMoney / count) return kMaxMoney;
    if (price < kMinMoney / count) return kMinMoney;
    return price * count;
}

// Areas of the laundry panel set: each part counts with its two largest extents.
void laundryAreas(FurnitureQuantities& q, const Furniture& f, const std::array<double, 3>& size)
{
    q.carcassM2 = 0.0;
    q.topM2 = 0.0;
    for (const FurniturePart& p : laundryCounterParts(f, size)) {
        std::array<double, 3> e = {p.x1 - p.x0, p.y1 - p.y0, p.z1 - p.z0};
        std::sort(e.begin(), e.end());
        (p.kind == FurniturePartKind::Top ? q.topM2 : q.carcassM2) += area(e[1], e[2]);
    }
}

void countFront(FurnitureQuantities& q, const Furniture& f, const FurnitureFront& front)
{
    const double a = area(front.x1 - front.x0, front.z1 - front.z0);
    (f.fronts == "mirror" ? q.mirrorM2 : q.frontM2) += a;
    if (front.drawer) ++q.drawers;
    else q.hinges += hingesPerDoor(front.hinge == 't' ? 0.0 : front.z1 - front.z0);
    if (f.handle == "bar" || f.handle == "knob") ++q.handles;
    else if (f.handle == "push") ++q.pushLatches;
    else if (f.handle == "profile") q.profileM += (front.x1 - front.x0) / 1000.0;
}

}  // namespace

double furniturePlinthHeight(const Furniture& options)
{
    if (options.support == "hang" || isLaundryFurniture(options)) return 0.0;
    return std::max(options.plinth, 0.0);
}

double furnitureCarcassTop(const Furniture& options, const std::array<double, 3>& size)
{
    return options.top ? size[2] - kCountertop : size[2];
}

bool isUpperFurniture(const Furniture& options) { return options.type == "wall" || options.type == "box"; }

std::vector<FurnitureFront> furnitureFronts(const Furniture& options, const std::array<double, 3>& size)
{
    const double w = size[0];
    // Outline of the front area: a laundry column's fronts sit between its sides and above its niches
    const double inset = options.type == "laundry" ? 18.0 : 0.0;
    const double l = inset - w / 2;
    const double r = w / 2 - inset;
    const double b = isLaundryFurniture(options) ? laundryFrontsBase(options, size) : furniturePlinthHeight(options);
    const double t = options.type == "laundry_counter" ? b : furnitureCarcassTop(options, size);
    std::vector<FurnitureFront> out;
    if (options.fronts == "open" || !(t - b >= kMinFront) || !(w >= kMinFront)) return out;
    // Split by the kind of fronts
    const std::string& kind = options.fronts;
    const double h = t - b;
    if (kind == "doors2") {
        addDoors(out, true, l, r, b, t);
    } else if (kind == "mirror") {
        addDoors(out, w >= 500.0, l, r, b, t);
    } else if (kind == "drawer") {
        addFront(out, l, r, b, t, true, 0);
    } else if (kind == "drawers2" || kind == "drawers3") {
        const int n = kind == "drawers2" ? 2 : 3;
        for (int i = 0; i < n; ++i) addFront(out, l, r, b + h * i / n, b + h * (i + 1) / n, true, 0);
    } else if (kind == "door_drawer") {
        const double drawerBottom = t - std::min(0.3 * h, kMaxDrawerFront);
        addDoors(out, w >= 600.0, l, r, b, drawerBottom);
        addFront(out, l, r, drawerBottom, t, true, 0);
    } else if (kind == "flap") {
        addFront(out, l, r, b, t, false, 't');
    } else {
        addFront(out, l, r, b, t, false, 'l');
    }
    return out;
}

int hingesPerDoor(double height)
{
    if (height <= 900.0) return 2;
    if (height <= 1500.0) return 3;
    return 4;
}

FurnitureQuantities furnitureQuantities(const Furniture& options, const std::array<double, 3>& size)
{
    const auto [w, depth, height] = size;
    const bool laundry = isLaundryFurniture(options);
    FurnitureQuantities q;
    // Carcass board: shelves, back, bottom and top panel, two sides; countertop
    const double d = carcassDepth(options, depth);
    const double hc = furnitureCarcassTop(options, size) - furniturePlinthHeight(options);
    const int n = std::clamp(options.shelves, 0, kMaxShelves);
    q.carcassM2 = n * area(w, d) + area(w, hc) + 2 * area(w, d) + 2 * area(d, hc);
    if (options.top) q.topM2 = area(w, depth);
    if (laundry) laundryAreas(q, options, size);
    // Fronts with their hinges and handles
    for (const FurnitureFront& front : furnitureFronts(options, size)) countFront(q, options, front);
    // How it stands
    if (options.support != "hang" && !laundry && options.plinth > 0.0) {
        if (options.support == "legs") q.legs = true;
        else if (options.support == "plinth") q.plinthM = w / 1000.0;
    }
    q.hanging = options.support == "hang";
    return q;
}

std::int64_t furniturePrice(const Furniture& options, const std::array<double, 3>& size, const FurniturePrices& prices)
{
    const FurnitureQuantities q = furnitureQuantities(options, size);
    const auto perUnit = [](double quantity, std::int64_t price) {
        return kopecks(quantity * static_cast<double>(price));
    };
    const std::int64_t lines[] = {
        perUnit(q.carcassM2, prices.carcassPerM2), perUnit(q.frontM2, prices.frontPerM2),
        perUnit(q.mirrorM2, prices.mirrorPerM2),   perUnit(q.topM2, prices.topPerM2),
        perUnit(q.profileM, prices.profilePerM),   perUnit(q.plinthM, prices.plinthPerM),
        times(q.drawers, prices.drawer),           times(q.hinges, prices.hinge),
        times(q.handles, prices.handle),           times(q.pushLatches, prices.pushLatch),
        q.legs ? prices.legs : 0,                  q.hanging ? prices.hanging : 0,
        prices.assembly,
    };
    std::int64_t total = 0;
    for (const std::int64_t line : lines) total = plus(total, line);
    return total;
}

}  // namespace qor::model
