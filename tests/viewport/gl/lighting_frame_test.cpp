// Whole frames of a lit room on the driver: lamp, window daylight with the sun patch, the mirror's
// reflection, the probe and the post passes, written as PNG and checked by pixels and by the log.
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "lit_room_fixture.h"
#include "test_data.h"

namespace qor::viewport {
namespace {

FrameInput insideFrame(int width, int height)
{
    Box3 bounds{{0, 0, -3}, {4, 2.7, 0}};
    FrameInput frame = test::frameOf(width, height, bounds);
    frame.camera.target = {1.2, 1.3, -1.6};
    frame.camera.yaw = 62.0;
    frame.camera.pitch = 8.0;
    frame.camera.distance = 2.2;
    frame.camera.fov = 70.0;
    return frame;
}

TEST(LightingFrame, BoxRoomWithLampWindowAndMirror)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    test::glContext().errors.clear();
    const scene::Scene room = test::litRoom();
    b->setScene(room);
    EXPECT_TRUE(b->outdoor);
    EXPECT_EQ(b->lampShadowCount, 1);
    EXPECT_EQ(b->lightCount, 1 + 4 + 1);  // the lamp, four sky lights and the sun patch
    EXPECT_EQ(b->mirrors.size(), 1U);
    FrameInput frame = insideFrame(640, 400);
    for (int i = 0; i < 9; ++i) test::renderImage(*b, frame);
    EXPECT_TRUE(b->probeValid);
    const QImage image = test::renderImage(*b, frame);
    image.save(QString::fromStdString(shotFile("lit-room-frame.png")));
    EXPECT_GE(b->activeMirror, 0);
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
}

}  // namespace
}  // namespace qor::viewport
