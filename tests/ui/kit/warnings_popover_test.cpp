// The warnings popover: its header, rows, show buttons and sizes.

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include "ui/kit/warnings_popover.h"

namespace qor::ui {
namespace {

// Makes a list in which the first `located` warnings carry a room and a face key and the others
// carry neither: warnings(20, 1) gives twenty rows of which one can be shown on the plan.
std::vector<WarningItem> warnings(int count, int located)
{
    std::vector<WarningItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back({QStringLiteral("Предупреждение %1").arg(i), i < located ? "r" : "", i < located ? "wall:1" : ""});
    return items;
}

// Collects the buttons at any depth, those of the rows as well as the one below them, so comparing
// the list checks both their number and their order.
QStringList buttonTexts(const WarningsPopover& popover)
{
    QStringList texts;
    for (const QPushButton* button : popover.findChildren<QPushButton*>()) texts << button->text();
    return texts;
}

TEST(WarningsPopover, RowsHeaderAndHeights)
{
    QWidget window;
    window.setGeometry(0, 0, 1200, 800);
    window.show();
    WarningsPopover popover(&window);
    popover.popup(warnings(20, 1), QPoint(800, 600));
    EXPECT_EQ(popover.width(), 360);
    const auto* scroll = popover.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Twenty rows of 38 px plus 8 would need 768 px; the list stops at 312, which is 8 + 8 * 38,
    // and the rest is scrolled.
    EXPECT_EQ(scroll->height(), 312);
    // findChild returns the first label it meets, so this relies on the header being found before
    // the labels of the rows. The counts 20, 2 and 0 in this test also check the Russian plural
    // forms.
    EXPECT_EQ(popover.findChild<QLabel*>()->text(), "20 предупреждений");
    EXPECT_EQ(buttonTexts(popover), (QStringList{"Показать", "Открыть смету"}));
    // Centred on the anchor, its bottom 8 px above it (the platform may add a frame around the window).
    const QRect frame = popover.frameGeometry();
    EXPECT_NEAR(frame.center().x(), 800, 3);
    EXPECT_NEAR(frame.bottom(), 600 - 8, 3);

    // The second popup keeps only its own list.
    popover.popup(warnings(2, 2), QPoint(800, 600));
    EXPECT_EQ(popover.findChild<QScrollArea*>()->height(), 8 + 2 * 38);
    // The earlier rows must be out of the child tree by the time popup() returns: rows merely
    // waiting for deletion under the popover would still be found here.
    EXPECT_EQ(buttonTexts(popover), (QStringList{"Показать", "Показать", "Открыть смету"}));
    EXPECT_EQ(popover.findChild<QLabel*>()->text(), "2 предупреждения");
    popover.popup({}, QPoint(800, 600));
    EXPECT_EQ(popover.findChild<QScrollArea*>()->height(), 8);
    EXPECT_EQ(popover.findChild<QLabel*>()->text(), "0 предупреждений");
}

TEST(WarningsPopover, ShowAndEstimateButtonsHideAndSignal)
{
    QWidget window;
    WarningsPopover popover(&window);
    std::vector<QStringList> shown;
    int estimate = 0;
    QObject::connect(&popover, &WarningsPopover::showFace,
                     [&](const QString& room, const QString& key) { shown.push_back({room, key}); });
    QObject::connect(&popover, &WarningsPopover::openEstimate, [&] { ++estimate; });
    popover.popup(warnings(1, 1), QPoint(400, 400));
    // The list of buttons is taken once, before the clicks, and the loop goes on reading it after
    // a click has hidden the popover, so hiding must not delete the buttons.
    for (QPushButton* button : popover.findChildren<QPushButton*>())
        if (button->text() == "Показать") button->click();
    EXPECT_EQ(shown, (std::vector<QStringList>{{"r", "wall:1"}}));
    EXPECT_TRUE(popover.isHidden());
    // The same popover is opened again after it hid itself, now with a row that has no place to
    // show.
    popover.popup(warnings(1, 0), QPoint(400, 400));
    for (QPushButton* button : popover.findChildren<QPushButton*>())
        if (button->text() == "Открыть смету") button->click();
    EXPECT_EQ(estimate, 1);
}

// Warnings as long as the estimate writes them, the button at the bottom right corner: at the
// default and at the smallest window the card stays inside the window, and each row is as tall as
// its wrapped text, so that no line is cut.
TEST(WarningsPopover, LongWarningsWrapWholeInsideTheWindow)
{
    const QString longText = QStringLiteral(
        "Ванная, стена 3 (за дверью): подрезка шириной 12 мм у правого края — узкие подрезки трудно резать, "
        "сдвиньте раскладку или смените плитку, чтобы подрезка стала не уже трети плитки");
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        QWidget window;
        window.setGeometry(QRect(QPoint(0, 0), size));
        window.show();
        WarningsPopover popover(&window);
        std::vector<WarningItem> items;
        for (int i = 0; i < 3; ++i) items.push_back({longText + QString::number(i), "r", "wall:2"});
        // The anchor is 60 px from the right edge. A card 360 px wide centred on it would reach
        // 120 px past the window, so it has to be pushed back to the left.
        const QPoint anchor = window.mapToGlobal(QPoint(size.width() - 60, size.height() - 30));
        popover.popup(items, anchor);
        // The platform may put the window elsewhere than asked, so its corner is mapped to global
        // coordinates, the ones frameGeometry() of the popover uses.
        const QRect inside(window.mapToGlobal(QPoint()), window.size());
        EXPECT_TRUE(inside.contains(popover.frameGeometry())) << size.width() << ": " << popover.frameGeometry().left() << ".."
                                                               << popover.frameGeometry().right();
        const auto* scroll = popover.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // No events have been processed since popup(), so the pending layout is run by hand; the
        // heights read below would otherwise be those from before it.
        scroll->widget()->layout()->activate();
        EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height()) << size.width() << ": three rows show whole";
        int texts = 0;
        for (const QLabel* label : scroll->widget()->findChildren<QLabel*>())
            if (label->text().startsWith(longText)) {
                ++texts;
                // heightForWidth() is the height the wrapped text needs at the label's present
                // width; a smaller label would cut its last lines.
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << size.width();
                EXPECT_LE(label->width(), scroll->viewport()->width()) << size.width();
            }
        // Without this count the loop would also pass if it matched no label at all.
        EXPECT_EQ(texts, 3);
    }
}

}  // namespace
}  // namespace qor::ui
