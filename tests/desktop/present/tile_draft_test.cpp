/*
 * Exercises the way from the texts typed for a tile to a model::Sku and back. copyTileDraft turns
 * an article into texts, and tileFromDraft checks the texts and fills an article or names the
 * first field at fault; failure() and saved() wrap the two outcomes. The number, size and price
 * helpers are also tested directly. The last groups cover the sides kept while a typed text is
 * refused, and the maps of faces, which are held in a list of their own and matched to the faces
 * by index.
 */
#include "desktop/present/tile_draft.h"

#include <gtest/gtest.h>

#include "base/translation.h"
#include "store/picture_bytes.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

// A default draft lacks nothing but its name, so this one is valid until a test spoils a field.
TileDraft named(const std::string& name)
{
    TileDraft draft;
    draft.name = name;
    return draft;
}

// The preset name shows that a refused draft leaves the caller's article alone. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value.
FieldError failure(const TileDraft& draft)
{
    model::Sku sku;
    sku.name = "untouched";
    FieldError error;
    EXPECT_FALSE(tileFromDraft(draft, sku, error));
    EXPECT_EQ(sku.name, "untouched");
    return error;
}

model::Sku saved(const TileDraft& draft)
{
    model::Sku sku;
    FieldError error;
    EXPECT_TRUE(tileFromDraft(draft, sku, error)) << error.field << ": " << error.message;
    return sku;
}

TEST(TileDraft, DefaultDraftNeedsOnlyANameToBeAPorcelainTile)
{
    EXPECT_EQ(failure(TileDraft{}).field, "name");
    EXPECT_EQ(failure(named(" \t\n")).message, "Укажите название плитки");
    const model::Sku sku = saved(named("  Белая  "));
    EXPECT_EQ(sku.name, "Белая");
    EXPECT_EQ(sku.size, (std::array<double, 2>{600, 600}));
    EXPECT_EQ(sku.material, "porcelain");
    EXPECT_EQ(sku.finish, "matte");
    EXPECT_TRUE(sku.rectified);
    EXPECT_EQ(sku.thickness, 9);
    EXPECT_EQ(sku.recommendedJoint, 2);
    EXPECT_EQ(sku.price.perM2, 0);
    EXPECT_EQ(sku.pack.pcs, 4);
    EXPECT_EQ(sku.kind, "tile");
    EXPECT_EQ(sku.shape, "rect");
    EXPECT_EQ(sku.source, "user");
    EXPECT_EQ(sku.id, "");
}

TEST(TileDraft, SidesAreStoredLargerFirst)
{
    TileDraft draft = named("Плитка");
    // The length is the shorter side here and 0,6 м reads as 600 mm, so the expected 600 × 300
    // needs both the unit conversion and the sorting.
    draft.length = "300";
    draft.width = "0,6 м";
    EXPECT_EQ(saved(draft).size, (std::array<double, 2>{600, 300}));
}

TEST(TileDraft, PieceAndPackAreaSurviveUnlessTheSizeReallyChanges)
{
    model::Sku base;
    base.id = "MY-1";
    base.name = "Старое";
    base.size = {300, 600};  // stored short side first
    base.pieceM2 = 0.18;
    base.pack.m2 = 1.44;
    // A change of 0.04 mm is taken for the same size and one of 0.1 mm is not. The comparison
    // cannot depend on side order, since the article holds 300 × 600 and saving puts the larger
    // side first.
    const struct {
        const char* length;
        bool kept;
    } cases[] = {{"300", true}, {"300,04", true}, {"300,1", false}};
    for (const auto& c : cases) {
        TileDraft draft = copyTileDraft(base, false);
        draft.name = "Новое";
        draft.length = c.length;
        const model::Sku sku = saved(draft);
        EXPECT_EQ(sku.pieceM2 > 0, c.kept) << c.length;
        EXPECT_EQ(sku.pack.m2 > 0, c.kept) << c.length;
        EXPECT_EQ(sku.id, "MY-1");
    }
}

