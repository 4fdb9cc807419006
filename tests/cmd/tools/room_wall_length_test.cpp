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
        if (room.wallSources[k].wall.starts_with("bottom") && chord > longest) {
            best = static_cast<int>(k);
            longest = chord;
        }
    }
    return best;
}

// A room wall that runs into a column reads back the length typed on it, wherever the plan edit
// moves the plan wall's end: the column it runs into there goes with that end, so the room keeps its
// walls and no sliver of the plan wall's face opens beside the column, and one outside the room that
// the wall would reach past its end goes along too rather than stop it short; undo puts the column
// back.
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
        {"a column set twice over in the corner whose end moves", {4000, 0}, {0, 0}, {lowerLeft, lowerLeft}},
        {"a column set into a larger one in that corner", {4000, 0}, {0, 0},
         {{{-100, -100}, {300, -100}, {300, 300}, {-100, 300}}, lowerLeft}},
        {"a column outside the room, 50 clear of the wall that shifts, the typed length reaching past it",
         {4000, 0}, {0, 0}, {{{-400, -300}, {-150, -300}, {-150, 250}, {-400, 250}}}},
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

/// The room wall on the given plan wall.
int wallOn(const model::Room& room, const std::string& wall)
{
    for (std::size_t k = 0; k < room.wallSources.size(); ++k)
        if (room.wallSources[k].wall == wall) return static_cast<int>(k);
    return -1;
}

/// The room one of whose walls is on the given plan wall.
const model::Room* roomOn(const model::Project& project, const std::string& wall)
{
    for (const model::Room& room : project.rooms)
        if (wallOn(room, wall) >= 0) return &room;
    return nullptr;
}

// A plan wall typed after the face of a column in its corner was typed reads back the length typed,
// whether the end it moves is a corner of the room alone or a wall parting it from a room beside.
// The column's face is no plan wall, so typing it changes the room's outline alone; the plan edit of
// the next wall lays the room out anew from the plan, so a change reckoned from the outline as it was
// would miss by what the face was typed longer.
TEST_F(RoomWallLength, APlanWallTypedAfterAColumnFaceReadsTheTypedLength)
{
    struct Row {
        const char* name;
        double face;   ///< the column face before the top wall typed this long; 0 not typed
        double typed;  ///< the top wall's length typed
        bool beside;   ///< a room beside the left wall, which parts the two
    };
    const std::vector<Row> rows{
        {"the column face typed longer first, the top wall shorter", 600, 2500, false},
        {"the column face typed longer first, the top wall longer", 600, 3400, false},
        {"the top wall shorter, the column face untouched", 0, 2500, false},
        {"a room beside, the column face typed longer first, the top wall shorter", 600, 2500, true},
        {"a room beside, the column face typed longer first, the top wall longer", 600, 3400, true},
    };
    for (const Row& r : rows) {
        project = model::Project{};
        history = History{200};
        model::FloorPlan plan =
            columnWallPlan({"top right column", {0, 0}, {4000, 0}, {{{3600, 2600}, {4000, 2600}, {4000, 3000}, {3600, 3000}}}});
        if (r.beside) {
            plan.walls.push_back(planWall("beside bottom", {{0, 0}, {-3000, 0}}));
            plan.walls.push_back(planWall("beside left", {{-3000, 0}, {-3000, 3000}}));
            plan.walls.push_back(planWall("beside top", {{-3000, 3000}, {0, 3000}}));
        }
        usePlan(plan);
        ASSERT_EQ(project.rooms.size(), r.beside ? 2u : 1u) << r.name;
        const model::Room* room = roomOn(project, "top");
        ASSERT_NE(room, nullptr) << r.name;
        const std::string id = room->id;
        if (r.face > 0) {
            const int top = wallOn(*room, "top");
            ASSERT_GE(top, 2) << r.name;
            const api::ScriptResult face =
                run("room.setWallLength", {{"room", id}, {"wall", top - 2}, {"length", r.face}});
            ASSERT_TRUE(face.ok) << r.name << ": " << face.error.message;
        }
        const int top = wallOn(*roomOn(project, "top"), "top");
        ASSERT_GE(top, 0) << r.name;
        const api::ScriptResult result = run("room.setWallLength", {{"room", id}, {"wall", top}, {"length", r.typed}});
        ASSERT_TRUE(result.ok) << r.name << ": " << result.error.message;
        const model::Room* after = roomOn(project, "top");
        ASSERT_NE(after, nullptr) << r.name;
        const int read = wallOn(*after, "top");
        EXPECT_NEAR(geom::distance(after->contour[read], after->contour[(read + 1) % after->contour.size()]), r.typed,
                    1e-6)
            << r.name;
    }
}

