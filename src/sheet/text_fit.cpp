// Fitting a text into a box and word-wrapping it, both measured in the stroke font.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/stroke_font.h"
#include "sheet/utf8_text.h"

namespace qor::sheet {
namespace {

// Cuts text into pieces, after break characters or between code points, and joins them again into
// lines measured with textWidth. fitText tries up to three lines for a larger letter size, while
// elideText and wrapLines hold the size and shorten or break the text instead. The pieces are
// views into the caller's string, which has to outlive them; the lines returned are copies.
constexpr double kFitPitch = 1.3;

// These are ASCII, and no byte of a multi-byte UTF-8 character is, so a byte-wise search never
// cuts a letter in two.
bool isBreakChar(char c) { return c == ' ' || c == ',' || c == '-' || c == '.' || c == '/' || c == '_'; }

// The text cut after every break character, which stays at the end of its piece.
std::vector<std::string_view> breakTokens(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isBreakChar(text[i])) continue;
        pieces.push_back(text.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

// Joins the pieces into at most n lines, beginning a new one where a line would pass the limit.
std::vector<std::string> splitInto(const std::vector<std::string_view>& pieces, std::size_t n, double limit)
{
    std::vector<std::string> lines(1);
    for (std::string_view piece : pieces) {
        std::string& line = lines.back();
        // The nth line takes all that is left however wide it gets, and a piece wider than the
        // limit still goes whole onto an empty line.
        if (!line.empty() && lines.size() < n && textWidth(line + std::string(piece), 1.0) > limit) lines.emplace_back();
        // emplace_back may have moved the strings, so the last line is looked up again and not
        // reached through `line`.
        lines.back() += piece;
    }
    return lines;
}

std::vector<std::string> splitAtWords(const std::string& text, std::size_t n)
{
    return splitInto(breakTokens(text), n, textWidth(text, 1.0) / static_cast<double>(n) * 1.08);
}

std::vector<std::string> splitAtChars(const std::string& text, std::size_t n)
{
    return splitInto(codePointPieces(text), n, textWidth(text, 1.0) / static_cast<double>(n));
}

double widestLine(const std::vector<std::string>& lines)
{
    double widest = 0.0;
    for (const std::string& line : lines) widest = std::max(widest, textWidth(line, 1.0));
    return widest;
}

}  // namespace

// A text 40 wide at size 1, for width 60, height 6 and size 3, gets 1.5 on one line, under 0.75 of
// the size. Two even lines give min(3, 60/20, 6/2.3) = 2.6; three give at most 6/3.6 = 1.67, not
// the 5 % gain asked for, so two lines stay.
FittedText fitText(const std::string& text, double width, double height, double size)
{
    const double w1 = textWidth(text, 1.0);
    if (w1 <= 0.0 || width >= w1 * size) return {{text}, size, kFitPitch * size};
    double best = width / w1;
    if (best >= 0.75 * size) return {{text}, best, kFitPitch * size};
    FittedText result{{text}, best, kFitPitch * size};
    for (std::size_t n = 2; n <= 3; ++n) {
        std::vector<std::string> words = splitAtWords(text, n);
        std::vector<std::string> chars = splitAtChars(text, n);
        // Word breaks are preferred until a long word makes their widest line over a quarter wider
        // than that of the cut between characters.
        std::vector<std::string>& lines = widestLine(words) > 1.25 * widestLine(chars) ? chars : words;
        const double candidate = std::min({size, width / widestLine(lines),
                                           height / ((static_cast<double>(n) - 1.0) * kFitPitch + 1.0)});
        if (candidate <= best * 1.05) continue;
        best = candidate;
        result = {std::move(lines), candidate, kFitPitch * candidate};
    }
    result.size = best;
    return result;
}

std::string elideText(const std::string& text, double width, double size)
{
    if (textWidth(text, size) <= width) return text;
    const std::vector<std::string_view> pieces = codePointPieces(text);
    // The longest beginning that fits with the ellipsis, found by halving: a name may be hundreds of
    // characters long.
    const auto shortened = [&](std::size_t count) {
        std::string kept;
        for (std::size_t i = 0; i < count; ++i) kept += pieces[i];
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        return kept + "\u2026";
    };
    std::size_t low = 0;
    std::size_t high = pieces.size();
    while (low < high) {
        // Rounding up keeps the search moving: with low 3 and high 4, rounding down would test 3
        // again and never end. Zero is never tested, so a width too small for anything gives the
        // bare ellipsis.
        const std::size_t mid = (low + high + 1) / 2;
        if (textWidth(shortened(mid), size) <= width) low = mid;
        else high = mid - 1;
    }
    return shortened(low);
}

std::vector<std::string> wrapLines(const std::string& text, double width, double size)
{
    std::vector<std::string> lines(1);
    for (std::string_view piece : breakTokens(text)) {
        if (textWidth(lines.back() + std::string(piece), size) <= width) {
            lines.back() += piece;
            continue;
        }
        if (!lines.back().empty()) lines.emplace_back();
        // A piece too wide for a whole line is broken between characters; a single character wider
        // than the width still gets its own line.
        for (std::string_view c : codePointPieces(piece)) {
            if (!lines.back().empty() && textWidth(lines.back() + std::string(c), size) > width) lines.emplace_back();
            lines.back() += c;
        }
    }
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return lines;
}

}  // namespace qor::sheet
