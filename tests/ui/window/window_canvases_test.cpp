// The plan and elevation canvases in the work area: the floor plan on the first tab, the wall
// elevations on the second, following the view actions of the window.

#include <QAction>
#include <QImage>
#include <QSet>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST_F(WindowTest, TheWorkAreaShowsThePlanAndTheElevationsOnTheirTabs)
{
    Theme::instance().apply(1);
    MainWindow& w = make();
    openRoom();
    ASSERT_EQ(w.viewStack->widget(0), w.planView);
    ASSERT_EQ(w.viewStack->widget(1), w.elevationView);
    w.viewStack->setCurrentIndex(0);
    const QImage plan = w.planView->grab().toImage();
    if (const char* shots = std::getenv("QOR_TEST_SHOTS")) plan.save(QString::fromUtf8(shots) + "/window-plan.png");
    // The room's floor, walls and labels draw in many colours; an empty canvas has a handful.
    EXPECT_GT(distinctColours(plan), 30);
}

TEST_F(WindowTest, ZoomAndFitActOnThePlanOfTheFirstTab)
{
    MainWindow& w = make();
    openRoom();
    w.fitAction->trigger();
    const double fitted = w.planView->scale;
    w.zoomInAction->trigger();
    EXPECT_NEAR(w.planView->scale, fitted * 1.25, fitted * 1e-6);
    w.zoomOutAction->trigger();
    EXPECT_NEAR(w.planView->scale, fitted, fitted * 1e-6);
    w.zoomInAction->trigger();
    w.fitAction->trigger();
    EXPECT_NEAR(w.planView->scale, fitted, fitted * 1e-6);
    // "Вписать выбранное" frames the selected room with its walls.
    const std::string room = session.project.rooms.at(0).id;
    w.workspace->select({1, room, {}, {}, -1});
    w.fitSelectionAction->trigger();
    const geom::Box box = w.planView->geometryFor(room)->drawing.bounds;
    const double width = w.planView->width(), height = w.planView->height() - 24.0;
    EXPECT_NEAR(w.planView->scale,
                std::min((width - 144) / (box.maxX - box.minX), (height - 144) / (box.maxY - box.minY)), 1e-9);
}

}  // namespace
}  // namespace qor::ui::testing
