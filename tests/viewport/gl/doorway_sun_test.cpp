// The sun of the view enters a room through its windows only: the floor just inside an open door is
// lit as with the door shut, while the window's patch stays; and the sun that came in through the
// window reaches the floor of a doorway across the room, whichever way its door opens.
#include <gtest/gtest.h>

#include "fixtures/doorway_sun_room.h"
#include "geom/screen_projection.h"
#include "gl_fixture.h"
#include "lit_room_fixture.h"
#include "temp_folder.h"

namespace qor::viewport {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 100;

FrameInput floorFrame()
{
    FrameInput frame = test::frameOf(kWidth, kHeight, Box3{{0, 0, -3}, {4, 2.7, 0}});
    frame.camera.target = {1.2, 0.0, -1.2};
    frame.camera.yaw = 200.0;
    frame.camera.pitch = 55.0;
    frame.camera.distance = 2.4;
    frame.camera.fov = 70.0;
    return frame;
}

// The mean grey of the 5 × 5 pixels around the floor point.
double floorGrey(const QImage& image, const FrameInput& frame, Vec3 point)
{
    const ScreenPoint p = project(frame.camera, point, kWidth, kHeight, 0.05);
    EXPECT_TRUE(p.visible && p.x >= 2 && p.y >= 2 && p.x < kWidth - 2 && p.y < kHeight - 2) << p.x << " " << p.y;
    double sum = 0.0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            sum += qGray(image.pixel(std::clamp(int(p.x) + dx, 0, kWidth - 1), std::clamp(int(p.y) + dy, 0, kHeight - 1)));
    return sum / 25.0;
}

TEST(DoorwaySun, TheFloorInsideAnOpenDoorIsLitAsWithTheDoorShut)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const FrameInput frame = floorFrame();
    const Vec3 beforeDoor{0.7, 0.0, -0.5};
    const Vec3 windowPatch{1.8, 0.0, -2.0};
    double door[2] = {};
    double window[2] = {};
    const TempFolder folder("qor_doorway_sun_");
    const QString shots = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const bool open : {false, true}) {
        b->setScene(test::litRoomWithDoor(open));
        const QImage image = test::renderImage(*b, frame);
        const QString path = shots + (open ? "/doorway-sun-open.png" : "/doorway-sun-shut.png");
        image.save(path);
        door[open] = floorGrey(image, frame, beforeDoor);
        window[open] = floorGrey(image, frame, windowPatch);
        std::printf("%s: before the door %.1f, window patch %.1f\n", qPrintable(path), door[open], window[open]);
    }
    EXPECT_LE(door[1], door[0] * 1.1 + 4.0);
    EXPECT_GT(window[1], door[1] + 40.0);  // the sun still shines in through the window
    EXPECT_NEAR(window[1], window[0], 0.1 * window[0] + 4.0);
}

// The greys of the doorway's floor, of the floor in front of the door and of the floor beside the
// window's patch in the room of the fixture, looked at from above the door; the picture is saved.
struct DoorwayGreys {
    double doorway = 0.0;
    double inside = 0.0;
    double beside = 0.0;
};

DoorwayGreys doorwayGreys(GlBackend& backend, const scene::Scene& built, const QString& path)
{
    namespace room = ::fixtures::doorway_sun;
    FrameInput frame = test::frameOf(kWidth, kHeight, Box3{{0, 0, -2}, {3, 2.7, 0}});
    frame.camera.target = {1.2, 0.0, -0.15};
    frame.camera.yaw = 180.0;
    frame.camera.pitch = 50.0;
    frame.camera.distance = 1.6;
    frame.camera.fov = 70.0;
    backend.setScene(built);
    const QImage image = test::renderImage(backend, frame);
    image.save(path);
    const auto grey = [&](const float (&p)[3]) { return floorGrey(image, frame, Vec3{p[0], p[1], p[2]}); };
    const DoorwayGreys greys{grey(room::kDoorway), grey(room::kSunlit), grey(room::kShaded)};
    std::printf("%s: doorway %.1f, in front %.1f, beside %.1f\n", qPrintable(path), greys.doorway, greys.inside,
                greys.beside);
    return greys;
}

// A real door opened wide into the room and out of it: the doorway's floor, half-way through the
// wall, is as sunlit as the floor in front of it, far brighter than the floor beside the patch.
TEST(DoorwaySun, TheSunThroughTheWindowReachesTheDoorwaysFloorWhicheverWayTheDoorOpens)
{
    namespace room = ::fixtures::doorway_sun;
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const TempFolder folder("qor_doorway_sun_");
    const QString shots = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const bool out : {false, true}) {
        const scene::Scene built = room::scene(out);
        ASSERT_EQ(built.doorways.size(), 1U);
        const DoorwayGreys g =
            doorwayGreys(*b, built, shots + (out ? "/doorway-sun-door-out.png" : "/doorway-sun-door-in.png"));
        EXPECT_GT(g.inside, g.beside + 40.0) << "the window's patch";
        EXPECT_GT(g.doorway, g.beside + 0.7 * (g.inside - g.beside)) << (out ? "opening out" : "opening in");
    }
}

// The sun outside, beyond the door of a lone room: the doorway is shut at its outer face whichever way
// the door opens, so its floor half-way through the wall and the floor in front of it stay as dark as
// the floor beside them.
TEST(DoorwaySun, TheSunBeyondALoneRoomsDoorLightsNeitherTheDoorwayNorTheRoom)
{
    namespace room = ::fixtures::doorway_sun;
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const TempFolder folder("qor_doorway_sun_");
    const QString shots = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const bool out : {false, true}) {
        const DoorwayGreys g = doorwayGreys(*b, room::scene(out, model::DoorType::Swing, true),
                                            shots + (out ? "/doorway-outer-sun-door-out.png" : "/doorway-outer-sun-door-in.png"));
        EXPECT_LE(g.doorway, g.beside * 1.3 + 6.0) << (out ? "opening out" : "opening in");
        EXPECT_LE(g.inside, g.beside * 1.3 + 6.0) << (out ? "opening out" : "opening in");
    }
}

}  // namespace
}  // namespace qor::viewport
