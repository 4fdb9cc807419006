// The material each part of a placed model gets: glow per object, overrides, mirror glass, the
// object's finish, metal and paint; and the model geometry drawn with them.
#include <gtest/gtest.h>

#include "estimate/ral_colors.h"
#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/model/loaded_model.h"
#include "scene/model/model_materials.h"
#include "scene/gltf_fixture.h"

namespace qor::scene::detail {
namespace {

// Tests steer the choice with three numbers: full metallic makes a metal part, very low roughness
// makes that metal chrome, and a low alpha makes glass.
GltfMaterial look(float metallic, float roughness, float alpha = 1.0F)
{
    GltfMaterial m;
    m.hasPbr = true;
    m.baseColor = {0.9F, 0.9F, 0.9F, alpha};
    m.metallic = metallic;
    m.roughness = roughness;
    return m;
}

// A document whose one mesh uses each material once.
GltfDocument document(std::vector<GltfMaterial> materials)
{
    GltfDocument doc;
    doc.materials = std::move(materials);
    std::vector<GltfPrimitive>& mesh = doc.meshes.emplace_back();
    for (std::size_t i = 0; i < doc.materials.size(); ++i) mesh.push_back({4, 0, -1, -1, -1, static_cast<int>(i), {}});
    return doc;
}

// The catalogue holds two coatings and one paint, the paint being almost black so that the
// brightness floor shows. The builder keeps its object choices between calls, so a test sets or
// clears them before choosing.
struct PartChoice : ::testing::Test {
    model::Catalog catalog;
    model::Asset asset;
    model::Object object;
    std::unique_ptr<Builder> b;

