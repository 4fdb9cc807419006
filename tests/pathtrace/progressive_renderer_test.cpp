// The progressive renderer over a scripted backend: the checks of start and their messages, the
// stop rule, preview pacing, adaptive sampling, the 2× decision and its fall-back, cancel, abort,
// failures and the remaining time.

#include <gtest/gtest.h>

#include "pathtrace/scripted_renderer.h"

using namespace qor;
using namespace qor::pathtrace;
using test::ScriptedRenderer;

namespace {

// Starts a render and blocks until it ends, so the returned status is the final one. A refused
// start is recorded as a test failure with its message, but the helper still goes on to wait.
PhotoStatus run(ScriptedRenderer& r, const PhotoSettings& s, PhotoCamera camera = {})
{
    std::string error;
    EXPECT_TRUE(r.start(test::quadScene(), camera, s, error)) << error;
    r.wait();
    return r.status();
}

// Averages all channels of the finished frame and passes its size out through w and h. A result of
// -1 means that the renderer had no frame to give. The sum is kept in double so that adding many
// floats does not lose precision.
float frameMean(ScriptedRenderer& r, int& w, int& h)
{
    std::vector<float> frame;
    if (!r.frameBuffer(frame, w, h)) return -1.0F;
    double sum = 0.0;
    for (float v : frame) sum += v;
    return static_cast<float>(sum / static_cast<double>(frame.size()));
}

}  // namespace

// Each case repairs the previous fault or adds a new one, so the message that comes back shows
// which check runs first. The same renderer is used throughout, which also proves that a refused
// start leaves it usable.
TEST(ProgressiveRenderer, StartChecksInOrder)
{
    ScriptedRenderer r;
    std::string error;
    PhotoSettings s = test::quickSettings();
    s.width = 8;
    s.height = 7;
    EXPECT_FALSE(r.start(test::quadScene(), {}, s, error));
    EXPECT_EQ(error, "Размер кадра — от 8 до 16 384 точек");
    // The 8×8 frame now passes the size check but is 1:1, so only the panorama rule can refuse it.
    s.height = 8;
    PhotoCamera pano;
    pano.isPanorama = true;
    EXPECT_FALSE(r.start(test::quadScene(), pano, s, error));
    EXPECT_EQ(error, "Панорама — кадр ровно 2:1 по ширине и высоте");
    EXPECT_FALSE(r.start(scene::Scene{}, {}, s, error));
    EXPECT_EQ(error, "Сцена пуста — нечего снимать");
    s.width = s.height = 4096;
    r.freeMemory = [] { return std::uint64_t{2684354560}; };  // 2.5 GiB: the check passes
    // With enough memory the refusal comes from the hook, which shows that the memory check was
    // passed.
    r.callerOk = false;
    EXPECT_FALSE(r.start(test::quadScene(), {}, s, error));
    EXPECT_EQ(error, "hook refused");
    // The hook still refuses, yet the memory message wins, so memory is checked before the hook.
    // The limit for a 4096×4096 frame therefore lies between 2.4 and 2.5 GiB.
    r.freeMemory = [] { return std::uint64_t{2576980377}; };  // 2.4 GiB
    EXPECT_FALSE(r.start(test::quadScene(), {}, s, error));
    EXPECT_EQ(error, "Не хватит памяти на кадр 4096×4096: нужно около 3 ГБ, свободно 2 ГБ. Уменьшите размер кадра");
    r.callerOk = true;
    r.deviceOk = false;
    s = test::quickSettings();
    EXPECT_FALSE(r.start(test::quadScene(), {}, s, error));
    EXPECT_EQ(error, "no device");
    // A device failure must also reach the status, since a caller may poll that instead of reading
    // the error string.
    EXPECT_FALSE(r.status().running);
    EXPECT_EQ(r.status().text, "no device");
    r.deviceOk = true;
    EXPECT_EQ(run(r, s).text, "Готово");
}

