// Start-up, release, frame guards, sample clamping, target rebuilds and timing on Mesa's driver.
#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace qor::viewport {
namespace {

using test::glContext;
using test::sharedBackend;

// A backend that is not initialized, or is given an empty frame, must not create any GL object.
TEST(GlBackend, NothingBeforeInitializeOrAtSizeZero)
{
    ASSERT_TRUE(glContext().current());
    GlBackend fresh;
    fresh.release();  // before initialize: nothing happens
    FrameInput frame = test::frameOf(64, 48, Box3{});
    fresh.render(frame);
    EXPECT_EQ(fresh.sceneTarget.framebuffer, 0U);
    EXPECT_EQ(fresh.deviceInfo(), "");
    // False tells the caller that no geometry was updated.
    EXPECT_FALSE(fresh.updateGeometry(scene::Scene{}));

    GlBackend* backend = sharedBackend();
    ASSERT_NE(backend, nullptr);
    GlBackend zero;
    std::string error;
    ASSERT_TRUE(zero.initialize(error)) << error;
    frame.width = 0;
    zero.render(frame);
    EXPECT_EQ(zero.sceneTarget.framebuffer, 0U);
    // The empty frame leaves the sun map marked as out of date, so the next real frame still draws
    // it.
    EXPECT_TRUE(zero.sunShadowDirty);
    zero.release();
    // Release also clears the names, as 0 is GL's value for no object; a stale name could
    // otherwise be used or deleted again.
    EXPECT_FALSE(zero.ready);
    EXPECT_EQ(zero.mainProgram, 0U);
    EXPECT_EQ(zero.brdfLut, 0U);
}

TEST(GlBackend, InitializeReportsTheDeviceAndBuildsEveryProgram)
{
    GlBackend* backend = sharedBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(backend->deviceInfo().find(" · OpenGL "), std::string::npos) << backend->deviceInfo();
    EXPECT_GT(backend->maxSamples, 0);
    // A program left out of initialization would show up here as 0 instead of as a blank pass
    // later.
    for (const std::uint32_t program : {backend->mainProgram, backend->shadowProgram, backend->depthNormalProgram,
                                        backend->luminanceProgram, backend->ssaoProgram, backend->blurProgram,
                                        backend->tonemapProgram, backend->prezProgram, backend->mainEqProgram,
                                        backend->prefilterProgram})
        EXPECT_NE(program, 0U);
    EXPECT_NE(backend->whiteTexture, 0U);
    EXPECT_NE(backend->sunShadowMap, 0U);
    EXPECT_EQ(backend->luminanceTarget.width, 64);
}

TEST(GlBackend, NoContextIsRefused)
{
    ASSERT_TRUE(glContext().current());
    // With no context current on this thread, initialize has to fail with a message and not call
    // into GL.
    glContext().context.doneCurrent();
    GlBackend backend;
    std::string error;
    EXPECT_FALSE(backend.initialize(error));
    EXPECT_EQ(error, "Нет контекста OpenGL");
    // Makes the context current again for the tests that follow. The checks above are EXPECTs,
    // which do not leave the test, so this line is reached even when they fail.
    ASSERT_TRUE(glContext().current());
}

TEST(GlBackend, SampleCountIsClampedToTheDriver)
{
    GlBackend* backend = sharedBackend();
    ASSERT_NE(backend, nullptr);
    const int driverMax = backend->maxSamples;
    // A limit set by hand makes the expected counts independent of the driver. The backend is
    // shared between tests, so the real limit is put back at the end.
    backend->maxSamples = 4;
    struct Case {
        int requested, expected;
    };
    // Requests above the limit come down to it, 8 to 4, and negative ones go to 0; 1 stays 1 and
    // is not turned into 0.
    for (const Case& c : {Case{8, 4}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
        FrameInput frame = test::frameOf(32, 24, Box3{});
        frame.view.samples = c.requested;
        test::renderImage(*backend, frame);
        EXPECT_EQ(backend->sceneTarget.samples, c.expected) << c.requested;
    }
    backend->maxSamples = driverMax;
}

TEST(GlBackend, TargetsRebuiltOnlyOnAChangeOfSizeSamplesOrOcclusion)
{
    GlBackend* backend = sharedBackend();
    ASSERT_NE(backend, nullptr);
    FrameInput frame = test::frameOf(40, 30, Box3{});
    test::renderImage(*backend, frame);
    // A copy, so the names can be compared after later frames have had their chance to replace the
    // target.
    const RenderTarget first = backend->sceneTarget;
    EXPECT_TRUE(backend->ssaoTargets);
    EXPECT_NE(backend->ssaoBlurTarget.color, 0U);
    test::renderImage(*backend, frame);
    EXPECT_EQ(backend->sceneTarget.framebuffer, first.framebuffer);
    EXPECT_EQ(backend->sceneTarget.color, first.color);

    // Switching occlusion off frees its targets along with the depth and normal target that feeds
    // it, and a second frame without it must again rebuild nothing.
    frame.view.ssao = false;
    test::renderImage(*backend, frame);
    EXPECT_FALSE(backend->ssaoTargets);
    EXPECT_EQ(backend->ssaoTarget.framebuffer, 0U);
    EXPECT_EQ(backend->depthNormalTarget.depth, 0U);
    const std::uint32_t withoutAo = backend->sceneTarget.color;
    test::renderImage(*backend, frame);
    EXPECT_EQ(backend->sceneTarget.color, withoutAo);
    // One pixel of width is enough to rebuild.
    frame.width = 41;
    test::renderImage(*backend, frame);
    EXPECT_EQ(backend->sceneTarget.width, 41);
}

TEST(GlBackend, TimingRingReportsNineStagesAndZeroForSkippedOnes)
{
    GlBackend* backend = sharedBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->timings().empty());
    backend->setGpuTiming(true);
    // Switched on but before any frame, the list already has its full length with zero times, so a
    // display can lay out its rows at once.
    std::vector<StageTiming> times = backend->timings();
    ASSERT_EQ(times.size(), 9U);
    for (const StageTiming& t : times) EXPECT_EQ(t.ms, 0.0) << t.name;
    const FrameInput frame = test::frameOf(48, 32, Box3{});
    for (int i = 0; i < 5; ++i) test::renderImage(*backend, frame);
    // GPU timer results arrive after the commands were issued. Waiting here completes the queries
    // of the first five frames, and the three frames after it give the ring the chance to collect
    // them.
    backend->gl->glFinish();
    for (int i = 0; i < 3; ++i) test::renderImage(*backend, frame);
    times = backend->timings();
    const std::vector<std::string> names = {"солнце", "лампы", "зонд", "SSAO", "воздух", "зеркало", "кадр", "выбор",
                                            "свод"};
    // The order is part of the contract: the checks below pick stages by index, such as 6 for the
    // scene pass and 3 for occlusion.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(times[i].name, names[i]);
    EXPECT_GT(times[6].ms, 0.0);  // the scene pass ran
    EXPECT_GT(times[8].ms, 0.0);
    EXPECT_GT(times[3].ms, 0.0);
    EXPECT_EQ(times[1].ms, 0.0);  // no lamp shadows yet
    EXPECT_EQ(times[0].ms, 0.0);  // the sun map is drawn only while dirty
    backend->setGpuTiming(false);
    EXPECT_TRUE(backend->timings().empty());
    // Switching timing off deletes the queries in every slot of the ring and zeroes their names.
    for (const auto& slot : backend->timerQueries)
        for (const std::uint32_t query : slot) EXPECT_EQ(query, 0U);
}

}  // namespace
}  // namespace qor::viewport
