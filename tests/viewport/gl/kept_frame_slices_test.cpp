// The kept-frame backend over the real backend on the software renderer, with a slice budget small
// enough that every frame of the view is drawn in slices: what the view shows while a frame is drawn,
// the scale of moving and still frames, a snapshot halfway through a frame, a resize, and a click
// right after an orbit.
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <gtest/gtest.h>

#include "bath_frames.h"
#include "gl_fixture.h"
#include "viewport/frame_pace.h"
#include "viewport/kept_frame.h"

namespace qor::viewport {
namespace {

/// One call of the inner backend's slices, as the wrapper made it.
struct KeptSliceCall {
    int width = 0;
    int height = 0;
    double yaw = 0.0;
    bool restart = false;
};

/// The real backend under the wrapper, noting every slice the wrapper asks of it.
struct SliceNotingBackend final : IRenderBackend {
    GlBackend gl;
    std::vector<KeptSliceCall>* calls = nullptr;

    bool initialize(std::string& error) override { return gl.initialize(error); }
    void setScene(const scene::Scene& scene) override { gl.setScene(scene); }
    bool pumpUploads(const scene::Scene& scene, double budgetMs) override { return gl.pumpUploads(scene, budgetMs); }
    bool updateGeometry(const scene::Scene& scene) override { return gl.updateGeometry(scene); }
    void render(const FrameInput& frame) override { gl.render(frame); }
    bool renderSlice(const FrameInput& frame, bool restart, double budgetMs) override
    {
        calls->push_back({frame.width, frame.height, frame.camera.yaw, restart});
        return gl.renderSlice(frame, restart, budgetMs);
    }
    std::uint32_t pickAt(int x, int y) override { return gl.pickAt(x, y); }
    std::array<int, 2> pickSize() const override { return gl.pickSize(); }
    bool readPick(std::vector<std::uint32_t>& ids) override { return gl.readPick(ids); }
    void setOverlayLines(const std::vector<std::array<double, 3>>& points, const std::vector<float>& colors,
                         const std::vector<float>& normals) override
    {
        gl.setOverlayLines(points, colors, normals);
    }
    void setEnvironment(const scene::Environment& environment) override { gl.setEnvironment(environment); }
    void release() override { gl.release(); }
    std::string deviceInfo() const override { return gl.deviceInfo(); }
    bool isBusy() const override { return gl.isBusy(); }
    bool wantsRefine() const override { return gl.wantsRefine(); }
    bool refine() override { return gl.refine(); }
    void waitBounceBake() override { gl.waitBounceBake(); }
};

/// The wrapper over the bathroom with a view of 320 × 180 whose frames all go in slices.
struct KeptSlicesRig {
    std::vector<KeptSliceCall> calls;
    std::unique_ptr<IRenderBackend> backend;
    scene::Scene bath = test::bathroomOfFrames();
    FrameInput frame;
    std::unique_ptr<QOpenGLFramebufferObject> view = std::make_unique<QOpenGLFramebufferObject>(320, 180);
    bool software = false;

