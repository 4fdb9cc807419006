// The edges of the carry that a user meets: a typed wall length refused only for a problem it makes
// new or worse, naming it; what a shortened wall now runs through told with the edit; a socket whose
// wall is gone unhooked like an opening; a group across two walls each member with its own wall; a
// wall not split through its door. Each is measured from what the user sees: the refusal, the
// warnings, where a thing stands in the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/builtin_tools.h"
#include "geom/polygon.h"
#include "model/annotation.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/contour_walls.h"
#include "room/plan_sync.h"
#include "room/wall_carry.h"
#include "room/wall_map.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using nlohmann::json;

model::Catalog carryChecksCatalog()
{
    model::Catalog catalog;
    const auto asset = [&catalog](const char* id, const char* name, const char* kind, std::array<double, 3> size) {
        model::Asset a;
        a.id = id;
        a.name = name;
        a.kind = kind;
        a.size = size;
        catalog.assets[a.id] = a;
    };
    asset("toilet", "Унитаз", "toilet", {380, 650, 400});
    asset("vanity", "Тумба", "vanity", {500, 450, 850});
    asset("mirror", "Зеркало", "mirror", {500, 30, 700});
    asset("cabinet", "Пенал", "furniture.cabinet", {300, 300, 600});
    return catalog;
}

/// A project and its history, edited through the registry's tools as the window edits it.
struct CarryChecksDesk {
    model::Project project;
    cmd::History history{20};
    model::Catalog catalog = carryChecksCatalog();

    cmd::api::ScriptResult run(const std::string& tool, const json& args)
    {
        static const cmd::api::Registry registry = [] {
            cmd::api::Registry r;
            cmd::api::registerBuiltinTools(r);
            return r;
        }();
        cmd::api::Context context;
        context.catalog = &catalog;
        return cmd::api::runScript(project, history, cmd::api::Script{"", 0, {cmd::api::Call{tool, args}}}, context,
                                   registry);
    }
    model::Room& room() { return project.rooms.at(0); }
};

/// «Ванная» 3000 × 2500 given by its contour. Wall 0 runs along y 0, wall 1 along x 3000, wall 2
/// along y 2500, wall 3 along x 0; positions along wall i start at point i + 1.
model::Room carryChecksRoom()
{
    model::Room room;
    room.id = "r";
    room.name = "Ванная";
    room.contour = {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}};
    return room;
}

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts)
        if (t.find(text) != std::string::npos) return true;
    return false;
}

// ---- a typed wall length and the problems the room already had ---------------------------------

struct ProblemCase {
    const char* what;
    std::vector<model::Opening> windows;
    std::vector<model::Niche> niches;
    int wall;
    double length;
    const char* refusal;  ///< empty: accepted
};

model::Opening carryChecksWindow(int wall, double x, const char* name = "")
{
    model::Opening o;
    o.kind = model::OpeningKind::Window;
    o.name = name;
    o.wall = wall;
    o.x = x;
    o.w = 400;
    o.y = 900;
    o.h = 600;
    return o;
}

model::Niche carryChecksNiche(int wall, double x, const char* name)
{
    model::Niche n;
    n.id = name;
    n.name = name;
    n.wall = wall;
    n.x = x;
    n.y = 1000;
    n.w = 400;
    n.h = 300;
    n.depth = 50;
    return n;
}

