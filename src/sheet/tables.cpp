// Ruled tables of the sheets: wrapped cell texts, row heights from the tallest cell, a heavy rule
// under the header and the frame, thin rules between body rows and columns.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "sheet/sheet.h"
#include "sheet/stroke_font.h"

namespace qor::sheet {
namespace {

constexpr double kHeaderSize = 2.5;
constexpr double kBodySize = 2.8;
constexpr double kPitch = 1.3;
const Stroke kFrame{0, 0.5, 0};
const Stroke kGrid{0, 0.18, 0};

// A cell shows at most this many lines, the last ending in an ellipsis: a row as tall as a
// 500-character name would multiply the pages of a long table.
constexpr std::size_t kMostCellLines = 3;

using CellLines = std::vector<std::vector<std::string>>;

std::vector<std::string> cellLines(const std::string& text, double width, double size)
{
    std::vector<std::string> lines = wrapLines(text, width, size);
    if (lines.size() <= kMostCellLines) return lines;
    lines.resize(kMostCellLines);
    lines.back() = elideText(lines.back() + "\u2026", width, size);
    return lines;
}

CellLines prepareRow(const std::vector<TableColumn>& columns, const std::vector<std::string>& row, double size)
{
    CellLines cells(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (c < row.size() && !row[c].empty()) cells[c] = cellLines(row[c], columns[c].width - 3.0, size);
    return cells;
}

double blockHeight(std::size_t lines, double size) { return ((static_cast<double>(lines) - 1.0) * kPitch + 1.0) * size; }

double rowHeight(const CellLines& cells, double size, double minRowHeight)
{
    double height = minRowHeight;
    for (const std::vector<std::string>& lines : cells)
        if (lines.size() >= 2) height = std::max(height, blockHeight(lines.size(), size) + 2.4);
    return height;
}

// Writes the cells of one row whose top edge is at `top`.
void writeRow(Sheet& sheet, double left, double top, const std::vector<TableColumn>& columns, const CellLines& cells,
              double size, bool bold, double height, double minRowHeight)
{
    double x = left;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::vector<std::string>& lines = cells[c];
        if (lines.size() == 1) {
            addText(sheet, {x + 1.5, top - minRowHeight + 1.8}, lines[0], size, 0, 0.0, bold);
        } else if (lines.size() > 1) {
            double y = top - (height - blockHeight(lines.size(), size)) / 2.0 - size;
            for (const std::string& line : lines) {
                addText(sheet, {x + 1.5, y}, line, size, 0, 0.0, bold);
                y -= kPitch * size;
            }
        }
        x += columns[c].width;
    }
}

}  // namespace

double tableRowHeight(const std::vector<TableColumn>& columns, const std::vector<std::string>& row,
                      double minRowHeight)
{
    return rowHeight(prepareRow(columns, row, kBodySize), kBodySize, minRowHeight);
}

double addTable(Sheet& sheet, double left, double top, const std::vector<TableColumn>& columns,
                const std::vector<std::vector<std::string>>& rows, double minRowHeight)
{
    double width = 0.0;
    std::vector<std::string> headers;
    for (const TableColumn& column : columns) {
        width += column.width;
        headers.push_back(column.header);
    }
    // Header row first, then the body rows; each is ruled at its bottom unless it is the last row.
    double y = top;
    const std::size_t count = rows.size() + 1;
    for (std::size_t r = 0; r < count; ++r) {
        const bool header = r == 0;
        const double size = header ? kHeaderSize : kBodySize;
        const CellLines cells = prepareRow(columns, header ? headers : rows[r - 1], size);
        const double height = rowHeight(cells, size, minRowHeight);
        writeRow(sheet, left, y, columns, cells, size, header, height, minRowHeight);
        y -= height;
        if (r + 1 < count) addLine(sheet, {left, y}, {left + width, y}, header ? kFrame : kGrid);
    }
    addRect(sheet, left, y, width, top - y, kFrame, {});
    double x = left;
    for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
        x += columns[c].width;
        addLine(sheet, {x, y}, {x, top}, kGrid);
    }
    return top - y;
}

double addEmptyTable(Sheet& sheet, double left, double top, const std::vector<TableColumn>& columns,
                     const std::string& message, double minRowHeight)
{
    const double headerHeight = addTable(sheet, left, top, columns, {}, minRowHeight);
    double width = 0.0;
    for (const TableColumn& column : columns) width += column.width;
    // One cell over the whole width: the message is not wrapped into the narrow first columns.
    const std::vector<TableColumn> span{{"", width}};
    const CellLines cells = prepareRow(span, {message}, kBodySize);
    const double height = rowHeight(cells, kBodySize, minRowHeight);
    const double y = top - headerHeight;
    writeRow(sheet, left, y, span, cells, kBodySize, false, height, minRowHeight);
    addRect(sheet, left, y - height, width, height, kFrame, {});
    return headerHeight + height;
}

}  // namespace qor::sheet
