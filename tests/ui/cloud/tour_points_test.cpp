// The tour's shot points, their camera and the tour archive, read back by unzip and Python.

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "pathtrace/photo_records.h"
#include "pathtrace/tool_run.h"
#include "scene/build/scene_options.h"
#include "store/zip_archive.h"
#include "temp_folder.h"
#include "ui/cloud/tour_archive.h"
#include "ui/cloud/tour_points.h"

namespace qor::ui {
namespace {

// x is the distance from the wall's start to the door's near edge, so x 600 with width 800 puts
// the middle at 1000. Doors of two rooms that carry the same link are one door of the plan.
model::Opening door(const char* id, int wall, double x, const char* link = "")
{
    model::Opening o;
    o.id = id;
    o.kind = model::OpeningKind::Door;
    o.wall = wall;
    o.x = x;
    o.w = 800;
    o.h = 2000;
    o.planOpening = link;
    return o;
}

// The angle grows from plan up towards the right and stays within 0 to 360: left is 270, not -90.
TEST(TourPoints, HeadingIsClockwiseFromPlanUp)
{
    EXPECT_DOUBLE_EQ(headingOf({0, 1}), 0.0);
    EXPECT_DOUBLE_EQ(headingOf({1, 0}), 90.0);
    EXPECT_DOUBLE_EQ(headingOf({0, -1}), 180.0);
    EXPECT_DOUBLE_EQ(headingOf({-1, 0}), 270.0);
}

TEST(TourPoints, SpotKeepsAwayFromWallsAndObstacles)
{
    const geom::Polygon room = geom::rect(0, 0, 3000, 2000);
    // With no obstacles the spot should be near the middle (1500, 1000); the tolerance of 50 mm
    // leaves room for the grid.
    const geom::Vec2 free = tourSpot(room, {});
    EXPECT_NEAR(free.x, 1475, 50);  // the grid point nearest the middle
    EXPECT_NEAR(free.y, 975, 50);
    // A box in the middle pushes the spot aside and out of it.
    const geom::Polygon box = geom::rect(1000, 500, 1000, 1000);
    // The box spans 1000 to 2000 by 500 to 1500 and so covers the middle, where the spot would
    // otherwise be.
    const geom::Vec2 aside = tourSpot(room, {box});
    EXPECT_FALSE(geom::contains(box, aside));
    // A room filled by an obstacle falls back to the mean of its corners.
    const geom::Vec2 none = tourSpot(room, {geom::rect(-10, -10, 3100, 2100)});
    // The obstacle reaches 10 mm past the room at the low side and 90 mm at the high side, so no
    // grid point is free. The fallback is exact, hence the plain comparison.
    EXPECT_EQ(none.x, 1500);
    EXPECT_EQ(none.y, 1000);
}

TEST(TourPoints, ObstaclesAreWhatStandsBelowTheEye)
{
    model::Catalog catalog;
    model::Asset toilet;
    toilet.id = "toilet";
    toilet.size = {400, 600, 800};
    model::Asset mirror = toilet;
    mirror.id = "mirror";
    mirror.kind = "mirror";
    catalog.assets = {{"toilet", toilet}, {"mirror", mirror}};
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    model::Object a;
    a.asset = "toilet";
    a.pos = {1000, 2000, 0};
    model::Object hung = a;
    // The third coordinate is the height above the floor; an object hung 300 mm up is not counted
    // as standing in the way.
    hung.pos[2] = 300;
    model::Object glass = a;
    glass.asset = "mirror";
    room.objects = {a, hung, glass};
    model::Solid low, high, flat;
    low.footprint = geom::rect(0, 0, 500, 500);
    high = low;
    high.elevation = 1600;
    // Two corners enclose no area, so this solid cannot be an obstacle.
    flat.footprint = {{0, 0}, {1, 1}};
    room.solids = {low, high, flat};
    // Dropped from the six are the hung toilet, the mirror because of its kind, the box that
    // starts at 1600 above the eye at 1550, and the solid without area.
    EXPECT_EQ(tourObstacles(room, &catalog, 1550).size(), 2U);  // the toilet on the floor and the low box
    // Objects are resolved through the catalogue, so without it none of the three counts; solids
    // carry their own footprint.
    EXPECT_EQ(tourObstacles(room, nullptr, 1550).size(), 1U);   // without a catalogue only the box
}

TEST(TourPoints, OnePointPerRoomWithItsHeightAndHeading)
{
    model::Project project;
    project.rooms.push_back(model::rectRoom("A", 3000, 2000, 2700));
    model::Room empty = model::rectRoom("B", 1, 1, 2400);
    // A contour cut to two corners is no room to stand in, so it gets no point.
    empty.contour.resize(2);
    project.rooms.push_back(empty);
    project.rooms.push_back(model::rectRoom("C", 2000, 2000, 2400));
    const std::vector<TourPoint> points = defaultTourPoints(project, nullptr);
    ASSERT_EQ(points.size(), 2U);
    EXPECT_EQ(points[0].id, "p1");
    // Ids number the points, not the rooms: the skipped room leaves no gap, so p2 belongs to room
    // index 2.
    EXPECT_EQ(points[1].id, "p2");
    EXPECT_EQ(points[1].room, 2);
    EXPECT_EQ(points[1].roomId, project.rooms[2].id);
    EXPECT_EQ(points[1].name, "C");
    EXPECT_DOUBLE_EQ(points[0].height, 1550.0);
    // The lower ceiling lowers the eye: 1440 is 0.6 of 2400, while the same share of 2700 would be
    // 1620, above the 1550 used for the first room.
    EXPECT_DOUBLE_EQ(points[1].height, 1440.0);
    // Towards the farthest corner.
    const geom::Vec2 at{points[0].x, points[0].y};
    geom::Vec2 far;
    // The strict comparison keeps the earlier of two equally distant corners.
    for (const geom::Vec2 p : project.rooms[0].contour)
        if (geom::distance(p, at) > geom::distance(far, at)) far = p;
    EXPECT_DOUBLE_EQ(points[0].heading, headingOf(far - at));

    pathtrace::PhotoCamera camera;
    TourPoint east = points[1];
    east.heading = 90;
    // The scene is in metres with y up, and plan y becomes negative z. The room's place in the row
    // is added as well: 3000 + 1000 + 1 + 1000 = 5001 mm before the third room.
    tourCamera(project, scene::SceneOptions{}, east, camera);
    EXPECT_NEAR(camera.eye[0], (east.x + 3000 + 1000 + 1 + 1000) / 1000.0, 2.0);  // C stands after A and B
    EXPECT_DOUBLE_EQ(camera.eye[1], 1.44);
    EXPECT_DOUBLE_EQ(camera.eye[2], -east.y / 1000.0);
    // The target is 1 m from the eye; heading 90 points along x, so z does not change.
    EXPECT_NEAR(camera.target[0] - camera.eye[0], 1.0, 1e-12);
    EXPECT_NEAR(camera.target[2] - camera.eye[2], 0.0, 1e-12);
}

TEST(TourArchive, HoldsThePicturesAndTheToursJsonWithDoorLinks)
{
    model::Project project;
    model::Room a = model::rectRoom("Ванная", 2000, 2000, 2700);
    model::Room b = model::rectRoom("Холл", 2000, 2000, 2700);
    model::Room c = model::rectRoom("Кухня", 2000, 2000, 2700);
    a.openings = {door("da", 1, 600, "plan-1")};  // wall 1 of a rectangle is its right side
    // Wall 3 is the left side, so the two linked doors face each other across the gap between the
    // rooms.
    b.openings = {door("db", 3, 600, "plan-1")};
    c.openings = {door("dc", 0, 600)};
    project.rooms = {a, b, c};
    std::vector<TourPoint> points = defaultTourPoints(project, nullptr);
    ASSERT_EQ(points.size(), 3U);
    std::vector<TourImage> images(3);
    // Each full picture gets different bytes and names, and only the second will have a medium
    // size, so a mix-up or an invented entry would show.
    for (std::size_t i = 0; i < 3; ++i) {
        images[i].name = "pano" + std::to_string(i) + ".jpg";
        images[i].previewName = "pano" + std::to_string(i) + "-s.jpg";
        images[i].jpeg = QByteArray("full") + char('0' + i);
        images[i].preview = "small";
        images[i].width = 6144;
    }
    images[1].mediumName = "pano1-m.jpg";
    images[1].medium = "medium";
    const std::vector<std::uint8_t> zip = writeTourArchive(project, "Квартира «Север»", points, images);
    TempFolder folder;
    const std::string path = folder.file("tour.zip");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()),
                                                static_cast<std::streamsize>(zip.size()));
    // unzip -t reads each entry and checks its checksum, a test of the archive by a reader other
    // than the program's own code.
    const auto test = pathtrace::test::runTool("unzip -t " + path);
    EXPECT_EQ(test.status, 0) << test.output;
    EXPECT_NE(test.output.find("pano1-m.jpg"), std::string::npos);
    // An image without a medium picture must add no entry for it, not an empty one.
    EXPECT_EQ(test.output.find("pano0-m.jpg"), std::string::npos);
    const std::string script = folder.file("read.py");
    folder.write("read.py",
                 "import json,sys,zipfile\n"
                 "t=json.loads(zipfile.ZipFile(sys.argv[1]).read('tour.json'))\n"
                 "print(t['version'],t['title'],t['start'],len(t['points']))\n"
                 "for p in t['points']:\n"
                 "  print(p['id'],p['room'],p['image'],p['preview'],p.get('medium','-'),p['width'],\n"
                 "        [(l['to'],round(l['yaw']),round(l['pitch'])) for l in p['links']])\n");
    // The script prints one line for the tour and one or more for each point, with "-" where the
    // medium key is absent.
    const auto read = pathtrace::test::runTool("python3 " + script + " " + path);
    ASSERT_EQ(read.status, 0) << read.output;
    // Ванная and Холл share a plan door; Кухня's door meets none.
    const double yaw = std::fmod(headingOf(geom::Vec2{2000, 1000} - geom::Vec2{points[0].x, points[0].y}) -
                                     points[0].heading + 540.0, 360.0) - 180.0;
    // The first room stands at the plan's origin, so its door's middle is (2000, 1000) in the same
    // coordinates as the point.
    const double distance = geom::distance({2000, 1000}, {points[0].x, points[0].y});
    // The marker is aimed at the floor 600 mm beyond the door, from an eye at 1550, and never
    // steeper than -22 degrees. At a distance of 1000 the angle would be atan(1550 / 1600), about
    // 44 degrees down, so -22 is used.
    const double pitch = std::max(-22.0, -std::atan2(1550.0, std::max(300.0, distance) + 600.0) * 180.0 / 3.141592653589793);
    // The yaw is relative to the point's own heading and wrapped into -180 to 180: a difference of
    // 270 gives 270 + 540 = 810, 90 after the remainder, and -90 after taking off 180.
    const std::string link = "[('p2', " + std::to_string(std::lround(yaw)) + ", " +
                             std::to_string(std::lround(pitch)) + ")]";
    EXPECT_NE(read.output.find("1 Квартира «Север» p1 3\n"), std::string::npos) << read.output;
    EXPECT_NE(read.output.find("p1 Ванная pano0.jpg pano0-s.jpg - 6144 " + link), std::string::npos) << read.output;
    EXPECT_NE(read.output.find("p2 Холл pano1.jpg pano1-s.jpg pano1-m.jpg 6144 [('p1'"), std::string::npos)
        << read.output;
    // A door that meets no other leaves an empty list of links, not a missing key.
    EXPECT_NE(read.output.find("p3 Кухня pano2.jpg pano2-s.jpg - 6144 []"), std::string::npos) << read.output;
}

