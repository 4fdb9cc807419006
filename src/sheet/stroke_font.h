#pragma once
// The sheets' own single-stroke drafting font: its glyph table (capital height 10 units), the
// measuring of UTF-8 texts, their conversion into slanted polylines, and fitting a text into a box
// or wrapping it to a width. All functions may run on any thread; the table is built once.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geom/geometry.h"

namespace qor::sheet {

/// One glyph: its own width in font units (without spacing) and its strokes.
struct Glyph {
    double advance = 0.0;
    std::vector<std::vector<geom::Vec2>> strokes;  ///< each at least two points, font units
};

using GlyphTable = std::unordered_map<char32_t, Glyph>;

/// A text fitted into a box: its lines, the size to draw them at and the baseline pitch, in mm.
struct FittedText {
    std::vector<std::string> lines;
    double size = 0.0;
    double pitch = 0.0;
};

/// tan 15°: how far the slant carries a point right of its upright place per unit of height, so a
/// capital's top reaches this fraction of the size beyond the text's measured width.
inline constexpr double kSlant = 0.2679491924311227;

/// The glyph table, built on the first call.
const GlyphTable& strokeGlyphs();
/// Whether the font has a glyph for every code point of the text (true for an empty text).
bool needsOutline(std::string_view text);
/// The width of the text in mm at the size (capital height, mm).
double textWidth(std::string_view text, double size);
/// The box of the text's strokes in its own frame (x along its reading direction, its position at
/// the origin), `anchor` as for strokeText; an empty box for a text without strokes.
geom::Box textInk(std::string_view text, double size, double anchor);
/// The text as polylines in sheet mm: `anchor` is the fraction of its width before the position,
/// `rotation` degrees counter-clockwise about it; verticals lean 15° to the right.
std::vector<std::vector<geom::Vec2>> strokeText(std::string_view text, geom::Vec2 position, double size, double anchor,
                                                double rotation);
/// Fits the text into width × height mm, preferring the size; splits it into two or three lines
/// only when that allows a size more than 5 % larger than shrinking it on one line.
FittedText fitText(const std::string& text, double width, double height, double size);
/// The text when it is at most `width` mm wide at the size, else its longest beginning that fits
/// with "…" after it.
std::string elideText(const std::string& text, double width, double size);
/// Word-wraps the text to lines at most `width` wide at the size; longer words break between characters.
std::vector<std::string> wrapLines(const std::string& text, double width, double size);

}  // namespace qor::sheet
