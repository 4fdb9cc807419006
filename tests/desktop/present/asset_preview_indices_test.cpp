// The quick thumbnail's triangles of a preview scene whose parts name vertices their mesh lacks:
// such a part is left out whole, the others are kept.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/present/asset_studio.h"
#include "scene/build/scene.h"

namespace qor::desktop {
namespace {

// One mesh of four corners of a unit square in the floor plane and three "preview" parts of one
// triangle each; the middle part's indices are the given ones.
scene::Scene previewIndicesScene(std::vector<std::uint32_t> middle)
{
    scene::Scene s;
    s.materials.emplace_back();
    scene::Mesh mesh;
    mesh.material = 0;
    mesh.positions = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    mesh.indices = {0, 2, 1};
    mesh.indices.insert(mesh.indices.end(), middle.begin(), middle.end());
    mesh.indices.insert(mesh.indices.end(), {0, 3, 2});
    s.meshes.push_back(mesh);
    s.objectParts.push_back({"room", "preview", 0, 0, 3});
    s.objectParts.push_back({"room", "preview", 0, 3, static_cast<int>(middle.size())});
    s.objectParts.push_back({"room", "preview", 0, 3 + static_cast<int>(middle.size()), 3});
    return s;
}

TEST(AssetPreviewIndices, APartNamingMissingVerticesIsLeftOutWhole)
{
    struct Case {
        std::vector<std::uint32_t> middle;
        std::size_t triangles;
    };
    const Case cases[] = {
        {{1, 2, 3}, 3},                       // every index in range: all three parts
        {{1, 2, 4}, 2},                       // one past the last vertex
        {{1, 2, 3, 0, 1, 0x40000000U}, 2},    // a good triangle and a far one: the part goes whole
        {{0xFFFFFFFFU, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        const std::vector<PreviewTriangle> out = previewSceneTriangles(previewIndicesScene(c.middle));
        ASSERT_EQ(out.size(), c.triangles) << c.middle.back();
        for (const PreviewTriangle& t : out)
            for (const float v : {t.p0[0], t.p0[2], t.p1[0], t.p1[2], t.p2[0], t.p2[2]}) {
                EXPECT_GE(v, 0.0F);
                EXPECT_LE(v, 1.0F);
            }
    }
    // A part that begins beyond its mesh's indices gives nothing and reads nothing.
    scene::Scene beyond = previewIndicesScene({1, 2, 3});
    beyond.objectParts[1].firstIndex = 1000;
    EXPECT_EQ(previewSceneTriangles(beyond).size(), 2U);
}

}  // namespace
}  // namespace qor::desktop
