// What hangs on a thing the cutaway leaves drawn is drawn with it: a niche cut into a box standing
// against a cut-away wall, a wall-hung WC seated on the front of an installation box and a basin seated
// on a vanity box. A ray from the camera outside the room's corner (walls 0 and 1 cut away) through
// each must meet it, never what lies behind, in the 3D view (the picker's cut and the vertex cut
// attributes the view renders with; «Кадр из 3D» is the view's own picture) and in the photo's scene
// (the photo applies the cutaway to its scene copy as below).
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "room/mount/placing.h"
#include "room/object_geometry.h"
#include "scene/build/scene_entry.h"
#include "scene/cutaway_fixture.h"
#include "scene/view/mesh_picker.h"
#include "scene/view/scene_queries.h"

namespace qor::scene {
namespace {

using Box3 = std::array<std::array<double, 2>, 3>;  ///< plan x, plan y, height: from and to, mm

struct HostCase {
    const char* name;
    std::function<void(model::Room&, model::Catalog&)> furnish;
    std::array<double, 3> target;  ///< plan x, plan y, height, mm
    Box3 part;                     ///< where the ray must end: the niche's recess, the WC's or basin's body
};

model::Solid standingBox(const char* id, double depth, double height)
{
    model::Solid box;
    box.id = id;
    box.footprint = {{1000, 0}, {2000, 0}, {2000, depth}, {1000, depth}};
    box.height = height;
    return box;
}

// Seats an asset of this size on the box's free front, as the placing tool does, and records it.
void seatOn(model::Room& room, model::Catalog& catalog, const char* id, std::array<double, 3> size, double mount)
{
    model::Asset asset = test::catalogAsset(id, "other", size);
    asset.mountHeight = mount;
    catalog.assets[asset.id] = asset;
    model::Object object;
    object.id = id;
    object.asset = id;
    ASSERT_TRUE(model::placeOnSolidFace(object, room, room.solids.back(), asset, 0.0));
    model::decideMount(room, &object, {room.solids.back().id});
    ASSERT_EQ(object.hostSolid, room.solids.back().id);
    room.objects.push_back(object);
}

const HostCase kCases[] = {
    {"a niche in the box's face toward the camera",
     [](model::Room& room, model::Catalog&) {
         room.solids.push_back(standingBox("box", 500, 900));
         model::Niche niche = fixtures::bathroom::niche("N", -1, 50, 300, 400, 400, 150);
         niche.solid = "box";
         niche.side = 1;  // (2000, 0) to (2000, 500), facing the room's wall 1
         room.niches.push_back(niche);
     },
     {1850, 250, 500},
     {{{1845, 2005}, {45, 455}, {295, 705}}}},
    {"a wall-hung WC on the front of its installation",
     [](model::Room& room, model::Catalog& catalog) {
         room.solids.push_back(standingBox("installation", 250, 1200));
         seatOn(room, catalog, "wc", {400, 600, 400}, 400);
     },
     {1500, 550, 600},
     {{{1295, 1705}, {245, 855}, {395, 805}}}},
    {"a basin seated on a box's face",
     [](model::Room& room, model::Catalog& catalog) {
         room.solids.push_back(standingBox("vanity", 250, 800));
         seatOn(room, catalog, "basin", {600, 450, 150}, 650);
     },
     {1500, 475, 725},
     {{{1195, 1805}, {245, 705}, {645, 805}}}},
};

// The camera outside the corner of walls 0 (plan y = 0) and 1 (plan x = 3000), in scene metres.
constexpr std::array<double, 3> kEye{6.0, 1.5, 0.5};

std::array<double, 3> scenePoint(std::array<double, 3> plan) { return {plan[0] / 1000, plan[2] / 1000, -plan[1] / 1000}; }

Ray rayTo(std::array<double, 3> target)
{
    const std::array<double, 3> to = scenePoint(target);
    return {kEye, {to[0] - kEye[0], to[1] - kEye[1], to[2] - kEye[2]}};
}

// Where the hit lies and whether that is inside the part.
::testing::AssertionResult endsIn(const RayHit& hit, const Box3& part)
{
    if (hit.mesh < 0) return ::testing::AssertionFailure() << "the ray meets nothing";
    const std::array<double, 3> plan{hit.point[0] * 1000, -hit.point[2] * 1000, hit.point[1] * 1000};
    for (std::size_t a = 0; a < 3; ++a)
        if (plan[a] < part[a][0] || plan[a] > part[a][1])
            return ::testing::AssertionFailure()
                   << "the ray ends behind, at (" << plan[0] << ", " << plan[1] << ", " << plan[2] << ") mm";
    return ::testing::AssertionSuccess();
}

// The view's renderer: the first triangle along the ray whose vertices' cut attributes do not hide
// it from the eye, by the vertex shader's rule.
RayHit firstDrawnByAttributes(const Scene& scene, const MeshPicker& picker, Ray ray)
{
    std::vector<std::vector<float>> attributes(scene.meshes.size());
    for (std::size_t m = 0; m < scene.meshes.size(); ++m) attributes[m] = cutAttributes(scene, static_cast<int>(m));
    const auto hidden = [&](const RayHit& hit) {
        const std::vector<float>& cut = attributes[static_cast<std::size_t>(hit.mesh)];
        if (cut.empty()) return false;
        const Mesh& mesh = scene.meshes[static_cast<std::size_t>(hit.mesh)];
        const std::size_t v = mesh.indices[3 * hit.triangle];
        const float* a = &cut[4 * v];
        return a[0] * kEye[0] + a[1] * kEye[2] > a[2] || (a[3] > 0.0F && kEye[1] > a[3]);
    };
    for (int step = 0; step < 64; ++step) {
        RayHit hit = picker.raycastMeshes(ray, false, false);
        if (hit.mesh < 0 || !hidden(hit)) return hit;
        for (std::size_t a = 0; a < 3; ++a) ray.origin[a] = hit.point[a] + 1e-4 * ray.direction[a];
    }
    return {};
}

TEST(CutawayHosts, WhatHangsOnAStandingBoxIsDrawnWithItInTheViewTheShotAndThePhoto)
{
    for (const HostCase& c : kCases) {
        model::Room room = test::boxRoom("r", 3000, 2000);
        model::Catalog catalog = test::cutawayCatalog();
        c.furnish(room, catalog);
        SceneOptions options;
        options.ceilings = false;
        options.lights = false;
        const Scene scene = buildRoomScene(room, &catalog, options);
        const Ray ray = rayTo(c.target);

        MeshPicker view;
        view.setScene(scene);
        EXPECT_TRUE(endsIn(view.raycastMeshes(ray, false, true), c.part)) << c.name << ", the view's pick";
        EXPECT_TRUE(endsIn(firstDrawnByAttributes(scene, view, ray), c.part)) << c.name << ", the view and its shot";

        Scene photo = scene;
        applyCutaway(photo, kEye[0], kEye[1], kEye[2], true);
        for (Mesh& mesh : photo.meshes)
            if (mesh.material >= 0 && photo.materials[static_cast<std::size_t>(mesh.material)].cut) mesh.indices.clear();
        MeshPicker traced;
        traced.setScene(photo);
        EXPECT_TRUE(endsIn(traced.raycastMeshes(ray, false, false), c.part)) << c.name << ", the photo";

        // The camera does cut the walls it looks through: the ray past the corner runs on into the room.
        EXPECT_FALSE(endsIn(view.raycastMeshes(rayTo({2500, 0, 1500}), false, true), {{{0, 3000}, {-1000, 5}, {0, 3000}}}))
            << c.name << ": wall 0 stays";
    }
}

// A light fitted on a mirror is drawn and hidden with its mirror: a mirror seated on the side of a
// partition standing against wall 0 stays drawn, and its light with it; a mirror hung on wall 0 and
// one seated on the front of a deep box hung on wall 0 hide, and their light with them. The ray runs
// from the same camera outside the corner to the light's bar.
struct LampCase {
    const char* name;
    std::function<model::Object(model::Room&, const model::Asset&)> place;  ///< puts the mirror
    std::array<double, 3> target;  ///< the middle of the light's bar: plan x, plan y, height, mm
    Box3 lamp;                     ///< the light's body
    Box3 host;                     ///< the mirror and what it hangs on
    bool stays;
};

// Seats the mirror on the longest free face of the room's last box, as the placing tool does.
model::Object seatedMirror(model::Room& room, const model::Asset& asset)
{
    model::Object mirror;
    mirror.asset = asset.id;
    EXPECT_TRUE(model::placeOnSolidFace(mirror, room, room.solids.back(), asset, 0.0));
    model::decideMount(room, &mirror, {room.solids.back().id});
    return mirror;
}

model::Solid box(const char* id, geom::Polygon footprint, double elevation, double height)
{
    model::Solid solid;
    solid.id = id;
    solid.footprint = std::move(footprint);
    solid.elevation = elevation;
    solid.height = height;
    return solid;
}

const LampCase kLampCases[] = {
    {"a mirror on the side of a partition standing against wall 0",
     [](model::Room& room, const model::Asset& asset) {
         room.solids.push_back(box("partition", {{1000, 0}, {1300, 0}, {1300, 1000}, {1000, 1000}}, 0, 1800));
         return seatedMirror(room, asset);
     },
     {1380, 500, 1700},
     {{{1330, 1410}, {190, 810}, {1680, 1720}}},
     {{{995, 1325}, {-5, 1005}, {-5, 1805}}},
     true},
    {"a mirror hung on wall 0",
     [](model::Room& room, const model::Asset& asset) { return model::objectOnWall(room, 0, 1500, asset, 0.0); },
     {1500, 80, 1700},
     {{{1190, 1810}, {30, 110}, {1680, 1720}}},
     {{{1195, 1805}, {-5, 25}, {995, 1705}}},
     false},
    {"a mirror on the front of a deep box hung on wall 0",
     [](model::Room& room, const model::Asset& asset) {
         room.solids.push_back(box("shelf", {{1000, 0}, {2000, 0}, {2000, 600}, {1000, 600}}, 900, 900));
         return seatedMirror(room, asset);
     },
     {1500, 680, 1700},
     {{{1190, 1810}, {630, 710}, {1680, 1720}}},
     {{{995, 2005}, {-5, 625}, {895, 1805}}},
     false},
};

TEST(CutawayHosts, ALightOnAMirrorIsDrawnAndHiddenWithItInTheViewTheShotAndThePhoto)
{
    for (const LampCase& c : kLampCases) {
        model::Room room = test::boxRoom("r", 3000, 2000);
        model::Catalog catalog = test::cutawayCatalog();
        model::Asset asset = test::catalogAsset("mirror", "mirror", {600, 20, 700});
        asset.mountHeight = 1000;
        catalog.assets[asset.id] = asset;
        model::Object mirror = c.place(room, asset);
        mirror.id = "mirror";
        mirror.pos[2] = 1000;
        room.objects.push_back(mirror);
        // The light on the mirror's top edge, facing as the mirror faces (its local −y).
        model::Light light;
        light.id = "lamp";
        light.kind = model::LightKind::Mirror;
        light.size = 600;
        light.fromCeiling = false;
        light.z = 1700;
        light.rotation = mirror.rot - 90.0;
        const double r = light.rotation * std::numbers::pi / 180.0;
        light.x = mirror.pos[0] + 20.0 * std::cos(r);
        light.y = mirror.pos[1] + 20.0 * std::sin(r);
        model::fitLight(room, light, mirror.id);
        ASSERT_EQ(light.hostObject, "mirror") << c.name;
        room.lights.push_back(light);
        SceneOptions options;
        options.ceilings = false;
        const Scene scene = buildRoomScene(room, &catalog, options);
        const Ray ray = rayTo(c.target);

        // Where the ray must end: in the light's body when it stays; past the light and its mirror when
        // they hide.
        const auto expected = [&](const RayHit& hit) {
            if (c.stays) return endsIn(hit, c.lamp);
            if (endsIn(hit, c.lamp)) return ::testing::AssertionFailure() << "the ray meets the light";
            if (endsIn(hit, c.host)) return ::testing::AssertionFailure() << "the ray meets the mirror or its box";
            return ::testing::AssertionSuccess();
        };
        MeshPicker view;
        view.setScene(scene);
        EXPECT_TRUE(expected(view.raycastMeshes(ray, false, true))) << c.name << ", the view's pick";
        EXPECT_TRUE(expected(firstDrawnByAttributes(scene, view, ray))) << c.name << ", the view and its shot";

        Scene photo = scene;
        applyCutaway(photo, kEye[0], kEye[1], kEye[2], true);
        for (Mesh& mesh : photo.meshes)
            if (mesh.material >= 0 && photo.materials[static_cast<std::size_t>(mesh.material)].cut) mesh.indices.clear();
        MeshPicker traced;
        traced.setScene(photo);
        EXPECT_TRUE(expected(traced.raycastMeshes(ray, false, false))) << c.name << ", the photo";
    }
}

}  // namespace
}  // namespace qor::scene
