// The warm-up thread: an offscreen context made on the GUI thread and moved to a thread of its own,
// where a backend of its own draws the view's scene in the frames the view draws first, into
// targets of the formats the view's kept-frame backend draws them into: its colour targets without
// depth for the frames in slices, its stretch of a lower-scale frame over the view, and a snapshot's
// target. Each frame goes in as few calls of its slices as its steps allow.
#include "viewport/shader_warmup.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLVersionFunctionsFactory>
#include <QThread>

#include "platform/thread_time.h"
#include "viewport/frame_pace.h"
#include "viewport/gl_access.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

constexpr int kMinWarmupEdge = 32;
/// The processor time a backend's start takes at most when the driver finds its programs in its
/// disk cache: 30-60 ms here, where compiling them takes 200-450. A start judged compiled that was
/// not costs the warm-up's time, one judged cached that was not the window's waits, so the bound
/// leans to the first.
constexpr double kCachedProgramsMs = 80.0;
/// A slice's budget that lets every step of a frame finish in one call.
constexpr double kWholeSliceMs = 1e9;
// Calls of a frame's slices, and of the background work after the full frame, at most.
constexpr int kMaxSliceCalls = 64;
constexpr int kMaxRefines = 64;
/// Moving frames a quarter turn apart: every side of the room is drawn once, so that the programs of
/// each material are.
constexpr int kOrbitSteps = 4;

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

std::array<bool, 3> edgePattern(int edge)
{
    return {isPowerOfTwo(edge), isPowerOfTwo((edge + 1) / 2), isPowerOfTwo((edge + 3) / 4)};
}

/// A colour target as the kept-frame backend makes its own: RGBA8, nearest filtering, no depth;
/// with depth and stencil, the view's framebuffer.
struct WarmupTarget {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    WarmupTarget(QOpenGLFunctions_3_3_Core* gl, int w, int h, bool depthStencil) : width(w), height(h)
    {
        makeColourFramebuffer(gl, w, h, texture, framebuffer);
        if (depthStencil) {
            gl->glGenRenderbuffers(1, &depth);
            gl->glBindRenderbuffer(GL_RENDERBUFFER, depth);
            gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    void release(QOpenGLFunctions_3_3_Core* gl)
    {
        gl->glDeleteFramebuffers(1, &framebuffer);
        gl->glDeleteTextures(1, &texture);
        if (depth != 0) gl->glDeleteRenderbuffers(1, &depth);
    }
};

/// The kept-frame backend's stretch of a lower-scale frame over the view, with its state.
struct WarmupStretch {
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    GLuint program = 0;
    GLuint vao = 0;

