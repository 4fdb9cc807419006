/*
 * Keeps the texture table of a project file in step with the textures a project needs, and reads
 * it back. Rows are identified by the SHA-256 of their bytes, so a digest already stored is not
 * read from disk again. writeTextures sorts its sources into digests to keep and rows to add, then
 * syncTextures applies both in one transaction. Each path-based function opens its own connection,
 * while insertTextures works on the caller's.
 */
#include "store/project_textures.h"

#include <sqlite3.h>

#include "base/content_files.h"
#include "base/translation.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

/// The failure text of the texture operations, with the connection's message.
std::string textureError(sqlite3* db)
{
    return trArgs("Текстуры в файле проекта: %1", db ? dbMessage(db) : tr("файл не открылся"));
}

// Lets callers set the message and return false in one step. It reads the connection's latest
// message, so it has to run before a rollback, whose own result would replace that message.
bool failWith(sqlite3* db, std::string& error)
{
    error = textureError(db);
    return false;
}

void rollBack(sqlite3* db)
{
    std::string ignored;
    execSql(db, "ROLLBACK", ignored);
}

}  // namespace

std::set<std::string> usedSkuIds(const model::Project& project)
{
    std::set<std::string> ids;
    for (const model::Room& room : project.rooms)
        for (const auto& [key, finish] : room.finishes) {
            ids.insert(finish.skuSlots.begin(), finish.skuSlots.end());
            for (const model::Region& region : finish.regions) ids.insert(region.skuSlots.begin(), region.skuSlots.end());
            for (const model::Inset& inset : finish.insets) ids.insert(inset.sku);
        }
    return ids;
}

// Sources that cannot be read or do not match their digest are left out without failing the call;
// the result is that of syncTextures alone.
bool writeTextures(const std::string& path, const std::vector<TextureSource>& textures, std::string& error)
{
    const std::set<std::string> stored = storedTextureIds(path);
    std::set<std::string> keep;
    std::vector<TextureRow> rows;
    for (const TextureSource& texture : textures) {
        if (stored.contains(texture.sha256)) {
            keep.insert(texture.sha256);
            continue;
        }
        std::vector<std::uint8_t> bytes;
        std::string ignored;
        // A file that is missing, unreadable or changed since the article named it stays out.
        if (texture.path.empty() || !readWholeFile(texture.path, kLargestContentFileBytes, bytes, ignored) ||
            sha256Hex(bytes) != texture.sha256)
            continue;
        rows.push_back({texture.sha256, texture.file, std::string(bytes.begin(), bytes.end())});
    }
    return syncTextures(path, keep, rows, error);
}

std::set<std::string> storedTextureIds(const std::string& path)
{
    std::set<std::string> ids;
    std::string ignored;
    Connection db = openDatabase(path, OpenMode::ReadOnly, ignored);
    if (!db) return ids;
    Statement query(db.get(), "SELECT sha256 FROM texture");
    while (query.step()) ids.insert(query.columnText(0));
    return ids;
}

bool syncTextures(const std::string& path, const std::set<std::string>& keep, const std::vector<TextureRow>& rows,
                  std::string& error)
{
    // With a and b stored, keep holding b and rows holding c, a is deleted, b is left untouched
    // and c is inserted.
    const std::set<std::string> stored = storedTextureIds(path);
    std::string ignored;
    Connection db = openDatabase(path, OpenMode::ReadWrite, ignored);
    if (!db) return failWith(nullptr, error);
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
    // through the changes. The table is created on first need, as it is not among the tables the
    // schema requires.
    if (!execSql(db.get(), "BEGIN IMMEDIATE", ignored) ||
        !execSql(db.get(),
                 "CREATE TABLE IF NOT EXISTS texture (sha256 TEXT PRIMARY KEY, file TEXT NOT NULL, data BLOB NOT NULL)",
                 ignored))
        return failWith(db.get(), error);
    Statement remove(db.get(), "DELETE FROM texture WHERE sha256 = ?1");
    if (!remove.ok()) return failWith(db.get(), error);
    for (const std::string& sha : stored) {
        if (keep.contains(sha)) continue;
        remove.bindText(1, sha);
        if (!remove.exec(ignored)) {
            failWith(db.get(), error);
            rollBack(db.get());
            return false;
        }
    }
    if (!insertTextures(db.get(), rows, error)) {
        // insertTextures has already put its message into error, so only the rollback remains.
        rollBack(db.get());
        return false;
    }
    return execSql(db.get(), "COMMIT", ignored) || failWith(db.get(), error);
}

bool insertTextures(sqlite3* db, const std::vector<TextureRow>& rows, std::string& error)
{
    // The digest is the primary key, so two rows with the same digest leave one, with the file
    // name of the later.
    Statement insert(db, "INSERT OR REPLACE INTO texture (sha256, file, data) VALUES (?1, ?2, ?3)");
    if (!insert.ok()) return failWith(db, error);
    std::string ignored;
    for (const TextureRow& row : rows) {
        insert.bindText(1, row.sha256);
        insert.bindText(2, row.file);
        // The length is passed explicitly because image bytes may contain zeros.
        insert.bindBlob(3, row.data.data(), row.data.size());
        if (!insert.exec(ignored)) return failWith(db, error);
    }
    return true;
}

std::vector<TextureRow> readTextures(const std::string& path, std::string& error)
{
    std::vector<TextureRow> rows;
    std::string ignored;
    Connection db = openDatabase(path, OpenMode::ReadOnly, ignored);
    if (!db) {
        // An empty result alone does not tell a failure from a file without textures; error is
        // written only here and is otherwise left as the caller passed it.
        failWith(nullptr, error);
        return rows;
    }
    Statement query(db.get(), "SELECT sha256, file, data FROM texture");
    while (query.step()) rows.push_back({query.columnText(0), query.columnText(1), query.columnBlob(2)});
    return rows;
}

bool isLibraryTextureName(const TextureRow& row)
{
    // The name must repeat the row's own digest, and all that follows the dot must equal one of
    // the extensions: "png" passes, "PNG" and "png.bak" do not.
    const std::string prefix = "textures/" + row.sha256 + ".";
    if (row.sha256.size() != 64 || !row.file.starts_with(prefix)) return false;
    const std::string extension = row.file.substr(prefix.size());
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

}  // namespace qor::store
