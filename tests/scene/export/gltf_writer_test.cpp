// The GLB writer: container layout, pictures, materials, meshes, lights, camera and JSON text, each
// file also checked by the reference glTF validator and by Assimp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "scene/data_file.h"
#include "export_checks.h"
#include "scene/glb_reader.h"
#include "scene/png_check.h"
#include "scene/build/colour.h"
#include "scene/export/gltf_writer.h"
#include "scene/picture/png_codec.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace {

using test::readGlb;
using Bytes = std::vector<std::uint8_t>;

// Builds small scenes in memory, turns them into GLB bytes with buildGltf, or packGlb for the bare
// container, and checks the JSON and binary chunk that readGlb splits out again. The helpers
// picture, quad, material and light supply parts with fixed numbers, and richScene joins them into
// one scene with a texture or material for each special case. Every test makes its own scene and
// changes it before writing, so no state passes between tests. Expected values address textures,
// materials, nodes and buffer views by index, so reordering the lists in richScene breaks several
// tests at once.
Texture picture(const std::string& name, const std::string& mime, const Bytes& bytes, std::uint8_t derived = 0)
{
    Texture t;
    t.name = name;
    t.mime = mime;
    t.bytes = std::make_shared<const Bytes>(bytes);
    t.derived = derived;
    return t;
}

