/*
 * Takes a real Session in a temporary folder through the ways a project begins and ends: created
 * empty, built from a template, opened from a file, closed. Each test calls the session and then
 * reads its public fields, so the checks cover the project together with its catalogue, version
 * counters, snapshot and save path. Refused calls are checked from the other side: the error text
 * is right and the project stays as it was. Two tests need conditions that an ordinary process may
 * not be able to set up, so their bodies are separate disabled tests, which helpers start by name
 * in a child process.
 */
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session/session_recovery.h"
#include "desktop/session_edit_fixture.h"
#include "unprivileged_run.h"
#include "store/schema.h"

namespace qor::desktop {
namespace {

// Builds a catalogue of one article and one material whose key is derived from the article's id:
// "FROM-FILE" also gives "m-FROM-FILE". The opening test can thus follow an article and its
// material through the merge separately.
model::Catalog storedArticle(const std::string& id)
{
    model::Catalog catalog;
    catalog.skus[id].id = id;
    catalog.skus[id].name = "Плитка из файла";
    catalog.materials["m-" + id].id = "m-" + id;
    return catalog;
}

// The document version of an untouched session is 1, as the refused templates in the next test
// show, so a 2 here means that creating a project steps it once and not once per field it fills.
TEST(SessionLifecycle, ANewProjectGetsItsNameIdAndHeightAndFreshVersions)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.savedTime = "10:00";
    session.newProject("", 3000);
    EXPECT_TRUE(session.projectOpen);
    EXPECT_EQ(session.project.name, "Новый проект");
    EXPECT_TRUE(isUuidShaped(session.project.id));
    EXPECT_EQ(session.project.floorPlan.height, 3000);
    EXPECT_EQ(session.project.floorPlan.joinTolerance, 1.0);
    EXPECT_EQ(session.project.schemaVersion, "2.0.0");
    EXPECT_EQ(session.project.currency, "RUB");
    EXPECT_EQ(session.project.lighting, model::SceneLighting{});
    EXPECT_EQ(session.project.deal.validDays, 14);
    EXPECT_EQ(session.documentVersion, 2u);
    EXPECT_EQ(session.catalogVersion, 2u);
    EXPECT_EQ(session.offerShotsVersion, 2u);
    EXPECT_EQ(session.savedTime, "");  // an earlier project's save time says nothing of this one
    EXPECT_FALSE(session.dirty);
    EXPECT_EQ(session.filePath, "");
    // The snapshot has to carry the catalogue's current version. One left from before the step to
    // 2 would describe the earlier catalogue.
    ASSERT_TRUE(session.snapshot);
    EXPECT_EQ(session.snapshotVersion, session.catalogVersion);

