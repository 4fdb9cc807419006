#pragma once
// The texture files a project file carries (its table "texture"), so that a project opened on
// another computer still shows its tiles: embedding the textures of the articles used, and reading
// them back out.

#include <set>
#include <string>
#include <vector>

#include "model/project.h"

struct sqlite3;

namespace qor::store {

/// One row of the texture table: the digest, the content-relative file name and the file's bytes.
struct TextureRow {
    std::string sha256;
    std::string file;
    std::string data;
};

/// One texture to embed: the article's file name and digest, and where the file lies on disk
/// (empty when no content folder has it).
struct TextureSource {
    std::string file;
    std::string sha256;
    std::string path;
};

/// The article ids the finishes, regions and insets of every room use.
std::set<std::string> usedSkuIds(const model::Project& project);
/// Makes the file's textures exactly the given ones: stored digests are kept, new files read and
/// checked against their digest, unused rows deleted.
bool writeTextures(const std::string& path, const std::vector<TextureSource>& textures, std::string& error);
/// The digests the file holds; empty when it does not open or has no table.
std::set<std::string> storedTextureIds(const std::string& path);
/// In one transaction: deletes the stored rows not kept and inserts the new rows.
bool syncTextures(const std::string& path, const std::set<std::string>& keep, const std::vector<TextureRow>& rows,
                  std::string& error);
/// Inserts or replaces the rows inside the caller's transaction.
bool insertTextures(sqlite3* db, const std::vector<TextureRow>& rows, std::string& error);
/// Every row of the file's texture table; no rows and no error when the table is missing.
std::vector<TextureRow> readTextures(const std::string& path, std::string& error);
/// Whether the row is named like a texture of the own library: "textures/<sha256>.png|jpg|jpeg".
bool isLibraryTextureName(const TextureRow& row);

}  // namespace qor::store
