// The kept-frame backend: every call but the frame, the picks and the queries forgets the copy,
// since it may change what the next frame draws; a frame is shown from the copy only while the
// inner backend has no background work that changes the picture, the probe points read back are
// those of the copied frame and no GPU timing runs.
#include "viewport/kept_frame.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>

namespace qor::viewport {
namespace {

bool sameCameraExactly(const OrbitCamera& a, const OrbitCamera& b)
{
    return a.target == b.target && a.yaw == b.yaw && a.pitch == b.pitch && a.distance == b.distance &&
           a.fov == b.fov && a.shift == b.shift && a.level == b.level;
}

class KeptFrameBackend final : public IRenderBackend {
public:
    explicit KeptFrameBackend(std::unique_ptr<IRenderBackend> inner) : inner_(std::move(inner)) {}
    ~KeptFrameBackend() override = default;

    bool initialize(std::string& error) override
    {
        forget();
        return inner_->initialize(error);
    }
    void setScene(const scene::Scene& scene) override
    {
        forget();
        inner_->setScene(scene);
    }
    bool pumpUploads(const scene::Scene& scene, double budgetMs) override
    {
        forget();
        return inner_->pumpUploads(scene, budgetMs);
    }
    bool updateGeometry(const scene::Scene& scene) override
    {
        forget();
        return inner_->updateGeometry(scene);
    }
    void render(const FrameInput& frame) override;
    std::uint32_t pickAt(int x, int y) override { return inner_->pickAt(x, y); }
    bool readPick(std::vector<std::uint32_t>& ids) override { return inner_->readPick(ids); }
    void setOverlayLines(const std::vector<std::array<double, 3>>& points, const std::vector<float>& colors,
                         const std::vector<float>& normals) override
    {
        forget();
        inner_->setOverlayLines(points, colors, normals);
    }
    void setEnvironment(const scene::Environment& environment) override
    {
        forget();
        inner_->setEnvironment(environment);
    }
    void release() override
    {
        releaseCopy();
        gl_ = nullptr;  // the next start may bring another context
        inner_->release();
    }
    std::string deviceInfo() const override { return inner_->deviceInfo(); }
    bool isBusy() const override { return inner_->isBusy(); }
    bool wantsRefine() const override { return inner_->wantsRefine(); }
    bool refine() override
    {
        forget();
        return inner_->refine();
    }
    void waitBounceBake() override
    {
        forget();
        inner_->waitBounceBake();
    }
    void setGpuTiming(bool on) override
    {
        forget();
        timing_ = on;
        inner_->setGpuTiming(on);
    }
    std::vector<StageTiming> timings() const override { return inner_->timings(); }

private:
    void forget() { kept_ = false; }
    bool reusable(const FrameInput& frame) const;
    void keep(const FrameInput& frame);
    void blit(std::uint32_t from, std::uint32_t to, int width, int height);
    void releaseCopy();

    std::unique_ptr<IRenderBackend> inner_;
    QOpenGLFunctions_3_3_Core* gl_ = nullptr;
    std::uint32_t framebuffer_ = 0;  ///< the copy's framebuffer, with its texture
    std::uint32_t texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    FrameInput input_;    ///< the input of the frame copied
    bool kept_ = false;   ///< the copy shows what a frame of input_ draws now
    bool timing_ = false;
};

bool KeptFrameBackend::reusable(const FrameInput& frame) const
{
    // The probe points read back with the copied frame stay readable until the next frame asks for others.
    return kept_ && !timing_ && frame.probePoints == input_.probePoints && !inner_->isBusy() &&
           !inner_->wantsRefine() && sameFrameInput(frame, input_);
}

void KeptFrameBackend::render(const FrameInput& frame)
{
    if (reusable(frame)) {
        blit(framebuffer_, static_cast<std::uint32_t>(frame.framebuffer), frame.width, frame.height);
        return;
    }
    forget();
    inner_->render(frame);
    keep(frame);
}

void KeptFrameBackend::keep(const FrameInput& frame)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr || frame.width <= 0 || frame.height <= 0) return;
    if (gl_ == nullptr) {
        gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
        if (gl_ == nullptr) return;
    }
    const auto target = static_cast<GLuint>(frame.framebuffer);
    // A multisampled target cannot be blitted into, so its frames are never shown from a copy.
    GLint sampleBuffers = 0;
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl_->glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0) return;
    if (framebuffer_ == 0 || width_ != frame.width || height_ != frame.height) {
        releaseCopy();
        gl_->glGenTextures(1, &texture_);
        gl_->glBindTexture(GL_TEXTURE_2D, texture_);
        gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          nullptr);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl_->glBindTexture(GL_TEXTURE_2D, 0);
        gl_->glGenFramebuffers(1, &framebuffer_);
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        width_ = frame.width;
        height_ = frame.height;
    }
    blit(target, framebuffer_, frame.width, frame.height);
    input_ = frame;
    kept_ = true;
}

void KeptFrameBackend::blit(std::uint32_t from, std::uint32_t to, int width, int height)
{
    // Blits obey the scissor test and the colour mask; the frame sets both afresh.
    gl_->glDisable(GL_SCISSOR_TEST);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    gl_->glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, to == framebuffer_ ? from : to);
}

void KeptFrameBackend::releaseCopy()
{
    forget();
    if (gl_ == nullptr || QOpenGLContext::currentContext() == nullptr) return;
    if (framebuffer_ != 0) gl_->glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) gl_->glDeleteTextures(1, &texture_);
    framebuffer_ = 0;
    texture_ = 0;
    width_ = 0;
    height_ = 0;
}

}  // namespace

bool sameFrameInput(const FrameInput& a, const FrameInput& b)
{
    return a.framebuffer == b.framebuffer && a.width == b.width && a.height == b.height &&
           sameCameraExactly(a.camera, b.camera) && a.sceneBounds.min == b.sceneBounds.min &&
           a.sceneBounds.max == b.sceneBounds.max && a.view == b.view;
}

std::unique_ptr<IRenderBackend> makeKeptFrameBackend(std::unique_ptr<IRenderBackend> inner)
{
    return std::make_unique<KeptFrameBackend>(std::move(inner));
}

}  // namespace qor::viewport
