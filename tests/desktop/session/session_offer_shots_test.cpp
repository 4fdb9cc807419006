/*
 * Follows the pictures of an offer from the session into the project file and back. A fixture
 * opens a project with two pictures, and a helper saves it in one of three ways, so one test can
 * hold them all to the same result. The other tests cover when a picture makes the project dirty
 * and how a file without the picture table is opened. The database is also queried directly, so
 * the row counts do not depend on the session's own reader.
 */
#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_edit_fixture.h"
#include "store/schema.h"

namespace qor::desktop {
namespace {

/// A session with a project of one room whose offer holds two pictures.
struct OfferShotSession {
    // The order of the members matters: they are initialised from top to bottom, and both the
    // session and the path are made from the folder.
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    std::string path = folder.file("кадры.qor");

    OfferShotSession()
    {
        session.newProject("Кадры", 2700);
        addRoom(session, "Ванная");
        session.addOfferShot({"Фото", "jpeg-1", 1920, 1080, "png-1"});
        // The picture's bytes contain a zero, so the length of 6 is given explicitly. Built from
        // the literal alone, the string would end after "png", and a loss at the zero byte in the
        // database could not be noticed.
        session.addOfferShot({"Вид 3D", "jpeg-2", 640, 360, std::string("png\0-2", 6)});
    }
};

/// Saves as each way of saving does; false with the error.
bool saveOfferShotSession(Session& session, const std::string& path, const std::string& how, std::string& error)
{
    // Saving under a new path writes the two pictures of the fixture. The other ways save first
    // and then add a third, so they have to bring an existing file up to date.
    if (how == "save as") return session.save(path, error);
    if (!session.save(path, error)) return false;
    session.addOfferShot({"Третий", "jpeg-3", 10, 10, "png-3"});
    if (how == "in place") return session.saveToCurrentFile(error);
    if (!session.startSaveToFile(error)) return false;
    // A background save reports in two parts: the return value says that there is a result, and
    // the error text says whether it failed. Success needs both.
    return session.takeSaveResult(error, true) && error.empty();
}

TEST(SessionOfferShots, TheOfferPicturesAreSavedWithTheProjectAndOpenWithIt)
{
    for (const std::string how : {"save as", "in place", "background"}) {
        SCOPED_TRACE(how);
        OfferShotSession fixture;
        Session& session = fixture.session;
        EXPECT_TRUE(session.dirty);
        std::string error;
        ASSERT_TRUE(saveOfferShotSession(session, fixture.path, how, error)) << error;
        EXPECT_FALSE(session.dirty);
        // 2 after "save as", 3 after the other two ways.
        const std::size_t count = session.offerShots.size();

        // Empties the list, so that pictures found after opening must have come from the file.
        session.newProject("Другой", 2700);
        ASSERT_TRUE(session.offerShots.empty());
        const std::uint64_t before = session.offerShotsVersion;
        std::vector<std::string> notices;
        ASSERT_TRUE(session.openFile(fixture.path, notices, error)) << error;
        EXPECT_FALSE(session.dirty);
        EXPECT_GT(session.offerShotsVersion, before);
        ASSERT_EQ(session.offerShots.size(), count);
        EXPECT_EQ(session.offerShots[0].caption, "Фото");
        EXPECT_EQ(session.offerShots[0].png, "png-1");
        EXPECT_EQ(session.offerShots[0].width, 1920);
        EXPECT_EQ(session.offerShots[0].height, 1080);
        EXPECT_EQ(session.offerShots[1].caption, "Вид 3D");
        EXPECT_EQ(session.offerShots[1].png, std::string("png\0-2", 6));
        // The last picture is the third one where it was added, and otherwise the second with its
        // zero byte.
        EXPECT_EQ(session.offerShots.back().png, count == 3 ? "png-3" : std::string("png\0-2", 6));
    }
}

TEST(SessionOfferShots, AddingOrRemovingAPictureIsAChangeToSave)
{
    OfferShotSession fixture;
    Session& session = fixture.session;
    std::string error;
    ASSERT_TRUE(session.save(fixture.path, error)) << error;
    // The project must be unchanged here, or the dirty flag after the removal would show nothing.
    ASSERT_FALSE(session.dirty);
    session.removeOfferShot(0);
    EXPECT_TRUE(session.dirty);
    ASSERT_TRUE(session.saveToCurrentFile(error)) << error;
    // One of the two rows has to disappear from the file: a save that only added or updated rows
    // would still count 2.
    EXPECT_EQ(queryOn(fixture.path, "SELECT count(*) FROM offer_shot"), 1);

    // A picture added while a background save runs is still to save when that save ends.
    ASSERT_TRUE(session.startSaveToFile(error)) << error;
    session.addOfferShot({"Позже", "jpeg", 10, 10, "png"});
    ASSERT_TRUE(session.takeSaveResult(error, true));
    EXPECT_EQ(error, "");
    // The save succeeded, yet the flag stays set. Clearing it at this point would let the project
    // close without the later picture.
    EXPECT_TRUE(session.dirty);
}

TEST(SessionOfferShots, AFileFromBeforeThePicturesOpensWithNone)
{
    OfferShotSession fixture;
    Session& session = fixture.session;
    std::string error;
    ASSERT_TRUE(session.save(fixture.path, error)) << error;
    // Turns the saved file into an older one: the table is removed and the version set back to 5,
    // so opening has to upgrade it.
    runSqlOn(fixture.path, "DROP TABLE offer_shot; PRAGMA user_version = 5");
    std::vector<std::string> notices;
    ASSERT_TRUE(session.openFile(fixture.path, notices, error)) << error;
    EXPECT_TRUE(session.offerShots.empty());
    EXPECT_TRUE(session.projectOpen);
    // Its upgrade made the table, and the next save fills it.
    session.addOfferShot({"Фото", "jpeg", 10, 10, "png"});
    ASSERT_TRUE(session.saveToCurrentFile(error)) << error;
    EXPECT_EQ(queryOn(fixture.path, "SELECT count(*) FROM offer_shot"), 1);
    // The stamp is back at the current version, so the file is not upgraded again at the next
    // opening.
    EXPECT_EQ(queryOn(fixture.path, "PRAGMA user_version"), store::kSchemaVersion);
}

}  // namespace
}  // namespace qor::desktop
