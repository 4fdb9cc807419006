// Scene upload on the driver: geometry kept by key between scenes, shared geometry, new keys for new
// cut ranges, door parts last, the section colour and the refusals of updateGeometry.
#include <set>

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "scene/cutaway_fixture.h"

namespace qor::viewport {
namespace {

// Loads scenes into the shared backend and compares snapshots of its mesh cache and draw list from
// before and after a second load or an in-place geometry update. The cache keys are copied into an
// ordered set, so two snapshots compare equal whatever order the cache iterates in. Equal vertex
// array names mean reused geometry, and a changed name means a fresh upload.
std::set<std::uint64_t> keysOf(const GlBackend& b)
{
    std::set<std::uint64_t> keys;
    for (const auto& [key, gpu] : b.meshCache) keys.insert(key);
    return keys;
}

// Keeps draw order and repeats, so position i belongs to draw item i and meshes sharing geometry
// show the same name twice.
std::vector<std::uint32_t> vaosOf(const GlBackend& b)
{
    std::vector<std::uint32_t> vaos;
    for (const DrawItem& item : b.drawList) vaos.push_back(item.vao);
    return vaos;
}

TEST(SceneUpload, SameSceneTwiceUploadsNothingAndDoorsComeLast)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const scene::Scene room = scene::test::cutawayScene();
    b->setScene(room);
    ASSERT_FALSE(b->drawList.empty());
    const std::vector<std::uint32_t> vaos = vaosOf(*b);
    const std::set<std::uint64_t> keys = keysOf(*b);
    b->setScene(room);
    EXPECT_EQ(vaosOf(*b), vaos);  // new uploads would have new names: the old ones still lived
    EXPECT_EQ(keysOf(*b), keys);

    // Latches at the first item whose material is drawLast; an item without the flag after that
    // fails the loop.
    bool doors = false;
    for (const DrawItem& item : b->drawList) {
        const bool last = room.materials[static_cast<std::size_t>(room.meshes[static_cast<std::size_t>(item.mesh)].material)].drawLast;
        EXPECT_TRUE(last || !doors) << "mesh " << item.mesh << " after a door part";
        doors = doors || last;
    }
    // Without a door part in the scene the order check above would pass on nothing.
    EXPECT_TRUE(doors);
    // The section colour is the darkest wall body's.
    Float3 darkest{9, 9, 9};
    for (const DrawItem& item : b->drawList)
        if (item.shell && item.baseColor[0] + item.baseColor[1] + item.baseColor[2] < darkest[0] + darkest[1] + darkest[2])
            darkest = item.baseColor;
    EXPECT_EQ(b->sectionColor, darkest);
}

TEST(SceneUpload, SharedGeometryNewCutRangesAndSectionColourKept)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    // A marker value set by hand: finding it after setScene shows that the upload left the colour
    // alone.
    b->sectionColor = {0.33F, 0.31F, 0.28F};
    scene::Scene scene;
    scene.materials.resize(1);
    scene::Mesh mesh;
    mesh.material = 0;
    scene::test::addTriangle(mesh, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    scene::test::addTriangle(mesh, {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
    scene.meshes = {mesh, mesh, mesh};
    // Moves only the first vertex's x from 0 to 0.5, so the third mesh needs its own cache entry:
    // three meshes, two entries. Other vertices still reach 0 and 1 on each axis, so its bounds
    // stay the unit cube.
    scene.meshes[2].positions[0] = 0.5F;
    b->setScene(scene);
    ASSERT_EQ(b->drawList.size(), 3U);
    EXPECT_EQ(b->drawList[0].vao, b->drawList[1].vao);
    EXPECT_EQ(b->meshCache.size(), 2U);
    EXPECT_EQ(b->drawList[2].boundsMin, (Float3{0, 0, 0}));
    EXPECT_EQ(b->drawList[2].boundsMax, (Float3{1, 1, 1}));
    EXPECT_EQ(b->sectionColor, (Float3{0.33F, 0.31F, 0.28F}));  // no wall bodies: kept

    const std::vector<std::uint32_t> before = vaosOf(*b);
    scene.cutRanges.push_back({1, 0, 6, 1.0F, 0.0F, 0.5F, 0.0F, 0, false});
    b->setScene(scene);
    EXPECT_EQ(b->drawList[0].vao, before[0]);
    EXPECT_NE(b->drawList[1].vao, before[1]);  // same vertices, new cut ranges: uploaded again
    // Meshes 0 and 1 still have equal vertices, so their keys must differ by the cut range alone;
    // one shared entry could not satisfy both checks.
    EXPECT_NE(b->meshCache.at(geometryKey(scene, 1)).cutBuffer, 0U);
    EXPECT_EQ(b->meshCache.at(geometryKey(scene, 0)).cutBuffer, 0U);
}

TEST(SceneUpload, UpdateGeometryRebindsOrRefusesWhole)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    scene::Scene scene = scene::test::cutawayScene();
    b->setScene(scene);
    // A copy, since updateGeometry changes the backend's own list.
    const std::vector<DrawItem> items = b->drawList;
    scene::Scene fewer = scene;
    fewer.meshes.pop_back();
    EXPECT_FALSE(b->updateGeometry(fewer));
    EXPECT_EQ(vaosOf(*b).size(), items.size());
    EXPECT_EQ(vaosOf(*b).back(), items.back().vao);

    scene::Mesh& moved = scene.meshes[static_cast<std::size_t>(items.back().mesh)];
    // Starts at 1 and steps by 3 to raise only the y coordinates.
    for (std::size_t i = 1; i < moved.positions.size(); i += 3) moved.positions[i] += 0.1F;
    moved.hash = 0;
    // Cleared first, so that the flag found set afterwards comes from updateGeometry.
    b->sunShadowDirty = false;
    EXPECT_TRUE(b->updateGeometry(scene));
    EXPECT_TRUE(b->sunShadowDirty);
    EXPECT_NE(b->drawList.back().vao, items.back().vao);
    EXPECT_EQ(b->drawList.front().vao, items.front().vao);
    // Every vertex rose by 0.1, so the lower bound rises by as much.
    EXPECT_FLOAT_EQ(b->drawList.back().boundsMin[1], items.back().boundsMin[1] + 0.1F);
    EXPECT_EQ(b->drawList.back().baseColor, items.back().baseColor);
}

}  // namespace
}  // namespace qor::viewport