// Wall 2 typed shorter moves the corner at x 0 along it: wall 0 keeps its end at x 3000, where its
// positions start, and loses length at the other end. The thing the edit makes a problem of comes
// first in the room's list, so the old problem of another subject is there to be mistaken for it.
TEST(WallCarryChecks, ATypedLengthIsRefusedForAProblemItMakesNewOrWorse)
{
    const std::vector<ProblemCase> cases{
        {"a window 3 mm past its wall's end, the wall shortened: 400 mm past", {carryChecksWindow(0, 2603)}, {}, 2,
         2603, "Окно выходит за конец стены 1 на 400 мм"},
        {"the same window, its wall lengthened: 1 mm past, no worse", {carryChecksWindow(0, 2603)}, {}, 2, 3002, ""},
        {"the same window, the wall the problem is not on changed", {carryChecksWindow(0, 2603)}, {}, 1, 2300, ""},
        {"with no earlier problem the shortened wall is refused", {carryChecksWindow(0, 2400)}, {}, 2, 2603,
         "Окно выходит за конец стены 1 на 197 мм"},
        {"a problem of the same wording on another wall is new",
         {carryChecksWindow(0, 2400), carryChecksWindow(1, 2103)}, {}, 2, 2603,
         "Окно выходит за конец стены 1 на 197 мм"},
        {"a problem of the same wording for a thing of another name is new", {},
         {carryChecksNiche(0, 2400, "Ниша 2"), carryChecksNiche(1, 2103, "Ниша 1")}, 2, 2603,
         "Ниша «Ниша 2» выходит за стену на 197 мм"},
    };
    for (const ProblemCase& c : cases) {
        CarryChecksDesk desk;
        model::Room room = carryChecksRoom();
        room.openings = c.windows;
        room.niches = c.niches;
        desk.project.rooms.push_back(room);
        const model::Project before = desk.project;
        const cmd::api::ScriptResult result = desk.run("room.setWallLength", {{"wall", c.wall}, {"length", c.length}});
        if (*c.refusal == '\0') {
            EXPECT_TRUE(result.ok) << c.what << ": " << result.error.message;
            continue;
        }
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(result.error.message.find(c.refusal), std::string::npos) << c.what << ": " << result.error.message;
        EXPECT_TRUE(desk.project == before) << c.what << ": a refused edit changes nothing";
    }
}

// ---- what a typed length tells ------------------------------------------------------------------

// The right wall moved in by typing the bottom wall shorter now runs through a toilet at the top
// wall: accepted, since the walls themselves are sound, and the edit says so at once.
TEST(WallCarryChecks, ATypedLengthTellsWhatTheMovedWallNowRunsThrough)
{
    CarryChecksDesk desk;
    desk.project.rooms.push_back(carryChecksRoom());
    ASSERT_TRUE(desk.run("object.place", {{"asset", "toilet"}, {"wall", 2}, {"along", 2700}}).ok);
    const cmd::api::ScriptResult shorter = desk.run("room.setWallLength", {{"wall", 0}, {"length", 2600}});
    ASSERT_TRUE(shorter.ok) << shorter.error.message;
    ASSERT_EQ(shorter.calls.size(), 1u);
    EXPECT_TRUE(contains(shorter.calls[0].warnings, "Унитаз: выходит за стены помещения"))
        << "the edit names the toilet the wall now runs through";
    // Back to where it stood clear of the wall: nothing new to tell.
    const cmd::api::ScriptResult back = desk.run("room.setWallLength", {{"wall", 0}, {"length", 3000}});
    ASSERT_TRUE(back.ok) << back.error.message;
    EXPECT_FALSE(contains(back.calls[0].warnings, "Унитаз")) << "an edit that clears it tells nothing";
}

