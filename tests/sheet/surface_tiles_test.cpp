// The drawing of laid faces: piece shades and catalogue tones, cut parts with holes, regions,
// insets and region names.

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "sheet/stroke_font.h"
#include "sheet/surface_tiles.h"
#include "face_fixture.h"

using namespace qor;
using namespace qor::sheet;
using test::cutTile;
using test::wholeTile;

namespace {

// Shrinks face coordinates to a tenth, so a 100 unit tile covers 10 sheet units. Stroke widths and
// text sizes are expected unscaled below, which shows that the map touches positions alone.
const PointMap kTenth = [](geom::Vec2 p) { return geom::Vec2{p.x / 10, p.y / 10}; };

// Keeps drawing order and takes the colour even where the fill is off, so comparing the whole list
// also checks how many paths were drawn and in what sequence.
std::vector<std::uint32_t> fills(const Sheet& sheet)
{
    std::vector<std::uint32_t> out;
    for (const Path& p : sheet.paths) out.push_back(p.fill.colour);
    return out;
}

// Keyed by SKU id, as the slot lists name them; a repeated id would leave the last entry.
model::Catalog catalogOf(const std::vector<model::Sku>& skus)
{
    model::Catalog catalog;
    for (const model::Sku& sku : skus) catalog.skus[sku.id] = sku;
    return catalog;
}

}  // namespace

