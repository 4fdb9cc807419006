// The GLB of a whole bathroom (the combined template with a window, a niche, a shower zone and
// tiled walls and floor): every mesh it holds is a mesh of the room, of triangles that cover area.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>

#include "model/project.h"
#include "room/object_geometry.h"
#include "room/room_templates.h"
#include "scene/build/scene.h"
#include "scene/build/scene_entry.h"
#include "scene/export/export_checks.h"
#include "scene/export/gltf_writer.h"
#include "scene/glb_reader.h"
#include "scene/scene_fixture.h"

namespace qor::scene {
namespace {

/// The combined bathroom template (2200 × 1700) with 120 mm walls, a tiled door reveal, a window, a
/// tiled niche with mitred edges and an LED strip, a vanity, a mirror, a WC on the box and a shower
/// zone of 800 × 900 in the far corner with a point or a linear drain.
model::Project bathroomProject(model::Catalog& catalog, bool linear)
{
    catalog.skus["T1"] = test::plainSku("T1");
    const std::pair<const char*, double> products[] = {{"toilet", 400}, {"vanity", 850}, {"mirror", 1200}};
    for (const auto& [kind, height] : products) {
        model::Asset& asset = catalog.assets[kind];
        asset = test::catalogAsset(kind, kind, {600.0, 450.0, 500.0});
        asset.mountHeight = height;
    }
    std::string error;
    model::Room room = model::applyTemplate("bath_combined", {{"W", 2200.0}, {"D", 1700.0}, {"H", 2500.0}}, error);
    room.name = "Ванная";
    room.wallThickness = {120, 120, 120, 120};
    room.wallMaterial = {model::BaseMaterial::AeratedConcrete, model::BaseMaterial::AeratedConcrete,
                         model::BaseMaterial::Brick, model::BaseMaterial::Gypsum};
    if (!room.openings.empty()) {
        room.openings.front().revealDepth = 120;
        room.openings.front().tiledReveals = true;
    }
    for (const char* kind : {"vanity", "mirror"}) {
        room.objects.push_back(model::objectOnWall(room, 3, 400.0, catalog.assets[kind], 12));
        room.objects.back().id = kind;
    }
    model::Object wc;
    wc.id = "wc";
    wc.asset = "toilet";
    if (!room.solids.empty() && model::placeOnSolidFace(wc, room, room.solids.front(), catalog.assets["toilet"], 12))
        room.objects.push_back(wc);
    model::SurfaceFinish finish;
    finish.skuSlots = {"T1"};
    room.finishes["floor"] = finish;
    for (int i = 0; i < 4; ++i) room.finishes["wall:" + std::to_string(i)] = finish;
    model::Opening window;
    window.id = "w";
    window.kind = model::OpeningKind::Window;
    window.wall = 2;
    window.x = 700, window.y = 900, window.w = 600, window.h = 600;
    room.openings.push_back(window);
    model::Niche niche;
    niche.id = "n1";
    niche.name = "Ниша";
    niche.wall = 1;
    niche.x = 500, niche.y = 1100, niche.w = 600, niche.h = 400, niche.depth = 100;
    niche.tiledReveals = true;
    niche.led = true;
    niche.edgeJoint = model::EdgeJoint::Miter;
    room.niches = {niche};
    model::ShowerZone zone;
    zone.id = "S";
    zone.polygon = test::rectangle(1400, 800, 800, 900);
    zone.drain.at = {1800, 1250};
    if (linear) {
        zone.drain.kind = model::DrainKind::Linear;
        zone.drain.a = {1450, 1600};
        zone.drain.b = {2150, 1600};
    }
    room.showerZones.push_back(zone);
    model::Project project;
    project.name = "Квартира";
    project.rooms.push_back(room);
    return project;
}

// The GLB's meshes against its own arrays and against Assimp, which reads a triangle of two
// coincident corners as a line and splits such lines into a mesh of their own.
TEST(GlbRoom, EveryMeshIsATriangleMeshOfTheRoom)
{
    for (const bool linear : {false, true}) {
        model::Catalog catalog;
        const model::Project project = bathroomProject(catalog, linear);
        const Scene scene = buildScene(project, &catalog, SceneOptions{});
        const std::vector<std::uint8_t> bytes = buildGltf(scene, "QORVANE 3D", nullptr);
        const test::GlbParts glb = test::readGlb(bytes);
        const nlohmann::json& meshes = glb.json["meshes"];
        ASSERT_EQ(meshes.size(), scene.meshes.size());
        ASSERT_GT(meshes.size(), 5u);
        for (const nlohmann::json& mesh : meshes) {
            const nlohmann::json& primitive = mesh["primitives"][0];
            const nlohmann::json& accessors = glb.json["accessors"];
            const std::vector<float> positions =
                test::viewFloats(glb, accessors[primitive["attributes"]["POSITION"].get<std::size_t>()]["bufferView"]);
            const std::vector<std::uint8_t> indexBytes =
                test::viewBytes(glb, accessors[primitive["indices"].get<std::size_t>()]["bufferView"]);
            std::vector<std::uint32_t> indices(indexBytes.size() / 4);
            std::memcpy(indices.data(), indexBytes.data(), indices.size() * 4);
            ASSERT_GE(indices.size(), 3u) << mesh["name"];
            ASSERT_EQ(indices.size() % 3, 0u) << mesh["name"];
            int collapsed = 0;
            for (std::size_t t = 0; t < indices.size(); t += 3) {
                std::array<std::array<double, 3>, 3> p;
                for (std::size_t k = 0; k < 3; ++k)
                    for (std::size_t c = 0; c < 3; ++c) p[k][c] = positions.at(indices[t + k] * 3 + c);
                const std::array<double, 3> u{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
                const std::array<double, 3> v{p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
                const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2], z = u[0] * v[1] - u[1] * v[0];
                if (p[0] == p[1] || p[1] == p[2] || p[0] == p[2] || (x == 0 && y == 0 && z == 0)) ++collapsed;
            }
            EXPECT_EQ(collapsed, 0) << mesh["name"] << (linear ? " with the linear drain" : " with the point drain");
        }
        const std::map<std::string, int> counts = test::assimpCounts(bytes);
        ASSERT_FALSE(counts.empty()) << "assimp info cannot load the file";
        EXPECT_EQ(counts.at("Meshes"), static_cast<int>(meshes.size())) << (linear ? "linear drain" : "point drain");
    }
}

}  // namespace
}  // namespace qor::scene
