/*
 * Builds rooms with lamps through addRoomLights, looks up the resulting meshes by name and
 * measures them. Fixture sizes go in as millimetres and come out as metres, with the ceiling at
 * 2.7 m and plan y turned into scene −z. buildOne makes the scene for a single lamp, and
 * radialRange measures round parts about that lamp's vertical axis. The shape functions and
 * nearestWallOffset, which the lamp models need for their parts and brackets, are also called
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/light_fixture.h"
#include "scene/light/lamp_geometry.h"
#include "scene/light/room_lights.h"
#include "scene/scene_fixture.h"

namespace qor::scene {
namespace {

using geom::Vec3;
using model::LightKind;
using test::extent;
using test::fixture;
using test::lightRoom;
using test::meshNamed;
using test::span;
using test::strip;

// Works on a copy of the room and replaces its lights, so the lamp under test is light 0 and the
// tests can read scene.lights[0].
Scene buildOne(const model::Light& light, const model::Room& room = lightRoom())
{
    model::Room r = room;
    r.lights = {light};
    Scene scene;
    addRoomLights(r, {}, scene, {});
    return scene;
}

/// Smallest and largest distance of the mesh's vertices from the vertical axis through (x, z).
std::pair<double, double> radialRange(const Mesh& mesh, double x, double z)
{
    // Starts from an impossible range: a mesh without vertices returns {1e9, 0}, which fails the
    // callers' checks.
    double lo = 1e9, hi = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); i += 3) {
        const double r = std::hypot(mesh.positions[i] - x, mesh.positions[i + 2] - z);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    return {lo, hi};
}

TEST(LampGeometry, TrianglesFaceTheirNormals)
{
    Mesh mesh;
    const Vec3 up{0, 1, 0};
    addTriangle(mesh, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, up, up, up);  // clockwise seen from above
    ASSERT_EQ(mesh.indices.size(), 3U);
    const Vec3 a{mesh.positions[0], mesh.positions[1], mesh.positions[2]};
    const Vec3 b{mesh.positions[3], mesh.positions[4], mesh.positions[5]};
    const Vec3 c{mesh.positions[6], mesh.positions[7], mesh.positions[8]};
    // For the points as passed in, (1, 0, 0) × (0, 0, 1) = (0, −1, 0) points against the normal.
    // The product is positive only if addTriangle stored them in the opposite order.
    EXPECT_GT(dot(cross(b - a, c - a), up), 0.0);
    EXPECT_EQ(mesh.uvs.size(), 6U);
    EXPECT_TRUE(mesh.tangents.empty());
}

TEST(LampGeometry, ShapesAndTheirCounts)
{
    Mesh disc, ring, sphere, box, cone;
    addDisc(disc, {}, {0, -1, 0}, 0, 1, 40);
    addDisc(ring, {}, {0, -1, 0}, 0.5, 1, 40);
    addSphere(sphere, {}, 2, 20);
    addBox(box, {}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, 2, 3);
    addFrustum(cone, {0, 0, 0}, 1, {0, 1, 0}, 0, false, 8);
    // With inner radius 0 a disc needs one triangle per segment, a ring needs two. The cone keeps
    // six indices per segment although its upper radius is 0.
    EXPECT_EQ(disc.indices.size(), 40U * 3);
    EXPECT_EQ(ring.indices.size(), 40U * 6);
    EXPECT_EQ(sphere.indices.size(), 10U * 20 * 6);
    EXPECT_EQ(box.indices.size(), 36U);
    EXPECT_EQ(cone.indices.size(), 8U * 6);
    // The last three arguments of addBox are half sizes, so 1, 2 and 3 give spans of 2, 4 and 6.
    EXPECT_NEAR(span(box, 0), 2, 1e-6);
    EXPECT_NEAR(span(box, 1), 4, 1e-6);
    EXPECT_NEAR(span(box, 2), 6, 1e-6);
    EXPECT_NEAR(span(sphere, 1), 4, 1e-6);
    // The sphere is centred on the origin, so each coordinate must be the radius 2 times the
    // matching part of the unit normal.
    for (std::size_t i = 0; i < sphere.positions.size(); ++i)
        EXPECT_NEAR(sphere.positions[i], 2 * sphere.normals[i], 1e-5);
    // A cone's side normals lean up by the slope: radius 1 over height 1 gives 45°.
    EXPECT_NEAR(cone.normals[1], std::sqrt(0.5), 1e-5);
    // The flag before the segment count turns the side normals inwards: same slope, opposite sign.
    Mesh inward;
    addFrustum(inward, {0, 0, 0}, 1, {0, 1, 0}, 0, true, 8);
    EXPECT_NEAR(inward.normals[1], -std::sqrt(0.5), 1e-5);
}

TEST(LampModels, SpotTrimOfASizeZeroSpotIsThatOfTwenty)
{
    model::Light spot = fixture("s", LightKind::Spot);
    // Size is a diameter in millimetres. Zero is replaced by 20, which makes R = 10 mm in the
    // numbers below.
    spot.size = 0;
    const Scene scene = buildOne(spot);
    const Mesh* trim = meshNamed(scene, "Lamp s · рамка");
    ASSERT_NE(trim, nullptr);
    // The flat ring runs from the emitter radius 8 mm to R + 8 = 18 mm; the bevel ends at 16 mm.
    const auto [lo, hi] = radialRange(*trim, 1.0, -0.5);
    EXPECT_NEAR(lo, 0.008, 1e-6);
    EXPECT_NEAR(hi, 0.018, 1e-6);
    EXPECT_NEAR(extent(*trim, 1).first, 2.7 - 0.0035, 1e-6);
    const Mesh* glow = meshNamed(scene, "Lamp s · свечение");
    ASSERT_NE(glow, nullptr);
    const Material& m = test::materialOf(scene, *glow);
    // The material's light field is an index into scene.lights and ties the glow to the lamp that
    // feeds it.
    EXPECT_EQ(m.light, 0);
    EXPECT_FALSE(m.doubleSided);
    EXPECT_EQ(m.emission, scene.lights[0].color);
    // The luminance is candela divided by the area of the 8 mm disc, so it has to follow both the
    // intensity and the radius drawn.
    EXPECT_FLOAT_EQ(m.luminance, static_cast<float>(scene.lights[0].intensity / (std::numbers::pi * 0.008 * 0.008)));
    EXPECT_TRUE(test::materialOf(scene, *trim).doubleSided);
}

TEST(LampModels, SurfaceLightHousingIsCapped)
{
    model::Light surface = fixture("f", LightKind::Surface);
    surface.size = 300;
    const Scene scene = buildOne(surface);
    const Mesh* body = meshNamed(scene, "Lamp f · корпус");
    ASSERT_NE(body, nullptr);
    // A lamp 300 mm wide still gets a housing only 80 mm high. The housing's smallest radius
    // equals the glow's largest, 144 mm, so the two meet without a ring-shaped gap. The glow lies
    // 81.5 mm below the ceiling, 1.5 mm more than the housing is high.
    EXPECT_NEAR(span(*body, 1), 0.080, 1e-6);
    EXPECT_NEAR(radialRange(*body, 1.0, -0.5).first, 0.144, 1e-6);
    const Mesh* glow = meshNamed(scene, "Lamp f · свечение");
    ASSERT_NE(glow, nullptr);
    EXPECT_NEAR(radialRange(*glow, 1.0, -0.5).second, 0.144, 1e-6);
    EXPECT_NEAR(extent(*glow, 1).first, 2.7 - 0.0815, 1e-6);
}

TEST(LampModels, PendantSizes)
{
    model::Light small = fixture("p", LightKind::Pendant);
    small.size = 60;
    small.z = 1000;
    const Scene scene = buildOne(small);
    const Mesh* shade = meshNamed(scene, "Lamp p · плафон");
    ASSERT_NE(shade, nullptr);
    // Half of 60 mm would be 30 mm, but the shade does not get that small and keeps a radius of 40
    // mm.
    EXPECT_NEAR(radialRange(*shade, 1.0, -0.5).second, 0.040, 1e-6);
    EXPECT_NEAR(span(*shade, 1), 0.044, 1e-6);
    const Mesh* bulb = meshNamed(scene, "Lamp p · лампа");
    ASSERT_NE(bulb, nullptr);
    EXPECT_NEAR(span(*bulb, 1), 0.040, 1e-6);
    const Material& glow = test::materialOf(scene, *bulb);
    // The flux spread over 4π steradians gives candela, and dividing by the bulb's apparent disc,
    // π × 0.02², gives the luminance: 1000 / 0.01579 ≈ 63326. The bulb radius of 20 mm is half the
    // span checked above.
    EXPECT_NEAR(glow.luminance, 1000 / (4 * std::numbers::pi * std::numbers::pi * 0.02 * 0.02), 1);
    const Mesh* cord = meshNamed(scene, "Lamp p · подвес");
    ASSERT_NE(cord, nullptr);
    EXPECT_NEAR(extent(*cord, 1).second, 2.7, 1e-6);
    // The lamp hangs 1000 mm below the ceiling, at 1.7 m. The cord ends on top of the 44 mm shade
    // and does not run on into it.
    EXPECT_NEAR(extent(*cord, 1).first, 1.7 + 0.044, 1e-6);
    EXPECT_NE(meshNamed(scene, "Lamp p · плафон внутри"), nullptr);

    model::Light big = small;
    big.size = 500;
    const Scene large = buildOne(big);
    // The bulb grows far less than the lamp: 40 mm across at size 60, 90 mm at size 500.
    EXPECT_NEAR(span(*meshNamed(large, "Lamp p · лампа"), 1), 0.090, 1e-6);
}

TEST(LampModels, MirrorBarAndDiffuser)
{
    model::Light mirror = fixture("m", LightKind::Mirror);
    mirror.size = 800;
    mirror.rotation = 90;  // faces plan +y: the bar runs along scene x
    const Scene scene = buildOne(mirror);
    const Mesh* bar = meshNamed(scene, "Lamp m · корпус");
    const Mesh* diffuser = meshNamed(scene, "Lamp m · рассеиватель");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(diffuser, nullptr);
    EXPECT_NEAR(span(*bar, 0), 0.800, 1e-6);
    // The diffuser stops 10 mm short of the bar at either end.
    EXPECT_NEAR(span(*diffuser, 0), 0.780, 1e-6);
    const double dy = span(*diffuser, 1), dz = span(*diffuser, 2);
    // The diffuser may be tilted about the bar, so neither span alone shows its width. The y and z
    // spans are the legs of a right triangle whose hypotenuse is the 18 mm width.
    EXPECT_NEAR(std::hypot(dy, dz), 0.018, 1e-6);
    // Here the light's intensity is used as the luminance directly, while the spot and the pendant
    // divide theirs by an area.
    EXPECT_FLOAT_EQ(test::materialOf(scene, *diffuser).luminance, scene.lights[0].intensity);
    EXPECT_EQ(test::materialOf(scene, *bar).metallic, 1.0F);
}

TEST(LampModels, SconceGlobeAndArm)
{
    model::Light sconce = fixture("w", LightKind::Sconce);
    sconce.size = 600;  // globe radius capped at 200 mm
    sconce.fromCeiling = false;
    sconce.z = 1500;
    const Scene scene = buildOne(sconce);
    const Mesh* globe = meshNamed(scene, "Lamp w · плафон");
    const Mesh* base = meshNamed(scene, "Lamp w · основание");
    ASSERT_NE(globe, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_NEAR(span(*globe, 1), 0.400, 1e-6);
    EXPECT_NEAR(extent(*globe, 0).first, 1.0 + 0.045, 1e-6);
    EXPECT_NEAR(span(*base, 1), 0.140, 1e-6);
    // The globe starts 45 mm from the mounting point and has a radius of 200 mm, which puts its
    // centre at 245 mm. The arm, part of the base mesh, ends 180 mm before the centre and so
    // reaches 20 mm into the globe, leaving no gap.
    EXPECT_NEAR(extent(*base, 0).second, 1.0 + 0.245 - 0.18, 1e-6);
}

TEST(LampModels, HangingStripCablesAndProfileDepth)
{
    // A profile is 80 mm deep unless less room is left above the strip: at 50 mm below the ceiling
    // it is 50 mm deep and touches it. The bare board stays 1.5 mm thick. At 50 mm neither form
    // gets cables, even though the bare board does leave a gap.
    const struct {
        double below;
        bool profile;
        double depth;
        bool cables;
    } cases[] = {{300, true, 0.080, true}, {300, false, 0.0015, true}, {50, true, 0.050, false}, {50, false, 0.0015, false}};
    for (const auto& c : cases) {
        model::Light s = strip("s", {{1000, 800}, {2000, 800}}, c.below);
        s.profile = c.profile;
        const Scene scene = buildOne(s);
        const Mesh* board = meshNamed(scene, c.profile ? "Lamp s · участок 1 · профиль" : "Lamp s · участок 1 · плата");
        ASSERT_NE(board, nullptr) << c.below;
        EXPECT_NEAR(span(*board, 1), c.depth, 1e-6) << c.below;
        const Mesh* cables = meshNamed(scene, "Lamp s · участок 1 · трос");
        EXPECT_EQ(cables != nullptr, c.cables) << c.below;
        if (cables) {
            // The luminous face hangs at 2.7 − 0.3 = 2.4 m and the board rises from there. The
            // cables start at its back, at 2.48 m with a profile and 2.4015 m without.
            EXPECT_NEAR(extent(*cables, 1).first, 2.4 + c.depth, 1e-6);
            EXPECT_NEAR(extent(*cables, 1).second, 2.7, 1e-6);
            // Two cables, each a tube of 8 sides with two triangles per side.
            EXPECT_EQ(cables->indices.size(), 2U * 8 * 6);
        }
        EXPECT_EQ(meshNamed(scene, "Lamp s · участок 1 · уголок"), nullptr);
    }
}

TEST(LampModels, StripBesideAWallGetsABracket)
{
    // 20 mm in front of the wall y = 0, hanging 300 mm below the ceiling.
    model::Light down = strip("s", {{1000, 20}, {2000, 20}}, 300);
    down.profile = false;
    const Scene angle = buildOne(down);
    const Mesh* bracket = meshNamed(angle, "Lamp s · участок 1 · уголок");
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->indices.size(), 72U);  // two flanges
    // The bracket replaces the cables, which a strip hanging this far down would otherwise get.
    EXPECT_EQ(meshNamed(angle, "Lamp s · участок 1 · трос"), nullptr);
    // The wall flange ends at the wall plane z = −y = 0; the other flange runs 0.75 mm into its corner.
    EXPECT_NEAR(extent(*bracket, 2).second, 0.00075, 1e-6);

    model::Light away = down;
    away.tilt = 90;  // edge azimuth 0, +90: faces plan +y, away from the wall
    const Scene spacer = buildOne(away);
    const Mesh* block = meshNamed(spacer, "Lamp s · участок 1 · уголок");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->indices.size(), 36U);
    // The spacer fills the gap from the board's back to the wall, not beyond it.
    EXPECT_NEAR(extent(*block, 2).second, 0.0, 1e-6);
    // Of the 20 mm to the wall the board takes 1.5 mm, which leaves 18.5 mm for the spacer.
    EXPECT_NEAR(extent(*block, 2).first, -0.0185, 1e-6);
    model::Light profiled = away;
    profiled.profile = true;
    const Scene profiledScene = buildOne(profiled);
    const Mesh* deep = meshNamed(profiledScene, "Lamp s · участок 1 · уголок");
    ASSERT_NE(deep, nullptr);
    EXPECT_NEAR(extent(*deep, 2).second, 0.0, 1e-6);
    // With a profile the spacer is 12 mm deep, so 8 mm of the 20 are left to the profile.
    EXPECT_NEAR(extent(*deep, 2).first, -0.012, 1e-6);

    model::Light facing = down;
    facing.tilt = 90;
    facing.rotation = 180;  // faces the wall: no bracket
    EXPECT_EQ(meshNamed(buildOne(facing), "Lamp s · участок 1 · уголок"), nullptr);
}

TEST(LampModels, NearestWallOffset)
{
    const model::Room room = lightRoom();
    // The result is a plan vector in millimetres from the strip to the wall. A zero vector means
    // that no parallel wall is close enough.
    const geom::Vec2 near = nearestWallOffset(room, {1000, 20}, {2000, 20});
    EXPECT_NEAR(near.x, 0, 1e-9);
    EXPECT_NEAR(near.y, -20, 1e-9);
    EXPECT_EQ(nearestWallOffset(room, {1000, 70}, {2000, 70}), geom::Vec2{});  // 60 mm or more
    EXPECT_EQ(nearestWallOffset(room, {1000, 20}, {1020, 50}), geom::Vec2{});  // not parallel
    EXPECT_NEAR(nearestWallOffset(room, {2990, 500}, {2990, 1500}).x, 10, 1e-9);
}

TEST(LampModels, PartsAreDoubleSidedAndGlowsAreNot)
{
    model::Room room = lightRoom();
    room.lights = {fixture("a", LightKind::Spot), fixture("b", LightKind::Surface), fixture("c", LightKind::Pendant),
                   fixture("d", LightKind::Sconce), fixture("e", LightKind::Mirror), strip("f", {{0, 500}, {900, 500}}, 300)};
    Scene scene;
    addRoomLights(room, {}, scene, {});
    ASSERT_FALSE(scene.meshes.empty());
    int glows = 0;
    for (const Mesh& mesh : scene.meshes) {
        const Material& m = test::materialOf(scene, mesh);
        EXPECT_EQ(m.name, mesh.name);
        EXPECT_EQ(m.doubleSided, m.light < 0) << m.name;
        // Equal counts mean that no vertex is shared: each triangle has three of its own.
        EXPECT_EQ(mesh.positions.size() / 3, mesh.indices.size()) << m.name;
        glows += m.light >= 0;
    }
    // One glow for each of the six lamps; the strip counts once because it has a single segment.
    EXPECT_EQ(glows, 6);
}

}  // namespace
}  // namespace qor::scene
