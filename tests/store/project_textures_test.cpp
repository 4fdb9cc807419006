/*
 * Checks the texture rows of a project file against real SQLite files and real texture files in a
 * temporary folder. The fixture creates a project and writes bytes under names made from their
 * SHA-256; the resulting sources go to writeTextures, and the table is read back through
 * readTextures or storedTextureIds. The list handed to writeTextures is the whole set wanted, so a
 * stored row whose digest is not in it goes away. The failure cases use a path with no file and a
 * second connection that holds the lock.
 */
#include "store/project_textures.h"

#include <sqlite3.h>

#include "base/content_files.h"
#include "sample_project.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::store::testing {
namespace {

/// A project file and texture files on disk, each named after its content's digest.
struct TextureFiles {
    TempFolder folder;
    // Members are initialised in declaration order, so folder has to stay above path, which is
    // built from it.
    std::string path = folder.file("p.qor");

    TextureFiles()
    {
        std::string error;
        EXPECT_TRUE(createProjectFile(path, sampleProject(), {}, error)) << error;
    }
    // The digest is taken from the content at this moment. A test that rewrites the file or
    // redirects the path afterwards gets a source whose digest no longer fits what is on disk.
    TextureSource source(const std::string& content)
    {
        const std::string sha = sha256Hex(content);
        const std::string file = "textures/" + sha + ".png";
        folder.write("content/" + file, content);
        return {file, sha, folder.file("content/" + file)};
    }
    int rows() const
    {
        std::string error;
        return static_cast<int>(readTextures(path, error).size());
    }
};

TEST(ProjectTextures, UsedArticlesComeFromFinishesRegionsAndInsets)
{
    model::Project project = sampleProject();
    // The sample rooms have no finish on wall:0, so this adds a new surface. Its empty slot comes
    // back as an empty id, and T1 to T3, used in both rooms, appear once.
    project.rooms[0].finishes["wall:0"].skuSlots = {"W", ""};
    EXPECT_EQ(usedSkuIds(project), (std::set<std::string>{"", "T1", "T2", "T3", "W"}));
    EXPECT_TRUE(usedSkuIds({}).empty());
}

TEST(ProjectTextures, EmbedsNewTexturesKeepsStoredOnesAndDropsUnusedOnes)
{
    TextureFiles files;
    std::string error;
    EXPECT_TRUE(storedTextureIds(files.path).empty());
    ASSERT_TRUE(writeTextures(files.path, {}, error)) << error;  // creates the table, empty
    EXPECT_EQ(files.rows(), 0);

    const TextureSource a = files.source("albedo bytes");
    const TextureSource b = files.source("normal bytes");
    TextureSource changed = files.source("original");
    files.folder.write("content/" + changed.file, "edited since");
    TextureSource missing = files.source("gone");
    missing.path = files.folder.file("nowhere.png");
    // Three of the five sources cannot be stored: one file's bytes no longer match its digest, one
    // path leads nowhere and one path is empty. The call still succeeds and leaves those out.
    ASSERT_TRUE(writeTextures(files.path, {a, b, changed, missing, TextureSource{"x.png", "ab", ""}}, error)) << error;
    EXPECT_EQ(storedTextureIds(files.path), (std::set<std::string>{a.sha256, b.sha256}));
    const auto rows = readTextures(files.path, error);
    ASSERT_EQ(rows.size(), 2u);
    for (const TextureRow& row : rows) EXPECT_EQ(sha256Hex(row.data), row.sha256);

    // Stored digests are not read again: a file gone from disk keeps its row while still used.
    std::filesystem::remove(a.path);
    const TextureSource c = files.source("roughness bytes");
    // Leaving b out of the list is what drops its row.
    ASSERT_TRUE(writeTextures(files.path, {a, c}, error)) << error;
    EXPECT_EQ(storedTextureIds(files.path), (std::set<std::string>{a.sha256, c.sha256}));
}

TEST(ProjectTextures, FailuresAndTheLibraryNames)
{
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(readTextures(folder.file("missing.qor"), error).empty());
    EXPECT_EQ(error, "Текстуры в файле проекта: файл не открылся");
    error.clear();
    EXPECT_FALSE(syncTextures(folder.file("missing.qor"), {}, {}, error));
    EXPECT_EQ(error, "Текстуры в файле проекта: файл не открылся");

    TextureFiles files;
    // The earlier message has to be cleared, or the check below could not tell that reading a
    // project without stored textures sets no error.
    error.clear();
    EXPECT_TRUE(readTextures(files.path, error).empty());
    EXPECT_EQ(error, "");
    // Another connection holding the write lock makes the sync fail and change nothing.
    const TextureSource a = files.source("a");
    ASSERT_TRUE(writeTextures(files.path, {a}, error)) << error;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(files.path.c_str(), &other), SQLITE_OK);
    ASSERT_TRUE(execSql(other, "BEGIN IMMEDIATE", error));
    EXPECT_FALSE(writeTextures(files.path, {}, error));
    EXPECT_TRUE(error.starts_with("Текстуры в файле проекта: ")) << error;
    // Closing ends the open transaction and frees the lock. The row of a is still there, though
    // the refused empty list would have removed it.
    sqlite3_close(other);
    EXPECT_EQ(files.rows(), 1);

    const std::string sha(64, 'a');
    const struct {
        std::string file;
        bool library;
    } names[] = {
        {"textures/" + sha + ".png", true},   {"textures/" + sha + ".jpg", true},
        {"textures/" + sha + ".jpeg", true},  {"textures/" + sha + ".PNG", false},
        {"textures/" + sha + ".webp", false}, {"textures/" + sha + "png", false},
        {"other/" + sha + ".png", false},     {"textures/" + sha + ".png.png", false},
    };
    for (const auto& name : names) EXPECT_EQ(isLibraryTextureName({sha, name.file, ""}), name.library) << name.file;
    // The name agrees with its digest here, but a digest of three characters is refused all the
    // same.
    EXPECT_FALSE(isLibraryTextureName({"abc", "textures/abc.png", ""}));
}

}  // namespace
}  // namespace qor::store::testing
