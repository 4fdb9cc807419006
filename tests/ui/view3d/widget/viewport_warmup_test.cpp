// The 3D view's first start in a process on Mesa's software renderer under Xvfb, the driver's shader
// cache emptied first, while its shader warm-up draws on a thread of its own: a scene that arrives
// during the warm-up ends the old scene's frames at the warm-up's next step and is shown; a scene
// applied by the blocking path (a snapshot) reaches the warm-up as an ordinary one does; a view
// closed during the warm-up goes at once. The window's thread answers each within 250 ms of wall
// time. The warm-up runs for the first view of a process, so each test runs in a process of its
// own; on a graphics card, where there is no warm-up, the tests are skipped.

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include "../../../../bench/bath_view_scene.h"
#include "shader_cache_folder.h"
#include "temp_folder.h"
#include "turn_gaps.h"
#include "ui/event_wait.h"
#include "ui/view3d/viewport_widget.h"
#include "viewport/shader_warmup.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::viewport;
using qor::gltest::TurnGaps;
using ui::testing::spin;
using ui::testing::waitUntil;

namespace {

/// A cold first start: the view shown at 1280 × 720 with an empty shader cache, until its warm-up
/// has begun and, when asked, until the view has started on the programs it built; false (the test
/// to be skipped) where the renderer has no warm-up.
bool startColdView(ViewportWidget& widget, bool untilStarted)
{
    EXPECT_TRUE(qor::gltest::emptyShaderCache()) << "the run has no shader cache folder of its own";
    widget.resize(1280, 720);
    widget.show();
    EXPECT_TRUE(waitUntil([&] { return widget.shaderWarmup() != nullptr || widget.glReady() ||
                                       !widget.glError().isEmpty(); }, 300000));
    if (widget.shaderWarmup() == nullptr) return false;
    if (untilStarted) EXPECT_TRUE(waitUntil([&] { return widget.glReady(); }, 300000));
    return true;
}

/// The warm-up draws the frames of the scene handed over last, or has ended.
bool warmupDrawsLatest(const ViewportWidget& widget)
{
    return widget.shaderWarmup() == nullptr || widget.shaderWarmup()->drawsLatest();
}

}  // namespace

TEST(TurnGaps, AWaitOnTheWindowsThreadCountsAsAGap)
{
    // A join, a lock or a sleep holds the window as a compile does, though it takes no processor time.
    TurnGaps gaps;
    gaps.start();
    QTimer::singleShot(20, [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    spin(400);
    gaps.heart.stop();
    EXPECT_GE(gaps.longest, 300.0) << "the longest gap between the event loop's turns, ms";
    EXPECT_LT(gaps.longest, 5000.0);
    EXPECT_GE(gaps.turns, 5) << "the heartbeat before and after the wait";
}

TEST(ViewportWarmup, ASceneThatArrivesDuringTheWarmupEndsTheOldScenesFramesAndIsShown)
{
    ViewportWidget widget;
    if (!startColdView(widget, true)) GTEST_SKIP() << "no shader warm-up on " << widget.rendererText().toStdString();
    const auto before = bathViewScene(true);
    const auto after = bathViewScene(false);
    std::vector<std::shared_ptr<const scene::Scene>> applied;
    QObject::connect(&widget, &ViewportWidget::sceneApplied, [&] { applied.push_back(widget.shownScene()); });
    TurnGaps gaps;
    gaps.start();
    widget.setScene(before);
    // The warm-up at work on the first scene's frames, a cold compile among them.
    ASSERT_TRUE(waitUntil([&] { return warmupDrawsLatest(widget); }, 300000));
    spin(300);
    ASSERT_NE(widget.shaderWarmup(), nullptr) << "the warm-up ended before the scene changed";
    const bool firstShown = widget.shaderWarmup()->quickDrawn();
    QElapsedTimer clock;
    clock.start();
    widget.setScene(after);
    // It takes the new scene at its next step, which on a loaded machine's cores may be a few seconds.
    EXPECT_TRUE(waitUntil([&] { return warmupDrawsLatest(widget); }, 60000)) << "the warm-up goes on with the new scene";
    ASSERT_TRUE(waitUntil([&] { return widget.shownScene() == after && widget.pictureShown(); }, 600000))
        << "the new scene's picture";
    EXPECT_NE(widget.shaderWarmup(), nullptr) << "the picture waited until the warm-up had drawn every frame";
    const QImage first = widget.grabFramebuffer();
    const TempFolder folder;
    const std::string shot = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())).toStdString() +
                             "/warmup-first-picture.png";
    first.save(QString::fromStdString(shot));
    std::printf("warm-up: the new scene's picture %lld ms after the change (the first scene's %s), saved as %s\n",
                clock.elapsed(), firstShown ? "shown before it" : "not yet", shot.c_str());
    // The full frame follows once the warm-up has drawn the rest of the new scene's frames.
    EXPECT_TRUE(waitUntil([&] { return widget.frameSettled() && widget.shaderWarmup() == nullptr; }, 600000));
    gaps.heart.stop();
    std::printf("warm-up: the full frame %lld ms after the change; longest gap %.1f ms\n",
                clock.elapsed(), gaps.longest);
    EXPECT_LE(gaps.longest, 250.0) << "the longest gap between the event loop's turns, ms";
    // The first scene's picture is shown only where its quick picture was drawn before the change.
    const std::vector<std::shared_ptr<const scene::Scene>> expected =
        firstShown ? std::vector{before, after} : std::vector{after};
    EXPECT_EQ(applied, expected);
    // A picture of the room, not the loading page's flat grey.
    EXPECT_NE(first.pixel(first.width() / 2, first.height() / 2), first.pixel(4, 4));
}

