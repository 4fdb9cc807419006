#pragma once
// The first bytes of PNG, JPEG and WebP pictures of a given pixel size: enough for picture
// recognition, which reads only the headers.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::store::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes pngBytes(std::uint32_t width, std::uint32_t height)
{
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    for (const std::uint8_t tail : {8, 2, 0, 0, 0, 0, 0, 0, 0}) b.push_back(tail);
    return b;
}

inline Bytes jpegBytes(int width, int height)
{
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(height >> 8),
                       static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                       static_cast<std::uint8_t>(width), 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xD9});
    return b;
}

/// A lossy WebP of 640 × 480 pixels.
inline Bytes webpBytes()
{
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '};
    b.resize(30, 0);
    b[26] = 0x80;
    b[27] = 0xC2;
    b[28] = 0xE0;
    b[29] = 0x01;
    return b;
}

inline std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace qor::store::testing
