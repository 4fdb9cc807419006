// The kept-frame backend on a real context: a frame asked for again with nothing changed is the copy
// of the last one, drawn without the inner backend, and anything that may change the picture makes
// the inner backend draw again; the stretch of a lower-scale frame, which the shader warm-up draws
// too, draws in one state whatever the state before.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLVersionFunctionsFactory>

#include "gl_fixture.h"
#include "viewport/kept_frame.h"

namespace qor::viewport::test {
namespace {

// An inner backend that clears the frame to a new colour on every draw and answers what the test sets.
struct KeptFrameInner final : IRenderBackend {
    int* draws = nullptr;
    bool* busy = nullptr;
    bool* refining = nullptr;

    bool initialize(std::string&) override { return true; }
    void setScene(const scene::Scene&) override {}
    bool updateGeometry(const scene::Scene&) override { return true; }
    void render(const FrameInput& frame) override
    {
        ++*draws;
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        f->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.framebuffer));
        f->glViewport(0, 0, frame.width, frame.height);
        f->glClearColor(0.1F * float(*draws % 10), 0.5F, 0.25F, 1.0F);
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
    std::uint32_t pickAt(int, int) override { return 0; }
    void setOverlayLines(const std::vector<std::array<double, 3>>&, const std::vector<float>&,
                         const std::vector<float>&) override
    {
    }
    void setEnvironment(const scene::Environment&) override {}
    void release() override {}
    std::string deviceInfo() const override { return "kept-frame inner"; }
    bool isBusy() const override { return *busy; }
    bool wantsRefine() const override { return *refining; }
};

struct KeptFrameRig {
    int draws = 0;
    bool busy = false;
    bool refining = false;
    std::unique_ptr<IRenderBackend> backend;
    QOpenGLFramebufferObject target{QSize(64, 48)};
    FrameInput frame;

