/*
 * Saves sample projects to real files in a temporary folder, then checks the result from three
 * sides. The project is loaded back and compared with the original, the tables are queried through
 * the connection that wrote them, and the sqlite3 command-line program reads the closed file.
 * SavedFile creates the file and keeps that connection open, so a test can also change rows by
 * hand between a save and the next save or load. The expected counts, ids and texts come from the
 * shared sample project and catalogue, so a change to either must be matched here.
 */
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "base/json_io.h"
#include "model/catalog.h"
#include "sample_project.h"
#include "store/project_file.h"
#include "store/schema.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::store::testing {
namespace {

/// A file written by createProjectFile from the project and catalogue, kept open.
struct SavedFile {
    // Members are built in this order and destroyed in reverse: path needs the folder, and the
    // connection closes before the folder object goes away.
    TempFolder folder;
    std::string path = folder.file("p.qor");
    std::unique_ptr<ProjectFile> file;

    // Leaving out the catalogue means the sample one, while passing {} means an empty one.
    // ASSERT_TRUE cannot be used in a constructor because it returns from the function, so a
    // failed creation is only reported and file stays null.
    explicit SavedFile(const model::Project& project, const model::Catalog& catalog = sampleCatalog())
    {
        std::string error;
        file = createProjectFile(path, project, catalog, error);
        EXPECT_TRUE(file) << error;
    }
    // Needs an open file: after file.reset() neither this nor count and text, which go through it,
    // may be called.
    sqlite3* db() const { return file->db.get(); }
    int count(const std::string& sql) const { return queryInt(db(), sql); }
    std::string text(const std::string& sql) const
    {
        // Reads the first column of the first row only. A query without rows gives the fallback
        // string, which looks the same as a row holding that text.
        Statement query(db(), sql);
        return query.step() ? query.columnText(0) : "";
    }
};

/// What the sqlite3 program answers to the SQL on the file; nullopt when it cannot be run.
std::optional<std::string> cliAnswer(const std::string& path, const std::string& sql)
{
    // The shell sees the path in single quotes and the SQL in double quotes, so the SQL may use
    // single quotes but no double quotes. Error output is merged into the answer, so a warning
    // from the program also makes a comparison fail.
    const std::string command = "sqlite3 -readonly '" + path + "' \"" + sql + "\" 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // popen succeeds as soon as the shell starts, so a missing program shows up only here, as a
    // non-zero exit status. A failing query can take the same path.
    return ::pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

TEST(ProjectSave, LoadGivesBackTheSavedProjectWithItsArticlesAndUsedMaterials)
{
    const model::Project project = sampleProject();
    SavedFile saved(project);
    model::Project loaded;
    model::Catalog catalog;
    std::string error;
    ASSERT_TRUE(saved.file->load(loaded, catalog, error)) << error;
    EXPECT_EQ(model::writeProjectJson(loaded).dump(), model::writeProjectJson(project).dump());
    EXPECT_EQ(loaded, project);
    EXPECT_EQ(loaded.floorPlan.voids, project.floorPlan.voids);
    EXPECT_EQ(catalog.skus, sampleCatalog().skus);
    ASSERT_EQ(catalog.materials.size(), 2u);
    EXPECT_TRUE(catalog.materials.contains("m-oak") && catalog.materials.contains("m-paint"));

    // A plan with nothing but voids keeps them too, and a project without variants comes back without.
    model::Project onlyVoids;
    onlyVoids.id = "p-2";
    onlyVoids.floorPlan.voids = project.floorPlan.voids;
    SavedFile second(onlyVoids, {});
    // loaded and catalog still hold the first project, so the checks below also prove that load
    // replaces old contents instead of adding to them.
    ASSERT_TRUE(second.file->load(loaded, catalog, error)) << error;
    EXPECT_EQ(loaded, onlyVoids);
    EXPECT_TRUE(catalog.skus.empty() && catalog.materials.empty());
}

TEST(ProjectSave, RowsHoldTheirColumnsAndJsonWithoutTheNestedLists)
{
    SavedFile saved(sampleProject());
    const std::pair<const char*, int> counts[] = {
        {"project", 1}, {"room", 2},         {"opening", 4},    {"solid", 2},   {"layout", 4},
        {"region", 4},  {"inset", 2},        {"plan_element", 4}, {"annotation", 2}, {"sku", 4},
    };
    for (const auto& [table, expected] : counts)
        EXPECT_EQ(saved.count(std::string("SELECT count(*) FROM ") + table), expected) << table;
    // The pattern includes the quotes around the key, so a plain word inside some value does not
    // match.
    EXPECT_EQ(saved.count("SELECT count(*) FROM room WHERE props LIKE '%\"openings\"%' OR props LIKE '%\"finishes\"%' "
                          "OR props LIKE '%\"solids\"%'"),
              0);
    EXPECT_EQ(saved.count("SELECT count(*) FROM layout WHERE props LIKE '%\"regions\"%' OR props LIKE '%\"insets\"%'"), 0);
    EXPECT_EQ(saved.text("SELECT group_concat(type || ord, ',') FROM room"), "bath0,wc1");
    EXPECT_EQ(saved.text("SELECT group_concat(kind || ord, ',') FROM opening WHERE room_id = 'r-bath'"), "door0,window1");
    // Each piece is kind, ord and id run together: wall0w-1 is a wall with ord 0 and id w-1. The
    // ord restarts for each kind, hence wall0, wall1, then column0 and opening0.
    EXPECT_EQ(saved.text("SELECT group_concat(kind || ord || id, ',') FROM plan_element"), "wall0w-1,wall1w-2,column0c-1,"
                                                                                           "opening0po-1");
    EXPECT_EQ(saved.text("SELECT group_concat(pattern_id || ord, ',') FROM region WHERE room_id = 'r-wc'"),
              "herringbone0,herringbone1");
    EXPECT_EQ(saved.text("SELECT kind || view FROM annotation WHERE ord = 1"), "linearplan:r-bath");
    EXPECT_EQ(saved.text("SELECT kind FROM inset"), "decor");
    EXPECT_NE(saved.text("SELECT props FROM room WHERE ord = 0").find("\"name\":\"Ванная\""), std::string::npos);

    nlohmann::json props;
    std::string error;
    ASSERT_TRUE(model::parseJsonText(saved.text("SELECT props FROM project"), props, error)) << error;
    EXPECT_EQ(props["materials"].size(), 2u);  // used twice, listed once; the missing one is skipped
    EXPECT_EQ(props["floorPlan"]["voids"].size(), 1u);
    // Walls have their own rows in plan_element, while voids stay in the project's JSON.
    EXPECT_FALSE(props["floorPlan"].contains("walls"));
    for (const char* key : {"lighting", "deal", "variants", "activeVariant"}) EXPECT_TRUE(props.contains(key)) << key;
    EXPECT_FALSE(props.contains("rooms") || props.contains("annotations") || props.contains("patterns"));
}

TEST(ProjectSave, AnEmptyProjectWritesOneProjectRowWithTheDefaultsLeftOut)
{
    model::Project project;
    project.id = "p";
    SavedFile saved(project);
    EXPECT_EQ(saved.count("SELECT count(*) FROM project"), 1);
    EXPECT_EQ(saved.count("SELECT count(*) FROM room") + saved.count("SELECT count(*) FROM plan_element"), 0);
    // Compares the whole text, so a new field that is written even at its default value breaks
    // this check. Keys appear in alphabetical order.
    EXPECT_EQ(saved.text("SELECT props FROM project"),
              R"({"client":{"address":"","email":"","manager":"","name":"","objectName":"","phone":""},)"
              R"("currency":"RUB","schemaVersion":"2.0.0"})");
}

TEST(ProjectSave, TheStampKeepsOrRewritesTheArticles)
{
    SavedFile saved(sampleProject());
    std::string error;
    model::Catalog catalog = sampleCatalog();
    ASSERT_TRUE(saved.file->save(sampleProject(), catalog, error, "7:1")) << error;
    EXPECT_EQ(saved.text("SELECT value FROM meta WHERE key = 'skuStamp'"), "7:1");
    // A row the catalogue does not have shows whether the second save rewrote the articles.
    ASSERT_TRUE(execSql(saved.db(), "INSERT INTO sku VALUES('marker', '{}')", error));
    catalog.skus.erase("T1");
    ASSERT_TRUE(saved.file->save(sampleProject(), catalog, error, "7:1")) << error;
    // Four sample articles plus the marker. With the stamp unchanged the table is left alone, even
    // though the catalogue passed in no longer has T1.
    EXPECT_EQ(saved.count("SELECT count(*) FROM sku"), 5);
    for (const std::string stamp : {"7:2", ""}) {
        // On the first pass the marker is still there from above, and the rewrite then removes it;
        // OR REPLACE works in both cases.
        ASSERT_TRUE(execSql(saved.db(), "INSERT OR REPLACE INTO sku VALUES('marker', '{}')", error));
        ASSERT_TRUE(saved.file->save(sampleProject(), catalog, error, stamp)) << error;
        // The four sample articles without T1; the marker is gone too.
        EXPECT_EQ(saved.count("SELECT count(*) FROM sku"), 3) << stamp;
        EXPECT_EQ(saved.text("SELECT value FROM meta WHERE key = 'skuStamp'"), stamp);
    }
}

TEST(ProjectSave, AFailingInsertRollsEverythingBack)
{
    SavedFile saved(sampleProject());
    std::string error;
    ASSERT_TRUE(saved.file->appendLog({{0, "e1", "room.remove", "Удалить", "{\"id\":\"x\"}", 5, ""}}, error));
    const std::string updated = saved.text("SELECT value FROM meta WHERE key = 'updatedAt'");
    model::Project twins = sampleProject();
    twins.name = "Другое имя";
    // Two rooms with one id make the insert fail on its key. The new name and the empty catalogue
    // would show up in the checks below if any part of this save survived.
    twins.rooms[1].id = twins.rooms[0].id;
    EXPECT_FALSE(saved.file->save(twins, {}, error, ""));
    // The text after the opening quote is left unchecked.
    EXPECT_TRUE(error.starts_with("Ошибка записи проекта: запись с таким ключом уже есть — «")) << error;
    EXPECT_EQ(saved.count("SELECT count(*) FROM command_log"), 1);
    EXPECT_EQ(saved.count("SELECT count(*) FROM room"), 2);
    EXPECT_EQ(saved.count("SELECT count(*) FROM sku"), 4);
    EXPECT_EQ(saved.text("SELECT name FROM project"), "Квартира на Лесной");
    EXPECT_EQ(saved.text("SELECT value FROM meta WHERE key = 'updatedAt'"), updated);
    // A successful save empties the journal.
    ASSERT_TRUE(saved.file->save(sampleProject(), {}, error, "")) << error;
    EXPECT_EQ(saved.count("SELECT count(*) FROM command_log"), 0);
}

TEST(ProjectLoad, OddAndDamagedRows)
{
    SavedFile saved(sampleProject());
    model::Project project;
    model::Catalog catalog;
    std::string error;
    // Regions without a layout row get a default finish; a plan row of an unknown kind is skipped.
    ASSERT_TRUE(execSql(saved.db(),
                        "DELETE FROM layout WHERE room_id = 'r-wc' AND surface_key = 'floor';"
                        "INSERT INTO plan_element VALUES('p-1', 'stair', 0, 's', '{}');",
                        error));
    ASSERT_TRUE(saved.file->load(project, catalog, error)) << error;
    // The room with ord 1 is r-wc, whose floor layout was just deleted; its two regions must still
    // be attached to the finish.
    const model::SurfaceFinish& floor = project.rooms[1].finishes.at("floor");
    EXPECT_TRUE(floor.skuSlots.empty());
    ASSERT_EQ(floor.regions.size(), 2u);
    EXPECT_EQ(floor.regions[1].id, "r-wc-region2");
    EXPECT_EQ(project.floorPlan.walls.size(), 2u);

    // Keeping 40 characters breaks the JSON off midway, so parsing this room fails.
    ASSERT_TRUE(execSql(saved.db(), "UPDATE room SET props = substr(props, 1, 40) WHERE ord = 1", error));
    EXPECT_FALSE(saved.file->load(project, catalog, error));
    EXPECT_TRUE(error.starts_with("Файл проекта повреждён: ")) << error;
    // The cut room is not restored first, yet the error expected next is the one for a missing
    // project.
    ASSERT_TRUE(execSql(saved.db(), "DELETE FROM project", error));
    EXPECT_FALSE(saved.file->load(project, catalog, error));
    EXPECT_EQ(error, "В файле нет проекта");
}

TEST(ProjectSave, TheSqliteProgramFindsTheFileSound)
{
    SavedFile saved(sampleProject());
    std::string error;
    ASSERT_TRUE(saved.file->save(sampleProject(), sampleCatalog(), error, "1:1")) << error;
    // Closes the connection before another process reads the file; the folder, and so the file,
    // stays until the test ends.
    saved.file.reset();
    const auto version = cliAnswer(saved.path, "PRAGMA user_version");
    if (!version) GTEST_SKIP() << "the sqlite3 program is not installed";
    EXPECT_EQ(*version, std::to_string(kSchemaVersion) + "\n");
    // An answer of nullopt equals no text, so a command that fails from here on fails its check
    // instead of skipping the test.
    EXPECT_EQ(cliAnswer(saved.path, "PRAGMA application_id"), "1364152883\n");
    EXPECT_EQ(cliAnswer(saved.path, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(cliAnswer(saved.path, "PRAGMA foreign_key_check"), "");
    const char* tables[] = {"project", "room", "opening", "layout", "region", "inset", "solid", "plan_element",
                            "annotation", "sku"};
    // json_valid gives NULL for a NULL props, and NOT NULL is not true, so such a row would not be
    // counted here.
    for (const char* table : tables)
        EXPECT_EQ(cliAnswer(saved.path, std::string("SELECT count(*) FROM ") + table + " WHERE NOT json_valid(props)"),
                  "0\n")
            << table;
}

}  // namespace
}  // namespace qor::store::testing
