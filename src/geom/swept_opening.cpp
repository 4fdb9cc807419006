#include "geom/swept_opening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "geom/clipper_bridge.h"
#include "geom/polygon.h"

namespace qor::geom {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Parts of the shrunk piece shorter than this (mm), and gaps between them, are left to the library:
// its rounding could change their shape there.
constexpr double kClear = 0.02;
// How far (mm) the library's shrunk edges may lie from the exact ones: the input, the moved edges and
// their crossings each round to the 0.0001 mm grid; over twice that.
constexpr double kDrift = 5e-4;
// Sides meeting at a sine under this are too near parallel for their crossing to stay put; at this
// sine a crossing moves by 2 kDrift / kShallow, well under kClear.
constexpr double kShallow = 0.25;
// Points this close (mm) are one.
constexpr double kSame = 1e-7;

double norm(Vec2 v) { return std::sqrt(dot(v, v)); }

}  // namespace

struct SweptOpening::Work {
    // A side of a sweep, with what its cuts need.
    struct Side {
        Vec2 a;
        Vec2 b;
        std::size_t owner = 0;  ///< the edge whose sweep lies on its right
        Vec2 d;                 ///< b − a
        double len = 0.0;
        Box box;

        Side(Vec2 from, Vec2 to, std::size_t edge) : a(from), b(to), owner(edge), d(to - from), len(norm(d))
        {
            box.minX = std::min(a.x, b.x) - kClear;
            box.maxX = std::max(a.x, b.x) + kClear;
            box.minY = std::min(a.y, b.y) - kClear;
            box.maxY = std::max(a.y, b.y) + kClear;
        }
    };

    struct Sweeps {
        std::vector<Vec2> start;  ///< where edge k's moved copy starts
        std::vector<Vec2> end;
        /// Edge k's sweep is sides 4k..4k + 3: its base c[k] → c[k + 1], then its moved copy back,
        /// counter-clockwise.
        std::vector<Side> sides;
        std::vector<Side> candidates;  ///< the sides that may bound the shrunk piece, its inside on their left
    };

    Polygon c;  ///< the contour, counter-clockwise
    std::vector<Vec2> normal;
    std::vector<double> len;
    bool usable = false;
    Sweeps sweeps;
    std::vector<Side> parts;
    std::vector<double> cuts;
    std::vector<std::size_t> next;
    std::vector<double> shift;
    std::vector<double> turn;
    std::vector<std::size_t> before;
    std::vector<Vec2> corner;
    std::vector<double> reach;
    std::vector<Side> grown;
};

namespace {

using Side = SweptOpening::Work::Side;
using Sweeps = SweptOpening::Work::Sweeps;

// Whether the point lies inside edge f's sweep by more than the margin (mm).
bool insideBy(const Sweeps& s, std::size_t f, Vec2 p, double margin)
{
    for (std::size_t k = 4 * f; k < 4 * f + 4; ++k)
        if (cross(s.sides[k].d, p - s.sides[k].a) <= margin * s.sides[k].len) return false;
    return true;
}

double sideDistance(const Side& s, const Side& t)
{
    if (segmentsCross(s.a, s.b, t.a, t.b)) return 0.0;
    return std::min({segmentDistance(s.a, t.a, t.b), segmentDistance(s.b, t.a, t.b), segmentDistance(t.a, s.a, s.b),
                     segmentDistance(t.b, s.a, s.b)});
}

// The edges' unit normals and lengths; false for short edges, corners too near straight (the library
// drops their mitre) and reflex corners it would square off.
bool prepareEdges(SweptOpening::Work& w)
{
    const std::size_t n = w.c.size();
    w.normal.resize(n);
    w.len.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 d = w.c[(k + 1) % n] - w.c[k];
        w.len[k] = norm(d);
        if (!(w.len[k] > kClear)) return false;
        w.normal[k] = {-d.y / w.len[k], d.x / w.len[k]};
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t p = (k + n - 1) % n;
        const double sinA = cross(w.normal[p], w.normal[k]);
        const double cosA = dot(w.normal[p], w.normal[k]);
        if (std::abs(sinA) < kShallow || 1 + cosA < 0.02) return false;
        if (sinA > 0 && cosA <= kShallow && cosA > 1e-9) return false;
    }
    return true;
}

