// The detail sheet of one shower zone: its plan at a standard scale with the bands where it meets
// a wall, the zone body and level marks, dimensions and the cut line of section 1–1, then the
// notes, faces table and section on the right, the tile positions and the title block. A zone
// whose geometry fails shows its outline in red with the reason.
#include <cmath>
#include <string>

#include "base/translation.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "sheet/annotations.h"
#include "sheet/hatches.h"
#include "sheet/position_marks.h"
#include "sheet/sheet_set.h"
#include "sheet/shower_detail.h"
#include "sheet/shower_draw.h"
#include "sheet/tile_legend.h"
#include "sheet/title_block.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"
#include "surface/shower_geometry.h"
#include "room/surface_kinds.h"

namespace qor::sheet {

namespace {

bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// An outline edge gets a band when both its ends lie within 1 mm of the line through a wall of the
// room; inner edges get none. The contour is turned counter-clockwise first, because the outward
// normal below depends on that winding.
void drawWallBands(Sheet& sheet, const PointMap& map, const model::Room& room, const geom::Polygon& outline)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    for (std::size_t e = 0; e < outline.size(); ++e) {
        const geom::Vec2 p = outline[e];
        const geom::Vec2 q = outline[(e + 1) % outline.size()];
        for (std::size_t j = 0; j < contour.size(); ++j) {
            const geom::Vec2 r = contour[j];
            const geom::Vec2 s = contour[(j + 1) % contour.size()];
            const double len = geom::distance(r, s);
            if (len < 1e-6) continue;
            // The perpendicular distance of x from the line through r and s. With r = (0, 0), s =
            // (1000, 0) and x = (300, 0.5) the cross product is −500, so the distance is 0.5 and x
            // counts as on the wall. Walls shorter than 1e-6 are skipped above because they would
            // make this a division by almost zero.
            const auto off = [&](geom::Vec2 x) { return std::fabs(geom::cross(x - r, s - r)) / len; };
            if (off(p) > 1 || off(q) > 1) continue;
            // The right-hand normal of a counter-clockwise edge points out of the room: an edge
            // running along +x gives (0, −1).
            const geom::Vec2 n = unitVector({s.y - r.y, -(s.x - r.x)});
            const geom::Vec2 pp = map(p);
            const geom::Vec2 qq = map(q);
            // A point 100 mm outside is mapped merely to learn the direction on the sheet. It is
            // then cut to unit length, so the band is 3 mm thick on paper at whatever scale the
            // plan has.
            const geom::Vec2 w = unitVector(map(p + n * 100) - pp) * 3;
            const model::BaseMaterial substrate =
                j < room.wallMaterial.size() ? room.wallMaterial[j] : model::BaseMaterial::Concrete;
            addHatch(sheet, {geom::ccw({pp, qq, qq + w, pp + w})}, hatchKindOf(substrate), 3.0, 1.0, 0.6);
        }
    }
}

// Positions go through the map, but the values come from room coordinates, so the texts show real
// millimetres whatever the scale. The second pair locates the drain point d from the left and the
// lower side of the box: with minX = 200 and d.x = 650 the text is 450.
void drawDimensions(Sheet& sheet, const PointMap& map, const model::ShowerZone& zone, const geom::Box& b,
                    geom::Vec2 d)
{
    addDimension(sheet, map({b.minX, b.minY}), map({b.maxX, b.minY}), -10, formatNumber(b.maxX - b.minX, 0));
    addDimension(sheet, map({b.minX, b.maxY}), map({b.minX, b.minY}), -14, formatNumber(b.maxY - b.minY, 0));
    addDimension(sheet, map({b.minX, b.maxY}), map({d.x, b.maxY}), 10, formatNumber(d.x - b.minX, 0));
    addDimension(sheet, map({b.maxX, d.y}), map({b.maxX, b.minY}), 14, formatNumber(d.y - b.minY, 0));
    if (zone.drain.kind == model::DrainKind::Linear)
        addDimension(sheet, map(zone.drain.a), map(zone.drain.b), 14,
                     trArgs("трап %1", formatNumber(geom::distance(zone.drain.a, zone.drain.b), 0)));
}

// The section through the drain across the grate, from the first to the last crossing of the outline.
std::pair<geom::Vec2, geom::Vec2> sectionLine(const model::ShowerZone& zone, const geom::Polygon& outline, geom::Vec2 d)
{
    // A point drain is cut along +x. A linear one is cut at right angles to its grate, with v
    // flipped to run towards +x, or towards +y when vertical, so swapping the grate's ends leaves
    // the section unchanged: a grate along +x or −x gives (0, 1) either way.
    geom::Vec2 v{1, 0};
    if (zone.drain.kind == model::DrainKind::Linear) {
        const geom::Vec2 u = unitVector(zone.drain.b - zone.drain.a);
        v = {-u.y, u.x};
        if (v.x < -1e-9 || (std::fabs(v.x) <= 1e-9 && v.y < 0)) v = v * -1.0;
    }
    double tmin = 1e300, tmax = -1e300;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const geom::Vec2 e = outline[k];
        const geom::Vec2 f = outline[(k + 1) % outline.size()];
        // Solves d + v·t = e + (f − e)·s for each edge. An edge parallel to the cut has no single
        // crossing and is passed over. The slack on s keeps a cut through a corner from slipping
        // between two edges. For a 900 mm square with d = (450, 300) and v = (1, 0), t comes out
        // as −450 and 450, and the section runs from (0, 300) to (900, 300).
        const double den = geom::cross(v, f - e);
        if (std::fabs(den) < 1e-12) continue;
        const double s = geom::cross(v, d - e) / den;
        if (s < -1e-9 || s > 1.000000001) continue;
        const double t = geom::cross(e - d, f - e) / den;
        tmin = std::min(tmin, t), tmax = std::max(tmax, t);
    }
    // Without two distinct crossings the section shrinks to the point d, and drawSection then
    // draws nothing because its length is 0.
    if (!(tmin < tmax)) return {d, d};
    return {d + v * tmin, d + v * tmax};
}

