// The warm-up thread: an offscreen context made on the GUI thread, shared with the view's, and moved
// to a thread of its own, where the view's backend starts and draws the view's scene: the frames
// the view draws first, as the view draws them (a frame, then a slice of the background work a
// turn), into a target of the formats of the widget's framebuffer, and between them small frames
// that test the programs of the view's next steps. Once the input last handed over is drawn, the
// context goes to the GUI thread and the view takes it with the backend.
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

#include "viewport/frame_pace.h"
#include "viewport/gl_access.h"
#include "viewport/kept_frame.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

constexpr int kMinWarmupEdge = 32;
/// A slice's budget that lets every step of a frame finish in one call.
constexpr double kWholeSliceMs = 1e9;
// Calls of a frame's slices, and of the background work after the full frame, at most.
constexpr int kMaxSliceCalls = 64;
constexpr int kMaxRefines = 64;
/// Turns of the view's loop a frame and its background work take at most: a full frame of a few
/// seconds in slices of the budget of a turn.
constexpr int kMaxViewTurns = 4096;
/// Moving frames a quarter turn apart: every side of the room is drawn once, so that the programs of
/// each material are.
constexpr int kOrbitSteps = 4;

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

std::array<bool, 3> edgePattern(int edge)
{
    return {isPowerOfTwo(edge), isPowerOfTwo((edge + 1) / 2), isPowerOfTwo((edge + 3) / 4)};
}

/// The thread's frames of one input are to end: the view asked it to stop or handed over a newer input.
struct WarmupCancel {
    const std::atomic<bool>& stop;
    const std::atomic<std::uint64_t>& handed;  ///< the number of the input last handed over
    std::uint64_t number = 0;                  ///< the input drawn

    bool operator()() const { return stop.load() || handed.load() != number; }
};

/// Draws the frame's slices on the inner backend until it is finished; false once the frames are to end.
bool drawWarmupFrame(IRenderBackend& backend, const FrameInput& frame, const WarmupCancel& cancel)
{
    for (int call = 0; call < kMaxSliceCalls; ++call) {
        if (cancel()) return false;
        if (backend.renderSlice(frame, call == 0, kWholeSliceMs)) return true;
    }
    return !cancel();
}

/// The view's frame at the size of the warm-up's target, into it.
FrameInput warmupSized(FrameInput frame, const ViewTarget& target)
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

/// The small targets of the test frames at the view's sizes and the stretch between them, as the
/// kept-frame backend makes its own: colour targets without depth for the frames in slices, and
/// one as the widget's framebuffer for the stretch of a lower-scale frame over it.
struct WarmupTargets {
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    ViewTarget still;
    ViewTarget moving;
    ViewTarget shown;
    StretchProgram stretch;

    WarmupTargets(QOpenGLFunctions_3_3_Core* functions, const FrameInput& view) : gl(functions)
    {
        still.ensure(gl, warmupEdge(view.width), warmupEdge(view.height), false);
        moving.ensure(gl, warmupEdge(std::max(1, int(std::lround(view.width * kMinRenderScale)))),
                      warmupEdge(std::max(1, int(std::lround(view.height * kMinRenderScale)))), false);
        shown.ensure(gl, still.width, still.height, true);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stretch.build(gl);
    }
    ~WarmupTargets()
    {
        stretch.release(gl);
        for (ViewTarget* target : {&still, &moving, &shown}) target->release(gl);
    }
    WarmupTargets(const WarmupTargets&) = delete;
    WarmupTargets& operator=(const WarmupTargets&) = delete;

    /// The moving frame stretched over a target of the view's size, as the kept-frame backend does.
    void stretchMoving(const ViewTarget& to) const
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
    backend.setOverlayLines(input.linePoints, input.lineColors, input.lineNormals);
    return !cancel();
}

