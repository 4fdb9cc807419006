/*
 * Checks the library of finish materials: lookup by id, category titles, hex colours, validation
 * messages and the order of the picker. Most validation cases start from one valid material and
 * spoil a single field, so the expected list of problems has exactly one message. Messages and
 * titles are Russian by default and go through the active translation, which ScopedLanguage
 * replaces for a part of a test.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/material_library.h"
#include "model/catalog.h"
#include "scoped_language.h"

using namespace qor::model;

namespace {

// Sets just the id and the name; the remaining defaults already pass checkMaterial, so a case that
// changes one field can blame that field for the problem reported.
LibraryMaterial valid()
{
    LibraryMaterial m;
    m.id = "paint.white";
    m.name = "Белая краска";
    return m;
}

LibraryMaterial material(std::string id, std::string category, std::string color)
{
    LibraryMaterial m = valid();
    m.id = std::move(id);
    m.category = std::move(category);
    m.color = std::move(color);
    return m;
}

}  // namespace

TEST(MaterialLibrary, FindsMaterialsByExactId)
{
    Catalog catalog;
    catalog.materials["paint.white"] = valid();
    const LibraryMaterial* found = findMaterial(catalog, "paint.white");
    ASSERT_NE(found, nullptr);
    // The result points into the catalogue itself, not at a copy, so it is usable only while that
    // catalogue and entry live.
    EXPECT_EQ(found, &catalog.materials["paint.white"]);
    EXPECT_EQ(findMaterial(catalog, "paint.White"), nullptr);
    EXPECT_EQ(findMaterial(Catalog{}, ""), nullptr);
}

TEST(MaterialLibrary, CategoriesAndTheirTitles)
{
    // The order counts here, not just the set: the unknown-category message lists the categories
    // in this same order.
    EXPECT_EQ(materialCategories(),
              (std::vector<std::string>{"ceramic", "metal", "coating", "glass", "stone", "wood",
                                        "acrylic", "concrete", "paint"}));
    EXPECT_EQ(materialCategoryTitle("glass"), "Стекло");
    EXPECT_EQ(materialCategoryTitle("concrete"), "Бетон");
    EXPECT_EQ(materialCategoryTitle("paint"), "Краска");
    EXPECT_EQ(materialCategoryTitle(""), "Материал");
    EXPECT_EQ(materialCategoryTitle("tile"), "Материал");

    // Declared after the Russian expectations because it takes effect from here to the end of the
    // test.
    const ScopedLanguage english("en", R"({"Металл": "Metal", "Материал": "Material"})");
    EXPECT_EQ(materialCategoryTitle("metal"), "Metal");
    // Category ids are case-sensitive, so "Metal" is unknown and gets the general title, itself
    // translated.
    EXPECT_EQ(materialCategoryTitle("Metal"), "Material");
}

TEST(MaterialLibrary, ParsesSixHexDigitsWithAnOptionalHash)
{
    EXPECT_EQ(parseHexColor("#1a2B3c", kNoColor), 0x1A2B3Cu);
    EXPECT_EQ(parseHexColor("1a2B3c", kNoColor), 0x1A2B3Cu);
    // Black is a readable colour with value 0, so zero cannot serve as the sign of a failed parse.
    EXPECT_EQ(parseHexColor("#000000", kNoColor), 0u);
    for (const char* text : {"", "#", "#ABC", "##1a2b3c", " 1a2b3c", "1a2b3g", "RAL 9010",
                             "#1a2b3c ", "#1a2b3c4"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseHexColor(text, kNoColor), kNoColor);
        // A second fallback shows that the caller's own value comes back for unreadable text, not
        // a fixed constant.
        EXPECT_EQ(parseHexColor(text, 0x808080), 0x808080u);
    }
}

TEST(MaterialLibrary, DefaultMaterialLacksOnlyIdAndName)
{
    // These two problems are the whole list, so a new field whose default fails its check would
    // break this test and each case built on valid().
    EXPECT_EQ(checkMaterial(LibraryMaterial{}),
              (std::vector<std::string>{"Нет id материала", "Нет названия материала"}));
    EXPECT_TRUE(checkMaterial(valid()).empty());
}

TEST(MaterialLibrary, ChecksRangesAtTheirEnds)
{
    // The table pairs a change of one field with its message. Range ends such as ior 1 and 3 are
    // allowed, while 0.99 is not. The NaN rows matter because both v < 1 and v > 3 are false for
    // NaN, so a check written that way would accept it.
    const struct {
        const char* what;
        void (*change)(LibraryMaterial&);
        const char* message;  // nullptr: still valid
    } cases[] = {
        {"roughness 1", [](LibraryMaterial& m) { m.roughness = 1.0; }, nullptr},
        {"ior 3", [](LibraryMaterial& m) { m.ior = 3.0; }, nullptr},
        {"ior 1", [](LibraryMaterial& m) { m.ior = 1.0; }, nullptr},
        {"price 0", [](LibraryMaterial& m) { m.priceAmount = 0; }, nullptr},
        {"piece", [](LibraryMaterial& m) { m.priceUnit = "piece"; }, nullptr},
        {"ior 0.99", [](LibraryMaterial& m) { m.ior = 0.99; },
         "Показатель преломления — от 1 до 3 (стекло 1,52)"},
        {"ior NaN", [](LibraryMaterial& m) { m.ior = std::nan(""); },
         "Показатель преломления — от 1 до 3 (стекло 1,52)"},
        {"price -1", [](LibraryMaterial& m) { m.priceAmount = -1; },
         "Цена не может быть отрицательной"},
        {"Cyrillic м2", [](LibraryMaterial& m) { m.priceUnit = "м2"; },
         "Единица цены — m2 или piece"},
        {"Paint", [](LibraryMaterial& m) { m.category = "Paint"; },
         "Неизвестная категория «Paint» (ceramic, metal, coating, glass, stone, wood, acrylic, "
         "concrete, paint)"},
        {"colour", [](LibraryMaterial& m) { m.color = "white"; },
         "Цвет задаётся как #RRGGBB, а не «white»"},
        {"opacity NaN", [](LibraryMaterial& m) { m.opacity = std::nan(""); },
         "Непрозрачность должна быть от 0 до 1"},
        {"relief size 0", [](LibraryMaterial& m) { m.reliefSizeMm = 0.0; },
         "Размер зерна рельефа должен быть больше нуля"},
        {"texture size", [](LibraryMaterial& m) { m.textureSizeMm = -5.0; },
         "Размер текстуры должен быть больше нуля"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh material for each row keeps one change from leaking into the next.
        LibraryMaterial m = valid();
        c.change(m);
        const std::vector<std::string> problems = checkMaterial(m);
        // The whole list is compared, so a second, unexpected message fails the case as well.
        if (c.message)
            EXPECT_EQ(problems, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(problems.empty());
    }
}

TEST(MaterialLibrary, ReportsEveryProblemInCheckOrder)
{
    // Nine fields are wrong at once: the check does not stop at the first problem, and the
    // messages keep a fixed order whatever the order of the assignments below.
    LibraryMaterial m;
    m.category = "";
    m.roughness = -0.1;
    m.metallic = 1.5;
    m.transmission = 2;
    m.anisotropy = -1;
    m.reliefStrength = 7;
    m.priceAmount = -100;
    EXPECT_EQ(checkMaterial(m),
              (std::vector<std::string>{
                  "Нет id материала", "Нет названия материала",
                  "Неизвестная категория «» (ceramic, metal, coating, glass, stone, wood, acrylic, "
                  "concrete, paint)",
                  "Шероховатость должна быть от 0 до 1", "Металличность должна быть от 0 до 1",
                  "Прозрачность должна быть от 0 до 1", "Анизотропия должна быть от 0 до 1",
                  "Сила рельефа должна быть от 0 до 1", "Цена не может быть отрицательной"}));
}

TEST(MaterialLibrary, MessagesAreTranslatedBeforeFilling)
{
    // The table holds the pattern with %1 and the field name as separate entries. Filling first
    // would give "Шероховатость должна быть от 0 до 1", a text the table does not have, and the
    // message would stay Russian.
    const ScopedLanguage english(
        "en", R"({"%1 должна быть от 0 до 1": "%1 must lie between 0 and 1",
                 "Шероховатость": "Roughness"})");
    LibraryMaterial m = valid();
    m.roughness = 2;
    EXPECT_EQ(checkMaterial(m), std::vector<std::string>{"Roughness must lie between 0 and 1"});
}

TEST(MaterialLibrary, PickerListsMetalsCoolLightFirstThenOthersById)
{
    const LibraryMaterial steel = material("steel", "metal", "#A0A0A0");
    const LibraryMaterial gold = material("gold", "metal", "#D4AF37");
    const LibraryMaterial dark = material("dark", "metal", "#202020");
    const LibraryMaterial paintB = material("b", "paint", "#FFFFFF");
    const LibraryMaterial paintA = material("a", "paint", "#000000");
    // The list holds pointers, so sorting moves no material, and the materials must outlive the
    // list.
    std::vector<const LibraryMaterial*> list{&paintB, &gold, &dark, &paintA, &steel};
    sortMaterials(list);
    // Gold is brighter than dark (212 + 175 + 55 = 442 against 3 × 32 = 96) yet follows it,
    // because cool metals precede warm ones before brightness is compared. The paints ignore
    // colour: black "a" comes before white "b" by id.
    EXPECT_EQ(list, (std::vector<const LibraryMaterial*>{&steel, &dark, &gold, &paintA, &paintB}));
}

TEST(MaterialLibrary, UnreadableMetalColourSortsAsNeutralGrey)
{
    // Grey 0x808080 has brightness 384: after a lighter metal (480), before a darker one (381).
    const LibraryMaterial odd = material("odd", "metal", "silver");
    const LibraryMaterial light = material("light", "metal", "#A0A0A0");
    const LibraryMaterial darker = material("darker", "metal", "#7F7F7F");
    // Copper is warm and also the darkest here (184 + 115 + 51 = 350), so it closes the list by
    // either rule.
    const LibraryMaterial copper = material("copper", "metal", "#B87333");
    // The start order is the exact reverse of the expected one, so a sort that did nothing could
    // not pass.
    std::vector<const LibraryMaterial*> list{&copper, &darker, &odd, &light};
    sortMaterials(list);
    EXPECT_EQ(list, (std::vector<const LibraryMaterial*>{&light, &odd, &darker, &copper}));
}
