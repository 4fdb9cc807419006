// What a thing is bound to is decided when it is placed, and every edit carries it along: a mirror
// light put on «Зеркало 60» by the light tool goes with the mirror whichever way the mirror is moved
// and whichever edit moves the mirror's wall, through undo, redo and the project file; a plan
// dimension drawn from one wall's face to the other's goes on measuring the faces after any edit
// that moves a wall; a box put on a box goes with the box under it. Everything is placed and moved through the registry's tools and measured from
// the geometry before and after.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/builtin_tools.h"
#include "desktop/session_edit_fixture.h"
#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/contour_walls.h"
#include "room/plan_sync.h"
#include "room/room_templates.h"
#include "store/project_file.h"
#include "surface/annotation_anchors.h"
#include "temp_folder.h"
#include "wall_carry_runs.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using nlohmann::json;

constexpr double kBindingNear = 0.05;  // mm: what a carry may round off

const cmd::api::Registry& bindingRegistry()
{
    static const cmd::api::Registry registry = [] {
        cmd::api::Registry r;
        cmd::api::registerBuiltinTools(r);
        return r;
    }();
    return registry;
}

model::Catalog mirrorCatalog()
{
    model::Catalog catalog;
    model::Asset mirror;
    mirror.id = "mirror60";
    mirror.name = "Зеркало 60";
    mirror.kind = "mirror";
    mirror.size = {600, 30, 800};
    catalog.assets[mirror.id] = mirror;
    model::Asset vanity;
    vanity.id = "vanity60";
    vanity.name = "Тумба 60";
    vanity.kind = "vanity";
    vanity.size = {600, 450, 850};
    catalog.assets[vanity.id] = vanity;
    return catalog;
}

model::Wall bindingPlanWall(const char* id, Vec2 a, Vec2 b)
{
    model::Wall w;
    w.id = id;
    w.points = {a, b};
    w.thickness = 100;
    return w;
}

/// A plan room 3000 × 2500 (wall axes), every tool run on it with the mirror's catalogue and one
/// undo history.
struct BindingBench {
    model::Project project;
    model::Catalog catalog = mirrorCatalog();
    cmd::History history{50};

    BindingBench()
    {
        project.id = "p";
        project.name = "Проект";
        project.floorPlan.walls = {bindingPlanWall("bottom", {0, 0}, {3000, 0}),
                                   bindingPlanWall("right", {3000, 0}, {3000, 2500}),
                                   bindingPlanWall("top", {3000, 2500}, {0, 2500}),
                                   bindingPlanWall("left", {0, 2500}, {0, 0})};
        model::syncRoomsWithPlan(project, model::SyncOptions{});
    }

    cmd::api::ScriptResult run(const std::string& tool, const json& args)
    {
        cmd::api::Context context;
        context.catalog = &catalog;
        return cmd::api::runScript(project, history, cmd::api::Script{"", 0, {cmd::api::Call{tool, args}}}, context,
                                   bindingRegistry());
    }
    void expectRun(const std::string& tool, const json& args)
    {
        const cmd::api::ScriptResult result = run(tool, args);
        ASSERT_TRUE(result.ok) << tool << " " << args.dump() << ": " << result.error.message;
    }

    const model::Room& room() const { return project.rooms.front(); }
    geom::Polygon contour() const { return geom::ccw(room().contour); }
    /// The room's wall whose face looks into the room along `inward`.
    int wallFacing(Vec2 inward) const
    {
        const geom::Polygon c = contour();
        for (int i = 0; i < static_cast<int>(c.size()); ++i)
            if (geom::distance(model::contourWallFrame(c, i).inward, inward) < 1e-9) return i;
        return -1;
    }
    model::WallFrame face(int wall) const { return model::contourWallFrame(contour(), wall); }
    const model::Object& mirror() const { return room().objects.front(); }
    /// The mirror light, put in after the room's own ceiling light.
    const model::Light& light() const { return room().lights.back(); }
};

/// «Зеркало 60» 800 mm along the right wall and «Подсветка зеркала» clicked on it, as the light tool
/// sends it: at the mirror's point, turned as its wall, 60 mm above its top, on that mirror. Grouped,
/// the mirror hangs over «Тумба 60», placed after it.
void putMirrorWithLight(BindingBench& bench, bool grouped = false)
{
    const int right = bench.wallFacing({-1, 0});
    ASSERT_GE(right, 0);
    json mirror{{"room", bench.room().id}, {"asset", "mirror60"}, {"wall", right}, {"along", 800}};
    if (grouped) mirror["group"] = "washstand";
    bench.expectRun("object.place", mirror);
    const model::Object& m = bench.mirror();
    bench.expectRun("light.add", {{"room", bench.room().id},
                                  {"preset", "mirror-600-4000"},
                                  {"at", {std::round(m.pos[0]), std::round(m.pos[1])}},
                                  {"rotation", m.rot - 90},
                                  {"z", m.pos[2] + 800 + 60},
                                  {"object", m.id}});
    if (grouped)
        bench.expectRun("object.place", {{"room", bench.room().id},
                                         {"asset", "vanity60"},
                                         {"wall", right},
                                         {"along", 800},
                                         {"group", "washstand"}});
}

/// Where the light sits on its mirror: in the mirror's own frame, above its underside, and turned
/// from it.
struct PoseOnMirror {
    Vec2 local;
    double lift = 0.0;
    double turn = 0.0;
};