    KeptFrameRig()
    {
        auto inner = std::make_unique<KeptFrameInner>();
        inner->draws = &draws;
        inner->busy = &busy;
        inner->refining = &refining;
        backend = makeKeptFrameBackend(std::move(inner));
        frame.framebuffer = target.handle();
        frame.width = 64;
        frame.height = 48;
        frame.probePoints = {{3, 4}};
        frame.live = true;
    }
    void wipeTarget()
    {
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        f->glBindFramebuffer(GL_FRAMEBUFFER, target.handle());
        f->glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
    QRgb centre() { return target.toImage().pixel(32, 24); }
};

TEST(KeptFrameBackend, SameFrameAgainIsTheCopyWithoutDrawing)
{
    ASSERT_TRUE(glContext().current());
    KeptFrameRig rig;
    rig.backend->render(rig.frame);
    ASSERT_EQ(rig.draws, 1);
    const QRgb drawn = rig.centre();
    // The widget's framebuffer may be discarded between frames: the copy fills it again.
    rig.wipeTarget();
    ASSERT_NE(rig.centre(), drawn);
    for (int i = 0; i < 3; ++i) rig.backend->render(rig.frame);
    EXPECT_EQ(rig.draws, 1);
    EXPECT_EQ(rig.centre(), drawn);
    EXPECT_TRUE(glContext().errors.empty()) << glContext().errors.front();
    glContext().errors.clear();
}

TEST(KeptFrameBackend, AnythingThatMayChangeThePictureDrawsAgain)
{
    ASSERT_TRUE(glContext().current());
    struct Case {
        const char* what;
        std::function<void(KeptFrameRig&)> change;
    };
    const scene::Scene emptyScene;
    const Case cases[] = {
        {"camera turned", [](KeptFrameRig& r) { r.frame.camera.yaw += 1e-9; }},
        {"camera moved", [](KeptFrameRig& r) { r.frame.camera.target.x += 0.5; }},
        {"smaller frame", [](KeptFrameRig& r) { r.frame.width = 32; }},
        {"scene bounds", [](KeptFrameRig& r) { r.frame.sceneBounds.max = Vec3{1, 1, 1}; }},
        {"occlusion off", [](KeptFrameRig& r) { r.frame.view.ssao = false; }},
        {"hovered ids", [](KeptFrameRig& r) { r.frame.view.hoveredIds = {7}; }},
        {"draft", [](KeptFrameRig& r) { r.frame.view.draft = true; }},
        {"other probe points", [](KeptFrameRig& r) { r.frame.probePoints = {{5, 6}}; }},
        {"new scene", [&](KeptFrameRig& r) { r.backend->setScene(emptyScene); }},
        {"uploads", [&](KeptFrameRig& r) { r.backend->pumpUploads(emptyScene, 6.0); }},
        {"geometry", [&](KeptFrameRig& r) { r.backend->updateGeometry(emptyScene); }},
        {"overlay lines", [](KeptFrameRig& r) { r.backend->setOverlayLines({}, {}, {}); }},
        {"lighting", [](KeptFrameRig& r) { r.backend->setEnvironment(scene::Environment{}); }},
        {"timing on", [](KeptFrameRig& r) { r.backend->setGpuTiming(true); }},
        {"bake waited for", [](KeptFrameRig& r) { r.backend->waitBounceBake(); }},
        {"a refinement slice", [](KeptFrameRig& r) { r.backend->refine(); }},
        {"background work", [](KeptFrameRig& r) { r.busy = true; }},
        {"refinement wanted", [](KeptFrameRig& r) { r.refining = true; }},
    };
    for (const Case& c : cases) {
        KeptFrameRig rig;
        rig.backend->render(rig.frame);
        c.change(rig);
        rig.backend->render(rig.frame);
        EXPECT_EQ(rig.draws, 2) << c.what;
        // Once the work is over, the same frame again is a copy of the one drawn last.
        rig.busy = rig.refining = false;
        rig.backend->setGpuTiming(false);
        rig.backend->render(rig.frame);
        const int drawn = rig.draws;
        rig.backend->render(rig.frame);
        EXPECT_EQ(rig.draws, drawn) << c.what;
    }
    EXPECT_TRUE(glContext().errors.empty()) << glContext().errors.front();
    glContext().errors.clear();
}

TEST(KeptFrameInput, SameOnlyWithEveryFieldTheSame)
{
    FrameInput a;
    a.framebuffer = 3;
    a.width = 640;
    a.height = 480;
    a.view.selectedIds = {1, 2};
    FrameInput b = a;
    b.probePoints = {{1, 1}};
    EXPECT_TRUE(sameFrameInput(a, b)) << "probe points are no part of the picture";
    const std::function<void(FrameInput&)> changes[] = {
        [](FrameInput& f) { f.framebuffer = 4; },
        [](FrameInput& f) { f.height = 481; },
        [](FrameInput& f) { f.camera.fov += 1.0; },
        [](FrameInput& f) { f.camera.shift = 0.1; },
        [](FrameInput& f) { f.camera.level = true; },
        [](FrameInput& f) { f.sceneBounds.min.y = -1.0; },
        [](FrameInput& f) { f.view.selectedIds = {1}; },
        [](FrameInput& f) { f.view.exposure = 1.2; },
        [](FrameInput& f) { f.view.idPass = false; },
        [](FrameInput& f) { f.view.studioKey[1] = 0.5F; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        FrameInput c = a;
        changes[i](c);
        EXPECT_FALSE(sameFrameInput(a, c)) << "change " << i;
    }
}

TEST(StretchProgram, StretchesTheFrameWithMultisamplingOffWhateverTheStateBefore)
{
    ASSERT_TRUE(glContext().current());
    auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(QOpenGLContext::currentContext());
    ASSERT_NE(gl, nullptr);
    // A 4 × 1 frame, two red texels and two blue, stretched over 8 × 4: the pixels inside each half
    // sample only their own colour.
    GLuint texture = 0, framebuffer = 0;
    makeColourFramebuffer(gl, 4, 1, texture, framebuffer);
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    StretchProgram stretch;
    stretch.build(gl);
    QOpenGLFramebufferObject target(QSize(8, 4));
    for (const bool multisampleBefore : {true, false}) {
        if (multisampleBefore)
            gl->glEnable(GL_MULTISAMPLE);
        else
            gl->glDisable(GL_MULTISAMPLE);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, target.handle());
        ASSERT_TRUE(stretch.draw(gl, texture, 8, 4));
        // The software renderer keys its programs on the switch: the view's stretch and the
        // warm-up's, whatever Qt's painter or a frame left, draw with the one variant.
        EXPECT_FALSE(gl->glIsEnabled(GL_MULTISAMPLE)) << "multisampling on before: " << multisampleBefore;
        const QImage image = target.toImage();
        EXPECT_EQ(QColor(image.pixel(1, 2)), QColor(255, 0, 0)) << "multisampling on before: " << multisampleBefore;
        EXPECT_EQ(QColor(image.pixel(6, 2)), QColor(0, 0, 255)) << "multisampling on before: " << multisampleBefore;
    }
    stretch.release(gl);
    EXPECT_EQ(stretch.program, 0U);
    gl->glDeleteFramebuffers(1, &framebuffer);
    gl->glDeleteTextures(1, &texture);
}

}  // namespace
}  // namespace qor::viewport::test
