#include "ui/kit/text_helpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

TEST(WrapText, BoundedLinesWithTheRestElidedOnTheLast)
{
    const QFontMetrics m(Theme::instance().font(13, 400));
    const int twoWords = m.horizontalAdvance("плитка плитка");
    EXPECT_EQ(wrapText(m, "", 100, 2), QStringList{""});
    EXPECT_EQ(wrapText(m, "плитка плитка", twoWords, 3), QStringList{"плитка плитка"});
    const QStringList two = wrapText(m, "плитка плитка плитка плитка плитка", twoWords, 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0], "плитка плитка");
    EXPECT_EQ(two[1], m.elidedText("плитка плитка плитка", Qt::ElideRight, twoWords));
    EXPECT_TRUE(two[1].endsWith(QChar(0x2026)));
    const QStringList three = wrapText(m, "плитка   плитка плитка  плитка", twoWords, 3);
    EXPECT_EQ(three, (QStringList{"плитка плитка", "плитка плитка"}));
    const int narrow = m.horizontalAdvance("плит");
    const QStringList word = wrapText(m, "керамогранит", narrow, 2);
    ASSERT_EQ(word.size(), 1);
    EXPECT_EQ(word[0], m.elidedText("керамогранит", Qt::ElideRight, narrow));
    for (const QString& line : two) EXPECT_LE(m.horizontalAdvance(line), twoWords);
}

// A line cut for its width ends at a whole word and "…" (the punctuation before the cut goes), at
// every width; only a first word wider than the width alone is cut inside it.
TEST(ElideAtWord, TheCutFallsAfterAWholeWord)
{
    const QFontMetrics m(Theme::instance().font(13, 400));
    const QString reason = "Помещение из шаблона задаётся размерами. Чтобы чертить стены мышью";
    const QChar ellipsis(0x2026);
    EXPECT_EQ(elideAtWord(m, reason, m.horizontalAdvance(reason)), reason);
    EXPECT_EQ(elideAtWord(m, reason, m.horizontalAdvance("Помещение из шаблона задаётся размерами. Чтобы чер")),
              "Помещение из шаблона задаётся размерами. Чтобы…");
    EXPECT_EQ(elideAtWord(m, reason, m.horizontalAdvance("Помещение из шаблона задаётся размерами. Чт")),
              "Помещение из шаблона задаётся размерами…");
    const int word = m.horizontalAdvance(QString("Помещение") + ellipsis);
    for (int width = m.horizontalAdvance(QString("П") + ellipsis); width < m.horizontalAdvance(reason); ++width) {
        SCOPED_TRACE(width);
        const QString shown = elideAtWord(m, reason, width);
        EXPECT_LE(m.horizontalAdvance(shown), width);
        ASSERT_TRUE(shown.endsWith(ellipsis));
        const QString kept = shown.chopped(1);
        ASSERT_TRUE(reason.startsWith(kept));
        if (width >= word) {
            EXPECT_FALSE(reason[kept.size()].isLetterOrNumber()) << shown.toStdString();
            EXPECT_TRUE(kept.back().isLetterOrNumber()) << shown.toStdString();
        }
    }
}

// A long name inside a heading is cut so that what the heading says of the view stays whole; with
// no room even for that, the heading is cut at its end.
TEST(ElideNameIn, TheNameGivesWayToTheRestOfTheText)
{
    const QFontMetricsF m(Theme::instance().font(13, 500));
    const auto wallHeading = [](const QString& name) { return name + " · Стена 2 · 2 700 мм"; };
    const QString longName = QString("Ванная комната на втором этаже ").repeated(10);
    const double room = m.horizontalAdvance(wallHeading("Ванная комната"));
    EXPECT_EQ(elideNameIn(m, "Ванная", wallHeading, room), "Ванная · Стена 2 · 2 700 мм");
    const QString cut = elideNameIn(m, longName, wallHeading, room);
    EXPECT_TRUE(cut.endsWith(QString::fromUtf8("… · Стена 2 · 2 700 мм"))) << cut.toStdString();
    EXPECT_TRUE(cut.startsWith("Ванная"));
    EXPECT_LE(m.horizontalAdvance(cut), room + 1);
    const double tiny = m.horizontalAdvance("Ванная");
    const QString squeezed = elideNameIn(m, longName, wallHeading, tiny);
    EXPECT_LE(m.horizontalAdvance(squeezed), tiny + 1);
    EXPECT_TRUE(squeezed.endsWith(QChar(0x2026)));
}

// A one-line label keeps its closing quote: "Ниша «…»" still reads as a niche with a name.
TEST(ElideInsideQuotes, TheClosingQuoteStays)
{
    const QFontMetricsF m(Theme::instance().font(12, 400));
    const QString label = "Ниша «" + QString("полка для шампуня ").repeated(8) + "»";
    const double width = m.horizontalAdvance("Ниша «полка для шампуня»");
    const QString cut = elideInsideQuotes(m, label, width);
    EXPECT_TRUE(cut.startsWith("Ниша «полка"));
    EXPECT_TRUE(cut.endsWith(QString::fromUtf8("…»"))) << cut.toStdString();
    EXPECT_LE(m.horizontalAdvance(cut), width + 1);
    EXPECT_EQ(elideInsideQuotes(m, "Ниша «А»", width), "Ниша «А»");
    EXPECT_EQ(elideInsideQuotes(m, QString("Ниша ").repeated(20), width),
              m.elidedText(QString("Ниша ").repeated(20), Qt::ElideRight, width));
}

}  // namespace
}  // namespace qor::ui
