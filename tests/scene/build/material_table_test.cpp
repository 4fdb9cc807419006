// The material table and its factories: flat colours, grout, tile article faces and library materials.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/build/builder.h"
#include "scene/build/materials.h"
#include "scene/scene_fixture.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::scene::detail {
namespace {

// Gives the raw bytes of a test picture, which the fixtures below write out again under names of
// their own.
std::string fixture(const std::string& name)
{
    return TempFolder::read(testDataFolder() + "/scene/" + name);
}

// The wanted colour goes through the same conversion as the material's, so callers can give the
// plain hex value. The fourth channel, opacity, is left out and has to be checked apart.
void expectColor(const Material& m, std::uint32_t rgb)
{
    const std::array<float, 4> want = rgbColor(rgb);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(m.color[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)]);
}

// The factory runs only when its key is not in the table yet. The overhead flag becomes part of
// the key, so one look used both overhead and elsewhere gives two materials.
TEST(SceneMaterialTable, SameKeyOnceAndOverheadApart)
{
    Builder b(nullptr, SceneOptions{});
    int calls = 0;
    const auto factory = [&] {
        ++calls;
        Material m;
        m.name = "M";
        return m;
    };
    const int a = b.material("k", factory);
    EXPECT_EQ(b.material("k", factory), a);
    EXPECT_EQ(calls, 1);
    b.overhead = true;
    const int up = b.material("k", factory);
    EXPECT_NE(up, a);
    EXPECT_TRUE(b.scene.materials[static_cast<std::size_t>(up)].overhead);
    EXPECT_TRUE(b.materialIndex.contains("k@overhead"));
    // A new material brings a mesh of the same index and name, which lets one number address both.
    ASSERT_EQ(b.scene.meshes.size(), 2U);
    EXPECT_EQ(b.scene.meshes[1].material, 1);
    EXPECT_EQ(b.scene.meshes[1].name, "M");
}

TEST(SceneHexColor, OnlySevenCharacterHashTexts)
{
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // The form check is just a leading hash and a length of seven. The rest is read up to the
    // first character that is no hex digit, allowing a leading blank or 0x: "#12345G" gives
    // 0x12345. With no digit to read, as in "#GGGGGG", the fallback 7 is returned.
    for (const Case& c : {Case{"#1A2b3C", 0x1A2B3C}, Case{"#12345G", 0x12345}, Case{"# 12345", 0x12345},
                          Case{"#0x1234", 0x1234}, Case{"#GGGGGG", 7}, Case{"1A2B3C", 7}, Case{"RAL9006", 7},
                          Case{"#1A2B3C4", 7}, Case{"", 7}})
        EXPECT_EQ(hexColor(c.text, 7), c.value) << c.text;
}

TEST(SceneFinishTables, RoughnessAndCoat)
{
    model::Sku sku;
    // The last row is the default for a finish name outside the table; a null article gets the
    // same roughness.
    for (const auto& [finish, rough, coat] :
         {std::tuple{"polished", 0.08F, 1.0F}, std::tuple{"glossy", 0.15F, 0.8F}, std::tuple{"lappato", 0.3F, 0.5F},
          std::tuple{"satin", 0.3F, 0.25F}, std::tuple{"matte", 0.6F, 0.0F}, std::tuple{"structured", 0.8F, 0.0F},
          std::tuple{"other", 0.35F, 0.5F}}) {
        sku.finish = finish;
        EXPECT_FLOAT_EQ(finishRoughness(&sku), rough) << finish;
        EXPECT_FLOAT_EQ(finishCoat(&sku), coat) << finish;
    }
    EXPECT_FLOAT_EQ(finishRoughness(nullptr), 0.35F);
}

TEST(ScenePalette, StableColourByIdHash)
{
    // FNV-1a of "" is the offset basis 2166136261, which is 5 modulo 8.
    EXPECT_EQ(skuPaletteColor(""), 0x8A9BA8U);
    // The colour depends on the id alone, so an article without a colour keeps its look from build
    // to build.
    EXPECT_EQ(skuPaletteColor("T-1"), skuPaletteColor("T-1"));
}

struct GroutCase : ::testing::Test {
    model::Catalog catalog;
    GroutCase()
    {
        catalog.skus["tile"] = test::plainSku("tile");
        model::Sku grey;
        grey.id = "grey";
        grey.kind = "grout";
        grey.color = "#8F8C87";
        catalog.skus["grey"] = grey;
        // Copied from the grey grout so that it stays of the grout kind; only the fields set here
        // differ.
        model::Sku epoxy = grey;
        epoxy.id = "epoxy";
        epoxy.material = "epoxy";
        epoxy.color = "#112233";
        catalog.skus["epoxy"] = epoxy;
        model::Sku odd = grey;
        odd.id = "odd";
        // Not a hash text, so it cannot be read as a colour and the default grey is used.
        odd.color = "RAL 9010";
        catalog.skus["odd"] = odd;
    }
    model::SurfaceFinish finish(const std::string& grout)
    {
        model::SurfaceFinish f;
        f.skuSlots = {"tile"};
        f.groutSku = grout;
        return f;
    }
};

