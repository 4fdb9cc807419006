#pragma once
// Drawing the laid tiles of one resolved face onto a sheet: one filled polygon per piece in the
// piece-kind shades or the catalogue tones, the outlines of the layout regions, the decor insets and
// the names of named regions; and the colour and label-box helpers shared with the position marks.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::layout {
struct LaidTile;
}

namespace qor::model {
struct Catalog;
struct ResolvedSurface;
struct Sku;
}  // namespace qor::model

namespace qor::sheet {

/// What the pieces of one layout are drawn with.
struct PieceDrawing {
    Sheet& sheet;
    const PointMap& map;
    const model::Catalog* catalog = nullptr;  ///< null: piece-kind shades
    Stroke outline{0x6B6B6B, 0.1, 0};
};

/// The face's tiles through the view, in catalogue tones when the options' tileColours is set.
void drawComposite(Sheet& sheet, const View& view, const model::ResolvedSurface& face, const model::Catalog& catalog,
                   const SheetOptions& options);
/// The face's pieces, region outlines, insets and region names through the mapping.
void drawSurfaceTiles(Sheet& sheet, const PointMap& map, const model::ResolvedSurface& face,
                      const model::Catalog* catalog);
void drawLayoutPieces(const PieceDrawing& drawing, const std::vector<layout::LaidTile>& pieces,
                      const std::vector<std::string>& slots);
std::uint32_t pieceColour(const layout::LaidTile& piece, const std::vector<std::string>& slots,
                          const model::Catalog* catalog);
/// The SKU's "#RRGGBB" colour; 0xE8E4DC for no SKU or any other text.
std::uint32_t skuColour(const model::Sku* sku);
/// a moved towards b by the fraction t, per channel, rounded.
std::uint32_t mixColour(std::uint32_t a, std::uint32_t b, double t);
/// The 4.2 mm high box of the given width centred on the point.
geom::Box labelBox(geom::Vec2 centre, double width);
/// The mean of the polygon's vertices; (0, 0) for none.
geom::Vec2 vertexMean(const geom::Polygon& polygon);

}  // namespace qor::sheet
