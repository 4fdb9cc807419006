// Creating project files: a new file is built under a temporary name beside the target and renamed
// over it only once it is complete.
#include <filesystem>
#include <iostream>
#include <string_view>

#include <sqlite3.h>

#include "base/content_files.h"
#include "base/ids.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "store/project_file.h"
#include "store/schema.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

void removeFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(utf8Path(path), ignored);
}

/// The error of a step on the temporary file, naming the target the user chose instead: the random
/// temporary name would make every repetition of one failure read as a new one.
void nameTarget(std::string& error, const std::string& temporary, const std::string& target)
{
    for (std::size_t at = error.find(temporary); at != std::string::npos; at = error.find(temporary, at + target.size()))
        error.replace(at, temporary.size(), target);
}

}  // namespace

bool initProjectFile(const std::string& path, std::string& error)
{
    removeFile(path);
    bool ok = false;
    {
        Connection db = openDatabase(path, OpenMode::Create, error);
        if (!db) return false;
        const std::string now = integerText(nowMs());
        ok = migrateSchema(db.get(), 0, error) && setMeta(db.get(), "createdAt", now, error) &&
             setMeta(db.get(), "updatedAt", now, error);
    }
    if (!ok) removeFile(path);
    return ok;
}

std::string tempPathFor(const std::string& path) { return path + ".tmp-" + model::newId().substr(0, 8); }

void removeStaleTemporaries(const std::string& path)
{
    const std::filesystem::path target = utf8Path(path);
    const std::string prefix = utf8Text(target.filename()) + ".tmp-";
    const auto isOurs = [&prefix](const std::string& name) {
        if (!name.starts_with(prefix) || name.size() < prefix.size() + 8) return false;
        const std::string_view digits = std::string_view(name).substr(prefix.size(), 8);
        const std::string_view rest = std::string_view(name).substr(prefix.size() + 8);
        return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos &&
               (rest.empty() || rest == "-journal");
    };
    std::error_code ec;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && isOurs(utf8Text(it->path().filename())))
            std::filesystem::remove(it->path(), ignored);
    }
}

bool moveIntoPlace(const std::string& temporary, const std::string& target, std::string& error)
{
    // A rename ignores SQLite's locks: a program in the middle of a write to the target would go on
    // writing into the replaced file and lose it. So the target's write lock is taken first and held
    // while the new file takes its place; a target another program holds stays as it is.
    Connection held;
    std::error_code ec;
    if (std::filesystem::is_regular_file(utf8Path(target), ec)) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            held.reset(db);
            const int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) & 0xFF;
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
                std::clog << "qor: " << target << ": " << dbMessage(db) << '\n';
                error = trArgs("Не удалось записать «%1»: %2 (файл открыт в другой программе?)", target,
                               tr("он заблокирован"));
                removeFile(temporary);
                return false;
            }
        } else if (db != nullptr) {
            sqlite3_close(db);
        }
    }
    ec.clear();
    std::filesystem::rename(utf8Path(temporary), utf8Path(target), ec);
    if (ec == std::errc::cross_device_link) {
        // Another volume: copy over the target, then drop the temporary file.
        ec.clear();
        std::filesystem::copy_file(utf8Path(temporary), utf8Path(target),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec) removeFile(temporary);
    }
    if (!ec) return true;
    std::clog << "qor: rename " << temporary << " " << target << ": " << ec.message() << '\n';
    error = writeFailureText(target, ec.value());
    removeFile(temporary);
    return false;
}

std::unique_ptr<ProjectFile> createProjectFile(const std::string& path, const model::Project& project,
                                               const model::Catalog& catalog, std::string& error)
{
    removeStaleTemporaries(path);
    const std::string temporary = tempPathFor(path);
    if (!initProjectFile(temporary, error)) {
        nameTarget(error, temporary, path);
        return nullptr;
    }
    bool written = false;
    {
        ProjectFile file;
        file.path = temporary;
        file.db = openDatabase(temporary, OpenMode::ReadWrite, error);
        written = file.db && file.save(project, catalog, error, "");
    }
    if (!written) {
        removeFile(temporary);
        nameTarget(error, temporary, path);
        return nullptr;
    }
    if (!moveIntoPlace(temporary, path, error)) return nullptr;
    model::OpenReport report;
    auto opened = openProjectFile(path, report);
    if (!opened) error = report.error;
    return opened;
}

std::unique_ptr<ProjectFile> createEmptyProjectFile(const std::string& path, std::string& error, bool overwrite)
{
    std::error_code ec;
    if (std::filesystem::exists(utf8Path(path), ec) && !overwrite) {
        error = trArgs("Файл «%1» уже существует", path);
        return nullptr;
    }
    removeStaleTemporaries(path);
    const std::string temporary = tempPathFor(path);
    if (!initProjectFile(temporary, error)) {
        nameTarget(error, temporary, path);
        return nullptr;
    }
    if (!moveIntoPlace(temporary, path, error)) return nullptr;
    auto file = std::make_unique<ProjectFile>();
    file->path = path;
    file->db = openDatabase(path, OpenMode::ReadWrite, error);
    if (!file->db) return nullptr;
    return file;
}

}  // namespace qor::store
