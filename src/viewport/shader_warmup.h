#pragma once
// The first start on a machine: a software renderer (Mesa's llvmpipe) compiles each program's
// variants at its first draw, for the states, target formats and bound textures it is drawn with,
// up to 2 s apiece while its disk cache is empty. Before the 3D view builds its programs and first
// draws a scene, the warm-up builds them and draws that very scene on a thread and an offscreen
// context of its own, through backends of its own, as the view will draw it: the quick first
// picture and the moving frames at their lower scale stretched over the view, the full frame with a
// selection, a hover, a probe point and the reflection probe, an orbit and the still frame after
// it, overlay lines and a snapshot. It draws them small: a driver's program does not depend on the
// target's size, only on whether each edge of a texture it samples is a power of two, which the
// smaller sizes keep. The driver's disk cache then holds the variants when the view, on the
// window's thread, draws the same frames. Where the driver's cache already held the programs, a
// later start on the machine, the warm-up draws nothing.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/build/scene.h"
#include "viewport/render_backend.h"

namespace qor::viewport {

/// What the view is about to draw, as it will draw it.
struct WarmupInput {
    std::shared_ptr<const scene::Scene> scene;
    std::optional<scene::Environment> environment;  ///< the view's lighting override, if any
    /// The view's live frame: its size in device pixels, camera, bounds and switches; the framebuffer
    /// is the warm-up's own.
    FrameInput frame;
    bool motionDraft = false;  ///< moving frames leave the ambient occlusion out
    /// The view's overlay lines, as IRenderBackend::setOverlayLines takes them; none: a made-up one.
    std::vector<std::array<double, 3>> linePoints;
    std::vector<float> lineColors;
    std::vector<float> lineNormals;
};

/// The warm-up under way: made on the GUI thread, which it never holds. Its thread first builds the
/// view's programs, so that the driver's cache holds them when the view builds its own, then waits
/// for the frames to draw; destroying it asks the thread to stop after the draw in hand and waits
/// for that.
class ShaderWarmup {
public:
    struct Run;
    explicit ShaderWarmup(std::unique_ptr<Run> run);
    ~ShaderWarmup();
    ShaderWarmup(const ShaderWarmup&) = delete;
    ShaderWarmup& operator=(const ShaderWarmup&) = delete;

    /// The thread has built the programs, or will draw nothing.
    bool programsBuilt() const;
    /// Hands over what to draw; the first call counts.
    void draw(WarmupInput input);
    /// The input was handed over and the thread has drawn every frame, or it stopped or could not draw.
    bool finished() const;
    /// Asks the thread to stop after the draw in hand; returns at once.
    void stop();

private:
    std::unique_ptr<Run> run_;
};

/// A warm-up is worth its thread: the renderer is a software one (its name as OpenGL gives it, or
/// the backend's device text) and the driver's disk cache is not switched off.
bool shaderWarmupWanted(const std::string& renderer);

/// The edge, in pixels, the warm-up draws a view's edge at: about an eighth of it, at least 32, such
/// that it, its half and its quarter rounded up (the glow's targets) are powers of two exactly where
/// the view's are; the edge itself when no smaller one is.
int warmupEdge(int edge);

/// Starts the warm-up's thread; null where no OpenGL context can be made for it. Call on the GUI
/// thread.
std::unique_ptr<ShaderWarmup> startShaderWarmup();

}  // namespace qor::viewport
