#include "surface/point_drain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/plan_walls.h"

namespace qor::model {

using geom::Vec2;

namespace {

// Sides no longer than this hold no triangle and no plane.
constexpr double kMinSide = 1e-6;

double sideLength(const geom::Polygon& outline, int i)
{
    const Vec2 d = outline[(i + 1) % outline.size()] - outline[i];
    return std::hypot(d.x, d.y);
}

// The nearest side with length before (step −1) or after (step +1) side i. Skipping sides without
// length keeps a doubled vertex from taking a pressed side's triangle into a plane that cannot exist.
int neighbourSide(const geom::Polygon& outline, int i, int step)
{
    const int n = static_cast<int>(outline.size());
    for (int k = (i + step + n) % n; k != i; k = (k + step + n) % n)
        if (sideLength(outline, k) > kMinSide) return k;
    return (i + step + n) % n;
}

// Turns smaller than this go on straight, and two turns that differ by less are equal, radians.
constexpr double kTurnTolerance = 1e-3;

// The turn from side i to the next side with length, radians, positive counter-clockwise.
double turnAfter(const geom::Polygon& outline, int i)
{
    const int n = static_cast<int>(outline.size());
    const int j = neighbourSide(outline, i, +1);
    const Vec2 a = outline[(i + 1) % n] - outline[i];
    const Vec2 b = outline[(j + 1) % n] - outline[j];
    return std::atan2(geom::cross(a, b), geom::dot(a, b));
}

// Whether side i and the next side with length are one side to the user: they go on straight, or
// follow one curve, turning by a chord's small angle that the joint before or after turns by too,
// as the chords a curved wall is sampled into do (the zone's outline keeps no record of the curve).
bool followsOn(const geom::Polygon& outline, int i)
{
    const double turn = turnAfter(outline, i);
    if (std::abs(turn) < kTurnTolerance) return true;
    if (std::abs(turn) > kMaxChordAngle + kTurnTolerance) return false;
    const double before = turnAfter(outline, neighbourSide(outline, i, -1));
    const double after = turnAfter(outline, neighbourSide(outline, i, +1));
    return std::abs(before - turn) < kTurnTolerance || std::abs(after - turn) < kTurnTolerance;
}

// The pressed sides that run on from pressed side i along one line or curve, to the user one pressed
// side: the first and last of them in outline order, and whether they go all round the outline.
struct PressedRun {
    int first = 0;
    int last = 0;
    bool ring = false;
};

PressedRun pressedRun(const geom::Polygon& outline, const std::vector<bool>& pressed, int i)
{
    PressedRun run{i, i, false};
    for (int before = neighbourSide(outline, i, -1); pressed[before] && followsOn(outline, before);
         before = neighbourSide(outline, before, -1)) {
        if (before == i) return {i, i, true};
        run.first = before;
    }
    for (int after = neighbourSide(outline, i, +1); after != run.first && pressed[after] && followsOn(outline, run.last);
         after = neighbourSide(outline, after, +1))
        run.last = after;
    return run;
}

// Who takes the triangle of pressed side i of a run whose neighbours are both free. A side alone is
// split at the foot of the perpendicular from the drain. A longer run is cut where it comes nearest
// the drain (a curve bowed into the zone holds its pressed sides' lines nearer than the sides
// themselves): its sides before that point go to the neighbour before, those after it to the
// neighbour after, and a side holding that point inside is split there.
SideOwner splitRunOwner(const geom::Polygon& outline, Vec2 drain, PressedRun run, int i, int before, int after)
{
    if (run.first == run.last) return {before, after, true};
    const int n = static_cast<int>(outline.size());
    double nearest = std::numeric_limits<double>::infinity();
    int cut = run.first;
    bool inside = false;
    bool atEnd = false;
    for (int k = run.first;; k = neighbourSide(outline, k, +1)) {
        const Vec2 p = outline[k];
        const double length = sideLength(outline, k);
        const Vec2 e = (outline[(k + 1) % n] - p) * (1.0 / length);
        const double t = std::clamp(geom::dot(drain - p, e), 0.0, length);
        const Vec2 d = drain - (p + e * t);
        if (std::hypot(d.x, d.y) < nearest) {
            nearest = std::hypot(d.x, d.y);
            cut = k;
            inside = t > 0.0 && t < length;
            atEnd = t >= length;
        }
        if (k == run.last) break;
    }
    if (i == cut) {
        if (inside) return {before, after, true};
        return atEnd ? SideOwner{before, before, false} : SideOwner{after, after, false};
    }
    for (int k = run.first; k != cut; k = neighbourSide(outline, k, +1))
        if (k == i) return {before, before, false};
    return {after, after, false};
}

// The counter-clockwise triangle a, b, c as a shape.
geom::Shape triangle(Vec2 a, Vec2 b, Vec2 c) { return {geom::ccw({a, b, c}), {}}; }

// The plane through the drain at the drain top and side h's line at the edge height.
void appendSidePlane(const geom::Polygon& outline, Vec2 drain, int h, double edgeHeight,
                     const std::vector<geom::Shape>& triangles, ShowerGeometry& geometry)
{
    const std::vector<geom::Shape> united = geom::unite(triangles, {});
    const geom::Shape* part = largestShape(united);
    if (!part) return;
    const Vec2 p = outline[h];
    const Vec2 q = outline[(h + 1) % outline.size()];
    const double k = geom::cross(p - drain, q - drain);
    if (std::abs(k) < 1e-9) return;
    const double rise = edgeHeight - geometry.drainTop;
    const double gx = rise * (q.y - p.y) / k;
    const double gy = rise * (p.x - q.x) / k;
    const double h0 = geometry.drainTop - drain.x * gx - drain.y * gy;
    const std::vector<geom::Shape> cut = withoutGrate(geometry, {part->outer, {}});
    if (const geom::Shape* region = largestShape(cut)) appendSlopePlane(geometry, part->outer, *region, h0, gx, gy);
}

}  // namespace

bool classifyPointDrainSides(const geom::Polygon& outline, Vec2 drain, double grate, double edgeHeight,
                             double slope, PointDrainSides& sides, std::string& error)
{
    const int n = static_cast<int>(outline.size());
    const double pressLimit = std::max(grate, 1.0) / 2.0 + 20.0;
    sides = {};

    // Distances: every side must be seen from the drain; the grate's near sides are pressed.
    for (int i = 0; i < n; ++i) {
        const Vec2 p = outline[i];
        const Vec2 q = outline[(i + 1) % n];
        const double length = sideLength(outline, i);
        const double d = length > 0.0 ? geom::cross(q - p, drain - p) / length : 0.0;
        sides.distances.push_back(d);
        if (length > kMinSide && d < 1.0) {
            error = trArgs("из трапа не видна сторона %1 зоны — «конверт» невозможен: перенесите трап или "
                           "разбейте зону на две",
                           i + 1);
            return false;
        }
        sides.pressed.push_back(length > kMinSide && d <= pressLimit);
    }

    // Owners: a pressed side goes to its free neighbours; the farthest free side fixes the reach.
    // Pressed sides that follow one curve (or line) are one side here, with the neighbours of the run.
    double reach = 0.0;
    for (int i = 0; i < n; ++i) {
        if (!sides.pressed[i]) {
            sides.owners.push_back({i, i, false});
            if (sideLength(outline, i) > kMinSide) reach = std::max(reach, sides.distances[i]);
            continue;
        }
        const PressedRun run = pressedRun(outline, sides.pressed, i);
        const int before = neighbourSide(outline, run.first, -1);
        const int after = neighbourSide(outline, run.last, +1);
        if (run.ring || (sides.pressed[before] && sides.pressed[after])) {
            error = tr("решётка трапа прижата к трём сторонам зоны — зона слишком узкая для точечного трапа");
            return false;
        } else if (!sides.pressed[before] && !sides.pressed[after]) {
            sides.owners.push_back(splitRunOwner(outline, drain, run, i, before, after));
        } else {
            const int free = sides.pressed[before] ? after : before;
            sides.owners.push_back({free, free, false});
        }
    }
    sides.drainTop = edgeHeight - slope * reach;
    return true;
}

void pointEnvelopePlanes(const geom::Polygon& outline, Vec2 drain, const std::vector<bool>& pressed,
                         const std::vector<SideOwner>& owners, double edgeHeight, ShowerGeometry& geometry)
{
    const int n = static_cast<int>(outline.size());

    // Triangles from the drain to every side, given to the sides that own them.
    std::vector<std::vector<geom::Shape>> triangles(n);
    for (int i = 0; i < n; ++i) {
        if (sideLength(outline, i) <= kMinSide) continue;
        const Vec2 p = outline[i];
        const Vec2 q = outline[(i + 1) % n];
        if (!owners[i].split) {
            triangles[owners[i].first].push_back(triangle(drain, p, q));
            continue;
        }
        const Vec2 e = (q - p) * (1.0 / sideLength(outline, i));
        const Vec2 foot = p + e * geom::dot(drain - p, e);
        triangles[owners[i].first].push_back(triangle(drain, p, foot));
        triangles[owners[i].second].push_back(triangle(drain, foot, q));
        geometry.breakLines.push_back({drain, foot});
    }

    // One plane per free side that holds triangles.
    for (int h = 0; h < n; ++h)
        if (!pressed[h] && !triangles[h].empty()) appendSidePlane(outline, drain, h, edgeHeight, triangles[h], geometry);

    // Corner lines where two planes meet; a doubled vertex counts once, between the sides with length.
    for (int i = 0; i < n; ++i) {
        if (sideLength(outline, i) <= kMinSide) continue;
        if (owners[i].first != owners[neighbourSide(outline, i, -1)].second)
            geometry.breakLines.push_back({drain, outline[i]});
    }
}

}  // namespace qor::model
