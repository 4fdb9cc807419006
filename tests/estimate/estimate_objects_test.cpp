/*
 * Checks the lines and warnings that addObjectLines makes from placed objects, shower drains and
 * furniture. Products are merged into one line per asset across all rooms, while each furniture
 * object gets its own numbered line after them. Tests fill project.rooms first and then call
 * run(), which builds a new Estimator from the fixture's project, catalog and settings. Expected
 * furniture titles, prices and clearance texts come from the same services the estimate relies on,
 * so changes to their wording or price lists don't break these tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimator.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/clearance.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_geometry.h"

using namespace qor::model;

namespace {

// The default position is the centre of the 3000 × 2000 rooms used below. Objects left at the
// default overlap, and the clearance messages that may follow are part of the expected warnings.
Object placed(const std::string& id, const std::string& asset, double x = 1500.0, double y = 1000.0)
{
    Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {x, y, 0.0};
    return o;
}

Asset product(const std::string& id, const std::string& name, std::int64_t price)
{
    Asset a;
    a.id = id;
    a.name = name;
    a.size = {500, 400, 800};
    a.price = price;
    return a;
}

ShowerZone zoneWithDrain(std::vector<qor::geom::Vec2> polygon, const std::string& drain)
{
    ShowerZone z;
    z.polygon = std::move(polygon);
    z.drain.asset = drain;
    return z;
}

struct ObjectEstimate : ::testing::Test {
    Project project;
    Catalog catalog;
    EstimateSettings settings;

    ObjectEstimate()
    {
        // The "free" product is in the catalog at price 0, which must be told apart from an asset
        // that isn't in the catalog at all; each has its own warning.
        for (const Asset& a : {product("zbasin", "Раковина", 1200000), product("drain", "Трап", 500000),
                               product("free", "Заглушка", 0)})
            catalog.assets[a.id] = a;
        settings.rules.furniture.assembly = 777700;  // the items are priced with the rules' list
    }

    // Only the object step runs, so the lines and warnings hold nothing from tiles, materials or
    // works.
    ProjectEstimate run()
    {
        Estimator est(project, catalog, settings, {});
        est.addObjectLines();
        return est.estimate;
    }

    // The name and price the furniture object should get, from the furniture services.
    std::pair<std::string, std::int64_t> furnitureOf(const Room& room, const Object& o) const
    {
        // The lookup result is dereferenced directly, so pass only objects whose asset the catalog
        // can find, never one like "nope".
        const Asset& asset = *catalog.findAsset(o.asset);
        const Furniture options = effectiveFurniture(o, asset);
        const auto size = objectSize(o, asset);
        return {furnitureTitle(options, size), furniturePrice(options, size, settings.rules.furniture)};
    }
};

}  // namespace

TEST_F(ObjectEstimate, ProductsAndDrainsCountPerAssetInIdOrderThenFurniture)
{
    // Expected lines come in asset id order, not placement order: drain, free, nope, zbasin. The
    // basins of both rooms merge into one line, 2 × 1200000 = 2400000, and furniture follows in
    // room order.
    Room bath = rectRoom("Ванная", 3000, 2000, 2700);
    bath.objects = {placed("o1", "zbasin"), placed("o2", "free"), placed("o3", "nope"),
                    placed("f1", "furniture.base")};
    // Three zones yield a single drain: the second has only two points and encloses no area, and
    // the third names no drain asset.
    bath.showerZones = {zoneWithDrain({{0, 0}, {900, 0}, {900, 900}, {0, 900}}, "drain"),
                        zoneWithDrain({{0, 0}, {900, 0}}, "drain"),  // too few points: no drain
                        zoneWithDrain({{0, 0}, {900, 0}, {900, 900}}, "")};
    Room kitchen = rectRoom("Кухня", 3000, 2000, 2700);
    kitchen.objects = {placed("o4", "zbasin"), placed("f2", "furniture.base")};
    project.rooms = {bath, kitchen};

    const ProjectEstimate e = run();
    struct Expected {
        std::string key, name;
        std::int32_t bought;
        std::int64_t sum;
    };
    // The index is the object's place in the room's list, where the furniture comes last: 3 in the
    // bathroom and 1 in the kitchen.
    const auto [bathTitle, bathPrice] = furnitureOf(bath, bath.objects[3]);
    const auto [kitchenTitle, kitchenPrice] = furnitureOf(kitchen, kitchen.objects[1]);
    // Furniture numbers restart in each room, so both items are М-1 and the room name in front
    // keeps them apart. An asset that isn't in the catalog still gets a line, named by its id and
    // with a sum of 0.
    const std::vector<Expected> expected = {
        {"drain", "Трап", 1, 500000},
        {"free", "Заглушка", 1, 0},
        {"nope", "nope (нет в каталоге)", 1, 0},
        {"zbasin", "Раковина", 2, 2400000},
        {"furniture:f1", "Ванная, М-1 " + bathTitle, 1, bathPrice},
        {"furniture:f2", "Кухня, М-1 " + kitchenTitle, 1, kitchenPrice},
    };
    ASSERT_EQ(e.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(e.lines[i].kind, "object");
        EXPECT_EQ(e.lines[i].key, expected[i].key);
        EXPECT_EQ(e.lines[i].name, expected[i].name);
        EXPECT_EQ(e.lines[i].bought, expected[i].bought);
        EXPECT_EQ(e.lines[i].sum, expected[i].sum);
    }
    // The price must exceed the fixture's assembly charge, which shows that the price list from
    // the settings was used and the charge is included.
    EXPECT_GT(bathPrice, settings.rules.furniture.assembly);

    // The order is part of the check: clearance messages come first, room by room, followed by the
    // product warnings in asset id order, with "free" before "nope".
    std::vector<std::string> warnings;
    for (const Room* room : {&bath, &kitchen})
        for (const ObjectIssue& issue : checkClearances(*room, catalog)) warnings.push_back(room->name + ": " + issue.text);
    warnings.push_back("Заглушка: нет цены — в смете 0");
    warnings.push_back("Изделие nope не найдено в каталоге — в смете без цены");
    EXPECT_EQ(e.warnings, warnings);
}

TEST_F(ObjectEstimate, FurnitureOfOneRoomIsNumberedWithoutRoomName)
{
    Room bath = rectRoom("Ванная", 3000, 2000, 2700);
    // The basin between two cabinets checks that numbering counts furniture only: object c is
    // third in the room but becomes М-2.
    bath.objects = {placed("a", "furniture.base", 500, 1000), placed("b", "zbasin"),
                    placed("c", "furniture.wall", 1500, 1000), placed("d", "furniture.tall", 2500, 1000)};
    project.rooms = {bath};

    const ProjectEstimate e = run();
    ASSERT_EQ(e.lines.size(), 4u);
    EXPECT_EQ(e.lines[0].key, "zbasin");
    const char* keys[] = {"furniture:a", "furniture:c", "furniture:d"};
    const std::size_t objects[] = {0, 2, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(keys[i]);
        // Index 0 holds the basin's product line, so the furniture starts one further on.
        const EstimateLine& line = e.lines[i + 1];
        const auto [title, price] = furnitureOf(bath, bath.objects[objects[i]]);
        EXPECT_EQ(line.key, keys[i]);
        EXPECT_EQ(line.name, "М-" + std::to_string(i + 1) + " " + title);
        EXPECT_EQ(line.bought, 1);
        EXPECT_EQ(line.sum, price);
    }
}

TEST_F(ObjectEstimate, ClearanceProblemsAreWarningsBehindTheRoomName)
{
    Room bath = rectRoom("Ванная", 3000, 2000, 2700);
    // Both basins stand at the same point far outside the 3000 × 2000 room, which guarantees
    // clearance problems.
    bath.objects = {placed("o1", "zbasin", 9000, 9000), placed("o2", "zbasin", 9000, 9000)};
    project.rooms = {bath};
    const std::vector<ObjectIssue> issues = checkClearances(bath, catalog);
    // Without an issue the comparison below would be between two empty lists and would prove
    // nothing.
    ASSERT_FALSE(issues.empty());

    const ProjectEstimate e = run();
    ASSERT_EQ(e.warnings.size(), issues.size());
    for (std::size_t i = 0; i < issues.size(); ++i) EXPECT_EQ(e.warnings[i], "Ванная: " + issues[i].text);
    // Clearance problems only warn: both basins are still counted, in one line.
    ASSERT_EQ(e.lines.size(), 1u);
    EXPECT_EQ(e.lines[0].bought, 2);
}

TEST(ObjectEstimateEmpty, ProjectWithoutRoomsHasNoObjectLines)
{
    // With no rooms there is nothing to count, and the step must finish without adding a line or a
    // warning.
    const Project project;
    const Catalog catalog;
    const EstimateSettings settings;
    Estimator est(project, catalog, settings, {});
    est.addObjectLines();
    EXPECT_TRUE(est.estimate.lines.empty());
    EXPECT_TRUE(est.estimate.warnings.empty());
}