// The same for a room drawn on the plan: the right plan wall moved in, typed or dragged (a drag
// sends the same tool), or the bottom wall typed shorter, now runs through a toilet at the top wall,
// leaves a window past the top wall's end, or a shower zone or a box standing free by the right wall
// outside the room. A plan edit is not refused for it, as the same length typed for a room drawn by
// its contour is: each edit names the thing at once, in the words of that refusal, and the edit back
// tells nothing.
TEST(WallCarryChecks, APlanWallEditTellsWhatTheMovedWallNowRunsThrough)
{
    struct Edit {
        const char* what;
        const char* tool;
        json there;
        json back;
    };
    const std::vector<Edit> edits{
        {"wall.moveSegment: the right wall 400 mm in", "wall.moveSegment",
         {{"wall", "right"}, {"segment", 0}, {"by", {-400, 0}}},
         {{"wall", "right"}, {"segment", 0}, {"by", {400, 0}}}},
        {"wall.setLength: the bottom wall 400 mm shorter", "wall.setLength",
         {{"wall", "bottom"}, {"segment", 0}, {"length", 2600}},
         {{"wall", "bottom"}, {"segment", 0}, {"length", 3000}}},
        {"room.setWallLength: the bottom wall 400 mm shorter", "room.setWallLength", {{"wall", 0}, {"length", 2500}},
         {{"wall", 0}, {"length", 2900}}},
    };
    /// What is placed, by its tool, given the room, the top wall's number and its frame; and what
    /// the edit then tells of it.
    struct Thing {
        const char* what;
        const char* tool;
        std::function<json(const json& room, int top, const model::WallFrame& topWall)> args;
        const char* told;
        const char* name;  ///< the word the edit back must not tell
    };
    const std::vector<Thing> things{
        {"a toilet at the top wall", "object.place",
         [](const json& room, int top, const model::WallFrame& wall) {
             return json{{"room", room}, {"asset", "toilet"}, {"wall", top}, {"along", wall.position({2700, 2450})}};
         },
         "Унитаз: выходит за стены помещения", "Унитаз"},
        {"a window on the top wall by the right corner", "opening.add",
         [](const json& room, int top, const model::WallFrame& wall) {
             const double x = std::min(wall.position({2450, 2450}), wall.position({2850, 2450}));
             return json{{"room", room}, {"wall", top}, {"kind", "window"}, {"x", x}, {"w", 400}, {"y", 900}, {"h", 600}};
         },
         "Окно выходит за конец стены 3 на 300 мм — сдвиньте влево или уменьшите ширину", "Окно"},
        {"a shower zone free by the right wall", "shower.setZone",
         [](const json& room, int, const model::WallFrame&) {
             return json{{"room", room},
                         {"name", "душ"},
                         {"polygon", {{2300, 800}, {2900, 800}, {2900, 1400}, {2300, 1400}}},
                         {"slope", 1.0}};
         },
         "Душевая зона «душ» выходит за стены помещения — сдвиньте её внутрь", "душ"},
        {"a box free by the right wall", "solid.add",
         [](const json& room, int, const model::WallFrame&) {
             return json{{"room", room},
                         {"name", "Короб у стены"},
                         {"polygon", {{2300, 1600}, {2900, 1600}, {2900, 2000}, {2300, 2000}}},
                         {"height", 800}};
         },
         "Короб «Короб у стены» выходит за стены помещения — сдвиньте его внутрь", "Короб у стены"},
    };
    for (const Edit& c : edits)
        for (const Thing& thing : things) {
            SCOPED_TRACE(std::string(c.what) + ", " + thing.what);
            CarryChecksDesk desk;
            // The plan walls' axes round 0…3000 × 0…2500, 100 mm thick: the room is 50…2950 × 50…2450.
            const std::vector<std::pair<const char*, std::pair<Vec2, Vec2>>> walls{
                {"bottom", {{0, 0}, {3000, 0}}},
                {"right", {{3000, 0}, {3000, 2500}}},
                {"top", {{3000, 2500}, {0, 2500}}},
                {"left", {{0, 2500}, {0, 0}}}};
            for (const auto& [id, ends] : walls)
                ASSERT_TRUE(desk.run("wall.add",
                                     {{"id", id},
                                      {"points", {{ends.first.x, ends.first.y}, {ends.second.x, ends.second.y}}},
                                      {"thickness", 100}})
                                .ok);
            ASSERT_EQ(desk.project.rooms.size(), 1u);
            const json room = desk.room().id;
            // The room's walls along y 2450 and along y 50.
            const geom::Polygon contour = geom::ccw(desk.room().contour);
            const auto wallAlong = [&contour](double y) {
                for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
                    const model::WallFrame f = model::contourWallFrame(contour, i);
                    if (std::abs(f.origin.y - y) < 0.5 && std::abs(f.end().y - y) < 0.5) return i;
                }
                return -1;
            };
            const int top = wallAlong(2450), bottom = wallAlong(50);
            ASSERT_GE(top, 0);
            ASSERT_GE(bottom, 0);
            const cmd::api::ScriptResult placed =
                desk.run(thing.tool, thing.args(room, top, model::contourWallFrame(contour, top)));
            ASSERT_TRUE(placed.ok) << placed.error.message;
            json there = c.there, back = c.back;
            if (std::string(c.tool) == "room.setWallLength") {
                there.update({{"room", room}, {"wall", bottom}});
                back.update({{"room", room}, {"wall", bottom}});
            }
            const cmd::api::ScriptResult moved = desk.run(c.tool, there);
            ASSERT_TRUE(moved.ok) << moved.error.message;
            ASSERT_EQ(moved.calls.size(), 1u);
            EXPECT_TRUE(contains(moved.calls[0].warnings, thing.told)) << "the edit names the thing: " << [&moved] {
                std::string all;
                for (const std::string& w : moved.calls[0].warnings) all += "\n  " + w;
                return all;
            }();
            const cmd::api::ScriptResult undone = desk.run(c.tool, back);
            ASSERT_TRUE(undone.ok) << undone.error.message;
            EXPECT_FALSE(contains(undone.calls[0].warnings, thing.name)) << "an edit that clears it tells nothing";
        }
}

