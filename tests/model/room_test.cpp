/*
 * Pins down how a Room is read from and written to JSON: which defaults apply, what is tolerated,
 * what throws, and how links between things in the room are settled. Most tests parse a document,
 * let the reader fill gaps and drop impossible links, and check the resulting fields; several then
 * write the room again to show that the result is stable. Walls are numbered by contour edge, so
 * in the rectangular rooms here wall 0 runs along y = 0 and wall 3 along x = 0. In the links
 * checked here, -1 or an empty id means that a thing hangs on nothing.
 */
#include <algorithm>
#include <array>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/room.h"

using nlohmann::json;
using namespace qor::model;

TEST(RoomJson, MissingKeysAndDefaultConstructionDiffer)
{
    // An empty object gets the reader's own defaults, which are not those of Room{}: a file
    // without "type" is a plain room with butt corners, while a fresh Room is a bath with mitred
    // ones. Changing one set does not stand in for changing the other.
    const Room read = json::object().get<Room>();
    EXPECT_EQ(read.type, RoomKind::Room);
    EXPECT_EQ(read.wallCorners, EdgeJoint::Butt);
    EXPECT_EQ(read.height, 2700.0);
    EXPECT_EQ(read.floorMaterial, BaseMaterial::Screed);
    EXPECT_TRUE(read.contour.empty());
    EXPECT_TRUE(read.finishes.empty());

    const Room fresh;
    EXPECT_EQ(fresh.type, RoomKind::Bath);
    EXPECT_EQ(fresh.wallCorners, EdgeJoint::Miter);
}

TEST(RoomJson, DefaultRoomWritesOnlyTheAlwaysKeys)
{
    // Floor material, wall lists, slopes and the other optional members are left out while they
    // hold their defaults. Height is a double, so it is dumped as 2700.0 and not 2700.
    EXPECT_EQ(json(Room{}).dump(),
              R"({"contour":[],"finishes":{},"height":2700.0,"id":"","name":"","openings":[],"type":"bath",)"
              R"("wallCorners":"miter"})");
}

TEST(RoomJson, RoundTripKeepsEveryList)
{
    Room r;
    r.id = "r1";
    r.name = "Ванная";
    r.type = RoomKind::Wc;
    r.contour = {{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}};
    r.cornerHeights = {2600, 2700, 2700, 2600};
    // The 0 must survive the round trip as it is, even though wallThicknessAt answers 100 for it.
    r.wallThickness = {120, 0};
    r.wallMaterial = {BaseMaterial::Brick, BaseMaterial::Gypsum};
    r.floorMaterial = BaseMaterial::Wood;
    r.slopes = {{1, 1000, 800}};
    r.openings.resize(1);
    r.openings[0].id = "o1";
    r.finishes["wall:0"].skuSlots = {"A"};
    r.finishes["floor"].autoStart = false;
    r.profiles = {{"skirting:0", "P1"}};
    r.wallCorners = EdgeJoint::Profile;
    r.showerZones.resize(1);
    r.showerZones[0].id = "z1";
    r.showerZones[0].closedCorner = {{0, 1200}, {300, 1250}, {0, 1500}};
    r.solids.resize(2);
    r.solids[0].id = "s1";
    r.solids[0].closedCorner = {{0, 0}, {400, 0}, {0, 300}};
    r.solids[1].id = "s2";
    r.solids[1].elevation = 800;
    // The host has to be a solid in this room: the reader drops a link to a missing one, and the
    // comparison below would then fail.
    r.solids[1].hostSolid = "s1";
    r.solids[1].shiftOnTop = {0, -45.25};
    r.objects.resize(1);
    r.objects[0].id = "v";
    r.objects[0].asset = "vanity";
    r.objects[0].hostSolid = "s1";
    r.objects[0].shiftOnTop = {-3.5, 0.125};

    const std::string text = json(r).dump();
    const Room back = json::parse(text).get<Room>();
    // Equality shows that the values survive; the second dump shows that saving a loaded room does
    // not change the file's bytes.
    EXPECT_EQ(back, r);
    EXPECT_EQ(json(back).dump(), text);
    EXPECT_NE(text.find(R"("floorMaterial":"wood")"), std::string::npos);
    EXPECT_NE(text.find(R"("wallMaterial":["brick","gypsum"])"), std::string::npos);
}

