// The pass loop: passes into the sums, exposure and white balance metered at fixed passes, the
// stop rule, previews paced for the backend, the adaptive mask and the 2× decision.

#include <algorithm>
#include <cmath>

#include "pathtrace/progressive_renderer.h"

namespace qor::pathtrace::detail {

// Judges each pixel by the standard error of its mean luminance relative to that mean, then grows
// the set of unconverged pixels by one in every direction. The flags go to a separate array first,
// so the growth reads finished verdicts.
float Accum::updateMask(float threshold, std::vector<std::uint8_t>& mask) const
{
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto mean = [&](std::size_t p, float s) { return lum({color[3 * p] / s, color[3 * p + 1] / s, color[3 * p + 2] / s}); };
    double sum = 0.0;
    std::size_t sampled = 0;
    for (std::size_t p = 0; p < n; ++p)
        if (samples[p] > 0.0F) {
            sum += mean(p, samples[p]);
            ++sampled;
        }
    const double m = sampled > 0 ? sum / static_cast<double>(sampled) : 1.0;
    // Two percent of the picture's mean luminance is added to the tolerance, so near-black pixels
    // need not reach a vanishing absolute error.
    const float floorLum = static_cast<float>(m * 0.02);
    std::vector<std::uint8_t> converged(n, 0);
    for (std::size_t p = 0; p < n; ++p) {
        const float s = samples[p];
        // One sample gives no variance, so such a pixel keeps its 0 and stays active.
        if (s < 2.0F) continue;
        const float mu = mean(p, s);
        // Variance of the mean; rounding can push the difference below zero, which would make the
        // root NaN. With s = 16, lumaSq = 4.16 and mu = 0.5 it is 0.01 / 16, a root of 0.025. At
        // threshold 0.025 and floorLum 0.01 the limit is 0.01275, so the pixel stays active.
        const float v = std::max(0.0F, lumaSq[p] / s - mu * mu) / s;
        converged[p] = std::sqrt(v) <= (mu + floorLum) * threshold ? 1 : 0;
    }
    mask.assign(n, 0);
    std::size_t active = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool keep = false;
            for (int dy = -1; dy <= 1 && !keep; ++dy)
                for (int dx = -1; dx <= 1 && !keep; ++dx) {
                    const int qx = std::clamp(x + dx, 0, width - 1), qy = std::clamp(y + dy, 0, height - 1);
                    keep = converged[static_cast<std::size_t>(qy) * width + qx] == 0;
                }
            mask[static_cast<std::size_t>(y) * width + x] = keep ? 1 : 0;
            active += keep ? 1 : 0;
        }
    return n > 0 ? static_cast<float>(active) / static_cast<float>(n) : 0.0F;
}

bool canAfford2x(const RenderJob& job, double elapsed)
{
    const PhotoSettings& s = job.settings;
    if (s.supersample != 0 || job.scale != 1 || job.passes != 1 || job.tried2x) return false;
    // Four times the pixels must fit the limit: 1920×1080 gives 8294400 and passes, 3840×2160
    // gives 33177600 and does not. The cast comes first so the product is 64-bit.
    if (static_cast<std::int64_t>(job.width) * job.height * 4 > 16777216 || std::max(job.width, job.height) * 2 > 16384)
        return false;
    // A 2× pass is taken to cost four times the last one. With 150 s and 512 samples, a 0.4 s pass
    // needs 102.4 s plus the elapsed time out of 105 s; a 0.5 s pass needs 128 s and is refused.
    return s.seconds * 0.7 > std::min(s.samples, 64) * (job.lastPassSeconds * 4.0) + elapsed;
}

std::vector<float> ProgressiveRenderer::passLoop(RenderJob& job, const TraceScene& scene, const CameraFrame& frame,
                                                 Accum& accum)
{
    std::vector<float> picture(3 * static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height), 0.0F);
    std::vector<std::uint8_t> mask;
    bool maskChanged = false;
    double lastPreview = -1e30;
    const double interval = passSeconds();
    const PhotoSettings& s = job.settings;
    ExposureState& x = job.exposure;
    while (!stopFlag && job.passes < std::max(1, s.samples)) {
        const std::int64_t t0 = clock();
        const PassInfo info{&scene, &frame, &s, job.passes, job.clampLum, job.threads, &stopFlag,
                            mask.empty() ? nullptr : &mask, maskChanged};
        const int rows = tracePass(info, accum);
        accum.addPass(rows, mask);
        // A stopped pass has its finished rows counted by addPass, so they enter the mean, but it
        // does not count as a pass.
        if (rows < job.height) break;
        job.passes += 1;
        if (job.passes == 1 || job.passes == 4 || job.passes == 16) {
            readAccum(accum, true);
            if (x.autoWhite && job.passes != 4) meterWhiteBalance(accum, job.passes, x, frame.pano);
            applyAutoExposure(accum, frame, s, x);
        }
        job.lastPassSeconds = static_cast<double>(clock() - t0) / 1e9;
        const double now = elapsed(job);
        if (canAfford2x(job, now)) {
            job.want2x = true;
            break;
        }
        // Stops when another pass as long as the last would overrun the time limit.
        bool stop = job.passes >= s.samples || now + job.lastPassSeconds > s.seconds;
        maskChanged = false;
        if (!stop && s.adaptiveThreshold > 0.0F && job.passes >= 16 && job.passes % 4 == 0) {
            readAccum(accum, true);
            applyAutoExposure(accum, frame, s, x);
            job.activeFraction = accum.updateMask(s.adaptiveThreshold, mask);
            maskChanged = true;
            stop = job.activeFraction <= 0.0F;
        }
        if (interval <= 0.0 || stop || job.passes <= 4 || now - lastPreview >= interval) {
            readAccum(accum, false);
            accum.resolve(picture);
            publish(job, picture, false);
            lastPreview = now;
        }
        if (stop) break;
    }
    // Every exit from the loop comes here, so the returned picture includes a partly finished
    // pass.
    readAccum(accum, true);
    applyAutoExposure(accum, frame, s, x);
    accum.resolve(picture);
    return picture;
}

}  // namespace qor::pathtrace::detail