// The same window and box in a room drawn by its contour, 3000 × 2500: the right wall brought in to
// x 2550 by typing the bottom wall's length is refused, in the words the plan edit tells.
TEST(WallCarryChecks, TheSameEditTypedForAContourRoomIsRefusedInTheWordsThePlanEditTells)
{
    struct Case {
        const char* what;
        const char* tool;
        json args;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"a window on the top wall by the right corner", "opening.add",
         {{"wall", 2}, {"kind", "window"}, {"x", 2450}, {"w", 400}, {"y", 900}, {"h", 600}},
         "Окно выходит за конец стены 3 на 300 мм — сдвиньте влево или уменьшите ширину"},
        {"a box free by the right wall", "solid.add",
         {{"name", "Короб у стены"}, {"polygon", {{2300, 1600}, {2900, 1600}, {2900, 2000}, {2300, 2000}}}, {"height", 800}},
         "Короб «Короб у стены» выходит за стены помещения — сдвиньте его внутрь"},
    };
    for (const Case& c : cases) {
        CarryChecksDesk desk;
        desk.project.rooms.push_back(carryChecksRoom());
        const cmd::api::ScriptResult placed = desk.run(c.tool, c.args);
        ASSERT_TRUE(placed.ok) << c.what << ": " << placed.error.message;
        const cmd::api::ScriptResult result = desk.run("room.setWallLength", {{"wall", 0}, {"length", 2550}});
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(result.error.message.find(c.refusal), std::string::npos) << c.what << ": " << result.error.message;
    }
}

// ---- a wall that is gone ------------------------------------------------------------------------

// Where a thing hung on wall `wall` of the contour at `along` stands in the room; none off the walls.
std::optional<Vec2> carryChecksPointOnWall(const geom::Polygon& contour, int wall, double along)
{
    const model::WallFrame frame = model::contourWallFrame(contour, wall);
    if (wall < 0 || !frame.valid) return std::nullopt;
    return frame.at(along, 0.0);
}

