/*
 * Checks how a session merges tiles, products and prices from several sources into one catalogue,
 * and how it handles own patterns, content roots and factories. The sources are written to a
 * temporary folder and read when the session is built, or again by loadLibraries(false). When two
 * sources bring the same id, one entry is kept whole, and its name tells which source won.
 */
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/content_fixture.h"
#include "desktop/session/session_files.h"
#include "layout/pattern_library.h"
#include "model/furniture_presets.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A catalogue document of tiles named after their source and of products.
std::string catalogDoc(const std::vector<std::string>& skus, const std::string& source,
                       const std::vector<std::string>& assets = {})
{
    // The fixture's text is parsed and its entries rewritten: the name becomes the source, and the
    // article equals the id, so that the price files can address a tile.
    json doc = json::parse(store::testing::catalogText(skus, assets, "Фабрика"));
    for (json& sku : doc["skus"]) {
        sku["name"] = source;
        sku["article"] = sku["id"];
        sku["price"] = {{"perM2", 100000}};
    }
    for (json& asset : doc["assets"]) asset["name"] = source;
    return doc.dump();
}

/// The content of every source on disk, with one tile id "T" that each of them brings.
struct LayeredContent {
    TempFolder folder;

    LayeredContent()
    {
        // The tile "T" comes from four sources and the product "A" from three. Each tile source
        // also brings an id of its own, which shows that losing "T" does not cost it the rest.
        folder.write("data/catalog/demo.json", catalogDoc({"T", "DEMO"}, "demo"));
        folder.write("data/library/library.json", catalogDoc({"T", "SALON"}, "salon", {"A"}));
        folder.write("user/library/library.json", catalogDoc({"T", "OWN"}, "own", {"A"}));
        folder.write("user/library/assets.json", catalogDoc({}, "products", {"A", "furniture.vanity"}));
        installIntoUserStore(folder, signedPackage("p.first", "1.0", {"T", "PKG"}));
    }
};

TEST(SessionLibraries, EachIdIsTakenFromTheStrongestSource)
{
    LayeredContent content;
    Session session{trustingConfig(content.folder)};
    EXPECT_EQ(session.catalog.skus.at("T").name, "own");
    EXPECT_EQ(session.catalog.skus.at("DEMO").name, "demo");
    EXPECT_EQ(session.catalog.skus.at("SALON").name, "salon");
    // The package lost "T" to an earlier entry, but its other tile still gets in.
    EXPECT_TRUE(session.catalog.skus.contains("PKG"));
    // Both libraries bring "A" too; the separate document of own products beats them.
    EXPECT_EQ(session.catalog.assets.at("A").name, "products");
    EXPECT_EQ(session.catalog.assets.at("furniture.vanity"), *model::builtinFurnitureAsset("furniture.vanity"));
    // The reader refuses an own product under a built-in furniture id; the package loses its "T".
    EXPECT_EQ(session.messages,
              (std::vector<std::string>{
                  "Свои изделия: Изделие «furniture.vanity»: повторяется — оставлена первая запись",
                  "Пакеты: Артикул T из «Пакет p.first» уже есть в каталоге — оставлен прежний"}));
}

TEST(SessionLibraries, OwnPricesWinOverSalonPricesAndBothOverTheSource)
{
    LayeredContent content;
    // A price is found by maker and article in lower case, joined by "|": the tile OWN of
    // «Фабрика» has the key "фабрика|own".
    content.folder.write("user/salon_prices.json",
                         R"({"prices": {"фабрика|own": {"perM2": 200000}, "фабрика|salon": {"perM2": 300000}}})");
    content.folder.write("user/prices.json", R"({"prices": {"фабрика|own": {"perM2": 0}}})");
    Session session{trustingConfig(content.folder)};
    // A price of 0 is a price like any other: it replaces the salon's 200000 instead of counting
    // as not set.
    EXPECT_EQ(session.catalog.skus.at("OWN").price.perM2, 0);
    EXPECT_EQ(session.catalog.skus.at("SALON").price.perM2, 300000);
    // No price file names this tile, so it keeps the 100000 from its own document.
    EXPECT_EQ(session.catalog.skus.at("DEMO").price.perM2, 100000);
}

