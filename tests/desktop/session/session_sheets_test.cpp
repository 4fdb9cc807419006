/*
 * Checks the drawing sheets a session builds from its project: when the cached set is reused or
 * dropped, and where the title block gets its texts. The sheets are built on request and kept with
 * a key, so a change shows up at the next call of sheets().
 */
#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "room/asset_outline.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

/// A session with an open project of one room whose floor is tiled.
struct SheetsSession {
    // Must stay above session: members are initialised in order of declaration, and the session's
    // configuration needs the folder. On destruction the session goes first, while its folder
    // still exists.
    TempFolder folder;
    Session session{testSessionConfig(folder)};

    SheetsSession()
    {
        model::Sku tile;
        tile.id = "T";
        tile.size = {600, 300};
        // Filed under the same id that the floor's slot names below, so the finish can find its
        // tile.
        session.catalog.skus[tile.id] = tile;
        model::Room room = model::rectRoom("Ванная", 2000, 1500, 2700);
        room.finishes["floor"].skuSlots = {"T"};
        session.project.rooms = {room};
        session.project.name = "Квартира";
        // The project is filled in by hand instead of through newProject, so it has to be marked
        // open here.
        session.projectOpen = true;
    }
};

TEST(SessionSheets, CachedUnderTheStampAndTheOutlineEpoch)
{
    SheetsSession s;
    const std::vector<sheet::Sheet>& first = s.session.sheets();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().title, "План пола — Ванная");
    // The same address means the second call handed back the cached set.
    EXPECT_EQ(&s.session.sheets(), &first);
    const std::uint64_t key = s.session.sheetsCache->key;
    // The factor keeps the two parts apart. Stamp 7 and epoch 2 give 7000023; the next stamp moves
    // the key by 1000003, the next epoch by 1.
    EXPECT_EQ(key, s.session.cacheStamp() * 1000003u + model::outlineProviderEpoch());

    ++s.session.documentVersion;
    // The key is renewed when sheets are requested, not when the version changes. The reference
    // first is not used from here on, as the set may be replaced.
    s.session.sheets();
    EXPECT_NE(s.session.sheetsCache->key, key);

    // New outlines rebuild the set although the project did not change.
    const std::uint64_t before = s.session.sheetsCache->key;
    model::setOutlineSource({}, {});
    s.session.sheets();
    EXPECT_EQ(s.session.sheetsCache->key, s.session.cacheStamp() * 1000003u + model::outlineProviderEpoch());
    EXPECT_NE(s.session.sheetsCache->key, before);
}

TEST(SessionSheets, TileColourSwitchAndResetsDropTheCache)
{
    SheetsSession s;
    s.session.sheets();
    s.session.setSheetTileColors(false);  // the value it already has
    EXPECT_TRUE(s.session.sheetsCache.has_value());
    s.session.setSheetTileColors(true);
    EXPECT_FALSE(s.session.sheetsCache.has_value());
    EXPECT_TRUE(s.session.sheetOptions().tileColours);
    // Builds the set again, so that resetSheets has something to drop.
    s.session.sheets();
    s.session.resetSheets();
    EXPECT_FALSE(s.session.sheetsCache.has_value());
}

TEST(SessionSheets, OptionsFromProjectClientAndSalon)
{
    SheetsSession s;
    s.session.project.client.name = "Иванов";
    s.session.project.client.manager = "Петрова";
    s.session.project.client.address = "ул. Мира, 1";
    s.session.salonProfile.name = "";
    sheet::SheetOptions options = s.session.sheetOptions();
    // An empty salon name falls back to the built-in one, and an empty object name to the
    // project's name; both give way once filled in.
    EXPECT_EQ(options.title.salon, "QORVANE 3D");
    EXPECT_EQ(options.title.object, "Квартира");
    EXPECT_EQ(options.title.project, "Квартира");
    EXPECT_EQ(options.title.client, "Иванов");
    EXPECT_EQ(options.title.manager, "Петрова");
    EXPECT_EQ(options.title.address, "ул. Мира, 1");
    // Ten characters with a dot in third place, the shape of DD.MM.YYYY.
    EXPECT_EQ(options.title.date.size(), 10u);
    EXPECT_EQ(options.title.date[2], '.');
    EXPECT_FALSE(options.tileColours);
    s.session.salonProfile.name = "Плитка+";
    s.session.project.client.objectName = "Дача";
    options = s.session.sheetOptions();
    EXPECT_EQ(options.title.salon, "Плитка+");
    EXPECT_EQ(options.title.object, "Дача");
}

}  // namespace
}  // namespace qor::desktop
