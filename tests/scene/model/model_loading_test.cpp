// Reading catalogue glTF models: self-contained files only, node transforms, primitive rules,
// checks before reading, and the triangles dropped on the way.
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "scene/model/loaded_model.h"
#include "scene/data_file.h"
#include "deep_json.h"
#include "scene/gltf_fixture.h"
#include "scene/export/gltf_writer.h"

namespace qor::scene {
namespace {

using detail::loadModel;
using test::GltfFixture;
using test::kTriangle;

std::size_t triangleCount(const detail::LoadedModel& model)
{
    std::size_t n = 0;
    for (const detail::ModelPrimitive& p : model.primitives) n += p.indices.size() / 3;
    return n;
}

TEST(LoadModel, AssimpBoxLoadsWithItsTrianglesAndBoxInSceneAxes)
{
    const auto model = loadModel(test::dataFile("box.glb"));
    ASSERT_TRUE(model);
    EXPECT_EQ(triangleCount(*model), 12U);
    // OBJ x 0..0.4, y (up) 0..0.2, z 0..0.3 m: scene x, −z, y in millimetres.
    const detail::ModelBox& box = model->bounds;
    EXPECT_NEAR(box.min[0], 0.0, 1e-3);
    EXPECT_NEAR(box.max[0], 400.0, 1e-3);
    EXPECT_NEAR(box.min[1], -300.0, 1e-3);
    EXPECT_NEAR(box.max[1], 0.0, 1e-3);
    EXPECT_NEAR(box.min[2], 0.0, 1e-3);
    EXPECT_NEAR(box.max[2], 200.0, 1e-3);
    // Without normals in the file every corner is its own vertex, smoothed flat at the 90° edges.
    EXPECT_EQ(model->primitives[0].vertices.size(), 36U);
}

TEST(LoadModel, OnlySelfContainedFilesLoad)
{
    EXPECT_TRUE(loadModel(test::dataFile("box_data_uri.gltf")));
    EXPECT_FALSE(loadModel(test::dataFile("box_external.gltf")));
    // A buffer URI that leaves the folder never reaches the disk.
    for (const char* uri : {"../box_external.bin", "/etc/hostname", "box.glb"}) {
        GltfFixture f;
        f.meshNode({f.primitive(kTriangle)});
        nlohmann::json doc = f.doc;
        doc["buffers"] = {{{"byteLength", f.bin.size()}, {"uri", uri}}};
        const std::string text = doc.dump();
        EXPECT_FALSE(loadModel({text.begin(), text.end()})) << uri;
    }
    EXPECT_FALSE(loadModel({'n', 'o', 't'}));
    EXPECT_FALSE(loadModel({}));
}

TEST(LoadModel, GlbChunkAndExternalPictureUriAreFine)
{
    GltfFixture f;
    f.meshNode({f.primitive(kTriangle)});
    f.doc["images"] = {{{"uri", "../picture.png"}}};
    f.doc["textures"] = {{{"source", 0}}};
    const auto model = loadModel(f.glb());
    ASSERT_TRUE(model);
    EXPECT_EQ(triangleCount(*model), 1U);
    EXPECT_EQ(model->data->images[0].bufferView, -1);
}

TEST(LoadModel, MirroringNodeSwapsCornersAndKeepsNormalsOutward)
{
    GltfFixture f;
    f.meshNode({f.primitive(kTriangle, {}, {0, 0, 1, 0, 0, 1, 0, 0, 1})}, {{"scale", {-1, 1, 1}}});
    const auto model = loadModel(f.gltf());
    ASSERT_TRUE(model);
    const detail::ModelPrimitive& p = model->primitives[0];
    ASSERT_EQ(p.indices.size(), 3U);
    const auto at = [&](int k) { return p.vertices[p.indices[static_cast<std::size_t>(k)]].position; };
    // Corners 0, 2, 1 of (0,0,0), (−1,0,0), (0,1,0): the triangle still turns counter-clockwise about +z glTF.
    EXPECT_NEAR(at(1)[2], 1000.0, 1e-9);
    EXPECT_NEAR(at(2)[0], -1000.0, 1e-9);
    // glTF +z is scene −y; the normal keeps pointing there.
    EXPECT_NEAR(p.vertices[0].normal[1], -1.0, 1e-9);
}

TEST(LoadModel, PrimitivesThatAreNotUsableTriangleListsAddNothing)
{
    GltfFixture f;
    f.meshNode({f.primitive(kTriangle)}, {{"scale", {1, 0, 1}}});  // zero scale
    f.meshNode({f.primitive(kTriangle, {}, {}, -1, 1)});           // lines
    f.meshNode({f.primitive(kTriangle, {}, {}, -1, 0)});           // points
    f.meshNode({{{"attributes", {{"NORMAL", f.floats(kTriangle, "VEC3")}}}}});  // no POSITION
    f.meshNode({f.primitive(kTriangle, {0, 1, 2, 0})});            // four indices: one triangle
    f.meshNode({f.primitive(kTriangle, {0, 1, 3, 0, 2, 1})});      // index 3 past the positions
    const auto model = loadModel(f.gltf());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->primitives.size(), 2U);
    EXPECT_EQ(triangleCount(*model), 2U);
}

TEST(LoadModel, PositionsWithoutDataDrawNothing)
{
    // An accessor without a buffer view reads as zeros yet states its own count; this one states four
    // billion positions, which must be neither walked nor reserved.
    const auto model = loadModel(test::dataFile("hostile/positions_without_data.gltf"));
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->primitives.empty());
    EXPECT_TRUE(model->bounds.empty());
}

