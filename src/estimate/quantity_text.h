#pragma once
// How a tile line's quantity was reached, in one line of text for the customer, the split of its
// purchase into needed, reserve and leftover pieces, the number formats they print with, and the
// decimals that every printed quantity keeps.

#include <cstdint>
#include <string>
#include <string_view>

#include "estimate/estimate_model.h"

namespace qor::model {

struct Catalog;

/// The purchase of a tile line split into needed, reserve and leftover pieces (or sheets).
struct LinePackInfo {
    std::int32_t count = 0;          ///< whole tiles laid, or the sheets needed for a mosaic
    std::int32_t cutTiles = 0;       ///< tiles consumed by cuts; 0 for mosaic sheets
    std::int64_t reservePieces = 0;
    std::int64_t leftover = 0;       ///< pieces of the last pack beyond the need
    std::int64_t bought = 0;
    std::int64_t packs = 0;
    std::int64_t perPack = 1;        ///< at least 1
    bool mosaic = false;

    friend bool operator==(const LinePackInfo&, const LinePackInfo&) = default;
};

/// The explanation of a tile line's quantity; empty for another kind of line or an unknown article.
std::string lineQuantityText(const EstimateLine& line, const Catalog& catalog);
/// The purchase split of a tile line; all zeros with perPack 1 for another kind of line or an
/// unknown article.
LinePackInfo linePackInfo(const EstimateLine& line, const Catalog& catalog);

/// A number with a fixed count of decimals (negative counts as 0), rounded half away from zero, in
/// the language's decimal separator, without grouping.
std::string formatFixed(double value, int decimals);
/// The most decimals a quantity is printed with (heldDecimals).
inline constexpr int kMostHeldDecimals = 6;
/// The decimals a quantity holds, 0 to kMostHeldDecimals: the fewest with which it prints as it is, so that a quantity
/// printed beside its price gives the sum printed beside them (2 for 2.45, 0 for 3, 6 for 1/3).
int heldDecimals(double value);
/// A quantity as a whole number when it is one within 1e-9, else with two decimals after a comma
/// in every language, then a space and the unit.
std::string qtyWithUnit(double qty, std::string_view unit);

}  // namespace qor::model
