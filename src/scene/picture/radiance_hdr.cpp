#include "scene/picture/radiance_hdr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/content_files.h"
#include "base/translation.h"

namespace qor::scene {

namespace {

constexpr int maxHdrWidth = 32768;
constexpr int maxHdrHeight = 16384;

bool fail(std::string& error, std::string_view message)
{
    error = tr(message);
    return false;
}

// The words of a line split at white space.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool parseInt(std::string_view text, int& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "-Y height +X width" within the supported sizes.
bool parseResolution(const std::string& line, int& width, int& height)
{
    const auto w = words(line);
    return w.size() == 4 && w[0] == "-Y" && w[2] == "+X" && parseInt(w[1], height) && parseInt(w[3], width) &&
           width >= 1 && width <= maxHdrWidth && height >= 1 && height <= maxHdrHeight;
}

// One channel of a new run-length scanline into every fourth byte of the scanline.
bool readRunLengthChannel(const std::vector<std::uint8_t>& data, std::size_t& cursor, int width, std::uint8_t* out,
                          std::string& error)
{
    int filled = 0;
    while (filled < width) {
        if (cursor >= data.size()) return fail(error, "HDRI: файл обрывается");
        const int n = data[cursor++];
        const bool run = n > 128;
        const int count = run ? n - 128 : n;
        const std::size_t needed = run ? 1 : static_cast<std::size_t>(count);
        if (count == 0 || filled + count > width || data.size() - cursor < needed)
            return fail(error, "HDRI: повреждённые данные");
        for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(filled + i) * 4] = data[cursor + (run ? 0 : i)];
        cursor += needed;
        filled += count;
    }
    return true;
}

// Radiance's shared exponent: 2^(e − 136) for e ≠ 0, the factor of each 8-bit mantissa.
const std::array<float, 256>& exponentFactors()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int e = 1; e < 256; ++e) t[e] = std::ldexp(1.0F, e - 136);
        return t;
    }();
    return table;
}

// The most rows that bytes of scanline data can hold: a run-length row takes at least its mark and
// one run of up to 127 pixels per 2 bytes in each channel, a flat row 4 bytes a pixel.
std::size_t rowsAtMost(std::size_t bytes, int width, int height)
{
    const bool runLength = width >= 8 && width <= 32767;
    const std::size_t smallestRow = runLength ? 4 + 8 * ((static_cast<std::size_t>(width) + 126) / 127)
                                              : static_cast<std::size_t>(width) * 4;
    return std::min(static_cast<std::size_t>(height), bytes / smallestRow);
}

void appendRow(const std::vector<std::uint8_t>& scanline, int width, std::vector<float>& pixels)
{
    const auto& factor = exponentFactors();
    const std::size_t start = pixels.size();
    pixels.resize(start + static_cast<std::size_t>(width) * 3);
    float* out = pixels.data() + start;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = scanline.data() + static_cast<std::size_t>(x) * 4;
        const float f = factor[p[3]];
        for (int k = 0; k < 3; ++k) out[x * 3 + k] = static_cast<float>(p[k]) * f;
    }
}

}  // namespace

namespace detail {

std::string readLine(const std::vector<std::uint8_t>& data, std::size_t& cursor)
{
    const std::size_t start = std::min(cursor, data.size());
    const auto begin = data.begin() + static_cast<std::ptrdiff_t>(start);
    const auto end = std::find(begin, data.end(), std::uint8_t{'\n'});
    cursor = end == data.end() ? data.size() : static_cast<std::size_t>(end - data.begin()) + 1;
    return {begin, end};
}

}  // namespace detail

bool readHdrScanline(const std::vector<std::uint8_t>& data, std::size_t& cursor, int width,
                     std::vector<std::uint8_t>& scanline, std::string& error)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    scanline.resize(bytes);
    const std::size_t left = cursor < data.size() ? data.size() - cursor : 0;
    const bool runLength = left >= 4 && data[cursor] == 2 && data[cursor + 1] == 2 &&
                           ((data[cursor + 2] << 8) | data[cursor + 3]) == width && width >= 8 && width <= 32767;
    if (runLength) {
        cursor += 4;
        for (int channel = 0; channel < 4; ++channel)
            if (!readRunLengthChannel(data, cursor, width, scanline.data() + channel, error)) return false;
        return true;
    }
    if (left < bytes) return fail(error, "HDRI: файл обрывается");
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(cursor), bytes, scanline.begin());
    cursor += bytes;
    return true;
}

bool readHdr(const std::vector<std::uint8_t>& data, LinearImage& image, std::string& error)
{
    std::size_t cursor = 0;
    if (!detail::readLine(data, cursor).starts_with("#?")) return fail(error, "HDRI: это не файл Radiance .hdr");
    // Header variables (format, exposure) are not interpreted; an empty line or the end of the data
    // ends the header.
    while (cursor < data.size() && !detail::readLine(data, cursor).empty()) continue;
    int width = 0;
    int height = 0;
    if (!parseResolution(detail::readLine(data, cursor), width, height))
        return fail(error, "HDRI: неподдерживаемая ориентация или размер");
    // The pixels grow as rows decode, in room set aside only for the rows the remaining bytes can
    // hold: a few bytes that declare a huge picture cost no memory.
    image.width = width;
    image.height = height;
    image.pixels.clear();
    image.pixels.reserve(rowsAtMost(data.size() - cursor, width, height) * static_cast<std::size_t>(width) * 3);
    std::vector<std::uint8_t> scanline;
    for (int row = 0; row < height; ++row) {
        if (!readHdrScanline(data, cursor, width, scanline, error)) return false;
        appendRow(scanline, width, image.pixels);
    }
    return true;
}

bool findPanorama(const std::string& path, LinearImage& image, std::string& error)
{
    std::vector<std::uint8_t> data;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(path, kLargestContentFileBytes, data, error, &refusal)) {
        // A panorama too large, or larger than the memory left, is told by the reader's words.
        if (refusal == ReadRefusal::Unopened) error = trArgs("Панорама «%1» не найдена", path);
        return false;
    }
    return readHdr(data, image, error);
}

}  // namespace qor::scene
