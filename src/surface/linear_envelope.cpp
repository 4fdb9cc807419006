#include <algorithm>
#include <cmath>
#include <string>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "surface/linear_drain.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;

namespace {

// Sides shorter than this are skipped.
constexpr double kMinSide = 1e-6;

// The grate and the work lists of one envelope solve.
struct Envelope {
    Vec2 a;
    Vec2 b;
    Vec2 u;
    double pressLimit = 0.0;  ///< how near a side the grate counts as pressed against it
    std::vector<Vec2> tie;    ///< the grate end each vertex falls to
    std::vector<bool> pressed;
    std::vector<std::vector<EnvelopePiece>> sides;
    std::vector<double> distances;  ///< horizontal rise of every plane that reaches the edge height
};

// How a side that is not pressed falls to the grate.
enum class SideFall { OneEnd, Askew, Parallel };

// The pieces of a side that rises to the edge height, and the distances they rise over.
void addRisingSide(Envelope& env, const geom::Polygon& outline, int i, SideFall fall, double rise,
                   ShowerGeometry& geometry)
{
    const Vec2 p = outline[i];
    const Vec2 q = outline[(i + 1) % outline.size()];
    const Vec2 qi = env.tie[i];
    const Vec2 qn = env.tie[(i + 1) % outline.size()];
    std::vector<EnvelopePiece>& list = env.sides[i];
    env.distances.push_back(rise);
    if (fall == SideFall::Parallel) {
        list.push_back({{{qi, p, q, qn}}, qi, p, q, 0.0, 1.0, 1.0});
        return;
    }
    list.push_back({{{qi, p, q}}, qi, p, q, 0.0, 1.0, 1.0});
    if (fall == SideFall::OneEnd) return;
    // Askew to the grate: a second plane from the far corner down to the whole grate, meeting the
    // first on the line from the first end to the far corner.
    list.push_back({{{qi, q, qn}}, qi, qn, q, 0.0, 0.0, 1.0});
    env.distances.push_back(std::abs(geom::cross(env.u, q - env.a)));
    geometry.breakLines.push_back({qi, q});
}

// Marks pressed sides and builds the pieces of the others; false with the message of an unseen side.
bool buildSides(Envelope& env, const geom::Polygon& outline, ShowerGeometry& geometry)
{
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        const Vec2 p = outline[i];
        const Vec2 q = outline[(i + 1) % n];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        if (length < kMinSide) continue;
        const Vec2 qi = env.tie[i];
        const Vec2 qn = env.tie[(i + 1) % n];
        const double distStart = geom::cross(q - p, qi - p) / length;
        const double distEnd = geom::cross(q - p, qn - p) / length;
        const bool oneEnd = std::hypot(qn.x - qi.x, qn.y - qi.y) < 1e-9;
        const bool parallel = std::abs(geom::cross(env.u, (q - p) * (1.0 / length))) < 0.001;
        if ((oneEnd || parallel) && distStart > -1.0 && distEnd > -1.0 && std::max(distStart, distEnd) <= env.pressLimit) {
            env.pressed[i] = true;
            continue;
        }
        if (distStart < 1.0 || distEnd < 1.0) {
            geometry.error = trArgs("из трапа не видна сторона %1 зоны — «конверт» невозможен: перенесите трап или "
                                    "выберите двускатный уклон",
                                    i + 1);
            return false;
        }
        const SideFall fall = oneEnd ? SideFall::OneEnd : parallel ? SideFall::Parallel : SideFall::Askew;
        addRisingSide(env, outline, i, fall, distStart, geometry);
    }
    return true;
}

// The end triangles of a pressed side join the planes of free neighbours; the strip along the grate
// stays flat at the drain top.
void attachPressedSide(Envelope& env, const geom::Polygon& outline, int j, ShowerGeometry& geometry)
{
    const int n = static_cast<int>(outline.size());
    const int before = (j - 1 + n) % n;
    const int after = (j + 1) % n;
    const Vec2 p = outline[j];
    const Vec2 q = outline[after];
    const Vec2 qj = env.tie[j];
    const Vec2 qn = env.tie[after];
    const Vec2 f = footOnLine(qj, p, q);
    const Vec2 fn = footOnLine(qn, p, q);

    const geom::Polygon start{qj, p, f};
    if (env.pressed[before] || env.sides[before].empty())
        addFlatPiece(env.sides, j, start);
    else
        env.sides[before].back().pieces.push_back(start);
    const geom::Polygon end{qn, fn, q};
    if (env.pressed[after] || env.sides[after].empty())
        addFlatPiece(env.sides, j, end);
    else
        env.sides[after].front().pieces.push_back(end);

    const bool alongSide = std::hypot(qn.x - qj.x, qn.y - qj.y) > 1e-9;
    if (alongSide) env.sides[j].push_back({{{qj, f, fn, qn}}, qj, qn, f, 0.0, 0.0, 0.0});
    geometry.breakLines.push_back({qj, f});
    if (alongSide) geometry.breakLines.push_back({qn, fn});
}

}  // namespace

