/*
 * Sets prices on top of those a package brings and checks which one the catalogue shows. The
 * user's own prices and the salon's list are held in separate sets and files. Both are keyed by
 * manufacturer and article, so one entry serves each tile of that article. A change has to reach
 * its file before it counts. If the write fails, neither the memory nor the catalogue may keep it.
 */
#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "desktop/session/session_files.h"
#include "desktop/shell_tools.h"

namespace qor::desktop {
namespace {

/// A session whose package brings two tiles of one manufacturer's article "A-1" and one of "B-2".
struct PricedSession {
    // Declared before the session, which is built from it.
    TempFolder folder;
    Session session;

    PricedSession() : session(prepare(folder)) {}

    // Static because it runs while the session is still being initialised. The package must be in
    // the folder before the session is constructed, as that is when it is read.
    static SessionConfig prepare(const TempFolder& folder)
    {
        // T1 and T2 differ in letter case and in the spaces around the manufacturer, yet count as
        // one article. T2 has no price of its own, so a price shown for it comes from the shared
        // entry. T3 is the control with another article.
        folder.write("user/library/library.json", R"({"format": "qor-catalog", "version": 1, "skus": [
            {"id": "T1", "name": "Плитка", "manufacturer": "Kerama", "article": "A-1", "size": [300, 600],
             "price": {"perM2": 150000}},
            {"id": "T2", "name": "Плитка", "manufacturer": " kerama ", "article": "a-1", "size": [300, 600]},
            {"id": "T3", "name": "Плитка", "manufacturer": "Kerama", "article": "B-2", "size": [300, 600],
             "price": {"perM2": 90000}}]})");
        return testSessionConfig(folder);
    }
};

TEST(SessionPrices, AnOwnPriceIsWrittenSharedByTheArticleAndRemovedByZeros)
{
    PricedSession s;
    Session& session = s.session;
    std::string error;
    EXPECT_FALSE(session.setOwnPrice("NOPE", {100, 0}, error));
    EXPECT_EQ(error, "Нет такой позиции в каталоге");

    const std::uint64_t catalogVersion = session.catalogVersion;
    const std::uint64_t documentVersion = session.documentVersion;
    // The first number is the price per square metre and the second per piece, with 0 for none. It
    // is set through T1 and read through T2.
    ASSERT_TRUE(session.setOwnPrice("T1", {210000, 0}, error)) << error;
    EXPECT_EQ(session.catalog.skus.at("T2").price.perM2, 210000);
    EXPECT_EQ(session.ownPrice("T2"), (UserPrice{210000, 0}));
    EXPECT_GT(session.catalogVersion, catalogVersion);
    EXPECT_EQ(session.documentVersion, documentVersion + 1);
    UserPrices written;
    ASSERT_TRUE(written.load(userPath(session, "prices.json"), error));
    // One entry for two tiles: the price is stored under the article's key and not once per id.
    EXPECT_EQ(written.entries.size(), 1u);

    // Zeros in both numbers remove the entry. It is done through T2, and T1 falls back to the
    // package's 150000.
    ASSERT_TRUE(session.setOwnPrice("T2", {0, 0}, error)) << error;
    EXPECT_EQ(session.catalog.skus.at("T1").price.perM2, 150000);
    EXPECT_FALSE(session.ownPrice("T1"));
    EXPECT_FALSE(session.ownPrice("NOPE"));
}

TEST(SessionPrices, ABuiltInFurnitureItemTakesAnOwnPrice)
{
    PricedSession s;
    std::string error;
    // Furniture is sold by the piece, so the price goes into the second number and arrives in the
    // asset's single price.
    ASSERT_TRUE(s.session.setOwnPrice("furniture.vanity", {0, 1234500}, error)) << error;
    EXPECT_EQ(s.session.catalog.assets.at("furniture.vanity").price, 1234500);
}

TEST(SessionPrices, ANewPriceReachesTheNextEstimate)
{
    PricedSession s;
    Session& session = s.session;
    session.newProject("Прайс", 2700);
    // A floor of 2000 by 1500, that is 3 square metres, covered with T3, whose package price is
    // 90000.
    model::Room room = model::rectRoom("Ванная", 2000, 1500, 2700);
    room.finishes["floor"].skuSlots = {"T3"};
    session.project.rooms = {room};
    // Estimating before the price changes matters: a total kept from this call would be returned
    // again below and fail the comparison.
    const std::int64_t before = session.estimate().total;
    std::string error;
    ASSERT_TRUE(session.setOwnPrice("T3", {180000, 0}, error)) << error;
    EXPECT_GT(session.estimate().total, before);
}