// A quad of two triangles at height y with normals, uvs and tangents.
Mesh quad(const std::string& name, int material, float y)
{
    Mesh m;
    m.name = name;
    m.material = material;
    // The corners span x from 0 to 1 and z from -1 to 0, which gives the bounds [0, y, -1] to [1,
    // y, 0] that the accessor tests expect.
    m.positions = {0, y, 0, 1, y, 0, 1, y, -1, 0, y, -1};
    m.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    m.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    // The second tangent is faulty on purpose: not unit length, leaning along the normal, and with
    // w = 0. Dropping its part along (0, 1, 0) leaves (0.3, 0, 0), which normalises to (1, 0, 0);
    // the mesh test expects that with w = 1. The third has w = -1, which must survive.
    m.tangents = {1, 0, 0, 1, 0.3F, 0.9F, 0, 0, 1, 0, 0, -1, 1, 0, 0, 1};
    // Both triangles run counter-clockwise seen from above, in agreement with the upward normals.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

Material material(const std::string& name)
{
    Material m;
    m.name = name;
    return m;
}

// Textures: 0 a PNG colour picture, 1 a derived normal map, 2 a PNG roughness map, 3 a JPEG
// roughness map. Materials share the PNG roughness map; one points its maps at the derived one.
Scene richScene()
{
    Scene s;
    const Bytes grey = test::writtenPng(2, 2, {10, 10, 10, 60, 60, 60, 120, 120, 120, 250, 250, 250});
    // The derived map holds the same bytes as texture 0, so finding a 1x1 picture in its slot
    // proves that its own bytes were not written.
    s.textures = {picture("tile.png", "image/png", test::dataFile("square.png")),
                  picture("tile.png|n", "image/png", test::dataFile("square.png"), 1),
                  picture("rough.png", "image/png", grey),
                  picture("rough.jpg", "image/jpeg", test::dataFile("baseline_exif.jpg"))};
    Material a = material("Плитка");
    a.color = {0.5F, 0.25F, 1.0F, 0.8F};
    a.tex = 0;
    // Shared with the next material, so the two must end up pointing at a single converted
    // picture.
    a.roughTex = 2;
    a.normalTex = 1;
    a.skuId = "SKU-1";
    a.face = 2;
    a.doubleSided = true;
    Material b = material("Стык");
    b.roughTex = 2;
    b.aniso = 0.4F;
    Material c = material("Металл");
    c.roughTex = 3;
    // Set together with a usable map, this 0.3 must not reach the file, where the factor is
    // expected to be 1.0. The last material keeps its 0.7 because its map is a derived one.
    c.roughness = 0.3F;
    c.sheen = {0.2F, 0.1F, 0.0F};
    Material d = material("Лампа");
    d.roughTex = 1;
    d.roughness = 0.7F;
    // Above 1 on purpose, since emissiveFactor may not exceed 1. The writer has to split it into a
    // colour and a strength.
    d.emission = {2.0F, 1.0F, 0.5F};
    d.luminance = 300.0F;
    s.materials = {a, b, c, d};
    s.meshes = {quad("Пол", 0, 0.0F), quad("Стык", 1, 0.1F), quad("Металл", 2, 0.2F), quad("Лампа", 3, 0.3F)};
    return s;
}

Light light(int kind, float beamAngle, Float3 direction)
{
    Light l;
    l.name = "Светильник";
    l.kind = kind;
    l.beamAngle = beamAngle;
    l.direction = direction;
    l.position = {1.0F, 2.5F, -1.0F};
    // Intensity and flux are unrelated numbers here, so a test can tell which was used: kinds 0
    // and 1 are expected to write 250, while the strip works from the flux of 1000.
    l.intensity = 250.0F;
    l.flux = 1000.0F;
    l.color = {1.0F, 0.9F, 0.8F};
    return l;
}

void expectIndependentChecksPass(const Bytes& glb, int meshes, int materials, int lights, int cameras)
{
    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const auto counts = test::assimpCounts(glb);
    // The lookups below use at(), which throws on a missing key, so an empty map has to stop here.
    // ASSERT leaves only this helper; the calling test runs on.
    ASSERT_FALSE(counts.empty()) << "assimp info cannot load the file";
    EXPECT_EQ(counts.at("Meshes"), meshes);
    EXPECT_EQ(counts.at("Materials"), materials);
    EXPECT_EQ(counts.at("Lights"), lights);
    EXPECT_EQ(counts.at("Cameras"), cameras);
}

TEST(GltfWriter, EmptySceneIsAMinimalValidFile)
{
    const Bytes glb = buildGltf(Scene{}, "QORVANE 3D", nullptr);
    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const auto parts = readGlb(glb);
    EXPECT_EQ(parts.magic, 0x46546C67U);
    EXPECT_EQ(parts.version, 2U);
    // The length in the header counts the whole file, headers and padding included.
    EXPECT_EQ(parts.total, glb.size());
    EXPECT_EQ(parts.jsonText.size() % 4, 0U);
    EXPECT_EQ(parts.binType, 0x004E4942U);
    EXPECT_TRUE(parts.bin.empty());
    const auto& j = parts.json;
    EXPECT_EQ(j["asset"], nlohmann::json::parse(
                              R"({"version":"2.0","generator":"QORVANE 3D","extras":{"colorSpace":"linear"}})"));
    EXPECT_EQ(j["scene"], 0);
    // The title passed to buildGltf appears twice, as the generator and as the scene name.
    EXPECT_EQ(j["scenes"], nlohmann::json::parse(R"([{"name":"QORVANE 3D"}])"));
    // glTF forbids empty arrays and a buffer of zero bytes: they are left out, the BIN chunk stays.
    for (const char* member : {"nodes", "meshes", "materials", "accessors", "bufferViews", "buffers", "images",
                               "textures", "samplers", "extensions", "extensionsUsed", "cameras"})
        EXPECT_FALSE(j.contains(member)) << member;
}

TEST(GltfWriter, ContainerPadsJsonWithBlanksAndKeepsTheBinaryChunk)
{
    // Not valid JSON, so packGlb must treat the text as opaque, and readGlb, which parses it,
    // can't be used here. 1001 is one more than a multiple of 4 and needs three blanks.
    const std::string json(1001, 'x');
    // Parentheses matter: this is eight bytes of value 7, whereas braces would make two bytes, 8
    // and 7.
    const Bytes glb = packGlb(json, Bytes(8, 7));
    // 28 is the 12-byte file header plus two 8-byte chunk headers. The text starts at 20 and ends
    // at 1021, blanks fill it to 1024, the binary header follows and its data begins at 1032. This
    // is an ASSERT because the fixed offsets below would run past a shorter file.
    ASSERT_EQ(glb.size(), 28U + 1004U + 8U);
    EXPECT_EQ(test::le32(glb, 8), glb.size());
    EXPECT_EQ(test::le32(glb, 12), 1004U);
    EXPECT_EQ(test::le32(glb, 16), 0x4E4F534AU);
    EXPECT_EQ(std::string(glb.begin() + 1021, glb.begin() + 1024), "   ");
    EXPECT_EQ(test::le32(glb, 1024), 8U);
    EXPECT_EQ(test::le32(glb, 1028), 0x004E4942U);
    EXPECT_EQ(glb.back(), 7);
}

TEST(GltfWriter, FullScenePassesTheValidatorAndAssimp)
{
    Scene s = richScene();
    s.lights = {light(0, 36.0F, {0, -1, 0}), light(1, 36.0F, {0, -1, 0})};
    s.lights[1].name = "Бра";
    // Eye point, target point, vertical field of view in degrees, then width over height.
    const GltfCamera camera{{0.0, 1.6, 3.0}, {0.0, 1.6, 0.0}, 50.0, 1.5};
    const Bytes glb = buildGltf(s, "QORVANE 3D", &camera);
    expectIndependentChecksPass(glb, 4, 4, 2, 1);
    const auto parts = readGlb(glb);
    EXPECT_EQ(parts.bin.size() % 4, 0U);
    for (const auto& view : parts.json["bufferViews"]) {
        // Pictures share the buffer with the vertex data and can have any length, so the writer
        // must pad between views to keep the float and index data aligned.
        EXPECT_EQ(view["byteOffset"].get<std::size_t>() % 4, 0U);
        // Each attribute has a view of its own and is tightly packed, so no stride is needed.
        EXPECT_FALSE(view.contains("byteStride"));
    }
    // Mesh nodes first, then the lights, the camera last; every node a root.
    EXPECT_EQ(parts.json["nodes"].size(), 7U);
    // Four meshes and two lights take nodes 0 to 5, which leaves 6 for the camera.
    EXPECT_EQ(parts.json["nodes"][6]["camera"], 0);
    EXPECT_EQ(parts.json["scenes"][0]["nodes"], nlohmann::json::parse("[0,1,2,3,4,5,6]"));
}

TEST(GltfWriter, PicturesPlaceholderAndMetallicRoughness)
{
    const Scene s = richScene();
    const auto parts = readGlb(buildGltf(s, "g", nullptr));
    const auto& j = parts.json;
    // Four scene pictures, then one "#mr" picture for the shared PNG map and the JPEG as it is.
    ASSERT_EQ(j["images"].size(), 6U);
    ASSERT_EQ(j["textures"].size(), 6U);
    EXPECT_EQ(j["images"][1]["mimeType"], "image/png");
    // The derived texture keeps its slot as a single flat-normal pixel, so the indices of later
    // textures still match the scene. Reading view 1 for image 1 works because the pictures' views
    // come first in the buffer, in image order.
    EXPECT_EQ(test::viewBytes(parts, 1), test::writtenPng(1, 1, {128, 128, 255}));
    EXPECT_TRUE(test::pngcheckPasses(test::viewBytes(parts, 1)));
    EXPECT_EQ(test::viewBytes(parts, 0), test::dataFile("square.png"));
    // glTF reads roughness from the green channel and metalness from the blue one of a single
    // picture, hence a separate converted copy beside the original.
    EXPECT_EQ(j["images"][4]["name"], "rough.png#mr");
    EXPECT_EQ(j["images"][4]["mimeType"], "image/png");
    EXPECT_TRUE(test::pngcheckPasses(test::viewBytes(parts, 4)));
    EXPECT_EQ(j["images"][5]["name"], "rough.jpg");
    EXPECT_EQ(j["images"][5]["mimeType"], "image/jpeg");
    EXPECT_EQ(test::viewBytes(parts, 5), test::dataFile("baseline_exif.jpg"));
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(j["textures"][i]["source"], i);
        EXPECT_EQ(j["textures"][i]["sampler"], 0);
        // A target is meant for vertex and index data only, so picture views must go without one.
        EXPECT_FALSE(j["bufferViews"][i].contains("target"));
    }
    EXPECT_EQ(j["samplers"], nlohmann::json::parse(
                                 R"([{"magFilter":9729,"minFilter":9987,"wrapS":10497,"wrapT":10497}])"));
    const auto& m = j["materials"];
    EXPECT_EQ(m[0]["pbrMetallicRoughness"]["metallicRoughnessTexture"]["index"], 4);
    EXPECT_EQ(m[1]["pbrMetallicRoughness"]["metallicRoughnessTexture"]["index"], 4);
    EXPECT_EQ(m[2]["pbrMetallicRoughness"]["metallicRoughnessTexture"]["index"], 5);
    // glTF multiplies the factor by the map, so writing the material's 0.3 would scale the map's
    // values down a second time.
    EXPECT_EQ(m[2]["pbrMetallicRoughness"]["roughnessFactor"], 1.0);
    // A derived map is never referenced as a normal or roughness map.
    EXPECT_FALSE(m[0].contains("normalTexture"));
    EXPECT_FALSE(m[3]["pbrMetallicRoughness"].contains("metallicRoughnessTexture"));
    EXPECT_FLOAT_EQ(m[3]["pbrMetallicRoughness"]["roughnessFactor"].get<float>(), 0.7F);
}

