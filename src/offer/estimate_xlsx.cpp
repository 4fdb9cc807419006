// The estimate workbook: the "Смета" sheet with its header block, tile table, sections and totals,
// the cut list and the warnings, written through libxlsxwriter.

#include "offer/estimate_xlsx.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <xlsxwriter.h>

#include "base/number_format.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_model.h"
#include "estimate/quantity_text.h"
#include "model/catalog.h"
#include "model/project.h"
#include "offer/xlsx_sections.h"
#include "platform/classic_locale.h"
#include "surface/sku_layout.h"

namespace qor {
namespace {

struct Column {
    const char* caption;
    double width;
};

// The position in this list is the column number, and the formulas name columns by letter: index 4
// is E, index 18 is S. Inserting or moving an entry means changing the indexes in tileRow and
// totalsBlock and the letters in the formula patterns.
constexpr Column kColumns[] = {
    {"№", 4},           {"Артикул", 16},           {"Наименование", 36},       {"Размер, мм", 12},
    {"Целых", 8},       {"Подрезок", 10},          {"Плиток на подрезки", 11}, {"Сэкономили остатки", 11},
    {"Запас", 7},       {"Шт в уп.", 8},           {"м² в уп.", 8},            {"Упаковок", 10},
    {"К покупке, шт", 11}, {"м²", 9},              {"Цена за м²", 13},         {"Цена за шт", 13},
    {"Сумма", 15},      {"Скидка", 8},             {"Итого", 15},              {"Как посчитано", 90},
};

constexpr Column kCutColumns[] = {
    {"№", 5},      {"Артикул", 16},    {"Помещение", 18}, {"Грань", 24},    {"Часть", 18},
    {"Длина, мм", 10}, {"Ширина, мм", 10}, {"Плитка №", 9},   {"Источник", 14},
};

// The estimate keeps whole kopecks, the cells hold units with two decimals: 123456 becomes
// 1234.56.
double roubles(std::int64_t kopecks) { return static_cast<double>(kopecks) / 100.0; }

lxw_row_t rowOf(int row) { return static_cast<lxw_row_t>(row); }
lxw_col_t colOf(int col) { return static_cast<lxw_col_t>(col); }

void text(lxw_worksheet* s, int row, int col, const std::string& value, lxw_format* f)
{
    worksheet_write_string(s, rowOf(row), colOf(col), value.c_str(), f);
}

void number(lxw_worksheet* s, int row, int col, double value, lxw_format* f)
{
    worksheet_write_number(s, rowOf(row), colOf(col), value, f);
}

// The cached value is stored beside the formula as its result, for readers that do not
// recalculate. It comes from the estimate, so the formula and the estimate's own arithmetic must
// agree.
void formula(lxw_worksheet* s, int row, int col, const std::string& f, double cached, lxw_format* format)
{
    worksheet_write_formula_num(s, rowOf(row), colOf(col), f.c_str(), format, cached);
}

lxw_format* newFormat(lxw_workbook* book, uint8_t border, const char* numberFormat)
{
    lxw_format* f = workbook_add_format(book);
    if (border) format_set_border(f, border);
    if (numberFormat) format_set_num_format(f, numberFormat);
    return f;
}

XlsxFormats makeFormats(lxw_workbook* book, const std::string& moneyFormat)
{
    XlsxFormats f;
    f.title = workbook_add_format(book);
    format_set_bold(f.title);
    format_set_font_size(f.title, 14);
    f.header = newFormat(book, LXW_BORDER_THIN, nullptr);
    format_set_bold(f.header);
    format_set_text_wrap(f.header);
    format_set_align(f.header, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bg_color(f.header, 0xEDE8DF);
    f.text = newFormat(book, LXW_BORDER_THIN, nullptr);
    f.integer = newFormat(book, LXW_BORDER_THIN, "0");
    f.percent = newFormat(book, LXW_BORDER_THIN, "0.0#%");
    f.decimal = newFormat(book, LXW_BORDER_THIN, "0.00");
    // The index follows from the length: "0.000" has 5 characters and goes to 0, "0.000000" has 8
    // and goes to 3, so finer[i] shows i + 3 decimals.
    for (const char* format : {"0.000", "0.0000", "0.00000", "0.000000"})
        f.finer[std::strlen(format) - 5] = newFormat(book, LXW_BORDER_THIN, format);
    f.money = newFormat(book, LXW_BORDER_THIN, moneyFormat.c_str());
    f.moneyTotal = newFormat(book, LXW_BORDER_MEDIUM, moneyFormat.c_str());
    format_set_bold(f.moneyTotal);
    f.note = workbook_add_format(book);
    format_set_font_color(f.note, 0x555555);
    return f;
}

// The title and the non-empty pairs of client, object, manager, salon and date; returns the next row.
int headerBlock(lxw_worksheet* s, const model::Project& project, const EstimateXlsxInfo& info, const XlsxFormats& f)
{
    text(s, 0, 0, project.name.empty() ? info.title : info.title + " — " + project.name, f.title);
    const model::ClientInfo& client = project.client;
    const std::pair<const char*, std::string> pairs[] = {
        {"Заказчик", client.name},
        {"Объект", client.objectName.empty() ? client.address : client.objectName},
        {"Менеджер", client.manager},
        {"Салон", info.salon},
        {"Дата", info.date},
    };
    int row = 1;
    for (const auto& [label, value] : pairs) {
        if (value.empty()) continue;
        text(s, row, 0, tr(label), f.note);
        text(s, row++, 2, value, nullptr);
    }
    // One row stays blank before the table: five pairs fill rows 1 to 5 and give 7, none gives 2,
    // counted from 0.
    return row + 1;
}

std::string sizeText(const model::Sku* sku)
{
    if (!sku) return {};
    char buf[700];
    // The second element comes first, so {600, 300} prints as 300×600. The buffer has room for two
    // of the longest doubles, about 310 characters each.
    std::snprintf(buf, sizeof buf, "%.0f×%.0f", sku->size[1], sku->size[0]);
    return buf;
}

// Fills one row with the inputs as numbers and the derived cells as formulas, so that the sheet
// recalculates when an input is edited. With 40 whole tiles, 6 for cuts, 10 % reserve and 8 per
// pack, L takes 46 × 1.1 = 50.6, up to 51 pieces, up to 7 packs, and M gives 56 pieces. The ROUND
// to six decimals keeps floating-point noise, such as 110.00000000000001 for 100 × 1.1, from
// adding a piece.
void tileRow(lxw_worksheet* s, int r, int n, const model::EstimateLine& line, const model::Catalog& catalog,
             const XlsxFormats& f)
{
    const model::Sku* sku = model::findSku(catalog, line.key);
    // Never below 1, because J is a divisor in the pack formula.
    const int perPack = sku && sku->pack.pcs >= 1 ? sku->pack.pcs : 1;
    double packM2 = 0.0;
    // A stated pack area wins; otherwise it is derived, so 8 pieces of 180000 mm² give 1.44 m².
    if (sku) packM2 = sku->pack.m2 > 0.0 ? sku->pack.m2 : perPack * model::pieceAreaMm2(*sku) / 1e6;
    double perM2 = sku ? roubles(sku->price.perM2) : 0.0;
    double perPiece = sku ? roubles(sku->price.perPiece) : 0.0;
    // A hand-set price replaces both catalogue prices and leaves one of them at 0, because the sum
    // formula chooses by whether the price per m² is above 0.
    if (line.priceManual) {
        const bool byArea = isTextOfKey("м²", line.priceUnit);
        perM2 = byArea ? roubles(line.unitPrice) : 0.0;
        perPiece = byArea ? 0.0 : roubles(line.unitPrice);
    }
    const auto at = [r](std::string_view pattern) { return xlsxRowFormula(pattern, r); };
    text(s, r, 1, sku && !sku->article.empty() ? sku->article : line.key, f.text);
    text(s, r, 2, line.name, f.text);
    text(s, r, 3, sizeText(sku), f.text);
    number(s, r, 4, line.whole, f.integer);
    number(s, r, 5, line.cuts, f.integer);
    number(s, r, 6, line.cutTiles, f.integer);
    formula(s, r, 7, at("=F{R}-G{R}"), line.savedTiles, f.integer);
    number(s, r, 8, line.reserve, f.percent);
    number(s, r, 9, perPack, f.integer);
    number(s, r, 10, packM2, f.decimal);
    // A hand-set count stands as written; so does the count of a mosaic, whose packs hold sheets of
    // chips and so do not follow from the pieces in E and G.
    if (line.qtyManual || line.sheets > 0)
        number(s, r, 11, line.packs, f.integer);
    else
        formula(s, r, 11, at("=CEILING(CEILING(ROUND((E{R}+G{R})*(1+I{R}),6),1)/J{R},1)"), line.packs, f.integer);
    formula(s, r, 12, at("=L{R}*J{R}"), line.bought, f.integer);
    formula(s, r, 13, at("=L{R}*K{R}"), line.m2, f.decimal);
    number(s, r, 14, perM2, f.money);
    number(s, r, 15, perPiece, f.money);
    // The price per m² wins when it is above 0, else the pieces are multiplied by the piece price.
    // 10.08 m² at 1500 give 15120.
    formula(s, r, 16, at("=IF(O{R}>0,ROUND(N{R}*O{R},2),M{R}*P{R})"), roubles(line.sum), f.money);
    // Number, discount and line total (columns 0, 17 and 18) are left to this call; totalsBlock
    // adds up column 18.
    xlsxLineTail(s, r, n, line.discountPct, roubles(line.sum - line.discount), f);
    text(s, r, 19, model::lineQuantityText(line, catalog), f.text);
}

// Writes four rows from row a: labels in column 15, rates in 17, amounts in 18. The formulas refer
// to these cells through xlsxCellRef, so the block can stand at any row.
void totalsBlock(lxw_worksheet* s, int a, const model::ProjectEstimate& e, const std::vector<std::string>& ranges,
                 const XlsxFormats& f)
{
    std::string sum;
    for (const std::string& range : ranges) sum += (sum.empty() ? "" : ",") + range;
    const std::string sa = xlsxCellRef(a, 18), sb = xlsxCellRef(a + 1, 18);
    const std::string sc = xlsxCellRef(a + 2, 18), rb = xlsxCellRef(a + 1, 17);
    const std::string rc = xlsxCellRef(a + 2, 17), rd = xlsxCellRef(a + 3, 17);
    text(s, a, 15, tr("Сумма со скидками по позициям"), f.header);
    // SUM needs an argument, so an estimate without ranges gets SUM(0). The cells added already
    // carry the line discounts, hence the cached value subtracts them.
    formula(s, a, 18, "=SUM(" + (sum.empty() ? "0" : sum) + ")", roubles(e.subtotal - e.lineDiscounts), f.money);
    text(s, a + 1, 15, tr("Скидка на проект"), f.header);
    number(s, a + 1, 17, e.projectDiscountPct / 100.0, f.percent);
    formula(s, a + 1, 18, "=ROUND(" + sa + "*" + rb + ",2)", roubles(e.projectDiscount), f.money);
    // With VAT inside the prices, row a + 2 is the total and the tax is taken out of it: 120 at 20
    // % holds 120 × 0.2 / 1.2 = 20. Otherwise row a + 2 is the tax, added on top: 100 gives 20 and
    // a total of 120. So sc is the total in one branch and the tax in the other.
    if (e.pricesIncludeVat) {
        text(s, a + 2, 15, tr("Итого к оплате"), f.header);
        formula(s, a + 2, 18, "=" + sa + "-" + sb, roubles(e.total), f.moneyTotal);
        text(s, a + 3, 15, tr("в т. ч. НДС"), f.header);
        number(s, a + 3, 17, e.vatPct / 100.0, f.percent);
        formula(s, a + 3, 18, "=ROUND(" + sc + "*" + rd + "/(1+" + rd + "),2)", roubles(e.vat), f.money);
    } else {
        text(s, a + 2, 15, tr("НДС"), f.header);
        number(s, a + 2, 17, e.vatPct / 100.0, f.percent);
        formula(s, a + 2, 18, "=ROUND((" + sa + "-" + sb + ")*" + rc + ",2)", roubles(e.vat), f.money);
        text(s, a + 3, 15, tr("Итого к оплате"), f.header);
        formula(s, a + 3, 18, "=" + sa + "-" + sb + "+" + sc, roubles(e.total), f.moneyTotal);
    }
}

void estimateSheet(lxw_workbook* book, const model::Project& project, const model::Catalog& catalog,
                   const model::ProjectEstimate& estimate, const EstimateXlsxInfo& info, const XlsxFormats& f)
{
    // Excel allows a sheet name at most 31 characters, and names within a book must differ, which
    // binds the translations of the three sheet names.
    lxw_worksheet* s = workbook_add_worksheet(book, tr("Смета").c_str());
    int row = headerBlock(s, project, info, f);
    for (int col = 0; col < static_cast<int>(std::size(kColumns)); ++col) {
        text(s, row, col, tr(kColumns[col].caption), f.header);
        worksheet_set_column(s, colOf(col), colOf(col), kColumns[col].width, nullptr);
    }
    worksheet_set_row(s, rowOf(row), 30, nullptr);
    const int firstTileRow = ++row;
    std::vector<std::string> ranges;
    int n = 1;
    for (const model::EstimateLine* line : model::tileLines(estimate)) tileRow(s, row++, n++, *line, catalog, f);
    // By now row is one past the last tile. First row 8 with three tiles gives S9:S11; without
    // tiles the range would run backwards, so none is added.
    if (row > firstTileRow) ranges.push_back(xlsxCellRef(firstTileRow, 18) + ":" + xlsxCellRef(row - 1, 18));
    // The calls follow the order on the sheet. totalsBlock comes last because it needs the
    // collected ranges and the final row.
    xlsxGoodsSections(s, row, n, estimate, catalog, f, ranges);
    xlsxProfilesSection(s, row, n, estimate, catalog, f, ranges);
    xlsxWorksSection(s, row, n, estimate, f, ranges);
    totalsBlock(s, row + 1, estimate, ranges, f);
    worksheet_freeze_panes(s, rowOf(firstTileRow), colOf(3));
    worksheet_set_landscape(s);
    worksheet_fit_to_pages(s, 1, 0);
    worksheet_set_paper(s, 9);
}

void cutSheet(lxw_workbook* book, const model::ProjectEstimate& estimate, const XlsxFormats& f)
{
    lxw_worksheet* s = workbook_add_worksheet(book, tr("Карта резов").c_str());
    for (int col = 0; col < static_cast<int>(std::size(kCutColumns)); ++col) {
        text(s, 0, col, tr(kCutColumns[col].caption), f.header);
        worksheet_set_column(s, colOf(col), colOf(col), kCutColumns[col].width, nullptr);
    }
    worksheet_freeze_panes(s, 1, 0);
    int row = 1;
    for (const model::CutPiece& cut : estimate.cuts) {
        number(s, row, 0, cut.number, f.integer);
        text(s, row, 1, cut.sku, f.text);
        text(s, row, 2, cut.roomName, f.text);
        text(s, row, 3, cut.surfaceName, f.text);
        text(s, row, 4, cut.region, f.text);
        number(s, row, 5, std::round(cut.length), f.integer);
        number(s, row, 6, std::round(cut.width), f.integer);
        number(s, row, 7, cut.tile, f.integer);
        text(s, row, 8, tr(cut.fromOffcut ? "остаток" : "целая плитка"), f.text);
        ++row;
    }
    // Here row is one past the last piece; with no pieces there is nothing to filter.
    if (row > 1) worksheet_autofilter(s, 0, 0, rowOf(row - 1), 8);
}

void warningsSheet(lxw_workbook* book, const std::vector<std::string>& warnings)
{
    if (warnings.empty()) return;
    lxw_worksheet* s = workbook_add_worksheet(book, tr("Предупреждения").c_str());
    worksheet_set_column(s, 0, 0, 120, nullptr);
    for (std::size_t i = 0; i < warnings.size(); ++i) text(s, static_cast<int>(i), 0, warnings[i], nullptr);
}

}  // namespace

std::string xlsxCurrencyFormat(std::string_view currency)
{
    // In these formats the quotes make the sign literal and the backslash does the same for the
    // space; an unlisted currency gets plain digits without a sign.
    if (currency == "RUB") return R"(#,##0.00\ "₽")";
    if (currency == "KZT") return R"(#,##0.00\ "₸")";
    if (currency == "EUR") return R"(#,##0.00\ "€")";
    if (currency == "USD") return R"("$"#,##0.00)";
    return "#,##0.00";
}

std::string xlsxColumnName(int column)
{
    std::string name;
    // Letters count from 1 with no zero digit, hence the n - 1: column 25 gives Z, 26 gives AA.
    // The long long keeps the + 1 from overflowing.
    for (long long n = static_cast<long long>(column) + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// Both arguments count from 0: row 0, column 18 is S1.
std::string xlsxCellRef(int row, int column) { return xlsxColumnName(column) + integerText(std::int64_t{row} + 1); }

bool writeEstimateXlsx(const std::string& path, const model::Project& project, const model::Catalog& catalog,
                       const model::ProjectEstimate& estimate, std::string& error, const EstimateXlsxInfo& info)
{
    // libxlsxwriter prints numbers with printf, which follows the thread's locale: under a Russian
    // locale the XML would hold "0,1" and no reader could open the workbook.
    const platform::ClassicLocaleScope classicNumbers;
    // The library writes the file by name, so it writes the temporary one that becomes the workbook
    // only when it is complete. Its error codes do not say what the disk lacked; the folder does.
    const auto fill = [&](const std::string& temporary, platform::ReplaceError& failure) {
        lxw_workbook* book = workbook_new(temporary.c_str());
        if (!book) {
            failure.message = "workbook_new failed";
            return false;
        }
        const XlsxFormats formats = makeFormats(book, xlsxCurrencyFormat(project.currency));
        estimateSheet(book, project, catalog, estimate, info, formats);
        cutSheet(book, estimate, formats);
        warningsSheet(book, estimate.warnings);
        // Closing writes the file and frees the book with its formats even on failure, so nothing
        // from book may be used afterwards.
        const lxw_error closed = workbook_close(book);
        if (closed == LXW_NO_ERROR) return true;
        failure.message = lxw_strerror(closed);
        return false;
    };
    return writeUserFileBy(path, fill, error);
}

}  // namespace qor
