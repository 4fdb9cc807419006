#pragma once
// Fuzzy matching of typed search text against names, on code points after case folding: whole words
// found as substrings score by length and position, scattered letters by runs and word starts. The
// search fields filter with the score; the command palette ranks its entries with it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "desktop/present/palette_entry.h"

namespace qor::desktop {

/// How well the query matches the text: -1 for no match, 0 or more for a match, higher is better.
std::int32_t fuzzyScore(std::string_view query, std::string_view text);
/// A query folded, decoded and cut into words once, to score many texts with.
struct FuzzyQuery {
    std::vector<std::vector<char32_t>> words;
};
/// The prepared form of a query.
FuzzyQuery fuzzyQuery(std::string_view query);
/// The text folded and decoded as a score reads it.
std::vector<char32_t> fuzzyText(std::string_view text);
/// fuzzyScore of a prepared query against a prepared text.
std::int32_t fuzzyScore(const FuzzyQuery& query, const std::vector<char32_t>& text);
/// Whether fuzzyScore of the prepared query is 0 or more, without scoring: each word's letters
/// occur in the text in order (a word found whole is such a run too).
bool fuzzyMatches(const FuzzyQuery& query, const std::vector<char32_t>& text);
/// Indices of the entries matching the query, best first (ties in list order), at most `limit`.
std::vector<std::size_t> rankPaletteEntries(const std::vector<PaletteEntry>& entries, std::string_view query,
                                            std::size_t limit);
/// Whether the entry answers the query plainly: every word of it is found whole at a word start of the
/// entry's title or keywords. Letters found scattered still list an entry, but Enter runs the first
/// listed entry only when it answers this plainly.
bool isClearPaletteMatch(const PaletteEntry& entry, std::string_view query);
/// The code points of UTF-8 text; bytes that cannot start a sequence are skipped, a cut-off tail ends it.
std::vector<char32_t> utf8ToUtf32(std::string_view text);
/// Whether a word starts at the position: the start, or after a blank, "(", "-", ".", "/", ":", "_" or "«".
bool isWordStart(const std::vector<char32_t>& text, std::size_t position);

}  // namespace qor::desktop
