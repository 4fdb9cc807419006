// The wheel passing over the top bar and the estimate's room filter scrolls past them: neither the tab
// nor the filter changes unless the control has the keyboard focus.

#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

#include "ui/kit/top_bar_chrome.h"
#include "ui/views/estimate_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// One notch of the wheel over the middle of the widget, away from the user or towards them.
void turnWheelOver(QWidget* widget, int notch)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notch), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST_F(WindowTest, TheWheelOverTheTabsAndTheRoomFilterChangesNeitherWithoutTheFocus)
{
    MainWindow& w = make();
    openRoom();
    w.show();
    w.setTab(4);
    QApplication::processEvents();
    ASSERT_NE(w.tabs, nullptr);
    ASSERT_NE(w.estimateView, nullptr);
    QComboBox* filter = w.estimateView->roomFilter;
    ASSERT_GE(filter->count(), 2);
    filter->setCurrentIndex(0);
    w.setFocus();
    for (const int notch : {1, -1}) {
        turnWheelOver(w.tabs, notch);
        EXPECT_EQ(w.currentTab(), 4) << notch;
        turnWheelOver(filter, notch);
        EXPECT_EQ(filter->currentIndex(), 0) << notch;
    }
    // With the keyboard focus the filter takes the wheel as a drop-down does.
    filter->setFocus();
    turnWheelOver(filter, -1);
    EXPECT_EQ(filter->currentIndex(), 1);
}

}  // namespace
}  // namespace qor::ui::testing
