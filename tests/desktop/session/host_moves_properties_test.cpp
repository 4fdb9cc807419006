// What a user sees of the things that hang on a block or an object while the tools move their host,
// over generated cases: a room of generated size, a box free in it with a vanity on its top, a box
// on it and a WC hung on its face, a bath at a wall with its screen, a mirror with its light, then a
// sequence of the tools that move, turn, lift, reshape, mirror, replace, resize, push to a wall,
// copy or remove a host (a wall typed longer or shorter among them, which takes the bath along),
// with undo. After every step each thing is
// measured against its host on the geometry before and after: a host moved whole keeps every
// dependent as far from each of its corners as before, on the same side, at the same height over its
// top or bottom and turned as much as the host turned (a replaced or resized host too, where its
// outline stays); a removed host leaves them where they stood,
// bound to nothing; undo gives back the very project, and the project written and read back is the
// same. A shrunk counterexample goes into the tables of cases, wall_carry_cases_*_test.cpp.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "model/project.h"
#include "room/object_geometry.h"
#include "room/room_templates.h"
#include "wall_carry_runs.h"

namespace qor::desktop::host_moves_properties {
namespace {

using geom::Vec2;
using nlohmann::json;

constexpr double kSeen = 1e-3;  // mm

// Every draw is an int, whatever a case goes on to draw: a shrunk case replays its draws in order, and
// a draw of another type at the same place would read a value of the wrong type.
int drawIn(int lo, int hi) { return *rc::gen::resize(100, rc::gen::inRange(lo, hi)); }
bool drawBool() { return drawIn(0, 2) == 1; }
template <typename T>
const T& drawOf(const std::vector<T>& among)
{
    return among[static_cast<std::size_t>(drawIn(0, static_cast<int>(among.size())))];
}

using HostEditing = wall_carry_runs::Editing;

const model::Catalog& hostCatalog() { return wall_carry_runs::catalog(); }

std::string written(const model::Project& project) { return model::writeProjectJson(project).dump(); }

// ---- what hangs on what ------------------------------------------------------------------------

/// The kinds of thing hung on a host the cases place, each by its own tool.
enum class Mount { OnTop, OnFace, BoxOnBox, ScreenOfBath, LightOnMirror };
constexpr const char* kMountNames[] = {"object on a box's top", "WC hung on a box's face", "box on a box",
                                       "screen of a bath", "light on a mirror"};

bool onObject(Mount m) { return m == Mount::ScreenOfBath || m == Mount::LightOnMirror; }

/// The tools a case draws to move or remove a host; each must be in the registry.
const std::vector<std::string>& hostTools()
{
    static const std::vector<std::string> tools{"solid.transform", "solid.edit",      "solid.remove",
                                                "object.move",     "object.transform", "object.remove",
                                                "object.toWall",   "object.mirror",    "object.replace",
                                                "object.resize",   "clipboard.paste",  "room.setWallLength"};
    return tools;
}

/// The tools of things that a case does not draw as an edit of a host, each with why.
struct NotDrawn {
    const char* tool;
    const char* why;
};
constexpr NotDrawn kNotDrawn[] = {
    {"object.place", "places the vanity, the bath and the mirror of each case"},
    {"object.placeOnSolid", "seats the WC of each case on the box's face"},
    {"solid.add", "places the box and the box on it of each case"},
    {"bath.screen", "places the screen of each case's bath"},
    {"light.add", "fits the light of each case on the mirror"},
    {"light.set", "moves or turns a light, which hosts nothing"},
    {"light.remove", "removes a light, which hosts nothing"},
    {"solid.addOnWall", "places a box against a wall with nothing on it yet; it then moves as any box"},
    {"block.insert", "places a saved block by the same placing tools, each thing bound where it lands"},
    {"object.setMaterial", "changes a finish, no place"},
    {"object.setSurface", "changes a finish, no place"},
    {"object.setNoTileUnder", "changes what is laid under it, no place"},
    {"solid.setMaterial", "changes a finish, no place"},
    {"furniture.set", "reshapes a furniture module, which the cases do not place; what hangs on it goes as on a resized product"},
    {"furniture.fit", "reshapes a furniture module, which the cases do not place; what hangs on it goes as on a resized product"},
};

/// A dependent: what it is, its id and its host's.
struct Hung {
    Mount mount;
    std::string id;
    std::string host;
};

/// The host's corners on the plan and the heights its dependents measure from: a block's outline,
/// top and bottom, or an object's footprint, top and lift.
struct HostShape {
    geom::Polygon corners;
    double top = 0, bottom = 0;
    bool found = false;
};

HostShape hostShape(const model::Room& room, const Hung& h)
{
    if (onObject(h.mount)) {
        for (const model::Object& o : room.objects)
            if (o.id == h.host) {
                const model::Asset& asset = hostCatalog().assets.at(o.asset);
                const double height = o.size[2] > 0 ? o.size[2] : asset.size[2];
                return {model::objectFootprint(o, asset), o.pos[2] + height, o.pos[2], true};
            }
        return {};
    }
    for (const model::Solid& s : room.solids)
        if (s.id == h.host) return {geom::ccw(s.footprint), s.elevation + s.height, s.elevation, true};
    return {};
}

/// The dependent's points on the plan, its height and its turn (degrees; 0 for a block).
struct HungShape {
    geom::Polygon points;
    double z = 0, turn = 0;
    std::string boundTo;
    bool found = false;
};

HungShape hungShape(const model::Room& room, const Hung& h)
{
    for (const model::Object& o : room.objects)
        if (o.id == h.id) return {{{o.pos[0], o.pos[1]}}, o.pos[2], o.rot, o.hostSolid, true};
    for (const model::Light& l : room.lights)
        if (l.id == h.id) return {{{l.x, l.y}}, l.z, l.rotation, l.hostObject, true};
    for (const model::Solid& s : room.solids)
        if (s.id == h.id) return {s.footprint, s.elevation, 0, h.mount == Mount::ScreenOfBath ? s.hostObject : s.hostSolid, true};
    return {};
}

double edgeDegrees(const geom::Polygon& p) { return std::atan2(p[1].y - p[0].y, p[1].x - p[0].x) * 180 / M_PI; }

/// Whether the host went whole: the same corners, each as far from every other.
bool movedWhole(const geom::Polygon& a, const geom::Polygon& b)
{
    if (a.size() != b.size() || a.size() < 3) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j)
            if (std::abs(geom::distance(a[i], a[j]) - geom::distance(b[i], b[j])) > kSeen) return false;
    return geom::signedArea(a) * geom::signedArea(b) > 0;
}

double turnApart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

/// The problems of one dependent after an edit, measured on the rooms before and after it.
void checkHung(const model::Room& before, const model::Room& after, const Hung& h, std::vector<std::string>& problems)
{
    const std::string name = kMountNames[static_cast<int>(h.mount)];
    const HostShape was = hostShape(before, h), now = hostShape(after, h);
    const HungShape on = hungShape(before, h), is = hungShape(after, h);
    if (!was.found || !on.found) return;
    if (!is.found) return problems.push_back(name + ": is gone with its host");
    if (!now.found) {
        // The host removed: what hung on it stays where it stood, bound to nothing.
        if (is.points != on.points || is.z != on.z) problems.push_back(name + ": moved when its host was removed");
        if (is.boundTo == h.host) problems.push_back(name + ": still names the removed host");
        return;
    }
    if (is.boundTo != h.host) problems.push_back(name + ": no longer bound to its host");
    if (!movedWhole(was.corners, now.corners)) return;
    for (std::size_t k = 0; k < on.points.size() && k < is.points.size(); ++k)
        for (std::size_t c = 0; c < was.corners.size(); ++c) {
            const double d0 = geom::distance(on.points[k], was.corners[c]), d1 = geom::distance(is.points[k], now.corners[c]);
            if (std::abs(d0 - d1) > kSeen)
                problems.push_back(name + ": " + std::to_string(d1) + " from its host's corner " + std::to_string(c) +
                                   ", was " + std::to_string(d0));
        }
    const auto side = [](const geom::Polygon& host, Vec2 p) { return geom::cross(host[1] - host[0], p - host[0]); };
    if (!on.points.empty() && !is.points.empty() && side(was.corners, on.points[0]) * side(now.corners, is.points[0]) < -kSeen)
        problems.push_back(name + ": went to the other side of its host");
    // A light over a mirror keeps its place to the mirror's top, whatever changes its height.
    const bool fromTop = h.mount == Mount::OnTop || h.mount == Mount::BoxOnBox || h.mount == Mount::LightOnMirror;
    const double rise = fromTop ? now.top - was.top : now.bottom - was.bottom;
    if (h.mount != Mount::ScreenOfBath && std::abs(is.z - on.z - rise) > kSeen)
        problems.push_back(name + ": at " + std::to_string(is.z) + " high, the host's move makes it " + std::to_string(on.z + rise));
    if (h.mount == Mount::OnTop || h.mount == Mount::OnFace || h.mount == Mount::LightOnMirror) {
        const double hostTurn = edgeDegrees(now.corners) - edgeDegrees(was.corners);
        if (turnApart(is.turn - on.turn, hostTurn) > 1e-6) problems.push_back(name + ": not turned as its host turned");
    }
}

// ---- the case ----------------------------------------------------------------------------------

/// Places the box, what hangs on it and the bath with its screen; what a tool refuses is left out.
std::vector<Hung> placeHosts(HostEditing& editing, double w, double d)
{
    std::vector<Hung> hung;
    const double bx = 10.0 * drawIn(30, static_cast<int>(w / 10) - 130), by = 10.0 * drawIn(30, static_cast<int>(d / 10) - 130);
    const double bw = 10.0 * drawIn(60, 101), bd = 10.0 * drawIn(60, 101), bh = 10.0 * drawIn(40, 91);
    const json box = {{bx, by}, {bx + bw, by}, {bx + bw, by + bd}, {bx, by + bd}};
    const cmd::api::ScriptResult placed =
        editing.run("solid.add", {{"room", "r"}, {"polygon", box}, {"height", bh}, {"name", "короб"}});
    RC_ASSERT(placed.ok);
    const std::string boxId = placed.calls.front().result["solidId"].get<std::string>();
    const auto add = [&](Mount mount, const std::string& tool, const json& args, const char* key, const std::string& host) {
        const cmd::api::ScriptResult run = editing.run(tool, args);
        RC_CLASSIFY(!run.ok, std::string(kMountNames[static_cast<int>(mount)]) + " refused at placing");
        if (run.ok) hung.push_back({mount, run.calls.front().result[key].get<std::string>(), host});
    };
    if (drawBool()) {
        const double u = drawIn(15, 86) / 100.0, v = drawIn(15, 86) / 100.0;
        add(Mount::OnTop, "object.place",
            {{"room", "r"}, {"asset", "vanity"}, {"x", bx + u * bw}, {"y", by + v * bd}, {"z", bh},
             {"rotation", 90.0 * drawIn(0, 4)}},
            "objectId", boxId);
    }
    if (drawBool()) {
        const json top = {{bx + 100, by + 100}, {bx + bw - 100, by + 100}, {bx + bw - 100, by + bd - 100}, {bx + 100, by + bd - 100}};
        add(Mount::BoxOnBox, "solid.add", {{"room", "r"}, {"polygon", top}, {"elevation", bh}, {"height", 200}, {"name", "на коробе"}},
            "solidId", boxId);
    }
    if (drawBool())
        add(Mount::OnFace, "object.placeOnSolid", {{"room", "r"}, {"asset", "toilet"}, {"solid", boxId}}, "objectId", boxId);
    if (drawBool()) {
        const cmd::api::ScriptResult bath =
            editing.run("object.place", {{"room", "r"}, {"asset", "bath"}, {"wall", drawIn(0, 4)}, {"along", 900}});
        if (bath.ok) {
            const std::string bathId = bath.calls.front().result["objectId"].get<std::string>();
            const cmd::api::ScriptResult screen = editing.run("bath.screen", {{"room", "r"}, {"object", bathId}});
            RC_CLASSIFY(!screen.ok, "screen refused at placing");
            for (const model::Solid& s : editing.project.rooms[0].solids)
                if (screen.ok && s.hostObject == bathId) hung.push_back({Mount::ScreenOfBath, s.id, bathId});
        }
    }
    if (drawBool()) {
        const cmd::api::ScriptResult mirror = editing.run(
            "object.place", {{"room", "r"}, {"asset", "mirror"}, {"wall", drawIn(0, 4)}, {"along", 10.0 * drawIn(40, 150)}});
        if (mirror.ok) {
            const std::string mirrorId = mirror.calls.front().result["objectId"].get<std::string>();
            const model::Object* m = nullptr;
            for (const model::Object& o : editing.project.rooms[0].objects)
                if (o.id == mirrorId) m = &o;
            RC_ASSERT(m != nullptr);
            add(Mount::LightOnMirror, "light.add",
                {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {m->pos[0], m->pos[1]}}, {"object", mirrorId},
                 {"z", m->pos[2] + 760}},
                "lightId", mirrorId);
        }
    }
    return hung;
}

