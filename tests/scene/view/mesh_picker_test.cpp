// The ray caster: nearest hits with their normals, back faces of closed meshes, the cutaway through
// wall shells and cut ranges, overhead faces, missed boxes, and the scene kept alive or copied.
#include <gtest/gtest.h>

#include "scene/cutaway_fixture.h"
#include "scene/view/mesh_picker.h"

namespace qor::scene {
namespace {

// Meshes 0 and 1: squares x, y 0..1 facing +z at z = 0 and z = −1, material 0 (one-sided) or 1
// (double-sided); mesh 2: an overhead square facing down at y = 2.
Scene squares(bool doubleSided)
{
    Scene scene;
    scene.materials.resize(3);
    scene.materials[1].doubleSided = true;
    scene.materials[2].overhead = true;
    scene.meshes.resize(3);
    for (int m = 0; m < 2; ++m) {
        scene.meshes[static_cast<std::size_t>(m)].material = doubleSided ? 1 : 0;
        test::addRectZ(scene.meshes[static_cast<std::size_t>(m)], 0.0F, 1.0F, 0.0F, 1.0F, -static_cast<float>(m), true);
    }
    scene.meshes[2].material = 2;
    Mesh& ceiling = scene.meshes[2];
    const Float3 a{0, 2, 0}, b{1, 2, 0}, c{1, 2, -1}, d{0, 2, -1};
    // The order a, c, b makes the normal point down: (c − a) × (b − a) = (1, 0, −1) × (1, 0, 0) =
    // (0, −1, 0). With a, b, c the square would face up.
    test::addTriangle(ceiling, {a, c, b});
    test::addTriangle(ceiling, {a, d, c});
    return scene;
}

MeshPicker pickerOf(const Scene& scene)
{
    MeshPicker picker;
    // The picker shares ownership of this copy, so it may outlive the scene passed in, which in
    // these tests is often a temporary.
    picker.setScene(std::make_shared<const Scene>(scene));
    return picker;
}

TEST(MeshPicker, NearestHitWithPointAndNormalFacingTheRay)
{
    const MeshPicker picker = pickerOf(squares(false));
    const RayHit front = picker.raycastMeshes({{0.25, 0.5, 5.0}, {0.0, 0.0, -2.0}}, true, false);
    EXPECT_EQ(front.mesh, 0);
    // Distance is counted in lengths of the ray's direction, which is not normalised: 5 units to
    // the square with a direction of length 2 give 2.5. It equals metres only for a unit
    // direction.
    EXPECT_DOUBLE_EQ(front.distance, 2.5);
    EXPECT_EQ(front.point, (std::array<double, 3>{0.25, 0.5, 0.0}));
    EXPECT_EQ(front.normal, (std::array<double, 3>{0.0, 0.0, 1.0}));
    // From behind: both squares are closed one-sided meshes, so culling lets the ray through.
    const RayHit back = picker.raycastMeshes({{0.75, 0.5, -5.0}, {0.0, 0.0, 1.0}}, false, false);
    EXPECT_EQ(back.mesh, 1);
    EXPECT_EQ(back.triangle, 0U);
    // The square itself faces +z; the hit reports the normal turned towards the ray's origin.
    EXPECT_EQ(back.normal, (std::array<double, 3>{0.0, 0.0, -1.0}));
    EXPECT_EQ(picker.raycastMeshes({{0.75, 0.5, -5.0}, {0.0, 0.0, 1.0}}, true, false).mesh, -1);
    EXPECT_EQ(pickerOf(squares(true)).raycastMeshes({{0.75, 0.5, -5.0}, {0.0, 0.0, 1.0}}, true, false).mesh, 1)
        << "double-sided faces are never culled";
    const RayHit miss = picker.raycastMeshes({{3.0, 0.5, 5.0}, {0.0, 0.0, -1.0}}, false, false);
    EXPECT_EQ(miss.mesh, -1);
    // A miss leaves the distance at 0, which could pass for a very near hit, so callers have to
    // test the mesh for −1 first.
    EXPECT_EQ(miss.distance, 0.0);
    EXPECT_EQ(picker.raycastMeshes({{0.5, 0.5, 5.0}, {0.0, 0.0, 1.0}}, false, false).mesh, -1) << "behind the origin";
    EXPECT_EQ(picker.bounds.max, (std::array<double, 3>{1.0, 2.0, 0.0}));
    EXPECT_EQ(picker.bounds.min, (std::array<double, 3>{0.0, 0.0, -1.0}));
}

TEST(MeshPicker, OverheadFacesAreSeenThroughFromAbove)
{
    const MeshPicker picker = pickerOf(squares(false));
    // Culling is off here, yet the ray still passes: an overhead face lets rays from above through
    // whatever the culling flag says. It runs at z = −0.5, between the two upright squares, so
    // nothing else can stop it.
    EXPECT_EQ(picker.raycastMeshes({{0.5, 5.0, -0.5}, {0.0, -1.0, 0.0}}, false, false).mesh, -1);
    EXPECT_EQ(picker.raycastMeshes({{0.5, 1.0, -0.5}, {0.0, 1.0, 0.0}}, true, false).mesh, 2);
}

TEST(MeshPicker, CutRangesHideOnlyWithTheCutaway)
{
    Scene scene = squares(false);
    // Covers both triangles of mesh 0 with a plane facing +z at z = 1. An origin at z = 5 is
    // beyond it and hides the square; one at z = 0.5 is not, and still hits it.
    CutRange range{0, 0, 6, 0.0F, 1.0F, 1.0F, 0.0F};
    scene.cutRanges = {range, CutRange{7, 0, 6}};
    const MeshPicker picker = pickerOf(scene);
    const Ray ray{{0.25, 0.5, 5.0}, {0.0, 0.0, -1.0}};
    EXPECT_EQ(picker.raycastMeshes(ray, true, false).mesh, 0);
    EXPECT_EQ(picker.raycastMeshes(ray, true, true).mesh, 1) << "passes through to the next surface";
    EXPECT_EQ(picker.raycastMeshes({{0.25, 0.5, 0.5}, {0.0, 0.0, -1.0}}, true, true).mesh, 0) << "within the plane";
    // The range for mesh 7, which does not exist, was left out, and the valid one went to its own
    // mesh.
    ASSERT_EQ(picker.entries[0].cuts.size(), 1U);
}

TEST(MeshPicker, WallShellHidesItsOutsideFromTheCamera)
{
    const Scene scene = test::cutawayScene();
    MeshPicker picker;
    picker.setScene(scene);
    const Ray ray{{1.5, 2.3, 3.0}, {0.0, 0.0, -1.0}};  // above the door in the far wall
    // Without the cutaway the first thing met is the shell's outer face at z = 0.1, not the room's
    // own wall face behind it.
    const RayHit wall = picker.raycastMeshes(ray, true, false);
    ASSERT_GE(wall.mesh, 0);
    EXPECT_TRUE(scene.materials[static_cast<std::size_t>(scene.meshes[static_cast<std::size_t>(wall.mesh)].material)]
                    .wallShell);
    EXPECT_NEAR(wall.point[2], 0.1, 1e-6);
    // The shell and the inner face of the near wall must both give way. If either stayed, the hit
    // would not be the far wall.
    const RayHit through = picker.raycastMeshes(ray, true, true);
    const ScenePart* part = scene.partAt(&Scene::faceParts, through.mesh, through.triangle);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->id, "wall:2") << "the far wall, seen through the near one";
    // From inside the near wall is in front of the camera, not cut away.
    const RayHit inside = picker.raycastMeshes({{1.5, 1.2, -1.0}, {0.0, 0.0, 1.0}}, true, true);
    const ScenePart* near = scene.partAt(&Scene::faceParts, inside.mesh, inside.triangle);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->id, "wall:0");
}

TEST(MeshPicker, KeepsTheMeshesAlive)
{
    MeshPicker shared;
    MeshPicker copied;
    {
        auto scene = std::make_shared<const Scene>(squares(false));
        shared.setScene(scene);
        copied.setScene(*scene);
    }
    const Ray ray{{0.25, 0.5, 5.0}, {0.0, 0.0, -1.0}};
    EXPECT_EQ(shared.raycastMeshes(ray, true, false).mesh, 0);
    EXPECT_EQ(copied.raycastMeshes(ray, true, false).mesh, 0);
    // A null scene is allowed and empties the picker, after which rays simply miss.
    shared.setScene(std::shared_ptr<const Scene>());
    EXPECT_TRUE(shared.entries.empty());
    EXPECT_EQ(shared.raycastMeshes(ray, true, false).mesh, -1);
}

}  // namespace
}  // namespace qor::scene