TEST(TileDraft, FieldsAreCheckedInOrderWithTheirMessages)
{
    // The pointer to member lets a row say which text it spoils; the rest of the draft stays
    // valid, so the error can only come from that field.
    struct Case {
        std::string TileDraft::*member;
        std::string value;
        std::string field;
        std::string message;
    };
    // Price and pack are stricter than the number parser: -5 is a number but no price, and 2,5 is
    // a number but no count of pieces. Exponents such as 1e9 are not read as numbers at all.
    const std::vector<Case> table = {
        {&TileDraft::length, "", "length", "Нужен размер в мм"},
        {&TileDraft::length, "0", "length", "Размер должен быть больше нуля"},
        {&TileDraft::width, "-5", "width", "Размер должен быть больше нуля"},
        // A negative thickness or joint is told the range of the tile's, as one past it is.
        {&TileDraft::thickness, "-1", "thickness", "Толщина -1 мм вне диапазона 3–40 мм"},
        {&TileDraft::thickness, "-100", "thickness", "Толщина -100 мм вне диапазона 3–40 мм"},
        {&TileDraft::joint, "-0,5", "joint", "Шов -0,5 мм вне диапазона 0–20 мм"},
        // Each size is held to a tile's own limits, under its own field.
        {&TileDraft::length, "100000000000000000000", "length", "Размер больше 3600 мм — таких плит не выпускают, проверьте единицы"},
        {&TileDraft::width, "12 000", "width", "Размер больше 3600 мм — таких плит не выпускают, проверьте единицы"},
        {&TileDraft::width, "5", "width", "Сторона меньше 10 мм — для мозаики укажите размер чипа, а не листа? Проверьте единицы"},
        {&TileDraft::thickness, "12 000", "thickness", "Толщина 12 000 мм вне диапазона 3–40 мм"},
        {&TileDraft::thickness, "2", "thickness", "Толщина 2 мм вне диапазона 3–40 мм"},
        {&TileDraft::joint, "25", "joint", "Шов 25 мм вне диапазона 0–20 мм"},
        {&TileDraft::price, "1e9", "price", "Нужна цена числом, например 2 800 или 2800,50"},
        {&TileDraft::pack, "1e9", "pack", "Нужно целое число штук"},
        {&TileDraft::joint, "abc", "joint", ""},
        {&TileDraft::price, "-5", "price", "Нужна цена числом, например 2 800 или 2800,50"},
        {&TileDraft::price, "abc", "price", "Нужна цена числом, например 2 800 или 2800,50"},
        {&TileDraft::price, "1e30", "price", "Нужна цена числом, например 2 800 или 2800,50"},
        {&TileDraft::price, "inf", "price", "Нужна цена числом, например 2 800 или 2800,50"},
        {&TileDraft::pack, "2,5", "pack", "Нужно целое число штук"},
        {&TileDraft::pack, "-2", "pack", "Нужно целое число штук"},
        {&TileDraft::pack, "1e30", "pack", "Нужно целое число штук"},
        {&TileDraft::color, "E6E1D8", "color", "Цвет — в виде #RRGGBB, например #E6E1D8"},
        {&TileDraft::color, "#E6E1D", "color", "Цвет — в виде #RRGGBB, например #E6E1D8"},
        {&TileDraft::color, "#E6E1DG", "color", "Цвет — в виде #RRGGBB, например #E6E1D8"},
    };
    for (const Case& c : table) {
        TileDraft draft = named("Плитка");
        draft.*c.member = c.value;
        const FieldError error = failure(draft);
        EXPECT_EQ(error.field, c.field) << c.value;
        // An empty message in the table means that some message is required but its wording is not
        // fixed.
        if (c.message.empty()) {
            EXPECT_FALSE(error.message.empty());
        } else {
            EXPECT_EQ(error.message, c.message) << c.value;
        }
    }
    // The earlier field wins when two are wrong.
    TileDraft both = named("Плитка");
    // The pack is set first but the width is reported: the order of the checks decides, not that
    // of the entries.
    both.pack = "x";
    both.width = "0";
    EXPECT_EQ(failure(both).field, "width");
}

