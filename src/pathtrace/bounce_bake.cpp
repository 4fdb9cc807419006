// The bounce bake: a probe grid over the lit rooms, evaluated slice by slice on a few threads.

#include "pathtrace/bounce_bake.h"

#include <cmath>
#include <thread>

#include "pathtrace/bounce_probes.h"
#include "platform/processor_count.h"

namespace qor::pathtrace {
namespace {

using detail::BounceProbe;
using detail::BounceVpl;
using detail::ProbeGrid;

constexpr V3 kAxes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Spreads 64 unit vectors evenly over the sphere: y falls in equal steps from 0.984 to -0.984,
// which gives equal areas, while the golden angle turns each one away from the last.
std::array<V3, 64> probeDirections()
{
    std::array<V3, 64> dirs{};
    for (int i = 0; i < 64; ++i) {
        const float y = 1.0F - (static_cast<float>(i) + 0.5F) * 2.0F / 64.0F;
        const float r = std::sqrt(std::max(0.0F, 1.0F - y * y));
        const float phi = static_cast<float>(i) * 2.3999631F;
        dirs[static_cast<std::size_t>(i)] = {std::cos(phi) * r, y, std::sin(phi) * r};
    }
    return dirs;
}

int roomAt(const BakeScene& scene, V3 p)
{
    for (std::size_t k = 0; k < scene.roomBoxes.size(); ++k) {
        const Box& b = scene.roomBoxes[k];
        bool inside = true;
        for (int a = 0; a < 3; ++a) inside = inside && p[a] >= b.lo[a] - 0.05F && p[a] <= b.hi[a] + 0.05F;
        if (inside) return static_cast<int>(k);
    }
    return -1;
}

// What the slices share; each probe is written by the one thread that owns its slice.
struct BakeWork {
    const BakeScene& scene;
    const ProbeGrid& grid;
    const std::array<V3, 64>& dirs;
    const std::vector<BounceVpl>& vpls;
    const std::atomic<bool>* stop;
    std::vector<BounceProbe>& probes;
    std::atomic<int> slice{0};
};

// Leaves early with valid at 0 when the point has no room or sits in a wall. A probe in a wall
// keeps its room number, which smoothProbes needs to fill it from its neighbours.
BounceProbe evaluateProbe(const BakeWork& w, V3 pos)
{
    BounceProbe probe;
    // 1. Its room.
    probe.room = roomAt(w.scene, pos);
    if (probe.room < 0) return probe;
    // 2. Inside a wall most rays see the backs of one-sided surfaces.
    int backs = 0;
    for (const V3& d : w.dirs) {
        Hit hit;
        hit.t = w.scene.maxDistance;
        if (!w.scene.bvh.intersect(pos, d, 1e-4F, hit)) continue;
        const auto prim = static_cast<std::size_t>(hit.prim);
        if (dot(d, w.scene.triNormals[prim]) > 0.0F &&
            w.scene.doubleSided[static_cast<std::size_t>(w.scene.triMaterials[prim])] == 0)
            ++backs;
    }
    // The limit is a fifth of the 64 rays: 12 back faces still pass, 13 do not.
    probe.valid = static_cast<float>(backs) < 12.8F ? 1 : 0;
    if (probe.valid == 0) return probe;
    // 3. The unshadowed virtual point lights of its room, projected on the six axes.
    for (const BounceVpl& vpl : w.vpls) {
        if (vpl.room != probe.room) continue;
        const V3 v = vpl.position - pos;
        const float m = std::max(1e-4F, length(v));
        const V3 L = v / m;
        const float c = -dot(L, vpl.normal);
        // Skips lights that face away from the probe. The shadow ray ends 0.001 short so that it
        // does not hit the surface the light lies on.
        if (c <= 0.0F || w.scene.bvh.occluded(pos, L, 1e-4F, m - 0.001F)) continue;
        // The squared distance is held at 0.0225 or more, that is 0.15 squared, so a light very
        // close to the probe cannot produce a huge spike.
        const float E = c / (kPi * std::max(0.0225F, m * m));
        for (int a = 0; a < 6; ++a) probe.irradiance[static_cast<std::size_t>(a)] += vpl.power * (std::max(0.0F, dot(L, kAxes[a])) * E);
    }
    return probe;
}

// Each thread claims the next z slice from the shared counter, so no two write the same probe and
// no lock is needed. The stop flag is read once per slice, so a stop waits for the slices in
// progress.
void bakeProbeSlices(BakeWork& w)
{
    for (int z = w.slice.fetch_add(1); z < w.grid.n[2]; z = w.slice.fetch_add(1)) {
        if (w.stop != nullptr && w.stop->load()) return;
        for (int y = 0; y < w.grid.n[1]; ++y)
            for (int x = 0; x < w.grid.n[0]; ++x) {
                const V3 pos = w.grid.origin + V3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} * w.grid.cell;
                w.probes[static_cast<std::size_t>(w.grid.index(x, y, z))] = evaluateProbe(w, pos);
            }
    }
}

ProbeGrid gridOver(const std::vector<Box>& rooms)
{
    Box bounds;
    for (const Box& b : rooms) bounds.grow(b);
    const V3 e = bounds.hi - bounds.lo;
    ProbeGrid g;
    g.cell = std::max(std::cbrt(std::max(e.x * e.y * e.z, 0.0F) / 6000.0F), 0.2F);
    for (int a = 0; a < 3; ++a) {
        g.n[a] = std::clamp(static_cast<int>(std::ceil(e[a] / g.cell)) + 1, 2, 96);
        g.origin[a] = bounds.lo[a] + (e[a] - g.cell * static_cast<float>(g.n[a] - 1)) * 0.5F;
    }
    return g;
}

}  // namespace

