// Installed catalogue packages as the settings and downloads windows see them, and the packages the
// background installer has just installed, merged into the catalogues without a full reload.
#include <algorithm>
#include <set>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "store/package_store.h"

namespace qor::desktop {
namespace {

/// Removes every article and product that came from one of the packages.
void dropPackageItems(model::Catalog& catalog, const std::set<std::string>& packages)
{
    // An item belongs to a package when its source equals the package id; items with other sources
    // stay.
    std::erase_if(catalog.skus, [&](const auto& entry) { return packages.contains(entry.second.source); });
    std::erase_if(catalog.assets, [&](const auto& entry) { return packages.contains(entry.second.source); });
}

}  // namespace

void Session::mergeDownloadedPackages(const std::vector<std::string>& ids)
{
    const std::set<std::string> packages(ids.begin(), ids.end());
    // The packages leave the pending list first, whatever the merge below keeps of them.
    std::erase_if(pendingPackages, [&](const PendingPackage& p) { return packages.contains(p.entry.id); });
    // An updated package replaces its old items whole.
    dropPackageItems(baseCatalog, packages);
    // Both catalogues are purged before the merge: an old item left in the base one would count as
    // a clash below and keep its updated version out.
    dropPackageItems(catalog, packages);
    model::Catalog fresh;
    std::vector<std::string> notes;
    store::mergePackageCatalogs(*packageStore, fresh, notes, packages);
    // Prices go onto the new items while they stand apart, so both catalogues receive them already
    // priced.
    salonPrices.applyTo(fresh);
    ownPrices.applyTo(fresh);
    for (auto& [id, sku] : fresh.skus) {
        // Only the base catalogue decides a clash, and the item already there wins: the package's
        // one is skipped with a note.
        if (model::findSku(baseCatalog, id)) {
            notes.push_back(trArgs("Артикул %1 уже есть в каталоге — оставлен прежний", id));
            continue;
        }
        // Copied first and moved second; the other way round the catalogue would get an emptied
        // article.
        catalog.skus[id] = sku;
        baseCatalog.skus.emplace(id, std::move(sku));
    }
    for (auto& [id, asset] : fresh.assets) {
        if (baseCatalog.findAsset(id)) {
            notes.push_back(trArgs("Изделие %1 уже есть в каталоге — оставлено прежнее", id));
            continue;
        }
        catalog.assets[id] = asset;
        baseCatalog.assets.emplace(id, std::move(asset));
    }
    for (const std::string& note : notes) messages.push_back(trArgs("Пакеты: %1", note));
    ++catalogVersion;
    ++baseCatalogVersion;
    ++documentVersion;
    resetEstimate();
    resetSheets();
}

std::vector<PackageRow> Session::packageList() const
{
    std::map<std::string, int> counts;  // items of the merged catalogue by package
    for (const auto& [id, sku] : catalog.skus) ++counts[sku.source];
    for (const auto& [id, asset] : catalog.assets) ++counts[asset.source];
    std::vector<PackageRow> rows;
    for (const store::PackageManifest& package : packageStore->list()) {
        PackageRow row{package.id, package.name, package.vendor, package.version, package.isSigned, package.trusted, 0};
        // Counts what the catalogue really holds: a package of 10 articles, 3 of them skipped as
        // clashes, shows 7. A package with no items there keeps 0.
        if (const auto count = counts.find(package.id); count != counts.end()) row.itemCount = count->second;
        // The manifest's vendor text stays when no vendor entry matches it.
        if (const VendorEntry* vendor = findVendor(package.vendor)) row.vendor = vendor->name;
        rows.push_back(std::move(row));
    }
    // Sorted after the vendor names were filled in, so rows follow the names shown, then the
    // package name.
    std::sort(rows.begin(), rows.end(), [](const PackageRow& a, const PackageRow& b) {
        return std::tie(a.vendor, a.name) < std::tie(b.vendor, b.name);
    });
    return rows;
}

bool Session::removePackage(const std::string& id, std::string& error)
{
    // When the store refuses, the session's catalogues stay as they were and the store's reason is
    // passed on.
    if (!packageStore->remove(id, error)) return false;
    reloadLibraries();
    return true;
}

std::string Session::collectionPreview(const std::string& factory, const std::string& collection) const
{
    const VendorEntry* vendor = findVendor(factory);
    // A known factory is keyed by its vendor id, an unknown one by the text given; both parts are
    // normalized, so a preview is found only under a key of that same form.
    const std::string key = store::normalizeId(vendor ? vendor->id : factory) + "|" + store::normalizeId(collection);
    const auto found = collectionPreviews.find(key);
    return found == collectionPreviews.end() ? std::string() : found->second;
}

}  // namespace qor::desktop