// The bevel of a bevelled corner gone (the room squared off): what hung on it is unhooked with a
// message naming it, socket, niche and window alike, and what hung on the top wall stays where it was.
TEST(WallCarryChecks, WhatHangsOnAWallThatIsGoneIsUnhookedNamingIt)
{
    model::Room room = carryChecksRoom();
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {2500, 2500}, {0, 2500}};
    const geom::Polygon squared{{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}};
    model::WallItem socket;
    socket.id = "s";
    socket.name = "Розетка";
    socket.wall = 2;
    socket.rect = {200, 300, 80, 80};
    model::WallItem kept = socket;
    kept.id = "k";
    kept.name = "Выключатель";
    kept.wall = 3;
    kept.rect = {1000, 900, 80, 80};
    room.wallItems = {socket, kept};
    room.niches = {carryChecksNiche(2, 100, "Ниша")};
    room.openings = {carryChecksWindow(2, 100, "Окно")};
    const std::optional<Vec2> keptAt = carryChecksPointOnWall(room.contour, 3, 1040);

    model::WallMap map = model::mapWalls(room.contour, {}, squared, {});
    map.roomId = room.id;
    std::vector<model::Annotation> annotations;
    std::vector<model::Variant> variants;
    std::vector<std::string> messages;
    model::carryThroughWalls(room, annotations, variants, map, messages, nullptr);
    room.contour = squared;

    EXPECT_EQ(room.wallItems[0].wall, -1) << "the socket stands on no wall, not on the wall now numbered 2";
    EXPECT_TRUE(contains(messages, "Помещение «Ванная»: «Розетка» без стены — укажите стену заново"));
    EXPECT_EQ(room.niches[0].wall, -1);
    EXPECT_TRUE(contains(messages, "Помещение «Ванная»: ниша осталась без стены — укажите стену заново"));
    EXPECT_EQ(room.openings[0].wall, -1);
    EXPECT_TRUE(contains(messages, "Помещение «Ванная»: проём «Окно» остался без стены — укажите стену заново"));
    const std::optional<Vec2> keptNow =
        carryChecksPointOnWall(room.contour, room.wallItems[1].wall, room.wallItems[1].rect[0] + 40);
    ASSERT_TRUE(keptNow && keptAt);
    EXPECT_NEAR(geom::distance(*keptNow, *keptAt), 0.0, 0.05) << "the switch on the top wall stays where it was";
    EXPECT_EQ(messages.size(), 3u);
}

// ---- a group across two walls -------------------------------------------------------------------

/// How far the object's insertion point stands from a point and from a wall's line.
double carryChecksDepth(const model::Room& room, const model::Object& o, int wall)
{
    const model::WallFrame frame = model::contourWallFrame(geom::ccw(room.contour), wall);
    return frame.depth({o.pos[0], o.pos[1]});
}

const model::Object& carryChecksObject(const model::Room& room, const char* asset)
{
    for (const model::Object& o : room.objects)
        if (o.asset == asset) return o;
    ADD_FAILURE() << asset;
    return room.objects.at(0);
}

