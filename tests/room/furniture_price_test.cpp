/*
 * Checks how furniture options and a size turn into fronts, box-shaped parts, quantities and
 * finally a price in kopecks. The cases start from furnitureDefaults, change a word or two where
 * needed, and compare the results of the layout, parts, quantities and price functions with fixed
 * numbers. Coordinates are millimetres: x is centred on the unit, y runs from minus the depth at
 * the front to 0 at the back, and z rises from 0 at the bottom. No fixture is used, so the tests
 * do not depend on their order.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/salon_rules.h"
#include "room/furniture.h"
#include "room/furniture_price.h"

using namespace qor::model;
using Size = std::array<double, 3>;
using K = FurniturePartKind;

namespace {

constexpr double kEps = 1e-9;

// The furniture is taken by value, so the caller's preset stays unchanged and can be reused for
// the next case. An empty word means "keep what the preset has", so this helper cannot be used to
// clear a word.
Furniture with(Furniture f, const std::string& fronts, const std::string& handle)
{
    if (!fronts.empty()) f.fronts = fronts;
    if (!handle.empty()) f.handle = handle;
    return f;
}

void expectPart(const FurniturePart& actual, const FurniturePart& expected)
{
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_NEAR(actual.x0, expected.x0, kEps);
    EXPECT_NEAR(actual.y0, expected.y0, kEps);
    EXPECT_NEAR(actual.z0, expected.z0, kEps);
    EXPECT_NEAR(actual.x1, expected.x1, kEps);
    EXPECT_NEAR(actual.y1, expected.y1, kEps);
    EXPECT_NEAR(actual.z1, expected.z1, kEps);
}

void expectParts(const std::vector<FurniturePart>& actual, const std::vector<FurniturePart>& expected)
{
    // A failed ASSERT returns from this helper only and the calling test goes on. It has to come
    // before the loop, which indexes both vectors with the same i.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        expectPart(actual[i], expected[i]);
    }
}

// Filtering keeps the build order, so index 0 of the result is the first part of that kind to be
// built. Several tests rely on this to pick out a given handle or leg.
std::vector<FurniturePart> ofKind(const std::vector<FurniturePart>& parts, K kind)
{
    std::vector<FurniturePart> out;
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(out), [&](const auto& p) { return p.kind == kind; });
    return out;
}

// A default FurniturePrices already holds the salon prices, so each of these has to be set to zero
// before a test can look at one or two price lines alone.
FurniturePrices zeroPrices()
{
    FurniturePrices p;
    p.carcassPerM2 = p.frontPerM2 = p.mirrorPerM2 = p.topPerM2 = p.drawer = p.hinge = p.handle = 0;
    p.profilePerM = p.pushLatch = p.legs = p.plinthPerM = p.hanging = p.assembly = 0;
    return p;
}

// A base unit on legs with profile handles and two shelves, 600 × 500 × 900.
Furniture legsWithProfile()
{
    // The preset has three drawers, a plinth of 100 and a countertop, all replaced here. With legs
    // as the support, the plinth value of 120 becomes the leg height.
    Furniture f = with(furnitureDefaults("base"), "doors2", "profile");
    f.support = "legs";
    f.plinth = 120;
    f.top = false;
    f.shelves = 2;
    return f;
}

TEST(FurnitureFronts, LayoutsByKind)
{
    using Fronts = std::vector<FurnitureFront>;
    const Furniture vanity = furnitureDefaults("vanity");
    // The unit is cut into equal slots and each front is 1.5 smaller on all four sides, which
    // leaves 3 between neighbours. Height 500 gives two slots of 250, so the fronts run 1.5 to
    // 248.5 and 251.5 to 498.5.
    EXPECT_EQ(furnitureFronts(vanity, {600, 450, 500}),
              (Fronts{{-298.5, 298.5, 1.5, 248.5, true, 0}, {-298.5, 298.5, 251.5, 498.5, true, 0}}));
    // The drawer takes the top 150 of the height and the doors the 350 below it. A width of 800
    // gets a pair of doors hinged on the outer sides, while 599 gets one door hinged on the left.
    EXPECT_EQ(furnitureFronts(with(vanity, "door_drawer", ""), {800, 450, 500}),
              (Fronts{{-398.5, -1.5, 1.5, 348.5, false, 'l'}, {1.5, 398.5, 1.5, 348.5, false, 'r'},
                      {-398.5, 398.5, 351.5, 498.5, true, 0}}));
    EXPECT_EQ(furnitureFronts(with(vanity, "door_drawer", ""), {599, 450, 500}),
              (Fronts{{-298, 298, 1.5, 348.5, false, 'l'}, {-298, 298, 351.5, 498.5, true, 0}}));
    // Mirror doors become a pair at 500 wide. One millimetre less gives a single door, 499 / 2 -
    // 1.5 = 248 to each side of the centre.
    EXPECT_EQ(furnitureFronts(with(vanity, "mirror", ""), {499, 150, 700}),
              (Fronts{{-248, 248, 1.5, 698.5, false, 'l'}}));
    EXPECT_EQ(furnitureFronts(with(vanity, "mirror", ""), {500, 150, 700}).size(), 2u);
    EXPECT_EQ(furnitureFronts(with(vanity, "flap", ""), {600, 300, 400}),
              (Fronts{{-298.5, 298.5, 1.5, 398.5, false, 't'}}));
    // A fronts word the layout does not know still gives a front: one full-size door hinged on the
    // left.
    EXPECT_EQ(furnitureFronts(with(vanity, "shutters", ""), {600, 300, 400}),
              (Fronts{{-298.5, 298.5, 1.5, 398.5, false, 'l'}}));
    // Drawers share the height between plinth and countertop equally.
    const Fronts base = furnitureFronts(furnitureDefaults("base"), {400, 350, 850});
    ASSERT_EQ(base.size(), 3u);
    EXPECT_NEAR(base[0].z0, 101.5, kEps);
    EXPECT_NEAR(base[2].z1, 828.5, kEps);
    for (const FurnitureFront& f : base) EXPECT_NEAR(f.z1 - f.z0, 730.0 / 3 - 3, kEps);
}

TEST(FurnitureFronts, NoneWhenOpenOrTooSmall)
{
    const Furniture vanity = furnitureDefaults("vanity");
    EXPECT_TRUE(furnitureFronts(with(vanity, "open", ""), {600, 450, 500}).empty());
    EXPECT_TRUE(furnitureFronts(vanity, {49, 450, 500}).empty());
    EXPECT_TRUE(furnitureFronts(vanity, {600, 450, 49}).empty());
    // 50 is the smallest width and height that still gets fronts, and both limits are inclusive.
    // The two drawers then have slots of 25 and fronts 22 high.
    EXPECT_EQ(furnitureFronts(vanity, {50, 450, 50}).size(), 2u);
    EXPECT_TRUE(furnitureFronts(furnitureDefaults("laundry_counter"), {650, 700, 900}).empty());
}

TEST(FurnitureFronts, HingesPerDoorHeight)
{
    // The limits are inclusive: 900 still takes two hinges and 1500 three, and one millimetre more
    // adds a hinge.
    const std::pair<double, int> rows[] = {{0, 2}, {900, 2}, {901, 3}, {1500, 3}, {1501, 4}, {3000, 4}};
    for (const auto& [height, hinges] : rows) EXPECT_EQ(hingesPerDoor(height), hinges) << height;
    // A flap counts as height 0 however tall it is.
    EXPECT_EQ(furnitureQuantities(with(furnitureDefaults("tall"), "flap", ""), {350, 300, 1800}).hinges, 2);
    EXPECT_EQ(furnitureQuantities(furnitureDefaults("tall"), {350, 300, 1800}).hinges, 4);
}

TEST(FurnitureParts, VanityPresetInBuildOrder)
{
    // The carcass is 18 shallower than the unit because the fronts take that depth, so 450 gives
    // 432. Sides, bottom and top are 16 thick and the back is 6. Each front is followed directly
    // by its handle, a bar and two posts. The bar is centred 60 below the drawer's top edge: 248.5
    // - 60 = 188.5, so it spans 182.5 to 194.5.
    expectParts(furnitureParts(furnitureDefaults("vanity"), {600, 450, 500}),
                {
                    {K::Carcass, -300, -432, 0, -284, 0, 500},
                    {K::Carcass, 284, -432, 0, 300, 0, 500},
                    {K::Carcass, -284, -432, 0, 284, 0, 16},
                    {K::Carcass, -284, -432, 484, 284, 0, 500},
                    {K::Carcass, -284, -6, 16, 284, 0, 484},
                    {K::Front, -298.5, -450, 1.5, 298.5, -432, 248.5},
                    {K::Metal, -86, -482, 182.5, 86, -472, 194.5},
                    {K::Metal, -72, -472, 184.5, -64, -450, 192.5},
                    {K::Metal, 64, -472, 184.5, 72, -450, 192.5},
                    {K::Front, -298.5, -450, 251.5, 298.5, -432, 498.5},
                    {K::Metal, -86, -482, 432.5, 86, -472, 444.5},
                    {K::Metal, -72, -472, 434.5, -64, -450, 442.5},
                    {K::Metal, 64, -472, 434.5, 72, -450, 442.5},
                });
}

TEST(FurnitureParts, BaseOnPlinthUnderCountertop)
{
    const auto parts = furnitureParts(furnitureDefaults("base"), {400, 350, 850});
    expectPart(parts[0], {K::Carcass, -200, -332, 100, -184, 0, 830});
    // The countertop covers the full depth of 350, fronts included, while the carcass stops at
    // 332. The plinth fits between the side panels and stands 50 behind the carcass front.
    expectParts(ofKind(parts, K::Top), {{K::Top, -200, -350, 830, 200, 0, 850}});
    expectParts(ofKind(parts, K::Plinth), {{K::Plinth, -184, -282, 0, 184, -30, 100}});
    EXPECT_EQ(ofKind(parts, K::Front).size(), 3u);
}

TEST(FurnitureParts, TallCabinetShelvesAndVerticalBar)
{
    const auto parts = furnitureParts(furnitureDefaults("tall"), {350, 300, 1800});
    const auto carcass = ofKind(parts, K::Carcass);
    ASSERT_EQ(carcass.size(), 9u);
    // Four shelves split the clear height of 1800 - 32 = 1768 into five steps of 353.6. A shelf is
    // centred on its step, so the first one starts at 16 + 353.6 - 8 = 361.6.
    const double bottoms[] = {361.6, 715.2, 1068.8, 1422.4};
    for (int i = 0; i < 4; ++i) expectPart(carcass[5 + i], {K::Carcass, -159, -262, bottoms[i], 159, -6, bottoms[i] + 16});
    const auto fronts = ofKind(parts, K::Front);
    ASSERT_EQ(fronts.size(), 1u);
    EXPECT_NEAR(fronts[0].z1 - fronts[0].z0, 1797, kEps);
    // A tall unit has its bar upright at mid-height, 900, and 40 in from the door edge opposite
    // the hinge: 173.5 - 40 = 133.5 is the centre of the bar.
    expectPart(ofKind(parts, K::Metal)[0], {K::Metal, 127.5, -332, 814, 139.5, -322, 986});
}

TEST(FurnitureParts, HandlePositionsByFrontAndType)
{
    // Knob on a drawer, 60 below its top edge
    expectPart(ofKind(furnitureParts(with(furnitureDefaults("vanity"), "", "knob"), {600, 450, 500}), K::Metal)[0],
               {K::Metal, -12, -476, 176.5, 12, -450, 200.5});
    // Flap: across, a third of the way up but at most 50
    expectPart(ofKind(furnitureParts(with(furnitureDefaults("vanity"), "flap", ""), {600, 450, 500}), K::Metal)[0],
               {K::Metal, -86, -482, 45.5, 86, -472, 57.5});
    // Door of an ordinary unit: near its top, away from the hinge
    expectPart(ofKind(furnitureParts(with(furnitureDefaults("vanity"), "door", ""), {600, 450, 500}), K::Metal)[0],
               {K::Metal, 252.5, -482, 292.5, 264.5, -472, 464.5});
    // Upper cabinet: near the bottom; the right door's handle sits at its left edge
    const auto wall = ofKind(furnitureParts(with(furnitureDefaults("wall"), "", "bar"), {600, 200, 700}), K::Metal);
    // Two doors with a bar and two posts each give six metal parts, so the right door's bar is at
    // index 3. Both bars are centred 120 above the lower edge of the doors: 1.5 + 120 = 121.5.
    ASSERT_EQ(wall.size(), 6u);
    expectPart(wall[0], {K::Metal, -47.5, -232, 35.5, -35.5, -222, 207.5});
    expectPart(wall[3], {K::Metal, 35.5, -232, 35.5, 47.5, -222, 207.5});
    EXPECT_TRUE(ofKind(furnitureParts(furnitureDefaults("wall"), {600, 200, 700}), K::Metal).empty());  // push
}

TEST(FurnitureParts, ProfileHandleTakesAStripOffTheFront)
{
    const auto wall = furnitureParts(with(furnitureDefaults("wall"), "", "profile"), {600, 200, 700});
    const auto fronts = ofKind(wall, K::Front);
    ASSERT_EQ(fronts.size(), 2u);
    // An upper cabinet gives up 22 at the bottom of the front, so it starts at 1.5 + 22 = 23.5.
    // The metal strip fills the space below and also covers the 1.5 gaps at the sides.
    expectPart(fronts[0], {K::Front, -298.5, -200, 23.5, -1.5, -182, 698.5});
    expectParts(ofKind(wall, K::Metal),
                {{K::Metal, -300, -194, 0, 0, -182, 23.5}, {K::Metal, 0, -194, 0, 300, -182, 23.5}});
    // Profile length is counted from the front widths, 2 × 297 = 594, and not from the drawn
    // strips, which add up to 600.
    EXPECT_NEAR(furnitureQuantities(with(furnitureDefaults("wall"), "", "profile"), {600, 200, 700}).profileM, 0.594,
                kEps);

    // Ordinary units lose the strip at the top.
    const auto base = furnitureParts(legsWithProfile(), {600, 500, 900});
    expectPart(ofKind(base, K::Front)[0], {K::Front, -298.5, -500, 121.5, -1.5, -482, 876.5});
    // The four legs come first among the metal parts, so index 4 is the first profile strip.
    expectPart(ofKind(base, K::Metal)[4], {K::Metal, -300, -494, 876.5, 0, -482, 900});
}

TEST(FurnitureParts, LegsAtTheFourCorners)
{
    const auto metal = ofKind(furnitureParts(legsWithProfile(), {600, 500, 900}), K::Metal);
    ASSERT_GE(metal.size(), 4u);
    // Legs are 28 square and centred 45 in from the carcass edges. In depth the carcass is 500 -
    // 18 = 482, so the front pair is centred at -437 and the back pair at -45.
    expectParts(std::vector<FurniturePart>(metal.begin(), metal.begin() + 4),
                {
                    {K::Metal, -269, -451, 0, -241, -423, 120},
                    {K::Metal, -269, -59, 0, -241, -31, 120},
                    {K::Metal, 241, -451, 0, 269, -423, 120},
                    {K::Metal, 241, -59, 0, 269, -31, 120},
                });
    EXPECT_TRUE(ofKind(furnitureParts(legsWithProfile(), {600, 500, 900}), K::Plinth).empty());
}

TEST(FurnitureParts, SmallObjectsAreOneBlock)
{
    const Furniture vanity = furnitureDefaults("vanity");
    // A width or height of 32 is used up by two 16 panels with nothing left between them, so the
    // whole unit is drawn as one block.
    expectParts(furnitureParts(vanity, {32, 450, 500}), {{K::Carcass, -16, -450, 0, 16, 0, 500}});
    expectParts(furnitureParts(vanity, {600, 450, 32}), {{K::Carcass, -300, -450, 0, 300, 0, 32}});
    // Carcass depth 16 still gets panels; 15 is one block although the fronts are still counted.
    const auto deep = furnitureParts(vanity, {600, 34, 500});
    EXPECT_GT(deep.size(), 1u);
    expectPart(deep[0], {K::Carcass, -300, -16, 0, -284, 0, 500});
    expectParts(furnitureParts(vanity, {600, 33, 500}), {{K::Carcass, -300, -33, 0, 300, 0, 500}});
    EXPECT_EQ(furnitureQuantities(vanity, {600, 33, 500}).drawers, 2);
}

TEST(FurnitureParts, SliversAreDropped)
{
    // Three drawer fronts 13.7 mm high cannot give up a 22 mm profile strip: only the strips remain.
    const auto parts = furnitureParts(with(furnitureDefaults("vanity"), "drawers3", "profile"), {600, 450, 50});
    EXPECT_TRUE(ofKind(parts, K::Front).empty());
    EXPECT_EQ(ofKind(parts, K::Metal).size(), 3u);
    EXPECT_EQ(ofKind(parts, K::Carcass).size(), 5u);
}

TEST(FurnitureParts, ShelfCountsAreClamped)
{
    const auto carcassCount = [](Furniture f, int shelves, const Size& size) {
        f.shelves = shelves;
        return ofKind(furnitureParts(f, size), K::Carcass).size();
    };
    // The first number is the fixed panel set and the second the shelves: at most 12 in a cabinet
    // and 6 in a laundry column. Negative counts act as zero.
    EXPECT_EQ(carcassCount(furnitureDefaults("tall"), 20, {350, 300, 1800}), 5u + 12u);
    EXPECT_EQ(carcassCount(furnitureDefaults("tall"), -3, {350, 300, 1800}), 5u);
    EXPECT_EQ(carcassCount(furnitureDefaults("laundry"), 20, {650, 700, 2150}), 6u + 6u);
    EXPECT_EQ(carcassCount(furnitureDefaults("laundry"), -1, {650, 700, 2150}), 6u);
}

TEST(FurnitureParts, LaundryColumnAroundTwoAppliances)
{
    // Panels are 18 thick here and the appliance shelves 22. The lower shelf keeps the full depth
    // of 700. The upper shelf and the top stop at 682, because the doors start at 1783.5 and pass
    // in front of them.
    const std::vector<FurniturePart> panels = {
        {K::Carcass, -325, -700, 0, -307, 0, 2150},  {K::Carcass, 307, -700, 0, 325, 0, 2150},
        {K::Carcass, -307, -682, 2132, 307, 0, 2150}, {K::Carcass, -307, -700, 880, 307, 0, 902},
        {K::Carcass, -307, -682, 1782, 307, 0, 1804}, {K::Carcass, -307, -6, 1804, 307, 0, 2132},
    };
    const Furniture column = furnitureDefaults("laundry");
    // laundryCounterParts gives the panels only. furnitureParts puts the same panels first and
    // then adds the doors, which fit between the sides and do not cover them.
    expectParts(laundryCounterParts(column, {650, 700, 2150}), panels);
    std::vector<FurniturePart> all = panels;
    all.push_back({K::Front, -305.5, -700, 1783.5, -1.5, -682, 2148.5});
    all.push_back({K::Front, 1.5, -700, 1783.5, 305.5, -682, 2148.5});
    expectParts(furnitureParts(column, {650, 700, 2150}), all);
    // Mirror fronts and profile handles keep full, ordinary fronts on a laundry column.
    const auto styled = furnitureParts(with(column, "mirror", "profile"), {650, 700, 2150});
    expectPart(styled[6], all[6]);
    expectPart(styled[7], {K::Metal, -307, -694, 2126.5, 0, -682, 2150});
}

TEST(FurnitureParts, LaundryCounterOverTwoMachines)
{
    const std::vector<FurniturePart> expected = {
        {K::Carcass, -650, -680, 0, -632, 0, 862}, {K::Carcass, 632, -680, 0, 650, 0, 862},
        {K::Carcass, -9, -680, 0, 9, 0, 862},      {K::Carcass, -632, -18, 762, 632, 0, 862},
        {K::Top, -650, -700, 862, 650, 0, 900},
    };
    const Furniture counter = furnitureDefaults("laundry_counter");
    // The counter has no fronts, so both functions return the same list. The panels stop at 862
    // under a top 38 thick, and a rail 100 high joins them at the wall.
    expectParts(laundryCounterParts(counter, {1300, 700, 900}), expected);
    expectParts(furnitureParts(counter, {1300, 700, 900}), expected);
    EXPECT_TRUE(laundryCounterParts(furnitureDefaults("base"), {1300, 700, 900}).empty());
    // Too narrow for its panel set: one block like any other furniture.
    expectParts(furnitureParts(counter, {32, 700, 900}), {{K::Carcass, -16, -700, 0, 16, 0, 900}});
}

TEST(FurnitureQuantities, PresetBillsOfQuantities)
{
    const FurnitureQuantities vanity = furnitureQuantities(furnitureDefaults("vanity"), {600, 450, 500});
    // Area is taken from outer sizes, not from the cut panels: sides 2 × 0.432 × 0.5, top and
    // bottom 2 × 0.6 × 0.432, back 0.6 × 0.5, together 1.2504.
    EXPECT_NEAR(vanity.carcassM2, 1.2504, kEps);
    EXPECT_NEAR(vanity.frontM2, 0.294918, kEps);
    EXPECT_EQ(vanity.drawers, 2);
    EXPECT_EQ(vanity.handles, 2);
    EXPECT_TRUE(vanity.hanging);
    EXPECT_EQ(vanity.mirrorM2 + vanity.topM2 + vanity.profileM + vanity.plinthM, 0.0);
    EXPECT_EQ(vanity.hinges + vanity.pushLatches, 0);
    EXPECT_FALSE(vanity.legs);

    const FurnitureQuantities base = furnitureQuantities(furnitureDefaults("base"), {400, 350, 850});
    EXPECT_NEAR(base.carcassM2, 1.04232, kEps);
    EXPECT_NEAR(base.topM2, 0.14, kEps);
    EXPECT_NEAR(base.plinthM, 0.4, kEps);
    EXPECT_FALSE(base.hanging);

    const FurnitureQuantities counter = furnitureQuantities(furnitureDefaults("laundry_counter"), {1300, 700, 900});
    // Here the real panels are counted: three uprights of 0.68 × 0.862 and the rail of 1.264 × 0.1
    // make 1.88488.
    EXPECT_NEAR(counter.carcassM2, 1.88488, kEps);
    EXPECT_NEAR(counter.topM2, 0.91, kEps);
    EXPECT_EQ(counter.plinthM, 0.0);  // laundry furniture has no plinth of its own

    const FurnitureQuantities mirror = furnitureQuantities(with(furnitureDefaults("wall"), "mirror", ""), {600, 150, 700});
    // Mirror doors are counted as mirror area and leave the front area at zero: 2 × 0.297 × 0.697
    // = 0.414018. A push latch is counted once per door.
    EXPECT_NEAR(mirror.mirrorM2, 0.414018, kEps);
    EXPECT_EQ(mirror.frontM2, 0.0);
    EXPECT_EQ(mirror.hinges, 4);
    EXPECT_EQ(mirror.pushLatches, 2);

    const FurnitureQuantities legs = furnitureQuantities(legsWithProfile(), {600, 500, 900});
    EXPECT_TRUE(legs.legs);
    EXPECT_EQ(legs.plinthM, 0.0);
    EXPECT_NEAR(legs.profileM, 0.594, kEps);
}

TEST(FurniturePrice, KnownAnswersToTheKopeck)
{
    const FurniturePrices prices;  // the salon defaults
    // 400128 carcass + 339156 fronts + 640000 drawers + 140000 handles + 90000 hanging + 250000
    // assembly.
    EXPECT_EQ(furniturePrice(furnitureDefaults("vanity"), {600, 450, 500}, prices), 1859284);
    // 333542 carcass + 329173 fronts + 196000 top + 36000 plinth + 960000 drawers + 210000 handles + assembly
    EXPECT_EQ(furniturePrice(furnitureDefaults("base"), {400, 350, 850}, prices), 2314715);
    // 269568 carcass + 269112 mirrors + 180000 hinges + 80000 latches + 90000 hanging + assembly
    EXPECT_EQ(furniturePrice(with(furnitureDefaults("wall"), "mirror", ""), {600, 150, 700}, prices), 1138680);
    // 760550 carcass + 530769 fronts + 106920 profile + 180000 hinges + 160000 legs + assembly
    EXPECT_EQ(furniturePrice(legsWithProfile(), {600, 500, 900}, prices), 1988239);
}

TEST(FurniturePrice, EachLineIsRoundedOnItsOwnHalvesAwayFromZero)
{
    Furniture f = with(furnitureDefaults("base"), "open", "");
    FurniturePrices prices = zeroPrices();
    prices.plinthPerM = 5;  // 0.5 m → 2.5 kopecks
    prices.topPerM2 = 10;   // 0.25 m² → 2.5 kopecks
    // Each 2.5 becomes 3 before adding, which gives 6. Rounding the sum would give 5, and rounding
    // halves to even would give 4. The negative prices below check that halves move away from zero
    // on that side too.
    EXPECT_EQ(furniturePrice(f, {500, 500, 850}, prices), 6);
    prices.plinthPerM = -5;
    prices.topPerM2 = -10;
    EXPECT_EQ(furniturePrice(f, {500, 500, 850}, prices), -6);
}

TEST(FurniturePrice, HugePricesSaturateInsteadOfOverflowing)
{
    FurniturePrices prices;
    prices.drawer = std::numeric_limits<std::int64_t>::max();
    // Two drawers at the largest price already pass the 64-bit range, and the other lines are
    // added on top. The total must stay at the limit, since signed overflow is undefined in C++.
    EXPECT_EQ(furniturePrice(furnitureDefaults("vanity"), {600, 450, 500}, prices),
              std::numeric_limits<std::int64_t>::max());
    prices = zeroPrices();
    prices.carcassPerM2 = std::numeric_limits<std::int64_t>::min();
    // The area of 1.2504 m² multiplies the lowest price past the lower limit, so the result has to
    // stop at that end as well.
    EXPECT_EQ(furniturePrice(furnitureDefaults("vanity"), {600, 450, 500}, prices),
              std::numeric_limits<std::int64_t>::min());
}

}  // namespace
