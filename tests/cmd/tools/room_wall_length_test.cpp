#include <gtest/gtest.h>

#include "cmd/tools/room_wall_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "room/plan_walls.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct WallLengthCase {
    const char* name;
    geom::Polygon contour;
    int wall;
    double length;
    geom::Polygon expected;
};

TEST(ContourWithWallLength, MovesTheEndAndTheFollowingPoint)
{
    const geom::Polygon rect{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    const std::vector<WallLengthCase> cases{
        {"rectangle", rect, 0, 3500, {{0, 0}, {3500, 0}, {3500, 2000}, {0, 2000}}},
        {"last wall", rect, 3, 2500, {{0, -500}, {3000, -500}, {3000, 2000}, {0, 2000}}},
        {"triangle", {{0, 0}, {3000, 0}, {0, 2000}}, 0, 2000, {{0, 0}, {2000, 0}, {0, 2000}}},
        {"zero wall", {{0, 0}, {0, 0}, {0, 2000}}, 0, 2000, {{0, 0}, {0, 0}, {0, 2000}}},
    };
    for (const WallLengthCase& c : cases)
        EXPECT_EQ(api::detail::contourWithWallLength(c.contour, c.wall, c.length), c.expected) << c.name;
}

struct RoomWallLength : ToolFixture {};

TEST_F(RoomWallLength, ContourRoomTakesTheNewContour)
{
    project.rooms.push_back(contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
    const api::ScriptResult result = run("room.setWallLength", {{"wall", 0}, {"length", "3,5 м"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(project.rooms[0].contour, (geom::Polygon{{0, 0}, {3500, 0}, {3500, 2000}, {0, 2000}}));
    EXPECT_EQ(history.undoLabel(), "Длина стены 1 «Ванная»");
    EXPECT_EQ(result.calls[0].result["roomId"], "r");
}

TEST_F(RoomWallLength, OnlyNewContourProblemsRefuse)
{
    // Wall 3 is already too short; lengthening wall 1 keeps that problem and adds none.
    project.rooms.push_back(contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {2995, 2000}, {0, 2000}}));
    ASSERT_TRUE(run("room.setWallLength", {{"wall", 1}, {"length", 2200}}).ok);
    // An L-shaped room whose inner wall, run 1 500 mm past the outer one, crosses it.
    project.rooms.edit(0).contour = {{0, 0}, {3000, 0}, {3000, 1000}, {1000, 1000}, {1000, 3000}, {0, 3000}};
    const model::Project before = project;
    const api::ScriptResult result = run("room.setWallLength", {{"wall", 2}, {"length", 3500}});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.where, "calls[0].params.length");
    EXPECT_NE(result.error.message.find("пересекаются"), std::string::npos) << result.error.message;
    EXPECT_TRUE(project == before);
}

// A wall shorter than the shortest a room takes is refused with that length, by its argument, before
// the room's checks that would call it a stray point or the room empty, for a room drawn by its
// contour and for one from the plan alike.
TEST_F(RoomWallLength, AWallUnderTheShortestIsRefusedWithTheShortest)
{
    project.rooms.push_back(contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
    expectRefused("room.setWallLength", {{"wall", 1}, {"length", 0.5}}, "length",
                  "значение 0,5 мм должно быть не меньше 10 мм");
    ASSERT_TRUE(run("room.setWallLength", {{"wall", 1}, {"length", 10}}).ok);
    EXPECT_EQ(project.rooms[0].contour, (geom::Polygon{{0, 0}, {3000, 0}, {3000, 10}, {0, 10}}));
    project.rooms.clear();
    usePlan(threeWallPlan());
    expectRefused("room.setWallLength", {{"wall", 0}, {"length", 5}}, "length", "значение 5 мм должно быть не меньше 10 мм");
}

TEST_F(RoomWallLength, ZeroLengthContourWallIsRefused)
{
    project.rooms.push_back(contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 0}, {0, 2000}}));
    expectRefused("room.setWallLength", {{"wall", 1}, {"length", 500}}, "wall", "Участок стены нулевой длины");
}

TEST_F(RoomWallLength, PlanRoomAddsTheDifferenceToThePlanSegment)
{
    const model::Room room = usePlan(threeWallPlan());
    const model::WallSource source = room.wallSources[0];
    const double chord = geom::distance(room.contour[0], room.contour[1]);
    const double segment = model::wallSegment(*project.floorPlan.findWall(source.wall), source.segment).length();
    const api::ScriptResult result = run("room.setWallLength", {{"wall", 0}, {"length", chord + 500}});
    ASSERT_TRUE(result.ok) << result.error.message;
    const model::Wall* wall = project.floorPlan.findWall(source.wall);
    EXPECT_NEAR(model::wallSegment(*wall, source.segment).length(), segment + 500, 1e-6);
    EXPECT_NEAR(geom::distance(project.rooms[0].contour[0], project.rooms[0].contour[1]), chord + 500, 1e-6);
}

