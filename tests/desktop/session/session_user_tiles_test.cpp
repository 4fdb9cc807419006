/*
 * Tests how a session creates, edits and removes the user's own tiles and stores drawn salon
 * patterns. A draft goes through saveTileDraft into the own library in memory, its files on disk
 * and the merged catalogue; with a project open, the change is also an undo step that updates the
 * rooms laying the tile. The checks therefore compare several places: ownLibrary, projectCatalog,
 * the merged catalog, the history and the files read back from the temporary folder. Failure cases
 * separate drafts that are refused, which change nothing, from writes that fail after memory has
 * already changed.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "desktop/session/session.h"
#include "desktop/present/tile_draft.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "room/object_geometry.h"
#include "desktop/session_edit_fixture.h"
#include "store/library_files.h"
#include "store/picture_bytes.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;

// Sizes are strings because a draft holds the text of its form fields; saving turns them into
// numbers or refuses them.
TileDraft newDraft(const std::string& name, const std::string& length = "600", const std::string& width = "600")
{
    TileDraft draft;
    draft.name = name;
    draft.length = length;
    draft.width = width;
    return draft;
}

/// Saves the draft and returns the tile id; fails the test on an error.
std::string save(Session& session, const TileDraft& draft)
{
    std::string id;
    std::vector<std::string> warnings;
    std::string error;
    // EXPECT, not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    // After a failure the test goes on with whatever id holds.
    EXPECT_TRUE(session.saveTileDraft(draft, id, warnings, error)) << error;
    return id;
}

/// The own library's catalogue file, parsed.
nlohmann::json libraryFile(const TempFolder& folder)
{
    // The false turns parse exceptions off, so malformed text gives a discarded value that the
    // caller checks with is_discarded().
    return nlohmann::json::parse(TempFolder::read(folder.file("user/library/library.json")), nullptr, false);
}

/// The size of a tile as the own library's files hold it; -1 when they lack the tile.
std::array<double, 2> storedSize(const TempFolder& folder, const std::string& id)
{
    // Loads into a fresh Library instead of asking the session, so a change that reached memory
    // but not the disk is noticed.
    store::Library library;
    std::string error;
    EXPECT_TRUE(store::loadBlocksLibrary(library, folder.file("user/library"), error)) << error;
    const model::Sku* sku = model::findSku(library.catalog, id);
    return sku ? std::array<double, 2>{sku->size[0], sku->size[1]} : std::array<double, 2>{-1, -1};
}

/// A project whose floor lays the tile 600 × 600, once whole and once in a region, opened in the session.
void openProjectLaying(Session& session, const TempFolder& folder, const std::string& tileId)
{
    model::Project project = projectWithRoom("p", "Плитка", "Ванная");
    model::SurfaceFinish finish;
    finish.skuSlots = {tileId};
    // The finish and its region each keep their own copy of the tile size, so an edit of the tile
    // has to update both.
    finish.params.tileL = finish.params.tileW = 600;
    model::Region region;
    region.skuSlots = {tileId};
    region.params.tileL = region.params.tileW = 600;
    finish.regions = {region};
    project.rooms[0].finishes["floor"] = finish;
    writeProjectFile(folder.file("p.qor"), project, {});
    std::vector<std::string> notices;
    std::string error;
    // An ASSERT in a helper leaves only the helper; the calling test carries on even if the file
    // did not open.
    ASSERT_TRUE(session.openFile(folder.file("p.qor"), notices, error)) << error;
}

// The reference points into the open project, so the tests call this again after each edit, undo
// or redo instead of keeping it.
const model::SurfaceFinish& floorOf(const Session& session) { return session.project.rooms[0].finishes.at("floor"); }

TEST(SessionUserTiles, NewTilesTakeTheFirstFreeOwnIds)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    EXPECT_EQ(save(session, newDraft("Белая")), "MY-1");
    EXPECT_EQ(save(session, newDraft("Серая")), "MY-2");
    // No project is open, so saving tiles leaves nothing to undo.
    EXPECT_EQ(session.history->undoCount(), 0u);
    const nlohmann::json file = libraryFile(folder);
    ASSERT_FALSE(file.is_discarded());
    EXPECT_EQ(storedSize(folder, "MY-2"), (std::array<double, 2>{600, 600}));
    // newDraft sets no colour; this is the one a tile gets by default.
    EXPECT_EQ(session.ownLibrary.catalog.skus.at("MY-1").color, "#E6E1D8");
    EXPECT_EQ(session.ownLibrary.catalog.skus.at("MY-1").source, "user");
    EXPECT_NE(model::findSku(session.catalog, "MY-1"), nullptr);

    // A package that already holds "MY-1" pushes the first own tile to "MY-2".
    TempFolder other;
    Session packaged{testSessionConfig(other)};
    model::Sku taken;
    taken.id = "MY-1";
    // The id is taken in the merged catalogue alone, while the own library is empty. The search
    // for a free id must therefore look beyond the own library.
    packaged.catalog.skus["MY-1"] = taken;
    EXPECT_EQ(save(packaged, newDraft("Белая")), "MY-2");
}

TEST(SessionUserTiles, RefusedDraftsNameTheirFieldAndStoreNothing)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    model::Sku factory;
    factory.id = "F-1";
    // Put into the merged catalogue but not into ownLibrary, which is what makes it a tile the
    // user may not edit.
    session.catalog.skus["F-1"] = factory;
    TileDraft notOwn = newDraft("Чужая");
    // Mode 1 with a sourceId asks to change that existing tile instead of adding a new one.
    notOwn.mode = 1;
    notOwn.sourceId = "F-1";
    TileDraft thick = newDraft("Толстая");
    thick.thickness = "50";
    TileDraft huge = newDraft("Огромная", "4000");
    TileDraft emptyFace = newDraft("Без картинки");
    // The face has no picture file name, hence the empty quotes in the expected message.
    emptyFace.faces.push_back({});
    // The field is empty where the refusal concerns the draft as a whole and not one input, as
    // with a foreign tile or a missing face picture.
    const struct {
        TileDraft draft;
        std::string field;
        std::string error;
    } cases[] = {
        {notOwn, "", "Эта плитка не из вашей библиотеки — её можно только дублировать как свою"},
        {thick, "thickness", "Толщина 50 мм вне диапазона 3–40 мм"},
        {huge, "length", "Размер больше 3600 мм — таких плит не выпускают, проверьте единицы"},
        {emptyFace, "", "Лицо 1: нет файла картинки «» — уберите лицо или добавьте фото заново"},
    };
    for (const auto& c : cases) {
        std::string id;
        std::vector<std::string> warnings;
        std::string error;
        // Starts with a wrong value so that the cases expecting an empty field prove it was
        // cleared, not just left untouched.
        std::string field = "stale";
        EXPECT_FALSE(session.saveTileDraft(c.draft, id, warnings, error, &field)) << c.draft.name;
        EXPECT_EQ(field, c.field) << c.draft.name;
        EXPECT_EQ(error, c.error) << c.draft.name;
    }
    // A refusal must come before any change: nothing in memory, and no library file created.
    EXPECT_TRUE(session.ownLibrary.catalog.skus.empty());
    EXPECT_FALSE(fs::exists(folder.file("user/library/library.json")));
}

TEST(SessionUserTiles, PhotosBecomeFacesStoredUnderTheirDigest)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const store::testing::Bytes png = store::testing::pngBytes(64, 64);
    folder.write("photo.png", std::string(png.begin(), png.end()));
    folder.write("notes.txt", "не картинка");
    TileDraft draft = newDraft("С фото");
    draft.photos = {folder.file("photo.png")};
    const std::string id = save(session, draft);
    const model::Sku& card = session.ownLibrary.catalog.skus.at(id);
    ASSERT_EQ(card.faces.size(), 1u);
    EXPECT_EQ(card.faces[0].name, "Лицо 1");
    // The digest is that of the photo's original bytes, so the card identifies the picture exactly
    // as it was supplied.
    EXPECT_EQ(card.faces[0].albedo.sha256, sha256Hex(png));
    // The card's file path is relative to the library folder.
    EXPECT_TRUE(fs::exists(folder.file("user/library/" + card.faces[0].albedo.file)));

    TileDraft bad = newDraft("С текстом");
    bad.photos = {folder.file("photo.png"), folder.file("notes.txt")};
    std::string out;
    std::vector<std::string> warnings;
    std::string error;
    EXPECT_FALSE(session.saveTileDraft(bad, out, warnings, error));
    // rfind with position 0 tests for a prefix. Photos are numbered from 1, so the text file,
    // second in the list, is photo 2; the reason after the prefix is left open.
    EXPECT_EQ(error.rfind("Фото 2: ", 0), 0u) << error;
}

TEST(SessionUserTiles, EditingAnOwnTileOfAnOpenProjectIsOneUndoableStep)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string id = save(session, newDraft("Плитка с очень длинным названием, которое не уместится в подпись шага"));
    openProjectLaying(session, folder, id);
    ASSERT_EQ(session.history->undoCount(), 0u);

    // A draft copied with false still refers to the same tile, so saving it returns the old id
    // instead of taking a new one.
    TileDraft edit = copyTileDraft(session.ownLibrary.catalog.skus.at(id), false);
    // The letter takes two bytes in UTF-8, so 61 letters need 122 bytes, and the loop fills them
    // pair by pair.
    edit.name = std::string(61 * 2, '\0');
    for (int i = 0; i < 61; ++i) edit.name.replace(i * 2, 2, "ж");
    edit.width = "300";
    EXPECT_EQ(save(session, edit), id);
    ASSERT_EQ(session.history->undoCount(), 1u);
    std::string shortName;
    // The label keeps 28 letters, 56 bytes, before the ellipsis. Counting bytes instead would keep
    // 14 letters, and an odd byte limit would split one.
    for (int i = 0; i < 28; ++i) shortName += "ж";
    EXPECT_EQ(session.history->undoLabel(), "Изменена плитка «" + shortName + "…»");
    EXPECT_EQ(storedSize(folder, id), (std::array<double, 2>{600, 300}));
    // Only the width was edited: 600 × 600 becomes 600 × 300 in the library, and both the floor
    // and its region follow.
    EXPECT_EQ(floorOf(session).params.tileW, 300);
    EXPECT_EQ(floorOf(session).regions[0].params.tileW, 300);

    ASSERT_TRUE(session.undo());
    // Undo has to rewrite the library's files as well as the rooms, otherwise a restart would
    // bring the edited size back.
    EXPECT_EQ(storedSize(folder, id), (std::array<double, 2>{600, 600}));
    EXPECT_EQ(floorOf(session).params.tileW, 600);
    EXPECT_EQ(floorOf(session).regions[0].params.tileW, 600);
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(storedSize(folder, id), (std::array<double, 2>{600, 300}));
    EXPECT_EQ(floorOf(session).params.tileW, 300);

    // The same size again: a step that changes no room, under the same label.
    TileDraft rename = copyTileDraft(session.ownLibrary.catalog.skus.at(id), false);
    rename.name = "Короче";
    EXPECT_EQ(save(session, rename), id);
    EXPECT_EQ(session.history->undoCount(), 2u);
    EXPECT_EQ(session.history->undoLabel(), "Изменена плитка «Короче»");
    EXPECT_EQ(floorOf(session).params.tileW, 300);
}

TEST(SessionUserTiles, RemovingATileTheProjectLaysKeepsItForTheProject)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string id = save(session, newDraft("Белая"));
    // The project does not lay this tile, so its removal shows the opposite case: no copy is kept
    // for the project.
    const std::string unused = save(session, newDraft("Серая"));
    openProjectLaying(session, folder, id);

    std::string error;
    ASSERT_TRUE(session.removeUserTile(id, error)) << error;
    EXPECT_EQ(session.history->undoLabel(), "Удалена плитка «Белая»");
    EXPECT_FALSE(session.ownLibrary.catalog.skus.contains(id));
    EXPECT_EQ(storedSize(folder, id)[0], -1);
    // The removed tile moves into the project's own catalogue, and through it the merged catalogue
    // can still find it for the floor that uses it.
    EXPECT_TRUE(session.projectCatalog.skus.contains(id));
    EXPECT_NE(model::findSku(session.catalog, id), nullptr);

    ASSERT_TRUE(session.removeUserTile(unused, error)) << error;
    EXPECT_FALSE(session.projectCatalog.skus.contains(unused));
    EXPECT_EQ(model::findSku(session.catalog, unused), nullptr);

    // Steps are undone in reverse: the first call brings back the unused tile, the second the laid
    // one.
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.ownLibrary.catalog.skus.contains(id));
    // Undo also takes back the copy made for the project, so the tile is not left in two places.
    EXPECT_FALSE(session.projectCatalog.skus.contains(id));
    EXPECT_EQ(storedSize(folder, id), (std::array<double, 2>{600, 600}));

    EXPECT_FALSE(session.removeUserTile("F-9", error));
    EXPECT_EQ(error, "Плитки «F-9» нет в вашей библиотеке — фабричную плитку удаляют вместе с пакетом");
}

TEST(SessionUserTiles, WithoutAProjectRemovalWritesTheLibraryDirectly)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string id = save(session, newDraft("Белая"));
    std::string error;
    ASSERT_TRUE(session.removeUserTile(id, error)) << error;
    // Without a project the removal is not recorded, so it cannot be undone.
    EXPECT_EQ(session.history->undoCount(), 0u);
    EXPECT_EQ(storedSize(folder, id)[0], -1);
}

TEST(SessionUserTiles, AnUnwrittenLibraryFailsOnEveryPath)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string id = save(session, newDraft("Белая"));
    openProjectLaying(session, folder, id);
    // A folder where the library file goes makes every write of it fail.
    fs::remove(folder.file("user/library/library.json"));
    // The regular file had to be removed first, because a folder cannot be created at a path a
    // file occupies.
    fs::create_directories(folder.file("user/library/library.json"));

    TileDraft edit = copyTileDraft(session.ownLibrary.catalog.skus.at(id), false);
    edit.width = "300";
    std::string out;
    std::vector<std::string> warnings;
    std::string error;
    bool writeFailed = false;
    EXPECT_FALSE(session.saveTileDraft(edit, out, warnings, error, nullptr, &writeFailed));
    EXPECT_EQ(error.rfind("Своя библиотека не сохранена: ", 0), 0u) << error;
    EXPECT_TRUE(writeFailed);
    EXPECT_EQ(session.history->undoCount(), 1u);  // the step stays: memory and rooms changed
    EXPECT_EQ(floorOf(session).params.tileW, 300);
    // The same text goes to the session's messages as well as to the caller's error.
    EXPECT_EQ(session.messages.back(), error);

    // A draft the form refuses is no failed write.
    TileDraft unnamed = edit;
    unnamed.name.clear();
    EXPECT_FALSE(session.saveTileDraft(unnamed, out, warnings, error, nullptr, &writeFailed));
    // The flag was still true from the failed save, so false here proves that the call resets it.
    EXPECT_FALSE(writeFailed);

    error.clear();
    EXPECT_FALSE(session.removeUserTile(id, error, &writeFailed));
    EXPECT_EQ(error.rfind("Своя библиотека не сохранена: ", 0), 0u) << error;
    EXPECT_TRUE(writeFailed);
    // As with the edit, the removal stays in the history although its write failed.
    EXPECT_EQ(session.history->undoCount(), 2u);
    EXPECT_FALSE(session.removeUserTile("F-none", error, &writeFailed));
    EXPECT_FALSE(writeFailed) << "a tile not in the library is no failed write";
}

TEST(SessionUserTiles, TrackSpotsAreSeatedAfterTheTileStepNotInsideIt)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string id = save(session, newDraft("Белая"));
    model::Project project = projectWithRoom("p", "Споты", "Кухня");
    model::Object track;
    track.id = "t";
    track.asset = "trk";
    track.pos = {1000, 1000, 2650};
    model::Object spot = track;
    spot.id = "s";
    spot.asset = "spot";
    spot.pos = {1200, 1300, 2000};
    project.rooms[0].objects = {track, spot};
    writeProjectFile(folder.file("p.qor"), project, {});
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(folder.file("p.qor"), notices, error)) << error;
    // The spot is off its track, but the catalogue does not know either asset yet, so opening
    // seats nothing.
    ASSERT_EQ(session.history->undoCount(), 0u);

    // The track and its spot become known with the next catalogue build, inside the tile step.
    session.ownAssets.assets = trackCatalog().assets;

    TileDraft edit = copyTileDraft(session.ownLibrary.catalog.skus.at(id), false);
    edit.name = "Белая 2";
    save(session, edit);
    // One step for the tile and a separate one for the seating on top of it. If the seating were
    // part of the tile step, the count would be 1.
    ASSERT_EQ(session.history->undoCount(), 2u);
    EXPECT_EQ(session.history->undoLabel(), "Споты — на шинопровод");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.history->undoLabel(), "Изменена плитка «Белая 2»");
    // The first undo moves only the spot back; the tile keeps its new name until the second undo.
    EXPECT_EQ(session.project.rooms[0].objects[1].pos, spot.pos);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.ownLibrary.catalog.skus.at(id).name, "Белая");
    ASSERT_TRUE(session.redo());
    ASSERT_TRUE(session.redo());
    // Redoing replays the two recorded steps. The catalogue change in the tile step must not
    // record another seating of its own.
    EXPECT_EQ(session.history->undoCount(), 2u);
    EXPECT_EQ(session.history->redoCount(), 0u);
    EXPECT_NE(session.project.rooms[0].objects[1].pos, spot.pos);
}

// Builds a pattern from a single 200 × 100 tile. editorPiecesBounds fills a and b, which
// buildCustomPattern then takes as its bounds, so it has to run first and with the same 2.0.
layout::Pattern drawnPattern(const std::string& name)
{
    const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)}};
    geom::Vec2 a;
    geom::Vec2 b;
    layout::editorPiecesBounds(tiles, 2.0, 0.0, 0.0, a, b);
    return layout::buildCustomPattern(name, 2.0, a, b, tiles, {}, {});
}

TEST(SessionUserTiles, SalonPatternsAreStoredByASafeFileName)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const layout::Pattern pattern = drawnPattern("Салонная");
    std::string error;
    ASSERT_TRUE(session.saveSalonPattern(pattern, error)) << error;
    ASSERT_TRUE(session.saveSalonPattern(pattern, error)) << error;  // the second save replaces the file
    const std::string file = folder.file("user/library/patterns/" + pattern.id + ".json");
    layout::Pattern read;
    // Parsing the file back shows that it is complete after being replaced, not just present.
    ASSERT_TRUE(layout::parseCustomPattern(TempFolder::read(file), read, &error)) << error;
    EXPECT_EQ(read.id, pattern.id);
    // No temporary file may remain beside the pattern once the save has succeeded.
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    // An id that could name another place is stored under its digest, inside the folder.
    layout::Pattern escaping = drawnPattern("Чужая");
    escaping.id = "../../escape";
    ASSERT_TRUE(session.saveSalonPattern(escaping, error)) << error;
    EXPECT_FALSE(fs::exists(folder.file("escape.json")));
    EXPECT_TRUE(fs::exists(folder.file("user/library/patterns/" + sha256Hex(escaping.id) + ".json")));
}

// The library takes a salon pattern only once its file is written: a failed write leaves no
// pattern in memory that a restart would lose.
TEST(SessionUserTiles, ASalonPatternWhoseFileFailsIsNotTaken)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const layout::Pattern pattern = drawnPattern("Несохранённая");
    const std::string file = folder.file("user/library/patterns/" + pattern.id + ".json");
    // A folder stands where the file should go, and the child inside it means that a plain remove
    // cannot clear the way.
    fs::create_directories(file + "/inside");
    std::string error;
    EXPECT_FALSE(session.saveSalonPattern(pattern, error));
    EXPECT_EQ(error, "Не удалось сохранить схему: Это папка — «" + file + "»");
    // The lookup takes no session, so patterns are shared by the whole process. This check relies
    // on no earlier test having saved a pattern with this id.
    EXPECT_FALSE(layout::findPattern(pattern.id));

    fs::remove_all(file);
    // The failed attempt must leave nothing that blocks a retry: once the folder is gone, the same
    // pattern saves and can be found.
    ASSERT_TRUE(session.saveSalonPattern(pattern, error)) << error;
    EXPECT_TRUE(layout::findPattern(pattern.id));
    EXPECT_TRUE(fs::is_regular_file(file));
}

}  // namespace
}  // namespace qor::desktop
