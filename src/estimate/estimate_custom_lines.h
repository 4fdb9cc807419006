#pragma once
// The salon's hand over the calculated estimate: lines added by hand, the unit and unit price of
// every line, and the deal's edits and exclusions applied to the lines.

#include <string>
#include <string_view>
#include <vector>

#include "estimate/estimate_model.h"
#include "model/catalog.h"
#include "model/deal.h"

namespace qor::model {

/// The unit a line is counted in and the unit its price is given for, with both quantities.
struct LineUnits {
    std::string unit;
    std::string priceUnit;
    double qty = 0.0;
    double priceQty = 0.0;  ///< the quantity the unit price applies to

    friend bool operator==(const LineUnits&, const LineUnits&) = default;
};

/// Whether a line kind is a consumable: every kind but tile, object, work, finish and profile.
bool isMaterialKind(std::string_view kind);
/// Appends a work line "custom:" + id per hand-made line with a name and a positive quantity.
void addCustomLines(ProjectEstimate& estimate, const std::vector<CustomLine>& lines);
/// The units and quantities of a line by its kind and its catalogue article.
LineUnits lineUnits(const EstimateLine& line, const Catalog& catalog);
/// The quantity the line's unit price applies to.
double priceQuantity(const EstimateLine& line);
/// Sets the line's quantity in its unit by hand, scaling its other amounts to match; a line counted
/// in packs or pieces takes the quantity rounded to a whole count.
void setManualQty(EstimateLine& line, double qty);
/// The largest quantity a line takes by hand, in the line's own unit. Its pieces and packs, counted
/// in 64 bits, stay exact far beyond it whatever the pack size.
inline constexpr double kMaxManualQty = 1e9;
/// The refusal of a hand quantity above kMaxManualQty, in the line's unit: "не больше 1 000 000 000 уп.".
std::string manualQtyLimitText(std::string_view unit);
/// Whether the estimate counts a hand quantity of a calculated line in the unit whole: pieces and
/// packs. An own line keeps any quantity in its unit.
bool countsWhole(std::string_view unit);
/// Why a hand quantity in a unit counted whole cannot be kept as typed (`typed` as the user wrote
/// it): "2,4 шт — штуки и упаковки в смете целые: введите 2 или 3"; empty when it is whole or the unit
/// is not counted whole.
std::string wholeQtyRefusal(std::string_view typed, double qty, std::string_view unit);
/// Whether the line of that key is left out: its own edit, then its group's edit (an empty group has
/// none), then the hidden list decide.
bool isExcluded(const Deal& deal, const std::vector<std::string>& hidden, const std::string& lineKey,
                const std::string& group);
/// Whether the line is left out, by its key.
bool isExcluded(const Deal& deal, const std::vector<std::string>& hidden, const EstimateLine& line,
                const std::string& group);
/// Applies the deal's hand quantities and prices and moves the excluded lines to `excluded`.
void applyDealEdits(ProjectEstimate& estimate, const Deal& deal, const std::vector<std::string>& hidden);

}  // namespace qor::model