    explicit WarmupStretch(QOpenGLFunctions_3_3_Core* functions) : gl(functions)
    {
        program = linkGlProgram(gl, kFullscreenVs, kStretchFs, "stretch");
        gl->glGenVertexArrays(1, &vao);
    }
    ~WarmupStretch()
    {
        if (program != 0) gl->glDeleteProgram(program);
        gl->glDeleteVertexArrays(1, &vao);
    }
    void draw(const WarmupTarget& from, const WarmupTarget& to) const
    {
        if (program == 0) return;
        gl->glEnable(GL_MULTISAMPLE);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
        drawTextureOver(gl, program, vao, from.texture, to.width, to.height);
    }
};

/// Draws the frame's slices until it is finished; false once asked to stop.
bool drawWarmupFrame(IRenderBackend& backend, const FrameInput& frame, const std::atomic<bool>& stop)
{
    for (int call = 0; call < kMaxSliceCalls; ++call) {
        if (stop.load()) return false;
        if (backend.renderSlice(frame, call == 0, kWholeSliceMs)) return true;
    }
    return !stop.load();
}

/// The view's frame at the size of the warm-up's target, into it.
FrameInput warmupSized(FrameInput frame, const WarmupTarget& target)
{
    const double sx = double(target.width) / std::max(frame.width, 1);
    const double sy = double(target.height) / std::max(frame.height, 1);
    for (std::array<std::int32_t, 2>& p : frame.probePoints)
        p = {std::int32_t(std::floor(p[0] * sx)), std::int32_t(std::floor(p[1] * sy))};
    frame.width = target.width;
    frame.height = target.height;
    frame.framebuffer = target.framebuffer;
    return frame;
}

/// The view's first frames: the quick first picture, the full frame and the background work after
/// it, an orbit and the still frame after it, and a snapshot; only the full frame and the work
/// after it unless every frame is asked for.
void drawWarmupFrames(IRenderBackend& backend, QOpenGLFunctions_3_3_Core* gl, const WarmupInput& input,
                      bool everyFrame, const std::atomic<bool>& stop)
{
    // As the view does: the pictures first, then the scene, so that every material is drawn with
    // the textures it will be drawn with.
    while (!backend.pumpUploads(*input.scene, 50.0)) {
        if (stop.load()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the pictures' decoding threads are at work
    }
    backend.setScene(*input.scene);
    if (input.environment) backend.setEnvironment(*input.environment);
    if (input.linePoints.empty()) {
        // A selection's outline lines are drawn with a program of their own, whether or not the
        // view has any yet.
        const Box3& b = input.frame.sceneBounds;
        backend.setOverlayLines({{b.min.x, b.min.y, b.min.z}, {b.max.x, b.max.y, b.max.z}}, {0.2F, 0.4F, 0.9F, 1.0F},
                                {0.0F, 1.0F, 0.0F});
    } else {
        backend.setOverlayLines(input.linePoints, input.lineColors, input.lineNormals);
    }
    FrameInput view = input.frame;
    view.live = true;
    view.moving = false;
    // A selection, a hover and a probe point, whether or not the view has them yet: the outline and
    // the id buffer's read-back have programs of their own.
    if (view.view.selectedIds.empty()) view.view.selectedIds = {1};
    if (view.view.hoveredIds.empty()) view.view.hoveredIds = {2};
    if (view.probePoints.empty()) view.probePoints = {{view.width / 2, view.height / 2}};

    const int movingWidth = std::max(1, int(std::lround(view.width * kMinRenderScale)));
    const int movingHeight = std::max(1, int(std::lround(view.height * kMinRenderScale)));
    WarmupTarget still(gl, warmupEdge(view.width), warmupEdge(view.height), false);
    WarmupTarget moving(gl, warmupEdge(movingWidth), warmupEdge(movingHeight), false);
    WarmupTarget shown(gl, still.width, still.height, true);
    const WarmupStretch stretch(gl);
    FrameInput full = warmupSized(view, still);
    FrameInput quick = warmupSized(view, moving);
    quick.moving = true;

    bool drawn = !everyFrame || drawWarmupFrame(backend, quick, stop);
    if (drawn && everyFrame) stretch.draw(moving, shown);
    drawn = drawn && drawWarmupFrame(backend, full, stop);
    for (int turn = 0; drawn && turn < kMaxRefines && backend.wantsRefine(); ++turn)
        if (backend.refine()) drawn = drawWarmupFrame(backend, full, stop);
    drawn = drawn && everyFrame;
    quick.view.draft = input.motionDraft;
    quick.probePoints.clear();
    for (int step = 1; drawn && step <= kOrbitSteps; ++step) {
        quick.camera.yaw = view.camera.yaw + 360.0 * step / kOrbitSteps;
        drawn = drawWarmupFrame(backend, quick, stop);
        if (drawn) stretch.draw(moving, shown);
    }
    full.camera.yaw = view.camera.yaw + 360.0 / kOrbitSteps;
    drawn = drawn && drawWarmupFrame(backend, full, stop);
    // The snapshot and the offer's frame draw whole, without the id buffer, into a target without
    // depth.
    if (drawn) {
        QOpenGLFramebufferObject shot(QSize(still.width, still.height), QOpenGLFramebufferObject::NoAttachment);
        FrameInput whole = full;
        whole.framebuffer = shot.handle();
        whole.live = false;
        whole.view.idPass = false;
        whole.probePoints.clear();
        backend.render(whole);
    }
    for (WarmupTarget* target : {&still, &moving, &shown}) target->release(gl);
}

/// Mesa reads its switches as boolean words; the second is the older name of the first.
bool driverCacheDisabled()
{
    for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        const QByteArray value = qgetenv(name).trimmed().toLower();
        if (value == "1" || value == "true" || value == "yes") return true;
    }
    return false;
}

}  // namespace

struct ShaderWarmup::Run {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QThread> thread;
    std::mutex mutex;
    std::condition_variable handed;
    std::optional<WarmupInput> input;  ///< under the mutex
    std::atomic<bool> stop{false};
    std::atomic<bool> built{false};
    std::atomic<bool> done{false};

