// A frame drawn in slices, bands of rows pass by pass over many calls, is the picture the whole frame
// draws: with every pass on over the reference bathroom, with the sky's lighting tables and the
// reflection probe made in the slices of a backend just started, and after slices begun for another
// camera were restarted.
#include <chrono>
#include <functional>
#include <limits>
#include <thread>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <gtest/gtest.h>

#include "bath_frames.h"
#include "gl_fixture.h"

namespace qor::viewport {
namespace {

struct SlicedRig {
    GlBackend backend;
    scene::Scene bath = test::bathroomOfFrames();
    FrameInput frame;

    SlicedRig()
    {
        std::string error;
        EXPECT_TRUE(backend.initialize(error)) << error;
        setScene();
        frame = test::frameOf(320, 180, test::boundsOfScene(bath));
        frame.view = ViewOptions{};  // every pass: shadows, occlusion, lamp shadows, air, glow, ids
        frame.camera.pitch = 35.0;
    }
    ~SlicedRig() { backend.release(); }
    void setScene()
    {
        backend.setScene(bath);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!backend.pumpUploads(bath, 6.0) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        backend.waitBounceBake();
    }
    /// The frame in slices of a tiny budget, begun anew, with `between` run after every slice; the
    /// number of slices it took.
    int renderSliced(FrameInput input, GLuint framebuffer, const std::function<void()>& between = {})
    {
        input.framebuffer = framebuffer;
        int slices = 1;
        bool done = backend.renderSlice(input, true, 0.01);
        while (!done && slices < 100000) {
            if (between) between();
            done = backend.renderSlice(input, false, 0.01);
            ++slices;
        }
        EXPECT_TRUE(done) << "the sliced frame comes to its end";
        return slices;
    }
};

/// What the widget's painter may leave between two slices: another framebuffer bound, the viewport
/// and a scissor of the whole view, blending on, masks and depth state of its own, and multisampling
/// off, as a painter without antialiasing leaves it.
struct PainterStateBetweenSlices {
    QOpenGLFramebufferObject view;
    int turn = 0;

    PainterStateBetweenSlices(int width, int height) : view(width, height) {}
    void operator()()
    {
        QOpenGLFunctions_3_3_Core* gl =
            QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(QOpenGLContext::currentContext());
        ++turn;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, turn % 2 == 0 ? view.handle() : 0);
        gl->glViewport(turn % 7, turn % 5, view.width() + turn % 3, view.height());
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(turn % 11, 0, view.width() / 2, view.height() / 3);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glBlendEquation(turn % 2 == 0 ? GL_FUNC_ADD : GL_FUNC_REVERSE_SUBTRACT);
        gl->glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, turn % 2 == 0 ? GL_TRUE : GL_FALSE);
        gl->glDepthMask(GL_FALSE);
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthFunc(GL_ALWAYS);
        gl->glEnable(GL_STENCIL_TEST);
        gl->glEnable(GL_CULL_FACE);
        gl->glFrontFace(GL_CW);
        gl->glDisable(GL_MULTISAMPLE);
        gl->glActiveTexture(GL_TEXTURE3);
        gl->glUseProgram(0);
        gl->glBindVertexArray(0);
    }
};

TEST(SlicedFrame, IsTheWholeFramesPictureAlsoWithAFreshProbeAndAfterARestart)
{
    ASSERT_TRUE(test::glContext().current());
    SlicedRig rig;
    QOpenGLFramebufferObject target(rig.frame.width, rig.frame.height);

    // A scene just set: the sliced frame makes the probe in its slices, the whole one at once.
    const int fresh = rig.renderSliced(rig.frame, target.handle());
    const QImage slicedFresh = target.toImage();
    rig.setScene();
    const QImage wholeFresh = test::renderImage(rig.backend, rig.frame);
    EXPECT_GT(fresh, 20) << "every band pass in bands of the fewest rows, the probe a face a slice";
    EXPECT_LE(test::largestDifference(slicedFresh, wholeFresh), 1);
    {
        // The sky's lighting tables of a backend just started, made in one-step slices there and
        // here partly between the uploads and the rest at once by the whole first frame, light the
        // same picture.
        SlicedRig once;
        once.backend.render([&] {
            FrameInput input = once.frame;
            input.framebuffer = target.handle();
            return input;
        }());
        EXPECT_LE(test::largestDifference(slicedFresh, target.toImage()), 1);
    }

    // Every pass shown again; then slices begun for another camera and restarted for this one.
    const QImage whole = test::renderImage(rig.backend, rig.frame);
    FrameInput other = rig.frame;
    other.camera.yaw += 40.0;
    other.framebuffer = target.handle();
    EXPECT_FALSE(rig.backend.renderSlice(other, true, 0.01));
    for (int i = 0; i < 12; ++i) rig.backend.renderSlice(other, false, 0.01);
    const int again = rig.renderSliced(rig.frame, target.handle());
    EXPECT_GT(again, 10);
    EXPECT_LE(test::largestDifference(target.toImage(), whole), 1);
}

TEST(SlicedFrame, EverySliceSetsTheStateItDrawsWithWhateverThePainterLeftBetween)
{
    ASSERT_TRUE(test::glContext().current());
    SlicedRig rig;
    // A frame of the moving view at half scale, whose painter works over the whole view, and a
    // still one at the view's full size.
    struct Case {
        const char* what;
        int width;
        int height;
        bool moving;
    };
    const Case cases[] = {{"moving, half scale", 160, 90, true}, {"still, full scale", 320, 180, false}};
    for (const Case& c : cases) {
        FrameInput frame = rig.frame;
        frame.width = c.width;
        frame.height = c.height;
        frame.moving = c.moving;
        frame.view.selectedIds = {1, 2, 3};
        const QImage whole = test::renderImage(rig.backend, frame);
        QOpenGLFramebufferObject target(c.width, c.height);
        PainterStateBetweenSlices painter(rig.frame.width, rig.frame.height);
        const int slices = rig.renderSliced(frame, target.handle(), std::ref(painter));
        EXPECT_GT(slices, 10) << c.what;
        EXPECT_LE(test::largestDifference(target.toImage(), whole), 1) << c.what;
    }
    EXPECT_TRUE(test::glContext().errors.empty()) << test::glContext().errors.front();
    test::glContext().errors.clear();
}

}  // namespace
}  // namespace qor::viewport
