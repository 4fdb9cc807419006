/*
 * Runs buildTraceScene on small edits of a box room and checks what reaches the bounce bake. Lamps
 * decide first: a room without a lit lamp is dropped, and with no room left the result is null.
 * Meshes are then filtered by material, and the kept geometry sets the longest ray. Each test
 * therefore puts a lit lamp in the room, even when it is about meshes or colours.
 */
#include "pathtrace/bake_scene.h"

#include <gtest/gtest.h>

#include "bake_fixture.h"

namespace qor::pathtrace {
namespace {

TEST(BakeScene, KeepsOnlyRoomsWithLitLamps)
{
    scene::Scene s = test::boxRoom(4, 3, 2.7F);
    s.roomBoxes.push_back({{10, 0, 0}, {12, 3, 2}});
    scene::Light dark = test::ceilingLamp({11, 2.9F, 1});
    dark.flux = 0;
    s.lights = {dark};
    // Zero flux makes the lamp dark, so neither room counts as lit.
    EXPECT_EQ(buildTraceScene(s, {}), nullptr);
    s.lights.push_back(test::ceilingLamp({2, 2.9F, 1}));
    const auto bake = buildTraceScene(s, {});
    ASSERT_NE(bake, nullptr);
    ASSERT_EQ(bake->roomBoxes.size(), 1u);
    EXPECT_EQ(bake->roomBoxes[0].hi.x, 4.0F);
    ASSERT_EQ(bake->lights.size(), 1u);
    // The power comes from the intensity of 64, not from the flux of 800.
    EXPECT_FLOAT_EQ(bake->lights[0].power.x, 64.0F);
    EXPECT_EQ(bake->lights[0].room, 0);
}

TEST(BakeScene, LampsCountInsideABoxGrownByATenthStrictly)
{
    // The room ends at x = 4 and is grown to 4.1. A lamp exactly on the grown face is outside,
    // while 4.09 and −0.09 are inside.
    for (const auto& [x, in] : {std::pair{4.09F, true}, {4.1F, false}, {-0.09F, true}}) {
        scene::Scene s = test::boxRoom(4, 3, 2.7F);
        s.lights = {test::ceilingLamp({x, 2.0F, 1})};
        EXPECT_EQ(buildTraceScene(s, {}) != nullptr, in) << x;
    }
}

TEST(BakeScene, RectanglesCarryTheirAxisAndArea)
{
    scene::Scene s = test::boxRoom(4, 3, 2.7F);
    scene::Light strip = test::ceilingLamp({2, 2.9F, 1});
    strip.kind = 2;
    // The axis has length 2 on purpose: it must be normalised before it is scaled by the half
    // length, giving 0.5. The zero direction gets the upward default.
    strip.axis = {0, 0, 2};
    strip.halfLength = 0.5F;
    strip.halfWidth = 0.1F;
    strip.color = {1, 0, 0};
    strip.direction = {0, 0, 0};
    s.lights = {strip};
    const auto bake = buildTraceScene(s, {});
    ASSERT_NE(bake, nullptr);
    const BounceLight& l = bake->lights[0];
    // Intensity times the full area, 4 × 0.5 × 0.1 = 0.2, weighted by luminance; pure red
    // contributes 0.2126, so about 2.721.
    EXPECT_FLOAT_EQ(l.power.y, 0.2126F * 64.0F * 4 * 0.5F * 0.1F);
    EXPECT_EQ(l.axis, (V3{0, 0, 0.5F}));
    EXPECT_EQ(l.direction, (V3{0, 1, 0}));
}

TEST(BakeScene, DropsSeeThroughEmissiveAndUnmaterialedMeshes)
{
    scene::Scene s = test::boxRoom(4, 3, 2.7F);
    s.lights = {test::ceilingLamp({2, 2.9F, 1})};
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type. The cases are alpha just below 1, a glowing material and no material.
    for (auto change : {+[](scene::Scene& sc) { sc.materials[0].color[3] = 0.98F; },
                        +[](scene::Scene& sc) { sc.materials[0].luminance = 10.0F; },
                        +[](scene::Scene& sc) { sc.meshes[0].material = -1; }}) {
        scene::Scene copy = s;
        change(copy);
        const auto bake = buildTraceScene(copy, {});
        ASSERT_NE(bake, nullptr);
        EXPECT_TRUE(bake->triangles.empty());
        // With no triangles to measure, the ray length falls back to 10; the lit room alone keeps
        // the result from being null.
        EXPECT_EQ(bake->maxDistance, 10.0F);
    }
    // A triangle with an index past the vertices is dropped alone.
    s.meshes[0].indices.insert(s.meshes[0].indices.end(), {0, 1, 99});
    // The mesh has 24 vertices, so index 99 is out of range. The six faces still give two
    // triangles each.
    EXPECT_EQ(buildTraceScene(s, {})->triangles.size(), 12u);
}

TEST(BakeScene, AlbedoFallsBackToTheLinearisedBaseColour)
{
    scene::Scene s = test::boxRoom(4, 3, 2.7F);
    s.lights = {test::ceilingLamp({2, 2.9F, 1})};
    s.materials.push_back({});
    s.materials[1].color = {0.5F, 0.5F, 0.5F, 1};
    s.materials[1].doubleSided = true;
    // The list covers material 0 only, and its fourth value is ignored. Material 1 takes its own
    // colour, converted from sRGB to linear: 0.5 becomes about 0.214.
    const auto bake = buildTraceScene(s, {0.1F, 0.2F, 0.3F, 0.9F});
    ASSERT_EQ(bake->materialAlbedo.size(), 2u);
    EXPECT_EQ(bake->materialAlbedo[0], (V3{0.1F, 0.2F, 0.3F}));
    EXPECT_NEAR(bake->materialAlbedo[1].x, 0.21404F, 1e-4);
    EXPECT_EQ(bake->doubleSided, (std::vector<std::uint8_t>{0, 1}));
}

TEST(BakeScene, TheLongestRaySpansEveryVertex)
{
    // Two floor triangles that share their first vertex: the bounds must reach the far corners.
    scene::Scene s = test::boxRoom(4, 3, 2.7F);
    s.lights = {test::ceilingLamp({2, 2.9F, 1})};
    scene::Mesh& m = s.meshes[0];
    m.positions = {0, 0, 0, 0, 0, 6, 8, 0, 6, 8, 0, 0};
    m.indices = {0, 1, 2, 0, 2, 3};
    const auto bake = buildTraceScene(s, {});
    ASSERT_EQ(bake->triangles.size(), 2u);
    // The floor measures 8 by 6, so its diagonal is 10, and the expected length reaches a little
    // past it.
    EXPECT_FLOAT_EQ(bake->maxDistance, 10.5F);
    EXPECT_EQ(bake->triNormals[0], (V3{0, 1, 0}));
}

}  // namespace
}  // namespace qor::pathtrace
