// Doors and windows of the floor plan keep their places when a plan edit moves a wall: each keeps
// its distance from the end of its wall that stays, and the way a wall was drawn changes nothing of
// what stands in it, neither where a door is nor to which side it opens. The edits are found in the
// registry: every tool that moves a plan wall must be in the table here.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/builtin_tools.h"
#include "cmd/tools/plan_opening_kept.h"
#include "cmd/tools/script_fixture.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "room/object_geometry.h"
#include "room/plan_walls.h"

namespace qor::cmd::testing {
namespace {

using geom::Vec2;
using nlohmann::json;

/// A rectangle of four plan walls, 3000 × 2200 on the axes; the bottom wall drawn either way, the
/// right wall upright or slanted, the top wall straight or an arc bulging out of the room.
struct Shape {
    const char* name;
    bool bottomBackwards;
    bool slanted;
    bool arcTop;
};

const Shape kShapes[] = {
    {"rectangle", false, false, false},        {"rectangle drawn back", true, false, false},
    {"slanted", false, true, false},           {"slanted drawn back", true, true, false},
    {"arc top", false, false, true},           {"arc top drawn back", true, false, true},
};

model::FloorPlan planOf(const Shape& shape)
{
    const Vec2 bl{0, 0}, br{3000, 0}, tr{shape.slanted ? 3400.0 : 3000.0, 2200}, tl{0, 2200};
    model::FloorPlan plan;
    plan.walls.push_back(planWall("bottom", shape.bottomBackwards ? std::vector<Vec2>{br, bl} : std::vector<Vec2>{bl, br}));
    plan.walls.push_back(planWall("right", {br, tr}));
    plan.walls.push_back(planWall("top", {tr, tl}));
    plan.walls.push_back(planWall("left", {tl, bl}));
    if (shape.arcTop) plan.walls[2].bulges = {0.2};
    for (std::size_t i = 0; i < plan.walls.size(); ++i) plan.walls[i].thickness = 100;
    return plan;
}

/// Where a plan opening stands and how the room beside it sees its door.
struct Seen {
    Vec2 centre;
    model::WallSegment segment;
    double along = 0.0;
    bool inRoom = false;
    bool swingOut = false;
    bool hingeAtEnd = false;
};

std::map<std::string, Seen> seenOpenings(const model::Project& project)
{
    std::map<std::string, Seen> seen;
    for (const model::PlanOpening& o : project.floorPlan.openings) {
        const model::Wall* wall = project.floorPlan.findWall(o.wall);
        if (!wall) continue;
        Seen s;
        s.segment = model::wallSegment(*wall, o.segment);
        s.along = o.along;
        s.centre = s.segment.pointAt(o.along);
        for (const model::Room& room : project.rooms)
            for (const model::Opening& r : room.openings)
                if (r.planOpening == o.id) {
                    s.inRoom = true;
                    s.swingOut = r.swingOut;
                    s.hingeAtEnd = r.hingeAtEnd;
                }
        seen[o.name] = s;
    }
    return seen;
}

/// The opening keeps its place by the end of its segment that stayed, its room and its door.
void expectKeptPlace(const Seen& before, const Seen& after, const std::string& what)
{
    test::expectKeptPlace(before.segment, before.along, after.segment, after.along, what);
    EXPECT_EQ(after.inRoom, before.inRoom) << what;
    EXPECT_EQ(after.swingOut, before.swingOut) << what << ": the side it opens to";
    EXPECT_EQ(after.hingeAtEnd, before.hingeAtEnd) << what << ": the hinge end";
}

struct PlanOpeningPlaces : ScriptFixture {
    PlanOpeningPlaces()
    {
        api::registerBuiltinTools(registry);
        seed = 0;  // every opening gets an id of its own
        catalog.assets["cabinet"] = kindAsset("cabinet", "furniture.cabinet", {400, 300, 600});
        context.catalog = &catalog;
    }

    /// The shape's plan with its room, a door 800 mm from the bottom right corner, a door in the
    /// left wall and a window in the top one, all placed as the plan's tools place them.
    void build(const Shape& shape)
    {
        project = {};
        history = History(200);
        project.floorPlan = planOf(shape);
        model::syncRoomsWithPlan(project, model::SyncOptions{});
        ASSERT_EQ(project.rooms.size(), 1u);
        const double door = shape.bottomBackwards ? 800.0 : 2200.0;
        addOpening("bottom", door, "door", "door");
        addOpening("left", 1100, "door", "side");
        addOpening("top", 1200, "window", "window");
    }

    void addOpening(const char* wall, double along, const char* kind, const char* name)
    {
        const api::ScriptResult result =
            run("wall.addOpening", {{"wall", wall}, {"along", along}, {"kind", kind}, {"name", name}});
        ASSERT_TRUE(result.ok) << result.error.message;
    }