TEST(LoadModel, TriangleWithNonFiniteCornerIsDropped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GltfFixture f;
    f.meshNode({f.primitive({0, 0, 0, 1, 0, 0, 0, 1, 0, nan, 0, 0, 0, inf, 0}, {0, 1, 2, 0, 3, 1, 4, 1, 2})});
    const auto model = loadModel(f.gltf());
    ASSERT_TRUE(model);
    EXPECT_EQ(triangleCount(*model), 1U);
    for (const double c : model->bounds.max) EXPECT_TRUE(std::isfinite(c));
}

TEST(LoadModel, DocumentsThatFailTheChecksAreRefused)
{
    const auto refused = [](auto spoil) {
        GltfFixture f;
        f.meshNode({f.primitive(kTriangle, {0, 1, 2}, kTriangle)});
        spoil(f);
        return !loadModel(f.gltf());
    };
    EXPECT_FALSE(refused([](GltfFixture&) {}));
    EXPECT_TRUE(refused([](GltfFixture& f) { f.doc["accessors"][0]["count"] = 4; }));
    EXPECT_TRUE(refused([](GltfFixture& f) { f.doc["bufferViews"][0]["byteLength"] = 1000; }));
    EXPECT_TRUE(refused([](GltfFixture& f) {
        f.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = f.floats({0, 0, 1}, "VEC3");
    }));
    EXPECT_TRUE(refused([](GltfFixture& f) { f.doc["accessors"][2]["componentType"] = 5126; }));
    EXPECT_TRUE(refused([](GltfFixture& f) {
        f.node({{"children", {0}}});
        f.node({{"children", {0}}});
    }));
    EXPECT_TRUE(refused([](GltfFixture& f) {
        f.doc["nodes"][0]["children"] = {1};
        f.node({{"children", {0}}});
    }));
}

