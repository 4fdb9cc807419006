// The bars over the bottom of the canvas (the tile tray «В проекте», the brush chip «Кладём: …» and
// the assistant) never cover a fitted plan or elevation: the drawing, its dimensions and the walls
// at its bottom stay above them at the default and at the smallest window; a bar that shows or
// goes leaves the drawing still, and a fit is the same whether the bars show or not. The plan with all three bars is saved at both sizes in both themes for a
// person to look at.

#include <iostream>

#include <QApplication>
#include <QStackedWidget>

#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/window/brush_chip.h"
#include "ui/window/project_tray.h"
#include "ui/window/status_hold.h"
#include "ui/workspace/assistant.h"
#include "ui/event_wait.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// The drawing's box on screen, in the view stack's coordinates, with the dimension band the view
// fits around it.
QRect drawingOnStack(PlanView* view, QWidget* stack)
{
    const geom::Box box = view->drawingBox();
    const QRectF corners = QRectF(view->toScreen({box.minX, box.maxY}), view->toScreen({box.maxX, box.minY})).normalized();
    return QRect(view->mapTo(stack, corners.topLeft().toPoint()), corners.size().toSize());
}

std::vector<QWidget*> shownBars(MainWindow& w)
{
    std::vector<QWidget*> bars;
    for (QWidget* bar : {static_cast<QWidget*>(w.projectTray), static_cast<QWidget*>(w.brushChip),
                         static_cast<QWidget*>(w.assistant)})
        if (bar->isVisible()) bars.push_back(bar);
    return bars;
}

TEST_F(WindowTest, TheFittedDrawingStaysAboveTheBottomBarsOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        MainWindow& w = make();
        openRoom();
        addTiles({{"T1", "#C8B08A"}, {"T2", "#C8B08A"}});
        model::Room& room = session.project.rooms.at(0);
        room.finishes["floor"].skuSlots = {"T1"};
        room.finishes["wall:0"].skuSlots = {"T2"};
        w.workspace->documentChanged();
        for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
            for (const int tab : {0, 1}) {
                const std::string where = std::to_string(size.width()) + ", tab " + std::to_string(tab) +
                                          (theme == 2 ? ", dark" : ", light");
                w.resize(size);
                w.setTab(tab);
                w.workspace->setBrush("T1");
                w.assistant->showSuggestion({"narrow", "project",
                                             "Узкие подрезки у стены 2 — сдвиньте раскладку или нажмите «Подрезки»",
                                             {desktop::commandAction("Подрезки", "tool:box", true)},
                                             {}});
                waitUntil([] { return false; }, 30);
                PlanView* view = tab == 0 ? w.planView : w.elevationView;
                view->fitView();
                waitUntil([] { return false; }, 30);
                const std::vector<QWidget*> bars = shownBars(w);
                ASSERT_EQ(bars.size(), 3u) << where << ": the tray, the brush chip and the assistant show";
                const QRect drawing = drawingOnStack(view, w.viewStack);
                ASSERT_FALSE(drawing.isEmpty()) << where;
                for (QWidget* bar : bars) {
                    EXPECT_LT(drawing.bottom(), bar->geometry().top())
                        << where << ": " << bar->metaObject()->className() << " covers the drawing";
                    // The brush's hint stands in the status line's pill, or nowhere at the smallest
                    // plan: never over the bars for as long as the brush is on.
                    const QRect onWindow(bar->mapTo(&w, QPoint()), bar->size());
                    EXPECT_FALSE(w.statusBubble->isVisible() && w.statusBubble->geometry().intersects(onWindow))
                        << where << ": the status bubble covers " << bar->metaObject()->className();
                }
                if (tab == 0) {
                    const QString file =
                        dir + QStringLiteral("/bottom-bars-%1-%2.png").arg(size.width()).arg(theme == 2 ? "dark" : "light");
                    EXPECT_TRUE(w.grab().save(file));
                    std::cout << "saved " << file.toStdString() << '\n';
                }
                // The bars going and coming back leave the drawing where it is: what was under the
                // pointer stays there.
                const double withBars = view->scale;
                const QRect placed = drawingOnStack(view, w.viewStack);
                w.assistant->dismiss();
                w.workspace->clearBrush();
                waitUntil([] { return false; }, 30);
                EXPECT_EQ(view->scale, withBars) << where << ": the drawing keeps its scale when the bars go";
                EXPECT_EQ(drawingOnStack(view, w.viewStack), placed) << where;
                w.workspace->setBrush("T1");
                waitUntil([] { return false; }, 30);
                EXPECT_EQ(view->scale, withBars) << where << ": the drawing keeps its scale when the brush chip shows";
                EXPECT_EQ(drawingOnStack(view, w.viewStack), placed) << where;
                // A fit without the bars fits as one with them: it does not depend on what shows.
                w.workspace->clearBrush();
                waitUntil([] { return false; }, 30);
                view->fitView();
                EXPECT_EQ(view->scale, withBars) << where << ": a fit without the bars";
                EXPECT_EQ(drawingOnStack(view, w.viewStack), placed) << where;
            }
        window.reset();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
