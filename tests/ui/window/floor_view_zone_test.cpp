// «Развёртки» › «Пол» shows a shower zone cut out of the floor as the plan does, tiled, and a tile
// brush clicked there lays onto the zone, not onto the floor around it, at the default and at the
// smallest window.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/event_wait.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// How many pixels of the 9 × 9 patch around the point are near the colour.
int pixelsNear(const QImage& shot, QPoint at, QColor colour)
{
    int near = 0;
    for (int y = at.y() - 4; y <= at.y() + 4; ++y)
        for (int x = at.x() - 4; x <= at.x() + 4; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                60)
                ++near;
        }
    return near;
}

void clickAt(QWidget* view, QPointF p)
{
    QMouseEvent press(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

TEST_F(WindowTest, TheFloorViewShowsAndLaysTheShowerZoneOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        const std::string where = std::to_string(size.width()) + " × " + std::to_string(size.height());
        MainWindow& w = make();
        openRoom();
        addTiles({{"T1", "#C8B08A"}, {"T2", "#3060C0"}});
        model::Room& room = session.project.rooms.at(0);
        model::ShowerZone zone;
        zone.id = "S";
        zone.polygon = {{1100, 600}, {2000, 600}, {2000, 1500}, {1100, 1500}};
        zone.drain.at = {1550, 1050};
        room.showerZones = {zone};
        room.finishes["floor"].skuSlots = {"T1"};
        ++session.catalogVersion;
        ++session.documentVersion;
        w.workspace->documentChanged();
        w.resize(size);
        w.setTab(1);
        w.onWallSegment("floor");
        PlanView* view = w.elevationView;
        ASSERT_TRUE(view->isFloorView()) << where;
        view->fitView();
        // The smallest window fits the floor small above the bottom bars' band: the test looks
        // three times closer about the zone's middle, so that the patch it reads lies inside it.
        if (size.width() < 1440) {
            const QPointF middle = view->toScreen({1550, 1050});
            view->scale *= 3.0;
            view->offset = {middle.x() - 1550 * view->scale, middle.y() + 1050 * view->scale};
        }
        spin(30);

        // The zone follows the floor's tile: its planes show it where the floor has the zone cut out.
        const QPoint inZone = view->toScreen({1300, 700}).toPoint();
        const QImage before = view->grab().toImage();
        EXPECT_GE(pixelsNear(before, inZone, QColor("#C8B08A")), 40) << where << ": the zone is drawn blank";

        w.workspace->setBrush("T2");
        clickAt(view, inZone);
        spin(30);
        const model::Room& laid = session.project.rooms.at(0);
        ASSERT_TRUE(laid.finishes.count("shower:S:face:0")) << where << ": nothing was laid onto the zone";
        EXPECT_EQ(laid.finishes.at("shower:S:face:0").skuSlots, (std::vector<std::string>{"T2"})) << where;
        EXPECT_EQ(laid.finishes.at("floor").skuSlots, (std::vector<std::string>{"T1"}))
            << where << ": the brush went onto the floor around the zone";
        // The outline of the zone under the pointer goes with the pointer.
        w.workspace->setBrushHover({});
        const QImage after = view->grab().toImage();
        EXPECT_GE(pixelsNear(after, inZone, QColor("#3060C0")), 40) << where << ": the zone does not show its new tile";
        if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
            after.save(QString::fromUtf8(dir) + "/floor-view-zone-" + QString::number(size.width()) + ".png");
        window.reset();
    }
}

}  // namespace
}  // namespace qor::ui::testing