TEST(RoomJson, LenientListsAndStrictOnes)
{
    const Room r = json::parse(R"({"profiles":{"a":{"edge":"e"}},"finishes":null,
                                  "wallMaterial":["brick","marble"],"slopes":[{"wall":2}]})")
                       .get<Room>();
    ASSERT_EQ(r.slopes.size(), 1u);
    // Only "wall" is given, so the other two numbers take their defaults, 1200 and 1500.
    EXPECT_EQ(r.slopes[0], (CeilingSlope{2, 1200, 1500}));
    ASSERT_EQ(r.profiles.size(), 1u);
    // Profiles may also come as an object; the edge is then taken from the value "e", not from the
    // key "a".
    EXPECT_EQ(r.profiles[0].edge, "e");
    // An unknown material becomes concrete instead of being skipped, so the entries after it would
    // keep their wall numbers.
    EXPECT_EQ(r.wallMaterial, (std::vector<BaseMaterial>{BaseMaterial::Brick, BaseMaterial::Concrete}));
    EXPECT_TRUE(json::parse(R"({"slopes":null})").get<Room>().slopes.empty());

    // Null passes for slopes and finishes but not for the contour or the name, and finishes given
    // as an array is refused as well.
    EXPECT_THROW(json::parse(R"({"contour":null})").get<Room>(), json::type_error);
    EXPECT_THROW(json::parse(R"({"finishes":[1]})").get<Room>(), json::type_error);
    EXPECT_THROW(json::parse(R"({"name":null})").get<Room>(), json::type_error);
}

TEST(RoomJson, FailedReadLeavesTheRoomUnchanged)
{
    Room r;
    r.id = "keep";
    // The id is valid and the failure comes from the height, so the target must not take over any
    // field until the whole read has succeeded.
    EXPECT_THROW(json::parse(R"({"id":"other","height":"high"})").get_to(r), json::type_error);
    EXPECT_EQ(r.id, "keep");
}

TEST(RoomJson, NonFiniteNumbersAreWrittenAsDefaults)
{
    Room r;
    // JSON has no NaN or infinity; nlohmann would dump them as null, which cannot be read back as
    // a number. The writer puts in 2700 for the height and 0 for the thickness, and
    // wallThicknessAt later turns that 0 into 100.
    r.height = std::numeric_limits<double>::quiet_NaN();
    r.wallThickness = {std::numeric_limits<double>::infinity()};
    const json j = r;
    EXPECT_EQ(j["height"], 2700.0);
    EXPECT_EQ(j["wallThickness"][0], 0.0);
    EXPECT_NO_THROW(json::parse(j.dump()).get<Room>());
}

TEST(RoomWalls, ThicknessFallsBackTo100)
{
    Room r;
    r.wallThickness = {120, 0};
    // Four cases: a stored 120 is returned, while a stored 0, an index past the list and a
    // negative index each give 100.
    EXPECT_EQ(r.wallThicknessAt(0), 120.0);
    EXPECT_EQ(r.wallThicknessAt(1), 100.0);
    EXPECT_EQ(r.wallThicknessAt(2), 100.0);
    EXPECT_EQ(r.wallThicknessAt(-1), 100.0);
}

