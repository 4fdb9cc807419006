// Marks that keep their size on screen while a zoom settles: the layout handles of the selected
// floor are copied as one picture placed on the nearest whole device pixel, which is what drawing
// them there gives, in either theme; settled, they are drawn where they lie.
#include <cmath>

#include <QImage>
#include <QPainter>

#include "plan_fixture.h"
#include "ui/kit/theme.h"
#include "ui/plan/kept_drawing.h"
#include "ui/plan/plan_view.h"

namespace qor::ui::testing {
namespace {

class SettlingMarks : public PlanFixture {
protected:
    void SetUp() override
    {
        openBathroom();
        host.show();
        view->fitView();
        view->rebuildGeometry();
        ws.select({2, "bath", "floor", {}, -1});
    }
    void TearDown() override { Theme::instance().apply(1); }

    QImage handles(QPointF centre, bool settling)
    {
        if (settling)
            view->repaintTimer.start();
        else
            view->repaintTimer.stop();
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter p(&image);
        view->paintLayoutHandles(p, centre);
        p.end();
        view->repaintTimer.stop();
        return image;
    }
};

TEST_F(SettlingMarks, LayoutHandlesWhileSettlingAreTheirDrawingOnTheNearestWholeDevicePixel)
{
    ASSERT_TRUE(view->layoutHandles().shown);
    clearKeptDrawings();
    const QPointF whole(200, 150.5);  // on device pixel corners at ratio 2
    const QImage settled = handles(whole, false);
    QImage blank = settled;
    blank.fill(Qt::transparent);
    ASSERT_GT(pixelDifference(settled, blank, 40).count, 200);
    for (int theme : {1, 2}) {
        SCOPED_TRACE(theme == 1 ? "light" : "dark");
        Theme::instance().apply(theme);
        for (const QPointF within : {QPointF(0, 0), QPointF(0.2, -0.15), QPointF(-0.24, 0.2)}) {
            SCOPED_TRACE(::testing::Message() << within.x() << ", " << within.y());
            EXPECT_EQ(pixelDifference(handles(whole + within, true), handles(whole, false), 0).count, 0);
        }
    }
    // Settled, the handles lie where their centre does, a quarter device pixel off included.
    EXPECT_GT(pixelDifference(handles(whole + QPointF(0.125, 0), false), settled, 0).count, 40);
}

}  // namespace
}  // namespace qor::ui::testing
