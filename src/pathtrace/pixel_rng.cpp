/*
 * Produces the random numbers of a pixel sample from a PixelRng that the caller owns and every
 * draw advances. rngInit seeds the PCG32 stream and qmcInit the Sobol part; both belong before the
 * first rnd, because rnd turns to rngNext after 32 draws or when qmcOn is false. The Sobol draws
 * hash pixel and dimension into seeds for owenScramble.
 */
#include "pathtrace/pixel_rng.h"

#include <algorithm>
#include <cmath>

namespace qor::pathtrace {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

}  // namespace

std::uint32_t lowbias32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352DU;
    x ^= x >> 15;
    x *= 0x846CA68BU;
    x ^= x >> 16;
    return x;
}

std::uint32_t rngNext(PixelRng& rng)
{
    const std::uint64_t old = rng.rngState;
    rng.rngState = old * kMultiplier + rng.rngInc;
    const auto x = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto r = static_cast<std::uint32_t>(old >> 59U);
    // Rotates right by r; the mask keeps r = 0 from shifting by 32, which is undefined.
    return (x >> r) | (x << ((32U - r) & 31U));
}

void rngInit(PixelRng& rng, std::uint64_t seed, std::uint64_t stream)
{
    rng.rngState = 0;
    // The increment must be odd for the generator to reach its full period.
    rng.rngInc = 2 * stream + 1;
    rngNext(rng);
    rng.rngState += seed;
    rngNext(rng);
}

std::uint32_t hashPixel(std::uint32_t pixel, std::uint32_t seed) { return lowbias32(pixel * 0x9E3779B1U + seed * 0x85EBCA6BU); }

std::uint32_t laineKarras(std::uint32_t x, std::uint32_t seed)
{
    // The multipliers are even, so a bit is changed only by bits below it. Between two bit
    // reversals this becomes an Owen scramble, where higher bits steer lower ones.
    x += seed;
    x ^= x * 0x6C50B47CU;
    x ^= x * 0xB82F1E52U;
    x ^= x * 0xC7AFE638U;
    x ^= x * 0x8D22F6E6U;
    return x;
}

std::uint32_t reverseBits(std::uint32_t x)
{
    x = ((x >> 1U) & 0x55555555U) | ((x & 0x55555555U) << 1U);
    x = ((x >> 2U) & 0x33333333U) | ((x & 0x33333333U) << 2U);
    x = ((x >> 4U) & 0x0F0F0F0FU) | ((x & 0x0F0F0F0FU) << 4U);
    x = ((x >> 8U) & 0x00FF00FFU) | ((x & 0x00FF00FFU) << 8U);
    return (x >> 16U) | (x << 16U);
}

std::uint32_t owenScramble(std::uint32_t x, std::uint32_t seed) { return reverseBits(laineKarras(reverseBits(x), seed)); }

std::uint32_t sobolDim1(std::uint32_t i)
{
    std::uint32_t v = 0;
    // Indices 0, 1, 2, 3 give 0, 0.5, 0.75, 0.25 as fractions of 2^32.
    for (std::uint32_t c = 0x80000000U; i != 0; i >>= 1U, c ^= c >> 1U)
        if ((i & 1U) != 0) v ^= c;
    return v;
}

void qmcInit(PixelRng& rng, bool on, std::uint32_t pixel, std::uint32_t baseSeed, std::uint32_t sampleIndex)
{
    rng.qmcOn = on;
    rng.qmcDim = 0;
    rng.qmcPixelHash = hashPixel(pixel, baseSeed);
    rng.qmcIndex = sampleIndex;
}

float rnd(PixelRng& rng)
{
    std::uint32_t v = 0;
    if (rng.qmcOn && rng.qmcDim < 32) {
        const auto d = static_cast<std::uint32_t>(rng.qmcDim);
        // Both dimensions of a pair share one shuffled index; each has its own scramble.
        const std::uint32_t i = owenScramble(rng.qmcIndex, hashPixel(rng.qmcPixelHash, 0x1000U + (d >> 1U)));
        const std::uint32_t s = hashPixel(rng.qmcPixelHash, d + 1);
        v = owenScramble((d & 1U) != 0 ? sobolDim1(i) : reverseBits(i), s);
    } else {
        v = rngNext(rng);
    }
    ++rng.qmcDim;
    // A float holds 24 bits exactly, so the result never rounds up to 1.
    return std::min(static_cast<float>(v >> 8U) * 0x1p-24F, 0.99999994F);
}

float tentOffset(float u)
{
    const float a = 2.0F * u;
    // u = 0.125 gives -0.5, 0.5 gives 0 and 0.875 gives 0.5.
    return a < 1.0F ? std::sqrt(a) - 1.0F : 1.0F - std::sqrt(2.0F - a);
}

}  // namespace qor::pathtrace
