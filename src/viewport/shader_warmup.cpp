// The warm-up thread: an offscreen context made on the GUI thread and moved to a thread of its own,
// where a backend of its own draws the view's scene in the frames the view draws first, into
// targets of the formats the view's kept-frame backend draws them into: its colour targets without
// depth for the frames in slices, its stretch of a lower-scale frame over the view, and a snapshot's
// target. Each frame goes in as few calls of its slices as its steps allow.
#include "viewport/shader_warmup.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <QCoreApplication>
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

/// The thread's frames of one input are to end: the view asked it to stop or handed over a newer input.
struct WarmupCancel {
    const std::atomic<bool>& stop;
    const std::atomic<std::uint64_t>& handed;  ///< the number of the input last handed over
    std::uint64_t number = 0;                  ///< the input drawn

    bool operator()() const { return stop.load() || handed.load() != number; }
};

/// Draws the frame's slices until it is finished; false once the frames are to end.
bool drawWarmupFrame(IRenderBackend& backend, const FrameInput& frame, const WarmupCancel& cancel)
{
    for (int call = 0; call < kMaxSliceCalls; ++call) {
        if (cancel()) return false;
        if (backend.renderSlice(frame, call == 0, kWholeSliceMs)) return true;
    }
    return !cancel();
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

/// Which of the view's first frames a backend draws.
enum class WarmupFrames {
    Quick,  ///< the quick first picture alone, as the view draws it
    Rest,   ///< the quick picture again and every frame after it
    Full,   ///< the full frame and the background work after it
};

/// The warm-up's targets at the view's sizes and the stretch between them, on one backend's turn.
struct WarmupTargets {
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    WarmupTarget still;
    WarmupTarget moving;
    WarmupTarget shown;
    StretchProgram stretch;

    WarmupTargets(QOpenGLFunctions_3_3_Core* functions, const FrameInput& view)
        : gl(functions),
          still(gl, warmupEdge(view.width), warmupEdge(view.height), false),
          moving(gl, warmupEdge(std::max(1, int(std::lround(view.width * kMinRenderScale)))),
                 warmupEdge(std::max(1, int(std::lround(view.height * kMinRenderScale)))), false),
          shown(gl, still.width, still.height, true)
    {
        stretch.build(gl);
    }
    ~WarmupTargets()
    {
        stretch.release(gl);
        for (WarmupTarget* target : {&still, &moving, &shown}) target->release(gl);
    }
    WarmupTargets(const WarmupTargets&) = delete;
    WarmupTargets& operator=(const WarmupTargets&) = delete;

    /// The moving frame stretched over a target of the view's size, as the kept-frame backend does.
    void stretchMoving(const WarmupTarget& to) const
    {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
        stretch.draw(gl, moving.texture, to.width, to.height);
    }
};

/// The backend takes the scene as the view's does: the pictures first, then the scene, so that every
/// material is drawn with the textures it will be drawn with; false once the frames are to end.
bool loadWarmupScene(IRenderBackend& backend, const WarmupInput& input, const WarmupCancel& cancel)
{
    while (!backend.pumpUploads(*input.scene, 50.0)) {
        if (cancel()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the pictures' decoding threads are at work
    }
    backend.setScene(*input.scene);
    if (input.environment) backend.setEnvironment(*input.environment);
    if (!input.linePoints.empty()) backend.setOverlayLines(input.linePoints, input.lineColors, input.lineNormals);
    return !cancel();
}

/// A selection's outline lines are drawn with a program of their own, whether or not the view has
/// any yet: made-up ones where it has none.
void madeUpLines(IRenderBackend& backend, const WarmupInput& input)
{
    if (!input.linePoints.empty()) return;
    const Box3& b = input.frame.sceneBounds;
    backend.setOverlayLines({{b.min.x, b.min.y, b.min.z}, {b.max.x, b.max.y, b.max.z}}, {0.2F, 0.4F, 0.9F, 1.0F},
                            {0.0F, 1.0F, 0.0F});
}

/// The frames after the quick picture: the full frame and the background work after it, and for
/// the rest an orbit, the still frame after it and a snapshot.
bool drawLaterFrames(IRenderBackend& backend, WarmupTargets& targets, const WarmupInput& input, FrameInput view,
                     WarmupFrames frames, const WarmupCancel& cancel)
{
    // A selection, a hover and a probe point, whether or not the view has them yet: the outline and
    // the id buffer's read-back have programs of their own.
    if (view.view.selectedIds.empty()) view.view.selectedIds = {1};
    if (view.view.hoveredIds.empty()) view.view.hoveredIds = {2};
    if (view.probePoints.empty()) view.probePoints = {{view.width / 2, view.height / 2}};
    FrameInput full = warmupSized(view, targets.still);
    FrameInput quick = warmupSized(view, targets.moving);
    quick.moving = true;
    const bool rest = frames == WarmupFrames::Rest;
    if (rest) {
        if (!drawWarmupFrame(backend, quick, cancel)) return false;
        targets.stretchMoving(targets.shown);
    }
    if (!drawWarmupFrame(backend, full, cancel)) return false;
    for (int turn = 0; turn < kMaxRefines && backend.wantsRefine(); ++turn)
        if (backend.refine() && !drawWarmupFrame(backend, full, cancel)) return false;
    if (!rest) return !cancel();
    quick.view.draft = input.motionDraft;
    quick.probePoints.clear();
    for (int step = 1; step <= kOrbitSteps; ++step) {
        quick.camera.yaw = view.camera.yaw + 360.0 * step / kOrbitSteps;
        if (!drawWarmupFrame(backend, quick, cancel)) return false;
        targets.stretchMoving(targets.shown);
    }
    full.camera.yaw = view.camera.yaw + 360.0 / kOrbitSteps;
    if (!drawWarmupFrame(backend, full, cancel)) return false;
    // The snapshot and the offer's frame draw whole, without the id buffer, into a target without
    // depth.
    QOpenGLFramebufferObject shot(QSize(targets.still.width, targets.still.height),
                                  QOpenGLFramebufferObject::NoAttachment);
    FrameInput whole = full;
    whole.framebuffer = shot.handle();
    whole.live = false;
    whole.view.idPass = false;
    whole.probePoints.clear();
    backend.render(whole);
    return !cancel();
}

/// One backend's share of the view's first frames; false once the frames are to end.
bool drawWarmupFrames(IRenderBackend& backend, QOpenGLFunctions_3_3_Core* gl, const WarmupInput& input,
                      WarmupFrames frames, const WarmupCancel& cancel)
{
    // The rest follows the quick picture on the same backend, which has the scene already.
    if (frames != WarmupFrames::Rest && !loadWarmupScene(backend, input, cancel)) return false;
    if (frames != WarmupFrames::Quick) madeUpLines(backend, input);
    FrameInput view = input.frame;
    view.live = true;
    view.moving = false;
    WarmupTargets targets(gl, view);
    if (frames != WarmupFrames::Quick) return drawLaterFrames(backend, targets, input, view, frames, cancel);
    // The view's first picture: a frame at the lowest scale stretched over the view's size, with
    // the view's own selection and probe points (none for a scene not yet shown).
    FrameInput quick = warmupSized(view, targets.moving);
    quick.moving = true;
    if (!drawWarmupFrame(backend, quick, cancel)) return false;
    targets.stretchMoving(targets.still);
    return !cancel();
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
    std::optional<WarmupInput> input;         ///< the input last handed over, under the mutex
    std::atomic<std::uint64_t> handedCount{0};  ///< inputs handed over: the number of the last
    std::atomic<std::uint64_t> takenCount{0};   ///< the number of the input whose frames are drawn
    std::atomic<std::uint64_t> quickCount{0};   ///< the number of the input whose quick picture is drawn
    std::atomic<std::uint64_t> doneCount{0};    ///< the number of the input whose frames are all drawn
    std::atomic<std::uint64_t> shownCount{0};   ///< the number of the input whose first picture the view shows
    std::atomic<bool> stop{false};
    std::atomic<bool> built{false};
    std::atomic<bool> ended{false};  ///< the thread draws nothing more

    /// An input handed over after the one numbered `after`, with its number; none once asked to stop.
    std::optional<std::pair<WarmupInput, std::uint64_t>> awaitInput(std::uint64_t after)
    {
        std::unique_lock<std::mutex> lock(mutex);
        handed.wait(lock, [&] { return handedCount.load() > after || stop.load(); });
        if (stop.load()) return std::nullopt;
        return std::make_pair(*input, handedCount.load());
    }
    WarmupCancel cancelFor(std::uint64_t number) const { return {stop, handedCount, number}; }
    /// Waits until the view shows the first picture of input `number`; false once its frames are to end.
    bool awaitShown(std::uint64_t number)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const WarmupCancel cancel = cancelFor(number);
        handed.wait(lock, [&] { return shownCount.load() >= number || cancel(); });
        return !cancel();
    }
};

namespace {

/// The warm-ups whose view went away while their thread still ran: each is joined and deleted on
/// the GUI thread once its thread has finished, or at the application's end.
std::vector<ShaderWarmup::Run*>& retiredWarmups()
{
    static std::vector<ShaderWarmup::Run*> runs;
    return runs;
}

void deleteRetired(ShaderWarmup::Run* run)
{
    std::vector<ShaderWarmup::Run*>& runs = retiredWarmups();
    const auto at = std::find(runs.begin(), runs.end(), run);
    if (at == runs.end()) return;
    runs.erase(at);
    run->thread->wait();  // the thread has finished: its last instructions at most
    delete run;
}

/// At the application's end: the threads of the warm-ups retired, asked to stop already, are
/// joined, since their contexts and surfaces go with the application.
void joinRetiredWarmups()
{
    while (!retiredWarmups().empty()) deleteRetired(retiredWarmups().back());
}

/// Draws one input's frames with three backends in turn, the first being the one that built the
/// programs, if given (the warm-up does itself what the view's kept-frame backend does): the quick
/// first picture with two, after which the view draws and shows it, then, once it is shown, the rest. Mesa 22.3's llvmpipe
/// compiles some of the reflection probe's and the sky's programs of a second backend anew,
/// whatever the state they are drawn with, and those of the second one are what the view's backend
/// then finds in the cache: the quick picture and the full frame with the work after it are each
/// drawn by two backends. False once the frames are to end or a backend cannot start.
bool drawWarmupInput(std::unique_ptr<GlBackend>& built, QOpenGLFunctions_3_3_Core* gl, const WarmupInput& input,
                     ShaderWarmup::Run& run, std::uint64_t number)
{
    const WarmupCancel cancel = run.cancelFor(number);
    const auto fresh = [&]() -> std::unique_ptr<GlBackend> {
        if (built) return std::move(built);
        auto backend = std::make_unique<GlBackend>();
        std::string error;
        if (backend->initialize(error)) return backend;
        return nullptr;
    };
    const auto drawWith = [&](GlBackend& backend, WarmupFrames frames) {
        // The state a fresh context has, which the view's frames set themselves.
        gl->glEnable(GL_MULTISAMPLE);
        return drawWarmupFrames(backend, gl, input, frames, cancel);
    };
    std::unique_ptr<GlBackend> first = fresh();
    bool drawn = first && drawWith(*first, WarmupFrames::Quick);
    if (first) first->release();
    std::unique_ptr<GlBackend> second = drawn ? fresh() : nullptr;
    drawn = second && drawWith(*second, WarmupFrames::Quick);
    if (drawn) run.quickCount = number;
    // The view draws its first picture now: the rest waits until it is shown, so as not to take
    // the processor's cores from it.
    drawn = drawn && run.awaitShown(number);
    drawn = drawn && drawWith(*second, WarmupFrames::Rest);
    if (second) second->release();
    std::unique_ptr<GlBackend> third = drawn ? fresh() : nullptr;
    drawn = third && drawWith(*third, WarmupFrames::Full);
    if (third) third->release();
    return drawn;
}

}  // namespace

/// The thread's work: the programs of a first backend, then, for each input the view hands over,
/// its frames, until the last one's are drawn or the view asks it to stop.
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
        std::uint64_t drawnCount = 0;
        while (ready && !cached) {
            const std::optional<std::pair<WarmupInput, std::uint64_t>> input = run.awaitInput(drawnCount);
            if (!input) break;
            drawnCount = input->second;
            run.takenCount = drawnCount;
            if (drawWarmupInput(backend, gl, input->first, run, drawnCount)) {
                run.doneCount = drawnCount;
                break;
            }
            // A newer input ends this one's frames, and its own are drawn with fresh backends; a
            // backend that could not start ends the warm-up.
            if (backend) backend->release();
            backend.reset();
            if (run.stop.load() || !run.cancelFor(drawnCount)()) break;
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
    if (run_->thread->isFinished()) {
        run_->thread->wait();
        return;
    }
    // The view goes at once: the thread ends its step in hand on its own, and is joined on the GUI
    // thread after it has finished.
    static const bool joinedAtTheEnd = (qAddPostRoutine(joinRetiredWarmups), true);
    Q_UNUSED(joinedAtTheEnd);
    Run* run = run_.release();
    retiredWarmups().push_back(run);
    QObject::connect(run->thread.get(), &QThread::finished, QCoreApplication::instance(),
                     [run] { deleteRetired(run); }, Qt::QueuedConnection);
    // A thread that finished before the connection was made is joined now.
    if (run->thread->isFinished()) deleteRetired(run);
}

bool ShaderWarmup::programsBuilt() const { return run_->built.load(); }

void ShaderWarmup::draw(WarmupInput input)
{
    {
        const std::lock_guard<std::mutex> lock(run_->mutex);
        run_->input = std::move(input);
        ++run_->handedCount;
    }
    run_->handed.notify_one();
}

bool ShaderWarmup::quickDrawn() const
{
    const std::uint64_t handed = run_->handedCount.load();
    return run_->ended.load() || (handed > 0 && run_->quickCount.load() == handed);
}

void ShaderWarmup::pictureShown()
{
    {
        const std::lock_guard<std::mutex> lock(run_->mutex);
        run_->shownCount = run_->handedCount.load();
    }
    run_->handed.notify_one();
}

bool ShaderWarmup::finished() const
{
    const std::uint64_t handed = run_->handedCount.load();
    return run_->ended.load() || (handed > 0 && run_->doneCount.load() == handed);
}

bool ShaderWarmup::drawsLatest() const
{
    const std::uint64_t handed = run_->handedCount.load();
    return run_->ended.load() || (handed > 0 && run_->takenCount.load() == handed);
}

void ShaderWarmup::stop()
{
    {
        const std::lock_guard<std::mutex> lock(run_->mutex);
        run_->stop = true;
    }
    run_->handed.notify_one();
}

bool shaderWarmupWanted(const std::string& renderer, bool threadedOpenGl)
{
    return threadedOpenGl && isSoftwareRenderer(renderer) && !driverCacheDisabled();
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
        shared->ended = true;
    }));
    moved->moveToThread(run->thread.get());
    // The view waits for it with its loading page: the thread runs at the window's priority.
    run->thread->start();
    return std::make_unique<ShaderWarmup>(std::move(run));
}

}  // namespace qor::viewport