TEST(GltfWriter, MaterialMembersAndExtensions)
{
    Scene s = richScene();
    // Texture 0 is not derived, so this time the normal map must be referenced.
    s.materials[0].normalTex = 0;
    // Only textures 0 to 3 exist. The index out of range must drop the reference and still leave a
    // valid file.
    s.materials[1].tex = 9;
    const Bytes glb = buildGltf(s, "g", nullptr);
    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const auto j = readGlb(glb).json;
    const auto& a = j["materials"][0];
    const auto& factor = a["pbrMetallicRoughness"]["baseColorFactor"];
    // Colour channels are converted from sRGB to linear, 0.5 becoming about 0.214, while alpha is
    // copied as it is.
    EXPECT_FLOAT_EQ(factor[0].get<float>(), srgbToLinear(0.5F));
    EXPECT_FLOAT_EQ(factor[1].get<float>(), srgbToLinear(0.25F));
    EXPECT_FLOAT_EQ(factor[2].get<float>(), 1.0F);
    EXPECT_FLOAT_EQ(factor[3].get<float>(), 0.8F);
    EXPECT_EQ(a["pbrMetallicRoughness"]["baseColorTexture"], nlohmann::json::parse(R"({"index":0})"));
    EXPECT_EQ(a["normalTexture"], nlohmann::json::parse(R"({"index":0})"));
    EXPECT_EQ(a["doubleSided"], true);
    EXPECT_EQ(a["extras"], nlohmann::json::parse(R"({"skuId":"SKU-1","face":2})"));
    EXPECT_FALSE(a.contains("extensions"));
    const auto& b = j["materials"][1];
    EXPECT_FALSE(b["pbrMetallicRoughness"].contains("baseColorTexture"));
    EXPECT_FALSE(b.contains("doubleSided"));
    // The skuId member is written even for a material that never set it, but a face left at its
    // default is not.
    EXPECT_EQ(b["extras"], nlohmann::json::parse(R"({"skuId":""})"));
    EXPECT_FLOAT_EQ(b["extensions"]["KHR_materials_anisotropy"]["anisotropyStrength"].get<float>(), 0.4F);
    const auto& sheen = j["materials"][2]["extensions"]["KHR_materials_sheen"];
    EXPECT_FLOAT_EQ(sheen["sheenColorFactor"][0].get<float>(), 0.2F);
    // Nothing in richScene sets this value, and it is not the material's own roughness, which is
    // 0.3.
    EXPECT_FLOAT_EQ(sheen["sheenRoughnessFactor"].get<float>(), 0.5F);
    const auto& d = j["materials"][3];
    // The emission {2, 1, 0.5} is divided by its largest channel, 2, and that divisor becomes the
    // strength. The luminance of 300 plays no part in it.
    EXPECT_EQ(d["emissiveFactor"], nlohmann::json::parse("[1.0,0.5,0.25]"));
    EXPECT_EQ(d["extensions"]["KHR_materials_emissive_strength"]["emissiveStrength"], 2.0);
    for (const char* member : {"alphaMode", "alphaCutoff", "occlusionTexture", "emissiveTexture"})
        EXPECT_FALSE(d.contains(member)) << member;
    // Sorted by name: in material order, sheen would come before emissive strength.
    EXPECT_EQ(j["extensionsUsed"], nlohmann::json::parse(R"(["KHR_materials_anisotropy",
        "KHR_materials_emissive_strength","KHR_materials_sheen"])"));
}

