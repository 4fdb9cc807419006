/*
 * Checks how catalogue JSON becomes records in a model::Catalog and is written back as text.
 * parseCatalog adds to the catalogue it is given, returns how many records it took and explains
 * refusals through messages; a bad header costs the whole file, a bad record only itself.
 * readCatalogFile does the same from a path and also reports a file that does not open. Since an
 * id already present is kept, the order in which files are loaded into one catalogue matters. The
 * last test feeds the written text back to the parser to show that the records survive the trip.
 */
#include "store/catalog_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../temp_folder.h"

namespace qor::store {
namespace {

using nlohmann::json;

// Wraps records in a valid header, so that a test fails on its records and not on the file. Both
// lists are written even when empty.
std::string catalogText(const json& skus, const json& assets = json::array())
{
    return json{{"format", "qor-catalog"}, {"version", 1}, {"skus", skus}, {"assets", assets}}.dump();
}

// The smallest tile record that is accepted: an id and a size, with the kind left to its default.
// A braced list of pairs that start with strings becomes a JSON object, while {300, 600} becomes
// an array.
json tile(const std::string& id) { return {{"id", id}, {"size", {300, 600}}}; }

TEST(ParseCatalog, HeaderAloneTakesNothingAndSaysNothing)
{
    model::Catalog catalog;
    std::vector<std::string> messages;
    EXPECT_EQ(parseCatalog(R"({"format":"qor-catalog","version":1})", catalog, messages), 0);
    // A result of 0 alone does not tell an empty catalogue from a refused one; the messages do.
    EXPECT_TRUE(messages.empty());
}

TEST(ParseCatalog, RefusesTheWholeFileOnBadJsonOrHeader)
{
    const std::string header = "Каталог: ожидается \"format\": \"qor-catalog\", \"version\": 1";
    // The first case carries a sound record, to show that nothing is taken under a wrong version.
    // A number for the format, a string for the version and a top-level array must give the
    // ordinary header message too, not an exception from the JSON library.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"format":"qor-catalog","version":2,"skus":[{"id":"a","size":[1,1]}]})", header},
        {R"({"version":1})", header},
        {R"({"format":"qor-catalog"})", header},
        {R"({"format":7,"version":1})", header},
        {R"({"format":"qor-catalog","version":"1"})", header},
        {R"([1,2])", header},
    };
    for (const auto& c : cases) {
        model::Catalog catalog;
        std::vector<std::string> messages;
        EXPECT_EQ(parseCatalog(c.text, catalog, messages), 0) << c.text;
        ASSERT_EQ(messages.size(), 1u) << c.text;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(catalog.skus.empty());
    }
    model::Catalog catalog;
    std::vector<std::string> messages;
    // Apart from the comment this header is valid, so the refusal shows that comments are not
    // skipped.
    EXPECT_EQ(parseCatalog("{\"format\":\"qor-catalog\", // no comments\n\"version\":1}", catalog, messages), 0);
    ASSERT_EQ(messages.size(), 1u);
    // Only the beginning is compared, because what follows is the JSON library's own wording.
    EXPECT_EQ(messages[0].rfind("Каталог: ошибка JSON: ", 0), 0u) << messages[0];
}

TEST(ParseCatalog, RefusesRecordsWithNumberedMessagesAndKeepsTheRest)
{
    // Record numbers in messages count from 1, as in the notes on the right. Each record spoils
    // one thing, so its message shows which check caught it.
    const json skus = json::array({
        json{{"name", "без id"}},                                               // 1: reader fails
        json{{"id", ""}},                                                       // 2
        json{{"id", "t-nosize"}},                                               // 3
        json{{"id", "x"}, {"kind", "Tile"}},                                    // 4
        json{{"id", "g"}, {"kind", "grout"}},                                   // 5
        json{{"id", "o"}, {"kind", "other"}},                                   // 6 taken
        json{{"id", "s"}, {"size", {1, 1}}, {"shape", "round"}},                // 7
        json{{"id", "h"}, {"size", {1, 1}}, {"shape", "other"}},                // 8
        json{{"id", "h2"}, {"size", {1, 1}}, {"shape", "other"}, {"pieceM2", 0.1}},  // 9 taken
        json{{"id", "p"}, {"size", {1, 1}}, {"pack", {{"pcs", 0}}}},            // 10
        json{{"id", "n"}, {"size", {1, 1}}, {"price", {{"perPiece", -1}}}},     // 11
        tile("a"),                                                              // 12 taken
        tile("a"),                                                              // 13 repeat
        json{{"id", "z"}, {"size", {1, 1}}, {"price", {{"perPack", -5}}}},      // 14 taken
    });
    model::Catalog catalog;
    std::vector<std::string> messages;
    // Every record is either taken or explained by one message: 4 taken (6, 9, 12 and 14) and 10
    // messages make up the 14.
    EXPECT_EQ(parseCatalog(catalogText(skus), catalog, messages), 4);
    ASSERT_EQ(messages.size(), 10u);
    EXPECT_EQ(messages[0].rfind("Каталог, запись 1: ", 0), 0u) << messages[0];
    // A record is named by its id once it has one; without a usable id its number is the only way
    // to find it. Messages keep the order of the records, so the vectors can be compared whole.
    const std::vector<std::string> rest = {
        "Каталог, запись 2: пустой id",
        "Артикул «t-nosize»: размер плитки должен быть больше нуля",
        "Артикул «x»: неизвестный вид товара «Tile»",
        "Артикул «g»: для материала укажите вес упаковки pack.kg",
        "Артикул «s»: неизвестная форма «round» (rect, hexagon, hexagon_long, other)",
        "Артикул «h»: для плитки сложной формы задайте pieceM2 или pack.m2",
        "Артикул «p»: штук в упаковке должно быть больше нуля",
        "Артикул «n»: отрицательная цена",
        "Артикул «a»: повторяется — оставлена первая запись",
    };
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 1, messages.end()), rest);
    // The fourth record is "a", counted once although it is listed twice.
    EXPECT_EQ(catalog.skus.size(), 4u);
    EXPECT_TRUE(catalog.skus.count("o") && catalog.skus.count("h2") && catalog.skus.count("z"));
}

