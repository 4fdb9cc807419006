/*
 * Writes 8-bit RGB pictures as PNG and reads one channel back from 8-bit, non-interlaced grey or
 * RGB files, with or without alpha. Reading collects the header and the joined data in walkChunks,
 * checks the header limits, inflates to exactly the declared size, undoes the row filters in place
 * and only then picks the channel. Each step relies on the checks before it, so their order
 * matters. metallicRoughnessPng chains the reader and the writer.
 */
#include "scene/picture/png_codec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <zlib.h>

#include "base/translation.h"

namespace qor::scene {

namespace {

constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// With four channels a row is then at most 65536 bytes, so row sizes fit an int; the largest
// unpacked picture takes about 1 GB.
constexpr std::uint32_t maxPngSide = 16384;
// Deflate cannot expand a stream by more than this factor; a stream too short for the declared
// picture fails before its buffer is allocated.
constexpr std::size_t maxInflateRatio = 1032;

std::uint32_t readBe32(const std::uint8_t* p)
{
    // Widening before the shift matters: a byte of 128 or more shifted by 24 would not fit a
    // signed int.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// What the chunk walk gathers: the header fields and the joined IDAT data.
struct PngParts {
    // The defaults describe a picture the reader refuses (no size, no known colour type,
    // interlaced), so a file without a header chunk fails the later checks.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = -1;
    int interlace = 1;
    std::vector<std::uint8_t> stream;
};

// Fails only when a chunk claims to run past the end of the file. A missing IEND or a tail of
// under 12 bytes ends the walk normally, and judging what was gathered is left to the caller.
bool walkChunks(const std::vector<std::uint8_t>& png, PngParts& parts)
{
    // Skips the signature. The list must hold at least these 8 bytes, or the subtraction in the
    // loop condition would wrap.
    std::size_t pos = 8;
    while (png.size() - pos >= 12) {
        // In 64 bits, a length near 2^32 cannot wrap round and pass the test below. The 12 added
        // bytes are length, type and checksum, so a 13-byte header chunk takes 25.
        const std::uint64_t length = readBe32(png.data() + pos);
        const std::uint64_t next = pos + length + 12;
        if (next > png.size()) return false;
        const std::string_view type(reinterpret_cast<const char*>(png.data() + pos + 4), 4);
        const std::uint8_t* data = png.data() + pos + 8;
        // The last header byte read is data[12], hence at least 13 bytes.
        if (type == "IHDR" && length > 12) {
            parts.width = readBe32(data);
            parts.height = readBe32(data + 4);
            parts.bitDepth = data[8];
            parts.colourType = data[9];
            parts.interlace = data[12];
        } else if (type == "IDAT") {
            // A PNG may cut its compressed stream into chunks at any byte, so the pieces have to
            // be joined before inflating.
            parts.stream.insert(parts.stream.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        pos = static_cast<std::size_t>(next);
    }
    return true;
}

// Channels of the supported colour types, 0 for the others.
int channelCount(int colourType)
{
    switch (colourType) {
    case 0: return 1;
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
    }
}

bool inflateExact(const std::vector<std::uint8_t>& stream, std::size_t expected, std::vector<std::uint8_t>& out)
{
    // A declared 1032000 bytes needs a stream of at least 1000.
    if (expected / maxInflateRatio > stream.size()) return false;
    out.resize(expected);
    uLongf length = static_cast<uLongf>(expected);
    // uncompress sets length to the bytes really written. A stream that ends early still returns
    // Z_OK, so the second test catches it; one that is too long fails with an error code.
    return uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())) == Z_OK &&
           length == expected;
}

}  // namespace

void appendBe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendPngChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data)
{
    appendBe32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts after the length
    // field.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    appendBe32(out, static_cast<std::uint32_t>(crc));
}

bool writePng(int width, int height, const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& png,
              std::string& error)
{
    png.clear();
    if (width < 1 || height < 1) {
        error = tr("PNG: ширина и высота картинки должны быть не меньше 1 пикселя");
        return false;
    }
    // Each row is a filter byte 0 (none) and the row as it is; rows the given bytes lack stay black.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t rowCount = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> raw(rowCount * (rowBytes + 1), 0);
    for (std::size_t r = 0; r < rowCount && r * rowBytes < rgb.size(); ++r) {
        // The last row may be given only in part: for a width of 2 and 8 bytes of rgb, row 1
        // receives 2 bytes and the other 4 stay 0.
        const std::size_t n = std::min(rowBytes, rgb.size() - r * rowBytes);
        std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(r * rowBytes), n, raw.begin() + static_cast<std::ptrdiff_t>(r * (rowBytes + 1) + 1));
    }
    // compressBound gives the worst-case size; compress2 then replaces packedLength with the real
    // one, and the resize cuts off the unused tail.
    uLongf packedLength = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedLength);
    compress2(packed.data(), &packedLength, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedLength);

    std::vector<std::uint8_t> header;
    appendBe32(header, static_cast<std::uint32_t>(width));
    appendBe32(header, static_cast<std::uint32_t>(height));
    // 8 bits per channel, colour type 2 (RGB), standard compression and filter method, no
    // interlacing; with both sides this makes the 13 header bytes.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    png.assign(signature.begin(), signature.end());
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", packed);
    appendPngChunk(png, "IEND", {});
    return true;
}

