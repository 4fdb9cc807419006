#pragma once
// The first start on a machine: a software renderer (Mesa's llvmpipe) compiles each program's
// variants for the states and targets it is drawn with at its first draw, 1-2 s apiece while its disk
// cache is empty. The warm-up draws the 3D view's frames once, at the program's start, on a thread
// and an offscreen context of its own, so that the driver's disk cache holds the variants before the
// view, on the window's thread, draws the same programs.

#include <memory>

namespace qor::viewport {

/// The warm-up under way: made on the GUI thread, which it never holds; destroying it asks the
/// thread to stop after the draw in hand and waits for that.
class ShaderWarmup {
public:
    struct Run;
    explicit ShaderWarmup(std::unique_ptr<Run> run);
    ~ShaderWarmup();
    ShaderWarmup(const ShaderWarmup&) = delete;
    ShaderWarmup& operator=(const ShaderWarmup&) = delete;

    /// The thread has drawn every frame, stopped, or found nothing to warm.
    bool finished() const;
    /// Asks the thread to stop after the draw in hand; returns at once.
    void stop();

private:
    std::unique_ptr<Run> run_;
};

/// Starts the warm-up where the driver is a software one with its disk cache on; null where there
/// is nothing to warm or no OpenGL context can be made for it. Call on the GUI thread.
std::unique_ptr<ShaderWarmup> startShaderWarmup();

/// A warm-up of this process is still drawing: the 3D view starts its renderer once it has ended,
/// so that the window's thread meets the variants in the driver's cache.
bool shaderWarmupRunning();

}  // namespace qor::viewport