TEST(ProgressiveRenderer, StopRuleByPassesAndTime)
{
    // A sample count of 0 is raised to 1: a render makes at least one pass.
    for (int samples : {0, 1}) {
        ScriptedRenderer r;
        const PhotoStatus st = run(r, test::quickSettings(samples));
        EXPECT_EQ(r.passWidths.size(), 1U);
        EXPECT_EQ(st.passes, 1);
    }
    ScriptedRenderer r;
    // Two passes take 8 s. A third would end at 12 s, past the limit of 10 s, so the renderer
    // stops before starting it rather than after overrunning.
    r.passCost = 4.0;
    PhotoSettings s = test::quickSettings(100);
    s.seconds = 10.0;
    const PhotoStatus st = run(r, s);
    EXPECT_EQ(st.passes, 2);
    EXPECT_EQ(st.remaining, 0.0);
    for (double rem : r.remaining) EXPECT_GE(rem, 0.0);
    EXPECT_NEAR(r.remaining[1], 6.0, 1e-6);  // after pass 1: min(10 − 4, 99 × 4)
}

TEST(ProgressiveRenderer, PreviewPacing)
{
    ScriptedRenderer r;
    r.interval = 0.5;
    r.passCost = 0.2;
    const PhotoStatus st = run(r, test::quickSettings(9));
    EXPECT_EQ(st.passes, 9);
    // Entry k is the last pass whose preview was out when pass k + 1 began. The first four passes
    // publish regardless of the interval. Pass 4 ends at 0.8 s, passes 5 and 6 come only 0.2 and
    // 0.4 s later and are skipped, and pass 7 at 1.4 s is 0.6 s later and publishes.
    EXPECT_EQ(r.publishedBefore, (std::vector<int>{0, 1, 2, 3, 4, 4, 4, 7, 7}));
    ScriptedRenderer every;
    run(every, test::quickSettings(6));
    EXPECT_EQ(every.publishedBefore, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ProgressiveRenderer, AdaptiveSamplingStopsConvergedPixels)
{
    ScriptedRenderer flat;
    PhotoSettings s = test::quickSettings(64);
    // Identical samples have no variance, so every pixel converges and the render ends at 16
    // passes instead of 64.
    EXPECT_EQ(run(flat, s).passes, 16);
    EXPECT_EQ(flat.status().activeFraction, 0.0F);
    ScriptedRenderer noisy;
    std::vector<std::uint8_t> seen;
    noisy.onPass = [&](int pass, const detail::PassInfo& info, detail::Accum& a) {
        // Pixel (5, 3) of the 16-wide frame has index 53, and its red value sits at 3 × 53. The
        // alternating +3 and -1, with the extra squared luminance, keep its variance too high to
        // converge.
        a.color[3 * (3 * 16 + 5)] += pass % 2 == 0 ? 3.0F : -1.0F;
        a.lumaSq[3 * 16 + 5] += 4.0F;
        // Passes without a mask are skipped, so the mask of the last masked pass is what remains.
        if (info.mask != nullptr) seen = *info.mask;
        return -1;
    };
    EXPECT_EQ(run(noisy, s).passes, 64);
    ASSERT_EQ(seen.size(), 128U);
    int active = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            active += seen[static_cast<std::size_t>(y * 16 + x)];
            // The mask is widened around a noisy pixel: its eight neighbours stay active too, and
            // the total of 9 below proves that no other pixel does.
            if (std::abs(x - 5) <= 1 && std::abs(y - 3) <= 1) {
                EXPECT_EQ(seen[static_cast<std::size_t>(y * 16 + x)], 1);
            }
        }
    EXPECT_EQ(active, 9);
    ScriptedRenderer draft;
    // Draft mode turns adaptive sampling off, so a flat picture still gets all 64 passes and no
    // pass receives a mask.
    s.draft = true;
    run(draft, s);
    EXPECT_EQ(draft.passWidths.size(), 64U);
    for (bool m : draft.passMasked) EXPECT_FALSE(m);
}