    /// The index of the room wall lying on the plan wall.
    int roomWallOn(const std::string& planWall) const
    {
        const model::Room& room = project.rooms.front();
        for (std::size_t i = 0; i < room.wallSources.size(); ++i)
            if (room.wallSources[i].wall == planWall) return static_cast<int>(i);
        return -1;
    }

    model::Catalog catalog;
};

/// One edit that moves a wall, as a call on the plan of a shape; `eitherWay` when the edit itself
/// does the same whichever way the walls were drawn (a length keeps the segment's first point).
struct Edit {
    const char* name;
    const char* tool;
    bool eitherWay;
    std::function<json(const PlanOpeningPlaces&)> params;
};

const std::vector<Edit>& edits()
{
    static const std::vector<Edit> table{
        {"left wall moved out", "wall.moveSegment", true, [](auto&) { return json{{"wall", "left"}, {"by", {-200, 0}}}; }},
        {"bottom wall moved out", "wall.moveSegment", true, [](auto&) { return json{{"wall", "bottom"}, {"by", {0, -300}}}; }},
        {"right wall moved out", "wall.moveSegment", true, [](auto&) { return json{{"wall", "right"}, {"by", {250, 0}}}; }},
        {"corner dragged", "wall.moveVertex", true,
         [](auto&) { return json{{"wall", "left"}, {"vertex", 1}, {"to", {-150, -100}}}; }},
        {"bottom length", "wall.setLength", false, [](auto&) { return json{{"wall", "bottom"}, {"length", 3300}}; }},
        {"right wall bent", "wall.setArc", true, [](auto&) { return json{{"wall", "right"}, {"sagitta", 200}}; }},
        {"top straightened", "wall.setArc", true, [](auto&) { return json{{"wall", "top"}, {"radius", 0}}; }},
        {"bottom split", "wall.split", true, [](auto&) { return json{{"wall", "bottom"}, {"at", {1500, 0}}}; }},
        {"left thicker", "wall.setThickness", true, [](auto&) { return json{{"wall", "left"}, {"thickness", 250}}; }},
        {"left edited", "wall.edit", true,
         [](auto&) { return json{{"wall", "left"}, {"thickness", 180}, {"justify", "left"}}; }},
        {"room wall thicker", "room.setWall", true,
         [](const PlanOpeningPlaces& f) {
             return json{{"room", f.project.rooms.front().id}, {"wall", f.roomWallOn("left")}, {"thickness", 220}};
         }},
        {"room wall length", "room.setWallLength", false,
         [](const PlanOpeningPlaces& f) {
             return json{{"room", f.project.rooms.front().id}, {"wall", f.roomWallOn("bottom")}, {"length", 3100}};
         }},
    };
    return table;
}

TEST_F(PlanOpeningPlaces, EveryWallEditKeepsEachOpeningByTheEndOfItsWallThatStays)
{
    // Per edit and shape drawn forward: where the openings ended up, to hold the shape drawn back to.
    std::map<std::string, std::map<std::string, Seen>> forward;
    for (const Edit& edit : edits()) {
        for (const Shape& shape : kShapes) {
            const std::string what = std::string(edit.name) + " on " + shape.name;
            build(shape);
            const std::map<std::string, Seen> before = seenOpenings(project);
            ASSERT_EQ(before.size(), 3u) << what;
            for (const auto& [name, seen] : before) EXPECT_TRUE(seen.inRoom) << what << ": " << name;
            const model::Project start = project;
            const api::ScriptResult result = run(edit.tool, edit.params(*this));
            ASSERT_TRUE(result.ok) << what << ": " << result.error.message;
            const std::map<std::string, Seen> after = seenOpenings(project);
            for (const auto& [name, seen] : before) {
                ASSERT_TRUE(after.count(name)) << what << ": " << name;
                expectKeptPlace(seen, after.at(name), what + ": " + name);
            }
            // The same rectangle drawn the other way ends the same.
            const std::string key = std::string(edit.name) + (shape.slanted ? "/slanted" : shape.arcTop ? "/arc" : "");
            if (!shape.bottomBackwards) forward[key] = after;
            if (shape.bottomBackwards && edit.eitherWay) {
                for (const auto& [name, seen] : after) {
                    const Seen& other = forward.at(key).at(name);
                    EXPECT_LT(geom::distance(seen.centre, other.centre), 1e-6) << what << ": " << name;
                    EXPECT_EQ(seen.swingOut, other.swingOut) << what << ": " << name;
                    EXPECT_EQ(seen.hingeAtEnd, other.hingeAtEnd) << what << ": " << name;
                }
            }
            expectUndoRedo(start);
        }
    }
}

TEST_F(PlanOpeningPlaces, TheDoorBesideTheToiletStaysWhenTheFarWallMovesOut)
{
    // The door 800 mm from the right corner: moving the left wall out leaves it 800 mm from there.
    for (const bool backwards : {false, true}) {
        build(kShapes[backwards ? 1 : 0]);
        ASSERT_TRUE(run("wall.moveSegment", {{"wall", "left"}, {"by", {-200, 0}}}).ok);
        const Seen door = seenOpenings(project).at("door");
        EXPECT_LT(geom::distance(door.centre, {2200, 0}), 1e-6) << (backwards ? "drawn back" : "drawn forward");
        const model::Room& room = project.rooms.front();
        const model::Opening* opening = nullptr;
        for (const model::Opening& o : room.openings)
            if (o.name == "door") opening = &o;
        ASSERT_NE(opening, nullptr);
        // Seen from inside, the bottom wall runs from its right corner, 50 mm inside the axes.
        EXPECT_NEAR(opening->x + opening->w / 2, 800 - 50, 1e-6);
        EXPECT_FALSE(opening->swingOut);
    }
}

/// A call for the tool with every argument it needs, each from what the plan of `build` holds, so
/// that a tool that can move a wall does so.
json sampleArgs(const api::Tool& tool, const model::Project& project)
{
    const std::map<std::string, json> named{
        {"room", project.rooms.front().id}, {"segment", 0},          {"by", {-30, -170}},
        {"to", {3100, -100}},               {"vertex", 0},           {"length", 3300},
        {"thickness", 150},                 {"sagitta", 200},        {"at", {3000, 1000}},
        {"along", 1100},                    {"justify", "left"},     {"points", {{5000, 0}, {6000, 0}}},
    };
    json args = json::object();
    for (const api::Param& p : tool.params) {
        if (p.name == "wall") {
            args["wall"] = p.type == api::ParamType::Wall ? json(0) : json("right");
        } else if (const auto found = named.find(p.name); found != named.end()) {
            args[p.name] = found->second;
        } else if (p.required) {
            switch (p.type) {
            case api::ParamType::Point: args[p.name] = {100, 100}; break;
            case api::ParamType::Polygon: args[p.name] = {{100, 100}, {400, 100}, {400, 400}}; break;
            case api::ParamType::Bool: args[p.name] = false; break;
            case api::ParamType::String: args[p.name] = "x"; break;
            case api::ParamType::Enum: args[p.name] = p.values.empty() ? json("x") : json(p.values.front()); break;
            case api::ParamType::Object: args[p.name] = json::object(); break;
            case api::ParamType::StringList:
            case api::ParamType::NumberList: args[p.name] = json::array(); break;
            default: args[p.name] = p.minimum ? *p.minimum + 100 : 100.0;
            }
        }
    }
    return args;
}

/// Whether an edit moved a wall that stood before it: its axis, or its faces by thickness or
/// justification.
bool movedAWall(const model::FloorPlan& before, const model::FloorPlan& after)
{
    for (const model::Wall& was : before.walls) {
        const model::Wall* now = after.findWall(was.id);
        if (now && (now->points != was.points || now->bulges != was.bulges || now->thickness != was.thickness ||
                    now->justify != was.justify))
            return true;
    }
    return false;
}

TEST_F(PlanOpeningPlaces, EveryToolThatMovesAPlanWallIsInTheTable)
{
    std::set<std::string> inTable;
    for (const Edit& edit : edits()) inTable.insert(edit.tool);
    std::set<std::string> moving;
    for (const api::Tool& tool : registry.tools) {
        build(kShapes[0]);
        const model::FloorPlan before = project.floorPlan;
        const api::Script script{"", 7, {api::Call{tool.name, sampleArgs(tool, project)}}};
        if (api::runScript(project, history, script, context, registry).ok && movedAWall(before, project.floorPlan))
            moving.insert(tool.name);
    }
    for (const std::string& tool : moving) EXPECT_TRUE(inTable.count(tool)) << tool << " moves a plan wall";
    // The arguments made up here reach every edit of the table.
    for (const std::string& tool : inTable) EXPECT_TRUE(moving.count(tool)) << tool;
}

/// Whether an edit changed the thickness of a wall that stood before it.
bool thickenedAWall(const model::FloorPlan& before, const model::FloorPlan& after)
{
    for (const model::Wall& was : before.walls) {
        const model::Wall* now = after.findWall(was.id);
        if (now && now->thickness != was.thickness) return true;
    }
    return false;
}

double lowest(const geom::Polygon& polygon, double Vec2::*coordinate)
{
    double least = 1e300;
    for (const Vec2& p : polygon) least = std::min(least, p.*coordinate);
    return least;
}

TEST_F(PlanOpeningPlaces, EveryWayToAPlanWallsThicknessTakesTheCornerAlongItsInnerFace)
{
    // The ways in, found in the registry: the tools that change a plan wall's thickness.
    std::vector<const api::Tool*> ways;
    for (const api::Tool& tool : registry.tools) {
        build(kShapes[0]);
        const model::FloorPlan before = project.floorPlan;
        const api::Script script{"", 7, {api::Call{tool.name, sampleArgs(tool, project)}}};
        if (api::runScript(project, history, script, context, registry).ok && thickenedAWall(before, project.floorPlan))
            ways.push_back(&tool);
    }
    ASSERT_GE(ways.size(), 3u);
    for (const api::Tool* tool : ways) {
        build(kShapes[0]);
        // A cabinet in the bottom left corner, its back on the bottom wall and its side on the left.
        model::Room& room = project.rooms.edit(0);
        model::Object cabinet = placed("cabinet", "cabinet", 250, 50, 0, 180);
        cabinet.wall = roomWallOn("bottom");
        room.objects.push_back(cabinet);
        json args{{"thickness", 300}};
        for (const api::Param& p : tool->params) {
            if (p.name == "room") args["room"] = room.id;
            if (p.name == "wall") args["wall"] = p.type == api::ParamType::Wall ? json(roomWallOn("left")) : json("left");
        }
        const api::ScriptResult result = run(tool->name, args);
        ASSERT_TRUE(result.ok) << tool->name << ": " << result.error.message;
        const model::Room& now = project.rooms.front();
        ASSERT_EQ(now.objects.size(), 1u) << tool->name;
        const geom::Polygon footprint = model::objectFootprint(now.objects[0], catalog.assets.at("cabinet"));
        EXPECT_NEAR(lowest(now.contour, &Vec2::x), 150, 1e-6) << tool->name;
        EXPECT_NEAR(lowest(footprint, &Vec2::x), 150, 1e-6) << tool->name << ": against the left wall's face";
        EXPECT_NEAR(lowest(footprint, &Vec2::y), 50, 1e-6) << tool->name << ": against the bottom wall";
    }
}

TEST_F(PlanOpeningPlaces, ANewDoorOpensIntoTheRoomWhicheverWayItsWallWasDrawn)
{
    // Each wall of the rectangle, drawn forward and back, a door 1000 mm from the same corner: the
    // room sees the same door.
    for (const char* wall : {"bottom", "right", "top", "left"}) {
        std::optional<Seen> forward;
        for (const bool backwards : {false, true}) {
            project = {};
            project.floorPlan = planOf(kShapes[0]);
            double length = 0.0;
            for (model::Wall& each : project.floorPlan.walls) {
                if (each.id != wall) continue;
                if (backwards) each.reverse();
                length = model::wallSegment(each, 0).length();
            }
            model::syncRoomsWithPlan(project, model::SyncOptions{});
            addOpening(wall, backwards ? length - 1000 : 1000, "door", "door");
            const Seen door = seenOpenings(project).at("door");
            ASSERT_TRUE(door.inRoom) << wall;
            EXPECT_FALSE(door.swingOut) << wall << (backwards ? " drawn back" : "");
            if (forward) {
                EXPECT_LT(geom::distance(door.centre, forward->centre), 1e-6) << wall;
                EXPECT_EQ(door.hingeAtEnd, forward->hingeAtEnd) << wall;
            }
            forward = door;
        }
    }
}

TEST_F(PlanOpeningPlaces, ANewDoorBetweenTwoRoomsOpensIntoTheLargerOne)
{
    for (const bool backwards : {false, true}) {
        project = {};
        project.floorPlan = planOf(kShapes[0]);
        std::vector<Vec2> mid{{1000, 0}, {1000, 2200}};
        if (backwards) std::swap(mid[0], mid[1]);
        project.floorPlan.walls.push_back(planWall("mid", mid));
        project.floorPlan.walls.back().thickness = 100;
        model::syncRoomsWithPlan(project, model::SyncOptions{});
        ASSERT_EQ(project.rooms.size(), 2u);
        addOpening("mid", 1100, "door", "door");
        for (const model::Room& room : project.rooms) {
            const bool larger = geom::absArea(room.contour) > 3e6;
            ASSERT_EQ(room.openings.size(), 1u);
            EXPECT_EQ(room.openings[0].swingOut, !larger) << (backwards ? "drawn back" : "drawn forward");
        }
    }
}

}  // namespace
}  // namespace qor::cmd::testing
