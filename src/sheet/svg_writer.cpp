// The SVG writer. Numbers are written with std::to_chars in fixed notation with three decimals, so
// the document is the same whatever the process locale (210 mm is "210.000").

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet.h"
#include "sheet/stroke_font.h"
#include "sheet/svg_writer.h"

namespace qor::sheet {
namespace {

// Builds the SVG by appending to one string. toSvg writes the page header and background, then the
// paths, then the texts, so texts lie above all paths and later items cover earlier ones. Sheet
// coordinates have y pointing up and SVG has it pointing down, so the writers take the sheet
// height and flip y as they write. A text becomes strokes or a text element depending on
// needsOutline.
constexpr std::string_view kFontFamily =
    "GOST type B, GOST 2.304, OpenGost Type B TT, ISOCPEUR, Arial Narrow, Arial, sans-serif";

void number(std::string& out, double v)
{
    // Room for the longest finite double in this format: a sign, 309 digits, the point and three
    // decimals make 314 characters.
    char buffer[352];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
    // On an error the range is empty and nothing is appended.
    out.append(buffer, result.ec == std::errc() ? result.ptr : buffer);
}

// x + "," + the flipped y.
void point(std::string& out, geom::Vec2 p, double height)
{
    number(out, p.x);
    out += ',';
    // On a sheet 297 high, y = 5 is written as 292.000.
    number(out, height - p.y);
}

void writePath(std::string& out, const Path& path, double height)
{
    out += "<path d='";
    // All rings go into one d attribute, each starting with its own M, so that they are filled
    // together.
    for (const std::vector<geom::Vec2>& ring : path.rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            out += i == 0 ? "M" : " L";
            point(out, ring[i], height);
        }
        if (path.closed) out += " Z ";
    }
    out += "' fill='";
    out += path.fill.on ? svgColor(path.fill.colour) : "none";
    // With even-odd filling an inner ring is a hole whichever way its points run.
    out += "' fill-rule='evenodd'";
    if (path.stroked) {
        out += " stroke='" + svgColor(path.stroke.colour) + "' stroke-width='";
        number(out, path.stroke.width);
        out += "' stroke-linejoin='round'";
        const std::string_view dash = dashPattern(path.stroke.dash);
        if (!dash.empty()) (out += " stroke-dasharray='").append(dash) += '\'';
    }
    out += "/>\n";
}

// The anchor codes are 1 for middle and 2 for end; others mean start. writeTextElement spells out
// the same mapping, so keep the two in step.
double anchorFraction(int anchor) { return anchor == 1 ? 0.5 : anchor == 2 ? 1.0 : 0.0; }

void writeOutlinedText(std::string& out, const Text& text, double height)
{
    // The strokes come back already rotated in sheet coordinates, so flipping y is all that
    // remains and no transform is written.
    const auto lines = strokeText(text.text, text.position, text.size, anchorFraction(text.anchor), text.rotation);
    // A text without strokes, such as an empty one, writes no element.
    if (lines.empty()) return;
    out += "<path d='";
    for (const std::vector<geom::Vec2>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            out += i == 0 ? " M" : " L";
            point(out, line[i], height);
        }
    }
    out += "' fill='none' stroke='" + svgColor(text.colour) + "' stroke-width='";
    // The pen width follows the size: 3.5 mm text gets 0.35 mm lines, or 0.5 mm when bold.
    number(out, text.bold ? text.size / 7.0 : text.size / 10.0);
    // The label keeps the characters readable in the document. It sits in single quotes, so it
    // relies on xmlEscape replacing apostrophes.
    out += "' stroke-linecap='round' stroke-linejoin='round' aria-label='" + xmlEscape(text.text) + "'/>\n";
}

void writeTextElement(std::string& out, const Text& text, double height)
{
    const double y = height - text.position.y;
    out += "<text x='";
    number(out, text.position.x);
    out += "' y='";
    number(out, y);
    out += "' font-size='";
    number(out, text.size);
    (out += "' font-family='").append(kFontFamily) += "' font-style='italic' text-anchor='";
    out += text.anchor == 1 ? "middle" : text.anchor == 2 ? "end" : "start";
    out += '\'';
    if (text.bold) out += " font-weight='bold'";
    // Black is SVG's default fill and is left out.
    if (text.colour != 0) out += " fill='" + svgColor(text.colour) + "'";
    if (text.rotation != 0.0) {
        out += " transform='rotate(";
        // SVG turns clockwise for positive angles because its y points down, hence the sign: 90°
        // becomes rotate(-90 …) about the flipped text position.
        number(out, -text.rotation);
        out += ' ';
        number(out, text.position.x);
        out += ' ';
        number(out, y);
        out += ")'";
    }
    out += '>' + xmlEscape(text.text) + "</text>\n";
}

}  // namespace

std::string svgColor(std::uint32_t colour)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "#000000";
    // Fills from the right: the lowest four bits go to index 6 and the highest of the 24 to index
    // 1, leaving '#' in place.
    for (int i = 0; i < 6; ++i) out[static_cast<std::size_t>(6 - i)] = kHex[(colour >> (4 * i)) & 0xF];
    return out;
}

// The views point at string literals, so they stay valid after the call.
std::string_view dashPattern(int dash)
{
    switch (dash) {
    case 1: return "4 1.5";
    case 2: return "12 1.5 0.3 1.5";
    case 3: return "12 1.5 0.3 1.2 0.3 1.5";
    default: return {};
    }
}

std::string xmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because with a signed char the bytes of non-ASCII characters would be negative
        // and fail the c >= 0x20 test.
        const auto c = static_cast<unsigned char>(text[i]);
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            // Skips two bytes here and the third through the loop's increment.
            i += 2;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += static_cast<char>(c);
        }
    }
    return out;
}

std::string toSvg(const Sheet& sheet)
{
    std::string out;
    // Only an estimate to save reallocations; the string grows past it when needed.
    out.reserve(256 + sheet.paths.size() * 160 + sheet.texts.size() * 600);
    out += "<svg xmlns='http://www.w3.org/2000/svg' width='";
    number(out, sheet.width);
    out += "mm' height='";
    number(out, sheet.height);
    out += "mm' viewBox='0 0 ";
    number(out, sheet.width);
    out += ' ';
    number(out, sheet.height);
    out += "'>\n<title>" + xmlEscape(sheet.title) + "</title>\n";
    out += "<rect width='100%' height='100%' fill='#FFFFFF'/>\n";
    for (const Path& path : sheet.paths) writePath(out, path, sheet.height);
    for (const Text& text : sheet.texts) {
        // The choice is made per text: one character without a glyph sends the whole text to the
        // text element, so the two styles never mix within it.
        if (needsOutline(text.text)) writeOutlinedText(out, text, sheet.height);
        else writeTextElement(out, text, sheet.height);
    }
    out += "</svg>\n";
    return out;
}

}  // namespace qor::sheet
