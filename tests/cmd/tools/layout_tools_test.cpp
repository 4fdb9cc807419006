/*
 * Runs the layout.* script calls against a test room and checks what they leave in the finish of a
 * face: pattern, articles, joint, angle, start point and origin. Each test prepares the finish of
 * wall 0 directly, sends a call through the fixture, then reads the same finish back, so the room
 * is the state both sides share. The expected origins are worked out by hand from the tile size,
 * the joint and the face's 4000 × 2700 box. Labels and refusals are compared as exact text, so
 * rewording a message in the tools breaks these tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/room_surface_fixture.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"
#include "model/surface_finish.h"

namespace qor::cmd::testing {
namespace {

using layout::AnchorMode;
using nlohmann::json;

struct LayoutTools : RoomSurfaceFixture {
    // Indexing adds a default finish when the wall has none, so a call right after
    // finishes.clear() starts from the defaults.
    model::SurfaceFinish& wall0() { return room().finishes["wall:0"]; }

    /// A fixed straight layout of 600 × 300 tiles with 2 mm joints on wall 0, from the given origin.
    void fixedWall(geom::Vec2 origin)
    {
        // With the automatic start left on, a turn changes the angle and nothing else; the pinning
        // of a joint crossing shows only on a fixed layout.
        wall0().autoStart = false;
        wall0().params.origin = origin;
    }
};

/// A custom pattern of three slots drawn with a 3 mm joint; slot 1 brings no article.
const layout::Pattern& threeSlotPattern()
{
    // The static makes parsing and installing happen once per process, however many tests ask for
    // the pattern. The checks inside are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    static const layout::Pattern* pattern = [] {
        // The lattice step includes the joints: 3 · (600 + 3) = 1809 across and 300 + 3 = 303 up,
        // so the 3 mm gap also holds between repeats.
        const char* text = R"({"format": "qor-pattern", "version": 2, "id": "my-roomsurf3s", "name": "Три",
            "lattice": {"a": [1809, 0], "b": [0, 303]}, "joint": 3,
            "tiles": [{"slot": 0, "polygon": [[0, 0], [600, 0], [600, 300], [0, 300]]},
                      {"slot": 1, "polygon": [[603, 0], [1203, 0], [1203, 300], [603, 300]]},
                      {"slot": 2, "polygon": [[1206, 0], [1806, 0], [1806, 300], [1206, 300]]}],
            "slots": [{"name": "A", "sku": "ca"}, {"name": "B", "sku": ""}, {"name": "C", "sku": "cc"}]})";
        layout::Pattern parsed;
        std::string error;
        EXPECT_TRUE(layout::parsePattern(text, parsed, &error)) << error;
        EXPECT_TRUE(layout::installPattern(parsed, &error)) << error;
        return layout::findPattern("my-roomsurf3s");
    }();
    return *pattern;
}

TEST_F(LayoutTools, SetPatternTakesTheDefaultAngleUnlessGiven)
{
    // Looked up only for its display name, which the label must quote; the call itself takes the
    // id.
    const layout::Pattern* diagonal = layout::findPattern("diagonal");
    ASSERT_NE(diagonal, nullptr);
    const api::ScriptResult result = run("layout.setPattern", {{"surface", "wall:0"}, {"pattern", "diagonal"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(wall0().params.patternId, "diagonal");
    EXPECT_EQ(wall0().params.angle, 45.0);
    EXPECT_EQ(result.calls[0].label, "Схема «" + diagonal->name + "» — «Ванная», " + faceName("wall:0"));
    // An explicit 0 must count as given. A tool that took zero for a missing argument would leave
    // the pattern's 45° here.
    runOk("layout.setPattern", {{"surface", "wall:0"}, {"pattern", "diagonal"}, {"angle", 0}});
    EXPECT_EQ(wall0().params.angle, 0.0);
    EXPECT_EQ(run("layout.setPattern", {{"surface", "wall:0"}, {"pattern", "nope"}}).error.where,
              "calls[0].params.pattern");
}

TEST_F(LayoutTools, SetPatternGrowsChosenSlotsWithTheMainArticle)
{
    // One chosen article against a pattern of two slots: the new slot is filled with the first
    // article, giving {"a", "a"}.
    wall0().skuSlots = {"a"};
    // Creates a finish with no articles. There is no main article to copy, so the list must stay
    // empty instead of growing blank entries.
    room().finishes["floor"];
    runOk("layout.setPattern", {{"surface", "wall:0"}, {"pattern", "checker"}});
    runOk("layout.setPattern", {{"surface", "floor"}, {"pattern", "checker"}});
    EXPECT_EQ(wall0().skuSlots, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(room().finishes["floor"].skuSlots.empty());
    EXPECT_TRUE(wall0().jointFromSku);
}

TEST_F(LayoutTools, CustomPatternBringsItsArticlesAndJointAndItsFinishCanBeSetBack)
{
    const layout::Pattern& custom = threeSlotPattern();
    // One article more than the pattern has slots. Slots 0 and 2 take the pattern's own, slot 1
    // brings none and keeps "y", and the surplus "w" is cut off.
    wall0().skuSlots = {"x", "y", "z", "w"};
    // Added after the tools were registered, the pattern is still an allowed value.
    runOk("layout.setPattern", {{"surface", "wall:0"}, {"pattern", custom.id}});
    EXPECT_EQ(wall0().skuSlots, (std::vector<std::string>{"ca", "y", "cc"}));
    EXPECT_EQ(wall0().params.joint, 3.0);
    // The joint now comes from the pattern, so the flag has to go off; otherwise the article's
    // recommended joint could replace the 3 mm.
    EXPECT_FALSE(wall0().jointFromSku);

    // Wall 1 had no articles before the call, so slot 1 has nothing to keep and is stored as an
    // empty string.
    runOk("layout.setPattern", {{"surface", "wall:1"}, {"pattern", custom.id}});
    // A copy, not a reference: the entry is erased below and this value is then both the input and
    // the expected result.
    const model::SurfaceFinish own = room().finishes.at("wall:1");
    EXPECT_EQ(own.skuSlots, (std::vector<std::string>{"ca", "", "cc"}));

    // The finish the pattern wrote, slot 1 without an article, goes back onto the face as it is.
    model::Catalog catalog;
    // Both articles have to be in the catalogue, so that a warning could come only from the empty
    // slot 1, which must not cause one.
    catalog.skus["ca"].id = "ca";
    catalog.skus["cc"].id = "cc";
    context.catalog = &catalog;
    room().finishes.erase("wall:1");
    json finish;
    to_json(finish, own);
    EXPECT_TRUE(warningsOf("surface.setFinish", {{"surface", "wall:1"}, {"finish", finish}}).empty());
    EXPECT_EQ(room().finishes.at("wall:1"), own);
}

TEST_F(LayoutTools, SetAngleOfAnAutomaticStartOnlyTurns)
{
    wall0().params.origin = {10, 20};
    runOk("layout.setAngle", {{"surface", "wall:0"}, {"angle", 30}});
    // The whole finish is compared, so the test also fails if the turn stores a start point or
    // moves the origin.
    model::SurfaceFinish expected;
    expected.params.origin = {10, 20};
    expected.params.angle = 30;
    EXPECT_EQ(wall0(), expected);
}

TEST_F(LayoutTools, SetAngleOfAFixedLayoutPinsTheJointCrossingNearestTheCentre)
{
    fixedWall({10, 20});
    const api::ScriptResult result = run("layout.setAngle", {{"surface", "wall:0"}, {"angle", 30}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Угол раскладки 30° — «Ванная», " + faceName("wall:0"));
    // The face spans 4000 × 2700, so its centre is (2000, 1350); joints cross at 10 + 602·i and
    // 20 + 302·j, and the crossing nearest the centre within its cell is (1816, 1228).
    ASSERT_TRUE(wall0().start.has_value());
    // With i = 3 and j = 4: 10 + 1806 = 1816 and 20 + 1208 = 1228. The next crossings, 2418 and
    // 1530, lie farther from (2000, 1350).
    EXPECT_EQ(*wall0().start, (model::StartPoint{{1816, 1228}, AnchorMode::Joint, AnchorMode::Joint}));
    EXPECT_EQ(wall0().params.angle, 30.0);
    EXPECT_FALSE(wall0().autoStart);

    // A stored start point stays where it is.
    runOk("layout.setAngle", {{"surface", "wall:0"}, {"angle", 0}});
    EXPECT_EQ(wall0().start->at, (geom::Vec2{1816, 1228}));
}

TEST_F(LayoutTools, SetStartPutsTheFirstTileAsTheModeSays)
{
    const std::string wall = faceName("wall:0");
    const geom::Box box = geom::bounds(face("wall:0").outline);
    // The expected numbers in the table hold only for this box, so a changed fixture stops the
    // test here instead of failing row after row.
    ASSERT_EQ(box, (geom::Box{0, 0, 4000, 2700}));
    // Straight 600 × 300 tiles with 2 mm joints: the cell of the first tile spans (0, 0)…(602, 302),
    // the tile itself (1, 1)…(601, 301), so its centre is (301, 151).
    struct Case {
        json params;
        double angle;
        model::StartPoint start;
        geom::Vec2 origin;
        std::string label;
    };
    // The origin is the anchor on the face minus the reference point of the tile: for the tile's
    // centre 2000 − 301 = 1699 and 1350 − 151 = 1199, for its right edge 4000 − 601 = 3399.
    // Without "align" the joint is used, and the corner modes give the same result with or without
    // it. At 90° the centre (301, 151) turns to (−151, 301), hence 2151 and 1049.
    const std::vector<Case> cases{
        {{{"mode", "center"}}, 0, {{2000, 1350}, AnchorMode::Joint, AnchorMode::Joint}, {2000, 1350},
         "Старт от центра (шов)"},
        {{{"mode", "center"}, {"align", "tile"}}, 0, {{2000, 1350}, AnchorMode::Center, AnchorMode::Center},
         {1699, 1199}, "Старт от центра (центр плитки)"},
        {{{"mode", "point"}, {"x", 100}, {"y", "5 см"}}, 0, {{100, 50}, AnchorMode::Joint, AnchorMode::Joint}, {100, 50},
         "Старт от точки (шов)"},
        {{{"mode", "point"}, {"x", 100}, {"y", 50}, {"align", "tile"}}, 0,
         {{100, 50}, AnchorMode::Center, AnchorMode::Center}, {-201, -101}, "Старт от точки (центр плитки)"},
        {{{"mode", "bottomCenter"}}, 0, {{2000, 0}, AnchorMode::Joint, AnchorMode::Min}, {2000, -1},
         "Старт: ось по центру, целый ряд от пола (шов)"},
        {{{"mode", "bottomCenter"}, {"align", "tile"}}, 0, {{2000, 0}, AnchorMode::Center, AnchorMode::Min},
         {1699, -1}, "Старт: ось по центру, целый ряд от пола (центр плитки)"},
        {{{"mode", "bottomLeft"}}, 0, {{0, 0}, AnchorMode::Min, AnchorMode::Min}, {-1, -1},
         "Старт от левого нижнего угла"},
        {{{"mode", "bottomLeft"}, {"align", "tile"}}, 0, {{0, 0}, AnchorMode::Min, AnchorMode::Min}, {-1, -1},
         "Старт от левого нижнего угла"},
        {{{"mode", "bottomRight"}}, 0, {{4000, 0}, AnchorMode::Max, AnchorMode::Min}, {3399, -1},
         "Старт от правого нижнего угла"},
        // Turned by 90°, the reference point (x, y) of the tile lies at (−y, x) from the origin.
        {{{"mode", "bottomLeft"}}, 90, {{0, 0}, AnchorMode::Min, AnchorMode::Min}, {1, -1},
         "Старт от левого нижнего угла"},
        {{{"mode", "center"}, {"align", "tile"}}, 90, {{2000, 1350}, AnchorMode::Center, AnchorMode::Center},
         {2151, 1049}, "Старт от центра (центр плитки)"},
    };
    for (const Case& c : cases) {
        // Drops the start and origin left by the previous case; the next line creates the finish
        // anew.
        room().finishes.clear();
        wall0().params.angle = c.angle;
        json params = c.params;
        params["surface"] = "wall:0";
        const api::ScriptResult result = run("layout.setStart", params);
        ASSERT_TRUE(result.ok) << c.params << ": " << result.error.message;
        EXPECT_EQ(result.calls[0].label, c.label + " — «Ванная», " + wall);
        EXPECT_FALSE(wall0().autoStart) << c.params;
        EXPECT_EQ(wall0().start, c.start) << c.params;
        // Compared with a tolerance because the rows at 90° go through a rotation, whose sine and
        // cosine are not exact in floating point.
        EXPECT_NEAR(wall0().params.origin.x, c.origin.x, 1e-9) << c.params;
        EXPECT_NEAR(wall0().params.origin.y, c.origin.y, 1e-9) << c.params;
    }
}

TEST_F(LayoutTools, SetStartMeasuresTheTileOfTheCard)
{
    // Size and joint both differ from the 600 × 300 and 2 mm of the other tests, so an origin
    // computed from those defaults cannot pass.
    model::Catalog catalog;
    model::Sku& tile = catalog.skus["t1"];
    tile.id = "t1";
    tile.size = {450, 200};
    tile.recommendedJoint = 3;
    context.catalog = &catalog;
    wall0().skuSlots = {"t1"};
    runOk("layout.setStart", {{"surface", "wall:0"}, {"mode", "bottomRight"}});
    // The tile's right edge sits 450 + 1.5 mm from the origin, its lower edge 1.5 mm.
    EXPECT_DOUBLE_EQ(wall0().params.origin.x, 4000 - 451.5);
    EXPECT_DOUBLE_EQ(wall0().params.origin.y, -1.5);
}

TEST_F(LayoutTools, SetStartAutoKeepsTheStoredPoint)
{
    runOk("layout.setStart", {{"surface", "wall:0"}, {"mode", "point"}, {"x", 100}, {"y", 50}});
    const api::ScriptResult result = run("layout.setStart", {{"surface", "wall:0"}, {"mode", "auto"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Автостарт раскладки — «Ванная», " + faceName("wall:0"));
    EXPECT_TRUE(wall0().autoStart);
    // The anchors left out here are the defaults, equal to the Joint pair that a point start
    // without "align" stores.
    EXPECT_EQ(wall0().start, (model::StartPoint{{100, 50}}));
}

TEST_F(LayoutTools, SetStartRefusals)
{
    // The refusal blames the missing coordinate; when both are missing, it blames x.
    expectRefused("layout.setStart", {{"surface", "wall:0"}, {"mode", "point"}, {"x", 100}}, "y",
                  "для mode = point нужны x и y");
    expectRefused("layout.setStart", {{"surface", "wall:0"}, {"mode", "point"}, {"y", 100}}, "x",
                  "для mode = point нужны x и y");
    expectRefused("layout.setStart", {{"surface", "wall:0"}, {"mode", "point"}}, "x", "для mode = point нужны x и y");
    // The id is stored in the finish and not passed in the call, so the error points at "surface".
    wall0().params.patternId = "gone";
    expectRefused("layout.setStart", {{"surface", "wall:0"}, {"mode", "center"}}, "surface", "схема «gone» не найдена");
}

}  // namespace
}  // namespace qor::cmd::testing