PoseOnMirror poseOnMirror(const model::Object& mirror, const model::Light& light)
{
    const double a = mirror.rot * M_PI / 180.0;
    const Vec2 axis{std::cos(a), std::sin(a)};
    const Vec2 d = Vec2{light.x, light.y} - Vec2{mirror.pos[0], mirror.pos[1]};
    const double turn = std::remainder(light.rotation - mirror.rot, 360.0);
    return {{geom::dot(d, axis), geom::cross(axis, d)}, light.z - mirror.pos[2], turn};
}

void expectSamePose(const PoseOnMirror& was, const PoseOnMirror& now, const std::string& what)
{
    EXPECT_NEAR(geom::distance(now.local, was.local), 0.0, kBindingNear) << what << ": the light left its mirror";
    EXPECT_NEAR(now.lift, was.lift, kBindingNear) << what << ": the light's height on the mirror";
    EXPECT_NEAR(now.turn, was.turn, 1e-6) << what << ": the light's turn on the mirror";
}

/// A tool call made from the bench as it stands.
using BenchCall = std::function<std::pair<std::string, json>(const BindingBench&)>;

/// The mirror moved 300 mm along its wall, as a drag on the plan does it.
std::pair<std::string, json> mirrorAlongItsWall(const BindingBench& b)
{
    const model::Object& m = b.mirror();
    const Vec2 to = Vec2{m.pos[0], m.pos[1]} + b.face(m.wall).along * 300;
    return {"object.move", {{"room", b.room().id}, {"object", m.id}, {"x", to.x}, {"y", to.y}}};
}

/// The right plan wall moved out of the room by 200 mm.
std::pair<std::string, json> rightWallOut(const BindingBench&)
{
    return {"wall.moveSegment", {{"wall", "right"}, {"segment", 0}, {"by", {200, 0}}}};
}

TEST(WallCarryBindings, AMirrorLightGoesWithItsMirrorWhateverMovesTheMirror)
{
    struct Case {
        const char* what;
        BenchCall call;
        bool grouped = false;
    };
    const BenchCall vanityAlong = [](const BindingBench& b) {
        const model::Object& vanity = b.room().objects.back();
        const Vec2 to = Vec2{vanity.pos[0], vanity.pos[1]} + b.face(vanity.wall).along * 300;
        return std::pair<std::string, json>{"object.move",
                                            {{"room", b.room().id}, {"object", vanity.id}, {"x", to.x}, {"y", to.y}}};
    };
    const std::vector<Case> cases{
        {"object.move 300 mm along its wall", mirrorAlongItsWall},
        {"object.move of the vanity it is grouped with", vanityAlong, true},
        {"object.move of the mirror over its vanity", mirrorAlongItsWall, true},
        {"object.transform by 300 mm along its wall",
         [](const BindingBench& b) {
             const Vec2 d = b.face(b.mirror().wall).along * 300;
             return std::pair<std::string, json>{
                 "object.transform", {{"room", b.room().id}, {"object", b.mirror().id}, {"dx", d.x}, {"dy", d.y}}};
         }},
        {"object.transform lifted 150 mm",
         [](const BindingBench& b) {
             return std::pair<std::string, json>{"object.transform",
                                                 {{"room", b.room().id}, {"object", b.mirror().id}, {"dz", 150}}};
         }},
        {"object.transform turned 90°",
         [](const BindingBench& b) {
             return std::pair<std::string, json>{"object.transform",
                                                 {{"room", b.room().id}, {"object", b.mirror().id}, {"rotateBy", 90}}};
         }},
        {"object.toWall onto the left wall",
         [](const BindingBench& b) {
             return std::pair<std::string, json>{
                 "object.toWall", {{"room", b.room().id}, {"object", b.mirror().id}, {"wall", b.wallFacing({1, 0})}}};
         }},
    };
    for (const Case& c : cases) {
        BindingBench bench;
        putMirrorWithLight(bench, c.grouped);
        const model::Object before = bench.mirror();
        const PoseOnMirror was = poseOnMirror(before, bench.light());
        const auto [tool, args] = c.call(bench);
        bench.expectRun(tool, args);
        ASSERT_NE(bench.mirror(), before) << c.what << ": the mirror did not move";
        expectSamePose(was, poseOnMirror(bench.mirror(), bench.light()), c.what);
    }
}

