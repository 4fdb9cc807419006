/*
 * Checks "layout.matchSeams", by which a tiled face continues the seams of another face, or with
 * "around" passes its own on to the other tiled walls. `SetUp` gives the source faces differing
 * joints, patterns and angles, so a value copied from the wrong face shows up. The tests compare
 * whole finishes and whole projects with snapshots taken before the call, which also catches
 * changes nobody asked for. `continued` predicts the finish for a single source; undo and redo
 * must then restore both states exactly.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/layout_start_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// Names count walls from 1 and keys from 0: this is the name of `wall:0`, and «стена 2» in a label
// means `wall:1`.
const std::string kWall1 = "Стена 1 (3000 мм)";

/// A 3000 × 2000 room: the floor, wall 0, its left neighbour wall 1 and its right neighbour wall 3
/// are tiled, each neighbour with a pattern, joint and angle of its own; wall 2 is bare.
struct MatchSeams : LayoutStartTools {
    void SetUp() override
    {
        useRoom(3000, 2000);
        lay("floor", 300, 300).params.joint = 4;
        model::SurfaceFinish& wall = lay("wall:0");
        // The article has to survive a continuation, while `jointFromSku` has to be cleared once
        // the joint comes from another face. Both are set here so that `continued` can check them.
        wall.skuSlots = {"own-sku"};
        wall.jointFromSku = true;
        model::SurfaceFinish& left = lay("wall:1");
        left.params.patternId = "bond_1_2";
        left.params.joint = 3;
        // The angle also serves the refusals: a turned wall cannot continue the floor.
        left.params.angle = 45;
        lay("wall:3").params.joint = 1.5;
    }

    /// The finish the face had before the call with what a continuation from `source` changes: from a
    /// wall onto a wall the pattern, joint and angle; between a wall and the floor only a joint that
    /// differs by more than 0.05 mm.
    model::SurfaceFinish continued(const model::SurfaceFinish& before, const std::string& key,
                                   const std::string& source, const model::SurfaceFinish& stored)
    {
        model::SurfaceFinish expected = before;
        // Read after the call, which is sound as long as the source face itself is unchanged; the
        // test's comparison of whole projects confirms that.
        const layout::LayoutParams& from = room().finishes.at(source).params;
        const bool wallToWall = key != "floor" && source != "floor";
        // From `wall:3` onto the floor the joints are 1.5 and 4, a difference of 2.5, so the floor
        // takes 1.5 and drops `jointFromSku`. Between two walls the joint is taken over and the
        // flag cleared even when the joints are equal.
        if (wallToWall || std::abs(from.joint - before.params.joint) > 0.05) {
            expected.params.joint = from.joint;
            expected.jointFromSku = false;
        }
        if (wallToWall) {
            expected.params.patternId = from.patternId;
            expected.params.angle = from.angle;
        }
        expected.autoStart = false;
        // Copied from the actual result, so comparing with this finish says nothing about the
        // start; the caller checks its anchors separately.
        expected.start = stored.start;
        return expected;
    }
};

TEST_F(MatchSeams, EveryFormOfFromFindsItsSource)
{
    struct Case {
        std::string surface;
        json from;
        std::string source;
        std::string label;
    };
    // A null `from` means the parameter is left out, which must act like "auto". For the floor,
    // `wall:0` with 3000 mm beats the side walls of 2000 mm; `wall:2` is as long but bare, so it
    // does not compete.
    const Case cases[] = {
        {"wall:0", nullptr, "wall:1", "Швы с стены 2 — " + kWall1},
        {"wall:0", "auto", "wall:1", "Швы с стены 2 — " + kWall1},
        {"wall:0", "left", "wall:1", "Швы с стены 2 — " + kWall1},
        {"wall:0", "right", "wall:3", "Швы с стены 4 — " + kWall1},
        {"стена 1", "floor", "floor", "Швы с пола — " + kWall1},
        {"wall:0", "пол", "floor", "Швы с пола — " + kWall1},
        {"wall:0", "стена 2", "wall:1", "Швы с стены 2 — " + kWall1},
        {"wall:0", "wall:1", "wall:1", "Швы с стены 2 — " + kWall1},
        {"wall:0", "wall:3", "wall:3", "Швы с стены 4 — " + kWall1},
        // The floor takes its joints from the longest tiled wall.
        {"пол", "auto", "wall:0", "Швы с стены 1 — Пол"},
        {"floor", "стена 4", "wall:3", "Швы с стены 4 — Пол"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface + " from " + c.from.dump());
        json params{{"surface", c.surface}};
        if (!c.from.is_null()) params["from"] = c.from;
        // Reduces the two spellings of each face to its key, under which the finish is stored and
        // which the result reports even when the call used a name.
        const std::string key = c.surface == "стена 1" || c.surface == "wall:0" ? "wall:0" : "floor";
        const model::Project before = project;
        // A copy, since the call changes the finish in place and `continued` needs the earlier
        // values.
        const model::SurfaceFinish finishBefore = room().finishes.at(key);

        const api::ScriptResult result = run("layout.matchSeams", params);
        ASSERT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
        EXPECT_EQ(result.calls[0].label, c.label);
        EXPECT_EQ(result.calls[0].result, (json{{"surface", key}, {"from", c.source}}));

        const model::SurfaceFinish& stored = room().finishes.at(key);
        ASSERT_TRUE(stored.start.has_value());
        EXPECT_EQ(stored.start->x, AnchorMode::Joint);
        EXPECT_EQ(stored.start->y, AnchorMode::Joint);
        EXPECT_TRUE(stored == continued(finishBefore, key, c.source, stored)) << "only the continued fields change";
        model::Project expected = before;
        // Only the target face is taken from the result; a change to any other part of the project
        // breaks the equality.
        expected.rooms.front().finishes[key] = stored;
        EXPECT_TRUE(project == expected) << "no other face changes";

        const model::Project after = project;
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before);
        ASSERT_TRUE(history.redo(project));
        EXPECT_TRUE(project == after);
        // Puts the project back for the next case. Without it the second row would start from a
        // wall that already carries the pattern, joint and angle of `wall:1`, and a call that
        // changed nothing there could go unnoticed.
        ASSERT_TRUE(history.undo(project));
    }
}

TEST_F(MatchSeams, ADifferentTileSizeIsWarnedAbout)
{
    lay("wall:1", 300, 300);
    // Differing formats are a warning and not a refusal: the call succeeds and the seams are still
    // continued.
    const api::ScriptResult result = run("layout.matchSeams", {{"surface", "wall:0"}, {"from", "left"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].warnings,
              std::vector<std::string>{"формат плитки у стен разный — вертикальные швы совпадут только у угла"});
}

TEST_F(MatchSeams, RefusedContinuations)
{
    struct Case {
        json params;
        std::string where;
        std::string message;
    };
    // The rows separate causes that are easily confused. `wall:3` is tiled but shares no corner
    // with `wall:1`; `wall:2` does share one but is bare, so the complaint is about its missing
    // tile. A bare target blames "surface", a bad source "from".
    const Case cases[] = {
        {{{"surface", "wall:0"}, {"from", "wall:0"}}, "from", "грань не может продолжать саму себя"},
        {{{"surface", "wall:0"}, {"from", "стена 1"}}, "from", "грань не может продолжать саму себя"},
        {{{"surface", "floor"}, {"from", "left"}}, "from", "соседние стены есть только у стены"},
        {{{"surface", "wall:1"}, {"from", "wall:3"}}, "from",
         "стена-источник не соседняя — швы продолжаются только через общий угол"},
        {{{"surface", "wall:1"}, {"from", "wall:2"}}, "from", "на грани-источнике нет плитки"},
        {{{"surface", "wall:1"}, {"from", "floor"}}, "from", "раскладка стены повёрнута — швы с полом не совпадут"},
        {{{"surface", "стена 3"}, {"from", "wall:1"}}, "surface",
         "на грани «Стена 3 (3000 мм)» нет плитки — сначала положите плитку"},
        {{{"surface", "wall:9"}}, "surface", "у помещения «Ванная» нет грани «wall:9»"},
        {{{"room", "Кухня"}, {"surface", "wall:0"}}, "room", "помещение «Кухня» не найдено; есть: «Ванная»"},
    };
    for (const Case& c : cases) expectRefused("layout.matchSeams", c.params, c.where, c.message);

    // Turned after the table has run. `wall:0` itself lies straight, so this time the angle of the
    // floor causes the refusal, with a message of its own.
    room().finishes.at("floor").params.angle = 30;
    expectRefused("layout.matchSeams", {{"surface", "wall:0"}, {"from", "floor"}}, "from",
                  "плитка пола уложена под углом к стене — швы стены и пола не совпадут");
}

TEST_F(MatchSeams, AroundChangesEveryOtherTiledWallInOneStep)
{
    const model::Project before = project;
    // `from` names a bare wall, which could not serve as a source. With "around" it has no say:
    // the call succeeds and the face in "surface" is the source.
    const api::ScriptResult result =
        run("layout.matchSeams", {{"surface", "стена 1"}, {"around", true}, {"from", "wall:2"}});
    ASSERT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Швы по кругу от " + kWall1);
    // Two walls change, `wall:1` and `wall:3`; the bare `wall:2` is passed over and not counted.
    EXPECT_EQ(result.calls[0].result, (json{{"surface", "wall:0"}, {"changed", 2}}));
    // The walls were all laid with the default tile size of `lay`, so there is no warning about
    // differing formats.
    EXPECT_TRUE(result.calls[0].warnings.empty());

    const layout::LayoutParams& source = room().finishes.at("wall:0").params;
    for (const std::string key : {"wall:1", "wall:3"}) {
        const model::SurfaceFinish& wall = room().finishes.at(key);
        EXPECT_EQ(wall.params.patternId, source.patternId) << key;
        EXPECT_EQ(wall.params.joint, source.joint) << key;
        EXPECT_EQ(wall.params.angle, source.angle) << key;
        EXPECT_FALSE(wall.autoStart) << key;
        EXPECT_TRUE(wall.start.has_value()) << key;
    }
    EXPECT_TRUE(room().finishes.at("wall:0") == before.rooms.front().finishes.at("wall:0"));
    // `count` looks without inserting, so the check cannot itself create the finish it rules out.
    EXPECT_EQ(room().finishes.count("wall:2"), 0u);

    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before) << "one undo restores both walls";
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

TEST_F(MatchSeams, AroundNeedsAWallAndOtherTiledWalls)
{
    // `from` names a tiled wall, yet the floor is refused: with "around" the starting face must
    // itself be a wall.
    expectRefused("layout.matchSeams", {{"surface", "floor"}, {"around", true}, {"from", "wall:1"}}, "around",
                  "по кругу швы продолжаются от стены");
    // With both side walls gone and `wall:2` bare from the start, `wall:0` is the last tiled wall
    // and has nothing to pass its seams on to.
    room().finishes.erase("wall:1");
    room().finishes.erase("wall:3");
    expectRefused("layout.matchSeams", {{"surface", "wall:0"}, {"around", true}}, "around",
                  "других облицованных стен нет");
    // Without `around` the same wall still continues the floor.
    EXPECT_TRUE(run("layout.matchSeams", {{"surface", "wall:0"}, {"around", false}}).ok);
}

}  // namespace
}  // namespace qor::cmd::testing
