// The sun of the view enters a room through its windows only: the floor just inside an open door is
// lit as with the door shut, while the window's patch stays.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "geom/screen_projection.h"
#include "gl_fixture.h"
#include "lit_room_fixture.h"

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
    QTemporaryDir shots;
    shots.setAutoRemove(false);
    for (const bool open : {false, true}) {
        b->setScene(test::litRoomWithDoor(open));
        const QImage image = test::renderImage(*b, frame);
        const QString path = shots.filePath(open ? "doorway-sun-open.png" : "doorway-sun-shut.png");
        image.save(path);
        door[open] = floorGrey(image, frame, beforeDoor);
        window[open] = floorGrey(image, frame, windowPatch);
        std::printf("%s: before the door %.1f, window patch %.1f\n", qPrintable(path), door[open], window[open]);
    }
    EXPECT_LE(door[1], door[0] * 1.1 + 4.0);
    EXPECT_GT(window[1], door[1] + 40.0);  // the sun still shines in through the window
    EXPECT_NEAR(window[1], window[0], 0.1 * window[0] + 4.0);
}

}  // namespace
}  // namespace qor::viewport
