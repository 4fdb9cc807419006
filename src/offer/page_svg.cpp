/*
 * Turns a composed page into one self-contained SVG document, with its pictures embedded as base64
 * data. pageToSvg opens the document at the page's size in millimetres and sends each item through
 * a visitor that appends markup to the same string. Items are written in page order, which is also
 * their painting order. Texts and picture types are escaped on the way, and colours and numbers go
 * through fixed formatters, so the output does not depend on the locale.
 */
#include "offer/page_svg.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "offer/offer_document.h"

namespace qor::offer {
namespace {

// A number in fixed notation with three decimals, independent of the process locale.
std::string num(double v)
{
    // The longest finite double takes 309 digits, a sign, a point and three decimals, 314
    // characters in all, so the conversion always fits and its error code needs no check.
    char buf[340];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr);
}

// Any value other than 1 or 2 falls back to "start".
const char* anchorName(int anchor) { return anchor == 1 ? "middle" : anchor == 2 ? "end" : "start"; }

// Visitor with one overload per item type. It appends to the caller's string, which must outlive
// it, and counts images so that clip ids are unique within a page.
struct ItemWriter {
    std::string& out;
    int images = 0;

    void operator()(const RectItem& r)
    {
        out += "<rect x='" + num(r.x) + "' y='" + num(r.y) + "' width='" + num(r.w) + "' height='" + num(r.h) + "'";
        if (r.radius > 0) out += " rx='" + num(r.radius) + "'";
        out += " fill='" + (r.fillOn ? svgColor(r.fill) : std::string("none")) + "'";
        if (r.strokeOn) out += " stroke='" + svgColor(r.stroke) + "' stroke-width='" + num(r.strokeWidth) + "'";
        out += "/>\n";
    }
    void operator()(const LineItem& l)
    {
        out += "<line x1='" + num(l.x1) + "' y1='" + num(l.y1) + "' x2='" + num(l.x2) + "' y2='" + num(l.y2) +
               "' stroke='" + svgColor(l.color) + "' stroke-width='" + num(l.width) + "'/>\n";
    }
    void operator()(const TextItem& t)
    {
        // Sizes are in points while the drawing unit is a millimetre, hence 25.4 / 72 ≈ 0.3528:
        // 8.5 pt becomes 2.999.
        out += "<text x='" + num(t.x) + "' y='" + num(t.y) + "' font-size='" + num(t.size * 0.3528) +
               "' font-family='Segoe UI Variable Text, Segoe UI, Inter, Arial, sans-serif' text-anchor='" +
               anchorName(t.anchor) + "' fill='" + svgColor(t.color) + "'";
        if (t.bold) out += " font-weight='600'";
        if (t.tabular) out += " style='font-variant-numeric: tabular-nums'";
        out += ">" + xmlEscape(t.text) + "</text>\n";
    }
    void operator()(const ImageItem& i)
    {
        const std::string id = "c" + std::to_string(++images);
        const std::string box = "x='" + num(i.x) + "' y='" + num(i.y) + "' width='" + num(i.w) + "' height='" +
                                num(i.h) + "'";
        // With "slice" the picture fills the box and overflows it on one axis unless the
        // proportions match; the clip path cuts that overflow off.
        out += "<clipPath id='" + id + "'><rect " + box + "/></clipPath>";
        out += "<image clip-path='url(#" + id + ")' " + box + " preserveAspectRatio='" +
               (i.cover ? "xMidYMid slice" : "xMidYMid meet") + "' xlink:href='data:" + xmlEscape(i.picture.mime) +
               ";base64," + base64(i.picture.data) + "'/>\n";
        // The frame follows the image so that the picture does not cover its stroke.
        if (i.border) out += "<rect " + box + " fill='none' stroke='" + svgColor(i.borderColor) + "' stroke-width='0.2'/>\n";
    }
};

}  // namespace

std::string svgColor(std::uint32_t color)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "#";
    // Six digits from the highest down keep leading zeros, so 0x00000A gives #00000A; bits above
    // the lower 24 are ignored.
    for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(color >> shift) & 0xF];
    return out;
}

// Both quote characters are escaped because the result also goes into attributes, which this
// writer puts in single quotes.
std::string xmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The control test below casts to unsigned because a signed char would make UTF-8 bytes
        // negative and drop all non-ASCII text.
        const char c = text[i];
        // XML 1.0 allows no control characters but tab, line feed and carriage return, and neither
        // U+FFFE nor U+FFFF (EF BF BE, EF BF BF): they are dropped so the document stays well-formed.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        if (text.substr(i, 2) == "\xEF\xBF" && i + 2 < text.size() &&
            (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            // Two bytes are skipped here and the loop's increment passes the third.
            i += 2;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string base64(std::string_view bytes)
{
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // This is the exact length, padding included: 4 bytes give 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes fill n + 1 digits and the rest is padding: the single byte 0x4D becomes
        // 0x4D0000, digits 19 and 16, hence "TQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string pageToSvg(const Page& page)
{
    // The view box repeats the size in millimetres, so one drawing unit is one millimetre and item
    // coordinates need no conversion.
    std::string out = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='" +
                      num(page.width) + "mm' height='" + num(page.height) + "mm' viewBox='0 0 " + num(page.width) +
                      " " + num(page.height) + "'>\n<rect width='100%' height='100%' fill='#FFFFFF'/>\n";
    // One writer serves the whole page; a new one per item would restart the ids and repeat c1.
    ItemWriter writer{out};
    for (const Item& item : page.items) std::visit(writer, item);
    out += "</svg>\n";
    return out;
}

}  // namespace qor::offer
