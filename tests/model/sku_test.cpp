/*
 * Checks the JSON form of Sku: required and optional keys, number conversion, chip and sheet
 * geometry, faces and textures. skuRead parses a full object, and readWith adds members to a
 * minimal one so that a case shows just the keys it is about. Bad input is treated in two ways:
 * geometry that cannot be used is dropped quietly, while wrong types, short pairs and integers out
 * of range throw. The writer prints a fixed set of keys and adds the others when they hold
 * something.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/sku.h"

using nlohmann::json;
using namespace qor;
using model::Sku;
using model::SkuFace;
using model::TextureRef;

namespace {

Sku skuRead(const std::string& text) { return json::parse(text).get<Sku>(); }

// A SKU with only its id plus the given members, e.g. R"("size":[1,2])".
Sku readWith(const std::string& members) { return skuRead(R"({"id":"A",)" + members + "}"); }

// The polygon expected from the flat list 0,0,10,0,10,10,0,10, taken as x,y pairs.
const geom::Polygon kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

}  // namespace

TEST(SkuJson, IdOnlyReadsAsAPlainTileAndWritesTheAlwaysKeys)
{
    const Sku s = skuRead(R"({"id":"A"})");
    Sku expected;
    expected.id = "A";
    EXPECT_EQ(s, expected);
    EXPECT_EQ(s.shape, "rect");
    EXPECT_EQ(s.kind, "tile");
    EXPECT_EQ(s.pack.pcs, 1);
    // These keys are written even when empty or zero; the rest, shape and kind included, are left
    // out at their defaults.
    EXPECT_EQ(json(s).dump(),
              R"({"collection":"","id":"A","manufacturer":"","name":"","pack":{"m2":0.0,"pcs":1},)"
              R"("price":{"perM2":0,"perPiece":0},"size":[0.0,0.0]})");
}

TEST(SkuJson, IdIsRequiredAndPairsNeedTwoElements)
{
    EXPECT_THROW(skuRead(R"({"name":"x"})"), json::out_of_range);
    EXPECT_THROW(skuRead(R"({"id":5})"), json::type_error);
    EXPECT_THROW(skuRead("[]"), json::type_error);
    EXPECT_THROW(readWith(R"("size":[600])"), json::out_of_range);
    EXPECT_THROW(readWith(R"("chip":{"size":[20]})"), json::out_of_range);
    // A pair needs at least two elements; a third is ignored.
    EXPECT_EQ(readWith(R"("size":[600,300,9])").size, (std::array<double, 2>{600, 300}));
}

TEST(SkuJson, IntegerFieldsAreConvertedAndRangeChecked)
{
    // Conversion cuts toward zero, so 12.9 gives 12 and -12.9 gives -12. The largest 64-bit value
    // must arrive exactly, which it would not if it passed through a double.
    const struct {
        const char* members;
        std::int64_t perM2;
    } prices[] = {{R"("price":{"perM2":12.9})", 12}, {R"("price":{"perM2":-12.9})", -12},
                  {R"("price":{"perM2":9223372036854775807})", 9223372036854775807}};
    for (const auto& c : prices) EXPECT_EQ(readWith(c.members).price.perM2, c.perM2) << c.members;
    // A boolean pcs is accepted, whereas a boolean price is refused below.
    EXPECT_EQ(readWith(R"("price":{"perPack":150000.7}, "pack":{"pcs":true,"kg":25})").price.perPack, 150000);
    EXPECT_EQ(readWith(R"("pack":{"pcs":2.9})").pack.pcs, 2);

    for (const char* members : {R"("price":{"perM2":true})", R"("price":{"perPiece":"5"})", R"("pack":{"pcs":null})",
                                R"("price":5)", R"("pack":[])"})
        EXPECT_THROW(readWith(members), json::type_error) << members;
    // 3e9 is above 2147483647, the top of a 32-bit integer; each of these must fail and not wrap.
    for (const char* members : {R"("price":{"perM2":1e30})", R"("pack":{"pcs":3e9})", R"("pack":{"pcs":-3e9})",
                                R"("faces":[{"albedo":{"px":[1e10,1]}}])"})
        EXPECT_THROW(readWith(members), json::out_of_range) << members;
}

TEST(SkuJson, ChipBlockNeedsASize)
{
    // Without a size the block is ignored whole, joint and flip included.
    EXPECT_EQ(readWith(R"("chip":{"joint":2,"flip":true})").chip, model::SkuChip{});
    const Sku s = readWith(R"("chip":{"size":[20,20],"joint":2})");
    EXPECT_EQ(s.chip.joint, 2.0);
    EXPECT_EQ(json(s)["chip"].dump(), R"({"joint":2.0,"size":[20.0,20.0]})");
}

TEST(SkuJson, SheetKeepsOnlyConvexChipsOnADistinctLattice)
{
    // One chip remains: the square, whose ninth number has no partner and is dropped. The others
    // are points on one line, a shape with a dent at (5,2), too few points, or no coordinate list.
    const Sku s = readWith(R"("sheet":{"a":[10,0],"b":[0,10],"chips":[
        [0,0,10,0,10,10,0,10,5], [0,0,5,0,10,0], [0,0,10,0,5,2,10,10,0,10], [0,0,10,0], [],
        null, 7, "ab", {"k":1}]})");
    ASSERT_EQ(s.sheet.chips.size(), 1u);
    EXPECT_EQ(s.sheet.chips[0], kSquare);

    // The vectors are almost parallel: 10 * 0.04 - 0 * 20 gives a cross product of just 0.4. Such
    // a lattice is refused, and its valid chip goes with it.
    const Sku flat = readWith(R"("sheet":{"a":[10,0],"b":[20,0.04],"chips":[[0,0,10,0,10,10,0,10]]})");
    EXPECT_TRUE(flat.sheet.chips.empty());
    EXPECT_FALSE(json(flat).contains("sheet"));
}

TEST(SkuJson, MalformedSheetEntriesFail)
{
    EXPECT_THROW(readWith(R"("sheet":{"a":[1,0],"b":[0,1],"chips":[{"x":1,"y":2}]})"), json::type_error);
    // One string among the coordinates fails the whole SKU instead of dropping that chip.
    EXPECT_THROW(readWith(R"("sheet":{"a":[1,0],"b":[0,1],"chips":[[0,0,1,"0",1,1]]})"), json::type_error);
    EXPECT_THROW(readWith(R"("sheet":{"a":[1,0],"b":[0,1],"chips":{"c":[0,0,1,0,1,1]}})"), json::type_error);
    EXPECT_THROW(readWith(R"("sheet":{"a":[1],"b":[0,1],"chips":[]})"), json::out_of_range);
}

TEST(SkuJson, SheetJointFillsAMissingChipJoint)
{
    const std::string chips = R"("chips":[[0,0,10,0,10,10,0,10]])";
    const Sku s = readWith(R"("sheet":{"a":[12,0],"b":[0,12],"joint":1.5,)" + chips + "}");
    // The sheet's joint ends up in chip.joint although there is no chip block, and is written back
    // under "sheet", so the round trip holds.
    EXPECT_EQ(s.chip.joint, 1.5);
    EXPECT_EQ(json(s)["sheet"]["joint"], 1.5);
    EXPECT_EQ(json(s).get<Sku>(), s);

    // The chip's own joint of 2 wins over the sheet's 1.5.
    EXPECT_EQ(readWith(R"("chip":{"size":[10,10],"joint":2},"sheet":{"a":[12,0],"b":[0,12],"joint":1.5,)" + chips +
                       "}")
                  .chip.joint,
              2.0);
    // Without a lattice the sheet is not read at all, its joint included.
    const Sku noLattice = readWith(R"("sheet":{"a":[12,0],"joint":1.5,)" + chips + "}");
    EXPECT_EQ(noLattice.chip.joint, 0.0);
    EXPECT_TRUE(noLattice.sheet.chips.empty());
    // A sheet that is not an object is ignored, not an error.
    EXPECT_EQ(readWith(R"("sheet":[1,2])").sheet, model::SkuSheet{});
}

TEST(SkuJson, FacesAndTexturesWriteOnlyWhatTheyHold)
{
    SkuFace face;
    face.name = "v1";
    // The last pair is mm; at zero it is left out of the text below, while px is written even as
    // [0,0].
    face.albedo = TextureRef{"textures/a.png", "ab12", {1024, 512}, {0.0, 0.0}};
    const json j = face;
    EXPECT_EQ(j.dump(), R"({"albedo":{"file":"textures/a.png","px":[1024,512],"sha256":"ab12"},"name":"v1"})");
    EXPECT_EQ(j.get<SkuFace>(), face);

    TextureRef covered;
    covered.mm = {600, 300};
    EXPECT_EQ(json(covered)["mm"].dump(), "[600.0,300.0]");
    EXPECT_EQ(json(TextureRef{})["px"].dump(), "[0,0]");
    EXPECT_THROW(readWith(R"("faces":[5])"), json::type_error);
    EXPECT_THROW(readWith(R"("faces":{"name":"v"})"), json::type_error);
    EXPECT_THROW(readWith(R"("faces":[{"normal":{"mm":[1]}}])"), json::out_of_range);
}

TEST(SkuJson, RoundTripKeepsEveryField)
{
    // A field left at its default could get lost without the comparison noticing, so a new field
    // needs a non-default value here.
    Sku s;
    s.id = "USR-1";
    s.name = "Декор Мозаика";
    s.manufacturer = "Фабрика";
    s.collection = "C";
    s.size = {300.0, 300.0};
    s.pack = {10, 0.9, 12.5};
    s.price = {250000, 1999, 2250000};
    s.shape = "hexagon";
    s.pieceM2 = 0.09;
    s.kind = "other";
    s.thickness = 8.0;
    s.groutKgPerM2 = 0.4;
    s.adhesiveKgPerM2 = 5.0;
    s.groutSku = "G";
    s.adhesiveSku = "ADH";
    s.adhesiveLayerMm = 3.0;
    s.kgPerM2 = 18.0;
    s.density = 1.6;
    s.color = "#FFFFFF";
    s.material = "mosaic";
    s.finish = "matte";
    s.rectified = true;
    s.recommendedJoint = 1.5;
    // The second face is empty and must still come back as an entry.
    s.faces = {SkuFace{"a", {"a.png", "1", {8, 8}, {300, 300}}, {"n.png", "2", {8, 8}, {}}, {"r.png", "3", {}, {}}},
               SkuFace{}};
    s.source = "user";
    s.article = "ART";
    s.role = "decor";
    s.country = "Италия";
    s.category = "mosaic";
    s.chip = {{23.0, 23.0}, 2.0, true};
    s.sheet = {{kSquare, {{0, 0}, {5, 0}, {2.5, 4}}}, {25.0, 0.0}, {12.5, 21.65}};
    s.pattern = "hex";
    s.insertSku = "INS";
    // Goes through text, so fractions such as 21.65 must also survive printing and parsing.
    EXPECT_EQ(json::parse(json(s).dump()).get<Sku>(), s);
}

TEST(SkuJson, NonPositiveAndNonFiniteNumbersAreLeftOut)
{
    Sku s;
    s.id = "A";
    // Optional numbers that are negative, NaN or infinite lose their key. Keys that are always
    // written get 0 instead, so the infinite width becomes 0.0 beside the valid 300.0.
    s.thickness = -1.0;
    s.density = std::nan("");
    s.kgPerM2 = INFINITY;
    s.size = {INFINITY, 300.0};
    s.pack.m2 = std::nan("");
    s.pack.kg = INFINITY;
    s.price.perPack = -5;
    // One side is 0, so the chip has no usable size and its joint and flip are not written either.
    s.chip = {{20.0, 0.0}, 2.0, true};
    const json j = s;
    EXPECT_EQ(j.dump(),
              R"({"collection":"","id":"A","manufacturer":"","name":"","pack":{"m2":0.0,"pcs":1},)"
              R"("price":{"perM2":0,"perPiece":0},"size":[0.0,300.0]})");
}
