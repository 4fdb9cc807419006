/*
 * Checks that one `water.add` call places the whole set of outlets for a fixture: which lines it
 * gets, where they stand, what they are called and when the set is refused. `expectOutlets`
 * compares a run of the room's wall items with the expected list, in the order the tool adds them.
 * Tests change the kitchen's contour or height directly to reach the limits, and clear the items
 * where earlier names or positions would get in the way.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/wall_item_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// What one outlet should be: name, line and rect.
struct Outlet {
    std::string name;
    model::OutletLine line;
    // x, y, width and height in millimetres, with x along the wall and y up from the floor.
    std::array<double, 4> rect;
};

struct WaterTools : WallItemFixture {
    /// The room's wall items from `first` on, compared with the expected outlets.
    void expectOutlets(std::size_t first, const std::vector<Outlet>& expected, int wall)
    {
        // Being an ASSERT, it ends the helper on a wrong count, so the loop cannot index past the
        // end of the list.
        ASSERT_EQ(items().size(), first + expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const model::WallItem& item = items()[first + i];
            EXPECT_EQ(item.name, expected[i].name);
            EXPECT_EQ(item.kind, model::WallItemKind::Water);
            EXPECT_EQ(item.line, expected[i].line) << item.name;
            EXPECT_EQ(item.rect, expected[i].rect) << item.name;
            EXPECT_EQ(item.wall, wall) << item.name;
        }
    }

    /// A rectangular room whose wall 0 is `length` long.
    void useWallLength(double length) { room().contour = {{0, 0}, {length, 0}, {length, 2000}, {0, 2000}}; }
};

constexpr auto kHot = model::OutletLine::Hot;
constexpr auto kCold = model::OutletLine::Cold;
constexpr auto kSewer = model::OutletLine::Sewer;

TEST_F(WaterTools, AWashbasinGetsHotColdAndSewerAboutTheMiddleOfTheWallInOneStep)
{
    const model::Project before = project;
    const json result = ok("water.add", {{"wall", 0}, {"fixture", "washbasin"}});
    EXPECT_EQ(history.undoLabel(), "Выводы воды: Раковина");
    // The middle of the wall is 1500. The hot and cold outlets are centred 75 mm to either side,
    // at 1425 and 1575, and the sewer on the middle itself: 1500 − 35 = 1465.
    expectOutlets(0,
                  {{"ГВС: Раковина", kHot, {1395, 520, 60, 60}},
                   {"ХВС: Раковина", kCold, {1545, 520, 60, 60}},
                   {"Канализация: Раковина", kSewer, {1465, 415, 70, 70}}},
                  0);
    EXPECT_EQ(items()[2].holeD, 60);
    ASSERT_EQ(result.at("itemIds").size(), 3u);
    // The ids come back in the order of the outlets in the list, so a caller can match them by
    // position.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(result["itemIds"][i], items()[i].id);
    EXPECT_NE(items()[0].id, items()[1].id);
    // Undo takes all three out at once.
    expectUndoRedo(before);
}

TEST_F(WaterTools, EachFixtureGetsItsOwnOutletSet)
{
    struct Case {
        const char* fixture;
        std::vector<Outlet> outlets;
    };
    // All cases are on the third wall, also 3000 mm long, so the axis is 1500. The toilet's cold
    // outlet is centred at 1650, clear of the sewer that spans 1435 to 1565.
    const Case cases[] = {
        // No sewer outlet on the wall for a shower.
        {"shower", {{"ГВС: Душ", kHot, {1395, 1170, 60, 60}}, {"ХВС: Душ", kCold, {1545, 1170, 60, 60}}}},
        // Cold alone over a sewer pipe wider than the 30 mm between them steps 150 mm right.
        {"toilet", {{"ХВС: Унитаз", kCold, {1620, 170, 60, 60}}, {"Канализация: Унитаз", kSewer, {1435, 165, 130, 130}}}},
        // The washing machine's sewer is 400 mm below the cold: both stay on the axis.
        {"washer",
         {{"ХВС: Стиральная машина", kCold, {1470, 970, 60, 60}},
          {"Канализация: Стиральная машина", kSewer, {1465, 565, 70, 70}}}},
    };
    for (const Case& c : cases) {
        // Without this, a fixture's names could pick up numbers and the positions would no longer
        // start at 0.
        items().clear();
        ok("water.add", {{"wall", "стена 3"}, {"fixture", c.fixture}});
        expectOutlets(0, c.outlets, 2);
    }
}

TEST_F(WaterTools, OutletsAreShiftedOntoTheWallAsOne)
{
    // x is the axis of the set. The hot outlet would start at 20 − 105 = −85, so all three move
    // right by 85 and keep their distances.
    ok("water.add", {{"wall", 0}, {"fixture", "washbasin"}, {"x", 20}});
    expectOutlets(0,
                  {{"ГВС: Раковина", kHot, {0, 520, 60, 60}},
                   {"ХВС: Раковина", kCold, {150, 520, 60, 60}},
                   {"Канализация: Раковина", kSewer, {70, 415, 70, 70}}},
                  0);
    items().clear();
    ok("water.add", {{"wall", 0}, {"fixture", "washbasin"}, {"x", 2990}});
    // At the other end the cold outlet would reach 2990 + 105 = 3095, so the set moves left by 95
    // and the hot one starts at 2885 − 95 = 2790.
    EXPECT_EQ(items()[0].rect[0], 2790);
    EXPECT_EQ(items()[1].rect[0] + 60, 3000);
}

TEST_F(WaterTools, TheSpanMustFitTheWallExactly)
{
    // The hot and cold outlets together span 150 + 60 = 210 mm, exactly this wall.
    useWallLength(210);
    ok("water.add", {{"wall", 0}, {"fixture", "kitchenSink"}});
    EXPECT_EQ(items()[0].rect[0], 0);
    EXPECT_EQ(items()[1].rect[0] + items()[1].rect[2], 210);
    // A tenth of a millimetre short is refused, with none of the slack `wallItem.add` gives. The
    // message rounds the length, so it still reads 210.
    useWallLength(209.9);
    expectRefused("water.add", {{"wall", 0}, {"fixture", "kitchenSink"}}, "wall",
                  "выводы не помещаются на стене 1 (210 мм)");
    expectRefused("water.add", {{"wall", 4}, {"fixture", "kitchenSink"}}, "wall",
                  "у помещения «Кухня» нет стены 5");
}

TEST_F(WaterTools, NoOutletMayStandAboveTheCeiling)
{
    // The shower's outlets reach 1230 mm.
    room().height = 1229.5;
    ok("water.add", {{"wall", 0}, {"fixture", "shower"}});
    room().height = 1100;
    // The first shower's outlets are still on the wall, yet the message gives the plain name
    // without a number.
    expectRefused("water.add", {{"wall", 0}, {"fixture", "shower"}}, "fixture",
                  "«ГВС: Душ» выше потолка помещения (1100 мм)");
    room().height = 1229.4;
    expectRefused("water.add", {{"wall", 1}, {"fixture", "shower"}}, "fixture",
                  "«ГВС: Душ» выше потолка помещения (1229 мм)");
}

// Unlike `wallItem.add`, which counts all water items together, the number here counts outlets of
// the same name.
TEST_F(WaterTools, RepeatedFixturesAreNumberedPerLineAndName)
{
    ok("water.add", {{"wall", 0}, {"fixture", "washbasin"}, {"x", 500}});
    ok("water.add", {{"wall", 0}, {"fixture", "kitchenSink"}, {"x", 1500}});
    ok("water.add", {{"wall", 0}, {"fixture", "washbasin"}, {"x", 2500}});
    // Items 0–2 are the first washbasin and 3–5 the sink, so the second washbasin starts at 6. The
    // sink in between does not raise its number.
    EXPECT_EQ(items()[6].name, "ГВС: Раковина 2");
    EXPECT_EQ(items()[7].name, "ХВС: Раковина 2");
    EXPECT_EQ(items()[8].name, "Канализация: Раковина 2");
    // Outlets on other walls of the room count as well, so the set on wall 1 gets a 3.
    ok("water.add", {{"wall", 1}, {"fixture", "washbasin"}});
    EXPECT_EQ(items()[9].name, "ГВС: Раковина 3");
    EXPECT_EQ(items()[11].name, "Канализация: Раковина 3");
}

}  // namespace
}  // namespace qor::cmd::testing
