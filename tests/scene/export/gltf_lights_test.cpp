// The lights of an exported project: two rooms with their default ceiling lights and a lamp of every
// kind, held to the light extension's colour range and read back by Assimp, whose scene check refuses
// lights that share a name.
#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <set>

#include "export_checks.h"
#include "scene/glb_reader.h"
#include "scene/light_fixture.h"
#include "model/catalog.h"
#include "model/project.h"
#include "scene/export/gltf_writer.h"
#include "scene/build/scene_entry.h"

namespace qor::scene {
namespace {

using Rgb = std::array<double, 3>;

model::Project twoLitRooms()
{
    model::Project project;
    for (int i = 0; i < 2; ++i) {
        model::Room room = model::rectRoom("Ванная", 3000, 2000, 2700);
        room.ensureDefaultLight();
        project.rooms.push_back(std::move(room));
    }
    using model::LightKind;
    for (const LightKind kind : {LightKind::Spot, LightKind::Surface, LightKind::Pendant, LightKind::Mirror,
                                 LightKind::Sconce})
        project.rooms[0].lights.push_back(test::fixture("k" + std::to_string(int(kind)), kind, 1500, 1000));
    project.rooms[0].lights.push_back(test::strip("strip", {{500, 500}, {2500, 500}}));
    project.rooms[0].lights.back().kelvin = 6500;
    project.rooms[1].lights[0].kelvin = 2200;
    return project;
}

// What the scene's lights emit, each channel summed: colour × intensity, a strip by its share of flux.
Rgb sceneEmission(const Scene& scene)
{
    Rgb sum{};
    for (const Light& l : scene.lights) {
        const double intensity = l.kind == 0 || l.kind == 1 ? l.intensity : l.flux / std::numbers::pi;
        for (int c = 0; c < 3; ++c) sum[c] += l.color[c] * intensity;
    }
    return sum;
}

TEST(GltfLights, TwoRoomsWithEveryLampKindKeepColoursInRangeAndNamesApart)
{
    const Scene scene = buildScene(twoLitRooms(), nullptr, {});
    ASSERT_GE(scene.lights.size(), 8U);
    const std::vector<std::uint8_t> glb = buildGltf(scene, "QORVANE 3D", nullptr);
    const nlohmann::json j = test::readGlb(glb).json;
    const nlohmann::json& lights = j["extensions"]["KHR_lights_punctual"]["lights"];

    // Every colour component within 0…1, the largest 1; the emitted light the scene's own.
    Rgb emitted{};
    std::set<std::string> lightNames;
    for (const nlohmann::json& l : lights) {
        double largest = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double v = l["color"][c].get<double>();
            EXPECT_GE(v, 0.0) << l["name"];
            EXPECT_LE(v, 1.0) << l["name"];
            largest = std::max(largest, v);
            emitted[c] += v * l["intensity"].get<double>();
        }
        EXPECT_EQ(largest, 1.0) << l["name"];
        EXPECT_TRUE(lightNames.insert(l["name"].get<std::string>()).second) << l["name"];
    }
    const Rgb expected = sceneEmission(scene);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(emitted[c], expected[c], expected[c] * 1e-6) << c;

    // Names apart in scene order: the second room's ceiling light gets " 2"; a light keeps its node's name.
    EXPECT_EQ(lightNames.count("Потолочный светильник"), 1U);
    EXPECT_EQ(lightNames.count("Потолочный светильник 2"), 1U);
    std::set<std::string> nodeNames;
    for (const nlohmann::json& node : j["nodes"]) {
        EXPECT_TRUE(nodeNames.insert(node["name"].get<std::string>()).second) << node["name"];
        if (node.contains("extensions")) {
            const std::size_t light = node["extensions"]["KHR_lights_punctual"]["light"].get<std::size_t>();
            EXPECT_EQ(node["name"], lights[light]["name"]);
        }
    }

    // The glow of the lamp bodies: factors within 0…1, the emission itself kept.
    for (std::size_t m = 0; m < scene.materials.size(); ++m) {
        const nlohmann::json& material = j["materials"][m];
        if (!material.contains("emissiveFactor")) continue;
        const double strength = material["extensions"]["KHR_materials_emissive_strength"]["emissiveStrength"];
        for (int c = 0; c < 3; ++c) {
            const double v = material["emissiveFactor"][c].get<double>();
            EXPECT_TRUE(v >= 0.0 && v <= 1.0) << material["name"] << " " << v;
            EXPECT_NEAR(v * strength, scene.materials[m].emission[c], 1e-6) << material["name"];
        }
    }

    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const auto counts = test::assimpCounts(glb);
    ASSERT_FALSE(counts.empty()) << "assimp info cannot load the file";
    EXPECT_EQ(counts.at("Lights"), static_cast<int>(lights.size()));
}

}  // namespace
}  // namespace qor::scene
