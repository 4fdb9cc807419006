// The sections of the "Смета" sheet below the tile table: materials, plumbing and furniture,
// finishes of blocks and faces, profiles and works, each with its title, captions and line rows.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include <xlsxwriter.h>

#include "base/number_format.h"
#include "base/translation.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_profiles.h"
#include "estimate/estimate_model.h"
#include "estimate/material_library.h"
#include "estimate/quantity_text.h"
#include "model/catalog.h"
#include "offer/xlsx_sections.h"
#include "surface/face_materials.h"

namespace qor {
namespace {

using Lines = std::vector<const model::EstimateLine*>;
using Caption = std::pair<int, const char*>;  // column and its caption

// Zero-based column indices, as libxlsxwriter takes them: colQ = 16 is column Q, and the bare 17
// and 18 in the caption lists are R and S. The formula patterns name the same columns by letter,
// so moving a column means changing its constant, its caption and each pattern that reads it.
constexpr int colA = 0, colB = 1, colC = 2, colD = 3, colE = 4, colJ = 9, colL = 11, colM = 12, colN = 13, colO = 14,
              colP = 15, colQ = 16;

// A manual price of the line in roubles, when one is set.
std::optional<double> manualPrice(const model::EstimateLine& line)
{
    // An empty result differs from a hand price of 0: callers use value_or, so a hand-set zero
    // stays zero and only an unset price falls back to another source.
    if (!line.priceManual) return std::nullopt;
    return static_cast<double>(line.unitPrice) / 100.0;
}

// Sums stay in whole kopecks until they reach a cell, so 123456 becomes 1234.56 only here.
double roubles(std::int64_t kopecks) { return static_cast<double>(kopecks) / 100.0; }

// The format of a quantity's cell: whole, the two decimals of the sheet's other numbers, or as many
// as the quantity holds beyond them, so that the cell shows the number that gives its sum.
lxw_format* quantityFormat(const XlsxFormats& f, double qty)
{
    // finer[0] has three places, hence the shift by 3: a quantity holding 3 decimals takes
    // finer[0], and one holding 6 or more is capped at finer[3].
    const int held = model::heldDecimals(qty);
    if (held == 0) return f.integer;
    if (held <= 2) return f.decimal;
    return f.finer[std::min(held, 6) - 3];
}

void writeText(lxw_worksheet* sheet, int row, int col, const std::string& text, lxw_format* format)
{
    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), text.c_str(), format);
}

void writeNumber(lxw_worksheet* sheet, int row, int col, double value, lxw_format* format)
{
    worksheet_write_number(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value, format);
}

// libxlsxwriter does not calculate formulas, so the file also stores the cached value, which a
// viewer shows until it recalculates. Callers pass the estimate's own figure for it.
void writeFormula(lxw_worksheet* sheet, int row, int col, std::string_view pattern, double cached, lxw_format* format)
{
    worksheet_write_formula_num(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                xlsxRowFormula(pattern, row).c_str(), format, cached);
}

// The empty row, the title, the captions and one row per line, then the section's range of S.
void section(lxw_worksheet* sheet, int& row, int& number, const char* title, std::initializer_list<Caption> captions,
             const Lines& lines, const XlsxFormats& f, std::vector<std::string>& ranges,
             const std::function<void(int, const model::EstimateLine&)>& writeRow)
{
    // An empty section returns before row, number or ranges change, so it leaves neither a gap in
    // the sheet nor a range for the total.
    if (lines.empty()) return;
    // On entry row is the next free row, and skipping one leaves the blank separator. On return
    // row is again the first free row, ready for the next section.
    ++row;
    writeText(sheet, row++, colA, tr(title), f.title);
    for (const auto& [col, caption] : captions) writeText(sheet, row, col, tr(caption), f.header);
    ++row;
    const int first = row;
    for (const model::EstimateLine* line : lines) {
        writeRow(row, *line);
        // The number is shared by reference, so numbering runs on from one section to the next.
        // The discount is subtracted in whole kopecks before the conversion to roubles.
        xlsxLineTail(sheet, row, number++, line->discountPct, roubles(line->sum - line->discount), f);
        ++row;
    }
    // By now row is one past the last line, hence row - 1. With first = 10 and three lines row is
    // 13, and the range reads S11:S13 after the shift to 1-based rows.
    ranges.push_back(xlsxRowFormula("S{R}:", first) + xlsxRowFormula("S{R}", row - 1));
}

std::string assetSize(const model::Asset* asset)
{
    // A line whose key matches no asset gets an empty size cell.
    if (!asset) return {};
    char buf[1024];
    // Each side is rounded to a whole number, so 599.6 prints as 600. The buffer has room for
    // three doubles of the largest magnitude, about 310 characters each.
    std::snprintf(buf, sizeof buf, "%.0f×%.0f×%.0f", asset->size[0], asset->size[1], asset->size[2]);
    return buf;
}

}  // namespace

