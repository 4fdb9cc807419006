// ".cube" files: parsing with every message, the 1D and 3D lookups, and ffmpeg's lut3d filter as
// an independent check of the trilinear lookup.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "pathtrace/lut.h"
#include "pathtrace/tool_run.h"
#include "temp_folder.h"

using namespace qor::pathtrace;

namespace {

// Row i takes its red, green and blue from bits 0, 1 and 2 of i, so red changes fastest: row 5 is
// "1 0 1". Eight rows fill a table of size 2, and a smaller count gives a deliberately short one.
// The CRLF endings make each parse of these rows cope with them too.
std::string identity2(int rows = 8)
{
    std::string t;
    for (int i = 0; i < rows; ++i)
        t += std::to_string(i & 1) + " " + std::to_string((i >> 1) & 1) + " " + std::to_string((i >> 2) & 1) + "\r\n";
    return t;
}

// Locale-free decimal text of a float.
std::string text(float v)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// A 3D table of size 3 that bends each channel differently.
std::string bentCube()
{
    std::string t = "LUT_3D_SIZE 3\n";
    for (int b = 0; b < 3; ++b)
        for (int g = 0; g < 3; ++g)
            for (int r = 0; r < 3; ++r) {
                // Red gives 0, 0.707, 1 and green 0, 0.25, 1. Blue depends on both b and r, from
                // 0.25 up to 0.75 at r = b = 2, so a lookup that mixes up its axes cannot pass by
                // symmetry.
                const float R = std::sqrt(r / 2.0F), G = (g / 2.0F) * (g / 2.0F), B = 0.25F + 0.5F * (b / 2.0F) * (r / 2.0F);
                t += text(R) + " " + text(G) + " " + text(B) + "\n";
            }
    return t;
}

}  // namespace