// Complements record 4 above, which has an unknown kind and no size: the kind is what gets
// reported in both cases.
TEST(ParseCatalog, UnknownKindIsNamedWhenTheSizeIsGiven)
{
    model::Catalog catalog;
    std::vector<std::string> messages;
    parseCatalog(catalogText(json::array({json{{"id", "q"}, {"size", {1, 1}}, {"kind", "glue"}}})), catalog, messages);
    EXPECT_EQ(messages, std::vector<std::string>{"Артикул «q»: неизвестный вид товара «glue»"});
}

TEST(ParseCatalog, ProductChecksAndFurniturePresetsAsRepeats)
{
    // Products are numbered separately from the SKUs. One zero dimension out of three is enough
    // for a refusal, as "flat" shows.
    const json assets = json::array({
        json{{"id", "wc"}},                                         // 1: no size, reader fails
        json{{"id", ""}, {"size", {1, 1, 1}}},                      // 2
        json{{"id", "flat"}, {"size", {500, 0, 400}}},              // 3
        json{{"id", "cheap"}, {"size", {1, 1, 1}}, {"price", -1}},  // 4
        json{{"id", "basin"}, {"size", {600, 450, 200}}},           // 5 taken
        json{{"id", "basin"}, {"size", {600, 450, 200}}},           // 6 repeat
    });
    model::Catalog catalog;
    std::vector<std::string> messages;
    // One product is taken and the other five give one message each. The second "basin" is refused
    // even though it is identical to the first.
    EXPECT_EQ(parseCatalog(catalogText(json::array(), assets), catalog, messages), 1);
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].rfind("Каталог, изделие 1: ", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1], "Каталог, изделие 2: пустой id");
    EXPECT_EQ(messages[2], "Изделие «flat»: габарит должен быть больше нуля");
    EXPECT_EQ(messages[3], "Изделие «cheap»: отрицательная цена");
    EXPECT_EQ(messages[4], "Изделие «basin»: повторяется — оставлена первая запись");
}

