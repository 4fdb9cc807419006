/*
 * Tells PNG, JPEG and WebP apart by their leading bytes and reads the pixel size from the headers
 * without decoding the picture. sniffImage tests the formats in turn and lets the matching branch
 * fill info, through jpegSize or webpSize where the layout needs more work. The byte readers do no
 * bounds checks, so each format's length test has to come before its reads.
 */
#include "store/image_sniff.h"

#include <cstring>

#include "base/translation.h"

namespace qor::store {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t be16(const Bytes& b, std::size_t at) { return std::uint32_t(b[at]) << 8 | b[at + 1]; }
std::uint32_t be32(const Bytes& b, std::size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }
std::uint32_t le16(const Bytes& b, std::size_t at) { return std::uint32_t(b[at + 1]) << 8 | b[at]; }
std::uint32_t le24(const Bytes& b, std::size_t at) { return le16(b, at) | std::uint32_t(b[at + 2]) << 16; }
std::uint32_t le32(const Bytes& b, std::size_t at) { return le24(b, at) | std::uint32_t(b[at + 3]) << 24; }

bool startsWith(const Bytes& b, std::size_t at, const char* text)
{
    const std::size_t n = std::strlen(text);
    return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

bool isPng(const Bytes& b)
{
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach the end of the IHDR width (at 16) and height (at 20), which the caller reads
    // next.
    return b.size() >= 24 && std::memcmp(b.data(), kSignature, sizeof kSignature) == 0 && startsWith(b, 12, "IHDR");
}

// Walks the JPEG markers to the first start-of-frame; every other marker is taken as a segment with a
// length, so a scan's data is skipped the same way.
bool jpegSize(const Bytes& b, ImageInfo& info)
{
    std::size_t pos = 2;
    // The bound keeps the furthest read, the width's second byte at pos + 8, inside the buffer.
    while (pos + 9 < b.size()) {
        if (b[pos] != 0xFF) {
            ++pos;
            continue;
        }
        const std::uint8_t m = b[pos + 1];
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            pos += 2;
        } else if (m == 0xFF) {
            // A run of FF bytes is padding; the last one starts the marker.
            pos += 1;
        } else if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            // Height comes before width: FF C0 00 11 08 01 E0 02 80 gives 480 high and 640 wide.
            info.height = static_cast<std::int32_t>(be16(b, pos + 5));
            info.width = static_cast<std::int32_t>(be16(b, pos + 7));
            return true;
        } else {
            // The length counts its own two bytes but not the marker, so a length of 16 at pos 2
            // leads to pos 20. Even a length of 0 moves on by 2, so the walk ends.
            pos += 2 + be16(b, pos + 2);
        }
    }
    return false;
}

// The caller's minimum of 30 bytes covers the furthest read here, byte 29.
void webpSize(const Bytes& b, ImageInfo& info)
{
    if (startsWith(b, 12, "VP8 ")) {
        // The top two bits of each field hold a scaling hint, not size.
        info.width = static_cast<std::int32_t>(le16(b, 26) & 0x3FFF);
        info.height = static_cast<std::int32_t>(le16(b, 28) & 0x3FFF);
    } else if (b[15] == 'L') {
        // Two 14-bit fields, each one less than the size: 0x77C27F holds 639 and 479, giving 640
        // by 480.
        const std::uint32_t v = le32(b, 21);
        info.width = static_cast<std::int32_t>((v & 0x3FFF) + 1);
        info.height = static_cast<std::int32_t>(((v >> 14) & 0x3FFF) + 1);
    } else if (b[15] == 'X') {
        info.width = static_cast<std::int32_t>(le24(b, 24) + 1);
        info.height = static_cast<std::int32_t>(le24(b, 27) + 1);
    }
}

}  // namespace

bool sniffImage(const std::vector<std::uint8_t>& bytes, ImageInfo& info, std::string& error)
{
    info = ImageInfo{};
    const char* unknown = "Формат изображения не распознан (нужен PNG или JPEG)";
    if (isPng(bytes)) {
        info.mime = "image/png";
        // A size of 2^31 or more wraps to a negative number and so fails the final test.
        info.width = static_cast<std::int32_t>(be32(bytes, 16));
        info.height = static_cast<std::int32_t>(be32(bytes, 20));
    } else if (bytes.size() < 4) {
        // Leaving here keeps the indexed reads of the next condition in range.
        error = tr(unknown);
        return false;
    } else if (bytes[0] == 0xFF && bytes[1] == 0xD8) {
        if (!jpegSize(bytes, info)) {
            error = tr("JPEG повреждён: не найден размер изображения");
            return false;
        }
        info.mime = "image/jpeg";
    } else if (bytes.size() >= 30 && startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WEBP")) {
        info.mime = "image/webp";
        webpSize(bytes, info);
    } else {
        error = tr(unknown);
        return false;
    }
    return info.width >= 1 && info.height >= 1;
}

}  // namespace qor::store
