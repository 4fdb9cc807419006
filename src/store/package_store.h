#pragma once
// The package store: the installed catalogue packages of one folder ("packages/<id>/") with their
// SQLite index ("index.sqlite"). An install either replaces the previous version of its package
// whole or leaves everything as it was; the working folders ".staging" and ".trash" carry a package
// between the two states and are cleaned up by the next `open`.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/catalog.h"
#include "store/package_format.h"

struct sqlite3;

namespace qor::store {

/// One article or product found by `PackageStore::search`.
struct ItemHit {
    std::string package;
    std::string id;
    std::string kind;  ///< "sku" or "asset"
    std::string name;
    std::string manufacturer;
    std::string collection;
};

/// The installed packages of one folder and their index. Used by one thread at a time; several
/// stores over one folder (also in other processes) are kept apart by the database's write lock.
class PackageStore {
public:
    PackageStore() = default;
    ~PackageStore();
    PackageStore(const PackageStore&) = delete;
    PackageStore& operator=(const PackageStore&) = delete;

    /// Cleans up leftovers of interrupted installs and opens or creates the index under the root.
    bool open(const std::string& root, std::string& error);
    /// Verifies and installs a package from its bytes; on success `manifest` describes it and
    /// `warnings` holds the package's warnings. A given `refusal` says whether the trust rules
    /// refused it (None on success and on every other failure). `name` names the package in a
    /// refusal for want of memory until its manifest is read.
    bool install(std::vector<std::uint8_t> bytes, const PackageStoreConfig& config, PackageManifest& manifest,
                 std::vector<std::string>& warnings, std::string& error, TrustRefusal* refusal = nullptr,
                 const std::string& name = {});
    /// The same for a package file.
    bool installFile(const std::string& path, const PackageStoreConfig& config, PackageManifest& manifest,
                     std::vector<std::string>& warnings, std::string& error, TrustRefusal* refusal = nullptr);
    /// The installed packages: trusted first, then by installation time, then by id.
    std::vector<PackageManifest> list() const;
    /// The items whose search text holds every word of the query, by name, at most `limit` (at least 1).
    std::vector<ItemHit> search(const std::string& query, int limit) const;
    /// Removes a package's folder and rows; true also when it was not installed. "Нет такого пакета"
    /// for a closed store or an id that breaks the id rule.
    bool remove(const std::string& id, std::string& error);
    /// The root folder given to `open` (UTF-8).
    const std::string& root() const { return root_; }

    /// Publisher keys (64 hex digits each) whose packages and indexes the owner trusts.
    std::vector<std::string> trustedKeys;

private:
    bool installVerified(VerifiedPackage& package, const PackageStoreConfig& config, std::string& error);

    std::string root_;
    sqlite3* db_ = nullptr;
};

/// The refusal of a package that the memory left cannot hold while it is installed, by its name.
std::string packageMemoryText(const std::string& name);

/// Merges the catalogues of the installed packages (all, or those whose id is in `ids`) into the
/// catalogue in list order; an id already present keeps the earlier entry, with a message. File
/// references become "packages/<id>/<path>". Returns the number of articles and products added.
int mergePackageCatalogs(const PackageStore& store, model::Catalog& catalog, std::vector<std::string>& messages,
                         const std::optional<std::set<std::string>>& ids = std::nullopt);

}  // namespace qor::store