/// Two rooms side by side over one bottom plan wall from x 0 to 6 000, parted by a wall standing on it
/// at x 3 000; walls 200 thick.
struct DividedPlanCase {
    const char* name;
    geom::Vec2 bottomFrom, bottomTo;
    bool topInTwo;    ///< the top wall drawn as two walls meeting the dividing wall's top end
    double bottomSplit;  ///< where along x the bottom wall is drawn as two walls in line; 0 not
    double typedX;    ///< a point inside the room whose bottom wall is typed
    double change;    ///< typed length minus the wall's length now
    bool dividing;    ///< the dividing wall gives way, not the end wall
    double topRise = 0;  ///< the top wall's right end this much higher
    double topBulge = 0; ///< the top wall bowed, as a plan bulge
    int divideParts = 1; ///< the dividing wall drawn as this many walls in line
};

model::FloorPlan dividedPlan(const DividedPlanCase& c)
{
    model::FloorPlan plan;
    if (c.bottomSplit > 0) {
        const geom::Vec2 middle{c.bottomSplit, 0};
        plan.walls.push_back(planWall("bottom", {c.bottomFrom, middle}));
        plan.walls.push_back(planWall("bottom2", {middle, c.bottomTo}));
    } else {
        plan.walls.push_back(planWall("bottom", {c.bottomFrom, c.bottomTo}));
    }
    plan.walls.push_back(planWall("right", {{6000, 0}, {6000, 3000}}));
    plan.walls.edit(plan.walls.size() - 1).points[1].y += c.topRise;
    if (c.topInTwo) {
        plan.walls.push_back(planWall("top", {{6000, 3000}, {3000, 3000}}));
        plan.walls.push_back(planWall("top2", {{3000, 3000}, {0, 3000}}));
    } else {
        plan.walls.push_back(planWall("top", {{6000, 3000 + c.topRise}, {0, 3000}}));
        plan.walls.edit(plan.walls.size() - 1).bulges = {c.topBulge};
    }
    plan.walls.push_back(planWall("left", {{0, 3000}, {0, 0}}));
    // Its top end on the top wall, straight or bowed.
    const model::WallSegment top = model::wallSegment(*plan.findWall("top"), 0);
    const geom::Vec2 foot{3000, 0}, head = c.topInTwo ? top.end : top.pointAt(top.length() / 2);
    // Parts of unequal lengths, the lowest shortest.
    const auto at = [&](int j) {
        return foot + (head - foot) * (j * (j + 1) / static_cast<double>(c.divideParts * (c.divideParts + 1)));
    };
    for (int k = 0; k < c.divideParts; ++k)
        plan.walls.push_back(planWall(k == 0 ? std::string("divide") : "divide" + std::to_string(k + 1), {at(k), at(k + 1)}));
    return plan;
}

/// The parts of the dividing wall, from its foot up.
std::vector<const model::Wall*> dividingParts(const model::FloorPlan& plan)
{
    std::vector<const model::Wall*> parts;
    for (const model::Wall& w : plan.walls)
        if (w.id.starts_with("divide")) parts.push_back(&w);
    return parts;
}

const model::Room* roomAround(const model::Project& project, geom::Vec2 p)
{
    for (const model::Room& room : project.rooms)
        if (geom::contains(room.contour, p)) return &room;
    return nullptr;
}

/// The length of the room's wall on the bottom plan wall.
double bottomLength(const model::Room& room)
{
    const int k = longestBottomWall(room);
    return k < 0 ? -1.0 : geom::distance(room.contour[k], room.contour[(k + 1) % room.contour.size()]);
}

