// The kept-frame backend: every call but the frame, the picks and the queries forgets the copy,
// since it may change what the next frame draws; a frame is shown from the copy only while the
// inner backend has no background work that changes the picture, the probe points read back are
// those of the copied frame and no GPU timing runs. Only frames of the live view are kept: a
// snapshot or an offer frame is drawn whole and leaves the copy as it is.
//
// On a renderer whose full frames overrun the budget of a turn of the event loop, a still frame of
// the live view is drawn into a target of its own in slices, each driven by refine(), while the view
// shows the copy (stretched over it when the view's size has changed); the finished frame becomes
// the copy at once. A moving frame (and the first picture of a view or of a new size) is drawn so
// too at a lower scale and stretched over the view; input meanwhile restarts a still frame with the
// new camera, while a moving frame is finished first and the next one then starts from the camera
// of that time. A pick reads the id buffer at the scale it was drawn with, which need not be the
// scale of the frame whose slices have begun.
#include "viewport/kept_frame.h"

#include <chrono>
#include <cmath>

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>

#include "viewport/frame_pace.h"
#include "viewport/gl_access.h"
#include "viewport/shaders.h"
#include "viewport/view_target.h"

namespace qor::viewport {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool sameCameraExactly(const OrbitCamera& a, const OrbitCamera& b)
{
    return a.target == b.target && a.yaw == b.yaw && a.pitch == b.pitch && a.distance == b.distance &&
           a.fov == b.fov && a.shift == b.shift && a.level == b.level;
}

class KeptFrameBackend final : public IRenderBackend {
public:
    KeptFrameBackend(std::unique_ptr<IRenderBackend> inner, double budgetMs)
        : inner_(std::move(inner)), budgetMs_(budgetMs)
    {
    }
    ~KeptFrameBackend() override = default;

    bool initialize(std::string& error) override
    {
        forget();
        const bool ok = inner_->initialize(error);
        pace_ = FramePace{};
        pace_.softwareRenderer = isSoftwareRenderer(inner_->deviceInfo());
        if (ok && functions()) stretch_.build(gl_);
        return ok;
    }
    void setScene(const scene::Scene& scene) override
    {
        forget();
        inner_->setScene(scene);
    }
    void forgetPicture() override
    {
        forget();
        copyShown_ = false;
        shown_ = {};
        onView_ = false;
        inner_->forgetPicture();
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
    std::uint32_t pickAt(int x, int y) override;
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
        forget();
        copyShown_ = false;
        shown_ = {};
        onView_ = false;
        pending_ = false;
        for (ViewTarget* target : {&copy_, &slices_, &scaled_}) target->release(gl_);
        stretch_.release(gl_);
        gl_ = nullptr;  // the next start may bring another context
        inner_->release();
    }
    std::string deviceInfo() const override { return inner_->deviceInfo(); }
    bool scalesMotion() const override { return pace_.slow(); }
    bool isBusy() const override { return pending_ || inner_->isBusy(); }
    bool showsPicture() const override { return onView_; }
    ShownPicture shownPicture() const override { return shown_; }
    bool wantsRefine() const override { return pending_ || inner_->wantsRefine(); }
    bool refine() override;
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
    /// The copy no longer shows what a frame draws now; a frame in slices starts again.
    void forget()
    {
        kept_ = false;
        restart_ = true;
    }
    bool reusable(const FrameInput& frame) const;
    void renderWhole(const FrameInput& frame);
    /// The input of the frame in slices at its scale, into the wrapper's target for it.
    FrameInput sliceInput();
    /// Puts the copy on the frame's framebuffer, stretched when the sizes differ; false without one.
    bool showCopy(const FrameInput& frame);
    void keep(const FrameInput& frame);
    bool sliceStep();
    void blit(std::uint32_t from, std::uint32_t to, int width, int height);
    bool functions();

