#include "room/laundry_fit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"
#include "room/clearance.h"

using namespace qor::model;

namespace {

Asset appliance(const std::string& id, const std::string& kind, double w, double d, double h)
{
    Asset a;
    a.id = id;
    a.name = id;
    a.kind = kind;
    a.size = {w, d, h};
    return a;
}

// Washers and dryers of 600 × 600 × 850, a 400 mm high dryer, a stack kit and a 2 mm too wide washer;
// laundry furniture comes from the built-in presets.
Catalog laundryFitCatalog()
{
    Catalog c;
    for (const Asset& a : {appliance("washer", "washer", 600, 600, 850), appliance("dryer", "dryer", 600, 600, 850),
                           appliance("kit", "stack_kit", 600, 600, 20), appliance("wide", "washer", 616, 600, 850),
                           appliance("box", "cabinet", 600, 600, 850)})
        c.assets[a.id] = a;
    return c;
}

// Unturned, the object's back runs along y = 2000 (the far wall) and it faces -y.
Object laundryFitPlaced(const std::string& id, const std::string& asset, double x, double y, double z = 0.0, double rot = 0.0)
{
    Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {x, y, z};
    o.rot = rot;
    return o;
}

Room room(std::vector<Object> objects)
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    r.objects = std::move(objects);
    return r;
}

// A counter 1300 wide: two niches 623 wide, centred at x -320.5 and +320.5 of its axis.
Object wideCounter(double x)
{
    Object o = laundryFitPlaced("counter", "furniture.laundry_counter", x, 2000);
    o.size = {1300, 700, 900};
    return o;
}

TEST(LaundryFit, AppliancesAreWashersDryersAndStackKits)
{
    const Catalog c = laundryFitCatalog();
    EXPECT_TRUE(isLaundryAppliance(*c.findAsset("washer")));
    EXPECT_TRUE(isLaundryAppliance(*c.findAsset("dryer")));
    EXPECT_TRUE(isLaundryAppliance(*c.findAsset("kit")));
    EXPECT_FALSE(isLaundryAppliance(*c.findAsset("box")));
    EXPECT_FALSE(isLaundryAppliance(*c.findAsset("furniture.laundry_counter")));
}

TEST(LaundryFit, WasherSnapsIntoTheCounterNicheFrontFlush)
{
    const Catalog c = laundryFitCatalog();
    const Room r = room({laundryFitPlaced("counter", "furniture.laundry_counter", 1500, 2000)});
    Object w = laundryFitPlaced("w", "washer", 1650, 1850, 120, 30);
    LaundryHost host;
    ASSERT_TRUE(fitFurnitureToRoom(w, r, c, 350, &host));
    // The 700 deep counter holds the 600 deep washer with the fronts in line: its back 100 mm in.
    EXPECT_DOUBLE_EQ(w.pos[0], 1500);
    EXPECT_DOUBLE_EQ(w.pos[1], 1900);
    EXPECT_DOUBLE_EQ(w.pos[2], 0);
    EXPECT_DOUBLE_EQ(w.rot, 0);
    EXPECT_EQ(host.objectId, "counter");
    EXPECT_EQ(host.niche, 0);
    EXPECT_EQ(laundryStackSlot(w, *c.findAsset("washer"), r.objects[0], *c.findAsset("furniture.laundry_counter")), 0);

    // The fitted washer stands in the niche, so the counter raises no collision.
    Room after = r;
    after.objects.push_back(w);
    EXPECT_TRUE(checkClearances(after, c).empty());
}

TEST(LaundryFit, NothingWithinReachLeavesTheObjectAlone)
{
    const Catalog c = laundryFitCatalog();
    const Room r = room({laundryFitPlaced("counter", "furniture.laundry_counter", 1500, 2000)});
    // The niche place's middle is at (1500, 1600): 350 mm away is not closer than 350.
    for (const Object& start : {laundryFitPlaced("w", "washer", 1500, 1550), laundryFitPlaced("w", "wide", 1500, 1900),
                                laundryFitPlaced("w", "box", 1500, 1900), laundryFitPlaced("w", "missing", 1500, 1900)}) {
        Object w = start;
        EXPECT_FALSE(fitFurnitureToRoom(w, r, c, 350)) << start.asset;
        EXPECT_EQ(w, start);
    }
    Object w = laundryFitPlaced("w", "washer", 1500, 1551);
    EXPECT_TRUE(fitFurnitureToRoom(w, r, c, 350));
}

TEST(LaundryFit, TakenNicheIsSkippedAndTheFirstOfEqualPlacesWins)
{
    const Catalog c = laundryFitCatalog();
    Object w = laundryFitPlaced("w", "washer", 1500, 1900);
    Room r = room({wideCounter(1500)});
    ASSERT_TRUE(fitFurnitureToRoom(w, r, c, 350));
    EXPECT_DOUBLE_EQ(w.pos[0], 1179.5);

    r.objects.push_back(w);
    Object second = laundryFitPlaced("w2", "washer", 1500, 1900);
    LaundryHost host;
    ASSERT_TRUE(fitFurnitureToRoom(second, r, c, 350, &host));
    EXPECT_DOUBLE_EQ(second.pos[0], 1820.5);
    EXPECT_EQ(host.niche, 1);

    // The washer already in a niche may move within it: its own place does not count as taken.
    Object again = r.objects[1];
    again.pos[0] += 80;
    ASSERT_TRUE(fitFurnitureToRoom(again, r, c, 350));
    EXPECT_DOUBLE_EQ(again.pos[0], 1179.5);
}

