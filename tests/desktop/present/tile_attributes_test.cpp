/*
 * Checks how a catalogue article is turned into readable text: colour names, finish and material
 * titles, the rows of a specification sheet, and the values a tile filter offers with their
 * counts. Unknown data is treated alike throughout: an empty value gives no row and no filter
 * entry, while an unfamiliar finish code is shown as it stands. Sheet and filter agree on the
 * nominal format, so a calibrated size appears under its rounded name in both.
 */
#include "desktop/present/tile_attributes.h"

#include <gtest/gtest.h>

#include "base/translation.h"
#include "desktop/present/tile_card_texts.h"
#include "model/catalog.h"

namespace qor::desktop {

// GoogleTest finds PrintTo through the namespace of its argument, so both overloads stand outside
// the unnamed namespace; inside it they would not be found and a failure would print raw bytes.
void PrintTo(const SpecRow& row, std::ostream* out) { *out << row.label << ": " << row.value; }
void PrintTo(const FacetValue& v, std::ostream* out) { *out << v.value << " / " << v.title << " / " << v.count; }

namespace {

TEST(TileAttributes, ColourNamesFollowLightnessSaturationAndHue)
{
    const struct {
        const char* colour;
        const char* name;
    } cases[] = {
        {"#FFFFFF", "белый"},      {"#ffffff", "белый"},   {"#000000", "чёрный"},  {"#808080", "серый"},
        {"#C8C8C8", "белый"},      {"#E6E1D8", "бежевый"}, {"#8B5A2B", "коричневый"}, {"#F5DEB3", "жёлтый"},
        {"#FF8000", "красный"},    {"#FFA500", "коричневый"}, {"#FF7080", "красный"}, {"#CC33CC", "красный"},
        {"#3366CC", "синий"},      {"#33AA55", "зелёный"}, {"#E0E0C0", "бежевый"}, {"#E0E000", "жёлтый"},
        {"E6E1D8", ""},            {"#E6E1D", ""},         {"#GGGGGG", ""},        {"#E6E1D80", ""},
        {"#+1+1+1", ""},           {"# 1 2 3", ""},        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(colourName(c.colour), c.name) << c.colour;
}

TEST(TileAttributes, FinishAndMaterialTitles)
{
    EXPECT_EQ(finishTitle("matte"), "Матовая");
    EXPECT_EQ(finishTitle("lappato"), "Лаппатированная");
    // A code without a title is returned unchanged, which keeps a new finish visible. The lookup
    // is case-sensitive, as "Porcelain" shows for materials.
    EXPECT_EQ(finishTitle("velvet"), "velvet");
    EXPECT_EQ(finishTitle(""), "");
    EXPECT_EQ(shortFinishTitle("lappato"), "Лаппато");
    EXPECT_EQ(shortFinishTitle("satin"), "Сатин");
    EXPECT_EQ(shortFinishTitle("glossy"), "Глянцевая");
    EXPECT_EQ(shortFinishTitle("velvet"), "velvet");
    EXPECT_EQ(shortFinishTitle(""), "");
    EXPECT_EQ(materialTitle("porcelain"), "Керамогранит");
    EXPECT_EQ(materialTitle("terracotta"), "Терракота");
    EXPECT_EQ(materialTitle("Porcelain"), "Porcelain");
}

// The money formatter handed to the sheet; amounts are in kopecks, so 150000 reads as 1 500
// roubles.
std::string roubles(std::int64_t kopecks) { return roundedMoney(kopecks, "₽"); }

TEST(TileAttributes, SpecSheetListsEveryKnownValue)
{
    model::Sku tile;
    tile.collection = "Milano";
    tile.manufacturer = "Kerama";
    tile.country = "Италия";
    tile.article = "SG123";
    tile.size = {297, 597};
    tile.thickness = 9;
    tile.material = "porcelain";
    tile.finish = "velvet";
    tile.rectified = true;
    tile.recommendedJoint = 1.5;
    tile.price = {150000, 9000, 0};
    // The pack area is 0 and gets worked out from the pieces: 8 × 0.297 × 0.597 = 1.418, shown as
    // 1,42 m².
    tile.pack = {8, 0.0, 14.4};
    const std::vector<SpecRow> expected = {
        {"Коллекция", "Milano"},      {"Фабрика", "Kerama"},
        {"Страна", "Италия"},         {"Артикул", "SG123"},
        {"Формат, мм", "600×300 (калибр 597×297)"},
        {"Толщина", "9 мм"},          {"Материал", "Керамогранит"},
        {"Поверхность", "velvet"},    {"Кромка", "ректификат"},
        {"Шов", "1,5 мм"},            {"Цена", "1 500 ₽/м²"},
        {"Цена за шт", "90 ₽/шт"},    {"Упаковка", "8 шт · 1,42 м² · 14,4 кг"},
    };
    EXPECT_EQ(tileSpecSheet(tile, roubles), expected);
}

TEST(TileAttributes, SpecSheetLeavesOutWhatIsUnknown)
{
    model::Sku tile;
    tile.size = {600, 600};
    // Without a price per square metre the piece price moves into the main price row and gets no
    // row of its own.
    tile.price.perPiece = 9000;
    tile.pack = {0, 0.0, 0.0};
    EXPECT_EQ(tileSpecSheet(tile, roubles),
              (std::vector<SpecRow>{{"Формат, мм", "600×600"}, {"Цена", "90 ₽/шт"}}));

    tile.pack.kg = 25;
    EXPECT_EQ(tileSpecSheet(tile, roubles).back(), (SpecRow{"Упаковка", "25 кг"}));
    tile.pack = {0, 1.5, 0.0};
    EXPECT_EQ(tileSpecSheet(tile, roubles).back(), (SpecRow{"Упаковка", "1,50 м²"}));
    // 4 × 0.6 × 0.6 = 1.44 m².
    tile.pack = {4, 0.0, 0.0};  // the area from four pieces of 600 × 600
    EXPECT_EQ(tileSpecSheet(tile, roubles).back(), (SpecRow{"Упаковка", "4 шт · 1,44 м²"}));
}

// Takes just the fields the filter looks at; the others keep their defaults.
model::Sku article(const std::string& kind, const std::string& collection, const std::string& manufacturer,
                   double a, double b, const std::string& material, const std::string& finish, const std::string& colour)
{
    model::Sku s;
    s.kind = kind;
    s.collection = collection;
    s.manufacturer = manufacturer;
    s.size = {a, b};
    s.material = material;
    s.finish = finish;
    s.color = colour;
    return s;
}

TEST(TileAttributes, FacetsCountTileArticlesPerValue)
{
    model::Catalog catalog;
    catalog.skus["t1"] = article("tile", "Milano", "Kerama", 600, 300, "porcelain", "matte", "#FFFFFF");
    catalog.skus["t2"] = article("tile", "Milano", "Kerama", 297, 597, "porcelain", "velvet", "#000000");
    // "bad" is no colour and the finish is empty, so this article adds to neither of those lists.
    // The next one adds nothing but its format.
    catalog.skus["t3"] = article("tile", "Roma", "Atlas", 1200, 600, "ceramic", "", "bad");
    catalog.skus["t4"] = article("tile", "", "", 100, 100, "", "", "");
    // The last three are no tiles: the kind must be exactly "tile", so an empty kind and "Tile"
    // are left out. Counted in, they would raise the figures for collections and manufacturers.
    catalog.skus["g1"] = article("grout", "Milano", "Kerama", 1, 1, "cement", "matte", "#FFFFFF");
    catalog.skus["e1"] = article("", "Roma", "Atlas", 1, 1, "", "", "");
    catalog.skus["w1"] = article("Tile", "Roma", "Atlas", 1, 1, "", "", "");

    const TileFacets facets = tileFacets(catalog);
    EXPECT_EQ(facets.collections, (std::vector<FacetValue>{{"Milano", "Milano", 2}, {"Roma", "Roma", 1}}));
    EXPECT_EQ(facets.manufacturers, (std::vector<FacetValue>{{"Atlas", "Atlas", 1}, {"Kerama", "Kerama", 2}}));
    // Formats are ordered by size, since as text 1200×600 would come before 600×300. The count of
    // 2 joins t1 with t2, whose 297×597 has the same nominal format.
    EXPECT_EQ(facets.formats, (std::vector<FacetValue>{{"100×100", "100×100", 1},
                                                       {"600×300", "600×300", 2},
                                                       {"1200×600", "1200×600", 1}}));
    EXPECT_EQ(facets.materials,
              (std::vector<FacetValue>{{"ceramic", "Керамика", 1}, {"porcelain", "Керамогранит", 2}}));
    // The order follows the title, not the code: "velvet" has no title and stays Latin, which
    // sorts before Cyrillic, whereas by code "matte" would come first.
    EXPECT_EQ(facets.finishes, (std::vector<FacetValue>{{"velvet", "velvet", 1}, {"matte", "Матовая", 1}}));
    EXPECT_EQ(facets.colours, (std::vector<FacetValue>{{"белый", "белый", 1}, {"чёрный", "чёрный", 1}}));

    model::Catalog noTiles;
    // A catalogue with nothing but grout must give empty lists, not entries with a count of zero.
    noTiles.skus["g1"] = catalog.skus["g1"];
    const TileFacets none = tileFacets(noTiles);
    EXPECT_TRUE(none.collections.empty() && none.manufacturers.empty() && none.formats.empty() &&
                none.materials.empty() && none.finishes.empty() && none.colours.empty());
}

}  // namespace
}  // namespace qor::desktop