// The bottom wall typed on one of two rooms that share the bottom plan wall reads back the length
// typed: the wall parting the rooms, or the end wall, shifts whole and the room beside gives way;
// the dividing wall keeps its length and stays upright, and undo gives the plan back.
TEST_F(RoomWallLength, ARoomOnAPlanWallItSharesTakesTheTypedLength)
{
    const std::vector<DividedPlanCase> cases{
        {"left room, dividing wall at the end that moves", {0, 0}, {6000, 0}, false, 0, 1500, 400, true},
        {"left room typed shorter", {0, 0}, {6000, 0}, false, 0, 1500, -300, true},
        {"right room, the bottom drawn leftward", {6000, 0}, {0, 0}, false, 0, 4500, 500, true},
        {"left room, the top wall in two at the dividing wall", {0, 0}, {6000, 0}, true, 0, 1500, 400, true},
        {"right room, its end wall shifts whole", {0, 0}, {6000, 0}, false, 0, 4500, 250, false},
        {"left room, the bottom drawn leftward", {6000, 0}, {0, 0}, false, 0, 1500, 250, false},
        {"left room, the bottom in two walls meeting the dividing wall", {0, 0}, {6000, 0}, true, 3000, 1500, 400, true},
        {"right room, the bottom in two drawn leftward", {6000, 0}, {0, 0}, false, 3000, 4500, -350, true},
        {"left room along a bottom wall in two under it", {0, 0}, {6000, 0}, false, 1500, 1500, 400, true},
        {"left room along a bottom wall in two under it, typed shorter", {0, 0}, {6000, 0}, false, 1500, 1500, -600, true},
        {"left room under a sloping top wall", {0, 0}, {6000, 0}, false, 0, 1500, 400, true, 600},
        {"left room under a bowed top wall", {0, 0}, {6000, 0}, false, 0, 1500, 400, true, 0, -0.1},
        {"left room, the dividing wall in two parts in line", {0, 0}, {6000, 0}, false, 0, 1500, 400, true, 0, 0, 2},
        {"right room typed shorter, the bottom drawn leftward, the dividing wall in three parts",
         {6000, 0}, {0, 0}, false, 0, 4500, -400, true, 0, 0, 3},
        {"left room under a sloping top wall, the dividing wall in three parts",
         {0, 0}, {6000, 0}, false, 0, 1500, 400, true, 600, 0, 3},
        {"right room, the bottom drawn leftward, the dividing wall in two parts",
         {6000, 0}, {0, 0}, false, 0, 4500, 500, true, 0, 0, 2},
    };
    for (const DividedPlanCase& c : cases) {
        project = model::Project{};
        history = History{200};
        usePlan(dividedPlan(c));
        ASSERT_EQ(project.rooms.size(), 2u) << c.name;
        const geom::Vec2 inTyped{c.typedX, 1500}, inOther{6000 - c.typedX, 1500};
        const model::Room typedRoom = *roomAround(project, inTyped);
        const model::Room otherRoom = *roomAround(project, inOther);
        const int wall = longestBottomWall(typedRoom);
        ASSERT_GE(wall, 0) << c.name;
        const double typed = bottomLength(typedRoom) + c.change;
        const model::Project before = project;
        const api::ScriptResult result = run("room.setWallLength", {{"room", typedRoom.id}, {"wall", wall}, {"length", typed}});
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error.message;
        ASSERT_EQ(project.rooms.size(), 2u) << c.name;
        const model::Room* typedNow = roomAround(project, inTyped);
        const model::Room* otherNow = roomAround(project, inOther);
        ASSERT_TRUE(typedNow && otherNow && typedNow != otherNow) << c.name;
        EXPECT_NEAR(bottomLength(*typedNow), typed, 1e-6) << c.name;
        // A dividing wall moved lets the room beside give way; an end wall moved widens the pair.
        EXPECT_NEAR(bottomLength(*otherNow), bottomLength(otherRoom) - (c.dividing ? c.change : 0.0), 1e-6) << c.name;
        // Every part of it moved alike: upright, in line, joined end to end.
        const std::vector<const model::Wall*> parts = dividingParts(project.floorPlan);
        ASSERT_EQ(parts.size(), static_cast<std::size_t>(c.divideParts)) << c.name;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            EXPECT_NEAR(parts[k]->points[0].x, parts[0]->points[0].x, 1e-9) << c.name << ": the dividing wall upright";
            EXPECT_NEAR(parts[k]->points[1].x, parts[0]->points[0].x, 1e-9) << c.name << ": the dividing wall upright";
            if (k > 0) {
                EXPECT_EQ(parts[k]->points[0], parts[k - 1]->points[1]) << c.name << ": part " << k + 1;
            }
        }
        const geom::Vec2 head = parts.back()->points[1];
        const model::WallSegment top = model::wallSegment(*project.floorPlan.findWall("top"), 0);
        EXPECT_NEAR(geom::distance(top.pointAt(top.project(head)), head), 0, 1e-6)
            << c.name << ": the dividing wall's top on the top wall";
        ASSERT_TRUE(history.undo(project)) << c.name;
        EXPECT_TRUE(project.floorPlan == before.floorPlan) << c.name;
    }
}

