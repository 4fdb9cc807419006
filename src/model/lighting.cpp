#include "model/lighting.h"

#include <cmath>

#include "model/name_table.h"

namespace qor::model {
namespace {

constexpr std::array<const char*, 6> kLightKind{"spot", "surface", "pendant", "strip", "mirror", "sconce"};

}  // namespace

bool lightKindFromName(std::string_view name, LightKind& kind)
{
    for (std::size_t i = 0; i < kLightKind.size(); ++i) {
        if (name == kLightKind[i]) {
            kind = static_cast<LightKind>(i);
            return true;
        }
    }
    return false;
}

const char* lightKindName(LightKind kind)
{
    return nameOf(kLightKind, kind, LightKind::Spot);
}

double clampExposure(double ev)
{
    if (!std::isfinite(ev)) return 0.0;
    if (ev < -3.0) return -3.0;
    if (ev > 3.0) return 3.0;
    return ev;
}

}  // namespace qor::model