/// One drawn edit of a host of the case: a tool of hostTools() and its arguments; empty when the
/// case holds no host it moves.
cmd::api::Call drawEdit(const model::Room& room, const std::vector<Hung>& hung)
{
    std::string box;
    std::vector<std::string> objects;
    for (const Hung& h : hung) {
        if (onObject(h.mount)) objects.push_back(h.host);
        else box = h.host;
    }
    const std::string tool = drawOf(hostTools());
    if (tool == "room.setWallLength") {
        // The bath's wall, or another, typed longer or shorter: the bath goes with its wall.
        const int wall = drawIn(0, 4);
        const geom::Polygon c = geom::ccw(room.contour);
        const double length = geom::distance(c[static_cast<std::size_t>(wall)], c[static_cast<std::size_t>((wall + 1) % 4)]);
        return {tool, {{"room", room.id}, {"wall", wall}, {"length", std::max(2000.0, length + 10.0 * drawIn(-30, 31))}}};
    }
    const double dx = 10.0 * drawIn(-40, 41), dy = 10.0 * drawIn(-40, 41);
    const double turn = drawOf(std::vector<double>{0, 90, -90, 180, 30});
    const bool onBox = tool.starts_with("solid.");
    const std::string host = onBox ? box : objects.empty() ? std::string() : drawOf(objects);
    if (host.empty()) return {};
    json args{{"room", room.id}, {onBox ? "solid" : "object", host}};
    if (tool == "solid.transform") args.update({{"dx", dx}, {"dy", dy}, {"rotate", turn}});
    if (tool == "solid.edit") {
        const int what = drawIn(0, 3);
        if (what == 0) args["height"] = 10.0 * drawIn(30, 101);
        if (what == 1) args["elevation"] = 10.0 * drawIn(0, 31);
        if (what == 2)
            for (const model::Solid& s : room.solids)
                if (s.id == host) {
                    json moved = json::array();
                    for (const Vec2& p : geom::ccw(s.footprint)) moved.push_back({p.x + dx, p.y + dy});
                    args["polygon"] = moved;
                }
    }
    if (tool == "object.move" || tool == "object.transform")
        for (const model::Object& o : room.objects)
            if (o.id == host) args.update({{"x", o.pos[0] + dx}, {"y", o.pos[1] + dy}, {"rotation", o.rot + turn}});
    const model::Object* object = nullptr;
    for (const model::Object& o : room.objects)
        if (o.id == host) object = &o;
    // A mirror is replaced by the other mirror of the catalogue; it holds no other bath.
    if (tool == "object.replace") {
        if (!object || object->asset == "bath") return {};
        args["asset"] = object->asset == "mirror" ? "mirror-tall" : "mirror";
    }
    if (tool == "object.resize" && object) args[drawOf(std::vector<std::string>{"width", "height"})] = 10.0 * drawIn(30, 121);
    if (tool == "object.mirror") args["mirrored"] = drawBool();
    if (tool == "clipboard.paste") {
        // A copy of the host beside it (the paste gives it an id of its own): what hangs on the host
        // stays on the host.
        if (!object) return {};
        return {tool, {{"room", room.id}, {"kind", "object"}, {"data", {{"items", {json(*object)}}}}, {"dx", dx}, {"dy", dy}}};
    }
    return {tool, args};
}

