#pragma once
// Numbers and money as users see them: the decimal separator of the current language, thousands
// grouped with a plain space, and the pack count, area and price of a tile line of the estimate.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

/// The decimal separator of the current language: "," for Russian, "." otherwise.
char decimalSeparator();
/// An integer in plain decimal digits with an ASCII minus, in any locale: for keys and messages.
std::string integerText(std::int64_t value);
/// An unsigned 64-bit integer in plain decimal digits, in any locale: for seeds and hashes.
std::string unsignedText(std::uint64_t value);

/// A separator before every third digit counted from the right: "1234567" becomes "1 234 567".
std::string groupDigits(std::string_view digits, std::string_view separator = " ");

/// A number with a fixed count of decimals, rounded half away from zero, thousands grouped by
/// `groupSeparator` (an empty one leaves the digits ungrouped, as a field a user edits wants them).
std::string formatDecimal(double value, unsigned int decimals, std::string_view groupSeparator = " ");

/// An amount of kopecks as whole units, two kopeck digits, a space and the currency text.
std::string formatAmount(std::int64_t amount, std::string_view currency);

/// A tile line before packing: pieces needed, size, reserve, pack and prices.
struct PackInput {
    std::string sku;
    int count = 0;
    double lengthMm = 0.0;
    double widthMm = 0.0;
    double pieceAreaMm2 = 0.0;
    double reserve = 0.0;
    int perPack = 0;
    double packM2 = 0.0;
    std::int64_t pricePerM2 = 0;
    std::int64_t pricePerPiece = 0;
};

/// A tile line after packing: pieces with the reserve, packs and pieces bought, area and price.
struct PackResult {
    std::int64_t pieces = 0;
    std::int64_t packs = 0;
    std::int64_t piecesInPacks = 0;
    double areaM2 = 0.0;
    std::int64_t price = 0;
};

/// Rounds a tile line up to whole packs and prices what is bought.
PackResult packCount(const PackInput& input);

}  // namespace qor
