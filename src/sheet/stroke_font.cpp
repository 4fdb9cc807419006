// The stroke font: building the glyph table from the stored rows, the lenient UTF-8 decoding,
// measuring and stroking texts. Fitting and wrapping live in text_fit.cpp.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/glyph_table.h"
#include "sheet/stroke_font.h"
#include "sheet/utf8_text.h"

namespace qor::sheet {
namespace {

using Stroke2 = std::vector<geom::Vec2>;
constexpr double kFiveSixths = 0.8333333333333334;
// Used for a character without a glyph. Measuring and drawing must share it, or anchored texts
// would shift.
constexpr double kMissingAdvance = 6.0;

// Consumes the number from the front of the view only on success. std::from_chars ignores the
// locale and skips no leading spaces, so "1, 2" is not a valid point.
bool readNumber(std::string_view& text, double& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool skip(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

void appendArc(Stroke2& stroke, const double (&a)[6])
{
    const auto [cx, cy, rx, ry, a0, a1] = a;
    // One segment per full 9° but at least four: a 90° arc gets 10 segments and 11 points, a 30°
    // arc gets 4. The loop includes both ends.
    const int n = std::max(4, static_cast<int>(std::floor(std::abs(a1 - a0) / 9.0)));
    for (int i = 0; i <= n; ++i) {
        const double t = (a0 + i * (a1 - a0) / n) * geom::kDegree;
        stroke.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

// Reads "(cx,cy,rx,ry,a0,a1)" after the letter A.
bool readArc(std::string_view& text, Stroke2& stroke)
{
    double a[6];
    if (!skip(text, '(')) return false;
    for (int i = 0; i < 6; ++i)
        if (!readNumber(text, a[i]) || !skip(text, i < 5 ? ',' : ')')) return false;
    // Reached only after all six numbers have parsed, so a malformed arc adds no points.
    appendArc(stroke, a);
    return true;
}

// Reads "x,y" points and arcs into the current stroke; '|' starts a new one. An arc's points
// follow those already in the stroke, which joins them with a line. Malformed input ends the
// parsing and keeps what was read before it.
std::vector<Stroke2> parseGlyphPath(std::string_view text)
{
    std::vector<Stroke2> strokes(1);
    while (!text.empty()) {
        const char c = text.front();
        if (c == ' ') {
            text.remove_prefix(1);
        } else if (c == '|') {
            text.remove_prefix(1);
            strokes.emplace_back();
        } else if (c == 'A') {
            text.remove_prefix(1);
            if (!readArc(text, strokes.back())) break;
        } else {
            geom::Vec2 p;
            if (!readNumber(text, p.x) || !skip(text, ',') || !readNumber(text, p.y)) break;
            strokes.back().push_back(p);
        }
    }
    // Drops strokes that cannot form a line, including the empty one an empty path or a trailing
    // '|' leaves behind.
    std::erase_if(strokes, [](const Stroke2& s) { return s.size() < 2; });
    return strokes;
}

// Returns a changed copy. The advance has its own factor, and dy is added after the vertical
// scaling, so it is in unscaled font units.
Glyph scaled(const Glyph& g, double advance, double sx, double sy, double dy)
{
    Glyph out{g.advance * advance, g.strokes};
    for (Stroke2& stroke : out.strokes)
        for (geom::Vec2& p : stroke) p = {p.x * sx, p.y * sy + dy};
    return out;
}

void aliasGlyphs(GlyphTable& table, bool small)
{
    for (const AliasRow& row : aliasRows()) {
        // The split is at code point U+0061, not by letter case: the first pass takes targets
        // below it, the second all others, Cyrillic capitals included.
        if ((row.target >= U'a') != small) continue;
        const auto source = table.find(row.source);
        // Overwrites an existing target, unlike deriveSmallLetter. An alias whose source is not in
        // the table yet is skipped, so the passes depend on what was built before them.
        if (source != table.end()) table[row.target] = source->second;
    }
}

// Makes a small letter from its capital unless the table already has one, so glyphs stored or
// aliased earlier win. A capital 10 units high and 6 wide becomes 7 high and 5 wide.
void deriveSmallLetter(GlyphTable& table, char32_t capital, char32_t small)
{
    const auto source = table.find(capital);
    if (source == table.end() || table.contains(small)) return;
    table[small] = scaled(source->second, kFiveSixths, 5.0 / 6.0, 0.7, 0.0);
}

// The order of steps matters: stored glyphs, narrowed digits, aliases below U+0061, Cyrillic small
// letters, the remaining aliases, superscripts, and last the Latin small letters still absent.
GlyphTable buildGlyphs()
{
    GlyphTable table;
    table.reserve(256);
    for (const GlyphRow& row : glyphRows()) table[row.code] = {row.advance, parseGlyphPath(row.path)};
    // Digits other than 1 are 5/6 as wide as the capitals.
    for (char32_t d = U'0'; d <= U'9'; ++d) {
        if (d == U'1') continue;
        Glyph& g = table[d];
        g = scaled(g, 1.0, kFiveSixths, 1.0, 0.0);
        // Set outright, which is why the call above leaves the advance unscaled.
        g.advance = 5.0;
    }
    aliasGlyphs(table, false);
    for (char32_t c = 0x410; c <= 0x42F; ++c) deriveSmallLetter(table, c, c + 32);
    // These two lie outside the contiguous range and are not 32 apart, so the loop cannot cover
    // them.
    deriveSmallLetter(table, U'Ё', U'ё');
    // Runs after the Cyrillic derivation so that a derived small letter can be a source, and
    // before the Latin one so that the aliases take precedence there.
    aliasGlyphs(table, true);
    // Half size and raised by 5, so a 10-unit digit fills heights 5 to 10. It copies the already
    // narrowed digit, giving an advance of 2.5.
    table[U'²'] = scaled(table[U'2'], 0.5, 0.5, 0.5, 5.0);
    table[U'³'] = scaled(table[U'3'], 0.5, 0.5, 0.5, 5.0);
    for (char32_t c = U'A'; c <= U'Z'; ++c) deriveSmallLetter(table, c, c + 32);
    return table;
}

double advanceOf(const GlyphTable& table, char32_t c)
{
    const auto found = table.find(c);
    return found == table.end() ? kMissingAdvance : found->second.advance;
}

// Width in font units: each glyph's advance and 2 units of spacing between glyphs.
double textUnits(std::string_view text)
{
    const GlyphTable& table = strokeGlyphs();
    double units = 0.0;
    bool any = false;
    for (std::size_t at = 0; at < text.size();) {
        units += advanceOf(table, nextCodePoint(text, at)) + 2.0;
        any = true;
    }
    // Takes back the spacing after the last glyph. Two digits such as "25" make 5 + 2 + 5 = 12
    // units, or 3 mm at size 2.5.
    return any ? units - 2.0 : 0.0;
}

}  // namespace

const GlyphTable& strokeGlyphs()
{
    // A local static is initialised once even when several threads arrive together, and the
    // returned reference stays valid between calls.
    static const GlyphTable table = buildGlyphs();
    return table;
}

bool needsOutline(std::string_view text)
{
    const GlyphTable& table = strokeGlyphs();
    for (std::size_t at = 0; at < text.size();)
        if (!table.contains(nextCodePoint(text, at))) return false;
    return true;
}

double textWidth(std::string_view text, double size) { return textUnits(text) * size / 10.0; }

// Walks the pen exactly as strokeText does, without rotation and position. A change to spacing,
// slant or missing glyphs must be made in both.
geom::Box textInk(std::string_view text, double size, double anchor)
{
    const GlyphTable& table = strokeGlyphs();
    const double u = size / 10.0;
    // The pen is in font units and starts left of the position: 12 units at anchor 0.5 start at
    // -6.
    double pen = -textUnits(text) * anchor;
    geom::Box box;
    for (std::size_t at = 0; at < text.size();) {
        const auto found = table.find(nextCodePoint(text, at));
        if (found == table.end()) {
            pen += kMissingAdvance + 2.0;
            continue;
        }
        for (const Stroke2& stroke : found->second.strokes)
            for (geom::Vec2 p : stroke) box.expand({(pen + p.x + p.y * kSlant) * u, p.y * u});
        pen += found->second.advance + 2.0;
    }
    return box;
}

std::vector<std::vector<geom::Vec2>> strokeText(std::string_view text, geom::Vec2 position, double size, double anchor,
                                                double rotation)
{
    const GlyphTable& table = strokeGlyphs();
    const double u = size / 10.0;
    const double c = std::cos(rotation * geom::kDegree);
    const double s = std::sin(rotation * geom::kDegree);
    double pen = -textUnits(text) * anchor;
    std::vector<std::vector<geom::Vec2>> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto found = table.find(nextCodePoint(text, at));
        if (found == table.end()) {
            pen += kMissingAdvance + 2.0;
            continue;
        }
        for (const Stroke2& stroke : found->second.strokes) {
            // The reference is good only until the next emplace_back, which may move the elements
            // of out.
            Stroke2& line = out.emplace_back();
            line.reserve(stroke.size());
            for (geom::Vec2 p : stroke) {
                // Slant and scale come first, in the text's own frame; the next line rotates about
                // the origin and then moves to the position. Swapping them would lean rotated text
                // the wrong way.
                const geom::Vec2 local{(pen + p.x + p.y * kSlant) * u, p.y * u};
                line.push_back({position.x + local.x * c - local.y * s, position.y + local.x * s + local.y * c});
            }
        }
        pen += found->second.advance + 2.0;
    }
    return out;
}

}  // namespace qor::sheet
