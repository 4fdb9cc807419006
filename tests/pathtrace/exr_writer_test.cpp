// OpenEXR files: the byte layout, the messages, the old file kept when a write fails, and
// exrheader and oiiotool reading back what was written, NaN and infinities included.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/file_size_limit.h"
#include "pathtrace/exr_writer.h"
#include "pathtrace/tool_run.h"
#include "temp_folder.h"

using namespace qor::pathtrace;

namespace {

// Writes small float pictures as OpenEXR files and checks them at three levels: raw bytes at
// computed offsets, error messages with the state of the disk afterwards, and the output of two
// external tools. The expected offsets follow one layout: a 313-byte header for these pictures, a
// table of 8-byte row offsets, then each row as its number, its data size and its channels in the
// order B, G, R. Files go to one temporary folder shared by the whole run, so each test uses names
// of its own.
std::vector<std::uint8_t> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
T at(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    T v;
    // Copied rather than cast, because offsets such as 313 are not aligned for the types read. The
    // bytes are taken in the host's order, and the caller must keep offset + sizeof v within the
    // file.
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// A file in this program's own folder, so that two runs at once never write over each other's.
std::string tempPath(const std::string& name)
{
    // Created on the first call and kept until the program ends, so the same name gives the same
    // path throughout a test.
    static const TempFolder folder("qor_exr_");
    return folder.file(name);
}

}  // namespace

TEST(ExrWriter, LayoutOfSmallPictures)
{
    const std::string one = tempPath("qor_exr_one.exr");
    std::string error;
    ASSERT_TRUE(writeExr(one, {0.5F, 0.25F, 2.0F}, 1, 1, error));
    const std::vector<std::uint8_t> a = readAll(one);
    // Header, one table entry, then the row: 4 bytes of row number, 4 of data size and 12 for
    // three floats.
    ASSERT_EQ(a.size(), 313U + 8U + 20U);
    EXPECT_EQ((std::vector<std::uint8_t>(a.begin(), a.begin() + 4)), (std::vector<std::uint8_t>{0x76, 0x2F, 0x31, 0x01}));
    EXPECT_EQ(at<std::uint64_t>(a, 313), 321U);
    EXPECT_EQ(at<std::int32_t>(a, 321), 0);
    EXPECT_EQ(at<std::int32_t>(a, 325), 12);
    EXPECT_EQ(at<float>(a, 329), 2.0F);  // B first
    EXPECT_EQ(at<float>(a, 337), 0.5F);
    const std::string two = tempPath("qor_exr_two.exr");
    ASSERT_TRUE(writeExr(two, std::vector<float>(6, 1.0F), 2, 1, error));
    // One row of two pixels: 313 + 8 + 8 + 24.
    EXPECT_EQ(readAll(two).size(), 353U);
    std::vector<float> rgb;
    for (int p = 0; p < 6; ++p) rgb.insert(rgb.end(), {1.0F, 2.0F, 3.0F});
    const std::string six = tempPath("qor_exr_six.exr");
    ASSERT_TRUE(writeExr(six, rgb, 3, 2, error));
    const std::vector<std::uint8_t> b = readAll(six);
    // The second table entry, 8 bytes after the first. Two entries take 16 bytes and the first row
    // 8 + 36 = 44, so row 1 starts at 373.
    const std::size_t line1 = at<std::uint64_t>(b, 321);
    EXPECT_EQ(line1, 313U + 16U + 44U);
    EXPECT_EQ(at<std::int32_t>(b, line1), 1);
    EXPECT_EQ(at<std::int32_t>(b, line1 + 4), 36);
    // Channels are stored one after another within the row, not pixel by pixel: three blues of 3,
    // three greens of 2, then three reds of 1.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(at<float>(b, line1 + 8 + 4 * k), static_cast<float>(3 - k / 3));
    for (const std::string& p : {one, two, six}) std::filesystem::remove(p);
}

TEST(ExrWriter, MessagesAndTheOldFileKept)
{
    std::string error;
    // A 2 × 2 picture needs 12 floats; with 11 the writer must refuse before it creates a file.
    EXPECT_FALSE(writeExr(tempPath("qor_exr_short.exr"), std::vector<float>(11, 0.0F), 2, 2, error));
    EXPECT_EQ(error, "Нет кадра для записи");
    EXPECT_FALSE(std::filesystem::exists(tempPath("qor_exr_short.exr")));
    EXPECT_FALSE(writeExr("/nonexistent/dir/a.exr", std::vector<float>(12, 0.0F), 2, 2, error));
    EXPECT_EQ(error, "Папка не найдена — «/nonexistent/dir/a.exr»");
    // A write that cannot finish (here: the file may grow to 64 bytes only) leaves the previous
    // photo whole and no partial file.
    const std::string kept = tempPath("qor_exr_kept.exr");
    ASSERT_TRUE(writeExr(kept, std::vector<float>(12, 1.0F), 2, 2, error));
    const std::vector<std::uint8_t> before = readAll(kept);
    {
        // The limit lasts for this block only, so the reads after it are not affected. At 64 bytes
        // not even the header fits.
        FileSizeLimit limit(64);
        EXPECT_FALSE(writeExr(kept, std::vector<float>(3 * 64 * 64, 5.0F), 64, 64, error));
    }
    EXPECT_EQ(error, "Файл слишком велик для этого диска — «" + kept + "»");
    EXPECT_EQ(readAll(kept), before);
    std::filesystem::remove(kept);
}

TEST(ExrWriter, IndependentReadersAgree)
{
    const std::string path = tempPath("qor_exr_check.exr");
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, infinity and minus infinity are the R, G and B of pixel (1, 0), so each channel carries
    // one special value.
    const std::vector<float> rgb = {0.25F, 1.5F, -2.0F, std::nanf(""), inf, -inf, 100.0F, 0.0F, 3.0F, 7.0F, 8.0F, 9.0F};
    std::string error;
    ASSERT_TRUE(writeExr(path, rgb, 2, 2, error));
    const test::ToolRun header = test::runTool("exrheader " + path);
    ASSERT_EQ(header.status, 0) << header.output;
    for (const char* text : {"B, 32-bit floating-point", "G, 32-bit floating-point", "R, 32-bit floating-point",
                             "compression (type compression): none", "dataWindow (type box2i): (0 0) - (1 1)"})
        EXPECT_NE(header.output.find(text), std::string::npos) << text << "\n" << header.output;
    const test::ToolRun dump = test::runTool("oiiotool --dumpdata " + path);
    ASSERT_EQ(dump.status, 0) << dump.output;
    // oiiotool 2.4 prints every infinity without its sign; the sign is checked in the bytes.
    for (const char* text : {"(0, 0): 0.250000000 1.500000000 -2.000000000", "(1, 0): nan inf inf",
                             "(0, 1): 100.000000000 0.000000000 3.000000000", "(1, 1): 7.000000000 8.000000000 9.000000000"})
        EXPECT_NE(dump.output.find(text), std::string::npos) << text << "\n" << dump.output;
    const std::vector<std::uint8_t> bytes = readAll(path);
    // Row 0 holds B, B, G, G, R, R after its 8 leading bytes, so the second pixel's blue is at +4
    // and its red at +20.
    const std::size_t row0 = at<std::uint64_t>(bytes, 313);
    EXPECT_EQ(at<float>(bytes, row0 + 8 + 4), -inf);  // B of pixel (1, 0)
    EXPECT_TRUE(std::isnan(at<float>(bytes, row0 + 8 + 20)));  // R of pixel (1, 0)
    std::filesystem::remove(path);
}