TEST(ProgressiveRenderer, TwoTimesDecisionAndFallBack)
{
    PhotoSettings s = test::quickSettings(8);
    // Zero leaves the choice to the renderer: it times one pass at 1× and then decides.
    s.supersample = 0;
    s.seconds = 150.0;
    ScriptedRenderer fast;
    fast.passCost = 0.2;
    PhotoStatus st = run(fast, s);
    EXPECT_EQ(fast.passWidths.front(), 16);
    EXPECT_EQ(fast.passWidths.back(), 32);
    // One timing pass at width 16 and eight at width 32. The timing pass does not count towards
    // the 8 passes reported, because its sums belong to the smaller frame.
    EXPECT_EQ(fast.passWidths.size(), 9U);
    EXPECT_EQ(st.scale, 2);
    EXPECT_EQ(st.passes, 8);
    int w = 0, h = 0;
    EXPECT_FLOAT_EQ(frameMean(fast, w, h), 1.0F);
    // The doubled frame is reduced to the requested size before it is handed out.
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    ScriptedRenderer slow;
    slow.passCost = 0.5;
    // With 8 samples even 2 s passes would fit easily into 150 s; 512 samples make time the limit.
    s.samples = 512;
    slow.onPass = [&](int pass, const detail::PassInfo&, detail::Accum&) {
        // Ends the run after the decision has been made, instead of going through hundreds of
        // passes.
        if (pass == 2) slow.cancel();
        return -1;
    };
    EXPECT_EQ(run(slow, s).scale, 1);
    // A 2× frame that is too slow is rejected before the backend is asked for memory.
    EXPECT_EQ(slow.allocations, 0);
    // A refused 2× frame starts the 1× frame afresh: the means stay right and 2× is not tried again.
    ScriptedRenderer refused;
    refused.passCost = 0.2;
    refused.frameOk = false;
    s.samples = 8;
    st = run(refused, s);
    EXPECT_EQ(refused.allocations, 1);
    EXPECT_EQ(refused.passWidths.size(), 9U);
    for (int width : refused.passWidths) EXPECT_EQ(width, 16);
    EXPECT_EQ(st.passes, 8);
    EXPECT_EQ(st.scale, 1);
    // If the sums of the timing pass were kept while the count restarted, the mean would be 9 / 8
    // = 1.125.
    EXPECT_FLOAT_EQ(frameMean(refused, w, h), 1.0F);
    EXPECT_EQ(st.text, "Готово · 2× frame refused");
    s.supersample = 2;
    ScriptedRenderer forced;
    st = run(forced, s);
    // An explicit 2 skips the timing pass and starts at double width.
    EXPECT_EQ(forced.passWidths.front(), 32);
    EXPECT_EQ(st.scale, 2);
}

TEST(ProgressiveRenderer, SizeRulesOfTwoTimes)
{
    PhotoSettings s;
    s.supersample = 2;
    // 9000 would double to 18 000, beyond the largest side of 16 384 that start accepts; 8192
    // doubles to exactly 16 384.
    s.width = 9000;
    s.height = 4500;
    EXPECT_EQ(detail::startScale(s), 1);
    s.width = 8192;
    s.height = 4096;
    EXPECT_EQ(detail::startScale(s), 2);
    detail::RenderJob job;
    job.settings.samples = 512;
    job.settings.seconds = 150.0;
    job.passes = 1;
    job.width = 1920;
    job.height = 1080;
    // At four times the pixels a 0.2 s pass takes about 0.8 s, which leaves room for some 187
    // passes in 150 s. A 0.5 s pass takes 2 s and leaves only 75, which is too few.
    job.lastPassSeconds = 0.2;
    EXPECT_TRUE(detail::canAfford2x(job, 0.2));
    job.lastPassSeconds = 0.5;
    EXPECT_FALSE(detail::canAfford2x(job, 0.5));
    // The pass is made nearly free so that only the size can refuse: 2100 × 2100 is 4.41 million
    // pixels against 2.07 million for 1920 × 1080.
    job.lastPassSeconds = 0.01;
    job.width = job.height = 2100;
    EXPECT_FALSE(detail::canAfford2x(job, 0.01));
    job.width = 1920;
    job.height = 1080;
    job.tried2x = true;
    EXPECT_FALSE(detail::canAfford2x(job, 0.01));
}

