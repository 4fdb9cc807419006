#pragma once
// The first start on a machine: a software renderer (Mesa's llvmpipe) compiles each program's
// variants at its first draw, for the states, target formats and bound textures it is drawn with,
// up to 2 s apiece while its disk cache is empty, and it keeps them with the context that drew
// them: another context, even one sharing its objects, looks them up in the disk cache under keys
// of its own, and often compiles them again. So the first 3D view of a process on such a renderer
// gets its backend from the warm-up: on a thread and an offscreen context of its own, shared with the
// view's, the warm-up starts the backend the view will draw with, loads the view's scene into it and
// draws the frames the view draws first: the quick first picture, which the view shows at once,
// then the full frame with a selection, a hover, a probe point and the reflection probe, an orbit
// and the still frame after it, overlay lines and a snapshot, the frames that only test the
// programs at a small size (a driver's program does not depend on the target's size, only on
// whether each edge of a texture it samples is a power of two, which the smaller sizes keep), and
// last the full frame the view shows. Then it hands the backend and its context to the view,
// which draws on them from then on, on the window's thread, with every variant compiled.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/build/scene.h"
#include "viewport/render_backend.h"
#include "viewport/view_target.h"

class QOffscreenSurface;
class QOpenGLContext;

namespace qor::viewport {

/// What the view is about to draw, as it will draw it.
struct WarmupInput {
    std::shared_ptr<const scene::Scene> scene;
    std::optional<scene::Environment> environment;  ///< the view's lighting override, if any
    /// The view's live frame: its size in device pixels, camera, bounds and switches; the framebuffer
    /// is the warm-up's own.
    FrameInput frame;
    bool motionDraft = false;  ///< moving frames leave the ambient occlusion out
    /// The view's overlay lines, as IRenderBackend::setOverlayLines takes them.
    std::vector<std::array<double, 3>> linePoints;
    std::vector<float> lineColors;
    std::vector<float> lineNormals;
};

/// The backend the warm-up started, with the view's scene loaded and its frames drawn, and the
/// context it draws on, which now belongs to the GUI thread and is current on none.
struct WarmedBackend {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<IRenderBackend> backend;
    ViewTarget target;  ///< the view's frames' target, at the size of the input last drawn
    WarmupInput drawn;  ///< the input last drawn: its scene is the backend's
    ~WarmedBackend();
    WarmedBackend();
    WarmedBackend(WarmedBackend&&) noexcept;
    WarmedBackend& operator=(WarmedBackend&&) noexcept;
};

/// The warm-up under way: made on the GUI thread, which it never holds. Its thread starts the
/// backend, then waits for the frames to draw: the quick first picture first, which the view shows,
/// and the rest after it; then it hands the backend over. Destroying it before asks the thread to
/// stop after the step in hand and returns at once; the thread is joined on the GUI thread once it
/// has finished, or at the application's end.
class ShaderWarmup {
public:
    struct Run;
    explicit ShaderWarmup(std::unique_ptr<Run> run);
    ~ShaderWarmup();
    ShaderWarmup(const ShaderWarmup&) = delete;
    ShaderWarmup& operator=(const ShaderWarmup&) = delete;

    /// Hands over what to draw: the frames of an input handed over before end at their next step,
    /// and the thread goes on with this one's. False, the input not taken, once the thread has begun
    /// to hand its backend over.
    bool draw(WarmupInput input);
    /// The number of inputs handed over so far.
    std::uint64_t inputsHanded() const;
    /// The number of the input whose quick picture (or whose full frame, later) is the picture; 0 for none.
    std::uint64_t pictureOf() const;
    /// Calls `show` with the picture's texture, shared with the view's context, and its size, while
    /// the thread leaves it as it is; false, without calling, while there is none.
    bool withPicture(const std::function<void(std::uint32_t texture, int width, int height)>& show) const;
    /// The thread draws the frames of the input last handed over, or nothing more.
    bool drawsLatest() const;
    /// The thread has ended: it handed its backend over (take() gives it) or could not draw.
    bool finished() const;
    /// Once finished: the warmed backend, once; none where the thread could not start or draw one.
    std::optional<WarmedBackend> take();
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

/// Starts the warm-up's thread with a context shared with `view` (the view's, current on none);
/// null where no such context can be made. Call on the GUI thread, where shaderWarmupWanted() holds.
std::unique_ptr<ShaderWarmup> startShaderWarmup(QOpenGLContext* view);

}  // namespace qor::viewport
