// The pattern editor's checks of a drawing, its default repeat and the snapping of a dragged tile.

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_file.h"

namespace qor::layout {
namespace {

geom::Polygon translated(const geom::Polygon& poly, geom::Vec2 by)
{
    geom::Polygon out;
    out.reserve(poly.size());
    for (const geom::Vec2& p : poly) out.push_back(p + by);
    return out;
}

void keepLarger(const std::vector<geom::Shape>& shapes, std::vector<geom::Shape>& out)
{
    // Areas of 1 mm² or less are ignored, so a strip 0.001 mm wide and 500 mm long (0.5 mm²) is
    // not reported as a fault.
    for (const geom::Shape& s : shapes)
        if (geom::area(s) > 1.0) out.push_back(s);
}

// The places where a cell overlaps a neighbour or a later cell, and the places of the repeat
// parallelogram that nothing covers.
void findOverlapsAndGaps(const std::vector<geom::Polygon>& cells, geom::Vec2 a, geom::Vec2 b, CustomCheck& check)
{
    // Copies of the cells shifted to the eight surrounding repeats; the unshifted cells are added
    // separately below, as a cell must not be tested against itself.
    std::vector<geom::Shape> neighbours;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (i != 0 || j != 0)
                for (const geom::Polygon& cell : cells) neighbours.push_back({translated(cell, a * i + b * j), {}});

    for (std::size_t k = 0; k < cells.size(); ++k) {
        std::vector<geom::Shape> others = neighbours;
        // Taking only later cells reports a pair within the repeat once. A clash across the repeat
        // border can still appear from both sides.
        for (std::size_t l = k + 1; l < cells.size(); ++l) others.push_back({cells[l], {}});
        keepLarger(geom::intersect({{cells[k], {}}}, others), check.overlaps);
    }

    geom::Box box;
    for (const geom::Polygon& cell : cells)
        for (const geom::Vec2& v : cell) box.expand(v);
    const geom::Vec2 c{box.minX, box.minY};
    // One such parallelogram stands for the whole plane because the layout repeats by a and b. Its
    // corners run clockwise when a and b are in clockwise order, hence the ccw call.
    const geom::Polygon repeat = geom::ccw({c, c + a, c + a + b, c + b});
    std::vector<geom::Shape> covered = neighbours;
    for (const geom::Polygon& cell : cells) covered.push_back({cell, {}});
    keepLarger(geom::subtract({{repeat, {}}}, covered), check.gaps);
}

// A joint gap beats a flush side; between equals the smaller move wins, the earlier on a tie.
bool better(const SnapCandidate& c, const SnapCandidate& best)
{
    // A joint gap that needs a 4 mm move wins over a flush side that needs 0.5 mm.
    if (c.jointGap != best.jointGap) return c.jointGap;
    return std::abs(c.offset) < std::abs(best.offset);
}

// The candidates of one side of the dragged tile (p0 → p1) against one side of another (q0 → q1).
void addCandidates(geom::Vec2 p0, geom::Vec2 p1, geom::Vec2 q0, geom::Vec2 q1, double joint, double tolerance,
                   std::vector<SnapCandidate>& out)
{
    const double lenP = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const double lenQ = std::hypot(q1.x - q0.x, q1.y - q0.y);
    // A side of no length has no direction, and dividing by its length would put infinities or NaN
    // into the results.
    if (lenP < 1e-6 || lenQ < 1e-6) return;
    const geom::Vec2 u = (p1 - p0) * (1.0 / lenP);
    // Points outward only if the polygon runs counter-clockwise: a bottom side from (0,0) to
    // (100,0) gives (0,-1).
    const geom::Vec2 n{u.y, -u.x};
    const double c = geom::dot(u, (q1 - q0) * (1.0 / lenQ));
    // Signed distance from the dragged side to the other along the outward normal; positive when
    // the other side lies ahead.
    const double w = geom::dot(q0 - p0, n);
    // Projections on u relative to p0: the dragged side spans [0, lenP].
    const double s0 = geom::dot(q0 - p0, u);
    const double s1 = geom::dot(q1 - p0, u);
    // For a dragged side spanning 0 to 100 and another spanning 103 to 203 this is 3.
    const double apart = std::max(std::min(s0, s1) - lenP, -std::max(s0, s1));  // negative when overlapping
    // Both outlines run counter-clockwise, so facing sides have opposite directions; the limit
    // allows about 1.1 degrees of tilt. With w = 5 and a joint of 2 the offset is 3, which leaves
    // the joint open. The sides must also meet along their length.
    if (c < -0.9998) {
        if (std::abs(w - joint) <= tolerance && w > -tolerance && apart <= 0.0) out.push_back({n, w - joint, true});
    } else if (c > 0.9998) {
        // Sides running the same way belong to tiles lying next to each other, so they are
        // aligned, and may be apart by a joint plus the tolerance.
        if (std::abs(w) <= tolerance && apart <= joint + tolerance) out.push_back({n, w, false});
    }
}

std::optional<SnapCandidate> bestOf(const std::vector<SnapCandidate>& candidates, const geom::Vec2* across)
{
    std::optional<SnapCandidate> best;
    for (const SnapCandidate& c : candidates) {
        // Normals are unit vectors, so the cross product is the sine of their angle: only
        // directions more than 30 degrees off the given line pass. This also keeps the divisor in
        // snapEditorPiece away from zero.
        if (across && !(std::abs(geom::cross(c.normal, *across)) > 0.5)) continue;
        if (!best || better(c, *best)) best = c;
    }
    return best;
}

}  // namespace

CustomCheck checkCustomPattern(const Pattern& pattern)
{
    CustomCheck check;
    if (pattern.tiles.empty()) {
        check.error = tr("Положите хотя бы одну плитку");
        return check;
    }
    std::vector<geom::Polygon> cells;
    for (const MotifTile& tile : pattern.motif) {
        // The grown modules are checked, not the drawn tiles, so tiles 1 mm apart with a joint of
        // 2 overlap by 1 mm here.
        cells.push_back(geom::ccw(evalPolygon(tile.polygon, 0.0, 0.0)));
        if (!geom::isConvex(cells.back())) {
            check.error = tr("Плитка схемы должна быть выпуклой");
            return check;
        }
    }
    const geom::Vec2 a = evalPoint(pattern.a, 0.0, 0.0);
    const geom::Vec2 b = evalPoint(pattern.b, 0.0, 0.0);
    // Written as a negated comparison so that NaN is rejected too. It must precede the search,
    // whose parallelogram would have no area.
    if (!(std::abs(b.y * a.x - b.x * a.y) >= 1e-6)) {
        check.error = tr("Повтор вырожден: векторы повтора параллельны");
        return check;
    }
    findOverlapsAndGaps(cells, a, b, check);
    // Overlaps decide the message when both faults exist, but both lists are returned.
    // checkPattern runs only once neither is found, and its empty result marks the drawing valid.
    if (!check.overlaps.empty())
        check.error = tr("Плитки накладываются друг на друга (с учётом шва) — раздвиньте их");
    else if (!check.gaps.empty())
        check.error = tr("При повторе остаются пустые места — сдвиньте плитки или поправьте повтор");
    else
        check.error = checkPattern(pattern);
    return check;
}

void editorPiecesBounds(const std::vector<DrawnTile>& tiles, double joint, double rowShift, double colShift,
                        geom::Vec2& a, geom::Vec2& b)
{
    geom::Box box;
    for (const DrawnTile& tile : tiles)
        for (const geom::Vec2& v : tile.polygon) box.expand(v);
    // A box that no vertex expanded has its minimum above its maximum; the repeat is then one
    // joint each way plus the shifts.
    const bool empty = box.minX > box.maxX;
    const double width = empty ? 0.0 : box.maxX - box.minX;
    const double height = empty ? 0.0 : box.maxY - box.minY;
    a = {width + joint, colShift};
    // Tiles bounding 200 × 100 with a joint of 2 and a rowShift of 50 give b = (50, 102), so each
    // next row moves 50 sideways.
    b = {rowShift, height + joint};
}

geom::Vec2 snapEditorPiece(const geom::Polygon& dragged, const std::vector<geom::Polygon>& others, double joint,
                           double tolerance)
{
    const geom::Polygon p = geom::ccw(dragged);
    std::vector<SnapCandidate> candidates;
    for (const geom::Polygon& other : others) {
        const geom::Polygon q = geom::ccw(other);
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t k = 0; k < q.size(); ++k)
                addCandidates(p[i], p[(i + 1) % p.size()], q[k], q[(k + 1) % q.size()], joint, tolerance, candidates);
    }
    const auto primary = bestOf(candidates, nullptr);
    if (!primary) return {};
    // The primary's own direction drops out here, since its cross product with itself is zero.
    const auto secondary = bestOf(candidates, &primary->normal);
    const geom::Vec2 np = primary->normal;
    const double dp = primary->offset;
    if (!secondary) return np * dp;
    // The shift that moves the tile by dp along np and by ds along ns at once.
    const geom::Vec2 ns = secondary->normal;
    const double ds = secondary->offset;
    // Solves shift · np = dp and shift · ns = ds, because adding the two moves is right only for
    // perpendicular normals. With np = (1,0), dp = 3, ns = (0,-1) and ds = 2, det is -1 and the
    // shift is (3,-2).
    const double det = geom::cross(np, ns);
    return {(dp * ns.y - np.y * ds) / det, (np.x * ds - dp * ns.x) / det};
}

}  // namespace qor::layout