// The sweeps of the contour's edges moved in by r: at a convex corner each moved edge ends beside the
// corner (the library loops through the corner there, sweeping nothing more); at a reflex corner both
// end at their mitre.
void buildSweeps(SweptOpening::Work& w, double r)
{
    const Polygon& c = w.c;
    const std::size_t n = c.size();
    Sweeps& s = w.sweeps;
    s.sides.clear();
    s.candidates.clear();
    s.start.resize(n);
    s.end.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t p = (k + n - 1) % n;
        const double sinA = cross(w.normal[p], w.normal[k]);
        const double cosA = dot(w.normal[p], w.normal[k]);
        if (sinA < 0) {
            s.end[p] = s.start[k] = c[k] + (w.normal[p] + w.normal[k]) * (r / (1 + cosA));
            continue;
        }
        s.end[p] = c[k] + r * w.normal[p];
        s.start[k] = c[k] + r * w.normal[k];
        // The corner's sides across the piece bound it only where the corner is wider than square
        // (otherwise they run along an edge or outside), and only where the other edge is too short
        // to sweep over them: a side turned by θ from the other edge's normal reaches r sin θ along it.
        if (cosA > kShallow) {
            const double reach = r * sinA + kClear;
            if (w.len[k] <= reach) s.candidates.emplace_back(s.end[p], c[k], p);
            if (w.len[p] <= reach) s.candidates.emplace_back(c[k], s.start[k], k);
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::array<Vec2, 4> q{c[k], c[(k + 1) % n], s.end[k], s.start[k]};
        for (std::size_t j = 0; j < 4; ++j) s.sides.emplace_back(q[j], q[(j + 1) % 4], k);
        s.candidates.emplace_back(s.start[k], s.end[k], k);
    }
}

// Whether t lies on one side of s's line, clear of it.
bool apart(const Side& s, const Side& t)
{
    const double margin = kClear * s.len;
    const double ca = cross(s.d, t.a - s.a);
    const double cb = cross(s.d, t.b - s.a);
    return (ca >= margin && cb >= margin) || (ca <= -margin && cb <= -margin);
}

enum class Along { Outside, Inside, End, Unsure };

// Where a crossing at u (0..1) lies on a side of this length: clear outside or inside it, on an end,
// or too near an end to tell.
Along along(double u, double len)
{
    const double fromEnd = std::min(u, 1 - u) * len;
    if (std::abs(fromEnd) <= kSame) return Along::End;
    if (fromEnd >= kClear) return Along::Inside;
    return fromEnd <= -kClear ? Along::Outside : Along::Unsure;
}

// Where along s (0..1) the side t cuts it, appended to cuts. False where the two come near each
// other without a clean crossing: nearly parallel, or a crossing near an end. A crossing of the lines
// clear outside a side leaves the sides apart by over kClear times the sine.
bool addCut(const Side& s, const Side& t, std::vector<double>& cuts)
{
    if (s.box.maxX < t.box.minX || t.box.maxX < s.box.minX || s.box.maxY < t.box.minY || t.box.maxY < s.box.minY)
        return true;
    const double denom = cross(s.d, t.d);
    if (std::abs(denom) < kShallow * s.len * t.len) return apart(s, t) || sideDistance(s, t) >= kClear;
    const double onS = cross(t.a - s.a, t.d) / denom;
    const Along whereS = along(onS, s.len);
    const Along whereT = along(cross(t.a - s.a, s.d) / denom, t.len);
    if (whereS == Along::Outside || whereT == Along::Outside) return true;
    if (whereS == Along::Unsure || whereT == Along::Unsure) return false;
    cuts.push_back(std::clamp(onS, 0.0, 1.0));
    return true;
}

