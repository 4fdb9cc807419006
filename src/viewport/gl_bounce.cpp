// The bounce-light volume: after every new scene the path tracer's probe bake runs on a detached
// thread of its own, a newer scene cancels it, and a finished grid becomes a 3D texture by which the
// main shader weakens the bounce light where it cannot reach.

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "pathtrace/bounce_bake.h"
#include "viewport/gl_access.h"

namespace qor::viewport {

/// Shared by the backend and the bake thread; the thread writes `grid` before it sets `done`.
struct GlBackend::BounceBake {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable finished;
    pathtrace::BounceVolume grid;
};

namespace {

constexpr int kVolumeUnit = 16;

float linear(float v)
{
    v = std::clamp(v, 0.0F, 1.0F);
    return v <= 0.04045F ? v / 12.92F : std::pow((v + 0.055F) / 1.055F, 2.4F);
}

// Waits up to 150 ms for a newer scene to cancel the bake, bakes, and tells the waiters.
void runBake(const std::shared_ptr<GlBackend::BounceBake>& bake, pathtrace::BakeScene& trace)
{
    for (int i = 0; i < 15 && !bake->cancel; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!bake->cancel) bake->grid = pathtrace::bakeBounceProbes(trace, &bake->cancel, 0);
    {
        const std::lock_guard<std::mutex> lock(bake->mutex);
        bake->done = true;
    }
    bake->finished.notify_all();
}

}  // namespace

// A bake still running ends early: nobody would collect it.
GlBackend::~GlBackend()
{
    if (bounceBake) bounceBake->cancel = true;
}

void GlBackend::startBounceBake(const scene::Scene& scene)
{
    if (bounceBake) bounceBake->cancel = true;
    bounceBake.reset();
    if (!volumeSupported) return;
    std::vector<float> albedo;
    albedo.reserve(scene.materials.size() * 3);
    for (const scene::Material& m : scene.materials) {
        const bool averaged = m.tex >= 0 && std::size_t(m.tex) < textureAverages.size();
        for (int c = 0; c < 3; ++c)
            albedo.push_back(linear(m.color[c]) * (averaged ? textureAverages[std::size_t(m.tex)][c] : 1.0F));
    }
    std::unique_ptr<pathtrace::BakeScene> trace = pathtrace::buildTraceScene(scene, albedo);
    if (!trace) {
        volumeReady = false;
        return;
    }
    // A first volume's texture takes the grid's size at once, its values to come: a software
    // renderer keys the programs it compiles on the kind and size of every texture bound, so the
    // frames before the bake and after it draw with the same programs. A later scene's frames keep
    // the volume they have until the bake replaces it.
    const std::array<int, 3> n = pathtrace::bounceGridSize(*trace);
    if (bounceVolume == 0 && n[0] > 0) fillBounceVolume(n[0], n[1], n[2], nullptr);
    auto bake = std::make_shared<BounceBake>();
    // The thread owns its references: it touches only the bake and the trace scene.
    std::thread([bake, trace = std::move(trace)] { runBake(bake, *trace); }).detach();
    bounceBake = std::move(bake);
}

void GlBackend::collectBounceBake()
{
    if (volumeSupported && bounceBake && bounceBake->done) uploadBounceVolume();
}

void GlBackend::uploadBounceVolume()
{
    const pathtrace::BounceVolume& grid = bounceBake->grid;
    const std::size_t texels = std::size_t(grid.nx) * std::size_t(grid.ny) * std::size_t(grid.nz) * 6;
    if (grid.nx <= 0 || grid.ny <= 0 || grid.nz <= 0 || grid.values.size() < texels * 3) {
        volumeReady = false;
        bounceBake.reset();
        return;
    }
    fillBounceVolume(grid.nx, grid.ny, grid.nz, grid.values.data());
    volumeOrigin = {grid.origin.x, grid.origin.y, grid.origin.z};
    volumeSize = {float(grid.nx), float(grid.ny), float(grid.nz)};
    volumeCell = grid.cell;
    volumeReady = true;
    bounceBake.reset();
    probeDirty = true;
}

/// The probe factors, six directions stacked along z; none: the texture's storage alone.
void GlBackend::fillBounceVolume(int nx, int ny, int nz, const float* values)
{
    if (bounceVolume == 0) gl->glGenTextures(1, &bounceVolume);
    gl->glActiveTexture(GL_TEXTURE0 + kVolumeUnit);
    gl->glBindTexture(GL_TEXTURE_3D, bounceVolume);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB16F, nx, ny, 6 * nz, 0, GL_RGB, GL_FLOAT, values);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        gl->glTexParameteri(GL_TEXTURE_3D, wrap, GL_CLAMP_TO_EDGE);
    gl->glActiveTexture(GL_TEXTURE0);
}

void GlBackend::bindBounceVolume(std::uint32_t program)
{
    if (!volumeSupported) return;
    if (bounceBake && bounceBake->done) uploadBounceVolume();
    bindUnit(*this, kVolumeUnit, GL_TEXTURE_3D, bounceVolume);
    setUniform(*this, program, "uBounceVol", kVolumeUnit);
    setUniform(*this, program, "uUseVol", volumeReady && bounceVolume != 0 ? 1 : 0);
    setUniform(*this, program, "uVolOrigin", volumeOrigin);
    setUniform(*this, program, "uVolN", volumeSize);
    setUniform(*this, program, "uVolCell", volumeCell);
}

void GlBackend::releaseBounce()
{
    if (bounceBake) bounceBake->cancel = true;
    bounceBake.reset();
    deleteTexture(*this, bounceVolume);
    volumeReady = false;
    bounceVolume = 0;
}

bool GlBackend::isBusy() const
{
    return (bounceBake && !bounceBake->done) || wantsRefine();
}

bool GlBackend::refine()
{
    if (!ready) return false;
    // A finished bake is taken in by the next frame; so are a probe made whole at once and the
    // shadow maps a probe face reads.
    if (bounceBake && bounceBake->done) return true;
    if (!wantsRefine()) return false;
    if (!probeValid || probeAllFaces || sunShadowDirty || (lampShadowsOn && lampShadowsDirty)) return true;
    // A step (or a face's band) into the capture cube: the frames go on showing the cube swapped in
    // last, so only the step that swaps the new one in changes the picture.
    updateReflectionProbe(kFrameBudgetMs);
    return probeFace < 0;
}

void GlBackend::waitBounceBake()
{
    if (bounceBake) {
        std::unique_lock<std::mutex> lock(bounceBake->mutex);
        bounceBake->finished.wait(lock, [this] { return bounceBake->done.load(); });
    }
    probeAllFaces = bounceBake ? true : wantsRefine();
}

}  // namespace qor::viewport
