// After the probes are gathered: invalid probes filled from their room around them, a small blur
// along each axis, and every probe's light divided by its room's mean.

#include "pathtrace/bounce_probes.h"

namespace qor::pathtrace::detail {
namespace {

// Unit steps along x, y and z, indexed by axis number.
constexpr int kAxisStep[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// The neighbour of (x, y, z) one step along axis a in direction s, or −1 outside the grid.
int neighbour(const ProbeGrid& g, int x, int y, int z, int a, int s)
{
    const int p[3] = {x + s * kAxisStep[a][0], y + s * kAxisStep[a][1], z + s * kAxisStep[a][2]};
    for (int k = 0; k < 3; ++k)
        if (p[k] < 0 || p[k] >= g.n[k]) return -1;
    return g.index(p[0], p[1], p[2]);
}

template <typename Visit>
void forEachProbe(const ProbeGrid& g, Visit visit)
{
    for (int z = 0; z < g.n[2]; ++z)
        for (int y = 0; y < g.n[1]; ++y)
            for (int x = 0; x < g.n[0]; ++x) visit(x, y, z, g.index(x, y, z));
}

// Gives each invalid probe that has a room the average of its valid neighbours in the same room,
// up to six. Results go into a copy, so a probe filled in this pass does not feed another in the
// same pass and the visiting order does not matter.
void fillOnce(std::vector<BounceProbe>& probes, const ProbeGrid& g)
{
    std::vector<BounceProbe> next = probes;
    forEachProbe(g, [&](int x, int y, int z, int i) {
        if (probes[i].valid != 0 || probes[i].room < 0) return;
        std::array<V3, 6> sum{};
        int used = 0;
        for (int a = 0; a < 3; ++a)
            for (int s : {-1, 1}) {
                const int j = neighbour(g, x, y, z, a, s);
                if (j < 0 || probes[j].valid == 0 || probes[j].room != probes[i].room) continue;
                for (int d = 0; d < 6; ++d) sum[d] += probes[j].irradiance[d];
                ++used;
            }
        // With no usable neighbour the probe stays invalid and may be reached by a later pass.
        if (used == 0) return;
        for (int d = 0; d < 6; ++d) next[i].irradiance[d] = sum[d] / static_cast<float>(used);
        next[i].valid = 1;
    });
    probes.swap(next);
}

// Weights the probe 2 and each neighbour along the axis 1. Neighbours that are outside the grid,
// invalid or in another room drop out of the divisor too: a value of 4 with a single neighbour of
// 10 gives (8 + 10) / 3 = 6. Light therefore does not leak between rooms.
void blurAxis(std::vector<BounceProbe>& probes, const ProbeGrid& g, int a)
{
    std::vector<BounceProbe> next = probes;
    forEachProbe(g, [&](int x, int y, int z, int i) {
        if (probes[i].valid == 0) return;
        std::array<V3, 6> sum{};
        for (int d = 0; d < 6; ++d) sum[d] = probes[i].irradiance[d] * 2.0F;
        float weight = 2.0F;
        for (int s : {-1, 1}) {
            const int j = neighbour(g, x, y, z, a, s);
            if (j < 0 || probes[j].valid == 0 || probes[j].room != probes[i].room) continue;
            for (int d = 0; d < 6; ++d) sum[d] += probes[j].irradiance[d];
            weight += 1.0F;
        }
        for (int d = 0; d < 6; ++d) next[i].irradiance[d] = sum[d] / weight;
    });
    probes.swap(next);
}

}  // namespace

// Three fills carry light up to three grid steps into walls. They come before the blur, which
// skips invalid probes and would not repair them.
void smoothProbes(std::vector<BounceProbe>& probes, const ProbeGrid& grid)
{
    for (int k = 0; k < 3; ++k) fillOnce(probes, grid);
    for (int a = 0; a < 3; ++a) blurAxis(probes, grid, a);
}

// The mean of a room is taken per colour channel over its valid probes and all six directions, so
// the result tells how light varies within the room and not how bright the room is. With a mean of
// 0.5, a value of 1.5 becomes 3, while 3.0 would become 6 and is cut to 4.
std::vector<float> normaliseProbes(const std::vector<BounceProbe>& probes, int roomCount)
{
    std::vector<V3> sum(static_cast<std::size_t>(roomCount));
    std::vector<int> count(static_cast<std::size_t>(roomCount), 0);
    for (const BounceProbe& p : probes) {
        if (p.valid == 0 || p.room < 0 || p.room >= roomCount) continue;
        for (const V3& e : p.irradiance) sum[static_cast<std::size_t>(p.room)] += e;
        count[static_cast<std::size_t>(p.room)] += 6;
    }
    const std::size_t N = probes.size();
    // Everything starts at the neutral factor 1, which is what invalid probes, probes without a
    // room and channels with a zero mean keep.
    std::vector<float> values(18 * N, 1.0F);
    for (std::size_t i = 0; i < N; ++i) {
        const BounceProbe& p = probes[i];
        if (p.valid == 0 || p.room < 0 || p.room >= roomCount || count[static_cast<std::size_t>(p.room)] == 0) continue;
        const V3 mean = sum[static_cast<std::size_t>(p.room)] / static_cast<float>(count[static_cast<std::size_t>(p.room)]);
        for (std::size_t d = 0; d < 6; ++d)
            for (int c = 0; c < 3; ++c)
                if (mean[c] > 0.0F) values[(d * N + i) * 3 + static_cast<std::size_t>(c)] = std::clamp(p.irradiance[d][c] / mean[c], 0.0F, 4.0F);
    }
    return values;
}

}  // namespace qor::pathtrace::detail
