// One render on its render thread: scene preparation, the look, the exposure record, the passes
// with the 2× restart, and the finish with depth, coverage, denoising and the final status.

#include "base/translation.h"
#include "pathtrace/denoise.h"
#include "pathtrace/display_picture.h"
#include "pathtrace/progressive_renderer.h"
#include "pathtrace/trace_prepare.h"
#include "platform/processor_count.h"
#include "platform/thread_priority.h"
#include "scene/build/scene.h"

namespace qor::pathtrace::detail {
namespace {

// Carries one photo from scene preparation to the final status text. renderJob prepares the scene,
// uploads it and runs passLoop, a second time if the first asks for the 2× frame; finishFrame then
// averages depth and coverage, denoises and calls publish for the final picture. The RenderJob
// passes size, scale, exposure and pass count between these steps. Results and status shared with
// other threads are replaced under the lock, while the heavy image work happens outside it.
// Problems that don't stop the render are collected as warnings and end up in the last status
// text.
void appendWarning(std::string& warnings, const std::string& text)
{
    if (!warnings.empty()) warnings += "; ";
    warnings += text;
}

PhotoSettings effectiveSettings(PhotoSettings s, const PhotoCamera& camera)
{
    if (s.draft) {
        s.qmc = false;
        s.adaptiveThreshold = 0.0F;
        s.pixelSpread = false;
    }
    if (camera.isPanorama) s.lensLook = false;
    return s;
}

// Mean of a channel over the samples of each pixel, shrunk to the output size.
std::vector<float> meanPlane(const std::vector<float>& sums, const Accum& accum, int scale)
{
    std::vector<float> plane(sums.size());
    // Each pixel is divided by its own sample count, as adaptive sampling may leave the counts
    // unequal; a pixel without samples becomes 0 instead of dividing by zero.
    for (std::size_t p = 0; p < plane.size(); ++p) plane[p] = accum.samples[p] > 0.0F ? sums[p] / accum.samples[p] : 0.0F;
    return scale == 2 ? downscale(plane, accum.width, accum.height, 1, 2) : plane;
}

}  // namespace

int startScale(const PhotoSettings& settings)
{
    // A longer side of 8192 still doubles to 16384 and gives 2; 8193 gives 1, without a warning.
    return settings.supersample == 2 && std::max(settings.width, settings.height) * 2 <= 16384 ? 2 : 1;
}

std::vector<float> downscale(const std::vector<float>& picture, int width, int height, int channels, int factor)
{
    const int w = width / factor, h = height / factor;
    std::vector<float> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * channels, 0.0F);
    // Each output value is the plain mean of a factor × factor block: 1, 2, 3 and 6 become 3. Rows
    // or columns left over by the integer division are dropped, which doubled frames never have.
    const float k = 1.0F / static_cast<float>(factor * factor);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                float sum = 0.0F;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += picture[(static_cast<std::size_t>(y * factor + dy) * width + (x * factor + dx)) * channels + c];
                out[(static_cast<std::size_t>(y) * w + x) * channels + c] = sum * k;
            }
    return out;
}

void ProgressiveRenderer::renderJob(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& given)
{
    RenderJob job;
    job.startTime = clock();
    job.settings = effectiveSettings(given, camera);
    job.width = given.width;
    job.height = given.height;
    job.threads = given.threads >= 1 ? given.threads : platform::usableProcessorCount();
    if (given.lowPriority) platform::lowestThreadPriority();
    TraceScene trace;
    std::string warnings;
    prepareTraceScene(scene, decoder, reader, trace, warnings);
    if (given.draft) {
        // Draft mode also simplifies the prepared scene itself, so this must happen before
        // uploadScene hands it to the backend.
        for (Mat& m : trace.materials) m.coat = 0.0F;
        trace.portals.clear();
        trace.splitLights = false;
    }
    std::string error;
    if (!given.lutPath.empty() && !loadLut(given.lutPath, reader, job.lut, error)) {
        // A table that fails to load does not end the render: the look falls back to an empty one
        // and the reason goes into the warnings.
        job.lut = Lut{};
        appendWarning(warnings, error);
    }
    if (stopRequested()) return finishWith(tr("Прервано до начала съёмки"));
    job.exposure = makeExposureState(scene, job.settings, trace.sunOn);
    job.scale = startScale(given);
    job.width = job.scale * given.width;
    job.height = job.scale * given.height;
    Accum accum;
    accum.allocate(job.width, job.height);
    if (!uploadScene(trace, job.width, job.height, error)) return failWith(error);
    // Asked again because a stop may have arrived during the upload.
    if (stopRequested()) return finishWith(tr("Прервано до начала съёмки"));
    setStatusText(tr("Трассировка"));
    CameraFrame frame = makeCameraFrame(camera, job.width, job.height);
    std::vector<float> picture = passLoop(job, trace, frame, accum);
    // The first loop can return with a request for the double frame. Its picture is then replaced
    // by that of the second loop, whatever size the backend grants.
    if (job.want2x) {
        job.want2x = false;
        job.scale = 2;
        job.width = 2 * given.width;
        job.height = 2 * given.height;
        if (allocateFrame(job.width, job.height, error)) {
            setStatusText(tr("Трассировка 2×"));
        } else {
            // Start the 1× frame afresh: a backend that refused the large frame may have dropped its
            // sums, and means divided by passes it no longer holds would come out too dark.
            job.scale = 1;
            job.width = given.width;
            job.height = given.height;
            job.tried2x = true;
            appendWarning(warnings, error);
        }
        // Both outcomes of allocateFrame leave zero sums, so the pass count and the sample planes
        // must restart with them. The camera frame is rebuilt because it depends on the pixel
        // size.
        job.passes = 0;
        accum.allocate(job.width, job.height);
        frame = makeCameraFrame(camera, job.width, job.height);
        picture = passLoop(job, trace, frame, accum);
    }
    // Tests the pass count in the shared status, which publish sets, rather than the job's own
    // count.
    if (stopRequested() && status().passes == 0) return finishWith(tr("Прервано до начала съёмки"));
    // An abort skips denoising and the final publish, whereas a plain stop goes on to finish the
    // picture gathered so far.
    if (abortFlag) return finishWith(tr("Кадр брошен"));
    finishFrame(job, accum, picture, warnings);
}

