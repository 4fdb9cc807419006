// The stroke font: the built glyph table, widths, strokes with their slant, fitting and wrapping.

#include <cmath>

#include <gtest/gtest.h>

#include "sheet/stroke_font.h"

using namespace qor;
using namespace qor::sheet;

namespace {

const Glyph& glyph(char32_t c) { return strokeGlyphs().at(c); }

}  // namespace

TEST(StrokeFont, TableHoldsTheStoredDerivedAndAliasedGlyphs)
{
    const GlyphTable& table = strokeGlyphs();
    EXPECT_EQ(table.size(), 175u);
    for (const auto& [code, g] : table)
        for (const auto& stroke : g.strokes) EXPECT_GE(stroke.size(), 2u) << static_cast<int>(code);
    // Latin capitals share the Cyrillic glyphs; Latin s and z are S and Z made smaller.
    EXPECT_EQ(glyph(U'A').strokes, glyph(U'А').strokes);
    EXPECT_EQ(glyph(U'o').strokes, glyph(U'о').strokes);
    EXPECT_EQ(glyph(U's').advance, 5.0);
    ASSERT_EQ(glyph(U's').strokes.size(), glyph(U'S').strokes.size());
    const geom::Vec2 big = glyph(U'S').strokes[0][3];
    const geom::Vec2 small = glyph(U's').strokes[0][3];
    EXPECT_NEAR(small.x, big.x * 5 / 6, 1e-12);
    EXPECT_NEAR(small.y, big.y * 0.7, 1e-12);
    // Derived Cyrillic small letters; the stored ones keep their own shape.
    EXPECT_NEAR(glyph(U'в').advance, 5.0, 1e-12);
    EXPECT_NEAR(glyph(U'ш').advance, 8 * 0.8333333333333334, 1e-12);
    EXPECT_NE(glyph(U'а').strokes, glyph(U'А').strokes);
}

TEST(StrokeFont, DigitsAreNarrowedAndSuperscriptsHalved)
{
    EXPECT_EQ(glyph(U'0').advance, 5.0);
    EXPECT_EQ(glyph(U'1').advance, 3.0);
    // The 0 is a 40-step ellipse of 3 × 5 units narrowed to 5/6.
    ASSERT_EQ(glyph(U'0').strokes[0].size(), 41u);
    EXPECT_NEAR(glyph(U'0').strokes[0][0].x, 6 * 0.8333333333333334, 1e-12);
    EXPECT_NEAR(glyph(U'²').advance, 2.5, 1e-12);
    const geom::Vec2 two = glyph(U'2').strokes[0].back();
    const geom::Vec2 sup = glyph(U'²').strokes[0].back();
    EXPECT_NEAR(sup.x, two.x * 0.5, 1e-12);
    EXPECT_NEAR(sup.y, two.y * 0.5 + 5, 1e-12);
    // Arc steps: max(4, |a1 − a0| / 9): the 220° arc of the 2 has 24 steps, the point after it two more points.
    EXPECT_EQ(glyph(U'2').strokes[0].size(), 24u + 1 + 2);
}

TEST(StrokeFont, WidthsCountAdvancesAndSpacing)
{
    EXPECT_EQ(textWidth("", 2.5), 0.0);
    EXPECT_DOUBLE_EQ(textWidth("10", 2.5), 2.5);
    EXPECT_DOUBLE_EQ(textWidth("l.l", 10), 4.0);
    EXPECT_DOUBLE_EQ(textWidth("ß", 10), 6.0);
    EXPECT_DOUBLE_EQ(textWidth("П1", 2.5), (6 + 2 + 3) * 0.25);
    EXPECT_TRUE(needsOutline(""));
    EXPECT_TRUE(needsOutline("План пола — 1:20, №5 ₽ Ø10 ±0,000"));
    EXPECT_FALSE(needsOutline("Straße"));
}

TEST(StrokeFont, CutOffSequencesYieldWhatWasRead)
{
    // A lead byte of a two-byte letter at the very end counts as one (unknown) character.
    const std::string cut = std::string("1") + static_cast<char>(0xD0);
    EXPECT_DOUBLE_EQ(textWidth(cut, 10), 3 + 2 + 6);
    EXPECT_FALSE(needsOutline(cut));
    const std::string four = std::string("\xF0\x9F\x98", 3);
    EXPECT_DOUBLE_EQ(textWidth(four, 10), 6);
}

