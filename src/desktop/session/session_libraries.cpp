// The one merged catalogue the session answers every catalogue question from, built from the demo
// catalogue, the salon and own libraries, own products, built-in furniture, materials, landscapes
// and installed packages, with the salon's and the user's prices written in.
#include <filesystem>
#include <map>

#include "base/content_files.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "layout/pattern_library.h"
#include "model/furniture_presets.h"
#include "store/catalog_file.h"
#include "store/content_folders.h"
#include "store/library_files.h"
#include "store/package_store.h"

namespace qor::desktop {
namespace {

/// Appends each message behind the prefix ("Пакеты: %1").
void appendPrefixed(std::vector<std::string>& to, const char* prefix, const std::vector<std::string>& messages)
{
    for (const std::string& message : messages) to.push_back(trArgs(prefix, message));
}

/// What the installed packages' catalogues were read from: id, version, and the size and time of
/// each catalogue file, so that a package replaced under the same version is read again.
std::string packageListing(const store::PackageStore& packages, const std::vector<store::PackageManifest>& installed)
{
    std::string listing;
    for (const store::PackageManifest& package : installed) {
        const std::filesystem::path file = utf8Path(packages.root()) / "packages" / utf8Path(package.id) / "catalog.json";
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        const auto time = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
        listing += package.id + '\n' + package.version + '\n' + integerText(static_cast<std::int64_t>(size)) + '\n' +
                   integerText(time) + '\n';
    }
    return listing;
}

/// Above the allocator's small-block sizes and below the size it maps on its own.
constexpr std::size_t kGatherRequest = 64 * 1024;

bool isFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(utf8Path(path), ec);
}

}  // namespace

namespace {

// The ids of the articles that came, went or differ between two catalogues, in id order.
std::vector<std::string> changedSkuIds(const std::map<std::string, model::Sku>& before,
                                       const std::map<std::string, model::Sku>& after)
{
    std::vector<std::string> ids;
    auto a = before.begin();
    auto b = after.begin();
    while (a != before.end() || b != after.end()) {
        if (b == after.end() || (a != before.end() && a->first < b->first)) {
            ids.push_back((a++)->first);
        } else if (a == before.end() || b->first < a->first) {
            ids.push_back((b++)->first);
        } else {
            if (!(a->second == b->second)) ids.push_back(a->first);
            ++a;
            ++b;
        }
    }
    return ids;
}

}  // namespace

void Session::loadLibraries(bool reloadFolders)
{
    // The articles before the load, compared with the new ones at its end.
    std::map<std::string, model::Sku> before;
    before.swap(catalog.skus);
    const std::uint64_t fromVersion = catalogVersion;
    baseCatalog = {};
    std::vector<std::string> read;
    if (const std::string demo = dataPath(*this, "catalog/demo.json"); isRegularFile(demo)) {
        store::readCatalogFile(demo, baseCatalog, read);
        appendPrefixed(messages, "Демо-каталог: %1", read);
    }
    if (reloadFolders) readLibraryFolders();

    // Within these sources the later wins, the built-in furniture last of all.
    for (const auto& [id, sku] : salonLibrary.catalog.skus) baseCatalog.skus[id] = sku;
    for (const auto& [id, asset] : salonLibrary.catalog.assets) baseCatalog.assets[id] = asset;
    for (const auto& [id, sku] : ownLibrary.catalog.skus) baseCatalog.skus[id] = sku;
    for (const auto& [id, asset] : ownAssets.assets) baseCatalog.assets[id] = asset;
    for (const model::Asset& asset : model::furniturePresets()) baseCatalog.assets[asset.id] = asset;

    read.clear();
    for (const model::LibraryMaterial& material : store::loadMaterials(dataPath(*this, "materials"), read))
        baseCatalog.materials[material.id] = material;
    baseCatalog.landscapes = store::loadLandscapes(dataPath(*this, "landscapes"), read);
    messages.insert(messages.end(), read.begin(), read.end());
    // Packages come last: an id already loaded keeps its entry.
    mergeInstalledPackages();

    salonPrices.applyTo(baseCatalog);
    ownPrices.applyTo(baseCatalog);
    catalog = baseCatalog;
    for (const auto& [id, sku] : projectCatalog.skus) catalog.skus.try_emplace(id, sku);
    for (const auto& [id, material] : projectMaterials) catalog.materials.try_emplace(id, material);
    ++catalogVersion;
    ++baseCatalogVersion;
    skuChanges = {fromVersion, catalogVersion, changedSkuIds(before, catalog.skus)};
    // The earlier articles are tens of thousands of small blocks. The allocator gathers freed small
    // blocks at the next large request, which would be the first view that redraws after the load:
    // one large request here makes the gathering part of the load.
    before.clear();
    void* volatile block = ::operator new(kGatherRequest);  // volatile: the request is not left out
    ::operator delete(block);
    publishContentRoots();
    seatTrackModules();
}

