/*
 * Checks how objects whose catalogue asset has a light emitter become scene lights. Plan
 * millimetres with z up turn into metres with y up and plan y as −z. A directed lamp gets a
 * profile and a glow panel mesh of its own, while a 360° lamp becomes a sphere light that
 * brightens materials already in the scene whose glowOwner is the object's id. Those materials
 * must therefore exist before addObjectLights runs. emitterDirection and addGlowPanel are also
 * called directly to check their geometry.
 */
#include "scene/light/object_lights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/light/color_temperature.h"
#include "scene/light/light_profile.h"

namespace qor::scene {
namespace {

using geom::Vec3;

constexpr double kPi = std::numbers::pi;

/// A catalogue with one lamp asset "lamp" of 200 × 100 × 50 mm whose emitter sits at (50, −20, 10).
model::Catalog lampCatalog(double beam = 36, double lumens = 1000)
{
    model::Asset asset;
    asset.id = "lamp";
    asset.name = "Светильник";
    asset.article = "L-1";
    asset.size = {200, 100, 50};
    // No axis, length or photometric file is set, so the lamp shines straight down from a round
    // emitter. Tests that need one of these change their own copy of the catalogue.
    model::LightEmitter e;
    e.lumens = lumens;
    e.kelvin = 2700;
    e.beamDeg = beam;
    e.emitter = {50, -20, 10};
    e.emitterSize = 30;
    asset.light = e;
    model::Catalog catalog;
    catalog.assets["lamp"] = asset;
    return catalog;
}

model::Room roomWith(std::vector<model::Object> objects)
{
    model::Room room;
    room.id = "r";
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.objects = std::move(objects);
    return room;
}

model::Object lampObject(const std::string& id, double rot = 0, bool mirrored = false)
{
    model::Object o;
    o.id = id;
    o.asset = "lamp";
    o.pos = {1000, 500, 2000};
    o.rot = rot;
    o.mirrored = mirrored;
    return o;
}

Scene build(const model::Catalog& catalog, const model::Room& room, const detail::LightContext& context = {})
{
    Scene scene;
    // The origin is not zero, so a light placed without it would miss the expected position.
    addObjectLights(room, {100, 200}, &catalog, scene, context);
    return scene;
}

void expectVec(const Float3& v, Vec3 e, double tol = 1e-6)
{
    EXPECT_NEAR(v[0], e.x, tol);
    EXPECT_NEAR(v[1], e.y, tol);
    EXPECT_NEAR(v[2], e.z, tol);
}

TEST(ObjectLights, SpotWithGlowDisc)
{
    const Scene scene = build(lampCatalog(), roomWith({lampObject("o1")}));
    ASSERT_EQ(scene.lights.size(), 1U);
    const Light& l = scene.lights[0];
    EXPECT_EQ(l.id, "o1");
    EXPECT_EQ(l.name, "Светильник");
    EXPECT_EQ(l.kind, 0);
    EXPECT_FLOAT_EQ(l.flux, 1000);
    EXPECT_EQ(l.color, kelvinToRgb(2700));
    EXPECT_EQ(l.profile, beamProfile(36, true));
    // The lumens divided by the profile's integral give the candela at its peak, where the profile
    // is 1.
    EXPECT_FLOAT_EQ(l.intensity, static_cast<float>(1000 / profileFlux(l.profile)));
    expectVec(l.direction, {0, -1, 0});
    // Emitter (50, −20) at the object's place (1000, 500) plus the origin; 2010 mm up, 1 mm below it.
    expectVec(l.position, {1.15, 2.009, -0.68});
    EXPECT_NEAR(l.radius, 0.015, 1e-7);
    EXPECT_EQ(l.halfLength, 0.0F);

    ASSERT_EQ(scene.meshes.size(), 1U);
    const Mesh& panel = scene.meshes[0];
    const Material& m = scene.materials[0];
    EXPECT_EQ(panel.name, "Светильник · свечение");
    EXPECT_EQ(m.name, panel.name);
    EXPECT_EQ(m.light, 0);
    EXPECT_EQ(m.emission, l.color);
    // The luminance is candela over the area of the emitter disc, whose diameter is the 30 mm
    // emitterSize.
    EXPECT_NEAR(m.luminance, l.intensity / (kPi * 0.03 * 0.03 / 4), 1);
    // One centre vertex, 32 rim vertices and the first rim vertex repeated to close the fan.
    EXPECT_EQ(panel.positions.size(), 34U * 3);
    EXPECT_EQ(panel.indices.size(), 32U * 3);
    // The panel stays at the emitter's height of 2010 mm, while the light itself sits 1 mm in
    // front of it.
    EXPECT_NEAR(panel.positions[1], 2.010, 1e-6);
    // The disc faces the way the lamp shines.
    const auto p = [&](std::uint32_t i) {
        return Vec3{panel.positions[3 * i], panel.positions[3 * i + 1], panel.positions[3 * i + 2]};
    };
    for (std::size_t t = 0; t < panel.indices.size(); t += 3) {
        const Vec3 a = p(panel.indices[t]), b = p(panel.indices[t + 1]), c = p(panel.indices[t + 2]);
        EXPECT_LT(cross(b - a, c - a).y, 0.0);
    }
}

TEST(ObjectLights, NothingWithLampsOffZeroLumensOrNoCatalogue)
{
    detail::LightContext off;
    off.lampsOn = false;
    EXPECT_TRUE(build(lampCatalog(), roomWith({lampObject("o")}), off).lights.empty());
    EXPECT_TRUE(build(lampCatalog(36, 0), roomWith({lampObject("o")})).lights.empty());
    model::Object other = lampObject("x");
    // An asset id that the catalogue does not hold passes over the object without an error.
    other.asset = "missing";
    EXPECT_TRUE(build(lampCatalog(), roomWith({other})).lights.empty());
    Scene scene;
    addObjectLights(roomWith({lampObject("o")}), {}, nullptr, scene, {});
    EXPECT_TRUE(scene.lights.empty());
}

TEST(ObjectLights, SphereLightsLightTheirGlowMaterials)
{
    const model::Catalog catalog = lampCatalog(360);
    Scene scene;
    // Two materials belong to the lamp and one to another object, so the test sees both the
    // sharing and the limit of it.
    for (const char* owner : {"o1", "o1", "o2"}) {
        Material m;
        m.glowOwner = owner;
        m.glowArea = 0.005F;
        scene.materials.push_back(m);
    }
    addObjectLights(roomWith({lampObject("o1")}), {}, &catalog, scene, {});
    ASSERT_EQ(scene.lights.size(), 1U);
    const Light& l = scene.lights[0];
    EXPECT_EQ(l.kind, 1);
    EXPECT_NEAR(l.intensity, 79.577, 1e-3);
    EXPECT_TRUE(l.glows);
    EXPECT_NEAR(l.radius, 0.015, 1e-7);
    EXPECT_TRUE(l.profile.empty());
    for (int i : {0, 1}) {
        // The areas of both owned materials are added before dividing: 1000 / (π × 0.01) ≈ 31831
        // for each. Using one area alone would double the luminance.
        EXPECT_NEAR(scene.materials[static_cast<std::size_t>(i)].luminance, 1000 / (0.01 * kPi), 0.5);
        EXPECT_EQ(scene.materials[static_cast<std::size_t>(i)].emission, l.color);
    }
    EXPECT_EQ(scene.materials[2].luminance, 0.0F);
    EXPECT_TRUE(scene.meshes.empty());

    const Scene bare = build(catalog, roomWith({lampObject("o9")}));
    ASSERT_EQ(bare.lights.size(), 1U);
    // No material belongs to "o9", so nothing glows for it, and the radius is 30 mm where the lamp
    // with glowing materials has 15 mm.
    EXPECT_FALSE(bare.lights[0].glows);
    EXPECT_FLOAT_EQ(bare.lights[0].radius, 0.03F);
}

TEST(ObjectLights, SmallEmitterAndStripEmitter)
{
    model::Catalog catalog = lampCatalog();
    catalog.assets["lamp"].light->emitterSize = 2;
    const Scene small = build(catalog, roomWith({lampObject("o")}));
    // An emitter of 2 mm is enlarged to a diameter of 6 mm. The luminance has to use the enlarged
    // diameter as well, or it would not match the panel.
    EXPECT_NEAR(small.lights[0].radius, 0.003, 1e-7);
    EXPECT_NEAR(small.materials[0].luminance, small.lights[0].intensity / (kPi * 0.006 * 0.006 / 4), 10);

    catalog.assets["lamp"].light->emitterSize = 10;
    catalog.assets["lamp"].light->emitterLength = 1000;
    const Scene strip = build(catalog, roomWith({lampObject("o", 90)}));
    const Light& l = strip.lights[0];
    // The strip covers 0.01 × 1 = 0.01 m², and radius is that of a disc with the same area, about
    // 56 mm.
    EXPECT_NEAR(l.radius, std::sqrt(0.01 / kPi), 1e-6);
    EXPECT_NEAR(l.halfLength, 0.5, 1e-7);
    EXPECT_NEAR(l.halfWidth, 0.005, 1e-7);
    // A turn by 90° takes the object's x axis to plan +y, which is −z in the scene.
    expectVec(l.axis, {0, 0, -1});
    EXPECT_NEAR(strip.materials[0].luminance, l.intensity / 0.01, 1e-2);
    const Mesh& panel = strip.meshes[0];
    EXPECT_EQ(panel.positions.size(), 6U * 3);
    EXPECT_EQ(panel.indices.size(), 4U * 3);
    // Indices 8 and 11 are the z values of the second and third rim vertices, the two ends of a
    // long side.
    EXPECT_NEAR(std::abs(panel.positions[8] - panel.positions[11]), 1.0, 1e-6);  // along scene z
}

TEST(ObjectLights, EmitterDirections)
{
    // Mirroring flips the object's x before the rotation: x becomes −x, 90° turns that to plan −y,
    // and the scene has it as +z. A zero axis means straight down. Other axes are scaled to unit
    // length, so (3, 4, 0) mirrored gives (−0.6, 0, −0.8).
    const struct {
        double rot;
        bool mirrored;
        std::array<double, 3> axis;
        Vec3 expected;
    } cases[] = {
        {90, true, {1, 0, 0}, {0, 0, 1}},
        {0, false, {0, 0, 0}, {0, -1, 0}},
        {0, false, {0, 0, 5}, {0, 1, 0}},
        {90, false, {1, 0, 0}, {0, 0, -1}},
        {0, true, {3, 4, 0}, {-0.6, 0, -0.8}},
    };
    for (const auto& c : cases) {
        const Vec3 d = detail::emitterDirection(lampObject("o", c.rot, c.mirrored), c.axis);
        EXPECT_NEAR(d.x, c.expected.x, 1e-9);
        EXPECT_NEAR(d.y, c.expected.y, 1e-9);
        EXPECT_NEAR(d.z, c.expected.z, 1e-9);
    }
}

TEST(ObjectLights, PanelFrames)
{
    Scene scene;
    Light light;
    light.intensity = 100;
    // Straight down: u follows the object's turned x axis.
    detail::addGlowPanel(scene, light, 0, {}, {0, -1, 0}, {0, 0, -1}, 0.01, 0.1);
    // Along the axis: the frame comes from the auxiliary vector (0, 1, 0).
    detail::addGlowPanel(scene, light, 0, {}, {1, 0, 0}, {1, 0, 0}, 0.01, 0.1);
    const Mesh& down = scene.meshes[0];
    // Vertex 0 is the centre, so the rim starts at offset 3 in the position array.
    EXPECT_NEAR(down.positions[3 + 2], -0.05, 1e-7);  // first rim vertex: +L/2 along u = (0, 0, −1)
    EXPECT_NEAR(down.positions[3 + 0], -0.005, 1e-7);  // −s/2 along v = d × u
    const Mesh& side = scene.meshes[1];
    EXPECT_NEAR(side.positions[3 + 2], 0.05, 1e-7);  // u = d × (0, 1, 0) = (0, 0, 1)
    // Here v = (1, 0, 0) × (0, 0, 1) = (0, −1, 0), so −s/2 along it is +5 mm in y.
    EXPECT_NEAR(side.positions[3 + 1], 0.005, 1e-7);
    for (std::size_t i = 0; i < side.normals.size(); i += 3) EXPECT_EQ(side.normals[i], 1.0F);
    EXPECT_EQ(side.uvs[0], 0.5F);
    EXPECT_TRUE(side.tangents.empty());
}

TEST(ObjectLights, IesProfileOrFallback)
{
    detail::LightContext context;
    context.readContent = [](const std::string& name, std::string& bytes) {
        // Returning false reports a file that cannot be read, which is what leads to the fallback
        // checked below.
        if (name != "lamp.ies") return false;
        bytes = "TILT=NONE\n1 1000 1 2 1 1 2 0 0 0 1 1 10\n0 90\n0\n100 50\n";
        return true;
    };
    model::Catalog catalog = lampCatalog();
    catalog.assets["lamp"].light->ies = "lamp.ies";
    // The scene is a temporary that ends with this statement, so the light is copied out of it. If
    // there were no light, at would throw instead of reading past the end.
    const Light found = build(catalog, roomWith({lampObject("o")}), context).lights.at(0);
    EXPECT_EQ(found.profileName, "lamp.ies");
    EXPECT_FLOAT_EQ(found.profile[90], 0.5F);
    catalog.assets["lamp"].light->ies = "other.ies";
    const Light missing = build(catalog, roomWith({lampObject("o")}), context).lights.at(0);
    EXPECT_TRUE(missing.profileName.empty());
    // The fallback is the soft beam of the asset's own angle, and the empty profileName shows that
    // no file was used.
    EXPECT_EQ(missing.profile, beamProfile(36, true));
}

TEST(ObjectLights, TwoIdenticalSpotsGetTheirOwnPanels)
{
    const Scene scene = build(lampCatalog(), roomWith({lampObject("a"), lampObject("b")}));
    ASSERT_EQ(scene.lights.size(), 2U);
    ASSERT_EQ(scene.materials.size(), 2U);
    ASSERT_EQ(scene.meshes.size(), 2U);
    // Equal lamps do not share a material: the second panel must point to material 1, and that one
    // to light 1.
    EXPECT_EQ(scene.materials[1].light, 1);
    EXPECT_EQ(scene.meshes[1].material, 1);
}

}  // namespace
}  // namespace qor::scene
