/*
 * Checks how a project file's tables are created, upgraded and repaired, and how the thin SQLite
 * layer under them reports faults and rolls back. Every test starts on the empty database that the
 * fixture opens with foreign keys on, and brings it to the state it needs with migrateSchema, with
 * single scripts or with plain SQL. The results are read back with queryInt and missingTables. The
 * order of calls matters, since the fixture itself creates no tables.
 */
#include "store/schema.h"

#include <unistd.h>

#include "store/sqlite_db.h"
#include "store_fixture.h"

namespace qor::store::testing {
namespace {

using SchemaTest = TempDb;

// Views and indexes are not counted, but SQLite's own sqlite_sequence is.
int tableCount(sqlite3* db) { return queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type='table'"); }

TEST_F(SchemaTest, UpgradeFromVersionZeroRunsEveryScriptAndMarksTheFile)
{
    std::string error;
    ASSERT_TRUE(migrateSchema(db, 0, error)) << error;
    EXPECT_EQ(queryInt(db, "PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(queryInt(db, "PRAGMA application_id"), 1364152883);
    EXPECT_EQ(missingTables(db), "");
    // sqlite_sequence comes with the AUTOINCREMENT journal; texture is not part of the schema.
    EXPECT_EQ(tableCount(db), 14);
}

TEST_F(SchemaTest, UpgradeFromVersionThreeRunsOnlyTheLaterScripts)
{
    std::string error;
    // Running the first three scripts by hand gives the file the tables of version 3. The starting
    // version is passed to migrateSchema as an argument, so user_version need not be set here.
    for (int index = 0; index < 3; ++index) ASSERT_TRUE(execSql(db, *schemaScript(index), error)) << error;
    EXPECT_EQ(missingTables(db), "plan_element, annotation");
    // A table the first script would make, dropped here, shows that script 1 does not run again.
    ASSERT_TRUE(execSql(db, "DROP TABLE sku", error));
    ASSERT_TRUE(migrateSchema(db, 3, error)) << error;
    // The dropped table stays missing because the upgrade continues with the script at index 3,
    // while plan_element and annotation have now been made.
    EXPECT_EQ(missingTables(db), "sku");
    EXPECT_EQ(queryInt(db, "PRAGMA user_version"), kSchemaVersion);
}

TEST_F(SchemaTest, ScriptsRunTwiceAndMissingTablesAreMadeWithoutTouchingTheVersion)
{
    std::string error;
    ASSERT_TRUE(migrateSchema(db, 0, error));
    for (const std::string& script : schemaScripts()) EXPECT_TRUE(execSql(db, script, error)) << error;
    // Setting the version back to 3 makes it visible that createMissingTables repairs the tables
    // and leaves the number alone.
    ASSERT_TRUE(execSql(db, "DROP TABLE solid; DROP TABLE annotation; PRAGMA user_version = 3", error));
    EXPECT_EQ(missingTables(db), "solid, annotation");
    ASSERT_TRUE(createMissingTables(db, error)) << error;
    EXPECT_EQ(missingTables(db), "");
    EXPECT_EQ(queryInt(db, "PRAGMA user_version"), 3);
    // Valid indexes run from 0 to kSchemaVersion - 1, and an index on either side of that range
    // yields no script.
    EXPECT_FALSE(schemaScript(-1));
    EXPECT_FALSE(schemaScript(kSchemaVersion));
}

// A fault of a statement is said in Russian with the file; SQLite's English goes to the log only.
TEST_F(SchemaTest, AStatementsFaultIsSaidInRussianWithTheFile)
{
    std::string error;
    // The table carries one constraint for each kind of refusal below: a primary key, NOT NULL, a
    // length check that the nine characters of 'long text' break, and a reference to itself. The
    // reference is enforced because the fixture turns foreign keys on.
    ASSERT_TRUE(execSql(db,
                        "CREATE TABLE t(id TEXT PRIMARY KEY, v TEXT NOT NULL CHECK (length(v) < 5),"
                        " p TEXT REFERENCES t(id)); INSERT INTO t VALUES('a', 'x', NULL)",
                        error))
        << error;
    // With the limit at 1000 bytes, the blob of 5000 in the cases is too big for SQLite, so no
    // huge value is needed. The limit belongs to this connection and not to the file.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1000);
    const struct {
        const char* sql;
        const char* cause;
    } cases[] = {
        {"INSERT INTO t VALUES('a', 'y', NULL)", "запись с таким ключом уже есть"},
        {"INSERT INTO t VALUES('b', NULL, NULL)", "не заполнено обязательное поле записи"},
        {"INSERT INTO t VALUES('c', 'y', 'nobody')", "запись ссылается на отсутствующую"},
        {"INSERT INTO t VALUES('d', 'long text', NULL)", "запись нарушает правило файла проекта"},
        {"INSERT INTO t VALUES('e', 'y', NULL); SELECT zeroblob(5000)", "запись слишком велика для файла проекта"},
        {"INSERT INTO missing VALUES(1)", "файл не принял запрос: его устройство не такое, как ожидалось"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(execSql(db, c.sql, error)) << c.sql;
        // The cause and the file are worded the same for both ways of running SQL; the prefix
        // tells execSql from Statement.
        EXPECT_EQ(error, std::string("Ошибка базы проекта: ") + c.cause + " — «" + path + "»") << c.sql;
        Statement statement(db, c.sql);
        // A prepared statement covers just the first statement of its text. In the two-part case
        // the fault lies in the second, so that case is checked through execSql alone.
        if (std::string_view(c.sql).find(';') != std::string_view::npos) continue;
        EXPECT_FALSE(statement.exec(error)) << c.sql;
        EXPECT_EQ(error, std::string("Ошибка записи проекта: ") + c.cause + " — «" + path + "»") << c.sql;
    }
}

TEST_F(SchemaTest, AFailedUpgradeLeavesTheFileAsItWas)
{
    std::string error;
    // A view named like a table of script 4 makes that script fail.
    ASSERT_TRUE(execSql(db, "CREATE VIEW plan_element AS SELECT 1", error));
    EXPECT_FALSE(migrateSchema(db, 0, error));
    EXPECT_TRUE(error.starts_with("Ошибка базы проекта: ")) << error;
    EXPECT_EQ(queryInt(db, "PRAGMA user_version"), 0);
    // Zero means that the tables of the scripts before the failing one were rolled back too. The
    // view made above is still there but is not counted.
    EXPECT_EQ(tableCount(db), 0);
}

TEST_F(SchemaTest, RemovingTheProjectRowCascadesToEveryOwnedRow)
{
    std::string error;
    ASSERT_TRUE(migrateSchema(db, 0, error));
    // Parents are inserted before their children, because with foreign keys on a row whose parent
    // does not exist yet would be refused.
    ASSERT_TRUE(execSql(db,
                        "INSERT INTO project VALUES('p', 'П', '{}');"
                        "INSERT INTO room VALUES('r', 'p', 0, 'Ванная', 'bath', '{}');"
                        "INSERT INTO opening VALUES('o', 'r', 0, 'door', '{}');"
                        "INSERT INTO layout VALUES('r', 'floor', 'straight', '{}');"
                        "INSERT INTO region VALUES('r', 'floor', 0, 'g', 'straight', '{}');"
                        "INSERT INTO inset VALUES('r', 'floor', 0, 'i', 'decor', '{}');"
                        "INSERT INTO solid VALUES('r', 0, 's', 'box', '{}');"
                        "INSERT INTO plan_element VALUES('p', 'wall', 0, 'w', '{}');"
                        "INSERT INTO annotation VALUES('p', 0, 'a', 'dim', 'plan', '{}');"
                        "INSERT INTO meta VALUES('k', 'v');"
                        "INSERT INTO sku VALUES('T', '{}');"
                        "INSERT INTO command_log(id, type, payload, ts) VALUES('e', 't', '{}', 1);",
                        error))
        << error;
    // Some rows hang on the project indirectly: the opening names room 'r' and not project 'p', so
    // it goes when the room does.
    ASSERT_TRUE(execSql(db, "DELETE FROM project", error));
    for (const char* table : {"room", "opening", "layout", "region", "inset", "solid", "plan_element", "annotation"})
        EXPECT_EQ(queryInt(db, std::string("SELECT count(*) FROM ") + table), 0) << table;
    // These rows name no project, so they have to outlive it.
    for (const char* table : {"meta", "sku", "command_log"})
        EXPECT_EQ(queryInt(db, std::string("SELECT count(*) FROM ") + table), 1) << table;
}

TEST_F(SchemaTest, StatementsTransactionsAndMeta)
{
    std::string error;
    ASSERT_TRUE(migrateSchema(db, 0, error));
    {
        Transaction transaction(db, error);
        ASSERT_TRUE(transaction.began());
        ASSERT_TRUE(setMeta(db, "k", "1", error));
    }  // not committed: rolled back
    EXPECT_EQ(queryInt(db, "SELECT count(*) FROM meta"), 0);
    {
        Transaction transaction(db, error);
        ASSERT_TRUE(setMeta(db, "k", "1", error));
        // Setting a key again replaces its value and does not fail on the taken key, so the query
        // below reads 2.
        ASSERT_TRUE(setMeta(db, "k", "2", error));
        ASSERT_TRUE(transaction.commit(error));
    }
    EXPECT_EQ(queryInt(db, "SELECT value FROM meta WHERE key='k'"), 2);

    Statement insert(db, "INSERT INTO sku(id, props) VALUES(?1, ?2)");
    insert.bindText(1, "T");
    insert.bindText(2, "{\"name\":\"Плитка\"}");
    ASSERT_TRUE(insert.exec(error));
    // The same statement is bound again right after exec. SQLite refuses to bind a statement that
    // is still running, so exec has to leave it reset.
    insert.bindText(1, "T");
    insert.bindText(2, "{}");
    EXPECT_FALSE(insert.exec(error));  // the primary key is taken
    EXPECT_EQ(error, "Ошибка записи проекта: запись с таким ключом уже есть — «" + path + "»");
    Statement read(db, "SELECT props FROM sku");
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.columnText(0), "{\"name\":\"Плитка\"}");

    // This SQL does not compile, so there is nothing to run. Both step and exec must answer false
    // instead of failing harder.
    Statement broken(db, "SELECT FROM nowhere");
    EXPECT_FALSE(broken.step());
    EXPECT_FALSE(broken.exec(error));
    // A query that cannot run gives 0, the same answer as an empty count.
    EXPECT_EQ(queryInt(db, "SELECT nothing FROM nowhere"), 0);
    // A clock in seconds would give about a thousandth of this bound, so the check also fixes the
    // unit as milliseconds.
    EXPECT_GT(nowMs(), 1'700'000'000'000);
}

}  // namespace
}  // namespace qor::store::testing
