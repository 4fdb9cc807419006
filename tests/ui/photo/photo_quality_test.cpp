// The photo's quality and camera helpers: preset rows, keys, clamps, denoiser names, texts and the
// camera's room and field of view.

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/project.h"
#include "scene/build/scene_options.h"
#include "ui/photo/photo_camera.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/photo/photo_window.h"
#include "viewport/frame_settings.h"

namespace qor::ui {
namespace {

// Pins the whole preset table, so a changed number in any listed row has to be changed here too.
// The summary and the custom block's defaults in the panel are built on the same rows.
TEST(PhotoQuality, PresetRowsPerDevice)
{
    struct Case {
        PhotoPreset preset;
        bool cpu;
        // Filled in field order: width, height, samples, seconds, reflections, denoise device,
        // supersampling.
        PhotoQuality q;
    };
    const PhotoDevice a = PhotoDevice::Auto;
    // Draft is the same on both devices, while the larger presets give the processor a smaller
    // frame or fewer samples, mostly with other time limits. Custom on the processor starts from
    // the Standard row. A value outside the enum gets the processor's Standard row, 512 samples
    // and 150 s, even when the card is asked for.
    for (const Case& c : std::vector<Case>{{PhotoPreset::Draft, false, {1280, 720, 64, 30, 6, a, true}},
                                           {PhotoPreset::Draft, true, {1280, 720, 64, 30, 6, a, true}},
                                           {PhotoPreset::Standard, false, {1920, 1080, 1024, 90, 10, a, true}},
                                           {PhotoPreset::Standard, true, {1920, 1080, 512, 150, 10, a, true}},
                                           {PhotoPreset::Custom, true, {1920, 1080, 512, 150, 10, a, true}},
                                           {PhotoPreset::High, false, {2560, 1440, 2048, 300, 12, a, true}},
                                           {PhotoPreset::High, true, {1920, 1080, 2048, 480, 12, a, true}},
                                           {PhotoPreset::Max, false, {3840, 2160, 4096, 1200, 16, a, true}},
                                           {PhotoPreset::Max, true, {2560, 1440, 2048, 900, 12, a, true}},
                                           {static_cast<PhotoPreset>(9), false, {1920, 1080, 512, 150, 10, a, true}}})
        EXPECT_EQ(photoPresetSettings(c.preset, c.cpu), c.q) << static_cast<int>(c.preset) << c.cpu;
}

TEST(PhotoQuality, KeysReadExactlyAndFallBack)
{
    // Covers the five presets by number, so a new one needs a higher bound here. For Draft the
    // fallback equals the expected result, so a lost key would go unnoticed for that preset alone.
    for (int i = 0; i < 5; ++i) {
        const auto p = static_cast<PhotoPreset>(i);
        EXPECT_EQ(photoPresetFromKey(photoPresetKey(p), PhotoPreset::Draft), p);
    }
    // Keys are case-sensitive, and an unknown one gives back the caller's fallback. The two lines
    // use different fallbacks to show that the argument is what comes back.
    EXPECT_EQ(photoPresetFromKey("High", PhotoPreset::Standard), PhotoPreset::Standard);
    EXPECT_EQ(photoPresetFromKey("", PhotoPreset::Max), PhotoPreset::Max);
    for (int i = 0; i < 4; ++i) {
        const auto d = static_cast<PhotoDevice>(i);
        EXPECT_EQ(photoDeviceFromKey(photoDeviceKey(d)), d);
    }
    // There is no fallback argument for devices: an unknown key always means Auto.
    EXPECT_EQ(photoDeviceFromKey("GPU"), PhotoDevice::Auto);
}

TEST(PhotoQuality, ClampsOwnValues)
{
    // Each number is raised to its own minimum: 10 and 0 to 160, samples 0 to 1, 1 s to 5 s,
    // reflections 0 to 1. Denoise and supersampling pass through.
    const PhotoQuality low = clampPhotoQuality({10, 0, 0, 1, 0, PhotoDevice::Off, false});
    EXPECT_EQ(low, (PhotoQuality{160, 160, 1, 5, 1, PhotoDevice::Off, false}));
    // Width and height are limited separately, so 9000 × 8000 becomes 7680 × 7680 and the
    // proportions are not kept. The time stops at 14400 s, four hours.
    const PhotoQuality high = clampPhotoQuality({9000, 8000, 100000, 20000, 99, PhotoDevice::Gpu, true});
    EXPECT_EQ(high, (PhotoQuality{7680, 7680, 65536, 14400, 64, PhotoDevice::Gpu, true}));
}

TEST(PhotoQuality, DenoiserNames)
{
    // Each entry is a device name, a colon and a description; only the name before the colon
    // counts.
    const std::vector<std::string> cpuOnly{"cpu: Xeon"}, withCard{"cpu: Xeon", "default: x", "hip: RX 7900"};
    EXPECT_FALSE(hasGpuDenoiser(cpuOnly));
    // The name has to match whole: "cudax" merely begins like a known one.
    EXPECT_FALSE(hasGpuDenoiser({"cudax: y"}));
    EXPECT_TRUE(hasGpuDenoiser(withCard));
    // "default" comes first in the list but is passed over, so the choice is not simply the first
    // entry that is not the processor.
    EXPECT_EQ(denoiseDeviceName(PhotoDevice::Gpu, withCard), "hip");
    // A card that is asked for but not present becomes "auto", which is what the panel's applyTo
    // relies on.
    EXPECT_EQ(denoiseDeviceName(PhotoDevice::Gpu, cpuOnly), "auto");
    EXPECT_EQ(denoiseDeviceName(PhotoDevice::Cpu, withCard), "cpu");
    EXPECT_EQ(denoiseDeviceName(PhotoDevice::Off, withCard), "");
    EXPECT_EQ(denoiseDeviceName(PhotoDevice::Auto, withCard), "auto");
}

TEST(PhotoQuality, ShortGpuName)
{
    EXPECT_EQ(shortGpuName("AMD Radeon RX 7900 · аппаратные лучи"), "AMD Radeon RX 7900");
    // The name ends at the first slash or at the separating dot, whichever comes first, and
    // trailing spaces are dropped.
    EXPECT_EQ(shortGpuName("NVIDIA GeForce RTX 3060/PCIe/SSE2 · OpenGL 4.6"), "NVIDIA GeForce RTX 3060");
    EXPECT_EQ(shortGpuName("Mesa  · OpenGL 4.5"), "Mesa");
    // Cutting at a leading slash would leave nothing, so the text is returned whole.
    EXPECT_EQ(shortGpuName("/x"), "/x");
}

TEST(PhotoQuality, TimeTexts)
{
    // Limits under a minute are given in seconds, longer ones in minutes, with a decimal only when
    // it is needed.
    EXPECT_EQ(durationText(30), "30 с");
    EXPECT_EQ(durationText(90), "1,5 мин");
    EXPECT_EQ(durationText(1200), "20 мин");
    EXPECT_EQ(durationText(150), "2,5 мин");
    // The seconds are rounded before they are split into minutes: 59.6 becomes 60 and reads "1 мин
    // 00 с". Rounding after the split would show "60 с".
    EXPECT_EQ(elapsedText(59.4), "59 с");
    EXPECT_EQ(elapsedText(59.6), "1 мин 00 с");
    EXPECT_EQ(elapsedText(125), "2 мин 05 с");
}

TEST(PhotoQuality, Unorm16)
{
    EXPECT_EQ(toUnorm16(-0.2F), 0);
    // 0.5 × 65535 is 32767.5 and rounds up; plain truncation would give 32767. Values outside 0 to
    // 1 are clamped first, so they cannot wrap around.
    EXPECT_EQ(toUnorm16(0.5F), 32768);
    EXPECT_EQ(toUnorm16(1.0F), 65535);
    EXPECT_EQ(toUnorm16(7.0F), 65535);
}

TEST(PhotoCamera, FieldsOfView)
{
    EXPECT_NEAR(photoFieldOfView(50, 16.0 / 9.0, 16.0 / 9.0), 50, 1e-9);
    EXPECT_NEAR(photoFieldOfView(50, 16.0 / 9.0, 2.5), 50, 1e-9);  // a wider photo keeps the angle
    // A photo narrower than the view keeps the view's width instead and opens the vertical angle:
    // tan 25° × 16/9 is about 0.83, so 50° becomes about 79°.
    const double t = std::tan(25.0 * 3.141592653589793 / 180.0) * (16.0 / 9.0);
    EXPECT_NEAR(photoFieldOfView(50, 16.0 / 9.0, 1.0), 2 * std::atan(t) * 180 / 3.141592653589793, 1e-9);
    EXPECT_NEAR(viewport::verticalFieldOfView(90, 1.0), 90, 1e-9);
    // Turns a horizontal angle into a vertical one: half of 73.74° has the tangent 0.75, divided
    // by the aspect 1.5 that is 0.5, which makes about 53.13°.
    EXPECT_NEAR(viewport::verticalFieldOfView(73.74, 1.5), 2 * std::atan(std::tan(36.87 * 3.141592653589793 / 180) / 1.5) * 180 / 3.141592653589793, 1e-6);
    // The result is held between 30° and 90°. The comparisons are exact because the bound itself
    // is returned.
    EXPECT_EQ(viewport::verticalFieldOfView(5, 3.0), 30.0);
    EXPECT_EQ(viewport::verticalFieldOfView(170, 0.01), 90.0);
}

TEST(PhotoCamera, RoomOfTheLineOfSight)
{
    model::Project project;
    // Rooms are in millimetres, scene points in metres with y up and plan y running along −z. Room
    // A therefore covers x 0 to 2 and z 0 to −1.5, and the first point below is its middle.
    project.rooms.push_back(model::rectRoom("A", 2000, 1500, 2700));
    project.rooms.push_back(model::rectRoom("B", 3000, 2000, 2500));
    const scene::SceneOptions options;
    EXPECT_EQ(roomAtPoint(project, options, {1.0, 1.5, -0.75}), 0);
    EXPECT_EQ(roomAtPoint(project, options, {0.05, 1.5, -0.75}), -1);   // 50 mm from a wall
    EXPECT_EQ(roomAtPoint(project, options, {1.0, 0.05, -0.75}), -1);   // under the floor band
    EXPECT_EQ(roomAtPoint(project, options, {1.0, 2.65, -0.75}), -1);   // over the ceiling band
    EXPECT_EQ(roomAtPoint(project, options, {4.5, 1.5, -1.0}), 1);      // B stands after the gap

    ShotCamera inside;
    // The eye stands inside A, so the room is found at the eye and nothing has to be cut away.
    ASSERT_TRUE(cameraInRoom(project, options, {1.0, 1.6, -0.4}, {1.0, 1.2, -1.4}, 50, 16.0 / 9.0, 1.5, inside));
    EXPECT_EQ(inside.room, 0);
    EXPECT_FALSE(inside.cut);
    ShotCamera behind;
    // Both eye and target lie in front of the room, at z 2 and 1. The line is followed beyond the
    // target until it enters A at z 0, and the shot is marked as cut because the camera looks in
    // from outside.
    ASSERT_TRUE(cameraInRoom(project, options, {1.0, 1.6, 2.0}, {1.0, 1.6, 1.0}, 50, 16.0 / 9.0, 1.5, behind));
    EXPECT_EQ(behind.room, 0);
    EXPECT_TRUE(behind.cut);
    ShotCamera sky;
    // Above the rooms and looking straight up, the line meets no room.
    EXPECT_FALSE(cameraInRoom(project, options, {1.0, 5.0, -0.4}, {1.0, 9.0, -0.4}, 50, 1.5, 1.5, sky));
    // Eye and target coincide, so there is no direction to follow.
    EXPECT_FALSE(cameraInRoom(project, options, {1, 1, 1}, {1, 1, 1}, 50, 1.5, 1.5, sky));

    const std::vector<double> outline = roomOutlineForShot(project, options, 1);
    // Four corners as x, z pairs; the assertion has to stop the test here, as the lines below
    // index into the list.
    ASSERT_EQ(outline.size(), 8U);
    EXPECT_NEAR(outline[0], 3.0, 1e-9);  // x: 2000 mm of room A and the 1000 mm gap
    EXPECT_NEAR(outline[3], 0.0, 1e-9);
    EXPECT_NEAR(outline[5], -2.0, 1e-9);  // z = −plan y
    EXPECT_TRUE(roomOutlineForShot(project, options, 2).empty());
    // -1 is what roomAtPoint returns for no room, so its result can be passed on without a check.
    EXPECT_TRUE(roomOutlineForShot(project, options, -1).empty());
}

}  // namespace
}  // namespace qor::ui
