#include "desktop/present/fuzzy_search.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::desktop {
namespace {

TEST(FuzzySearch, SubstringScoresByLengthPositionAndWordStart)
{
    const struct {
        const char* query;
        const char* text;
        std::int32_t score;
    } cases[] = {
        {"", "что угодно", 0},
        {"   ", "что угодно", 0},
        {"", "", 0},
        {"дверь", "дверь входная", 10 * 5 + 160},
        {"ab", "xxxxab", 10 * 2 + 160 - 1 - 60},     // inside a word at position 4
        {"ab", "xxx ab", 10 * 2 + 160 - 1},          // word start at position 4
        {"ab", "ab xab", 10 * 2 + 160},              // the best occurrence counts
        {"aa", "xaaa", 10 * 2 + 160 - 60},           // overlapping occurrences are tried too
        {"окно", "абвгдокно", 40 + 160 - 1 - 60},    // position 5 in code points, not 10 in bytes
        {"окно", "\xFF\x80окно", 40 + 160},          // bytes that start nothing take no position
        {"wall", "set«wall", 40 + 160 - 1},          // after a left guillemet
        {"стена пол", "пол и стена", (50 + 160 - 1) + (30 + 160)},
    };
    for (const auto& c : cases) EXPECT_EQ(fuzzyScore(c.query, c.text), c.score) << c.query << " / " << c.text;
}

TEST(FuzzySearch, FoldsLatinAndCyrillicCaseAndYo)
{
    EXPECT_EQ(fuzzyScore("СТЕНА", "стена"), 210);
    EXPECT_EQ(fuzzyScore("wall", "WALL"), 200);
    for (const char* yo : {"Ёлка", "ёлка", "Елка", "елка"})
        for (const char* text : {"ёлка", "ЕЛКА", "Ёлка"}) EXPECT_EQ(fuzzyScore(yo, text), 200) << yo << " / " << text;
}

TEST(FuzzySearch, ScatteredLettersScoreAsSubsequence)
{
    EXPECT_EQ(fuzzyScore("sw", "set wall"), 8 + 8);             // both at word starts, the run broken
    EXPECT_EQ(fuzzyScore("ste", "stxe"), 8 + (3 + 2) + 2);       // a run of two, then a gap
    EXPECT_EQ(fuzzyScore("плитка стена", "стена"), -1);          // every word must be found
    EXPECT_EQ(fuzzyScore("стенаа", "стена"), -1);                // longer than the text
    EXPECT_EQ(fuzzyScore("ts", "set"), -1);                      // letters out of order
    // Found whole only so far in that its substring score is negative: scored as a subsequence.
    std::string far(484, 'x');
    far += "ab";
    EXPECT_EQ(fuzzyScore("ab", far), 2 + (3 + 2));
    std::string nearer(480, 'x');
    nearer += "ab";
    EXPECT_EQ(fuzzyScore("ab", nearer), 0);
}

// The filter without scoring agrees with the score's sign, far occurrences included.
TEST(FuzzySearch, MatchesWithoutScoringAgreeWithTheScore)
{
    std::string far(484, 'x');
    far += "ab";
    const std::pair<const char*, std::string> cases[] = {
        {"sw", "set wall"}, {"ts", "set"},         {"плитка стена", "стена"}, {"стенаа", "стена"}, {"", "любой"},
        {"ab", far},        {"ёлка", "Елка зелёная"}, {"600x300", "600×300"},  {"zz", ""}};
    for (const auto& [query, text] : cases)
        EXPECT_EQ(fuzzyMatches(fuzzyQuery(query), fuzzyText(text)), fuzzyScore(query, text) >= 0) << query;
}

TEST(FuzzySearch, DecodesUtf8AndFindsWordStarts)
{
    EXPECT_EQ(utf8ToUtf32("aЖ€😀"), (std::vector<char32_t>{U'a', U'Ж', U'€', U'😀'}));
    EXPECT_EQ(utf8ToUtf32("a\x80\xFF" "b"), (std::vector<char32_t>{U'a', U'b'}));
    EXPECT_EQ(utf8ToUtf32("ab\xE2\x82"), (std::vector<char32_t>{U'a', U'b'}));  // cut-off tail
    const std::vector<char32_t> text = utf8ToUtf32("a b(c-d.e/f:g_h«iJ");
    for (std::size_t p = 0; p < text.size(); ++p) EXPECT_EQ(isWordStart(text, p), p % 2 == 0 && p < 18) << p;
}

TEST(FuzzySearch, PaletteRanksTitleBeforeHalfTheOtherTexts)
{
    const std::vector<PaletteEntry> entries = {
        {"tool:tile.lay", "Плитка", "Команда", "", "пол"},
        {"tool:wall.add", "Добавить стену", "Команда", "", "стена wall"},
        {"action:w", "w a l l", "Меню", "", "wall"},
        {"tool:x", "Стена", "Команда", "", ""},
        {"tool:y", "Стена", "Команда", "", ""},
    };
    // "Стена" scores 210 twice (list order kept); "Добавить стену" has only "стен" in its title, so
    // its keyword score 210 halves to 105; the other entries do not match "стена".
    EXPECT_EQ(rankPaletteEntries(entries, "стена", 40), (std::vector<std::size_t>{3, 4, 1}));
    // The title "w a l l" matches letter by letter (32), below half its keyword score (100); the
    // other entry's keyword "wall" stands one place later (199, halved to 99).
    EXPECT_EQ(rankPaletteEntries(entries, "wall", 40), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(rankPaletteEntries(entries, "tool:", 40), (std::vector<std::size_t>{3, 4, 0, 1}));  // id nearer the front
    EXPECT_EQ(rankPaletteEntries(entries, "", 40), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rankPaletteEntries(entries, "", 2), (std::vector<std::size_t>{0, 1}));
}

}  // namespace
}  // namespace qor::desktop
