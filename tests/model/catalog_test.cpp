/*
 * Checks the lookups in Catalog, Project and Room, the geometry derived from a Sku, and the
 * transfer of a Sku into LayoutParams. The last part is the most involved: applySkuToLayout
 * handles a single tile, a pattern of several slots, a sheet with chip outlines and a plain grid
 * sheet differently, and fitSheetRepeats finds how many pattern repeats cover a grid sheet. Small
 * builders at the top supply the articles and rooms. Lookup results are compared as addresses,
 * since they point into the containers searched.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/project.h"
#include "scoped_language.h"
#include "surface/sku_layout.h"

using namespace qor::model;
using qor::layout::LayoutParams;

namespace {

Sku tile(double length, double width)
{
    Sku s;
    s.id = "T";
    s.size = {length, width};
    return s;
}

// A square sheet of square chips without outlines, so its chip count has to be derived from the
// sizes and the joint.
Sku gridSheet(double side, double chip, double joint)
{
    Sku s = tile(side, side);
    s.chip.size = {chip, chip};
    s.chip.joint = joint;
    return s;
}

Room namedRoom(const std::string& id, const std::string& name)
{
    Room r;
    r.id = id;
    r.name = name;
    return r;
}

}  // namespace

TEST(CatalogLookup, FindsArticlesAndAssetsByExactId)
{
    Catalog c;
    // The article's own id is "T" while its key is "S1", and the asset below has no id set, so
    // both lookups go by the map key.
    c.skus["S1"] = tile(300, 300);
    c.assets["A1"].name = "Унитаз";
    ASSERT_NE(findSku(c, "S1"), nullptr);
    // Equal addresses show that the entry itself is returned, not a copy; the pointer is valid
    // only while that entry stays in the map.
    EXPECT_EQ(findSku(c, "S1"), &c.skus.at("S1"));
    EXPECT_EQ(findSku(c, "s1"), nullptr);
    EXPECT_EQ(findSku(Catalog{}, "S1"), nullptr);
    EXPECT_EQ(c.findAsset("A1"), &c.assets.at("A1"));
    EXPECT_EQ(c.findAsset("A2"), nullptr);
    EXPECT_EQ(c.findAsset("furniture.cabinet"), nullptr);  // no preset without the furniture table
}

TEST(CatalogLookup, AddMaterialReplacesTheEntryOfItsId)
{
    Catalog catalog;
    LibraryMaterial material;
    material.id = "paint";
    material.name = "Белая";
    catalog.addMaterial(material);
    material.name = "Серая";
    catalog.addMaterial(material);
    ASSERT_EQ(catalog.materials.size(), 1u);
    EXPECT_EQ(catalog.materials.at("paint").name, "Серая");
}

TEST(CatalogLookup, FindInByIdTakesTheFirstMatchByIdOrName)
{
    // Anchors have no id and are matched by name. Two are called "track", and the earlier one must
    // win.
    const std::vector<AssetAnchor> anchors = {{"drain", {1, 2, 3}}, {"track", {4, 5, 6}}, {"track", {7, 8, 9}}};
    ASSERT_NE(findInById(anchors, "track"), nullptr);
    EXPECT_EQ(findInById(anchors, "track"), &anchors[1]);
    EXPECT_EQ(findInById(anchors, "Track"), nullptr);

    Catalog c;
    c.landscapes.resize(2);
    c.landscapes[0].id = "city";
    c.landscapes[0].name = "Город";
    c.landscapes[1].id = "sea";
    c.landscapes[1].name = "Море";
    EXPECT_EQ(findInById(c.landscapes, "sea"), &c.landscapes[1]);
    EXPECT_EQ(findInById(c.landscapes, "Море"), nullptr);  // landscapes go by id, not by name
    EXPECT_EQ(findInById(std::vector<Landscape>{}, "sea"), nullptr);
}

TEST(LookupRoom, FindRoomGoesByIdInOrder)
{
    Project p;
    // The second room is named like the first one's id, and the third repeats the id "r2". Looking
    // up "r2" must give the earlier of the two, and names must play no part.
    p.rooms = {namedRoom("r1", "Ванная"), namedRoom("r2", "r1"), namedRoom("r2", "Копия")};
    EXPECT_EQ(p.findRoom("r2"), &p.rooms[1]);
    EXPECT_EQ(p.findRoom("Ванная"), nullptr);
    EXPECT_EQ(p.findRoom(""), nullptr);
    const Project& cp = p;
    EXPECT_EQ(cp.findRoom("r1"), &p.rooms[0]);

    p.rooms[0].openings.resize(2);
    p.rooms[0].openings[1].id = "o2";
    EXPECT_EQ(p.rooms[0].findOpening("o2"), &p.rooms[0].openings[1]);
    EXPECT_EQ(p.rooms[0].findOpening("o3"), nullptr);
}

TEST(LookupRoom, FindRoomByKeyTellsMissingFromAmbiguous)
{
    Project p;
    // The fourth room is named "r1", which is also the first room's id. An id match comes first
    // and ends the search, so the key "r1" gives room 0 and is not ambiguous. The count reports
    // matches by name and is 0 when the id matched: with a null result, 0 means missing and 2
    // means ambiguous.
    p.rooms = {namedRoom("r1", "Ванная"), namedRoom("r2", "Санузел"), namedRoom("r3", "Санузел"),
               namedRoom("r4", "r1")};
    const struct {
        const char* key;
        int index;  // -1: no room
        int count;
    } cases[] = {{"r1", 0, 0}, {"Ванная", 0, 1}, {"Санузел", -1, 2}, {"Кухня", -1, 0}, {"r4", 3, 0}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a call that leaves the count unwritten is caught.
        int count = -7;
        const Room* room = p.findRoomByKey(c.key, &count);
        EXPECT_EQ(room, c.index < 0 ? nullptr : &p.rooms[static_cast<std::size_t>(c.index)]) << c.key;
        EXPECT_EQ(count, c.count) << c.key;
    }
    // The count argument may be omitted.
    EXPECT_EQ(p.findRoomByKey("Ванная"), &p.rooms[0]);
}

TEST(CatalogPiece, AreaFollowsPieceM2ThenShape)
{
    // The long hexagon covers 15000 of its 200 × 100 = 20000 mm² rectangle. The regular one is
    // computed from its length alone: 100² × √3 / 2 ≈ 8660.254, with the width of 40 ignored. A
    // given pieceM2 overrides the shape: 0.05 m² is 50000 mm².
    Sku hexLong = tile(200, 100);
    hexLong.shape = "hexagon_long";
    Sku hex = tile(100, 40);
    hex.shape = "hexagon";
    Sku given = hex;
    given.pieceM2 = 0.05;
    Sku other = tile(200, 100);
    other.shape = "other";
    EXPECT_DOUBLE_EQ(pieceAreaMm2(hexLong), 15000.0);
    EXPECT_NEAR(pieceAreaMm2(hex), 8660.254, 1e-3);
    EXPECT_DOUBLE_EQ(pieceAreaMm2(given), 50000.0);
    EXPECT_DOUBLE_EQ(pieceAreaMm2(other), 20000.0);
    EXPECT_DOUBLE_EQ(pieceAreaMm2(Sku{}), 0.0);
}

TEST(CatalogPiece, SheetsAndChipCounts)
{
    // A 23 mm chip with a 2 mm joint repeats every 25 mm, so 12 fit along 300 mm and 12 × 12 =
    // 144. A chip larger than the tile does not make a sheet.
    const struct {
        Sku sku;
        bool sheet;
        int chips;
    } cases[] = {
        {gridSheet(300, 299.6, 0), false, 1},  // not smaller by more than half a millimetre
        {gridSheet(300, 25, 0), true, 144},
        {gridSheet(300, 23, 2), true, 144},
        {gridSheet(300, 23, -5), true, 169},  // a negative joint counts as none: round(300/23) = 13
        {tile(300, 300), false, 1},
        {gridSheet(300, 400, 0), false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skuHasSheet(c.sku), c.sheet) << c.sku.chip.size[0] << " joint " << c.sku.chip.joint;
        EXPECT_EQ(chipsPerSheet(c.sku), c.chips) << c.sku.chip.size[0] << " joint " << c.sku.chip.joint;
    }

    // With outlines listed, the count is their number, and no chip size is needed.
    Sku listed = tile(300, 300);
    listed.sheet.chips = {{{0, 0}, {10, 0}, {10, 10}}, {{20, 0}, {30, 0}, {30, 10}}};
    EXPECT_TRUE(skuHasSheet(listed));
    EXPECT_EQ(chipsPerSheet(listed), 2);

    // One smaller side is enough to make a sheet: 3 chips along 300 mm by 1 along 100 mm.
    Sku oneSideSmaller = tile(300, 100);
    oneSideSmaller.chip.size = {100, 100};
    EXPECT_TRUE(skuHasSheet(oneSideSmaller));
    EXPECT_EQ(chipsPerSheet(oneSideSmaller), 3);
}

TEST(CatalogPiece, AbsurdSheetSizesDoNotOverflowTheCount)
{
    // Each side would hold 1e12 / 1e-3 = 1e15 chips. Converting such a product to int is undefined
    // behaviour, so the count must be limited first.
    EXPECT_EQ(chipsPerSheet(gridSheet(1e12, 1e-3, 0)), std::numeric_limits<int>::max());
}

TEST(CatalogApply, SingleTileTakesSizeAndRecommendedJoint)
{
    // The layout starts with two kinds of state: leftovers of a sheet (repeat, flip, shape), which
    // a single tile must clear, and placement settings (angle, origin, minimum cut, anchor), which
    // must survive the change of article.
    LayoutParams p;
    p.patternId = "herringbone";
    p.angle = 45;
    p.origin = {10, 20};
    p.minCut = 30;
    p.anchor = qor::layout::LayoutAnchor{{5, 6}, qor::layout::AnchorTarget::TileCenter};
    p.sheetRepeatA = 4;
    p.chipFlip = true;
    p.sheetShape = std::make_shared<const qor::layout::SheetShape>();
    const LayoutParams before = p;

    Sku s = tile(600, 120);
    s.recommendedJoint = 3;
    applySkuToLayout(p, s, true, nullptr);
    EXPECT_EQ(p.patternId, "herringbone");  // the article names no pattern
    EXPECT_EQ(p.tileL, 600);
    EXPECT_EQ(p.tileW, 120);
    EXPECT_EQ(p.joint, 3);
    EXPECT_EQ(p.sheetRepeatA, 0);
    EXPECT_FALSE(p.chipFlip);
    EXPECT_EQ(p.sheetShape, nullptr);
    EXPECT_EQ(p.angle, before.angle);
    EXPECT_EQ(p.origin, before.origin);
    EXPECT_EQ(p.minCut, before.minCut);
    EXPECT_EQ(p.anchor, before.anchor);

    LayoutParams q;
    applySkuToLayout(q, s, false, nullptr);
    EXPECT_EQ(q.joint, 2);  // the joint stays when it is not taken from the article

    LayoutParams empty;
    // An article without a size overwrites the tile size with zeros instead of leaving the
    // previous one.
    applySkuToLayout(empty, Sku{}, true, nullptr);
    EXPECT_EQ(empty.tileL, 0);
    EXPECT_EQ(empty.tileW, 0);
}

TEST(CatalogApply, SecondSlotSetsTheWidthOfAMultiSlotPattern)
{
    const auto* pattern = qor::layout::findPattern("versailles");
    ASSERT_NE(pattern, nullptr);
    ASSERT_GT(pattern->slotCount, 1);
    Sku main = tile(400, 400);
    main.pattern = "versailles";
    // Length and width differ on purpose: the layout width must become 200, the length of the
    // second article, and not 300.
    const Sku second = tile(200, 300);

    LayoutParams p;
    applySkuToLayout(p, main, true, &second);
    EXPECT_EQ(p.patternId, "versailles");
    EXPECT_EQ(p.tileL, 400);
    EXPECT_EQ(p.tileW, 200);

    Sku unknown = main;
    unknown.pattern = "no-such-pattern";
    LayoutParams q;
    applySkuToLayout(q, unknown, true, &second);
    EXPECT_EQ(q.patternId, "straight");  // left as it was
    EXPECT_EQ(q.tileW, 400);             // no known pattern of several slots
}

TEST(CatalogApply, SheetWithChipOutlinesSharesItsShape)
{
    // The article names no pattern, yet the layout goes from herringbone to straight, whereas a
    // single tile keeps its pattern. The old repeat count is cleared because the outlines and the
    // lattice steps now describe the sheet.
    Sku s = tile(300, 280);
    s.chip = {{20, 20}, 1.5, true};
    s.sheet = {{{{0, 0}, {20, 0}, {20, 20}, {0, 20}}}, {21.5, 0}, {0, 21.5}};
    LayoutParams p;
    p.patternId = "herringbone";
    p.sheetRepeatA = 3;
    applySkuToLayout(p, s, false, nullptr);
    EXPECT_EQ(p.patternId, "straight");
    EXPECT_EQ(p.tileL, 20);
    EXPECT_EQ(p.joint, 1.5);  // the chip joint wins even without jointFromSku
    EXPECT_TRUE(p.chipFlip);
    EXPECT_EQ(p.sheetRepeatA, 0);
    ASSERT_NE(p.sheetShape, nullptr);
    // The layout's shape carries the outlines, the lattice step and the full sheet size, while
    // tileL above is the size of one chip.
    EXPECT_EQ(p.sheetShape->chips, s.sheet.chips);
    EXPECT_EQ(p.sheetShape->latticeA, s.sheet.a);
    EXPECT_EQ(p.sheetShape->sheetL, 300);
    EXPECT_EQ(p.sheetShape->sheetW, 280);
}

TEST(CatalogApply, GridSheetFitsRepeatsOfThePattern)
{
    LayoutParams p;
    // The tile becomes one chip, 23 mm with a 2 mm joint, and 12 repeats of 25 mm fill the 300 mm
    // sheet in each direction.
    applySkuToLayout(p, gridSheet(300, 23, 2), true, nullptr);
    EXPECT_EQ(p.tileL, 23);
    EXPECT_EQ(p.tileW, 23);
    EXPECT_EQ(p.joint, 2);
    EXPECT_EQ(p.sheetShape, nullptr);
    EXPECT_EQ(p.sheetRepeatA, 12);
    EXPECT_EQ(p.sheetRepeatB, 12);

    // Chips as long as the sheet is wide make a single row.
    Sku strip = tile(300, 48);
    strip.chip.size = {23, 48};
    strip.chip.joint = 2;
    LayoutParams q;
    applySkuToLayout(q, strip, true, nullptr);
    EXPECT_EQ(q.sheetRepeatA, 12);
    EXPECT_EQ(q.sheetRepeatB, 1);
}

TEST(CatalogApply, FitSheetRepeatsKeepsOffsetRowsCompact)
{
    // Running bond of 48 × 23 chips: rows shift by half a brick and are pulled back into the block,
    // so 6 bricks by 12 rows span 325 × 300 mm, the closest to the 302 mm sheet.
    Sku s = tile(300, 300);
    s.pattern = "bond_1_2";
    s.chip = {{48, 23}, 2, false};
    // Flipping the chips must not change the number of repeats.
    for (bool flip : {false, true}) {
        s.chip.flip = flip;
        LayoutParams p;
        applySkuToLayout(p, s, true, nullptr);
        EXPECT_EQ(p.patternId, "bond_1_2");
        EXPECT_EQ(p.sheetRepeatA, 6) << flip;
        EXPECT_EQ(p.sheetRepeatB, 12) << flip;
    }
}

TEST(CatalogApply, FitSheetRepeatsStopsWithoutAFit)
{
    // The repeats start at 5, so the zeros below show that a failed fit clears old values instead
    // of keeping them.
    LayoutParams p;
    p.patternId = "no-such-pattern";
    p.sheetRepeatA = 5;
    p.sheetRepeatB = 5;
    fitSheetRepeats(p, gridSheet(300, 23, 2));
    EXPECT_EQ(p.sheetRepeatA, 0);
    EXPECT_EQ(p.sheetRepeatB, 0);

    LayoutParams flat;  // a zero-width module has no row height
    flat.tileL = 23;
    flat.tileW = 0;
    flat.joint = 0;
    fitSheetRepeats(flat, gridSheet(300, 23, 0));
    EXPECT_EQ(flat.sheetRepeatB, 0);

    LayoutParams hostile;  // a sheet of millions of chips is not fitted rather than built
    hostile.tileL = 1;
    hostile.tileW = 1;
    hostile.joint = 0;
    // One chip per millimetre would need 1e9 repeats along each side; the fit gives up and leaves
    // zeros.
    fitSheetRepeats(hostile, gridSheet(1e9, 1, 0));
    EXPECT_EQ(hostile.sheetRepeatA, 0);
    EXPECT_EQ(hostile.sheetRepeatB, 0);
}

TEST(CatalogLabel, SubstrateLabelsAreTranslated)
{
    // The last row is a value outside the enumerators and must still get a general label.
    const struct {
        BaseMaterial material;
        const char* label;
    } cases[] = {{BaseMaterial::Concrete, "Бетон"},        {BaseMaterial::Brick, "Кирпич"},
                 {BaseMaterial::AeratedConcrete, "Газобетон"}, {BaseMaterial::Gypsum, "ГКЛ/ГВЛ"},
                 {BaseMaterial::Plaster, "Штукатурка"},   {BaseMaterial::OldTile, "Старая плитка"},
                 {BaseMaterial::Screed, "Стяжка"},        {BaseMaterial::Wood, "Дерево/ОСП"},
                 {static_cast<BaseMaterial>(42), "Основание"}};
    for (const auto& c : cases) EXPECT_EQ(substrateLabel(c.material), c.label);

    // Declared after the loop, which expects the Russian labels. Those labels are themselves the
    // keys of the translation table.
    ScopedLanguage en("en", R"({"Кирпич":"Brick"})");
    EXPECT_EQ(substrateLabel(BaseMaterial::Brick), "Brick");
}

TEST(CatalogRoom, RectRoomIsACounterClockwiseRectangle)
{
    const Room r = rectRoom("Ванная", 2000, 1500, 2600);
    // The id is generated, so its text cannot be predicted; the test checks its length and, at the
    // end, that another room gets a different one.
    EXPECT_EQ(r.id.size(), 36u);
    EXPECT_EQ(r.name, "Ванная");
    // The corners run from the origin along x and then up y, which is counter-clockwise with y
    // pointing up.
    EXPECT_EQ(r.contour, (qor::geom::Polygon{{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}}));
    EXPECT_EQ(r.height, 2600);
    // Only the four members set by rectRoom are copied over, so the comparison also proves that
    // all others compared keep their defaults.
    Room expected;
    expected.id = r.id;
    expected.name = r.name;
    expected.contour = r.contour;
    expected.height = r.height;
    EXPECT_EQ(r, expected);
    EXPECT_NE(rectRoom("Ванная", 1, 1, 1).id, r.id);
}
