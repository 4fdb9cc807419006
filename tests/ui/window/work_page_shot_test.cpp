// The work page with its overlays in both themes: the tray, the chip above it, both side panels, the
// tool strip and, on the elevation tab, the wall row; saved under $QOR_TEST_SHOTS when it is set.

#include <QApplication>
#include <QImage>
#include <QStackedWidget>

#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/window/brush_chip.h"
#include "ui/window/project_tray.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, WorkPageOverlaysStackWithoutOverlapInBothThemes)
{
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        MainWindow& w = make();
        openRoom();
        addTiles({{"T1", "#C8B08A"}, {"T2", "#4A6A8A"}});
        session.project.rooms.at(0).finishes["floor"].skuSlots = {"T1"};
        session.project.rooms.at(0).finishes["wall:0"].skuSlots = {"T2"};
        // Wide enough for both panels to dock beside the canvas.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1920, 1000);
        w.holst->setPanelWidth(HolstFrame::Side::Left, 360);
        w.workspace->setBrush("T1");
        w.workspace->select({2, session.project.rooms.at(0).id, "floor", {}, -1});
        w.setTab(1);
        w.showPanel(false);
        QApplication::processEvents();

        ASSERT_FALSE(w.projectTray->isHidden());
        ASSERT_FALSE(w.brushChip->isHidden());
        EXPECT_LT(w.brushChip->geometry().bottom(), w.projectTray->geometry().top()) << "the chip sits above the tray";
        EXPECT_TRUE(w.viewStack->rect().contains(w.projectTray->geometry()));
        EXPECT_FALSE(w.wallRow->isHidden());
        EXPECT_TRUE(w.holst->isOpen(HolstFrame::Side::Left));
        EXPECT_TRUE(w.holst->isOpen(HolstFrame::Side::Right));
        if (w.holst->isDocked(HolstFrame::Side::Left)) {
            const QRect tray(w.projectTray->mapTo(&w, QPoint()), w.projectTray->size());
            const QRect left(w.holst->occlusion().left(), 0, 1, 1);
            EXPECT_GE(tray.left(), left.left()) << "the tray is beside a docked panel";
        }
        const QImage shot = w.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
            shot.save(QString::fromUtf8(dir) + (theme == 1 ? "/work-page-light.png" : "/work-page-dark.png"));
        window.reset();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
