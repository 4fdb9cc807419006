/*
 * Checks the per-pixel random source against independent references: a library generator, fixed
 * Sobol values and SciPy's point set. Where the modes matter, rngInit seeds the generator, qmcInit
 * then picks the plain or the quasi-random mode, and rnd draws the values. Quasi-random draws
 * leave the generator's own state alone until their 32 values are used up. The SciPy test needs an
 * outside Python and fails, rather than skips, without it.
 */
#include "pathtrace/pixel_rng.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <pcg_random.hpp>
#include <set>
#include <sstream>

#include "tool_run.h"

namespace qor::pathtrace {
namespace {

TEST(PixelRng, Pcg32MatchesTheReferenceImplementation)
{
    // The last stream number is that of the final pixel of a 1920×1080 frame, 2073599.
    for (const auto& [seed, stream] : {std::pair<std::uint64_t, std::uint64_t>{42, 54}, {1, 0}, {0xDEADBEEFCAFEULL, 1920 * 1080 - 1}}) {
        pcg32 reference(seed, stream);
        PixelRng rng;
        rngInit(rng, seed, stream);
        for (int k = 0; k < 1000; ++k) ASSERT_EQ(rngNext(rng), reference()) << seed << " " << k;
    }
    // The seeded state in closed form.
    PixelRng rng;
    // Stream 3 gives the odd increment 2 × 3 + 1 = 7; seeding adds the seed to it, multiplies, and
    // adds the increment again.
    rngInit(rng, 7, 3);
    EXPECT_EQ(rng.rngState, (7 + 7ULL) * 6364136223846793005ULL + 7);
}

TEST(PixelRng, PlainSamplesAreTheStreamAndTheThirtyThirdValueStartsIt)
{
    PixelRng plain;
    rngInit(plain, 99, 12);
    qmcInit(plain, false, 12, 1, 5);
    // Copied after both init calls, so the copy replays the same outputs that rnd consumes.
    PixelRng stream = plain;
    for (int k = 0; k < 40; ++k) EXPECT_EQ(rnd(plain), static_cast<float>(rngNext(stream) >> 8) * 0x1p-24F);
    PixelRng qmc;
    rngInit(qmc, 99, 12);
    qmcInit(qmc, true, 12, 1, 5);
    PixelRng reference = qmc;
    for (int k = 0; k < 32; ++k) rnd(qmc);
    // Thirty-two quasi-random draws must not advance the state, or the fallback would start in the
    // middle of the stream.
    EXPECT_EQ(qmc.rngState, reference.rngState);
    EXPECT_EQ(rnd(qmc), static_cast<float>(rngNext(reference) >> 8) * 0x1p-24F);
}

TEST(PixelRng, ValuesStayBelowOneAndTheTentCoversThePixel)
{
    // A stream whose next output is all ones still gives a value below 1.
    PixelRng rng;
    rng.rngState = 0;
    rng.rngInc = 1;
    for (int k = 0; k < 100000; ++k) ASSERT_LT(rnd(rng), 1.0F);
    // 0xFFFFFFFF >> 8 is 16777215; times 2^-24 it is exactly the largest float below 1, so the cap
    // does not alter it.
    EXPECT_FLOAT_EQ(std::min(static_cast<float>(0xFFFFFFFFU >> 8) * 0x1p-24F, 0.99999994F), 0.99999994F);
    EXPECT_FLOAT_EQ(tentOffset(0.0F), -1.0F);
    EXPECT_FLOAT_EQ(tentOffset(0.5F), 0.0F);
    EXPECT_NEAR(tentOffset(0.99999994F), 1.0F, 1e-3);
    EXPECT_LT(tentOffset(0.99999994F), 1.0F);
}

TEST(PixelRng, SobolAndScramblingKeepTheirKnownValues)
{
    EXPECT_EQ(sobolDim1(0), 0u);
    EXPECT_EQ(sobolDim1(1), 0x80000000u);
    EXPECT_EQ(sobolDim1(2), 0xC0000000u);
    // Index 3 is binary 11, so its value is the XOR of those for 1 and 2: 0x80000000 ^ 0xC0000000.
    EXPECT_EQ(sobolDim1(3), 0x40000000u);
    EXPECT_EQ(reverseBits(1), 0x80000000u);
    EXPECT_EQ(reverseBits(0x12345678u), 0x1E6A2C48u);
    // Owen scrambling keeps a base-2 stratification: 16 scrambled points fall in 16 distinct sixteenths.
    std::set<std::uint32_t> strata;
    // Reversing i < 16 puts its four bits on top, one point per sixteenth; the shift by 28 reads
    // that sixteenth back after scrambling.
    for (std::uint32_t i = 0; i < 16; ++i) strata.insert(owenScramble(reverseBits(i), 0xABCDEF) >> 28);
    EXPECT_EQ(strata.size(), 16u);
}

// The first 2^10 points of SciPy's unscrambled two-dimensional Sobol sequence, as 32-bit fractions.
TEST(PixelRng, SobolPointsEqualSciPysAsSets)
{
    // Debian's interpreter, which python3-scipy installs for, even when another one comes first in PATH.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const test::ToolRun run = test::runTool(
        python + " -c \"from scipy.stats import qmc\n"
        "for a, b in qmc.Sobol(d=2, scramble=False).random_base2(m=10): print(int(a * 2**32), int(b * 2**32))\"");
    ASSERT_NE(run.status, 127) << "python3 is missing";
    ASSERT_EQ(run.status, 0) << "python3-scipy is missing or failed (scripts/install-deps): " << run.output;
    // Sets, because the two sides may list the same points in a different order.
    std::set<std::pair<std::uint64_t, std::uint64_t>> scipy;
    std::istringstream lines(run.output);
    for (std::string a, b; lines >> a >> b;) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::from_chars(a.data(), a.data() + a.size(), x);
        std::from_chars(b.data(), b.data() + b.size(), y);
        scipy.insert({x, y});
    }
    std::set<std::pair<std::uint64_t, std::uint64_t>> ours;
    for (std::uint32_t i = 0; i < 1024; ++i) ours.insert({reverseBits(i), sobolDim1(i)});
    // Catches missing or repeated lines of output.
    EXPECT_EQ(scipy.size(), 1024u);
    EXPECT_EQ(ours, scipy);
}

TEST(PixelRng, QuasiRandomPairsAreStratifiedOverPasses)
{
    // Over 64 passes one pixel's jitter pair covers an 8 × 8 grid once per cell.
    std::set<int> cells;
    for (std::uint32_t pass = 0; pass < 64; ++pass) {
        PixelRng rng;
        rngInit(rng, pass, 77);
        qmcInit(rng, true, 77, 1, pass);
        const float x = rnd(rng);
        const float y = rnd(rng);
        // Numbers the cell row by row: x = 0.3 and y = 0.9 give 2 × 8 + 7 = 23.
        cells.insert(static_cast<int>(x * 8) * 8 + static_cast<int>(y * 8));
    }
    EXPECT_EQ(cells.size(), 64u);
}

}  // namespace
}  // namespace qor::pathtrace