bool solveLinearEnvelope(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope)
{
    const geom::Polygon& outline = geometry.outline;
    const int n = static_cast<int>(outline.size());
    const GrateFrame frame = drainGrateFrame(zone);
    Envelope env;
    env.a = zone.drain.a;
    env.b = zone.drain.b;
    env.u = frame.axis;
    env.pressLimit = frame.width / 2.0 + 20.0;

    // Tie every corner to the nearer grate end; a corner level with the middle goes to the start.
    for (const Vec2 v : outline) env.tie.push_back(geom::dot(v - env.a, env.u) <= frame.length / 2.0 ? env.a : env.b);
    env.pressed.assign(n, false);
    env.sides.assign(n, {});

    // Sides that rise to the edge; a grate pressed against every side leaves nothing to rise.
    if (!buildSides(env, outline, geometry)) return false;
    if (env.distances.empty()) {
        geometry.error = tr("решётка трапа прижата ко всем сторонам зоны — «конверту» не к чему подниматься");
        return false;
    }
    for (int j = 0; j < n; ++j)
        if (env.pressed[j]) attachPressedSide(env, outline, j, geometry);

    // Heights: the plane rising over the longest distance falls at exactly the zone's slope.
    geometry.drainTop = edgeHeight - slope * *std::max_element(env.distances.begin(), env.distances.end());
    for (const std::vector<EnvelopePiece>& side : env.sides)
        for (const EnvelopePiece& piece : side) addEnvelopePlane(geometry, piece, edgeHeight);

    // Corner lines between two rising sides, then the drain-top mark.
    for (int j = 0; j < n; ++j)
        if (!env.pressed[j] && !env.pressed[(j - 1 + n) % n]) geometry.breakLines.push_back({env.tie[j], outline[j]});
    geometry.marks.push_back({(env.a + env.b) * 0.5, geometry.drainTop, tr("верх трапа")});
    return true;
}

void addFlatPiece(std::vector<std::vector<EnvelopePiece>>& sides, int side, const geom::Polygon& polygon)
{
    if (polygon.size() < 3 || geom::absArea(polygon) <= 1.0) return;
    sides[side].push_back({{polygon}, polygon[0], polygon[1], polygon[2], 0.0, 0.0, 0.0});
}

void addEnvelopePlane(ShowerGeometry& geometry, const EnvelopePiece& piece, double edgeHeight)
{
    // The piece's region: its polygons united, the largest part's outer contour.
    std::vector<geom::Shape> parts;
    for (const geom::Polygon& p : piece.pieces)
        if (p.size() >= 3 && geom::absArea(p) > 1.0) parts.push_back({geom::ccw(p), {}});
    const std::vector<geom::Shape> united = geom::unite(parts, {});
    const geom::Shape* region = largestShape(united);
    if (!region) return;

    // The plane through the three weighted points.
    const double rise = edgeHeight - geometry.drainTop;
    const double z0 = geometry.drainTop + rise * piece.w0;
    const double z1 = geometry.drainTop + rise * piece.w1;
    const double z2 = geometry.drainTop + rise * piece.w2;
    const Vec2 d1 = piece.p1 - piece.p0;
    const Vec2 d2 = piece.p2 - piece.p0;
    const double k = geom::cross(d1, d2);
    if (std::abs(k) < 1e-9) return;
    const double gx = ((z1 - z0) * d2.y - (z2 - z0) * d1.y) / k;
    const double gy = ((z2 - z0) * d1.x - (z1 - z0) * d2.x) / k;
    const double h0 = z0 - piece.p0.x * gx - piece.p0.y * gy;

    const std::vector<geom::Shape> cut = withoutGrate(geometry, {region->outer, {}});
    if (const geom::Shape* part = largestShape(cut)) appendSlopePlane(geometry, region->outer, *part, h0, gx, gy);
}

Vec2 footOnLine(Vec2 point, Vec2 p, Vec2 r)
{
    const Vec2 d = r - p;
    const double len2 = geom::dot(d, d);
    // A line without length has its one point as every foot.
    if (len2 <= 0.0) return p;
    return p + d * (geom::dot(point - p, d) / len2);
}

}  // namespace qor::model