    std::unique_ptr<IRenderBackend> inner_;
    double budgetMs_ = kFrameBudgetMs;  ///< the time a slice may take
    QOpenGLFunctions_3_3_Core* gl_ = nullptr;
    ViewTarget copy_;     ///< the last frame shown
    ViewTarget slices_;   ///< the frame being drawn in slices
    ViewTarget scaled_;   ///< a moving frame at its lower scale
    StretchProgram stretch_;
    FrameInput input_;   ///< the input of the frame copied
    bool kept_ = false;  ///< the copy shows what a frame of input_ draws now
    bool copyShown_ = false;  ///< the copy holds a picture of this view, perhaps an older one
    int viewWidth_ = 0;       ///< the size of the live view's last frame, which picks come in
    int viewHeight_ = 0;
    bool onView_ = false;     ///< the live view's last frame put a picture on its framebuffer
    ShownPicture shown_;      ///< that picture
    bool timing_ = false;
    FramePace pace_;
    FrameInput pendingInput_;  ///< the frame in slices, as the view asked for it
    double pendingScale_ = 1.0;  ///< its edge scale: below 1 for a moving frame
    bool pending_ = false;
    bool restart_ = true;
    bool drawn_ = false;       ///< the frame in slices is drawn and waits for its copy
    double pendingMs_ = 0.0;   ///< the slices' time so far
};

bool KeptFrameBackend::functions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) return false;
    if (gl_ == nullptr) gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
    return gl_ != nullptr;
}

bool KeptFrameBackend::reusable(const FrameInput& frame) const
{
    // The probe points read back with the copied frame stay readable until the next frame asks for
    // others. On a slow renderer the background work is taken in by refine(), which forgets the copy.
    return kept_ && frame.live && !timing_ && frame.probePoints == input_.probePoints &&
           (pace_.slow() || (!inner_->isBusy() && !inner_->wantsRefine())) && sameFrameInput(frame, input_);
}

void KeptFrameBackend::render(const FrameInput& frame)
{
    if (frame.live) {
        viewWidth_ = frame.width;
        viewHeight_ = frame.height;
    }
    if (reusable(frame)) {
        blit(copy_.framebuffer, static_cast<std::uint32_t>(frame.framebuffer), frame.width, frame.height);
        shown_ = {frame.camera, frame.width, frame.height};
        onView_ = true;
        return;
    }
    if (!frame.live || timing_ || !pace_.slow() || !functions()) {
        renderWhole(frame);
        return;
    }
    shown_ = copyShown_ ? ShownPicture{input_.camera, input_.width, input_.height} : ShownPicture{};
    onView_ = showCopy(frame);
    if (!onView_) {
        // The view has no picture yet: showsPicture() says so, and the view shows its loading page.
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.framebuffer));
        gl_->glDisable(GL_SCISSOR_TEST);
        gl_->glClearColor(0.35F, 0.36F, 0.38F, 1.0F);
        gl_->glClear(GL_COLOR_BUFFER_BIT);
    }
    // The first picture of a view or of a new size, too, is a quick one; the full frame follows.
    const bool sameSize = copyShown_ && copy_.width == frame.width && copy_.height == frame.height;
    const double scale = frame.moving || !sameSize ? movingScale(pace_.fullFrameMs, budgetMs_) : 1.0;
    // A moving frame is finished before the next one starts from the camera of then.
    if (pending_ && pendingScale_ < 1.0 && scale < 1.0) return;
    if (!pending_ || pendingScale_ != scale || !sameFrameInput(pendingInput_, frame) ||
        pendingInput_.probePoints != frame.probePoints) {
        pendingInput_ = frame;
        pendingScale_ = scale;
        pending_ = true;
        restart_ = true;
    }
}

void KeptFrameBackend::renderWhole(const FrameInput& frame)
{
    // The inner backend's frame is this one now: a frame in slices begins again, and after a snapshot
    // the next live frame is drawn once more for its ids, while the view shows the copy it keeps.
    forget();
    FrameInput still = frame;
    still.moving = false;
    const Clock::time_point start = Clock::now();
    inner_->render(still);
    if (!frame.live) return;
    shown_ = {frame.camera, frame.width, frame.height};
    onView_ = true;
    pending_ = false;
    pace_.fullFrameMs = msSince(start);
    keep(frame);
}

std::uint32_t KeptFrameBackend::pickAt(int x, int y)
{
    // The id buffer is that of the last frame whose slices drew it, which may have another scale than
    // the view: a moving frame's, or the finished frame's while the next one's slices have just begun.
    const std::array<int, 2> ids = inner_->pickSize();
    if (ids[0] <= 0 || ids[1] <= 0 || viewWidth_ <= 0 || viewHeight_ <= 0 ||
        (ids[0] == viewWidth_ && ids[1] == viewHeight_))
        return inner_->pickAt(x, y);
    if (x < 0 || y < 0 || x >= viewWidth_ || y >= viewHeight_) return 0;
    return inner_->pickAt(int(std::floor((x + 0.5) * ids[0] / viewWidth_)),
                          int(std::floor((y + 0.5) * ids[1] / viewHeight_)));
}

