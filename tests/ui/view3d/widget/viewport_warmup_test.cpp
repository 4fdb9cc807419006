// The 3D view's first start in a process on Mesa's software renderer under Xvfb, the driver's shader
// cache emptied first, while its shader warm-up draws on a thread of its own: the view shows the
// warm-up's picture, then draws on the warm-up's backend and context, compiling nothing on the
// window's thread; a scene that arrives during the warm-up ends the old scene's frames at the
// warm-up's next step and is shown; a snapshot waits for the warm-up and draws on its backend, and
// its target goes with it; a view closed during the warm-up goes at once. The window's thread
// answers each within 250 ms of wall time. The warm-up runs for the first view of a process, so
// each test runs in a process of its own; on a graphics card, where there is no warm-up, the tests
// are skipped.

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTimer>

#include "../../../../bench/bath_view_scene.h"
#include "group_framebuffers.h"
#include "platform/build_info.h"
#include "platform/thread_time.h"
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
/// has begun; false (the test to be skipped) where the renderer has no warm-up.
bool startColdView(ViewportWidget& widget)
{
    EXPECT_TRUE(qor::gltest::emptyShaderCache()) << "the run has no shader cache folder of its own";
    widget.resize(1280, 720);
    widget.show();
    EXPECT_TRUE(waitUntil([&] { return widget.shaderWarmup() != nullptr || widget.glReady() ||
                                       !widget.glError().isEmpty(); }, 300000));
    return widget.shaderWarmup() != nullptr;
}

/// The view rests on the warm-up's backend: the warm-up has handed it over and the full frame is shown.
bool settledAfterWarmup(const ViewportWidget& widget)
{
    return widget.shaderWarmup() == nullptr && widget.frameSettled();
}

/// The reference bathroom with the shipped tile pictures on its tiles, as the demo's catalogue lays
/// them: each tile material gets a picture and the normal and roughness maps derived from it.
std::shared_ptr<const scene::Scene> picturedBathScene()
{
    scene::Scene s = *bathViewScene(true);
    const char* files[] = {"materials/tiles/white-6030.png", "materials/tiles/mint-3060.png"};
    std::vector<std::array<int, 3>> maps;
    for (const char* file : files) {
        QFile picture(QString::fromUtf8(platform::buildDataDir()) + '/' + QString::fromUtf8(file));
        EXPECT_TRUE(picture.open(QIODevice::ReadOnly)) << file;
        const QByteArray read = picture.readAll();
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(read.begin(), read.end());
        std::array<int, 3> at{};
        for (int mode = 0; mode < 3; ++mode) {
            scene::Texture texture;
            texture.name = std::string(file) + (mode == 1 ? "|n" : mode == 2 ? "|r" : "");
            texture.mime = "image/png";
            texture.bytes = bytes;
            texture.derived = static_cast<std::uint8_t>(mode);
            at[mode] = static_cast<int>(s.textures.size());
            s.textures.push_back(std::move(texture));
        }
        maps.push_back(at);
    }
    std::size_t tiles = 0;
    for (scene::Material& material : s.materials) {
        if (material.skuId.empty() || material.glass) continue;
        const std::array<int, 3>& at = maps[tiles++ % maps.size()];
        material.tex = at[0];
        material.normalTex = at[1];
        material.roughTex = at[2];
    }
    EXPECT_GT(tiles, 0U) << "the bathroom's tile materials";
    return std::make_shared<const scene::Scene>(std::move(s));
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

TEST(ViewportWarmup, TheViewDrawsOnTheWarmedBackendAndCompilesNothingOnTheWindowsThread)
{
    ViewportWidget widget;
    if (!startColdView(widget)) GTEST_SKIP() << "no shader warm-up on " << widget.rendererText().toStdString();
    const auto scene = picturedBathScene();
    TurnGaps gaps;
    gaps.start();
    const double startMs = platform::threadProcessorMs();
    widget.setScene(scene);
    // The warm-up's picture first, while the warm-up still draws.
    ASSERT_TRUE(waitUntil([&] { return widget.pictureShown(); }, 600000));
    EXPECT_NE(widget.shaderWarmup(), nullptr) << "the first picture waited for the whole warm-up";
    const double pictureMs = platform::threadProcessorMs();
    ASSERT_TRUE(waitUntil([&] { return settledAfterWarmup(widget); }, 600000));
    EXPECT_TRUE(widget.drawsOnWarmedContext());
    // An orbit and the still frame after it, a selection and a hover: the view's next steps.
    OrbitCamera camera = widget.camera();
    for (int step = 1; step <= 8; ++step) {
        camera.yaw += 12.0;
        widget.setCamera(camera);
        spin(40);
    }
    widget.setSelectedIds({1});
    widget.setHoveredIds({2});
    EXPECT_TRUE(waitUntil([&] { return widget.frameSettled(); }, 600000));
    gaps.heart.stop();
    const double windowMs = platform::threadProcessorMs() - startMs;
    const double afterMs = platform::threadProcessorMs() - pictureMs;
    std::printf("warm-up: the window's thread took %.0f ms of processor time up to the still frame after the orbit, "
                "%.0f ms of it after the first picture; longest gap %.1f ms\n", windowMs, afterMs, gaps.longest);
    // The compile of one program variant takes a few hundred ms of the thread that draws with it.
    // The processor time is printed, not bounded: the drawing it holds besides grows with the
    // machine's load (183-233 ms idle here, 501 ms in a busy CI run, 733-750 ms idle with a compile).
    EXPECT_LE(gaps.longest, 250.0) << "the longest gap between the event loop's turns, ms";
    const QImage shown = widget.grabFramebuffer();
    EXPECT_NE(shown.pixel(shown.width() / 2, shown.height() / 2), shown.pixel(4, 4)) << "a picture of the room";
}

TEST(ViewportWarmup, ASceneThatArrivesDuringTheWarmupEndsTheOldScenesFramesAndIsShown)
{
    ViewportWidget widget;
    if (!startColdView(widget)) GTEST_SKIP() << "no shader warm-up on " << widget.rendererText().toStdString();
    const auto before = bathViewScene(true);
    const auto after = bathViewScene(false);
    TurnGaps gaps;
    gaps.start();
    widget.setScene(before);
    // The warm-up at work on the first scene's frames, a cold compile among them.
    ASSERT_TRUE(waitUntil([&] { return warmupDrawsLatest(widget); }, 300000));
    spin(300);
    ASSERT_NE(widget.shaderWarmup(), nullptr) << "the warm-up ended before the scene changed";
    QElapsedTimer clock;
    clock.start();
    widget.setScene(after);
    // It takes the new scene at its next step, which on a loaded machine's cores may be a few seconds.
    EXPECT_TRUE(waitUntil([&] { return warmupDrawsLatest(widget); }, 60000)) << "the warm-up goes on with the new scene";
    ASSERT_TRUE(waitUntil([&] { return widget.shownScene() == after && widget.pictureShown(); }, 600000))
        << "the new scene's picture";
    std::printf("warm-up: the new scene's picture %lld ms after the change\n", clock.elapsed());
    EXPECT_TRUE(waitUntil([&] { return settledAfterWarmup(widget); }, 600000));
    gaps.heart.stop();
    std::printf("warm-up: the full frame %lld ms after the change; longest gap %.1f ms\n", clock.elapsed(),
                gaps.longest);
    EXPECT_LE(gaps.longest, 250.0) << "the longest gap between the event loop's turns, ms";
    // The backend holds the new scene, which the view shows: a picture of the room, not the
    // loading page's flat grey.
    EXPECT_EQ(widget.shownScene(), after);
    EXPECT_TRUE(widget.drawsOnWarmedContext());
    const QImage shown = widget.grabFramebuffer();
    const TempFolder folder;
    const std::string shot = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())).toStdString() +
                             "/warmup-new-scene.png";
    shown.save(QString::fromStdString(shot));
    EXPECT_NE(shown.pixel(shown.width() / 2, shown.height() / 2), shown.pixel(4, 4)) << shot;
}

