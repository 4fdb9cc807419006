// The builder's start values, host records of solids and niches, and the face parts of a face scope.
#include <gtest/gtest.h>

#include "scene/build/builder.h"
#include "scene/scene_fixture.h"

namespace qor::scene::detail {
namespace {

// The vertices are all the same point because only counts matter here. A pushed vertex also adds
// one index, so a triangle moves the end of the mesh by three, the unit in which host and face
// ranges are given.
void addTriangles(Builder& b, int material, int count)
{
    for (int i = 0; i < 3 * count; ++i) pushVertex(b.scene.meshes[static_cast<std::size_t>(material)], {}, {}, {}, {});
}

TEST(SceneBuilder, StartValues)
{
    const Builder b(nullptr, SceneOptions{});
    EXPECT_TRUE(b.scene.meshes.empty());
    EXPECT_EQ(b.tileColor, 0xE7E1D6U);
    EXPECT_EQ(b.objectFinish, -1);
    EXPECT_EQ(b.objectMetal, -1);
    EXPECT_EQ(b.nextSolidGroup, 16777216);
    // Without a cache in the options the builder makes its own, already counted as one build.
    ASSERT_TRUE(b.models);
    EXPECT_EQ(b.models->generation, 1U);
}

TEST(SceneBuilder, SharedCacheCountsBuilds)
{
    SceneOptions options;
    options.modelCache = makeModelCache();
    // Constructing a builder is what raises the generation; both share the one cache object, so
    // the count reaches 2.
    const Builder first(nullptr, options);
    const Builder second(nullptr, options);
    EXPECT_EQ(options.modelCache->generation, 2U);
    EXPECT_EQ(second.models, options.modelCache);
}

TEST(SceneBuilder, HostRangesMergeWhileContiguous)
{
    Builder b(nullptr, SceneOptions{});
    const int m = b.flat("a", "A", 0xFFFFFF, 0.5F);
    addTriangles(b, m, 1);
    b.recordHost(m, 0);
    EXPECT_TRUE(b.scene.hostParts.empty()) << "no host set";

    b.hostKind = "solid";
    b.hostId = "s1";
    // The group must be entered under the host's id before recording, as the cut ranges take their
    // group number from here.
    b.solidGroups["s1"] = 7;
    b.recordHost(m, 3);  // nothing new since index 3
    EXPECT_TRUE(b.scene.hostParts.empty());
    addTriangles(b, m, 1);
    b.recordHost(m, 3);
    addTriangles(b, m, 2);
    b.recordHost(m, 6);
    ASSERT_EQ(b.scene.hostParts.size(), 1U);
    // Indices 3 to 5 and 6 to 11 touch and belong to one host, so they become a single part of 9.
    // The cut ranges are not merged and stay two.
    EXPECT_EQ(b.scene.hostParts[0].firstIndex, 3);
    EXPECT_EQ(b.scene.hostParts[0].indexCount, 9);
    ASSERT_EQ(b.scene.cutRanges.size(), 2U);
    EXPECT_EQ(b.scene.cutRanges[1].group, 7);
    EXPECT_TRUE(b.scene.cutRanges[1].grouped);

    // Another host in between starts a new range for the first host.
    b.hostKind = "niche";
    b.hostId = "n1";
    addTriangles(b, m, 1);
    b.recordHost(m, 12);
    b.hostKind = "solid";
    b.hostId = "s1";
    addTriangles(b, m, 1);
    b.recordHost(m, 15);
    // The niche holds 12 to 14, so the solid's new range at 15 no longer touches its old one
    // ending at 11.
    ASSERT_EQ(b.scene.hostParts.size(), 3U);
    EXPECT_EQ(b.scene.hostParts[1].kind, "niche");
    EXPECT_EQ(b.scene.hostParts[2].firstIndex, 15);
    EXPECT_EQ(b.scene.cutRanges.size(), 3U) << "niches make no cut range";
}

TEST(SceneBuilder, FaceScopeFilesOnlyMeshesThatGrew)
{
    Builder b(nullptr, SceneOptions{});
    b.roomId = "r1";
    const int old = b.flat("a", "A", 0xFFFFFF, 0.5F);
    const int idle = b.flat("b", "B", 0xFFFFFF, 0.5F);
    addTriangles(b, old, 2);
    {
        // The scope files what was added between its opening and the end of the block. The old
        // mesh already had 6 indices, so its part starts there; the mesh made inside the scope
        // counts from 0. The idle mesh and the empty scope file nothing.
        FaceScope scope(b, "wall:0");
        addTriangles(b, old, 1);
        const int fresh = b.flat("c", "C", 0xFFFFFF, 0.5F);
        addTriangles(b, fresh, 2);
    }
    {
        FaceScope empty(b, "floor");
    }
    ASSERT_EQ(b.scene.faceParts.size(), 2U);
    EXPECT_EQ(b.scene.faceParts[0].roomId, "r1");
    EXPECT_EQ(b.scene.faceParts[0].id, "wall:0");
    EXPECT_EQ(b.scene.faceParts[0].mesh, old);
    EXPECT_EQ(b.scene.faceParts[0].firstIndex, 6);
    EXPECT_EQ(b.scene.faceParts[0].indexCount, 3);
    EXPECT_EQ(b.scene.faceParts[1].mesh, 2);
    EXPECT_EQ(b.scene.faceParts[1].firstIndex, 0);
    EXPECT_EQ(b.scene.faceParts[1].indexCount, 6);
    (void)idle;
}

TEST(SceneTileFrame, TextureCoordinates)
{
    const TileFrame frame{{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, 600.0, 300.0, true};
    const geom::Vec2 a = frame.uv({600.0, 300.0});
    EXPECT_DOUBLE_EQ(a.x, 1.0);
    EXPECT_DOUBLE_EQ(a.y, 0.0);
    // Without a valid frame the coordinates are in metres with the second axis reversed, so -2000
    // becomes 2.
    const geom::Vec2 b = TileFrame{}.uv({1000.0, -2000.0});
    EXPECT_DOUBLE_EQ(b.x, 1.0);
    EXPECT_DOUBLE_EQ(b.y, 2.0);
}

TEST(SceneVertices, RoomPointsBecomeSceneMetresWithYUp)
{
    Mesh mesh;
    // The second argument shifts the point in plan: x is 1000 + 100, y is 2000 - 200, and y turns
    // into -1.8 on the depth axis. The normal is turned the same way but not shifted.
    pushVertex(mesh, {1000.0, 2000.0, 500.0}, {100.0, -200.0}, {0.0, 1.0, 0.0}, {0.25, 0.5});
    EXPECT_EQ(mesh.positions, (std::vector<float>{1.1F, 0.5F, -1.8F}));
    EXPECT_EQ(mesh.normals, (std::vector<float>{0.0F, 0.0F, -1.0F}));
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0}));
}

}  // namespace
}  // namespace qor::scene::detail
