// The 3D view's frame loop on a fake backend: start-up and its error page, the redraw policy, frame
// counting, the timing line, standard views with and without animation, snapshots, and the
// refinement held while a photo renders.

#include <algorithm>

#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>

#include "ui/view3d/widget/widget_fixture.h"
#include "viewport/view_presets.h"
#include "test_data.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::spin;
using ui::testing::waitUntil;

using ViewportFrame = WidgetFixture;

TEST_F(ViewportFrame, FailedStartShowsTheErrorPageAndDrawsNoFrame)
{
    script->initializeOk = false;
    script->initializeError = "нет OpenGL 3.3";
    make();
    EXPECT_FALSE(widget->glReady());
    EXPECT_EQ(widget->glError(), QString::fromUtf8("нет OpenGL 3.3"));
    EXPECT_EQ(widget->rendererText(), QStringLiteral("fake · OpenGL 3.3"));
    const QImage page = widget->grabFramebuffer();
    EXPECT_EQ(page.pixelColor(4, 4), QColor(90, 92, 96));
    page.save(QString::fromStdString(shotFile("view3d-error-page.png")));
    // Scenes are still taken for picking and bounds.
    QSignalSpy applied(widget.get(), &ViewportWidget::sceneApplied);
    widget->setScene(boxScene(2.7));
    EXPECT_EQ(applied.count(), 1);
    EXPECT_TRUE(widget->sceneBounds().valid());
    EXPECT_EQ(script->count("render"), 0);
    EXPECT_EQ(script->count("setScene"), 0);
}

// The first paint on screen shows the loading page; the backend starts on the next turn of the loop.
TEST_F(ViewportFrame, FirstPaintShowsTheLoadingPageBeforeTheBackendStarts)
{
    widget = std::make_unique<ViewportWidget>(nullptr, fakeFactory(script));
    widget->resize(320, 240);
    widget->show();
    // The first paint, before the loop has run: it makes the context and draws the page.
    QPaintEvent paint(widget->rect());
    QCoreApplication::sendEvent(widget.get(), &paint);
    EXPECT_EQ(script->count("initialize"), 0) << "the backend started inside the first paint";
    ASSERT_TRUE(waitUntil([&] { return widget->glReady(); }));
    EXPECT_EQ(script->count("initialize"), 1);
    // A scene handed over after the start is drawn.
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
}

// A snapshot asked for before the first turn of the loop starts the backend itself.
TEST_F(ViewportFrame, SnapshotRightAfterShowStartsTheBackend)
{
    widget = std::make_unique<ViewportWidget>(nullptr, fakeFactory(script));
    widget->resize(320, 240);
    widget->setScene(boxScene(2.7));
    widget->show();
    const QImage picture = widget->snapshot(QSize(64, 48));
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(script->count("initialize"), 1);
    EXPECT_GE(script->count("render"), 1);
}

TEST_F(ViewportFrame, LoadingPageUntilTheFirstSceneIsUploaded)
{
    make();
    script->unreadyPumps = 1000;
    const int before = script->count("render");
    widget->setScene(boxScene(2.7));
    const QImage page = widget->grabFramebuffer();
    EXPECT_EQ(page.pixelColor(4, 4), QColor(90, 92, 96));
    page.save(QString::fromStdString(shotFile("view3d-loading-page.png")));
    EXPECT_EQ(script->count("render"), before);
    script->unreadyPumps = 0;
    ASSERT_TRUE(waitUntil([&] { return script->count("render") > before; }));
    EXPECT_FALSE(widget->scenePending());
}

