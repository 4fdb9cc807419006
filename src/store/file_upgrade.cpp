#include "store/file_upgrade.h"

#include "base/translation.h"
#include "store/schema.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

/// The open file as the wall-coordinate conversion sees it: the articles and materials read with
/// the project are written back with it, and the new schema version goes in with the converted rows.
class ConversionFile : public model::WallMigrationFile {
public:
    explicit ConversionFile(ProjectFile& file) : file_(file) {}

    bool loadProject(model::Project& project, std::string& error) override
    {
        return file_.load(project, catalog_, error);
    }

    std::vector<model::LogEntry> readLog() override { return file_.readLog(); }

    bool commit(const model::Project& project, const std::vector<model::LogEntry>& journal,
                std::string& error) override
    {
        sqlite3* db = file_.db.get();
        Transaction transaction(db, error);
        return transaction.began() && writeProjectRows(db, project, catalog_, "", error) &&
               insertLogRows(db, journal, error) && writeSchemaMarks(db, error) && transaction.commit(error);
    }

private:
    ProjectFile& file_;
    model::Catalog catalog_;
};

}  // namespace

bool upgradeFile(ProjectFile& file, int version, model::OpenReport& report)
{
    // Files from version 3 on have no wall coordinates to convert: the schema upgrade is all.
    constexpr int kLastWallLocalVersion = 2;
    sqlite3* db = file.db.get();
    const bool convert = version <= kLastWallLocalVersion;
    if (!(convert ? addSchemaTables(db, version, report.error) : migrateSchema(db, version, report.error)))
        return false;
    report.migrated = true;
    report.notices.push_back(trArgs("Файл обновлён до новой версии формата; исходник сохранён как «%1.bak»", file.path));
    if (!convert) return true;
    ConversionFile conversion(file);
    return model::migrateWallCoordinates(conversion, report);
}

}  // namespace qor::store
