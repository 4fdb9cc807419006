#pragma once
// The 3D view's bounce-light probes: a grid over the lit rooms, each probe holding the lamp light
// reflected once by the room's surfaces from six axis directions, relative to its room's mean.

#include <array>
#include <atomic>
#include <vector>

#include "pathtrace/bake_scene.h"

namespace qor::pathtrace {

/// Probe factors: values[(d × N + i) × 3 + c] for direction d (+X −X +Y −Y +Z −Z), probe
/// i = x + nx (y + ny z) and channel c, clamped to 0..4; 1 where nothing was measured.
struct BounceVolume {
    V3 origin;
    float cell = 0.25F;
    int nx = 0;
    int ny = 0;
    int nz = 0;
    std::vector<float> values;
};

/// Bakes the probes on threads (≤ 0: automatic, at most 3) until done or the stop flag rises; the
/// empty volume for an unusable scene or a stop. Builds the scene's hierarchy when it still holds
/// triangles, and empties them.
BounceVolume bakeBounceProbes(BakeScene& scene, const std::atomic<bool>* stop, int threads);

/// The probe counts along x, y and z of the volume bakeBounceProbes makes of the scene; zeros where
/// it makes none.
std::array<int, 3> bounceGridSize(const BakeScene& scene);

}  // namespace qor::pathtrace
