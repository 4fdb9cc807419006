// A wall whose length is typed, set in the wall's panel or dragged on the plan takes along what stands
// against it in any room shape: things on a wall keep their distances to its ends and to it, a box in
// a corner follows the corner, and so does an object against the next wall that touches the moving
// one, what stands on the box goes with it, a shower zone keeps its edge on the wall and only wall
// lights follow; no edit is refused for a thing it did not make impossible, and undo brings all back.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/plan_tools.h"
#include "cmd/tools/plan_wall_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "room/wall_fit.h"

namespace qor::cmd::testing {
namespace {

using geom::Polygon;
using geom::Vec2;
using nlohmann::json;

/// A room shape: the wall whose length is set, the wall after it that moves, with the things against
/// it, and the box standing against the set wall up to the corner between the two.
struct Shape {
    const char* name;
    Polygon contour;
    int typedWall;
    Polygon box;
};

const Shape kShapes[] = {
    {"rectangle", {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}}, 0, {{2400, 0}, {3000, 0}, {3000, 400}, {2400, 400}}},
    // «Со срезанным углом»: the box touches the bevel at its corner only.
    {"bevel", {{0, 0}, {3000, 0}, {3000, 1900}, {2400, 2500}, {0, 2500}}, 1,
     {{2600, 1300}, {3000, 1300}, {3000, 1900}, {2600, 1900}}},
    // «Трапеция»: the acute corner leaves the box touching the slanted side at a point.
    {"trapezoid", {{0, 0}, {3500, 0}, {3000, 3000}, {500, 3000}}, 0,
     {{2833.33, 0}, {3433.33, 0}, {3433.33, 400}, {2833.33, 400}}},
};

enum class Way { Typed, Panel, Drag, Thicken };

/// Where a point stands by a wall: along it from each end and off its line.
struct Place {
    double fromStart = 0.0;
    double fromEnd = 0.0;
    double off = 0.0;
};

Place placeBy(Vec2 start, Vec2 end, Vec2 p)
{
    const Vec2 u = (end - start) * (1.0 / geom::distance(start, end));
    return {geom::dot(p - start, u), geom::dot(end - p, u), geom::cross(u, p - start)};
}

Vec2 onWall(Vec2 start, Vec2 end, double fraction, double into)
{
    const Vec2 u = (end - start) * (1.0 / geom::distance(start, end));
    return start + (end - start) * fraction + Vec2{-u.y, u.x} * into;
}

struct WallFollowersTools : ToolFixture {
    WallFollowersTools()
    {
        api::detail::builtin_tools::addWallMoveSegment(registry);
        api::addWallEdit(registry);
        catalog.assets["cabinet"] = kindAsset("cabinet", "furniture.cabinet", {400, 300, 600});
        catalog.assets["basin"] = kindAsset("basin", "basin", {kBasinWidth, 450, 850});
        context.catalog = &catalog;
    }

    static constexpr double kBasinWidth = 500.0;

    model::Catalog catalog;
    Polygon contour;  ///< the shape's contour numbered as the room numbers it
    int moving = 0;   ///< the wall the things stand against
    double basinBack = 0;  ///< how far the basin's back stands from its wall
    double basinSide = 0;  ///< how far the basin stands from the moving wall

    /// The room of the shape, drawn by its contour or enclosed by plan walls 100 mm thick, with the
    /// box, the cabinet over it, on the moving wall a toilet, a shower zone, a sconce and a spot, and
    /// against the wall after it a basin in the corner between the two, basinSide off the moving wall.
    void open(const Shape& shape, bool plan)
    {
        if (plan) {
            model::FloorPlan walls;
            const Polygon axis = geom::offsetPolygon(shape.contour, -50);
            for (std::size_t k = 0; k < axis.size(); ++k) {
                model::Wall w = planWall("w" + std::to_string(k), {axis[k], axis[(k + 1) % axis.size()]});
                w.thickness = 100;
                walls.walls.push_back(w);
            }
            usePlan(walls);
        } else {
            project.rooms.push_back(contourRoom("r", "Ванная", shape.contour));
        }
        renumber(shape);
        furnish(shape);
    }