TEST(LaundryFit, ColumnTakesTheDryerInItsUpperNiche)
{
    const Catalog c = laundryFitCatalog();
    // The built-in column is 2150 high: niches at z 0 and 902.
    Room r = room({laundryFitPlaced("column", "furniture.laundry", 1000, 2000), laundryFitPlaced("w", "washer", 1000, 1900)});
    Object d = laundryFitPlaced("d", "dryer", 1100, 1850, 0, 10);
    LaundryHost host;
    ASSERT_TRUE(fitFurnitureToRoom(d, r, c, 350, &host));
    EXPECT_EQ(host.objectId, "column");
    EXPECT_EQ(host.niche, 1);
    EXPECT_DOUBLE_EQ(d.pos[2], 902);
    EXPECT_DOUBLE_EQ(d.rot, 0);
}

TEST(LaundryFit, StacksByKindOnAFreeTopOutsideNiches)
{
    const Catalog c = laundryFitCatalog();
    // Turned to face +x: the washer covers x 1000…1600, y 1200…1800, its middle at (1300, 1500).
    const Object washer = laundryFitPlaced("w", "washer", 1000, 1500, 0, 90);
    Object d = laundryFitPlaced("d", "dryer", 1350, 1800);
    LaundryHost host;
    ASSERT_TRUE(fitFurnitureToRoom(d, room({washer}), c, 350, &host));
    EXPECT_DOUBLE_EQ(d.pos[0], 1000);
    EXPECT_DOUBLE_EQ(d.pos[1], 1500);
    EXPECT_DOUBLE_EQ(d.pos[2], 850);
    EXPECT_DOUBLE_EQ(d.rot, 90);
    EXPECT_EQ(host.objectId, "w");
    EXPECT_EQ(host.niche, -1);

    // A washer goes on nothing; a kit goes on a washer; a taken top takes nothing more.
    Object w2 = laundryFitPlaced("w2", "washer", 1350, 1800);
    EXPECT_FALSE(fitFurnitureToRoom(w2, room({washer}), c, 350));
    Object kit = laundryFitPlaced("k", "kit", 1350, 1800);
    EXPECT_TRUE(fitFurnitureToRoom(kit, room({washer}), c, 350));
    Object d2 = laundryFitPlaced("d2", "dryer", 1350, 1800);
    EXPECT_FALSE(fitFurnitureToRoom(d2, room({washer, d}), c, 350));
    // A dryer moved a little never stacks on the kit riding on it; another dryer may.
    const Room tower = room({laundryFitPlaced("d", "dryer", 500, 2000), laundryFitPlaced("k", "kit", 500, 2000, 850)});
    Object moved = tower.objects[0];
    moved.pos[0] += 100;
    EXPECT_FALSE(fitFurnitureToRoom(moved, tower, c, 350));
    Object other = laundryFitPlaced("d9", "dryer", 600, 2000);
    ASSERT_TRUE(fitFurnitureToRoom(other, tower, c, 350));
    EXPECT_DOUBLE_EQ(other.pos[2], 870);
    // The top of a washer in a counter niche is under the countertop.
    Object d3 = laundryFitPlaced("d3", "dryer", 1500, 1900);
    EXPECT_FALSE(fitFurnitureToRoom(d3, room({laundryFitPlaced("counter", "furniture.laundry_counter", 1500, 2000),
                                              laundryFitPlaced("w", "washer", 1500, 1900)}),
                                    c, 350));
}

TEST(LaundryFit, TurnedCounterTurnsTheWasher)
{
    const Catalog c = laundryFitCatalog();
    // Back along the right wall x = 3000, facing -x.
    const Room r = room({laundryFitPlaced("counter", "furniture.laundry_counter", 3000, 1000, 0, -90)});
    Object w = laundryFitPlaced("w", "washer", 2700, 1000);
    ASSERT_TRUE(fitFurnitureToRoom(w, r, c, 350));
    EXPECT_NEAR(w.pos[0], 2900, 1e-9);
    EXPECT_NEAR(w.pos[1], 1000, 1e-9);
    EXPECT_DOUBLE_EQ(w.rot, -90);
}

TEST(LaundryFit, RestingAppliancesAreFoundUpwardsOutsideTheGroup)
{
    const Catalog c = laundryFitCatalog();
    Object counter = wideCounter(1500);
    counter.group = "g";
    Object inNiche = laundryFitPlaced("n", "washer", 1179.5, 1900);
    Object grouped = laundryFitPlaced("m", "washer", 1820.5, 1900);
    grouped.group = "g";
    const Object base = laundryFitPlaced("w", "washer", 500, 2000);
    const Object kit = laundryFitPlaced("k", "kit", 500, 2000, 850);
    const Object top = laundryFitPlaced("d", "dryer", 500, 2000, 873);  // within 5 mm of the kit's top
    const Object high = laundryFitPlaced("x", "dryer", 500, 2000, 1800);
    const Room r = room({counter, inNiche, grouped, base, kit, top, high});

    EXPECT_EQ(appliancesRestingOn(r, c, counter), (std::vector<std::string>{"n"}));
    EXPECT_EQ(appliancesRestingOn(r, c, base), (std::vector<std::string>{"k", "d"}));
    EXPECT_EQ(appliancesRestingOn(r, c, kit), (std::vector<std::string>{"d"}));
    EXPECT_TRUE(appliancesRestingOn(r, c, top).empty());
}

}  // namespace
