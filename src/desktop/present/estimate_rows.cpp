/*
 * Flattens an estimate into table rows and, separately, sums it by section. estimateRows gathers
 * the lines group by group and passes each list to estimateGroupRows, which writes a header, turns
 * every line into a row through lineRow and adds the row's money to the header. estimateTotals
 * reads the estimate's own lines rather than those rows, so the excluded lines shown in the table
 * stay out of its sums. estimateSummaryLines then labels the totals.
 */
#include "desktop/present/estimate_rows.h"

#include "base/translation.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "surface/face_materials.h"

namespace qor::desktop {
namespace {

// A key with this prefix keeps its entered unit, sets the row's custom flag and is never counted
// as unpriced. The colon is part of the match.
constexpr std::string_view kCustomPrefix = "custom:";

bool isCustomKey(std::string_view key) { return key.starts_with(kCustomPrefix); }

// Tiles, objects and profiles are counted in pieces, works and finishes by area when they have
// one, consumables by weight; an own line keeps the unit it was entered in.
std::string displayUnit(const model::EstimateLine& line)
{
    // Has to come before the kind checks, or an own line of kind "tile" would show pieces instead
    // of its entered unit.
    if (isCustomKey(line.key)) return line.unit;
    const std::string_view kind = line.kind;
    if (kind == "tile" || kind == "object" || kind == "profile") return tr("шт");
    // A work with 4.5 m² shows "м²", one with no area shows "шт".
    if (kind == "work" || kind == "finish") return line.m2 > 0.0 ? tr("м²") : tr("шт");
    return tr("кг");
}

EstimateRow lineRow(const model::EstimateLine& line, const model::Catalog& catalog, bool excluded)
{
    EstimateRow row;
    row.title = line.name;
    row.key = line.key;
    row.group = model::groupKeyOfKind(line.kind);
    row.unit = displayUnit(line);
    row.whole = line.whole;
    row.cuts = line.cuts;
    row.pieces = line.bought;
    row.packs = line.packs;
    row.area = line.m2;
    row.kg = line.kg;
    // reserve is a fraction, so 0.1 becomes 10 percent. The next two values are copied unscaled,
    // and sparePct comes from the line's reservePct, not from reserve.
    row.reservePct = line.reserve * 100.0;
    row.cutWastePct = line.cutWastePct;
    row.sparePct = line.reservePct;
    row.amount = line.sum;
    row.discount = line.discount;
    row.net = line.sum - line.discount;
    row.lineUnit = line.unit;
    row.priceUnit = line.priceUnit;
    row.qty = line.qty;
    row.calcQty = line.calcQty;
    row.price = line.unitPrice;
    row.manualQty = line.qtyManual;
    row.manualPrice = line.priceManual;
    row.manualReserve = line.reserveManual;
    row.excluded = excluded;
    row.custom = isCustomKey(line.key);
    // A key the catalog does not know leaves the colour empty and the sizes and pack weight at 0.
    if (const model::Sku* sku = model::findSku(catalog, line.key)) {
        row.color = sku->color;
        row.tileLength = sku->size[0];
        row.tileWidth = sku->size[1];
        row.packKg = sku->pack.kg;
    }
    row.quantityText = model::lineQuantityText(line, catalog);
    row.pack = model::linePackInfo(line, catalog);
    if (line.kind == "tile") row.laidArea = line.laidM2;
    return row;
}

std::vector<const model::EstimateLine*> pointersTo(const std::vector<model::EstimateLine>& lines)
{
    // The pointers refer to the elements of the given vector and hold only while it lives and is
    // not resized.
    std::vector<const model::EstimateLine*> out;
    out.reserve(lines.size());
    for (const model::EstimateLine& line : lines) out.push_back(&line);
    return out;
}

}  // namespace

std::vector<EstimateRow> estimateRows(const model::ProjectEstimate& estimate, const model::Catalog& catalog)
{
    // Finishes close the materials group, after every consumable.
    std::vector<const model::EstimateLine*> materials = model::materialLines(estimate);
    const std::vector<const model::EstimateLine*> finishes = model::finishLines(estimate);
    // Joined into one list because every estimateGroupRows call with lines writes its own header.
    materials.insert(materials.end(), finishes.begin(), finishes.end());

    std::vector<EstimateRow> rows;
    estimateGroupRows(rows, catalog, "group:tiles", model::tileLines(estimate), false);
    estimateGroupRows(rows, catalog, "group:materials", materials, false);
    estimateGroupRows(rows, catalog, "group:objects", model::objectLines(estimate), false);
    estimateGroupRows(rows, catalog, "group:profiles", model::profileLines(estimate), false);
    estimateGroupRows(rows, catalog, "group:works", estimate.workLines(), false);
    // The group key is empty here and the title comes from the excluded flag; the line rows still
    // carry the group of their own kind.
    estimateGroupRows(rows, catalog, "", pointersTo(estimate.excluded), true);
    return rows;
}

void estimateGroupRows(std::vector<EstimateRow>& rows, const model::Catalog& catalog, std::string_view groupKey,
                       const std::vector<const model::EstimateLine*>& lines, bool excluded)
{
    // Returning before the header is pushed keeps empty groups out of the table.
    if (lines.empty()) return;
    const std::size_t headerAt = rows.size();
    EstimateRow header;
    header.kind = 0;
    header.title = excluded ? tr("Не входит в смету") : model::groupTitle(groupKey);
    header.group = std::string(groupKey);
    rows.push_back(std::move(header));
    for (const model::EstimateLine* line : lines) {
        EstimateRow row = lineRow(*line, catalog, excluded);
        // Index, not a reference: the push below may move the rows.
        rows[headerAt].amount += row.amount;
        // Lines of 1000 less 150 and 500 less 0 leave the header at amount 1500, discount 150 and
        // net 1350.
        rows[headerAt].discount += row.discount;
        rows[headerAt].net += row.net;
        rows.push_back(std::move(row));
    }
}

bool isUnpricedLine(const model::EstimateLine& line)
{
    // Both must be zero: a line with a price but a zero sum still counts as priced.
    return line.sum == 0 && line.unitPrice == 0 && !isCustomKey(line.key);
}

EstimateTotals estimateTotals(const model::ProjectEstimate& estimate)
{
    EstimateTotals totals;
    for (const model::EstimateLine& line : estimate.lines) {
        if (isUnpricedLine(line)) ++totals.unpricedCount;
        const std::int64_t net = line.sum - line.discount;
        // Sections add up sums after line discounts; finishes fall through to materials. The
        // project discount is not spread over the sections.
        if (line.kind == "tile") totals.tiles += net;
        else if (line.kind == "object") totals.objects += net;
        else if (line.kind == "work") totals.works += net;
        else if (line.kind == "profile") totals.profiles += net;
        else totals.materials += net;
    }
    totals.discount = estimate.lineDiscounts + estimate.projectDiscount;
    totals.vat = estimate.vat;
    totals.vatIncluded = estimate.pricesIncludeVat;
    // Taken from the estimate as it stands, not added up from the sections, so the two need not
    // match.
    totals.total = estimate.total;
    totals.lineCount = static_cast<std::uint32_t>(estimate.lines.size());
    return totals;
}

std::vector<EstimateSummaryLine> estimateSummaryLines(const EstimateTotals& totals)
{
    // All five entries are returned every time; a zero works or profiles sum only clears the shown
    // flag, while a negative one stays visible.
    return {
        {tr("Плитка"), totals.tiles, true},
        {tr("Материалы"), totals.materials, true},
        {tr("Сантехника и мебель"), totals.objects, true},
        {tr("Работы"), totals.works, totals.works != 0},
        {tr("Погонаж"), totals.profiles, totals.profiles != 0},
    };
}

}  // namespace qor::desktop
