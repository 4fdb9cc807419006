#include <algorithm>

#include "room/furniture.h"
#include "room/furniture_boards.h"
#include "room/furniture_price.h"

namespace qor::model {
namespace {

using Kind = FurniturePartKind;

constexpr double kBoard = 16.0;  // sides, bottom, top panel and shelves
constexpr double kBack = 6.0;
constexpr double kShelfSetBack = 20.0;
constexpr double kMinPanelled = 33.0;  // smallest width and carcass height built of panels
constexpr double kProfileStrip = 22.0;
constexpr double kLaundryShelf = 22.0;  // over each appliance niche
constexpr double kCounterSetBack = 20.0;
constexpr double kCounterRail = 100.0;
constexpr int kMaxLaundryShelves = 6;

// Parts in the order they are made; a sliver thinner than 0.1 mm on any axis is left out.
struct PartList {
    std::vector<FurniturePart> parts;

    void add(Kind kind, double x0, double x1, double y0, double y1, double z0, double z1)
    {
        constexpr double kMinExtent = 0.1;
        if (!(x1 - x0 >= kMinExtent) || !(y1 - y0 >= kMinExtent) || !(z1 - z0 >= kMinExtent)) return;
        parts.push_back({kind, x0, y0, z0, x1, y1, z1});
    }
};

// Where a bar or knob sits on its front and whether it runs across.
struct HandleSpot {
    double xc = 0.0;
    double zc = 0.0;
    bool horizontal = false;
};

HandleSpot handleSpot(const Furniture& f, const FurnitureFront& fr)
{
    const double h = fr.z1 - fr.z0;
    const double xm = (fr.x0 + fr.x1) / 2;
    if (fr.drawer) return {xm, fr.z1 - std::min(h / 2, 60.0), true};
    if (fr.hinge == 't') return {xm, fr.z0 + std::min(h / 3, 50.0), true};
    // Doors: on the edge away from the hinges, at a height one reaches comfortably
    const double xc = fr.hinge == 'r' ? fr.x0 + 40.0 : fr.x1 - 40.0;
    if (f.type == "tall") return {xc, fr.z0 + h / 2, false};
    if (isUpperFurniture(f)) return {xc, fr.z0 + std::min(h / 3, 120.0), false};
    return {xc, fr.z1 - std::min(h / 3, 120.0), false};
}

// The metal parts of the handle of one front whose face is at y = yf.
void addHandle(PartList& out, const Furniture& f, const FurnitureFront& fr, double yf)
{
    if (f.handle == "profile") {
        const bool upper = isUpperFurniture(f);
        out.add(Kind::Metal, fr.x0 - 1.5, fr.x1 + 1.5, yf + 6.0, yf + 18.0, upper ? fr.z0 - 1.5 : fr.z1 - kProfileStrip,
                upper ? fr.z0 + kProfileStrip : fr.z1 + 1.5);
        return;
    }
    if (f.handle != "bar" && f.handle != "knob") return;
    const HandleSpot s = handleSpot(f, fr);
    if (f.handle == "knob") {
        out.add(Kind::Metal, s.xc - 12.0, s.xc + 12.0, yf - 26.0, yf, s.zc - 12.0, s.zc + 12.0);
        return;
    }
    // A bar on two posts set in from its ends
    const double l = std::min(0.6 * (s.horizontal ? fr.x1 - fr.x0 : fr.z1 - fr.z0), 160.0) / 2;
    const double lx = s.horizontal ? l : 0.0;
    const double lz = s.horizontal ? 0.0 : l;
    out.add(Kind::Metal, s.xc - lx - 6.0, s.xc + lx + 6.0, yf - 32.0, yf - 22.0, s.zc - lz - 6.0, s.zc + lz + 6.0);
    for (const double side : {-0.85, 0.85}) {
        const double tx = s.xc + side * lx;
        const double tz = s.zc + side * lz;
        out.add(Kind::Metal, tx - 4.0, tx + 4.0, yf - 22.0, yf, tz - 4.0, tz + 4.0);
    }
}

// The carcass, shelves, countertop and what it stands on of every type but the laundry ones.
void addCarcass(PartList& out, const Furniture& f, const std::array<double, 3>& size, double d)
{
    const auto [w, depth, height] = size;
    const double p = furniturePlinthHeight(f);
    const double g = furnitureCarcassTop(f, size);
    const double xl = -w / 2 + kBoard;
    const double xr = w / 2 - kBoard;
    // Sides, bottom, top panel, back
    out.add(Kind::Carcass, -w / 2, xl, -d, 0.0, p, g);
    out.add(Kind::Carcass, xr, w / 2, -d, 0.0, p, g);
    out.add(Kind::Carcass, xl, xr, -d, 0.0, p, p + kBoard);
    out.add(Kind::Carcass, xl, xr, -d, 0.0, g - kBoard, g);
    out.add(Kind::Carcass, xl, xr, -kBack, 0.0, p + kBoard, g - kBoard);
    // Shelves centred at an equal division of the inner height
    const int n = std::clamp(f.shelves, 0, kMaxShelves);
    for (int i = 1; i <= n; ++i) {
        const double s = p + kBoard / 2 + i * (g - p - 2 * kBoard) / (n + 1);
        out.add(Kind::Carcass, xl, xr, kShelfSetBack - d, -kBack, s, s + kBoard);
    }
    // Countertop over carcass and fronts
    if (f.top) out.add(Kind::Top, -w / 2, w / 2, -depth, 0.0, height - kCountertop, height);
    // Plinth board or four legs
    if (f.support == "plinth" && p > 0.0) {
        out.add(Kind::Plinth, xl, xr, 50.0 - d, -30.0, 0.0, p);
    } else if (f.support == "legs" && p > 0.0) {
        for (const double x : {-w / 2 + 45.0, w / 2 - 45.0})
            for (const double y : {45.0 - d, -45.0}) out.add(Kind::Metal, x - 14.0, x + 14.0, y - 14.0, y + 14.0, 0.0, p);
    }
}

// Every front with its handle; a profile handle takes its strip off the front.
void addFronts(PartList& out, const Furniture& f, const std::array<double, 3>& size, double d, bool laundry)
{
    const double depth = size[1];
    const bool profile = !laundry && f.handle == "profile";
    const Kind kind = !laundry && f.fronts == "mirror" ? Kind::Mirror : Kind::Front;
    const bool upper = isUpperFurniture(f);
    for (const FurnitureFront& fr : furnitureFronts(f, size)) {
        const double z0 = profile && upper ? fr.z0 + kProfileStrip : fr.z0;
        const double z1 = profile && !upper ? fr.z1 - kProfileStrip : fr.z1;
        out.add(kind, fr.x0, fr.x1, -depth, -d, z0, z1);
        addHandle(out, f, fr, -depth);
    }
}

void addLaundryColumn(PartList& out, const Furniture& f, const std::array<double, 3>& size)
{
    const auto [w, depth, height] = size;
    const double d = carcassDepth(f, depth);
    const double c = -w / 2 + kLaundryPanel;
    const double e = w / 2 - kLaundryPanel;
    // Full-depth sides and the top panel
    out.add(Kind::Carcass, -w / 2, c, -depth, 0.0, 0.0, height);
    out.add(Kind::Carcass, e, w / 2, -depth, 0.0, 0.0, height);
    out.add(Kind::Carcass, c, e, -d, 0.0, height - kLaundryPanel, height);
    // A shelf over each niche; the fronts cover the edge of the uppermost
    const std::vector<FurnitureNiche> niches = laundryCounterNiches(f, size);
    for (std::size_t i = 0; i < niches.size(); ++i) {
        const double shelfDepth = i + 1 == niches.size() ? d : depth;
        out.add(Kind::Carcass, c, e, -shelfDepth, 0.0, niches[i].z1, niches[i].z1 + kLaundryShelf);
    }
    // The cupboard above the appliances: back and shelves
    const double r = laundryFrontsBase(f, size) + kLaundryShelf;
    const double o = height - kLaundryPanel;
    if (!(o - r > kLaundryPanel)) return;
    out.add(Kind::Carcass, c, e, -kBack, 0.0, r, o);
    const int n = std::clamp(f.shelves, 0, kMaxLaundryShelves);
    for (int i = 1; i <= n; ++i) {
        const double v = r - kLaundryPanel / 2 + i * (o - r) / (n + 1);
        out.add(Kind::Carcass, c, e, kShelfSetBack - d, -kBack, v, v + kLaundryPanel);
    }
}

void addLaundryCounter(PartList& out, const Furniture& f, const std::array<double, 3>& size)
{
    const auto [w, depth, height] = size;
    const double k = height - kCounterTop;
    const double y0 = -(depth - kCounterSetBack);
    const double c = -w / 2 + kLaundryPanel;
    const double e = w / 2 - kLaundryPanel;
    // Sides and a divider at the left edge of every niche but the first
    out.add(Kind::Carcass, -w / 2, c, y0, 0.0, 0.0, k);
    out.add(Kind::Carcass, e, w / 2, y0, 0.0, 0.0, k);
    const std::vector<FurnitureNiche> niches = laundryCounterNiches(f, size);
    for (std::size_t i = 1; i < niches.size(); ++i)
        out.add(Kind::Carcass, niches[i].x0 - kLaundryPanel, niches[i].x0, y0, 0.0, 0.0, k);
    // Back rail under the countertop, then the countertop
    out.add(Kind::Carcass, c, e, -kLaundryPanel, 0.0, k - kCounterRail, k);
    out.add(Kind::Top, -w / 2, w / 2, -depth, 0.0, k, height);
}

}  // namespace

std::vector<FurniturePart> laundryCounterParts(const Furniture& options, const std::array<double, 3>& size)
{
    PartList out;
    if (options.type == "laundry") addLaundryColumn(out, options, size);
    else if (options.type == "laundry_counter") addLaundryCounter(out, options, size);
    return out.parts;
}

std::vector<FurniturePart> furnitureParts(const Furniture& options, const std::array<double, 3>& size)
{
    const auto [w, depth, height] = size;
    const double d = carcassDepth(options, depth);
    PartList out;
    // Laundry types large enough for their panel set
    if (isLaundryFurniture(options) && w > kMinPanelled && height > kMinPanelled) {
        out.parts = laundryCounterParts(options, size);
        addFronts(out, options, size, d, true);
        return out.parts;
    }
    // Too small for panels: one block of the whole size
    const double carcassHeight = furnitureCarcassTop(options, size) - furniturePlinthHeight(options);
    if (!(w >= kMinPanelled) || !(d >= kBoard) || !(carcassHeight >= kMinPanelled)) {
        out.add(Kind::Carcass, -w / 2, w / 2, -depth, 0.0, 0.0, height);
        return out.parts;
    }
    addCarcass(out, options, size, d);
    addFronts(out, options, size, d, false);
    return out.parts;
}

}  // namespace qor::model
