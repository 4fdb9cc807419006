// The PNG codec: written files held against pngcheck and read back, every row filter and colour
// type read from files ImageMagick and OptiPNG encoded (against ImageMagick's own decoding), the
// refused kinds and sizes, the chunk walk, and the metallic-roughness picture.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "scene/data_file.h"
#include "scene/png_check.h"
#include "scene/picture/png_codec.h"

namespace qor::scene {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t be32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The type and data of each chunk of a well-formed file.
std::vector<std::pair<std::string, Bytes>> chunks(const Bytes& png)
{
    std::vector<std::pair<std::string, Bytes>> out;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(png, at);
        out.emplace_back(std::string(png.begin() + at + 4, png.begin() + at + 8),
                         Bytes(png.begin() + at + 8, png.begin() + at + 8 + length));
        at += length + 12;
    }
    return out;
}

Bytes randomRgb(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes out(static_cast<std::size_t>(width) * height * 3);
    for (auto& b : out) b = random() & 0xFF;
    return out;
}

struct Channel {
    bool ok = false;
    int width = 0;
    int height = 0;
    Bytes bytes;
};

Channel channelOf(const Bytes& png, int channel)
{
    Channel c;
    c.ok = readPngChannel(png, c.width, c.height, c.bytes, channel);
    return c;
}

