#pragma once
// The statements of the package store's index: its schema, running fixed scripts and single
// statements with text arguments, a package's rows and the folded search text of an item. Failures give the
// database's own error text, which the store puts into its messages.

#include <string>
#include <vector>

#include "store/package_format.h"

struct sqlite3;

namespace qor::store {

/// The schema of the index, created by every open.
inline constexpr const char* kPackageIndexSchema =
    "CREATE TABLE IF NOT EXISTS package(id TEXT PRIMARY KEY, name TEXT, vendor TEXT, version TEXT, created TEXT, "
    "publisher TEXT, signed INTEGER, trusted INTEGER, installed_at TEXT);CREATE TABLE IF NOT EXISTS item(package "
    "TEXT, id TEXT, kind TEXT, name TEXT, manufacturer TEXT, collection TEXT, text TEXT, PRIMARY KEY(package, id, "
    "kind));";

/// Runs a fixed script; false with the database's error text.
bool runIndexScript(sqlite3* db, const std::string& sql, std::string& dbError);
/// Prepares a statement, binds the arguments as texts to parameters 1, 2, …, steps once and
/// finalizes; true when the step completed, else false with the database's error text.
bool runStatement(sqlite3* db, const std::string& sql, const std::vector<std::string>& args, std::string& dbError);
/// Replaces the index rows of a verified package: its package row with the installation time and
/// one item row per article and product, each item statement prepared anew. Runs inside the
/// caller's transaction; false with the database's error text.
bool writePackageRows(sqlite3* db, const VerifiedPackage& package, const std::string& installedAt,
                      std::string& dbError);
/// The folded search text of an article: id, name, manufacturer, collection and material.
std::string searchText(const model::Sku& sku);
/// The folded search text of a product: id, name, manufacturer, collection, article and kind.
std::string searchText(const model::Asset& asset);

}  // namespace qor::store