bool readPngChannel(const std::vector<std::uint8_t>& png, int& width, int& height, std::vector<std::uint8_t>& out,
                    int channel)
{
    // 33 bytes is the signature plus a complete header chunk (8 + 25), and walkChunks relies on
    // there being more than 8.
    if (png.size() <= 32 || !std::equal(signature.begin(), signature.end(), png.begin())) return false;
    PngParts parts;
    if (!walkChunks(png, parts)) return false;
    const int channels = channelCount(parts.colourType);
    if (parts.bitDepth != 8 || channels == 0 || parts.interlace != 0 || parts.width < 1 ||
        parts.width > maxPngSide || parts.height < 1 || parts.height > maxPngSide)
        return false;
    const int rowBytes = channels * static_cast<int>(parts.width);
    std::vector<std::uint8_t> rows;
    try {
        // Each row has one filter byte in front: 100 × 50 in RGB needs 50 × 301 = 15050 bytes. A
        // size that passes the ratio test may still exceed the memory available, which counts as a
        // failed read. The output arguments are untouched up to here.
        if (!inflateExact(parts.stream, static_cast<std::size_t>(parts.height) * (rowBytes + 1), rows)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    unfilterPng(rows, static_cast<int>(parts.height), rowBytes, channels);
    // A channel the picture lacks falls back to its last one: asking for 3 gives blue in an RGB
    // picture and grey in a one-channel picture.
    const int pick = std::clamp(channel, 0, channels - 1);
    out.resize(static_cast<std::size_t>(parts.width) * parts.height);
    for (std::uint32_t r = 0; r < parts.height; ++r) {
        const std::uint8_t* row = rows.data() + static_cast<std::size_t>(r) * (rowBytes + 1) + 1;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(r) * parts.width;
        for (std::uint32_t x = 0; x < parts.width; ++x) dst[x] = row[x * channels + pick];
    }
    width = static_cast<int>(parts.width);
    height = static_cast<int>(parts.height);
    return true;
}

std::uint8_t paeth(std::uint8_t left, std::uint8_t up, std::uint8_t upLeft)
{
    // Computed in int, as the estimate can leave 0..255. For left 50, up 80 and upLeft 60 it is
    // 70, at distances 20, 10 and 10. Ties go to left, then up, as the format demands, so up is
    // returned.
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left);
    const int pb = std::abs(p - up);
    const int pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upLeft;
}

void unfilterPng(std::vector<std::uint8_t>& rows, int height, int rowBytes, int bytesPerPixel)
{
    const std::size_t stride = static_cast<std::size_t>(rowBytes) + 1;
    for (int r = 0; r < height; ++r) {
        std::uint8_t* row = rows.data() + r * stride + 1;
        const std::uint8_t* prev = r > 0 ? row - stride : nullptr;
        const int filter = row[-1];
        // Must run from left to right and from the top row down: left, up and upLeft have to be
        // restored bytes, not filtered ones. Left is the same channel of the previous pixel, and
        // neighbours outside the picture count as 0.
        for (int i = 0; i < rowBytes; ++i) {
            const int left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
            const int up = prev ? prev[i] : 0;
            const int upLeft = prev && i >= bytesPerPixel ? prev[i - bytesPerPixel] : 0;
            int add = 0;
            switch (filter) {
            case 1: add = left; break;
            case 2: add = up; break;
            case 3: add = (left + up) / 2; break;
            case 4: add = paeth(static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(up),
                                static_cast<std::uint8_t>(upLeft));
                break;
            default: break;
            }
            // The sum wraps modulo 256, as the format defines it: 200 + 100 gives 44. Filter 0 and
            // unknown filter numbers add nothing.
            row[i] = static_cast<std::uint8_t>(row[i] + add);
        }
    }
}

// Puts the first channel of the picture into green, with red fixed at 255 and blue at 0. Input
// that readPngChannel refuses gives an empty list.
std::vector<std::uint8_t> metallicRoughnessPng(const std::vector<std::uint8_t>& png)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;
    if (!readPngChannel(png, width, height, grey, 0)) return {};
    std::vector<std::uint8_t> rgb(grey.size() * 3);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        rgb[i * 3] = 255;
        rgb[i * 3 + 1] = grey[i];
        rgb[i * 3 + 2] = 0;
    }
    // The read picture has sides of 1 and more, which the writer takes.
    std::vector<std::uint8_t> out;
    std::string ignored;
    writePng(width, height, rgb, out, ignored);
    return out;
}

}  // namespace qor::scene