    PartChoice()
    {
        for (const char* id : {"white", "gold", "red"}) {
            model::LibraryMaterial m;
            m.id = id;
            m.name = id;
            m.category = id == std::string("red") ? "paint" : "coating";
            m.color = id == std::string("red") ? "#100000" : "#EEEEEE";
            catalog.materials[id] = m;
        }
        asset.id = "A";
        asset.name = "Изделие";
        object.id = "o1";
        b = std::make_unique<Builder>(&catalog, SceneOptions{});
    }
    std::string nameOf(int material) const { return b->scene.materials[static_cast<std::size_t>(material)].name; }
    int choose(const GltfDocument& doc, int m) const
    {
        // The chooser is built anew for each call and so sees the current asset, object and
        // builder state. A negative index passes null, standing for a primitive without a
        // material. Though the method is const, it can add materials to the builder.
        return PartMaterial(*b, doc, asset, object)(m >= 0 ? &doc.materials[static_cast<std::size_t>(m)] : nullptr);
    }
};

TEST_F(PartChoice, FinishGoesToOrdinaryPartsAndMetalToMetalParts)
{
    const GltfDocument basin = document({look(0.0F, 0.4F), look(1.0F, 0.02F)});
    b->objectFinish = b->finishMaterial("white", "");
    // The finish covers the ceramic, while the metal part keeps its own look under the key of
    // asset and part index. With only the metal choice set, the two swap roles.
    EXPECT_EQ(choose(basin, 0), b->objectFinish);
    const int tap = choose(basin, 1);
    EXPECT_EQ(b->materialIndex.at("asset:A:1"), tap);
    b->objectFinish = -1;
    b->objectMetal = b->finishMaterial("gold", "");
    EXPECT_EQ(choose(basin, 1), b->objectMetal);
    const int ceramic = choose(basin, 0);
    EXPECT_EQ(b->materialIndex.at("asset:A:0"), ceramic);
    // A cabinet without metal takes the metal choice on its ordinary parts.
    const GltfDocument cabinet = document({look(0.0F, 0.4F)});
    EXPECT_EQ(choose(cabinet, 0), b->objectMetal);
    // A rail of metal only takes the finish on its metal.
    const GltfDocument rail = document({look(1.0F, 0.3F)});
    b->objectMetal = -1;
    b->objectFinish = b->finishMaterial("white", "");
    EXPECT_EQ(choose(rail, 0), b->objectFinish);
}

TEST_F(PartChoice, PaintTintsMetalPartsKeepingTheirSurface)
{
    const GltfDocument rail = document({look(1.0F, 0.3F)});
    b->objectFinish = b->finishMaterial("red", "");
    // This key is what makes the difference: with it the metal part is tinted and keeps its
    // metallic and roughness values, without it the rail would take the finish material itself. It
    // is appended to the part's key, so each paint has its own entry.
    b->objectPaintKey = "red##100000";
    const int tinted = choose(rail, 0);
    EXPECT_EQ(b->materialIndex.at("asset:A:0#red##100000"), tinted);
    const Material& m = b->scene.materials[static_cast<std::size_t>(tinted)];
    EXPECT_EQ(m.metallic, 1.0F);
    EXPECT_FLOAT_EQ(m.roughness, 0.3F);
    EXPECT_NEAR(m.color[0], 0.2717F, 1e-3) << "0x10 / 255 floored";
    // Green is 0x00 and red 0x10, yet both come out at 0.2717 because dark channels are raised to
    // one floor.
    EXPECT_NEAR(m.color[1], 0.2717F, 1e-3);
    EXPECT_EQ(m.tex, -1);
    EXPECT_EQ(m.name, "Изделие · red");
}

TEST_F(PartChoice, MirrorGlassUnlessTheModelHasChrome)
{
    asset.kind = "mirror";
    const GltfDocument mirror = document({look(0.0F, 0.1F, 0.2F), look(0.0F, 0.5F)});
    const int glass = choose(mirror, 0);
    // The key names no part index, since the glass is one material for the whole asset.
    EXPECT_EQ(b->materialIndex.at("asset:A:mirror"), glass);
    EXPECT_TRUE(b->scene.materials[static_cast<std::size_t>(glass)].doubleSided);
    EXPECT_EQ(nameOf(glass), "Изделие · зеркало");
    // The second part is now chrome, fully metallic at roughness 0.01, so the see-through part
    // stays as the model has it.
    const GltfDocument framed = document({look(0.0F, 0.1F, 0.2F), look(1.0F, 0.01F)});
    const int kept = choose(framed, 0);
    EXPECT_EQ(b->materialIndex.at("asset:A:0"), kept);
}

TEST_F(PartChoice, AllRoundLampsGlowPerObject)
{
    GltfMaterial bulb = look(0.0F, 0.5F);
    bulb.emissive = {1.0F, 1.0F, 0.8F};
    const GltfDocument lamp = document({bulb});
    asset.light = model::LightEmitter{};
    asset.light->beamDeg = 360;
    const int first = choose(lamp, 0);
    // The object's id is in the glow key, so two lamps of one model can shine differently. At 120
    // degrees the part does not glow and returns to the shared key.
    object.id = "o2";
    const int second = choose(lamp, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(b->scene.materials[static_cast<std::size_t>(second)].glowOwner, "o2");
    EXPECT_EQ(b->materialIndex.count("asset:A:0:glow:o1"), 1U);
    asset.light->beamDeg = 120;
    const int plain = choose(lamp, 0);
    EXPECT_EQ(plain, b->materialIndex.at("asset:A:0"));
}

TEST_F(PartChoice, OverridesRecolourOrRefinishOnePart)
{
    GltfMaterial pictured = look(0.0F, 0.4F);
    pictured.baseColorTexture = 0;
    pictured.normalTexture = 0;
    GltfDocument doc = document({look(0.0F, 0.4F), look(0.0F, 0.4F), pictured});
    doc.textures = {{0}};
    doc.images = {{-1}};
    // An entry holds the part index, a library material and a colour. Part 2 has just a colour,
    // which replaces its picture; part 1 names a material and gets exactly what the finish lookup
    // returns for that pair.
    object.parts = {{2, "", "RAL 3020"}, {1, "gold", "#112233"}, {0, "", "no colour"}};
    const int recoloured = choose(doc, 2);
    const std::string red = model::colorHexOf("RAL 3020");
    // The paint name is turned into its hex text before it enters the key, so the entry is found
    // by colour and not by name.
    EXPECT_EQ(b->materialIndex.at("asset:A:2#" + red), recoloured);
    const Material& m = b->scene.materials[static_cast<std::size_t>(recoloured)];
    EXPECT_EQ(m.tex, -1);
    EXPECT_EQ(m.name, "Изделие · " + red);
    EXPECT_EQ(m.color[3], 1.0F);
    const int refinished = choose(doc, 1);
    EXPECT_EQ(refinished, b->finishMaterial("gold", "#112233"));
    const int own = choose(doc, 0);
    EXPECT_EQ(own, b->materialIndex.at("asset:A:0")) << "an invalid colour overrides nothing";
    // A primitive without material is keyed after the last material.
    const int none = choose(doc, -1);
    EXPECT_EQ(none, b->materialIndex.at("asset:A:3"));
}

}  // namespace
}  // namespace qor::scene::detail
