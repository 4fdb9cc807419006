// Beam profiles and their flux: the intensity falls as exp(−ln 2 (a/h)³), half at the half angle h.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/light/light_profile.h"

namespace qor::scene {

std::vector<float> beamProfile(double beamDeg, bool soft)
{
    const double beam = std::clamp(beamDeg, 1.0, 360.0);
    const double h = beam / 2.0;
    std::vector<float> profile(181, 0.0F);
    const int last = soft ? 89 : 180;
    for (int a = 0; a <= last; ++a) {
        // A full 360° beam is even in both forms; the soft form only ends it at 90°.
        double v = h >= 180.0 ? 1.0 : std::exp(-std::numbers::ln2 * std::pow(a / h, 3.0));
        if (soft && h < 180.0) {
            v *= std::clamp((std::min(2.2 * h, 80.0) + 2.0 - a) / 4.0, 0.0, 1.0);
            if (a > 80) v *= (90.0 - a) / 10.0;
        }
        profile[static_cast<std::size_t>(a)] = static_cast<float>(v);
    }
    return profile;
}

double profileFlux(const std::vector<float>& p)
{
    constexpr double degree = std::numbers::pi / 180.0;
    double flux = 0.0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double band = std::cos((i - 1.0) * degree) - std::cos(i * degree);
        flux += (p[i - 1] + p[i]) / 2.0 * 2.0 * std::numbers::pi * band;
    }
    return flux;
}

}  // namespace qor::scene
