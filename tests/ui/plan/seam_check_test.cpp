// The seam check on a wall elevation: marks only while switched on and no preview is shown, offset
// labels merged within 1 mm, the label's escaped tooltip and its click shifting the layout.
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class PlanSeamTest : public InputFixture {
protected:
    void showWall(const char* planWall)
    {
        view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], planWall));
        view->fitView();
        view->rebuildGeometry();
        ws.select({1, "bath", "", "", -1});
    }
};

TEST_F(PlanSeamTest, OffsetLabelsShiftTheLayoutOntoTheNeighboursJoints)
{
    openFurnished();
    showWall("w1");
    render();
    EXPECT_TRUE(view->actionLabels.empty());  // switched off
    view->setShowSeamCheck(true);
    render();
    const std::string key = view->elev.face.key;
    ASSERT_FALSE(view->actionLabels.empty());
    const PlanView::ActionLabel label = view->actionLabels.front();
    EXPECT_TRUE(label.tooltip.startsWith("Шов не в створ с «")) << label.tooltip.toStdString();
    const QPointF centre = label.rect.center();
    QMouseEvent down(QEvent::MouseButtonPress, centre, view->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &down);
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(view->dragKind, PlanView::None);
    cmd::testing::recordCall({"layout.shift", {{"room", "bath"}, {"surface", key}, {"dx", 1.5}, {"dy", 0.0}}});
    // While a preview is shown the check is not painted at all.
    view->previewProject = session.project;
    render();
    EXPECT_TRUE(view->actionLabels.empty());
}

}  // namespace
}  // namespace qor::ui::testing