TEST(GltfWriter, ExtensionsUsedAreSortedWithoutDuplicates)
{
    Scene s;
    for (int i = 0; i < 3; ++i) {
        s.materials.push_back(material("m"));
        s.materials.back().aniso = 0.5F;
    }
    s.lights = {light(1, 36.0F, {0, -1, 0})};
    const auto j = readGlb(buildGltf(s, "g", nullptr)).json;
    EXPECT_EQ(j["extensionsUsed"], nlohmann::json::parse(R"(["KHR_lights_punctual","KHR_materials_anisotropy"])"));
}

TEST(GltfWriter, MeshAccessorsWithAndWithoutUvsAndTangents)
{
    Scene s;
    s.materials = {material("m")};
    s.meshes = {quad("a", 0, 0.0F), quad("b", 0, 0.0F)};
    // Leaves seven floats where four corners need eight.
    s.meshes[1].uvs.pop_back();
    s.meshes[1].tangents.clear();
    const Bytes glb = buildGltf(s, "g", nullptr);
    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const auto parts = readGlb(glb);
    const auto& j = parts.json;
    const auto& first = j["meshes"][0]["primitives"][0];
    // The numbers show the writing order: positions, normals, indices, then the optional uvs and
    // tangents. The second mesh therefore starts at 5.
    EXPECT_EQ(first["attributes"], nlohmann::json::parse(R"({"POSITION":0,"NORMAL":1,"TEXCOORD_0":3,"TANGENT":4})"));
    EXPECT_EQ(first["indices"], 2);
    EXPECT_EQ(first["material"], 0);
    EXPECT_FALSE(first.contains("mode"));
    EXPECT_EQ(j["accessors"][0]["min"], nlohmann::json::parse("[0.0,0.0,-1.0]"));
    EXPECT_EQ(j["accessors"][0]["max"], nlohmann::json::parse("[1.0,0.0,0.0]"));
    EXPECT_EQ(j["accessors"][2], nlohmann::json::parse(R"({"bufferView":2,"componentType":5125,"count":6,"type":"SCALAR"})"));
    EXPECT_EQ(j["bufferViews"][2]["target"], 34963);
    // With no pictures in this scene, view numbers equal accessor numbers, so view 4 holds the
    // tangents.
    const std::vector<float> tangents = test::viewFloats(parts, 4);
    EXPECT_EQ(std::vector<float>(tangents.begin() + 4, tangents.begin() + 8), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(tangents[11], -1.0F);
    // Uvs of the wrong length are left out of the accessors and of the buffer.
    const auto& second = j["meshes"][1]["primitives"][0];
    EXPECT_EQ(second["attributes"], nlohmann::json::parse(R"({"POSITION":5,"NORMAL":6})"));
    // Five views for the first mesh and three for the second.
    EXPECT_EQ(j["bufferViews"].size(), 8U);
    // Per mesh, positions and normals take 4 x 12 = 48 bytes each and the six indices 24. Only the
    // first mesh adds uvs, 4 x 8 = 32, and tangents, 4 x 16 = 64.
    EXPECT_EQ(parts.bin.size(), 2U * (48 + 48 + 24) + 32 + 64);
    EXPECT_EQ(j["nodes"][1], nlohmann::json::parse(R"({"mesh":1,"name":"b"})"));
}

TEST(GltfWriter, MeshWithoutAValidMaterialLeavesTheReferenceOut)
{
    Scene s;
    s.materials = {material("m")};
    // With one material, -1 and 1 lie just outside the valid range on either side.
    s.meshes = {quad("a", -1, 0.0F), quad("b", 1, 0.0F)};
    const Bytes glb = buildGltf(s, "g", nullptr);
    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const auto j = readGlb(glb).json;
    for (std::size_t m = 0; m < 2; ++m) EXPECT_FALSE(j["meshes"][m]["primitives"][0].contains("material")) << m;
}

TEST(GltfWriter, PositionBoundsSkipNaN)
{
    Scene s;
    s.meshes = {quad("a", 0, 0.0F)};
    // The very first coordinate is NaN, which catches bounds seeded from the first corner:
    // comparisons with NaN are false, so it would never be replaced. The remaining corners still
    // give the full extent.
    s.meshes[0].positions[0] = std::numeric_limits<float>::quiet_NaN();
    s.meshes[0].positions[4] = std::numeric_limits<float>::quiet_NaN();
    // Not given to the validator: NaN coordinates are invalid glTF data whatever the bounds say.
    const auto j = readGlb(buildGltf(s, "g", nullptr)).json;
    EXPECT_EQ(j["accessors"][0]["min"], nlohmann::json::parse("[0.0,0.0,-1.0]"));
    EXPECT_EQ(j["accessors"][0]["max"], nlohmann::json::parse("[1.0,0.0,0.0]"));
}

// A beam angle in degrees with the expected light type and cone half-angles in radians; the angles
// are unused for a point light.
struct SpotCase {
    float beamAngle;
    const char* type;
    double inner;
    double outer;
};

TEST(GltfWriter, SpotAndPointLightsFollowTheBeamAngle)
{
    // The inner cone is a quarter of the beam angle and the outer one 0.8 of it, at most 90
    // degrees. A beam of 36 gives 9 and 28.8 degrees; 120 gives 30 and 96, cut to 90. At 170 the
    // light is written as a point without cones.
    const SpotCase cases[] = {{36.0F, "spot", 0.15707963267948966, 0.5026548245743669},
                              {120.0F, "spot", 0.5235987755982988, 1.5707963267948966},
                              {170.0F, "point", 0.0, 0.0}};
    for (const SpotCase& c : cases) {
        Scene s;
        s.lights = {light(0, c.beamAngle, {0, -1, 0})};
        const Bytes glb = buildGltf(s, "g", nullptr);
        EXPECT_EQ(test::gltfValidatorErrors(glb), "") << c.beamAngle;
        const auto j = readGlb(glb).json;
        const auto& l = j["extensions"]["KHR_lights_punctual"]["lights"][0];
        EXPECT_EQ(l["type"], c.type) << c.beamAngle;
        EXPECT_EQ(l["intensity"], 250.0);
        EXPECT_FALSE(l.contains("range"));
        if (std::string(c.type) == "spot") {
            EXPECT_EQ(l["spot"]["innerConeAngle"].get<double>(), c.inner) << c.beamAngle;
            EXPECT_EQ(l["spot"]["outerConeAngle"].get<double>(), c.outer) << c.beamAngle;
        } else {
            EXPECT_FALSE(l.contains("spot"));
        }
    }
}

TEST(GltfWriter, StripBecomesPointsSharingItsFlux)
{
    Scene s;
    Light strip = light(2, 36.0F, {0, -1, 0});
    // The strip is 0.6 long, so three equal pieces of 0.2 have their centres at -0.2, 0 and 0.2
    // along x.
    strip.halfLength = 0.3F;
    strip.position = {0.0F, 2.0F, 0.0F};
    s.lights = {strip};
    s.materials = {material("m")};
    s.meshes = {quad("a", 0, 0.0F)};
    const Bytes glb = buildGltf(s, "g", nullptr);
    expectIndependentChecksPass(glb, 1, 1, 3, 0);
    const auto j = readGlb(glb).json;
    const auto& lights = j["extensions"]["KHR_lights_punctual"]["lights"];
    ASSERT_EQ(lights.size(), 3U);
    const double offsets[] = {-0.2, 0.0, 0.2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lights[i]["name"], "Светильник · " + std::to_string(i + 1));
        EXPECT_EQ(lights[i]["type"], "point");
        // Each point gets a third of the flux divided by pi: 1000 / 3 / pi = 106.103. The light's
        // intensity of 250 is not used.
        EXPECT_DOUBLE_EQ(lights[i]["intensity"].get<double>(), 106.1032953945969);
        // Node 0 is the mesh, hence i + 1. The tolerance allows for the single-precision half
        // length.
        EXPECT_NEAR(j["nodes"][i + 1]["translation"][0].get<double>(), offsets[i], 1e-6);
        EXPECT_EQ(j["nodes"][i + 1]["extensions"]["KHR_lights_punctual"]["light"], i);
    }
}

