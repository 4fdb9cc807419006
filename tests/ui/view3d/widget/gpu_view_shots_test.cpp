// The 3D tab of the program's window over the template bathroom on the software renderer, whose
// frames are drawn in slices, saved for a person to look at: a moving frame during an orbit, the view
// right after «Кадр из 3D» has put a frame into the offer, and right after a resize. Each shows the
// room, never the grey of a view without a picture: the moving frame its lower-scale picture of the
// turned camera, the view after the offer frame the picture it showed before, the resized view the
// last frame stretched until the new one is drawn.

#include <algorithm>
#include <cmath>
#include <set>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "time_scale.h"
#include "test_data.h"
#include "ui/event_wait.h"
#include "ui/kit/theme.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/view3d/widget/gpu_window_fixture.h"
#include "ui/window/main_window.h"
#include "viewport/frame_pace.h"

#include <gtest/gtest.h>

using namespace qor;
using ui::testing::waitUntil;

namespace {

/// The view's part of a grab of the window.
QImage viewPart(const QImage& window, const QWidget& view, const QWidget& top)
{
    const double ratio = window.devicePixelRatio();
    const QRect r(view.mapTo(&top, QPoint(0, 0)) * ratio, view.size() * ratio);
    return window.copy(r);
}

/// The colours of a picture, counted on a grid: a drawn room has more than a hundred, the loading page a few dozen.
int colours(const QImage& picture)
{
    std::set<QRgb> seen;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) seen.insert(picture.pixel(x, y) & 0xF8F8F8);
    return int(seen.size());
}

/// The mean of each channel over the middle fifth of a picture, 0-255.
std::array<double, 3> middleMean(const QImage& picture)
{
    const QRect middle(picture.width() * 2 / 5, picture.height() * 2 / 5, picture.width() / 5, picture.height() / 5);
    std::array<double, 3> sum{};
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    const double n = double(middle.width()) * middle.height();
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

double largestMeanDifference(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

void sendMouse(QWidget* view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

}  // namespace

TEST(GpuViewShots, AMovingFrameTheViewAfterAnOfferFrameAndAfterAResizeShowTheRoom)
{
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    const std::unique_ptr<ui::MainWindow> window = ui::testing::windowWithGpuView(session);
    auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
    ASSERT_NE(gpu, nullptr);
    window->resize(1280, 800);
    window->show();
    ui::testing::openTemplateBath(*window, session, QStringLiteral("Снимки"));
    window->setTab(2);
    viewport::ViewportWidget* view = gpu->view;
    ASSERT_TRUE(waitUntil([&] { return view->glReady() || !gpu->isReady(); }, 300000));
    ASSERT_TRUE(gpu->isReady()) << view->glError().toStdString();
    if (!viewport::isSoftwareRenderer(view->rendererText().toStdString()))
        GTEST_SKIP() << "not a software renderer: no frame is drawn in slices";
    const auto settled = [&] { return view->pictureShown() && !view->scenePending() && view->frameSettled(); };
    ASSERT_TRUE(waitUntil(settled, 600000)) << "the first full frame";
    const QImage first = viewPart(window->grab().toImage(), *view, *window);

    // An orbit, grabbed halfway while the camera still turns.
    const QPoint centre = view->rect().center();
    const double yaw = view->camera().yaw;
    QImage moving;
    QElapsedTimer clock;
    QTimer moves;
    moves.setInterval(16);
    bool released = false;
    QObject::connect(&moves, &QTimer::timeout, [&] {
        const qint64 t = clock.elapsed();
        // After 0.9 s the pointer holds still, the button down, until the turned camera's frame is on
        // the view: on a busy machine (or a sanitizer build) the moving frame may take longer than
        // that, and each move would begin it again; the last picture is kept meanwhile.
        const bool release = t >= 1500 && !moving.isNull();
        const bool holding = t >= 900 && moving.isNull();
        if (!holding)
            sendMouse(view, release ? QEvent::MouseButtonRelease : QEvent::MouseMove, centre + QPoint(int(t / 8) % 400, 0));
        if (holding) {
            const QImage grabbed = window->grab().toImage();
            if (t > 60000 * kTestTimeScale ||
                largestMeanDifference(middleMean(viewPart(grabbed, *view, *window)), middleMean(first)) > 0.5)
                moving = grabbed;
        }
        if (release) {
            released = true;
            moves.stop();
        }
    });
    sendMouse(view, QEvent::MouseButtonPress, centre);
    clock.start();
    moves.start();
    ASSERT_TRUE(waitUntil([&] { return released; }, 90000 * kTestTimeScale));
    ASSERT_FALSE(moving.isNull());
    moving.save(QString::fromStdString(shotFile("gpu-view-orbit-moving.png")));
    const QImage movingView = viewPart(moving, *view, *window);
    EXPECT_NE(view->camera().yaw, yaw) << "the camera turned";
    EXPECT_GT(colours(movingView), 100) << "the moving frame shows the room";
    EXPECT_GT(largestMeanDifference(middleMean(movingView), middleMean(first)), 0.5) << "from the turned camera";
    ASSERT_TRUE(waitUntil(settled, 300000)) << "the full frame after the orbit";
    const QImage before = viewPart(window->grab().toImage(), *view, *window);

    // «Кадр из 3D» from the offer page, and straight back to the 3D tab.
    window->setTab(3);
    window->grab3DFrame();
    ASSERT_EQ(session.offerShots.size(), 1u);
    window->setTab(2);
    const QImage afterFrame = window->grab().toImage();
    afterFrame.save(QString::fromStdString(shotFile("gpu-view-after-offer-frame.png")));
    const QImage afterFrameView = viewPart(afterFrame, *view, *window);
    EXPECT_GT(colours(afterFrameView), 100) << "the view shows the room";
    EXPECT_LT(largestMeanDifference(middleMean(afterFrameView), middleMean(before)), 3.0)
        << "the picture it showed before the offer frame";

    // A larger window: the view shows its last frame stretched while the new one is drawn.
    const std::array<double, 3> settledMiddle = middleMean(before);
    window->resize(1600, 1000);
    QApplication::processEvents();
    const QImage resized = window->grab().toImage();
    resized.save(QString::fromStdString(shotFile("gpu-view-after-resize.png")));
    const QImage resizedView = viewPart(resized, *view, *window);
    EXPECT_NE(resizedView.size(), before.size()) << "the view has another size";
    EXPECT_GT(colours(resizedView), 100) << "the resized view shows the room";
    EXPECT_LT(largestMeanDifference(middleMean(resizedView), settledMiddle), 12.0)
        << "the last frame, stretched over the view";
    EXPECT_TRUE(waitUntil(settled, 300000)) << "the full frame at the new size";
}
