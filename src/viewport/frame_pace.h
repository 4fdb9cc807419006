#pragma once
// How the 3D view paces its frames on a renderer too slow for the window's thread: the budget of
// one turn of the event loop, whether a renderer counts as slow, and the render scale of a frame
// drawn while the view moves.

#include <array>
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

/// What the rows of a pass drawn in bands cost, by where they lie in the picture, from the bands
/// drawn before: rows differ in cost (a bare wall above, the tiled floor below), and a band sized
/// from the cheap rows before it would overrun the budget in the costly ones. A pixel's cost changes
/// with the picture's size (a moving frame's lower scale, then the full one), so the parts measured
/// at another size count by how much dearer the bands at this size came out than they said.
struct BandCosts {
    static constexpr int kParts = 32;  ///< the picture's height in parts
    std::array<double, kParts> pixelMs{};  ///< ms a pixel in each part, 0 = not yet measured
    std::array<bool, kParts> current{};  ///< the part was measured at the present size
    int width = 0;   ///< the present size
    int height = 0;
    double drift = 1.0;  ///< the dearest ratio of a band at this size to the parts of the size before

    /// The rows from `row` up that fit `budgetMs` as the parts say: at least `minRows` (or what is
    /// left), only `minRows` as the first band at another size, at most twice the last band (a
    /// sixteenth of the height for the first). A part not yet measured costs as the nearest part
    /// measured, the one below first; a part measured at the size before counts times `drift`; with
    /// no part measured at all the band is that cap.
    int fit(int row, int height, int width, double budgetMs, int lastRows, int minRows) const;
    /// The expected ms of a band of `rows` rows from `row` up; 0 before a band at this size.
    double cost(int row, int rows, int height, int width) const;
    /// Notes the time a band of `rows` rows from `row` up took.
    void record(int row, int rows, int height, int width, double ms);

private:
    double rowMs(int row, int height, int width) const;
};

/// The renderer's name is one of Mesa's processor renderers (llvmpipe, softpipe, swrast).
bool isSoftwareRenderer(const std::string& deviceInfo);

/// The edge scale of a moving frame: the share of a full frame's time that fits the budget, as an
/// edge (the pixels go with its square), between kMinRenderScale and 1.
double movingScale(double fullFrameMs, double budgetMs);

}  // namespace qor::viewport