/// Draws the frame as the view does: a frame, then a slice of the background work a turn and the
/// frame again after each slice that changed the picture, until a picture is on the target (when
/// asked) or no work is left that changes it; false once the frames are to end.
bool drawAsView(IRenderBackend& backend, const FrameInput& frame, const WarmupCancel& cancel, bool untilPicture)
{
    backend.render(frame);
    for (int turn = 0; turn < kMaxViewTurns; ++turn) {
        if (cancel()) return false;
        if (untilPicture && backend.showsPicture()) return true;
        if (!backend.wantsRefine()) break;
        if (backend.refine()) backend.render(frame);
    }
    return !cancel();
}

/// Frames of the inner backend at a small size that the view draws later on: the full frame and
/// the background work after it with a selection, a hover, a probe point and overlay lines, whether
/// or not the view has them yet (the outline, the id buffer's read-back and the lines have programs
/// of their own), an orbit and the still frame after it, and a snapshot.
bool drawTestFrames(IRenderBackend& backend, QOpenGLFunctions_3_3_Core* gl, const WarmupInput& input,
                    FrameInput view, const WarmupCancel& cancel)
{
    if (input.linePoints.empty()) {
        const Box3& b = input.frame.sceneBounds;
        backend.setOverlayLines({{b.min.x, b.min.y, b.min.z}, {b.max.x, b.max.y, b.max.z}}, {0.2F, 0.4F, 0.9F, 1.0F},
                                {0.0F, 1.0F, 0.0F});
    }
    WarmupTargets targets(gl, view);
    if (view.view.selectedIds.empty()) view.view.selectedIds = {1};
    if (view.view.hoveredIds.empty()) view.view.hoveredIds = {2};
    if (view.probePoints.empty()) view.probePoints = {{view.width / 2, view.height / 2}};
    FrameInput full = warmupSized(view, targets.still);
    FrameInput quick = warmupSized(view, targets.moving);
    quick.moving = true;
    if (!drawWarmupFrame(backend, quick, cancel)) return false;
    targets.stretchMoving(targets.shown);
    if (!drawWarmupFrame(backend, full, cancel)) return false;
    for (int turn = 0; turn < kMaxRefines && backend.wantsRefine(); ++turn)
        if (backend.refine() && !drawWarmupFrame(backend, full, cancel)) return false;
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

}  // namespace

WarmedBackend::WarmedBackend() = default;
WarmedBackend::~WarmedBackend() = default;
WarmedBackend::WarmedBackend(WarmedBackend&&) noexcept = default;
WarmedBackend& WarmedBackend::operator=(WarmedBackend&&) noexcept = default;

