#include <gtest/gtest.h>

#include <cmath>

#include "vec3_expect.h"
#include "viewport/view_presets.h"

using namespace qor::viewport;
using qor::testing::expectNear;

namespace {

const Box3 kRoom{{0, 0, -3}, {4, 2.5, 0}};

}  // namespace

TEST(ViewPresets, EveryPresetOfARoomBox)
{
    const double t = std::tan(radians(25));
    const DoorView none;
    struct Case {
        int preset;
        double yaw;
        double pitch;
        Vec3 target;
        double distance;
    };
    const Case cases[] = {
        {1, 0, 89, {2, 0, -1.5}, std::max(2 / (1.5 * t), 1.5 / t) * 1.08 + 2.5},
        {2, 35, 35.264, {2, 0.875, -1.5}, std::sqrt(16 + 6.25 + 9) / 2 / std::sin(std::atan(t)) * 0.92},
        {3, 0, 0, {2, 1.25, -1.5}, std::max(2 / (1.5 * t), 1.25 / t) * 1.1 + 1.5},
        {4, 90, 0, {2, 1.25, -1.5}, std::max(1.5 / (1.5 * t), 1.25 / t) * 1.1 + 2},
    };
    for (const Case& c : cases) {
        const OrbitCamera cam = presetCamera(c.preset, kRoom, 1.5, none);
        EXPECT_EQ(cam.yaw, c.yaw) << c.preset;
        EXPECT_EQ(cam.pitch, c.pitch) << c.preset;
        expectNear(cam.target, c.target, 1e-12);
        EXPECT_NEAR(cam.distance, c.distance, 1e-12) << c.preset;
        EXPECT_EQ(cam.fov, 50.0);
        EXPECT_EQ(cam.shift, 0.0);
        EXPECT_FALSE(cam.level);
    }
    // The isometric view fills the smaller half angle: at an aspect below 1 the horizontal one.
    EXPECT_NEAR(presetCamera(2, kRoom, 0.5, none).distance,
                std::sqrt(16 + 6.25 + 9) / 2 / std::sin(std::atan(0.5 * t)) * 0.92, 1e-12);
}

TEST(ViewPresets, OtherNumbersInvalidBoundsAndAspects)
{
    for (int preset : {-1, 5, 99}) {
        const OrbitCamera c = presetCamera(preset, kRoom, 1.5, DoorView{});
        expectNear(c.target, {});
        EXPECT_EQ(c.yaw, 30.0);
        EXPECT_EQ(c.pitch, 30.0);
        EXPECT_EQ(c.distance, 5.0);
        EXPECT_EQ(c.fov, 50.0);
    }
    // Invalid bounds frame the box x -2..2, y 0..2.5, z -2..2.
    expectNear(presetCamera(2, Box3{}, 1.5, DoorView{}).target, {0, 0.875, 0});
    const Box3 fallback{{-2, 0, -2}, {2, 2.5, 2}};
    for (int preset = 0; preset < 5; ++preset) {
        const OrbitCamera a = presetCamera(preset, Box3{}, 1.5, DoorView{});
        const OrbitCamera b = presetCamera(preset, fallback, 1.5, DoorView{});
        expectNear(a.eye(), b.eye(), 1e-12);
        // An aspect of 0 or below counts as 0.1.
        EXPECT_NEAR(presetCamera(preset, kRoom, 0, DoorView{}).distance,
                    presetCamera(preset, kRoom, 0.1, DoorView{}).distance, 1e-12);
        EXPECT_NEAR(presetCamera(preset, kRoom, -3, DoorView{}).fov, presetCamera(preset, kRoom, 0.1, DoorView{}).fov,
                    1e-12);
    }
}

TEST(ViewPresets, DoorPreset)
{
    // Without a door view: from 1.6 m just inside the +z side towards the floor centre 1.0 m up.
    const OrbitCamera plain = presetCamera(0, kRoom, 1.5, DoorView{});
    EXPECT_NEAR(plain.fov, 53.13, 0.005);
    expectNear(plain.eye(), {2, 1.6, -0.25}, 1e-12);
    expectNear(plain.target, {2, 1.0, -1.5}, 1e-12);
    EXPECT_NEAR(presetCamera(0, kRoom, 1, DoorView{}).fov, 73.74, 1e-9);

    const DoorView door{true, {1, 1.6, -0.5}, {1, 1.1, -2.5}, 73.74};
    const OrbitCamera fromDoor = presetCamera(0, kRoom, 1.5, door);
    expectNear(fromDoor.eye(), door.eye, 1e-12);
    expectNear(fromDoor.target, door.target, 1e-12);
    EXPECT_EQ(fromDoor.yaw, 0.0);
    EXPECT_NEAR(fromDoor.fov, 53.13, 0.005);
    // A door view of another field of view keeps it.
    DoorView wide = door;
    wide.hfov = 90;
    EXPECT_NEAR(presetCamera(0, kRoom, 1, wide).fov, 90, 1e-9);

    // An eye on its target leaves everything but the field of view at the defaults.
    DoorView still = door;
    still.target = still.eye;
    const OrbitCamera same = presetCamera(0, kRoom, 1.5, still);
    expectNear(same.target, {});
    EXPECT_EQ(same.yaw, 30.0);
    EXPECT_EQ(same.pitch, 30.0);
    EXPECT_EQ(same.distance, 5.0);
    EXPECT_NEAR(same.fov, 53.13, 0.005);
}
