// The showroom's own prices and its salon price list as the session keeps them: every change is
// written to its file at once and followed by a catalogue rebuild, so every price shown, every
// estimate and every sheet uses it.
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"

namespace qor::desktop {
namespace {

constexpr const char* kOwnPricesFile = "prices.json";
constexpr const char* kSalonPricesFile = "salon_prices.json";

/// The price key of a catalogue item: its article's, else its product's; empty when unknown.
std::string itemPriceKey(const model::Catalog& catalog, const std::string& id)
{
    if (const model::Sku* sku = model::findSku(catalog, id)) return skuPriceKey(*sku);
    if (const model::Asset* asset = catalog.findAsset(id)) return assetPriceKey(*asset);
    return {};
}

}  // namespace

std::string Session::ownPricesPath() const { return userPath(*this, kOwnPricesFile); }

std::optional<UserPrice> Session::ownPrice(const std::string& itemId) const
{
    const std::string key = itemPriceKey(catalog, itemId);
    if (key.empty()) return std::nullopt;
    return ownPrices.find(key);
}

bool Session::setOwnPrice(const std::string& itemId, const UserPrice& price, std::string& error)
{
    const std::string key = itemPriceKey(catalog, itemId);
    if (key.empty()) {
        error = tr("Нет такой позиции в каталоге");
        return false;
    }
    // The file is written first: a price that did not reach it would vanish at the next start. A
    // file the start could not read stays: the list held is not the one it holds.
    if (keepsRefusedFile(ownPricesPath(), error)) {
        error = trArgs("Свои цены не записаны: %1", error);
        return false;
    }
    UserPrices changed = ownPrices;
    changed.set(key, price);
    if (!changed.write(ownPricesPath(), error)) return false;
    startRefusals.erase(ownPricesPath());
    ownPrices = std::move(changed);
    reloadLibraries();
    return true;
}

bool Session::applySalonPrices(const std::string& text, std::string& error)
{
    UserPrices parsed;
    if (!parsed.parse(text, error)) return false;
    if (!parsed.write(userPath(*this, kSalonPricesFile), error)) return false;
    salonPrices = std::move(parsed);
    reloadLibraries();
    return true;
}

bool Session::resetPrices(std::string& error)
{
    if (keepsRefusedFile(ownPricesPath(), error)) {
        error = trArgs("Свои цены не записаны: %1", error);
        return false;
    }
    if (!UserPrices{}.write(ownPricesPath(), error)) return false;
    startRefusals.erase(ownPricesPath());
    ownPrices = {};
    reloadLibraries();
    return true;
}

void Session::reloadLibraries()
{
    loadLibraries(false);
    ++catalogVersion;
    skuChanges.to = catalogVersion;  // the load's record holds for the version moved past it
    ++documentVersion;
    resetEstimate();
    resetSheets();
}

}  // namespace qor::desktop
