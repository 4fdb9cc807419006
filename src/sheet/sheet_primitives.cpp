// The sheet primitives: page layout (stamp band, drawing area, scale choice and fitting), the
// projection, the append-only drawing calls and the numbering of a set.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "geom/polygon.h"
#include "sheet/sheet.h"
#include "sheet/stroke_font.h"

namespace qor::sheet {

double stampHeight(const SheetOptions& options) { return options.titleStyle == 0 ? 55.0 : 40.0; }

void setSheetNumber(Sheet& sheet, int n)
{
    if (sheet.sheetNumberText < 0 || sheet.sheetNumberText >= static_cast<int>(sheet.texts.size())) return;
    sheet.texts[static_cast<std::size_t>(sheet.sheetNumberText)].text = std::to_string(n);
}

void numberSheets(std::vector<Sheet>& sheets)
{
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        Sheet& sheet = sheets[i];
        setSheetNumber(sheet, static_cast<int>(i) + 1);
        if (sheet.sheetCountText < 0 || sheet.sheetCountText >= static_cast<int>(sheet.texts.size())) continue;
        sheet.texts[static_cast<std::size_t>(sheet.sheetCountText)].text = i == 0 ? std::to_string(sheets.size()) : "";
    }
}

geom::Box drawingArea(const Sheet& sheet)
{
    return {42.0, sheet.stampHeight + 5.0 + 22.0, sheet.width - 5.0 - 12.0, sheet.height - 5.0 - 18.0};
}

double chooseScale(double modelWidth, double modelHeight, double areaWidth, double areaHeight)
{
    for (double s : {10.0, 15.0, 20.0, 25.0, 40.0, 50.0, 75.0, 100.0, 200.0})
        if (modelWidth / s <= areaWidth && modelHeight / s <= areaHeight) return s;
    return 500.0;
}

View fitView(const Sheet& sheet, const geom::Box& modelBox, double& scale, const AreaMargins& margins)
{
    geom::Box area = drawingArea(sheet);
    area = {area.minX + margins.left, area.minY + margins.bottom, area.maxX - margins.right, area.maxY - margins.top};
    const double areaW = area.maxX - area.minX;
    const double areaH = area.maxY - area.minY;
    const double modelW = modelBox.maxX - modelBox.minX;
    const double modelH = modelBox.maxY - modelBox.minY;
    scale = chooseScale(modelW, modelH, areaW, areaH);
    View view;
    view.base = {modelBox.minX, modelBox.minY};
    view.scale = scale;
    view.origin = {area.minX + (areaW - modelW / scale) / 2.0, area.minY + (areaH - modelH / scale) / 2.0};
    return view;
}

geom::Vec2 mapPoint(const View& view, geom::Vec2 p)
{
    return {(p.x - view.base.x) / view.scale + view.origin.x, (p.y - view.base.y) / view.scale + view.origin.y};
}

std::vector<geom::Vec2> mapRing(const View& view, const std::vector<geom::Vec2>& ring)
{
    std::vector<geom::Vec2> out;
    out.reserve(ring.size());
    for (geom::Vec2 p : ring) out.push_back(mapPoint(view, p));
    return out;
}

PointMap pointMap(const View& view)
{
    return [view](geom::Vec2 p) { return mapPoint(view, p); };
}

void addPath(Sheet& sheet, Path path) { sheet.paths.push_back(std::move(path)); }

void addLine(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, Stroke stroke)
{
    Path path;
    path.rings.push_back({from, to});
    path.stroke = stroke;
    sheet.paths.push_back(std::move(path));
}

void addRect(Sheet& sheet, double x, double y, double w, double h, Stroke stroke, Fill fill)
{
    Path path;
    path.rings.push_back(geom::rect(x, y, w, h));
    path.closed = true;
    path.stroke = stroke;
    path.fill = fill;
    sheet.paths.push_back(std::move(path));
}

void addText(Sheet& sheet, geom::Vec2 position, std::string text, double size, int anchor, double rotation, bool bold,
             std::uint32_t colour)
{
    sheet.texts.push_back({position, std::move(text), size, anchor, rotation, bold, colour});
}

void addCellText(Sheet& sheet, double left, double right, double baseline, const std::string& text, double size,
                 int anchor)
{
    if (text.empty()) return;
    // The slanted glyphs reach past the measured width on the right: a centred text keeps its ink
    // 1 mm inside both edges only when that reach is counted on both of its sides.
    const double reach = kSlant * (anchor == 1 ? 2.0 : 1.0);
    const double perSize = textWidth(text, 1.0) + reach;
    const double room = right - left - 2.0;
    if (perSize * size > room && perSize > reach) size = std::max(1.8, room / perSize);
    const double x = anchor == 1 ? (left + right) / 2.0 : anchor == 2 ? right - 1.0 : left + 1.0;
    // A text too long even at the smallest size ends in an ellipsis inside its cell instead of
    // running over the cells beside it; the tolerance keeps a text shrunk to fit exactly whole.
    addText(sheet, {x, baseline}, elideText(text, std::max(0.0, room - reach * size) + 1e-9, size), size, anchor);
}

std::string formatWhole(double x)
{
    // The largest double has 309 digits before the point: the buffer holds any value whole.
    char buffer[320];
    const int n = std::snprintf(buffer, sizeof buffer, "%.0f", x);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace qor::sheet
