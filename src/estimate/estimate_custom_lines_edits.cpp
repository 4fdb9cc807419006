// The deal's hand edits of estimate lines: quantities, prices and the lines left out.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/number_format.h"
#include "base/translation.h"
#include "estimate/estimate_custom_lines.h"
#include "estimate/estimate_custom_lines_rounding.h"
#include "estimate/quantity_text.h"

namespace qor::model {
namespace {

// What the edit stored under a key decides: out, in, or nothing.
std::optional<bool> editDecision(const Deal& deal, const std::string& key)
{
    const auto it = deal.edits.find(key);
    if (it == deal.edits.end()) return std::nullopt;
    if (it->second.excluded) return true;
    if (it->second.included) return false;
    return std::nullopt;
}

bool isHidden(const std::vector<std::string>& hidden, const std::string& key)
{
    return !key.empty() && std::find(hidden.begin(), hidden.end(), key) != hidden.end();
}

bool setsSomething(const LineEdit& e) { return e.qty || e.price || e.reserve || e.excluded || e.included; }

// Applies one line's own edit: the hand quantity (warning when the calculation has moved since the
// edit was made), the hand price, and the sum at the price in force.
void applyEdit(EstimateLine& line, const LineEdit& edit, SharedList<std::string>& warnings)
{
    const double priceQty = priceQuantity(line);
    const double price = edit.price ? static_cast<double>(*edit.price)
                                    : (priceQty > 0.0 ? static_cast<double>(line.sum) / priceQty : 0.0);
    if (edit.qty) {
        if (edit.calcQty > 0.0 && std::fabs(edit.calcQty - line.calcQty) > 1e-6)
            warnings.push_back(trArgs("%1: расчёт изменился — %2 → %3, в смете оставлено %4 (вручную)", line.name,
                                      qtyWithUnit(edit.calcQty, line.unit), qtyWithUnit(line.calcQty, line.unit),
                                      qtyWithUnit(*edit.qty, line.unit)));
        setManualQty(line, *edit.qty);
        line.qtyManual = true;
    }
    line.priceManual = edit.price.has_value();
    if (edit.price) line.unitPrice = *edit.price;
    if (edit.qty || edit.price) line.sum = roundKopecks(priceQuantity(line) * price);
}

}  // namespace

double priceQuantity(const EstimateLine& line)
{
    if (line.unit == line.priceUnit) return line.qty;
    if (isUnit(line.priceUnit, "м²")) return line.m2;
    if (isUnit(line.priceUnit, "шт")) return line.bought;
    return line.qty;
}

void setManualQty(EstimateLine& line, double qty)
{
    // A line counted in packs or pieces takes a whole count, and everything else follows that count,
    // so that a quantity shown as 0 packs buys and charges nothing.
    const bool packs = isUnit(line.unit, "уп.");
    const bool pieces = !packs && isUnit(line.unit, "шт");
    if (packs || pieces) qty = static_cast<double>(roundCount(qty));
    if (line.qty > 0.0) {
        const double r = qty / line.qty;
        line.bought = roundCount(line.bought * r);
        line.packs = roundCount(line.packs * r);
        line.lengthM *= r;
        line.m2 *= r;
        line.kg *= r;
    }
    if (packs)
        line.packs = roundCount(qty);
    else if (pieces)
        line.bought = roundCount(qty);
    else if (isUnit(line.unit, "м²"))
        line.m2 = qty;
    else if (isUnit(line.unit, "кг"))
        line.kg = qty;
    line.qty = qty;
}

std::string manualQtyLimitText(std::string_view unit)
{
    const std::string limit = groupDigits(integerText(static_cast<std::int64_t>(kMaxManualQty)));
    return unit.empty() ? trArgs("не больше %1", limit) : trArgs("не больше %1 %2", limit, std::string(unit));
}

bool countsWhole(std::string_view unit) { return isUnit(unit, "шт") || isUnit(unit, "уп."); }

std::string wholeQtyRefusal(std::string_view typed, double qty, std::string_view unit)
{
    // A count printed whole beside a price must give the sum printed: 2,4 pieces would print as 2 and
    // be priced as 2,4.
    if (!countsWhole(unit) || std::floor(qty) == qty) return {};
    const std::string floor = groupDigits(integerText(static_cast<std::int64_t>(std::floor(qty))));
    const std::string ceil = groupDigits(integerText(static_cast<std::int64_t>(std::ceil(qty))));
    return trArgs("%1 %2 — штуки и упаковки в смете целые: введите %3 или %4", std::string(typed), std::string(unit),
                  floor, ceil);
}

bool isExcluded(const Deal& deal, const std::vector<std::string>& hidden, const std::string& lineKey,
                const std::string& group)
{
    // The line's own edit is asked first, so one line can be kept in a group left out.
    if (const std::optional<bool> own = editDecision(deal, lineKey)) return *own;
    if (!group.empty())
        if (const std::optional<bool> byGroup = editDecision(deal, group)) return *byGroup;
    return isHidden(hidden, lineKey) || isHidden(hidden, group);
}

bool isExcluded(const Deal& deal, const std::vector<std::string>& hidden, const EstimateLine& line,
                const std::string& group)
{
    return isExcluded(deal, hidden, line.key, group);
}

void applyDealEdits(ProjectEstimate& estimate, const Deal& deal, const std::vector<std::string>& hidden)
{
    if (deal.edits.empty() && hidden.empty()) return;
    std::vector<EstimateLine> kept;
    kept.reserve(estimate.lines.size());
    for (EstimateLine& line : estimate.lines) {
        const bool out = isExcluded(deal, hidden, line, groupKeyOfKind(line.kind));
        const auto edit = deal.edits.find(line.key);
        if (edit != deal.edits.end() && setsSomething(edit->second)) applyEdit(line, edit->second, estimate.warnings);
        (out ? estimate.excluded : kept).push_back(std::move(line));
    }
    estimate.lines = std::move(kept);
}

}  // namespace qor::model
