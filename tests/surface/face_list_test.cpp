/*
 * Checks which faces a room yields, in what order, with which links and with which holes.
 * surfacesOf builds the list from the room alone, floorFace gives just the floor, and
 * finishableSurfaces also takes a catalog, from which it knows the size and kind of placed objects
 * and can cut them out. The tests describe a small room, request the faces and look them up by
 * key, because keys identify a face independently of its position. Cut-outs are mostly compared as
 * total hole area, which does not depend on how the hole polygons are ordered or wound.
 */
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "surface/face_list.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::rect;

namespace {

// A 3000 × 2000 bathroom, counter-clockwise, with a door in wall 1, a niche in wall 2, a box against
// wall 0 and a shower zone in the corner of walls 2 and 3.
Room bathroom()
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    Opening door;
    door.id = "D";
    door.wall = 1;
    door.x = 500;
    door.w = 800;
    door.h = 2100;
    room.openings.push_back(door);
    Niche niche;
    niche.id = "N";
    niche.wall = 2;
    niche.x = 1000;
    niche.y = 1000;
    niche.w = 600;
    niche.h = 400;
    room.niches.push_back(niche);
    Solid box;
    box.id = "B";
    // Edge 0 of the footprint lies on wall 0, so the box shows sides 1, 2 and 3, with side 2 at y
    // = 300 facing the room.
    box.footprint = rect(1200, 0, 600, 300);
    room.solids.push_back(box);
    ShowerZone zone;
    zone.id = "S";
    zone.polygon = rect(0, 1000, 1000, 1000);
    // The drain is at the centre of the zone, which gives the zone four sloped faces.
    zone.drain.at = {500, 1500};
    room.showerZones.push_back(zone);
    return room;
}

// Returns a pointer into `faces`, or null when the key is absent. It must not be used after the
// vector is gone.
const Surface* find(const std::vector<Surface>& faces, const std::string& key)
{
    for (const Surface& face : faces)
        if (face.key == key) return &face;
    return nullptr;
}

std::vector<std::string> faceListKeysOf(const std::vector<Surface>& faces)
{
    std::vector<std::string> keys;
    for (const Surface& face : faces) keys.push_back(face.key);
    return keys;
}

// Absolute areas keep holes of opposite winding from cancelling out. Overlapping holes would count
// twice, so a doubled cut-out shows up as extra area.
double holeArea(const Surface& face)
{
    double sum = 0.0;
    for (const Polygon& hole : face.holes) sum += qor::geom::absArea(hole);
    return sum;
}

}  // namespace

TEST(FaceListTest, BathroomFacesComeInFixedOrderWithSourcesFirst)
{
    const std::vector<Surface> faces = surfacesOf(bathroom());
    // The box front (side 2) is pulled ahead of side 1, which continues it round the mitred corner.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"floor", ""},
        {"wall:0", ""},
        {"wall:1", ""},
        {"wall:2", ""},
        {"wall:3", ""},
        {"solid:B:top", ""},
        {"solid:B:side:2", "wall:0"},
        {"solid:B:side:1", "solid:B:side:2"},
        {"solid:B:side:3", "solid:B:side:2"},
        {"niche:N:back", "wall:2"},
        {"niche:N:bottom", "wall:2"},
        {"niche:N:top", "wall:2"},
        {"niche:N:left", "wall:2"},
        {"niche:N:right", "wall:2"},
        {"shower:S:face:0", "floor"},
        {"shower:S:face:1", "floor"},
        {"shower:S:face:2", "floor"},
        {"shower:S:face:3", "floor"},
        {"ceiling", ""},
    };
    // Must stop on a mismatch, because the loop indexes `expected` by position in `faces`.
    ASSERT_EQ(faces.size(), expected.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i].key, expected[i].first) << i;
        EXPECT_EQ(faces[i].link ? faces[i].link->sourceKey : "", expected[i].second) << faces[i].key;
    }
    EXPECT_EQ(faces[0].name, "Пол");
    EXPECT_EQ(faces[0].holes.size(), 2u);  // the box and the shower zone
    EXPECT_EQ(find(faces, "wall:1")->holes.size(), 1u);  // the door
    EXPECT_EQ(find(faces, "wall:2")->holes.size(), 1u);  // the niche

    const SurfaceLink side = find(faces, "solid:B:side:1")->link.value();
    EXPECT_TRUE(side.followU && side.followV && side.relaxed && side.fallbackU);
    // Side 1 runs from (1800, 0) on the wall to (1800, 300), so its outer corner is at u = 300.
    EXPECT_DOUBLE_EQ(side.fixedU, 300.0);  // the outer corner, 300 mm from the wall
}

