/*
 * Checks that a session turns a salon profile into the rules its estimate uses, and that it keeps
 * the list of pictures for an offer. Loading and saving both end in the same place: the profile in
 * salonProfile, its works and hidden entries copied into salonRules. A load leaves documentVersion
 * alone, while a successful save raises it and drops the cached estimate. Each test works in its
 * own temporary folder, and a second session over the same folder stands for the next run.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "desktop/session/session_files.h"
#include "desktop/session_fixture.h"

namespace qor::desktop {
namespace {

// An output stream does not create folders, so the parent is made first. Binary mode keeps line
// ends and the UTF-8 bytes as given.
void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Salon rules as a rules file might have left them, unlike any profile.
void giveOwnRules(Session& session)
{
    session.salonRules.rules.works.layWallPerM2 = 1;
    session.salonRules.rules.hidden = {"rules-line"};
}

TEST(SessionSalon, WithoutAProfileFileTheBuiltInProfileDrivesTheRules)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    // Spoils the rules first, so the checks below hold if the load has really replaced them, not
    // because they started out equal.
    giveOwnRules(session);
    const std::uint64_t version = session.documentVersion;
    session.loadSalonProfile();
    EXPECT_TRUE(session.messages.empty());
    EXPECT_EQ(session.salonProfile, model::SalonProfile{});
    EXPECT_EQ(session.salonRules.rules.works, model::SalonProfile{}.works);
    EXPECT_TRUE(session.salonRules.rules.hidden.empty());
    // Loading is not an edit of the document, in contrast to saveSalonProfile, which adds one.
    EXPECT_EQ(session.documentVersion, version);
}

TEST(SessionSalon, AStoredProfileIsReadAndADamagedOneReported)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    writeFile(userPath(session, "salon_profile.json"),
              R"({"name": "Плитка у дома", "works": {"enabled": true, "layWallPerM2": 210000}, "hidden": ["x"]})");
    session.loadSalonProfile();
    EXPECT_TRUE(session.messages.empty());
    EXPECT_EQ(session.salonProfile.name, "Плитка у дома");
    EXPECT_EQ(session.salonRules.rules.works.layWallPerM2, 210000);
    EXPECT_EQ(session.salonRules.rules.hidden, std::vector<std::string>{"x"});

    TempFolder other;
    Session damaged{testSessionConfig(other)};
    giveOwnRules(damaged);
    // The object breaks off after its first key, so it cannot be parsed.
    writeFile(userPath(damaged, "salon_profile.json"), "{\"name\": ");
    damaged.loadSalonProfile();
    ASSERT_EQ(damaged.messages.size(), 1u);
    // A search from the end limited to position 0 can match at the very start alone, so this is a
    // prefix check. The parser's own detail may follow and is printed on failure.
    EXPECT_EQ(damaged.messages[0].rfind("Профиль салона повреждён: ", 0), 0u) << damaged.messages[0];
    // A damaged file ends in the same state as a missing one, built-in profile and rules; the
    // message is the difference.
    EXPECT_EQ(damaged.salonProfile, model::SalonProfile{});
    EXPECT_EQ(damaged.salonRules.rules.works, model::SalonProfile{}.works);
    EXPECT_TRUE(damaged.salonRules.rules.hidden.empty());
}

TEST(SessionSalon, ASavedProfileIsKeptAndRepricesTheEstimate)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.newProject("", 2700);
    // An empty but present cache is enough to show below that the save drops it.
    session.estimateCache = Session::EstimateCache{};
    // Read after newProject, so the difference measured later belongs to the save.
    const std::uint64_t version = session.documentVersion;

    model::SalonProfile profile;
    profile.name = "Керамика";
    profile.works.layFloorPerM2 = 99000;
    profile.hidden = {"line:a"};
    std::string error;
    ASSERT_TRUE(session.saveSalonProfile(profile, error)) << error;
    EXPECT_EQ(session.salonProfile, profile);
    EXPECT_EQ(session.salonRules.rules.works, profile.works);
    EXPECT_EQ(session.salonRules.rules.hidden, profile.hidden);
    EXPECT_FALSE(session.estimateCache);
    EXPECT_EQ(session.documentVersion, version + 1);

    // The file holds it for the next run.
    Session next{testSessionConfig(folder)};
    next.loadSalonProfile();
    EXPECT_EQ(next.salonProfile, profile);
}

TEST(SessionSalon, AFailedSaveChangesNothing)
{
    TempFolder folder;
    // A file where the user folder should be: the profile cannot be written under it.
    writeFile(folder.file("user"), "");
    Session session{testSessionConfig(folder)};
    session.newProject("", 2700);
    session.estimateCache = Session::EstimateCache{};
    // A copy, not a reference, so the comparison after the failed save is against the earlier
    // rules.
    const model::EstimateSettings rules = session.salonRules;
    const std::uint64_t version = session.documentVersion;

    model::SalonProfile profile;
    profile.works.layFloorPerM2 = 1;
    std::string error;
    EXPECT_FALSE(session.saveSalonProfile(profile, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(session.salonProfile, model::SalonProfile{});
    EXPECT_EQ(session.salonRules, rules);
    // The cache and version survive, so the file has to be written before anything in memory
    // changes.
    EXPECT_TRUE(session.estimateCache);
    EXPECT_EQ(session.documentVersion, version);
}

// The version counts changes that took effect. Two adds and one removal give start + 3; the
// refused calls before and between them add nothing.
TEST(SessionSalon, OfferShotsAreAddedRemovedAndCounted)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::uint64_t start = session.offerShotsVersion;

    session.removeOfferShot(0);  // on an empty list
    // The second field is the picture data, and a shot without it is not taken into the list.
    session.addOfferShot({"Пусто", "", 10, 10, {}});
    EXPECT_TRUE(session.offerShots.empty());
    EXPECT_EQ(session.offerShotsVersion, start);

    session.addOfferShot({"Вид 1", "first", 1920, 1080, {}});
    session.addOfferShot({"Фото", "second", 800, 600, {}});
    session.removeOfferShot(2);  // equal to the count
    EXPECT_EQ(session.offerShots.size(), 2u);
    session.removeOfferShot(0);
    ASSERT_EQ(session.offerShots.size(), 1u);
    // Removing index 0 moves the later shot to the front, so indexes held from before a removal
    // are stale.
    EXPECT_EQ(session.offerShots[0].caption, "Фото");
    EXPECT_EQ(session.offerShots[0].jpeg, "second");
    EXPECT_EQ(session.offerShots[0].width, 800);
    EXPECT_EQ(session.offerShotsVersion, start + 3);

    // A new project empties them, raising the version once.
    session.newProject("", 2700);
    EXPECT_TRUE(session.offerShots.empty());
    EXPECT_EQ(session.offerShotsVersion, start + 4);
}

}  // namespace
}  // namespace qor::desktop