// Uses the same test and the same gridOver as the bake, so the sizes agree without tracing
// anything.
std::array<int, 3> bounceGridSize(const BakeScene& scene)
{
    if (scene.roomBoxes.empty() || scene.triNormals.empty()) return {0, 0, 0};
    const ProbeGrid grid = gridOver(scene.roomBoxes);
    return {grid.n[0], grid.n[1], grid.n[2]};
}

BounceVolume bakeBounceProbes(BakeScene& scene, const std::atomic<bool>* stop, int threads)
{
    // 1.–2. A usable scene with its hierarchy.
    if (scene.roomBoxes.empty() || scene.triNormals.empty()) return {};
    // After the first bake the triangles are gone and the hierarchy stays, so a repeated bake
    // skips this step. That is why usability is judged by triNormals and not by triangles.
    if (!scene.triangles.empty()) {
        scene.bvh.build(scene.triangles);
        scene.triangles.clear();
    }
    // 3.–6. The grid, the directions and the virtual point lights.
    const ProbeGrid grid = gridOver(scene.roomBoxes);
    const std::array<V3, 64> dirs = probeDirections();
    const std::vector<BounceVpl> vpls = detail::emitVpls(scene);
    std::vector<BounceProbe> probes(static_cast<std::size_t>(grid.count()));
    // 7. Slices on the calling thread and up to two more.
    const int t = threads >= 1 ? threads : std::clamp(platform::usableProcessorCount() - 1, 1, 3);
    BakeWork work{scene, grid, dirs, vpls, stop, probes};
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread does a share itself; t = 1 starts no extra thread.
    // The workers hold references to locals of this function, so they must be joined before it
    // returns.
    for (int k = 1; k < t; ++k) workers.emplace_back([&work] { bakeProbeSlices(work); });
    bakeProbeSlices(work);
    for (std::thread& worker : workers) worker.join();
    // 8.–9. A stop drops the probes; else fill, blur and normalise.
    if (stop != nullptr && stop->load()) return {};
    detail::smoothProbes(probes, grid);
    BounceVolume volume;
    volume.origin = grid.origin;
    volume.cell = grid.cell;
    volume.nx = grid.n[0];
    volume.ny = grid.n[1];
    volume.nz = grid.n[2];
    volume.values = detail::normaliseProbes(probes, static_cast<int>(scene.roomBoxes.size()));
    return volume;
}

}  // namespace qor::pathtrace
