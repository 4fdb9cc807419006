// The compact title block, the sheet heading and the page border; the drawing stamp is in stamp.cpp.

#include <string>

#include "base/translation.h"
#include "sheet/sheet.h"
#include "sheet/stroke_font.h"
#include "sheet/title_block.h"
#include "sheet/title_frame.h"

namespace qor::sheet {

// Draws the page border, the compact title block and the sheet heading at fixed millimetre
// offsets, with y rising from the bottom of the paper. On a sheet 420 wide the border runs from 20
// to 415 and the block starts at 230, so that its 185 mm end on the border. drawFrame picks the
// block and adds the heading; addTitleBlock stores the stamp height before that.
void pageBorder(Sheet& sheet) { addRect(sheet, 20, 5, sheet.width - 25, sheet.height - 10, kThick, {}); }

double blockLeft(const Sheet& sheet) { return sheet.width - 5 - 185; }

void titleBlock(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale, int number)
{
    pageBorder(sheet);
    const double x0 = blockLeft(sheet);
    addRect(sheet, x0, 5, 185, 40, kThick, {});
    addLine(sheet, {x0 + 110, 5}, {x0 + 110, 45}, kThick);
    for (double y : {13.0, 21.0, 29.0, 37.0}) addLine(sheet, {x0, y}, {x0 + 110, y}, kThin);
    addLine(sheet, {x0 + 110, 20}, {x0 + 185, 20}, kThin);
    addLine(sheet, {x0 + 150, 5}, {x0 + 150, 20}, kThin);
    const TitleInfo& info = options.title;
    const std::pair<const char*, const std::string*> rows[] = {
        {"Проект", &info.project}, {"Заказчик", &info.client}, {"Салон", &info.salon},
        {"Менеджер", &info.manager}, {"Дата", &info.date}};
    for (int i = 1; i <= 5; ++i) {
        // Row 1 has its baseline at 39.4, between the lines at 37 and 45, and row 5 at 7.4,
        // between 5 and 13.
        const double y = 45 - 8 * i + 2.4;
        addText(sheet, {x0 + 2, y}, tr(rows[i - 1].first), 2.5, 0, 0, false, kGrey);
        // From 24 on, 85 mm end 1 mm before the divider at 110; the slant is taken off because the
        // last letter leans past the measured width.
        addText(sheet, {x0 + 24, y}, elideText(*rows[i - 1].second, 85 - kSlant * 3.5, 3.5), 3.5);
    }
    // Centred text gives up room equally on both sides, so twice the slant is taken off to leave
    // one slant free on the right.
    addText(sheet, {x0 + 147.5, 32}, elideText(title, 73 - 2 * kSlant * 3.5, 3.5), 3.5, 1, 0, true);
    addText(sheet, {x0 + 112, 14}, tr("Масштаб"), 2.5, 0, 0, false, kGrey);
    addText(sheet, {x0 + 130, 9}, scale > 0 ? "1:" + formatWhole(scale) : "—", 3.5, 1);
    addText(sheet, {x0 + 152, 14}, tr("Лист"), 2.5, 0, 0, false, kGrey);
    // This is the index the next text will get; a text added between these two lines would be
    // taken for the sheet number.
    sheet.sheetNumberText = static_cast<int>(sheet.texts.size());
    addText(sheet, {x0 + 167.5, 9}, std::to_string(number), 3.5, 1);
}

void drawFrame(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale, int number)
{
    if (options.titleStyle == 0) stamp(sheet, options, title, scale, number);
    else titleBlock(sheet, options, title, scale, number);
    // The heading keeps 1 mm from the page border on the right, however long a room's name is.
    const double y = sheet.height - 15;
    const std::string heading = elideText(title, sheet.width - 31 - kSlant * 5, 5);
    addText(sheet, {25, y}, heading, 5);
    // Measured on the elided heading, so that the line ends with the text actually drawn.
    addLine(sheet, {25, y - 1.2}, {25 + textWidth(heading, 5), y - 1.2}, kThin);
}

void addTitleBlock(Sheet& sheet, const SheetOptions& options, const std::string& title, double scale)
{
    sheet.stampHeight = stampHeight(options);
    drawFrame(sheet, options, title, scale, 1);
}

}  // namespace qor::sheet
