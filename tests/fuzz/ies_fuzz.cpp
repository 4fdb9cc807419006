// IESNA LM-63 photometric files that catalogue lights carry as their light profile.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene/light/light_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<float> profile;
    std::string error;
    if (!qor::scene::parseIes(text, profile, error)) return 0;
    // An accepted profile feeds the renderers' light sampling: every value must be a usable intensity.
    for (const float v : profile)
        if (!std::isfinite(v) || v < 0.0F) __builtin_trap();
    qor::scene::profileFlux(profile);
    return 0;
}
