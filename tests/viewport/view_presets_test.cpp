#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vec3_expect.h"
#include "geom/screen_projection.h"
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

namespace {

struct PresetPixel {
    double x, y;
};

/// The middle of the screen rectangle of the box's corners in a view of 1440 × 900.
PresetPixel boxMiddle(const OrbitCamera& camera, const Box3& box)
{
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (int i = 0; i < 8; ++i) {
        const ScreenPoint s = project(camera, box.corner(i), 1440, 900, 0.02);
        EXPECT_TRUE(s.visible);
        left = std::min(left, s.x), right = std::max(right, s.x), top = std::min(top, s.y), bottom = std::max(bottom, s.y);
    }
    return {(left + right) / 2.0, (top + bottom) / 2.0};
}

}  // namespace

TEST(ViewPresets, AimedAtAPartTheRoomStandsThereAsItStoodInTheWholeView)
{
    // The part left of a panel 340 px wide, and one of the top and left edges moved in as well.
    const ViewPart parts[] = {{0.0, 0.0, 1100.0 / 1440.0, 1.0}, {0.1, 0.2, 0.8, 0.9}};
    OrbitCamera level = presetCamera(3, kRoom, 1.6, DoorView{});
    level.pitch = 12.0;
    level.level = true;
    level.shift = 0.2;
    struct Case {
        OrbitCamera camera;
        bool turn;
    };
    const OrbitCamera top = presetCamera(1, kRoom, 1.6, {}), corner = presetCamera(2, kRoom, 1.6, {});
    for (const auto& [camera, turn] : {Case{top, false}, Case{corner, true}, Case{corner, false}, Case{level, true},
                                       Case{level, false}}) {
        const PresetPixel whole = boxMiddle(camera, kRoom);
        for (const ViewPart& part : parts) {
            const OrbitCamera aimed = aimAtPart(camera, kRoom, part, 1440, 900, turn);
            const PresetPixel at = boxMiddle(aimed, kRoom);
            EXPECT_NEAR(at.x, 1440 * (part.left + part.right) / 2 + (whole.x - 720) * (part.right - part.left), 0.05);
            EXPECT_NEAR(at.y, 900 * (part.top + part.bottom) / 2 + (whole.y - 450) * (part.bottom - part.top), 0.05);
            // Turned about the eye, or slid: the same look.
            if (turn) expectNear(aimed.eye(), camera.eye(), 1e-9);
            else expectNear(aimed.forward(), camera.forward(), 1e-12);
            EXPECT_EQ(aimed.distance, camera.distance);
            EXPECT_EQ(aimed.fov, camera.fov);
        }
        // The whole view, or no part, changes nothing.
        for (const ViewPart& part : {ViewPart{}, ViewPart{0.3, 0.3, 0.3, 0.3}}) {
            const OrbitCamera same = aimAtPart(camera, kRoom, part, 1440, 900, turn);
            expectNear(same.target, camera.target, 0.0);
        }
    }
    // From the door, in the room, the eye stays and turns to have its target in the part's middle.
    const OrbitCamera door = presetCamera(0, kRoom, 1100.0 / 900.0, DoorView{});
    const OrbitCamera turned = aimAtPart(door, kRoom, parts[0], 1440, 900, true);
    expectNear(turned.eye(), door.eye(), 1e-9);
    EXPECT_NEAR(project(turned, door.target, 1440, 900, 0.0).x, 550.0, 0.05);
}

TEST(ViewPresets, AFitInAPartFitsAsInAViewOfThePartsShape)
{
    OrbitCamera camera = presetCamera(2, kRoom, 1.6, DoorView{});
    const ViewPart left{0.0, 0.0, 0.5, 1.0};
    const OrbitCamera fitted = fitCameraInPart(camera, kRoom, left, 1440, 900);
    EXPECT_NEAR(fitted.distance, fitCamera(camera, kRoom, 720.0 / 900.0).distance, 1e-9);
    const PresetPixel alone = boxMiddle(fitCamera(camera, kRoom, 720.0 / 900.0), kRoom);
    EXPECT_NEAR(boxMiddle(fitted, kRoom).x, 360.0 + (alone.x - 720.0) / 2.0, 0.05);
    // The whole view: the plain fit.
    const OrbitCamera whole = fitCameraInPart(camera, kRoom, {}, 1440, 900);
    expectNear(whole.target, fitCamera(camera, kRoom, 1.6).target, 0.0);
    EXPECT_EQ(whole.distance, fitCamera(camera, kRoom, 1.6).distance);
}

