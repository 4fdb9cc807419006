/*
 * Reads `catalog.json` from the folder of each selected installed package and adds its articles
 * and products to the caller's catalogue. Packages are taken in the order of `PackageStore::list`,
 * and an id already present is kept, so the trusted-first order of that list decides which package
 * wins a clash. Reading problems and clashes end up in the same message list and do not stop the
 * merge.
 */
#include <filesystem>

#include "base/content_files.h"
#include "base/translation.h"
#include "store/catalog_file.h"
#include "store/package_store.h"

namespace qor::store {
namespace {

// Reads one installed package's catalogue with its file references made relative to the store root.
model::Catalog packageCatalog(const PackageStore& store, const PackageManifest& package,
                              std::vector<std::string>& messages)
{
    model::Catalog catalog;
    std::vector<std::string> read;
    const std::u8string path = (utf8Path(store.root()) / "packages" / package.id / "catalog.json").u8string();
    readCatalogFile(std::string(path.begin(), path.end()), catalog, read);
    for (const std::string& message : read) messages.push_back(package.name + ": " + message);
    const std::string prefix = "packages/" + package.id + "/";
    // The callback rewrites each reference in place: `tex/oak.png` of package `riviro.2026`
    // becomes `packages/riviro.2026/tex/oak.png`.
    forEachFileReference(catalog, [&](const std::string&, std::string& file) { file = prefix + file; });
    return catalog;
}

}  // namespace

int mergePackageCatalogs(const PackageStore& store, model::Catalog& catalog, std::vector<std::string>& messages,
                         const std::optional<std::set<std::string>>& ids)
{
    int added = 0;
    for (const PackageManifest& package : store.list()) {
        if (ids && !ids->count(package.id)) continue;
        model::Catalog fresh = packageCatalog(store, package, messages);
        for (auto& [id, sku] : fresh.skus) {
            sku.source = package.id;
            // This finds entries the caller already had as well as those added from packages
            // earlier in the loop.
            if (model::findSku(catalog, id)) {
                messages.push_back(trArgs("Артикул %1 из «%2» уже есть в каталоге — оставлен прежний", id, package.name));
                continue;
            }
            catalog.skus.emplace(id, std::move(sku));
            ++added;
        }
        for (auto& [id, asset] : fresh.assets) {
            asset.source = package.id;
            if (catalog.findAsset(id)) {
                messages.push_back(trArgs("Изделие %1 из «%2» уже есть в каталоге — оставлено прежнее", id, package.name));
                continue;
            }
            catalog.assets.emplace(id, std::move(asset));
            ++added;
        }
    }
    return added;
}

}  // namespace qor::store
