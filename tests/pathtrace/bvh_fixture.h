#pragma once
// Triangle lists for the hierarchy's tests: random soups and single triangles at given places.

#include <random>
#include <vector>

#include "pathtrace/bvh.h"

namespace qor::pathtrace::test {

/// A small triangle of edge size at p, facing +z.
inline TriGeo triangleAt(V3 p, float size = 0.1F) { return {p, {size, 0, 0}, {0, size, 0}}; }

/// n random triangles inside the cube [−extent, extent]³, edges up to edge long.
inline std::vector<TriGeo> randomTriangles(int n, unsigned seed, float extent = 5.0F, float edge = 0.6F)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-extent, extent);
    std::uniform_real_distribution<float> e(-edge, edge);
    std::vector<TriGeo> tris;
    for (int i = 0; i < n; ++i) tris.push_back({{pos(rng), pos(rng), pos(rng)}, {e(rng), e(rng), e(rng)}, {e(rng), e(rng), e(rng)}});
    return tris;
}

/// The nearest hit over every triangle in input order, the queries' reference.
inline bool bruteNearest(const std::vector<TriGeo>& tris, V3 o, V3 d, float tMin, Hit& hit)
{
    bool found = false;
    for (std::size_t i = 0; i < tris.size(); ++i)
        if (triHit(tris[i], o, d, tMin, hit.t, hit.t, hit.u, hit.v)) {
            hit.prim = static_cast<int>(i);
            found = true;
        }
    return found;
}

}  // namespace qor::pathtrace::test
