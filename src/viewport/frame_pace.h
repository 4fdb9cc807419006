#pragma once
// How the 3D view paces its frames on a renderer too slow for the window's thread: the budget of
// one turn of the event loop, whether a renderer counts as slow, and the render scale of a frame
// drawn while the view moves.

#include <string>

namespace qor::viewport {

/// The time one turn of the window's event loop gives the 3D view, in ms.
inline constexpr double kFrameBudgetMs = 30.0;
/// The smallest edge scale of a moving frame: a quarter of the pixels.
inline constexpr double kMinRenderScale = 0.5;

/// The frames' pace as measured on one renderer.
struct FramePace {
    double fullFrameMs = -1.0;  ///< the last full-scale frame's time on the window's thread, −1 = none yet
    bool softwareRenderer = false;  ///< the renderer draws on the processor

    /// Full-scale frames overrun the budget: still frames go in slices, moving ones at a lower scale.
    bool slow() const { return fullFrameMs >= 0.0 ? fullFrameMs > kFrameBudgetMs : softwareRenderer; }
};

/// The renderer's name is one of Mesa's processor renderers (llvmpipe, softpipe, swrast).
bool isSoftwareRenderer(const std::string& deviceInfo);

/// The edge scale of a moving frame: the share of a full frame's time that fits the budget, as an
/// edge (the pixels go with its square), between kMinRenderScale and 1.
double movingScale(double fullFrameMs, double budgetMs);

}  // namespace qor::viewport