// A thickness or joint of 0 or none is what the tile's card leaves to others, which the field says.
TEST(TileDraft, ANoughtThicknessOrJointSaysWhatItMeans)
{
    const std::string salon = "Толщина не указана — в смете возьмём из правил салона";
    const std::string face = "Шов не указан — на грани останется её шов";
    // A negative value gets no note because it is refused with an error, and neither does a length
    // of 0, since a tile must have one.
    const struct {
        const char* field;
        const char* text;
        std::string note;
    } cases[] = {
        {"thickness", "0", salon}, {"thickness", " ", salon}, {"thickness", "0 мм", salon}, {"thickness", "9", ""},
        {"thickness", "-1", ""},   {"joint", "0", face},      {"joint", "", face},         {"joint", "2", ""},
        {"length", "0", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tileSizeNote(c.field, c.text), c.note) << c.field << " " << c.text;
}

TEST(TileDraft, OptionalSizesPricesPacksAndColours)
{
    TileDraft draft = named("Плитка");
    draft.thickness = " ";
    draft.joint = "";
    // 2 800,50 roubles become 280050 kopecks in the field of the chosen unit, and the other price
    // stays 0.
    draft.price = "2 800,50";
    draft.priceUnit = "piece";
    draft.pack = "0";
    draft.color = " #e6e1d8 ";
    model::Sku sku = saved(draft);
    EXPECT_EQ(sku.thickness, 0);
    EXPECT_EQ(sku.recommendedJoint, 0);
    EXPECT_EQ(sku.price.perPiece, 280050);
    EXPECT_EQ(sku.price.perM2, 0);
    EXPECT_EQ(sku.pack.pcs, 1);
    EXPECT_EQ(sku.color, "#e6e1d8");

    draft.price = "";
    draft.priceUnit = "m2";
    draft.pack = "1";
    sku = saved(draft);
    EXPECT_EQ(sku.price.perM2, 0);
    EXPECT_EQ(sku.price.perPiece, 0);
    EXPECT_EQ(sku.pack.pcs, 1);
    draft.pack = "12";
    EXPECT_EQ(saved(draft).pack.pcs, 12);
}

TEST(TileDraft, ChangedMaterialClearsTheCategory)
{
    model::Sku base;
    base.name = "Камень";
    base.size = {600, 600};
    base.material = "stone";
    base.category = "Натуральный камень";
    base.shape = "hexagon";
    // saved() hands over a blank article, so the category and shape can only return if the draft
    // carries them along. A new material clears the category, which described the old one.
    TileDraft draft = copyTileDraft(base, false);
    EXPECT_EQ(saved(draft).category, "Натуральный камень");
    EXPECT_EQ(saved(draft).shape, "hexagon");
    draft.material = "ceramic";
    EXPECT_EQ(saved(draft).category, "");
}

TEST(TileDraft, CopyAndEditDrafts)
{
    model::Sku sku;
    sku.id = "MY-7";
    sku.name = "Мрамор";
    sku.article = "A-1";
    sku.size = {597.5, 297};
    sku.thickness = 0;
    sku.recommendedJoint = 1.5;
    sku.price.perPiece = 12000;
    sku.pack.pcs = 8;
    sku.collection = "Коллекция";
    sku.faces = {model::SkuFace{"1", {}, {}, {}}};

    // A copy is a new article: it gets a marked name, no article number and no id on saving, and
    // only sourceId still points to where it came from.
    const TileDraft copy = copyTileDraft(sku, true);
    EXPECT_EQ(copy.mode, 2);
    EXPECT_EQ(copy.sourceId, "MY-7");
    EXPECT_EQ(copy.name, "Мрамор (копия)");
    EXPECT_EQ(copy.article, "");
    EXPECT_EQ(copy.length, "597,5");
    EXPECT_EQ(copy.width, "297");
    EXPECT_EQ(copy.thickness, "");
    EXPECT_EQ(copy.joint, "1,5");
    EXPECT_EQ(copy.material, "ceramic");
    EXPECT_EQ(copy.finish, "matte");
    EXPECT_EQ(copy.priceUnit, "piece");
    EXPECT_EQ(copy.price, "120");
    EXPECT_EQ(copy.pack, "8");
    EXPECT_EQ(copy.collection, "Коллекция");
    EXPECT_EQ(copy.faces.size(), 1u);
    EXPECT_EQ(saved(copy).id, "");

    const TileDraft edit = copyTileDraft(sku, false);
    EXPECT_EQ(edit.mode, 1);
    EXPECT_EQ(edit.name, "Мрамор");
    EXPECT_EQ(edit.article, "A-1");
    EXPECT_EQ(saved(edit).id, "MY-7");
    EXPECT_EQ(TileDraft{}.material, "porcelain");

    // With both prices set the one per m² fills the draft, and the piece price of 100 kopecks is
    // not shown.
    sku.price = {280050, 100, 0};
    sku.pack.pcs = 1;
    const TileDraft perM2 = copyTileDraft(sku, false);
    EXPECT_EQ(perM2.priceUnit, "m2");
    EXPECT_EQ(perM2.price, "2800,50");
    EXPECT_EQ(perM2.pack, "1");
}

TEST(TileDraftEntry, NumberTexts)
{
    // No-break, narrow and thin spaces separate thousands as a plain space does, but only before
    // groups of three digits, so 1 0000 is refused. The literals are split because a hex escape
    // would otherwise take in the digits after it.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"2 800", true, 2800},       {"2800,50", true, 2800.5},   {"2 800 ₽", true, 2800},
        {"1\xC2\xA0" "234,5", true, 1234.5}, {"1\xE2\x80\xAF" "000", true, 1000}, {"", true, 0},
        {"+5", true, 5},            {"-5", true, -5},            {"1e3", false, 0},
        {"1 0000", false, 0},       {"1\xE2\x80\x89" "000", true, 1000}, {" \t", true, 0},
        {"abc", false, 0},          {"5 руб", false, 0},         {"1,2,3", false, 0},
        {"inf", false, 0},          {"nan", false, 0},           {"1e999", false, 0},
        {"++5", false, 0},          {"+-5", false, 0},           {"+", false, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that a blank text really writes 0; after a refusal the value is not
        // looked at.
        double value = -1;
        EXPECT_EQ(parseNumberText(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(TileDraftEntry, SizesAcceptTypedLengths)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1,2 м", 1200}, {"45 см", 450}, {"600+5", 605}, {" 600 ", 600}};
    for (const auto& c : cases) {
        double value = 0;
        FieldError error;
        EXPECT_TRUE(parseSizeMm(c.text, "length", true, value, error)) << c.text << error.message;
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    // With false as the fourth argument a blank text is accepted and must overwrite the 5 with 0.
    // 1/0 is still refused, since it has no finite result, and the error carries the field name
    // passed in.
    double value = 5;
    FieldError error;
    EXPECT_TRUE(parseSizeMm("", "joint", false, value, error));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(parseSizeMm("1/0", "joint", false, value, error));
    EXPECT_EQ(error.field, "joint");
}

// The sides in force are the last length and width texts a tile can have: what the preview draws
// while a text is refused, and a copied card's own sides.
TEST(TileDraftEntry, TheSidesInForceAreTheLastATileCanHave)
{
    TileDraft draft;
    EXPECT_EQ(draft.sides, (std::array<double, 2>{600, 600}));
    draft.length = "1,2 м";
    keepSidesInForce(draft);
    EXPECT_EQ(draft.sides, (std::array<double, 2>{1200, 600}));
    // Too long, too short, negative, unreadable and blank: for each the last good side is
    // returned, and keeping must not overwrite it either.
    for (const char* refused : {"12 000", "5", "-100", "abc", ""}) {
        draft.length = refused;
        draft.width = refused;
        EXPECT_DOUBLE_EQ(sideInForce(draft, 0), 1200) << refused;
        EXPECT_DOUBLE_EQ(sideInForce(draft, 1), 600) << refused;
        keepSidesInForce(draft);
        EXPECT_EQ(draft.sides, (std::array<double, 2>{1200, 600})) << refused;
    }
    // The length text is still blank here, so a bad length does not hold back a good width.
    draft.width = "300";
    EXPECT_DOUBLE_EQ(sideInForce(draft, 1), 300) << "a sound text is in force before it is kept";
    model::Sku card;
    card.size = {597.5, 297};
    EXPECT_EQ(copyTileDraft(card, true).sides, (std::array<double, 2>{597.5, 297}));
}

TEST(TileDraftEntry, PriceAndLengthTexts)
{
    EXPECT_EQ(priceEntryText(280050), "2800,50");
    EXPECT_EQ(priceEntryText(280000), "2800");
    EXPECT_EQ(priceEntryText(5), "0,05");
    EXPECT_EQ(priceEntryText(-150), "-1,50");
    // Dividing -50 kopecks by 100 gives a whole part of 0, which has no sign, so the minus has to
    // be written separately.
    EXPECT_EQ(priceEntryText(-50), "-0,50");
    EXPECT_EQ(lengthEntryText(600), "600");
    EXPECT_EQ(lengthEntryText(597.5), "597,5");
    // Ten decimals at most: a third is cut there, and the error of 0.1 + 0.2, which is
    // 0.30000000000000004, disappears.
    EXPECT_EQ(lengthEntryText(1.0 / 3.0), "0,3333333333");
    EXPECT_EQ(lengthEntryText(0.1 + 0.2), "0,3");
}

TEST(TileDraftFaces, RemovingAFaceTakesItsMapsAlong)
{
    TileDraft draft;
    draft.faces = {model::SkuFace{"a", {}, {}, {}}, model::SkuFace{"b", {}, {}, {}}};
    draft.photos = {"c.jpg"};
    // Maps are matched to faces by index, so removing face 0 must also remove entry 0, or face b
    // would be left with n0.png.
    faceMapsAt(draft, 0).normal = "n0.png";
    faceMapsAt(draft, 1).normal = "n1.png";
    removeDraftFace(draft, 0);
    ASSERT_EQ(draft.faces.size(), 1u);
    EXPECT_EQ(draft.faces[0].name, "b");
    ASSERT_EQ(draft.faceMaps.size(), 1u);
    EXPECT_EQ(draft.faceMaps[0].normal, "n1.png");

    // Indexes run through the faces first and then the photos: one face and one photo are left, so
    // 1 is the photo and 5 is nothing.
    removeDraftFace(draft, 5);  // beyond faces and photos: nothing
    EXPECT_EQ(draft.photos.size(), 1u);
    EXPECT_EQ(draft.faceMaps.size(), 1u);
    removeDraftFace(draft, 1);  // the photo after the one face; it has no maps
    EXPECT_TRUE(draft.photos.empty());
    EXPECT_EQ(draft.faceMaps.size(), 1u);

    FaceMaps& third = faceMapsAt(draft, 3);
    third.relief = 4;
    EXPECT_EQ(draft.faceMaps.size(), 4u);
    EXPECT_EQ(draft.faceMaps[2].normal, "");
    EXPECT_EQ(draft.faceMaps[2].relief, -1);  // grown entries have no relief from the photo
    EXPECT_EQ(draft.faceMaps[3].relief, 4);
}

TEST(TileDraftFaces, MapAspect)
{
    // 510 against 500 is 2% off the proportions and passes, 530 is 6% off and does not. A side of
    // 0 or less leaves nothing to compare, so the map is accepted.
    EXPECT_TRUE(mapAspectMatches(1000, 500, 2000, 1000));
    EXPECT_TRUE(mapAspectMatches(1000, 510, 2000, 1000));
    EXPECT_FALSE(mapAspectMatches(1000, 530, 2000, 1000));
    EXPECT_TRUE(mapAspectMatches(0, 530, 2000, 1000));
    EXPECT_TRUE(mapAspectMatches(1000, 530, 2000, -1));
}

TEST(TileDraftFaces, MapsAreImportedIntoTheLibraryAndTheFirstFailureIsNamed)
{
    TempFolder source;
    TempFolder library;
    const auto png = store::testing::pngBytes(64, 32);
    source.write("n.png", std::string(png.begin(), png.end()));
    source.write("r.webp", "RIFF");
    std::vector<model::SkuFace> faces(3);
    std::string message;
    // One entry of maps for three faces is enough. The stored name starts with the library's
    // textures folder, and a blank source leaves its map empty.
    ASSERT_TRUE(checkFaceMaps(library.path(), faces, {FaceMaps{source.file("n.png"), "", 0}}, message)) << message;
    EXPECT_EQ(faces[0].normal.file.rfind("textures/", 0), 0u);
    EXPECT_EQ(faces[0].roughness.file, "");

    // Face 1 has no maps, face 2 a file with only the first four bytes of a header, and face 3 a
    // good one. The import fails at face 2, counted from one in the message, and the good map of
    // face 3 is not set.
    const std::vector<FaceMaps> maps = {{}, {"", source.file("r.webp"), 0}, {source.file("n.png"), "", 0}};
    EXPECT_FALSE(checkFaceMaps(library.path(), faces, maps, message));
    EXPECT_EQ(message.rfind("Лицо 2, карта: ", 0), 0u) << message;
    EXPECT_EQ(faces[2].normal.file, "");
}

}  // namespace
}  // namespace qor::desktop