TEST(WallCarryBindings, AMirrorLightStaysOnItsMirrorWhenTheMirrorsWallMoves)
{
    struct Case {
        const char* what;
        std::vector<BenchCall> calls;
    };
    const BenchCall wallBeforeLonger = [](const BindingBench& b) {
        const int before = (b.mirror().wall + 3) % 4;
        const model::WallFrame f = b.face(before);
        return std::pair<std::string, json>{
            "room.setWallLength", {{"room", b.room().id}, {"wall", before}, {"length", std::round(f.length + 200)}}};
    };
    const BenchCall thicker = [](const BindingBench&) {
        return std::pair<std::string, json>{"wall.setThickness", {{"wall", "right"}, {"thickness", 250}}};
    };
    const std::vector<Case> cases{
        {"wall.moveSegment: its wall out 200 mm", {rightWallOut}},
        {"room.setWallLength: the wall before it 200 mm longer", {wallBeforeLonger}},
        {"wall.setThickness: its wall 250 mm thick", {thicker}},
        {"the mirror moved 300 mm along its wall, then its wall out 200 mm", {mirrorAlongItsWall, rightWallOut}},
        {"its wall out 200 mm, then the mirror moved 300 mm along it", {rightWallOut, mirrorAlongItsWall}},
    };
    for (const Case& c : cases) {
        BindingBench bench;
        putMirrorWithLight(bench);
        const PoseOnMirror was = poseOnMirror(bench.mirror(), bench.light());
        const double off = bench.face(bench.mirror().wall).depth({bench.light().x, bench.light().y});
        for (const BenchCall& call : c.calls) {
            const auto [tool, args] = call(bench);
            bench.expectRun(tool, args);
        }
        expectSamePose(was, poseOnMirror(bench.mirror(), bench.light()), c.what);
        const model::WallFrame wall = bench.face(bench.mirror().wall);
        EXPECT_NEAR(wall.depth({bench.light().x, bench.light().y}), off, kBindingNear)
            << c.what << ": the light keeps its distance from the wall";
    }
}

/// A face-to-face dimension across the room: from the face looking along `inward` to the one
/// opposite, `along` from the first face's origin (its middle by default), as the dimension tool adds
/// it with both points snapped to the faces.
void putFaceToFaceDimension(BindingBench& bench, Vec2 inward = {1, 0}, double along = -1)
{
    const model::WallFrame from = bench.face(bench.wallFacing(inward));
    const model::WallFrame to = bench.face(bench.wallFacing(inward * -1.0));
    const Vec2 a = from.at(along < 0 ? from.length / 2 : along, 0);
    const Vec2 b = a + inward * to.depth(a);
    model::Annotation dimension;
    dimension.id = "width";
    dimension.view = model::planAnchorRef(bench.room().id);
    dimension.points = {model::freeAnchorRef(a), model::freeAnchorRef(b)};
    dimension.offset = 0;
    dimension.offsetModel = 300;
    bench.expectRun("annotation.add", {{"annotation", json(dimension)}});
}

/// The two points of the dimension as the plan draws them.
std::pair<Vec2, Vec2> dimensionEnds(const BindingBench& bench)
{
    const model::Annotation* found = nullptr;
    for (const model::Annotation& a : bench.project.annotations)
        if (a.id == "width") found = &a;
    EXPECT_NE(found, nullptr);
    if (!found) return {};
    const model::Annotation drawn = model::reportAnchorLoss(*found, &bench.room(), &bench.catalog);
    return {drawn.points.at(0).at, drawn.points.at(1).at};
}

/// The room's width between the face looking along `inward` and the one opposite.
double faceToFace(const BindingBench& bench, Vec2 inward = {1, 0})
{
    const model::WallFrame from = bench.face(bench.wallFacing(inward));
    return bench.face(bench.wallFacing(inward * -1.0)).depth(from.origin);
}

TEST(WallCarryBindings, AFaceToFaceDimensionReadsTheNewWidthAfterEveryEditThatMovesAWall)
{
    struct Case {
        const char* what;
        std::vector<BenchCall> calls;
    };
    const auto call = [](std::string tool, json args) {
        return BenchCall{[tool, args](const BindingBench&) { return std::pair<std::string, json>{tool, args}; }};
    };
    const BenchCall bottomLonger = [](const BindingBench& b) {
        const int bottom = b.wallFacing({0, 1});
        return std::pair<std::string, json>{
            "room.setWallLength",
            {{"room", b.room().id}, {"wall", bottom}, {"length", std::round(b.face(bottom).length + 200)}}};
    };
    const std::vector<Case> cases{
        {"wall.moveSegment: the right wall out 200 mm", {rightWallOut}},
        {"wall.moveSegment: the left wall in 150 mm",
         {call("wall.moveSegment", {{"wall", "left"}, {"segment", 0}, {"by", {150, 0}}})}},
        {"room.setWallLength: the bottom wall 200 mm longer", {bottomLonger}},
        {"wall.setThickness: the right wall 250 mm thick",
         {call("wall.setThickness", {{"wall", "right"}, {"thickness", 250}})}},
        {"the right wall out 200 mm, then the left one in 150 mm",
         {rightWallOut, call("wall.moveSegment", {{"wall", "left"}, {"segment", 0}, {"by", {150, 0}}})}},
    };
    for (const Case& c : cases) {
        BindingBench bench;
        putFaceToFaceDimension(bench);
        const double height = dimensionEnds(bench).first.y;
        for (const BenchCall& step : c.calls) {
            const auto [tool, args] = step(bench);
            bench.expectRun(tool, args);
        }
        const auto [a, b] = dimensionEnds(bench);
        EXPECT_NEAR(geom::distance(a, b), faceToFace(bench), kBindingNear) << c.what << ": the dimension's reading";
        EXPECT_NEAR(bench.face(bench.wallFacing({1, 0})).depth(a), 0.0, kBindingNear) << c.what << ": on the left face";
        EXPECT_NEAR(bench.face(bench.wallFacing({-1, 0})).depth(b), 0.0, kBindingNear) << c.what << ": on the right face";
        EXPECT_NEAR(a.y, height, kBindingNear) << c.what << ": across the room where it was";
        EXPECT_NEAR(b.y, height, kBindingNear) << c.what << ": across the room where it was";
    }
}

