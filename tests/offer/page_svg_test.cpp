/*
 * Builds pages with the add functions, turns them into SVG and compares exact fragments of the
 * text. Attribute order, quoting and the three decimals are therefore part of what is checked, and
 * a harmless-looking change of format breaks these tests. The helpers for escaping, colours and
 * base64 are also tested directly, on the edge cases that a page seldom reaches.
 */
#include <gtest/gtest.h>

#include "offer/offer_document.h"
#include "offer/page_svg.h"

using namespace qor::offer;

TEST(PageSvg, EmptyPageIsRootBackgroundAndClose)
{
    EXPECT_EQ(pageToSvg(Page{}),
              "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='210.000mm' "
              "height='297.000mm' viewBox='0 0 210.000 297.000'>\n<rect width='100%' height='100%' "
              "fill='#FFFFFF'/>\n</svg>\n");
}

TEST(PageSvg, ItemsInPageOrder)
{
    Page page;
    // The three rectangles cover fill alone, stroke alone and neither. A radius of 0 leaves out
    // rx, and a missing stroke leaves out both stroke attributes, while a missing fill is still
    // written as 'none' because SVG would otherwise paint the shape black.
    addRect(page, 16, 62, 178, 23, 0xF5F3EF, true, 0, false, 2, 0);
    addRect(page, 1, 2, 3, 4, 0, false, 0xDCD7CF, true, 0, 0.15);
    addRect(page, 1, 2, 3, 4, 0, false, 0, false, 0, 0);
    addLine(page, 16, 17, 194, 17, 0xDCD7CF, 0.2);
    // Font sizes are given in points and written in millimetres, the unit of the viewBox: 8 × 25.4
    // / 72 = 2.822. Anchor 2 becomes 'end', and bold becomes weight 600.
    addText(page, 194, 14, "Сумма <итого> & \"ВСЁ\" 'тут'", 8, 0x6B6760, true, 2, 50, true);
    addText(page, 10, 20, "x", 10, 0xABC, false, 1);
    const std::string svg = pageToSvg(page);
    EXPECT_NE(svg.find("<rect x='16.000' y='62.000' width='178.000' height='23.000' rx='2.000' fill='#F5F3EF'/>\n"),
              std::string::npos);
    EXPECT_NE(svg.find("<rect x='1.000' y='2.000' width='3.000' height='4.000' fill='none' stroke='#DCD7CF' "
                       "stroke-width='0.150'/>\n"),
              std::string::npos);
    EXPECT_NE(svg.find("<rect x='1.000' y='2.000' width='3.000' height='4.000' fill='none'/>\n"), std::string::npos);
    EXPECT_NE(svg.find("<line x1='16.000' y1='17.000' x2='194.000' y2='17.000' stroke='#DCD7CF' "
                       "stroke-width='0.200'/>\n"),
              std::string::npos);
    EXPECT_NE(svg.find("<text x='194.000' y='14.000' font-size='2.822' font-family='Segoe UI Variable Text, Segoe UI, "
                       "Inter, Arial, sans-serif' text-anchor='end' fill='#6B6760' font-weight='600' "
                       "style='font-variant-numeric: tabular-nums'>Сумма &lt;итого&gt; &amp; &quot;ВСЁ&quot; "
                       "&apos;тут&apos;</text>\n"),
              std::string::npos);
    // Short colour values are padded to six digits, so 0xABC becomes #000ABC and not the CSS
    // shorthand #ABC, which is a different colour.
    EXPECT_NE(svg.find("text-anchor='middle' fill='#000ABC'>x</text>"), std::string::npos);
}

TEST(PageSvg, ImagesGetNumberedClipPathsAndBase64Data)
{
    Page page;
    const Picture png{.mime = "image/png", .data = "ab", .width = 1, .height = 1};
    const Picture jpeg{.mime = "image/jpeg", .data = "a", .width = 1, .height = 1};
    // The first picture sets both flags and the second neither, giving a cropped picture with a
    // frame against a fully fitted one without. The third has no data.
    addImage(page, 1, 2, 3, 4, png, true, 0xDCD7CF, true);
    addImage(page, 5, 6, 7, 8, jpeg, false, 0, false);
    addImage(page, 5, 6, 7, 8, Picture{}, false, 0, false);
    const std::string svg = pageToSvg(page);
    EXPECT_NE(svg.find("<clipPath id='c1'><rect x='1.000' y='2.000' width='3.000' height='4.000'/></clipPath><image "
                       "clip-path='url(#c1)' x='1.000' y='2.000' width='3.000' height='4.000' "
                       "preserveAspectRatio='xMidYMid slice' xlink:href='data:image/png;base64,YWI='/>\n<rect "
                       "x='1.000' y='2.000' width='3.000' height='4.000' fill='none' stroke='#DCD7CF' "
                       "stroke-width='0.2'/>\n"),
              std::string::npos);
    EXPECT_NE(svg.find("<clipPath id='c2'>"), std::string::npos);
    EXPECT_NE(svg.find("preserveAspectRatio='xMidYMid meet' xlink:href='data:image/jpeg;base64,YQ=='/>\n"),
              std::string::npos);
    // An empty picture must not take a clip number; clip ids count only pictures that are written.
    EXPECT_EQ(svg.find("c3"), std::string::npos);
}

TEST(PageSvg, EscapeDropsWhatXmlForbids)
{
    EXPECT_EQ(xmlEscape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
    EXPECT_EQ(xmlEscape("Кириллица ✓"), "Кириллица ✓");
    // The explicit length is needed because the literal holds a NUL. The 12 bytes are the 11
    // written ones plus the closing NUL; both NULs, 0x01 and 0x1F go, while tab, newline and
    // carriage return stay.
    EXPECT_EQ(xmlEscape(std::string("a\0b\x01\x1f\tc\nd\re", 12)), "ab\tc\nd\re");
    // EF BF BE and EF BF BF are U+FFFE and U+FFFF, which XML 1.0 does not allow; EF BF BD is
    // U+FFFD, which it does.
    EXPECT_EQ(xmlEscape("x\xEF\xBF\xBEy\xEF\xBF\xBFz\xEF\xBF\xBD"), "xyz\xEF\xBF\xBD");
    // A sequence cut off after two bytes is passed through, so the look-ahead must check the
    // length before it reads a third byte.
    EXPECT_EQ(xmlEscape("\xEF\xBF"), "\xEF\xBF");
}

TEST(PageSvg, ColoursAndBase64)
{
    EXPECT_EQ(svgColor(0x1C1B19), "#1C1B19");
    // Only the low 24 bits count; the top byte is dropped.
    EXPECT_EQ(svgColor(0xFF00abcd), "#00ABCD");
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64("foobar"), "Zm9vYmFy");
    // Bytes above 0x7F must be handled as unsigned, or sign extension would spill into
    // neighbouring digits. FF FE FD splits into 63, 63, 59, 61, which is "//79".
    EXPECT_EQ(base64("\xFF\xFE\xFD"), "//79");
}