    // The second call replaces the project inside the same session, so the first id must be copied
    // out before it can be compared.
    const std::string firstId = session.project.id;
    session.newProject("Второй", 2700);
    EXPECT_EQ(session.project.name, "Второй");
    EXPECT_NE(session.project.id, firstId);
}

// Each refusal has to leave the session as if the call had not been made: no open project and the
// document version still at 1. The accepted cases show how lenient the parser is with blanks and
// keys it does not use.
TEST(SessionLifecycle, TemplateSizesAreCheckedAndNameTheFaultyParameter)
{
    // One set of typed sizes with its expected outcome. The error is compared as a prefix, and
    // "bad" is the key of the size to blame.
    struct Case {
        std::map<std::string, std::string> sizes;
        std::string error;  ///< empty: accepted
        std::string bad;
    };
    // The limits are probed from both sides: 0 and 100001 fail, 100000 passes. "2 м +" is an
    // unfinished sum, so only the start of its message is fixed. Blank sizes are accepted, and so
    // are "unknown" and an H of 0.5, although 0.5 is below the lower limit of 1. "1 м + 20 см"
    // shows that sums with mixed units are understood.
    const std::vector<Case> cases = {
        {{{"W", "0"}}, "Ширина: длина вне диапазона 1…100 000 мм", "W"},
        {{{"D", "100001"}}, "Глубина: длина вне диапазона 1…100 000 мм", "D"},
        {{{"W", "-5"}}, "Ширина: длина вне диапазона 1…100 000 мм", "W"},
        {{{"W", "2 м +"}}, "Ширина: ", "W"},
        {{{"W", "100000"}, {"D", " \t"}, {"H", "0.5"}}, "", ""},
        {{{"W", "1 м + 20 см"}, {"D", ""}, {"unknown", "x"}}, "", ""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Session session{testSessionConfig(folder)};
        std::string error;
        // Starts with a leftover value, so that the later comparison proves the call wrote the
        // parameter's key itself.
        std::string bad = "previous";
        const bool made = session.newProjectFromTemplate("rect", c.sizes, "", error, &bad);
        if (!c.error.empty()) {
            EXPECT_FALSE(made);
            EXPECT_TRUE(error.starts_with(c.error)) << error;
            // For the unfinished sum the message must be longer than its prefix "Ширина: ", which
            // means that a reason follows the label. The other cases only need a text that is not
            // empty.
            EXPECT_GT(error.size(), c.error == "Ширина: " ? c.error.size() : 0u);
            EXPECT_EQ(bad, c.bad);
            EXPECT_FALSE(session.projectOpen);
            EXPECT_EQ(session.documentVersion, 1u);
            continue;
        }
        // Has to stop the test on failure, because the checks below index rooms[0].
        ASSERT_TRUE(made) << error;
        ASSERT_EQ(session.project.rooms.size(), 1u);
        EXPECT_EQ(session.project.name, "Новый проект — Прямоугольник");
        EXPECT_EQ(session.project.rooms[0].name, "Прямоугольник");
        EXPECT_TRUE(isUuidShaped(session.project.rooms[0].id));
    }

    TempFolder folder;
    Session session{testSessionConfig(folder)};
    std::string error;
    std::string bad = "previous";
    EXPECT_FALSE(session.newProjectFromTemplate("нет", {}, "", error, &bad));
    EXPECT_EQ(error, "Нет шаблона «нет»");
    // Sizes each within range that the template itself refuses: its message, no parameter named.
    EXPECT_FALSE(session.newProjectFromTemplate("bevel_two", {{"W", "1000"}, {"bevel", "600"}}, "", error, &bad));
    EXPECT_EQ(error, "Срезы углов не помещаются в размеры помещения");
    // The string held "previous" at first, so the empty value shows that a refusal without a
    // culprit clears it. A caller would otherwise mark a field that has nothing to do with the
    // error.
    EXPECT_EQ(bad, "");
    EXPECT_FALSE(session.projectOpen);
    // The last argument may be null when the caller does not want the faulty parameter. A name
    // that is given replaces the one composed from the template's title.
    ASSERT_TRUE(session.newProjectFromTemplate("rect", {{"W", "4000"}}, "Дача", error, nullptr));
    EXPECT_EQ(session.project.name, "Дача");
}

TEST(SessionLifecycle, OpeningAFileBringsItsArticlesNoticesAndFile)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    // The base article is left without a name on purpose. The file below stores the same id with a
    // name, so the name found after opening tells which of the two won.
    session.baseCatalog.skus["BASE"].id = "BASE";
    model::Project saved = projectWithRoom("p1", "Сохранённый", "Ванная");
    saved.rooms[0].finishes["floor"].material = "m-FROM-FILE";
    saved.floorPlan.walls.push_back(model::Wall{});
    saved.floorPlan.walls[0].id = "w";
    saved.floorPlan.walls[0].height = 3000;  // taller than the storey
    const std::string path = folder.file("один.qor");
    model::Catalog stored = storedArticle("FROM-FILE");
    stored.skus["BASE"].id = "BASE";
    stored.skus["BASE"].name = "старое имя из файла";
    writeProjectFile(path, saved, stored);
    // One change recorded after the save: the crash notice, and the saved state is what opens.
    runSqlOn(path, "INSERT INTO command_log(id, type, name, payload, ts, user_id) "
                   "VALUES('x', 'room.remove', 'правка', '{}', 0, '')");

    // Filled beforehand to show that openFile replaces the list: the old entry must be gone, not
    // followed by the new notice.
    std::vector<std::string> notices = {"старое"};
    std::string error;
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    EXPECT_EQ(notices, std::vector<std::string>{
                           "В файле есть изменения после последнего сохранения (сбой) — открыта сохранённая версия"});
    EXPECT_EQ(session.project.name, "Сохранённый");
    EXPECT_EQ(session.project.rooms.size(), 1u);
    EXPECT_EQ(session.filePath, path);
    // The plan takes its height from the wall of 3000 set above.
    EXPECT_EQ(session.project.floorPlan.height, 3000);  // plan heights normalised on the way in
    ASSERT_TRUE(model::findSku(session.catalog, "FROM-FILE"));
    EXPECT_TRUE(session.projectCatalog.skus.contains("FROM-FILE"));
    EXPECT_FALSE(session.projectCatalog.skus.contains("BASE"));  // the base catalogue's article stays
    // An empty name means that the base article won over the one stored under the same id in the
    // file.
    EXPECT_EQ(model::findSku(session.catalog, "BASE")->name, "");
    EXPECT_TRUE(session.catalog.materials.contains("m-FROM-FILE"));
    EXPECT_TRUE(session.projectMaterials.contains("m-FROM-FILE"));
    // Compared by value: the snapshot must already include what the file brought, not just the
    // base articles.
    EXPECT_EQ(*session.snapshot, session.catalog);

    // Another project without the article: it leaves the catalogue again.
    const std::string other = folder.file("два.qor");
    writeProjectFile(other, projectWithRoom("p2", "Другой", "Кухня"));
    // The list still holds the crash notice of the first file, so finding it empty afterwards
    // shows again that it is reset on each opening.
    ASSERT_TRUE(session.openFile(other, notices, error)) << error;
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(model::findSku(session.catalog, "FROM-FILE"));
    EXPECT_FALSE(session.catalog.materials.contains("m-FROM-FILE"));
    EXPECT_TRUE(session.projectMaterials.empty());
    EXPECT_TRUE(model::findSku(session.catalog, "BASE"));
}

TEST(SessionLifecycle, AReadOnlyFileOpensWithoutAFileToSaveInto)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string path = folder.file("новее.qor");
    writeProjectFile(path, projectWithRoom("p", "Из будущего", "Ванная"));
    // Stamps the file with a schema version one above the current one, which is how a file of a
    // newer program looks to this one.
    runSqlOn(path, "PRAGMA user_version = " + std::to_string(store::kSchemaVersion + 1));
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    // With no path kept, saving has no target in the protected file. The reason must be remembered
    // apart from the path, since the save calls below still name the file.
    EXPECT_EQ(session.filePath, "");
    EXPECT_EQ(session.project.name, "Из будущего");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("открыт только для чтения"), std::string::npos);  // the file's own note first
    EXPECT_EQ(notices[1], "Файл из более новой версии программы — изменения сохраняйте в новый файл");
    // Saving into it is refused with the reason: the file can only be read, not that there is none.
    const std::string readOnly = "Файл «" + path +
                                 "» доступен только для чтения — изменения нельзя будет сохранить в него, используйте "
                                 "«Сохранить как»";
    EXPECT_FALSE(session.saveToCurrentFile(error));
    EXPECT_EQ(error, readOnly);
    EXPECT_FALSE(session.startSaveToFile(error));
    EXPECT_EQ(error, readOnly);

    // A full copy taken before two openings that fail, one on a missing path and one on 2000 bytes
    // of text that are no database. Comparing the whole project afterwards shows that a failed
    // opening does not replace part of it.
    const model::Project before = session.project;
    EXPECT_FALSE(session.openFile(folder.file("нет.qor"), notices, error));
    EXPECT_NE(error.find("не найден"), std::string::npos) << error;
    folder.write("текст.qor", std::string(2000, 'x'));
    EXPECT_FALSE(session.openFile(folder.file("текст.qor"), notices, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(session.project, before);

    // A write-protected file of this version is no file of a newer program.
    runUnprivileged("SessionLifecycle.DISABLED_AWriteProtectedFileOpensReadOnly");
}

// A project file that may only be read opens with a notice that names it, and saving into it is
// refused by its name, in the foreground and in the background.
void expectOpensReadOnlyByName(const TempFolder& folder, const std::string& path)
{
    Session session{testSessionConfig(folder)};
    const std::string readOnly = "Файл «" + path +
                                 "» доступен только для чтения — изменения нельзя будет сохранить в него, используйте "
                                 "«Сохранить как»";
    std::vector<std::string> notices;
    std::string error;
    // A failed ASSERT leaves only this helper, not the test that called it. Nothing after the call
    // may therefore rely on the opening having worked.
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    // The whole list is compared, so exactly one notice is allowed. A file of a newer version
    // gives two, and its second text must not appear here.
    EXPECT_EQ(notices, std::vector<std::string>{readOnly});
    EXPECT_FALSE(session.saveToCurrentFile(error));
    EXPECT_EQ(error, readOnly);
    EXPECT_FALSE(session.startSaveToFile(error));
    EXPECT_EQ(error, readOnly);
}

// Run in an unprivileged child, where write protection holds for root too.
TEST(SessionLifecycle, DISABLED_AWriteProtectedFileOpensReadOnly)
{
    // GoogleTest skips names that begin with DISABLED_ unless told otherwise. Should the test be
    // forced on in an ordinary process, it stops here, since permission bits do not hold back
    // root.
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of SessionLifecycle.AReadOnlyFileOpensWithoutAFileToSaveInto";
    TempFolder folder;
    const std::string kept = folder.file("защищён.qor");
    writeProjectFile(kept, projectWithRoom("q", "Защищённый", "Ванная"));
    // Comes after the write, because the same process has to create the file before it gives up
    // its own write permission.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    expectOpensReadOnlyByName(folder, kept);
}

TEST(SessionLifecycle, AFileOnAReadOnlyDiskOpensReadOnly)
{
    // The inner test mounts a file system, so it gets a process whose mounts are its own. Its full
    // name is passed because a normal run skips disabled tests.
    runWithOwnMounts("SessionLifecycle.DISABLED_AFileOnAReadOnlyDiskOpensReadOnlyInside");
}

// Run in a child with a mount namespace of its own: a small disk is mounted, the file written on it,
// and the disk made read-only, which refuses root too.
TEST(SessionLifecycle, DISABLED_AFileOnAReadOnlyDiskOpensReadOnlyInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of SessionLifecycle.AFileOnAReadOnlyDiskOpensReadOnly";
    TempFolder folder;
    const std::string disk = folder.file("диск");
    std::filesystem::create_directory(disk);
    // The folder has to exist as a mount point first. The mount then covers it, so the file
    // written next lies on the small disk and not in the temporary folder beneath.
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m"), 0) << std::strerror(errno);
    const std::string kept = disk + "/на диске.qor";
    writeProjectFile(kept, projectWithRoom("q", "На диске", "Ванная"));
    // A remount sets the flags anew, so MS_NOSUID and MS_NODEV are repeated to keep them. It must
    // follow the write, as the disk takes no new file from here on.
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr), 0)
        << std::strerror(errno);
    // The helper's session is destroyed when it returns, so no session is left when the disk is
    // detached, and that happens before the temporary folder goes out of scope.
    expectOpensReadOnlyByName(folder, kept);
    ::umount2(disk.c_str(), MNT_DETACH);
}

