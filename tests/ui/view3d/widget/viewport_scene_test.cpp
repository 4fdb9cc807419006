// Scene hand-over of the 3D view on a fake backend: empty pointers, quick successions, the same
// scene again, the first view, the lighting override, eye heights and the photo frame.

#include "base/translation.h"
#include "ui/view3d/widget/widget_fixture.h"
#include "viewport/view_presets.h"
#include "test_data.h"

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
    picture.save(QString::fromStdString(shotFile("view3d-frame-overlay.png")));
    const FrameRect fr = frameRect(frame, widget->width(), widget->height(), 0.07);
    // The border is a light line on the left edge of the frame.
    EXPECT_GT(picture.pixelColor(int(fr.x), int(fr.y + fr.height / 2)).lightness(), 150);
}

// The photo frame dims the picture outside it by one blend of its dim colour, the same in every
// band, and leaves the picture inside untouched, at several view sizes, frame shapes and in both
// themes' colours (the frame's own inks do not follow the theme).
TEST_F(ViewportScene, FrameDimsTheOutsideAndLeavesTheInsideAsItWas)
{
    script->clearColor = {0.5F, 0.25F, 0.75F, 1.0F};
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    const QColor picture(128, 64, 191);
    // Source-over of the dim (20, 19, 18) at 150 / 255 in 8 bits: 12 + 128 · 105 / 255 = 65 and so on.
    const QColor dimmed(65, 37, 90);
    struct Case {
        int width, height, format;
        bool portrait;
    };
    const Case cases[] = {{320, 200, 0, false}, {640, 480, 2, false}, {300, 420, 1, true}, {500, 500, 4, false}};
    const std::array<QColor, 3> axes{QColor(200, 60, 60), QColor(60, 160, 60), QColor(60, 90, 220)};
    const std::pair<QColor, QColor> themes[] = {{QColor(0xB5532F), QColor(0xF4F2EE)},
                                                {QColor(0xE08A68), QColor(0x191817)}};
    for (const auto& [accent, paper] : themes)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " format " << c.format);
            widget->setThemeColors(accent, paper, paper, accent, axes);
            widget->resize(c.width, c.height);
            FrameSettings frame;
            frame.enabled = true;
            frame.thirds = true;
            frame.format = c.format;
            frame.portrait = c.portrait;
            widget->setFrame(frame, 0.0);
            const QImage shot = widget->grabFramebuffer();
            ASSERT_EQ(shot.size(), QSize(c.width, c.height));
            const FrameRect fr = frameRect(frame, c.width, c.height, 0.07);
            const int left = int(std::lround(fr.x)), top = int(std::lround(fr.y));
            const int right = int(std::lround(fr.x + fr.width)) - 1, bottom = int(std::lround(fr.y + fr.height)) - 1;
            const int midX = (left + right) / 2, midY = (top + bottom) / 2;
            // Outside: the corners, and next to the border in each band (the caption sits top left).
            for (const QPoint p : {QPoint(0, 0), QPoint(c.width - 1, c.height - 1), QPoint(c.width - 1, 0),
                                   QPoint(left - 1, midY), QPoint(right + 1, midY), QPoint(right, top - 1),
                                   QPoint(midX, bottom + 1), QPoint(0, c.height - 1)}) {
                if (p.x() < 0 || p.y() < 0) continue;
                EXPECT_EQ(shot.pixelColor(p), dimmed) << p.x() << ", " << p.y();
            }
            // Inside, off the border and the thirds: the picture as the backend drew it.
            const int w = right - left + 1, h = bottom - top + 1;
            for (const QPoint p : {QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1), QPoint(left + w / 6, top + h / 6),
                                   QPoint(left + w / 2, top + h / 2), QPoint(right - w / 6, bottom - h / 6)})
                EXPECT_EQ(shot.pixelColor(p), picture) << p.x() << ", " << p.y();
            // The border is the frame's light ink, on neither.
            EXPECT_GT(shot.pixelColor(left, midY).lightness(), 180);
            EXPECT_GT(shot.pixelColor(midX, bottom).lightness(), 180);
        }
}

// Every 8-bit level of every channel outside the frame comes out as the source-over blend of the
// dim colour in 8 bits, the dim's own level plus the picture's times 105 / 255 rounded to nearest,
// whether the renderer's fill draws it or the processor computes it over the frame read back.
TEST_F(ViewportScene, FrameDimIsTheSameBlendAtEveryLevel)
{
    script->clearColor = {0.3F, 0.6F, 0.9F, 1.0F};
    for (int x = 0; x < 256; ++x)
        script->columnColors.push_back({float(x) / 255.0F, float(255 - x) / 255.0F, float((x * 7) & 255) / 255.0F, 1.0F});
    make();
    widget->setScene(boxScene(2.7));
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    // The test display's renderer is llvmpipe, whose framebuffer lies in memory.
    EXPECT_TRUE(widget->dimOnProcessor());
    widget->resize(1280, 720);
    FrameSettings frame;
    frame.enabled = true;
    frame.format = 4;  // square: the band left of the frame is wider than 256 columns
    widget->setFrame(frame, 0.0);
    ASSERT_GT(frameRect(frame, 1280, 720, 0.07).x, 256.0);
    const auto blend = [](int dim, int level) {
        const int t = level * 105 + 128;
        return dim + ((t + (t >> 8)) >> 8);
    };
    QImage shots[2];
    for (const bool processor : {true, false}) {
        SCOPED_TRACE(processor ? "on the processor" : "by the renderer");
        widget->setDimOnProcessor(processor);
        const QImage shot = widget->grabFramebuffer();
        for (const int y : {2, 360, 717})
            for (int x = 0; x < 256; ++x) {
                const QColor got = shot.pixelColor(x, y);
                const QColor want(blend(12, x), blend(11, 255 - x), blend(11, (x * 7) & 255));
                ASSERT_EQ(got, want) << x << ", " << y;
            }
        shots[processor ? 1 : 0] = shot;
    }
    // Border, thirds and caption are drawn over either alike.
    EXPECT_EQ(shots[0], shots[1]);
}

// The processor's dim, sixteen channels at a time and the rest one by one, over every level of
// every channel including the opacity.
TEST(FrameDimPixels, EveryLevelOfEveryChannel)
{
    const int dim[4] = {12, 11, 11, 150};
    for (const std::size_t pixels : {std::size_t(256), std::size_t(259), std::size_t(3)}) {
        std::vector<std::uint8_t> rgba(pixels * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t((i / 4 + i % 4 * 61) & 255);
        const std::vector<std::uint8_t> before = rgba;
        dimFramePixels(rgba.data(), pixels);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            const int t = before[i] * 105 + 128;
            ASSERT_EQ(rgba[i], dim[i % 4] + ((t + (t >> 8)) >> 8)) << pixels << " pixels, byte " << i;
        }
    }
}