TEST(WallCarryBindings, UndoAndRedoGiveBackEachStepExactly)
{
    BindingBench bench;
    putMirrorWithLight(bench);
    putFaceToFaceDimension(bench);
    const json start = model::writeProjectJson(bench.project);
    bench.expectRun(mirrorAlongItsWall(bench).first, mirrorAlongItsWall(bench).second);
    const json moved = model::writeProjectJson(bench.project);
    bench.expectRun(rightWallOut(bench).first, rightWallOut(bench).second);
    const json end = model::writeProjectJson(bench.project);

    ASSERT_TRUE(bench.history.undo(bench.project));
    EXPECT_EQ(model::writeProjectJson(bench.project), moved);
    ASSERT_TRUE(bench.history.undo(bench.project));
    EXPECT_EQ(model::writeProjectJson(bench.project), start);
    ASSERT_TRUE(bench.history.redo(bench.project));
    ASSERT_TRUE(bench.history.redo(bench.project));
    EXPECT_EQ(model::writeProjectJson(bench.project), end);
    // What the light and the dimension are bound to came back with them: the next edit still carries them.
    const PoseOnMirror was = poseOnMirror(bench.mirror(), bench.light());
    bench.expectRun(mirrorAlongItsWall(bench).first, mirrorAlongItsWall(bench).second);
    expectSamePose(was, poseOnMirror(bench.mirror(), bench.light()), "after undo and redo");
    bench.expectRun("wall.moveSegment", {{"wall", "right"}, {"segment", 0}, {"by", {-100, 0}}});
    const auto [a, b] = dimensionEnds(bench);
    EXPECT_NEAR(geom::distance(a, b), faceToFace(bench), kBindingNear) << "after undo and redo";
}

/// The project as the file gives it back.
model::Project reopenedBindings(const std::string& path)
{
    model::OpenReport report;
    const std::unique_ptr<store::ProjectFile> file = store::openProjectFile(path, report);
    EXPECT_TRUE(file) << report.error;
    model::Project project;
    model::Catalog catalog;
    std::string error;
    if (file) {
        EXPECT_TRUE(file->load(project, catalog, error)) << error;
    }
    return project;
}

TEST(WallCarryBindings, SavedAndReopenedTheBindingsAreKeptAndStillCarry)
{
    TempFolder folder;
    const std::string path = folder.file("зеркало.qor");
    BindingBench bench;
    putMirrorWithLight(bench);
    putFaceToFaceDimension(bench);
    writeProjectFile(path, bench.project, bench.catalog);

    model::Project back = reopenedBindings(path);
    ASSERT_EQ(back.rooms.size(), 1u);
    EXPECT_EQ(json(back.rooms.front()), json(bench.room()));
    EXPECT_EQ(json(back.annotations), json(bench.project.annotations));

    BindingBench again;
    again.project = back;
    const PoseOnMirror was = poseOnMirror(again.mirror(), again.light());
    for (const BenchCall& step : {BenchCall{mirrorAlongItsWall}, BenchCall{rightWallOut}}) {
        const auto [tool, args] = step(again);
        again.expectRun(tool, args);
    }
    expectSamePose(was, poseOnMirror(again.mirror(), again.light()), "reopened");
    const auto [a, b] = dimensionEnds(again);
    EXPECT_NEAR(geom::distance(a, b), faceToFace(again), kBindingNear) << "reopened";
}

TEST(WallCarryBindings, AnOlderFileOpensWithItsMirrorLightOnTheMirrorAndItsDimensionFree)
{
    TempFolder folder;
    const std::string path = folder.file("старый.qor");
    BindingBench bench;
    putMirrorWithLight(bench);
    putFaceToFaceDimension(bench);
    writeProjectFile(path, bench.project, bench.catalog);
    // Written before the bindings: the light and the dimension's points without them.
    runSqlOn(path, "UPDATE room SET props = json_remove(props, '$.lights[#-1].hostObject', '$.lights[#-1].wall')");
    runSqlOn(path, "UPDATE annotation SET props = json_remove(props, '$.points[0].wall', '$.points[1].wall')");

    BindingBench old;
    old.project = reopenedBindings(path);
    ASSERT_EQ(old.project.rooms.size(), 1u);
    const PoseOnMirror was = poseOnMirror(old.mirror(), old.light());
    const auto [a0, b0] = dimensionEnds(old);
    for (const BenchCall& step : {BenchCall{mirrorAlongItsWall}, BenchCall{rightWallOut}}) {
        const auto [tool, args] = step(old);
        old.expectRun(tool, args);
    }
    expectSamePose(was, poseOnMirror(old.mirror(), old.light()), "an older file");
    // Its dimension's points stay free, as the file had them.
    const auto [a, b] = dimensionEnds(old);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
}

