// The cut map: every cut piece of the project, where it goes and from which tile it is cut, as a
// ruled table over as many sheets as it takes.
#include <string>

#include "base/translation.h"
#include "estimate/estimate_model.h"
#include "sheet/position_marks.h"
#include "sheet/sheet_set.h"
#include "sheet/table_pages.h"
#include "sheet/title_block.h"

namespace qor::sheet {

namespace {

// Turns the project's cut pieces into table rows once, lets tablePageStarts divide them, and draws
// each page as a sheet of its own with title, table and frame. The cells of cutRow follow the
// order of cutColumns, eight of each, so a column added or moved in one must change in the other
// too.
std::vector<TableColumn> cutColumns()
{
    return {{"№", 12},           {tr("Поз."), 14},       {tr("Помещение"), 40}, {tr("Грань"), 56},
            {tr("Часть"), 40},   {tr("Размер, мм"), 30}, {tr("Плитка №"), 20},  {tr("Источник"), 32}};
}

std::vector<std::string> cutRow(const model::CutPiece& piece, const std::map<std::string, int>& numbers)
{
    const auto number = numbers.find(piece.sku);
    return {std::to_string(piece.number),
            number != numbers.end() ? positionLabel(number->second) : piece.sku,
            piece.roomName,
            piece.surfaceName,
            piece.region,
            formatWhole(piece.length) + " × " + formatWhole(piece.width),
            std::to_string(piece.tile),
            piece.fromOffcut ? tr("остаток") : tr("целая плитка")};
}

}  // namespace

std::vector<Sheet> cutMap(const model::ProjectEstimate& estimate, const SheetOptions& options)
{
    const std::map<std::string, int> numbers = positionNumbers(estimate);
    const std::vector<TableColumn> columns = cutColumns();
    std::vector<std::vector<std::string>> rows;
    for (const model::CutPiece& piece : estimate.cuts) rows.push_back(cutRow(piece, numbers));
    // Pages are divided using the same columns and rows that are drawn later; other widths or
    // texts there could change the row heights this division relies on.
    const std::vector<std::size_t> starts = tablePageStarts(columns, rows, tableUsableHeight(options));
    std::vector<Sheet> sheets;
    for (std::size_t page = 0; page < starts.size(); ++page) {
        Sheet sheet;
        sheet.width = options.width;
        sheet.height = options.height;
        sheet.stampHeight = stampHeight(options);
        sheet.title = trArgs("Карта резов%1", pageSuffix(page, starts.size()));
        // A page ends where the next begins, and the last takes the rest: starts 0 and 30 with 45
        // rows give rows 0–29 and 30–44.
        const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : rows.size();
        const std::vector<std::vector<std::string>> pageRows(rows.begin() + starts[page], rows.begin() + end);
        // Without cuts the page shows a message under the same column heads.
        if (pageRows.empty()) addEmptyTable(sheet, 25, tableTop(options), columns, tr("Подрезок нет"), 6);
        else addTable(sheet, 25, tableTop(options), columns, pageRows, 6);
        // The 0 takes the place of a drawing scale, which a table does not have.
        drawFrame(sheet, options, sheet.title, 0, static_cast<int>(page) + 1);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace qor::sheet
