// Scene hand-over of the 3D view on a fake backend: empty pointers, quick successions, the same
// scene again, the first view, the lighting override, eye heights and the photo frame.

#include "base/translation.h"
#include "ui/view3d/widget/widget_fixture.h"
#include "viewport/view_presets.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::waitUntil;

using ViewportScene = WidgetFixture;

TEST_F(ViewportScene, EmptyPointerChangesNothing)
{
    make();
    QSignalSpy applied(widget.get(), &ViewportWidget::sceneApplied);
    widget->setScene(nullptr);
    EXPECT_FALSE(widget->scenePending());
    EXPECT_EQ(widget->shownScene(), nullptr);
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(script->count("pumpUploads"), 0);
}

TEST_F(ViewportScene, OnlyTheLastOfTwoQuickScenesIsShown)
{
    make();
    QSignalSpy applied(widget.get(), &ViewportWidget::sceneApplied);
    script->unreadyPumps = 4;
    const auto first = boxScene(2.7, 2.0, "first");
    const auto second = boxScene(2.4, 3.0, "second");
    widget->setScene(first);
    widget->setScene(second);
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    EXPECT_EQ(applied.count(), 1);
    ASSERT_EQ(script->uploaded.size(), 1U);
    EXPECT_EQ(script->uploaded[0], second.get());
    EXPECT_EQ(widget->meshNames(), QStringList{QStringLiteral("second")});
    EXPECT_DOUBLE_EQ(script->budgets.front(), 6.0);
}

TEST_F(ViewportScene, SameSceneAgainIsUploadedButKeepsItsPickingData)
{
    make();
    const auto scene = boxScene(2.7);
    widget->setScene(scene);
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    ViewOptions options = widget->viewOptions();
    options.selectedIds = {1, 2};
    options.highlightMesh = 0;
    widget->setViewOptions(options);
    QSignalSpy applied(widget.get(), &ViewportWidget::sceneApplied);
    widget->setScene(scene);
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    EXPECT_EQ(script->count("setScene"), 2);
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(widget->viewOptions().selectedIds, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(widget->viewOptions().highlightMesh, 0);
    // Another scene clears the highlight.
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    EXPECT_TRUE(widget->viewOptions().selectedIds.empty());
    EXPECT_EQ(widget->viewOptions().highlightMesh, -1);
}

TEST_F(ViewportScene, FirstSceneStartsIsometricLaterScenesKeepTheCamera)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    const double aspect = double(widget->width()) / widget->height();
    EXPECT_TRUE(sameCamera(widget->camera(), presetCamera(2, widget->sceneBounds(), aspect, {})));
    OrbitCamera moved = widget->camera();
    moved.yaw = 111.0;
    widget->setCamera(moved);
    widget->setScene(boxScene(2.4, 5.0));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    EXPECT_TRUE(sameCamera(widget->camera(), moved));
}

TEST_F(ViewportScene, SetSceneDropsTheEnvironmentOverride)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    scene::Environment lighting;
    widget->setEnvironment(lighting);
    EXPECT_EQ(script->count("setEnvironment"), 1);
    script->unreadyPumps = 2;
    widget->setScene(boxScene(2.4));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    EXPECT_EQ(script->count("setEnvironment"), 1);
    // An override given while a scene is pending goes to the GPU again with that scene.
    script->unreadyPumps = 2;
    widget->setScene(boxScene(2.2));
    widget->setEnvironment(lighting);
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    const auto last = std::find(script->calls.rbegin(), script->calls.rend(), "setScene");
    ASSERT_NE(last, script->calls.rbegin());
    EXPECT_EQ(*(last - 1), "setEnvironment");
    EXPECT_EQ(script->count("setEnvironment"), 3);
}

TEST_F(ViewportScene, EyeHeightIsClampedToTheRoom)
{
    struct Case {
        double roomHeight;  // 0: no scene
        double asked;
        double eye;
    };
    const Case cases[] = {{2.7, 10.0, 2.65}, {0.0, 10.0, 3.0}, {2.7, 0.1, 0.2}, {0.3, 10.0, 0.3}, {2.7, 1.6, 1.6}};
    for (const Case& c : cases) {
        make(false);
        if (c.roomHeight > 0.0) widget->setScene(boxScene(c.roomHeight));
        const Vec3 forward = widget->camera().forward();
        widget->setEyeHeight(c.asked);
        EXPECT_NEAR(widget->camera().eye().y, c.eye, 1e-6) << c.roomHeight << " " << c.asked;
        EXPECT_NEAR(length(widget->camera().forward() - forward), 0.0, 1e-12);
    }
}

TEST_F(ViewportScene, FrameOnAndOffRestoresTheFieldOfView)
{
    make(false);
    widget->setScene(boxScene(2.7));
    OrbitCamera camera = widget->camera();
    camera.fov = 47.0;
    widget->setCamera(camera);
    const double eye = widget->camera().eye().y;
    FrameSettings frame;
    frame.enabled = true;
    frame.focalMm = 24.0;
    frame.shiftPct = 10.0;
    widget->setFrame(frame, 0.0);
    EXPECT_NEAR(widget->camera().eye().y, eye, 1e-9);
    EXPECT_NE(widget->camera().fov, 47.0);
    EXPECT_TRUE(widget->camera().level);
    frame.enabled = false;
    widget->setFrame(frame, 1.5);
    EXPECT_NEAR(widget->camera().eye().y, 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(widget->camera().fov, 47.0);
    EXPECT_EQ(widget->camera().shift, 0.0);
    EXPECT_FALSE(widget->camera().level);
}

TEST(ViewportFrameCaption, HeightUsesTheLanguagesDecimalMark)
{
    FrameSettings frame;
    frame.focalMm = 24.4;
    const std::string before = translations().language;
    const int fov = static_cast<int>(std::lround(frameFieldOfView(24.4, frameAspect(frame))));
    translations().language = "ru";
    EXPECT_EQ(frameCaption(frame, 1.254), QString::fromUtf8("24 мм · %1° · высота 1,25 м").arg(fov));
    translations().language = "en";
    EXPECT_TRUE(frameCaption(frame, 1.254).endsWith(QStringLiteral("1.25 м")));
    translations().language = before;
}

TEST_F(ViewportScene, FramePaintedOverTheView)
{
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    FrameSettings frame;
    frame.enabled = true;
    frame.thirds = true;
    widget->setFrame(frame, 1.25);
    const QImage picture = widget->grabFramebuffer();
    picture.save(QStringLiteral("/tmp/v4-frame-overlay.png"));
    const FrameRect fr = frameRect(frame, widget->width(), widget->height(), 0.07);
    // The border is a light line on the left edge of the frame.
    EXPECT_GT(picture.pixelColor(int(fr.x), int(fr.y + fr.height / 2)).lightness(), 150);
}
