/*
 * Checks the studio light image generated in memory as a Radiance file: a text header followed by
 * four bytes, RGB and a shared exponent, for each of 512 by 256 pixels. Fixed pixels and the small
 * maths functions are compared with known values, and the cached studioEnvironment() with a fresh
 * buildStudioEnvironment(). The last test writes the bytes to disk and has the OpenImageIO tools
 * read them back.
 */
#include "desktop/present/studio_environment.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace qor::desktop {
namespace {

// Length of the header text compared below: 11 + 23 + 1 + 14 bytes, line breaks included. Pixel
// offsets start from here.
constexpr std::size_t kHeaderSize = 49;

std::array<int, 4> pixel(const std::vector<std::uint8_t>& bytes, int row, int column)
{
    // Rows are stored one after another without compression, so row 1, column 0 begins at 49 + 512
    // × 4 = 2097.
    const std::size_t at = kHeaderSize + (static_cast<std::size_t>(row) * 512 + column) * 4;
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

TEST(StudioEnvironment, AFlatRadianceFileOf512By256)
{
    const std::vector<std::uint8_t>& bytes = studioEnvironment();
    // 49 + 512 × 256 × 4 = 524337.
    ASSERT_EQ(bytes.size(), 524337u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + kHeaderSize),
              "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 256 +X 512\n");
}

TEST(StudioEnvironment, KnownPixels)
{
    const std::vector<std::uint8_t>& bytes = studioEnvironment();
    EXPECT_EQ(pixel(bytes, 0, 0), (std::array<int, 4>{207, 196, 206, 129}));
    EXPECT_EQ(pixel(bytes, 50, 76), (std::array<int, 4>{209, 197, 208, 131}));
    for (int row = 142; row < 256; ++row)
        for (int column = 0; column < 512; column += 37)
            ASSERT_EQ(pixel(bytes, row, column), (std::array<int, 4>{141, 133, 140, 129})) << row << " " << column;
    // Just below the horizon the lower soft edges of the side lights still show.
    bool lit = false;
    // One differing column is enough; row 200 lies in the uniform part checked above.
    for (int column = 0; column < 512; ++column) lit |= pixel(bytes, 130, column) != pixel(bytes, 200, column);
    EXPECT_TRUE(lit);
}

TEST(StudioEnvironment, ComputedOnceForAllThreads)
{
    const std::vector<std::uint8_t>* seen[4] = {};
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so no lock is needed; the joins below make the slots
    // readable.
    for (auto& s : seen) threads.emplace_back([&s] { s = &studioEnvironment(); });
    for (auto& t : threads) t.join();
    // Equal addresses prove one shared buffer; the next line compares contents, since a fresh
    // build has its own.
    for (const auto* s : seen) EXPECT_EQ(s, &studioEnvironment());
    EXPECT_EQ(buildStudioEnvironment(), studioEnvironment());
}

TEST(StudioEnvironment, Pieces)
{
    EXPECT_DOUBLE_EQ(smoothstep(0.5, 1.0, 0.4), 0.0);
    // Halfway, t = 0.5 and t² × (3 − 2t) = 0.25 × 2 = 0.5.
    EXPECT_DOUBLE_EQ(smoothstep(0.5, 1.0, 0.75), 0.5);
    EXPECT_DOUBLE_EQ(smoothstep(0.5, 1.0, 2.0), 1.0);
    // Angles are in degrees, first around the vertical and then above the horizon: y is up, (90,
    // 0) gives +x and (0, 0) gives +z.
    const geom::Vec3 up = directionFromAngles(0, 90);
    EXPECT_NEAR(up.y, 1.0, 1e-12);
    const geom::Vec3 east = directionFromAngles(90, 0);
    EXPECT_NEAR(east.x, 1.0, 1e-12);
    EXPECT_NEAR(directionFromAngles(0, 0).z, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(studioBaseRadiance({0, -0.5, 0.8}), 1.5);
    EXPECT_DOUBLE_EQ(studioBaseRadiance({0, 1, 0}), 0.4);
    // Straight up: the base and the full top light.
    const StudioSoftbox top{0, 88, 40, 30, 1.8, 0.4};
    EXPECT_NEAR(softboxRadiance(top, directionFromAngles(0, 88)), 1.8, 1e-12);
    EXPECT_EQ(softboxRadiance(top, {0, -1, 0}), 0.0);

    std::vector<std::uint8_t> out;
    rgbeFromRgb(0, 0, 0, out);
    rgbeFromRgb(1, 0.5, 0.25, out);
    rgbeFromRgb(1e6, 1e6, 1e6, out);
    // The calls append to one vector. 1 is 0.5 × 2^1, giving 0.5 × 256 = 128 and exponent 1 + 128
    // = 129; 1e6 is about 0.954 × 2^20, giving 244 and 148. Black is four zeros.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 0, 0, 0, 128, 64, 32, 129, 244, 244, 244, 148}));
}

/// The standard output of a command.
std::string run(const std::string& command)
{
    std::string out;
    // If the pipe cannot be opened the result is empty, just as for a command that prints nothing.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST(StudioEnvironment, OpenImageIoReadsItAsAFiniteImage)
{
    // The shell prints a path only if the tool exists, so a machine without it skips.
    if (run("command -v oiiotool").empty()) GTEST_SKIP() << "openimageio-tools is not installed";
    TempFolder folder;
    const std::vector<std::uint8_t>& bytes = studioEnvironment();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tools open it.
    std::ofstream(folder.file("studio.hdr"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string info = run("iinfo -v '" + folder.file("studio.hdr") + "'");
    EXPECT_NE(info.find("512 x  256, 3 channel"), std::string::npos) << info;
    const std::string stats = run("oiiotool '" + folder.file("studio.hdr") + "' --printstats");
    EXPECT_NE(stats.find("NanCount: 0 0 0"), std::string::npos) << stats;
    EXPECT_NE(stats.find("InfCount: 0 0 0"), std::string::npos) << stats;
    // 512 × 256 = 131072 finite values in each channel.
    EXPECT_NE(stats.find("FiniteCount: 131072 131072 131072"), std::string::npos) << stats;
}

}  // namespace
}  // namespace qor::desktop
