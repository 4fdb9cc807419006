// A designer's first start on a machine, in the 3D view on the real backend, 1280 × 720, on Mesa's
// software renderer under Xvfb, whose full frames take the window's thread a second or more: the
// first visit of the reference bathroom, from its scene to its first full frame, and then a 3 s
// orbit drag.
// Throughout, the event loop keeps turning (no gap between its turns over 250 ms of wall time): the
// view shows its loading page while its shader warm-up builds the programs and draws the scene on a
// thread of its own, and no frame then makes the driver compile on the window's thread. The camera
// follows the drag, and the full frame is shown once the drag ends. The driver's shader cache is
// emptied first, so the run is a first start on a fresh machine wherever it runs; the view's
// warm-up runs for the first view of a process, so the test runs in a process of its own. On a
// graphics card, where no frame is sliced, the test is skipped.

#include <algorithm>
#include <cmath>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include "../../../../bench/bath_view_scene.h"
#include "shader_cache_folder.h"
#include "turn_gaps.h"
#include "ui/event_wait.h"
#include "ui/view3d/viewport_widget.h"
#include "viewport/frame_pace.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::viewport;
using qor::gltest::TurnGaps;
using ui::testing::waitUntil;

namespace {

void sendMouse(QWidget* view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

}  // namespace

TEST(ViewportOrbit, TheEventLoopTurnsThroughTheFirstVisitAndAnOrbitOnTheSoftwareRenderer)
{
    ASSERT_TRUE(qor::gltest::emptyShaderCache()) << "the run has no shader cache folder of its own";
    ViewportWidget widget;
    widget.resize(1280, 720);
    // The start: the window's first paint with OpenGL, whose compositor and painter programs Qt
    // builds on the window's thread, the loading page, and the view's start once the warm-up has
    // built the view's programs.
    TurnGaps start;
    QElapsedTimer clock;
    clock.start();
    start.start();
    widget.show();
    ASSERT_TRUE(waitUntil([&] { return widget.glReady() || !widget.glError().isEmpty(); }, 300000));
    ASSERT_TRUE(widget.glReady()) << widget.glError().toStdString();
    start.heart.stop();
    const double readyMs = double(clock.elapsed());
    const std::string renderer = widget.rendererText().toStdString();
    std::printf("orbit: renderer %s\n", renderer.c_str());
    if (!isSoftwareRenderer(renderer))
        GTEST_SKIP() << "the renderer " << renderer << " is not a software one: no frame is drawn in slices";
    const auto scene = bathViewScene(true);
    // The first visit: the scene until its first full frame, the warm-up drawing it meanwhile.
    TurnGaps visit;
    visit.start();
    widget.setScene(scene);
    // A loaded machine's cores take minutes over the warm-up and the first full frame.
    ASSERT_TRUE(waitUntil([&] { return widget.pictureShown(); }, 600000)) << "the first picture";
    const double pictureMs = double(clock.elapsed());
    ASSERT_TRUE(waitUntil([&] { return widget.frameSettled(); }, 600000)) << "the first full frame";
    visit.heart.stop();
    EXPECT_LE(visit.longest, 250.0) << "the longest gap between the event loop's turns in the first visit, ms";
    std::printf("orbit: the view started after %.0f ms (longest gap %.1f ms), its first picture after %.0f ms, "
                "its first full frame after %.0f ms; %d turns in the visit, longest gap %.1f ms\n",
                readyMs, start.longest, pictureMs, double(clock.elapsed()), visit.turns, visit.longest);

    const int cachedBefore = qor::gltest::shaderCacheEntries();
    const QPoint centre = widget.rect().center();
    const double yaw = widget.camera().yaw;
    TurnGaps drag;
    QElapsedTimer dragClock;
    bool released = false;
    QTimer moves;
    moves.setInterval(16);
    QObject::connect(&moves, &QTimer::timeout, [&] {
        const QPoint at = centre + QPoint(int(std::lround(200.0 * std::sin(double(dragClock.elapsed()) / 500.0))), 0);
        if (dragClock.elapsed() < 3000) {
            sendMouse(&widget, QEvent::MouseMove, at);
            return;
        }
        sendMouse(&widget, QEvent::MouseButtonRelease, at);
        released = true;
        moves.stop();
    });
    drag.start();
    sendMouse(&widget, QEvent::MouseButtonPress, centre);
    dragClock.start();
    moves.start();
    ASSERT_TRUE(waitUntil([&] { return released; }, 60000));
    const int turnsInDrag = drag.turns;
    EXPECT_NE(widget.camera().yaw, yaw) << "the camera follows the drag";
    EXPECT_TRUE(waitUntil([&] { return widget.frameSettled(); }, 120000)) << "the full frame after the drag";
    drag.heart.stop();
    EXPECT_LE(drag.longest, 250.0) << "the longest gap between the event loop's turns, ms";
    EXPECT_GE(turnsInDrag, 30) << "turns of the event loop during the 3 s drag";
    std::printf("orbit: %d turns in the drag, longest gap %.1f ms; "
                "%d programs in the shader cache before the drag, %d after\n",
                turnsInDrag, drag.longest, cachedBefore, qor::gltest::shaderCacheEntries());
}