std::map<std::string, int>& reached()
{
    static std::map<std::string, int> counts;
    return counts;
}

void oneCase()
{
    HostEditing editing;
    const double w = 10.0 * drawIn(260, 401), d = 10.0 * drawIn(220, 341);
    std::string error;
    model::Room room = model::applyTemplate("rect", {{"W", w}, {"D", d}, {"H", 2700}}, error);
    RC_ASSERT(error.empty());
    room.id = "r";
    editing.project.rooms.push_back(room);
    const std::vector<Hung> hung = placeHosts(editing, w, d);
    RC_CLASSIFY(hung.empty(), "nothing hung on a host");
    if (hung.empty()) return;
    for (const Hung& h : hung) ++reached()[kMountNames[static_cast<int>(h.mount)]];

    const int steps = drawIn(1, 6);
    std::vector<std::string> undoable{written(editing.project)};
    for (int step = 0; step < steps; ++step) {
        if (drawIn(0, 5) == 0 && undoable.size() > 1) {
            RC_ASSERT(editing.history.undo(editing.project));
            undoable.pop_back();
            if (written(editing.project) != undoable.back()) RC_FAIL("undo is not exact");
            ++reached()["undo"];
            continue;
        }
        const cmd::api::Call call = drawEdit(editing.project.rooms[0], hung);
        if (call.tool.empty()) continue;
        RC_LOG() << "edit: " << call.tool << " " << call.params.dump() << "\n";
        const model::Room before = editing.project.rooms[0];
        const cmd::api::ScriptResult run = editing.run(call.tool, call.params);
        RC_CLASSIFY(!run.ok, call.tool + " refused");
        if (!run.ok) {
            // A refusal says what it refuses for, and the project is as it was.
            RC_ASSERT(!run.error.message.empty());
            RC_ASSERT(written(editing.project) == undoable.back());
            continue;
        }
        ++reached()[call.tool];
        undoable.push_back(written(editing.project));
        if (written(model::readProjectJson(model::writeProjectJson(editing.project))) != undoable.back())
            RC_FAIL(call.tool + ": the project written and read back is another: " +
                    json::diff(model::writeProjectJson(editing.project),
                               model::writeProjectJson(model::readProjectJson(model::writeProjectJson(editing.project))))
                        .dump());
        std::vector<std::string> problems;
        for (const Hung& h : hung) checkHung(before, editing.project.rooms[0], h, problems);
        if (!problems.empty()) {
            std::string all;
            for (const std::string& text : problems) all += text + "\n";
            RC_FAIL(call.tool + " " + call.params.dump() + ":\n" + all);
        }
    }
}

