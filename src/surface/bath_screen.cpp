#include "surface/bath_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "model/asset.h"
#include "model/object.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"
#include "surface/niche_faces.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The right-hand normal of a unit direction: outward for a side of a counter-clockwise outline.
Vec2 rightNormal(Vec2 e) { return {e.y, -e.x}; }

// Corner between side j−1 and side j of the moved footprint: where their moved lines cross.
Vec2 movedCorner(Vec2 prevStart, Vec2 prevDir, Vec2 start, Vec2 dir)
{
    const double denom = geom::cross(prevDir, dir);
    if (std::abs(denom) < 1e-9) return start;
    const double s = geom::cross(start - prevStart, dir) / denom;
    return prevStart + prevDir * s;
}

// Whether the point lies within 2 mm of a room wall (walls under 1 mm are ignored).
bool touchesContour(const geom::Polygon& contour, Vec2 point)
{
    const std::size_t n = contour.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = contour[k];
        const Vec2 b = contour[(k + 1) % n];
        if (length(b - a) < 1.0) continue;
        if (geom::segmentDistance(point, a, b) <= 2.0) return true;
    }
    return false;
}

// The screen's corners: every footprint side moved out onto its wall or setback into the bath.
// False, with the reason in error, when a side is degenerate.
bool screenCorners(const geom::Polygon& contour, const geom::Polygon& footprint, const BathScreenOptions& options,
                   geom::Polygon& corners, std::string& error)
{
    const std::size_t n = footprint.size();
    std::vector<Vec2> starts(n);
    std::vector<Vec2> dirs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = footprint[i];
        const Vec2 b = footprint[(i + 1) % n];
        const double len = length(b - a);
        if (len < 1.0) {
            error = tr("След ванны вырожден — экран не построить");
            return false;
        }
        dirs[i] = (b - a) * (1.0 / len);
        const double t = edgeWallGap(contour, a, b, options).value_or(-options.setback);
        starts[i] = a + rightNormal(dirs[i]) * t;
    }
    corners.clear();
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t prev = (j + n - 1) % n;
        corners.push_back(movedCorner(starts[prev], dirs[prev], starts[j], dirs[j]));
    }
    return true;
}

// Where the segment p→q crosses the height; p and q lie on opposite sides of it.
Vec2 crossingAt(Vec2 p, Vec2 q, double level)
{
    const double t = (level - p.y) / (q.y - p.y);
    return p + (q - p) * t;
}

// The polygon cut to y ≥ level, side by side; a side that only touches the level adds no point.
std::vector<Vec2> clipPolygonAbove(const std::vector<Vec2>& points, double level)
{
    std::vector<Vec2> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = points[(i + n - 1) % n];
        const Vec2 q = points[i];
        if (q.y >= level) {
            if (p.y < level && q.y > level) out.push_back(crossingAt(p, q, level));
            out.push_back(q);
        } else if (p.y > level) {
            out.push_back(crossingAt(p, q, level));
        }
    }
    return out;
}

// The runs of the polyline at or above the level, in order.
void clipPolylineAbove(const std::vector<Vec2>& points, double level, std::vector<std::vector<Vec2>>& out)
{
    std::vector<Vec2> run;
    const auto flush = [&] {
        if (run.size() >= 2) out.push_back(run);
        run.clear();
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 p = points[i];
        const Vec2 q = points[i + 1];
        if (p.y < level && q.y < level) {
            flush();
            continue;
        }
        const Vec2 a = p.y >= level ? p : crossingAt(p, q, level);
        const Vec2 b = q.y >= level ? q : crossingAt(p, q, level);
        if (run.empty() || length(a - run.back()) > 1e-9) {
            flush();
            run.push_back(a);
        }
        run.push_back(b);
        if (q.y < level) flush();
    }
    flush();
}

}  // namespace

const Solid* bathScreenOf(const Room& room, const Object& object)
{
    if (object.id.empty()) return nullptr;
    for (const Solid& solid : room.solids)
        if (solid.kind == SolidKind::BathScreen && solid.hostObject == object.id) return &solid;
    return nullptr;
}

std::optional<double> bathRimHeight(const Room& room, const Object& object)
{
    const Solid* screen = bathScreenOf(room, object);
    if (!screen) return std::nullopt;
    return screen->elevation + screen->height;
}

std::optional<double> edgeWallGap(const geom::Polygon& contour, Vec2 a, Vec2 b, const BathScreenOptions& options)
{
    const double sideLength = length(b - a);
    if (sideLength < 1e-9) return std::nullopt;
    const Vec2 e = (b - a) * (1.0 / sideLength);
    const std::size_t n = contour.size();
    for (std::size_t k = 0; k < n; ++k) {
        const WallFrame wall = contourWallFrame(contour, static_cast<int>(k));
        const double wallLength = wall.length;
        if (wallLength < 1.0) continue;
        // Measured from point k, the frame's far end, so that it runs the way the bath's side does.
        const Vec2 start = contour[k];
        const Vec2 d = wall.along * -1.0;
        // A bath side and the wall behind it run the same way when both outlines are counter-clockwise.
        if (geom::dot(d, e) < 0.999) continue;
        const double t = geom::dot(start - a, rightNormal(e));
        if (t < -1.0 || t > options.wallGap) continue;
        const double sa = std::clamp(geom::dot(a - start, d), 0.0, wallLength);
        const double sb = std::clamp(geom::dot(b - start, d), 0.0, wallLength);
        if (std::abs(sb - sa) >= 1.0) return t;
    }
    return std::nullopt;
}