// The dividing wall can't be pushed to or past the far end of the plan wall it stands on: the room
// beside would lose its wall. The edit is refused and the plan stays as it was.
TEST_F(RoomWallLength, ADividingWallPushedPastThePlanWallsEndIsRefused)
{
        for (const bool inTwo : {false, true}) {
        project = model::Project{};
        usePlan(dividedPlan({"", {0, 0}, {6000, 0}, inTwo, inTwo ? 3000.0 : 0.0, 1500, 0, true}));
        const model::Room room = *roomAround(project, {1500, 1500});
        const int wall = longestBottomWall(room);
        ASSERT_GE(wall, 0);
        const model::Project before = project;
        expectRefused("room.setWallLength", {{"room", room.id}, {"wall", wall}, {"length", 5900}}, "length",
                      "слишком короткая стена");
        EXPECT_TRUE(project.floorPlan == before.floorPlan) << inTwo;
    }
}

// The left room's outer wall typed longer shifts the bottom wall whole, as the following wall; the
// wall parting the rooms, standing on it, keeps standing on it: its foot goes along, so the rooms stay
// two and the room beside grows alike.
TEST_F(RoomWallLength, AWallStandingOnTheFollowingWallGoesWithIt)
{
    usePlan(dividedPlan({"", {0, 0}, {6000, 0}, false, 0, 1500, 0, true}));
    const model::Room room = *roomAround(project, {1500, 1500});
    int wall = -1;
    for (std::size_t k = 0; k < room.wallSources.size(); ++k)
        if (room.wallSources[k].wall == "left") wall = static_cast<int>(k);
    ASSERT_GE(wall, 0);
    const double typed = geom::distance(room.contour[wall], room.contour[(wall + 1) % room.contour.size()]) + 300;
    ASSERT_TRUE(run("room.setWallLength", {{"room", room.id}, {"wall", wall}, {"length", typed}}).ok);
    ASSERT_EQ(project.rooms.size(), 2u);
    const model::Wall* divide = project.floorPlan.findWall("divide");
    ASSERT_TRUE(divide);
    EXPECT_EQ(divide->points[0], (geom::Vec2{3000, -300}));
    for (const model::Room& r : project.rooms) {
        const geom::Box box = geom::bounds(r.contour);
        EXPECT_NEAR(box.minY, -200, 1e-6) << r.name;
        EXPECT_NEAR(box.maxY, 2900, 1e-6) << r.name;
    }
}

/// A 3000 × 2500 plan rectangle of walls 100 thick whose bottom wall, drawn right to left, is two
/// walls parted at x 2 400, where the right one was pulled 40 down: the left one ("left part") leans
/// up to the corner as thick as given, with the walls given drawn on from their joint.
struct PartedBottomCase {
    const char* name;
    double leftThickness;
    std::vector<model::Wall> more;
    double typed;
};

