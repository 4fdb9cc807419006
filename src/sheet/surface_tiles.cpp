// The drawing of a laid face: pieces, region outlines, decor insets and region names.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "estimate/region_labels.h"
#include "geom/polygon.h"
#include "layout/layout_result.h"
#include "model/catalog.h"
#include "sheet/stroke_font.h"
#include "sheet/surface_tiles.h"
#include "surface/resolve_surface.h"

namespace qor::sheet {
namespace {

// Turns a resolved face into filled paths and labels on a sheet. drawComposite picks the mapping
// and the colour mode, and drawSurfaceTiles then adds the layers from bottom to top: main pieces,
// region pieces, region outlines, decor insets and names. Points pass through the PointMap before
// they reach the sheet, while line widths and label sizes are given directly in sheet units. A
// null catalogue selects the fixed shades below.
constexpr std::uint32_t kWholeEven = 0xEDE8DF;
constexpr std::uint32_t kWholeOdd = 0xB9B3A8;
constexpr std::uint32_t kCut = 0xBFD7F2;
constexpr std::uint32_t kNarrow = 0xF2B8B8;
constexpr std::uint32_t kNoColour = 0xE8E4DC;

std::vector<geom::Vec2> mapped(const PointMap& map, const geom::Polygon& ring)
{
    std::vector<geom::Vec2> out;
    out.reserve(ring.size());
    for (geom::Vec2 p : ring) out.push_back(map(p));
    return out;
}

Path closedPath(std::vector<std::vector<geom::Vec2>> rings, Stroke stroke, bool stroked, Fill fill)
{
    Path path;
    path.rings = std::move(rings);
    path.closed = true;
    path.stroke = stroke;
    path.stroked = stroked;
    path.fill = fill;
    return path;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void regionOutlines(Sheet& sheet, const PointMap& map, const model::ResolvedSurface& face)
{
    // Only outer rings are drawn, so a hole in a region's area gets no outline.
    for (const layout::RegionLayout& region : face.layout.regions)
        for (const geom::Shape& shape : region.area)
            addPath(sheet, closedPath({mapped(map, shape.outer)}, {0x000000, 0.3, 0}, true, {}));
}

void regionNames(Sheet& sheet, const PointMap& map, const model::ResolvedSurface& face)
{
    for (const model::RegionLabel& label : model::regionLabels(face)) {
        const geom::Vec2 p = map(label.at);
        // Leaves 1 mm on each side. The slant carries a 2.5 mm capital's top about 0.67 mm past
        // the measured width, which still fits.
        const double w = textWidth(label.name, 2.5) + 2;
        const geom::Box b = labelBox(p, w);
        // The height repeats the one labelBox works with; change both together. The box is
        // unstroked and covers the tiles behind the name.
        addPath(sheet, closedPath({geom::rect(b.minX, b.minY, w, 4.2)}, {}, false, {0xFFFFFF, true}));
        // A baseline 1 mm below the centre puts 2.5 mm capitals between -1 and +1.5, within the
        // box's ±2.1.
        addText(sheet, {p.x, p.y - 1}, label.name, 2.5, 1);
    }
}

}  // namespace

std::uint32_t skuColour(const model::Sku* sku)
{
    if (!sku || sku->color.size() != 7 || sku->color[0] != '#') return kNoColour;
    std::uint32_t colour = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int digit = hexDigit(sku->color[i]);
        if (digit < 0) return kNoColour;
        // Six digits of four bits fill the 24-bit value from the top: "#FF8000" gives 0xFF8000.
        // One bad digit discards the whole colour.
        colour = colour << 4 | static_cast<std::uint32_t>(digit);
    }
    return colour;
}

std::uint32_t mixColour(std::uint32_t a, std::uint32_t b, double t)
{
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        // The added 0.5 makes the truncating cast round to nearest: 0 moved towards 255 by 0.35 is
        // 89.25, then 89.75, stored as 89.
        const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t + 0.5;
        // The clamp matters for t outside 0 to 1, where a channel could otherwise spill into its
        // neighbour or go negative.
        out |= static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
    }
    return out;
}

