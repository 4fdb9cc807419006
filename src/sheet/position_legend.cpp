// The legend of the tile positions labelled on a sheet: position, swatch, article, name and format,
// lowest number at the top, bottom left of the page beside the title block.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/translation.h"
#include "model/catalog.h"
#include "sheet/position_marks.h"
#include "sheet/stroke_font.h"
#include "sheet/surface_tiles.h"

namespace qor::sheet {
namespace {

constexpr double kRow = 5.0;
const Stroke kCell{0x000000, 0.18, 0};
const Stroke kHeader{0x000000, 0.35, 0};

std::string articleText(const model::Sku* sku, const std::string& id)
{
    return sku && !sku->article.empty() ? sku->article : id;
}

std::string formatText(const model::Sku* sku)
{
    return sku ? formatWhole(sku->size[1]) + " × " + formatWhole(sku->size[0]) : std::string();
}

}  // namespace

// x and y are the cell's lower left corner. The fitted text keeps 1 clear at either side.
void legendCellText(Sheet& sheet, double y, double x, double w, const std::string& text, bool bold)
{
    if (text.empty()) return;
    const FittedText fit = fitText(text, w - 2, 4.2, 2.5);
    const std::size_t k = fit.lines.size();
    if (k == 1) {
        addText(sheet, {x + 1, y + 1.4}, fit.lines[0], fit.size, 0, 0, bold);
        return;
    }
    const double block = static_cast<double>(k - 1) * fit.pitch + fit.size;
    // Centres the lines in the row, measured from the top of the first line to the last baseline:
    // two lines of size 1.8 and pitch 2.2 make a block of 4, so the baselines fall at y + 2.7 and
    // y + 0.5.
    double baseline = y + (kRow - block) / 2 + static_cast<double>(k - 1) * fit.pitch;
    for (const std::string& line : fit.lines) {
        addText(sheet, {x + 1, baseline}, line, fit.size, 0, 0, bold);
        baseline -= fit.pitch;
    }
}

// Call after the labels of the sheet are placed, since placeLabel fills the list read here; an
// empty list draws nothing.
void tilePositions(const PositionMarks& marks, Sheet& sheet)
{
    if (marks.labelled.empty()) return;
    std::vector<std::string> skus = marks.labelled;
    auto numberOf = [&](const std::string& sku) {
        const auto found = marks.numbers.find(sku);
        return found == marks.numbers.end() ? 0 : found->second;
    };
    std::stable_sort(skus.begin(), skus.end(), [&](const auto& a, const auto& b) { return numberOf(a) < numberOf(b); });
    auto skuOf = [&](const std::string& id) { return marks.catalog ? model::findSku(*marks.catalog, id) : nullptr; };
    double articleWidth = 30;
    for (const std::string& id : skus) articleWidth = std::max(articleWidth, textWidth(articleText(skuOf(id), id), 2.5) + 3);
    articleWidth = std::min(articleWidth, 60.0);
    // What is left for the name column: 24 is the legend's left edge and 40 the three fixed
    // columns, 10 + 8 + 22. With a 30 wide article column, a sheet 420 wide leaves 132, clamped to
    // 76, and one 297 wide leaves 9, raised to 24.
    const double room = sheet.width - 5 - 185 - 4 - 24 - 40 - articleWidth;
    const std::array<double, 5> widths{10, 8, articleWidth, std::clamp(room, 24.0, 76.0), 22};

    double y = 22;
    // Rows are stacked upwards from y = 22, so the highest number goes first; y ends on the
    // header's row, 37 for three tiles.
    for (auto it = skus.rbegin(); it != skus.rend(); ++it, y += kRow) {
        const model::Sku* sku = skuOf(*it);
        const std::array<std::string, 5> cells{positionLabel(numberOf(*it)), "", articleText(sku, *it),
                                               sku ? sku->name : *it, formatText(sku)};
        double x = 24;
        // x has to move on before c does, or it would advance by the next column's width.
        for (std::size_t c = 0; c < cells.size(); x += widths[c], ++c) {
            addRect(sheet, x, y, widths[c], kRow, kCell, {});
            if (c == 1) addRect(sheet, x + 1.5, y + 1, widths[c] - 3, 3, kCell, {skuColour(sku), true});
            legendCellText(sheet, y, x, widths[c], cells[c], c == 0);
        }
    }
    const std::array<std::string, 5> headers{tr("Поз."), "", tr("Артикул"), tr("Плитка"), tr("Формат, мм")};
    double x = 24;
    for (std::size_t c = 0; c < headers.size(); x += widths[c], ++c) {
        addRect(sheet, x, y, widths[c], kRow, kHeader, {});
        legendCellText(sheet, y, x, widths[c], headers[c], true);
    }
}

}  // namespace qor::sheet
