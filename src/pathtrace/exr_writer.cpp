// The OpenEXR file layout this program writes: magic, version 2, eight header attributes, the
// offset table and one block per scan line with its B, G and R values, little-endian.

#include "pathtrace/exr_writer.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/translation.h"
#include "base/user_file.h"

namespace qor::pathtrace {
namespace {

// Builds the whole file in memory and passes it to writeUserFile in one piece. put and attribute
// append raw bytes to the same string, so the order of calls is the file layout. The header has to
// be complete before the offset table is computed, because the offsets start from the string's
// size at that point.
template <typename T>
void put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the targets are little-endian, as the format is
    out.append(bytes, sizeof(T));
}

void attribute(std::string& out, std::string_view name, std::string_view type, std::int32_t size)
{
    out.append(name);
    out.push_back('\0');
    out.append(type);
    out.push_back('\0');
    put(out, size);
}

void header(std::string& out, int width, int height)
{
    put<std::int32_t>(out, 20000630);
    put<std::int32_t>(out, 2);
    // Each channel takes 18 bytes: a two-byte name and four 4-byte values. Three of them and the
    // closing null make 55; another channel changes this size.
    attribute(out, "channels", "chlist", 55);
    for (const char* channel : {"B", "G", "R"}) {
        out.append(channel);
        out.push_back('\0');
        // Pixel type 2 is 32-bit float; the two ones further down are the x and y sampling.
        put<std::int32_t>(out, 2);
        put<std::uint32_t>(out, 0);  // pLinear and three reserved bytes
        put<std::int32_t>(out, 1);
        put<std::int32_t>(out, 1);
    }
    out.push_back('\0');
    attribute(out, "compression", "compression", 1);
    out.push_back('\0');
    for (const char* window : {"dataWindow", "displayWindow"}) {
        attribute(out, window, "box2i", 16);
        // Window corners are inclusive, hence the − 1.
        for (std::int32_t v : {0, 0, width - 1, height - 1}) put(out, v);
    }
    attribute(out, "lineOrder", "lineOrder", 1);
    out.push_back('\0');
    attribute(out, "pixelAspectRatio", "float", 4);
    put(out, 1.0F);
    attribute(out, "screenWindowCenter", "v2f", 8);
    put(out, 0.0F);
    put(out, 0.0F);
    attribute(out, "screenWindowWidth", "float", 4);
    put(out, 1.0F);
    out.push_back('\0');
}

}  // namespace

bool writeExr(const std::string& path, const std::vector<float>& rgb, int width, int height, std::string& error)
{
    if (width < 1 || height < 1 || rgb.size() < 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = tr("Нет кадра для записи");
        return false;
    }
    std::string file;
    header(file, width, height);
    // Three floats per pixel plus the row number and data size: a width of 100 gives 1208 bytes.
    const std::uint64_t block = 12ULL * static_cast<std::uint64_t>(width) + 8;
    // Offsets count from the start of the file, so the first block lies past the table's 8 bytes
    // per row.
    const std::uint64_t first = file.size() + 8ULL * static_cast<std::uint64_t>(height);
    for (int y = 0; y < height; ++y) put<std::uint64_t>(file, first + block * static_cast<std::uint64_t>(y));
    file.reserve(first + block * static_cast<std::uint64_t>(height));
    for (int y = 0; y < height; ++y) {
        put<std::int32_t>(file, y);
        put<std::int32_t>(file, 12 * width);
        const float* row = rgb.data() + 3 * static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // A row is stored by channel, all B, then G, then R, matching the channel list, while the
        // source is interleaved.
        for (int c = 2; c >= 0; --c)
            for (int x = 0; x < width; ++x) put(file, row[3 * x + c]);
    }
    return writeUserFile(path, file, error);
}

}  // namespace qor::pathtrace