    /// The input once handed over; none once asked to stop.
    std::optional<WarmupInput> awaitInput()
    {
        std::unique_lock<std::mutex> lock(mutex);
        handed.wait(lock, [this] { return input.has_value() || stop.load(); });
        if (stop.load()) return std::nullopt;
        return input;
    }
};

/// The thread's work: the programs of a first backend, then, once the view hands over its frames,
/// the frames drawn by that backend and by a second one.
void runWarmup(QOpenGLContext* context, ShaderWarmup::Run& run)
{
    if (context->makeCurrent(run.surface.get())) {
        auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
        auto backend = std::make_unique<GlBackend>();
        std::string error;
        const double start = platform::threadProcessorMs();
        const bool ready = gl != nullptr && backend->initialize(error);
        // Programs that came from the driver's cache: an earlier run on the machine drew the view's
        // frames, and the cache holds their variants too. The view then draws at once.
        const bool cached = platform::threadProcessorMs() - start < kCachedProgramsMs;
        run.built = true;
        const std::optional<WarmupInput> input = ready && !cached ? run.awaitInput() : std::nullopt;
        // Two bare backends in turn draw the frames (the warm-up does itself what the view's
        // kept-frame backend does): Mesa 22.3's llvmpipe compiles some of the reflection probe's
        // and the sky's programs of a second backend anew, whatever the state they are drawn with,
        // and those of the second one are what the view's backend then finds in the cache. The
        // second draws the full frame, with the probe, and the work after it.
        for (int pass = 0; input && pass < 2 && !run.stop.load(); ++pass) {
            if (pass > 0) {
                backend = std::make_unique<GlBackend>();
                if (!backend->initialize(error)) break;
            }
            // The state a fresh context has, which the view's frames set themselves.
            gl->glEnable(GL_MULTISAMPLE);
            drawWarmupFrames(*backend, gl, *input, pass == 0, run.stop);
            backend->release();
            backend.reset();
        }
        if (backend) backend->release();
        backend.reset();
        context->doneCurrent();
    }
    run.built = true;
    delete context;
}

ShaderWarmup::ShaderWarmup(std::unique_ptr<Run> run) : run_(std::move(run)) {}

ShaderWarmup::~ShaderWarmup()
{
    stop();
    run_->thread->wait();
}

bool ShaderWarmup::programsBuilt() const { return run_->built.load(); }

void ShaderWarmup::draw(WarmupInput input)
{
    {
        const std::lock_guard<std::mutex> lock(run_->mutex);
        if (run_->input) return;
        run_->input = std::move(input);
    }
    run_->handed.notify_one();
}

bool ShaderWarmup::finished() const { return run_->done.load(); }

void ShaderWarmup::stop()
{
    {
        const std::lock_guard<std::mutex> lock(run_->mutex);
        run_->stop = true;
    }
    run_->handed.notify_one();
}

bool shaderWarmupWanted(const std::string& renderer)
{
    return isSoftwareRenderer(renderer) && !driverCacheDisabled();
}

int warmupEdge(int edge)
{
    const std::array<bool, 3> pattern = edgePattern(edge);
    for (int e = std::max(kMinWarmupEdge, edge / 8); e < edge; ++e)
        if (edgePattern(e) == pattern) return e;
    return edge;
}

std::unique_ptr<ShaderWarmup> startShaderWarmup()
{
    auto run = std::make_unique<ShaderWarmup::Run>();
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    run->surface = std::make_unique<QOffscreenSurface>();
    run->surface->setFormat(format);
    run->surface->create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (!run->surface->isValid() || !context->create()) return nullptr;
    ShaderWarmup::Run* shared = run.get();
    QOpenGLContext* moved = context.release();
    run->thread.reset(QThread::create([shared, moved] {
        runWarmup(moved, *shared);
        shared->done = true;
    }));
    moved->moveToThread(run->thread.get());
    // The view waits for it with its loading page: the thread runs at the window's priority.
    run->thread->start();
    return std::make_unique<ShaderWarmup>(std::move(run));
}

}  // namespace qor::viewport
