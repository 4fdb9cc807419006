#include "ui/kit/wrap_label.h"

#include <QFont>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"

namespace qor::ui {
namespace {

using WrapLabels = LightThemeTest;

// The remembered heights are QLabel's own, for any width asked in any order, and follow a new text,
// font or margin.
TEST_F(WrapLabels, HeightsAreTheLabelsOwnAndFollowItsTextFontAndMargins)
{
    const QString text = QStringLiteral("«Шкаф 12» и «Шкаф 13» на стене 1 пересекаются — разведите их");
    WrapLabel wrapped(text);
    QLabel plain(text);
    plain.setWordWrap(true);
    EXPECT_TRUE(wrapped.wordWrap());
    EXPECT_TRUE(wrapped.hasHeightForWidth());
    auto same = [&](const char* what) {
        for (const int width : {300, 80, 300, 40, 1000, 80, 0, 120, 300, 60, 250})
            EXPECT_EQ(wrapped.heightForWidth(width), plain.heightForWidth(width)) << what << " at " << width;
    };
    same("text");
    EXPECT_GT(wrapped.heightForWidth(80), wrapped.heightForWidth(1000));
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
}

}  // namespace
}  // namespace qor::ui
