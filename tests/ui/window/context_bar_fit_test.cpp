// The context bar stays within the canvas beside the property panel when its content grows while it
// shows: a floor laid on the diagonal names its longer scheme, at every window width from the
// minimum up.

#include <QApplication>
#include <QStackedWidget>

#include "desktop/interact/selection.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/holst_frame.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, TheContextBarStaysWithinTheCanvasWhenItGrowsOnAWideScreen)
{
    if (!screenHolds(QSize(1920, 900))) GTEST_SKIP() << "the screen is narrower than 1920 px";
    MainWindow& w = make();
    openRoom();
    model::Room& room = session.project.rooms.at(0);
    room.finishes["floor"].skuSlots = {"T"};
    w.workspace->documentChanged();
    w.setTab(1);
    const desktop::Selection floor{2, room.id, "floor", {}, -1};
    const auto setPattern = [&](const char* pattern) {
        ASSERT_TRUE(w.workspace->run(desktop::surfaceCall(floor, "layout.setPattern", {{"pattern", pattern}}), {}, true).ok);
        w.updateContextBar();
    };
    int shown = 0;
    for (int width = 960; width <= 1920; width += 80) {
        w.resize(width, 900);
        QApplication::processEvents();
        setPattern("straight");
        w.workspace->select({});
        w.workspace->select(floor);
        w.updateContextBar();
        QApplication::processEvents();
        if (w.contextBar->isHidden()) continue;
        ++shown;
        // The scheme changes with the bar in view: its new buttons come in, the bar is placed anew.
        setPattern("diagonal");
        QApplication::processEvents();  // the new buttons come in
        const QRect canvas = w.viewStack->rect().marginsRemoved(w.holst->occlusion());
        EXPECT_TRUE(canvas.contains(w.contextBar->geometry()))
            << "width " << width << ": bar at " << w.contextBar->x() << ", " << w.contextBar->width() << " wide, canvas "
            << canvas.left() << "…" << canvas.right();
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace qor::ui::testing
