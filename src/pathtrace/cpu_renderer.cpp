// The processor backend: the pass's shared work, its workers taking whole rows from one counter,
// and the samples added straight into the frame's sums.

#include "pathtrace/cpu_renderer.h"

#include "pathtrace/display_picture.h"
#include "pathtrace/pixel_rng.h"

namespace qor::pathtrace {

// Runs one pass by filling a shared PassWork in tracePass and letting several threads execute
// cpuPassWorker on it. The workers claim rows from an atomic counter, trace one camera path per
// active pixel and add the results to the frame's sums. Those sums need no lock, because a row
// belongs to one worker and a pixel's entries are written only from its row.
CpuRenderer::CpuRenderer(ImageDecoder decoder, FileReader reader)
    : ProgressiveRenderer(std::move(decoder), std::move(reader))
{
}

// The passes read the base's stop flags and call this object's hooks: they must end first.
CpuRenderer::~CpuRenderer() { stopAndJoin(); }

std::string CpuRenderer::name() const { return "CPU: трассировка путей"; }

void cpuPassWorker(PassWork& work)
{
    const detail::PassInfo& info = *work.info;
    detail::Accum& a = *work.accum;
    const auto baseSeed = static_cast<std::uint32_t>(info.settings->baseSeed);
    const auto sampleIndex = static_cast<std::uint32_t>(info.sampleIndex);
    for (;;) {
        // Checked only between rows, so a claimed row is always completed.
        if (info.stop != nullptr && info.stop->load()) return;
        const int y = work.row.fetch_add(1);
        if (y >= work.height) return;
        for (int x = 0; x < work.width; ++x) {
            const std::uint64_t p = static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(work.width) + static_cast<std::uint64_t>(x);
            // Masked pixels keep their sums, though their row still counts as done.
            if (info.mask != nullptr && (*info.mask)[p] == 0) continue;
            PixelRng rng;
            // Seeds depend on pixel, base seed and sample index, not on the thread that took the
            // row.
            rngInit(rng, work.seed, p);
            qmcInit(rng, work.qmc, static_cast<std::uint32_t>(p), baseSeed, sampleIndex);
            // Separate declarators fix the order of the draws; as function arguments their order
            // would be unspecified.
            const float u0 = rnd(rng), u1 = rnd(rng), u2 = rnd(rng), u3 = rnd(rng);
            // Pixel centres map to −1 to 1: x = 0 of width 4 gives −0.75 before the offset.
            const float px = (static_cast<float>(x) + 0.5F + tentOffset(u0)) / static_cast<float>(work.width) * 2.0F - 1.0F;
            const float py = 1.0F - (static_cast<float>(y) + 0.5F + tentOffset(u1)) / static_cast<float>(work.height) * 2.0F;
            const Ray ray = cameraRay(*work.camera, px, py, u2, u3);
            const PathResult r = tracePath(work.integrator, ray.o, ray.d, rng);
            for (std::size_t c = 0; c < 3; ++c) {
                a.color[3 * p + c] += r.L[static_cast<int>(c)];
                a.albedo[3 * p + c] += r.albedo[static_cast<int>(c)];
                a.normal[3 * p + c] += r.normal[static_cast<int>(c)];
            }
            const float l = lum(r.L);
            // Squared per sample, since the spread of a pixel can't be recovered from the colour
            // sum alone.
            a.lumaSq[p] += l * l;
            a.depth[p] += r.depth;
            a.firstHit[p] += r.firstHit;
        }
    }
}

int CpuRenderer::tracePass(const detail::PassInfo& info, detail::Accum& accum)
{
    PassWork work;
    work.info = &info;
    work.height = accum.height;
    work.width = accum.width;
    work.qmc = info.settings->qmc;
    // Passes with the same base seed get consecutive seeds; the unsigned product simply wraps.
    work.seed = static_cast<std::uint64_t>(static_cast<std::uint32_t>(info.settings->baseSeed)) * 0x9E3779B97F4A7C15ULL +
                static_cast<std::uint64_t>(static_cast<std::int64_t>(info.sampleIndex));
    work.camera = info.camera;
    work.integrator.scene = info.scene;
    work.integrator.maxBounces = std::clamp(info.settings->bounces, 1, 64);
    work.integrator.clampLum = info.clampLum;
    work.integrator.airSigma = static_cast<float>(0.25 * std::max(info.settings->haze, 0.0));
    // Pixel height at unit distance: tanH 0.5 and 1000 rows give 0.001.
    work.integrator.pixelSpread = info.settings->pixelSpread ? 2.0F * info.camera->tanH / static_cast<float>(accum.height) : 0.0F;
    work.accum = &accum;
    // The workers hold a reference to this local, so they must all have ended before the function
    // returns.
    runThreads(info.threads, [&work] { cpuPassWorker(work); });
    // Each worker that runs out of rows still advances the counter: 100 rows and 8 workers can
    // leave 108, reported as 100. After a stop it is the number of rows completed.
    return std::min(work.row.load(), work.height);
}

std::unique_ptr<IPhotoRenderer> makeCpuRenderer(ImageDecoder decoder, FileReader reader)
{
    return std::make_unique<CpuRenderer>(std::move(decoder), std::move(reader));
}

}  // namespace qor::pathtrace
