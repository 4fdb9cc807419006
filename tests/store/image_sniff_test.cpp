/*
 * The tests build the first bytes of PNG, JPEG and WebP images by hand and check the type and size
 * that sniffImage reads from them, or the error it gives. The images carry no picture data, so a
 * result can come only from the headers. The last test hands the same PNG and JPEG bytes to the
 * file tool, which checks the builders against an independent reader.
 */
#include "store/image_sniff.h"

#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "tool_runner.h"

namespace qor::store {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the signature and the IHDR chunk, whose length 13 is two 4-byte sizes and five single
// bytes. The sizes go in with the high byte first: 640 becomes 00 00 02 80. The CRC is left as
// zeros, not computed.
Bytes pngHeader(std::uint32_t width, std::uint32_t height)
{
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    for (const std::uint8_t tail : {8, 2, 0, 0, 0, 0, 0, 0, 0}) b.push_back(tail);  // depth, colour, CRC
    return b;
}

// A JPEG start with a JFIF segment, optionally a Huffman table segment, then a frame marker.
Bytes jpeg(std::uint8_t frameMarker, int width, int height, bool huffmanFirst = false)
{
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    if (huffmanFirst) {
        // Its body holds a byte pattern that would read as a frame marker if it were not skipped.
        b.insert(b.end(), {0xFF, 0xC4, 0x00, 0x0A, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x01, 0x00});
    }
    // The frame segment stores height before width, high byte first. Its length 0x11 is 17: 2
    // bytes of length, 1 of precision, 4 of size, 1 component count and 3 × 3 component bytes.
    b.insert(b.end(), {0xFF, frameMarker, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(height >> 8),
                       static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                       static_cast<std::uint8_t>(width), 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xD9});
    return b;
}

TEST(SniffImage, RecognisesTypesAndSizes)
{
    const struct {
        const char* label;
        Bytes bytes;
        const char* mime;
        int width;
        int height;
    } cases[] = {
        {"png", pngHeader(640, 480), "image/png", 640, 480},
        {"baseline jpeg", jpeg(0xC0, 320, 200), "image/jpeg", 320, 200},
        {"progressive jpeg", jpeg(0xC2, 1024, 768), "image/jpeg", 1024, 768},
        {"huffman table first", jpeg(0xC0, 33, 44, true), "image/jpeg", 33, 44},
    };
    for (const auto& c : cases) {
        ImageInfo info;
        std::string error;
        EXPECT_TRUE(sniffImage(c.bytes, info, error)) << c.label;
        EXPECT_EQ(info.mime, c.mime) << c.label;
        EXPECT_EQ(info.width, c.width) << c.label;
        EXPECT_EQ(info.height, c.height) << c.label;
    }
}

TEST(SniffImage, WebPForms)
{
    Bytes lossless = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'};
    lossless.resize(30, 0);
    // Width less one sits in the low 14 bits and height less one in the next 14. From 0xFFFFF that
    // is 0x3FFF, or 16383, giving 16384, and 0x3F, or 63, giving 64.
    lossless[21] = 0xFF;  // the 32-bit value 0xFFFFF
    lossless[22] = 0xFF;
    lossless[23] = 0x0F;
    ImageInfo info;
    std::string error;
    EXPECT_TRUE(sniffImage(lossless, info, error));
    EXPECT_EQ(info.mime, "image/webp");
    EXPECT_EQ(info.width, 16384);
    EXPECT_EQ(info.height, 64);

    Bytes lossy = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '};
    lossy.resize(30, 0);
    // The sizes are 14-bit values with the low byte first. The top two bits of 0xC280 are not part
    // of the width and must be masked off, which leaves 0x0280.
    lossy[26] = 0x80;  // 0xC280 masked: 640
    lossy[27] = 0xC2;
    lossy[28] = 0xE0;  // 480
    lossy[29] = 0x01;
    EXPECT_TRUE(sniffImage(lossy, info, error));
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
}

// A PNG with an unusable size is refused without a message, so the error text set beforehand must
// survive. A width of 2^31 is one more than a 32-bit int can hold.
TEST(SniffImage, Failures)
{
    const std::string unknown = "Формат изображения не распознан (нужен PNG или JPEG)";
    const struct {
        const char* label;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"three bytes", {0x89, 'P', 'N'}, unknown},
        {"text", {'h', 'e', 'l', 'l', 'o'}, unknown},
        {"short jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0, 0, 0}, "JPEG повреждён: не найден размер изображения"},
        {"png of zero width", pngHeader(0, 10), "untouched"},
        {"png of 2^31", pngHeader(0x80000000u, 10), "untouched"},
    };
    for (const auto& c : cases) {
        ImageInfo info;
        std::string error = "untouched";
        EXPECT_FALSE(sniffImage(c.bytes, info, error)) << c.label;
        EXPECT_EQ(error, c.error) << c.label;
    }
}

TEST(SniffImage, AgreesWithTheFileTool)
{
    if (!haveTool("file")) GTEST_SKIP() << "file is not installed";
    TempFolder folder;
    const struct {
        const char* name;
        Bytes bytes;
        const char* printed;
    } cases[] = {
        {"a.png", pngHeader(640, 480), "640 x 480"},
        {"b.jpg", jpeg(0xC0, 320, 200), "320x200"},
    };
    for (const auto& c : cases) {
        // The string is built from iterators, so zero bytes in the header don't cut it short.
        folder.write(c.name, std::string(c.bytes.begin(), c.bytes.end()));
        const ToolResult run = runTool("file -b '" + folder.file(c.name) + "'");
        ASSERT_TRUE(run.ran);
        EXPECT_NE(run.output.find(c.printed), std::string::npos) << run.output;
        ImageInfo info;
        std::string error;
        ASSERT_TRUE(sniffImage(c.bytes, info, error));
        // The tool prints spaces around the x for PNG and none for JPEG; the first letter of the
        // file name picks the form.
        const std::string ours = std::to_string(info.width) + (c.name[0] == 'a' ? " x " : "x") +
                                 std::to_string(info.height);
        EXPECT_EQ(ours, c.printed);
    }
}

}  // namespace
}  // namespace qor::store