std::string xlsxRowFormula(std::string_view pattern, int row)
{
    // Rows are 0-based in libxlsxwriter calls but 1-based in formulas: row 4 turns "=L{R}*P{R}"
    // into "=L5*P5".
    const std::string number = integerText(row + 1);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Near the end substr returns fewer than three characters, which simply do not match.
        // After a match i moves by 2 here and by 1 in the loop header, past the whole placeholder.
        if (pattern.substr(i, 3) == "{R}") {
            out += number;
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

void xlsxLineTail(lxw_worksheet* sheet, int row, int number, double discountPct, double totalRoubles,
                  const XlsxFormats& f)
{
    writeNumber(sheet, row, colA, number, f.integer);
    // The rate is stored as a fraction for the percent format and for the formula in S, so 10 is
    // written as 0.1.
    writeNumber(sheet, row, 17, discountPct / 100.0, f.percent);
    // The discount is rounded to kopecks before it is subtracted: Q = 199.99 at 10% gives 19.999,
    // rounded to 20.00, and S = 179.99. It reads Q of the same row, which the section's writeRow
    // callback has filled.
    writeFormula(sheet, row, 18, "=Q{R}-ROUND(Q{R}*R{R},2)", totalRoubles, f.money);
}

void xlsxGoodsSections(lxw_worksheet* sheet, int& row, int& number, const model::ProjectEstimate& estimate,
                       const model::Catalog& catalog, const XlsxFormats& f, std::vector<std::string>& ranges)
{
    section(sheet, row, number, "Материалы",
            {{colA, "№"}, {colB, "Артикул"}, {colC, "Наименование"}, {colD, "Площадь, м²"}, {colE, "Расход, кг"},
             {colJ, "Кг в уп."}, {colL, "Упаковок"}, {colP, "Цена за уп."}, {colQ, "Сумма"}, {17, "Скидка"},
             {18, "Итого"}},
            model::materialLines(estimate), f, ranges, [&](int r, const model::EstimateLine& line) {
                // An empty key skips the lookup. Without a catalogue entry the pack weight and the
                // catalogue price both fall to 0.
                const model::Sku* sku = line.key.empty() ? nullptr : model::findSku(catalog, line.key);
                const double kgPerPack = sku ? sku->pack.kg : 0.0;
                writeText(sheet, r, colB, line.key, f.text);
                writeText(sheet, r, colC, line.name, f.text);
                writeNumber(sheet, r, colD, line.laidM2, f.decimal);
                writeNumber(sheet, r, colE, line.kg, f.decimal);
                // The pack formula divides E by this cell: 60 kg in 25 kg packs is 2.4, so 3
                // packs. It rounds to six places before CEILING, so that a quotient such as
                // 2.0000000001 does not add a pack.
                writeNumber(sheet, r, colJ, kgPerPack, f.decimal);
                // Without kilograms per pack the pack formula would give 0 and drop the line's money
                // from the live total, so the count is written as it stands, as for a hand-set one.
                if (line.qtyManual || !(kgPerPack > 0.0))
                    writeNumber(sheet, r, colL, line.packs, f.integer);
                else
                    writeFormula(sheet, r, colL, "=IF(J{R}>0,CEILING(ROUND(E{R}/J{R},6),1),0)", line.packs, f.integer);
                // A hand price wins over the catalogue's price per pack.
                writeNumber(sheet, r, colP, manualPrice(line).value_or(sku ? roubles(sku->price.perPack) : 0.0),
                            f.money);
                // A line priced by the kilogram (a hand price without packs) keeps its sum as it stands.
                if (isTextOfKey("уп.", line.priceUnit) || line.packs > 0)
                    writeFormula(sheet, r, colQ, "=L{R}*P{R}", roubles(line.sum), f.money);
                else
                    writeNumber(sheet, r, colQ, roubles(line.sum), f.money);
            });

    section(sheet, row, number, "Сантехника и мебель",
            {{colA, "№"}, {colB, "Артикул"}, {colC, "Наименование"}, {colD, "Габарит, мм"}, {colM, "Шт"},
             {colP, "Цена за шт."}, {colQ, "Сумма"}, {17, "Скидка"}, {18, "Итого"}},
            model::objectLines(estimate), f, ranges, [&](int r, const model::EstimateLine& line) {
                const model::Asset* asset = catalog.findAsset(line.key);
                // The article is picked in order of preference: the asset's own article if it has
                // one, then the made-to-order text for the "furniture" key, then the key itself.
                std::string article = line.key == "furniture" ? tr("на заказ") : line.key;
                if (asset && !asset->article.empty()) article = asset->article;
                writeText(sheet, r, colB, article, f.text);
                writeText(sheet, r, colC, line.name, f.text);
                writeText(sheet, r, colD, assetSize(asset), f.text);
                writeNumber(sheet, r, colM, line.bought, f.integer);
                // The unit price is derived from the line's sum so that M*P gives that sum back.
                // For 3 pieces costing 100.00 the cell holds the unrounded 33.333..., though the
                // format may show less. With nothing bought the price is 0, which avoids a
                // division by zero.
                writeNumber(sheet, r, colP, line.bought >= 1 ? roubles(line.sum) / line.bought : 0.0, f.money);
                writeFormula(sheet, r, colQ, "=M{R}*P{R}", roubles(line.sum), f.money);
            });

    section(sheet, row, number, "Отделка блоков",
            {{colA, "№"}, {colB, "Материал"}, {colC, "Наименование"}, {colM, "Шт"}, {colN, "м²"}, {colO, "Цена за м²"},
             {colP, "Цена за шт"}, {colQ, "Сумма"}, {17, "Скидка"}, {18, "Итого"}},
            model::finishLines(estimate), f, ranges, [&](int r, const model::EstimateLine& line) {
                const model::LibraryMaterial* material = model::findMaterial(catalog, line.key);
                // This flag decides which of the two price columns is filled; the other gets 0. A
                // material missing from the library counts as priced by area, at 0 unless a hand
                // price is set.
                const bool perPiece = material && material->priceUnit == "piece";
                const double price = manualPrice(line).value_or(material ? roubles(material->priceAmount) : 0.0);
                writeText(sheet, r, colB, line.key, f.text);
                writeText(sheet, r, colC, line.name, f.text);
                writeNumber(sheet, r, colM, perPiece ? line.bought : 0, f.integer);
                writeNumber(sheet, r, colN, line.m2, f.decimal);
                writeNumber(sheet, r, colO, perPiece ? 0.0 : price, f.money);
                writeNumber(sheet, r, colP, perPiece ? price : 0.0, f.money);
                // The formula tells the two cases apart by the price in O: 2.35 m² at 1200 gives
                // 2820.00, while a piece-priced line has O = 0 and takes M*P. Filling both price
                // cells would therefore ignore the piece price.
                writeFormula(sheet, r, colQ, "=IF(O{R}>0,ROUND(N{R}*O{R},2),M{R}*P{R})", roubles(line.sum), f.money);
            });
}

void xlsxProfilesSection(lxw_worksheet* sheet, int& row, int& number, const model::ProjectEstimate& estimate,
                         const model::Catalog& catalog, const XlsxFormats& f, std::vector<std::string>& ranges)
{
    section(sheet, row, number, "Профили и погонаж",
            {{colA, "№"}, {colB, "Артикул"}, {colC, "Наименование"}, {colD, "Хлыст, мм"}, {colE, "Погонных м"},
             {colM, "Шт"}, {colP, "Цена за шт."}, {colQ, "Сумма"}, {17, "Скидка"}, {18, "Итого"}},
            model::profileLines(estimate), f, ranges, [&](int r, const model::EstimateLine& line) {
                const model::Sku* sku = model::findSku(catalog, line.key);
                // The catalogue's article is preferred; the key stands in when there is no entry
                // or its article is empty.
                writeText(sheet, r, colB, sku && !sku->article.empty() ? sku->article : line.key, f.text);
                writeText(sheet, r, colC, line.name, f.text);
                writeNumber(sheet, r, colD, sku ? model::profilePieceLength(*sku) : 0.0, f.integer);
                // The running metres are for information only: the sum below comes from the whole
                // pieces in M and the piece price in P.
                writeNumber(sheet, r, colE, line.lengthM, f.decimal);
                writeNumber(sheet, r, colM, line.bought, f.integer);
                writeNumber(sheet, r, colP, manualPrice(line).value_or(sku ? roubles(sku->price.perPiece) : 0.0),
                            f.money);
                writeFormula(sheet, r, colQ, "=M{R}*P{R}", roubles(line.sum), f.money);
            });
}

void xlsxWorksSection(lxw_worksheet* sheet, int& row, int& number, const model::ProjectEstimate& estimate,
                      const XlsxFormats& f, std::vector<std::string>& ranges)
{
    section(sheet, row, number, "Работы",
            {{colA, "№"}, {colC, "Работа"}, {colM, "Кол-во"}, {colN, "Ед."}, {colP, "Цена"}, {colQ, "Сумма"},
             {17, "Скидка"}, {18, "Итого"}},
            estimate.workLines(), f, ranges, [&](int r, const model::EstimateLine& line) {
                // A fallback price worked back from the sum, left unrounded: 100.00 for a quantity
                // of 3 gives 33.333..., and the ROUND in Q restores 100.00. A zero quantity gives
                // 0 instead of dividing by zero.
                const double price = line.qty > 0.0 ? roubles(line.sum) / line.qty : 0.0;
                writeText(sheet, r, colC, line.name, f.text);
                writeNumber(sheet, r, colM, line.qty, quantityFormat(f, line.qty));
                // Column N holds the unit's text here but square metres in the finishes section,
                // so a column's meaning depends on the section.
                writeText(sheet, r, colN, line.unit, f.text);
                writeNumber(sheet, r, colP, manualPrice(line).value_or(price), f.money);
                writeFormula(sheet, r, colQ, "=ROUND(M{R}*P{R},2)", roubles(line.sum), f.money);
            });
}

}  // namespace qor