TEST_F(GroutCase, DefaultAndCustomGrouts)
{
    Builder b(&catalog, SceneOptions{});
    const int plain = b.groutMaterial(model::SurfaceFinish{});
    const Material& m = b.scene.materials[static_cast<std::size_t>(plain)];
    EXPECT_EQ(m.name, "Затирка");
    expectColor(m, 0x8F8C87);
    EXPECT_FLOAT_EQ(m.roughness, 0.9F);
    EXPECT_FLOAT_EQ(m.relief, 0.25F);
    EXPECT_FLOAT_EQ(m.reliefScale, 0.5F);
    EXPECT_TRUE(b.materialIndex.contains("grout"));
    // This article's colour equals the default, so no second material is made for it.
    EXPECT_EQ(b.groutMaterial(finish("grey")), plain) << "the default grey shares the key";
    EXPECT_EQ(b.groutColor(finish("odd")), 0x8F8C87U);

    bool epoxy = false;
    // The second argument is an optional output that tells whether the grout is epoxy; the calls
    // above leave it out.
    EXPECT_EQ(b.groutColor(finish("epoxy"), &epoxy), 0x112233U);
    EXPECT_TRUE(epoxy);
    const int custom = b.groutMaterial(finish("epoxy"));
    EXPECT_TRUE(b.materialIndex.contains("grout:epoxy"));
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(custom)].roughness, 0.45F);
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(custom)].relief, 0.0F);
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(custom)].reliefScale, 2.0F);
}

TEST_F(GroutCase, NullCatalogueFindsNothing)
{
    // Without a catalogue a lookup must find nothing rather than fail: the grout falls back to the
    // default, and the article's material is named by its bare id. Face 3 becomes 0 since no faces
    // are known, and the grout colour stays out of the key.
    Builder b(nullptr, SceneOptions{});
    EXPECT_EQ(b.groutSku(finish("epoxy")), "");
    EXPECT_EQ(b.groutColor(finish("epoxy")), 0x8F8C87U);
    const int m = b.skuMaterial("tile", 3, 0x123456);
    EXPECT_EQ(b.scene.materials[static_cast<std::size_t>(m)].name, "tile");
    EXPECT_TRUE(b.materialIndex.contains("sku:tile#0"));
}

// Article pictures in a content folder.
struct SkuFaces : ::testing::Test {
    TempFolder folder{"qor_scene_sku_"};
    model::Catalog catalog;
    SceneOptions options;

    SkuFaces()
    {
        folder.write("a.png", fixture("square.png"));
        folder.write("b.png", fixture("portrait.png"));
        folder.write("n.png", fixture("landscape.png"));
        folder.write("r.png", fixture("square.png"));
        // The bare file names used in the faces are looked up in this folder.
        options.contentFolders = {folder.path()};
    }
    // The normal and roughness maps are named in each face, so a test decides through the pixel
    // sizes, or by clearing a name, whether they are used. A size left out stays zero, meaning not
    // stated.
    static model::SkuFace face(const std::string& albedo, std::array<int, 2> albedoPx = {},
                               std::array<int, 2> normalPx = {}, std::array<int, 2> roughPx = {})
    {
        model::SkuFace f;
        f.albedo = {albedo, {}, albedoPx, {}};
        f.normal = {"n.png", {}, normalPx, {}};
        f.roughness = {"r.png", {}, roughPx, {}};
        return f;
    }
    // Stores the article again on each call, so a test can alter its copy and pass it back. The
    // result refers into the scene's material list, so it is read before the next call, which can
    // add an entry and move the others.
    const Material& make(Builder& b, const model::Sku& sku, int face, std::int64_t grout = -1)
    {
        catalog.skus[sku.id] = sku;
        return b.scene.materials[static_cast<std::size_t>(b.skuMaterial(sku.id, face, grout))];
    }
};