// p is the end nearer the zone, e points away from it along the cut and m is the way the arrow
// points. The shaft ends 3.5 mm along m while the head reaches from 2.5 to 5 mm, so the shaft's
// end is hidden in the head. cutMarkerBox repeats these offsets and has to change with them.
void drawCutMarker(Sheet& sheet, geom::Vec2 p, geom::Vec2 e, geom::Vec2 m)
{
    addLine(sheet, p, p + e * 8, {0, 0.9, 0});
    const geom::Vec2 f = p + e * 6;
    addLine(sheet, f, f + m * 3.5, {0, 0.25, 0});
    const geom::Vec2 g = f + m * 5;
    addPath(sheet, {{{g, g - m * 2.5 + e * 0.45, g - m * 2.5 - e * 0.45}}, true, {}, false, {0, true}});
    addText(sheet, g + e * 2 - geom::Vec2{0, 1.2}, "1", 3.5, 1, 0, true, 0);
}

// The box a marker at p in direction e takes: its stroke, its arrow and its number.
geom::Box cutMarkerBox(geom::Vec2 p, geom::Vec2 e, geom::Vec2 m)
{
    geom::Box box;
    const geom::Vec2 g = p + e * 6 + m * 5;
    for (const geom::Vec2 q : {p, p + e * 8, g, g + e * 2 - geom::Vec2{0, 1.2}, g + e * 2 + geom::Vec2{0, 3.5}})
        box.expand(q);
    // The margins allow for the width of the number and the strokes, which the bare points above
    // leave out.
    box.expand({box.minX - 1.5, box.minY - 0.5});
    box.expand({box.maxX + 1.5, box.maxY + 0.5});
    return box;
}

// How far the slope labels keep from the section's cut line on either side, mm of the sheet: the
// arrows then stand off the line rather than along it.
constexpr double kCutLineClearance = 1.0;

// Takes sheet points. It looks for strokes in the annotation colour that are already on the sheet,
// so the dimensions have to be drawn before it is called. Both markers share m, the cut direction
// turned a quarter counter-clockwise, so their arrows point the same way: up for a cut running
// right.
void drawCutLine(Sheet& sheet, geom::Vec2 a, geom::Vec2 b)
{
    const geom::Vec2 u = unitVector(b - a);
    const geom::Vec2 m{-u.y, u.x};
    // The first marker stands 4 mm past the outline; where the zone's dimension on that side runs
    // there (the width under a zone cut upwards across a linear drain), 18 mm past it, as the second.
    const bool crowded = boxCrossesStrokes(cutMarkerBox(a - u * 4, u * -1.0, m), sheet, kAnnotationColour);
    drawCutMarker(sheet, a - u * (crowded ? 18.0 : 4.0), u * -1.0, m);
    drawCutMarker(sheet, b + u * 18, u, m);
    addLine(sheet, a, b, {0x37474F, 0.25, 2});
}

void markZoneTiles(Sheet& sheet, const PointMap& map, const model::ShowerZone& zone, const Faces& faces,
                   const model::ProjectEstimate& estimate, const model::Catalog& catalog)
{
    PositionMarks marks(estimate, &catalog);
    // The closing colon keeps zone "1" from also taking the surfaces of zone "10".
    const std::string prefix = "shower:" + zone.id + ":";
    for (const model::ResolvedSurface& face : faces) {
        const std::string& key = face.surface.key;
        // The size test comes first because the subtraction is unsigned and would wrap round on a
        // shorter key.
        const bool top = key.size() > 4 && key.compare(key.size() - 4, 4, ":top") == 0;
        if (startsWith(key, prefix) && (key.find(":face:") != std::string::npos || top))
            markSurface(marks, sheet, map, face, {}, "zone");
    }
    tilePositions(marks, sheet);
}

}  // namespace

