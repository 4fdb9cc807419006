#pragma once
// The bounce bake's working records and steps, shared by its source files.

#include <array>
#include <vector>

#include "pathtrace/bounce_bake.h"

namespace qor::pathtrace::detail {

/// One probe while it is baked.
struct BounceProbe {
    std::array<V3, 6> irradiance{};  ///< +X −X +Y −Y +Z −Z
    int room = -1;
    std::uint8_t valid = 0;
};

/// A virtual point light: one first bounce of lamp light.
struct BounceVpl {
    V3 position;
    V3 normal;  ///< facing the side the light came from
    V3 power;
    int room = 0;
};

/// The grid of probes.
struct ProbeGrid {
    V3 origin;
    float cell = 0.25F;
    int n[3] = {0, 0, 0};

    int index(int x, int y, int z) const { return x + n[0] * (y + n[1] * z); }
    int count() const { return n[0] * n[1] * n[2]; }
};

std::vector<BounceVpl> emitVpls(const BakeScene& scene);
float lightConeCos(const BounceLight& light);
float lightProfileWeight(const BounceLight& light, float u);
void smoothProbes(std::vector<BounceProbe>& probes, const ProbeGrid& grid);
std::vector<float> normaliseProbes(const std::vector<BounceProbe>& probes, int roomCount);

}  // namespace qor::pathtrace::detail
