/*
 * Checks the baked grid of bounced light, both through bakeBounceProbes and through the steps
 * behind it: light emission, probe smoothing, normalising and lamp profiles. Rooms come from
 * litRoom or roomWithBlock, which turn a box scene into a BakeScene; a bake empties that scene's
 * triangle list, so the tests build a new one for each bake. The results are factors relative to a
 * room's mean, stored direction by direction, and 1.0 is the neutral value.
 */
#include "pathtrace/bounce_bake.h"

#include <gtest/gtest.h>

#include "bake_fixture.h"
#include "pathtrace/bounce_probes.h"

namespace qor::pathtrace {
namespace {

// Lamps split the length x evenly, 0.1 below the ceiling: three lamps in a 4 m room hang at x = 1,
// 2 and 3.
std::unique_ptr<BakeScene> litRoom(float x, float y, float z, int lamps = 1)
{
    scene::Scene s = test::boxRoom(x, y, z);
    for (int k = 0; k < lamps; ++k)
        s.lights.push_back(test::ceilingLamp({x * (k + 1.0F) / (lamps + 1.0F), y - 0.1F, z / 2}));
    return buildTraceScene(s, {});
}

TEST(BounceBake, GridCoversTheLitRoomsWithCellsOfTheirVolume)
{
    // An axis has as many cells as cover its length, plus one probe: 2.7 / 0.2 = 13.5 gives 14
    // cells and 15 probes, and 0.1 / 0.2 gives 1 and 2.
    const struct {
        float x, y, z, cell;
        int nx, ny, nz;
    } cases[] = {{4, 3, 2.7F, 0.2F, 21, 16, 15}, {60, 40, 3, 1.0627F, 58, 39, 4}, {0.1F, 0.1F, 0.1F, 0.2F, 2, 2, 2}};
    for (const auto& c : cases) {
        auto bake = litRoom(c.x, c.y, c.z);
        const BounceVolume v = bakeBounceProbes(*bake, nullptr, 2);
        EXPECT_NEAR(v.cell, c.cell, 1e-4) << c.x;
        EXPECT_EQ(v.nx, c.nx) << c.x;
        EXPECT_EQ(v.ny, c.ny) << c.x;
        EXPECT_EQ(v.nz, c.nz) << c.x;
        // Six directions of three channels make 18 floats per probe.
        EXPECT_EQ(v.values.size(), static_cast<std::size_t>(18 * v.nx * v.ny * v.nz));
        for (float f : v.values) ASSERT_TRUE(f >= 0.0F && f <= 4.0F);
    }
    auto bake = litRoom(4, 3, 2.7F);
    const BounceVolume v = bakeBounceProbes(*bake, nullptr, 1);
    // 14 cells of 0.2 span 2.8 over a depth of 2.7; the excess of 0.1 is split between both ends.
    // 4 / 0.2 fits, so x starts at 0.
    EXPECT_NEAR(v.origin.z, -0.05F, 1e-5);
    EXPECT_NEAR(v.origin.x, 0.0F, 1e-5);
    EXPECT_TRUE(bake->triangles.empty());
    EXPECT_FALSE(bake->bvh.nodes.empty());
}

TEST(BounceBake, UnusableScenesAndStopsGiveTheEmptyVolume)
{
    BakeScene empty;
    EXPECT_EQ(bakeBounceProbes(empty, nullptr, 1).nx, 0);
    auto bake = litRoom(4, 3, 2.7F);
    const std::atomic<bool> stop{true};
    const BounceVolume v = bakeBounceProbes(*bake, &stop, 3);
    EXPECT_EQ(v.nx, 0);
    EXPECT_TRUE(v.values.empty());
    EXPECT_EQ(v.cell, 0.25F);
}

TEST(BounceBake, LampsShareAThousandRaysBetweenThirtyTwoAndTwoHundredFiftySix)
{
    // 1000 rays over 3 lamps would be 333 each, cut to 256; over 50 lamps 20 each, raised to 32.
    for (const auto& [lamps, each] : {std::pair{1, 256}, {3, 256}, {50, 32}}) {
        auto bake = litRoom(4, 3, 2.7F, lamps);
        // emitVpls is called without the bake around it, so the hierarchy its rays need is built
        // here first.
        bake->bvh.build(bake->triangles);
        // Inside a closed room every ray meets a face: one light per ray.
        EXPECT_EQ(detail::emitVpls(*bake).size(), static_cast<std::size_t>(lamps * each)) << lamps;
    }
}

TEST(BounceBake, FactorsFollowTheLightAndTheThreadCountChangesNothing)
{
    auto one = litRoom(4, 3, 2.7F);
    auto three = litRoom(4, 3, 2.7F);
    const BounceVolume a = bakeBounceProbes(*one, nullptr, 1);
    const BounceVolume b = bakeBounceProbes(*three, nullptr, 3);
    EXPECT_EQ(a.values, b.values);
    // Near the floor under a lamp close to the ceiling most bounced light comes from the ceiling
    // around the lamp; the floor is seen at grazing angles.
    const int N = a.nx * a.ny * a.nz;
    // x runs fastest, then y, then z. In the 21 × 16 × 15 grid this is probe (10, 1, 7), index 10
    // + 21 * (1 + 16 * 7) = 2383; direction d adds d * N.
    const int i = a.nx / 2 + a.nx * (1 + a.ny * (a.nz / 2));
    const float up = a.values[static_cast<std::size_t>((2 * N + i) * 3)];
    const float down = a.values[static_cast<std::size_t>((3 * N + i) * 3)];
    EXPECT_GT(up, down);
    EXPECT_GT(up, 1.0F);
}

TEST(BounceBake, ProbesInsideOneSidedWallsAreFilledFromTheirRoom)
{
    detail::ProbeGrid g;
    g.n[0] = 4;
    g.n[1] = g.n[2] = 1;
    std::vector<detail::BounceProbe> probes(4);
    for (auto& p : probes) p.room = 0;
    probes[0].valid = 1;
    probes[0].irradiance.fill({2, 2, 2});
    // Probe 3 belongs to no room, so it stays invalid although its neighbour gets filled; probe 2
    // is reached from two cells away, where the only measured probe lies.
    probes[3].room = -1;
    detail::smoothProbes(probes, g);
    EXPECT_EQ(probes[1].valid, 1);
    EXPECT_EQ(probes[2].valid, 1);
    EXPECT_EQ(probes[3].valid, 0);
    const std::vector<float> values = detail::normaliseProbes(probes, 1);
    for (float f : values) EXPECT_FLOAT_EQ(f, 1.0F);  // one light level everywhere: factor 1
    // A room whose mean is 0 keeps 1.0 in every factor.
    for (auto& p : probes) p.irradiance.fill({0, 0, 0});
    for (float f : detail::normaliseProbes(probes, 1)) EXPECT_EQ(f, 1.0F);
}

TEST(BounceBake, ConesAndProfilesOfTheLampTypes)
{
    BounceLight spot;
    EXPECT_EQ(detail::lightConeCos(spot), -1.0F);
    spot.profile.assign(181, 0.0F);
    // One entry per degree, 1.0 falling to 0.25 at 30° and zero beyond, so the cone closes at 31°.
    for (int k = 0; k <= 30; ++k) spot.profile[static_cast<std::size_t>(k)] = 1.0F - k / 40.0F;
    EXPECT_NEAR(detail::lightConeCos(spot), std::cos(31 * kPi / 180), 1e-5);
    // 10.6° takes the nearest entry, 11, for 0.725; interpolation would give 0.735.
    EXPECT_FLOAT_EQ(detail::lightProfileWeight(spot, std::cos(10.6F * kPi / 180)), 1.0F - 11 / 40.0F);
    BounceLight rect;
    rect.type = 2;
    EXPECT_EQ(detail::lightConeCos(rect), 0.0F);
    EXPECT_EQ(detail::lightProfileWeight(rect, -0.5F), 0.0F);
    BounceLight sphere;
    sphere.type = 1;
    EXPECT_EQ(detail::lightProfileWeight(sphere, -0.5F), 1.0F);
}

}  // namespace
}  // namespace qor::pathtrace

