// The 3D view's first start in a process on Mesa's software renderer under Xvfb, the driver's shader
// cache emptied first, while its shader warm-up draws on a thread of its own: the view shows the
// warm-up's picture, then draws on the warm-up's backend and context, compiling nothing on the
// window's thread; a scene that arrives during the warm-up ends the old scene's frames at the
// warm-up's next step and is shown; a snapshot waits for the warm-up and draws on its backend, and
// its target goes with it; a view closed during the warm-up goes at once. The window's thread
// answers each within 250 ms of wall time. A drag, a wheel turn or a click on the loading page during
// the flight to the room, on the warm-up's picture and right after the hand-over starts from the
// camera of the picture the user sees, and the view then shows the room from its own camera. The
// warm-up runs for the first view of a process, so each test runs in a process of its own; on a
// graphics card, where there is no warm-up, the tests are skipped.

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include "../../../../bench/bath_view_scene.h"
#include "group_framebuffers.h"
#include "platform/build_info.h"
#include "platform/thread_time.h"
#include "shader_cache_folder.h"
#include "temp_folder.h"
#include "geom/screen_projection.h"
#include "scene/view/mesh_picker.h"
#include "turn_gaps.h"
#include "ui/event_wait.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/view3d/widget/gpu_fixture.h"
#include "viewport/shader_warmup.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::viewport;
using qor::gltest::TurnGaps;
using qor::viewport::test::GpuFixture;
using qor::viewport::test::sceneOf;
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

namespace {

/// When a gesture comes during the first start: on the loading page while the flight to the room
/// runs and the warm-up has the scene, on the warm-up's picture while the warm-up still draws, and
/// right after the view took the warm-up's backend.
enum class Moment { LoadingPage, WarmupPicture, HandedOver };
enum class Gesture { Drag, Wheel, Click };

struct GestureStep {
    Moment moment;
    Gesture gesture;
    QPoint at;  ///< from the view's centre
};

const char* momentName(Moment moment)
{
    switch (moment) {
    case Moment::LoadingPage: return "on the loading page";
    case Moment::WarmupPicture: return "on the warm-up's picture";
    default: return "right after the hand-over";
    }
}

const char* gestureName(Gesture gesture)
{
    switch (gesture) {
    case Gesture::Drag: return "a drag";
    case Gesture::Wheel: return "a wheel turn";
    default: return "a click";
    }
}

/// The scene point under a pixel of a view of the size, seen with the camera; none over empty space.
std::optional<Vec3> pointUnder(const scene::Scene& scene, const OrbitCamera& camera, QSize view, QPoint pixel)
{
    scene::MeshPicker picker;
    picker.setScene(scene);
    const Ray ray = camera.rayAt((pixel.x() + 0.5) / view.width() * 2.0 - 1.0,
                                 1.0 - (pixel.y() + 0.5) / view.height() * 2.0, double(view.width()) / view.height());
    const scene::RayHit hit = picker.raycastMeshes(
        {{ray.origin.x, ray.origin.y, ray.origin.z}, {ray.direction.x, ray.direction.y, ray.direction.z}}, true, true);
    if (hit.mesh < 0) return std::nullopt;
    return Vec3{hit.point[0], hit.point[1], hit.point[2]};
}

/// The share of the points of a 32 × 18 grid over the picture whose colour stands apart from both
/// ends of its row: the backdrop alone, which changes from row to row only, has next to none (0.01
/// here, the show-selected button's), the reference bathroom seen whole about 0.15.
double roomShare(const QImage& picture)
{
    const auto apart = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 32;
    };
    int room = 0;
    for (int row = 0; row < 18; ++row) {
        const int y = (2 * row + 1) * picture.height() / 36;
        const QRgb left = picture.pixel(1, y);
        const QRgb right = picture.pixel(picture.width() - 2, y);
        for (int column = 0; column < 32; ++column) {
            const QRgb p = picture.pixel((2 * column + 1) * picture.width() / 64, y);
            if (apart(p, left) && apart(p, right)) ++room;
        }
    }
    return room / (32.0 * 18.0);
}

/// The 3D view of the reference bathroom with its workspace on the OpenGL backend, at a cold first
/// start: the window's flight to the room under way while the warm-up draws the scene.
struct ViewportWarmupGestures : GpuFixture {
    const int themeBefore = ui::Theme::instance().mode();
    ~ViewportWarmupGestures() override { ui::Theme::instance().apply(themeBefore); }

    void mouse(QEvent::Type type, QPoint at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }

    void act(Gesture gesture, QPoint at)
    {
        if (gesture == Gesture::Wheel) {
            QWheelEvent event(QPointF(at), view->mapToGlobal(QPointF(at)), {}, QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &event);
            return;
        }
        mouse(QEvent::MouseButtonPress, at);
        // 120 px to the right in steps, as a hand drags: a turn of 36 degrees.
        for (int step = 1; gesture == Gesture::Drag && step <= 6; ++step)
            mouse(QEvent::MouseMove, at + QPoint(20 * step, 0));
        mouse(QEvent::MouseButtonRelease, gesture == Gesture::Drag ? at + QPoint(120, 0) : at);
    }

    /// Waits until the moment has come; false (with the reason failed) when it passed first.
    bool reach(Moment moment)
    {
        switch (moment) {
        case Moment::LoadingPage:
            EXPECT_TRUE(waitUntil([&] { return view->shaderWarmup()->inputsHanded() > 0; }, 60000));
            EXPECT_TRUE(view->cameraAnimating() && !view->pictureShown()) << "the flight ended before the gesture";
            return view->cameraAnimating() && !view->pictureShown();
        case Moment::WarmupPicture:
            EXPECT_TRUE(waitUntil([&] { return view->pictureShown() || view->shaderWarmup() == nullptr; }, 600000));
            EXPECT_NE(view->shaderWarmup(), nullptr) << "the warm-up handed over before its picture was acted on";
            return view->shaderWarmup() != nullptr;
        default:
            EXPECT_TRUE(waitUntil([&] { return view->drawsOnWarmedContext(); }, 600000));
            return view->drawsOnWarmedContext();
        }
    }

    /// Each gesture starts from the camera of the picture the user sees, which is the flight's end
    /// all along: a drag turns about the point under the press, a wheel turn zooms towards the point
    /// under the cursor (each stays under it), and a click leaves the camera as it is. Then the view
    /// shows the room from its own camera.
    void run(bool dark, bool floorSelected, const std::vector<GestureStep>& steps)
    {
        ASSERT_TRUE(qor::gltest::emptyShaderCache()) << "the run has no shader cache folder of its own";
        ui::Theme::instance().apply(dark ? 2 : 1);
        makeOnGl(QSize(640, 360));
        ASSERT_TRUE(waitUntil([&] { return view->glReady() || !view->glError().isEmpty(); }, 300000));
        if (view->shaderWarmup() == nullptr) GTEST_SKIP() << "no shader warm-up on " << view->rendererText().toStdString();
        gpu->setProject(session.project);
        gpu->setScene(sceneOf(session.project, session.catalog));
        const std::shared_ptr<const scene::Scene> scene = view->shownScene();
        ASSERT_NE(scene, nullptr) << "the scene is taken at once while the backend starts";
        if (floorSelected) ws.select({2, roomId(), "floor", "", -1});
        EXPECT_EQ(!view->viewOptions().selectedIds.empty(), floorSelected);
        // The flight to the room, half a turn round, that the window starts as the scene comes.
        OrbitCamera turned = view->camera();
        turned.yaw += 150.0;
        const QSize size = view->size();
        const OrbitCamera seen = fitCamera(turned, view->sceneBounds(), double(size.width()) / size.height());
        view->focusBounds(view->sceneBounds(), turned.yaw);
        const QPoint centre(size.width() / 2, size.height() / 2);
        for (const Moment moment : {Moment::LoadingPage, Moment::WarmupPicture, Moment::HandedOver}) {
            if (!reach(moment)) return;
            if (moment == Moment::WarmupPicture) {
                EXPECT_TRUE(sameCamera(view->shownPicture().camera, seen)) << "the warm-up's picture is of the flight's end";
            }
            for (const GestureStep& step : steps) {
                if (step.moment != moment) continue;
                const std::string what = std::string(gestureName(step.gesture)) + " " + momentName(moment);
                const QPoint at = centre + step.at;
                const std::optional<Vec3> under = pointUnder(*scene, seen, size, at);
                ASSERT_TRUE(under) << what << ": the room under the cursor";
                act(step.gesture, at);
                const OrbitCamera after = view->camera();
                if (step.gesture == Gesture::Click) {
                    EXPECT_TRUE(sameCamera(after, seen)) << what;
                    continue;
                }
                const ScreenPoint s = project(after, *under, size.width(), size.height(), 0.02);
                EXPECT_TRUE(s.visible) << what;
                EXPECT_NEAR(s.x, at.x() + 0.5, 1.5) << what << ": the point acted on stays under the cursor";
                EXPECT_NEAR(s.y, at.y() + 0.5, 1.5) << what << ": the point acted on stays under the cursor";
                if (step.gesture == Gesture::Drag) { EXPECT_GT(std::abs(after.yaw - seen.yaw), 30.0) << what; }
                if (step.gesture == Gesture::Wheel) {
                    EXPECT_LT(length(after.eye() - *under), length(seen.eye() - *under)) << what;
                }
            }
        }
        // The full frame of the view's camera comes once the view has drawn its moving frames.
        EXPECT_TRUE(waitUntil([&] {
            return settledAfterWarmup(*view) && sameCamera(view->shownPicture().camera, view->camera());
        }, 600000)) << "the picture is of the view's camera";
        const QImage shown = view->grabFramebuffer();
        const TempFolder folder;
        const std::string shot = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())).toStdString() +
                                 (dark ? "/warmup-gestures-dark.png" : "/warmup-gestures-light.png");
        shown.save(QString::fromStdString(shot));
        EXPECT_GE(roomShare(shown), 0.05) << "the room's colours in the view, not only its backdrop: " << shot;
    }
};

}  // namespace