TEST_F(SkuFaces, FaceIndexClampedAndNamed)
{
    model::Sku sku = test::plainSku("T", "#202020", "glossy");
    sku.faces = {face("a.png"), face("b.png")};
    Builder b(&catalog, options);
    // Face 9 of two is clamped to index 1 and -4 to index 0, while the shown name counts from one.
    const Material& last = make(b, sku, 9);
    EXPECT_EQ(last.face, 1);
    EXPECT_EQ(last.name, "Плитка T · лицо 2");
    EXPECT_TRUE(b.materialIndex.contains("sku:T#1"));
    const Material& first = make(b, sku, -4);
    EXPECT_EQ(first.name, "Плитка T · лицо 1");
    // The picture carries the colour, so the material is white and the article's own 0x202020 does
    // not darken it.
    expectColor(first, 0xFFFFFF);
    EXPECT_FLOAT_EQ(first.roughness, 0.15F);
    EXPECT_FLOAT_EQ(first.coat, 0.8F);

    sku.id = "One";
    sku.name = "Плитка One";
    sku.faces = {face("a.png")};
    // With a single face the name gets no face number.
    EXPECT_EQ(make(b, sku, 0).name, "Плитка One");
}

TEST_F(SkuFaces, MosaicTakesTheGroutColourOthersIgnoreIt)
{
    model::Sku mosaic = test::plainSku("M");
    mosaic.material = "mosaic";
    mosaic.faces = {face("a.png")};
    Builder b(&catalog, options);
    const Material& m = make(b, mosaic, 0, 0x102030);
    // 1056816 is 0x102030 in decimal. The colour belongs to the key because the picture's joints
    // are recoloured with it, so two grouts cannot share one material.
    EXPECT_TRUE(b.materialIndex.contains("sku:M#0|1056816"));
    EXPECT_TRUE(b.scene.textures[static_cast<std::size_t>(m.tex)].recolor);
    make(b, mosaic, 0, 0x405060);
    EXPECT_EQ(b.scene.materials.size(), 2U) << "one material per grout colour";

    model::Sku tile = test::plainSku("P");
    tile.faces = {face("a.png")};
    make(b, tile, 0, 0x102030);
    // On an ordinary tile the same argument leaves no trace in the key, so the tile is not
    // duplicated for each grout.
    EXPECT_TRUE(b.materialIndex.contains("sku:P#0"));
}

TEST_F(SkuFaces, MapsDroppedWhenTheirSizeDisagreesOnGlossyCatalogueTiles)
{
    model::Sku sku = test::plainSku("G", "#202020", "polished");
    // The maps are 256 pixels wide against 512 for the picture, and on this polished tile both are
    // dropped.
    sku.faces = {face("a.png", {512, 512}, {256, 256}, {256, 256})};
    Builder b(&catalog, options);
    const Material& dropped = make(b, sku, 0);
    EXPECT_EQ(dropped.normalTex, -1);
    EXPECT_EQ(dropped.roughTex, -1);

    // A new id is needed: the old key would return the material already made. With the source set
    // to user, the same mismatched maps are kept.
    sku.id = "U";
    sku.source = "user";
    const Material& kept = make(b, sku, 0);
    EXPECT_GE(kept.normalTex, 0);
    EXPECT_GE(kept.roughTex, 0);
}

TEST_F(SkuFaces, SmallRoughnessMapsAndDerivedMaps)
{
    model::Sku sku = test::plainSku("S", "#202020", "structured");
    sku.faces = {face("a.png", {}, {}, {8, 8})};
    // With no normal map named, a structured tile derives one from its picture, marked by the
    // suffix |n. Its 8 by 8 roughness map is too small to use and is replaced by a derived one as
    // well.
    sku.faces[0].normal.file.clear();
    Builder b(&catalog, options);
    const Material& derived = make(b, sku, 0);
    EXPECT_EQ(b.scene.textures[static_cast<std::size_t>(derived.normalTex)].name, "a.png|n");
    EXPECT_EQ(b.scene.textures[static_cast<std::size_t>(derived.roughTex)].name, "a.png|r") << "small map skipped";

    sku.id = "S2";
    sku.finish = "matte";
    const Material& small = make(b, sku, 0);
    // A matte tile gets no derived normal map, and here the small roughness map is used as it is.
    EXPECT_EQ(small.normalTex, -1);
    EXPECT_EQ(b.scene.textures[static_cast<std::size_t>(small.roughTex)].name, "r.png");
}

TEST_F(SkuFaces, UntexturedAndGlassArticles)
{
    Builder b(&catalog, options);
    model::Sku bare = test::plainSku("B", "", "satin");
    // With no faces, the requested face 2 ends up as 0, and the empty colour text leads to the
    // palette colour of the id.
    const Material& palette = make(b, bare, 2);
    expectColor(palette, skuPaletteColor("B"));
    EXPECT_FLOAT_EQ(palette.roughness, 0.3F);
    EXPECT_TRUE(b.materialIndex.contains("sku:B#0"));

    model::Sku missing = test::plainSku("X");
    // The named picture is not in the folder, so the material falls back to a flat colour with no
    // texture.
    missing.faces = {face("none.png")};
    const Material& fallback = make(b, missing, 0);
    expectColor(fallback, 0x202020);
    EXPECT_EQ(fallback.tex, -1);

    model::Sku glass = test::plainSku("Gl", "#AABBCC", "polished");
    glass.material = "glass";
    // Glass overrides the finish: polished alone would give 0.08.
    EXPECT_FLOAT_EQ(make(b, glass, 0).roughness, 0.05F);
}

