/*
 * Keeps a list of prices by text key, moves it between memory and a JSON file, and lays it over a
 * catalogue. Loading reads the whole file and hands its text to the parser, which clears the list
 * and fills it entry by entry; writing goes the other way and leaves out values that are not above
 * zero. Applying the list looks up articles and products through one shared key function, so
 * entries must be stored under keys formed the same way.
 */
#include "desktop/session/user_prices.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/translation.h"
#include "desktop/present/catalog_tree.h"
#include "base/user_file.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

/// The smallest double above every 64-bit integer: 2^63.
constexpr double kBeyondInt64 = 9223372036854775808.0;

/// Reads the member as kopecks: 0 when missing, a fraction truncated toward zero. False with the
/// problem for a value that is no number (a JSON true is none) or lies outside 64 bits.
bool readKopecks(const json& entry, const char* name, std::int64_t& value, std::string& problem)
{
    // Zeroed first, so a missing member and a refused one both leave 0.
    value = 0;
    const auto member = entry.find(name);
    if (member == entry.end()) return true;
    if (!member->is_number()) {
        problem = trArgs("«%1» не число", name);
        return false;
    }
    // Must come before the integer test, which also holds for unsigned values: 9223372036854775808
    // would otherwise be converted to a negative number instead of being refused.
    if (member->is_number_unsigned()) {
        const auto big = member->get<std::uint64_t>();
        if (big > static_cast<std::uint64_t>(INT64_MAX)) {
            problem = trArgs("«%1» вне диапазона", name);
            return false;
        }
        value = static_cast<std::int64_t>(big);
    } else if (member->is_number_integer()) {
        value = member->get<std::int64_t>();
    } else {
        // The range is tested before the cast because casting a double outside it is undefined.
        // -2^63 itself is representable and allowed, 2^63 is not, and the negated form also
        // refuses NaN. Within the range, 199.99 becomes 199.
        const double number = member->get<double>();
        if (!(number >= -kBeyondInt64 && number < kBeyondInt64)) {
            problem = trArgs("«%1» вне диапазона", name);
            return false;
        }
        value = static_cast<std::int64_t>(number);
    }
    return true;
}

/// Reads the "prices" object into the list, member by member; false with the problem of the first
/// member that is refused.
bool readEntries(const json& prices, UserPrices& list, std::string& problem)
{
    for (const auto& [key, entry] : prices.items()) {
        if (!entry.is_object()) {
            problem = trArgs("цена «%1» не объект", key);
            return false;
        }
        // Filled aside, so an entry whose second member is refused does not reach the list half
        // read.
        UserPrice price;
        if (!readKopecks(entry, "perM2", price.perM2, problem) ||
            !readKopecks(entry, "perPiece", price.perPiece, problem))
            return false;
        list.entries[key] = price;
    }
    return true;
}

std::string keyOf(const std::string& manufacturer, const std::string& article, const std::string& id)
{
    // Without an article the id is what tells items apart, so id 42 gives "id|42".
    if (article.empty()) return "id|" + id;
    return trim(manufacturer) + "|" + trim(article);
}

}  // namespace

bool UserPrices::load(const std::string& path, std::string& error)
{
    entries.clear();
    std::vector<std::uint8_t> bytes;
    std::string readError;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(path, kLargestUserPricesBytes, bytes, readError, &refusal)) {
        // No file yet is no prices yet.
        if (refusal == ReadRefusal::Unopened && !std::filesystem::exists(utf8Path(path))) return true;
        // Also reached when the file exists but could not be opened, so that an unreadable list is
        // not taken for an empty one.
        error = trArgs("Свои цены: %1", readError);
        return false;
    }
    return parse(std::string(bytes.begin(), bytes.end()), error);
}

bool UserPrices::parse(const std::string& text, std::string& error)
{
    entries.clear();
    json document;
    std::string problem;
    if (!model::parseJsonText(text, document, problem)) {
        error = trArgs("Свои цены: %1", problem);
        return false;
    }
    try {
        // Through a const reference operator[] cannot insert a missing key but requires it to
        // exist, which is why the contains test comes first.
        const json& root = document;
        if (!root.is_object()) {
            problem = tr("документ не объект JSON");
        } else if (!root.contains("prices") || !root["prices"].is_object()) {
            problem = tr("нет объекта «prices»");
        } else if (readEntries(root["prices"], *this, problem)) {
            return true;
        }
    } catch (const json::exception& e) {
        problem = e.what();
    }
    error = trArgs("Свои цены: %1", problem);
    return false;
}

bool UserPrices::write(const std::string& path, std::string& error) const
{
    json prices = json::object();
    for (const auto& [key, price] : entries) {
        json entry = json::object();
        // An omitted member reads back as 0, so 280050 per square metre and 0 per piece is stored
        // as {"perM2": 280050} and loads unchanged; a negative value comes back as 0.
        if (price.perM2 > 0) entry["perM2"] = price.perM2;
        if (price.perPiece > 0) entry["perPiece"] = price.perPiece;
        prices[key] = std::move(entry);
    }
    const json root = {{"format", "qor-user-prices"}, {"version", 1}, {"prices", std::move(prices)}};
    // With the replace handler, invalid UTF-8 in a key becomes a replacement character; the
    // default handler would throw.
    const std::string text = root.dump(1, ' ', false, json::error_handler_t::replace);
    std::error_code ignored;
    std::filesystem::create_directories(utf8Path(path).parent_path(), ignored);
    std::string failure;
    if (writeUserFile(path, text, failure)) return true;
    error = trArgs("Свои цены не записаны: %1", causeNamingFile(path, failure));
    return false;
}

void UserPrices::set(const std::string& key, const UserPrice& price)
{
    if (price.perM2 > 0 || price.perPiece > 0)
        entries[key] = price;
    else
        entries.erase(key);
}

std::optional<UserPrice> UserPrices::find(const std::string& key) const
{
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void UserPrices::applyTo(model::Catalog& catalog) const
{
    // The prices go over the catalogue's own and the old ones are not kept, so removing an entry
    // later does not bring them back.
    if (entries.empty()) return;
    for (auto& [id, sku] : catalog.skus)
        if (const auto found = entries.find(skuPriceKey(sku)); found != entries.end()) {
            // Both values are overwritten, so an entry with only a piece price sets the
            // square-metre price to 0. A product has a single price, and below it is left alone
            // unless the piece price is above zero.
            sku.price.perM2 = found->second.perM2;
            sku.price.perPiece = found->second.perPiece;
        }
    for (auto& [id, asset] : catalog.assets)
        if (const auto found = entries.find(assetPriceKey(asset)); found != entries.end() && found->second.perPiece > 0)
            asset.price = found->second.perPiece;
}

std::string skuPriceKey(const model::Sku& sku) { return keyOf(sku.manufacturer, sku.article, sku.id); }

std::string assetPriceKey(const model::Asset& asset) { return keyOf(asset.manufacturer, asset.article, asset.id); }

}  // namespace qor::desktop