TEST(HostMovesProperties, EveryToolOfThingsIsDrawnOrSaysWhyNot)
{
    const auto listed = [](const std::string& name) {
        return std::find(hostTools().begin(), hostTools().end(), name) != hostTools().end() ||
               std::any_of(std::begin(kNotDrawn), std::end(kNotDrawn), [&name](const NotDrawn& n) { return name == n.tool; });
    };
    for (const cmd::api::Tool& tool : wall_carry_runs::registry().tools)
        for (const char* noun : {"object.", "solid.", "light.", "clipboard.", "block.", "bath.", "furniture."})
            if (tool.name.starts_with(noun)) {
                EXPECT_TRUE(listed(tool.name)) << tool.name << " places, moves or removes things or may: draw it, or say why not";
            }
    for (const NotDrawn& n : kNotDrawn)
        EXPECT_NE(wall_carry_runs::registry().find(n.tool), nullptr) << n.tool << " is not a tool of the registry";
}

TEST(HostMovesProperties, WhatHangsOnAHostKeepsItsPlaceOnItWhicheverToolMovesTheHost)
{
    for (const std::string& tool : hostTools())
        ASSERT_NE(wall_carry_runs::registry().find(tool), nullptr) << tool << " is not a tool of the registry";
    reached().clear();
    EXPECT_TRUE(rc::check("what hangs on a host keeps its place on it", oneCase));
    // Every kind of mount and every tool is reached, so that none is left out unseen.
    for (const char* kind : kMountNames) EXPECT_GT(reached()[kind], 0) << "no case reached: " << kind;
    for (const std::string& tool : hostTools()) EXPECT_GT(reached()[tool], 0) << "no case ran " << tool;
}

}  // namespace
}  // namespace qor::desktop::host_moves_properties