// A vanity in the corner of the bottom and left walls, a mirror over it and a cabinet on the left
// wall, all one group. The left wall typed longer moves the bottom wall down with that corner: the
// vanity stays in its corner and the mirror over it; the cabinet keeps its place on the left wall
// by the top corner, which stayed.
TEST(WallCarryChecks, EachMemberOfAGroupFollowsItsOwnWall)
{
    CarryChecksDesk desk;
    desk.project.rooms.push_back(carryChecksRoom());
    ASSERT_TRUE(desk.run("object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 2738}, {"group", "g"}}).ok);
    const cmd::api::ScriptResult mirrorPlaced =
        desk.run("object.place", {{"asset", "mirror"}, {"wall", 0}, {"along", 2738}, {"group", "g"}});
    ASSERT_TRUE(mirrorPlaced.ok) << mirrorPlaced.error.where << ": " << mirrorPlaced.error.message;
    ASSERT_TRUE(desk.run("object.place", {{"asset", "cabinet"}, {"wall", 3}, {"along", 1500}, {"group", "g"}}).ok);
    const model::Room before = desk.room();
    const cmd::api::ScriptResult result = desk.run("room.setWallLength", {{"wall", 3}, {"length", 2700}});
    ASSERT_TRUE(result.ok) << result.error.message;
    const model::Room& after = desk.room();

    const model::Object& vanity = carryChecksObject(after, "vanity");
    const model::Object& vanityWas = carryChecksObject(before, "vanity");
    EXPECT_NEAR(vanity.pos[0], vanityWas.pos[0], 0.05) << "the vanity keeps to the left wall";
    EXPECT_NEAR(vanity.pos[1], vanityWas.pos[1] - 200, 0.05) << "and goes down with the bottom wall";
    const model::Object& mirror = carryChecksObject(after, "mirror");
    EXPECT_NEAR(mirror.pos[0], vanity.pos[0], 0.05) << "the mirror stays over the vanity";
    EXPECT_NEAR(mirror.pos[1], vanity.pos[1], 0.05) << "the mirror stays over the vanity";

    const model::Object& cabinet = carryChecksObject(after, "cabinet");
    const model::Object& cabinetWas = carryChecksObject(before, "cabinet");
    const Vec2 topCorner{0, 2500};
    EXPECT_NEAR(geom::distance({cabinet.pos[0], cabinet.pos[1]}, topCorner),
                geom::distance({cabinetWas.pos[0], cabinetWas.pos[1]}, topCorner), 0.05)
        << "the cabinet keeps its distance to its wall's end that stayed";
    EXPECT_NEAR(carryChecksDepth(after, cabinet, 3), carryChecksDepth(before, cabinetWas, 3), 0.05)
        << "and to its wall";
}

// ---- a split through a door ---------------------------------------------------------------------

model::Wall carryChecksPlanWall(const char* id, std::vector<Vec2> points)
{
    model::Wall w;
    w.id = id;
    w.points = std::move(points);
    w.thickness = 100;
    return w;
}

TEST(WallCarryChecks, AWallIsNotSplitThroughItsDoor)
{
    CarryChecksDesk desk;
    desk.project.floorPlan.walls = {carryChecksPlanWall("bottom", {{0, 0}, {3000, 0}}),
                                    carryChecksPlanWall("right", {{3000, 0}, {3000, 2500}}),
                                    carryChecksPlanWall("top", {{3000, 2500}, {0, 2500}}),
                                    carryChecksPlanWall("left", {{0, 2500}, {0, 0}})};
    model::syncRoomsWithPlan(desk.project, model::SyncOptions{});
    ASSERT_EQ(desk.project.rooms.size(), 1u);
    ASSERT_TRUE(desk.run("wall.addOpening", {{"wall", "bottom"}, {"segment", 0}, {"along", 1500}, {"kind", "door"},
                                             {"w", 800}, {"h", 2100}})
                    .ok);
    const model::Project withDoor = desk.project;
    struct Split {
        double at;
        bool refused;
    };
    for (const Split split : {Split{1600, true}, Split{1101, true}, Split{1899, true}, Split{2500, false}}) {
        desk.project = withDoor;
        const cmd::api::ScriptResult result =
            desk.run("wall.split", {{"wall", "bottom"}, {"segment", 0}, {"at", {split.at, 0}}});
        if (!split.refused) {
            ASSERT_TRUE(result.ok) << split.at << ": " << result.error.message;
            const model::PlanOpening& door = desk.project.floorPlan.openings[0];
            const model::Wall* part = desk.project.floorPlan.findWall(door.wall);
            ASSERT_TRUE(part) << split.at;
            EXPECT_LE(door.along + door.w / 2, geom::distance(part->points[0], part->points[1]) + 1e-6)
                << split.at << ": the door stands whole on its part of the wall";
            continue;
        }
        EXPECT_FALSE(result.ok) << split.at;
        EXPECT_NE(result.error.message.find("Точка деления приходится на Проём — выберите точку в стороне от него"),
                  std::string::npos)
            << split.at << ": " << result.error.message;
        EXPECT_TRUE(desk.project == withDoor) << split.at << ": a refused split changes nothing";
    }
}


// ---- a door placed before its room is closed ----------------------------------------------------

struct UnclosedRoomCase {
    const char* what;
    std::vector<model::Wall> walls;  ///< the door goes on the first, 1500 mm from its start
    std::vector<Vec2> closing;       ///< the wall that closes the room afterwards
};

// The side the door's leaf swings to, by geometry: the point 400 mm off the middle of its segment
// on the side the plan gives it.
Vec2 carryChecksLeafSide(const model::FloorPlan& plan, const model::PlanOpening& door)
{
    const model::Wall* wall = plan.findWall(door.wall);
    const Vec2 a = wall->points[door.segment], b = wall->points[door.segment + 1];
    const Vec2 along = (b - a) * (1.0 / geom::distance(a, b));
    const Vec2 left{-along.y, along.x};
    return a + along * door.along + left * (door.swingRight ? -400.0 : 400.0);
}

TEST(WallCarryChecks, ADoorPlacedBeforeItsRoomIsClosedOpensIntoTheRoom)
{
    const std::vector<UnclosedRoomCase> cases{
        {"walls drawn clockwise, the bottom one right to left",
         {carryChecksPlanWall("bottom", {{3000, 0}, {0, 0}}), carryChecksPlanWall("left", {{0, 0}, {0, 2500}}),
          carryChecksPlanWall("top", {{0, 2500}, {3000, 2500}})},
         {{3000, 2500}, {3000, 0}}},
        {"one wall drawn clockwise", {carryChecksPlanWall("w", {{3000, 0}, {0, 0}, {0, 2500}, {3000, 2500}})},
         {{3000, 2500}, {3000, 0}}},
        {"the door's wall drawn last of them, right to left",
         {carryChecksPlanWall("bottom", {{3000, 0}, {0, 0}}), carryChecksPlanWall("top", {{0, 2500}, {3000, 2500}}),
          carryChecksPlanWall("left", {{0, 2500}, {0, 0}})},
         {{3000, 2500}, {3000, 0}}},
        {"walls drawn counter-clockwise",
         {carryChecksPlanWall("bottom", {{0, 0}, {3000, 0}}), carryChecksPlanWall("right", {{3000, 0}, {3000, 2500}}),
          carryChecksPlanWall("top", {{3000, 2500}, {0, 2500}})},
         {{0, 2500}, {0, 0}}},
    };
    for (const UnclosedRoomCase& c : cases) {
        CarryChecksDesk desk;
        desk.project.floorPlan.walls = c.walls;
        const std::string wallId = c.walls[0].id;
        const cmd::api::ScriptResult door = desk.run(
            "wall.addOpening",
            {{"wall", wallId}, {"segment", 0}, {"along", 1500}, {"kind", "door"}, {"w", 800}, {"h", 2100}});
        ASSERT_TRUE(door.ok) << c.what << ": " << door.error.message;
        ASSERT_TRUE(desk.project.rooms.empty()) << c.what;
        json closing = json::array();
        for (const Vec2 p : c.closing) closing.push_back({p.x, p.y});
        const cmd::api::ScriptResult closed = desk.run("wall.add", {{"points", closing}, {"thickness", 100}});
        ASSERT_TRUE(closed.ok) << c.what << ": " << closed.error.message;
        ASSERT_EQ(desk.project.rooms.size(), 1u) << c.what;
        const model::Room& room = desk.room();
        ASSERT_EQ(desk.project.floorPlan.openings.size(), 1u);
        const model::PlanOpening& planDoor = desk.project.floorPlan.openings[0];
        EXPECT_TRUE(geom::contains(room.contour, carryChecksLeafSide(desk.project.floorPlan, planDoor)))
            << c.what << ": the leaf swings into the room";
        ASSERT_EQ(room.openings.size(), 1u) << c.what;
        EXPECT_FALSE(room.openings[0].swingOut) << c.what << ": the room sees it open inward";
    }
}

}  // namespace
}  // namespace qor::desktop
