// The measures of a laid piece (narrowest width and extents) depend on the piece alone: the face and
// the origin moved, the face turned with the pattern angle, and the contours listed from another
// corner or the other way round give every piece the same measures, to the booleans' grid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/lay_faces.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/pattern_library.h"

using namespace qor;
using geom::Polygon;
using geom::Shape;
using geom::Vec2;
using layout::LayoutParams;
using layout::LayoutResult;

namespace {

// Two measures of one piece agree within two steps of the booleans' 0.0001 mm grid.
constexpr double kSameMeasure = 0.0002;

// The centre of a piece's whole tile in the layout frame, which none of the changes moves.
Vec2 tileCentre(const layout::LaidTile& t, const layout::LayoutFrame& frame)
{
    Vec2 c;
    for (const Vec2 v : t.outline) c = c + layout::toFrame(frame, v);
    return c * (1.0 / static_cast<double>(t.outline.size()));
}

using Cell = std::pair<std::int64_t, std::int64_t>;

// The pieces of a layout by the 0.01 mm cell of their tile's centre.
std::map<Cell, const layout::LaidTile*> byTileCentre(const LayoutResult& r, const LayoutParams& params)
{
    const layout::LayoutFrame frame = layout::frameOf(params);
    std::map<Cell, const layout::LaidTile*> pieces;
    for (const layout::LaidTile& t : r.pieces) {
        const Vec2 c = tileCentre(t, frame);
        pieces[{std::llround(c.x * 100), std::llround(c.y * 100)}] = &t;
    }
    return pieces;
}

// The piece whose tile centre lies within a micrometre of c, looked up in the cells around it.
const layout::LaidTile* pieceAt(const std::map<Cell, const layout::LaidTile*>& pieces, Vec2 c,
                                const layout::LayoutFrame& frame)
{
    const Cell cell{std::llround(c.x * 100), std::llround(c.y * 100)};
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto found = pieces.find({cell.first + dx, cell.second + dy});
            if (found == pieces.end()) continue;
            const Vec2 d = tileCentre(*found->second, frame) - c;
            if (std::hypot(d.x, d.y) < 1e-3) return found->second;
        }
    return nullptr;
}

// What differs between two layouts of one piece set, one line per piece and field.
std::vector<std::string> differences(const LayoutResult& a, const LayoutParams& pa, const LayoutResult& b,
                                     const LayoutParams& pb)
{
    std::vector<std::string> out;
    if (a.error != b.error || a.pieces.size() != b.pieces.size())
        return {"pieces " + std::to_string(a.pieces.size()) + " / " + std::to_string(b.pieces.size())};
    const layout::LayoutFrame fa = layout::frameOf(pa);
    const layout::LayoutFrame fb = layout::frameOf(pb);
    const auto piecesB = byTileCentre(b, pb);
    for (const layout::LaidTile& p : a.pieces) {
        const std::string piece = "piece of area " + std::to_string(p.area);
        const layout::LaidTile* q = pieceAt(piecesB, tileCentre(p, fa), fb);
        if (!q) {
            out.push_back(piece + " missing");
            continue;
        }
        const auto compare = [&](const char* field, double x, double y, double tolerance) {
            if (!(std::abs(x - y) <= tolerance))
                out.push_back(piece + ": " + field + " " + std::to_string(x) + " / " + std::to_string(y));
        };
        compare("whole", p.whole, q->whole, 0);
        compare("narrow", p.narrow, q->narrow, 0);
        compare("area", p.area, q->area, 0.05 + 1e-7 * p.area);
        compare("minWidth", p.minWidth, q->minWidth, kSameMeasure);
        compare("longExtent", p.longExtent, q->longExtent, kSameMeasure);
        compare("shortExtent", p.shortExtent, q->shortExtent, kSameMeasure);
    }
    return out;
}

// Lays both and reports every piece whose flags, area or measures differ, under the case's name.
void expectSameMeasures(const Shape& face, const LayoutParams& params, const Shape& changedFace,
                        const LayoutParams& changedParams, const std::string& what, int& failures)
{
    const std::vector<std::string> found = differences(layout::layPattern(face, params), params,
                                                       layout::layPattern(changedFace, changedParams), changedParams);
    if (found.empty()) return;
    // The first few cases are told in full; the count says how many there were.
    if (++failures <= 10) ADD_FAILURE() << what << ": " << found.front() << " (" << found.size() << " in all)";
}

// The pattern laid without joint at the angle from the origin.
LayoutParams laid(const char* pattern, double l, double w, double angle, Vec2 origin)
{
    LayoutParams p = fixtures::lay_faces::params(pattern, l, w, 0, angle);
    p.origin = origin;
    return p;
}

