#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "desktop/interact/object_placement.h"
#include "desktop/placement_fixture.h"
#include "model/room.h"
#include "room/bath_accessories.h"
#include "room/object_geometry.h"
#include "room/object_turns.h"

namespace qor::desktop {
namespace {

using nlohmann::json;
using test::placedObject;

model::Solid solidOf(const char* id, model::SolidKind kind, geom::Polygon footprint, double elevation = 0)
{
    model::Solid s;
    s.id = id;
    s.kind = kind;
    s.footprint = std::move(footprint);
    s.height = 1000;
    s.elevation = elevation;
    return s;
}

struct ObjectPlacementTest : ::testing::Test {
    model::Catalog catalog = test::placementCatalog();
    model::Room room = test::placementRoom();

    const model::Asset& asset(const char* id) const { return *catalog.findAsset(id); }
    Placement at(const char* id, geom::Vec2 p, bool free = false) const
    {
        return placeAtPoint(room, catalog, asset(id), p, 0, 8, free);
    }
};

TEST_F(ObjectPlacementTest, WallFixturesGoToTheNearestWallAtAnyDistance)
{
    struct Case {
        const char* asset;
        geom::Vec2 p;
        const char* label;
        int wall;
    };
    const Case cases[] = {
        {"basin", {1500, 1000}, "к стене 1", 0},
        {"cab", {1500, 1000}, "свободно", -1},
        {"cab", {1500, 599}, "к стене 1", 0},
        {"cab", {1500, 600}, "свободно", -1},  // the distance test is strict
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asset << " at " << c.p.y);
        const Placement placement = at(c.asset, c.p);
        EXPECT_TRUE(placement.ok);
        EXPECT_EQ(placement.label, c.label);
        EXPECT_EQ(placement.object.wall, c.wall);
        EXPECT_EQ(placement.object.asset, c.asset);
    }
    const Placement basin = at("basin", {1500, 1000});
    EXPECT_NEAR(basin.object.pos[1], 12, 1e-9);
    EXPECT_DOUBLE_EQ(basin.object.pos[2], 800);  // its mounting height
    const Placement free = at("cab", {1234, 1000});
    EXPECT_NEAR(model::objectFootprintCentre(free.object, asset("cab")).x, 1230, 1e-9);  // on the grid
}

TEST_F(ObjectPlacementTest, AlongTheWallOnTheStepAndWhollyOnIt)
{
    struct Case {
        double along;
        double placed;
    };
    // Wall 0 runs from its left end seen from inside, x = 3000, towards x = 0.
    for (const Case c : {Case{100, 300}, Case{2996, 2700}, Case{1234, 1230}}) {
        SCOPED_TRACE(c.along);
        const Placement placement = placeAtWall(room, catalog, asset("cab"), 0, c.along, 8);
        EXPECT_TRUE(placement.ok);
        EXPECT_NEAR(placement.object.pos[0], 3000 - c.placed, 1e-9);
        EXPECT_NEAR(placement.object.pos[1], 12, 1e-9);
        EXPECT_EQ(placement.object.wall, 0);
        EXPECT_EQ(placement.label, "к стене 1");
    }
    model::Room narrow = room;
    narrow.contour = geom::rect(0, 0, 400, 2000);
    const Placement centred = placeAtWall(narrow, catalog, asset("cab"), 0, 50, 8);
    EXPECT_NEAR(centred.object.pos[0], 200, 1e-9);

    EXPECT_FALSE(placeAtWall(room, catalog, asset("cab"), 4, 100, 8).ok);
    EXPECT_FALSE(placeAtWall(room, catalog, asset("cab"), -1, 100, 8).ok);
}

TEST_F(ObjectPlacementTest, AtASharperThanSquareCornerTheFrontStaysOutOfTheNextWall)
{
    // A trapezoid: the bottom corners are 80.5° (the sides lean over the bottom wall, 1 in 6), the
    // top corners 99.5°. A 400 mm deep cabinet's front, 412 mm off the wall, needs 412 / 6 = 68.7 mm
    // more room at a bottom corner, 70 on the 10 mm step; at a top corner the wall's end is enough.
    room.contour = {{0, 0}, {3500, 0}, {3000, 3000}, {500, 3000}};
    struct Case {
        int wall;
        double along;
        double x;  // of the back's middle
    };
    const Case cases[] = {
        {0, 0, 3500 - 370},      // wall 1 from its left end seen from inside, x = 3500
        {0, 5000, 370},          // and at its other end
        {0, 1500, 2000},         // away from the corners: as asked
        {2, 0, 500 + 300},       // wall 3 from x = 500: the corner is wider than square
        {2, 5000, 3000 - 300},
    };
    const geom::Polygon inside = geom::offsetPolygon(room.contour, -0.01);  // 0.01 mm of slack
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall " << c.wall << " at " << c.along);
        const Placement placement = placeAtWall(room, catalog, asset("cab"), c.wall, c.along, 8);
        EXPECT_NEAR(placement.object.pos[0], c.x, 1e-6);
        EXPECT_EQ(placement.object.wall, c.wall);
        for (const geom::Vec2& corner : model::objectFootprint(placement.object, asset("cab")))
            EXPECT_TRUE(geom::contains(inside, corner)) << corner.x << ", " << corner.y;
    }
    // Placed on the plan by the bottom left corner, as the user does: against wall 1, clear of wall 4.
    const Placement corner = at("cab", {150, 100});
    EXPECT_EQ(corner.label, "к стене 1");
    EXPECT_NEAR(corner.object.pos[0], 370, 1e-6);