// Whether the side lies wholly inside another edge's sweep, clear of its border.
bool buried(const Sweeps& s, const Side& side)
{
    for (std::size_t f = 0; f < s.sides.size() / 4; ++f)
        if (f != side.owner && insideBy(s, f, side.a, kClear) && insideBy(s, f, side.b, kClear)) return true;
    return false;
}

// The parts of a candidate whose left lies in the shrunk piece: inside the contour and in no other
// edge's sweep. False where cuts fall too near each other.
bool addSurvivingParts(const Sweeps& s, const Polygon& c, const Side& side, std::vector<double>& cuts,
                       std::vector<Side>& parts)
{
    if (buried(s, side)) return true;
    cuts.assign({0.0, 1.0});
    for (const Side& t : s.sides)
        if (t.owner != side.owner && !addCut(side, t, cuts)) return false;
    std::sort(cuts.begin(), cuts.end());
    bool open = false;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double gap = (cuts[k + 1] - cuts[k]) * side.len;
        if (gap <= kSame) continue;
        if (gap < kClear) return false;
        const Vec2 mid = side.a + side.d * ((cuts[k] + cuts[k + 1]) / 2);
        bool kept = true;
        for (std::size_t f = 0; f < s.sides.size() / 4 && kept; ++f) kept = f == side.owner || !insideBy(s, f, mid, 0.0);
        kept = kept && contains(c, mid);
        if (kept && open)
            parts.back() = Side(parts.back().a, side.a + side.d * cuts[k + 1], side.owner);
        else if (kept)
            parts.emplace_back(side.a + side.d * cuts[k], side.a + side.d * cuts[k + 1], side.owner);
        open = kept;
    }
    return true;
}

// The part starting where part i ends; parts.size() where none or several do, or another part comes
// near that corner.
std::size_t nextPart(const std::vector<Side>& parts, std::size_t i)
{
    std::size_t next = parts.size();
    for (std::size_t j = 0; j < parts.size(); ++j) {
        if (j == i) continue;
        const Vec2 gap = parts[j].a - parts[i].b;
        const Vec2 ends = parts[j].b - parts[i].b;
        if (dot(gap, gap) <= kSame * kSame && next == parts.size())
            next = j;
        else if (dot(gap, gap) < kClear * kClear || dot(ends, ends) < kClear * kClear)
            return parts.size();
    }
    return next;
}

// regrownAreaBound of the library's shrunk piece, whose corners lie within 2 kDrift over the sine of
// their turn from the exact ones, so that its edges lie a little off and turn a little more or less.
double boundFromParts(SweptOpening::Work& w, double r)
{
    const std::vector<Side>& parts = w.parts;
    const std::vector<std::size_t>& next = w.next;
    const std::size_t m = parts.size();
    std::vector<double>& shift = w.shift;  // how far the library's corner at the end of part i may lie
    std::vector<double>& turn = w.turn;    // the turn there
    std::vector<std::size_t>& before = w.before;
    shift.resize(m);
    turn.resize(m);
    before.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Side& u = parts[i];
        const Side& v = parts[next[i]];
        const double sinT = cross(u.d, v.d) / (u.len * v.len);
        if (std::abs(sinT) < kShallow) return kInfinity;
        turn[i] = std::atan2(cross(u.d, v.d), dot(u.d, v.d));
        shift[i] = 2 * kDrift / std::abs(sinT);
        before[next[i]] = i;
    }
    double area = 0.0;
    double perimeter = 0.0;
    double mitres = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        area += cross(parts[i].a, parts[i].b) / 2;
        perimeter += parts[i].len + 2 * shift[i];
        // Edge directions swing by at most the shifts of both ends over the length, doubled for the sine.
        const std::size_t j = next[i];
        const double swing = (shift[before[i]] + shift[i]) / parts[i].len + (shift[i] + shift[j]) / parts[j].len;
        const double worst = turn[i] + 2 * swing;
        if (worst >= 170 * kDegree) return kInfinity;
        if (worst > 0) mitres += std::tan(worst / 2);
    }
    return grownAreaBound(area + perimeter * kDrift, perimeter, mitres, r);
}

