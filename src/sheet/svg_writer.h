#pragma once
// The sheet as one self-contained SVG document in millimetres: a white page, every path, then every
// text as strokes of the drafting font (when it has all the characters) or as a text element.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::sheet {

struct Sheet;

/// The UTF-8 SVG text of the sheet; never fails.
std::string toSvg(const Sheet& sheet);
/// "#RRGGBB" of the low 24 bits, upper-case.
std::string svgColor(std::uint32_t colour);
/// The stroke-dasharray of a dash style in mm; empty for solid (style 0 or unknown).
std::string_view dashPattern(int dash);
/// The text with & < > " ' escaped and the characters XML 1.0 forbids (C0 controls other than tab,
/// line feed and carriage return; U+FFFE, U+FFFF) left out; everything else copied unchanged.
std::string xmlEscape(std::string_view text);

}  // namespace qor::sheet
