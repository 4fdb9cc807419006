// The content a session loads once when it is built: the package store with its trusted publisher
// keys, the demo package, the factory catalogue folders, the price lists, the libraries, the salon's
// rules and profile; and the packages the user installs later. Every problem becomes one message.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "store/package_store.h"

namespace qor::desktop {
namespace {

/// The demo package the data folder may ship, and its package id.
constexpr std::uint64_t kLargestSalonRulesBytes = std::uint64_t{16} << 20;
constexpr const char* kDemoPackageFile = "packages/demo_santech.qorpk";
constexpr const char* kDemoPackageId = "demo.santech";

/// The entries of the comma-separated key list that have exactly 64 characters, in list order; the
/// digits themselves are checked where a signature is verified.
std::vector<std::string> publisherKeys(const std::string& list)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma - start == 64) keys.push_back(list.substr(start, 64));
        start = comma + 1;
    }
    return keys;
}

}  // namespace

void Session::loadContent()
{
    for (std::string& key : publisherKeys(config.trustedPublisherKeys)) packageStore->trustedKeys.push_back(key);
    std::error_code ignored;
    std::filesystem::create_directories(utf8Path(config.userDir), ignored);

    std::string error;
    if (!packageStore->open(userPath(*this, "catalog"), error)) messages.push_back(trArgs("Хранилище пакетов: %1", error));
    const std::string demo = dataPath(*this, kDemoPackageFile);
    if (!isRegularFile(demo)) {
        // A demo package goes once the data folder no longer ships its file.
        for (const store::PackageManifest& package : packageStore->list())
            if (package.id == kDemoPackageId && !packageStore->remove(package.id, error))
                messages.push_back(trArgs("Демо-пакет: %1", error));
    } else if (config.installDemoPackage && packageStore->list().empty()) {
        store::PackageManifest manifest;
        std::vector<std::string> warnings;
        if (packageStore->installFile(demo, storeConfig(), manifest, warnings, error))
            messages.push_back(trArgs("Установлен пакет «%1» %2", manifest.name, manifest.version));
        else
            messages.push_back(trArgs("Пакет demo_santech.qorpk: %1", error));
    }
    if (const unsigned installed = syncCatalogFolders(); installed > 0)
        messages.push_back(trArgs("Каталог: поставлено пакетов %1", installed));

    if (!ownPrices.load(ownPricesPath(), error)) {
        messages.push_back(error);
        keepStartRefusal(ownPricesPath(), error);
    }
    if (!salonPrices.load(userPath(*this, "salon_prices.json"), error)) messages.push_back(error);
    loadLibraries(true);
    loadSalonRules();
    loadSalonProfile();
    // Nothing has seen a catalogue before this one: a session starts at its first catalogue version.
    catalogVersion = 1;
    skuChanges = {};  // the loads' record names versions before this one
}

void Session::loadSalonRules()
{
    const std::string path = dataPath(*this, "salon/default.json");
    if (!isRegularFile(path)) return;
    std::string text, error;
    if (!readTextFile(path, kLargestSalonRulesBytes, text, error)) {
        messages.push_back(trArgs("Правила салона: %1", error));
        return;
    }
    nlohmann::json document;
    if (!model::parseJsonText(text, document, error)) {
        messages.push_back(trArgs("Правила салона: %1", error));
        return;
    }
    try {
        model::SalonRules rules;
        model::from_json(document, rules);
        salonRules.rules = std::move(rules);
    } catch (const std::exception& e) {
        messages.push_back(trArgs("Правила салона: %1", e.what()));
    }
}

bool Session::installPackage(const std::string& path, bool allowUntrusted, std::string& label,
                             std::vector<std::string>& warnings, std::string& error, store::TrustRefusal& refusal)
{
    store::PackageStoreConfig options = storeConfig();
    options.allowUntrusted = allowUntrusted;
    store::PackageManifest manifest;
    if (!packageStore->installFile(path, options, manifest, warnings, error, &refusal)) return false;
    label = manifest.name + " " + manifest.version;
    loadLibraries(false);
    ++documentVersion;
    return true;
}

store::PackageStoreConfig Session::storeConfig() const
{
    store::PackageStoreConfig options;
    options.trustedKeys = packageStore->trustedKeys;
    return options;
}

std::string Session::packagesDir() const { return packageStore->root(); }

}  // namespace qor::desktop
