// The cutaway of a curved plan wall: its body is drawn of many flat pieces, each with a plane of its
// own, its inner side of other pieces than its outer side, while its room face is one face; a camera
// that takes the face away takes the whole body with it, so that no sliver of the curve stands at its
// ends beside a straight wall that stays.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/builtin_tools.h"
#include "scene/cutaway_fixture.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"

namespace qor::scene {
namespace {

using nlohmann::json;

/// A plan room 3180 × 2640 between wall axes, walls 120 thick, its wall along y = 0 bowed out of the
/// room to a radius of 2000 mm.
model::Project curvedRoomProject()
{
    model::Project project;
    model::Catalog catalog;
    cmd::History history(20);
    cmd::api::Registry registry;
    cmd::api::registerBuiltinTools(registry);
    std::uint64_t seed = 3;
    const auto run = [&](const std::string& tool, const json& args) {
        cmd::api::Context context;
        context.catalog = &catalog;
        const cmd::api::ScriptResult result = cmd::api::runScript(
            project, history, cmd::api::Script{"", ++seed, {cmd::api::Call{tool, args}}}, context, registry);
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.message;
    };
    run("wall.add", {{"points", {{0, 0}, {3180, 0}, {3180, 2640}, {0, 2640}, {0, 0}}}, {"thickness", 120}});
    run("wall.setArc", {{"wall", project.floorPlan.walls.at(0).id}, {"segment", 0}, {"radius", -2000}});
    return project;
}

TEST(CutawayCurve, ACameraThatTakesACurvedWallsFaceAwayTakesAllOfItsBody)
{
    const model::Project project = curvedRoomProject();
    ASSERT_EQ(project.rooms.size(), 1U);
    SceneOptions options;
    const Scene scene = buildScene(project, nullptr, options);
    // Out beyond the curve, above the walls: on the side of the left wall, of the right one (the other
    // side wall faces away from these two) and straight out; and out beyond the opposite wall, where
    // all of the curve stands.
    struct Camera {
        double x, y, z;  // scene metres
        double hidden;   // the share of the curve taken away
    };
    for (const Camera camera : {Camera{-4.0, 4.0, 5.0, 1.0}, Camera{7.0, 4.0, 5.0, 1.0}, Camera{1.6, 4.0, 6.0, 1.0},
                                Camera{1.6, 1.5, -8.0, 0.0}}) {
        const Scene after = test::cutFrom(scene, camera.x, camera.y, camera.z);
        int bodyTriangles = 0;
        double bodyHidden = 0.0;
        for (std::size_t m = 0; m < scene.meshes.size(); ++m) {
            const Mesh& mesh = scene.meshes[m];
            if (!scene.materials[static_cast<std::size_t>(mesh.material)].wallShell) continue;
            for (std::size_t at = 0; at + 2 < mesh.indices.size(); at += 3) {
                // The curve's pieces face out of the room towards +z (plan −y), not along x.
                const float u = mesh.uvs[2 * mesh.indices[at]];
                const float v = mesh.uvs[2 * mesh.indices[at] + 1];
                if (v < 0.2F || std::abs(u) > 0.95F) continue;
                ++bodyTriangles;
                bodyHidden += test::cutShare(scene, after, static_cast<int>(m), static_cast<int>(at), 3);
            }
        }
        // The curve's room face, the largest of the wall faces, goes or stays.
        const ScenePart* curve = nullptr;
        for (const ScenePart& part : scene.faceParts)
            if (part.id.rfind("wall:", 0) == 0 && (!curve || part.indexCount > curve->indexCount)) curve = &part;
        ASSERT_NE(curve, nullptr);
        ASSERT_DOUBLE_EQ(test::cutShare(scene, after, curve->mesh, curve->firstIndex, curve->indexCount), camera.hidden);
        ASSERT_GT(bodyTriangles, 0);
        EXPECT_DOUBLE_EQ(bodyHidden / bodyTriangles, camera.hidden) << camera.x << " " << camera.z;
    }
}

}  // namespace
}  // namespace qor::scene