    /// Finds the shape's points in the room's contour, which may start elsewhere.
    void renumber(const Shape& shape)
    {
        const Polygon& c = project.rooms[0].contour;
        const int n = static_cast<int>(c.size());
        ASSERT_EQ(c.size(), shape.contour.size());
        int first = -1;
        for (int k = 0; k < n; ++k)
            if (geom::distance(c[k], shape.contour[0]) < 1e-6) first = k;
        ASSERT_GE(first, 0) << shape.name;
        contour = c;
        moving = (shape.typedWall + 1 + first) % n;
        for (int k = 0; k < n; ++k) ASSERT_LT(geom::distance(c[(k + first) % n], shape.contour[k]), 1e-6);
    }

    void furnish(const Shape& shape)
    {
        model::Room& room = project.rooms.edit(0);
        const Vec2 a = contour[moving], b = contour[(moving + 1) % contour.size()];
        model::Solid box;
        box.id = "box";
        box.name = "Инсталляция";
        box.kind = model::SolidKind::Installation;
        box.footprint = shape.box;
        box.height = 1200;
        box.walls = model::wallsAgainst(room, box.footprint);
        room.solids = {box};
        model::Object cabinet = placed("cabinet", "cabinet", 0, 0);
        ASSERT_TRUE(model::fitOverSolid(cabinet, room, room.solids[0], catalog, 12));
        model::Object toilet = placed("toilet", "wc", 0, 0, 0,
                                      std::atan2(a.y - b.y, a.x - b.x) * 180 / std::numbers::pi);
        const Vec2 at = onWall(a, b, 0.75, 0);
        toilet.pos = {at.x, at.y, 0};
        toilet.wall = moving;
        // The basin's back runs along the next wall from its corner with the moving wall, the corner of
        // its back nearest to that wall, as the corner is square or wider.
        const std::size_t n = contour.size();
        const Vec2 c = contour[(moving + 1) % n], d = contour[(moving + 2) % n];
        const Vec2 u = (d - c) * (1.0 / geom::distance(c, d));
        const double into = placeBy(a, b, c + Vec2{-u.y, u.x} * basinBack).off;
        const double from = (basinSide - into) / placeBy(a, b, c + u).off;
        const Vec2 middle = c + u * (kBasinWidth / 2 + from) + Vec2{-u.y, u.x} * basinBack;
        model::Object basin =
            placed("basin", "basin", middle.x, middle.y, 0, std::atan2(-u.y, -u.x) * 180 / std::numbers::pi);
        basin.wall = static_cast<int>((moving + 1) % n);
        room.objects = {cabinet, toilet, basin};
        model::ShowerZone zone;
        zone.id = "z";
        zone.name = "Душ";
        zone.polygon = {onWall(a, b, 0.1, 0), onWall(a, b, 0.45, 0), onWall(a, b, 0.45, 400), onWall(a, b, 0.1, 400)};
        zone.drain.at = onWall(a, b, 0.275, 200);
        zone.walls = model::wallsAgainst(room, zone.polygon);
        room.showerZones = {zone};
        model::Light sconce;
        sconce.id = "sconce";
        sconce.kind = model::LightKind::Sconce;
        model::Light spot;
        spot.id = "spot";
        const Vec2 s = onWall(a, b, 0.6, 0), p = onWall(a, b, 0.3, 1);
        sconce.x = s.x;
        sconce.y = s.y;
        sconce.wall = moving;
        spot.x = p.x;
        spot.y = p.y;
        room.lights = {sconce, spot};
    }

