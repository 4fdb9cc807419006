/*
 * Drives WorkScope with a clock the test sets by hand, so the announcement delay is checked
 * without waiting. The scope emits its work signals through the workspace; the log records them,
 * and a WorkSlot on the same workspace turns them into a visible bar with a cancel button. A click
 * on that button travels back through the workspace to the scope, whose step then returns false.
 */
#include "ui/workspace/work_progress.h"

#include <QApplication>
#include <QImage>
#include <QToolButton>

#include "ui/kit/theme.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(WorkspaceTest, AQuickOperationStaysSilent)
{
    std::int64_t now = 0;
    {
        WorkScope scope(&ws, "Печать листов", [&] { return now; });
        // One millisecond short of the 250 at which the next test expects the announcement.
        now = 249;
        EXPECT_TRUE(scope.step(0, 10));
        EXPECT_FALSE(scope.cancelled());
    }
    EXPECT_TRUE(log.take().empty());
}

TEST_F(WorkspaceTest, ScopeAnnouncesAfter250MsAndStopsOnCancel)
{
    WorkSlot slot(&ws);
    std::vector<bool> busy;
    QObject::connect(&slot, &WorkSlot::busyChanged, [&](bool on) { busy.push_back(on); });
    std::int64_t now = 0;
    {
        WorkScope scope(&ws, "Печать листов", [&] { return now; });
        EXPECT_TRUE(scope.step(0, 4));
        now = 250;
        EXPECT_TRUE(scope.step(1, 4));
        EXPECT_FALSE(slot.isHidden());
        EXPECT_EQ(slot.fraction(), 0.25);
        slot.cancelButton()->click();
        EXPECT_TRUE(scope.cancelled());
        EXPECT_FALSE(scope.step(2, 4));
    }
    // The step at time 0 leaves no line. The step at 250 emits the start and then 1/4, and 2/4 is
    // still reported although that step returns false.
    EXPECT_EQ(log.take(), (Lines{"workStarted:Печать листов", "workProgress:1/4", "workProgress:2/4", "workFinished"}));
    EXPECT_TRUE(slot.isHidden());
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ws.workCancelled());

    // A cancel click between operations does not cancel the next one.
    ws.cancelWork();
    WorkScope next(&ws, "Экспорт", [&] { return now; });
    // The clock stood at 250 when this scope began, so 550 puts the step past the delay, where a
    // leftover cancel would show.
    now += 300;
    EXPECT_TRUE(next.step(0, 1));
}

TEST_F(WorkspaceTest, SlotBarFillsByTheFractionAndSweepsWithoutATotal)
{
    Theme::instance().apply(1);
    WorkSlot slot(&ws);
    Q_EMIT ws.workStarted("Экспорт");
    slot.resize(400, 24);
    Q_EMIT ws.workProgress(3, 0);
    EXPECT_EQ(slot.fraction(), -1);
    // 7 of 5 overshoots the total; the bar is expected to be filled to its right end, which is
    // sampled 3 pixels inside the track.
    Q_EMIT ws.workProgress(7, 5);
    const QRectF track = slot.barTrack();
    EXPECT_EQ(track.width(), 180);
    EXPECT_EQ(track.height(), 4);
    const QImage image = slot.grab().toImage();
    const QColor end = image.pixelColor(static_cast<int>(track.right()) - 3, static_cast<int>(track.center().y()));
    const QColor accent = Theme::instance().palette().accent;
    EXPECT_LT(std::abs(end.red() - accent.red()) + std::abs(end.green() - accent.green()) +
                  std::abs(end.blue() - accent.blue()), 20);
}

}  // namespace
}  // namespace qor::ui::testing