bool KeptFrameBackend::refine()
{
    if (pending_) return sliceStep();
    const bool changed = inner_->refine();
    if (changed) forget();
    return changed;
}

FrameInput KeptFrameBackend::sliceInput()
{
    FrameInput frame = pendingInput_;
    const double scale = pendingScale_;
    ViewTarget& target = scale < 1.0 ? scaled_ : slices_;
    frame.width = std::max(1, int(std::lround(frame.width * scale)));
    frame.height = std::max(1, int(std::lround(frame.height * scale)));
    frame.moving = scale < 1.0;
    if (frame.moving) {
        // The samples and passes stay those of the still frame: another sample count or a pass left
        // out binds other textures, for which the software renderer compiles its programs anew, for
        // seconds, on the window's thread.
        for (std::array<std::int32_t, 2>& p : frame.probePoints)
            p = {std::int32_t(std::floor(p[0] * scale)), std::int32_t(std::floor(p[1] * scale))};
    }
    target.ensure(gl_, frame.width, frame.height, false);
    frame.framebuffer = target.framebuffer;
    return frame;
}

bool KeptFrameBackend::sliceStep()
{
    if (!functions()) return false;
    const FrameInput frame = sliceInput();
    if (restart_) {
        pendingMs_ = 0.0;
        drawn_ = false;
    }
    const Clock::time_point start = Clock::now();
    if (!drawn_) {
        drawn_ = inner_->renderSlice(frame, restart_, budgetMs_);
        pendingMs_ += msSince(start);
        restart_ = false;
        // The copy of a frame that took its slice's time waits for the next turn: the first copy
        // at another scale costs the software renderer a program compile.
        if (!drawn_ || msSince(start) > budgetMs_ / 2) return false;
    }
    pending_ = false;
    const int width = pendingInput_.width, height = pendingInput_.height;
    copy_.ensure(gl_, width, height, false);
    // The stretch writes every channel, as the copy does.
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_.framebuffer);
    const ViewTarget& drawn = frame.moving ? scaled_ : slices_;
    if (!frame.moving || !stretch_.draw(gl_, drawn.texture, width, height))
        copyColour(gl_, static_cast<GLuint>(frame.framebuffer), frame.width, frame.height, copy_.framebuffer, width,
                   height);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.framebuffer));
    input_ = pendingInput_;
    // A moving frame stands in for the still one and is never reused for it.
    kept_ = !frame.moving;
    if (kept_) pace_.fullFrameMs = pendingMs_;
    copyShown_ = true;
    return true;
}

bool KeptFrameBackend::showCopy(const FrameInput& frame)
{
    if (!copyShown_) return false;
    const auto target = static_cast<std::uint32_t>(frame.framebuffer);
    if (copy_.width == frame.width && copy_.height == frame.height) {
        blit(copy_.framebuffer, target, frame.width, frame.height);
        return true;
    }
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    if (stretch_.draw(gl_, copy_.texture, frame.width, frame.height)) return true;
    copyColour(gl_, copy_.framebuffer, copy_.width, copy_.height, target, frame.width, frame.height);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

void KeptFrameBackend::keep(const FrameInput& frame)
{
    if (frame.width <= 0 || frame.height <= 0 || !functions()) return;
    const auto target = static_cast<GLuint>(frame.framebuffer);
    // A multisampled target cannot be blitted into, so its frames are never shown from a copy.
    GLint sampleBuffers = 0;
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl_->glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0) return;
    copy_.ensure(gl_, frame.width, frame.height, false);
    blit(target, copy_.framebuffer, frame.width, frame.height);
    input_ = frame;
    kept_ = true;
    copyShown_ = true;
}

void KeptFrameBackend::blit(std::uint32_t from, std::uint32_t to, int width, int height)
{
    copyColour(gl_, from, width, height, to, width, height);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, to == copy_.framebuffer ? from : to);
}

}  // namespace

bool sameFrameInput(const FrameInput& a, const FrameInput& b)
{
    return a.framebuffer == b.framebuffer && a.width == b.width && a.height == b.height &&
           sameCameraExactly(a.camera, b.camera) && a.sceneBounds.min == b.sceneBounds.min &&
           a.sceneBounds.max == b.sceneBounds.max && a.view == b.view;
}

std::unique_ptr<IRenderBackend> makeKeptFrameBackend(std::unique_ptr<IRenderBackend> inner, double budgetMs)
{
    return std::make_unique<KeptFrameBackend>(std::move(inner), budgetMs);
}

}  // namespace qor::viewport
