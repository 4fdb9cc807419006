// Search text folding and matching of the catalogue tile query.

#include "desktop/present/tile_search.h"

#include <algorithm>

namespace qor::desktop {
namespace {

constexpr std::string_view kTimes = "×";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool digitsAndCommas(std::string_view part)
{
    return std::all_of(part.begin(), part.end(), [](char c) { return isDigit(c) || c == ','; });
}

// Cyrillic х after a digit is the multiplication sign of a typed size, elsewhere the letter.
void appendKha(std::string& out)
{
    if (!out.empty() && isDigit(out.back())) {
        out += kTimes;
    } else {
        out += "х";
    }
}

// Words of a token at spaces and commas, each found in the text.
bool wordsFound(std::string_view token, std::string_view text)
{
    std::size_t i = 0;
    while (i < token.size()) {
        if (token[i] == ' ' || token[i] == ',') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < token.size() && token[end] != ' ' && token[end] != ',') ++end;
        if (text.find(token.substr(i, end - i)) == std::string_view::npos) return false;
        i = end;
    }
    return true;
}

// A token "L×R" of digits and commas: true with `matched` set when it is one, whatever it matched.
bool sizePair(std::string_view token, const std::vector<std::string>& sizes, bool& matched)
{
    const std::size_t cross = token.find(kTimes);
    if (cross == std::string_view::npos || cross == 0 || cross + kTimes.size() >= token.size()) return false;
    const std::string_view left = token.substr(0, cross);
    const std::string_view right = token.substr(cross + kTimes.size());
    if (!digitsAndCommas(left) || !digitsAndCommas(right)) return false;
    const std::string forward = std::string(left) + std::string(kTimes) + std::string(right);
    const std::string backward = std::string(right) + std::string(kTimes) + std::string(left);
    matched = std::any_of(sizes.begin(), sizes.end(),
                          [&](const std::string& s) { return s == forward || s == backward; });
    return true;
}

}  // namespace

std::string normalizeSearchText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (c == 'x' || c == 'X' || c == '*') {
            out += kTimes;
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xD0 && next == 0xA5) {  // Х
            appendKha(out);
            ++i;
        } else if (c == 0xD1 && next == 0x85) {  // х
            appendKha(out);
            ++i;
        } else if ((c == 0xD0 && next == 0x81) || (c == 0xD1 && next == 0x91)) {  // Ё, ё
            out += "е";
            ++i;
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П
            out += static_cast<char>(0xD0);
            out += static_cast<char>(next + 0x20);
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я
            out += static_cast<char>(0xD1);
            out += static_cast<char>(next - 0x20);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool searchMatches(std::string_view search, std::string_view articleText, const std::vector<std::string>& sizes)
{
    const std::string query = normalizeSearchText(search);
    const std::string text = normalizeSearchText(articleText);
    std::size_t i = 0;
    while (i < query.size()) {
        if (query[i] == ' ' || query[i] == ',') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(query.find(' ', i), query.size());
        const std::string_view token = std::string_view(query).substr(i, end - i);
        bool matched = false;
        if (!sizePair(token, sizes, matched)) matched = wordsFound(token, text);
        if (!matched) return false;
        i = end;
    }
    return true;
}

}  // namespace qor::desktop