// Being narrow outranks everything else, with or without a catalogue. Without one, whole pieces
// alternate by the parity of their slot and cut pieces share one shade, so slots is not read.
std::uint32_t pieceColour(const layout::LaidTile& piece, const std::vector<std::string>& slots,
                          const model::Catalog* catalog)
{
    if (piece.narrow) return kNarrow;
    if (!catalog) return piece.whole ? (piece.slot % 2 == 0 ? kWholeEven : kWholeOdd) : kCut;
    // The sign is tested before the cast, since a negative slot would become a huge index. A slot
    // out of range leads to the no-SKU colour.
    const bool inSlots = piece.slot >= 0 && piece.slot < static_cast<int>(slots.size());
    const model::Sku* sku = inSlots ? model::findSku(*catalog, slots[static_cast<std::size_t>(piece.slot)]) : nullptr;
    // Mixing with white keeps the SKU's hue and makes cut pieces paler than whole ones. The no-SKU
    // colour is lightened in the same way.
    return mixColour(skuColour(sku), 0xFFFFFF, piece.whole ? 0.35 : 0.7);
}

geom::Box labelBox(geom::Vec2 centre, double width)
{
    geom::Box box;
    box.expand({centre.x - width / 2, centre.y - 2.1});
    box.expand({centre.x + width / 2, centre.y + 2.1});
    return box;
}

// Averages corners, not area, so extra vertices on one side pull the result there. The rectangle
// (0,0), (4,0), (4,2), (0,2) gives (2, 1); adding (2,0) gives (2, 0.8).
geom::Vec2 vertexMean(const geom::Polygon& polygon)
{
    if (polygon.empty()) return {};
    geom::Vec2 sum;
    for (geom::Vec2 p : polygon) sum = sum + p;
    return sum * (1.0 / static_cast<double>(polygon.size()));
}

void drawLayoutPieces(const PieceDrawing& drawing, const std::vector<layout::LaidTile>& pieces,
                      const std::vector<std::string>& slots)
{
    for (const layout::LaidTile& piece : pieces) {
        const Fill fill{pieceColour(piece, slots, drawing.catalog), true};
        if (piece.whole) {
            // A whole piece is drawn from its outline alone; parts is read only for the others.
            addPath(drawing.sheet, closedPath({mapped(drawing.map, piece.outline)}, drawing.outline, true, fill));
            continue;
        }
        for (const geom::Shape& shape : piece.parts) {
            std::vector<std::vector<geom::Vec2>> rings{mapped(drawing.map, shape.outer)};
            // Holes join the outer ring in one path, where the even-odd fill rule of the SVG
            // writer leaves them open. Each part is a path of its own.
            for (const geom::Polygon& hole : shape.holes) rings.push_back(mapped(drawing.map, hole));
            addPath(drawing.sheet, closedPath(std::move(rings), drawing.outline, true, fill));
        }
    }
}

void drawSurfaceTiles(Sheet& sheet, const PointMap& map, const model::ResolvedSurface& face,
                      const model::Catalog* catalog)
{
    const PieceDrawing drawing{sheet, map, catalog};
    drawLayoutPieces(drawing, face.layout.main.pieces, face.finish.skuSlots);
    // Static so that the conditional below can bind a reference to either list without copying.
    static const std::vector<std::string> kNoSlots;
    for (std::size_t i = 0; i < face.layout.regions.size(); ++i)
        drawLayoutPieces(drawing, face.layout.regions[i].result.pieces,
                         i < face.finish.regions.size() ? face.finish.regions[i].skuSlots : kNoSlots);
    regionOutlines(sheet, map, face);
    for (const layout::DecorPiece& inset : face.layout.decor)
        addPath(sheet, closedPath({mapped(map, inset.polygon)}, {0x6B6B6B, 0.25, 0}, true, {0xE9D38C, true}));
    regionNames(sheet, map, face);
}

void drawComposite(Sheet& sheet, const View& view, const model::ResolvedSurface& face, const model::Catalog& catalog,
                   const SheetOptions& options)
{
    // The temporary mapping lives until this call returns, which covers the reference PieceDrawing
    // keeps to it.
    drawSurfaceTiles(sheet, pointMap(view), face, options.tileColours ? &catalog : nullptr);
}

}  // namespace qor::sheet