model::FloorPlan partedBottomPlan(const PartedBottomCase& c)
{
    model::FloorPlan plan;
    plan.walls.push_back(planWall("w0", {{0, 0}, {0, 2500}}));
    plan.walls.push_back(planWall("w1", {{0, 2500}, {3000, 2500}}));
    plan.walls.push_back(planWall("w2", {{3000, 2500}, {3000, -40}}));
    plan.walls.push_back(planWall("right part", {{3000, -40}, {2400, -40}}));
    plan.walls.push_back(planWall("left part", {{2400, -40}, {0, 0}}));
    for (const model::Wall& w : c.more) plan.walls.push_back(w);
    for (model::Wall& w : plan.walls) w.thickness = w.id == "left part" ? c.leftThickness : 100;
    return plan;
}

// The room wall on the bottom wall's right part reads back the length typed, though the plan edit
// moves the part's end, and the left part's end with it, while the left part's far end stays: the left
// part leans, so where its face, thicker than the right part's, steps to the right part's face, the
// room's corner moves by other than the change; more so with a wall leaving the joint at an angle
// outside the room.
TEST_F(RoomWallLength, AWallWhoseCornerMovesOtherThanItsEndTakesTheTypedLength)
{
    const model::Wall out = planWall("out", {{2400, -40}, {2572.0467218006634, -245.76396301664172}});
    const std::vector<PartedBottomCase> cases{
        {"parts alike", 100, {}, 809},
        {"the left part thicker", 142.5, {}, 809},
        {"the left part thicker, a wall outside", 142.5, {out}, 809},
        {"the left part thicker, a wall outside, shorter", 142.5, {out}, 400},
    };
    for (const PartedBottomCase& c : cases) {
        project = model::Project{};
        history = History{200};
        const model::Room room = usePlan(partedBottomPlan(c));
        const auto rightPart = [](const model::Room& r) {
            for (std::size_t k = 0; k < r.wallSources.size(); ++k)
                if (r.wallSources[k].wall == "right part") return static_cast<int>(k);
            return -1;
        };
        const int wall = rightPart(room);
        ASSERT_GE(wall, 0) << c.name;
        const model::Project before = project;
        const api::ScriptResult result = run("room.setWallLength", {{"wall", wall}, {"length", c.typed}});
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error.message;
        const model::Room& after = project.rooms.front();
        ASSERT_EQ(after.contour.size(), room.contour.size()) << c.name;
        const int read = rightPart(after);
        ASSERT_GE(read, 0) << c.name;
        EXPECT_NEAR(geom::distance(after.contour[read], after.contour[(read + 1) % after.contour.size()]), c.typed,
                    1e-6)
            << c.name;
        ASSERT_TRUE(history.undo(project)) << c.name;
        EXPECT_TRUE(project.floorPlan == before.floorPlan) << c.name;
    }
}

// A room the plan's walls no longer bound (the right room's bottom wall taken out of the plan) is kept
// as it was. Typing any of its walls still on the plan is refused with what the plan edit told, and
// the plan and the room beside, which its walls still bound, stay as they were.
TEST_F(RoomWallLength, AWallOfARoomThePlanNoLongerBoundsIsRefused)
{
    usePlan(dividedPlan({"", {0, 0}, {6000, 0}, true, 3000, 4500, 0, false}));
    ASSERT_EQ(project.rooms.size(), 2u);
    project.floorPlan.walls.erase(project.floorPlan.walls.begin() +
                                  static_cast<std::ptrdiff_t>(project.floorPlan.wallIndex("bottom2")));
    model::syncRoomsWithPlan(project, model::SyncOptions{});
    const model::Room* right = roomAround(project, {4500, 1500});
    ASSERT_NE(right, nullptr);
    const std::string id = right->id, name = right->name;
    int typed = 0;
    for (int wall = 0; wall < static_cast<int>(right->wallSources.size()); ++wall) {
        // The wall over the plan wall taken out has none to type: its own refusal says so.
        if (!project.floorPlan.findWall(right->wallSources[static_cast<std::size_t>(wall)].wall)) continue;
        SCOPED_TRACE("wall " + std::to_string(wall));
        expectRefused("room.setWallLength", {{"room", id}, {"wall", wall}, {"length", 2000}}, "room",
                      model::unboundRoomText(name));
        ++typed;
    }
    EXPECT_GE(typed, 3);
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
