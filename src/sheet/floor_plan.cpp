// The working floor plan of one room: floor tiles with the anchor mark and cut numbers, solids and
// objects, shower zones, the floor's start mark, the floor outline, the walls hatched by material,
// openings, annotations, tile marks, legends and the title block, drawn in that order.
#include <string>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/object_kinds.h"
#include "room/room_walls.h"
#include "room/surface_kinds.h"
#include "sheet/annotations.h"
#include "sheet/floor_plan_walls.h"
#include "sheet/cut_numbers.h"
#include "sheet/sheet_set.h"
#include "sheet/shower_draw.h"
#include "sheet/surface_tiles.h"
#include "sheet/tile_legend.h"
#include "sheet/title_block.h"
#include "sheet/text_clearance.h"
#include "surface/doorway_floor.h"
#include "surface/plan_symbols.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

namespace qor::sheet {

namespace {

// How far the slope labels of the shower zones keep from the doors' lines, past their edges, mm.
constexpr double kOpeningClearance = 0.5;

geom::Vec2 boxMiddle(const geom::Polygon& ring)
{
    const geom::Box b = geom::bounds(ring);
    return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
}

void drawFloor(Sheet& sheet, const View& view, const model::Room& room, const model::ResolvedSurface& floor,
               const model::Catalog& catalog, const model::ProjectEstimate& estimate, const SheetOptions& options)
{
    drawComposite(sheet, view, floor, catalog, options);
    if (floor.params.anchor) {
        const geom::Vec2 c = mapPoint(view, floor.params.anchor->point);
        addPath(sheet, {{geom::rotated(geom::rect(-2, -2, 4, 4), 45, c)}, true, {0xC62828, 0.3, 0}, true, {}});
    }
    if (options.numberPieces) drawPieceNumbers(sheet, pointMap(view), estimate, room.id, model::floorKey(), &floor);
}

void drawSolids(Sheet& sheet, const View& view, const model::Room& room, const Faces& faces,
                const model::Catalog& catalog, const SheetOptions& options)
{
    for (const model::Solid& solid : room.solids) {
        if (solid.footprint.size() < 3) continue;
        const geom::Polygon ring = mapRing(view, geom::ccw(solid.footprint));
        addPath(sheet, {{ring}, true, {0, 0.35, 0}, true, {0xD9D6CF, true}});
        if (const model::ResolvedSurface* top = findFace(faces, "solid:" + solid.id + ":top"))
            drawComposite(sheet, view, *top, catalog, options);
        addPath(sheet, {{ring}, true, {0, 0.35, 0}, true, {}});
        addText(sheet, boxMiddle(ring) - geom::Vec2{0, 1}, model::solidKindTitle(solid.kind), 2.5, 1, 0, false,
                0x555555);
        notePlacedText(sheet, sheet.paths.size(), geom::bounds(ring), true);
    }
}

void drawObjects(Sheet& sheet, const View& view, const model::Room& room, const model::Catalog& catalog)
{
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        const geom::Polygon ring = mapRing(view, model::objectFootprint(object, *asset));
        if (object.pos[2] >= 800) {
            addPath(sheet, {{ring}, true, {0x37474F, 0.25, 1}, true, {}});
        } else {
            for (const model::SymbolStroke& line : model::objectPlanSymbol(object, *asset)) {
                Path path{{mapRing(view, line.points)}, line.closed, {0, line.outline ? 0.35 : 0.25, 0}, true, {}};
                if (line.outline && line.closed) path.fill = {0xFFFFFF, true};
                addPath(sheet, std::move(path));
            }
        }
        if (model::hasOwnPlanSymbol(asset->kind)) continue;
        addText(sheet, boxMiddle(ring) - geom::Vec2{0, 1}, model::objectDisplayName(asset->kind), 2.5, 1, 0, false,
                0x37474F);
        notePlacedText(sheet, sheet.paths.size(), geom::bounds(ring), true);
    }
}

}  // namespace

Sheet floorPlan(const model::Room& room, const model::Catalog& catalog, const model::ProjectEstimate& estimate,
                const SheetOptions& options)
{
    return floorPlan(room, catalog, estimate, options, model::resolvedSurfacesOf(room, catalog));
}

Sheet floorPlan(const model::Room& room, const model::Catalog& catalog, const model::ProjectEstimate& estimate,
                const SheetOptions& options, const Faces& faces)
{
    Sheet sheet;
    // A room without a name gives a title without the dangling dash.
    sheet.title = room.name.empty() ? tr("План пола") : trArgs("План пола — %1", room.name);
    sheet.width = options.width;
    sheet.height = options.height;
    sheet.stampHeight = stampHeight(options);
    // The rows of dimensions around the walls reach about 23 mm past them: where the walls fill the
    // drawing area they would run into the sheet's title over it and the frame on its right (the
    // frame on the left and the stamp and legends under it leave that room).
    constexpr AreaMargins kDimensionRows{0.0, 2.0, 12.0, 17.0};
    double scale = 20;
    const View view = fitView(sheet, geom::bounds(model::roomWallSegments(room)), scale, kDimensionRows);
    const PointMap map = pointMap(view);
    if (const model::ResolvedSurface* floor = findFace(faces, model::floorKey()))
        drawFloor(sheet, view, room, *floor, catalog, estimate, options);
    drawSolids(sheet, view, room, faces, catalog, options);
    drawObjects(sheet, view, room, catalog);
    // The doors are drawn over the zones: their slope labels keep off the leaves and swings.
    Sheet openings;
    drawPlanOpenings(openings, map, room);
    drawShowerZones(sheet, map, room, catalog, faces, estimate, options.numberPieces, options.tileColours,
                    strokeBands(openings, kOpeningClearance));
    // The floor's start mark over the shower zones, its label clear of their numbers and levels.
    if (const model::ResolvedSurface* floor = findFace(faces, model::floorKey()))
        startMark(sheet, view, floor->params, geom::bounds(room.contour));
    addPath(sheet, {{mapRing(view, model::floorWithDoorways(room))}, true, {0, 0.6, 0}, true, {}});
    const std::vector<int> kinds = drawWallSections(sheet, map, room, scale);
    drawPlanOpenings(sheet, map, room);
    drawViewAnnotations(sheet, view, room, model::planAnchorRef(room.id), options, catalog, nullptr);
    markFloorTiles(sheet, view, room, catalog, estimate, faces);
    tileLegend(sheet, options.tileColours);
    drawWallMaterialLegend(sheet, kinds);
    drawFrame(sheet, options, sheet.title, scale, 1);
    return sheet;
}

}  // namespace qor::sheet