// While the backend has no picture of the scene yet the view shows its loading page, without the
// selection's overlays; with an older picture shown, the overlays go with that picture's camera.
TEST_F(ViewportFrame, OverlaysAreDrawnWithThePictureOnTheView)
{
    make();
    lookAtWall();
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    script->clearColor = std::array<float, 4>{0.0F, 0.0F, 0.0F, 1.0F};
    const std::vector<Vec3> cabinet{{3.0, 0.4, 0.5}, {3.6, 0.4, 0.5}, {3.6, 1.0, 0.5}, {3.0, 1.0, 0.5}};
    Box3 bounds;
    for (const Vec3& p : cabinet) bounds.extend(p);
    widget->setSelectionBounds(bounds);
    widget->setSelectionOutline({cabinet}, QString());
    const QPoint centre = at(3.3, 0.7, 0.5);
    const QPoint button(widget->width() - 30, 28);

    script->picture = false;
    const QImage loading = widget->grabFramebuffer();
    loading.save(QString::fromStdString(shotFile("view3d-loading-before-first-picture.png")));
    EXPECT_EQ(loading.pixelColor(centre), QColor(90, 92, 96)) << "the loading page, not a blank with the selection";
    EXPECT_EQ(loading.pixelColor(button), QColor(90, 92, 96)) << "no button over the loading page";

    // The picture on the view is one of a camera a metre to the right.
    script->picture = true;
    script->shown.camera = widget->camera();
    script->shown.camera.target.x += 1.0;
    script->shown.width = widget->width();
    script->shown.height = widget->height();
    const ScreenPoint old = project(script->shown.camera, Vec3{3.3, 0.7, 0.5}, widget->width(), widget->height(), 0.02);
    const QImage picture = widget->grabFramebuffer();
    picture.save(QString::fromStdString(shotFile("view3d-overlays-with-the-older-picture.png")));
    EXPECT_EQ(picture.pixelColor(int(old.x), int(old.y)), QColor(0, 0, 0)) << "undimmed: the selection on the picture";
    EXPECT_NE(picture.pixelColor(centre), QColor(0, 0, 0)) << "dimmed: where the new camera would put it";
    EXPECT_NE(picture.pixelColor(button), QColor(0, 0, 0));
}

TEST_F(ViewportFrame, RedrawPolicyFollowsTheBackend)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    // Nothing changes: no frame loop runs.
    spin(150);
    int before = script->count("render");
    spin(200);
    EXPECT_EQ(script->count("render"), before);
    // Busy: a frame about every 60 ms, never two closer than the timer allows. The gaps, not the
    // counts, tell the policies apart: a loaded machine slows every frame but cannot shorten a gap.
    script->busy = true;
    std::size_t first = script->renderTimes.size();
    widget->update();
    spin(400);
    const int busyFrames = script->count("render") - before;
    EXPECT_GE(busyFrames, 3);
    EXPECT_LE(busyFrames, 9);
    EXPECT_GE(script->shortestFrameGap(first + 1), 55.0) << "busy frames wait for the timer";
    // Refining: frames back to back.
    script->busy = false;
    script->refine = true;
    before = script->count("render");
    first = script->renderTimes.size();
    widget->update();
    spin(400);
    EXPECT_GE(script->count("render") - before, 3);
    EXPECT_LT(script->shortestFrameGap(first), 55.0) << "refining frames follow one another at once";
    script->refine = false;
}

// Background work whose slices leave the picture as it was runs between frames: one frame for the
// request, then one only when a slice changes the picture, never one per slice.
TEST_F(ViewportFrame, RefiningDrawsAFrameOnlyWhenTheBackendSaysThePictureChanged)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    spin(150);
    const int before = script->count("render");
    script->refine = true;
    script->unchangedRefines = 6;
    script->lastRefineChanges = true;
    widget->update();
    ASSERT_TRUE(waitUntil([&] { return script->count("refine") >= 7; }));
    ASSERT_TRUE(waitUntil([&] { return script->count("render") >= before + 2; }));
    spin(200);
    EXPECT_EQ(script->count("render") - before, 2);
    EXPECT_EQ(script->count("refine"), 7);
    // The frame after the changing slice comes after every slice, not among them.
    EXPECT_EQ(script->calls.back(), "render");
}

