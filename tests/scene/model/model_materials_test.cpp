// Scene materials of glTF materials: the colour-space rule, glass, opacity, embedded pictures and
// the mirror material.
#include <gtest/gtest.h>

#include "model/asset.h"
#include "scene/model/model_materials.h"
#include "scene/data_file.h"
#include "scene/gltf_fixture.h"

namespace qor::scene::detail {
namespace {

// The colour has three different channels, so a test that reads one of them would notice a swap.
// The name is the prefix the material name tests expect.
model::Asset asset(const std::string& id)
{
    model::Asset a;
    a.id = id;
    a.name = "Смеситель";
    a.color = "#102030";
    return a;
}

// Builds a grey material, so checking color[0] stands for all three colour channels. The metallic
// of 0.2 and roughness of 0.7 are below the metal cases and above the chrome case further down, so
// a test that needs either class must override them.
GltfMaterial pbr(float r, float alpha = 1.0F)
{
    GltfMaterial m;
    m.hasPbr = true;
    m.baseColor = {r, r, r, alpha};
    m.metallic = 0.2F;
    m.roughness = 0.7F;
    return m;
}

// Runs the rule on hand-filled documents, without the parser; the next test covers the path
// through parseGltf.
TEST(GltfColourSpace, OnlyOurOwnUnmarkedFilesAreEncoded)
{
    struct Case {
        const char* generator;
        const char* extras;  // null: none
        bool srgb;
    };
    // The generator matches by its beginning: a version after "QORVANE 3D" still counts, while the
    // shorter "QORVANE" does not. For a matching generator only an object whose colorSpace is the
    // string "linear" turns encoding off; an array or a number in that place must be tolerated and
    // leaves the answer true.
    const Case cases[] = {
        {"QORVANE 3D", R"({"colorSpace":"linear"})", false},
        {"QORVANE 3D", nullptr, true},
        {"QORVANE 3D 2.1", nullptr, true},
        {"QORVANE 3D", R"({"colorSpace":"srgb"})", true},
        {"QORVANE 3D", R"([1,2])", true},
        {"QORVANE 3D", R"({"colorSpace":1})", true},
        {"QORVANE", nullptr, false},
        {"Blender", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        GltfDocument doc;
        doc.generator = c.generator;
        doc.hasAssetExtras = c.extras != nullptr;
        doc.assetExtras = c.extras ? c.extras : "";
        // Null extras are printed as "-", because streaming a null char pointer is undefined
        // behaviour.
        EXPECT_EQ(gltfFactorsAreSrgb(&doc), c.srgb) << c.generator << " " << (c.extras ? c.extras : "-");
    }
    EXPECT_FALSE(gltfFactorsAreSrgb(nullptr));
}

TEST(GltfColourSpace, ReadFromTheParsedAssetBlock)
{
    test::GltfFixture f;
    f.doc["asset"]["generator"] = "QORVANE 3D";
    f.doc["asset"]["extras"] = {{"colorSpace", "linear"}};
    auto doc = parseGltf(f.gltf());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(gltfFactorsAreSrgb(doc.get()));
    // The same document is parsed again without the mark, so the changed answer can come only from
    // the extras.
    f.doc["asset"].erase("extras");
    doc = parseGltf(f.gltf());
    ASSERT_TRUE(doc);
    EXPECT_TRUE(gltfFactorsAreSrgb(doc.get()));
}

TEST(GltfMaterial, FactorsColourSpaceAndOpacity)
{
    const GltfMaterial m = pbr(0.5F, 0.4F);
    const Material linear = gltfMaterial(nullptr, &m, asset("A"), false, nullptr);
    // With the flag false the factor is linear and gets encoded to sRGB: 1.055 * 0.5^(1/2.4) -
    // 0.055 is about 0.735. Alpha is not a colour and stays 0.4.
    EXPECT_NEAR(linear.color[0], 0.735F, 1e-3);
    EXPECT_FLOAT_EQ(linear.color[3], 0.4F);
    EXPECT_FLOAT_EQ(linear.roughness, 0.7F);
    EXPECT_FLOAT_EQ(linear.metallic, 0.2F);
    EXPECT_TRUE(linear.doubleSided);
    EXPECT_EQ(linear.skuId, "A");
    // With the flag true the factor already is sRGB; encoding it a second time would give 0.735
    // here too.
    const Material encoded = gltfMaterial(nullptr, &m, asset("A"), true, nullptr);
    EXPECT_FLOAT_EQ(encoded.color[0], 0.5F);
    EXPECT_FLOAT_EQ(encoded.color[3], 0.4F);
    // Without the metallic-roughness block, or without a material: the asset's colour and defaults.
    GltfMaterial specGloss;
    specGloss.name = "Глянец";
    const Material plain = gltfMaterial(nullptr, &specGloss, asset("A"), false, nullptr);
    // The asset's colour is taken as it is, 16 / 255 or about 0.063, even though the flag is
    // false: the flag concerns only the file's own factors.
    EXPECT_FLOAT_EQ(plain.color[0], 0x10 / 255.0F);
    EXPECT_FLOAT_EQ(plain.roughness, 0.5F);
    EXPECT_EQ(plain.name, "Смеситель · Глянец");
    EXPECT_EQ(gltfMaterial(nullptr, nullptr, asset("A"), false, nullptr).name, "Смеситель");
    model::Asset noColour = asset("A");
    noColour.color = "";
    EXPECT_FLOAT_EQ(gltfMaterial(nullptr, nullptr, noColour, false, nullptr).color[0], 0xF5 / 255.0F);
}

TEST(GltfMaterial, GlassAnisotropyAndSheenFromTheExtensions)
{
    test::GltfFixture f;
    // Several values lie outside their range on purpose, to show the clamping: ior 3.0 becomes
    // 2.5, anisotropy 1.5 becomes 1, and the sheen colour (2, 0.5, -1) becomes (1, 0.5, 0). The
    // metallic of 0.8 must drop to 0 because the result is glass.
    f.material({{"name", "Стекло"},
                {"pbrMetallicRoughness", {{"metallicFactor", 0.8}}},
                {"extensions",
                 {{"KHR_materials_transmission", {{"transmissionFactor", 0.9}}},
                  {"KHR_materials_ior", {{"ior", 3.0}}},
                  {"KHR_materials_anisotropy", {{"anisotropyStrength", 1.5}}},
                  {"KHR_materials_sheen", {{"sheenColorFactor", {2.0, 0.5, -1.0}}, {"sheenRoughnessFactor", 0.3}}}}}});
    // A transmission of 0.5 is not enough for glass: the result carries none at all and keeps its
    // metallic of 0.8.
    f.material({{"pbrMetallicRoughness", {{"metallicFactor", 0.8}}},
                {"extensions", {{"KHR_materials_transmission", {{"transmissionFactor", 0.5}}}}}});
    const auto doc = parseGltf(f.gltf());
    ASSERT_TRUE(doc);
    const Material glass = gltfMaterial(doc.get(), &doc->materials[0], asset("A"), false, nullptr);
    EXPECT_FLOAT_EQ(glass.transmission, 0.9F);
    EXPECT_FLOAT_EQ(glass.ior, 2.5F);
    EXPECT_TRUE(glass.glass);
    EXPECT_EQ(glass.metallic, 0.0F);
    EXPECT_FLOAT_EQ(glass.aniso, 1.0F);
    EXPECT_EQ(glass.sheen, (Float3{1.0F, 0.5F, 0.0F}));
    EXPECT_FLOAT_EQ(glass.sheenRoughness, 0.3F);
    const Material half = gltfMaterial(doc.get(), &doc->materials[1], asset("A"), false, nullptr);
    EXPECT_FALSE(half.glass);
    EXPECT_EQ(half.transmission, 0.0F);
    EXPECT_FLOAT_EQ(half.metallic, 0.8F);
}

TEST(ModelPicture, OneTexturePerEmbeddedImageAndAsset)
{
    test::GltfFixture f;
    const std::vector<std::uint8_t> png = test::dataFile("square.png");
    // Only the RIFF/WEBP header and the start of a chunk, with no picture data; the refusal
    // expected below needs no more.
    const std::vector<std::uint8_t> webp = {'R', 'I', 'F', 'F', 8, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '};
    f.doc["images"] = {{{"bufferView", f.view(png.data(), png.size())}, {"mimeType", "image/png"}},
                       {{"bufferView", f.view(webp.data(), webp.size())}, {"mimeType", "image/webp"}},
                       {{"uri", "picture.png"}}};
    f.doc["textures"] = {{{"source", 0}}, {{"source", 1}}, {{"source", 2}}};
    const auto doc = parseGltf(f.glb());
    ASSERT_TRUE(doc);
    // One entry is there beforehand, so the first picture added gets index 1.
    std::vector<Texture> textures(1);
    EXPECT_EQ(modelPicture(doc.get(), 0, asset("A"), textures), 1);
    // Asking again for the same image and asset returns the existing entry. Another asset gets an
    // entry of its own, even for the same image.
    EXPECT_EQ(modelPicture(doc.get(), 0, asset("A"), textures), 1);
    EXPECT_EQ(modelPicture(doc.get(), 0, asset("B"), textures), 2);
    EXPECT_EQ(modelPicture(doc.get(), 1, asset("A"), textures), -1) << "WebP";
    EXPECT_EQ(modelPicture(doc.get(), 2, asset("A"), textures), -1) << "by URI";
    EXPECT_EQ(modelPicture(doc.get(), -1, asset("A"), textures), -1);
    // The starting entry plus one for each asset: neither the repeated request nor the three
    // refused ones added anything.
    ASSERT_EQ(textures.size(), 3U);
    EXPECT_EQ(textures[1].name, "A:0");
    EXPECT_EQ(textures[1].mime, "image/png");
    EXPECT_EQ(*textures[1].bytes, png);
    EXPECT_EQ(textures[2].name, "B:0");
}

TEST(ModelMirrorMaterial, FlatSilverOneSided)
{
    const Material m = modelMirrorMaterial(asset("A"));
    EXPECT_EQ(m.name, "Смеситель · зеркало");
    EXPECT_FLOAT_EQ(m.color[1], 232.0F / 255.0F);
    EXPECT_EQ(m.metallic, 1.0F);
    EXPECT_FLOAT_EQ(m.roughness, 0.02F);
    EXPECT_FALSE(m.doubleSided);
}

TEST(MaterialClass, GlassMetalAndChrome)
{
    // Alpha is 1 here, so the blend mode alone makes it glass.
    GltfMaterial blend = pbr(1.0F);
    blend.alphaMode = "BLEND";
    GltfMaterial metal = pbr(1.0F);
    // Exactly 0.5 already counts as metal, but with a roughness of 0.7 it is not chrome.
    metal.metallic = 0.5F;
    GltfMaterial chrome = pbr(1.0F);
    chrome.metallic = 0.95F;
    chrome.roughness = 0.05F;
    GltfMaterial transmissive;
    transmissive.hasTransmission = true;
    transmissive.transmission = 0.6F;
    EXPECT_EQ(materialClass(nullptr), MaterialClass::Other);
    EXPECT_EQ(materialClass(&blend), MaterialClass::Glass);
    // The reverse of the blend case: the alpha mode is left alone, and an alpha of 0.98 is enough
    // for glass.
    const GltfMaterial faint = pbr(1.0F, 0.98F);
    EXPECT_EQ(materialClass(&faint), MaterialClass::Glass);
    EXPECT_EQ(materialClass(&transmissive), MaterialClass::Glass);
    EXPECT_EQ(materialClass(&metal), MaterialClass::Metal);
    EXPECT_EQ(materialClass(&chrome), MaterialClass::Metal);
    EXPECT_TRUE(isChrome(&chrome));
    EXPECT_FALSE(isChrome(&metal));
    // A metallic of 1 does not count while hasPbr is unset.
    GltfMaterial specGloss;
    specGloss.metallic = 1.0F;
    EXPECT_EQ(materialClass(&specGloss), MaterialClass::Other);
}

}  // namespace
}  // namespace qor::scene::detail
