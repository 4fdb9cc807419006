// The shell step's layers and materials, the closed backs of solids standing at walls, and the
// edges of a niche shelf.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/build/builder.h"
#include "scene/structure/shell.h"
#include "scene/scene_fixture.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

// Positions are in scene metres, Y up. The corners run counter-clockwise seen from above, matching
// the +Y normal, and no tangents are given, so the test can also see that none are added.
Mesh oneTriangle(float y)
{
    Mesh mesh;
    mesh.positions = {0, y, 0, 1, y, 0, 0, y, -1};
    mesh.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    mesh.uvs = {0.5F, 0, 0.5F, 0, 0.5F, 0};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(ShellLayers, MaterialsPerLayer)
{
    // A layer without triangles must not create a material, or an empty entry would show up in the
    // scene.
    Builder empty(nullptr, SceneOptions{});
    empty.shell(ShellMeshes{});
    EXPECT_TRUE(empty.scene.materials.empty()) << "no structure, no shell material";

    ShellMeshes shell;
    shell.walls = oneTriangle(1);
    shell.tops = oneTriangle(2.7F);
    shell.floorSlab = oneTriangle(0);
    shell.ceilingSlab = oneTriangle(2.9F);
    Builder b(nullptr, SceneOptions{});
    b.shell(shell);
    ASSERT_EQ(b.scene.materials.size(), 4U);
    // Materials come in the order walls, tops, floor slab, ceiling slab. The two slabs share name
    // and base key, yet need separate entries because just the ceiling's is overhead.
    const std::vector<std::string> names{"Стены (конструкция)", "Срез стен", "Перекрытие", "Перекрытие"};
    const std::vector<bool> wallShell{true, true, false, false};
    const std::vector<bool> overhead{false, false, false, true};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(b.scene.materials[i].name, names[i]);
        EXPECT_EQ(b.scene.materials[i].wallShell, wallShell[i]);
        EXPECT_EQ(b.scene.materials[i].overhead, overhead[i]);
        EXPECT_EQ(b.scene.meshes[i].indices.size(), 3U);
        EXPECT_TRUE(b.scene.meshes[i].tangents.empty());
    }
    // Red is the top byte of the colour 0xE2DED6, scaled to 0–1: 226 / 255 ≈ 0.886.
    EXPECT_NEAR(b.scene.materials[0].color[0], 0xE2 / 255.0F, 1e-6F);
    EXPECT_EQ(b.scene.materials[0].roughness, 0.85F);
    EXPECT_EQ(b.materialIndex.count("shell:slabs@overhead"), 1U);
    EXPECT_FALSE(b.overhead);

    // A second build's walls join the same mesh, their indices moved past its vertices.
    b.appendShellLayer(oneTriangle(1), "shell:walls", "Стены (конструкция)", 0xE2DED6, 0.85F, true);
    // The first mesh already has 3 vertices, so the new 0, 1, 2 become 3, 4, 5. Without the shift
    // the second triangle would draw the first one again.
    EXPECT_EQ(b.scene.meshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    // Six vertices with two coordinates each.
    EXPECT_EQ(b.scene.meshes[0].uvs.size(), 12U);
    // The early exit for an empty mesh holds here too: the new key gets no material and the count
    // stays at 4.
    b.appendShellLayer(Mesh{}, "shell:other", "X", 0, 0.5F, false);
    EXPECT_EQ(b.scene.materials.size(), 4U);
}

TEST(ShellLayers, SolidBacksOnlyAgainstWalls)
{
    model::Room room = test::boxRoom("r", 3000, 2000);
    model::Solid box;
    box.id = "box";
    box.footprint = {{0, 0}, {0, 300}, {600, 300}, {600, 0}};  // clockwise: made counter-clockwise
    box.height = 600;
    model::Solid free = box;
    free.id = "free";
    // Stands clear of the walls, so it has no edge that needs a back.
    free.footprint = {{1000, 1000}, {1200, 1000}, {1200, 1200}, {1000, 1200}};
    model::Solid flat = box;
    flat.id = "flat";
    // Touches the walls like the box, but a side of zero height has no area.
    flat.height = 0;
    room.solids = {free, flat, box};
    Builder b(nullptr, SceneOptions{});
    // `solidBacks` is called directly here, so the group that building the room would have
    // assigned is entered by hand.
    b.solidGroups["box"] = 16777216;
    b.solidBacks(room);
    const Mesh* back = test::meshNamed(b.scene, "Срез короба");
    ASSERT_NE(back, nullptr);
    const auto triangles = test::planTriangles(*back);
    // Two edges at walls make two quads, hence four triangles. The sides facing the room are not
    // closed by this step.
    ASSERT_EQ(triangles.size(), 4U) << "the edges on wall 0 (y = 0) and wall 3 (x = 0)";
    for (const auto& t : triangles) {
        EXPECT_EQ(t.normal.z, 0.0);
        for (const geom::Vec3& p : t.p) EXPECT_TRUE(std::abs(p.z) < 1e-3 || std::abs(p.z - 600) < 1e-3);
        // Outwards from the box, into the wall.
        EXPECT_TRUE((t.normal.y < -0.5 && std::abs(t.p[0].y) < 1e-3) || (t.normal.x < -0.5 && std::abs(t.p[0].x) < 1e-3));
    }
    // The box's 4 triangles, 12 indices in all, form one host part, while the cutaway holds two
    // ranges for them, the first in the solid's own group.
    ASSERT_EQ(b.scene.hostParts.size(), 1U);
    EXPECT_EQ(b.scene.hostParts[0].id, "box");
    EXPECT_EQ(b.scene.hostParts[0].indexCount, 12);
    ASSERT_EQ(b.scene.cutRanges.size(), 2U);
    EXPECT_EQ(b.scene.cutRanges[0].group, 16777216);
    EXPECT_TRUE(b.hostId.empty());
}

TEST(ShellLayers, ShelfEdgesBelowTheTop)
{
    model::Surface top = test::floorFace("niche:n:shelf:0:top", 500, 100);
    top.origin = {1000, 0, 1200};
    Builder b(nullptr, SceneOptions{});
    // Returns the material's index, which tells `addShelfEdges` where its triangles go. As the
    // first material it also owns mesh 0, read below.
    const int m = b.flat("grout", "Затирка", 0x8F8C87, 0.9F);
    b.addShelfEdges(m, top, 500, 100, 8);
    const auto triangles = test::planTriangles(b.scene.meshes[0]);
    ASSERT_EQ(triangles.size(), 8U);
    // The middle of a shelf 500 wide, 100 deep and 8 thick whose top is at 1200: x = 1000 + 250, y
    // = 50, z = 1200 − 4.
    const geom::Vec3 centre{1250, 50, 1196};
    for (const auto& t : triangles) {
        // From the shelf's centre to a triangle's centroid is a way outwards, so a positive
        // product with the normal proves the side it faces.
        const geom::Vec3 mid = (t.p[0] + t.p[1] + t.p[2]) * (1.0 / 3.0);
        EXPECT_GT(geom::dot(t.normal, mid - centre), 0.0) << "every face looks out of the shelf";
        EXPECT_LT(t.normal.y, 0.5) << "the back edge (v = depth) stays open";
        // The cross product gives the winding's own normal. It is checked apart from the stored
        // one, because a triangle can be lit correctly and still be culled.
        const geom::Vec3 n = geom::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        EXPECT_GT(geom::dot(n, t.normal), 0.0) << "wound counter-clockwise seen from outside";
        for (const geom::Vec3& p : t.p) EXPECT_TRUE(std::abs(p.z - 1200) < 1e-3 || std::abs(p.z - 1192) < 1e-3);
    }
}

}  // namespace
}  // namespace qor::scene::detail