TEST(GltfWriter, LightAndCameraRotations)
{
    const double h = std::sqrt(0.5);
    struct Case {
        Float3 direction;
        std::array<double, 4> rotation;
    };
    // glTF lights and cameras look along their local -Z, and rotations are x, y, z, w quaternions.
    // Shining along +Z is the exact opposite, where a cross product gives no axis, so a half turn
    // about x is expected; straight down is a quarter turn about x, and -Z needs no turn.
    for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0, 0}}, Case{{0, -1, 0}, {-h, 0, 0, h}}, Case{{0, 0, -1}, {0, 0, 0, 1}}}) {
        Scene s;
        s.lights = {light(1, 36.0F, c.direction)};
        const auto rotation = readGlb(buildGltf(s, "g", nullptr)).json["nodes"][0]["rotation"];
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(rotation[k].get<double>(), c.rotation[k], 1e-9);
    }
    struct CameraCase {
        std::array<double, 3> target;
        std::array<double, 4> rotation;
    };
    // The second target lies straight below the eye, so the view direction is parallel to the
    // vertical axis and a sideways axis can't be derived from the two.
    for (const CameraCase& c : {CameraCase{{0, 1.6, 0}, {0, 0, 0, 1}}, CameraCase{{0, 0, 3}, {-h, 0, 0, h}}}) {
        const GltfCamera camera{{0.0, 1.6, 3.0}, c.target, 60.0, 2.0};
        const Bytes glb = buildGltf(Scene{}, "g", &camera);
        EXPECT_EQ(test::gltfValidatorErrors(glb), "");
        const auto j = readGlb(glb).json;
        const auto& node = j["nodes"][0];
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(node["rotation"][k].get<double>(), c.rotation[k], 1e-9);
        EXPECT_EQ(node["name"], "Кадр");
        EXPECT_EQ(node["translation"], nlohmann::json::parse("[0.0,1.6,3.0]"));
        EXPECT_EQ(j["cameras"][0]["perspective"]["yfov"].get<double>(), 60.0 * std::numbers::pi / 180.0);
        // Searched in the raw text because parsed numbers compare equal as 2 and 2.0. The aspect
        // ratio must keep its decimal part, while zfar below is written as a whole number.
        EXPECT_NE(readGlb(glb).jsonText.find(R"("aspectRatio":2.0,"yfov")"), std::string::npos);
        EXPECT_NE(readGlb(glb).jsonText.find(R"("zfar":200,)"), std::string::npos);
    }
}