// A mirror 12 mm off the bottom wall of a 3000 × 2000 room; what a file says each light and block
// hangs on is read as it is, what it leaves out is derived once from where the thing stands, and
// what names an object the room lacks (a file saved after a removal left it) hangs on none.
TEST(RoomJson, WhatALightOrBlockHangsOnIsReadOrDerivedOnceNeverLeftNamingAMissingObject)
{
    const json j = json::parse(R"({"contour": [[0, 0], [3000, 0], [3000, 2000], [0, 2000]],
        "objects": [{"id": "m", "asset": "mirror", "pos": [1500, 12, 1100], "wall": 0}],
        "lights": [
            {"id": "onGone", "kind": "mirror", "x": 1500, "y": 12, "hostObject": "gone", "wall": -1},
            {"id": "olderOnMirror", "kind": "mirror", "x": 1500, "y": 12},
            {"id": "olderOnWall", "kind": "sconce", "x": 0, "y": 1000},
            {"id": "olderFree", "kind": "sconce", "x": 5, "y": 1000},
            {"id": "onMirror", "kind": "mirror", "x": 1700, "y": 12, "hostObject": "m", "wall": -1},
            {"id": "onWall", "kind": "sconce", "x": 500, "y": 0, "hostObject": "", "wall": 0},
            {"id": "pastTheWalls", "kind": "sconce", "x": 0, "y": 1000, "hostObject": "", "wall": 4},
            {"id": "ceiling", "kind": "spot", "x": 0, "y": 1000}],
        "solids": [{"id": "screen", "kind": "bathScreen", "hostObject": "gone",
                    "footprint": [[100, 0], [1800, 0], [1800, 740], [100, 740]]}]})");
    const Room room = j.get<Room>();
    struct Want {
        const char* host;
        int wall;
    };
    // In file order. A missing key is derived from the position: (1500, 12) is where the mirror
    // stands, and x = 0 lies on wall 3, but x = 5 is already too far from it. A key that is
    // present is not derived again: "pastTheWalls" names wall 4 of walls 0 to 3 and ends with -1,
    // although it stands on wall 3. The spot at that same point gets no wall because of its kind.
    const std::vector<Want> want{{"", -1}, {"m", -1}, {"", 3}, {"", -1}, {"m", -1}, {"", 0}, {"", -1}, {"", -1}};
    ASSERT_EQ(room.lights.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(room.lights[k].hostObject, want[k].host) << room.lights[k].id;
        EXPECT_EQ(room.lights[k].wall, want[k].wall) << room.lights[k].id;
    }
    ASSERT_EQ(room.solids.size(), 1u);
    EXPECT_EQ(room.solids[0].hostObject, "") << "the screen of a bath the room lacks";
    // The solid gave no "walls", so they are derived: its edge from (100, 0) to (1800, 0) lies on
    // wall 0.
    EXPECT_EQ(room.solids[0].walls, std::vector<int>{0}) << "it stands against the bottom wall";
    // Wall 0 is a real wall and must be written; the key is left out for the ceiling light.
    EXPECT_EQ(json(room)["lights"][5]["wall"], 0);
    EXPECT_EQ(json(room)["lights"][7].contains("wall"), false) << "a ceiling light hangs on no wall";
}

// Found by the property of what hangs on a host (seed 4242): an object on the floor before a block's
// face, bound to none, is read back bound to none, and one a tool hung on the face is read back hung
// on it; a file older than the binding (no "hostSolid") derives it once from where it stands.
TEST(RoomJson, AnObjectBeforeABlocksFaceIsReadBackBoundAsItWasWritten)
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}};
    Solid box;
    box.id = "box";
    box.footprint = {{1000, 1000}, {1600, 1000}, {1600, 1400}, {1000, 1400}};
    box.height = 1200;
    room.solids = {box};
    // 12 mm in front of the box's bottom face, its back to the face.
    Object before;
    before.id = "o";
    before.asset = "a";
    before.pos = {1300, 988, 0};
    before.rot = 0;  // its front away from the box, as the seat on a box puts it
    room.objects = {before};
    // The object stands at the same place in both passes, so only the written binding can tell
    // them apart. An unbound object has to say so in the file, since one without these keys is
    // read as hung on the box.
    for (const char* host : {"", "box"}) {
        room.objects[0].hostSolid = host;
        // An empty string starts with its terminator, so *host is false for it and the corner
        // becomes -1.
        room.objects[0].hostCorner = *host ? 0 : -1;
        const Room back = nlohmann::json(room).get<Room>();
        EXPECT_EQ(back.objects.at(0).hostSolid, host) << "written bound to «" << host << "»";
    }
    // The room still carries the "box" binding from the last pass; both keys are erased so that
    // the reader has nothing but the position to go by.
    nlohmann::json older = room;
    older["objects"][0].erase("hostSolid");
    older["objects"][0].erase("hostCorner");
    EXPECT_EQ(older.get<Room>().objects.at(0).hostSolid, "box") << "an older file derives the binding from where it stands";
}

