// Tiled faces: grout bed and tile depths, placeholder tiles, tile frames over whole tiles and across
// the shapes of a cut piece, decor insets, and the bevel of an article.
#include <gtest/gtest.h>

#include "scene/build/builder.h"
#include "scene/scene_fixture.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::scene::detail {
namespace {

// Positions are packed x, y, z, so starting at 1 and stepping by 3 visits only the heights. A mesh
// without vertices yields -1e9, which matches no depth expected here.
float maxY(const Mesh& m)
{
    float hi = -1e9F;
    for (std::size_t i = 1; i < m.positions.size(); i += 3) hi = std::max(hi, m.positions[i]);
    return hi;
}

// The slot is an index into the finish's skuSlots, so the default 0 picks the first article there.
layout::LaidTile wholeTile(const geom::Polygon& outline, int slot = 0)
{
    layout::LaidTile piece;
    piece.slot = slot;
    piece.outline = outline;
    piece.whole = true;
    return piece;
}

struct TiledFace : ::testing::Test {
    model::Catalog catalog;
    model::Surface face = test::floorFace("floor", 1200, 600);
    model::ResolvedSurface resolved;

    TiledFace()
    {
        model::Sku tile = test::plainSku("T", "#202020");
        tile.thickness = 5.0;  // 8 mm with the adhesive
        catalog.skus["T"] = tile;
        resolved.surface = face;
        resolved.finish.skuSlots = {"T"};
        resolved.layout.main.pieces = {wholeTile(test::rectangle(0, 0, 600, 300))};
    }
};

TEST_F(TiledFace, DepthsWithAndWithoutTileThickness)
{
    // Each pass gets a Builder of its own, so no mesh of the thin pass can satisfy a lookup in the
    // thick one.
    for (const bool thick : {false, true}) {
        SceneOptions options;
        options.thickFinishes = thick;
        Builder b(&catalog, options);
        b.tiledFace(face, resolved);
        // The grout stays 1.5 mm below the tile top either way: 8 - 1.5 = 6.5 mm with thickness,
        // and 0 under a 1.5 mm tile without it.
        EXPECT_FLOAT_EQ(maxY(*test::meshNamed(b.scene, "Затирка")), thick ? 0.0065F : 0.0F);
        EXPECT_FLOAT_EQ(maxY(*test::meshNamed(b.scene, "Плитка T")), thick ? 0.008F : 0.0015F);
        EXPECT_EQ(test::meshNamed(b.scene, "Клей под плиткой") != nullptr, thick) << "relief while tiles stand proud";
        // After tiledFace both members read as off, whereas a direct addTilePieces call leaves its
        // bevel in tileBevel, which the unknown article test relies on.
        EXPECT_FALSE(b.tileRelief);
        EXPECT_EQ(b.tileBevel, 0.0);
    }
}

TEST_F(TiledFace, PiecesWithoutAnArticleArePlaceholders)
{
    resolved.finish.skuSlots = {"T", "T"};
    // Two slots make 0 and 1 the valid indices; slot 2 is one past the end and must give a
    // placeholder, not a read out of range.
    resolved.layout.main.pieces = {wholeTile(test::rectangle(0, 0, 600, 300), 2)};
    Builder b(&catalog, SceneOptions{});
    b.addTilePieces(face, 0x8F8C87, 1.5, resolved.layout.main, resolved.finish.skuSlots);
    const Mesh* placeholder = test::meshNamed(b.scene, "Плитка не выбрана");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(b.materialIndex.contains("unassigned"));
    const Material& m = b.scene.materials[static_cast<std::size_t>(placeholder->material)];
    EXPECT_FLOAT_EQ(m.color[0], 229.0F / 255.0F);
    EXPECT_FLOAT_EQ(m.color[1], 115.0F / 255.0F);
    // The placeholder's colour goes to its material alone: tileColor keeps its default, whose red
    // is 231, not 229.
    EXPECT_EQ(b.tileColor, 0xE7E1D6U);
    EXPECT_FLOAT_EQ(placeholder->uvs[0], placeholder->positions[0]) << "no tile frame";
}

TEST_F(TiledFace, UnknownArticleKeepsDefaultsAndItsOwnMaterial)
{
    SceneOptions options;
    options.jointDepth = 1.0;
    // The slot is filled but the catalog has no such id, so the material is keyed by that id
    // instead of sharing "unassigned".
    resolved.finish.skuSlots = {"missing"};
    Builder b(&catalog, options);
    b.addTilePieces(face, 0x8F8C87, 1.5, resolved.layout.main, resolved.finish.skuSlots);
    EXPECT_TRUE(b.materialIndex.contains("sku:missing#0"));
    EXPECT_EQ(b.tileColor, 0xE7E1D6U);
    // Without an article the joint depth is taken as it stands; a known tile that is not rectified
    // would get 1.5 for the same option.
    EXPECT_DOUBLE_EQ(b.tileBevel, 1.0);
}

TEST_F(TiledFace, PictureSpansTheWholeTileAcrossACutPiece)
{
    TempFolder folder("qor_scene_tiles_");
    folder.write("t.png", TempFolder::read(testDataFolder() + "/scene/landscape.png"));
    model::Sku& sku = catalog.skus["T"];
    sku.faces = {model::SkuFace{"", {"t.png", {}, {}, {}}, {}, {}}};
    layout::LaidTile cut = wholeTile(test::rectangle(0, 0, 600, 300));
    // A piece that is not whole is drawn from its parts, while the outline still describes the
    // full 600 mm tile that the picture is laid over.
    cut.whole = false;
    cut.parts = {geom::Shape{test::rectangle(0, 0, 250, 300), {}}, geom::Shape{test::rectangle(350, 0, 250, 300), {}}};
    resolved.layout.main.pieces = {cut};
    SceneOptions options;
    options.contentFolders = {folder.path()};
    Builder b(&catalog, options);
    b.addTilePieces(face, 0x8F8C87, 1.5, resolved.layout.main, resolved.finish.skuSlots);
    const Mesh& mesh = *test::meshNamed(b.scene, "Плитка T");
    ASSERT_EQ(test::triangles(mesh), 4U) << "one face per shape";
    for (std::size_t v = 0; v < mesh.positions.size() / 3; ++v) {
        const double x = mesh.positions[3 * v] * 1000.0;
        // The second shape starts at x = 350, so its u must start at 350 / 600 = 0.583; a frame
        // for each shape would start again at 0.
        EXPECT_NEAR(mesh.uvs[2 * v], x / 600.0, 1e-6) << "one frame over the whole tile";
    }
}

TEST_F(TiledFace, DecorInsets)
{
    // With no laid pieces left, a mesh named after article T can only come from the decor inset.
    resolved.layout.main.pieces.clear();
    resolved.layout.decor = {layout::DecorPiece{"d1", test::rectangle(100, 100, 200, 100), 0.0}};
    resolved.finish.insets = {model::Inset{"d1", "", model::InsetKind::Decor, {}, ""}};
    Builder b(&catalog, SceneOptions{});
    b.tiledFace(face, resolved);
    const Mesh* decor = test::meshNamed(b.scene, "Декор");
    ASSERT_NE(decor, nullptr);
    EXPECT_FLOAT_EQ(maxY(*decor), 0.008F);

    // Both entries name d1; the earlier one has no article, so finding T's mesh shows that the
    // later one was used.
    resolved.finish.insets.push_back(model::Inset{"d1", "", model::InsetKind::Decor, {}, "T"});
    Builder withSku(&catalog, SceneOptions{});
    withSku.tiledFace(face, resolved);
    EXPECT_NE(test::meshNamed(withSku.scene, "Плитка T"), nullptr) << "the last inset entry wins";
}

TEST(SceneSkuBevel, OptionRectifiedAndOthers)
{
    model::Sku rectified = test::plainSku("R");
    rectified.rectified = true;
    const model::Sku other = test::plainSku("O");
    struct Case {
        const model::Sku* sku;
        double option;
        double bevel;
    };
    // Option 0 turns the bevel off for both kinds. Otherwise a rectified tile gets 0.4 at either
    // depth, another tile gets 1.5 at depth 1 and 2 at depth 2, and no article gives the option
    // back.
    for (const Case& c : {Case{&rectified, 0.0, 0.0}, Case{&other, 0.0, 0.0}, Case{&rectified, 1.0, 0.4},
                          Case{&other, 1.0, 1.5}, Case{&rectified, 2.0, 0.4}, Case{&other, 2.0, 2.0},
                          Case{nullptr, 2.0, 2.0}})
        EXPECT_DOUBLE_EQ(skuBevel(c.sku, c.option), c.bevel);
}

TEST(SceneInsetFrame, LongestEdgeAndPortraitPictures)
{
    const TileFrame square = insetFrame(test::rectangle(100, 100, 200, 200), false, 0, 0);
    ASSERT_TRUE(square.valid);
    EXPECT_DOUBLE_EQ(square.u.x, 1.0) << "first of equal edges";
    EXPECT_DOUBLE_EQ(square.origin.x, 100.0);
    EXPECT_DOUBLE_EQ(square.origin.y, 100.0);

    const TileFrame tall = insetFrame(test::rectangle(0, 0, 200, 600), true, 0, 0);
    ASSERT_TRUE(tall.valid);
    // The longest edge runs along y; turned for a portrait picture, the picture's v runs along it.
    EXPECT_NEAR(std::abs(tall.v.y), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(tall.repeatV, 600.0);
    EXPECT_DOUBLE_EQ(tall.repeatU, 200.0);
    // The far corner has u = 0, so u runs against x, starting from the edge at x = 200.
    const geom::Vec2 corner = tall.uv({200, 600});
    EXPECT_NEAR(corner.x, 0.0, 1e-12);
    EXPECT_NEAR(corner.y, 1.0, 1e-12);

    EXPECT_FALSE(insetFrame({{0, 0}, {1, 1}}, false, 0, 0).valid);
    // Three equal points have only edges of zero length, which give the frame no direction.
    EXPECT_FALSE(insetFrame({{0, 0}, {0, 0}, {0, 0}}, false, 0, 0).valid);
    // A repeat size that is passed in replaces the piece's own 600 mm; the zeros above leave the
    // size to the edges.
    EXPECT_DOUBLE_EQ(insetFrame(test::rectangle(0, 0, 600, 300), false, 300, 150).repeatU, 300.0);
}

}  // namespace
}  // namespace qor::scene::detail
