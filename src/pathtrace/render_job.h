#pragma once
// The state of one photo render on its render thread, handed to the pass loop, the publication,
// the metering and the denoise stage.

#include <cstdint>
#include <vector>

#include "pathtrace/exposure.h"
#include "pathtrace/lut.h"

namespace qor::pathtrace::detail {

/// One render from scene preparation to the final status.
struct RenderJob {
    PhotoSettings settings;  ///< with the draft and panorama overrides applied
    ExposureState exposure;
    int width = 0;   ///< traced size: the output size times scale
    int height = 0;
    int passes = 0;  ///< passes accumulated into the current frame
    int threads = 1;
    double lastPassSeconds = 0.0;
    float activeFraction = 1.0F;
    Lut lut;
    float clampLum = 1e30F;
    std::int64_t startTime = 0;  ///< steady clock, nanoseconds
    int scale = 1;
    bool want2x = false;
    bool tried2x = false;  ///< the 2× frame was refused once: not asked again
};

/// Whether the first pass leaves time for the whole render at twice the size.
bool canAfford2x(const RenderJob& job, double elapsed);
/// Box average of factor × factor blocks of a picture of the given channels.
std::vector<float> downscale(const std::vector<float>& picture, int width, int height, int channels, int factor);
/// The steady clock in nanoseconds.
std::int64_t nowNanos();

}  // namespace qor::pathtrace::detail