TEST(SessionPrices, ASalonListReplacesTheOldOneOnlyWhenItParses)
{
    PricedSession s;
    Session& session = s.session;
    std::string error;
    // The key is the manufacturer and the article in lower case, joined by a bar, which matches
    // T3. Its price moves from the package's 90000 to 99900.
    ASSERT_TRUE(session.applySalonPrices(R"({"prices": {"kerama|b-2": {"perM2": 99900}}})", error)) << error;
    EXPECT_EQ(session.catalog.skus.at("T3").price.perM2, 99900);
    EXPECT_FALSE(session.applySalonPrices("not json", error));
    // rfind with position 0 looks at the start of the text only, so this checks a prefix and
    // leaves the parser's wording open.
    EXPECT_EQ(error.rfind("Свои цены: ", 0), 0u);
    EXPECT_EQ(session.salonPrices.entries.size(), 1u);
    EXPECT_EQ(session.catalog.skus.at("T3").price.perM2, 99900);

    // Resetting the own prices leaves the salon's in force.
    ASSERT_TRUE(session.setOwnPrice("T3", {50000, 0}, error)) << error;
    ASSERT_TRUE(session.resetPrices(error)) << error;
    // Without the own price of 50000 the tile returns to the salon's 99900, not to the package's
    // 90000.
    EXPECT_EQ(session.catalog.skus.at("T3").price.perM2, 99900);
    EXPECT_TRUE(session.ownPrices.entries.empty());
    // The file is rewritten with an empty list and not deleted. The text is fixed to the
    // character: sorted keys, an indent of one and no line break at the end.
    EXPECT_EQ(TempFolder::read(userPath(session, "prices.json")),
              "{\n \"format\": \"qor-user-prices\",\n \"prices\": {},\n \"version\": 1\n}");
}

TEST(SessionPrices, AFailedWriteKeepsTheCatalogue)
{
    PricedSession s;
    // Writing a file below "prices.json" makes that name a folder, so the price file cannot be
    // written. This also works for root, whom permission bits would not stop.
    s.folder.write("user/prices.json/blocker", "a folder where the file goes");
    std::string error;
    EXPECT_FALSE(s.session.setOwnPrice("T1", {210000, 0}, error));
    EXPECT_EQ(error, "Свои цены не записаны: Это папка — «" + userPath(s.session, "prices.json") + "»");
    EXPECT_EQ(s.session.catalog.skus.at("T1").price.perM2, 150000);
    // Resetting writes the file as well, so it fails for the same reason.
    EXPECT_FALSE(s.session.resetPrices(error));
}

// A price that did not reach its file is not kept in memory either: the next successful write
// would otherwise carry it to disk unasked, and until then the program showed a price that a
// restart loses.
TEST(SessionPrices, AFailedWriteLeavesNoPriceInMemory)
{
    PricedSession s;
    Session& session = s.session;
    std::string error;
    s.folder.write("user/prices.json/blocker", "a folder where the file goes");
    s.folder.write("user/salon_prices.json/blocker", "a folder where the file goes");
    EXPECT_FALSE(session.setOwnPrice("T1", {210000, 0}, error));
    EXPECT_FALSE(session.ownPrice("T1"));
    EXPECT_FALSE(session.applySalonPrices(R"({"prices": {"kerama|b-2": {"perM2": 99900}}})", error));
    EXPECT_TRUE(session.salonPrices.entries.empty());

    // Clears the way for the own prices alone, and the next write succeeds. Had T1's refused price
    // stayed in memory, the file would now hold two entries.
    std::filesystem::remove_all(s.folder.file("user/prices.json"));
    ASSERT_TRUE(session.setOwnPrice("T3", {50000, 0}, error)) << error;
    UserPrices written;
    ASSERT_TRUE(written.load(userPath(session, "prices.json"), error));
    EXPECT_EQ(written.entries.size(), 1u);  // T3's price only
    EXPECT_EQ(session.catalog.skus.at("T1").price.perM2, 150000);
}

TEST(SessionPrices, BothPriceFilesMatchTheFormatSchema)
{
    PricedSession s;
    if (!haveJsonSchema(s.folder)) GTEST_SKIP() << "no python3 with jsonschema";
    // The minimum of 1 means that a missing price must be left out and not written as 0. Unknown
    // keys are refused at each level.
    s.folder.write("schema.json", R"({
        "type": "object", "additionalProperties": false, "required": ["format", "version", "prices"],
        "properties": {
            "format": {"const": "qor-user-prices"}, "version": {"const": 1},
            "prices": {"type": "object", "additionalProperties": {
                "type": "object", "additionalProperties": false,
                "properties": {"perM2": {"type": "integer", "minimum": 1}, "perPiece": {"type": "integer", "minimum": 1}}}}
        }
    })");
    std::string error;
    ASSERT_TRUE(s.session.setOwnPrice("T1", {210000, 0}, error)) << error;
    ASSERT_TRUE(s.session.setOwnPrice("furniture.vanity", {0, 500}, error)) << error;
    // The entry "x" has a price of 0, which the schema does not allow in the file, so the session
    // has to drop that number on the way.
    ASSERT_TRUE(s.session.applySalonPrices(R"({"prices": {"kerama|b-2": {"perM2": 99900}, "x": {"perM2": 0}}})", error));
    // One schema serves both files, as they share the format. No complaint is returned as nullopt.
    for (const char* file : {"user/prices.json", "user/salon_prices.json"})
        EXPECT_EQ(jsonSchemaComplaint(s.folder.file(file), s.folder.file("schema.json"), s.folder), std::nullopt)
            << file;
}

}  // namespace
}  // namespace qor::desktop
