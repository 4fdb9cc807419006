// A 3 s orbit drag over the reference bathroom in the 3D view on the real backend, 1280 × 720, on
// Mesa's software renderer under Xvfb, whose full frames take the window's thread a second or more:
// the event loop keeps turning while the camera moves (no gap between its turns over 250 ms of the
// GUI thread's processor time, which a loaded machine's waits for a core do not count in), the
// camera follows the drag, and the full frame is shown once the drag ends. The driver's shader cache
// is emptied first and the program's shader warm-up started as at its start, so the run is a first
// start on a fresh machine wherever it runs; on a graphics card, where no frame is sliced, the test
// is skipped.

#include <algorithm>
#include <cmath>

#include <time.h>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include "../../../../bench/bath_scene.h"
#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"
#include "shader_cache_folder.h"
#include "ui/event_wait.h"
#include "ui/view3d/viewport_widget.h"
#include "viewport/frame_pace.h"
#include "viewport/shader_warmup.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::viewport;
using ui::testing::waitUntil;

namespace {

/// The processor time the calling thread has used, in ms.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

void sendMouse(QWidget* view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

}  // namespace

TEST(ViewportOrbit, TheEventLoopTurnsThroughAnOrbitOnTheSoftwareRenderer)
{
    ASSERT_TRUE(qor::gltest::emptyShaderCache()) << "the run has no shader cache folder of its own";
    const std::unique_ptr<ShaderWarmup> warmup = startShaderWarmup();
    ViewportWidget widget;
    widget.resize(1280, 720);
    widget.show();
    // The view starts its renderer once the warm-up has drawn, which takes a minute on a loaded machine.
    ASSERT_TRUE(waitUntil([&] { return widget.glReady() || !widget.glError().isEmpty(); }, 300000));
    ASSERT_TRUE(widget.glReady()) << widget.glError().toStdString();
    const std::string renderer = widget.rendererText().toStdString();
    std::printf("orbit: renderer %s\n", renderer.c_str());
    if (!isSoftwareRenderer(renderer))
        GTEST_SKIP() << "the renderer " << renderer << " is not a software one: no frame is drawn in slices";
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    project.rooms = {fixtures::bathroom::bathRoom(catalog)};
    scene::SceneOptions options = bathSceneOptions(project.rooms[0], catalog);
    options.ceilings = true;
    widget.setScene(std::make_shared<const scene::Scene>(scene::buildScene(project, &catalog, options)));
    widget.completeLoading();
    ASSERT_TRUE(waitUntil([&] { return widget.frameSettled(); }, 120000)) << "the first full frame";

    const int cachedBefore = qor::gltest::shaderCacheEntries();
    const QPoint centre = widget.rect().center();
    const double yaw = widget.camera().yaw;
    int turns = 0;
    double lastTurn = threadMs();
    double longestGap = 0.0;
    QTimer heart;
    heart.setInterval(5);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        const double now = threadMs();
        longestGap = std::max(longestGap, now - lastTurn);
        lastTurn = now;
        ++turns;
    });
    QElapsedTimer clock;
    bool released = false;
    QTimer moves;
    moves.setInterval(16);
    QObject::connect(&moves, &QTimer::timeout, [&] {
        const QPoint at = centre + QPoint(int(std::lround(200.0 * std::sin(double(clock.elapsed()) / 500.0))), 0);
        if (clock.elapsed() < 3000) {
            sendMouse(&widget, QEvent::MouseMove, at);
            return;
        }
        sendMouse(&widget, QEvent::MouseButtonRelease, at);
        released = true;
        moves.stop();
    });
    heart.start();
    sendMouse(&widget, QEvent::MouseButtonPress, centre);
    clock.start();
    moves.start();
    ASSERT_TRUE(waitUntil([&] { return released; }, 60000));
    const int turnsInDrag = turns;
    EXPECT_NE(widget.camera().yaw, yaw) << "the camera follows the drag";
    EXPECT_TRUE(waitUntil([&] { return widget.frameSettled(); }, 120000)) << "the full frame after the drag";
    heart.stop();
    EXPECT_LE(longestGap, 250.0) << "the longest gap between the event loop's turns, ms of processor time";
    EXPECT_GE(turnsInDrag, 30) << "turns of the event loop during the 3 s drag";
    std::printf("orbit: %d turns in the drag, longest gap %.1f ms of the GUI thread's processor time; "
                "%d programs in the shader cache before the drag, %d after\n",
                turnsInDrag, longestGap, cachedBefore, qor::gltest::shaderCacheEntries());
}