TEST(StrokeFont, StrokesAreSlantedScaledAnchoredAndRotated)
{
    // "I" is one vertical stroke; at size 10 it leans 15° to the right.
    const auto upright = strokeText("I", {100, 50}, 10, 0, 0);
    ASSERT_EQ(upright.size(), 1u);
    EXPECT_EQ(upright[0][0], (geom::Vec2{100, 50}));
    EXPECT_NEAR(upright[0][1].x, 100 + 10 * std::tan(15 * geom::kDegree), 1e-9);
    EXPECT_NEAR(upright[0][1].y, 60, 1e-12);
    // Anchored at the end, "1I" starts 5 units (its width) left of the position: the foot of the 1
    // (2.5, 0) lands at −2.5, the I at the position.
    const auto ended = strokeText("1I", {0, 0}, 10, 1, 0);
    EXPECT_NEAR(ended[0].back().x, -2.5, 1e-9);
    EXPECT_NEAR(ended[1][0].x, 0, 1e-9);
    // Turned by 90°, the stroke of "I" runs from the position to the left.
    const auto turned = strokeText("I", {0, 0}, 10, 0, 90);
    EXPECT_NEAR(turned[0][1].x, -10, 1e-9);
    EXPECT_NEAR(turned[0][1].y, 10 * std::tan(15 * geom::kDegree), 1e-9);
    EXPECT_TRUE(strokeText("", {0, 0}, 10, 0, 0).empty());
    EXPECT_TRUE(strokeText("   ", {0, 0}, 10, 0, 0).empty());
}

TEST(StrokeFont, FitKeepsFittingTextsAndSplitsOnlyWhenItPays)
{
    const FittedText fits = fitText("П1", 20, 5, 2.5);
    EXPECT_EQ(fits.lines, std::vector<std::string>{"П1"});
    EXPECT_EQ(fits.size, 2.5);
    EXPECT_DOUBLE_EQ(fits.pitch, 3.25);
    // A little too wide: shrunk on one line.
    const std::string text = "Керамогранит";
    const double w1 = textWidth(text, 1);
    const FittedText shrunk = fitText(text, w1 * 2.2, 4.2, 2.5);
    EXPECT_EQ(shrunk.lines.size(), 1u);
    EXPECT_NEAR(shrunk.size, 2.2, 1e-9);
    // Far too wide with room for two lines only: split at the blank.
    const std::string two = "Керамогранит Керамогранит";
    const FittedText split = fitText(two, textWidth(two, 1) * 0.8, 4, 2.5);
    ASSERT_EQ(split.lines.size(), 2u);
    EXPECT_EQ(split.lines[0], "Керамогранит ");
    EXPECT_GT(split.size, textWidth(two, 1) * 0.8 / textWidth(two, 1) * 1.05);
    EXPECT_NEAR(split.pitch, 1.3 * split.size, 1e-12);
    // With room for three lines the word split is too uneven (one word a line against a third of the
    // text), so the text is cut between characters into three lines.
    const FittedText three = fitText(two, textWidth(two, 1) * 0.8, 20, 2.5);
    EXPECT_EQ(three.lines.size(), 3u);
    EXPECT_GT(three.size, split.size);
    // Without the height for more lines the one-line size stays, with the pitch of the preferred size.
    const FittedText flat = fitText(two, textWidth(two, 1) * 0.8, 1.0, 2.5);
    EXPECT_EQ(flat.lines.size(), 1u);
    EXPECT_NEAR(flat.size, 0.8, 1e-9);
    EXPECT_DOUBLE_EQ(flat.pitch, 3.25);
}

TEST(StrokeFont, WrapBreaksAtWordsAndSplitsLongWords)
{
    const std::vector<std::string> lines = wrapLines("Плитка настенная белая", textWidth("Плитка настенная ", 3), 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Плитка настенная", "белая"}));
    const std::vector<std::string> split = wrapLines("0000000000", textWidth("0000", 2.5), 2.5);
    EXPECT_EQ(split, (std::vector<std::string>{"0000", "0000", "00"}));
    for (const std::string& line : wrapLines("a, b, c, d-e / f_g h", 3, 2.5)) {
        EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
        EXPECT_LE(textWidth(line, 2.5), 3.0 + 1e-9) << line;
    }
}
