// The Radiance reader: header and resolution line, flat and run-length scanlines, every failure
// message, the memory of a file that declares more than it holds, and a file written by oiiotool
// compared with that tool's own pixel dump.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "scene/data_file.h"
#include "scene/picture/radiance_hdr.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(const std::string& text) { return {text.begin(), text.end()}; }

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes header(int width, int height)
{
    return bytes("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
                 std::to_string(width) + "\n");
}

std::string failure(const Bytes& data)
{
    LinearImage image;
    std::string error;
    EXPECT_FALSE(readHdr(data, image, error));
    return error;
}

TEST(RadianceHdr, FlatFileDecodesMantissaTimesSharedExponent)
{
    // Mantissa 128 with exponent 129 is 1.0; exponent 0 is black whatever the mantissas.
    const Bytes pixels{128, 64, 32, 129, 200, 200, 200, 0, 128, 128, 128, 130,
                       255, 0, 1,  136, 0,   0,   0,   0, 128, 0,   0,   1};
    LinearImage image;
    std::string error;
    ASSERT_TRUE(readHdr(header(3, 2) + pixels, image, error)) << error;
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    const std::vector<float> expected{1.0F, 0.5F, 0.25F, 0, 0, 0, 2, 2, 2, 255, 0, 1, 0, 0, 0,
                                      static_cast<float>(std::ldexp(128.0, 1 - 136)), 0, 0};
    EXPECT_EQ(image.pixels, expected);
}

TEST(RadianceHdr, FailsWithItsMessages)
{
    const std::string notHdr = "HDRI: это не файл Radiance .hdr";
    const std::string badSize = "HDRI: неподдерживаемая ориентация или размер";
    const std::string cut = "HDRI: файл обрывается";
    const std::string broken = "HDRI: повреждённые данные";
    const Bytes flatRow(12, 128);
    // A run-length row of width 8: the "2 2 width" mark, then four channels.
    const Bytes mark{2, 2, 0, 8};
    const Bytes goodChannel{136, 7};
    const struct {
        Bytes data;
        std::string message;
    } cases[] = {
        {bytes(""), notHdr},
        {bytes("#"), notHdr},
        {bytes("?#RADIANCE\n\n-Y 1 +X 3\n") + flatRow, notHdr},
        {bytes("#?\n\n+Y 1 +X 3\n") + flatRow, badSize},
        {bytes("#?\n\n-Y 1 -X 3\n") + flatRow, badSize},
        {bytes("#?\n\n-Y 1 +X\n") + flatRow, badSize},
        {bytes("#?\n\n-Y 1 +X 3x\n") + flatRow, badSize},
        {bytes("#?\n\n-Y 1 +X 32769\n") + flatRow, badSize},
        {bytes("#?\n\n-Y 16385 +X 3\n") + flatRow, badSize},
        {bytes("#?\n\n-Y 0 +X 3\n"), badSize},
        {bytes("#?\n\n-Y 1 +X 0\n"), badSize},
        // Carriage returns keep the header from ever meeting an empty line.
        {bytes("#?RADIANCE\r\nFORMAT=32-bit_rle_rgbe\r\n\r\n-Y 1 +X 3\r\n") + flatRow, badSize},
        {header(3, 2) + flatRow, cut},
        {header(3, 1) + Bytes(11, 128), cut},
        {header(8, 1) + mark + Bytes{0}, broken},
        {header(8, 1) + mark + Bytes{137, 7}, broken},
        {header(8, 1) + mark + Bytes{9, 1, 2, 3, 4, 5, 6, 7, 8, 9}, broken},
        {header(8, 1) + mark + Bytes{5, 1, 2}, broken},
        {header(8, 1) + mark + Bytes{136}, broken},
        {header(8, 1) + mark + goodChannel + goodChannel, cut},
    };
    for (const auto& c : cases) {
        const std::string text(c.data.begin(), c.data.end());
        EXPECT_EQ(failure(c.data), c.message) << text;
    }
}

TEST(RadianceHdr, RunLengthRowsMixRunsAndLiterals)
{
    // Width 8: red a run of 8; green a literal of 3 then a run of 5; blue a literal of 8; exponent
    // runs of 4 and 4.
    const Bytes row{2, 2, 0, 8, 136, 128, 3, 10, 20, 30, 133, 40, 8, 1, 2, 3, 4, 5, 6, 7, 8, 132, 129, 132, 130};
    LinearImage image;
    std::string error;
    ASSERT_TRUE(readHdr(header(8, 1) + row, image, error)) << error;
    ASSERT_EQ(image.pixels.size(), 24U);
    const float green[8] = {10, 20, 30, 40, 40, 40, 40, 40};
    for (int x = 0; x < 8; ++x) {
        const float f = x < 4 ? std::ldexp(1.0F, 129 - 136) : std::ldexp(1.0F, 130 - 136);
        EXPECT_FLOAT_EQ(image.pixels[x * 3], 128 * f);
        EXPECT_FLOAT_EQ(image.pixels[x * 3 + 1], green[x] * f);
        EXPECT_FLOAT_EQ(image.pixels[x * 3 + 2], (x + 1) * f);
    }
}