namespace qor::pathtrace {
namespace {

// A room of 4 × 3 × 4 m with a solid block of 2.4 m in its middle, its faces turned outwards.
std::unique_ptr<BakeScene> roomWithBlock(bool doubleSided)
{
    scene::Scene s = test::boxRoom(4, 3, 4);
    scene::Mesh block;
    block.material = 1;
    const float a = 0.8F;
    const float b = 3.2F;
    const float h = 2.6F;
    test::addSceneQuad(block, {a, h, a}, {a, h, b}, {b, h, b}, {b, h, a});        // top, up
    test::addSceneQuad(block, {a, 0.2F, a}, {b, 0.2F, a}, {b, 0.2F, b}, {a, 0.2F, b});  // bottom, down
    test::addSceneQuad(block, {a, 0.2F, a}, {a, 0.2F, b}, {a, h, b}, {a, h, a});  // −x
    test::addSceneQuad(block, {b, 0.2F, a}, {b, h, a}, {b, h, b}, {b, 0.2F, b});  // +x
    test::addSceneQuad(block, {a, 0.2F, a}, {a, h, a}, {b, h, a}, {b, 0.2F, a});  // −z
    test::addSceneQuad(block, {a, 0.2F, b}, {b, 0.2F, b}, {b, h, b}, {a, h, b});  // +z
    s.meshes.push_back(block);
    // The block's index 1 means this copy only if boxRoom brings a single material; changing the
    // copy leaves the room's own faces as they were.
    s.materials.push_back(s.materials[0]);
    s.materials[1].doubleSided = doubleSided;
    s.lights = {test::ceilingLamp({0.4F, 2.9F, 0.4F})};
    return buildTraceScene(s, {});
}

TEST(BounceBake, ProbesDeepInsideOneSidedSolidsStayNeutral)
{
    auto oneSided = roomWithBlock(false);
    const BounceVolume v = bakeBounceProbes(*oneSided, nullptr, 2);
    ASSERT_NEAR(v.cell, 0.2F, 1e-5);
    const int N = v.nx * v.ny * v.nz;
    // The block's centre lies six cells from its faces, beyond the three cells that filling reaches.
    const int centre = v.nx / 2 + v.nx * (v.ny / 2 + v.ny * (v.nz / 2));
    for (int d = 0; d < 6; ++d)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(v.values[static_cast<std::size_t>((d * N + centre) * 3 + c)], 1.0F);
    // Double-sided faces never make a probe invalid: the enclosed probe is measured (and sees nothing).
    auto twoSided = roomWithBlock(true);
    const BounceVolume w = bakeBounceProbes(*twoSided, nullptr, 2);
    // 0 tells a measured dark probe from an unmeasured one, which would hold the neutral 1.0.
    EXPECT_EQ(w.values[static_cast<std::size_t>(centre * 3)], 0.0F);
}

}  // namespace
}  // namespace qor::pathtrace