/// A box 400 × 400 against the right wall, 400 high, and a box 200 × 400 and 200 high put on it off
/// its middle; their ids come back as the result of each placement.
std::pair<std::string, std::string> putBoxOnBox(BindingBench& bench)
{
    const std::string room = bench.room().id;
    const int right = bench.wallFacing({-1, 0});
    const cmd::api::ScriptResult base = bench.run(
        "solid.addOnWall", {{"room", room}, {"wall", right}, {"x", 900}, {"w", 400}, {"depth", 400}, {"h", 400}});
    EXPECT_TRUE(base.ok) << base.error.message;
    geom::Polygon top;
    for (const model::Solid& s : bench.room().solids)
        if (base.ok && s.id == base.calls.at(0).result.value("solidId", "")) top = s.footprint;
    json polygon = json::array();
    const Vec2 middle = (top.empty() ? Vec2{} : (top[0] + top[2]) * 0.5);
    for (const Vec2 d : {Vec2{-150, -150}, Vec2{50, -150}, Vec2{50, 150}, Vec2{-150, 150}})
        polygon.push_back({middle.x + d.x, middle.y + d.y});
    const cmd::api::ScriptResult onTop =
        bench.run("solid.add", {{"room", room}, {"polygon", polygon}, {"height", 200}, {"elevation", 400}});
    EXPECT_TRUE(onTop.ok) << onTop.error.message;
    if (!base.ok || !onTop.ok) return {};
    return {base.calls.at(0).result.value("solidId", ""), onTop.calls.at(0).result.value("solidId", "")};
}

const model::Solid* solidById(const BindingBench& bench, const std::string& id)
{
    for (const model::Solid& s : bench.room().solids)
        if (s.id == id) return &s;
    return nullptr;
}

Vec2 blockMiddle(const model::Solid& s)
{
    Vec2 sum{};
    for (const Vec2 p : s.footprint) sum = sum + p;
    return sum * (1.0 / static_cast<double>(s.footprint.size()));
}

/// Expects the top box to stand where it stood on the base: its middle as far from the base's middle,
/// turned as the base turned, its bottom on the base's top.
void expectOnItsBase(const BindingBench& bench, const std::pair<std::string, std::string>& ids, Vec2 wasOffset,
                     double turnDegrees, const std::string& what)
{
    const model::Solid* base = solidById(bench, ids.first);
    const model::Solid* top = solidById(bench, ids.second);
    ASSERT_TRUE(base && top) << what;
    const double a = turnDegrees * M_PI / 180.0;
    const Vec2 expected{wasOffset.x * std::cos(a) - wasOffset.y * std::sin(a),
                        wasOffset.x * std::sin(a) + wasOffset.y * std::cos(a)};
    EXPECT_NEAR(geom::distance(blockMiddle(*top) - blockMiddle(*base), expected), 0.0, kBindingNear)
        << what << ": the box on the box left it";
    EXPECT_NEAR(top->elevation, base->elevation + base->height, kBindingNear) << what;
}