    api::ScriptResult edit(Way way, double change)
    {
        const model::Room& room = project.rooms[0];
        const int typed = (moving + static_cast<int>(contour.size()) - 1) % static_cast<int>(contour.size());
        const double length = geom::distance(contour[typed], contour[moving]) + change;
        switch (way) {
        case Way::Typed: return run("room.setWallLength", {{"room", room.id}, {"wall", typed}, {"length", length}});
        case Way::Panel:
            return run("room.setWallLength",
                       {{"room", room.id}, {"wall", typed}, {"length", std::to_string(int(length)) + " мм"}});
        case Way::Drag: break;
        case Way::Thicken:
            // The same plan wall made thicker about its axis: its inner face moves in by half of what
            // it gains, as a drag in would move it.
            return run("wall.edit", {{"wall", "w1"}, {"thickness", 100 - 2 * change}});
        }
        // The plan wall along the right side of every shape, dragged sideways: the moving wall itself,
        // or in the bevelled room the wall before the bevel, which the bevel's foot slides along.
        return run("wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {change, 0}}});
    }
};

/// Expects the point to keep its distances to the wall's line and to every end that kept its place
/// on the wall: both ends when the wall moved whole, else the one that did not move.
void expectKept(const Polygon& wasWall, const Polygon& isWall, Vec2 before, Vec2 after, const std::string& what)
{
    const Vec2 a = wasWall[0], b = wasWall[1], a2 = isWall[0], b2 = isWall[1];
    const Place was = placeBy(a, b, before), is = placeBy(a2, b2, after);
    const bool whole = geom::distance(a2 - a, b2 - b) < 1e-6;
    EXPECT_NEAR(is.off, was.off, 1e-6) << what << ": off the wall";
    if (whole || geom::distance(a, a2) < 1e-6) {
        EXPECT_NEAR(is.fromStart, was.fromStart, 1e-6) << what << ": from the start";
    }
    if (whole || geom::distance(b, b2) < 1e-6) {
        EXPECT_NEAR(is.fromEnd, was.fromEnd, 1e-6) << what << ": from the end";
    }
}

Vec2 planOf(const model::Object& o) { return {o.pos[0], o.pos[1]}; }

/// Expects the toilet, the sconce and the shower zone with its drain to keep their places on the
/// moving wall, the ceiling spot by it to stay, the box to follow its corner and the cabinet the box.
void expectFollowed(const model::Room& old, const model::Room& room, int moving, const std::string& what)
{
    const std::size_t n = room.contour.size(), next = (static_cast<std::size_t>(moving) + 1) % n;
    const Polygon was{old.contour[moving], old.contour[next]}, is{room.contour[moving], room.contour[next]};
    const auto expectOn = [&](Vec2 before, Vec2 after, const std::string& thing) {
        expectKept(was, is, before, after, what + ", " + thing);
    };
    expectOn(planOf(old.objects[1]), planOf(room.objects[1]), "toilet");
    EXPECT_EQ(room.objects[1].wall, moving) << what;
    expectOn({old.lights[0].x, old.lights[0].y}, {room.lights[0].x, room.lights[0].y}, "sconce");
    EXPECT_TRUE(room.lights[1] == old.lights[1]) << what << ": a ceiling spot by the wall stays";
    const model::ShowerZone& zone = room.showerZones[0];
    for (std::size_t k = 0; k < zone.polygon.size(); ++k)
        expectOn(old.showerZones[0].polygon[k], zone.polygon[k], "zone point " + std::to_string(k));
    expectOn(old.showerZones[0].drain.at, zone.drain.at, "drain");

    const Vec2 by = is[0] - was[0];
    const Polygon& box = room.solids[0].footprint;
    for (std::size_t k = 0; k < box.size(); ++k)
        EXPECT_LT(geom::distance(box[k], old.solids[0].footprint[k] + by), 1e-6) << what << ", box point " << k;
    const model::Object& cabinet = room.objects[0];
    EXPECT_LT(geom::distance(planOf(cabinet), planOf(old.objects[0]) + by), 1e-6) << what << ": the cabinet on the box";
    EXPECT_EQ(cabinet.rot, old.objects[0].rot) << what;
    EXPECT_EQ(cabinet.pos[2], old.objects[0].pos[2]) << what;
}

/// Expects the basin in the corner to follow it along its own wall, keeping its distances to the
/// corner and to its wall, and one standing off the moving wall to keep its place on its wall as the
/// things on a moving wall do; either turns as its wall turns.
void expectBasin(const model::Room& old, const model::Room& room, int moving, bool inCorner,
                 const std::string& what)
{
    const std::size_t n = room.contour.size(), c = (static_cast<std::size_t>(moving) + 1) % n, d = (c + 1) % n;
    const Polygon was{old.contour[c], old.contour[d]}, is{room.contour[c], room.contour[d]};
    const model::Object &basin = room.objects[2], &before = old.objects[2];
    if (!inCorner) {
        expectKept(was, is, planOf(before), planOf(basin), what + ", the basin off the moving wall");
    } else {
        const Place from = placeBy(was[0], was[1], planOf(before)), to = placeBy(is[0], is[1], planOf(basin));
        EXPECT_NEAR(to.fromStart, from.fromStart, 1e-6) << what << ": the basin from the corner";
        EXPECT_NEAR(to.off, from.off, 1e-6) << what << ": the basin off its wall";
    }
    const auto heading = [](const Polygon& wall) {
        return std::atan2(wall[0].y - wall[1].y, wall[0].x - wall[1].x) * 180 / std::numbers::pi;
    };
    EXPECT_NEAR(basin.rot, before.rot + heading(is) - heading(was), 1e-9) << what << ": the basin turns as its wall";
    EXPECT_EQ(basin.wall, before.wall) << what << ": the basin";
}

TEST_F(WallFollowersTools, WhatStandsAgainstTheMovingWallKeepsItsPlaceOnIt)
{
    const struct {
        Way way;
        const char* name;
        bool plan;
    } ways[] = {{Way::Typed, "typed length", false},
                {Way::Panel, "clear length", true},
                {Way::Drag, "plan drag", true},
                {Way::Thicken, "plan wall thickened", true}};
    // The basin flush in the corner, at the clearance the plan places objects with from both walls,
    // and at that clearance from its own wall but farther from the moving one.
    const struct {
        double back, side;
        bool inCorner;
        const char* name;
    } basins[] = {{0, 0, true, "flush basin"}, {12, 12, true, "basin off both walls"},
                  {12, 30, false, "basin off the moving wall"}};
    for (const Shape& shape : kShapes)
        for (const auto& way : ways)
            for (const double change : {200.0, -200.0})
                for (const auto& basin : basins) {
                    if (way.way == Way::Thicken && change > 0) continue;  // a wall thins only so far
                    project = model::Project{};
                    basinBack = basin.back;
                    basinSide = basin.side;
                    open(shape, way.plan);
                    const std::string what = std::string(shape.name) + ", " + way.name +
                                             (change > 0 ? " out, " : " in, ") + basin.name;
                    const model::Project before = project;
                    const model::Room old = project.rooms[0];
                    const api::ScriptResult result = edit(way.way, change);
                    EXPECT_TRUE(result.ok) << what << ": " << result.error.message;
                    if (!result.ok) continue;
                    expectFollowed(old, project.rooms[0], moving, what);
                    expectBasin(old, project.rooms[0], moving, basin.inCorner, what);
                    ASSERT_TRUE(history.undo(project)) << what;
                    EXPECT_TRUE(project == before) << what << ": undo";
                }
}

// A shower zone across the room from wall to wall takes the room's new width, its drain staying in
// its middle; the slope it already had too steep refuses nothing while it gets no steeper, and the
// wider room that makes it steeper still is refused naming the zone.
TEST_F(WallFollowersTools, AZoneFromWallToWallTakesTheNewWidth)
{
    project.rooms.push_back(contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}}));
    model::ShowerZone zone;
    zone.id = "z";
    zone.name = "Душ";
    zone.polygon = {{0, 0}, {3000, 0}, {3000, 900}, {0, 900}};
    zone.drain.at = {1500, 450};
    zone.walls = model::wallsAgainst(project.rooms[0], zone.polygon);
    project.rooms[0].showerZones = {zone};
    const model::Project before = project;
    for (const double length : {3200.0, 2800.0}) {
        const api::ScriptResult result = run("room.setWallLength", {{"wall", 0}, {"length", length}});
        if (length > 3000.0) {
            EXPECT_FALSE(result.ok) << length;
            EXPECT_NE(result.error.message.find("Душевая зона «Душ»: грань 1 получается с уклоном"), std::string::npos)
                << result.error.message;
            EXPECT_TRUE(project == before) << length << ": refused";
            continue;
        }
        ASSERT_TRUE(result.ok) << length << ": " << result.error.message;
        const model::ShowerZone& now = project.rooms[0].showerZones[0];
        EXPECT_EQ(now.polygon, (Polygon{{0, 0}, {length, 0}, {length, 900}, {0, 900}})) << length;
        EXPECT_EQ(now.drain.at, (Vec2{length / 2, 450})) << length;
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before) << length << ": undo";
    }
}

// Shortening the wall the box stands on past the box is what the edit makes impossible: the refusal
// names the box and changes nothing.
TEST_F(WallFollowersTools, AWallShortenedPastTheBoxIsRefusedNamingIt)
{
    open(kShapes[1], false);
    const model::Project before = project;
    const api::ScriptResult result = run("room.setWallLength", {{"wall", 1}, {"length", 500}});
    EXPECT_FALSE(result.ok);
    // Named "Инсталляция", as a new one is: its kind's word, said once.
    EXPECT_EQ(result.error.message, "Инсталляция выходит за стены помещения — сдвиньте его внутрь");
    EXPECT_TRUE(project == before);
}

}  // namespace
}  // namespace qor::cmd::testing
