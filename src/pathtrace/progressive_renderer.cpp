// The progressive renderer's controlling side: the checks of start, the render thread and its
// start handshake, cancel and abort, and the locked copies of status and pictures.

#include "pathtrace/progressive_renderer.h"

#include <chrono>

#include "base/translation.h"
#include "platform/physical_memory.h"
#include "scene/build/scene.h"

namespace qor::pathtrace::detail {
namespace {

constexpr std::uint64_t kGiB = 1ULL << 30;

// Changes nothing but error, and the first failed check decides the message. A free value of 0
// means the amount is unknown and skips the memory check.
bool checkRequest(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& s, std::uint64_t free,
                  std::string& error)
{
    // Comes first because the size bounds also keep the later products and unsigned casts in
    // range.
    if (s.width < 8 || s.height < 8 || s.width > 16384 || s.height > 16384) {
        error = tr("Размер кадра — от 8 до 16 384 точек");
        return false;
    }
    if (camera.isPanorama && s.width != 2 * s.height) {
        error = tr("Панорама — кадр ровно 2:1 по ширине и высоте");
        return false;
    }
    if (scene.meshes.empty()) {
        error = tr("Сцена пуста — нечего снимать");
        return false;
    }
    const std::uint64_t need = static_cast<std::uint64_t>(s.width) * static_cast<std::uint64_t>(s.height) * 140;
    // A tenth of the free memory is held back. Dividing before multiplying avoids overflow.
    if (free != 0 && free / 10 * 9 < need) {
        // The need is rounded up and the free amount down: 16384×8192 needs 17.5 GiB and is shown
        // as 18.
        error = trArgs("Не хватит памяти на кадр %1×%2: нужно около %3 ГБ, свободно %4 ГБ. Уменьшите размер кадра",
                       std::to_string(s.width), std::to_string(s.height), std::to_string((need + kGiB - 1) / kGiB),
                       std::to_string(free / kGiB));
        return false;
    }
    return true;
}

}  // namespace

std::int64_t nowNanos()
{
    // The steady clock does not jump when the system time is set; its zero point is arbitrary, so
    // only differences mean anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ProgressiveRenderer::ProgressiveRenderer(ImageDecoder d, FileReader r)
    : freeMemory(platform::availablePhysicalMemory), decoder(std::move(d)), reader(std::move(r))
{
}

ProgressiveRenderer::~ProgressiveRenderer() { stopAndJoin(); }

// The flags go up before the join; otherwise the caller would sit through the rest of the render.
void ProgressiveRenderer::stopAndJoin()
{
    abortFlag = true;
    stopFlag = true;
    wait();
}

bool ProgressiveRenderer::start(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& settings,
                                std::string& error)
{
    // Ends a running render even if the new request is then refused. The join is also required
    // because assigning to a joinable std::thread terminates the program.
    stopAndJoin();
    if (!checkRequest(scene, camera, settings, freeMemory ? freeMemory() : 0, error)) return false;
    if (!prepareOnCaller(error)) return false;
    // stopAndJoin left both flags raised; a thread started now would leave passLoop before its
    // first pass.
    stopFlag = false;
    abortFlag = false;
    {
        const std::lock_guard<std::mutex> hold(lock);
        state = PhotoStatus{};
        state.running = true;
        state.targetSamples = settings.samples;
        state.text = tr("Подготовка сцены");
        preview = PhotoImage{};
        for (auto* b : {&frameBuf, &coverageBuf, &displayBuf, &depthBuf}) b->clear();
    }
    std::promise<bool> started;
    std::future<bool> answer = started.get_future();
    // Scene, camera and settings are captured by value, so the thread does not depend on the
    // caller's objects. The promise is a local of start, so the thread must not use it after
    // answering.
    renderThread = std::thread([this, scene, camera, settings, &started] { threadMain(scene, camera, settings, &started); });
    // Blocks until the device is ready or has failed, so start reports device errors directly
    // while the render itself runs on.
    if (answer.get()) return true;
    renderThread.join();
    error = startError;
    const std::lock_guard<std::mutex> hold(lock);
    state.running = false;
    state.text = error;
    return false;
}

// Device set-up, rendering and release all happen on this one thread.
void ProgressiveRenderer::threadMain(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& settings,
                                     std::promise<bool>* started)
{
    std::string error;
    if (!initDevice(error)) {
        // Release follows a failed initDevice too, so a backend's releaseDevice must cope with a
        // half-built device.
        releaseDevice();
        // Written before the promise is answered, since start reads it without the lock once the
        // answer is in.
        startError = error;
        started->set_value(false);
        return;
    }
    started->set_value(true);
    std::string failure;
    try {
        // An exception leaving a thread function would terminate the program, so failures become
        // status text. std::bad_alloc derives from std::exception and has to be caught first.
        renderJob(scene, camera, settings);
    } catch (const std::bad_alloc&) {
        failure = trArgs("Не хватило памяти на кадр %1×%2. Уменьшите размер кадра", std::to_string(settings.width),
                         std::to_string(settings.height));
    } catch (const std::exception& e) {
        failure = trArgs("Съёмка прервана ошибкой: %1", std::string(e.what()));
    }
    if (!failure.empty()) failWith(failure);
    releaseDevice();
}

// Returns at once without joining; passLoop sees the flag and still hands back the mean of what it
// has.
void ProgressiveRenderer::cancel() { stopFlag = true; }

void ProgressiveRenderer::abort()
{
    // Set ahead of stopFlag, so a render reacting to the stop finds the abort already marked.
    abortFlag = true;
    stopFlag = true;
}

void ProgressiveRenderer::wait()
{
    // A second call finds nothing to join and returns.
    if (renderThread.joinable()) renderThread.join();
}

PhotoStatus ProgressiveRenderer::status() const
{
    const std::lock_guard<std::mutex> hold(lock);
    return state;
}

bool ProgressiveRenderer::takePreview(PhotoImage& out)
{
    const std::lock_guard<std::mutex> hold(lock);
    // The preview is copied and not cleared, so repeated polls get the same picture until a new
    // one replaces it; out is untouched on false.
    if (preview.rgba.empty()) return false;
    out = preview;
    return true;
}

// The buffer arrives as a reference and is first read under the lock. All four buffers share one
// frame size, and the outputs keep their values when the buffer is empty.
bool ProgressiveRenderer::copyBuffer(const std::vector<float>& buffer, std::vector<float>& out, int& width, int& height) const
{
    const std::lock_guard<std::mutex> hold(lock);
    if (buffer.empty()) return false;
    out = buffer;
    width = frameWidth;
    height = frameHeight;
    return true;
}

bool ProgressiveRenderer::frameBuffer(std::vector<float>& out, int& w, int& h) { return copyBuffer(frameBuf, out, w, h); }
bool ProgressiveRenderer::displayBuffer(std::vector<float>& out, int& w, int& h) { return copyBuffer(displayBuf, out, w, h); }
bool ProgressiveRenderer::depthBuffer(std::vector<float>& out, int& w, int& h) { return copyBuffer(depthBuf, out, w, h); }
bool ProgressiveRenderer::coverageBuffer(std::vector<float>& out, int& w, int& h) { return copyBuffer(coverageBuf, out, w, h); }

void ProgressiveRenderer::setStatusText(const std::string& text)
{
    const std::lock_guard<std::mutex> hold(lock);
    state.text = text;
}

// Marks the render both finished and interrupted, whereas failWith sets failed instead.
void ProgressiveRenderer::finishWith(const std::string& text)
{
    const std::lock_guard<std::mutex> hold(lock);
    state.running = false;
    state.finished = true;
    state.interrupted = true;
    state.text = text;
}

void ProgressiveRenderer::failWith(const std::string& text)
{
    const std::lock_guard<std::mutex> hold(lock);
    state.running = false;
    state.finished = true;
    state.failed = true;
    state.text = text;
}

// Nanoseconds to seconds; startTime must come from the same clock.
double ProgressiveRenderer::elapsed(const RenderJob& job) const { return static_cast<double>(clock() - job.startTime) / 1e9; }

}  // namespace qor::pathtrace::detail