    // Square corners of a turned room, whose points are rounded off, need nothing more than the wall's
    // end: the cabinet's side stays on the next wall.
    for (const double turn : {10.0, 30.0, 45.0, 60.0, 135.0}) {
        SCOPED_TRACE(turn);
        room.contour = geom::rotated(geom::rect(0, 0, 3000, 2000), turn, {1234.5, -678.9});
        for (const double along : {0.0, 5000.0}) {
            const Placement square = placeAtWall(room, catalog, asset("cab"), 0, along, 8);
            const geom::Polygon footprint = model::objectFootprint(square.object, asset("cab"));
            double nearest = 1e300;
            for (const geom::Vec2& p : footprint)
                for (const geom::Vec2& q : {room.contour[0], room.contour[1]})
                    nearest = std::min(nearest, geom::distance(p, q));
            EXPECT_NEAR(nearest, 12, 1e-6) << "at " << along;  // the back corner, 12 mm off the wall's end
        }
    }
}

TEST_F(ObjectPlacementTest, BoxesInTheWayPushTheObjectOut)
{
    room.solids = {solidOf("b", model::SolidKind::Box, geom::rect(1000, 0, 1000, 300)),
                   solidOf("shelf", model::SolidKind::Shelf, geom::rect(1000, 0, 1000, 600), 1500)};
    const Placement placement = at("cab", {1500, 100});
    // 300 - 12 = 288 mm forward of the 12 mm line: the back touches the box's front.
    EXPECT_NEAR(placement.object.pos[1], 300, 1e-9);
    EXPECT_EQ(placement.object.wall, -1);
    EXPECT_EQ(placement.label, "к коробу у стены 1");
    EXPECT_TRUE(placement.hostId.empty());
}