// A hidden view stops refining and takes it up again with its next frame.
TEST_F(ViewportFrame, HiddenViewRefinesAgainOnceShown)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    script->refine = true;
    script->unchangedRefines = 100000;
    widget->update();
    ASSERT_TRUE(waitUntil([&] { return script->count("refine") > 3; }));
    widget->hide();
    spin(100);
    const int hiddenRefines = script->count("refine");
    spin(200);
    EXPECT_EQ(script->count("refine"), hiddenRefines) << "no slices while hidden";
    widget->show();
    ASSERT_TRUE(waitUntil([&] { return script->count("refine") > hiddenRefines + 3; }));
    script->refine = false;
    script->unchangedRefines = 0;
}

// A held view runs no refinement slice and draws no busy frame, and takes both up when released;
// a release without a hold changes nothing.
TEST_F(ViewportFrame, HeldViewRefinesAgainOnceReleased)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    widget->setRefineHeld(false);
    script->refine = true;
    script->unchangedRefines = 100000;
    widget->update();
    ASSERT_TRUE(waitUntil([&] { return script->count("refine") > 3; }));
    widget->setRefineHeld(true);
    EXPECT_TRUE(widget->refineHeld());
    spin(50);
    const int heldRefines = script->count("refine");
    spin(200);
    EXPECT_EQ(script->count("refine"), heldRefines) << "no slices while held";
    // A frame asked for while held is drawn, and arms no refinement after it.
    int frames = script->count("render");
    widget->update();
    ASSERT_TRUE(waitUntil([&] { return script->count("render") > frames; }));
    spin(100);
    EXPECT_EQ(script->count("refine"), heldRefines);
    // Busy work draws no frame every 60 ms while held.
    script->refine = false;
    script->unchangedRefines = 0;
    script->busy = true;
    widget->update();
    ASSERT_TRUE(waitUntil([&] { return script->count("render") > frames + 1; }));
    spin(50);
    frames = script->count("render");
    spin(300);
    EXPECT_EQ(script->count("render"), frames) << "no busy frames while held";
    widget->setRefineHeld(false);
    EXPECT_FALSE(widget->refineHeld());
    ASSERT_TRUE(waitUntil([&] { return script->count("render") > frames + 2; }));
    script->busy = false;
}

TEST_F(ViewportFrame, TimingHudDrawsBackToBackAndCountsEvery500Ms)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    QSignalSpy fps(widget.get(), &ViewportWidget::fpsChanged);
    QElapsedTimer on;
    on.start();
    widget->setGpuTimingHud(true);
    EXPECT_EQ(script->calls.back(), "setGpuTiming:on");
    spin(1300);
    widget->setGpuTimingHud(false);
    // One count per 500 ms the HUD was on: a loaded machine spins longer than asked.
    const qint64 wasOn = on.elapsed();
    EXPECT_GE(fps.count(), 1);
    EXPECT_LE(fps.count(), std::max<qint64>(2, wasOn / 500)) << "the HUD was on for " << wasOn << " ms";
    EXPECT_GT(widget->framesPerSecond(), 0.0);
}

TEST(ViewportTimingLine, LeavesOutStagesUpTo5Microseconds)
{
    struct Case {
        std::vector<StageTiming> stages;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"тени", 0.004}, {"пост", 0.005}}, ""},
        {{{"тени", 0.004}, {"сцена", 1.24}, {"пост", 0.34}}, "видеокарта 1,6 мс: сцена 1,2 · пост 0,3"},
    };
    for (const Case& c : cases) EXPECT_EQ(gpuTimingLine(c.stages), QString::fromUtf8(c.text));
}

TEST_F(ViewportFrame, PresetsJumpOrBlendOver450Ms)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    const double aspect = double(widget->width()) / widget->height();
    const OrbitCamera top = presetCamera(1, widget->sceneBounds(), aspect, {});
    const OrbitCamera front = presetCamera(3, widget->sceneBounds(), aspect, {});
    widget->setViewPreset(1, false);
    EXPECT_TRUE(sameCamera(widget->camera(), top));
    widget->setViewPreset(3, true);
    EXPECT_TRUE(sameCamera(widget->camera(), top));  // moves only with the frames
    spin(120);
    // A second blend starts from wherever the camera is now.
    const OrbitCamera midway = widget->camera();
    EXPECT_FALSE(sameCamera(midway, top));
    widget->setViewPreset(1, true);
    ASSERT_TRUE(framesDrawn(1));
    EXPECT_FALSE(sameCamera(widget->camera(), front));
    ASSERT_TRUE(waitUntil([&] { return sameCamera(widget->camera(), top); }, 2000));
}

