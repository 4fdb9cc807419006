// The room's faces other than the floor and the walls (niche, reveal, solid, shower and ceiling
// faces), six to a sheet in a 3 × 2 grid, all at the one scale that fits the largest of them.
#include <algorithm>
#include <string>

#include "base/translation.h"
#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/room.h"
#include "sheet/annotations.h"
#include "sheet/cut_numbers.h"
#include "sheet/position_marks.h"
#include "sheet/sheet_set.h"
#include "sheet/surface_tiles.h"
#include "sheet/tile_legend.h"
#include "sheet/title_block.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

namespace qor::sheet {

namespace {

// Builds the sheets in two passes: the faces are filtered and measured together to fix one Grid,
// then drawn in batches of six through drawCell. Because the Grid does not change after the first
// pass, a face has the same scale whichever sheet it lands on. On a sheet the cells come first, as
// they also gather tile marks in PositionMarks; tilePositions then places what was gathered, and
// the legend and frame follow. Faces are held by pointer, so the caller's list must stay unchanged
// during the call.
struct Grid {
    geom::Box area;
    double cellW = 0;
    double cellH = 0;
    double scale = 0;
};

// Both the measured sheet in commonGrid and the sheets returned come from here, so the grid is
// computed for the same size and stamp as the pages it is used on.
Sheet blankSheet(const SheetOptions& options)
{
    Sheet sheet;
    sheet.width = options.width;
    sheet.height = options.height;
    sheet.stampHeight = stampHeight(options);
    return sheet;
}

Grid commonGrid(const std::vector<const model::ResolvedSurface*>& faces, const SheetOptions& options)
{
    Grid grid;
    double width = 0, height = 0;
    for (const model::ResolvedSurface* face : faces) {
        const geom::Box b = geom::bounds(face->surface.outline);
        // Width and height are taken separately and may come from different faces: 900 × 300 and
        // 200 × 2400 are fitted as 900 × 2400.
        width = std::max(width, b.maxX - b.minX);
        height = std::max(height, b.maxY - b.minY);
    }
    grid.area = drawingArea(blankSheet(options));
    grid.cellW = (grid.area.maxX - grid.area.minX) / 3;
    grid.cellH = (grid.area.maxY - grid.area.minY) / 2;
    // The margins match drawCell: 8 mm on either side of the widest face, 12 mm below it, and 10
    // mm above the tallest for the name and the note.
    grid.scale = chooseScale(width, height, grid.cellW - 16, grid.cellH - 22);
    return grid;
}

void drawCell(Sheet& sheet, PositionMarks& marks, const Grid& grid, int j, const model::ResolvedSurface& face,
              const model::Room& room, const model::Catalog& catalog, const model::ProjectEstimate& estimate,
              const SheetOptions& options)
{
    const double left = grid.area.minX + (j % 3) * grid.cellW;
    // Sheet y grows upward while rows fill from the top, so the row is counted down from maxY.
    // Cell j = 4 is the middle column of the lower row, with its bottom at maxY - 2 × cellH.
    const double bottom = grid.area.maxY - (j / 3 + 1) * grid.cellH;
    const geom::Box b = geom::bounds(face.surface.outline);
    // Dividing by the scale turns face mm into sheet mm before centring: 800 mm at scale 20 is 40
    // mm, leaving 25 mm on either side in a 90 mm cell.
    const View view{{left + (grid.cellW - (b.maxX - b.minX) / grid.scale) / 2, bottom + 12}, {b.minX, b.minY},
                    grid.scale};
    const PointMap map = pointMap(view);
    drawComposite(sheet, view, face, catalog, options);
    // With no face passed, a number stands at the middle of its piece's box and the search for the
    // clearest point is skipped.
    if (options.numberPieces) drawPieceNumbers(sheet, map, estimate, room.id, face.surface.key, nullptr);
    Path outline{{mapRing(view, face.surface.outline)}, true, {0, 0.5, 0}, true, {}};
    // Holes become further rings of the outline's own path, so they share its closing and its 0.5
    // mm stroke.
    for (const geom::Polygon& hole : face.surface.holes) outline.rings.push_back(mapRing(view, hole));
    addPath(sheet, std::move(outline));
    const double middle = left + grid.cellW / 2;
    addText(sheet, {middle, bottom + grid.cellH - 6}, face.surface.name, 3.5, 1, 0, true, 0);
    if (face.followsSource)
        addText(sheet, {middle, bottom + grid.cellH - 10}, tr("шов продолжает родительскую грань"), 2.5, 1, 0, false,
                0x555555);
    drawViewAnnotations(sheet, view, room, model::surfaceAnchorRef(room.id, face.surface.key), options, catalog,
                        nullptr);
    markSurface(marks, sheet, map, face, {}, "");
}

}  // namespace

std::vector<Sheet> constructionSheets(const model::Room& room, const model::Catalog& catalog,
                                      const model::ProjectEstimate& estimate, const SheetOptions& options)
{
    // Resolves the faces on each call; a caller that already has them can pass them to the other
    // overload.
    return constructionSheets(room, catalog, estimate, options, model::resolvedSurfacesOf(room, catalog));
}

std::vector<Sheet> constructionSheets(const model::Room& room, const model::Catalog& catalog,
                                      const model::ProjectEstimate& estimate, const SheetOptions& options,
                                      const Faces& faces)
{
    std::vector<const model::ResolvedSurface*> taken;
    for (const model::ResolvedSurface& face : faces)
        if (face.surface.kind != model::SurfaceKind::Floor && face.surface.kind != model::SurfaceKind::Wall)
            taken.push_back(&face);
    std::vector<Sheet> sheets;
    if (taken.empty()) return sheets;
    const Grid grid = commonGrid(taken, options);
    for (std::size_t first = 0; first < taken.size(); first += 6) {
        Sheet sheet = blankSheet(options);
        // Marks start anew with each sheet, so the positions placed on it come from its own faces.
        PositionMarks marks(estimate, &catalog);
        // A lone sheet has no number in its title; seven faces give " (1)" and " (2)".
        const std::string group = taken.size() <= 6 ? "" : " (" + std::to_string(first / 6 + 1) + ")";
        sheet.title = room.name.empty() ? trArgs("Конструктив%1", group)
                                        : trArgs("Конструктив — %1%2", room.name, group);
        // j runs over the whole list, and j - first restarts the cells at 0 on each sheet.
        for (std::size_t j = first; j < std::min(first + 6, taken.size()); ++j)
            drawCell(sheet, marks, grid, static_cast<int>(j - first), *taken[j], room, catalog, estimate, options);
        tilePositions(marks, sheet);
        tileLegend(sheet, options.tileColours);
        // The page number is read before this sheet is added, hence the + 1.
        drawFrame(sheet, options, sheet.title, grid.scale, static_cast<int>(sheets.size()) + 1);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace qor::sheet
