// The drawing stamp of working documentation (185 × 55 mm): the change table with its header, the
// signature rows, the title, stage and sheet cells, and the binding-margin columns.

#include <string>
#include <vector>

#include "base/translation.h"
#include "sheet/sheet.h"
#include "sheet/title_block.h"
#include "sheet/title_frame.h"

namespace qor::sheet {
namespace {

// Draws the stamp as thin and thick rules plus texts placed by fixed millimetre offsets. stamp()
// asks blockLeft for the left edge x0 once and hands it to the helpers for rules, change table,
// signatures and right-hand texts, so their offsets must agree with each other. The binding
// columns use absolute positions instead. Along the way rightTexts stores in the sheet where the
// sheet number and the sheet count sit among its texts.
void stampRules(Sheet& sheet, double x0)
{
    addRect(sheet, x0, 5, 185, 55, kThick, {});
    // The 5 mm grid of the left part, y = 10 to 60. The thick lines at 30 and 35 enclose the
    // change table's header, with change rows above it and signature rows below.
    for (int i = 1; i <= 10; ++i) addLine(sheet, {x0, 5.0 + 5 * i}, {x0 + 65, 5.0 + 5 * i}, i == 5 || i == 6 ? kThick : kThin);
    // These two stop at y = 30, so below the header the cells merge into 20 mm ones for role and
    // name.
    for (double x : {10.0, 30.0}) addLine(sheet, {x0 + x, 30}, {x0 + x, 60}, kThick);
    for (double x : {20.0, 40.0, 55.0, 65.0}) addLine(sheet, {x0 + x, 5}, {x0 + x, 60}, kThick);
    for (double y : {50.0, 35.0, 20.0}) addLine(sheet, {x0 + 65, y}, {x0 + 185, y}, kThick);
    addLine(sheet, {x0 + 135, 5}, {x0 + 135, 35}, kThick);
    for (double x : {150.0, 165.0}) addLine(sheet, {x0 + x, 20}, {x0 + x, 35}, kThick);
    addLine(sheet, {x0 + 135, 30}, {x0 + 185, 30}, kThin);
}

void changeTableHeader(Sheet& sheet, double x0)
{
    const std::pair<double, const char*> columns[] = {{0, "Изм."}, {10, "Кол.уч"}, {20, "Лист"},
                                                      {30, "№ док."}, {40, "Подп."}, {55, "Дата"}};
    // Each right edge is the next column's left edge; both arrays must keep six matching entries.
    const double right[] = {10, 20, 30, 40, 55, 65};
    for (int i = 0; i < 6; ++i)
        addCellText(sheet, x0 + columns[i].first, x0 + right[i], 31.2, tr(columns[i].second), 2.5, 1);
}

void signatureRows(Sheet& sheet, const TitleInfo& info, double x0)
{
    std::vector<Signature> rows = info.signatures;
    if (rows.empty())
        rows = {{tr("Разраб."), info.manager, ""}, {tr("Пров."), "", ""}, {"", "", ""}, {tr("Н. контр."), "", ""},
                {tr("Утв."), "", ""}};
    // Five rows fill y = 5 to 30, with baselines from 26.2 down to 6.2. A sixth would land at 1.2,
    // below the stamp.
    for (std::size_t k = 0; k < rows.size() && k < 5; ++k) {
        const double y = 30 - 5 * static_cast<double>(k + 1) + 1.2;
        addCellText(sheet, x0, x0 + 20, y, rows[k].role, 2.5, 0);
        addCellText(sheet, x0 + 20, x0 + 40, y, rows[k].name, 2.5, 0);
        addCellText(sheet, x0 + 55, x0 + 65, y, rows[k].date, 2.5, 1);
    }
}

// Returns a reference to one of its arguments, so both must outlive the use of the result.
const std::string& orElse(const std::string& text, const std::string& fallback) { return text.empty() ? fallback : text; }

void rightTexts(Sheet& sheet, const TitleInfo& info, const std::string& title, double scale, int number, double x0)
{
    addCellText(sheet, x0 + 65, x0 + 185, 53.2, info.designation, 5, 1);
    addCellText(sheet, x0 + 65, x0 + 185, 41.2, orElse(info.object, info.project), 3.5, 1);
    addCellText(sheet, x0 + 65, x0 + 135, 26.2, orElse(info.address, info.client), 3.5, 1);
    addCellText(sheet, x0 + 135, x0 + 150, 31.2, tr("Стадия"), 2.5, 1);
    addCellText(sheet, x0 + 150, x0 + 165, 31.2, tr("Лист"), 2.5, 1);
    addCellText(sheet, x0 + 165, x0 + 185, 31.2, tr("Листов"), 2.5, 1);
    addCellText(sheet, x0 + 135, x0 + 150, 23.7, info.stage, 3.5, 1);
    // Taken before the text is added, so it is the index the number will get. Removing or
    // reordering earlier texts later would make it point elsewhere.
    sheet.sheetNumberText = static_cast<int>(sheet.texts.size());
    addText(sheet, {x0 + 157.5, 23.7}, std::to_string(number), 3.5, 1);
    sheet.sheetCountText = static_cast<int>(sheet.texts.size());
    addText(sheet, {x0 + 175, 23.7}, "", 3.5, 1);
    addCellText(sheet, x0 + 65, x0 + 135, 13.7, title, 3.5, 1);
    if (scale > 0) addCellText(sheet, x0 + 65, x0 + 135, 7.2, trArgs("М 1:%1", formatWhole(scale)), 2.5, 1);
    addCellText(sheet, x0 + 135, x0 + 185, 11.2, orElse(info.organisation, info.salon), 3.5, 1);
}

// The columns on the binding margin, stacked upwards from the page border's bottom.
void bindingColumns(Sheet& sheet)
{
    // The boxes start at y = 5, 30 and 65 and end at 90.
    double y = 5;
    for (const auto& [h, label] : {std::pair{25.0, "Инв. № подл."}, {35.0, "Подп. и дата"}, {25.0, "Взам. инв. №"}}) {
        addRect(sheet, 8, y, 12, h, kThick, {});
        addLine(sheet, {13, y}, {13, y + h}, kThick);
        // Turned by 90° the letters' tops point left: 2.5 mm capitals reach from x = 11.7 to 9.2,
        // inside the 5 mm label strip.
        addText(sheet, {11.7, y + h / 2}, tr(label), 2.5, 1, 90);
        y += h;
    }
}

}  // namespace

void stamp(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale, int number)
{
    pageBorder(sheet);
    const double x0 = blockLeft(sheet);
    stampRules(sheet, x0);
    changeTableHeader(sheet, x0);
    signatureRows(sheet, options.title, x0);
    rightTexts(sheet, options.title, title, scale, number, x0);
    bindingColumns(sheet);
}

}  // namespace qor::sheet