TEST(SessionLifecycle, ClosingEndsTheProjectAndEditsAreRefusedAfterwards)
{
    TempFolder folder;
    // The second argument turns recovery on. Without it the missing session.json below would prove
    // little about closing.
    Session session{testSessionConfig(folder, true)};
    session.closeProject();  // nothing open: nothing changes, no state written
    EXPECT_EQ(session.documentVersion, 1u);
    EXPECT_FALSE(std::filesystem::exists(userPath(session, "session.json")));

    session.newProject("Проект", 2700);
    ASSERT_FALSE(addRoom(session, "Ванная").empty());
    // Both caches are filled by hand, so that finding them empty later shows that closing cleared
    // them and not that they were never used.
    session.surfaceCache["room"].stamp = 1;
    session.estimateCache = Session::EstimateCache{};
    // Read after the room was added, so the difference of 1 below belongs to closing alone.
    const std::uint64_t version = session.documentVersion;
    session.closeProject();
    EXPECT_FALSE(session.projectOpen);
    EXPECT_EQ(session.project, model::Project{});
    EXPECT_FALSE(session.history->canUndo());
    // The history object outlives the project, but its callback must be unset, or a later change
    // in it would reach into a project that is gone.
    EXPECT_FALSE(session.history->onChange);
    EXPECT_EQ(session.filePath, "");
    EXPECT_FALSE(session.dirty);
    EXPECT_EQ(session.documentVersion, version + 1);
    EXPECT_TRUE(session.surfaceCache.empty());
    EXPECT_FALSE(session.estimateCache);
    // A tool call without a project comes back as an error result with a message, while undo just
    // reports false.
    EXPECT_EQ(session.runTool("room.add", {{"name", "Кухня"}}, "").error.message, "Проект не открыт");
    EXPECT_FALSE(session.undo());
}

}  // namespace
}  // namespace qor::desktop
