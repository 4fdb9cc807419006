#pragma once
// Price lists of the showroom ("qor-user-prices"): the prices the user typed and the salon's price
// list, keyed by manufacturer and article so that a price stays with its article when a package is
// reinstalled under other ids; and the conversion of a typed rouble amount to kopecks and back.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/catalog.h"

namespace qor::desktop {

/// One price of a list, in kopecks; set when either value is above zero.
struct UserPrice {
    std::int64_t perM2 = 0;
    std::int64_t perPiece = 0;

    friend bool operator==(const UserPrice&, const UserPrice&) = default;
};

/// The largest own price list read: a line of JSON for each of a few hundred thousand articles.
inline constexpr std::uint64_t kLargestUserPricesBytes = std::uint64_t{64} << 20;

/// A price list by price key (compared byte by byte).
struct UserPrices {
    std::map<std::string, UserPrice> entries;

    /// Reads the file, up to kLargestUserPricesBytes; no file is an empty list and success, a file
    /// that cannot be read, is larger or does not fit in memory gives "Свои цены: …" with the reason.
    bool load(const std::string& path, std::string& error);
    /// Fills the list from "qor-user-prices" text; false with "Свои цены: …" on any failure, keeping
    /// the entries read before the offending one.
    bool parse(const std::string& text, std::string& error);
    /// Replaces the file by the list atomically; false with "Свои цены не записаны…".
    bool write(const std::string& path, std::string& error) const;
    /// Stores the price under the key, or removes the key when neither value is above zero.
    void set(const std::string& key, const UserPrice& price);
    /// The entry under the key, also one whose values are both zero.
    std::optional<UserPrice> find(const std::string& key) const;
    /// Writes the list's prices into the catalogue's articles (both prices) and products (a piece
    /// price above zero).
    void applyTo(model::Catalog& catalog) const;
};

/// The price key of an article: "manufacturer|article" folded and trimmed, or "id|<id>" without one.
std::string skuPriceKey(const model::Sku& sku);
/// The price key of a product, formed as an article's.
std::string assetPriceKey(const model::Asset& asset);

/// Kopecks of a rouble amount typed by the user ("2 800,50 ₽"); false for no number, two decimal
/// points, a negative or an out-of-range amount.
bool parsePriceText(const std::string& text, std::int64_t& amount);
/// The rouble amount of the kopecks for an edit field: "2800", "2800,05".
std::string formatPriceText(std::int64_t amount);

}  // namespace qor::desktop