void Session::readLibraryFolders()
{
    std::string error;
    if (isRegularFile(dataPath(*this, "library/library.json")) &&
        !store::loadBlocksLibrary(salonLibrary, dataPath(*this, "library"), error))
        messages.push_back(trArgs("Библиотека салона: %1", error));
    libraryDir = userPath(*this, "library");
    if (!store::loadBlocksLibrary(ownLibrary, libraryDir, error)) messages.push_back(trArgs("Своя библиотека: %1", error));
    std::vector<std::string> read;
    if (const std::string patterns = utf8FromPath(utf8Path(libraryDir) / "patterns"); isFolder(patterns)) {
        std::map<std::string, std::string> refused;
        layout::loadPatternFolder(patterns, read, &refused);
        appendPrefixed(messages, "Свои схемы: %1", read);
        for (const auto& [file, refusal] : refused) keepStartRefusal(file, trArgs("Свои схемы: %1", refusal));
    }
    read.clear();
    if (const std::string assets = utf8FromPath(utf8Path(libraryDir) / "assets.json"); isRegularFile(assets)) {
        ownAssets = {};
        store::readCatalogFile(assets, ownAssets, read);
        appendPrefixed(messages, "Свои изделия: %1", read);
    }
}

void Session::mergeInstalledPackages()
{
    const std::vector<store::PackageManifest> installed = packageStore->list();
    if (const std::string listing = packageListing(*packageStore, installed); listing != packageCatalogs.listing) {
        packageCatalogs = {listing, {}, {}, {}};
        store::mergePackageCatalogs(*packageStore, packageCatalogs.catalog, packageCatalogs.messages);
        for (const store::PackageManifest& package : installed) packageCatalogs.names[package.id] = package.name;
    }
    std::vector<std::string> read = packageCatalogs.messages;
    const auto nameOf = [&](const std::string& id) { return packageCatalogs.names[id]; };
    for (const auto& [id, sku] : packageCatalogs.catalog.skus) {
        if (!baseCatalog.skus.try_emplace(id, sku).second)
            read.push_back(trArgs("Артикул %1 из «%2» уже есть в каталоге — оставлен прежний", id, nameOf(sku.source)));
    }
    for (const auto& [id, asset] : packageCatalogs.catalog.assets) {
        if (!baseCatalog.assets.try_emplace(id, asset).second)
            read.push_back(trArgs("Изделие %1 из «%2» уже есть в каталоге — оставлено прежнее", id, nameOf(asset.source)));
    }
    appendPrefixed(messages, "Пакеты: %1", read);
}

std::vector<std::string> Session::contentRoots() const
{
    return {salonLibrary.root, libraryDir, packagesDir(), dataPath(*this, "materials")};
}

const VendorEntry* Session::findVendor(const std::string& idOrName) const
{
    const std::string wanted = store::normalizeId(idOrName);
    for (const VendorEntry& vendor : vendors)
        if (store::normalizeId(vendor.id) == wanted || store::normalizeId(vendor.name) == wanted) return &vendor;
    return nullptr;
}

}  // namespace qor::desktop
