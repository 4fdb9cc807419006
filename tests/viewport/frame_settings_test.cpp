/*
 * Covers the photo frame's settings from stored JSON to the camera that uses them. Reading clamps
 * or replaces bad members, and writing gives a fixed text that reads back unchanged, which the jq
 * command checks independently. From the settings come an aspect and a field of view, then a
 * rectangle fitted into the view, and from that the lens and shift that applyFrame puts on the
 * orbit camera and frameCamera on the photo's camera. Pixel sizes, comparison and the built-in
 * presets are checked last.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "temp_folder.h"
#include "viewport/frame_settings.h"

using namespace qor::viewport;
using nlohmann::json;

namespace {

void expectDefaults(const FrameSettings& s)
{
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.format, 0);
    EXPECT_FALSE(s.portrait);
    EXPECT_EQ(s.focalMm, 20.0);
    EXPECT_EQ(s.shiftPct, 0.0);
    EXPECT_TRUE(s.level);
    EXPECT_FALSE(s.thirds);
}

// The standard output of a shell command, or "failed" when it cannot run or exits with an error.
std::string commandOutput(const std::string& command)
{
    // The pipe carries standard output alone, so error text from the command never enters the
    // compared string.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "failed";
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The output is read to its end before closing, since closing early could stop the command
    // with a broken pipe and turn a good run into "failed".
    return pclose(pipe) == 0 ? out : "failed";
}

}  // namespace

TEST(FrameSettingsJson, ReadsWhatIsUsableAndKeepsDefaultsForTheRest)
{
    // The top level has to be an object: even the string "3:2", a valid format name, changes
    // nothing here.
    for (const json& j : {json::array({1, 2}), json("3:2"), json(nullptr), json::object()}) {
        expectDefaults(frameSettingsFromJson(j));
    }

    struct Case {
        json member;
        double focal;
        double shift;
        int format;
        bool enabled;
    };
    // Numbers outside a range go to its nearest end, so focal 100 becomes 85 and shift -50 becomes
    // -30. A wrong type or an unknown name gives the default instead, and format names are
    // case-sensitive: "a4" is code 5 while "A4" falls back to 0. The unsigned 35u is there because
    // the JSON library stores unsigned integers as a separate number type.
    const Case cases[] = {
        {{{"focalMm", 100}}, 85, 0, 0, false},     {{{"focalMm", 8}}, 12, 0, 0, false},
        {{{"focalMm", "35"}}, 20, 0, 0, false},    {{{"focalMm", 35u}}, 35, 0, 0, false},
        {{{"shiftPct", -50}}, 20, -30, 0, false},  {{{"shiftPct", 12.5}}, 20, 12.5, 0, false},
        {{{"format", "16:9"}}, 20, 0, 2, false},   {{{"format", "a4"}}, 20, 0, 5, false},
        {{{"format", "21:9"}}, 20, 0, 0, false},   {{{"format", "A4"}}, 20, 0, 0, false},
        {{{"format", 2}}, 20, 0, 0, false},        {{{"enabled", 1}}, 20, 0, 0, false},
        {{{"enabled", true}}, 20, 0, 0, true},
    };
    for (const Case& c : cases) {
        const FrameSettings s = frameSettingsFromJson(c.member);
        EXPECT_EQ(s.focalMm, c.focal) << c.member.dump();
        EXPECT_EQ(s.shiftPct, c.shift) << c.member.dump();
        EXPECT_EQ(s.format, c.format) << c.member.dump();
        EXPECT_EQ(s.enabled, c.enabled) << c.member.dump();
    }
}

TEST(FrameSettingsJson, WritesSevenMembersInKeyOrderAndReadsThemBack)
{
    const FrameSettings defaults;
    // The library's default object sorts its keys, so this exact text is stable; a double keeps
    // its ".0" even when whole.
    EXPECT_EQ(frameSettingsToJson(defaults).dump(),
              R"({"enabled":false,"focalMm":20.0,"format":"3:2","level":true,"portrait":false,)"
              R"("shiftPct":0.0,"thirds":false})");
    FrameSettings s;
    s.enabled = true;
    s.portrait = true;
    s.thirds = true;
    s.level = false;
    // Both ranges are walked from end to end: focal 12 to 12 + 5 * 14.6 = 85 and shift -30 to -30
    // + 5 * 12 = 30. A value outside them would be clamped on reading and not come back equal.
    for (int format = 0; format < 6; ++format) {
        s.format = format;
        s.focalMm = 12 + format * 14.6;
        s.shiftPct = -30 + format * 12;
        // Going through text, and not just the JSON value, proves that the fractions survive
        // printing; the library writes enough digits for an exact comparison.
        const FrameSettings back = frameSettingsFromJson(json::parse(frameSettingsToJson(s).dump()));
        EXPECT_EQ(back.format, format);
        EXPECT_EQ(back.focalMm, s.focalMm);
        EXPECT_EQ(back.shiftPct, s.shiftPct);
        EXPECT_TRUE(back.enabled && back.portrait && back.thirds && !back.level);
    }
    s.format = 9;  // unknown codes are written as the format they read back as
    EXPECT_EQ(frameSettingsToJson(s).at("format"), "3:2");
}

// jq sorts the keys itself and names each member's type: the written text needs no other order. jq
// prints a whole number without its ".0", so the lens values here have fractions.
TEST(FrameSettingsJson, JqAgreesWithTheCompactTextAndTheTypes)
{
    TempFolder folder;
    // This is a copy, so changing the lens below leaves the shared preset list alone.
    FrameSettings s = framePresets()[2].settings;
    s.focalMm = 50.5;
    s.shiftPct = -7.5;
    const std::string text = frameSettingsToJson(s).dump();
    const std::string file = folder.path() + "/frame.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before jq opens it.
    std::ofstream(file) << text;
    EXPECT_EQ(commandOutput("jq -cS . '" + file + "'"), text + "\n");
    EXPECT_EQ(commandOutput("jq -r '[.enabled, .format, .portrait, .focalMm, .shiftPct, .level, .thirds] | "
                            "map(type) | join(\",\")' '" + file + "'"),
              "boolean,string,boolean,number,number,boolean,boolean\n");
    EXPECT_EQ(commandOutput("jq -r '\"\\(.format) \\(.focalMm) \\(.shiftPct) \\(.portrait)\"' '" + file + "'"),
              "5:4 50.5 -7.5 true\n");
}

TEST(FrameSettings, AspectsAndFieldsOfView)
{
    FrameSettings s;
    const double aspects[] = {1.5, 4.0 / 3.0, 16.0 / 9.0, 1.25, 1.0, 1.4142135623730951, 1.5, 1.5};
    for (int format = 0; format < 8; ++format) {
        // The last two turns use the codes -1 and 6, just outside 0..5, and both must give the 3:2
        // aspect.
        s.format = format < 6 ? format : (format == 6 ? -1 : 6);
        s.portrait = false;
        EXPECT_DOUBLE_EQ(frameAspect(s), aspects[format]) << format;
        s.portrait = true;
        EXPECT_DOUBLE_EQ(frameAspect(s), 1.0 / aspects[format]) << format;
    }
    // Half the long side is 18 mm on a 20 mm lens: 2 * atan(18 / 20) = 83.97 degrees. At 3:2 the
    // short side is 24 mm, giving 2 * atan(12 / 20) = 61.93.
    EXPECT_NEAR(frameFieldOfView(20, 1.5), 83.97, 0.005);
    EXPECT_NEAR(frameVerticalFov(20, 1.5), 61.93, 0.005);
    // Portrait: the long side is vertical; the focal length is used within 12..85.
    EXPECT_NEAR(frameVerticalFov(20, 1 / 1.5), 83.97, 0.005);
    EXPECT_DOUBLE_EQ(frameFieldOfView(5, 1.5), frameFieldOfView(12, 1.5));
    EXPECT_DOUBLE_EQ(frameFieldOfView(200, 1.5), frameFieldOfView(85, 1.5));
    // The shift is counted in half heights and limited to 30 percent: 45 is used as 30, and 30
    // percent of the height is 0.6 of its half.
    s.shiftPct = 45;
    EXPECT_DOUBLE_EQ(s.shift(), 0.6);
    s.shiftPct = -15;
    EXPECT_DOUBLE_EQ(s.shift(), -0.3);
}

TEST(FrameSettings, RectangleInsideTheView)
{
    const FrameSettings s;
    // The margins leave 500 * (1 - 2 * 0.07) = 430 pixels of height, and 430 * 1.5 = 645 of width.
    // The field of view is that of the whole view, wider than the frame's 61.93 degrees: 2 *
    // atan(0.6 * 500 / 430) = 69.80.
    const FrameRect r = frameRect(s, 1000, 500, 0.07);
    EXPECT_NEAR(r.width, 645, 1e-9);
    EXPECT_NEAR(r.height, 430, 1e-9);
    EXPECT_NEAR(r.x, 177.5, 1e-9);
    EXPECT_NEAR(r.y, 35, 1e-9);
    EXPECT_NEAR(r.fov, 69.80, 0.005);
    EXPECT_EQ(r.shift, 0.0);
    // The margin is used within 0..0.4; a view is at least one pixel each way.
    EXPECT_NEAR(frameRect(s, 1000, 500, 0.5).height, frameRect(s, 1000, 500, 0.4).height, 1e-12);
    EXPECT_NEAR(frameRect(s, 1000, 500, -1).height, 500, 1e-12);
    const FrameRect tiny = frameRect(s, 0, -5, 0.07);
    EXPECT_GT(tiny.width, 0);
    // A narrow view fits the frame to its width; the shift scales with the frame's share of the height.
    FrameSettings shifted;
    shifted.shiftPct = 30;
    // Width is the limit here: 300 / 1.5 = 200 pixels of height, centred at y = (1000 - 200) / 2 =
    // 400.
    const FrameRect tall = frameRect(shifted, 300, 1000, 0.0);
    EXPECT_NEAR(tall.width, 300, 1e-9);
    EXPECT_NEAR(tall.height, 200, 1e-9);
    EXPECT_NEAR(tall.y, 400, 1e-9);
    EXPECT_NEAR(tall.shift, 0.6 * 200 / 1000, 1e-12);
}

// The frame laid in the part of the view a floating panel leaves: centred in that part less the
// margin on its sides, the lens that of the whole view, and the photo's camera shifted onto the
// frame's middle; a part too small to hold it lays the frame in the whole view.
TEST(FrameSettings, LaidInThePartOfTheViewThePanelsLeave)
{
    FrameSettings s;
    s.enabled = true;
    s.shiftPct = 10;
    struct Case {
        ViewPart part;
        double x, y, width, height, fov, shift, photoShiftX, photoShift;
    };
    // In the second case the panel leaves 700 pixels, so the frame is 700 - 2 * 35 = 630 wide with
    // its middle at 350. That is 150 left of the view's middle, and over the half width of 315 the
    // photo's shiftX is -300 / 630. In the third the middle also sits 25 pixels low, which takes
    // 50 / 387 off the vertical shift. The last part has no width and falls back to the whole
    // view.
    const Case cases[] = {{{0.0, 0.0, 1.0, 1.0}, 177.5, 35, 645, 430, 69.80, 0.2 * 430 / 500, 0.0, 0.2},
                          {{0.0, 0.0, 0.7, 1.0}, 35, 40, 630, 420, 71.075, 0.168, -300.0 / 630, 0.2},
                          {{0.0, 0.1, 0.7, 1.0}, 59.75, 81.5, 580.5, 387, 75.565, 0.2 * 387 / 500, -300.0 / 580.5, 0.2 - 50.0 / 387},
                          {{0.6, 0.0, 0.6, 1.0}, 177.5, 35, 645, 430, 69.80, 0.2 * 430 / 500, 0.0, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.part.left) + " " + std::to_string(c.part.top) + " " + std::to_string(c.part.right));
        const FrameRect r = laidFrame(s, 1000, 500, c.part);
        EXPECT_NEAR(r.x, c.x, 1e-9);
        EXPECT_NEAR(r.y, c.y, 1e-9);
        EXPECT_NEAR(r.width, c.width, 1e-9);
        EXPECT_NEAR(r.height, c.height, 1e-9);
        EXPECT_NEAR(r.fov, c.fov, 0.005);
        EXPECT_NEAR(r.shift, c.shift, 1e-12);
        OrbitCamera camera;
        // The camera on screen and the drawn rectangle must come from the same part of the view,
        // otherwise the frame would not enclose what the photo shows.
        applyFrame(camera, s, 1000, 500, c.part);
        EXPECT_DOUBLE_EQ(camera.fov, r.fov);
        EXPECT_DOUBLE_EQ(camera.shift, r.shift);
        const FrameCamera photo = frameCamera({1, 1.2, 2}, {0, 1, 0}, s, r, 1000, 500);
        // The photo keeps the lens's own field of view wherever the frame is laid; the panel
        // affects its shifts alone.
        EXPECT_NEAR(photo.fov, frameVerticalFov(20, 1.5), 1e-12);
        EXPECT_NEAR(photo.shiftX, c.photoShiftX, 1e-12);
        EXPECT_NEAR(photo.shift, c.photoShift, 1e-12);
    }
}

TEST(FrameSettings, AppliedToTheCameraOnlyWhenEnabled)
{
    OrbitCamera camera;
    camera.yaw = 12;
    camera.distance = 3;
    FrameSettings s;
    s.level = true;
    s.shiftPct = 10;
    // While disabled, even the level setting is ignored and the camera keeps its default 50
    // degrees.
    applyFrame(camera, s, 1000, 500);
    EXPECT_EQ(camera.fov, 50.0);
    EXPECT_FALSE(camera.level);
    s.enabled = true;
    // Field of view, shift and level are set, while the user's yaw and distance stay as they were.
    // Without a margin argument the result equals frameRect at 0.07.
    applyFrame(camera, s, 1000, 500);
    const FrameRect r = frameRect(s, 1000, 500, 0.07);
    EXPECT_DOUBLE_EQ(camera.fov, r.fov);
    EXPECT_DOUBLE_EQ(camera.shift, r.shift);
    EXPECT_TRUE(camera.level);
    EXPECT_EQ(camera.yaw, 12.0);
    EXPECT_EQ(camera.distance, 3.0);

    // Without a rectangle there is no offset from the view's middle, so shiftX is zero and the
    // shift is simply 10 percent as 0.2.
    const FrameCamera photo = frameCamera({1, 1.2, 2}, {0, 1, 0}, s);
    EXPECT_EQ(photo.eye.z, 2.0);
    EXPECT_EQ(photo.target.y, 1.0);
    EXPECT_DOUBLE_EQ(photo.aspect, 1.5);
    EXPECT_NEAR(photo.fov, 61.93, 0.005);
    EXPECT_DOUBLE_EQ(photo.shift, 0.2);
    EXPECT_EQ(photo.shiftX, 0.0);
    EXPECT_TRUE(photo.level);
}

TEST(FrameSettings, PixelSizesAreEvenAndAtLeastSixteen)
{
    struct Case {
        int format;
        bool portrait;
        int longSide;
        int width;
        int height;
    };
    // Sizes go to even numbers: 1001 becomes 1002, and 1000 / 1.4142 = 707.1 becomes 708. The
    // minimum of 16 applies to each side separately, so a long side of 10 gives 16 by 16 and loses
    // the 3:2 shape.
    const Case cases[] = {{0, false, 1920, 1920, 1280}, {0, true, 1920, 1280, 1920}, {0, false, 10, 16, 16},
                          {2, false, 1001, 1002, 564},  {4, false, 17, 18, 18},       {5, true, 1000, 708, 1000}};
    for (const Case& c : cases) {
        FrameSettings s;
        s.format = c.format;
        s.portrait = c.portrait;
        int w = 0, h = 0;
        framePixelSize(s, c.longSide, w, h);
        EXPECT_EQ(w, c.width) << c.format << " " << c.longSide;
        EXPECT_EQ(h, c.height) << c.format << " " << c.longSide;
    }
}

TEST(FrameSettings, SameAsAndPresets)
{
    FrameSettings a, b;
    // A focal length 0.4 mm away still counts as the same and 0.5 does not; half a percent of
    // shift differs too. Being enabled and showing thirds take no part in the comparison.
    b.focalMm = 20.4;
    b.enabled = true;
    b.thirds = true;
    EXPECT_TRUE(a.sameAs(b));
    b.focalMm = 20.5;
    EXPECT_FALSE(a.sameAs(b));
    b = a;
    b.shiftPct = -0.5;
    EXPECT_FALSE(a.sameAs(b));
    b = a;
    b.level = false;
    EXPECT_FALSE(a.sameAs(b));

    const auto& presets = framePresets();
    ASSERT_EQ(presets.size(), 6u);
    const char* ids[] = {"interior", "smallBath", "detail", "social", "wide", "print"};
    const int formats[] = {0, 0, 3, 3, 2, 5};
    const double focals[] = {20, 16, 50, 24, 24, 20};
    const double heights[] = {1.25, 1.3, 1.1, 1.25, 1.25, 1.25};
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const FramePreset& p = presets[i];
        EXPECT_EQ(p.id, ids[i]);
        EXPECT_EQ(p.settings.format, formats[i]);
        // Portrait belongs to "detail" and "social" alone.
        EXPECT_EQ(p.settings.portrait, i == 2 || i == 3);
        EXPECT_EQ(p.settings.focalMm, focals[i]);
        EXPECT_EQ(p.cameraHeight, heights[i]);
        EXPECT_TRUE(p.settings.enabled && p.settings.level && !p.settings.thirds);
        EXPECT_EQ(p.settings.shiftPct, 0.0);
    }
    // Every call returns the same list, so a reference to a preset stays good between calls.
    EXPECT_EQ(&framePresets(), &presets);
}