TEST_F(ViewportWarmupGestures, DarkWithTheFloorSelected)
{
    run(true, true,
        {{Moment::LoadingPage, Gesture::Drag, {-60, 0}},
         {Moment::WarmupPicture, Gesture::Wheel, {-40, 30}},
         {Moment::WarmupPicture, Gesture::Click, {30, -20}},
         {Moment::HandedOver, Gesture::Click, {-30, 20}},
         {Moment::HandedOver, Gesture::Wheel, {20, 10}}});
}

TEST_F(ViewportWarmupGestures, LightWithNothingSelected)
{
    run(false, false,
        {{Moment::LoadingPage, Gesture::Wheel, {30, 20}},
         {Moment::LoadingPage, Gesture::Click, {-20, -10}},
         {Moment::WarmupPicture, Gesture::Drag, {-60, 10}},
         {Moment::WarmupPicture, Gesture::Click, {10, 10}},
         {Moment::HandedOver, Gesture::Drag, {-60, -10}}});
}

// The frame turned off while the warm-up's picture, drawn with the frame's lens, is on the view: a
// click and a wheel turn on it take the picture's place and angles but keep the view's own lens (its
// field of view, no lens shift, verticals as the view draws them), and the frame on and off again
// comes back to that field of view.
TEST_F(ViewportWarmupGestures, AFrameTurnedOffLeavesTheViewsOwnLens)
{
    ASSERT_TRUE(qor::gltest::emptyShaderCache()) << "the run has no shader cache folder of its own";
    makeOnGl(QSize(640, 360));
    ASSERT_TRUE(waitUntil([&] { return view->glReady() || !view->glError().isEmpty(); }, 300000));
    if (view->shaderWarmup() == nullptr) GTEST_SKIP() << "no shader warm-up on " << view->rendererText().toStdString();
    const OrbitCamera own = view->camera();
    FrameSettings frame;
    frame.enabled = true;
    frame.shiftPct = 20.0;
    view->setFrame(frame, 0.0);
    gpu->setProject(session.project);
    gpu->setScene(sceneOf(session.project, session.catalog));
    if (!reach(Moment::WarmupPicture)) return;
    const OrbitCamera pictured = view->shownPicture().camera;
    ASSERT_NE(pictured.fov, own.fov) << "the warm-up's picture is not of the frame's lens";
    frame.enabled = false;
    view->setFrame(frame, 0.0);
    const QPoint centre(view->width() / 2, view->height() / 2);
    for (const Gesture gesture : {Gesture::Click, Gesture::Wheel}) {
        SCOPED_TRACE(gestureName(gesture));
        ASSERT_NE(view->shaderWarmup(), nullptr) << "the warm-up handed over before the gesture";
        act(gesture, centre + QPoint(-20, 10));
        const OrbitCamera after = view->camera();
        EXPECT_DOUBLE_EQ(after.fov, own.fov);
        EXPECT_EQ(after.shift, 0.0);
        EXPECT_FALSE(after.level);
        EXPECT_DOUBLE_EQ(after.yaw, pictured.yaw) << "the picture's angles";
        EXPECT_DOUBLE_EQ(after.pitch, pictured.pitch);
    }
    frame.enabled = true;
    view->setFrame(frame, 0.0);
    frame.enabled = false;
    view->setFrame(frame, 0.0);
    EXPECT_DOUBLE_EQ(view->camera().fov, own.fov) << "the field of view the frame saved";
}
