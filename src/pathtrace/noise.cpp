// Procedural noise of brushed metal streaks and surface relief.

#include <cmath>

#include "pathtrace/bsdf.h"

namespace qor::pathtrace {
namespace {

// Builds repeatable noise from arithmetic hashes of lattice points, with no table and no stored
// state. The 2D noise blends four hashed corners and feeds brushNoise, while the 3D part returns
// just the gradient, which reliefGrad sums at two scales. Equal inputs give equal results.
float fract(float x) { return x - std::floor(x); }
V3 fract(V3 p) { return {fract(p.x), fract(p.y), fract(p.z)}; }

}  // namespace

float hash2(float x, float y)
{
    float a = fract(0.1031F * x);
    float b = fract(0.1030F * y);
    float c = fract(0.0973F * x);
    const float d = a * (b + 33.33F) + b * (c + 33.33F) + c * (a + 33.33F);
    a += d;
    b += d;
    c += d;
    return fract((a + b) * c);
}

float valueNoise2(float x, float y)
{
    // floor, unlike a cast to int, also works below zero: x = -0.25 gives cell -1 and fraction
    // 0.75.
    const float ix = std::floor(x);
    const float iy = std::floor(y);
    const float fx = x - ix;
    const float fy = y - iy;
    // The smooth step has zero slope at 0 and 1, so neighbouring cells join without a crease.
    const float wx = fx * fx * (3.0F - 2.0F * fx);
    const float wy = fy * fy * (3.0F - 2.0F * fy);
    const float a = hash2(ix, iy);
    const float b = hash2(ix + 1.0F, iy);
    const float c = hash2(ix, iy + 1.0F);
    const float d = hash2(ix + 1.0F, iy + 1.0F);
    return (a + (b - a) * wx) * (1.0F - wy) + (c + (d - c) * wx) * wy;
}

// Frequencies across are about 120 times those along, which draws the noise out into streaks. The
// shares 0.6 and 0.4 add up to 1 and so keep the range of valueNoise2.
float brushNoise(float across, float along)
{
    return 0.6F * valueNoise2(3000.0F * across, 25.0F * along) + 0.4F * valueNoise2(7100.0F * across, 60.0F * along);
}

float hash13(V3 p)
{
    p = fract(p * 0.1031F);
    const float d = p.x * (p.z + 31.32F) + p.y * (p.y + 31.32F) + p.z * (p.x + 31.32F);
    p = p + V3{d, d, d};
    return fract((p.x + p.y) * p.z);
}

V3 noiseGrad(V3 p)
{
    const V3 i{std::floor(p.x), std::floor(p.y), std::floor(p.z)};
    const V3 f = p - i;
    const V3 u = f * f * f * (f * (f * 6.0F - V3{15, 15, 15}) + V3{10, 10, 10});
    // The derivative of u, equal to 30 f²(f - 1)²; the two must change together. At f = 0.5, u is
    // 0.5 and du is 1.875.
    const V3 du = f * f * (f * (f - V3{2, 2, 2}) + V3{1, 1, 1}) * 30.0F;
    const float a = hash13(i);
    const float b = hash13(i + V3{1, 0, 0});
    const float c = hash13(i + V3{0, 1, 0});
    const float d = hash13(i + V3{1, 1, 0});
    const float e = hash13(i + V3{0, 0, 1});
    const float f1 = hash13(i + V3{1, 0, 1});
    const float g = hash13(i + V3{0, 1, 1});
    const float h = hash13(i + V3{1, 1, 1});
    // Coefficients of the trilinear blend written as a polynomial in u: k4 goes with xy, k5 with
    // yz, k6 with xz and k7 with xyz.
    const float k4 = a - b - c + d;
    const float k5 = a - c - e + g;
    const float k6 = a - b - e + f1;
    const float k7 = -a + b + c - d + e - f1 - g + h;
    return du * V3{b - a + k4 * u.y + k6 * u.z + k7 * u.y * u.z, c - a + k5 * u.z + k4 * u.x + k7 * u.z * u.x,
                   e - a + k6 * u.x + k5 * u.y + k7 * u.x * u.y};
}

// The shift keeps the lattices of the two scales from meeting at the origin, where the first
// gradient is zero.
V3 reliefGrad(V3 q) { return noiseGrad(q) + noiseGrad(q * 2.13F + V3{7.1F, 7.1F, 7.1F}) * 0.5F; }

}  // namespace qor::pathtrace