TEST(SessionLibraries, TheProjectAddsOnlyWhatTheContentLacks)
{
    LayeredContent content;
    Session session{trustingConfig(content.folder)};
    // The project's own entries are filled in by hand here and reach the merged catalogue only
    // with the reload below.
    session.projectCatalog.skus["T"].name = "from the file";
    session.projectCatalog.skus["GONE"].name = "from the file";
    session.projectMaterials["m"].id = "m";
    const std::uint64_t version = session.catalogVersion;
    session.loadLibraries(false);
    EXPECT_EQ(session.catalog.skus.at("T").name, "own");
    EXPECT_EQ(session.catalog.skus.at("GONE").name, "from the file");
    EXPECT_TRUE(session.catalog.materials.contains("m"));
    // baseCatalog holds the content without the project's additions, so a tile known only to the
    // project must not appear in it.
    EXPECT_FALSE(session.baseCatalog.skus.contains("GONE"));
    // One reload raises the version by exactly one, which is what tells the caches built on the
    // catalogue to renew themselves.
    EXPECT_EQ(session.catalogVersion, version + 1);
}

TEST(SessionLibraries, APackageReplacedUnderItsVersionIsReadAgain)
{
    TempFolder folder;
    installIntoUserStore(folder, signedPackage("p.same", "1.0", {"OLD"}));
    Session session{trustingConfig(folder)};
    ASSERT_TRUE(session.catalog.skus.contains("OLD"));
    // Id and version stay the same and only the contents differ, so anything remembered by id and
    // version alone would still show OLD.
    installIntoUserStore(folder, signedPackage("p.same", "1.0", {"NEW", "NEWER"}));
    session.loadLibraries(false);
    EXPECT_FALSE(session.catalog.skus.contains("OLD"));
    EXPECT_TRUE(session.catalog.skus.contains("NEWER"));
}

TEST(SessionLibraries, OwnPatternsAreReadFromTheirFolderOnly)
{
    TempFolder folder;
    // The lattice steps of 602 and 302 repeat a tile of 600 by 300, which leaves a gap of 2 both
    // ways.
    const json pattern = {{"format", "qor-pattern"}, {"version", 2}, {"id", "own_library_pattern"}, {"name", "Своя"},
                          {"lattice", {{"a", {602, 0}}, {"b", {0, 302}}}},
                          {"tiles", {{{"slot", 0}, {"polygon", {{0, 0}, {600, 0}, {600, 300}, {0, 300}}}}}}};
    folder.write("user/library/patterns/own.json", pattern.dump());
    {
        Session session{testSessionConfig(folder)};
        EXPECT_TRUE(session.messages.empty()) << session.messages.at(0);
    }
    // The session has already ended, so the patterns it read live in a library outside it and stay
    // there.
    EXPECT_TRUE(layout::findPattern("own_library_pattern"));

    TempFolder other;
    // Here a file stands where the patterns folder belongs. It is passed over without a message,
    // even though its text is a valid pattern.
    other.write("user/library/patterns", pattern.dump());
    Session session{testSessionConfig(other)};
    EXPECT_TRUE(session.messages.empty());
}

TEST(SessionLibraries, ContentRootsAreFourInTheirOrder)
{
    LayeredContent content;
    Session salon{trustingConfig(content.folder)};
    const TempFolder& f = content.folder;
    EXPECT_EQ(salon.contentRoots(), (std::vector<std::string>{f.file("data/library"), f.file("user/library"),
                                                              f.file("user/catalog"), f.file("data/materials")}));
    TempFolder bare;
    Session session{testSessionConfig(bare)};
    EXPECT_EQ(session.contentRoots().size(), 4u);
    // The absent salon library leaves an empty string in its place rather than shortening the
    // list, so the other roots keep their positions.
    EXPECT_EQ(session.contentRoots()[0], "");
}

TEST(SessionLibraries, FactoriesAreFoundByFoldedIdOrName)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.vendors = {{"kerama", "Керама Ёлка", "", "", false}, {"other", "Другая", "", "", false}};
    // The result points into session.vendors itself, so it holds only as long as that list is not
    // changed.
    EXPECT_EQ(session.findVendor("KERAMA"), &session.vendors[0]);
    // Folding ignores case and reads ё as е, so "керама елка" finds "Керама Ёлка".
    EXPECT_EQ(session.findVendor("керама елка"), &session.vendors[0]);
    EXPECT_EQ(session.findVendor("ДРУГАЯ"), &session.vendors[1]);
    // An unknown name gives a null pointer, which callers must check before use.
    EXPECT_EQ(session.findVendor("nobody"), nullptr);
}

}  // namespace
}  // namespace qor::desktop
