// The thumbnail studio's environment image: radiance per pixel from the base gradient and six light
// boxes, normalised so that the upper hemisphere gives a fixed irradiance, tinted 6500 K white.

#include "desktop/present/studio_environment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "scene/light/color_temperature.h"

namespace qor::desktop {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;
constexpr double kPi = std::numbers::pi;
constexpr double kStep = 0.01227184630308513;  // π / 256, the angular step of rows and columns
constexpr std::string_view kHeader = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 256 +X 512\n";

constexpr StudioSoftbox kLights[] = {
    {-30, 42, 30, 22, 7.0, 0.35}, {40, 10, 30, 20, 3.4, 0.5},  {0, 88, 40, 30, 1.8, 0.4},
    {180, 50, 45, 14, 3.2, 0.4},  {-150, 22, 6, 30, 5.0, 0.3}, {150, 22, 6, 30, 5.0, 0.3},
};

/// The direction of the pixel's centre: the middle of the image looks along −z.
geom::Vec3 pixelDirection(int row, int column)
{
    const double theta = (row + 0.5) * 0.00390625 * kPi;
    const double phi = ((column + 0.5) * 0.001953125 - 0.5) * 2.0 * kPi;
    const double s = std::sin(theta);
    return {std::sin(phi) * s, std::cos(theta), std::cos(phi) * (-s)};
}

double radiance(geom::Vec3 d)
{
    double value = studioBaseRadiance(d);
    for (const StudioSoftbox& light : kLights) value += softboxRadiance(light, d);
    return value;
}

}  // namespace

geom::Vec3 directionFromAngles(double azimuth, double elevation)
{
    const double a = elevation * kPi / 180.0;
    const double b = azimuth * kPi / 180.0;
    return {std::sin(b) * std::cos(a), std::sin(a), std::cos(b) * std::cos(a)};
}

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return (3.0 - 2.0 * t) * t * t;
}

double studioBaseRadiance(geom::Vec3 d) { return d.y >= 0.0 ? 0.22 * d.y + 0.18 : 1.5; }

double softboxRadiance(const StudioSoftbox& light, geom::Vec3 d)
{
    const geom::Vec3 c = directionFromAngles(light.azimuth, light.elevation);
    const double cosine = c.y * d.y + c.x * d.x + c.z * d.z;
    if (cosine <= 0.05) return 0.0;
    geom::Vec3 r{1.0, 0.0, 0.0};
    if (std::fabs(c.y) <= 0.99) {
        const double h = std::hypot(c.z, c.x);
        r = {c.z / h, 0.0, -c.x / h};
    }
    const geom::Vec3 u{c.y * r.z, c.z * r.x - c.x * r.z, -c.y * r.x};
    // Tangents of the angles off the box centre, relative to the box's half-angles.
    const double across = std::fabs(geom::dot(u, d)) / cosine / std::tan(light.halfHeight * kPi / 180.0);
    const double along = std::fabs(geom::dot(r, d)) / cosine / std::tan(light.halfWidth * kPi / 180.0);
    const double m = smoothstep(1.0 - light.softness, 1.0, across);
    const double o = smoothstep(1.0 - light.softness, 1.0, along);
    return (1.0 - m) * ((1.0 - o) * light.intensity);
}

void rgbeFromRgb(double red, double green, double blue, std::vector<std::uint8_t>& bytes)
{
    const double m = std::max({red, green, blue});
    if (m < 1e-32) {
        bytes.insert(bytes.end(), 4, 0);
        return;
    }
    int exponent = 0;
    const double v = std::frexp(m, &exponent) * 256.0 / m;
    for (double channel : {red, green, blue}) bytes.push_back(static_cast<std::uint8_t>(std::min(v * channel, 255.0)));
    bytes.push_back(static_cast<std::uint8_t>(exponent + 128));
}

std::vector<std::uint8_t> buildStudioEnvironment()
{
    // Radiance per pixel, and the cosine-weighted sum over the upper hemisphere.
    std::vector<double> values(static_cast<std::size_t>(kWidth) * kHeight);
    double hemisphere = 0.0;
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const geom::Vec3 d = pixelDirection(row, column);
            const double value = radiance(d);
            values[static_cast<std::size_t>(row) * kWidth + column] = value;
            if (d.y > 0.0) hemisphere += value * d.y * kStep * kStep * std::sin((row + 0.5) * 0.00390625 * kPi);
        }
    }
    // Brought to π · 1.56 (single precision) of irradiance at an exposure of 0 EV, then tinted.
    const double scale = 1.0 * 4.900884359836704 / std::max(1e-9, hemisphere);
    const std::array<float, 3> white = scene::kelvinToRgb(6500.0);
    const double cr = white[0], cg = white[1], cb = white[2];
    const double w = cg * 0.7152 + cr * 0.2126 + cb * 0.0722;

    std::vector<std::uint8_t> bytes(kHeader.begin(), kHeader.end());
    bytes.reserve(kHeader.size() + values.size() * 4);
    for (double value : values) {
        const double g = scale * value;
        rgbeFromRgb(cr * g / w, cg * g / w, cb * g / w, bytes);
    }
    return bytes;
}

const std::vector<std::uint8_t>& studioEnvironment()
{
    static const std::vector<std::uint8_t> bytes = buildStudioEnvironment();
    return bytes;
}

}  // namespace qor::desktop