// The shape turned about the origin by the angle (degrees), then moved by the offset.
Shape placed(const Shape& s, double degrees, Vec2 offset)
{
    Shape out{geom::rotated(s.outer, degrees, offset), {}};
    for (const Polygon& hole : s.holes) out.holes.push_back(geom::rotated(hole, degrees, offset));
    return out;
}

// The point turned and moved the same way.
Vec2 placed(Vec2 p, double degrees, Vec2 offset) { return geom::rotated({p}, degrees, offset).front(); }

// Every contour started at its vertex `start` (modulo its size), and listed the other way round when asked.
Shape reordered(Shape s, std::size_t start, bool reverse)
{
    const auto redo = [&](Polygon& p) {
        std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(start % p.size()), p.end());
        if (reverse) std::reverse(p.begin(), p.end());
    };
    redo(s.outer);
    for (Polygon& hole : s.holes) redo(hole);
    return s;
}

}  // namespace

TEST(CutMeasures, SmallestCasesSeen)
{
    // A face and origin moved far: the box of the piece's parts stays the cut part's.
    const Shape bay{{{626.9, 163.9}, {150, 0}, {0, 600}, {0, -0.1}, {626.9, -0.1}}, {}};
    const Vec2 far{4084, 17304};
    int failures = 0;
    expectSameMeasures(bay, laid("bond_1_3", 200, 100, 0, {}), placed(bay, 0, far), laid("bond_1_3", 200, 100, 0, far),
                       "moved bay", failures);

    // A quadrilateral listed the other way round, laid at an angle.
    const Shape notch{{{2000, 740}, {850, 740}, {0, 1470}, {0, 0}}, {}};
    const LayoutParams slanted = laid("straight", 200, 100, -21, {});
    expectSameMeasures(notch, slanted, reordered(notch, 1, true), slanted, "reversed notch", failures);

    // Narrow strips cut by a slanted corner, the contour started at another corner and reversed.
    const Shape corner{{{420, 760}, {420, 420}, {310, 420}, {0, 760}, {0, 0}, {800, 0}}, {}};
    const LayoutParams strips = laid("straight", 20, 200, 0, {270, 950});
    expectSameMeasures(corner, strips, reordered(corner, 5, true), strips, "reversed corner", failures);
    EXPECT_EQ(failures, 0);
}

namespace {

// A seeded source of the generated cases, the same on every platform.
class Cases {
public:
    explicit Cases(std::uint64_t seed) : gen_(seed) {}

    double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(gen_() >> 11) * 0x1p-53; }
    int below(int n) { return static_cast<int>(gen_() % static_cast<std::uint64_t>(n)); }
    bool coin() { return below(2) == 0; }
    double rounded(double v, double step) { return std::round(v / step) * step; }

    // A star-shaped face of 4 to 12 corners around the centre, with or without convex holes near it.
    // Corners lie at whole tenths of a millimetre or, every other face, on a 10 mm grid, so that
    // edges and cuts often meet tile edges exactly.
    Shape starFace()
    {
        const int n = 4 + below(9);
        const double radius = uniform(300, 1500);
        const double step = coin() ? 0.1 : 10.0;
        std::vector<double> angles;
        do {
            angles.clear();
            for (int k = 0; k < n; ++k) angles.push_back(uniform(0, 360));
            std::sort(angles.begin(), angles.end());
        } while (largestGap(angles) > 110);
        Shape s;
        for (const double a : angles) {
            const double r = radius * uniform(0.5, 1.0);
            const double t = a * 3.141592653589793 / 180.0;
            s.outer.push_back({rounded(r * std::cos(t), step), rounded(r * std::sin(t), step)});
        }
        // The corners lie at least half the radius out with gaps under 110°, so a disc of 0.28 of the
        // radius stays inside: the holes keep within a fifth of it.
        if (coin()) s.holes.push_back(convexHole({0, 0}, radius * 0.2, step));
        return s;
    }

