#pragma once
// Lenient UTF-8 reading for the stroke font: no validation, and never a byte past the text's end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qor::sheet {

/// The code point starting at `at`, which moves past it. A lead byte 0x80–0xDF starts two bytes,
/// 0xE0–0xEF three, 0xF0–0xFF four; a sequence cut off by the end yields what was read.
inline char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int more = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = lead & (more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07);
    for (int i = 0; i < more && at < text.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return code;
}

/// The text's code points, each with the bytes that encode it.
inline std::vector<std::string_view> codePointPieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        nextCodePoint(text, at);
        pieces.push_back(text.substr(start, at - start));
    }
    return pieces;
}

}  // namespace qor::sheet
