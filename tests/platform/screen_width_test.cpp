/*
 * Checks the screen width read from a DRM folder, which a TempFolder imitates with the status and
 * modes files of each connector. The first line of modes supplies the width, and 0 stands for a
 * width that could not be found.
 */
#include "platform/screen_width.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace qor::platform {
namespace {

// One imitated folder and the width expected from it; the name becomes part of the test's name, so
// it must hold letters and digits without blanks.
struct DrmCase {
    const char* name;
    std::map<std::string, std::string> files;  // path under the DRM folder -> contents
    int width;
};

class ScreenWidth : public ::testing::TestWithParam<DrmCase> {};

TEST_P(ScreenWidth, IsThePreferredModeOfTheFirstConnectedDisplay)
{
    TempFolder drm;
    for (const auto& [path, bytes] : GetParam().files) drm.write(path, bytes);
    EXPECT_EQ(primaryScreenWidth(drm.path()), GetParam().width);
}

// Connectors are taken in name order: card0-DP-1 comes before card1-eDP-1, so 2560 wins over 1366.
// A connected display with an empty mode list is passed over, and a status other than "connected"
// does not count.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ScreenWidth,
    ::testing::Values(
        DrmCase{"NoDisplays", {{"version", "drm 1.1.0\n"}}, 0},
        DrmCase{"OneConnected",
                {{"card0/dev", "226:0\n"}, {"card0-DP-1/status", "connected\n"},
                 {"card0-DP-1/modes", "2560x1440\n1920x1080\n"}},
                2560},
        DrmCase{"DisconnectedSkipped",
                {{"card0-DP-1/status", "disconnected\n"}, {"card0-DP-1/modes", "3840x2160\n"},
                 {"card0-HDMI-A-1/status", "connected\n"}, {"card0-HDMI-A-1/modes", "1920x1080\n"}},
                1920},
        DrmCase{"ConnectedWithoutModesSkipped",
                {{"card0-DP-1/status", "connected\n"}, {"card0-DP-1/modes", ""},
                 {"card0-DP-2/status", "connected\n"}, {"card0-DP-2/modes", "3840x2160\n"}},
                3840},
        DrmCase{"FirstByNameWins",
                {{"card1-eDP-1/status", "connected\n"}, {"card1-eDP-1/modes", "1366x768\n"},
                 {"card0-DP-1/status", "connected\n"}, {"card0-DP-1/modes", "2560x1440\n"}},
                2560},
        DrmCase{"UnreadableModeLine",
                {{"card0-DP-1/status", "connected\n"}, {"card0-DP-1/modes", "wide\n"}}, 0},
        DrmCase{"StatusUnknown", {{"card0-DP-1/status", "unknown\n"}, {"card0-DP-1/modes", "1920x1080\n"}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenWidthFolder, MissingFolderGivesZero)
{
    // The folder exists but "absent" in it does not.
    TempFolder drm;
    EXPECT_EQ(primaryScreenWidth(drm.file("absent")), 0);
}

}  // namespace
}  // namespace qor::platform
