// The series name of a tile article: its name with the size expressions ("60x120 см") taken out.

#include <array>

#include "desktop/present/tile_card_texts.h"

namespace qor::desktop {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.substr(at, prefix.size()) == prefix;
}

// Reads digits with an optional ',' or '.' fraction (only when a digit follows); false when no digit.
bool readNumber(std::string_view text, std::size_t& at)
{
    std::size_t i = at;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == at) return false;
    if (i + 1 < text.size() && (text[i] == ',' || text[i] == '.') && isDigit(text[i + 1])) {
        i += 2;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    at = i;
    return true;
}

void skipSpaces(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ') ++at;
}

// Takes the first of the choices found at the position; false when none is there.
template <std::size_t N>
bool readOneOf(std::string_view text, std::size_t& at, const std::array<std::string_view, N>& choices)
{
    for (std::string_view choice : choices) {
        if (startsWith(text, at, choice)) {
            at += choice.size();
            return true;
        }
    }
    return false;
}

// A size expression "<number> <sign> <number> [unit]" from the position: its end, or `at` itself.
std::size_t sizeExpressionEnd(std::string_view text, std::size_t at)
{
    static constexpr std::array<std::string_view, 6> kSigns = {"×", "х", "Х", "x", "X", "*"};
    static constexpr std::array<std::string_view, 8> kUnits = {" см", "см", " cm", "cm", " мм", "мм", " mm", "mm"};
    std::size_t i = at;
    if (!readNumber(text, i)) return at;
    skipSpaces(text, i);
    if (!readOneOf(text, i, kSigns)) return at;
    skipSpaces(text, i);
    if (!readNumber(text, i)) return at;
    readOneOf(text, i, kUnits);
    return i;
}

}  // namespace

std::string seriesName(std::string_view name)
{
    std::string cut;
    std::size_t i = 0;
    while (i < name.size()) {
        // An expression never starts inside a number.
        const std::size_t end = (i == 0 || !isDigit(name[i - 1])) ? sizeExpressionEnd(name, i) : i;
        if (end > i) {
            i = end;
        } else {
            cut += name[i++];
        }
    }
    std::string out;
    for (char c : cut)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && (out.back() == ' ' || out.back() == '-' || out.back() == ',')) out.pop_back();
    return out;
}

}  // namespace qor::desktop
