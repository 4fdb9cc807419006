/*
 * Uses a plain word-wrapped QLabel as the reference for WrapLabel's sizes, and the count from
 * rememberedWrapLabelLooks() to see when a label adds a remembered entry.
 */
#include "ui/kit/wrap_label.h"

#include <QFont>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"

namespace qor::ui {
namespace {

using WrapLabels = LightThemeTest;

// The remembered sizes are QLabel's own, for any width asked in any order, and follow a new text,
// font, margins or size limits.
TEST_F(WrapLabels, SizesAreTheLabelsOwnAndFollowItsTextFontAndMargins)
{
    const QString text = QStringLiteral("«Шкаф 12» и «Шкаф 13» на стене 1 пересекаются — разведите их");
    WrapLabel wrapped(text);
    QLabel plain(text);
    plain.setWordWrap(true);
    EXPECT_TRUE(wrapped.wordWrap());
    EXPECT_TRUE(wrapped.hasHeightForWidth());
    auto same = [&](const char* what) {
        // Widths come back after others (300 four times, 80 twice), so repeated answers are
        // compared as well as first ones; 0 is the degenerate width.
        for (const int width : {300, 80, 300, 40, 1000, 80, 0, 120, 300, 60, 250, 90, 70, 300})
            EXPECT_EQ(wrapped.heightForWidth(width), plain.heightForWidth(width)) << what << " at " << width;
        EXPECT_EQ(wrapped.sizeHint(), plain.sizeHint()) << what;
        EXPECT_EQ(wrapped.minimumSizeHint(), plain.minimumSizeHint()) << what;
    };
    same("text");
    // Shows that the text really wraps; with a one-line text the comparisons would prove little.
    EXPECT_GT(wrapped.heightForWidth(80), wrapped.heightForWidth(1000));
    // The calls go through QLabel pointers and setText is not virtual, so WrapLabel has to notice
    // the change without a setter of its own.
    for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) label->setText(text + text);
    same("longer text");
    QFont big = wrapped.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) label->setFont(big);
    same("bigger font");
    for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) {
        label->setContentsMargins(10, 4, 30, 4);
        label->setIndent(12);
    }
    same("margins");
    for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) label->setMaximumWidth(150);
    same("maximum width");
}

// Labels of the same text and look share what was measured: a page built again measures nothing anew.
TEST_F(WrapLabels, LabelsOfOneTextAndLookShareTheirSizes)
{
    const QString text = QStringLiteral("«Шкаф 1» выходит за стену 2 (2000 × 2700 мм)");
    WrapLabel first(text);
    const int height = first.heightForWidth(120);
    const QSize hint = first.sizeHint();
    // The count spans labels, so the test compares it with this starting value instead of
    // expecting an absolute number.
    const int looks = rememberedWrapLabelLooks();
    WrapLabel second(text);
    EXPECT_EQ(second.heightForWidth(120), height);
    EXPECT_EQ(second.sizeHint(), hint);
    EXPECT_EQ(rememberedWrapLabelLooks(), looks);
    WrapLabel other(text + QStringLiteral("!"));
    // Asks for a height so that the new text is measured; one extra character is enough to add
    // exactly one entry.
    other.heightForWidth(120);
    EXPECT_EQ(rememberedWrapLabelLooks(), looks + 1);
}

}  // namespace
}  // namespace qor::ui