/// A 4000 × 3000 plan rectangle of walls 200 thick whose bottom wall runs between the given points,
/// with the columns given, and the room it makes.
struct ColumnWallCase {
    const char* name;
    geom::Vec2 bottomFrom, bottomTo;
    std::vector<geom::Polygon> columns;
};

model::FloorPlan columnWallPlan(const ColumnWallCase& c)
{
    model::FloorPlan plan;
    plan.walls.push_back(planWall("bottom", {c.bottomFrom, c.bottomTo}));
    plan.walls.push_back(planWall("right", {{4000, 0}, {4000, 3000}}));
    plan.walls.push_back(planWall("top", {{4000, 3000}, {0, 3000}}));
    plan.walls.push_back(planWall("left", {{0, 3000}, {0, 0}}));
    for (std::size_t k = 0; k < c.columns.size(); ++k) {
        model::Column column;
        column.id = "col" + std::to_string(k);
        column.polygon = c.columns[k];
        plan.columns.push_back(column);
    }
    return plan;
}

/// The longest room wall on the bottom plan wall's face.
int longestBottomWall(const model::Room& room)
{
    int best = -1;
    double longest = 0;
    for (std::size_t k = 0; k < room.wallSources.size(); ++k) {
        const double chord = geom::distance(room.contour[k], room.contour[(k + 1) % room.contour.size()]);
        if (room.wallSources[k].wall == "bottom" && chord > longest) {
            best = static_cast<int>(k);
            longest = chord;
        }
    }
    return best;
}

// A room wall that runs into a column reads back the length typed on it, wherever the plan edit
// moves the plan wall's end: the column it runs into there goes with that end, so the room keeps its
// walls and no sliver of the plan wall's face opens beside the column; undo puts the column back.
TEST_F(RoomWallLength, APlanWallRunningIntoAColumnTakesTheTypedLength)
{
    const geom::Polygon lowerLeft{{-100, -100}, {400, -100}, {400, 400}, {-100, 400}};
    const geom::Polygon alongBottom{{1000, 0}, {1400, 0}, {1400, 400}, {1000, 400}};
    const geom::Polygon lowerRight{{3600, -100}, {4100, -100}, {4100, 400}, {3600, 400}};
    const std::vector<ColumnWallCase> cases{
        {"column in the corner whose end moves", {4000, 0}, {0, 0}, {lowerLeft}},
        {"column against the wall towards the end that moves", {4000, 0}, {0, 0}, {alongBottom}},
        {"column in the corner that stays", {0, 0}, {4000, 0}, {lowerLeft}},
        {"columns in both corners", {4000, 0}, {0, 0}, {lowerLeft, lowerRight}},
    };
    for (const ColumnWallCase& c : cases) {
        project = model::Project{};
        history = History{200};
        const model::Room room = usePlan(columnWallPlan(c));
        const int wall = longestBottomWall(room);
        ASSERT_GE(wall, 0) << c.name;
        const double typed = geom::distance(room.contour[wall], room.contour[(wall + 1) % room.contour.size()]) + 300;
        const model::Project before = project;
        const api::ScriptResult result = run("room.setWallLength", {{"wall", wall}, {"length", typed}});
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error.message;
        const model::Room& after = project.rooms.front();
        EXPECT_EQ(after.contour.size(), room.contour.size()) << c.name << ": the room's walls";
        const int read = longestBottomWall(after);
        ASSERT_GE(read, 0) << c.name;
        EXPECT_NEAR(geom::distance(after.contour[read], after.contour[(read + 1) % after.contour.size()]), typed, 1e-6)
            << c.name;
        ASSERT_TRUE(history.undo(project)) << c.name;
        EXPECT_TRUE(project.floorPlan == before.floorPlan) << c.name;
    }
}

TEST_F(RoomWallLength, PlanRoomRefusals)
{
    model::Room& room = usePlan(threeWallPlan());
    room.contour[1].x += 100000;  // a chord far longer than the plan segment under it
    expectRefused("room.setWallLength", {{"wall", 0}, {"length", 1000}}, "length", "слишком короткая стена");
    project.rooms[0].wallSources[0].segment = 7;
    expectRefused("room.setWallLength", {{"wall", 0}, {"length", 1000}}, "wall",
                  "стена плана под стеной 1 не найдена");
}

}  // namespace
}  // namespace qor::cmd::testing