TEST(FaceListTest, SmallRooms)
{
    Room room;
    room.contour = {{0, 0}, {2000, 0}, {0, 1500}};
    EXPECT_EQ(faceListKeysOf(surfacesOf(room)), (std::vector<std::string>{"floor", "wall:0", "wall:1", "wall:2", "ceiling"}));
    // Two points enclose no area, so neither floor nor ceiling nor walls are made.
    room.contour = {{0, 0}, {2000, 0}};
    EXPECT_TRUE(surfacesOf(room).empty());
    EXPECT_TRUE(finishableSurfaces(room, Catalog{}).empty());
}

TEST(FaceListTest, OpeningCutouts)
{
    struct Case {
        const char* what;
        OpeningKind kind;
        bool tiledHatch;
        int wall;
        std::size_t holes;
        bool reveals;
    };
    // A tiled hatch is covered like the wall around it, so it leaves neither hole nor reveals. The
    // flag has no effect on a window. Walls are numbered 0 to 3 here; an opening on any other
    // number is ignored without disturbing the rest of the room.
    const std::vector<Case> cases = {
        {"hatch cut out", OpeningKind::Hatch, false, 0, 1, true},
        {"tiled hatch", OpeningKind::Hatch, true, 0, 0, false},
        {"window", OpeningKind::Window, true, 0, 1, true},
        {"wall out of range", OpeningKind::Window, false, 7, 0, false},
        {"negative wall", OpeningKind::Window, false, -1, 0, false},
    };
    for (const Case& c : cases) {
        Room room;
        room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        Opening opening;
        opening.id = "H";
        opening.kind = c.kind;
        opening.tiledHatch = c.tiledHatch;
        opening.wall = c.wall;
        opening.x = 1000;
        opening.y = 300;
        opening.w = 500;
        opening.h = 500;
        // Depth and tiling are set in every case, so whether reveals appear depends on the kind,
        // the hatch flag and the wall number.
        opening.revealDepth = 100;
        opening.tiledReveals = true;
        room.openings.push_back(opening);
        const std::vector<Surface> faces = surfacesOf(room);
        EXPECT_EQ(find(faces, "wall:0")->holes.size(), c.holes) << c.what;
        EXPECT_EQ(find(faces, "reveal:H:top") != nullptr, c.reveals) << c.what;
    }
}

TEST(FaceListTest, SolidsCutTheFloorOnlyWhenStandingOnIt)
{
    // A solid raised by less than 1 mm still counts as standing on the floor. From 1.0 mm on the
    // floor continues under it uncut.
    for (const auto& [elevation, holes] : {std::pair{0.0, 1u}, std::pair{0.9, 1u}, std::pair{1.0, 0u}}) {
        Room room;
        room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        Solid box;
        box.id = "B";
        box.footprint = rect(1000, 500, 600, 400);
        box.elevation = elevation;
        room.solids.push_back(box);
        EXPECT_EQ(floorFace(room).holes.size(), holes) << elevation;
    }
}

TEST(FaceListTest, FloorRunsIntoAFloorLevelNicheOfABox)
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    Solid box;
    box.id = "B";
    box.footprint = rect(1000, 0, 1000, 600);
    room.solids.push_back(box);
    const double whole = holeArea(floorFace(room));
    EXPECT_NEAR(whole, 600000.0, 1.0);

    Niche toe;
    toe.id = "T";
    // The niche belongs to a side of the box and not to a room wall, so the wall number is
    // negative and `solid` and `side` locate it.
    toe.wall = -1;
    toe.solid = "B";
    toe.side = 2;  // footprint point 2 → 3, the box's front at y = 600
    toe.x = 100;
    toe.w = 800;
    toe.h = 120;
    toe.depth = 100;
    room.niches.push_back(toe);
    // The 800 × 100 mm niche gives its area back to the floor: the hole shrinks from 600,000 to
    // 520,000 mm².
    EXPECT_NEAR(holeArea(floorFace(room)), 600000.0 - 800.0 * 100.0, 1.0);
}

namespace {

// The size is width, depth and height. The kind makes the object a shower tray, and the 50 mm
// height becomes the height of the cut in the wall.
Catalog trayCatalog()
{
    Catalog catalog;
    Asset tray;
    tray.id = "tray";
    tray.kind = "shower_tray";
    tray.size = {900, 900, 50};
    catalog.assets[tray.id] = tray;
    return catalog;
}

// A tray turned with its back toward wall 0 (y = 0), its back edge `gap` mm from the wall.
Object trayAt(double x, double gap)
{
    Object tray;
    tray.asset = "tray";
    // The position is the middle of the back edge. With the half turn the tray covers x - 450 to x
    // + 450 and reaches from y = gap to gap + 900.
    tray.pos = {x, gap, 0};
    tray.rot = 180;
    return tray;
}

}  // namespace

