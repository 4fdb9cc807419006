/*
 * Checks how offer pictures are kept in a project file: a write replaces the whole set, a read
 * returns it in order and passes over unusable rows, and an upgrade adds the table. Each test
 * creates its own project file in a temporary folder and then works on it by path through the read
 * and write functions. Raw SQL on a separate connection puts the file into special states, such as
 * a dropped table or a lower user_version.
 */
#include "store/offer_shots.h"

#include <sqlite3.h>

#include "sample_project.h"
#include "store/project_file.h"
#include "store/schema.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::store::testing {
namespace {

/// A project file of the current schema in a temporary folder.
struct OfferShotFile {
    TempFolder folder;
    // Built from folder, so folder must stay declared above it. The Cyrillic name takes a
    // non-ASCII path through each open.
    std::string path = folder.file("кадры.qor");

    OfferShotFile()
    {
        std::string error;
        EXPECT_TRUE(createProjectFile(path, sampleProject(), {}, error)) << error;
    }
    // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed, but its body
    // goes on.
    void run(const std::string& sql) const
    {
        std::string error;
        Connection db = openDatabase(path, OpenMode::ReadWrite, error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(execSql(db.get(), sql, error)) << error;
    }
    int count(const std::string& sql) const
    {
        std::string error;
        Connection db = openDatabase(path, OpenMode::ReadOnly, error);
        return queryInt(db.get(), sql);
    }
};

TEST(OfferShotRows, PicturesComeBackInTheirOrderWithTheirCaptionsAndReplaceTheEarlierOnes)
{
    OfferShotFile file;
    // The explicit length 11 keeps the two zero bytes. Without it the string would end at the
    // first zero, after 8 bytes, and the comparison could not catch a picture cut off there.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    const std::vector<OfferShotRow> shots = {{"Фото", binary, 1920, 1080}, {"Вид 3D", "second", 640, 360},
                                             {"", "third", 1, 1}};
    std::string error;
    ASSERT_TRUE(writeOfferShots(file.path, shots, error)) << error;
    std::vector<OfferShotRow> read = readOfferShots(file.path, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(read[i].caption, shots[i].caption) << i;
        EXPECT_EQ(read[i].png, shots[i].png) << i;
        EXPECT_EQ(read[i].width, shots[i].width) << i;
        EXPECT_EQ(read[i].height, shots[i].height) << i;
    }

    // One row written over three leaves one, so nothing is appended. The empty list further down
    // clears the set and is no error.
    ASSERT_TRUE(writeOfferShots(file.path, {shots[1]}, error)) << error;
    read = readOfferShots(file.path, error);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].caption, "Вид 3D");
    ASSERT_TRUE(writeOfferShots(file.path, {}, error)) << error;
    EXPECT_TRUE(readOfferShots(file.path, error).empty());
    EXPECT_EQ(error, "");
}

TEST(OfferShotRows, AFileWithoutTheTableHasNoPicturesAndGetsItOnTheFirstWrite)
{
    OfferShotFile file;
    file.run("DROP TABLE offer_shot");
    std::string error;
    // A missing table reads as an empty list with an empty error, so callers need not tell it from
    // a project without pictures.
    EXPECT_TRUE(readOfferShots(file.path, error).empty());
    EXPECT_EQ(error, "");
    ASSERT_TRUE(writeOfferShots(file.path, {{"Фото", "png", 2, 2}}, error)) << error;
    EXPECT_EQ(readOfferShots(file.path, error).size(), 1u);
}

TEST(OfferShotRows, RowsWithoutAPictureOrWithAnImpossibleSizeAreLeftOut)
{
    OfferShotFile file;
    // Each of the first three rows breaks one condition: an empty blob, a width of 0, a height of
    // 100000000. The fourth is in order, which shows that a bad row is skipped without failing the
    // whole read.
    file.run("INSERT INTO offer_shot VALUES (0, 'пусто', x'', 10, 10);"
             "INSERT INTO offer_shot VALUES (1, 'ноль', x'01', 0, 10);"
             "INSERT INTO offer_shot VALUES (2, 'огромный', x'01', 10, 100000000);"
             "INSERT INTO offer_shot VALUES (3, 'годный', x'01', 10, 10);");
    std::string error;
    const std::vector<OfferShotRow> read = readOfferShots(file.path, error);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].caption, "годный");
}

TEST(OfferShotRows, AFileOfTheVersionBeforeGetsTheTableInItsUpgrade)
{
    OfferShotFile file;
    // Dropping the table and setting user_version back to 5 makes a current file look to the
    // upgrade like one of the version before.
    file.run("DROP TABLE offer_shot; PRAGMA user_version = 5");
    model::OpenReport report;
    auto opened = openProjectFile(file.path, report);
    ASSERT_TRUE(opened) << report.error;
    EXPECT_TRUE(report.migrated);
    // The report gives the version found on opening, 5, while the file itself holds 6 afterwards.
    EXPECT_EQ(report.schemaVersion, 5);
    // The opened project is let go before the file is examined through other connections.
    opened.reset();
    EXPECT_EQ(kSchemaVersion, 6);
    EXPECT_EQ(file.count("PRAGMA user_version"), 6);
    EXPECT_EQ(file.count("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='offer_shot'"), 1);
    std::string error;
    EXPECT_TRUE(readOfferShots(file.path, error).empty());
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace qor::store::testing