void ProgressiveRenderer::finishFrame(RenderJob& job, const Accum& accum, std::vector<float>& picture, std::string& warnings)
{
    bool interrupted = false;
    {
        const std::lock_guard<std::mutex> hold(lock);
        // Read once before denoising, so a stop that arrives later does not change the closing
        // text.
        interrupted = state.interrupted = stopRequested();
        state.text = tr("Шумоподавление");
    }
    std::vector<float> depth = meanPlane(accum.depth, accum, job.scale);
    std::vector<float> coverage;
    // For a backend without coverage the plane stays empty, and moving it in below clears whatever
    // an earlier render left.
    if (producesCoverage()) coverage = meanPlane(accum.firstHit, accum, job.scale);
    {
        const std::lock_guard<std::mutex> hold(lock);
        depthBuf = std::move(depth);
        coverageBuf = std::move(coverage);
    }
    const std::string label = denoiseFrame(job, accum, picture, warnings);
    // publish takes the same non-recursive mutex, so it has to run before the guard below. Whoever
    // then sees finished set also finds the final picture in place.
    publish(job, picture, true);
    const std::lock_guard<std::mutex> hold(lock);
    state.running = false;
    state.finished = true;
    state.text = interrupted ? tr("Прервано — показан накопленный кадр") : tr("Готово");
    if (label == kOwnDenoiseLabel)
        state.text += tr(" · шумоподавление собственным фильтром программы");
    else if (!label.empty())
        state.text += trArgs(" · шумоподавление %1", label);
    if (!warnings.empty()) state.text += " · " + warnings;
}

void ProgressiveRenderer::publish(RenderJob& job, const std::vector<float>& picture, bool final)
{
    const int w = job.width / job.scale, h = job.height / job.scale;
    const std::vector<float> source = job.scale == 2 ? downscale(picture, job.width, job.height, 3, 2) : picture;
    ExposureState& x = job.exposure;
    const bool quick = x.autoExposure && !x.metered;
    // Automatic exposure without a metered value is measured again on passes 1 to 4, on every
    // eighth pass and on the final picture. On passes 5 to 7 the last value is kept, unless
    // passSeconds is positive, as in the ray-query backend, where each publish measures.
    if (quick && !(job.passes > 4 && !final && job.passes % 8 != 0 && passSeconds() <= 0.0)) x.ev = frameEv(source, w, h);
    // With a measured 12 and a compensation of 1, the quick path gives 10 and the others 11.
    const double ev = x.ev - x.compensation - (quick ? 1.0 : 0.0);
    const double k = exposureScale(ev);
    // Written back into the job, so publishing also changes a limit the job carries onward: a k of
    // 0.5 sets it to 8.
    if (x.autoExposure || x.fixedEv) job.clampLum = static_cast<float>(4.0 / k);
    const std::vector<float> g = final ? glow(source, w, h, k, job.threads) : std::vector<float>{};
    PhotoImage image;
    std::vector<float> display;
    // Glow and the display buffer are made for the final picture only; previews pass an empty glow
    // and leave displayBuf untouched.
    developImage(image, source, w, h, k, x.whiteMatrix, g, job.settings.toneCurve, job.settings.lensLook, job.lut,
                 job.threads, final ? &display : nullptr);
    const double seconds = elapsed(job);
    const std::lock_guard<std::mutex> hold(lock);
    preview = std::move(image);
    if (final) displayBuf = std::move(display);
    // This keeps the picture at output size before exposure, glow and tone curve are applied.
    frameBuf = source;
    frameWidth = w;
    frameHeight = h;
    state.passes = job.passes;
    state.scale = job.scale;
    state.activeFraction = job.activeFraction;
    state.ev = ev;
    state.elapsed = seconds;
    // The nearer of the two limits counts: with 10 seconds of the budget left and 20 passes to go
    // at 0.3 seconds each, 6 seconds remain. Both parts are held at 0 once exceeded.
    state.remaining = final ? 0.0
                            : std::min(std::max(job.settings.seconds - seconds, 0.0),
                                       std::max(job.settings.samples - job.passes, 0) * job.lastPassSeconds);
}

}  // namespace qor::pathtrace::detail