TEST(GltfWriter, JsonTextIsCompactSortedUtf8WithShortestFloats)
{
    Scene s;
    // The trailing byte can't occur in UTF-8. It must come out as the replacement character
    // U+FFFD, bytes EF BF BD, instead of making the file unreadable.
    s.materials = {material("Плитка\xFF")};
    s.materials[0].metallic = 0.0F;
    s.materials[0].roughness = 0.1F;
    const Bytes glb = buildGltf(s, "Импорт", nullptr);
    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const std::string text = readGlb(glb).jsonText;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 tests for a prefix. It also shows the sorting, with
    // extras before generator.
    EXPECT_EQ(text.rfind(R"({"asset":{"extras":{"colorSpace":"linear"},"generator":)", 0), 0U);
    EXPECT_NE(text.find("\"Плитка\xEF\xBF\xBD\""), std::string::npos);
    EXPECT_NE(text.find("\"generator\":\"Импорт\""), std::string::npos);
    EXPECT_NE(text.find("\"metallicFactor\":0.0,"), std::string::npos);
    // 0.1 in single precision, widened: the shortest text of that double.
    EXPECT_NE(text.find("\"roughnessFactor\":0.10000000149011612"), std::string::npos);
}

TEST(GltfWriter, TransferFunctionValues)
{
    EXPECT_FLOAT_EQ(linearToSrgb(0.5F), 0.7353569F);
    EXPECT_FLOAT_EQ(srgbToLinear(0.5F), 0.21404114F);
    // Input above 1 is clamped to 1, and below, negative input gives 0.
    EXPECT_FLOAT_EQ(linearToSrgb(2.0F), 1.0F);
    EXPECT_EQ(srgbToLinear(-1.0F), 0.0F);
}

}  // namespace
}  // namespace qor::scene