TEST(ParseCatalog, BuiltInFurnitureIdIsARepeatEvenInAnEmptyCatalogue)
{
    model::Catalog probe;
    // A fresh catalogue already finds this id among the built-in furniture. If the preset
    // disappeared, the record below would simply be accepted, so the test stops here and says why.
    ASSERT_NE(probe.findAsset("furniture.vanity"), nullptr) << "the preset list changed; pick another id";
    model::Catalog catalog;
    std::vector<std::string> messages;
    const json assets = json::array({json{{"id", "furniture.vanity"}, {"size", {1, 1, 1}}}});
    // The id counts as taken although nothing has been loaded; a repeat check that looked only at
    // loaded products would let this record replace a preset.
    EXPECT_EQ(parseCatalog(catalogText(json::array(), assets), catalog, messages), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Изделие «furniture.vanity»: повторяется — оставлена первая запись"});
}

TEST(ParseCatalog, AnEarlierFileKeepsItsRecords)
{
    model::Catalog catalog;
    std::vector<std::string> messages;
    json first = tile("a");
    first["name"] = "первый";
    EXPECT_EQ(parseCatalog(catalogText(json::array({first})), catalog, messages), 1);
    // The second file brings "a" again and a new "b": only "b" is counted, and the single message
    // is about "a". The name tells the two "a" records apart, as the second file gives none.
    EXPECT_EQ(parseCatalog(catalogText(json::array({tile("a"), tile("b")})), catalog, messages), 1);
    EXPECT_EQ(catalog.skus.at("a").name, "первый");
    EXPECT_EQ(messages.size(), 1u);
}

TEST(ReadCatalogFile, MissingFileGivesOneMessage)
{
    TempFolder folder;
    model::Catalog catalog;
    std::vector<std::string> messages;
    const std::string path = folder.file("нет.json");
    // A file that does not open is reported with its path as given and adds nothing.
    EXPECT_EQ(readCatalogFile(path, catalog, messages), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Каталог «" + path + "» не открывается"});
    folder.write("c.json", catalogText(json::array({tile("a")})));
    // The same catalogue can still be filled after the failed read.
    EXPECT_EQ(readCatalogFile(folder.file("c.json"), catalog, messages), 1);
}

TEST(WriteCatalogAssets, SortedKeysAndRecordsAndAssetsOnlyWhenPresent)
{
    model::Catalog catalog;
    // The exact text fixes the layout: two-space indents, keys in alphabetical order, an empty
    // "skus" list kept and "assets" left out when there are none.
    EXPECT_EQ(writeCatalogAssets(catalog),
              "{\n  \"format\": \"qor-catalog\",\n  \"skus\": [],\n  \"version\": 1\n}");
    std::vector<std::string> messages;
    json b = tile("b");
    b["name"] = "Плитка «Б»";
    const json assets = json::array({json{{"id", "wc"}, {"size", {1, 2, 3}}}});
    // "b" goes in before "a", so the order checked below comes from sorting and not from the
    // input.
    parseCatalog(catalogText(json::array({b, tile("a")}), assets), catalog, messages);
    const std::string text = writeCatalogAssets(catalog);
    EXPECT_NE(text.find("Плитка «Б»"), std::string::npos);
    const json back = json::parse(text);
    EXPECT_EQ(back["skus"][0]["id"], "a");
    EXPECT_EQ(back["skus"][1]["id"], "b");
    EXPECT_EQ(back["assets"][0]["id"], "wc");
    EXPECT_LT(text.find("\"assets\""), text.find("\"format\""));
    model::Catalog again;
    // Two SKUs and one product make 3. Reading into a fresh catalogue matters: in the old one all
    // three would be repeats.
    EXPECT_EQ(parseCatalog(text, again, messages), 3);
    // Whole records are compared, so a field that the writer dropped or the reader changed would
    // show up here.
    EXPECT_EQ(again.skus, catalog.skus);
    EXPECT_EQ(again.assets, catalog.assets);
}

}  // namespace
}  // namespace qor::store
