// The SVG writer, line by line, and the documents it writes held against xmllint and rsvg-convert.

#include <clocale>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sheet/sheet.h"
#include "sheet/svg_writer.h"
#include "svg_checks.h"

using namespace qor;
using namespace qor::sheet;

namespace {

// getline drops the line ends and adds no empty entry after a final one, so these comparisons do
// not show whether the document ends with a line break.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A sheet with every kind of element the writer knows.
Sheet everything()
{
    Sheet sheet;
    // Holds the markup characters, two control characters that XML forbids and a tab that it
    // allows. The rendering test expects the first escaped, the second gone and the tab kept.
    sheet.title = "План пола — «Ванная» & <1> \"2\" '3' \x01\x1F\tтаб";
    // Runs one past the last dash pattern, so that a style without a pattern is written too.
    for (int dash = 0; dash <= 4; ++dash) addLine(sheet, {30, 100.0 + dash * 10}, {200, 100.0 + dash * 10}, {0x1F1F1F, 0.5, dash});
    addRect(sheet, 24, 9, 5, 3.5, {0x6B6B6B, 0.1, 0}, {0xEDE8DF, true});
    addRect(sheet, 100, 200, 60, 40, {0, 0.35, 0}, {0x0D47A1, true});
    Path holed;
    // Both rings run in the same direction. The inner one is a hole only under the even-odd rule;
    // with the nonzero rule the white pixel checked at (300, 200) would be red.
    holed.rings = {{{250, 150}, {350, 150}, {350, 250}, {250, 250}}, {{280, 180}, {320, 180}, {320, 220}, {280, 220}}};
    holed.closed = true;
    holed.stroked = false;
    holed.fill = {0xC62828, true};
    addPath(sheet, holed);
    // A path without rings is still written, with empty path data, and the document must stay
    // well-formed.
    addPath(sheet, Path{});
    addText(sheet, {30, 60}, "Плитка П1 — 600 × 300, №5", 5, 0, 0, true, 0xC62828);
    addText(sheet, {200, 60}, "Straße & <Zoll>", 3.5, 1, 0, false, 0x555555);
    addText(sheet, {300, 60}, "Größe", 3.5, 2, 90);
    addText(sheet, {380, 60}, "±0,000", 2.5, 1, 30);
    addText(sheet, {380, 40}, std::string("ctl\x02") + "ß", 2.5);
    addText(sheet, {30, 40}, "<П1> \"2\" '3'", 3.5, 0, 45);  // stroked, escaped in its aria-label
    return sheet;
}

}  // namespace

TEST(SvgWriter, EmptySheetIsFourLines)
{
    // Width and height are left at their defaults, so this also pins the sheet size of 420 × 297
    // mm and the three decimals.
    Sheet sheet;
    sheet.title = "Лист";
    EXPECT_EQ(lines(toSvg(sheet)), (std::vector<std::string>{
                                       "<svg xmlns='http://www.w3.org/2000/svg' width='420.000mm' height='297.000mm' "
                                       "viewBox='0 0 420.000 297.000'>",
                                       "<title>Лист</title>",
                                       "<rect width='100%' height='100%' fill='#FFFFFF'/>",
                                       "</svg>",
                                   }));
}

TEST(SvgWriter, PathsCarryDataFillAndStrokeAttributes)
{
    Sheet sheet;
    sheet.width = 100;
    // Sheet y grows upwards and SVG y downwards, so the writer puts out height minus y: the
    // rectangle from 5 to 15 appears at 45 and 35.
    sheet.height = 50;
    addRect(sheet, 10, 5, 20, 10, {0x123456, 0.25, 0}, {0xABCDEF, true});
    addLine(sheet, {0, 0}, {1, 2}, {0, 0.5, 1});
    Path bare;
    bare.rings = {{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}};
    bare.stroked = false;
    addPath(sheet, bare);
    addPath(sheet, Path{});
    const std::vector<std::string> l = lines(toSvg(sheet));
    // Three opening lines, four paths and the closing tag. The title line is there although no
    // title was set, and the empty path is not skipped.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[3], "<path d='M10.000,45.000 L30.000,45.000 L30.000,35.000 L10.000,35.000 Z ' fill='#ABCDEF' "
                    "fill-rule='evenodd' stroke='#123456' stroke-width='0.250' stroke-linejoin='round'/>");
    EXPECT_EQ(l[4], "<path d='M0.000,50.000 L1.000,48.000' fill='none' fill-rule='evenodd' stroke='#000000' "
                    "stroke-width='0.500' stroke-linejoin='round' stroke-dasharray='4 1.5'/>");
    // The two open rings share one path element: each starts with its own M, and no Z is written.
    EXPECT_EQ(l[5], "<path d='M0.000,50.000 L1.000,49.000M2.000,48.000 L3.000,47.000' fill='none' fill-rule='evenodd'/>");
    EXPECT_EQ(l[6], "<path d='' fill='none' fill-rule='evenodd' stroke='#000000' stroke-width='0.250' "
                    "stroke-linejoin='round'/>");
}

TEST(SvgWriter, DashPatternsAndColours)
{
    EXPECT_EQ(dashPattern(0), "");
    EXPECT_EQ(dashPattern(1), "4 1.5");
    EXPECT_EQ(dashPattern(2), "12 1.5 0.3 1.5");
    EXPECT_EQ(dashPattern(3), "12 1.5 0.3 1.2 0.3 1.5");
    // Numbers outside 1 to 3 give an empty pattern, which is how solid lines come out.
    EXPECT_EQ(dashPattern(4), "");
    EXPECT_EQ(dashPattern(-1), "");
    EXPECT_EQ(svgColor(0xFFFFFF), "#FFFFFF");
    EXPECT_EQ(svgColor(0x0D47A1), "#0D47A1");
    // Bits above the lower 24 are cut off; otherwise the result would have eight digits.
    EXPECT_EQ(svgColor(0xFF0D47A1), "#0D47A1");
}