// A file may name a host that cannot be: each such link is dropped when the room is read, the thing
// kept where it stands, and a link that can be is kept.
TEST(RoomJson, ALinkToAHostThatCannotBeIsDroppedWhenTheRoomIsRead)
{
    const json j = json::parse(R"({"contour": [[0, 0], [3000, 0], [3000, 2000], [0, 2000]],
        "solids": [
            {"id": "base", "footprint": [[500, 500], [1500, 500], [1500, 1200], [500, 1200]], "height": 800,
             "walls": [0, 7, -3]},
            {"id": "onBase", "footprint": [[600, 600], [900, 600], [900, 900], [600, 900]], "elevation": 800,
             "height": 200, "hostSolid": "base", "hostCorner": 9},
            {"id": "self", "footprint": [[2000, 500], [2300, 500], [2300, 800]], "elevation": 300,
             "hostSolid": "self", "hostCorner": 0},
            {"id": "gone", "footprint": [[2000, 1000], [2300, 1000], [2300, 1300]], "elevation": 300,
             "hostSolid": "nowhere", "hostCorner": 0},
            {"id": "ringA", "footprint": [[100, 1500], [300, 1500], [300, 1700]], "elevation": 300,
             "hostSolid": "ringB", "hostCorner": 0},
            {"id": "ringB", "footprint": [[400, 1500], [600, 1500], [600, 1700]], "elevation": 300,
             "hostSolid": "ringA", "hostCorner": 0}],
        "objects": [
            {"id": "vanity", "asset": "v", "pos": [1000, 800, 800], "hostSolid": "base", "hostCorner": 2, "wall": -1},
            {"id": "missing", "asset": "v", "pos": [1000, 800, 800], "hostSolid": "nowhere", "hostCorner": 0},
            {"id": "farCorner", "asset": "v", "pos": [1000, 800, 800], "hostSolid": "base", "hostCorner": 12},
            {"id": "farWall", "asset": "v", "pos": [1000, 12, 0], "hostSolid": "", "wall": 6, "wallCorner": 1}],
        "showerZones": [{"id": "z", "polygon": [[2000, 0], [3000, 0], [3000, 900], [2000, 900]],
                         "walls": [0, 1, 5], "drainCorners": [1, 8]}],
        "lights": [{"id": "l", "kind": "sconce", "x": 0, "y": 1000, "hostObject": "", "wall": -7}]})");
    const Room room = j.get<Room>();
    struct WantSolid {
        const char* id;
        const char* host;
        int corner;
    };
    // A block hung on itself, on a missing id, or in a ring of two loses its host and corner.
    // "onBase" keeps its host, but corner 9 of a four-corner outline is replaced by 0, the corner
    // at (500, 500).
    for (const WantSolid& w : std::vector<WantSolid>{
             {"onBase", "base", 0}, {"self", "", -1}, {"gone", "", -1}, {"ringA", "", -1}, {"ringB", "", -1}}) {
        const auto s = std::find_if(room.solids.begin(), room.solids.end(), [&](const Solid& x) { return x.id == w.id; });
        // Stops the test here, because the iterator is dereferenced next.
        ASSERT_NE(s, room.solids.end()) << w.id;
        EXPECT_EQ(s->hostSolid, w.host) << w.id;
        // A corner past the outline is decided again from where the block stands: its nearest.
        EXPECT_EQ(s->hostCorner, w.corner) << w.id;
    }
    // Of 0, 7 and -3 only 0 is among the room's four walls.
    EXPECT_EQ(room.solids[0].walls, std::vector<int>{0}) << "walls past the room's are dropped";
    EXPECT_EQ(room.objects[0].hostSolid, "base");
    // Measured from (1000, 800), corner 2 is about 640 mm away and corners 0 and 1 about 583 mm,
    // so a valid corner is kept even when it is not the nearest.
    EXPECT_EQ(room.objects[0].hostCorner, 2) << "a corner of the outline is kept";
    EXPECT_EQ(room.objects[1].hostSolid, "") << "a block the room lacks";
    EXPECT_EQ(room.objects[2].hostSolid, "base");
    // Corners 0 and 1 are equally near here; the result is 0.
    EXPECT_EQ(room.objects[2].hostCorner, 0) << "a corner past the outline is decided again: the nearest";
    // It stands 12 mm from wall 0, yet the impossible wall is cleared and not replaced by a nearby
    // one.
    EXPECT_EQ(room.objects[3].wall, -1) << "a wall past the room's";
    // For wallCorner the value meaning none is -2, not -1.
    EXPECT_EQ(room.objects[3].wallCorner, -2) << "no corner of a wall it has not";
    EXPECT_EQ(room.objects[3].pos, (std::array<double, 3>{1000, 12, 0})) << "it stays where it stands";
    // The wall list loses just its bad entry, 5, while the drain corners end up empty although
    // corner 1 exists in the outline.
    EXPECT_EQ(room.showerZones[0].walls, (std::vector<int>{0, 1}));
    EXPECT_TRUE(room.showerZones[0].drainCorners.empty()) << "a drain corner past the zone's outline";
    // The light stands on wall 3, but a wall number that was given and is impossible is not
    // derived again.
    EXPECT_EQ(room.lights[0].wall, -1);
    // What was read is written as it now is, and read back the same.
    EXPECT_EQ(json(json(room).get<Room>()).dump(), json(room).dump());
}
