// Factory catalogue folders: a signed index with the package files it lists. The session reads
// every such folder at start-up and on request, keeps the factories, their collections' previews
// and the packages still to install, and removes installed packages a factory has withdrawn.
#include <algorithm>

#include "base/content_files.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "store/package_store.h"
#include "store/portable_path.h"

namespace qor::desktop {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

/// The file a factory index names inside the folder, as UTF-8; empty unless the name is a plain
/// relative path (no root, no "..") of an existing file, so an index cannot point elsewhere.
std::string fileInFolder(const std::string& folder, const std::string& name)
{
    if (name.empty() || !store::isPortableRelativePath(name)) return {};
    std::string path = utf8FromPath(utf8Path(folder) / utf8Path(name));
    return isRegularFile(path) ? path : std::string();
}

/// The factory as the index names it, with the newest version of its packages.
VendorEntry vendorEntry(const std::string& folder, const store::CatalogIndex& index,
                        const store::CatalogIndex::Vendor& vendor)
{
    VendorEntry entry{vendor.id, vendor.name.empty() ? vendor.id : vendor.name, fileInFolder(folder, vendor.logo), {},
                      vendor.awaitingConsent};
    for (const store::CatalogIndex::Package& package : index.packages)
        if (package.vendor == vendor.id && (entry.version.empty() || store::compareVersions(package.version, entry.version) > 0))
            entry.version = package.version;
    return entry;
}

}  // namespace

int Session::syncCatalogFolder(const std::string& folder, store::CatalogIndex& index, std::string& error)
{
    catalogFolderProblems.erase(folder);
    if (!store::loadFactoryIndex(folder, *packageStore, storeConfig(), index, error,
                                 contains(config.writableCatalogDirs, folder), config.deferFactoryPackages)) {
        catalogFolderProblems[folder] = error;
        return -1;
    }
    for (const std::string& text : index.messages)
        catalogFolderProblems[folder] += (catalogFolderProblems[folder].empty() ? "" : "\n") + text;
    for (const store::CatalogIndex::Package& entry : index.pending) {
        std::erase_if(pendingPackages, [&](const PendingPackage& p) { return p.entry.id == entry.id; });
        pendingPackages.push_back({folder, entry});
    }
    for (const std::string& text : index.messages) messages.push_back(trArgs("Каталог: %1", text));
    for (const store::CatalogIndex::Vendor& vendor : index.vendors) {
        std::erase_if(vendors, [&](const VendorEntry& v) { return v.id == vendor.id; });
        vendors.push_back(vendorEntry(folder, index, vendor));
    }
    for (const store::CatalogIndex::Package& package : index.packages) {
        if (package.collection.empty()) continue;
        if (std::string preview = fileInFolder(folder, package.preview); !preview.empty())
            collectionPreviews[store::normalizeId(package.vendor) + "|" + store::normalizeId(package.collection)] =
                std::move(preview);
    }
    return index.installedCount;
}

unsigned Session::syncCatalogFolders()
{
    std::vector<std::string> folders = config.catalogDirs;
    if (isRegularFile(dataPath(*this, "catalog/index.json"))) folders.push_back(dataPath(*this, "catalog"));
    pendingPackages.clear();
    unsigned total = 0;
    bool failed = false;
    std::vector<store::CatalogIndex> indexes;
    for (const std::string& folder : folders) {
        store::CatalogIndex index;
        std::string error;
        const int installed = syncCatalogFolder(folder, index, error);
        if (installed < 0) {
            messages.push_back(trArgs("Каталог %1: %2", folder, error));
            failed = true;
            continue;
        }
        total += static_cast<unsigned>(installed);
        indexes.push_back(std::move(index));
    }
    // A folder that could not be read must never make its factory's packages look withdrawn.
    if (!failed) removeVanishedPackages(indexes);
    return total;
}

bool Session::importCatalogFolder(const std::string& folder, int& count, std::string& error, bool markWritable)
{
    count = 0;
    if (!isRegularFile(utf8FromPath(utf8Path(folder) / "index.json"))) {
        error = tr("в папке нет index.json — выберите папку каталога фабрик (в ней index.json и пакеты .qorpk)");
        return false;
    }
    if (markWritable && !contains(config.writableCatalogDirs, folder)) config.writableCatalogDirs.push_back(folder);
    store::CatalogIndex index;
    const int installed = syncCatalogFolder(folder, index, error);
    if (installed < 0) return false;
    if (!contains(config.catalogDirs, folder)) config.catalogDirs.push_back(folder);
    count = installed;
    reloadLibraries();
    return true;
}

unsigned Session::reloadCatalogIndex()
{
    const unsigned installed = syncCatalogFolders();
    reloadLibraries();
    return installed;
}

void Session::removeVanishedPackages(const std::vector<store::CatalogIndex>& indexes)
{
    const std::vector<store::PackageManifest> installed = packageStore->list();
    for (const std::string& id : store::findVanishedPackages(installed, indexes)) {
        const auto package = std::find_if(installed.begin(), installed.end(), [&](const auto& p) { return p.id == id; });
        std::string error;
        if (packageStore->remove(id, error))
            messages.push_back(trArgs("Каталог: удалён пакет «%1» — его больше нет в каталоге фабрики", package->name));
        else
            messages.push_back(trArgs("Каталог: пакет «%1» не удалён: %2", package->name, error));
    }
}

std::size_t Session::removeCatalogFolder(const std::string& folder)
{
    catalogFolderProblems.erase(folder);
    return std::erase(config.catalogDirs, folder);
}

}  // namespace qor::desktop