struct ShaderWarmup::Run {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QThread> thread;
    std::mutex mutex;
    std::condition_variable handed;
    std::optional<WarmupInput> input;           ///< the input last handed over, under the mutex
    std::atomic<std::uint64_t> handedCount{0};  ///< inputs handed over: the number of the last
    std::atomic<std::uint64_t> takenCount{0};   ///< the number of the input whose frames are drawn
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};  ///< the thread draws nothing more
    bool handedOver = false;         ///< under the mutex: the backend goes to the view, inputs are not taken

    /// The picture shown while the thread draws, a copy of the view's target: under its own mutex.
    mutable std::mutex pictureMutex;
    ViewTarget picture;
    std::atomic<std::uint64_t> pictureNumber{0};

    /// What the thread hands over, set before `ended`; the context lives on the GUI thread then.
    QOpenGLContext* context = nullptr;
    std::unique_ptr<IRenderBackend> backend;
    ViewTarget target;
    WarmupInput drawn;

    ~Run()
    {
        // A backend the view never took goes with its context, on the GUI thread.
        if (context == nullptr) return;
        if (context->makeCurrent(surface.get())) {
            auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
            if (backend) backend->release();
            if (gl != nullptr) {
                picture.release(gl);
                target.release(gl);
            }
            context->doneCurrent();
        }
        delete context;
    }

    /// An input handed over after the one numbered `after`, with its number; none once asked to stop.
    std::optional<std::pair<WarmupInput, std::uint64_t>> awaitInput(std::uint64_t after)
    {
        std::unique_lock<std::mutex> lock(mutex);
        handed.wait(lock, [&] { return handedCount.load() > after || stop.load(); });
        if (stop.load()) return std::nullopt;
        return std::make_pair(*input, handedCount.load());
    }
    WarmupCancel cancelFor(std::uint64_t number) const { return {stop, handedCount, number}; }
    /// The input numbered `number` is the last handed over: no other is taken, and the backend goes
    /// to the view; false where a newer one waits.
    bool handOver(std::uint64_t number)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (stop.load() || handedCount.load() != number) return false;
        handedOver = true;
        return true;
    }
    /// The target's picture becomes the one the view shows while the thread draws.
    void publish(QOpenGLFunctions_3_3_Core* gl, const ViewTarget& from, std::uint64_t number)
    {
        const std::lock_guard<std::mutex> lock(pictureMutex);
        picture.ensure(gl, from.width, from.height, false);
        copyColour(gl, from.framebuffer, from.width, from.height, picture.framebuffer, from.width, from.height);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The view's context reads it: the copy is finished before it may.
        gl->glFinish();
        pictureNumber = number;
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

/// Draws one input's frames: the scene loaded as the view loads it, its quick first picture into
/// the view's target, shown at once, the test frames, and the full frame the view shows; false once
/// the frames are to end.
bool drawWarmupInput(IRenderBackend& backend, IRenderBackend& inner, QOpenGLFunctions_3_3_Core* gl,
                     ViewTarget& target, const WarmupInput& input, ShaderWarmup::Run& run, std::uint64_t number)
{
    const WarmupCancel cancel = run.cancelFor(number);
    if (!loadWarmupScene(backend, input, cancel)) return false;
    FrameInput view = input.frame;
    view.live = true;
    view.moving = false;
    target.ensure(gl, std::max(1, view.width), std::max(1, view.height), true);
    view.framebuffer = target.framebuffer;
    // The state a fresh context has, which the view's frames set themselves.
    gl->glEnable(GL_MULTISAMPLE);
    if (!drawAsView(backend, view, cancel, true)) return false;
    run.publish(gl, target, number);
    if (!drawTestFrames(inner, gl, input, view, cancel)) return false;
    // The view's own lines again, which leaves the frame to be drawn anew, and the full frame.
    backend.setOverlayLines(input.linePoints, input.lineColors, input.lineNormals);
    if (!drawAsView(backend, view, cancel, false)) return false;
    run.publish(gl, target, number);
    return true;
}

}  // namespace