// The library's regrown piece when the shrunk one's mitred outward offset is a simple polygon (each
// moved edge keeps its direction, none comes near another): its area, to within what the library's
// rounding can move it. The grown piece's edges lie on the shrunk edges' lines moved out by r; the
// library's shrunk edges lie within kDrift of the exact ones along their length and turn by at most
// 2 kDrift over it, so beyond their corners, out to the mitre r tan(θ/2) away, they lie off by more.
// No range where the offset folds or a line may lie off by a good part of kClear.
std::optional<SweptOpening::Range> grownRange(SweptOpening::Work& w, double r)
{
    const std::vector<Side>& parts = w.parts;
    const std::size_t m = parts.size();
    std::vector<Vec2>& corner = w.corner;
    std::vector<double>& reach = w.reach;  // how far the grown corner at the end of part i lies beyond it
    corner.resize(m);
    reach.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Side& u = parts[i];
        const Side& v = parts[w.next[i]];
        const Vec2 nu{u.d.y / u.len, -u.d.x / u.len};
        const Vec2 nv{v.d.y / v.len, -v.d.x / v.len};
        corner[i] = u.b + (nu + nv) * (r / (1 + dot(nu, nv)));
        reach[i] = r * std::tan(std::abs(w.turn[i]) / 2);
    }
    w.grown.clear();
    double area = 0.0;
    double slack = 0.01;
    for (std::size_t i = 0; i < m; ++i) {
        const Side& edge = w.grown.emplace_back(corner[w.before[i]], corner[i], i);
        const double off = kDrift + 2 * kDrift * std::max(reach[w.before[i]], reach[i]) / parts[i].len;
        if (off > kClear / 4 || dot(edge.d, parts[i].d) <= kClear * parts[i].len) return std::nullopt;
        area += cross(edge.a, edge.b) / 2;
        slack += edge.len * (off + 1e-4);
    }
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i + 1; j < m; ++j)
            if (w.next[i] != j && w.next[j] != i && sideDistance(w.grown[i], w.grown[j]) < kClear) return std::nullopt;
    return SweptOpening::Range{area - slack, area + slack};
}

}  // namespace

SweptOpening::SweptOpening(const Polygon& outer) : work_(std::make_unique<Work>())
{
    work_->c = ccw(outer);
    work_->usable = work_->c.size() >= 3 && prepareEdges(*work_);
}

SweptOpening::~SweptOpening() = default;

SweptOpening::Range SweptOpening::opened(double radius)
{
    Work& w = *work_;
    if (!w.usable || !(radius > kClear)) return {};
    buildSweeps(w, radius);
    w.parts.clear();
    for (const Side& side : w.sweeps.candidates)
        if (!addSurvivingParts(w.sweeps, w.c, side, w.cuts, w.parts)) return {};
    if (w.parts.size() < 3) return {};

    // Link the parts into contours, clear of each other away from their shared corners.
    const std::vector<Side>& parts = w.parts;
    w.next.resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        if ((w.next[i] = nextPart(parts, i)) == parts.size()) return {};
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            if (w.next[i] != j && w.next[j] != i && sideDistance(parts[i], parts[j]) < kClear) return {};
    const double bound = boundFromParts(w, radius);
    if (!std::isfinite(bound)) return {};
    const std::optional<Range> grown = grownRange(w, radius);
    return grown ? Range{grown->lo, std::min(grown->hi, bound)} : Range{0.0, bound};
}

}  // namespace qor::geom
