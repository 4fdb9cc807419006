#include "platform/screen_width.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qor::platform {
namespace {

std::string firstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A mode line reads "2560x1440"; the width is the number before the "x".
int modeWidth(const std::string& mode)
{
    int width = 0;
    const char* end = mode.data() + mode.size();
    const auto [next, error] = std::from_chars(mode.data(), end, width);
    if (error != std::errc() || next == end || *next != 'x' || width <= 0) return 0;
    return width;
}

// Connector entries are named after their card and connector, such as "card0-HDMI-A-1"; the card
// entries themselves ("card0") have no status.
bool isConnector(const std::string& name)
{
    return name.rfind("card", 0) == 0 && name.find('-') != std::string::npos;
}

}  // namespace

int primaryScreenWidth(const std::string& drmRoot)
{
    std::error_code error;
    std::vector<std::filesystem::path> connectors;
    // Stepped with an error code: a folder that vanishes while it is read ends the list, not the program.
    for (std::filesystem::directory_iterator it(drmRoot, error), end; !error && it != end; it.increment(error)) {
        if (isConnector(it->path().filename().string())) connectors.push_back(it->path());
    }
    // The folder lists its entries in no fixed order; sorted, "first" means the same on every start.
    std::sort(connectors.begin(), connectors.end());
    for (const auto& connector : connectors) {
        if (firstLine(connector / "status") != "connected") continue;
        if (const int width = modeWidth(firstLine(connector / "modes")); width > 0) return width;
    }
    return 0;
}

int primaryScreenWidth()
{
#ifdef _WIN32
    return GetSystemMetrics(SM_CXSCREEN);
#else
    return primaryScreenWidth("/sys/class/drm");
#endif
}

}  // namespace qor::platform
