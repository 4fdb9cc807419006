// Which part a triangle belongs to, triangle counts, winding checks, vertex packing with welding and
// the per-vertex cut attribute.
#include <gtest/gtest.h>

#include "scene/cutaway_fixture.h"
#include "scene/view/scene_queries.h"

namespace qor::scene {
namespace {

// Builds small scenes and meshes by hand and compares what the scene queries return with values
// worked out from that input. Part lookup is checked by mesh and triangle number, winding by
// turning normals over, and packing by feeding the same six-vertex soup with one list altered at a
// time. The packing tests reuse their output vectors between calls, so they also rely on each call
// replacing earlier contents. The cut attribute test swaps the scene's ranges around one fixed
// mesh, so a change in the result comes from the ranges alone.
TEST(ScenePartAt, SpanOfTheFirstMatchingEntryInEveryList)
{
    // The last two numbers of a part are its first index and its index count, three per triangle.
    // Part a (30, 12) covers triangles 10 to 13 and part b (30, 60) covers 10 to 29, so they
    // overlap on purpose: 10 and 13 must give a, which comes first in the list, and 14 falls
    // through to b.
    Scene scene;
    scene.objectParts = {{"r", "a", 2, 30, 12}, {"r", "b", 2, 30, 60}};
    scene.lightParts = scene.objectParts;
    scene.faceParts = scene.objectParts;
    scene.openingParts = {{"r", "a", "", 2, 30, 12}, {"r", "b", "", 2, 30, 60}};
    scene.hostParts = {{"r", "solid", "a", 2, 30, 12}, {"r", "solid", "b", 2, 30, 60}};
    struct Case {
        int mesh;
        std::uint64_t triangle;
        const char* id;  ///< empty for none
    };
    // Triangles 9 and 30 lie just outside both spans, mesh 3 has no part, and the 64-bit triangle
    // number is far beyond any index in the lists.
    for (const Case& c : {Case{2, 10, "a"}, Case{2, 13, "a"}, Case{2, 14, "b"}, Case{2, 29, "b"}, Case{2, 30, ""},
                          Case{2, 9, ""}, Case{3, 10, ""}, Case{2, std::uint64_t{1} << 40, ""}}) {
        const std::string expected = c.id;
        // A null result becomes an empty string, so one expected value serves both hits and
        // misses. Opening parts name their id differently and are compared separately below.
        const auto idOf = [](const auto* part) { return part ? part->id : std::string(); };
        EXPECT_EQ(idOf(scene.partAt(&Scene::objectParts, c.mesh, c.triangle)), expected) << c.triangle;
        EXPECT_EQ(idOf(scene.partAt(&Scene::lightParts, c.mesh, c.triangle)), expected) << c.triangle;
        EXPECT_EQ(idOf(scene.partAt(&Scene::faceParts, c.mesh, c.triangle)), expected) << c.triangle;
        EXPECT_EQ(idOf(scene.partAt(&Scene::hostParts, c.mesh, c.triangle)), expected) << c.triangle;
        const OpeningPart* opening = scene.partAt(&Scene::openingParts, c.mesh, c.triangle);
        EXPECT_EQ(opening ? opening->openingId : std::string(), expected) << c.triangle;
    }
}

TEST(SceneQueries, TriangleCountRoundsDownPerMesh)
{
    Scene scene;
    scene.meshes.resize(3);
    // Seven indices make two whole triangles and a leftover index, three make one, and the third
    // mesh stays empty: 2 + 1 + 0 = 3.
    scene.meshes[0].indices.resize(7);
    scene.meshes[1].indices.resize(3);
    EXPECT_EQ(triangleCount(scene), 3U);
}

// n triangles facing +z, the first `flipped` of them with normals pointing down.
Mesh windingMesh(int n, int flipped)
{
    Mesh mesh;
    for (int i = 0; i < n; ++i) {
        const auto x = static_cast<float>(i);
        test::addTriangle(mesh, {Float3{x, 0, 0}, Float3{x + 1, 0, 0}, Float3{x, 1, 0}});
        // The triangle just added owns the last nine normal floats, three per vertex. Negating
        // them leaves the vertex order alone, so winding and normals disagree for this triangle.
        if (i < flipped)
            for (std::size_t k = mesh.normals.size() - 9; k < mesh.normals.size(); ++k)
                mesh.normals[k] = -mesh.normals[k];
    }
    return mesh;
}

TEST(SceneQueries, ConsistentWhenNinetyNinePercentAgree)
{
    EXPECT_TRUE(windingMesh(2, 0).isConsistent());
    EXPECT_FALSE(windingMesh(2, 1).isConsistent());
    // 99 of 100 agreeing is enough, so the limit itself passes; 98 of 100 is not, and neither is
    // one of two.
    EXPECT_TRUE(windingMesh(100, 1).isConsistent());
    EXPECT_FALSE(windingMesh(100, 2).isConsistent());
    // Three points on one line have no area and so no facing direction. With no triangle left to
    // count, the mesh must not pass as consistent by default.
    Mesh degenerate;
    test::addTriangle(degenerate, {Float3{0, 0, 0}, Float3{1, 1, 1}, Float3{2, 2, 2}});
    EXPECT_FALSE(degenerate.isConsistent()) << "no triangle counted";
    // Dropping one float leaves the normals shorter than the positions, which must fail even
    // though the remaining normals all point the right way.
    Mesh unequal = windingMesh(2, 0);
    unequal.normals.pop_back();
    EXPECT_FALSE(unequal.isConsistent());
    EXPECT_FALSE(Mesh{}.isConsistent());
}

// Six vertices with positions, normals and uvs; vertex 3 repeats vertex 0.
Mesh soup()
{
    Mesh mesh;
    for (int v = 0; v < 6; ++v) {
        // Position and uv both take x from here, so vertex 3 matches vertex 0 in every attribute,
        // which a weld needs.
        const float x = v == 3 ? 0.0F : static_cast<float>(v);
        mesh.positions.insert(mesh.positions.end(), {x, 1.0F, 2.0F});
        mesh.normals.insert(mesh.normals.end(), {0.0F, 0.0F, 1.0F});
        mesh.uvs.insert(mesh.uvs.end(), {x, 0.5F});
        mesh.indices.push_back(static_cast<std::uint32_t>(v));
    }
    return mesh;
}

TEST(ScenePacking, WeldsIdenticalVerticesOfASoupOnly)
{
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    packMeshVertices(soup(), vertices, indices);
    // Vertex 3 folds into vertex 0, and the later ones move down by one: 4 becomes 3 and 5 becomes
    // 4.
    EXPECT_EQ(vertices.size(), 5 * kPackedVertexFloats);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 3, 4}));
    // The second packed vertex shows the layout: position, normal, uv, then four tangent floats,
    // which are zero because the soup has no tangents.
    EXPECT_EQ(std::vector<float>(vertices.begin() + 12, vertices.begin() + 24),
              (std::vector<float>{1, 1, 2, 0, 0, 1, 1, 0.5F, 0, 0, 0, 0}));

    Mesh shuffled = soup();
    // These indices no longer run 0, 1, 2 and so on, so the mesh is not a soup and keeps all six
    // vertices, although vertex 3 still repeats vertex 0.
    shuffled.indices = {0, 2, 1, 3, 4, 5, 6};
    packMeshVertices(shuffled, vertices, indices);
    EXPECT_EQ(vertices.size(), 6 * kPackedVertexFloats);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 2, 1, 3, 4, 5})) << "index 6 = vertex count is dropped";
}

