// The pick index over hand-made part lists: ids, triangle ownership by priority, runs and look-ups.
#include <gtest/gtest.h>

#include "scene/build/scene.h"
#include "viewport/pick_index.h"

namespace qor::viewport {
namespace {

// Only the index list is filled, with 0 to 3 × triangles − 1 and no positions: meshOf(4) holds
// twelve indices. That is enough here, because parts claim ranges of the index list and never look
// at geometry.
scene::Mesh meshOf(int triangles)
{
    scene::Mesh mesh;
    for (int i = 0; i < 3 * triangles; ++i) mesh.indices.push_back(static_cast<std::uint32_t>(i));
    return mesh;
}

// The range is counted in indices, while idAt takes a triangle number, so first 18 with count 3 is
// triangle 6.
scene::ScenePart part(const char* room, const char* id, int mesh, int first, int count)
{
    return {room, id, mesh, first, count};
}

TEST(PickIndex, EmptySceneAndUncoveredMeshes)
{
    // Entry 0 is the reserved "nothing" entry, which is why an empty scene still counts one entry
    // and a failed look-up gives 0.
    PickIndex index;
    index.build(scene::Scene{});
    EXPECT_EQ(index.entryCount(), 1U);
    EXPECT_EQ(index.idAt(0, 0), 0U);
    EXPECT_EQ(index.find(PickKind::Surface, "r", "floor"), 0U);
    EXPECT_TRUE(index.runs(0).empty());

    // The same index is built again, so build must drop the former contents. A mesh no part covers
    // still gets one run, 4 × 3 = 12 indices with id 0, while a mesh without indices gets none.
    scene::Scene scene;
    scene.meshes = {meshOf(4), meshOf(0)};
    index.build(scene);
    ASSERT_EQ(index.runs(0).size(), 1U);
    EXPECT_EQ(index.runs(0)[0].first, 0U);
    EXPECT_EQ(index.runs(0)[0].count, 12U);
    EXPECT_EQ(index.runs(0)[0].id, 0U);
    EXPECT_TRUE(index.runs(1).empty());
    // Mesh numbers on both sides of the valid 0..1 give an empty list, and an unknown id gives the
    // None entry.
    EXPECT_TRUE(index.runs(-1).empty());
    EXPECT_TRUE(index.runs(2).empty());
    EXPECT_EQ(index.entry(0).kind, PickKind::None);
    EXPECT_EQ(index.entry(99).kind, PickKind::None);
}

TEST(PickIndex, PrioritiesBlocksAndRuns)
{
    // Claims on the ten triangles of mesh 0: block 0–3, wall 0–5, floor from 8, object 6, lamp
    // 6–7, door 5. The floor's count of 100 runs past the 30 indices and must be cut at the mesh's
    // end. Mesh numbers 7 and −1 do not exist, so those parts own no triangle.
    scene::Scene scene;
    scene.meshes = {meshOf(10), meshOf(2)};
    scene.hostParts = {{"r", "solid", "B1", 0, 0, 12}};
    scene.faceParts = {part("r", "wall:0", 0, 0, 18), part("r", "wall:0", 1, 0, 6), part("r", "floor", 0, 24, 100)};
    scene.objectParts = {part("r", "obj", 0, 18, 3)};
    scene.lightParts = {part("r", "lamp", 0, 18, 6), part("r", "nowhere", 7, 0, 3)};
    scene.openingParts = {{"r", "door", "plan-a", 0, 15, 3}, {"r", "door", "plan-b", -1, 0, 3}};
    PickIndex index;
    index.build(scene);

    const std::uint32_t wall = index.find(PickKind::Surface, "r", "wall:0");
    const std::uint32_t block = index.find(PickKind::Block, "r", "B1");
    const std::uint32_t object = index.find(PickKind::Object, "r", "obj");
    const std::uint32_t lamp = index.find(PickKind::Light, "r", "lamp");
    const std::uint32_t door = index.find(PickKind::Opening, "r", "door", "plan-a");
    const std::uint32_t floor = index.find(PickKind::Surface, "r", "floor");
    EXPECT_NE(index.find(PickKind::Opening, "r", "door", "plan-b"), door);  // two plan openings, two entries
    EXPECT_NE(index.find(PickKind::Light, "r", "nowhere"), 0U);            // an entry without triangles
    // The fourth argument belongs to the key, so a known name with another extra is not found.
    EXPECT_EQ(index.find(PickKind::Surface, "r", "wall:0", "x"), 0U);
    EXPECT_EQ(index.entry(block).extra, "solid");

    EXPECT_EQ(index.idAt(0, 0), wall);    // face over block
    // The face takes triangles 0–3 from the block, yet both stay linked: the face names its block
    // and the block lists the face once.
    EXPECT_EQ(index.entry(wall).blockId, block);
    EXPECT_EQ(index.surfacesOfBlock(block), std::vector<std::uint32_t>{wall});
    EXPECT_EQ(index.idAt(0, 5), door);    // opening over face
    EXPECT_EQ(index.idAt(0, 6), object);  // object met before the light keeps the triangle
    EXPECT_EQ(index.idAt(0, 7), lamp);
    EXPECT_EQ(index.idAt(0, 8), floor);
    EXPECT_EQ(index.idAt(0, 10), 0U);     // past the mesh's end
    EXPECT_EQ(index.idAt(1, 1), wall);    // one face split over two meshes shares its id
    EXPECT_EQ(index.idAt(5, 0), 0U);

    // The runs start at indices 0, 15, 18, 21 and 24 for wall, door, object, lamp and floor. They
    // must follow each other without gaps, and neighbours with one id must be merged.
    const std::vector<PickRun>& runs = index.runs(0);
    ASSERT_EQ(runs.size(), 5U);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, runs[i - 1].first + runs[i - 1].count);
        EXPECT_NE(runs[i].id, runs[i - 1].id);
    }
    EXPECT_EQ(index.surfacesWithPrefix("r", "wall:"), std::vector<std::uint32_t>{wall});
    EXPECT_EQ(index.surfacesWithPrefix("r", "").size(), 2U);
    // Id 0 means no block, so it must not gather faces that lie over none.
    EXPECT_TRUE(index.surfacesOfBlock(0).empty());
}

TEST(PickIndex, KeysSeparateKindsAndRoomsWithTheUnitSeparator)
{
    // The literal is split before the d because a hex escape takes in every hex digit after it:
    // \x1Fd would read as one character.
    EXPECT_EQ(pickKey(PickKind::Opening, "r", "d", "p"), "4\x1Fr\x1F" "d\x1Fp");
    // Without the separator both names would run together as "abc".
    EXPECT_NE(pickKey(PickKind::Surface, "a", "bc", ""), pickKey(PickKind::Surface, "ab", "c", ""));
    EXPECT_GT(pickPriority(PickKind::Opening), pickPriority(PickKind::Object));
    EXPECT_EQ(pickPriority(PickKind::Object), pickPriority(PickKind::Light));
    EXPECT_GT(pickPriority(PickKind::Light), pickPriority(PickKind::Surface));
    EXPECT_GT(pickPriority(PickKind::Surface), pickPriority(PickKind::Block));
}

}  // namespace
}  // namespace qor::viewport
