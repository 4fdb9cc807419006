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
// window's thread, draws the same frames: the view shows its quick first picture once the warm-up
// has drawn that, and its full frame once the warm-up has drawn the rest. Where the driver's cache already held the programs, a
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
/// for the frames to draw: the quick first picture first, which the view then shows, and the rest
/// once it does. Destroying it asks the thread to stop after the step in hand and returns at once; the
/// thread is joined on the GUI thread once it has finished, or at the application's end.
class ShaderWarmup {
public:
    struct Run;
    explicit ShaderWarmup(std::unique_ptr<Run> run);
    ~ShaderWarmup();
    ShaderWarmup(const ShaderWarmup&) = delete;
    ShaderWarmup& operator=(const ShaderWarmup&) = delete;

    /// The thread has built the programs, or will draw nothing.
    bool programsBuilt() const;
    /// Hands over what to draw: the frames of an input handed over before end at their next step,
    /// and the thread goes on with this one's.
    void draw(WarmupInput input);
    /// The quick first picture of the input last handed over is drawn, or the thread draws nothing more.
    bool quickDrawn() const;
    /// The view shows the quick first picture of the input last handed over: the thread, which
    /// waits for it so as not to take the processor from that picture, draws the rest.
    void pictureShown();
    /// Every frame of the input last handed over is drawn, or the thread stopped or could not draw.
    bool finished() const;
    /// The thread draws the frames of the input last handed over, or nothing more.
    bool drawsLatest() const;
    /// Asks the thread to stop after the step in hand; returns at once.
    void stop();

private:
    std::unique_ptr<Run> run_;
};

/// A warm-up is worth its thread and can have one: the renderer is a software one (its name as
/// OpenGL gives it, or the backend's device text), the driver's disk cache is not switched off, and
/// the platform makes OpenGL contexts current on other threads than the GUI one (as
/// QOpenGLContext::supportsThreadedOpenGL() says); otherwise the view starts on its own thread.
bool shaderWarmupWanted(const std::string& renderer, bool threadedOpenGl);

/// The edge, in pixels, the warm-up draws a view's edge at: about an eighth of it, at least 32, such
/// that it, its half and its quarter rounded up (the glow's targets) are powers of two exactly where
/// the view's are; the edge itself when no smaller one is.
int warmupEdge(int edge);

/// Starts the warm-up's thread; null where no OpenGL context can be made for it. Call on the GUI
/// thread, where shaderWarmupWanted() holds.
std::unique_ptr<ShaderWarmup> startShaderWarmup();

}  // namespace qor::viewport