// F pressed again on a view it framed, at the window's sizes with the property panel (340 px) open
// beside the part, the photo frame off or on, from the resting view, the view from the door and a
// flight's turned view: the first press frames the room, the next four leave the camera as it is.
TEST(ViewPresets, AFitInAPartPressedAgainLeavesTheFramedViewAsItIs)
{
    struct Size {
        double w, h;
    };
    for (const Size size : {Size{1440, 900}, Size{960, 540}})
        for (const bool framed : {false, true}) {
            FrameSettings frame;
            frame.enabled = framed;
            const ViewPart part = framingPart(frame, size.w, size.h, {0.0, 0.0, (size.w - 340.0) / size.w, 1.0});
            OrbitCamera flight = presetCamera(2, kRoom, partAspect(part, size.w, size.h), {});
            flight.yaw = 120.0;
            flight.pitch = 10.0;
            for (const int start : {2, 0, -1}) {
                OrbitCamera camera = start < 0 ? flight
                                               : presetCamera(start, kRoom, partAspect(part, size.w, size.h), {});
                applyFrame(camera, frame, size.w, size.h, part);
                const std::string what = std::to_string(int(size.w)) + (framed ? " framed, from " : ", from ") +
                                         std::to_string(start);
                const OrbitCamera first = fitCameraInPart(camera, kRoom, part, size.w, size.h);
                ASSERT_GT(std::abs(first.yaw - camera.yaw), 1.0) << what << ": the first press turns to the part";
                OrbitCamera pressed = first;
                for (int press = 2; press <= 5; ++press) {
                    pressed = fitCameraInPart(pressed, kRoom, part, size.w, size.h);
                    EXPECT_EQ(pressed.yaw, first.yaw) << what << ", press " << press;
                    EXPECT_EQ(pressed.pitch, first.pitch) << what << ", press " << press;
                    EXPECT_EQ(pressed.distance, first.distance) << what << ", press " << press;
                    expectNear(pressed.target, first.target, 0.0);
                }
            }
        }
}

TEST(ViewPresets, WithTheFrameOnThePartIsTheViewShrunkAboutTheFrame)
{
    FrameSettings frame;
    const ViewPart part{0.0, 0.0, 1100.0 / 1440.0, 1.0};
    const ViewPart off = framingPart(frame, 1440, 900, part);
    EXPECT_EQ(off.right, part.right);
    frame.enabled = true;
    for (const int format : {0, 4, 2}) {
        frame.format = format;
        // The frame laid in the framing part as in a whole view is the frame laid beside the panel.
        const ViewPart on = framingPart(frame, 1440, 900, part);
        const FrameRect laid = laidFrame(frame, 1440, 900, part);
        const double w = (on.right - on.left) * 1440, h = (on.bottom - on.top) * 900;
        EXPECT_NEAR(w / h, 1.6, 1e-9) << format;
        const FrameRect inside = frameRect(frame, w, h, 0.07);
        EXPECT_NEAR(on.left * 1440 + inside.x, laid.x, 1e-6) << format;
        EXPECT_NEAR(on.top * 900 + inside.y, laid.y, 1e-6) << format;
        EXPECT_NEAR(inside.width, laid.width, 1e-6) << format;
        // No panel: the whole view.
        const ViewPart whole = framingPart(frame, 1440, 900, {});
        EXPECT_NEAR(whole.left, 0.0, 1e-12);
        EXPECT_NEAR(whole.right, 1.0, 1e-12);
    }
}
