// The plan's scale bar stays clear of the tile tray «В проекте» over the bottom left of the canvas,
// with the brush chip above the tray or without it, on the plan and on the elevation tab, and the
// context bar of a picked room keeps clear of the scale bar there.

#include <QApplication>
#include <QImage>
#include <QStackedWidget>

#include "ui/kit/context_bar.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/window/brush_chip.h"
#include "ui/workspace/assistant.h"
#include "ui/window/project_tray.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Where the view paints its scale bar, in the view stack's coordinates, found in the view's own
// picture (which holds none of the overlays above it): the bar's solid half, a run of at least 20
// pixels of the scale's ink in the lower part of the view, and the ink of its ticks and length text
// in the rows around it.
QRect scaleBarTrayInkBox(PlanView* view, QWidget* stack)
{
    QImage shot(view->size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    view->render(&shot);
    const QColor ink = Theme::instance().palette().lineInk;
    for (int y = shot.height() - 1; y >= shot.height() - 200 && y >= 0; --y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = shot.pixelColor(x, y) == ink ? run + 1 : 0;
            if (run < 20) continue;
            const int left = x - run + 1;
            QRect box;
            for (int yy = std::max(0, y - 14); yy < std::min(shot.height(), y + 14); ++yy)
                for (int xx = left; xx < std::min(shot.width(), left + 260); ++xx)
                    if (shot.pixelColor(xx, yy) == ink) box |= QRect(xx, yy, 1, 1);
            return QRect(view->mapTo(stack, box.topLeft()), box.size());
        }
    }
    return {};
}

TEST_F(WindowTest, ThePlansScaleBarStaysClearOfTheTileTray)
{
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        MainWindow& w = make();
        openRoom();
        addTiles({{"T1", "#C8B08A"}, {"T2", "#C8B08A"}, {"T3", "#C8B08A"}});
        model::Room& room = session.project.rooms.at(0);
        room.finishes["floor"].skuSlots = {"T1"};
        room.finishes["wall:0"].skuSlots = {"T2"};
        w.setWindowState(Qt::WindowNoState);
        w.resize(1400, 900);
        w.workspace->documentChanged();
        for (const int tab : {0, 1})
            for (const bool brush : {false, true}) {
                w.setTab(tab);
                if (brush)
                    w.workspace->setBrush("T1");
                else
                    w.workspace->clearBrush();
                QApplication::processEvents();
                ASSERT_FALSE(w.projectTray->isHidden()) << "tab " << tab;
                PlanView* view = tab == 0 ? w.planView : w.elevationView;
                const QRect bar = scaleBarTrayInkBox(view, w.viewStack);
                ASSERT_FALSE(bar.isEmpty()) << "no scale bar on tab " << tab;
                const std::string where = "tab " + std::to_string(tab) + (brush ? ", brush on" : "") +
                                          (theme == 2 ? ", dark" : ", light");
                EXPECT_FALSE(bar.intersects(w.projectTray->geometry())) << where << ": the tray covers the scale bar";
                if (!w.brushChip->isHidden()) {
                    EXPECT_FALSE(bar.intersects(w.brushChip->geometry())) << where << ": the brush chip covers it";
                }
                EXPECT_TRUE(w.viewStack->rect().contains(bar)) << where;
                // Nor does it go under the panel over the right of the canvas.
                const int uncovered = view->mapTo(w.viewStack, QPoint(view->width() - w.holst->occlusion().right(), 0)).x();
                EXPECT_LE(bar.right(), uncovered) << where << ": the scale bar runs under the right panel";
                if (const char* dir = std::getenv("QOR_TEST_SHOTS"); dir && tab == 0 && !brush)
                    w.grab().save(QString::fromUtf8(dir) + (theme == 1 ? "/scale-bar-tray-light.png" : "/scale-bar-tray-dark.png"));
            }
        // The assistant's bar over the stack at the bottom left stands above the scale bar too.
        w.setTab(0);
        w.workspace->setBrush("T1");
        w.assistant->showSuggestion({"k", "project", "Комната «Ванная» готова. Положить плитку на пол и стены?",
                                     {desktop::commandAction("Положить плитку", "tool:box", true)},
                                     {}});
        QApplication::processEvents();
        if (w.assistant->isShowing()) {
            const QRect bar = scaleBarTrayInkBox(w.planView, w.viewStack);
            EXPECT_FALSE(bar.intersects(w.assistant->geometry())) << (theme == 2 ? "dark" : "light")
                                                                  << ": the assistant covers the scale bar";
            w.assistant->dismiss();
        }
        w.workspace->clearBrush();
        // The context bar of a picked room keeps clear of the scale bar and its length on both tabs.
        for (const int tab : {0, 1}) {
            w.setTab(tab);
            w.workspace->select({1, room.id, {}, {}, -1});
            QApplication::processEvents();
            w.updateContextBar();
            ASSERT_FALSE(w.contextBar->isHidden()) << "tab " << tab;
            PlanView* view = tab == 0 ? w.planView : w.elevationView;
            const QRect bar = scaleBarTrayInkBox(view, w.viewStack);
            ASSERT_FALSE(bar.isEmpty()) << "no scale bar on tab " << tab;
            EXPECT_FALSE(bar.intersects(w.contextBar->geometry()))
                << "tab " << tab << (theme == 2 ? ", dark" : ", light") << ": the context bar covers the scale bar";
        }
        w.workspace->select({});
        // A tray that grows with another tile keeps the bar clear of it too.
        room.finishes["wall:1"].skuSlots = {"T3"};
        w.workspace->documentChanged();
        w.setTab(0);
        QApplication::processEvents();
        EXPECT_FALSE(scaleBarTrayInkBox(w.planView, w.viewStack).intersects(w.projectTray->geometry()))
            << "after the tray grew";
        window.reset();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