TEST_F(ViewportFrame, SnapshotShowsTheAnimationsEndWithoutIdPass)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    EXPECT_TRUE(widget->snapshot(QSize()).isNull());
    widget->setViewPreset(1, false);
    widget->setViewPreset(4, true);
    script->calls.clear();
    const QImage picture = widget->snapshot(QSize(200, 100));
    EXPECT_EQ(picture.size(), QSize(200, 100));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    ASSERT_GE(script->calls.size(), 2U);
    const FrameInput& frame = script->frames.back();
    EXPECT_EQ(script->calls[script->calls.size() - 2], "waitBounceBake");
    EXPECT_FALSE(frame.view.idPass);
    EXPECT_EQ(frame.width, 200);
    const double aspect = double(widget->width()) / widget->height();
    EXPECT_TRUE(sameCamera(frame.camera, presetCamera(4, widget->sceneBounds(), aspect, {})));
}

TEST_F(ViewportFrame, CameraMotionStartsAndSettles)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(framesDrawn(1));
    ASSERT_TRUE(waitUntil([&] { return widget->camera().distance > 0.0; }));
    spin(300);
    QSignalSpy motion(widget.get(), &ViewportWidget::cameraMotion);
    OrbitCamera moved = widget->camera();
    moved.yaw += 10.0;
    widget->setCamera(moved);
    ASSERT_TRUE(framesDrawn(1));
    ASSERT_EQ(motion.count(), 1);
    EXPECT_TRUE(motion.at(0).at(0).toBool());
    ASSERT_TRUE(waitUntil([&] { return motion.count() == 2; }, 1000));
    EXPECT_FALSE(motion.at(1).at(0).toBool());
}

TEST_F(ViewportFrame, UpdateMaterialsDrawsTheSceneItIsGiven)
{
    make(false);
    const auto posed = boxScene(2.7);
    EXPECT_FALSE(widget->updateMaterials(*posed));
    widget->show();
    ASSERT_TRUE(waitUntil([&] { return widget->glReady(); }));
    const auto shown = boxScene(2.7);
    widget->setScene(shown);
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    EXPECT_TRUE(widget->updateMaterials(*posed));
    ASSERT_EQ(script->geometry.size(), 1U);
    EXPECT_EQ(script->geometry[0], posed.get());
    EXPECT_EQ(widget->shownScene(), shown);
}

TEST_F(ViewportFrame, NewContextUploadsTheShownSceneAgain)
{
    make();
    const auto scene = boxScene(2.7);
    widget->setScene(scene);
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    QSignalSpy applied(widget.get(), &ViewportWidget::sceneApplied);
    // Moving the widget into another window gives it a new context.
    QWidget host;
    host.resize(320, 200);
    widget->setParent(&host);
    host.show();
    widget->show();
    ASSERT_TRUE(waitUntil([&] { return script->count("initialize") == 2 && !widget->scenePending(); }));
    EXPECT_EQ(script->count("release"), 1);
    ASSERT_EQ(script->uploaded.size(), 2U);
    EXPECT_EQ(script->uploaded[1], scene.get());
    EXPECT_EQ(applied.count(), 0);
    widget->update();
    EXPECT_TRUE(framesDrawn(1));
    widget->setParent(nullptr);
}

// The variable is read once per process: the check runs in a fresh copy of the test program.
TEST(ViewportTimingVariable, AnEmptyValueCountsAsSet)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("QOR_GL_TIMING", QByteArray(""));
            ViewportWidget widget(nullptr, fakeFactory(std::make_shared<FakeScript>()));
            std::_Exit(widget.gpuTimingWanted() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