TEST_F(ObjectPlacementTest, ToiletsGoToTheNearestInstallationOrBox)
{
    const model::Solid installation = solidOf("i", model::SolidKind::Installation, geom::rect(1000, 0, 600, 200));
    room.solids = {installation};
    Placement placement = at("toilet", {1300, 699});
    EXPECT_EQ(placement.label, "на инсталляцию");
    EXPECT_EQ(placement.hostId, "i");
    EXPECT_NEAR(placement.object.pos[0], 1300, 1e-9);
    EXPECT_NEAR(placement.object.pos[1], 212, 1e-9);
    EXPECT_EQ(placement.object.wall, -1);
    EXPECT_TRUE(placement.guides.empty());  // not snapped

    placement = at("toilet", {1300, 700});  // 500 mm away: the wall rule
    EXPECT_TRUE(placement.hostId.empty());
    EXPECT_EQ(placement.label.rfind("к коробу у стены 1", 0), 0u);

    // Equal distances: the first in the room's order; a nearer box wins though listed later.
    struct Case {
        std::vector<model::Solid> solids;
        const char* label;
    };
    const model::Solid left = solidOf("i", model::SolidKind::Installation, geom::rect(700, 0, 600, 200));
    const model::Solid right = solidOf("b", model::SolidKind::Box, geom::rect(1700, 0, 600, 200));
    const model::Solid nearer = solidOf("b", model::SolidKind::Box, geom::rect(1650, 0, 600, 200));
    const Case cases[] = {{{right, left}, "на короб"}, {{left, right}, "на инсталляцию"}, {{left, nearer}, "на короб"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        room.solids = c.solids;
        EXPECT_EQ(at("toilet", {1500, 300}).label, c.label);
    }
    // Other products ignore installations.
    room.solids = {installation};
    EXPECT_FALSE(placeOnNearbySolid(room, asset("cab"), {1300, 300}, placement));
}

TEST_F(ObjectPlacementTest, LightsOnTheCeilingOrATrack)
{
    Placement placement = at("spot", {1234, 7});
    EXPECT_TRUE(placement.ok);
    EXPECT_EQ(placement.label, "нужен шинопровод");
    EXPECT_NEAR(model::objectFootprintCentre(placement.object, asset("spot")).x, 1234, 1e-9);

    placement = at("down", {1234, 7});
    EXPECT_EQ(placement.label, "на потолок");
    EXPECT_NEAR(model::objectFootprintCentre(placement.object, asset("down")).y, 7, 1e-9);
    EXPECT_TRUE(placement.guides.empty());
}

TEST_F(ObjectPlacementTest, SnapCaptionIsAddedOnce)
{
    // Against wall 2 (the right one): the wall snap's caption is already there.
    Placement placement = at("cab", {2800, 1000});
    EXPECT_EQ(placement.label, "к стене 2");
    EXPECT_FALSE(placement.guides.empty());

    // Pushed out by a box, the back is free of any line: the width axis snaps to a tumba's edge.
    room.solids = {solidOf("b", model::SolidKind::Box, geom::rect(2700, 0, 300, 2000))};
    room.objects = {placedObject("t", "tumba", 2688, 1603, -90)};
    placement = at("cab", {2800, 1000});
    EXPECT_EQ(placement.label, "к коробу у стены 2 · край к краю «Тумба»");
    EXPECT_NEAR(placement.object.pos[1], 1003, 1e-9);
}

TEST_F(ObjectPlacementTest, WashersGoIntoLaundryNiches)
{
    room.objects = {placedObject("counter", "furniture.laundry_counter", 1500, 2000, 0)};
    const Placement placement = at("washer", {1500, 1700});
    EXPECT_EQ(placement.label, "в нишу «" + asset("furniture.laundry_counter").name + "»");
    EXPECT_TRUE(placement.guides.empty());
}

TEST_F(ObjectPlacementTest, FacesOfTheThreeDView)
{
    // A wall face places against its wall however far the point is.
    Placement placement = placeOnFace(room, catalog, asset("cab"), "wall:3", {2000, 1000, 500}, 0, 40, false);
    EXPECT_EQ(placement.label, "к стене 4");
    EXPECT_NEAR(placement.object.pos[0], 12, 1e-9);
    EXPECT_NEAR(placement.object.pos[1], 1000, 1e-9);
    placement = placeOnFace(room, catalog, asset("cab"), "floor", {2000, 1000, 0}, 0, 40, false);
    EXPECT_EQ(placement.label, "свободно");
    // Free on a wall face: the picked height is the product's middle, never below the floor.
    placement = placeOnFace(room, catalog, asset("cab"), "wall:3", {2000, 1000, 1004}, 0, 40, true);
    EXPECT_DOUBLE_EQ(placement.object.pos[2], 600);
    placement = placeOnFace(room, catalog, asset("cab"), "wall:3", {2000, 1000, 300}, 0, 40, true);
    EXPECT_DOUBLE_EQ(placement.object.pos[2], 0);
    // A wall index out of the contour or the int range falls back on the point rules.
    for (const char* key : {"wall:9", "wall:99999999999"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(placeOnFace(room, catalog, asset("cab"), key, {2000, 1000, 0}, 0, 40, false).label, "свободно");
    }
}

// What stands on the floor, put on the top of a block in the 3D view, stands on that top bound to
// the block as the placing tool binds what rests on one: its back to the wall the block stands
// against, or centred on the point on a block standing free. What hangs keeps its rule there, and a
// block's side face and the plan keep the box rule.
TEST_F(ObjectPlacementTest, WhatStandsOnTheFloorPutOnABlocksTopStandsThereBoundToIt)
{
    catalog.assets["vanity"] = test::product("vanity", "Тумба с раковиной", "vanity", {600, 460, 850});
    model::Solid free = solidOf("mid", model::SolidKind::Box, geom::rect(1200, 800, 600, 400));
    free.height = 700;
    free.name = "Подставка";
    room.solids = {solidOf("b", model::SolidKind::Box, geom::rect(1000, 0, 1000, 300)), free};
    struct Case {
        const char* asset;
        const char* key;
        std::array<double, 3> point;
        bool alt;
        const char* label;  // the start of it
        double z;
        const char* top;  // the block whose top it stands on; empty for none
        bool backToWall;  // its back 12 mm off wall 1 at the point, as the wall rule puts it
    };
    const Case cases[] = {
        {"vanity", "solid:b:top", {1500, 150, 1000}, false, "на «Короб»", 1000, "b", true},
        {"cab", "solid:b:top", {1500, 150, 1000}, false, "на «Короб»", 1000, "b", true},
        {"cab", "solid:mid:top", {1500, 1000, 700}, true, "на «Подставка»", 700, "mid", false},
        {"cab", "solid:mid:top", {1500, 1000, 700}, false, "на «Подставка»", 700, "mid", false},
        {"vanity", "solid:mid:top", {1500, 1000, 700}, false, "на «Подставка»", 700, "mid", false},
        // Hung on the block's face, and hung on the wall in front of the box.
        {"toilet", "solid:b:top", {1500, 150, 1000}, false, "на короб", 400, "", false},
        {"basin", "solid:b:top", {1500, 150, 1000}, false, "к коробу у стены 1", 800, "", false},
        // The block's side face, and a key of no block of the room: the point rules, on the floor.
        {"vanity", "solid:b:side:1", {1500, 300, 400}, false, "к коробу у стены 1", 0, "", false},
        {"cab", "solid:gone:top", {1500, 150, 1000}, false, "к коробу у стены 1", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asset << " on " << c.key << (c.alt ? " free" : ""));
        const Placement placement = placeOnFace(room, catalog, asset(c.asset), c.key, c.point, 0, 40, c.alt);
        ASSERT_TRUE(placement.ok);
        EXPECT_EQ(placement.label.rfind(c.label, 0), 0u) << placement.label;
        EXPECT_DOUBLE_EQ(placement.object.pos[2], c.z);
        EXPECT_EQ(placement.object.wall, -1) << "no wall of its own: it goes with the block";
        const std::string top = c.top;
        if (top.empty()) continue;
        EXPECT_EQ(placement.hostId, top);
        EXPECT_EQ(model::blockObjectStandsOn(room, placement.object), top) << "the placing tool binds it there";
        if (c.backToWall) {
            EXPECT_NEAR(placement.object.pos[0], c.point[0], 1e-9);
            EXPECT_NEAR(placement.object.pos[1], 12, 1e-9);
            EXPECT_NEAR(model::normalizeAngle(placement.object.rot), 180, 1e-9);
        } else {
            // Under the point, which the snap moves 12 mm at most.
            const geom::Polygon footprint = model::objectFootprint(placement.object, asset(c.asset));
            const geom::Vec2 p{c.point[0], c.point[1]};
            EXPECT_TRUE(geom::contains(footprint, p) || model::distanceToPolygon(footprint, p) <= 12.0 + 1e-9);
        }
    }
    // The plan has no tops to pick: a point over the box keeps the box rule.
    EXPECT_EQ(at("vanity", {1500, 150}).label, "к коробу у стены 1");
}

// A product put on a block's top just in front of an installation's face, its back to the face,
// stands on the block: the top bears it, the face beside it does not take it.
TEST_F(ObjectPlacementTest, WhatIsPutOnABlocksTopInFrontOfAnInstallationStandsOnTheBlock)
{
    catalog.assets["vanity"] = test::product("vanity", "Тумба с раковиной", "vanity", {600, 460, 850});
    model::Solid installation = solidOf("inst", model::SolidKind::Installation, geom::rect(1200, 1750, 600, 250));
    installation.height = 1200;
    model::Solid box = solidOf("mid", model::SolidKind::Box, geom::rect(1100, 1350, 800, 400));
    box.height = 700;
    box.name = "Подставка";
    room.solids = {installation, box};
    const Placement placement = placeOnFace(room, catalog, asset("vanity"), "solid:mid:top", {1500, 1720, 700}, 0, 40, false);
    ASSERT_TRUE(placement.ok);
    EXPECT_EQ(placement.hostId, "mid") << placement.label;
    EXPECT_DOUBLE_EQ(placement.object.pos[2], 700);
    EXPECT_EQ(model::blockObjectStandsOn(room, placement.object), "mid") << "the placing tool binds it there";
}

TEST_F(ObjectPlacementTest, UnusableRoomOrAsset)
{
    model::Room line = room;
    line.contour.resize(2);
    EXPECT_FALSE(placeAtPoint(line, catalog, asset("cab"), {100, 100}, 0, 8, false).ok);
    model::Asset flat = asset("cab");
    flat.size[1] = 0;
    EXPECT_FALSE(placeAtPoint(room, catalog, flat, {100, 100}, 0, 8, false).ok);
    EXPECT_FALSE(placeAtWall(room, catalog, flat, 0, 100, 8).ok);
}

TEST_F(ObjectPlacementTest, PlaceCallRoundsAndLeavesOutDefaults)
{
    Placement placement;
    placement.ok = true;
    placement.object = placedObject("x", "cab", 512.34, -20.05, 190);
    placement.object.pos[2] = 99.5;
    cmd::api::Call call = placeObjectCall(room, placement);
    cmd::testing::recordCall(call);
    EXPECT_EQ(call.tool, "object.place");
    EXPECT_EQ(call.params, (json{{"room", "r"}, {"asset", "cab"}, {"x", 512.3}, {"y", -20.1}, {"rotation", -170},
                                 {"z", 100}}));

    placement.object.rot = -0.004;
    placement.object.wall = 2;
    placement.object.size = {1234.5, 0, 0};
    placement.object.mirrored = true;
    call = placeObjectCall(room, placement);
    cmd::testing::recordCall(call);
    EXPECT_EQ(call.params["rotation"], 0);
    EXPECT_EQ(call.params["wall"], 2);
    EXPECT_EQ(call.params["width"], 1235);
    EXPECT_EQ(call.params["mirrored"], true);

    cmd::testing::recordCall(placeObjectCall(room, at("basin", {1500, 1000})));
}

TEST_F(ObjectPlacementTest, GhostIsTheFootprintBoxWithoutAnOutline)
{
    const model::Object o = placedObject("x", "cab", 1000, 500, 0);
    const std::vector<std::array<double, 3>> ghost = ghostWireframe(o, asset("cab"));
    ASSERT_EQ(ghost.size(), 24u);  // two rings of four sides and four vertical edges
    EXPECT_EQ(ghost[0], (std::array<double, 3>{700, 100, 0}));
    EXPECT_EQ(ghost[8], (std::array<double, 3>{700, 100, 800}));
    EXPECT_EQ(ghost[16], (std::array<double, 3>{700, 100, 0}));
    EXPECT_EQ(ghost[17], (std::array<double, 3>{700, 100, 800}));
}

}  // namespace
}  // namespace qor::desktop
