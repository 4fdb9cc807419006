/*
 * Checks the plumbing fixture table and the wall items derived from it. The first test pins the
 * table's order and its single shared address, the second the rectangle, hole and name of one
 * outlet on one line, and the third where a fixture's whole set stands around a position on the
 * wall.
 */
#include <array>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "surface/wall_items.h"
#include "surface/water_outlets.h"

using namespace qor::model;

TEST(PlumbingFixtures, TableInOrderBuiltOnce)
{
    const std::vector<PlumbingFixture>& table = plumbingFixtures();
    // A wrong size ends the test here, since the loop below indexes the eight ids by the table's
    // own size.
    ASSERT_EQ(table.size(), 8u);
    const char* ids[] = {"washbasin", "toilet", "bidet", "bath", "shower", "washer", "kitchenSink", "dishwasher"};
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].id, ids[i]);
    EXPECT_EQ(table[1].title, "Унитаз");
    EXPECT_EQ(table[1].sewerDiameter, 110);
    EXPECT_EQ(table[5].title, "Стиральная машина");
    EXPECT_FALSE(table[5].hotWater);

    // Concurrent first readers all see the one list.
    std::array<const std::vector<PlumbingFixture>*, 4> seen{};
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, and all are joined before the slots are read, so no
    // lock is needed.
    for (auto& s : seen) threads.emplace_back([&s] { s = &plumbingFixtures(); });
    for (std::thread& t : threads) t.join();
    for (const auto* s : seen) EXPECT_EQ(s, &table);
}

TEST(PlumbingFixtures, OutletOfOneLine)
{
    // A rect is x, y, width, height. The toilet's 110 mm sewer gives a 120 mm hole and a 130 mm
    // square, whose y of 165 puts the centre at 165 + 65 = 230. An unknown fixture still gets an
    // outlet, named by its line alone.
    const struct {
        const char* fixture;
        OutletLine line;
        std::array<double, 4> rect;
        double holeD;
        const char* name;
    } cases[] = {
        {"toilet", OutletLine::Sewer, {0, 165, 130, 130}, 120, "Канализация: Унитаз"},
        {"shower", OutletLine::Sewer, {0, 1165, 70, 70}, 60, "Канализация: Душ"},
        {"washbasin", OutletLine::Cold, {0, 520, 60, 60}, 0, "ХВС: Раковина"},
        {"washbasin", OutletLine::Hot, {0, 520, 60, 60}, 0, "ГВС: Раковина"},
        {"bath", OutletLine::None, {0, 620, 60, 60}, 0, "Вывод воды: Ванна"},
        {"nope", OutletLine::Sewer, {0, 415, 70, 70}, 60, "Канализация"},
        {"nope", OutletLine::Cold, {0, 470, 60, 60}, 0, "ХВС"},
    };
    for (const auto& c : cases) {
        const WallItem w = fixtureOutlet(c.fixture, c.line);
        EXPECT_EQ(w.kind, WallItemKind::Water);
        EXPECT_EQ(w.line, c.line);
        EXPECT_EQ(w.rect, c.rect) << c.fixture << " " << c.name;
        EXPECT_EQ(w.holeD, c.holeD) << c.fixture;
        EXPECT_EQ(w.name, c.name);
        EXPECT_TRUE(w.id.empty());
        EXPECT_EQ(w.wall, 0);
    }
    // An outlet without its own diameter cuts the water outlet's 40 mm hole.
    EXPECT_EQ(wallItemHoleDiameter(fixtureOutlet("nope", OutletLine::Cold)), 40);
}

// The outlets of each fixture at position 1000: the centre of each along the wall and its height.
TEST(PlumbingFixtures, OutletSetsAlongTheWall)
{
    struct Outlet {
        OutletLine line;
        double centreX;
        double centreY;
    };
    // A hot and cold pair stands 75 to either side of the position. A cold outlet without a hot
    // one is 150 further along than the sewer, or for the washer straight above it. The shower's
    // set has no sewer, though fixtureOutlet makes one when asked.
    const struct {
        const char* fixture;
        std::vector<Outlet> outlets;
    } cases[] = {
        {"washbasin", {{OutletLine::Hot, 925, 550}, {OutletLine::Cold, 1075, 550}, {OutletLine::Sewer, 1000, 450}}},
        {"shower", {{OutletLine::Hot, 925, 1200}, {OutletLine::Cold, 1075, 1200}}},
        {"toilet", {{OutletLine::Cold, 1150, 200}, {OutletLine::Sewer, 1000, 230}}},
        {"dishwasher", {{OutletLine::Cold, 1150, 300}, {OutletLine::Sewer, 1000, 300}}},
        {"washer", {{OutletLine::Cold, 1000, 1000}, {OutletLine::Sewer, 1000, 600}}},
        {"nope", {}},
    };
    for (const auto& c : cases) {
        const std::vector<WallItem> items = fixtureOutletItems(c.fixture, 1000);
        ASSERT_EQ(items.size(), c.outlets.size()) << c.fixture;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& [x, y, w, h] = items[i].rect;
            EXPECT_EQ(items[i].line, c.outlets[i].line) << c.fixture << " " << i;
            EXPECT_DOUBLE_EQ(x + w / 2, c.outlets[i].centreX) << c.fixture << " " << i;
            EXPECT_DOUBLE_EQ(y + h / 2, c.outlets[i].centreY) << c.fixture << " " << i;
        }
    }
}
