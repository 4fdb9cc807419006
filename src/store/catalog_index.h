#pragma once
// The catalogue index ("index.json", format "qor-catalog-index", signed by "index.json.sig"): the
// packages a factory catalogue folder or the network catalogue offers. Loading a factory folder
// verifies its index and installs, defers or counts its packages.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "store/package_format.h"
#include "store/package_store.h"

namespace qor::store {

/// A parsed catalogue index, with the results of loading a factory folder.
struct CatalogIndex {
    /// A factory whose catalogue the index lists.
    struct Vendor {
        std::string id;
        std::string name;
        std::string logo;
        bool awaitingConsent = false;  ///< the factory's consent to show its catalogue is awaited
    };
    /// A package the index offers.
    struct Package {
        std::string id;
        std::string name;
        std::string vendor;
        std::string category;
        std::string collection;
        std::string version;
        std::string url;  ///< in a factory folder: the file's path relative to the folder
        std::string sha256;  ///< empty: not checked
        std::string preview;
        std::int64_t size = 0;  ///< bytes; 0: not checked
        std::int32_t skuCount = 0;
        std::vector<std::pair<std::string, std::int32_t>> types;  ///< item counts by type name
    };

    std::string generated;
    std::vector<Vendor> vendors;
    std::vector<Package> packages;
    std::int32_t installedCount = 0;  ///< packages installed by this load
    std::int32_t currentCount = 0;    ///< listed packages installed at the same or a newer version
    std::int32_t missingCount = 0;    ///< listed packages whose file is absent
    bool signatureVerified = false;
    std::vector<std::string> messages;  ///< warnings of this load
    std::vector<Package> pending;       ///< packages left for later installation
};

/// Reads index text into the parsed part of `index` (generated, vendors, packages); false with
/// the error text when the index is not one or any element is malformed.
bool parseCatalogIndex(const std::string& text, CatalogIndex& index, std::string& error);
/// Reads and verifies the index of a factory folder and installs (or, with `deferInstall`, lists in
/// `pending`) the packages newer than the installed ones; true when the index was accepted.
bool loadFactoryIndex(const std::string& folder, PackageStore& store, const PackageStoreConfig& config,
                      CatalogIndex& index, std::string& error, bool checkPresence, bool deferInstall);
/// Reads a listed package file of the folder into `bytes` after checking its path, size and digest.
bool checkIndexedFile(const std::filesystem::path& folder, const CatalogIndex::Package& package,
                      std::vector<std::uint8_t>& bytes, std::string& error);
/// Checks a listed package file and installs it into the store; the store's warnings go to `warnings`.
bool installIndexedPackage(const std::string& folder, const CatalogIndex::Package& package, PackageStore& store,
                           const PackageStoreConfig& config, std::vector<std::string>& warnings, std::string& error);
/// The ids of installed packages that a verified index of their factory no longer lists, from a
/// publisher who still signs packages those indexes list; in the order of `installed`.
std::vector<std::string> findVanishedPackages(const std::vector<PackageManifest>& installed,
                                              const std::vector<CatalogIndex>& indexes);

}  // namespace qor::store
