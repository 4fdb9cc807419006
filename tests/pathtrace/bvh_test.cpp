/*
 * Tests the triangle hierarchy from two sides: expectSound walks the node and triangle arrays
 * after build, and the queries are compared with bruteNearest, which tries every triangle. build
 * reorders the triangles into leaf order, and primIndex leads from a leaf slot back to the input
 * index, which is also what a hit reports. In intersect hit.t is input as well as output: it holds
 * the distance limit before the call and the nearest distance after a hit. The last test sets the
 * paired box test against the single one.
 */
#include <gtest/gtest.h>

#include <random>

#include "bvh_fixture.h"

namespace qor::pathtrace {
namespace {

using test::randomTriangles;
using test::triangleAt;

// Every structural promise of the hierarchy: children adjacent, boxes bounding, leaves 1..8 and
// each triangle in exactly one leaf, at most 2n − 1 nodes.
void expectSound(const Bvh& bvh, const std::vector<TriGeo>& input)
{
    // A binary tree with at most n leaves has at most 2n − 1 nodes. The input must not be empty: 2
    // * 0 − 1 wraps round to a huge size_t and the check would pass anything.
    ASSERT_LE(bvh.nodes.size(), 2 * input.size() - 1);
    ASSERT_EQ(bvh.tris.size(), input.size());
    std::vector<int> seen(input.size(), 0);
    for (const BvhNode& node : bvh.nodes) {
        // A count of 0 marks an inner node, whose leftFirst is its first child with the second
        // right after it; in a leaf leftFirst is the first triangle slot.
        if (node.count == 0) {
            ASSERT_LT(node.leftFirst + 1, bvh.nodes.size());
            continue;
        }
        EXPECT_GE(node.count, 1u);
        EXPECT_LE(node.count, 8u);
        for (std::uint32_t k = node.leftFirst; k < node.leftFirst + node.count; ++k) {
            ++seen[bvh.primIndex[k]];
            const TriGeo& t = bvh.tris[k];
            for (V3 p : {t.p0, t.p0 + t.e1, t.p0 + t.e2})
                for (int a = 0; a < 3; ++a) {
                    // No tolerance: a box smaller than its vertices by one rounding step could
                    // make a ray miss the triangle.
                    EXPECT_GE(p[a], node.bmin[a]);
                    EXPECT_LE(p[a], node.bmax[a]);
                }
        }
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
        EXPECT_EQ(seen[i], 1) << i;
        EXPECT_EQ(bvh.tris[i].p0, input[bvh.primIndex[i]].p0);
    }
}

TEST(Bvh, EmptyInputHasNoNodesAndNoHits)
{
    Bvh bvh;
    bvh.build(randomTriangles(5, 1));
    bvh.build({});
    EXPECT_TRUE(bvh.nodes.empty());
    EXPECT_TRUE(bvh.tris.empty());
    Hit hit;
    EXPECT_FALSE(bvh.intersect({0, 0, -5}, {0, 0, 1}, 0, hit));
    EXPECT_FALSE(bvh.occluded({0, 0, -5}, {0, 0, 1}, 0, 1e30F));
}

TEST(Bvh, SmallInputsStayOneLeafUnlessASplitIsCheaper)
{
    for (int n : {1, 2}) {
        Bvh bvh;
        bvh.build(randomTriangles(n, 3));
        ASSERT_EQ(bvh.nodes.size(), 1u);
        EXPECT_EQ(bvh.nodes[0].count, static_cast<unsigned>(n));
    }
    // Eight copies of one triangle: one leaf. Two far-apart clusters of four: split.
    Bvh bvh;
    bvh.build(std::vector<TriGeo>(8, triangleAt({0, 0, 0})));
    EXPECT_EQ(bvh.nodes.size(), 1u);
    std::vector<TriGeo> apart;
    for (int i = 0; i < 8; ++i) apart.push_back(triangleAt({i < 4 ? 0.0F : 100.0F, 0, 0}));
    bvh.build(apart);
    // Eight triangles would fit one leaf, so the split comes from its lower cost alone; the root
    // is node 0 and its leaves are 1 and 2.
    ASSERT_EQ(bvh.nodes.size(), 3u);
    EXPECT_EQ(bvh.nodes[1].count, 4u);
    EXPECT_EQ(bvh.nodes[2].count, 4u);
    expectSound(bvh, apart);
}

TEST(Bvh, CoincidentCentroidsAreSplitByIndexHalves)
{
    // Equal centroids offer no plane to split at, and 20 triangles exceed the leaf limit of 8.
    const std::vector<TriGeo> copies(20, triangleAt({1, 2, 3}));
    Bvh bvh;
    bvh.build(copies);
    expectSound(bvh, copies);
    // 20 → 10 + 10 → 5 + 5 each: seven nodes, leaves of five, indices kept in order.
    EXPECT_EQ(bvh.nodes.size(), 7u);
    for (std::uint32_t k = 0; k < 20; ++k) EXPECT_EQ(bvh.primIndex[k], k);
}

TEST(Bvh, RandomSoupsAreSoundAndAnswerAsEveryTriangleDoes)
{
    const std::vector<TriGeo> input = randomTriangles(3000, 7);
    Bvh bvh;
    bvh.build(input);
    expectSound(bvh, input);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-6.0F, 6.0F);
    for (int r = 0; r < 2000; ++r) {
        const V3 o{u(rng), u(rng), u(rng)};
        // Every fifth ray has a zero component, parallel to box faces.
        V3 d{u(rng), u(rng), u(rng)};
        if (r % 5 == 0) d[r % 3] = 0.0F;
        Hit ref;
        // Both searches start with the same limit of 4, so hits farther away count as misses, just
        // as in the occluded call.
        ref.t = 4.0F;
        const bool any = test::bruteNearest(input, o, d, 0.01F, ref);
        Hit hit;
        hit.t = 4.0F;
        ASSERT_EQ(bvh.intersect(o, d, 0.01F, hit), any) << r;
        EXPECT_EQ(bvh.occluded(o, d, 0.01F, 4.0F), any) << r;
        if (!any) continue;
        EXPECT_FLOAT_EQ(hit.t, ref.t);
        EXPECT_EQ(hit.prim, ref.prim);
    }
}

TEST(Bvh, DistancesAreStrictAndMissesLeaveTheHitAlone)
{
    Bvh bvh;
    bvh.build({triangleAt({-0.05F, -0.05F, 2.0F})});
    Hit hit;
    EXPECT_TRUE(bvh.intersect({0, 0, 0}, {0, 0, 1}, 0, hit));
    EXPECT_FLOAT_EQ(hit.t, 2.0F);
    // The ray passes 0.05 from p0 along an edge of 0.1, hence u = 0.5; v is the same, so it meets
    // the slanted edge itself, which still counts.
    EXPECT_FLOAT_EQ(hit.u, 0.5F);
    EXPECT_EQ(hit.prim, 0);
    // Exactly at tMin or at the current maximum: rejected, the hit untouched.
    Hit at{2.0F, 7, 7, 5};
    // The limit of 2.0 equals the triangle's distance; 7 and 5 are markers that a rejected hit
    // must leave.
    EXPECT_FALSE(bvh.intersect({0, 0, 0}, {0, 0, 1}, 0, at));
    EXPECT_EQ(at.prim, 5);
    EXPECT_EQ(at.u, 7.0F);
    Hit from;
    EXPECT_FALSE(bvh.intersect({0, 0, 0}, {0, 0, 1}, 2.0F, from));
    EXPECT_FALSE(bvh.occluded({0, 0, 0}, {0, 0, 1}, 0, 2.0F));
    EXPECT_TRUE(bvh.occluded({0, 0, 0}, {0, 0, 1}, 0, 2.0001F));
    // A ray in the triangle's plane (det 0) never hits it.
    EXPECT_FALSE(bvh.occluded({-1, 0, 2}, {1, 0, 0}, 0, 1e30F));
    // The unnormalised direction measures in its own length.
    Hit scaled;
    EXPECT_TRUE(bvh.intersect({0, 0, 0}, {0, 0, 4}, 0, scaled));
    EXPECT_FLOAT_EQ(scaled.t, 0.5F);
}

TEST(Bvh, EqualDistancesKeepTheFirstFoundAndPrimIsTheInputIndex)
{
    std::vector<TriGeo> input = randomTriangles(40, 5, 50.0F, 0.2F);
    input.push_back(triangleAt({-0.05F, -0.05F, 3.0F}));
    input.push_back(triangleAt({-0.05F, -0.05F, 3.0F}));
    Bvh bvh;
    bvh.build(input);
    Hit hit;
    ASSERT_TRUE(bvh.intersect({0, 0, 0}, {0, 0, 1}, 0, hit));
    EXPECT_TRUE(hit.prim == 40 || hit.prim == 41);
    std::uint32_t k = 0;
    while (bvh.primIndex[k] != static_cast<std::uint32_t>(hit.prim)) ++k;
    // The leaf-order copy found first is the one reported.
    const std::uint32_t other = bvh.primIndex[k] == 40 ? 41 : 40;
    std::uint32_t j = 0;
    while (bvh.primIndex[j] != other) ++j;
    EXPECT_LT(k, j);
}

TEST(Bvh, ADeepChainStaysWithinTheFixedStack)
{
    // Triangles at doubling distances make a chain far deeper than 64 levels; the queries skip
    // what would overflow and never report a hit that is not there.
    std::vector<TriGeo> chain;
    for (int k = 0; k < 110; ++k) chain.push_back(triangleAt({std::ldexp(1.0F, k), -0.05F, -0.05F}, 0.1F));
    // triangleAt faces +z, edge-on to a ray along x; the new edges turn each one across that ray.
    for (TriGeo& t : chain) t = {t.p0, {0, 0.1F, 0}, {0, 0, 0.1F}};
    Bvh bvh;
    bvh.build(chain);
    Hit hit;
    if (bvh.intersect({-1, 0, 0}, {1, 0, 0}, 0, hit)) {
        ASSERT_GE(hit.prim, 0);
        EXPECT_FLOAT_EQ(hit.t, chain[static_cast<std::size_t>(hit.prim)].p0.x + 1.0F);
    }
    // Only returning matters here; skipped subtrees make either answer possible.
    bvh.occluded({-1, 0, 0}, {1, 0, 0}, 0, 1e38F);
}

TEST(Bvh, InverseDirectionKeepsTheSignOfZero)
{
    const V3 inv = invDir({0.0F, -0.0F, 2.0F});
    // A finite 1e20 in place of infinity keeps a box test from multiplying 0 by infinity, which is
    // NaN.
    EXPECT_EQ(inv.x, 1e20F);
    EXPECT_EQ(inv.y, -1e20F);
    EXPECT_EQ(inv.z, 0.5F);
}

}  // namespace
}  // namespace qor::pathtrace