    KeptSlicesRig()
    {
        auto inner = std::make_unique<SliceNotingBackend>();
        inner->calls = &calls;
        // A slice budget far below what the bathroom costs: every frame takes many slices.
        backend = makeKeptFrameBackend(std::move(inner), 1.0);
        std::string error;
        EXPECT_TRUE(backend->initialize(error)) << error;
        software = isSoftwareRenderer(backend->deviceInfo());
        backend->setScene(bath);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!backend->pumpUploads(bath, 6.0) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        backend->waitBounceBake();
        frame = test::frameOf(320, 180, test::boundsOfScene(bath));
        frame.view = ViewOptions{};
        frame.camera.pitch = 35.0;
        frame.live = true;
        aim(*view);
    }
    ~KeptSlicesRig() { backend->release(); }
    void aim(const QOpenGLFramebufferObject& target)
    {
        frame.framebuffer = target.handle();
        frame.width = target.width();
        frame.height = target.height();
    }
    /// A paint of the view: the frame asked for, and what the view's framebuffer then holds.
    QImage paint()
    {
        wipe();
        backend->render(frame);
        return view->toImage();
    }
    void wipe()
    {
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        f->glBindFramebuffer(GL_FRAMEBUFFER, view->handle());
        f->glDisable(GL_SCISSOR_TEST);
        f->glClearColor(1.0F, 0.0F, 1.0F, 1.0F);
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
    /// Turns of the event loop between paints: refinement slices, `count` of them or until none is wanted.
    void refine(int count = 1000000)
    {
        for (int i = 0; i < count && backend->wantsRefine(); ++i) backend->refine();
    }
    /// Paints and refines until the view shows the frame asked for, finished; its picture.
    QImage settle()
    {
        for (int round = 0; round < 20; ++round) {
            backend->render(frame);
            if (!backend->wantsRefine()) break;
            refine();
        }
        EXPECT_FALSE(backend->wantsRefine()) << "the frame comes to its end";
        return paint();
    }
    /// The frame as a snapshot draws it: not live, into a target of its own.
    QImage snapshot(FrameInput input)
    {
        QOpenGLFramebufferObject target(input.width, input.height);
        input.framebuffer = target.handle();
        input.live = false;
        input.view.idPass = false;
        backend->render(input);
        return target.toImage();
    }
};

/// The mean difference of a channel between two pictures of the same size.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

#define SKIP_WITHOUT_SOFTWARE_RENDERER(rig)                                                            \
    if (!(rig).software) GTEST_SKIP() << "frames are drawn in slices only on a software renderer, not on " \
                                      << (rig).backend->deviceInfo()

TEST(KeptFrameSlices, ShowsTheLastFinishedFrameWhileInputRestartsTheSlicedOne)
{
    ASSERT_TRUE(test::glContext().current());
    KeptSlicesRig rig;
    SKIP_WITHOUT_SOFTWARE_RENDERER(rig);
    const QImage first = rig.settle();

    // Half a frame for a turned camera: the view shows the finished frame meanwhile.
    rig.frame.camera.yaw += 25.0;
    rig.backend->render(rig.frame);
    rig.refine(4);
    ASSERT_TRUE(rig.backend->wantsRefine());
    EXPECT_LE(test::largestDifference(rig.paint(), first), 1);

    // New input restarts it with the new camera, and the finished frame replaces the one shown.
    rig.frame.camera.yaw += 25.0;
    const std::size_t before = rig.calls.size();
    rig.backend->render(rig.frame);
    rig.refine(1);
    ASSERT_GT(rig.calls.size(), before);
    EXPECT_TRUE(rig.calls[before].restart);
    EXPECT_EQ(rig.calls[before].yaw, rig.frame.camera.yaw);
    const QImage second = rig.settle();
    for (std::size_t i = before; i < rig.calls.size(); ++i) EXPECT_EQ(rig.calls[i].yaw, rig.frame.camera.yaw);
    EXPECT_GT(test::largestDifference(second, first), 40);
    EXPECT_LE(test::largestDifference(second, rig.snapshot(rig.frame)), 1);
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
    test::glContext().errors.clear();
}

TEST(KeptFrameSlices, MovingFramesAreBelowFullScaleAndAClickRightAfterTheOrbitPicksWhatIsUnderIt)
{
    ASSERT_TRUE(test::glContext().current());
    KeptSlicesRig rig;
    SKIP_WITHOUT_SOFTWARE_RENDERER(rig);
    // Near enough that the room's faces fill every quarter of the view.
    rig.frame.camera.distance /= 3.0;
    rig.settle();

    // An orbit: each moving frame is finished below full scale before the next one starts.
    rig.frame.moving = true;
    for (int step = 0; step < 3; ++step) {
        rig.frame.camera.yaw += 8.0;
        const std::size_t before = rig.calls.size();
        rig.backend->render(rig.frame);
        rig.refine();
        ASSERT_GT(rig.calls.size(), before);
        for (std::size_t i = before; i < rig.calls.size(); ++i) {
            EXPECT_LT(rig.calls[i].width, 320) << "step " << step;
            EXPECT_LT(rig.calls[i].height, 180) << "step " << step;
        }
    }

    // The camera rests: the still frame begins, and a click comes before its slices draw the ids.
    rig.frame.moving = false;
    const std::size_t still = rig.calls.size();
    rig.backend->render(rig.frame);
    rig.refine(1);
    struct Click {
        int x;
        int y;
        std::uint32_t id;
    };
    std::vector<Click> clicks;
    for (int qx = 0; qx < 2; ++qx)
        for (int qy = 0; qy < 2; ++qy)
            for (int gx = 1; gx <= 4; ++gx)
                for (int gy = 1; gy <= 4; ++gy) {
                    const int x = qx * 160 + gx * 32, y = qy * 90 + gy * 18;
                    clicks.push_back({x, y, rig.backend->pickAt(x, y)});
                }
    rig.settle();
    for (std::size_t i = still; i < rig.calls.size(); ++i) {
        EXPECT_EQ(rig.calls[i].width, 320);
        EXPECT_EQ(rig.calls[i].height, 180);
    }

    // Compared where the finished frame's ids around the click are one object, so that the lower
    // scale's edges play no part.
    int compared[4] = {0, 0, 0, 0};
    for (const Click& c : clicks) {
        const std::uint32_t under = rig.backend->pickAt(c.x, c.y);
        bool uniform = under != 0;
        for (int dx = -5; dx <= 5 && uniform; ++dx)
            for (int dy = -5; dy <= 5 && uniform; ++dy) uniform = rig.backend->pickAt(c.x + dx, c.y + dy) == under;
        if (!uniform) continue;
        ++compared[(c.x >= 160 ? 1 : 0) + (c.y >= 90 ? 2 : 0)];
        EXPECT_EQ(c.id, under) << "click at " << c.x << ", " << c.y;
    }
    for (int quarter = 0; quarter < 4; ++quarter) EXPECT_GT(compared[quarter], 0) << "quarter " << quarter;
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
    test::glContext().errors.clear();
}

TEST(KeptFrameSlices, ASnapshotHalfwayIsTheWholeFrameAndLeavesTheViewsPicture)
{
    ASSERT_TRUE(test::glContext().current());
    KeptSlicesRig rig;
    SKIP_WITHOUT_SOFTWARE_RENDERER(rig);
    const QImage shown = rig.settle();
    rig.frame.camera.yaw += 30.0;
    rig.backend->render(rig.frame);
    rig.refine(6);
    ASSERT_TRUE(rig.backend->wantsRefine()) << "the frame is half drawn";

    const QImage snapshot = rig.snapshot(rig.frame);
    EXPECT_LE(test::largestDifference(rig.paint(), shown), 1) << "the view shows what it showed";
    const QImage finished = rig.settle();
    EXPECT_LE(test::largestDifference(snapshot, finished), 1) << "the snapshot is the whole frame at full scale";
    EXPECT_GT(test::largestDifference(finished, shown), 40);
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
    test::glContext().errors.clear();
}

TEST(KeptFrameSlices, AResizeShowsTheLastFrameStretchedUntilTheNewOneIsReady)
{
    ASSERT_TRUE(test::glContext().current());
    KeptSlicesRig rig;
    SKIP_WITHOUT_SOFTWARE_RENDERER(rig);
    const QImage shown = rig.settle();

    rig.view = std::make_unique<QOpenGLFramebufferObject>(400, 240);
    rig.aim(*rig.view);
    const QImage stretched = rig.paint();
    const QImage expected = shown.scaled(400, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(stretched, expected), 8.0) << "the last frame, stretched over the view";
    ASSERT_TRUE(rig.backend->wantsRefine());

    const std::size_t before = rig.calls.size();
    const QImage finished = rig.settle();
    ASSERT_GT(rig.calls.size(), before);
    EXPECT_EQ(rig.calls.back().width, 400);
    EXPECT_EQ(rig.calls.back().height, 240);
    EXPECT_LE(test::largestDifference(finished, rig.snapshot(rig.frame)), 1);
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
    test::glContext().errors.clear();
}

// The scene handed over again, as a project's edit does: the view keeps its picture meanwhile. With
// the picture forgotten first, as for a scene of another project, the view gets none until the new
// scene's frame is drawn (it shows its loading page), then that frame.
TEST(KeptFrameSlices, AForgottenPictureIsNotShownForTheNextScene)
{
    ASSERT_TRUE(test::glContext().current());
    KeptSlicesRig rig;
    SKIP_WITHOUT_SOFTWARE_RENDERER(rig);
    const QImage shown = rig.settle();
    const auto handOver = [&rig] {
        while (!rig.backend->pumpUploads(rig.bath, 6.0)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.backend->setScene(rig.bath);
    };

    handOver();
    EXPECT_LE(test::largestDifference(rig.paint(), shown), 1) << "an edit's scene: the picture stays";
    EXPECT_TRUE(rig.backend->showsPicture());

    rig.backend->forgetPicture();
    handOver();
    const QImage meanwhile = rig.paint();
    EXPECT_FALSE(rig.backend->showsPicture()) << "the picture before stands for the next scene";
    EXPECT_GT(test::largestDifference(meanwhile, shown), 40);
    ASSERT_TRUE(rig.backend->wantsRefine());
    EXPECT_LE(test::largestDifference(rig.settle(), shown), 1) << "the next scene's own frame";
    EXPECT_TRUE(rig.backend->showsPicture());
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
    test::glContext().errors.clear();
}

}  // namespace
}  // namespace qor::viewport