TEST(SvgWriter, EscapesMarkupAndDropsWhatXmlForbids)
{
    EXPECT_EQ(xmlEscape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
    EXPECT_EQ(xmlEscape("Ванная"), "Ванная");
    // The length is passed because the text holds a null character, at which the plain constructor
    // would stop. 0x7F stays, since XML 1.0 permits it.
    EXPECT_EQ(xmlEscape(std::string("a\0b\x01\x08\x0B\x0C\x1F\x7F", 9)), "ab\x7F");
    EXPECT_EQ(xmlEscape("tab\tlf\ncr\r"), "tab\tlf\ncr\r");
    // U+FFFE and U+FFFF are forbidden, U+FFFD is allowed. All three start with the bytes EF BF, so
    // the third byte has to decide.
    EXPECT_EQ(xmlEscape("x\xEF\xBF\xBEy\xEF\xBF\xBFz\xEF\xBF\xBD"), "xyz\xEF\xBF\xBD");
    // Cut off before the third byte, the sequence passes unchanged and nothing may be read beyond
    // its end.
    EXPECT_EQ(xmlEscape("\xEF\xBF"), "\xEF\xBF");
}

TEST(SvgWriter, TextsBecomeStrokePathsOrTextElements)
{
    Sheet sheet;
    sheet.height = 100;
    addText(sheet, {10, 20}, "1", 10, 0, 0, false, 0);
    // Bold strokes are thicker for their size: 7 in bold gives the same 1.000 as 10 in plain.
    addText(sheet, {10, 20}, "1", 7, 2, 0, true, 0x0D47A1);
    addText(sheet, {10, 20}, "ß", 2.5, 1);
    // One character without a glyph turns the whole text into a text element, where it must be
    // escaped as well.
    addText(sheet, {10, 20}, "ß<", 2.5, 2, 90, true, 0x555555);
    addText(sheet, {10, 20}, "", 2.5);
    const std::vector<std::string> l = lines(toSvg(sheet));
    // Three opening lines, four texts and the closing tag: the empty text leaves no element
    // behind.
    ASSERT_EQ(l.size(), 8u);
    // The 1 of the font: 0,7.5 2.5,10 2.5,0 slanted by tan 15°.
    EXPECT_EQ(l[3], "<path d=' M12.010,72.500 L15.179,70.000 L12.500,80.000' fill='none' stroke='#000000' "
                    "stroke-width='1.000' stroke-linecap='round' stroke-linejoin='round' aria-label='1'/>");
    EXPECT_NE(l[4].find("stroke='#0D47A1' stroke-width='1.000'"), std::string::npos) << l[4];
    EXPECT_EQ(l[5], "<text x='10.000' y='80.000' font-size='2.500' font-family='GOST type B, GOST 2.304, OpenGost "
                    "Type B TT, ISOCPEUR, Arial Narrow, Arial, sans-serif' font-style='italic' "
                    "text-anchor='middle'>ß</text>");
    // A turn of 90° on the sheet becomes -90 here because the y axis is flipped, and its centre is
    // the flipped position 100 - 20 = 80.
    EXPECT_NE(l[6].find("text-anchor='end' font-weight='bold' fill='#555555' transform='rotate(-90.000 10.000 "
                        "80.000)'>ß&lt;</text>"),
              std::string::npos)
        << l[6];
    EXPECT_EQ(l[7], "</svg>");
}

TEST(SvgWriter, NumbersIgnoreTheProcessLocale)
{
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string kept = before ? before : "C";
    // A failed call leaves the locale as it was, so skipping here needs no restoring. Under this
    // locale printf would write 210,500 with a comma, which is not a valid SVG number.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    Sheet sheet;
    sheet.width = 210.5;
    const std::string svg = toSvg(sheet);
    // Restored before the check, so the tests that follow run in their usual locale whatever the
    // outcome.
    std::setlocale(LC_NUMERIC, kept.c_str());
    EXPECT_NE(svg.find("width='210.500mm'"), std::string::npos) << svg;
}

TEST(SvgWriter, EveryElementKindIsWellFormedAndRenders)
{
    const std::string svg = toSvg(everything());
    EXPECT_NE(svg.find("aria-label='&lt;П1&gt; &quot;2&quot; &apos;3&apos;'"), std::string::npos);
    EXPECT_NE(svg.find("<title>План пола — «Ванная» &amp; &lt;1&gt; &quot;2&quot; &apos;3&apos; \tтаб</title>"),
              std::string::npos);
    EXPECT_TRUE(test::passesXmllint(svg));
    const test::Rendering picture(svg);
    // Stops here when a tool is missing or refuses the file; the pixel checks below would have no
    // picture to read.
    ASSERT_TRUE(picture.rendered());
    EXPECT_EQ(picture.size(), "420×297");
    // Inside the swatch (24–29, 9–12.5 mm on the sheet, y flipped), the filled rectangle and a hole.
    EXPECT_EQ(picture.pixel(26, 297 - 11), 0xEDE8DF);
    EXPECT_EQ(picture.pixel(130, 297 - 220), 0x0D47A1);
    EXPECT_EQ(picture.pixel(260, 297 - 160), 0xC62828);
    // The middle of the hole shows the white background.
    EXPECT_EQ(picture.pixel(300, 297 - 200), 0xFFFFFF);
}