// Every number that names an entry of another table is checked once, when the document is parsed,
// so that no reader after it looks up an entry that is not there.
TEST(LoadModel, EveryReferenceOutsideItsTableIsRefusedWhenParsed)
{
    struct Case {
        const char* what;
        std::function<void(GltfFixture&)> spoil;
    };
    const std::vector<Case> cases = {
        {"nothing", [](GltfFixture&) {}},
        {"view of an empty accessor",
         [](GltfFixture& f) {
             f.doc["accessors"][0]["count"] = 0;
             f.doc["accessors"][0]["bufferView"] = 9;
         }},
        // The reader of an empty accessor forms its first element's address from the offset too.
        {"offset of an empty accessor",
         [](GltfFixture& f) {
             f.doc["accessors"][0]["count"] = 0;
             f.doc["accessors"][0]["byteOffset"] = 1 << 20;
         }},
        {"view of an accessor", [](GltfFixture& f) { f.doc["accessors"][1]["bufferView"] = 9; }},
        {"buffer of a view", [](GltfFixture& f) { f.doc["bufferViews"][1]["buffer"] = 1; }},
        {"attribute", [](GltfFixture& f) { f.doc["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = 9; }},
        {"indices", [](GltfFixture& f) { f.doc["meshes"][0]["primitives"][0]["indices"] = 9; }},
        {"material", [](GltfFixture& f) { f.doc["meshes"][0]["primitives"][0]["material"] = 1; }},
        {"colour texture",
         [](GltfFixture& f) { f.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 1; }},
        {"normal texture", [](GltfFixture& f) { f.doc["materials"][0]["normalTexture"] = {{"index", 1}}; }},
        {"picture of a texture", [](GltfFixture& f) { f.doc["textures"][0]["source"] = 1; }},
        {"view of a picture", [](GltfFixture& f) { f.doc["images"][0]["bufferView"] = 9; }},
        {"mesh of a node", [](GltfFixture& f) { f.doc["nodes"][0]["mesh"] = 1; }},
        {"child of a node", [](GltfFixture& f) { f.doc["nodes"][0]["children"] = {1}; }},
    };
    for (const Case& c : cases) {
        GltfFixture f;
        f.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
        f.meshNode({f.primitive(kTriangle, {0, 1, 2}, {}, 0)});
        const std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
        f.doc["images"] = {{{"bufferView", f.view(png, sizeof png)}, {"mimeType", "image/png"}}};
        f.doc["textures"] = {{{"source", 0}}};
        c.spoil(f);
        const bool good = std::string(c.what) == "nothing";
        EXPECT_EQ(bool(detail::parseGltf(f.glb())), good) << c.what;
        EXPECT_EQ(bool(loadModel(f.gltf())), good) << c.what;
    }
    // Found by the fuzzer: an accessor of no elements names a view past the table, and the reader of
    // its elements looked the view up.
    EXPECT_FALSE(detail::parseGltf(test::dataFile("hostile/accessor_view_out_of_range.glb")));
}

// The glTF reader converts the extras of a document level by level: nesting far deeper than any
// model, in a text file or in the JSON chunk of a binary one, is no model.
TEST(LoadModel, DeeplyNestedDocumentsAreNoModels)
{
    GltfFixture f;
    f.meshNode({f.primitive(kTriangle)});
    const std::vector<std::uint8_t> gltf = f.gltf();
    nlohmann::json chunk = f.doc;
    chunk["buffers"] = {{{"byteLength", f.bin.size()}}};
    const auto withExtras = [](const std::string& text, const std::string& extras) {
        return text.substr(0, text.size() - 1) + R"(,"extras":)" + extras + "}";
    };
    for (const std::string& extras : {std::string("[[0]]"), qor::test::nestedJson(qor::test::kDeepJson, false),
                                      qor::test::nestedJson(qor::test::kDeepJson, true)}) {
        const bool shallow = extras.size() < 10;
        const std::string text = withExtras({gltf.begin(), gltf.end()}, extras);
        EXPECT_EQ(bool(loadModel({text.begin(), text.end()})), shallow) << extras.substr(0, 10);
        EXPECT_EQ(bool(loadModel(packGlb(withExtras(chunk.dump(), extras), f.bin))), shallow) << extras.substr(0, 10);
    }
}

TEST(LoadModel, ChildNodesTakeTheirParentsTransform)
{
    GltfFixture f;
    const int child = f.meshNode({f.primitive(kTriangle)}, {{"translation", {0, 0, 1}}});
    f.node({{"children", {child}}, {"translation", {2, 0, 0}}});
    const auto model = loadModel(f.gltf());
    ASSERT_TRUE(model);
    EXPECT_NEAR(model->bounds.min[0], 2000.0, 1e-9);
    EXPECT_NEAR(model->bounds.min[1], -1000.0, 1e-9);
}

TEST(LoadModel, FileNormalsShareVerticesPerSourceIndex)
{
    GltfFixture f;
    f.meshNode({f.primitive({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 1, 2, 2, 1, 3},
                            {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1})});
    const auto model = loadModel(f.gltf());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->primitives[0].vertices.size(), 4U);
    EXPECT_EQ(model->primitives[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
}

}  // namespace
}  // namespace qor::scene
