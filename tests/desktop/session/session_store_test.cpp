/*
 * These tests follow a project's articles and textures between the session, the content folders
 * and a project file. Three of them share a fixture whose single picture is used by two articles.
 * The longest one collects the textures, creates the file, embeds them, and then exports them
 * through sessions over another folder. The last test covers the catalogue snapshot and the saved
 * state.
 */
#include <filesystem>

#include "base/content_files.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "store/project_file.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

model::Sku textured(const std::string& id, const std::string& sha, const std::string& file)
{
    model::Sku sku;
    sku.id = id;
    model::SkuFace face;
    // The path comes before the hash here, the reverse of the parameter order; both are strings,
    // so a swap would still compile.
    face.albedo = {file, sha, {}, {}};
    face.normal = face.albedo;  // the same picture twice is embedded once
    sku.faces = {face};
    return sku;
}

/// A session with one room whose floor uses T1 (grout G) and a wall using T2, content on disk.
struct SessionWithContent {
    // Member order matters: the session is configured from the folder, and sha and file are each
    // computed from the member before.
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    std::string content = "png bytes";
    std::string sha = sha256Hex(content);
    std::string file = "textures/" + sha + ".png";

    SessionWithContent()
    {
        model::Project project;
        project.id = "p";
        model::Room room = model::rectRoom("Ванная", 2000, 1500, 2700);
        room.finishes["floor"].skuSlots = {"T1"};
        // T2 is named only by this region, not by the wall's own slots, so a walk that skips
        // regions would miss it.
        room.finishes["wall:0"].regions.push_back({});
        room.finishes["wall:0"].regions[0].skuSlots = {"T2"};
        project.rooms = {room};
        session.project = project;
        session.projectOpen = true;
        session.catalog.skus["T1"] = textured("T1", sha, file);
        session.catalog.skus["T1"].groutSku = "G";
        session.catalog.skus["G"].id = "G";
        session.catalog.skus["T2"] = textured("T2", sha, file);
        // No finish names this article, so it must stay out of the recovery catalogue.
        session.catalog.skus["T-other"].id = "T-other";
        session.catalog.materials["m"].id = "m";
        // Held by the project's own catalogue and named by no finish, yet expected to be kept.
        session.projectCatalog.skus["T-file"].id = "T-file";
        folder.write("data/materials/" + file, content);
    }
};

TEST(SessionStore, RecoveryCatalogueHoldsWhatTheProjectNames)
{
    SessionWithContent s;
    const model::Catalog catalog = s.session.collectProjectStrings();
    std::vector<std::string> ids;
    for (const auto& [id, sku] : catalog.skus) ids.push_back(id);
    // T1 brings in G through its grout. The ids are in byte order: '-' sorts before '1', so T-file
    // precedes T1.
    EXPECT_EQ(ids, (std::vector<std::string>{"G", "T-file", "T1", "T2"}));
    EXPECT_EQ(catalog.materials.size(), 1u);
    EXPECT_TRUE(catalog.assets.empty());
}

TEST(SessionStore, ContentPathsStayInsideTheContentFolders)
{
    SessionWithContent s;
    EXPECT_EQ(s.session.resolveContentPath(s.file), s.folder.file("data/materials/" + s.file));
    // In turn: empty, climbing out with "..", absolute, and well formed but absent from disk. Each
    // gives an empty result.
    for (const std::string& bad : std::vector<std::string>{"", "../content/" + s.file, "/etc/passwd", "textures/missing.png"})
        EXPECT_EQ(s.session.resolveContentPath(bad), "") << bad;
}

TEST(SessionStore, TexturesGoIntoTheFileAndBackIntoTheLibrary)
{
    SessionWithContent s;
    const auto sources = s.session.collectTextures();
    // Two articles with two maps each make four references, but all carry one hash, so one source
    // remains.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].path, s.folder.file("data/materials/" + s.file));

    const std::string path = s.folder.file("p.qor");
    std::string error;
    ASSERT_TRUE(store::createProjectFile(path, s.session.project, s.session.collectProjectStrings(), error)) << error;
    ASSERT_TRUE(s.session.embedTextures(path, error)) << error;

    // On another computer the content is missing: the texture goes into the own library, once.
    TempFolder otherFolder;
    Session other{testSessionConfig(otherFolder)};
    std::vector<std::string> notes;
    EXPECT_EQ(other.exportProjectTextures(path, notes), 1);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(TempFolder::read(otherFolder.file("user/library/" + s.file)), s.content);
    EXPECT_EQ(other.exportProjectTextures(path, notes), 0);

    // A row whose data no longer hashes to its name is reported and not written.
    std::filesystem::remove_all(other.libraryDir);
    // The row keeps the hash of "png bytes" over other data. The library was removed first, so the
    // zero below cannot come from a copy already exported.
    ASSERT_TRUE(store::syncTextures(path, {}, {{s.sha, s.file, "tampered"}}, error)) << error;
    Session third{testSessionConfig(otherFolder)};
    EXPECT_EQ(third.exportProjectTextures(path, notes), 0);
    EXPECT_EQ(notes, std::vector<std::string>{"Текстура в файле проекта повреждена: " + s.file});
    EXPECT_FALSE(std::filesystem::exists(third.libraryDir));

    // Emptied so that the exact comparison below sees only the note about the file that did not
    // open.
    notes.clear();
    EXPECT_EQ(third.exportProjectTextures(s.folder.file("missing.qor"), notes), 0);
    EXPECT_EQ(notes, std::vector<std::string>{"Текстуры в файле проекта: файл не открылся"});
}

TEST(SessionStore, SnapshotFollowsTheCatalogueVersionAndMarkSavedClearsTheFlag)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const auto first = session.catalogSnapshot();
    EXPECT_EQ(session.catalogSnapshot(), first);
    session.catalog.skus["T"].id = "T";
    // The snapshot is renewed by version, so a change to the catalogue has to be paired with this
    // step.
    ++session.catalogVersion;
    const auto second = session.catalogSnapshot();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->skus.size(), 1u);
    session.dirty = true;
    session.markSaved("/x/p.qor");
    EXPECT_EQ(session.filePath, "/x/p.qor");
    EXPECT_FALSE(session.dirty);
    EXPECT_EQ(session.savedTime.size(), 5u);
}

}  // namespace
}  // namespace qor::desktop