#include "pathtrace/bvh_pair.h"

namespace qor::pathtrace {
namespace {

TEST(Bvh, PairedBoxTestsAnswerExactlyAsSingleOnes)
{
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> u(-3.0F, 3.0F);
    for (int k = 0; k < 20000; ++k) {
        BvhNode pair[2];
        for (BvhNode& n : pair) {
            const V3 a{u(rng), u(rng), u(rng)};
            const V3 b{u(rng), u(rng), u(rng)};
            n.bmin = vmin(a, b);
            n.bmax = vmax(a, b);
            n.leftFirst = static_cast<std::uint32_t>(k);
            n.count = 3;
        }
        V3 d{u(rng), u(rng), u(rng)};
        // Both signs of zero occur: k = 8 sets +0 on axis 2, k = 12 sets −0 on axis 0.
        if (k % 4 == 0) d[k % 3] = k % 8 == 0 ? 0.0F : -0.0F;
        const V3 o{u(rng), u(rng), u(rng)};
        const V3 inv = invDir(d);
        const float tMax = k % 3 == 0 ? 1e30F : 1.5F;
        float nl = 0;
        float nr = 0;
        bool hl = false;
        bool hr = false;
        detail::boxHitPair(pair, detail::pairRay(o, inv), 0.01F, tMax, hl, nl, hr, nr);
        float sl = 0;
        float sr = 0;
        ASSERT_EQ(hl, boxHit(pair[0], o, inv, 0.01F, tMax, sl)) << k;
        ASSERT_EQ(hr, boxHit(pair[1], o, inv, 0.01F, tMax, sr)) << k;
        // Near distances must match exactly, not only the hit flags, and also on a miss.
        EXPECT_EQ(nl, sl) << k;
        EXPECT_EQ(nr, sr) << k;
    }
}

}  // namespace
}  // namespace qor::pathtrace
