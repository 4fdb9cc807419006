// The JSON form of the photo frame, which the photo window stores in the user settings.
#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "viewport/frame_settings.h"

namespace qor::viewport {

namespace {

// The position in this table is the format code, so the order has to match kAspects in
// frame_settings.cpp. The texts are what gets stored: changing one makes settings saved with it
// read back as the default format.
constexpr std::array<std::string_view, 6> kFormatTexts{"3:2", "4:3", "16:9", "5:4", "1:1", "a4"};

void readBool(const nlohmann::json& j, const char* key, bool& out)
{
    const auto it = j.find(key);
    // A missing key or another type leaves out untouched, which is how the caller's default
    // survives.
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

void readNumber(const nlohmann::json& j, const char* key, double low, double high, double& out)
{
    const auto it = j.find(key);
    // Integers and floating point numbers both pass is_number. A value out of range is pulled to
    // the nearer limit rather than dropped: a focalMm of 100 becomes 85.
    if (it != j.end() && it->is_number()) out = std::clamp(it->get<double>(), low, high);
}

}  // namespace

FrameSettings frameSettingsFromJson(const nlohmann::json& j)
{
    FrameSettings s;
    if (!j.is_object()) return s;
    readBool(j, "enabled", s.enabled);
    readBool(j, "portrait", s.portrait);
    readBool(j, "level", s.level);
    readBool(j, "thirds", s.thirds);
    readNumber(j, "focalMm", 12.0, 85.0, s.focalMm);
    readNumber(j, "shiftPct", -30.0, 30.0, s.shiftPct);
    const auto format = j.find("format");
    if (format != j.end() && format->is_string()) {
        const auto text = std::find(kFormatTexts.begin(), kFormatTexts.end(), format->get<std::string>());
        // The distance from the table's start is the code, so "16:9" gives 2. An unknown text
        // leaves the default 0.
        if (text != kFormatTexts.end()) s.format = static_cast<int>(text - kFormatTexts.begin());
    }
    return s;
}

nlohmann::json frameSettingsToJson(const FrameSettings& s)
{
    // A code outside the table is written as the format it reads back as.
    const bool known = s.format >= 0 && s.format < static_cast<int>(kFormatTexts.size());
    // Each inner pair starts with a string, so the library builds an object and not an array.
    // Focal length and shift are written as they are; their limits apply on reading.
    return {{"enabled", s.enabled},
            {"format", std::string(kFormatTexts[known ? static_cast<std::size_t>(s.format) : 0])},
            {"portrait", s.portrait},
            {"focalMm", s.focalMm},
            {"shiftPct", s.shiftPct},
            {"level", s.level},
            {"thirds", s.thirds}};
}

}  // namespace qor::viewport