bool canHaveBathScreen(const Room& room, const Object& object, const Asset& asset, const BathScreenOptions& options)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    if (contour.size() < 3) return false;
    const geom::Polygon footprint = geom::ccw(objectFootprint(object, asset));
    const std::size_t n = footprint.size();
    for (std::size_t i = 0; i < n; ++i)
        if (edgeWallGap(contour, footprint[i], footprint[(i + 1) % n], options)) return true;
    return false;
}

std::optional<Solid> buildBathScreen(const Room& room, const Object& object, const Asset& asset,
                                     const BathScreenOptions& options, std::string& error)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    const geom::Polygon footprint = geom::ccw(objectFootprint(object, asset));
    const double height = objectSize(object, asset)[2] + object.pos[2] - options.rimGap;
    // Written so that a height that is not a number counts as no size at all.
    if (contour.size() < 3 || footprint.size() < 3 || !(height >= 50.0)) {
        error = tr("У ванны нет габарита — экран не построить");
        return std::nullopt;
    }
    if (!canHaveBathScreen(room, object, asset, options)) {
        error = tr("Ванна не стоит у стены: отдельностоящей ванне экран не нужен");
        return std::nullopt;
    }
    geom::Polygon corners;
    if (!screenCorners(contour, footprint, options, corners, error)) return std::nullopt;
    if (geom::absArea(corners) < 10000.0) {
        error = tr("Ванна слишком мала для экрана");
        return std::nullopt;
    }
    Solid screen;
    screen.id = newId();
    screen.name = tr("Экран ванны");
    screen.kind = SolidKind::BathScreen;
    screen.footprint = corners;
    screen.height = height;
    screen.elevation = 0.0;
    screen.material = BaseMaterial::Brick;
    screen.edgeJoint = EdgeJoint::Miter;
    screen.hostObject = object.id;
    return screen;
}

int longestOpenSide(const Room& room, const Solid& solid)
{
    int best = -1;
    double bestWidth = 0.0;
    for (int i = 0; i < static_cast<int>(solid.footprint.size()); ++i) {
        const FaceFrame frame = solidSideFrame(room, solid, i);
        if (!frame.valid) continue;
        if (best < 0 || frame.width > bestWidth + 1e-6) {
            best = i;
            bestWidth = frame.width;
        }
    }
    return best;
}

std::optional<Niche> bathScreenToeRecess(const Room& room, const Solid& screen, const ToeRecessOptions& options)
{
    const int side = longestOpenSide(room, screen);
    if (side < 0) return std::nullopt;
    const FaceFrame frame = solidSideFrame(room, screen, side);
    const geom::Polygon contour = geom::ccw(room.contour);
    // An end against a wall needs no margin: the recess may run into the corner.
    const double leftGap = touchesContour(contour, frame.origin) ? 0.0 : options.endGap;
    const double rightGap = touchesContour(contour, frame.origin + frame.axis * frame.width) ? 0.0 : options.endGap;
    const double usable = frame.width - leftGap - rightGap;
    if (usable < 100.0) return std::nullopt;
    const double height = std::min(screen.height - 50.0, options.height);
    const double depth = std::min(frame.depth - 20.0, options.depth);
    // A screen too low or too thin leaves no room for a recess; a niche without height or depth
    // would be stored but cut nothing.
    if (!(height > 0.0) || !(depth > 0.0)) return std::nullopt;

    Niche recess;
    recess.id = newId();
    recess.name = tr("Вырез для ног");
    recess.wall = -1;
    recess.x = leftGap;
    recess.y = screen.elevation;
    recess.w = usable;
    recess.h = height;
    recess.depth = depth;
    recess.shelves = 0;
    recess.shelfThickness = 8.0;
    recess.tiledReveals = true;
    recess.edgeJoint = EdgeJoint::Miter;
    recess.solid = screen.id;
    recess.side = side;
    recess.led = options.led;
    recess.kelvin = options.ledKelvin;
    recess.lumens = options.ledLumens;
    return recess;
}

bool nicheOnSolid(const Room& room, const Niche& niche)
{
    if (niche.solid.empty()) return false;
    for (const Solid& solid : room.solids)
        if (solid.id == niche.solid) return solid.elevation < 1.0 && niche.y <= solid.elevation + 0.5;
    return false;
}

const Niche* nicheOfSolidFace(const Room& room, const Solid& solid)
{
    for (const Niche& niche : room.niches)
        if (niche.solid == solid.id && nicheOnSolid(room, niche)) return &niche;
    return nullptr;
}

std::vector<geom::Polygon> solidNicheFootprints(const Room& room, const Solid& solid)
{
    std::vector<geom::Polygon> result;
    for (const Niche& niche : room.niches) {
        if (niche.solid != solid.id || !(niche.depth > 0.0) || !nicheOnSolid(room, niche)) continue;
        const FaceFrame frame = solidSideFrame(room, solid, niche.side);
        if (!frame.valid) continue;
        const Vec2 left = frame.origin + frame.axis * niche.x;
        const Vec2 right = frame.origin + frame.axis * (niche.x + niche.w);
        const Vec2 in = frame.normal * niche.depth;
        result.push_back(geom::ccw({left, right, right - in, left - in}));
    }
    return result;
}

std::vector<std::vector<Vec2>> clipAboveLevel(const std::vector<std::vector<Vec2>>& lists, double level, bool closed)
{
    std::vector<std::vector<Vec2>> out;
    for (const std::vector<Vec2>& points : lists) {
        if (points.size() < 2) continue;
        if (!closed) {
            clipPolylineAbove(points, level, out);
            continue;
        }
        std::vector<Vec2> clipped = clipPolygonAbove(points, level);
        if (clipped.size() >= 3 && geom::absArea(clipped) > 1.0) out.push_back(std::move(clipped));
    }
    return out;
}

}  // namespace qor::model