std::vector<Sheet> showerSheets(const model::Room& room, const model::Catalog& catalog,
                                const model::ProjectEstimate& estimate, const SheetOptions& options)
{
    return showerSheets(room, catalog, estimate, options, model::resolvedSurfacesOf(room, catalog));
}

std::vector<Sheet> showerSheets(const model::Room& room, const model::Catalog& catalog,
                                const model::ProjectEstimate& estimate, const SheetOptions& options,
                                const Faces& faces)
{
    std::vector<Sheet> sheets;
    // A zone with fewer than three corners gets no sheet, so the result can be shorter than
    // room.showerZones and its indices need not match.
    for (const model::ShowerZone& zone : room.showerZones)
        if (zone.polygon.size() >= 3) sheets.push_back(showerDetail(room, zone, catalog, estimate, options, faces));
    return sheets;
}

Sheet showerDetail(const model::Room& room, const model::ShowerZone& zone, const model::Catalog& catalog,
                   const model::ProjectEstimate& estimate, const SheetOptions& options, const Faces& faces)
{
    Sheet sheet;
    const std::string zoneName = model::quotedName(zone.name, tr("Душевая зона"));
    sheet.title = room.name.empty() ? trArgs("Душевая зона%1", zoneName)
                                    : trArgs("Душевая зона%1 — %2", zoneName, room.name);
    sheet.width = options.width;
    sheet.height = options.height;
    sheet.stampHeight = stampHeight(options);
    const model::ShowerGeometry geometry = model::showerGeometry(zone);
    const geom::Box area = drawingArea(sheet);
    const double planW = 0.56 * (area.maxX - area.minX);
    const geom::Polygon zoneRing = geom::ccw(zone.polygon);
    // The outline is used only when the geometry succeeded; a failed zone is framed by its own
    // polygon so that it can still be shown.
    const geom::Box b = geom::bounds(geometry.error.empty() ? geometry.outline : zoneRing);
    const double areaH = area.maxY - area.minY;
    const double s = chooseScale(b.maxX - b.minX, b.maxY - b.minY, planW - 36, areaH - 36);
    // Centres the zone in what is left after 36 mm of margins each way, 22 of them on the left for
    // the dimension there. With planW = 200, a zone 900 mm wide and s = 10, the zone takes 90 of
    // 164 mm, so half of the remaining 74 puts it 59 mm from the area's left edge.
    const geom::Vec2 origin{area.minX + 22 + (planW - 36 - (b.maxX - b.minX) / s) / 2,
                            area.minY + 18 + (areaH - 36 - (b.maxY - b.minY) / s) / 2};
    const PointMap map = [origin, b, s](geom::Vec2 p) { return origin + (p - geom::Vec2{b.minX, b.minY}) * (1 / s); };
    if (!geometry.error.empty()) {
        addPath(sheet, {{mapPoints(map, zoneRing)}, true, {0xB71C1C, 0.5, 1}, true, {}});
        addText(sheet, {area.minX + planW + 8, area.maxY - 8}, "! " + geometry.error, 3.5, 0, 0, false, 0xB71C1C);
        addTitleBlock(sheet, options, sheet.title, s);
        return sheet;
    }
    drawWallBands(sheet, map, room, geometry.outline);
    const geom::Vec2 d = geometry.marks.empty() ? geom::Vec2{} : geometry.marks.front().at;
    const auto [a, e] = sectionLine(zone, geometry.outline, d);
    // The cut line is drawn later, yet its band is needed now so that the slope labels placed by
    // drawZoneBody keep off it.
    const std::vector<geom::Polygon> cut{lineBand(map(a), map(e), kCutLineClearance)};
    std::vector<geom::Polygon> occupied = drawZoneBody(sheet, map, room, zone, geometry, faces, estimate,
                                                       options.numberPieces, true,
                                                       options.tileColours ? &catalog : nullptr, cut);
    // Continues with the list returned by the zone body, so level labels avoid what is already
    // placed and add their own boxes.
    drawLevelMarks(sheet, map, geometry, true, occupied);
    drawDimensions(sheet, map, zone, b, d);
    drawCutLine(sheet, map(a), map(e));
    // Holds references, among them one to the local geometry, so it must not outlive this call.
    const ShowerColumn column{room, zone, geometry, catalog, estimate, options};
    const double x = area.minX + planW + 6;
    double y = drawShowerNotes(sheet, column, x, area.maxY - 4);
    y = drawFacesTable(sheet, column, x, y);
    // The section takes a and e in room coordinates, unlike drawCutLine, and gets the y left over
    // by the notes and the table.
    drawSection(sheet, column, a, e, x, y, area);
    markZoneTiles(sheet, map, zone, faces, estimate, catalog);
    tileLegend(sheet, options.tileColours);
    addTitleBlock(sheet, options, sheet.title, s);
    return sheet;
}

}  // namespace qor::sheet