/// The thread's work: the view's backend started, then, for each input the view hands over, its
/// frames, until the last one's are drawn, when the backend and the context go to the view, or
/// until the view asks it to stop.
void runWarmup(QOpenGLContext* context, ShaderWarmup::Run& run, QThread* guiThread)
{
    bool handed = false;
    if (context->makeCurrent(run.surface.get())) {
        auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
        auto owned = std::make_unique<GlBackend>();
        IRenderBackend* inner = owned.get();
        std::unique_ptr<IRenderBackend> backend = makeKeptFrameBackend(std::move(owned));
        std::string error;
        const bool ready = gl != nullptr && backend->initialize(error);
        ViewTarget target;
        std::uint64_t drawnCount = 0;
        while (ready) {
            std::optional<std::pair<WarmupInput, std::uint64_t>> input = run.awaitInput(drawnCount);
            if (!input) break;
            drawnCount = input->second;
            run.takenCount = drawnCount;
            // A newer input ends this one's frames and its own are drawn next with the same backend.
            if (!drawWarmupInput(*backend, *inner, gl, target, input->first, run, drawnCount)) continue;
            if (!run.handOver(drawnCount)) continue;
            run.backend = std::move(backend);
            run.target = target;
            run.drawn = std::move(input->first);
            handed = true;
            break;
        }
        if (!handed) {
            if (backend) backend->release();
            if (gl != nullptr) {
                target.release(gl);
                const std::lock_guard<std::mutex> lock(run.pictureMutex);
                run.picture.release(gl);
            }
        }
        context->doneCurrent();
    }
    if (handed) {
        context->moveToThread(guiThread);
        run.context = context;
    } else {
        delete context;
    }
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

bool ShaderWarmup::draw(WarmupInput input)
{
    {
        const std::lock_guard<std::mutex> lock(run_->mutex);
        if (run_->handedOver) return false;
        run_->input = std::move(input);
        ++run_->handedCount;
    }
    run_->handed.notify_one();
    return true;
}

std::uint64_t ShaderWarmup::inputsHanded() const { return run_->handedCount.load(); }

std::uint64_t ShaderWarmup::pictureOf() const { return run_->pictureNumber.load(); }

bool ShaderWarmup::withPicture(const std::function<void(std::uint32_t texture, int width, int height)>& show) const
{
    const std::lock_guard<std::mutex> lock(run_->pictureMutex);
    if (run_->pictureNumber.load() == 0 || run_->picture.texture == 0) return false;
    show(run_->picture.texture, run_->picture.width, run_->picture.height);
    return true;
}

bool ShaderWarmup::drawsLatest() const
{
    const std::uint64_t handed = run_->handedCount.load();
    return run_->ended.load() || (handed > 0 && run_->takenCount.load() == handed);
}

bool ShaderWarmup::finished() const { return run_->ended.load(); }

std::optional<WarmedBackend> ShaderWarmup::take()
{
    if (!finished()) return std::nullopt;
    run_->thread->wait();
    Run& run = *run_;
    if (run.context == nullptr || !run.backend) return std::nullopt;
    // The picture shown meanwhile goes: the view draws its own frames from now on.
    if (run.context->makeCurrent(run.surface.get())) {
        if (auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(run.context)) {
            const std::lock_guard<std::mutex> lock(run.pictureMutex);
            run.picture.release(gl);
            run.pictureNumber = 0;
        }
        run.context->doneCurrent();
    }
    WarmedBackend warmed;
    warmed.surface = std::move(run.surface);
    warmed.context.reset(run.context);
    run.context = nullptr;
    warmed.backend = std::move(run.backend);
    warmed.target = run.target;
    run.target = {};
    warmed.drawn = std::move(run.drawn);
    return warmed;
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
    return threadedOpenGl && isSoftwareRenderer(renderer);
}

int warmupEdge(int edge)
{
    const std::array<bool, 3> pattern = edgePattern(edge);
    for (int e = std::max(kMinWarmupEdge, edge / 8); e < edge; ++e)
        if (edgePattern(e) == pattern) return e;
    return edge;
}

std::unique_ptr<ShaderWarmup> startShaderWarmup(QOpenGLContext* view)
{
    auto run = std::make_unique<ShaderWarmup::Run>();
    QSurfaceFormat format = view != nullptr ? view->format() : QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    run->surface = std::make_unique<QOffscreenSurface>();
    run->surface->setFormat(format);
    run->surface->create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    context->setShareContext(view);
    if (!run->surface->isValid() || !context->create() || (view != nullptr && !context->shareContext()))
        return nullptr;
    ShaderWarmup::Run* shared = run.get();
    QOpenGLContext* moved = context.release();
    QThread* gui = QThread::currentThread();
    run->thread.reset(QThread::create([shared, moved, gui] {
        runWarmup(moved, *shared, gui);
        shared->ended = true;
    }));
    moved->moveToThread(run->thread.get());
    // The view waits for it with its loading page: the thread runs at the window's priority.
    run->thread->start();
    return std::make_unique<ShaderWarmup>(std::move(run));
}

}  // namespace qor::viewport
