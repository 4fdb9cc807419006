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

// How many bytes at i fold to themselves: a plain byte, or a small Cyrillic letter other than х; 0 for none.
std::size_t keptBytes(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 'x' || c == 'X' || c == '*' || (c >= 'A' && c <= 'Z')) return 0;
    if (c != 0xD0 && c != 0xD1) return 1;
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (c == 0xD0) return next >= 0xB0 && next <= 0xBF ? 2 : 0;  // а..п
    return next >= 0x80 && next <= 0x8F && next != 0x85 ? 2 : 0;  // р..я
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

// Words of a token at spaces and commas, each kept to be found in the text.
void addWords(std::string_view token, std::vector<std::string>& words)
{
    std::size_t i = 0;
    while (i < token.size()) {
        if (token[i] == ' ' || token[i] == ',') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < token.size() && token[end] != ' ' && token[end] != ',') ++end;
        words.emplace_back(token.substr(i, end - i));
        i = end;
    }
}

// A token "L×R" of digits and commas is kept as the pair written both ways; false when it is none.
bool addSizePair(std::string_view token, std::vector<std::pair<std::string, std::string>>& sizes)
{
    const std::size_t cross = token.find(kTimes);
    if (cross == std::string_view::npos || cross == 0 || cross + kTimes.size() >= token.size()) return false;
    const std::string_view left = token.substr(0, cross);
    const std::string_view right = token.substr(cross + kTimes.size());
    if (!digitsAndCommas(left) || !digitsAndCommas(right)) return false;
    sizes.emplace_back(std::string(left) + std::string(kTimes) + std::string(right),
                       std::string(right) + std::string(kTimes) + std::string(left));
    return true;
}

}  // namespace

std::string normalizeSearchText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendNormalizedSearchText(out, text);
    return out;
}

void appendNormalizedSearchText(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes that fold to themselves are copied a run at a time.
        const std::size_t run = i;
        for (std::size_t n = 0; i < text.size() && (n = keptBytes(text, i)) > 0;) i += n;
        out.append(text.substr(run, i - run));
        if (i == text.size()) break;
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
}

SearchTokens searchTokens(std::string_view search)
{
    const std::string query = normalizeSearchText(search);
    SearchTokens tokens;
    std::size_t i = 0;
    while (i < query.size()) {
        if (query[i] == ' ' || query[i] == ',') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(query.find(' ', i), query.size());
        const std::string_view token = std::string_view(query).substr(i, end - i);
        if (!addSizePair(token, tokens.sizes)) addWords(token, tokens.words);
        i = end;
    }
    return tokens;
}

bool tokensMatch(const SearchTokens& tokens, std::string_view foldedText, const std::vector<std::string>& sizes)
{
    for (const auto& size : tokens.sizes)
        if (std::none_of(sizes.begin(), sizes.end(),
                         [&size](const std::string& s) { return s == size.first || s == size.second; }))
            return false;
    return std::all_of(tokens.words.begin(), tokens.words.end(),
                       [&](const std::string& w) { return foldedText.find(w) != std::string_view::npos; });
}

bool searchMatches(std::string_view search, std::string_view articleText, const std::vector<std::string>& sizes)
{
    return tokensMatch(searchTokens(search), normalizeSearchText(articleText), sizes);
}

}  // namespace qor::desktop
