// The body of a shower zone through a projection: the sloped faces with their tiles, curb tops,
// the tiled lid, the grate, break lines, the outline and one slope arrow per sloped face, placed by
// search so that each stays inside its face and off what was placed before it.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "geom/polygon.h"
#include "model/room.h"
#include "sheet/cut_numbers.h"
#include "sheet/sheet_set.h"
#include "sheet/shower_draw.h"
#include "sheet/stroke_font.h"
#include "sheet/surface_tiles.h"
#include "sheet/text_clearance.h"
#include "surface/drains.h"
#include "surface/grate_faces.h"
#include "surface/resolve_surface.h"
#include "surface/shower_slopes.h"

namespace qor::sheet {

namespace {

bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool endsWith(const std::string& s, const std::string& e)
{
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// The 117 label offsets, nearest (with y weighed 1.5) first.
const std::vector<geom::Vec2>& labelOffsets()
{
    static const std::vector<geom::Vec2> offsets = [] {
        std::vector<geom::Vec2> out;
        for (int i = -6; i <= 6; ++i)
            for (int j = -4; j <= 4; ++j) out.push_back({1.5 * i, 1.5 * j});
        std::stable_sort(out.begin(), out.end(), [](geom::Vec2 a, geom::Vec2 b) {
            return a.x * a.x + 1.5 * a.y * a.y < b.x * b.x + 1.5 * b.y * b.y;
        });
        return out;
    }();
    return offsets;
}

void drawFaces(Sheet& sheet, const PointMap& map, const model::Room& room, const std::string& zoneKey,
               const model::ShowerGeometry& geometry, const std::vector<model::ResolvedSurface>& surfaces,
               const model::ProjectEstimate& estimate, bool numberPieces, const model::Catalog* catalog)
{
    for (const model::SlopePlane& plane : geometry.planes) {
        const std::string key = zoneKey + ":face:" + std::to_string(plane.index);
        const geom::Polygon ring = mapPoints(map, plane.polygon);
        if (const model::ResolvedSurface* face = findFace(surfaces, key)) {
            drawSurfaceTiles(sheet, map, *face, catalog);
            if (numberPieces) drawPieceNumbers(sheet, map, estimate, room.id, key, face);
        } else {
            addPath(sheet, {{ring}, true, {}, false, {0xEFEDE8, true}});
        }
        addPath(sheet, {{ring}, true, {0x6B6B6B, 0.18, 0}, true, {}});
    }
}

void drawFittings(Sheet& sheet, const PointMap& map, const model::Room& room, const std::string& zoneKey,
                  const model::ShowerGeometry& geometry, const std::vector<model::ResolvedSurface>& surfaces,
                  const model::Catalog* catalog)
{
    for (const model::ResolvedSurface& face : surfaces) {
        const std::string& key = face.surface.key;
        if (!startsWith(key, zoneKey + ":curb:") || !endsWith(key, ":top")) continue;
        drawSurfaceTiles(sheet, map, face, catalog);
        addPath(sheet, {{mapPoints(map, face.surface.outline)}, true, {0, 0.35, 0}, true, {}});
    }
    for (const model::BreakLine& line : geometry.breakLines) addLine(sheet, map(line.a), map(line.b), {0x37474F, 0.25, 1});
    if (const model::ResolvedSurface* lid = findFace(surfaces, zoneKey + ":insert"))
        drawSurfaceTiles(sheet, map, *lid, catalog);
    for (const model::Surface& grate : model::showerSurfaces(room))
        if (grate.key == zoneKey + ":grate") drawGrate(sheet, map, {grate.outline, grate.holes});
    addPath(sheet, {{mapPoints(map, geometry.outline)}, true, {0, 0.5, 0}, true, {}});
}

// The polygons a slope label at centre c takes: its text box and, on the detail sheet, the face-number
// box. The first reaches past the arrow's head (0.7 mm off its line) and the value's capitals (1 to
// 3.5 mm) by the printed gap of 0.3 mm the labels around keep.
std::vector<geom::Polygon> labelPolygons(geom::Vec2 c, double angle, double halfWidth, bool detail)
{
    const geom::Vec2 t{std::cos(angle), std::sin(angle)};
    const geom::Vec2 m{-std::sin(angle), std::cos(angle)};
    std::vector<geom::Polygon> out{geom::ccw({c - t * halfWidth - m * 1.05, c + t * halfWidth - m * 1.05,
                                              c + t * halfWidth + m * 3.8, c - t * halfWidth + m * 3.8})};
    if (detail) out.push_back(geom::rect(c.x + 4 * std::sin(angle) - 1.4, c.y - 4 * std::cos(angle) - 1.4, 2.8, 3.0));
    return out;
}

// The label's cost at centre c: what it shares with the places already taken, weighed tenfold,
// and what of it lies outside its face.
double labelCost(const geom::Polygon& face, geom::Vec2 c, double angle, double halfWidth, bool detail,
                 const std::vector<geom::Polygon>& taken)
{
    double cost = 0;
    for (const geom::Polygon& polygon : labelPolygons(c, angle, halfWidth, detail))
        cost += 10 * overlapArea(polygon, taken) + outsideArea(face, polygon);
    return cost;
}

// The points of the face on a 1.5 mm grid, nearest to o first.
std::vector<geom::Vec2> facePoints(const geom::Polygon& face, geom::Vec2 o)
{
    const geom::Box box = geom::bounds(face);
    std::vector<geom::Vec2> out;
    for (double x = box.minX + 0.75; x < box.maxX; x += 1.5)
        for (double y = box.minY + 0.75; y < box.maxY; y += 1.5)
            if (geom::contains(face, {x, y})) out.push_back({x, y});
    std::stable_sort(out.begin(), out.end(),
                     [&](geom::Vec2 a, geom::Vec2 b) { return geom::distance(a, o) < geom::distance(b, o); });
    return out;
}

// The slope arrow and its value (and on the detail sheet the face's number) on a free place of its
// face: near its middle, else anywhere on the face, with the arrow shortened to the value's width
// where the full arrow does not fit. Where no place is free, the least taken one near the middle:
// the piece numbers it covers give way when the sheet's texts are settled.
void drawSlopeLabel(Sheet& sheet, const PointMap& map, const model::SlopePlane& plane, bool detail,
                    std::vector<geom::Polygon>& taken, std::vector<geom::Polygon>& result)
{
    const geom::Polygon& own = plane.outline.empty() ? plane.polygon : plane.outline;
    const geom::Polygon p = mapPoints(map, own);
    const geom::Box box = geom::bounds(p);
    const double side = std::min(box.maxX - box.minX, box.maxY - box.minY);
    if (side < 8) return;
    const geom::Vec2 c0 = centroid(own);
    const geom::Vec2 o = map(c0);
    const geom::Vec2 d = unitVector(map(c0 + plane.downhill * 100) - o);
    const geom::Vec2 n{-d.y, d.x};
    const std::string text = model::slopeValueText(plane.slopePct);
    const double textLength = textWidth(text, 2.5);
    const double fullLength = std::clamp(0.45 * side, 6.0, 14.0);
    const double degrees = uprightAngle(std::atan2(d.y, d.x) * 180 / std::numbers::pi);
    const double a = degrees * std::numbers::pi / 180;
    const auto halfWidth = [&](double length) { return std::max(textLength, length) * 0.5 + 0.3; };
    // The least taken place near the middle with the full arrow.
    double bestCost = 1e300;
    geom::Vec2 best = o;
    for (const geom::Vec2 offset : labelOffsets()) {
        const geom::Vec2 c = o + d * offset.x + n * offset.y;
        const double cost = labelCost(p, c, a, halfWidth(fullLength), detail, taken);
        if (cost < bestCost - 1e-9) bestCost = cost, best = c;
        if (cost < 1e-6) break;
    }
    double length = fullLength;
    if (bestCost >= 1e-6) {
        bool found = false;
        const std::vector<geom::Vec2> points = facePoints(p, o);
        for (const double l : {fullLength, std::max(6.0, std::min(fullLength, textLength))}) {
            for (const geom::Vec2 c : points)
                if (labelCost(p, c, a, halfWidth(l), detail, taken) < 1e-6) {
                    best = c, length = l, found = true;
                    break;
                }
            if (found) break;
        }
    }
    drawSlopeArrow(sheet, {best, d, length, text});
    const std::vector<geom::Polygon> label = labelPolygons(best, a, halfWidth(length), detail);
    result.push_back(label[0]);
    taken.push_back(label[0]);
    if (!detail) return;
    addText(sheet, {best.x + 4 * std::sin(a), best.y - 4 * std::cos(a) - 1.2}, std::to_string(plane.index + 1), 3.5, 1,
            0, true, 0x37474F);
    notePlacedText(sheet, sheet.paths.size(), best, false);
    result.push_back(label[1]);
    taken.push_back(label[1]);
}

}  // namespace

std::vector<geom::Polygon> drawZoneBody(Sheet& sheet, const PointMap& map, const model::Room& room,
                                        const model::ShowerZone& zone, const model::ShowerGeometry& geometry,
                                        const std::vector<model::ResolvedSurface>& surfaces,
                                        const model::ProjectEstimate& estimate, bool numberPieces, bool detail,
                                        const model::Catalog* catalog, const std::vector<geom::Polygon>& keepOff)
{
    const std::string zoneKey = "shower:" + zone.id;
    drawFaces(sheet, map, room, zoneKey, geometry, surfaces, estimate, numberPieces, catalog);
    drawFittings(sheet, map, room, zoneKey, geometry, surfaces, catalog);
    std::vector<geom::Polygon> result;
    if (numberPieces)
        result = pieceLabelBoxes(map, estimate, room, surfaces, [&](const std::string& key) {
            return key == "floor" || startsWith(key, zoneKey + ":");
        });
    result.push_back(mapPoints(map, geometry.grate));
    std::vector<geom::Polygon> taken = result;
    taken.insert(taken.end(), keepOff.begin(), keepOff.end());
    for (const model::SlopePlane& plane : geometry.planes)
        if (plane.slopePct >= 1e-6) drawSlopeLabel(sheet, map, plane, detail, taken, result);
    return result;
}

}  // namespace qor::sheet