TEST(ProgressiveRenderer, CancelAbortAndFailures)
{
    PhotoSettings s = test::quickSettings(10);
    ScriptedRenderer early;
    early.onPass = [&](int, const detail::PassInfo&, detail::Accum&) {
        early.cancel();
        // The pass ends after three rows, so no whole pass exists and there is no picture to show.
        return 3;
    };
    EXPECT_EQ(run(early, s).text, "Прервано до начала съёмки");
    ScriptedRenderer later;
    later.onPass = [&](int pass, const detail::PassInfo&, detail::Accum&) {
        // Pass numbers start at 0: six passes complete and the seventh stops after three rows. The
        // status counts whole passes only, while the finished rows of the seventh still go into
        // the mean.
        if (pass < 6) return -1;
        later.cancel();
        return 3;
    };
    PhotoStatus st = run(later, s);
    EXPECT_EQ(st.text, "Прервано — показан накопленный кадр");
    EXPECT_TRUE(st.interrupted && st.finished && !st.running);
    EXPECT_EQ(st.passes, 6);
    int w = 0, h = 0;
    std::vector<float> frame;
    ASSERT_TRUE(later.frameBuffer(frame, w, h));
    EXPECT_FLOAT_EQ(frame[0], 1.0F);  // rows of the stopped pass: 7 samples of 1
    ScriptedRenderer dropped;
    dropped.onPass = [&](int pass, const detail::PassInfo&, detail::Accum&) {
        // Unlike cancel, abort gives up the final buffers; only a preview published earlier can
        // still be taken.
        if (pass == 2) dropped.abort();
        return -1;
    };
    st = run(dropped, s);
    EXPECT_EQ(st.text, "Кадр брошен");
    PhotoImage preview;
    EXPECT_TRUE(dropped.takePreview(preview));
    for (auto get : {&IPhotoRenderer::displayBuffer, &IPhotoRenderer::depthBuffer, &IPhotoRenderer::coverageBuffer})
        EXPECT_FALSE((dropped.*get)(frame, w, h));
    ScriptedRenderer broken;
    // An exception from the backend must end as a failed status with its text, not escape from the
    // render.
    broken.onPass = [](int, const detail::PassInfo&, detail::Accum&) -> int { throw std::runtime_error("boom"); };
    st = run(broken, s);
    EXPECT_EQ(st.text, "Съёмка прервана ошибкой: boom");
    EXPECT_TRUE(st.failed);
    ScriptedRenderer hungry;
    // Running out of memory has its own message, which names the frame size and advises a smaller
    // one.
    hungry.onPass = [](int, const detail::PassInfo&, detail::Accum&) -> int { throw std::bad_alloc(); };
    EXPECT_EQ(run(hungry, s).text, "Не хватило памяти на кадр 16×8. Уменьшите размер кадра");
}

TEST(ProgressiveRenderer, FinalPicturesWarningsAndRestart)
{
    ScriptedRenderer r;
    PhotoSettings s = test::quickSettings(3);
    s.denoise = true;
    s.lutPath = "/nonexistent/look.cube";
    const PhotoStatus st = run(r, s);
    // Warnings do not fail the render; they are appended to the text in the order of the final
    // steps, denoising before the LUT.
    EXPECT_EQ(st.text, "Готово · шумоподавление собственным фильтром программы · LUT «/nonexistent/look.cube» не прочитан");
    std::vector<float> plane;
    int w = 0, h = 0;
    ASSERT_TRUE(r.depthBuffer(plane, w, h));
    EXPECT_FLOAT_EQ(plane[0], 2.0F);
    EXPECT_TRUE(r.displayBuffer(plane, w, h));
    EXPECT_EQ(plane.size(), 3U * 16 * 8);
    EXPECT_FALSE(r.coverageBuffer(plane, w, h));
    // A new start while a render runs ends it first.
    ScriptedRenderer busy;
    // Atomic because the pass and the test body run on different threads.
    std::atomic<bool> entered{false};
    std::atomic<bool> block{true};
    busy.onPass = [&](int, const detail::PassInfo& info, detail::Accum&) {
        entered = true;
        while (block && !info.stop->load()) std::this_thread::yield();
        // Only the first pass waits. Once stopped it clears block and reports no rows; passes of
        // the second render find block false and run normally.
        return block.exchange(false) ? 0 : -1;
    };
    std::string error;
    ASSERT_TRUE(busy.start(test::quadScene(), {}, test::quickSettings(5), error));
    while (!entered) std::this_thread::yield();
    // Returns only if the new start sets the stop flag of the running pass; otherwise that pass
    // would spin forever.
    EXPECT_TRUE(busy.start(test::quadScene(), {}, test::quickSettings(5), error));
    busy.wait();
    EXPECT_EQ(busy.status().text, "Готово");
}