TEST(ViewportWarmup, ASceneAppliedByTheBlockingPathReachesTheWarmupAndAnEditAfterItIsShown)
{
    ViewportWidget widget;
    if (!startColdView(widget, false)) GTEST_SKIP() << "no shader warm-up on " << widget.rendererText().toStdString();
    // A frame for the offer before the view has started, while the warm-up builds its programs: the
    // scene goes in whole at once.
    ASSERT_FALSE(widget.glReady());
    widget.setScene(bathViewScene(true));
    const QImage shot = widget.snapshot(QSize(320, 180));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(waitUntil([&] { return warmupDrawsLatest(widget); }, 60000)) << "the warm-up has the snapshot's scene";
    // An ordinary edit after it: shown once the warm-up has drawn its quick picture.
    const auto edited = bathViewScene(false);
    TurnGaps gaps;
    gaps.start();
    widget.setScene(edited);
    EXPECT_TRUE(waitUntil([&] { return warmupDrawsLatest(widget); }, 60000)) << "the warm-up has the edit's scene";
    EXPECT_TRUE(waitUntil([&] { return widget.shownScene() == edited && widget.pictureShown(); }, 600000));
    EXPECT_NE(widget.shaderWarmup(), nullptr) << "the edit waited until the warm-up had drawn every frame";
    EXPECT_TRUE(waitUntil([&] { return widget.frameSettled() && widget.shaderWarmup() == nullptr; }, 600000));
    gaps.heart.stop();
    EXPECT_LE(gaps.longest, 250.0) << "the longest gap between the event loop's turns, ms";
}

TEST(ViewportWarmup, AViewClosedDuringTheWarmupGoesAtOnce)
{
    auto widget = std::make_unique<ViewportWidget>();
    if (!startColdView(*widget, true)) GTEST_SKIP() << "no shader warm-up on " << widget->rendererText().toStdString();
    widget->setScene(bathViewScene(true));
    ASSERT_TRUE(waitUntil([&] { return warmupDrawsLatest(*widget); }, 300000));
    // In the middle of the cold compile of the quick picture's programs, whose steps take 50-800 ms
    // each here.
    spin(1000);
    ASSERT_NE(widget->shaderWarmup(), nullptr) << "the warm-up ended before the view was closed";
    QElapsedTimer clock;
    clock.start();
    widget->close();
    widget.reset();
    const double closeMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("warm-up: the view closed in %.1f ms\n", closeMs);
    // The view's own release takes about 15 ms; a wait for the step in hand, a tenth of a second
    // and more.
    EXPECT_LE(closeMs, 100.0 * kTestTimeScale) << "the view's close waited for the warm-up's thread";
    // The thread ends its step on its own; a view after it starts and shows its scene.
    ViewportWidget next;
    next.resize(640, 360);
    next.show();
    next.setScene(bathViewScene(false));
    EXPECT_TRUE(waitUntil([&] { return next.pictureShown(); }, 600000));
}
