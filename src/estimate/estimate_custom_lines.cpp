// Hand-made lines and the units of every estimate line.

#include "estimate/estimate_custom_lines.h"

#include <cmath>

#include "base/translation.h"
#include "estimate/estimate_custom_lines_rounding.h"
#include "model/deal_keys.h"

namespace qor::model {
namespace {

// A tile sold in packs has several pieces or a stated area per pack.
bool soldInPacks(const Sku& sku) { return sku.pack.pcs > 1 || sku.pack.m2 > 0.0; }

LineUnits sameUnits(std::string_view unit, double qty) { return {tr(unit), tr(unit), qty, qty}; }

// Quantity and price may use different units: a tile bought as 3 packs covering 4.5 m² and priced
// per m² gets qty 3 in packs and priceQty 4.5 in m².
LineUnits tileUnits(const EstimateLine& line, const Catalog& catalog)
{
    const Sku* sku = findSku(catalog, line.key);
    LineUnits u;
    // An article missing from the catalogue, or a line with no packs counted, falls back to
    // pieces.
    const bool inPacks = sku && soldInPacks(*sku) && line.packs > 0;
    u.unit = tr(inPacks ? "уп." : "шт");
    u.qty = inPacks ? line.packs : line.bought;
    const bool perM2 = sku && sku->price.perM2 > 0;
    u.priceUnit = tr(perM2 ? "м²" : "шт");
    u.priceQty = perM2 ? line.m2 : line.bought;
    return u;
}

}  // namespace

bool isMaterialKind(std::string_view kind)
{
    return kind != "tile" && kind != "object" && kind != "work" && kind != "finish" && kind != "profile";
}

double ProjectEstimate::basisArea(std::string_view basis) const
{
    double sum = 0.0;
    // A basis other than "wall" or "floor" passes both tests, so it sums the laid area of walls
    // and floors together.
    for (const RoomTally& room : rooms)
        for (const FaceTally& face : room.faces)
            if ((basis != "wall" || !face.horizontal) && (basis != "floor" || face.horizontal)) sum += face.laidM2;
    return std::round(sum * 100.0) / 100.0;
}

void addCustomLines(ProjectEstimate& estimate, const std::vector<CustomLine>& lines)
{
    for (const CustomLine& custom : lines) {
        // With a basis set, the area replaces the typed quantity, so the line follows the layout.
        const double x = custom.basis.empty() ? custom.qty : estimate.basisArea(custom.basis);
        // The negated comparison also drops a NaN quantity.
        if (custom.name.empty() || !(x > 0.0)) continue;
        EstimateLine line;
        line.kind = "work";
        line.key = customLineKey(custom.id);
        line.name = custom.name;
        line.unit = custom.unit.empty() ? tr("шт") : custom.unit;
        line.qty = x;
        if (isUnit(line.unit, "м²")) line.m2 = x;
        if (isUnit(line.unit, "шт")) line.bought = roundCount(x);
        line.sum = roundKopecks(static_cast<double>(custom.price) * x);
        estimate.lines.push_back(std::move(line));
    }
}

LineUnits lineUnits(const EstimateLine& line, const Catalog& catalog)
{
    if (line.kind == "tile") return tileUnits(line, catalog);
    // A work line that already carries a unit, as hand-made ones do, keeps it with its quantity;
    // the others get theirs from m2 or bought below.
    if (line.kind == "work" && !line.unit.empty()) return {line.unit, line.unit, line.qty, line.qty};
    if (line.kind == "finish" || line.kind == "work")
        return line.m2 > 0.0 ? sameUnits("м²", line.m2) : sameUnits("шт", line.bought);
    if (isMaterialKind(line.kind)) return line.packs > 0 ? sameUnits("уп.", line.packs) : sameUnits("кг", line.kg);
    return sameUnits("шт", line.bought);
}

void ProjectEstimate::computeLineUnits(const Catalog& catalog)
{
    for (EstimateLine& line : lines) {
        // Taken before the assignments below, because lineUnits reads the line's own unit and qty.
        const LineUnits u = lineUnits(line, catalog);
        line.unit = u.unit;
        line.priceUnit = u.priceUnit;
        line.qty = u.qty;
        // Derived from the sum, so it is rounded: 1000 kopecks over 3 pieces gives 333, while the
        // sum stays 1000.
        line.unitPrice = u.priceQty > 0.0 ? roundKopecks(static_cast<double>(line.sum) / u.priceQty) : 0;
        // The calculated quantity is kept apart from qty because applyEdit compares it with the
        // one stored in a hand edit; this must therefore run before applyDealEdits.
        line.calcQty = u.qty;
        line.calcSum = line.sum;
    }
}

}  // namespace qor::model