TEST(PngCodec, OnePixelNormalPicture)
{
    const Bytes png = test::writtenPng(1, 1, {128, 128, 255});
    EXPECT_TRUE(test::passesPngcheck(png));
    const auto parts = chunks(png);
    ASSERT_EQ(parts.size(), 3U);
    EXPECT_EQ(parts[0].first, "IHDR");
    EXPECT_EQ(parts[0].second, (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0}));
    EXPECT_EQ(parts[1].first, "IDAT");
    Bytes raw(16);
    uLongf length = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &length, parts[1].second.data(), parts[1].second.size()), Z_OK);
    raw.resize(length);
    EXPECT_EQ(raw, (Bytes{0, 128, 128, 255}));
    EXPECT_EQ(parts[2].first, "IEND");
    // The IEND chunk with its well-known CRC.
    EXPECT_EQ(Bytes(png.end() - 12, png.end()), (Bytes{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PngCodec, WrittenPicturesReadBackPerChannel)
{
    for (const auto& [width, height] : {std::pair{37, 23}, std::pair{1, 9}, std::pair{300, 2}}) {
        const Bytes rgb = randomRgb(width, height, width);
        const Bytes png = test::writtenPng(width, height, rgb);
        EXPECT_TRUE(test::passesPngcheck(png));
        for (int channel = 0; channel < 4; ++channel) {
            const Channel read = channelOf(png, channel);
            ASSERT_TRUE(read.ok);
            EXPECT_EQ(read.width, width);
            EXPECT_EQ(read.height, height);
            ASSERT_EQ(read.bytes.size(), rgb.size() / 3);
            // A channel past the picture's last gives its last, blue.
            const int pick = std::min(channel, 2);
            for (std::size_t i = 0; i < read.bytes.size(); ++i) ASSERT_EQ(read.bytes[i], rgb[i * 3 + pick]) << i;
        }
    }
}

// PNG has no picture without pixels: a side of 0 (or less) is refused with the reason and nothing
// written, and a file that claims one is not read.
TEST(PngCodec, SidesBelowOneAreRefusedAndShortInputIsWrittenBlack)
{
    for (const auto& [width, height] : {std::pair{4, 0}, std::pair{0, 3}, std::pair{0, 0}, std::pair{-2, 2}}) {
        Bytes png{1, 2};
        std::string error;
        EXPECT_FALSE(writePng(width, height, {}, png, error)) << width << " × " << height;
        EXPECT_EQ(error, "PNG: ширина и высота картинки должны быть не меньше 1 пикселя");
        EXPECT_TRUE(png.empty());
    }
    Bytes zeroWide = test::writtenPng(1, 3, {});
    zeroWide[19] = 0;  // the last byte of the header's width
    EXPECT_FALSE(channelOf(zeroWide, 0).ok);
    // Pixels the given bytes lack are written black rather than read from past their end.
    EXPECT_EQ(channelOf(test::writtenPng(2, 2, {1, 2, 3, 4}), 0).bytes, (Bytes{1, 4, 0, 0}));
    Bytes number;
    appendBe32(number, 0x01020304U);
    EXPECT_EQ(number, (Bytes{1, 2, 3, 4}));
}

TEST(PngCodec, ReadsEveryFilterAndColourTypeAsImageMagickDoes)
{
    // Each file's channels against the tool's RGBA dump: grey is R, grey-alpha's second channel A.
    const struct {
        const char* name;
        std::vector<int> dumpOfChannel;
    } cases[] = {{"filter_0", {0, 1, 2}}, {"filter_1", {0, 1, 2}}, {"filter_2", {0, 1, 2}},
                 {"filter_3", {0, 1, 2}}, {"filter_4", {0, 1, 2}}, {"grey", {0}},
                 {"grey_alpha", {0, 3}},  {"rgba", {0, 1, 2, 3}}};
    for (const auto& c : cases) {
        const Bytes png = test::dataFile(std::string("pictures/") + c.name + ".png");
        const Bytes dump = test::dataFile(std::string("pictures/") + c.name + ".rgba");
        ASSERT_EQ(dump.size(), 23U * 17 * 4) << c.name;
        for (int channel = 0; channel < 6; ++channel) {
            const Channel read = channelOf(png, channel);
            ASSERT_TRUE(read.ok) << c.name;
            ASSERT_EQ(read.width, 23);
            ASSERT_EQ(read.height, 17);
            const int dumped = c.dumpOfChannel[std::min<std::size_t>(channel, c.dumpOfChannel.size() - 1)];
            Bytes expected;
            for (std::size_t i = 0; i < dump.size(); i += 4) expected.push_back(dump[i + dumped]);
            EXPECT_EQ(read.bytes, expected) << c.name << " channel " << channel;
        }
    }
}

TEST(PngCodec, RefusesWhatItDoesNotRead)
{
    for (const char* name : {"palette", "deep", "interlaced"})
        EXPECT_FALSE(channelOf(test::dataFile(std::string("pictures/") + name + ".png"), 0).ok) << name;
    // The side limit: 16384 pixels wide is read, 16385 is not.
    EXPECT_TRUE(channelOf(test::writtenPng(16384, 1, Bytes(16384 * 3, 9)), 0).ok);
    EXPECT_FALSE(channelOf(test::writtenPng(16385, 1, Bytes(16385 * 3, 9)), 0).ok);
    EXPECT_FALSE(channelOf(test::writtenPng(1, 16385, Bytes(16385 * 3, 9)), 0).ok);
    // Too short, or not a PNG.
    const Bytes good = test::writtenPng(2, 2, randomRgb(2, 2, 1));
    EXPECT_FALSE(channelOf(Bytes(good.begin(), good.begin() + 32), 0).ok);
    Bytes foreign = good;
    foreign[1] = 'J';
    EXPECT_FALSE(channelOf(foreign, 0).ok);
}

// The signature and the given chunks.
Bytes fileOf(const std::vector<std::pair<std::string, Bytes>>& parts)
{
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const auto& [type, data] : parts) appendPngChunk(out, type, data);
    return out;
}

TEST(PngCodec, ChunkWalk)
{
    const Bytes rgb = randomRgb(5, 4, 2);
    const auto parts = chunks(test::writtenPng(5, 4, rgb));
    // IDAT split in three after a text chunk: read as one stream.
    const Bytes& stream = parts[1].second;
    const Bytes first(stream.begin(), stream.begin() + 3);
    const Bytes second(stream.begin() + 3, stream.begin() + 10);
    const Bytes third(stream.begin() + 10, stream.end());
    const Bytes text{'T', 'i', 't', 'l', 'e', 0, 'x'};
    const Bytes split = fileOf({parts[0], {"tEXt", text}, {"IDAT", first}, {"IDAT", second}, {"IDAT", third},
                                {"IEND", {}}});
    EXPECT_TRUE(test::passesPngcheck(split));
    const Channel read = channelOf(split, 1);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes[4], rgb[4 * 3 + 1]);
    // Nothing after IEND is looked at.
    Bytes trailing = fileOf({parts[0], parts[1], {"IEND", {}}});
    trailing.insert(trailing.end(), {0, 0, 0, 99, 'I', 'D', 'A', 'T'});
    EXPECT_TRUE(channelOf(trailing, 0).ok);
    // A chunk running past the end fails the read even after all picture data was seen.
    Bytes overrun = fileOf({parts[0], parts[1]});
    overrun.insert(overrun.end(), {0, 0, 0, 40, 't', 'E', 'X', 't', 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(channelOf(overrun, 0).ok);
    // No header, a short header, a truncated or damaged stream, a header promising more rows.
    EXPECT_FALSE(channelOf(fileOf({parts[1], {"IEND", {}}, {"IEND", {}}}), 0).ok);
    Bytes shortHeader(parts[0].second.begin(), parts[0].second.begin() + 12);
    EXPECT_FALSE(channelOf(fileOf({{"IHDR", shortHeader}, parts[1], {"IEND", {}}}), 0).ok);
    EXPECT_FALSE(channelOf(fileOf({parts[0], {"IDAT", Bytes(stream.begin(), stream.end() - 5)}, {"IEND", {}}}), 0).ok);
    Bytes damaged = stream;
    damaged[damaged.size() / 2] ^= 0xFF;
    EXPECT_FALSE(channelOf(fileOf({parts[0], {"IDAT", damaged}, {"IEND", {}}}), 0).ok);
    Bytes taller = parts[0].second;
    taller[7] = 5;
    EXPECT_FALSE(channelOf(fileOf({{"IHDR", taller}, parts[1], {"IEND", {}}}), 0).ok);
    // The largest RGBA picture declared over a few bytes of data is refused without inflating.
    Bytes huge = parts[0].second;
    huge[0] = huge[1] = huge[3] = huge[4] = huge[5] = huge[7] = 0;
    huge[2] = huge[6] = 0x40;
    huge[9] = 6;
    EXPECT_FALSE(channelOf(fileOf({{"IHDR", huge}, parts[1], {"IEND", {}}}), 0).ok);
}

TEST(PngCodec, FiltersOnTheFirstRowAndUnknownFilters)
{
    // Two rows of two RGB pixels; rows given raw with filter bytes, bytes per pixel 3.
    const struct {
        Bytes rows;
        Bytes expected;
    } cases[] = {
        {{1, 10, 20, 30, 5, 5, 5, 2, 1, 1, 1, 1, 1, 1}, {10, 20, 30, 15, 25, 35, 11, 21, 31, 16, 26, 36}},
        {{2, 10, 20, 30, 5, 5, 5, 3, 2, 2, 2, 2, 2, 2}, {10, 20, 30, 5, 5, 5, 7, 12, 17, 8, 10, 13}},
        {{4, 10, 20, 30, 5, 5, 5, 4, 1, 1, 1, 1, 1, 1}, {10, 20, 30, 15, 25, 35, 11, 21, 31, 16, 26, 36}},
        {{3, 10, 20, 30, 4, 4, 4, 9, 1, 2, 3, 4, 5, 6}, {10, 20, 30, 9, 14, 19, 1, 2, 3, 4, 5, 6}},
        {{1, 250, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {250, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Bytes rows = c.rows;
        unfilterPng(rows, 2, 6, 3);
        const Bytes pixels{rows.begin() + 1, rows.begin() + 7};
        Bytes all = pixels;
        all.insert(all.end(), rows.begin() + 8, rows.end());
        EXPECT_EQ(all, c.expected);
    }
}

TEST(PngCodec, PaethPicksTheNearestNeighbour)
{
    const struct {
        std::uint8_t left, up, upLeft, expected;
    } cases[] = {{10, 20, 15, 15}, {10, 20, 10, 20}, {10, 20, 20, 10}, {0, 0, 0, 0}, {50, 50, 60, 50},
                 {200, 100, 0, 200}, {100, 200, 255, 100}, {30, 40, 35, 35}};
    for (const auto& c : cases) EXPECT_EQ(paeth(c.left, c.up, c.upLeft), c.expected) << int(c.left) << " " << int(c.up) << " " << int(c.upLeft);
}

TEST(PngCodec, MetallicRoughnessKeepsRoughnessInGreen)
{
    const Bytes grey = test::dataFile("pictures/grey.png");
    const Bytes dump = test::dataFile("pictures/grey.rgba");
    const Bytes png = metallicRoughnessPng(grey);
    EXPECT_TRUE(test::passesPngcheck(png));
    const Channel red = channelOf(png, 0);
    const Channel green = channelOf(png, 1);
    const Channel blue = channelOf(png, 2);
    ASSERT_TRUE(red.ok && green.ok && blue.ok);
    EXPECT_EQ(green.width, 23);
    for (std::size_t i = 0; i < green.bytes.size(); ++i) {
        EXPECT_EQ(red.bytes[i], 255);
        EXPECT_EQ(green.bytes[i], dump[i * 4]);
        EXPECT_EQ(blue.bytes[i], 0);
    }
    EXPECT_TRUE(metallicRoughnessPng(test::dataFile("pictures/palette.png")).empty());
    EXPECT_TRUE(metallicRoughnessPng(Bytes(100, 1)).empty());
}

}  // namespace
}  // namespace qor::scene
