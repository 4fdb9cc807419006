// The property panel's drop-downs leave the wheel to the panel while they have no focus: scrolling
// the panel past a row changes nothing in the project.
#include <QScrollBar>
#include <QWheelEvent>

#include "ui/kit/wheel_checks.h"
#include "ui/properties/panel_fixture.h"

namespace qor::ui::testing {
namespace {

using PanelWheelTest = InspectorTest;

TEST_F(PanelWheelTest, ScrollingPastTheRowsOfAPageChangesNone)
{
    ws.setRoom(roomId(0));
    open(360, 240);
    settle();
    int fields = 0;
    EXPECT_EQ(unguardedWheelFields(panel.get(), fields), QStringList());
    ASSERT_GT(fields, 0);

    QComboBox* combo = panel->page->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    const int index = combo->currentIndex();
    const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), index);
    EXPECT_TRUE(scripts.empty());
}

}  // namespace
}  // namespace qor::ui::testing
