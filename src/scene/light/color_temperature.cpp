// Planck's law summed over the visible spectrum with the CIE 1931 colour matching functions (the
// multi-lobe Gaussian fit of Wyman, Sloan and Shirley, 2013), converted to linear sRGB.

#include "scene/light/color_temperature.h"

#include <algorithm>
#include <cmath>

namespace qor::scene {
namespace {

/// A lobe with its own width below and above its centre; λ in nanometres.
double lobe(double lambda, double mu, double below, double above)
{
    const double t = (lambda - mu) / (lambda < mu ? below : above);
    return std::exp(-0.5 * t * t);
}

double xBar(double l)
{
    return 1.056 * lobe(l, 599.8, 37.9, 31.0) + 0.362 * lobe(l, 442.0, 16.0, 26.7) - 0.065 * lobe(l, 501.1, 20.4, 26.2);
}

double yBar(double l) { return 0.821 * lobe(l, 568.8, 46.9, 40.5) + 0.286 * lobe(l, 530.9, 16.3, 31.1); }

double zBar(double l) { return 1.217 * lobe(l, 437.0, 11.8, 36.0) + 0.681 * lobe(l, 459.0, 26.0, 13.8); }

/// Spectral radiance up to a constant factor; λ in metres.
double planck(double lambdaM, double kelvin)
{
    constexpr double c2 = 0.014387769;
    return 1.0 / (std::pow(lambdaM, 5) * (std::exp(c2 / (lambdaM * kelvin)) - 1.0));
}

}  // namespace

std::array<float, 3> kelvinToRgb(double kelvin)
{
    const double t = std::clamp(kelvin, 1000.0, 40000.0);
    double X = 0.0, Y = 0.0, Z = 0.0;
    for (int nm = 380; nm <= 780; nm += 5) {
        const double b = planck(nm * 1e-9, t);
        X += b * xBar(nm);
        Y += b * yBar(nm);
        Z += b * zBar(nm);
    }
    const double x = X / Y, z = Z / Y;
    const double r = std::max(0.0, 3.2404542 * x - 1.5371385 - 0.4985314 * z);
    const double g = std::max(0.0, -0.969266 * x + 1.8760108 + 0.041556 * z);
    const double b = std::max(0.0, 0.0556434 * x - 0.2040259 + 1.0572252 * z);
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    return {static_cast<float>(r / luminance), static_cast<float>(g / luminance), static_cast<float>(b / luminance)};
}

}  // namespace qor::scene