TEST(FaceListTest, ShowerTrayCutsFloorAndTheWallBehindIt)
{
    struct Case {
        double gap;
        double floorHole;
        double wallHole;
    };
    // At 20 mm the tray counts as standing against the wall: the floor hole is extended over the
    // gap to 920 mm and the wall is cut 50 mm high. At 40 mm the gap stays floor and the wall is
    // whole.
    for (const Case& c : {Case{20, 900.0 * 920.0, 900.0 * 50.0}, Case{40, 900.0 * 900.0, 0.0}}) {
        Room room;
        room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        room.objects.push_back(trayAt(1500, c.gap));
        const std::vector<Surface> faces = finishableSurfaces(room, trayCatalog());
        EXPECT_NEAR(holeArea(*find(faces, "floor")), c.floorHole, 1.0) << c.gap;
        EXPECT_NEAR(holeArea(*find(faces, "wall:0")), c.wallHole, 1.0) << c.gap;
    }
}

TEST(FaceListTest, TrayInACornerCutsEachWallOnce)
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    // Covers x = 0 to 900, so it touches wall 0 with its back and wall 3 with its side. Each of
    // them loses 900 × 50 = 45,000 mm².
    room.objects.push_back(trayAt(450, 0));
    // Placed clear of the first tray, so any cut it made would add to the floor and wall 0 areas
    // checked below.
    Object raised = trayAt(2000, 0);
    raised.pos[2] = 1;  // not standing on the floor
    room.objects.push_back(raised);
    const std::vector<Surface> faces = finishableSurfaces(room, trayCatalog());
    EXPECT_NEAR(holeArea(*find(faces, "floor")), 900.0 * 900.0, 1.0);
    for (const auto& [key, area] : {std::pair{"wall:0", 45000.0}, std::pair{"wall:1", 0.0}, std::pair{"wall:2", 0.0},
                                    std::pair{"wall:3", 45000.0}}) {
        EXPECT_EQ(find(faces, key)->holes.size(), area > 0 ? 1u : 0u) << key;
        EXPECT_NEAR(holeArea(*find(faces, key)), area, 1.0) << key;
    }
}

TEST(FaceListTest, RadiusWallGivesOneFaceAtItsFirstSegment)
{
    // Segments 1 to 5 are chords of one plan arc bulging out past x = 4000.
    Room room;
    room.contour = {{0, 0}};
    for (int k = 0; k <= 5; ++k) {
        // Six points from -90° to 90° in steps of 36°, going from (4000, 0) to (4000, 3000); the
        // five chords between them are segments 1 to 5.
        const double angle = (-90.0 + 36.0 * k) * std::numbers::pi / 180.0;
        room.contour.push_back({4000 + 1500 * std::cos(angle), 1500 + 1500 * std::sin(angle)});
    }
    room.contour.push_back({0, 3000});
    // One entry per contour segment, eight in all. The segments sharing the label "w:0" form one
    // wall; an empty label marks a straight wall of its own.
    for (const char* arc : {"", "w:0", "w:0", "w:0", "w:0", "w:0", "", ""}) {
        WallSource source;
        source.arc = arc;
        room.wallSources.push_back(source);
    }
    // The single curved face carries the number 5, and the walls after it keep their segment
    // numbers, so wall keys need not be consecutive.
    EXPECT_EQ(faceListKeysOf(surfacesOf(room)), (std::vector<std::string>{"floor", "wall:0", "wall:5", "wall:6", "wall:7", "ceiling"}));
}

TEST(FaceListTest, ObjectsWithoutTilesUnderThemAreCutOutOfTheFloor)
{
    Catalog catalog;
    Asset cabinet;
    cabinet.id = "cab";
    cabinet.size = {600, 450, 850};
    catalog.assets[cabinet.id] = cabinet;
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    Object object;
    object.asset = "cab";
    object.pos = {1500, 1000, 0};
    room.objects.push_back(object);
    // The returned vector is a temporary that lives until the end of this expression, so the
    // pointer from find may be used here but not stored. By default the floor runs on under the
    // object.
    EXPECT_TRUE(find(finishableSurfaces(room, catalog), "floor")->holes.empty());
    room.objects[0].noTileUnder = true;
    EXPECT_FALSE(find(finishableSurfaces(room, catalog), "floor")->holes.empty());
}