TEST(TourArchive, DoorsApartLinkOnlyThroughAPlanDoor)
{
    model::Project project;
    model::Room a = model::rectRoom("A", 2000, 2000, 2700);
    model::Room b = model::rectRoom("B", 2000, 2000, 2700);
    // Side by side with the 1000 mm gap: the doors' middles are 1000 mm apart and do not meet.
    a.openings = {door("da", 1, 600)};
    b.openings = {door("db", 3, 600)};
    project.rooms = {a, b};
    const std::vector<TourPoint> points = defaultTourPoints(project, nullptr);
    // Position alone does not join these doors, as the first one's middle is at x 2000 and the
    // second one's at 3000.
    EXPECT_TRUE(tourLinks(project, points, 0).empty());
    // The same name on both doors links them whatever the distance between them.
    project.rooms[1].openings[0].planOpening = "x";
    project.rooms[0].openings[0].planOpening = "x";
    EXPECT_EQ(tourLinks(project, points, 0).size(), 1U);
    // Links work both ways: from the second point the door leads back to p1.
    EXPECT_EQ(tourLinks(project, points, 1).at(0)["to"], "p1");
    // No points and no images is valid input and still gives an archive with bytes in it.
    const std::vector<std::uint8_t> empty = writeTourArchive(project, "", {}, {});
    EXPECT_FALSE(empty.empty());
}

}  // namespace
}  // namespace qor::ui
