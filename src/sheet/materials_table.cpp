// The materials table: every line the estimate buys, tiles with their position labels, consumables,
// objects, profiles, finishes and works, then the discount, VAT and total rows, as a table over as
// many sheets as it takes, with one note per tile position under the last sheet's table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "base/translation.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_profiles.h"
#include "estimate/quantity_text.h"
#include "model/catalog.h"
#include "sheet/position_marks.h"
#include "sheet/sheet_set.h"
#include "sheet/table_pages.h"
#include "sheet/title_block.h"
#include "surface/face_materials.h"

namespace qor::sheet {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A count grouped by thousands as the sums beside it are, so "1 000 000" reads like "1 000 000,00 руб.".
std::string countText(std::int64_t count) { return groupDigits(integerText(count)); }

// A work's quantity in its column: whole without decimals, else to the hundredth and to as many more
// decimals as it holds, so that the quantity, its price and the sum agree.
std::string workQuantityText(double qty)
{
    // The 1e-9 tolerance absorbs rounding noise: 3.0000000001 prints as 3, while 2.5 gets at least
    // two decimals.
    const bool whole = std::fabs(qty - std::round(qty)) < 1e-9;
    return fixedText(qty, whole ? 0 : std::max(2, model::heldDecimals(qty)));
}

// Eleven columns, 288 wide in total. A row's cells are matched to them by place, so adding or
// moving a column here means changing tileRows, plainLineRow, summaryRow and the other callers of
// appendRow as well.
std::vector<TableColumn> specColumns()
{
    return {{tr("Поз."), 12},  {tr("Артикул"), 32}, {tr("Наименование"), 78}, {tr("Размер"), 24},
            {tr("Целых"), 16}, {tr("Подрезок"), 20}, {tr("Запас"), 16},       {tr("Упак."), 16},
            {tr("Шт"), 16},    {tr("м²"), 18},       {tr("Сумма"), 40}};
}

// The rows of the table and the count of lines shown "по запросу".
struct Spec {
    const model::Catalog& catalog;
    const std::string& currency;
    Rows rows;
    int onRequest = 0;

