// The hierarchy's queries held against Embree over the reference bathroom's triangles.

#include <gtest/gtest.h>

#ifndef QOR_NO_EMBREE

#include <cmath>
#include <random>

#include "bathroom_trace.h"
#include "embree_reference.h"

namespace qor::pathtrace {
namespace {

// Sends the same random rays through both structures and compares hit or miss, occlusion and
// distance. The fixed seed makes a failing ray number repeatable.
TEST(EmbreeCheck, RandomRaysOverTheBathroomHitWhatEmbreeHits)
{
    const std::vector<TriGeo> tris = test::sceneTriangles(test::bathroomWithLamp());
    ASSERT_GT(tris.size(), 1000u);
    Bvh bvh;
    bvh.build(tris);
    const test::EmbreeReference embree(tris);
    Box bounds;
    // Only first corners are counted, which is enough to spread the ray origins through the room.
    for (const TriGeo& t : tris) bounds.grow(t.p0);
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> u(0.0F, 1.0F);
    int hits = 0;
    int tieMismatch = 0;
    const int rays = 20000;
    for (int r = 0; r < rays; ++r) {
        const V3 o{bounds.lo.x + u(rng) * (bounds.hi.x - bounds.lo.x), bounds.lo.y + u(rng) * (bounds.hi.y - bounds.lo.y),
                   bounds.lo.z + u(rng) * (bounds.hi.z - bounds.lo.z)};
        const V3 d = safeNormalize({u(rng) - 0.5F, u(rng) - 0.5F, u(rng) - 0.5F});
        // Even rays are practically unbounded; odd ones end at 0.5, which tests that hits beyond
        // the limit are ignored.
        const float tMax = r % 2 == 0 ? 1e30F : 0.5F;
        Hit ours;
        // The record's t carries the far limit in and the hit distance out, so it must be set
        // before each query.
        ours.t = tMax;
        Hit ref;
        ref.t = tMax;
        const bool a = bvh.intersect(o, d, 1e-4F, ours);
        const bool b = embree.intersect(o, d, 1e-4F, ref);
        ASSERT_EQ(a, b) << r;
        EXPECT_EQ(bvh.occluded(o, d, 1e-4F, tMax), embree.occluded(o, d, 1e-4F, tMax)) << r;
        if (!a) continue;
        ++hits;
        EXPECT_NEAR(ours.t, ref.t, 1e-5F * ref.t) << r;
        if (ours.prim != ref.prim) {
            // Only exact ties may differ: both triangles must be hit at the same distance.
            float t = 0;
            float uu = 0;
            float vv = 0;
            ASSERT_TRUE(triHit(tris[static_cast<std::size_t>(ref.prim)], o, d, 1e-4F, 1e30F, t, uu, vv)) << r;
            EXPECT_NEAR(t, ours.t, 1e-5F * ours.t) << r;
            ++tieMismatch;
        }
    }
    // Guards against an empty comparison: at least a quarter of the rays must hit something.
    EXPECT_GT(hits, rays / 4);
    // Ties must stay under 200 of the 20000 rays.
    EXPECT_LT(tieMismatch, rays / 100);
}

}  // namespace
}  // namespace qor::pathtrace

#else

// Without Embree the suite fails with an instruction instead of quietly passing with no comparison
// made.
TEST(EmbreeCheck, NeedsEmbree)
{
    FAIL() << "Embree 3 (libembree-dev) was not found when the build was configured: install it with "
              "scripts/install-deps and configure again";
}

#endif
