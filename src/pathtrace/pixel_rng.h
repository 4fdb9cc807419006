#pragma once
// The random numbers of one camera sample: a PCG32 stream per pixel and pass, or scrambled Sobol
// points for the first 32 values padded by that stream. The photo shader draws the same numbers.

#include <cstdint>

namespace qor::pathtrace {

/// The random state of one camera sample.
struct PixelRng {
    std::uint64_t rngState = 0;
    std::uint64_t rngInc = 1;
    std::uint32_t qmcIndex = 0;
    std::uint32_t qmcPixelHash = 0;
    int qmcDim = 0;
    bool qmcOn = false;
};

/// Seeds the PCG32 part.
void rngInit(PixelRng& rng, std::uint64_t seed, std::uint64_t stream);
/// Sets the quasi-random part.
void qmcInit(PixelRng& rng, bool on, std::uint32_t pixel, std::uint32_t baseSeed, std::uint32_t sampleIndex);
/// One PCG32 output.
std::uint32_t rngNext(PixelRng& rng);
/// The next number of the sample, in [0, 0.99999994].
float rnd(PixelRng& rng);

/// The 32-bit integer hash under the pixel hashes and the display dither.
std::uint32_t lowbias32(std::uint32_t x);
std::uint32_t hashPixel(std::uint32_t pixel, std::uint32_t seed);
std::uint32_t laineKarras(std::uint32_t x, std::uint32_t seed);
std::uint32_t reverseBits(std::uint32_t x);
std::uint32_t owenScramble(std::uint32_t x, std::uint32_t seed);
/// The second Sobol dimension of index i (the first is reverseBits(i)).
std::uint32_t sobolDim1(std::uint32_t i);
/// A uniform number mapped to the tent filter of radius one, in [−1, 1).
float tentOffset(float u);

}  // namespace qor::pathtrace
