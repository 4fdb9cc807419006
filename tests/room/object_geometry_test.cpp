/*
 * Exercises the geometry that ties an object to its catalogue asset and its room: effective size,
 * footprint, anchor points, default heights, placement on walls and solids, group moves and
 * seating on tracks. An object's origin is the middle of its back edge, and unturned it faces -y;
 * most expected numbers follow from that. Small builders make the assets, objects and a 3000 ×
 * 2000 room, and TrackScene adds a track with a matching spot for the track tests. Functions that
 * can refuse are also checked to leave the object unchanged.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/room.h"
#include "room/object_geometry.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Mount height, anchors, light and track record stay at their defaults; tests that depend on one
// of them set it afterwards.
Asset makeAsset(const std::string& id, const std::string& kind, std::array<double, 3> size)
{
    Asset a;
    a.id = id;
    a.name = id;
    a.kind = kind;
    a.size = size;
    return a;
}

// The size is left unset, so the asset's size applies. rot is in degrees, counter-clockwise seen
// from above.
Object placed(const std::string& id, Vec2 at, double z = 0.0, double rot = 0.0)
{
    Object o;
    o.id = id;
    o.pos = {at.x, at.y, z};
    o.rot = rot;
    return o;
}

// 3000 × 2000 mm, counter-clockwise: wall 0 along y = 0, wall 1 along x = 3000.
Room rectRoom3x2()
{
    Room r;
    r.name = "Ванная";
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return r;
}

void expectVec(Vec2 got, Vec2 want, double tol = 1e-9)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// The start vertex and the direction count as well as the shape. The size check comes first
// because the loop indexes both polygons.
void expectPolygon(const Polygon& got, const Polygon& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) expectVec(got[i], want[i]);
}

}  // namespace

TEST(ObjectGeometrySize, OwnComponentsAboveZeroReplaceTheAssets)
{
    const Asset a = makeAsset("a", "toilet", {400, 600, 800});
    // Each component is decided separately: {500, -1, 0} takes its own width and the asset's depth
    // and height. Zero, negative zero and negative values all mean "not set".
    const struct {
        std::array<double, 3> own;
        std::array<double, 3> want;
    } cases[] = {
        {{0, 0, 0}, {400, 600, 800}},
        {{500, -1, 0}, {500, 600, 800}},
        {{-0.0, 700, 900}, {400, 700, 900}},
    };
    for (const auto& c : cases) {
        Object o;
        o.size = c.own;
        EXPECT_EQ(objectSize(o, a), c.want);
    }
}

TEST(ObjectGeometryFrame, FootprintIsTheLocalRectangleTurnedAndMoved)
{
    const Asset a = makeAsset("a", "basin", {600, 400, 200});
    Object o = placed("o", {1000, 500}, 0, 90);
    // A turn of 90° maps (x, y) to (-y, x), so (-300, -400) becomes (400, -300), and adding the
    // position gives (1400, 200).
    expectVec(objectToRoom(o, {-300, -400}), {1400, 200});
    const Polygon want{{1400, 200}, {1400, 800}, {1000, 800}, {1000, 200}};
    expectPolygon(objectFootprint(o, a), want);
    o.mirrored = true;
    // The rectangle is symmetric about the local y axis, so mirroring must leave the footprint
    // alone, vertex order included.
    expectPolygon(objectFootprint(o, a), want);
}

TEST(ObjectGeometryFrame, PolygonToRoomMakesTheResultCounterClockwise)
{
    const Object o = placed("o", {100, 0});
    const Polygon clockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const Polygon got = polygonToRoom(o, clockwise);
    EXPECT_GT(qor::geom::signedArea(got), 0.0);
    // The points are shifted by 100 and their order reversed, so the last input point (10, 0)
    // comes out first as (110, 0).
    expectPolygon(got, {{110, 0}, {110, 10}, {100, 10}, {100, 0}});
}

TEST(ObjectGeometryAnchor, ScalesToTheObjectAndMirrorsX)
{
    Asset a = makeAsset("a", "mixer", {400, 500, 800});
    Object o;
    // The depth of 0 falls back to the asset's 500, so the scales are 800/400 = 2, 1 and 400/800 =
    // 0.5, which turn (100, 200, 300) into (200, 200, 150).
    o.size = {800, 0, 400};
    EXPECT_EQ(objectAnchor(o, a, {100, 200, 300}), (std::array<double, 3>{200, 200, 150}));
    o.mirrored = true;
    EXPECT_EQ(objectAnchor(o, a, {100, 200, 300}), (std::array<double, 3>{-200, 200, 150}));
    a.size = {0, 0, 0};  // no catalogue size: the point is taken as it is
    // Mirroring still applies when there is nothing to scale by, hence -100.
    EXPECT_EQ(objectAnchor(o, a, {100, 200, 300}), (std::array<double, 3>{-100, 200, 300}));
}

TEST(ObjectGeometryAnchor, NamedPointInRoomCoordinatesFirstOfItsName)
{
    Asset a = makeAsset("tray", "shower_tray", {900, 900, 40});
    a.anchors = {{"drain", {100, -200, 50}}, {"drain", {0, 0, 0}}};
    const Object o = placed("o", {1000, 2000}, 300, 90);
    // The local (100, -200) turns by 90° into (200, 100) and is added to (1000, 2000); the height
    // is 300 + 50. The second "drain" entry would have given the object's own position.
    const auto p = objectAnchorPoint(o, a, "drain");
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR((*p)[0], 1200, 1e-9);
    EXPECT_NEAR((*p)[1], 2100, 1e-9);
    EXPECT_NEAR((*p)[2], 350, 1e-9);
    // A missing name gives an empty optional; the match is case-sensitive.
    EXPECT_FALSE(objectAnchorPoint(o, a, "Drain").has_value());
}

TEST(ObjectGeometryKinds, StandsOnFloorAndBath)
{
    // A mirror or mixer does not count as standing on the floor even at z = 0. For a toilet at z =
    // 50 the mount height decides: 0 still counts as standing, 800 does not. At 100 it is off the
    // floor even with mount height 0.
    const struct {
        const char* kind;
        double mountHeight;
        double z;
        bool floor;
    } cases[] = {
        {"mirror", 0, 0, false}, {"mixer", 0, 0, false},    {"toilet", 800, 0.5, true},
        {"toilet", 0, 50, true}, {"toilet", 800, 50, false}, {"toilet", 0, 100, false},
    };
    for (const auto& c : cases) {
        Asset a = makeAsset("a", c.kind, {100, 100, 100});
        a.mountHeight = c.mountHeight;
        EXPECT_EQ(standsOnFloor(placed("o", {}, c.z), a), c.floor) << c.kind << " at " << c.z;
    }
    EXPECT_TRUE(isBathAsset(makeAsset("a", "bath", {})));
    // The kind has to match exactly, so neither another letter case nor a longer kind that starts
    // with "bath" counts.
    EXPECT_FALSE(isBathAsset(makeAsset("a", "Bath", {})));
    EXPECT_FALSE(isBathAsset(makeAsset("a", "bath_screen", {})));
}

TEST(ObjectGeometryPlacement, ObjectOnWallStandsInFrontOfTheWallFacingTheRoom)
{
    const Room room = rectRoom3x2();
    Asset a = makeAsset("basin", "basin", {600, 450, 200});
    a.mountHeight = 650;
    // Distances along a wall run from the end vertex of its contour edge back to the start. On
    // wall 1 that is from (3000, 2000) downwards: 300 along gives y = 1700, and 100 off the wall
    // gives x = 2900. The rotation turns the front from -y into the room: 180 on wall 0, -90 on
    // wall 1.
    const struct {
        int wall;
        double along, fromWall;
        Vec2 pos;
        double rot;
    } cases[] = {
        {0, 500, 20, {2500, 20}, 180},  // wall 0 runs from (3000, 0) towards (0, 0)
        {1, 0, 0, {3000, 2000}, -90},   // distance 0: on the wall's end vertex C[2]
        {1, 300, 100, {2900, 1700}, -90},
    };
    for (const auto& c : cases) {
        const Object o = objectOnWall(room, c.wall, c.along, a, c.fromWall);
        EXPECT_EQ(o.id.size(), 36u);
        EXPECT_EQ(o.asset, "basin");
        EXPECT_EQ(o.wall, c.wall);
        expectVec({o.pos[0], o.pos[1]}, c.pos);
        EXPECT_NEAR(o.rot, c.rot, 1e-9);
        // The height comes from the asset's mount height.
        EXPECT_EQ(o.pos[2], 650);
    }
}

TEST(ObjectGeometryPlacement, ObjectOnUnusableWallStaysAtOriginUnturned)
{
    Room twoPoints;
    twoPoints.contour = {{0, 0}, {3000, 0}};
    Room zeroWall = rectRoom3x2();
    // The repeated vertex makes five walls, 0 to 4, so index 5 in the table is the first one past
    // the end.
    zeroWall.contour.insert(zeroWall.contour.begin() + 1, {3000, 0});  // wall 1 has no length
    Asset a = makeAsset("m", "mirror", {600, 30, 800});
    a.mountHeight = 1150;
    const struct {
        const Room* room;
        int wall;
    } cases[] = {{&twoPoints, 0}, {&zeroWall, 1}, {&zeroWall, 5}, {&zeroWall, -1}};
    for (const auto& c : cases) {
        const Object o = objectOnWall(*c.room, c.wall, 500, a, 10);
        EXPECT_FALSE(o.id.empty());
        // The requested index is stored even when it names no usable wall, so a caller cannot tell
        // failure from the wall field. The mount height is applied as well; just the plan position
        // and the rotation stay at zero.
        EXPECT_EQ(o.wall, c.wall);
        EXPECT_EQ(o.pos, (std::array<double, 3>{0, 0, 1150}));
        EXPECT_EQ(o.rot, 0.0);
    }
}

TEST(ObjectGeometryPlacement, DefaultElevationHangsCeilingProductsFromTheCeiling)
{
    Room room = rectRoom3x2();  // 2700 high
    const auto withLight = [](const char* mount, double height, double mountHeight) {
        Asset a = makeAsset("l", "other", {100, 100, height});
        a.light = LightEmitter{};
        a.light->mount = mount;
        a.mountHeight = mountHeight;
        return a;
    };
    // Without a record the mount argument is ignored, which covers a track asset that has no track
    // data.
    const auto track = [](const char* mount, bool record) {
        Asset a = makeAsset("t", "track", {1000, 40, 50});
        if (record) a.track = AssetTrack{mount};
        return a;
    };
    Asset plain = makeAsset("b", "basin", {600, 450, 200});
    plain.mountHeight = 850;
    // Recessed and stretch tracks sit at the ceiling height, 2700. A surface track, or one without
    // a record, hangs by its own height: 2700 - 50 = 2650. Ceiling and track lights do the same,
    // 2700 - 120 = 2580. A light as tall as the room would end up at 0, so its mount height of 500
    // is used instead. Wall lights and other products use the mount height directly.
    const struct {
        Asset asset;
        double want;
    } cases[] = {
        {track("recessed", true), 2700},         {track("stretch", true), 2700},
        {track("surface", true), 2650},          {track("", false), 2650},
        {withLight("ceiling", 100, 0), 2600},    {withLight("track", 120, 0), 2580},
        {withLight("ceiling", 2700, 500), 500},  {withLight("wall", 100, 1800), 1800},
        {plain, 850},
    };
    for (const auto& c : cases) EXPECT_EQ(assetDefaultElevation(c.asset, room), c.want) << c.asset.kind;
}

TEST(ObjectGeometryPlacement, PlaceOnSolidFaceUsesTheLongestFreeFace)
{
    const Room room = rectRoom3x2();
    Asset toilet = makeAsset("wc", "toilet", {360, 540, 400});
    toilet.mountHeight = 400;
    Solid frame;  // an installation frame against wall 0: its long face towards the room is free
    frame.footprint = {{1000, 0}, {1600, 0}, {1600, 200}, {1000, 200}};
    Object o = placed("o", {0, 0});
    // A wall index left from an earlier placement; it has to be cleared to -1, as the object no
    // longer belongs to that wall.
    o.wall = 2;
    ASSERT_TRUE(placeOnSolidFace(o, room, frame, toilet, 12));
    // The free long face runs along y = 200 with its middle at x = 1300, and the 12 mm gap is
    // added outwards: 200 + 12 = 212.
    expectVec({o.pos[0], o.pos[1]}, {1300, 212});
    // The object was at z = 0, so it gets the mount height. The one lifted to 250 further down
    // keeps its height.
    EXPECT_EQ(o.pos[2], 400);
    EXPECT_NEAR(o.rot, 180, 1e-9);
    EXPECT_EQ(o.wall, -1);

    // Free-standing and given clockwise: reversed, its first face (1600, 500)-(1600, 1100) wins the tie.
    Solid square;
    square.footprint = {{1000, 500}, {1000, 1100}, {1600, 1100}, {1600, 500}};
    Object lifted = placed("o", {0, 0}, 250);
    ASSERT_TRUE(placeOnSolidFace(lifted, room, square, toilet, 12));
    // The face lies at x = 1600 with its middle at y = 800; the gap gives 1612, and a rotation of
    // 90 faces +x, away from the solid.
    expectVec({lifted.pos[0], lifted.pos[1]}, {1612, 800});
    EXPECT_EQ(lifted.pos[2], 250);
    EXPECT_NEAR(lifted.rot, 90, 1e-9);
}

TEST(ObjectGeometryPlacement, PlaceOnSolidFaceFailsWhenEveryFaceIsOnAWall)
{
    const Room room = rectRoom3x2();
    Solid filling;
    // With the room's own contour as footprint, every face lies along a wall and none is left to
    // use.
    filling.footprint = room.contour;
    Object o = placed("o", {5, 6}, 7, 8);
    const Object before = o;
    EXPECT_FALSE(placeOnSolidFace(o, room, filling, makeAsset("a", "toilet", {}), 12));
    EXPECT_EQ(o, before);
}

TEST(ObjectGeometryPlacement, LiesOnWallLineNeedsBothPointsNearOneLine)
{
    Room room = rectRoom3x2();
    room.contour.push_back({0, 2000});  // a zero-length closing edge is ignored
    // The distance has to be less than 1 mm: -0.9 passes and 1.0 does not. Both points must be
    // near the same line; being close to two different walls is not enough.
    const struct {
        Vec2 a, b;
        bool on;
    } cases[] = {
        {{500, 0.5}, {1500, -0.9}, true},
        {{500, 0.5}, {1500, 1.0}, false},
        {{500, 0}, {3000, 1000}, false},  // on two different walls
        {{5000, 0}, {6000, 0}, true},     // the edge's line runs on beyond the room
    };
    for (const auto& c : cases) EXPECT_EQ(liesOnWallLine(room, c.a, c.b), c.on) << c.a.x << "," << c.a.y;
}

TEST(ObjectGeometryGroup, CarryGroupAppliesTheMoveAndTurnToListedObjects)
{
    Room room = rectRoom3x2();
    // The pose before the move is passed in, while the room already holds the new one, so the move
    // has to be applied to the room first.
    const Object before = placed("m", {1000, 1000}, 0, 0);
    room.objects = {placed("m", {0, 0}), placed("c", {1500, 1000}, 50, 10), placed("x", {1500, 1000}, 50, 10),
                    placed("m", {2000, 1000}, 100, 90)};  // the last object with the id is the moved one
    // From (1000, 1000) at 0° to (2000, 1000) at 90°, raised by 100. "c" was 500 to the right of
    // the old position; turned, that offset becomes (0, 500), so it lands at (2000, 1500), with z
    // = 50 + 100 and a rotation of 10 + 90. "x" stands in the same place but is not listed, and
    // "m" is not moved twice although it is listed.
    room.carryGroup(before, {"c", "m"});
    EXPECT_EQ(room.objects[0].pos, (std::array<double, 3>{0, 0, 0}));
    expectVec({room.objects[1].pos[0], room.objects[1].pos[1]}, {2000, 1500});
    EXPECT_EQ(room.objects[1].pos[2], 150);
    EXPECT_EQ(room.objects[1].rot, 100);
    EXPECT_EQ(room.objects[2].pos, (std::array<double, 3>{1500, 1000, 50}));
    EXPECT_EQ(room.objects[3].pos, (std::array<double, 3>{2000, 1000, 100}));

    const Room copy = room;
    // With no object of that id in the room there is no new pose to compare with, so the listed
    // "c" stays put too.
    room.carryGroup(placed("gone", {0, 0}), {"c"});
    EXPECT_EQ(room, copy);
}

namespace {

// A 1000 mm surface track of maker "M" 2650 mm up whose axis runs from (500, 980) to (1500, 980),
// and a 60 × 60 × 150 spot that plugs into it, anchored at the middle of its top.
struct TrackScene {
    Catalog catalog;
    Room room = rectRoom3x2();
    Object track = placed("T1", {1000, 1000}, 2650);

    TrackScene()
    {
        Asset t = makeAsset("trk", "track", {1000, 40, 50});
        t.manufacturer = "M";
        Asset s = makeAsset("spot", "other", {60, 60, 150});
        s.manufacturer = "M";
        s.light = LightEmitter{};
        s.light->mount = "track";
        catalog.assets = {{"trk", t}, {"spot", s}};
        track.asset = "trk";
        // The room gets a copy, so tests can alter the room's track and still use the original, or
        // the other way round.
        room.objects = {track};
    }
    const Asset& spotAsset() const { return catalog.assets.at("spot"); }
    // Builds the object without adding it to the room; tests that need it there push it
    // themselves.
    Object spot(const std::string& id, Vec2 at, double z, double rot = 0.0) const
    {
        Object o = placed(id, at, z, rot);
        o.asset = "spot";
        return o;
    }
};

}  // namespace

TEST(ObjectGeometryTrack, ModuleElevationOnSlotAndSurfaceTracks)
{
    const TrackScene s;
    Asset spot = s.spotAsset();
    Asset track = s.catalog.assets.at("trk");
    const Object spotObject = s.spot("s", {}, 0);
    Object trackObject = s.track;
    // The top of the spot meets the underside of the track: 2650 - 150 = 2500.
    EXPECT_EQ(trackModuleElevation(spotObject, spot, trackObject, track), 2500);  // hangs below the track
    spot.size[1] = 30;  // a shallower spot tucks 4 mm below the top of the track
    // The spot's depth of 30 is now less than the track's 40. The top of the track is at 2700, so
    // 2700 - 4 - 150 = 2546.
    EXPECT_EQ(trackModuleElevation(spotObject, spot, trackObject, track), 2546);
    trackObject.pos[2] = 100;
    spot.size[1] = 60;
    // 100 - 150 would be below the floor, so the result is held at 0.
    EXPECT_EQ(trackModuleElevation(spotObject, spot, trackObject, track), 0);

    // A busbar slot 30 deep: the spot's top rises into it by its part above the anchor, at most 30.
    trackObject.pos[2] = 2650;
    track.track = AssetTrack{};
    track.track->slot = 30;
    spot.anchors = {{"track", {0, -30, 140}}};
    // The anchor is at 140 of 150, so 10 mm rise into the slot: 2650 + 10 - 150 = 2510.
    EXPECT_EQ(trackModuleElevation(spotObject, spot, trackObject, track), 2510);
    spot.anchors[0].pos[2] = 100;
    // With the anchor at 100 there are 50 mm above it, but the slot takes 30: 2650 + 30 - 150 =
    // 2530.
    EXPECT_EQ(trackModuleElevation(spotObject, spot, trackObject, track), 2530);
    trackObject.size = {0, 0, 100};  // twice the catalogue height: a slot 60 deep
    // The scaled slot of 60 now takes all 50 mm: 2650 + 50 - 150 = 2550.
    EXPECT_EQ(trackModuleElevation(spotObject, spot, trackObject, track), 2550);
}

TEST(ObjectGeometryTrack, SnapSeatsTheAnchorOnTheNearestAxisPoint)
{
    const TrackScene s;
    // The spot's anchor lies 30 in front of its back edge. From (1200, 1100) it is at y = 1070, 90
    // away from the axis at 980, so a reach of 100 seats it and 50 does not. Seated, the back edge
    // is at 980 + 30 = 1010. The rotation goes to the nearer of the track's two directions, which
    // for 170 is 180, and the back edge is then at 950.
    const struct {
        Vec2 pos;
        double rot, maxDistance;
        bool seated;
        Vec2 wantPos;
        double wantRot;
    } cases[] = {
        {{1200, 1100}, 0, 100, true, {1200, 1010}, 0},
        {{1200, 1100}, 0, 50, false, {1200, 1100}, 0},
        // Turned by 170 degrees: it keeps facing its side, its anchor 30 sin 170° off to the right.
        {{1200, 1100}, 170, 1000, true, {1200 + 30 * std::sin(170 * std::numbers::pi / 180), 950}, 180},
        {{2000, 1010}, 0, 1000, true, {1500, 1010}, 0},     // beyond the end: the axis end
    };
    for (const auto& c : cases) {
        Object o = s.spot("s", c.pos, 0, c.rot);
        std::string trackId;
        EXPECT_EQ(snapToTrack(o, s.room, s.catalog, s.spotAsset(), c.maxDistance, &trackId), c.seated);
        // The id is filled in on success; after a refusal the string is still empty.
        EXPECT_EQ(trackId, c.seated ? "T1" : "");
        expectVec({o.pos[0], o.pos[1]}, c.wantPos, 1e-9);
        EXPECT_NEAR(o.rot, c.wantRot, 1e-9);
        EXPECT_EQ(o.pos[2], c.seated ? 2500 : 0);
    }
}

TEST(ObjectGeometryTrack, SnapSkipsOtherMakersShortTracksAndTakesTheNearest)
{
    TrackScene s;
    Object o = s.spot("s", {1200, 1100}, 0);
    // The spot and the track must share a manufacturer; even an enormous reach does not help
    // otherwise.
    s.catalog.assets.at("spot").manufacturer = "N";
    EXPECT_FALSE(snapToTrack(o, s.room, s.catalog, s.spotAsset(), 1e9));
    s.catalog.assets.at("spot").manufacturer = "M";

    // The object's own width replaces the catalogue's 1000, leaving an axis of 0.9 mm. The scene's
    // separate track object keeps its full width and is reused below.
    s.room.objects[0].size = {0.9, 0, 0};  // an axis under 1 mm is no track
    EXPECT_FALSE(seatOnTrack(o, s.room, s.catalog));

    Object nearer = s.track;
    nearer.id = "T2";
    nearer.pos[1] = 1100;  // axis at y = 1080, 10 mm from the anchor
    Object equal = nearer;
    equal.id = "T3";
    equal.pos[1] = 1080;  // axis at y = 1060, also 10 mm away: the later one wins
    // The anchor is at y = 1070, between the axes at 1080 and 1060, while T1 is 90 away. The order
    // of the objects breaks the tie, so moving T3 ahead of T2 would change the result.
    s.room.objects = {nearer, s.track, equal};
    std::string trackId;
    EXPECT_TRUE(snapToTrack(o, s.room, s.catalog, s.spotAsset(), 1e9, &trackId));
    EXPECT_EQ(trackId, "T3");

    Object unknown = o;
    unknown.asset = "missing";
    // An object whose asset is not in the catalogue is refused.
    EXPECT_FALSE(seatOnTrack(unknown, s.room, s.catalog));
    // Seating has no distance limit, unlike snapping: this spot is about 8 m from the nearest
    // axis.
    Object far = s.spot("far", {1000, 9000}, 0);
    EXPECT_TRUE(seatOnTrack(far, s.room, s.catalog));
}

TEST(ObjectGeometryTrack, ModulesAndFollowersOfATrack)
{
    TrackScene s;
    Object inGroup = s.spot("grouped", {700, 1010}, 2500);
    inGroup.group = "g";
    // An exact seat has y = 1010, so 1015 puts the anchor 5 mm off and is still accepted, while
    // 1015.1 is not. The height is stricter: 2 mm below the seat at 2500 is already too far.
    s.room.objects.push_back(s.spot("at5", {1200, 1015}, 2500));     // anchor exactly 5 mm off the axis
    s.room.objects.push_back(s.spot("at5.1", {900, 1015.1}, 2500));
    s.room.objects.push_back(s.spot("low", {1000, 1010}, 2498));     // 2 mm below its seat
    s.room.objects.push_back(inGroup);
    // The ids come back in the order of the room's objects.
    EXPECT_EQ(modulesOnTrack(s.room, s.catalog, s.track), (std::vector<std::string>{"at5", "grouped"}));

    EXPECT_EQ(trackFollowers(s.room, s.catalog, s.track), (std::vector<std::string>{"at5", "grouped"}));
    Object grouped = s.track;
    grouped.group = "g";
    // Modules in the track's own group are left out of its followers. The ungrouped track above
    // does include "grouped", so it is the shared group that matters, not having one.
    EXPECT_EQ(trackFollowers(s.room, s.catalog, grouped), (std::vector<std::string>{"at5"}));
    // It has the id and position of the real track but the asset of a spot. The object passed in
    // decides, so nothing follows it.
    Object notATrack = s.spot("T1", {1000, 1000}, 2650);
    EXPECT_TRUE(trackFollowers(s.room, s.catalog, notATrack).empty());
}