TEST(SurfaceTiles, PieceKindShadesWithoutCatalogue)
{
    model::ResolvedSurface face;
    face.finish.skuSlots = {"A", "B"};
    // The last argument of wholeTile is the index into skuSlots. Without a catalogue slot 0 gets
    // the light shade and slot 1 the dark one, and the index -1 shares the dark one.
    face.layout.main.pieces = {wholeTile(0, 0, 0), wholeTile(100, 0, 1), wholeTile(200, 0, 0), wholeTile(300, 0, 1),
                               cutTile(400, 0, 1, {{geom::rect(400, 0, 50, 100), {}}}), wholeTile(0, 100, -1)};
    layout::LaidTile narrow = cutTile(500, 0, 0, {{geom::rect(500, 0, 10, 100), {}}});
    // The flag is set on a cut tile, so the expected 0xF2B8B8 proves that narrow wins over the
    // ordinary cut shade 0xBFD7F2.
    narrow.narrow = true;
    face.layout.main.pieces.push_back(narrow);
    Sheet sheet;
    drawSurfaceTiles(sheet, kTenth, face, nullptr);
    EXPECT_EQ(fills(sheet), (std::vector<std::uint32_t>{0xEDE8DF, 0xB9B3A8, 0xEDE8DF, 0xB9B3A8, 0xBFD7F2, 0xB9B3A8, 0xF2B8B8}));
    const Path& first = sheet.paths[0];
    EXPECT_TRUE(first.closed && first.stroked && first.fill.on);
    EXPECT_EQ(first.stroke.colour, 0x6B6B6Bu);
    EXPECT_EQ(first.stroke.width, 0.1);
    EXPECT_EQ(first.rings[0], (std::vector<geom::Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

TEST(SurfaceTiles, CatalogueTonesAreLightenedByPieceKind)
{
    // Only A is a # followed by six hex digits. The others lack the #, have five digits, use
    // letters beyond f or hold a blank, and must fall back to the default tone instead of being
    // half read.
    const model::Catalog catalog = catalogOf({test::coloured("A", "#808080"), test::coloured("B", "808080"),
                                              test::coloured("C", "#80808"), test::coloured("D", "#zzzzzz"),
                                              test::coloured("E", "# 80808")});
    model::ResolvedSurface face;
    face.finish.skuSlots = {"A", "B", "C", "D", "E", "missing"};
    for (int slot = 0; slot < 6; ++slot) face.layout.main.pieces.push_back(wholeTile(100.0 * slot, 0, slot));
    face.layout.main.pieces.push_back(cutTile(0, 100, 0, {{geom::rect(0, 100, 50, 50), {}}}));
    face.layout.main.pieces.push_back(cutTile(0, 100, 1, {{geom::rect(0, 100, 50, 50), {}}}));
    // Indexes 9 and -1 lie outside the six slots and must give the default tone without reading
    // the list.
    face.layout.main.pieces.push_back(wholeTile(0, 200, 9));
    face.layout.main.pieces.push_back(wholeTile(0, 200, -1));
    Sheet sheet;
    drawSurfaceTiles(sheet, kTenth, face, &catalog);
    // The tones fit a mix towards white of 35 % for whole and 70 % for cut pieces: 128 + 0.35 ×
    // 127 = 172.45 gives 0xAC, 128 + 0.7 × 127 = 216.9 gives 0xD9.
    EXPECT_EQ(fills(sheet), (std::vector<std::uint32_t>{0xACACAC, 0xF0EDE8, 0xF0EDE8, 0xF0EDE8, 0xF0EDE8, 0xF0EDE8,
                                                        0xD9D9D9, 0xF8F7F5, 0xF0EDE8, 0xF0EDE8}));
    EXPECT_EQ(mixColour(0x000000, 0xFFFFFF, 1.0), 0xFFFFFFu);
    // The last argument is the share of the second colour. Half of 255 is 127.5, which rounds up
    // to 0x80 in both channels.
    EXPECT_EQ(mixColour(0xFF0000, 0x0000FF, 0.5), 0x800080u);
}

TEST(SurfaceTiles, CutPartsAreOnePathEachWithTheirHoles)
{
    geom::Shape holed{geom::rect(0, 0, 40, 100), {geom::rect(10, 10, 20, 20)}};
    model::ResolvedSurface face;
    // The second piece has no parts at all and adds no path, so the two paths counted below are
    // the two parts of the first piece.
    face.layout.main.pieces = {cutTile(0, 0, 0, {holed, {geom::rect(60, 0, 40, 100), {}}}), cutTile(0, 0, 0, {})};
    Sheet sheet;
    drawSurfaceTiles(sheet, kTenth, face, nullptr);
    ASSERT_EQ(sheet.paths.size(), 2u);
    EXPECT_EQ(sheet.paths[0].rings.size(), 2u);
    EXPECT_EQ(sheet.paths[1].rings.size(), 1u);
}

TEST(SurfaceTiles, RegionsInsetsAndNames)
{
    model::ResolvedSurface face;
    face.finish.skuSlots = {"A"};
    model::Region apron;
    apron.id = "r1";
    apron.name = "Фартук";
    apron.skuSlots = {"B"};
    model::Region plain;
    plain.id = "r2";
    face.finish.regions = {apron, plain};
    // Layouts and finish regions are matched by id. This piece uses slot 0, which is B in the
    // region but A on the face; A is not in the catalogue, so the grey 0xACACAC below can come
    // only from the region's own list.
    layout::RegionLayout first{"r1", {{geom::rect(0, 0, 1000, 500), {}}}, {}};
    first.result.pieces = {wholeTile(0, 0, 0)};
    // No name and no pieces: this region adds an outline but neither a box nor a text.
    layout::RegionLayout second{"r2", {{geom::rect(0, 600, 100, 100), {}}}, {}};
    // Has a piece but no shape, so it is filled in the default tone and gets no outline.
    layout::RegionLayout extra{"r3", {}, {}};
    extra.result.pieces = {wholeTile(0, 0, 1)};
    face.layout.regions = {first, second, extra};
    face.layout.decor = {{"i1", geom::rect(500, 500, 100, 100), 10000}};
    const model::Catalog catalog = catalogOf({test::coloured("B", "#808080")});
    Sheet sheet;
    drawSurfaceTiles(sheet, kTenth, face, &catalog);
    // Region pieces (own slots, then none for the region the finish lacks), two outlines, the inset, the name box.
    ASSERT_EQ(sheet.paths.size(), 6u);
    EXPECT_EQ(sheet.paths[0].fill.colour, 0xACACACu);
    EXPECT_EQ(sheet.paths[1].fill.colour, 0xF0EDE8u);
    EXPECT_FALSE(sheet.paths[2].fill.on);
    EXPECT_EQ(sheet.paths[2].stroke.width, 0.3);
    EXPECT_EQ(sheet.paths[4].fill.colour, 0xE9D38Cu);
    EXPECT_EQ(sheet.paths[4].stroke.width, 0.25);
    const Path& box = sheet.paths[5];
    EXPECT_FALSE(box.stroked);
    EXPECT_EQ(box.fill.colour, 0xFFFFFFu);
    const geom::Box b = geom::bounds(box.rings[0]);
    // The box leaves 1 unit on either side of the text, hence the 2 added to its width.
    EXPECT_NEAR(b.maxX - b.minX, textWidth("Фартук", 2.5) + 2, 1e-9);
    EXPECT_NEAR(b.maxY - b.minY, 4.2, 1e-9);
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0].text, "Фартук");
    // The baseline sits 1 unit below the middle of the box, because sheet y grows upwards and the
    // letters rise from it.
    EXPECT_NEAR(sheet.texts[0].position.y, (b.minY + b.maxY) / 2 - 1, 1e-9);
    EXPECT_NEAR(sheet.texts[0].position.x, (b.minX + b.maxX) / 2, 1e-9);
    EXPECT_EQ(sheet.texts[0].anchor, 1);
}

TEST(SurfaceTiles, EmptyFaceDrawsNothing)
{
    Sheet sheet;
    drawSurfaceTiles(sheet, kTenth, model::ResolvedSurface{}, nullptr);
    EXPECT_TRUE(sheet.paths.empty() && sheet.texts.empty());
    // An empty ring yields the origin rather than a division by zero.
    EXPECT_EQ(vertexMean({}), (geom::Vec2{0, 0}));
    EXPECT_EQ(vertexMean(geom::rect(0, 0, 10, 20)), (geom::Vec2{5, 10}));
}

TEST(SurfaceTiles, CompositeFollowsTheTileColourSwitchAndTheView)
{
    const model::Catalog catalog = catalogOf({test::coloured("A", "#808080")});
    model::ResolvedSurface face;
    face.finish.skuSlots = {"A"};
    face.layout.main.pieces = {wholeTile(1000, 500, 0)};
    SheetOptions options;
    // The face point (1000, 500) lands on the sheet point (42, 82) at 1:20. The far tile corner
    // (1100, 600) therefore maps to 42 + 100 / 20 = 47 and 82 + 100 / 20 = 87.
    const View view{{42, 82}, {1000, 500}, 20};
    Sheet neutral;
    // The catalogue is passed in both calls; with the switch at its default the neutral shade must
    // still win.
    drawComposite(neutral, view, face, catalog, options);
    options.tileColours = true;
    Sheet toned;
    drawComposite(toned, view, face, catalog, options);
    EXPECT_EQ(neutral.paths[0].fill.colour, 0xEDE8DFu);
    EXPECT_EQ(toned.paths[0].fill.colour, 0xACACACu);
    EXPECT_EQ(toned.paths[0].rings[0][2], (geom::Vec2{47, 87}));
}