    // Has a side effect: a line without a price raises onRequest, so call this once per printed
    // row. A zero sum still prints as an amount when a non-zero price was set manually or the key
    // starts with "custom:". Otherwise the row shows the sum less the line's own discount: a sum
    // of 1000 with a discount of 100 passes 900 to formatAmount.
    std::string lineSumText(const model::EstimateLine& line)
    {
        const std::int64_t manual = line.priceManual ? line.unitPrice : 0;
        if (line.sum == 0 && manual == 0 && line.key.rfind("custom:", 0) != 0) {
            ++onRequest;
            return tr("по запросу");
        }
        return formatAmount(line.sum - line.discount, currency);
    }
    // Takes the ten cells after the position column and puts a blank position in front; tileRows,
    // which has a label to show, pushes its eleven cells directly.
    void appendRow(std::vector<std::string> cells)
    {
        cells.insert(cells.begin(), "");
        rows.push_back(std::move(cells));
    }
    void plainLineRow(const std::string& article, const model::EstimateLine& l)
    {
        // Area takes precedence over pieces: with m2 = 3.5 and bought = 4 the row shows 3.50 in
        // the area column and no count; with m2 = 0 it shows 4.
        const std::string pieces = !(l.m2 > 0) && l.bought > 0 ? countText(l.bought) : "";
        appendRow({article, l.name, "", "", "", "", "", pieces, l.m2 > 0 ? fixedText(l.m2, 2) : "", lineSumText(l)});
    }
    void summaryRow(const std::string& label, const std::string& value)
    {
        appendRow({"", label, "", "", "", "", "", "", "", value});
    }
};

std::string skuSize(const model::Sku* sku)
{
    // The second dimension is printed first: a size of {300, 600} reads 600×300. Without a catalog
    // entry the cell stays blank.
    return sku ? formatWhole(sku->size[1]) + "×" + formatWhole(sku->size[0]) : "";
}

void tileRows(Spec& s, const model::ProjectEstimate& estimate, const std::map<std::string, int>& numbers)
{
    for (const model::EstimateLine* l : model::tileLines(estimate)) {
        const model::Sku* sku = model::findSku(s.catalog, l->key);
        const auto number = numbers.find(l->key);
        // The reserve is a fraction, so 0.1 prints as 10 %. A tile missing from the catalog, or
        // without an article there, shows its key instead.
        s.rows.push_back({number != numbers.end() ? positionLabel(number->second) : "",
                          sku && !sku->article.empty() ? sku->article : l->key, l->name, skuSize(sku),
                          countText(l->whole), countText(l->cuts), formatWhole(l->reserve * 100) + " %",
                          countText(l->packs), countText(l->bought), fixedText(l->m2, 2), s.lineSumText(*l)});
    }
}

void otherRows(Spec& s, const model::ProjectEstimate& estimate)
{
    for (const model::EstimateLine* l : model::materialLines(estimate)) {
        const model::Sku* sku = model::findSku(s.catalog, l->key);
        s.appendRow({sku ? sku->article : l->key, l->name, trArgs("%1 кг", fixedText(l->kg, 1)), "", "", "",
                     l->packs != 0 ? countText(l->packs) : "", "", "", s.lineSumText(*l)});
    }
    for (const model::EstimateLine* l : model::objectLines(estimate)) {
        const model::Asset* asset = s.catalog.findAsset(l->key);
        const std::string article = asset && !asset->article.empty() ? asset->article
                                    : l->key == "furniture"          ? tr("на заказ")
                                                                     : l->key;
        // Objects print their dimensions in stored order, unlike skuSize, which swaps them.
        const std::string size = asset ? formatWhole(asset->size[0]) + "×" + formatWhole(asset->size[1]) : "";
        s.appendRow({article, l->name, size, "", "", "", "", countText(l->bought), "", s.lineSumText(*l)});
    }
    for (const model::EstimateLine* l : model::profileLines(estimate)) {
        const model::Sku* sku = model::findSku(s.catalog, l->key);
        s.appendRow({sku && !sku->article.empty() ? sku->article : l->key, l->name,
                     trArgs("%1 м", fixedText(l->lengthM, 2)), "", "", "", "", countText(l->bought), "",
                     s.lineSumText(*l)});
    }
    for (const model::EstimateLine* l : model::finishLines(estimate)) s.plainLineRow(l->key, *l);
    for (const model::EstimateLine* l : estimate.workLines()) {
        const std::string unit(stripContext(l->unit));
        // The unit may be the Russian source word or its translation in the current language, so
        // both spellings are compared.
        const bool pieces = unit == "шт" || unit == tr("шт");
        const bool area = unit == "м²" || unit == tr("м²");
        // An own line of 2,5 pieces is priced as 2,5: its count of whole pieces would not give its sum;
        // nor would 2,455 m² printed to the hundredth.
        if (pieces && std::fabs(l->qty - std::round(l->qty)) >= 1e-9) {
            s.appendRow({"", l->name, "", "", "", "", "", workQuantityText(l->qty), "", s.lineSumText(*l)});
            continue;
        }
        if (area && l->m2 > 0) {
            const std::string m2 = fixedText(l->m2, std::max(2, model::heldDecimals(l->m2)));
            s.appendRow({"", l->name, "", "", "", "", "", "", m2, s.lineSumText(*l)});
            continue;
        }
        if (unit.empty() || area || pieces) {
            s.plainLineRow("", *l);
            continue;
        }
        // No column exists for other units, so the unit follows the quantity in the pieces column:
        // a quantity of 3 in "ч" reads "3 ч".
        s.appendRow({"", l->name, "", "", "", "", "", workQuantityText(l->qty) + " " + l->unit, "", s.lineSumText(*l)});
    }
}

// Needs the finished onRequest count, so it runs after the other rows are built. VAT gets one row
// at most: before the total when prices exclude it, even if it is zero, or after the total as an
// included part when prices contain it and it is above zero.
void summaryRows(Spec& s, const model::ProjectEstimate& e)
{
    const std::string minus = "\u2212";
    if (e.lineDiscounts > 0) s.summaryRow(tr("Скидки по позициям"), minus + formatAmount(e.lineDiscounts, s.currency));
    if (e.projectDiscount > 0) s.summaryRow(tr("Скидка на проект"), minus + formatAmount(e.projectDiscount, s.currency));
    if (!e.pricesIncludeVat) s.summaryRow(tr("НДС"), formatAmount(e.vat, s.currency));
    s.summaryRow(s.onRequest < 1 ? tr("Итого к оплате") : trArgs("Итого к оплате, без %1 поз. по запросу", s.onRequest),
                 formatAmount(e.total, s.currency));
    if (e.pricesIncludeVat && e.vat > 0) s.summaryRow(tr("в т. ч. НДС"), formatAmount(e.vat, s.currency));
}

// Writes the notes downwards from baseline y, 5 apart; lines with an empty note take no room. y
// stops changing once it is below the stamp height plus 11, so the remaining notes are left out:
// with a stamp of 55, a note at 66 is drawn and one at 65 is not.
void drawNotes(Sheet& sheet, const model::ProjectEstimate& estimate, const model::Catalog& catalog,
               const std::map<std::string, int>& numbers, double y)
{
    for (const model::EstimateLine* l : model::tileLines(estimate)) {
        const std::string note = model::lineQuantityText(*l, catalog);
        if (note.empty() || y < sheet.stampHeight + 5 + 6) continue;
        const auto number = numbers.find(l->key);
        addText(sheet, {25, y}, positionLabel(number != numbers.end() ? number->second : 0) + " — " + note, 2.5);
        y -= 5;
    }
}

}  // namespace

