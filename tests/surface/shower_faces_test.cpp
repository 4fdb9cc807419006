/*
 * Checks the surfaces a shower zone adds to a room: slope planes, the drain's lid, podium rims,
 * curb faces and the strips of wall below the floor. Some tests call one builder with a
 * ShowerGeometry made by hand; others go through showerZoneFaces, which takes the zone from the
 * room and puts its faces in a fixed order. Keys tie it together: a face, its link to a source
 * face and its substrate are all told by them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/room.h"
#include "surface/shower_faces.h"
#include "surface/shower_helpers.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

const Polygon kRoom{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};

// Makes one level plane at h0 over the whole outline, so a test knows the floor height everywhere.
// The outline is set first because the plane is built from it.
ShowerGeometry flatGeometry(const Polygon& outline, double h0)
{
    ShowerGeometry g;
    g.outline = qor::geom::ccw(outline);
    appendSlopePlane(g, g.outline, {g.outline, {}}, h0, 0.0, 0.0);
    return g;
}

Room roomWithZone(const ShowerZone& zone)
{
    Room room;
    room.contour = kRoom;
    room.showerZones = {zone};
    return room;
}

// A 1000 × 1000 zone that touches no wall, with the drain at its centre. All four sides are open,
// hence the four podium rims counted below.
ShowerZone pointDrainZone()
{
    ShowerZone zone;
    zone.id = "z";
    zone.polygon = {{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}};
    zone.drain.at = {1500, 1000};
    return zone;
}

std::vector<Surface> facesOf(const Room& room)
{
    std::vector<Surface> faces;
    showerZoneFaces(room, faces);
    return faces;
}

}  // namespace

TEST(ShowerFacesWallsBelowFloor, RecessInACornerGivesOneFacePerWall)
{
    const Polygon zone{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    std::vector<Surface> faces;
    wallsBelowFloorFaces(kRoom, zone, flatGeometry(zone, -40.0), "shower:z", "Душевая зона", faces);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].key, "shower:z:wall:0");
    EXPECT_EQ(faces[0].name, "Стена 1 ниже пола, Душевая зона");
    EXPECT_EQ(faces[0].kind, SurfaceKind::Wall);
    // Positions on wall 0 run from (3000, 0) towards x = 0, so the zone's x 0 … 1000 becomes 3000
    // … 2000. The second coordinate is height, from the recess at −40 up to the floor.
    EXPECT_EQ(faces[0].outline, (Polygon{{2000, -40}, {3000, -40}, {3000, 0}, {2000, 0}}));
    EXPECT_EQ(faces[0].origin, (qor::geom::Vec3{3000, 0, 0}));
    EXPECT_EQ(faces[0].axisU, (qor::geom::Vec3{-1, 0, 0}));
    EXPECT_EQ(faces[0].axisV, (qor::geom::Vec3{0, 0, 1}));
    ASSERT_TRUE(faces[0].link.has_value());
    EXPECT_EQ(faces[0].link->sourceKey, "wall:0");
    EXPECT_TRUE(faces[0].link->followU && faces[0].link->followV);
    EXPECT_EQ(faces[1].key, "shower:z:wall:3");
    EXPECT_EQ(faces[1].name, "Стена 4 ниже пола, Душевая зона");
    EXPECT_EQ(faces[1].outline, (Polygon{{0, -40}, {1000, -40}, {1000, 0}, {0, 0}}));
}

TEST(ShowerFacesWallsBelowFloor, FloorWithinAHairOfTheRoomFloorOrAFreeZoneGivesNothing)
{
    const Polygon corner{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const Polygon free{{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}};
    std::vector<Surface> faces;
    // A drop of 0.04 mm is too small to give a strip, a floor at +50 lies above the room's, and
    // the free zone meets no wall. All three calls share one list.
    wallsBelowFloorFaces(kRoom, corner, flatGeometry(corner, -0.04), "s", "l", faces);
    wallsBelowFloorFaces(kRoom, corner, flatGeometry(corner, 50.0), "s", "l", faces);
    wallsBelowFloorFaces(kRoom, free, flatGeometry(free, -40.0), "s", "l", faces);
    EXPECT_TRUE(faces.empty());
}

TEST(ShowerFacesLid, LidIsSixMillimetresInsideTheGrate)
{
    struct Case {
        DrainKind kind;
        double grate;
        double length;
        double width;
    };
    // The lid loses 6 mm at each edge: 150 − 12 = 138. A 22 mm grate would leave 10 and gets no
    // lid, written here as length 0. The linear drain is 1850 − 1150 = 700 long, giving 688; with
    // grate 0 its width falls back to 70, giving 58.
    const Case cases[] = {
        {DrainKind::Point, 150, 138, 138},
        {DrainKind::Point, 22, 0, 0},
        {DrainKind::Linear, 0, 688, 58},
    };
    for (const Case& c : cases) {
        ShowerZone zone = pointDrainZone();
        zone.drain.kind = c.kind;
        zone.drain.grate = c.grate;
        zone.drain.a = {1150, 1000};
        zone.drain.b = {1850, 1000};
        ShowerGeometry g = flatGeometry(zone.polygon, 0.0);
        g.drainTop = -12.0;
        std::vector<Surface> faces;
        drainLidFaces(zone, g, "shower:z", faces);
        if (c.length == 0) {
            EXPECT_TRUE(faces.empty());
            continue;
        }
        ASSERT_EQ(faces.size(), 1u);
        const Surface& lid = faces[0];
        EXPECT_EQ(lid.key, "shower:z:insert");
        EXPECT_EQ(lid.name, "Крышка под плитку, Душевая зона");
        EXPECT_EQ(lid.kind, SurfaceKind::Floor);
        const qor::geom::Box box = qor::geom::bounds(lid.outline);
        EXPECT_NEAR(box.maxX - box.minX, c.length, 1e-9);
        EXPECT_NEAR(box.maxY - box.minY, c.width, 1e-9);
        EXPECT_DOUBLE_EQ(lid.origin.z, -12.0);
        ASSERT_TRUE(lid.link.has_value());
        EXPECT_EQ(lid.link->sourceKey, "shower:z:face:0");
        EXPECT_TRUE(lid.link->followU && lid.link->followV);
    }
}

TEST(ShowerFacesSubstrate, KeysDecideTheSubstrate)
{
    Room room;
    room.floorMaterial = BaseMaterial::Screed;
    // Index 2 alone differs, so reading a neighbouring wall would show. The list has five entries:
    // wall 7 is past its end and gives Concrete, as does a key without a number.
    room.wallMaterial = {BaseMaterial::Gypsum, BaseMaterial::Gypsum, BaseMaterial::AeratedConcrete,
                         BaseMaterial::Gypsum, BaseMaterial::Gypsum};
    struct Case {
        const char* key;
        bool shower;
        BaseMaterial substrate;
    };
    const Case cases[] = {
        {"floor", false, BaseMaterial::Wood},
        {"shower:z:curb:0:side:2", true, BaseMaterial::Brick},
        {"shower:a:wall:b:curb:0:top", true, BaseMaterial::Brick},
        {"shower:z:podium:1", true, BaseMaterial::Brick},
        {"shower:z:wall:2", true, BaseMaterial::AeratedConcrete},
        {"shower:z:wall:7", true, BaseMaterial::Concrete},
        {"shower:z:wall:", true, BaseMaterial::Concrete},
        {"shower:z:face:0", true, BaseMaterial::Screed},
        {"shower:z:step:0", true, BaseMaterial::Screed},
        {"shower:z:insert", true, BaseMaterial::Screed},
    };
    for (const Case& c : cases) {
        // No material of the room is Wood, so it marks an untouched value: "floor" is no shower
        // key, and the call must return false and leave the substrate as it was.
        BaseMaterial substrate = BaseMaterial::Wood;
        EXPECT_EQ(showerFaceSubstrate(room, c.key, substrate), c.shower) << c.key;
        EXPECT_EQ(substrate, c.substrate) << c.key;
    }
}

TEST(ShowerFacesZones, ZoneWithTwoPointsAddsNothing)
{
    ShowerZone zone = pointDrainZone();
    zone.polygon = {{0, 0}, {1000, 0}};
    zone.curb.height = 100;
    EXPECT_TRUE(facesOf(roomWithZone(zone)).empty());
}

TEST(ShowerFacesZones, SolvedZoneListsPlanesThenLidThenRims)
{
    ShowerZone zone = pointDrainZone();
    zone.podium = 60;
    zone.drain.cover = DrainCover::Tile;
    const std::vector<Surface> faces = facesOf(roomWithZone(zone));
    ASSERT_GE(faces.size(), 6u);
    std::size_t planes = 0;
    while (planes < faces.size() && faces[planes].key.starts_with("shower:z:face:")) ++planes;
    ASSERT_GE(planes, 1u);
    EXPECT_EQ(faces[0].key, "shower:z:face:0");
    EXPECT_EQ(faces[0].name, "Душевая зона, грань 1");
    EXPECT_EQ(faces[0].link->sourceKey, "floor");
    ASSERT_LT(planes, faces.size());
    EXPECT_EQ(faces[planes].key, "shower:z:insert");
    for (std::size_t i = planes + 1; i < faces.size(); ++i)
        EXPECT_TRUE(faces[i].key.starts_with("shower:z:podium:")) << faces[i].key;
}

TEST(ShowerFacesZones, FailedZoneIsOneLevelFaceWithoutLid)
{
    ShowerZone zone = pointDrainZone();
    // Up 30 and down 10 puts the level face at 20, which is also the height of the four rims. The
    // tiled cover asks for a lid, but a zone whose slopes fail gets none.
    zone.podium = 30;
    zone.recess = 10;
    zone.drain.grate = 3000;  // covers the whole zone, so the slopes cannot be built
    zone.drain.cover = DrainCover::Tile;
    const std::vector<Surface> faces = facesOf(roomWithZone(zone));
    ASSERT_EQ(faces.size(), 5u);
    EXPECT_EQ(faces[0].key, "shower:z:face:0");
    EXPECT_EQ(faces[0].name, "Душевая зона, грань 1");
    EXPECT_DOUBLE_EQ(faces[0].origin.z, 20.0);
    EXPECT_EQ(faces[0].outline, qor::geom::ccw(zone.polygon));
    for (std::size_t i = 1; i < faces.size(); ++i) {
        EXPECT_TRUE(faces[i].key.starts_with("shower:z:podium:")) << faces[i].key;
        EXPECT_NEAR(qor::geom::absArea(faces[i].outline), 1000.0 * 20.0, 1e-6);
    }
}

TEST(ShowerFacesZones, CurbReplacesRimsAndComesLast)
{
    ShowerZone zone = pointDrainZone();
    zone.podium = 60;
    // The podium alone would give rims, as in the tests above; a curb takes their place.
    zone.curb.height = 100;
    const std::vector<Surface> faces = facesOf(roomWithZone(zone));
    for (const Surface& f : faces) EXPECT_EQ(f.key.find(":podium:"), std::string::npos) << f.key;
    ASSERT_FALSE(faces.empty());
    EXPECT_TRUE(faces.back().key.starts_with("shower:z:curb:0:side:"));
}

TEST(ShowerFacesWallsBelowFloor, FaceBendsWhereABreakLineMeetsTheWall)
{
    // No recess: the floor dips to −50 mm at x = 500 where two planes meet on the wall y = 0.
    const Polygon zone{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const Polygon left{{0, 0}, {500, 0}, {500, 1000}, {0, 1000}};
    const Polygon right{{500, 0}, {1000, 0}, {1000, 1000}, {500, 1000}};
    ShowerGeometry g;
    g.outline = zone;
    // The two planes meet at −50: 0 − 0.1 · 500 on the left and −100 + 0.1 · 500 on the right. At
    // x = 0 and x = 1000 the floor is at 0.
    appendSlopePlane(g, left, {left, {}}, 0.0, -0.1, 0.0);
    appendSlopePlane(g, right, {right, {}}, -100.0, 0.1, 0.0);
    // Both corners of the zone on this wall lie at height 0, so the end of the break line is what
    // reveals the dip. The strip is a triangle of 1000 · 50 / 2 = 25000, its tip at position 3000
    // − 500 = 2500.
    g.breakLines = {{{500, 0}, {500, 1000}}};
    std::vector<Surface> faces;
    wallsBelowFloorFaces(kRoom, zone, g, "s", "l", faces);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces[0].key, "s:wall:0");
    EXPECT_NEAR(qor::geom::absArea(faces[0].outline), 25000.0, 1e-6);
    const bool bent = std::any_of(faces[0].outline.begin(), faces[0].outline.end(), [](Vec2 p) {
        return std::abs(p.x - 2500.0) < 1e-9 && std::abs(p.y + 50.0) < 1e-9;
    });
    EXPECT_TRUE(bent);
}