// The corner of its wall an object stands in is decided by the tool that puts it there, so the page
// says it at once: placed in a corner, moved out of it, moved back.
TEST(WallCarryBindings, TheCornerAnObjectStandsInIsDecidedWhereTheToolPutsIt)
{
    wall_carry_runs::Editing editing;
    std::string error;
    model::Room room = model::applyTemplate("rect", {}, error);
    room.id = "r";
    editing.project.rooms.push_back(room);
    ASSERT_TRUE(editing.run("object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 1}, {"along", 262}}).ok);
    const std::string id = editing.project.rooms[0].objects.front().id;
    const auto corner = [&editing] { return editing.project.rooms[0].objects.front().wallCorner; };
    EXPECT_EQ(corner(), 0) << "placed in the corner at the wall's left end, its origin";
    ASSERT_TRUE(editing.run("object.move", {{"room", "r"}, {"object", id}, {"x", 2988}, {"y", 1250}}).ok);
    EXPECT_EQ(corner(), -1) << "moved to the wall's middle";
    ASSERT_TRUE(editing.run("object.transform", {{"room", "r"}, {"object", id}, {"x", 2988}, {"y", 262}}).ok);
    EXPECT_EQ(corner(), 1) << "moved into the corner at the wall's far end";
    // A copy pasted into the other corner stands in that one.
    json copy = editing.project.rooms[0].objects.front();
    copy["wallCorner"] = -2;
    ASSERT_TRUE(editing.run("clipboard.paste", {{"room", "r"}, {"kind", "object"}, {"data", {{"items", {copy}}}},
                                                {"dy", 2238 - 262}})
                    .ok);
    ASSERT_EQ(editing.project.rooms[0].objects.size(), 2u);
    EXPECT_EQ(editing.project.rooms[0].objects.back().wallCorner, 0) << "pasted into the corner at the wall's origin";
}

TEST(WallCarryBindings, ABoxOnABoxGoesWithTheBoxUnderIt)
{
    struct Case {
        const char* what;
        std::vector<BenchCall> calls;
        double turn = 0.0;
    };
    const auto baseMoved = [](double dy, double rotate) {
        return BenchCall{[dy, rotate](const BindingBench& b) {
            return std::pair<std::string, json>{
                "solid.transform",
                {{"room", b.room().id}, {"solid", b.room().solids.at(0).id}, {"dy", dy}, {"rotate", rotate}}};
        }};
    };
    const std::vector<Case> cases{
        {"solid.transform: the base 300 mm along its wall", {baseMoved(300, 0)}},
        {"solid.transform: the base turned 90°", {baseMoved(0, 90)}, 90},
        {"wall.moveSegment: its wall out 200 mm", {rightWallOut}},
        {"the base 300 mm along its wall, then its wall out 200 mm", {baseMoved(300, 0), rightWallOut}},
    };
    for (const Case& c : cases) {
        BindingBench bench;
        const auto ids = putBoxOnBox(bench);
        ASSERT_EQ(bench.room().solids.at(0).id, ids.first);
        const Vec2 offset = blockMiddle(*solidById(bench, ids.second)) - blockMiddle(*solidById(bench, ids.first));
        for (const BenchCall& step : c.calls) {
            const auto [tool, args] = step(bench);
            bench.expectRun(tool, args);
        }
        expectOnItsBase(bench, ids, offset, c.turn, c.what);
    }
}

TEST(WallCarryBindings, AnOlderFileOpensWithItsBoxOnABoxBound)
{
    TempFolder folder;
    const std::string path = folder.file("короба.qor");
    BindingBench bench;
    const auto ids = putBoxOnBox(bench);
    writeProjectFile(path, bench.project, bench.catalog);
    BindingBench saved;
    saved.project = reopenedBindings(path);
    ASSERT_EQ(saved.project.rooms.size(), 1u);
    EXPECT_EQ(json(saved.room()), json(bench.room())) << "saved and reopened";
    // Written before boxes kept the corner of the box under them: bound to the nearest, as placed.
    runSqlOn(path, "UPDATE solid SET props = json_remove(props, '$.hostCorner')");
    EXPECT_EQ(json(reopenedBindings(path).rooms.front()), json(bench.room())) << "a file without the corner";
    // Written before the binding: the box on the box without it.
    runSqlOn(path, "UPDATE solid SET props = json_remove(props, '$.hostSolid')");

    BindingBench old;
    old.project = reopenedBindings(path);
    ASSERT_EQ(old.project.rooms.size(), 1u);
    const Vec2 offset = blockMiddle(*solidById(old, ids.second)) - blockMiddle(*solidById(old, ids.first));
    old.expectRun("solid.transform", {{"room", old.room().id}, {"solid", ids.first}, {"dy", 300}});
    expectOnItsBase(old, ids, offset, 0.0, "an older file");
}

// ---- zones and boxes bound to their walls, objects to their blocks ------------------------------

/// The room's floor between its faces.
geom::Box bindingFloor(const BindingBench& b) { return geom::bounds(b.room().contour); }

json bindingPoints(const geom::Polygon& outline)
{
    json points = json::array();
    for (const Vec2 p : outline) points.push_back({p.x, p.y});
    return points;
}

/// A shower zone or a box of the outline, put in by its own tool; its id.
std::string putOutline(BindingBench& bench, bool zone, const geom::Polygon& outline)
{
    const json args = zone ? json{{"room", bench.room().id}, {"name", "Душ"}, {"polygon", bindingPoints(outline)}}
                           : json{{"room", bench.room().id}, {"polygon", bindingPoints(outline)}, {"height", 400}};
    const cmd::api::ScriptResult result = bench.run(zone ? "shower.setZone" : "solid.add", args);
    EXPECT_TRUE(result.ok) << result.error.message;
    return result.ok ? result.calls.at(0).result.value(zone ? "zoneId" : "solidId", "") : std::string();
}

geom::Polygon outlineOf(const BindingBench& bench, bool zone, const std::string& id)
{
    for (const model::ShowerZone& z : bench.room().showerZones)
        if (zone && z.id == id) return z.polygon;
    for (const model::Solid& s : bench.room().solids)
        if (!zone && s.id == id) return s.footprint;
    return {};
}

geom::Polygon bindingRect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

/// The right plan wall moved by `dx`, into the room when below 0.
BenchCall rightWallBy(double dx)
{
    return [dx](const BindingBench&) {
        return std::pair<std::string, json>{"wall.moveSegment", {{"wall", "right"}, {"segment", 0}, {"by", {dx, 0}}}};
    };
}

void expectOutline(const geom::Polygon& got, const geom::Polygon& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(geom::distance(got[k], want[k]), 0.0, kBindingNear) << what << ", point " << k;
}

TEST(WallCarryBindings, AZoneOrABoxGoesWithTheWallsItWasPlacedAgainstOnly)
{
    struct Case {
        const char* what;
        geom::Polygon (*outline)(const geom::Box&);
        std::vector<BenchCall> calls;
        geom::Polygon (*expected)(const geom::Box&);
    };
    const std::vector<Case> cases{
        {"from the left wall to the right one at the top wall, the right wall out 200 mm",
         [](const geom::Box& f) { return bindingRect(f.minX, f.maxY - 800, f.maxX, f.maxY); },
         {rightWallBy(200)},
         [](const geom::Box& f) { return bindingRect(f.minX, f.maxY - 800, f.maxX + 200, f.maxY); }},
        {"against the right wall, the right wall in 100 mm",
         [](const geom::Box& f) { return bindingRect(f.maxX - 600, 800, f.maxX, 1400); },
         {rightWallBy(-100)},
         [](const geom::Box& f) { return bindingRect(f.maxX - 700, 800, f.maxX - 100, 1400); }},
        {"10 mm off the right wall, the wall brought against it and then moved out 200 mm: it stays",
         [](const geom::Box& f) { return bindingRect(f.maxX - 610, 800, f.maxX - 10, 1400); },
         {rightWallBy(-10), rightWallBy(200)},
         [](const geom::Box& f) { return bindingRect(f.maxX - 610, 800, f.maxX - 10, 1400); }},
        {"in the middle of the room, the right wall in 500 mm: it stays",
         [](const geom::Box& f) { return bindingRect(900, 900, 1500, 1500); },
         {rightWallBy(-500)},
         [](const geom::Box&) { return bindingRect(900, 900, 1500, 1500); }},
    };
    for (const Case& c : cases)
        for (const bool zone : {true, false}) {
            const std::string what = std::string(zone ? "a zone " : "a box ") + c.what;
            BindingBench bench;
            const geom::Box floor = bindingFloor(bench);
            const std::string id = putOutline(bench, zone, c.outline(floor));
            ASSERT_FALSE(id.empty()) << what;
            for (const BenchCall& step : c.calls) {
                const auto [tool, args] = step(bench);
                bench.expectRun(tool, args);
            }
            expectOutline(geom::ccw(outlineOf(bench, zone, id)), geom::ccw(c.expected(floor)), what);
        }
}

/// A box 400 × 400 against the right wall, 400 high, 900 … 1300 along it; its id.
std::string putLowBox(BindingBench& bench)
{
    const cmd::api::ScriptResult base =
        bench.run("solid.addOnWall", {{"room", bench.room().id}, {"wall", bench.wallFacing({-1, 0})}, {"x", 900},
                                      {"w", 400}, {"depth", 400}, {"h", 400}});
    EXPECT_TRUE(base.ok) << base.error.message;
    return base.ok ? base.calls.at(0).result.value("solidId", "") : std::string();
}

/// «Тумба 60» put at the point, 400 mm up; its id.
std::string putVanityAt(BindingBench& bench, Vec2 at)
{
    const cmd::api::ScriptResult placed = bench.run(
        "object.place", {{"room", bench.room().id}, {"asset", "vanity60"}, {"x", at.x}, {"y", at.y}, {"z", 400}});
    EXPECT_TRUE(placed.ok) << placed.error.message;
    return placed.ok ? placed.calls.at(0).result.value("objectId", "") : std::string();
}

Vec2 objectPoint(const BindingBench& bench, const std::string& id)
{
    for (const model::Object& o : bench.room().objects)
        if (o.id == id) return {o.pos[0], o.pos[1]};
    return {1e300, 1e300};
}

TEST(WallCarryBindings, AnObjectGoesWithTheBlockItWasPutOnNotWithOneMovedUnderIt)
{
    // Places down the right wall from the box's middle, mm; NaN for none.
    struct Case {
        const char* what;
        double placed;  ///< where the vanity is put
        double moved;   ///< where it is moved to afterwards
        double boxBy;   ///< how far the box is moved along its wall afterwards
        double goes;    ///< how far the vanity goes when the right wall moves out 200 mm
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"put on the box", 0, none, 0, 200},
        {"put beside the box, then moved onto it", 600, 0, 0, 200},
        {"put beside the box, then the box moved under it", 600, none, 600, 0},
        {"put on the box, then moved off it", 0, 600, 0, 0},
    };
    for (const Case& c : cases) {
        BindingBench bench;
        const std::string box = putLowBox(bench);
        const model::Solid* placedBox = solidById(bench, box);
        ASSERT_TRUE(placedBox) << c.what;
        const Vec2 middle = blockMiddle(*placedBox);
        const auto down = [&middle](double by) { return middle + Vec2{0, -by}; };
        const std::string vanity = putVanityAt(bench, down(c.placed));
        ASSERT_FALSE(vanity.empty()) << c.what;
        if (!std::isnan(c.moved)) {
            const Vec2 to = down(c.moved);
            bench.expectRun("object.move", {{"room", bench.room().id}, {"object", vanity}, {"x", to.x}, {"y", to.y}});
        }
        if (c.boxBy != 0)
            bench.expectRun("solid.transform", {{"room", bench.room().id}, {"solid", box}, {"dy", -c.boxBy}});
        const Vec2 was = objectPoint(bench, vanity);
        const auto [tool, args] = rightWallOut(bench);
        bench.expectRun(tool, args);
        EXPECT_NEAR(geom::distance(objectPoint(bench, vanity), was + Vec2{c.goes, 0}), 0.0, kBindingNear) << c.what;
    }
}

TEST(WallCarryBindings, AnOlderFileOpensWithItsZonesBoxesAndObjectsBoundAsTheyStand)
{
    TempFolder folder;
    const std::string path = folder.file("зоны.qor");
    BindingBench bench;
    const geom::Box floor = bindingFloor(bench);
    putOutline(bench, true, bindingRect(floor.minX, floor.maxY - 800, floor.maxX, floor.maxY));
    putOutline(bench, true, bindingRect(900, 900, 1500, 1500));
    const model::Solid* box = solidById(bench, putLowBox(bench));
    ASSERT_TRUE(box);
    putVanityAt(bench, blockMiddle(*box));
    writeProjectFile(path, bench.project, bench.catalog);
    EXPECT_EQ(json(reopenedBindings(path).rooms.front()), json(bench.room())) << "saved and reopened";
    // Written before the bindings: the zones, the box and the vanity without them.
    runSqlOn(path, "UPDATE room SET props = json_remove(props, '$.showerZones[0].walls', '$.showerZones[1].walls', "
                   "'$.objects[0].hostSolid')");
    runSqlOn(path, "UPDATE solid SET props = json_remove(props, '$.walls')");
    const model::Project old = reopenedBindings(path);
    ASSERT_EQ(old.rooms.size(), 1u);
    EXPECT_EQ(json(old.rooms.front()), json(bench.room())) << "an older file, bound from where each stands";
}

// ---- generated placements and edits ------------------------------------------------------------

/// The bench's four walls: the direction each face looks into the room and its plan wall.
struct BindingSide {
    Vec2 inward;
    const char* planWall;
};
const BindingSide kBindingSides[4]{{{0, 1}, "bottom"}, {{-1, 0}, "right"}, {{0, -1}, "top"}, {{1, 0}, "left"}};

const BindingSide& generatedBindingSide() { return kBindingSides[*rc::gen::element(0, 1, 2, 3)]; }

/// A length up to `most` either way; the sign drawn apart, as a range is drawn toward its start.
int generatedBindingStep(int most) { return *rc::gen::element(-1, 1) * *rc::gen::inRange(0, most + 1); }

/// One generated edit: the mirror moved along its wall, lifted or turned, or a plan wall moved in or
/// out; each through its registry tool.
std::pair<std::string, json> generatedBindingEdit(const BindingBench& b)
{
    const model::Object& m = b.mirror();
    const json target{{"room", b.room().id}, {"object", m.id}};
    switch (*rc::gen::element(0, 1, 2, 3)) {
    case 0: {
        const Vec2 along = m.wall >= 0 ? b.face(m.wall).along : Vec2{1, 0};
        const Vec2 to = Vec2{m.pos[0], m.pos[1]} + along * generatedBindingStep(400);
        json args = target;
        args["x"] = to.x;
        args["y"] = to.y;
        return {"object.move", args};
    }
    case 1: {
        json args = target;
        args["dz"] = generatedBindingStep(300);
        return {"object.transform", args};
    }
    case 2: {
        json args = target;
        args["rotateBy"] = *rc::gen::element(-90, 90, 180);
        return {"object.transform", args};
    }
    default: {
        const BindingSide& side = generatedBindingSide();
        const Vec2 by = side.inward * generatedBindingStep(300);
        return {"wall.moveSegment", {{"wall", side.planWall}, {"segment", 0}, {"by", {by.x, by.y}}}};
    }
    }
}

RC_GTEST_PROP(WallCarryBindingProperties, MirrorLightsAndFaceDimensionsKeepTheirBindingsThroughAnyEditsUndoAndRedo, ())
{
    BindingBench bench;
    const int wall = bench.wallFacing(generatedBindingSide().inward);
    const double along = *rc::gen::inRange(350, 2000);
    const bool grouped = *rc::gen::arbitrary<bool>();
    json mirror{{"room", bench.room().id}, {"asset", "mirror60"}, {"wall", wall}, {"along", along}};
    if (grouped) mirror["group"] = "washstand";
    RC_ASSERT(bench.run("object.place", mirror).ok);
    if (grouped)
        RC_ASSERT(bench.run("object.place", {{"room", bench.room().id},
                                             {"asset", "vanity60"},
                                             {"wall", wall},
                                             {"along", along},
                                             {"group", "washstand"}})
                      .ok);
    const model::Object& m = bench.mirror();
    RC_ASSERT(bench.run("light.add", {{"room", bench.room().id},
                                      {"preset", "mirror-600-4000"},
                                      {"at", {std::round(m.pos[0]), std::round(m.pos[1])}},
                                      {"rotation", m.rot - 90},
                                      {"z", m.pos[2] + 860},
                                      {"object", m.id}})
                  .ok);
    const BindingSide& across = kBindingSides[*rc::gen::element(0, 3)];
    putFaceToFaceDimension(bench, across.inward, *rc::gen::inRange(100, 2300));
    const std::string lightId = bench.light().id;
    const PoseOnMirror was = poseOnMirror(bench.mirror(), bench.light());
    std::vector<json> states{model::writeProjectJson(bench.project)};
    const int steps = *rc::gen::inRange(1, 6);
    for (int k = 0; k < steps; ++k) {
        const auto [tool, args] = generatedBindingEdit(bench);
        if (!bench.run(tool, args).ok) continue;
        RC_ASSERT(bench.light().id == lightId);
        const PoseOnMirror now = poseOnMirror(bench.mirror(), bench.light());
        RC_ASSERT(geom::distance(now.local, was.local) < kBindingNear);
        RC_ASSERT(std::abs(now.lift - was.lift) < kBindingNear);
        RC_ASSERT(std::abs(now.turn - was.turn) < 1e-6);
        const auto [a, b] = dimensionEnds(bench);
        RC_ASSERT(std::abs(bench.face(bench.wallFacing(across.inward)).depth(a)) < kBindingNear);
        RC_ASSERT(std::abs(bench.face(bench.wallFacing(across.inward * -1.0)).depth(b)) < kBindingNear);
        RC_ASSERT(std::abs(geom::distance(a, b) - faceToFace(bench, across.inward)) < kBindingNear);
        states.push_back(model::writeProjectJson(bench.project));
    }
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        RC_ASSERT(bench.history.undo(bench.project));
        RC_ASSERT(model::writeProjectJson(bench.project) == states[k - 1]);
    }
    for (std::size_t k = 1; k < states.size(); ++k) {
        RC_ASSERT(bench.history.redo(bench.project));
        RC_ASSERT(model::writeProjectJson(bench.project) == states[k]);
    }
}

}  // namespace
}  // namespace qor::desktop
