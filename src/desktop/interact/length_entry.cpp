// Typed lengths of the plan's drawing tools split into their parts and evaluated with units.
#include "desktop/interact/length_entry.h"

#include <algorithm>
#include <cmath>

#include "base/expression.h"
#include "base/translation.h"

namespace qor::desktop {
namespace {

// Both signs take two bytes in UTF-8, so the text after a separator starts at its position plus
// its size, not plus one.
constexpr std::string_view kDegree = "\xC2\xB0";   // °
constexpr std::string_view kTimes = "\xC3\x97";    // ×

/// Whether the text holds anything but blanks and tabs.
bool hasContent(std::string_view text)
{
    return text.find_first_not_of(" \t") != std::string_view::npos;
}

/// The earliest position of any of the separators, with the length of the one found there.
std::size_t firstOf(std::string_view text, std::initializer_list<std::string_view> separators, std::size_t& width)
{
    std::size_t best = std::string_view::npos;
    for (std::string_view s : separators) {
        const std::size_t at = text.find(s);
        // npos is the largest size_t, so a separator that is absent can never win; width is left
        // untouched when none is found.
        if (at < best) {
            best = at;
            width = s.size();
        }
    }
    return best;
}

/// Evaluates a positive length in millimetres; the evaluator's message, or `notPositive`, on failure.
std::optional<double> positiveLength(std::string_view text, const char* notPositive, std::string& error)
{
    const ExprResult r = evalLength(text, LengthUnit::mm);
    if (!r.ok) {
        error = typedRefusal(text, r);
        return std::nullopt;
    }
    // Written as a negation so that NaN is refused too.
    if (!(r.value > 0.0)) {
        error = tr(notPositive);
        return std::nullopt;
    }
    return r.value;
}

// Removes the noise of the trigonometry: 1000 · cos 90° comes out near 6e-14 and becomes 0.
double roundMicro(double v) { return std::round(v * 1e6) / 1e6; }

}  // namespace

bool parseLengthEntry(std::string_view text, LengthEntry& entry, std::string& error)
{
    std::string_view lengthPart = text;
    std::string_view anglePart;
    std::size_t width = 0;
    // A semicolon or "<" anywhere takes precedence over the degree sign; "2400;30" splits into
    // "2400" and "30".
    if (const std::size_t at = firstOf(text, {";", "<"}, width); at != std::string_view::npos) {
        lengthPart = text.substr(0, at);
        anglePart = text.substr(at + width);
    } else if (const std::size_t degree = text.find(kDegree); degree != std::string_view::npos) {
        // "2400 30°": the direction is the word that ends in the degree sign.
        const std::size_t blank = text.substr(0, degree).rfind(' ');
        // The last blank before the sign splits the text, so "2400 + 100 30°" keeps the sum whole
        // as the length. With no blank the entire text, sign included, goes to the length
        // evaluator.
        if (blank != std::string_view::npos) {
            lengthPart = text.substr(0, blank);
            anglePart = text.substr(blank + 1);
        }
    }
    const std::optional<double> length = positiveLength(lengthPart, "длина должна быть больше нуля", error);
    if (!length) return false;
    // The length is stored before the direction is read, so a bad direction returns false with the
    // entry already holding the new length and no angle.
    entry.length = *length;
    // Drops the direction left by an earlier reading when the caller reuses the entry.
    entry.angle.reset();
    // A separator with nothing after it, as in "2400;", counts as a length alone.
    if (!hasContent(anglePart)) return true;
    const ExprResult angle = evalNumber(anglePart);
    if (!angle.ok) {
        error = angle.error;
        return false;
    }
    entry.angle = angle.value;
    return true;
}

geom::Vec2 entryTarget(geom::Vec2 start, geom::Vec2 cursor, const LengthEntry& entry)
{
    double radians = 0.0;
    if (entry.angle)
        radians = *entry.angle * geom::kDegree;
    else if (geom::distance(start, cursor) > 1e-9)
        radians = std::atan2(cursor.y - start.y, cursor.x - start.x);
    return {roundMicro(start.x + entry.length * std::cos(radians)),
            roundMicro(start.y + entry.length * std::sin(radians))};
}

std::optional<geom::Vec2> rectangleSizeEntry(geom::Vec2 first, geom::Vec2 cursor, std::string_view text,
                                             std::string& error)
{
    std::string_view widthPart = text;
    std::string_view heightPart;
    std::size_t width = 0;
    if (const std::size_t at = firstOf(text, {";", kTimes}, width); at != std::string_view::npos) {
        widthPart = text.substr(0, at);
        heightPart = text.substr(at + width);
    }
    const std::optional<double> w = positiveLength(widthPart, "ширина должна быть больше нуля", error);
    if (!w) return std::nullopt;
    // The floor of 20 mm keeps a nearly level drag from giving a flat rectangle; a typed height
    // replaces it and may be smaller.
    double h = std::max(std::abs(cursor.y - first.y), 20.0);
    if (hasContent(heightPart)) {
        const std::optional<double> typed = positiveLength(heightPart, "высота должна быть больше нуля", error);
        if (!typed) return std::nullopt;
        h = *typed;
    }
    // The cursor gives only the signs here: "1200×800" from (0, 0) with the cursor at (-50, 30)
    // ends at (-1200, 800). A cursor level with the first corner counts as the positive side.
    return geom::Vec2{cursor.x >= first.x ? first.x + *w : first.x - *w, cursor.y >= first.y ? first.y + h : first.y - h};
}

}  // namespace qor::desktop