TEST(RadianceHdr, NarrowRowsAreAlwaysFlat)
{
    // Width 7 lies below the run-length form's 8, so "2 2 0 7" is an ordinary pixel.
    const Bytes row{2, 2, 0, 7, 128, 128, 128, 129, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    LinearImage image;
    std::string error;
    ASSERT_TRUE(readHdr(header(7, 1) + row, image, error)) << error;
    EXPECT_FLOAT_EQ(image.pixels[0], 2.0F * std::ldexp(1.0F, 7 - 136));
    EXPECT_FLOAT_EQ(image.pixels[3], 1.0F);
}

TEST(RadianceHdr, HugeDeclaredSizeCostsOnlyTheRowsRead)
{
    // A few bytes that declare 32768 × 16384 pixels: the read fails at the first row without
    // setting aside room for the whole picture.
    LinearImage image;
    std::string error;
    EXPECT_FALSE(readHdr(header(32768, 16384) + Bytes(64, 1), image, error));
    EXPECT_EQ(error, "HDRI: файл обрывается");
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_LT(image.pixels.capacity(), 1U << 20);
    // A failed read keeps the rows decoded before the failure.
    EXPECT_FALSE(readHdr(header(3, 3) + Bytes(24, 128), image, error));
    EXPECT_EQ(image.pixels.size(), 18U);
}

// oiiotool's "Pixel (x, y): r g b" lines.
std::vector<float> dumpedPixels(const std::string& text)
{
    std::vector<float> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find("):");
        if (colon == std::string::npos) continue;
        const char* p = line.data() + colon + 2;
        const char* end = line.data() + line.size();
        for (int k = 0; k < 3; ++k) {
            while (p < end && *p == ' ') ++p;
            float v = 0;
            p = std::from_chars(p, end, v).ptr;
            out.push_back(v);
        }
    }
    return out;
}

TEST(RadianceHdr, MatchesOiiotoolOnItsRunLengthFile)
{
    const Bytes file = test::dataFile("pictures/sky.hdr");
    const Bytes dump = test::dataFile("pictures/sky.txt");
    const std::vector<float> expected = dumpedPixels(std::string(dump.begin(), dump.end()));
    LinearImage image;
    std::string error;
    ASSERT_TRUE(readHdr(file, image, error)) << error;
    ASSERT_EQ(image.width, 37);
    ASSERT_EQ(image.height, 5);
    ASSERT_EQ(image.pixels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); i += 3) {
        // RGBE keeps 8 bits of the largest component: the others are as exact relative to it.
        const float largest = std::max({expected[i], expected[i + 1], expected[i + 2]});
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(image.pixels[i + k], expected[i + k], largest / 128 + 1e-6F) << i / 3;
    }
}

TEST(RadianceHdr, ReadLineSplitsAtLineFeeds)
{
    const Bytes data = bytes("ab\n\ncd");
    std::size_t cursor = 0;
    EXPECT_EQ(detail::readLine(data, cursor), "ab");
    EXPECT_EQ(cursor, 3U);
    EXPECT_EQ(detail::readLine(data, cursor), "");
    EXPECT_EQ(detail::readLine(data, cursor), "cd");
    EXPECT_EQ(cursor, data.size());
    EXPECT_EQ(detail::readLine(data, cursor), "");
}

TEST(RadianceHdr, PanoramaFileByUtf8Path)
{
    TempFolder folder;
    const Bytes pixels{128, 128, 128, 129};
    const Bytes file = header(1, 1) + pixels;
    folder.write("Небо.hdr", std::string(file.begin(), file.end()));
    LinearImage image;
    std::string error;
    ASSERT_TRUE(findPanorama(folder.file("Небо.hdr"), image, error)) << error;
    EXPECT_EQ(image.pixels, (std::vector<float>{1, 1, 1}));
    const std::string missing = folder.file("нет.hdr");
    EXPECT_FALSE(findPanorama(missing, image, error));
    EXPECT_EQ(error, "Панорама «" + missing + "» не найдена");
    folder.write("broken.hdr", "#?\n\n-Y 1 +X 1\n");
    EXPECT_FALSE(findPanorama(folder.file("broken.hdr"), image, error));
    EXPECT_EQ(error, "HDRI: файл обрывается");
    // A sparse terabyte is refused by its name unread.
    folder.write("huge.hdr", "");
    std::filesystem::resize_file(folder.file("huge.hdr"), std::uint64_t{1} << 40);
    EXPECT_FALSE(findPanorama(folder.file("huge.hdr"), image, error));
    EXPECT_EQ(error, "Файл «" + folder.file("huge.hdr") + "» больше допустимого (до 2 ГБ)");
}

}  // namespace
}  // namespace qor::scene
