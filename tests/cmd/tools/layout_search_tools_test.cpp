/*
 * Tests layout.optimize and layout.pickStart, two calls that choose a tile start by the cuts it
 * leaves, on rooms small enough to check by hand. A typical test builds a rectangular room, lays a
 * face with an automatic or pinned start, runs the tool and reads the label, warnings and JSON
 * result of its first call. A pinned start is expected at the joint crossing nearest to a point by
 * the face's lower left corner. Tests that go on to undo and redo compare against project states
 * copied around the call.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "cmd/tools/layout_start_fixture.h"
#include "layout/auto_pick.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// The joint crossing of a straight layout with a 2 mm joint nearest to the point: crossings lie at
/// the lattice origin plus whole modules (tile + joint) on each axis.
geom::Vec2 crossingNear(geom::Vec2 origin, double moduleL, double moduleW, geom::Vec2 point)
{
    // std::round takes the nearer line on either side of the origin, so negative offsets work too.
    // With origin y 0, module 302 and point y 300, 300 / 302 rounds to 1 and the crossing lies at
    // 302, not at 0.
    return {origin.x + moduleL * std::round((point.x - origin.x) / moduleL),
            origin.y + moduleW * std::round((point.y - origin.y) / moduleW)};
}

using OptimizeTool = LayoutStartTools;

TEST_F(OptimizeTool, BothAxesHeldIsRefused)
{
    useRoom(3000, 2000);
    lay("floor");
    // With both axes held no shift remains, so the call is refused, and the error names keepY
    // rather than the surface.
    expectRefused("layout.optimize", {{"surface", "floor"}, {"keepX", true}, {"keepY", true}}, "keepY",
                  "обе оси закреплены — двигать нечего");
}

TEST_F(OptimizeTool, AnAlignedFaceIsPinnedWhereItLies)
{
    // 500 × 300 tiles fill 1002 × 602 exactly; crossings at (−1 + 502·i, −1 + 302·j), the one nearest
    // to (300, 300) is (501, 301).
    useRoom(1002, 602);
    // Min anchors put tile edges, not joint centres, on (0, 0), so the first joint centre lies
    // half a joint before it, at −1. Across x, −1 is 301 mm from 300 and 501 is 201 mm from it,
    // hence 501.
    layFrom("floor", {{0, 0}, AnchorMode::Min, AnchorMode::Min}, 500, 300);
    const json result = expectPinned("layout.optimize", {{"surface", "floor"}}, "floor",
                                     {{501, 301}, AnchorMode::Joint, AnchorMode::Joint}, "Выровнять подрезки — Пол");
    // No tile is cut here, and the narrowest cut is then reported as 0, before and after.
    const json expected{{"surface", "floor"}, {"narrowBefore", 0}, {"narrowAfter", 0}, {"minCutBefore", 0},
                        {"minCut", 0},        {"minCutUsed", 100},  {"improved", false}};
    EXPECT_EQ(result, expected);
    // expectPinned returns just the JSON result, so the warning takes a second call. That call
    // starts from the crossing pinned by the first, because the helper ends with a redo.
    EXPECT_EQ(run("layout.optimize", {{"surface", "floor"}}).calls[0].warnings,
              std::vector<std::string>{"подрезки уже выровнены"});
}

TEST_F(OptimizeTool, NarrowCutsNoShiftCanAvoid)
{
    // An 80 mm wide strip two rows high: every piece is narrower than 100 mm wherever the tiles lie.
    useRoom(80, 602);
    layFrom("floor", {{0, 0}, AnchorMode::Min, AnchorMode::Min}, 500, 300);
    // Rows 0 … 300 and 302 … 602 are whole in height, so a tile spanning the strip gives one 80 mm
    // piece per row, two in all. A joint inside the strip would split them into more.
    const api::ScriptResult result = run("layout.optimize", {{"surface", "floor"}, {"keepY", true}});
    ASSERT_TRUE(result.ok);
    // Nothing got better, so the label carries no figures and the count goes into the warning.
    EXPECT_EQ(result.calls[0].label, "Выровнять подрезки — Пол");
    EXPECT_EQ(result.calls[0].warnings, std::vector<std::string>{"лучше не найти: узких подрезок 2 при любом сдвиге"});
    EXPECT_EQ(result.calls[0].result["narrowAfter"], 2);
    EXPECT_EQ(result.calls[0].result["minCut"], 80);
    EXPECT_EQ(result.calls[0].result["improved"], false);
}

TEST_F(OptimizeTool, FewerNarrowCutsInTheLabel)
{
    // 600 × 350 with the rows held: the 48 mm top row stays narrow; tiles across x at −550 … 50 and
    // 52 … 652 add a 50 mm strip in both rows.
    useRoom(600, 350);
    layFrom("floor", {{-550, 0}, AnchorMode::Min, AnchorMode::Min});
    // Before the call 50 × 300, 50 × 48 and 548 × 48 make three narrow pieces; the corner piece
    // counts once although both its sides are short. With a whole 600 mm tile across x a single
    // 600 × 48 piece is left.
    const api::ScriptResult result = run("layout.optimize", {{"surface", "floor"}, {"keepY", true}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.calls[0].label, "Выровнять подрезки (узких 3 → 1) — Пол");
    EXPECT_TRUE(result.calls[0].warnings.empty());
    EXPECT_EQ(result.calls[0].result["narrowBefore"], 3);
    EXPECT_EQ(result.calls[0].result["narrowAfter"], 1);
    EXPECT_EQ(result.calls[0].result["minCut"], 48);
    EXPECT_EQ(result.calls[0].result["improved"], true);
}

TEST_F(OptimizeTool, NoNarrowCutLeftNamesTheNarrowest)
{
    // 1000 × 422 with the rows held: the top row is 120 mm high; the tiles across x start 40 mm in.
    useRoom(1000, 422);
    layFrom("floor", {{-560, 0}, AnchorMode::Min, AnchorMode::Min});
    // The 40 mm strip crosses both rows, hence two narrow cuts before. The held top row, 302 …
    // 422, caps the narrowest cut at 120 mm whatever the shift across x. With no narrow cut left,
    // the label gives that width instead of the counts.
    const api::ScriptResult result = run("layout.optimize", {{"surface", "floor"}, {"keepY", true}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.calls[0].label, "Выровнять подрезки (самая узкая 120 мм) — Пол");
    EXPECT_TRUE(result.calls[0].warnings.empty());
    const json expected{{"surface", "floor"}, {"narrowBefore", 2}, {"narrowAfter", 0}, {"minCutBefore", 40},
                        {"minCut", 120},      {"minCutUsed", 100},  {"improved", true}};
    EXPECT_EQ(result.calls[0].result, expected);
}

TEST_F(OptimizeTool, KeepYHoldsTheRowsOfAWall)
{
    // Rows on joint lines 12 + 302·k; a 36 mm strip at the left corner.
    useRoom(3000, 2000);
    // Copied by value, since layFrom returns a reference to the stored finish, which the call
    // changes. With a joint centred on 37 the first tile ends at 36.
    const model::SurfaceFinish before = layFrom("wall:0", {{37, 12}, AnchorMode::Joint, AnchorMode::Joint});
    const api::ScriptResult result = run("layout.optimize", {{"surface", "wall:0"}, {"keepY", true}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.calls[0].result["improved"], true);
    const model::SurfaceFinish& after = room().finishes.at("wall:0");
    ASSERT_TRUE(after.start);
    // The crossing nearest to (300, 300) on the same rows.
    EXPECT_NEAR(after.start->at.y, 314, 1e-6);
    EXPECT_EQ(after.start->x, AnchorMode::Joint);
    EXPECT_EQ(after.params, before.params);
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(room().finishes.at("wall:0") == before);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(room().finishes.at("wall:0") == after);
}

TEST_F(OptimizeTool, ThresholdFromTheMinimalCutOrTheTile)
{
    struct Case {
        double minCut;
        double tileL;
        double tileW;
        int used;
    };
    // A positive minCut is used as it is, 80 for both tile sizes. Zero leaves the threshold to the
    // tile: 100 mm for 600 × 300, 50 mm for 120 × 60.
    const Case cases[] = {{80, 600, 300, 80}, {80, 120, 60, 80}, {0, 600, 300, 100}, {0, 120, 60, 50}};
    for (const Case& c : cases) {
        // The room list is replaced in each pass, so a start pinned by the previous case can't
        // carry over.
        useRoom(3000, 2000);
        layFrom("floor", {{0, 0}, AnchorMode::Joint, AnchorMode::Joint}, c.tileL, c.tileW).params.minCut = c.minCut;
        const api::ScriptResult result = run("layout.optimize", {{"surface", "floor"}});
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.calls[0].result["minCutUsed"], c.used) << c.minCut << " " << c.tileL;
    }
}

TEST_F(OptimizeTool, AnAutomaticStartIsPinnedAndUndone)
{
    useRoom(3000, 2000);
    lay("wall:0");
    const model::Project before = project;
    ASSERT_TRUE(run("layout.optimize", {{"surface", "стена 1"}, {"symmetric", true}}).ok);
    const model::SurfaceFinish& pinned = room().finishes.at("wall:0");
    EXPECT_FALSE(pinned.autoStart);
    ASSERT_TRUE(pinned.start);
    EXPECT_EQ(pinned.start->y, AnchorMode::Joint);
    EXPECT_EQ(pinned.params, before.rooms[0].finishes.at("wall:0").params);
    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    // Comparing whole projects also catches a change made outside the face.
    EXPECT_TRUE(project == before);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

/// A wall 400 mm wide and 2500 mm high under an automatic start.
struct PickStartTool : LayoutStartTools {
    void SetUp() override
    {
        useRoom(400, 2000, 2500);
        lay("wall:0");
    }
};

TEST_F(PickStartTool, PinsTheCrossingOfTheChosenVariant)
{
    // The list is computed before the first call, while the face still has its automatic start.
    const std::vector<model::StartVariant> variants = model::startVariants(room(), model::Catalog{}, "wall:0", 3);
    ASSERT_FALSE(variants.empty());
    const int count = static_cast<int>(variants.size());
    for (int k = 1; k <= count; ++k) {
        const model::StartVariant& v = variants[static_cast<std::size_t>(k - 1)];
        // Variants are numbered from 1; the first is requested without the parameter, which covers
        // the default too.
        const json params = k == 1 ? json{{"surface", "wall:0"}} : json{{"surface", "wall:0"}, {"variant", k}};
        // The start is sought near x 200, the middle of this 400 mm wall, where the wider faces
        // above use 300. The variant's own origin may lie whole modules away, hence crossingNear.
        const json result = expectPinned("layout.pickStart", params, "wall:0",
                                         {crossingNear(v.origin, 602, 302, {200, 300}), AnchorMode::Joint, AnchorMode::Joint},
                                         "Вариант старта " + std::to_string(k) + " — Стена 1 (400 мм)");
        const json expected{{"surface", "wall:0"}, {"variants", count}, {"whole", v.whole}, {"cuts", v.cuts},
                            {"narrow", v.narrow}, {"minCut", std::llround(v.minVisibleCut)}};
        EXPECT_EQ(result, expected);
        // expectPinned ends on a redo, so the pin is undone to give the next variant the automatic
        // start the list was computed from.
        ASSERT_TRUE(history.undo(project));
    }
}

TEST_F(PickStartTool, VariantErrors)
{
    // Variants lie at least 20 mm apart modulo the lattice; a 22 mm lattice holds only one.
    useRoom(400, 400, 400);
    // Modulo 22 mm two origins differ by at most 11 mm on each axis, about 15.6 mm diagonally, so
    // no second variant can be 20 mm away.
    lay("wall:0", 20, 20);
    ASSERT_EQ(model::startVariants(room(), model::Catalog{}, "wall:0", 3).size(), 1u);
    // 2 is within the limit of 3 but exceeds the variants found; 4 breaks the limit itself and
    // gets another message.
    expectRefused("layout.pickStart", {{"surface", "wall:0"}, {"variant", 2}}, "variant", "найдено вариантов: 1");
    expectRefused("layout.pickStart", {{"surface", "wall:0"}, {"variant", 4}}, "variant",
                  "значение 4 должно быть не больше 3");

    room().finishes["wall:0"].params.patternId = "no-such-pattern";
    expectRefused("layout.pickStart", {{"surface", "wall:0"}}, "surface",
                  "для грани «Стена 1 (400 мм)» не удалось посчитать варианты (схема или плитка не найдены)");
    // The unknown pattern is still set, yet the refusal is about regions, so regions have to be
    // checked before the variants are computed.
    room().finishes["wall:0"].regions.push_back(model::Region{});
    expectRefused("layout.pickStart", {{"surface", "wall:0"}}, "surface",
                  "на грани «Стена 1 (400 мм)» есть области или врезки — варианты старта считаются только для "
                  "сплошной раскладки");
}

}  // namespace
}  // namespace qor::cmd::testing
