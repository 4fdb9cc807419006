#include "ui/kit/text_helpers.h"

#include <QFontMetrics>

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

}  // namespace
}  // namespace qor::ui
