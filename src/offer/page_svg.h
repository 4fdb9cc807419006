#pragma once
// One composed offer page as a standalone SVG document in millimetres, pictures embedded.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::offer {

struct Page;

/// The page as UTF-8 SVG, items in page order over a white background.
std::string pageToSvg(const Page& page);
/// "#RRGGBB" of the colour's low 24 bits, upper-case.
std::string svgColor(std::uint32_t color);
/// The text with & < > " ' escaped and the characters XML 1.0 forbids dropped.
std::string xmlEscape(std::string_view text);
/// Standard padded Base64 of the bytes.
std::string base64(std::string_view bytes);

}  // namespace qor::offer