    // A rectangle with up to four corner notches (4 to 12 corners), with or without a rectangular hole.
    Shape notchedFace()
    {
        const double step = coin() ? 0.1 : 10.0;
        const double w = rounded(uniform(400, 3000), step);
        const double h = rounded(uniform(400, 3000), step);
        const auto notch = [&](double side) { return rounded(uniform(0.05, 0.3) * side, step); };
        Shape s;
        const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 c = corners[k];
            if (coin()) {
                s.outer.push_back(c);
                continue;
            }
            // Walk round the notch: along the incoming edge, in, then out to the outgoing edge.
            const Vec2 in = corners[(k + 3) % 4] - c;
            const Vec2 out = corners[(k + 1) % 4] - c;
            const Vec2 a = in * (notch(std::hypot(in.x, in.y)) / std::hypot(in.x, in.y));
            const Vec2 b = out * (notch(std::hypot(out.x, out.y)) / std::hypot(out.x, out.y));
            s.outer.push_back(c + a);
            s.outer.push_back(c + a + b);
            s.outer.push_back(c + b);
        }
        if (coin()) {
            const double x = rounded(uniform(0.35, 0.5) * w, step);
            const double y = rounded(uniform(0.35, 0.5) * h, step);
            s.holes.push_back(clockwise(geom::rect(x, y, rounded(0.15 * w, step), rounded(0.15 * h, step))));
        }
        return s;
    }

    // A pattern of the library with sizes it accepts, a joint of 0 to 5 mm, an angle and an origin.
    LayoutParams layout(const Shape& face, const layout::Pattern& pattern)
    {
        LayoutParams p;
        p.patternId = pattern.id;
        p.joint = coin() ? 0.0 : rounded(uniform(0, 5), 0.5);
        p.tileL = rounded(uniform(60, 400), 10);
        p.tileW = rounded(p.tileL * uniform(0.2, 1.0), 5);
        if (pattern.ratio > 0 || pattern.id == "herringbone") p.tileW = (p.tileL + p.joint) / 2 - p.joint;
        if (pattern.id == "hopscotch" || pattern.id == "octagon_dot") p.tileW = rounded(p.tileL / 3, 5);
        p.angle = below(3) == 0 ? rounded(uniform(-180, 180), 45) : uniform(-180, 180);
        const geom::Box b = geom::bounds(face.outer);
        p.origin = {rounded(uniform(b.minX, b.maxX), 1), rounded(uniform(b.minY, b.maxY), 1)};
        return p;
    }

private:
    static double largestGap(const std::vector<double>& sorted)
    {
        double gap = 360 - sorted.back() + sorted.front();
        for (std::size_t k = 1; k < sorted.size(); ++k) gap = std::max(gap, sorted[k] - sorted[k - 1]);
        return gap;
    }

    static Polygon clockwise(Polygon p)
    {
        std::reverse(p.begin(), p.end());
        return p;
    }

    Polygon convexHole(Vec2 centre, double radius, double step)
    {
        const int n = 3 + below(4);
        const double turn = uniform(0, 360);
        Polygon hole;
        for (int k = n - 1; k >= 0; --k) {
            const double t = (turn + 360.0 * k / n) * 3.141592653589793 / 180.0;
            hole.push_back(
                {rounded(centre.x + radius * std::cos(t), step), rounded(centre.y + radius * std::sin(t), step)});
        }
        return hole;
    }

    std::mt19937_64 gen_;
};

}  // namespace

TEST(CutMeasures, GeneratedFacesMovedTurnedAndReordered)
{
    Cases cases(20240611);
    int laid = 0;
    int failures = 0;
    for (int round = 0; round < 30; ++round)
        for (const layout::Pattern* pattern : layout::allPatterns()) {
            if (pattern->custom) continue;
            const Shape face = cases.coin() ? cases.starFace() : cases.notchedFace();
            const LayoutParams p = cases.layout(face, *pattern);
            if (!layout::layPattern(face, p).error.empty()) continue;
            ++laid;
            const std::string what = pattern->id + " round " + std::to_string(round);

            const Vec2 by{cases.rounded(cases.uniform(-20000, 20000), 0.1),
                          cases.rounded(cases.uniform(-20000, 20000), 0.1)};
            LayoutParams far = p;
            far.origin = p.origin + by;
            expectSameMeasures(face, p, placed(face, 0, by), far, what + " moved", failures);

            // A turn about a pivot: about the origin, then back by what that did to the pivot.
            const Vec2 pivot{cases.uniform(-3000, 3000), cases.uniform(-3000, 3000)};
            const double turn = cases.uniform(-180, 180);
            const Vec2 back = pivot - placed(pivot, turn, {});
            LayoutParams turned = p;
            turned.origin = placed(p.origin, turn, back);
            turned.angle = p.angle + turn;
            expectSameMeasures(face, p, placed(face, turn, back), turned, what + " turned", failures);

            const std::size_t start = static_cast<std::size_t>(cases.below(12));
            expectSameMeasures(face, p, reordered(face, start, cases.coin()), p, what + " reordered", failures);
        }
    EXPECT_GT(laid, 300);
    EXPECT_EQ(failures, 0) << "of " << laid * 3 << " changed layouts";
}
