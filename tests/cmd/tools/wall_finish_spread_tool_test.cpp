/*
 * Checks finish.applyToWalls, which carries the finish of one wall onto others in the same room:
 * which regions go along, where the start point lands, how the step is labelled and what is
 * refused. The fixture lays the source finish on "wall:0" and the tests adjust it before the call.
 * Walls are named in two ways, "wall:N" counting from 0 and "стена N" counting from 1, so "wall:1"
 * and "стена 2" are the same wall. Seams are continued round the corner unless continueSeams is
 * false, and tests that expect the start point merely copied or absent switch that off.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/deal_file_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// Takes edges rather than a size, so a band's reach along the wall can be read from the call. The
// name is built from region.id because id has already been moved from.
model::Region band(std::string id, double x0, double x1, double y0, double y1)
{
    model::Region region;
    region.id = std::move(id);
    region.name = "Пояс " + region.id;
    region.polygon = geom::rect(x0, y0, x1 - x0, y1 - y0);
    region.skuSlots = {"S"};
    region.priority = 2;
    return region;
}

/// The 3000 × 2000 bathroom: wall 1 (index 0) is 3000 mm, wall 2 (index 1) 2000 mm.
struct ApplyToWalls : DealFileFixture {
    ApplyToWalls()
    {
        model::SurfaceFinish& source = finish("wall:0");
        // Bands a and c count as whole-width on the 3000 mm wall, c despite the 0.5 mm left free
        // at each end; b starts at 500 and does not.
        source.regions = {band("a", 0, 3000, 1000, 1100), band("b", 500, 3000, 0, 100),
                          band("c", 0.5, 2999.5, 200, 300)};
        // Gives the source an inset so that the tests can see it is not carried over.
        source.insets.push_back(model::Inset{});
        source.insets.back().id = "i";
        source.insets.back().polygon = geom::rect(10, 10, 100, 100);
        source.autoStart = false;
        // At 2800 mm along, the start lies on this wall but beyond the end of a 2000 mm one, which
        // forces the tool to move it.
        source.start = model::StartPoint{{2800, 50}};
    }

    // Runs the tool and gives back the label of its step. On failure it records the error and
    // returns an empty string, so the caller goes on without reading a call that may not be there.
    std::string label(json params)
    {
        const api::ScriptResult result = run("finish.applyToWalls", std::move(params));
        EXPECT_TRUE(result.ok) << result.error.where << " " << result.error.message;
        return result.ok ? result.calls.front().label : std::string();
    }
};

TEST_F(ApplyToWalls, WholeWidthBandsFollowTheTargetLengthAndTheStartStaysOnTheWall)
{
    // The target starts with an inset of its own, which must disappear when its finish is
    // replaced.
    model::SurfaceFinish own;
    own.skuSlots = {"S"};
    own.insets.push_back(model::Inset{});
    room().finishes["wall:1"] = own;
    const model::Project before = project;
    // A copy, not a reference, so the source can be compared with its state before the call.
    const model::SurfaceFinish source = finish("wall:0");

    const api::ScriptResult result =
        run("finish.applyToWalls", {{"from", "wall:0"}, {"walls", {"стена 2"}}, {"continueSeams", false}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_TRUE(result.calls.front().warnings.empty());
    EXPECT_EQ(finish("wall:0"), source);

    // The target's own finish is replaced whole: no insets, the two whole-width bands narrowed to
    // 2000 mm at their heights, the band starting at 500 left behind, the start moved onto the wall.
    const model::SurfaceFinish& carried = finish("wall:1");
    ASSERT_EQ(carried.regions.size(), 2u);
    model::SurfaceFinish expected = source;
    expected.insets.clear();
    // The gaps at the ends are kept, not scaled: c ended 0.5 mm short of 3000 and now ends 0.5 mm
    // short of 2000, at 1999.5.
    expected.regions = {band("a", 0, 2000, 1000, 1100), band("c", 0.5, 1999.5, 200, 300)};
    // 2800 is brought back to the wall's end at 2000; the height of 50 stays.
    expected.start->at.x = 2000;
    for (std::size_t i = 0; i < 2; ++i) {
        // Carried regions get new ids of 36 characters. As b was dropped, the second carried band
        // comes from source index 2. The new ids are then copied into the expected finish so that
        // everything else can be compared at once.
        EXPECT_EQ(carried.regions[i].id.size(), 36u);
        EXPECT_NE(carried.regions[i].id, source.regions[i == 0 ? 0 : 2].id);
        expected.regions[i].id = carried.regions[i].id;
    }
    EXPECT_EQ(carried, expected);
    expectUndoRedo(before);
}

TEST_F(ApplyToWalls, AFinishWithoutAStartKeepsNone)
{
    // With no start on the source and seams not continued, the tool must not make one up.
    finish("wall:0").start.reset();
    label({{"from", "стена 1"}, {"walls", {"wall:2"}}, {"continueSeams", false}});
    EXPECT_FALSE(finish("wall:2").start.has_value());
    ASSERT_EQ(finish("wall:2").regions.size(), 2u);
    EXPECT_EQ(geom::bounds(finish("wall:2").regions[0].polygon).maxX, 3000);  // an equal wall keeps the band
}

TEST_F(ApplyToWalls, TheLabelCountsTheTargetWalls)
{
    // Wall 2 becomes the source, so the label must show its one-based number.
    room().finishes["wall:1"] = finish("wall:0");
    EXPECT_EQ(label({{"from", "стена 2"}, {"all", true}, {"continueSeams", false}}), "Отделка стены 2 → 3 стены");
    // One target takes the singular "стена", three take "стены" and the five below take "стен".
    EXPECT_EQ(label({{"from", "стена 2"}, {"walls", {"wall:3"}}}), "Отделка стены 2 → 1 стена");
    // all and walls together give their union, the source left out.
    EXPECT_EQ(label({{"from", "wall:1"}, {"all", true}, {"walls", {"wall:1", "стена 4"}}}),
              "Отделка стены 2 → 3 стены");

    // An L-shaped room of six walls: leaving out the source gives five targets, and six finishes
    // in the room afterwards.
    project.rooms.push_back(contourRoom("six", "Холл", {{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}}));
    project.rooms.back().finishes["wall:0"] = finish("wall:0");
    EXPECT_EQ(label({{"room", "Холл"}, {"from", "wall:0"}, {"all", true}}), "Отделка стены 1 → 5 стен");
    EXPECT_EQ(project.rooms.back().finishes.size(), 6u);
}

TEST_F(ApplyToWalls, ContinuedSeamsAdjustOnlyTheTargetsAndWarnOfOtherFormats)
{
    useCatalog();
    finish("wall:0").start->at = {100, 37};
    model::SurfaceFinish other;
    other.skuSlots = {"S"};
    // Wall 3 is not among the targets, so it must keep this finish exactly and merely be named in
    // the warning.
    room().finishes["wall:2"] = other;
    const model::Project before = project;

    const api::ScriptResult result = run("finish.applyToWalls", {{"from", "wall:0"}, {"walls", {"wall:1"}}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls.front().warnings,
              std::vector<std::string>{"Стена 3: формат плитки другой — швы совпадут только у угла"});
    EXPECT_EQ(finish("wall:0"), before.rooms.front().finishes.at("wall:0"));
    EXPECT_EQ(finish("wall:2"), other);
    const model::SurfaceFinish& carried = finish("wall:1");
    EXPECT_FALSE(carried.autoStart);
    // Stops the test here if there is no start, since the next check reads through it.
    ASSERT_TRUE(carried.start.has_value());
    // The horizontal joints go on at the same height round the corner: 300 mm rows, 2 mm joints.
    EXPECT_NEAR(std::remainder(carried.start->at.y - 37, 302.0), 0.0, 1e-6);
    expectUndoRedo(before);
}

TEST_F(ApplyToWalls, BadSourcesAndTargetsAreRefused)
{
    const std::string none = "выберите стены, на которые применить отделку";
    struct Case {
        json params;
        std::string key;
        std::string message;
    };
    // The rows go from sources without a usable finish, through wall names that match nothing, to
    // calls that leave no target. One unknown name refuses the call even beside a good one, a bare
    // "3" is no wall name, and "стена 0" fails because that form counts from 1.
    const Case cases[] = {
        {{{"from", "floor"}, {"all", true}}, "from", "на стене «floor» нет отделки — сначала положите плитку"},
        {{{"from", "стена 3"}, {"all", true}}, "from", "на стене «стена 3» нет отделки — сначала положите плитку"},
        {{{"from", "wall:9"}, {"all", true}}, "from", "на стене «wall:9» нет отделки — сначала положите плитку"},
        {{{"from", "wall:0"}, {"walls", {"wall:1", "стена 9"}}}, "walls", "нет стены «стена 9»"},
        {{{"from", "wall:0"}, {"walls", {"3"}}}, "walls", "нет стены «3»"},
        {{{"from", "wall:0"}, {"walls", {"стена 0"}}}, "walls", "нет стены «стена 0»"},
        {{{"from", "wall:0"}, {"walls", {"стена 1"}}}, "walls", none},
        {{{"from", "wall:0"}}, "walls", none},
        {{{"from", "wall:0"}, {"walls", json::array()}, {"all", false}}, "walls", none},
    };
    // A finish stored under a wall the room no longer has is no source either.
    room().finishes["wall:9"] = finish("wall:0");
    // Runs after the stray "wall:9" finish is stored, so the "wall:9" row is refused because the
    // room has no such wall and not for want of a finish.
    for (const Case& c : cases) expectRefused("finish.applyToWalls", c.params, c.key, c.message);

    // The list holds texts only: a number is refused before the handler runs.
    const model::Project before = project;
    const api::ScriptResult result = run("finish.applyToWalls", {{"from", "wall:0"}, {"walls", {2}}});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.where, "calls[0].params.walls");
    EXPECT_TRUE(project == before);
}

}  // namespace
}  // namespace qor::cmd::testing