TEST(ViewportWarmup, ASnapshotDuringTheWarmupWaitsForItAndDrawsOnItsBackend)
{
    ViewportWidget widget;
    if (!startColdView(widget)) GTEST_SKIP() << "no shader warm-up on " << widget.rendererText().toStdString();
    // A frame for the offer before the view has started, while the warm-up starts its backend:
    // the scene goes in whole at once, and the snapshot is of the room.
    ASSERT_NE(widget.shaderWarmup(), nullptr);
    ASSERT_FALSE(widget.drawsOnWarmedContext());
    widget.setScene(bathViewScene(true));
    const QImage shot = widget.snapshot(QSize(320, 180));
    ASSERT_FALSE(shot.isNull());
    EXPECT_NE(shot.pixel(160, 90), shot.pixel(2, 2));
    EXPECT_EQ(widget.shaderWarmup(), nullptr);
    EXPECT_TRUE(widget.drawsOnWarmedContext());
    // An ordinary edit after it is shown without a hold.
    const auto edited = bathViewScene(false);
    TurnGaps gaps;
    gaps.start();
    widget.setScene(edited);
    EXPECT_TRUE(waitUntil([&] { return widget.shownScene() == edited && widget.frameSettled(); }, 600000));
    gaps.heart.stop();
    EXPECT_LE(gaps.longest, 250.0) << "the longest gap between the event loop's turns, ms";
    // A snapshot's target goes with it, on the warmed context it belongs to: none of its
    // framebuffers outlives the snapshot to go on whichever context is made current next. The
    // first snapshot at the size makes the backend's own targets for it.
    ASSERT_FALSE(widget.snapshot(QSize(320, 180)).isNull());
    gltest::GroupFramebuffers framebuffers(widget.context());
    const int before = framebuffers.count();
    ASSERT_GT(before, 0) << "the counting context sees the view's framebuffers";
    ASSERT_FALSE(widget.snapshot(QSize(320, 180)).isNull());
    EXPECT_EQ(framebuffers.count(), before) << "framebuffers of the view's share group after the snapshot";
}

TEST(ViewportWarmup, AViewClosedDuringTheWarmupGoesAtOnce)
{
    auto widget = std::make_unique<ViewportWidget>();
    if (!startColdView(*widget)) GTEST_SKIP() << "no shader warm-up on " << widget->rendererText().toStdString();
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