TEST(Lut, ParsingCasesAndMessages)
{
    struct Case {
        std::string text;
        bool ok;
        std::string error;
    };
    // Rows are counted over the whole text, before or after the size line: 3 + 5 makes the 8 that
    // size 2 needs. A later 3D size replaces an earlier 1D one, no size line means 0 expected
    // rows, an unreadable size is reported as 0, and text after the third number is ignored.
    const Case cases[] = {
        {"TITLE \"look\"\n# comment\n\n  \t\nLUT_3D_SIZE 2\r\n" + identity2(), true, ""},
        {"LUT_3D_SIZE 2\n" + identity2(7), false, "LUT: ожидалось 8 строк цвета, найдено 7"},
        {identity2(3) + "LUT_3D_SIZE 2\n" + identity2(5), true, ""},
        {"LUT_1D_SIZE 4\n" + identity2(3) + "LUT_3D_SIZE 2\n" + identity2(5), true, ""},
        {identity2(), false, "LUT: ожидалось 0 строк цвета, найдено 8"},
        {"LUT_3D_SIZE 1\n", false, "LUT: недопустимый размер 1"},
        {"LUT_3D_SIZE 257\n", false, "LUT: недопустимый размер 257"},
        {"LUT_3D_SIZE x\n", false, "LUT: недопустимый размер 0"},
        {"LUT_1D_INPUT_RANGE 0 1\n", false, "LUT: не разобрана строка «LUT_1D_INPUT_RANGE 0 1»"},
        {"LUT_1D_SIZE 2\n 0 0 zero\n", false, "LUT: не разобрана строка « 0 0 zero»"},
        {"LUT_1D_SIZE 2\n0 0 0 extra\n1 1 1\n", true, ""},
    };
    for (const Case& c : cases) {
        // A fresh error string for each case lets the successful ones prove that no message is
        // written.
        Lut lut;
        std::string error;
        EXPECT_EQ(parseCubeLut(c.text, lut, error), c.ok) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Lut, LookupsOfIdentityDomainsAndOneDimension)
{
    Lut lut;
    std::string error;
    ASSERT_TRUE(parseCubeLut("LUT_3D_SIZE 2\n" + identity2(), lut, error));
    for (float v : {0.0F, 0.25F, 0.6F, 1.0F}) {
        float rgb[3] = {v, 1.0F - v, 0.5F};
        lut.apply(rgb);
        EXPECT_NEAR(rgb[0], v, 1e-6F);
        EXPECT_NEAR(rgb[1], 1.0F - v, 1e-6F);
        EXPECT_NEAR(rgb[2], 0.5F, 1e-6F);
    }
    // Input outside the domain is clamped to its ends, so 3 becomes 1 and −1 becomes 0.
    float above[3] = {3.0F, -1.0F, 2.0F};
    lut.apply(above);
    EXPECT_EQ(above[0], 1.0F);
    EXPECT_EQ(above[1], 0.0F);
    // With equal domain ends the width is zero, yet the result must stay finite: inputs 0.00001
    // either side of 0.5 land at opposite ends of the table.
    ASSERT_TRUE(parseCubeLut("DOMAIN_MIN 0.5 0.5 0.5\nDOMAIN_MAX 0.5 0.5 0.5\nLUT_3D_SIZE 2\n" + identity2(), lut, error));
    float pushed[3] = {0.50001F, 0.49999F, 0.5F};
    lut.apply(pushed);
    EXPECT_NEAR(pushed[0], 1.0F, 1e-3F);
    EXPECT_NEAR(pushed[1], 0.0F, 1e-3F);
    // The same Lut is parsed into again, so the earlier domain must be gone. Halfway between the
    // rows, red is 1 and green 1.5; table values above 1 come out unclamped.
    ASSERT_TRUE(parseCubeLut("LUT_1D_SIZE 2\n0 0 0\n2 3 4\n", lut, error));
    float one[3] = {0.5F, 0.5F, 1.0F};
    lut.apply(one);
    EXPECT_FLOAT_EQ(one[0], 1.0F);
    EXPECT_FLOAT_EQ(one[1], 1.5F);
    EXPECT_FLOAT_EQ(one[2], 4.0F);
    // A Lut without a table leaves colours as they are, even outside 0..1.
    Lut none;
    float untouched[3] = {0.3F, 2.0F, -1.0F};
    none.apply(untouched);
    EXPECT_EQ(untouched[1], 2.0F);
}

TEST(Lut, LoadsThroughReaderOrFileAndReportsMissingFile)
{
    Lut lut;
    std::string error;
    EXPECT_FALSE(loadLut("/nonexistent/look.cube", {}, lut, error));
    EXPECT_EQ(error, "LUT «/nonexistent/look.cube» не прочитан");
    const TempFolder folder;
    const std::string path = folder.file("qor_lut_тест.cube");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadLut opens it.
    std::ofstream(path) << "LUT_3D_SIZE 2\n" << identity2();
    EXPECT_TRUE(loadLut(path, {}, lut, error));
    // A given reader stands in for the disk, so the path need not exist. Its 1D table also differs
    // in kind from the 3D one loaded before, which shows that lut was really replaced.
    const FileReader reader = [](const std::string&, std::vector<std::uint8_t>& bytes) {
        const std::string text = "LUT_1D_SIZE 2\n0 0 0\n1 1 1\n";
        bytes.assign(text.begin(), text.end());
        return true;
    };
    EXPECT_TRUE(loadLut("anything", reader, lut, error));
    EXPECT_FALSE(lut.is3D);
}

TEST(Lut, FfmpegTrilinearAgreesWithinOneStep)
{
    const TempFolder folder;
    const std::filesystem::path dir = folder.path();
    std::ofstream((dir / "bent.cube").string()) << bentCube();
    constexpr int kSide = 8;
    std::string ppm = "P6\n" + std::to_string(kSide * kSide) + " " + std::to_string(kSide) + "\n255\n";
    std::vector<std::uint8_t> in;
    // The steps are 0, 36, 72, 109 and so on up to 255, while the table's nodes lie at 0, 127.5
    // and 255, so most pixels need real interpolation.
    for (int b = 0; b < kSide; ++b)
        for (int g = 0; g < kSide; ++g)
            for (int r = 0; r < kSide; ++r)
                for (int v : {r, g, b}) in.push_back(static_cast<std::uint8_t>(v * 255 / (kSide - 1)));
    std::ofstream((dir / "in.ppm").string(), std::ios::binary) << ppm << std::string(in.begin(), in.end());
    // Running inside the folder lets the filter take a bare file name, with no path characters to
    // escape in its option string.
    const test::ToolRun run = test::runTool("cd " + dir.string() +
                                            " && ffmpeg -v error -y -i in.ppm -vf lut3d=file=bent.cube:interp=trilinear "
                                            "-f rawvideo -pix_fmt rgb24 out.raw");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream outFile((dir / "out.raw").string(), std::ios::binary);
    const std::vector<char> out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(out.size(), in.size());
    Lut lut;
    std::string error;
    ASSERT_TRUE(parseCubeLut(bentCube(), lut, error));
    for (std::size_t p = 0; p < in.size(); p += 3) {
        float rgb[3] = {in[p] / 255.0F, in[p + 1] / 255.0F, in[p + 2] / 255.0F};
        lut.apply(rgb);
        // Plain char may be signed, so without the cast a byte of 200 would compare as −56. One
        // step of tolerance covers the rounding to 8 bits.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgb[c] * 255.0F, static_cast<unsigned char>(out[p + c]), 1.0F) << p << " " << c;
    }
    std::filesystem::remove_all(dir);
}