TEST(ScenePacking, DefaultsForListsOfTheWrongSize)
{
    Mesh mesh = soup();
    // The normals are one float short, so the whole list is passed over: vertex 0 gets (0, 1, 0)
    // although its own three floats are still there. The missing uvs become zero, while the
    // tangents, four for each of six vertices, are taken as given.
    mesh.normals.pop_back();
    mesh.uvs.clear();
    mesh.tangents.assign(4 * 6, 0.25F);
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    packMeshVertices(mesh, vertices, indices);
    EXPECT_EQ(std::vector<float>(vertices.begin(), vertices.begin() + 12),
              (std::vector<float>{0, 1, 2, 0, 1, 0, 0, 0, 0.25F, 0.25F, 0.25F, 0.25F}));
}

TEST(ScenePacking, ExtraRecordsTakePartInTheWeld)
{
    const Mesh mesh = soup();
    std::vector<float> extra(4 * 6, 0.0F);
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    // Starts with a stray value to show that packing replaces the contents: five welded vertices
    // of four floats leave exactly 20.
    std::vector<float> packedExtra{9.0F};
    packMeshVertices(mesh, vertices, indices, &extra, &packedExtra);
    EXPECT_EQ(packedExtra.size(), 5U * 4U);
    extra[4 * 3] = 1.0F;  // vertex 3 now differs from vertex 0
    packMeshVertices(mesh, vertices, indices, &extra, &packedExtra);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(packedExtra[4 * 3], 1.0F);
    // With 23 floats instead of 24 the extra list no longer fits six vertices. The mesh itself is
    // still packed, with all six indices.
    extra.pop_back();
    packMeshVertices(mesh, vertices, indices, &extra, &packedExtra);
    EXPECT_TRUE(packedExtra.empty()) << "an extra list of the wrong size is not packed";
    EXPECT_EQ(indices.size(), 6U);
}

TEST(SceneQueries, CutAttributesOfTheRangesNamingTheMesh)
{
    Scene scene;
    scene.meshes.resize(2);
    scene.meshes[0].positions.resize(3 * 4);
    // The mesh has four vertices, so index 7 points at none of them and must be skipped.
    scene.meshes[0].indices = {0, 1, 2, 2, 3, 0, 7, 1, 2};
    CutRange first{0, 0, 6, 1.0F, 0.0F, 0.5F, 2.0F};
    // Starts at index 3 and claims 60 indices where six remain, so it has to stop at the end of
    // the list. Those six still reach vertices 0 to 3, and as the later range it overwrites what
    // the first one set.
    CutRange later{0, 3, 60, 0.0F, -1.0F, 0.25F, 0.0F};
    scene.cutRanges = {first, later};
    // Mesh 1 exists but no range names it; 2 and -1 are not meshes. All three give an empty list,
    // not a list of zeros.
    EXPECT_TRUE(cutAttributes(scene, 1).empty());
    EXPECT_TRUE(cutAttributes(scene, 2).empty());
    EXPECT_TRUE(cutAttributes(scene, -1).empty());
    EXPECT_EQ(cutAttributes(scene, 0), (std::vector<float>{0, -1, 0.25F, 0, 0, -1, 0.25F, 0, 0, -1, 0.25F, 0,
                                                           0, -1, 0.25F, 0}));
    scene.cutRanges = {first};
    EXPECT_EQ(cutAttributes(scene, 0),
              (std::vector<float>{1, 0, 0.5F, 2, 1, 0, 0.5F, 2, 1, 0, 0.5F, 2, 1, 0, 0.5F, 2}));
    // Three indices reach vertices 0, 1 and 2. Vertex 3 belongs to no range and keeps zeros.
    scene.cutRanges = {CutRange{0, 0, 3, 1.0F, 0.0F, 0.5F, 2.0F}};
    EXPECT_EQ(cutAttributes(scene, 0), (std::vector<float>{1, 0, 0.5F, 2, 1, 0, 0.5F, 2, 1, 0, 0.5F, 2, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace qor::scene