struct LibraryFaces : SkuFaces {
    model::LibraryMaterial lib;
    LibraryFaces()
    {
        lib.id = "stucco";
        lib.name = "Штукатурка";
        lib.color = "#C0B0A0";
        lib.albedoTexture = "a.png";
        lib.normalTexture = "n.png";
        lib.textureSizeMm = 500.0;
    }
    const Material& make(Builder& b, const std::string& color, TileFrame& frame)
    {
        // The face material points at the fixture's library entry, so no catalogue is needed and a
        // change a test makes to the entry counts from the next call on.
        const model::FaceMaterial fm{lib.id, color, &lib, false};
        return b.scene.materials[static_cast<std::size_t>(b.pbr(fm, frame))];
    }
};

TEST_F(LibraryFaces, PictureTintedOnlyByAnotherColour)
{
    Builder b(nullptr, options);
    TileFrame frame;
    const Material& own = make(b, "#C0B0A0", frame);
    // The chosen colour equals the material's own, so the picture is shown untinted. Another
    // colour multiplies in and is added to the key with its hash, which is why two hashes stand in
    // a row.
    expectColor(own, 0xFFFFFF);
    EXPECT_GE(own.normalTex, 0);
    EXPECT_EQ(own.roughTex, -1);
    ASSERT_TRUE(frame.valid);
    EXPECT_DOUBLE_EQ(frame.repeatU, 500.0);
    EXPECT_DOUBLE_EQ(frame.repeatV, 500.0);
    TileFrame other;
    expectColor(make(b, "#102030", other), 0x102030);
    EXPECT_TRUE(b.materialIndex.contains("pbr:stucco##102030"));
}

TEST_F(LibraryFaces, UnusablePictureSizeRepeatsEveryMetre)
{
    for (const double size : {0.0, -20.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()}) {
        lib.textureSizeMm = size;
        // A fresh builder for each size keeps an entry made for an earlier size out of the result.
        // Not-a-number fails every ordered comparison, so it needs its own case beside zero,
        // negative and infinite sizes.
        Builder b(nullptr, options);
        TileFrame frame;
        make(b, "", frame);
        ASSERT_TRUE(frame.valid);
        EXPECT_DOUBLE_EQ(frame.repeatU, 1000.0) << size;
        EXPECT_DOUBLE_EQ(frame.repeatV, 1000.0) << size;
        // The repeat is a divisor, so an unusable size let through would spread into the texture
        // coordinates.
        const geom::Vec2 uv = frame.uv({2500.0, 700.0});
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    }
}

TEST_F(LibraryFaces, MetallicRalPaintAndPlainFields)
{
    lib.albedoTexture.clear();
    lib.category = "paint";
    lib.roughness = 0.7;
    lib.reliefStrength = 0.01;
    lib.reliefSizeMm = 3.0;
    lib.opacity = 0.8;
    Builder b(nullptr, options);
    TileFrame frame;
    const Material& metal = make(b, "#A5A8A6", frame);  // RAL 9006
    // With the picture cleared there is nothing to repeat, so no frame is set.
    EXPECT_FALSE(frame.valid);
    EXPECT_FLOAT_EQ(metal.metallic, 0.7F);
    // The metallic look takes precedence over the entry's own roughness of 0.7, while the opacity
    // passes through to the fourth channel.
    EXPECT_FLOAT_EQ(metal.roughness, 0.4F);
    EXPECT_FLOAT_EQ(metal.relief, 0.06F);
    EXPECT_FLOAT_EQ(metal.reliefScale, 0.4F);
    EXPECT_FLOAT_EQ(metal.color[3], 0.8F);
    expectColor(make(b, "", frame), 0xC0B0A0);
    // A face may name a material whose entry is null; it gets the id as its name and a neutral
    // grey.
    const model::FaceMaterial unknown{"gone", "", nullptr, false};
    const Material& none = b.scene.materials[static_cast<std::size_t>(b.pbr(unknown, frame))];
    EXPECT_EQ(none.name, "gone");
    expectColor(none, 0xCCCCCC);
}

}  // namespace
}  // namespace qor::scene::detail