std::vector<Sheet> materialsTable(const model::ProjectEstimate& estimate, const model::Catalog& catalog,
                                  const std::string& currency, const SheetOptions& options)
{
    // PositionMarks takes its numbers from the same function, so the table and the drawings agree
    // on labels as long as both get the same estimate.
    const std::map<std::string, int> numbers = positionNumbers(estimate);
    Spec spec{catalog, currency, {}, 0};
    tileRows(spec, estimate, numbers);
    otherRows(spec, estimate);
    summaryRows(spec, estimate);
    const std::vector<TableColumn> columns = specColumns();
    // A long estimate continues on further sheets, each with its header, rather than running over the stamp.
    const std::vector<std::size_t> starts = tablePageStarts(columns, spec.rows, tableUsableHeight(options));
    std::vector<Sheet> sheets;
    for (std::size_t page = 0; page < starts.size(); ++page) {
        Sheet sheet;
        sheet.width = options.width;
        sheet.height = options.height;
        sheet.stampHeight = stampHeight(options);
        sheet.title = tr("Спецификация") + pageSuffix(page, starts.size());
        // starts holds the first row of each page: with starts {0, 20} and 35 rows, the pages take
        // rows 0–19 and 20–34.
        const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : spec.rows.size();
        const Rows rows(spec.rows.begin() + starts[page], spec.rows.begin() + end);
        const double height = addTable(sheet, 25, tableTop(options), columns, rows, 6);
        // The notes hang below the table's real height, so the table is drawn first: on a sheet
        // 297 high, a table of 100 puts the first note at 297 − 21 − 100 − 8 = 168.
        if (page + 1 == starts.size()) drawNotes(sheet, estimate, catalog, numbers, options.height - 21 - height - 8);
        drawFrame(sheet, options, sheet.title, 0, static_cast<int>(page) + 1);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace qor::sheet
