/*
 * Scores how well a typed query fits a text and ranks palette entries by that score. Query and
 * text go through the same normalization and become code points, so positions count characters,
 * not bytes. The query is split into words; a word is first sought whole, then as letters in order
 * with gaps, and one word without either match rejects the text. Ranking builds on these scores,
 * while the clear match is a stricter test that skips them and accepts only whole finds at word
 * starts.
 */
#include "desktop/present/fuzzy_search.h"

#include <algorithm>
#include <string>

#include "store/package_format.h"

namespace qor::desktop {
namespace {

using Text = std::vector<char32_t>;

// Query words split at plain spaces; runs of spaces make no empty words.
std::vector<Text> splitWords(const Text& query)
{
    std::vector<Text> words;
    Text word;
    for (char32_t c : query) {
        if (c != U' ') {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from vector has an unspecified content, so it is emptied before the next
            // word.
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The best score of the word found whole, over every occurrence (overlapping ones too); -1 for none.
std::int32_t substringScore(const Text& word, const Text& text)
{
    std::int32_t best = -1;
    if (word.size() > text.size()) return best;
    const auto n = static_cast<std::int32_t>(word.size());
    for (std::size_t p = 0; p + word.size() <= text.size(); ++p) {
        if (!std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(p))) continue;
        // Four letters at position 0 give 200; at position 9 inside a word they give 200 - 2 - 60
        // = 138. Far into a long text the score can fall below zero; `best` then stays -1 and the
        // caller falls back to the gapped search.
        std::int32_t score = 10 * n + 160 - static_cast<std::int32_t>(p / 4);
        if (!isWordStart(text, p)) score -= 60;
        best = std::max(best, score);
    }
    return best;
}

// The word's letters found in order with gaps: runs and word starts weigh more; -1 when one is missing.
std::int32_t subsequenceScore(const Text& word, const Text& text)
{
    std::int32_t score = 0;
    std::int32_t run = 0;
    std::size_t k = 0;
    for (char32_t c : word) {
        while (k < text.size() && text[k] != c) {
            ++k;
            run = 0;
        }
        if (k == text.size()) return -1;
        // "opfl" in "open file" gives 8 + 5 + 8 + 2 = 23: "p" continues a run, "f" starts a word,
        // "l" follows a gap. Each letter takes its first occurrence after the previous one, so the
        // score is not the best possible alignment.
        score += 3 * run + (isWordStart(text, k) ? 8 : 2);
        ++run;
        ++k;
    }
    return score;
}

// Whether the word occurs whole in the text at a word start.
bool startsAWord(const Text& word, const Text& text)
{
    if (word.size() > text.size()) return false;
    for (std::size_t p = 0; p + word.size() <= text.size(); ++p)
        if (isWordStart(text, p) && std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(p)))
            return true;
    return false;
}

}  // namespace

std::vector<char32_t> utf8ToUtf32(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            ++i;  // not a lead byte: skipped, takes no position
            continue;
        }
        // A sequence cut off by the end of the text is dropped, which keeps the loop below inside
        // the view.
        if (i + length > text.size()) break;
        // Each following byte adds six bits: D0 9F gives 0x10, then 0x10 << 6 | 0x1F = 0x41F, "П".
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

bool isWordStart(const std::vector<char32_t>& text, std::size_t position)
{
    if (position == 0) return true;
    // A position equal to the size is still valid, as only the character before it is read.
    if (position > text.size()) return false;
    switch (text[position - 1]) {
    case U' ':
    case U'(':
    case U'-':
    case U'.':
    case U'/':
    case U':':
    case U'_':
    case U'\u00AB': return true;
    default: return false;
    }
}

FuzzyQuery fuzzyQuery(std::string_view query) { return {splitWords(fuzzyText(query))}; }

std::vector<char32_t> fuzzyText(std::string_view text) { return utf8ToUtf32(store::normalizeId(text)); }

// The haystack must come from `fuzzyText`, or its letters may not compare equal to the query's.
// Words match independently, in any order; a query without words scores 0, which counts as a
// match.
std::int32_t fuzzyScore(const FuzzyQuery& query, const Text& haystack)
{
    std::int32_t total = 0;
    for (const Text& word : query.words) {
        std::int32_t score = substringScore(word, haystack);
        if (score < 0) {
            score = subsequenceScore(word, haystack);
            if (score < 0) return -1;
        }
        total += score;
    }
    return total;
}

// Gives the same answer as a score of at least 0 without computing it: a word found whole is also
// found letter by letter.
bool fuzzyMatches(const FuzzyQuery& query, const Text& haystack)
{
    for (const Text& word : query.words) {
        auto at = haystack.begin();
        for (char32_t c : word) {
            at = std::find(at, haystack.end(), c);
            if (at == haystack.end()) return false;
            ++at;
        }
    }
    return true;
}

std::int32_t fuzzyScore(std::string_view query, std::string_view text)
{
    const FuzzyQuery prepared = fuzzyQuery(query);
    if (prepared.words.empty()) return 0;
    return fuzzyScore(prepared, fuzzyText(text));
}

std::vector<std::size_t> rankPaletteEntries(const std::vector<PaletteEntry>& entries, std::string_view query,
                                            std::size_t limit)
{
    struct Candidate {
        std::int32_t score;
        std::size_t index;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PaletteEntry& e = entries[i];
        std::int32_t score = fuzzyScore(query, e.title);
        // All query words must match within the title or within this joined text; they cannot be
        // shared between the two. The check for -1 matters because -1 / 2 is 0 in integer division
        // and would let an entry that matched nowhere through.
        const std::int32_t other = fuzzyScore(query, e.keywords + ' ' + e.group + ' ' + e.id);
        // Keywords, group and id count for half: a title match is the stronger sign.
        if (other >= 0 && score < other / 2) score = other / 2;
        if (score >= 0) candidates.push_back({score, i});
    }
    // Stable, so equal scores keep the order of `entries`; a query without words scores 0
    // everywhere and yields the first `limit` entries.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < candidates.size() && i < limit; ++i) out.push_back(candidates[i].index);
    return out;
}

// Each word may be found in either the title or the keywords; group and id do not count. A query
// without words is a clear match for every entry.
bool isClearPaletteMatch(const PaletteEntry& entry, std::string_view query)
{
    const FuzzyQuery prepared = fuzzyQuery(query);
    const Text title = fuzzyText(entry.title);
    const Text keywords = fuzzyText(entry.keywords);
    return std::all_of(prepared.words.begin(), prepared.words.end(), [&](const Text& word) {
        return startsAWord(word, title) || startsAWord(word, keywords);
    });
}

}  // namespace qor::desktop
