// The narrow-width search: the width of the narrowest part of a cut piece.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"
#include "geom/rectilinear_opening.h"
#include "geom/split_opening.h"
#include "geom/swept_opening.h"

namespace qor::geom {

namespace {

// Inset distances this close (mm) to the inradius are left to the clip: its area threshold decides them.
constexpr double kUnsureInset = 0.01;

// A piece without holes or spikes whose edges, moved in by the radius, keep its shape (each its
// direction and a length, no two apart from neighbours meeting) is grown back by the same radius to
// itself, to the grid's rounding: that opening loses nothing. Lengths and gaps under this (mm) are
// left to the polygon library.
constexpr double kShapeMargin = 0.01;

// What a probe knows before the bisection asks: the piece is kept up to `kept`; and where `lost` is
// finite, an opening that loses more than the tolerance there makes kept–lost, narrower than the
// bisection's precision, the bracket of the width's first loss.
struct Bracket {
    double kept = 0.0;
    double lost = std::numeric_limits<double>::infinity();
};

// The distance from the mean of the counter-clockwise convex polygon's vertices, a point inside it,
// to the nearest of its edge lines (negative for a degenerate polygon).
double vertexMeanDepth(const Polygon& s)
{
    const std::size_t n = s.size();
    if (n < 3) return -1.0;
    Vec2 c;
    for (const Vec2 v : s) c = c + v;
    c = c * (1.0 / static_cast<double>(n));
    double depth = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 e = s[k + 1 == n ? 0 : k + 1] - s[k];
        const double length = std::sqrt(dot(e, e));
        if (length < 1e-9) continue;
        depth = std::min(depth, cross(e, c - s[k]) / length);
    }
    return std::isfinite(depth) ? depth : -1.0;
}

// The bisection of a convex piece: the largest inset distance that leaves area, to 0.02 mm; twice
// it is the width.
class ConvexInsets {
public:
    explicit ConvexInsets(const Polygon& outer) : s_(ccw(outer)), centreDepth_(vertexMeanDepth(s_)) {}

    static constexpr double kPrecision = 0.02;
    static constexpr int kMaxHalvings = 24;

    bool keeps(double distance)
    {
        // The circle around the vertices' mean that touches the nearest edge line is inside, so the
        // inradius is at least as deep: shallower insets need not work it out (a wide piece is
        // answered so).
        if (distance < centreDepth_ - kUnsureInset) return true;
        // An inset clear of the inradius leaves area exactly when it is the shallower; near it, clip.
        if (!inradius_) inradius_ = convexInradius(s_);
        if (*inradius_ > 0 && std::abs(distance - *inradius_) > kUnsureInset) return distance < *inradius_;
        return insetNonEmpty(s_, distance, scratchA_, scratchB_);
    }

    // Every answer here is arithmetic but those right at the inradius: nothing to work out in advance.
    Bracket bracket() { return {}; }

private:
    Polygon s_;
    double centreDepth_;
    std::optional<double> inradius_;
    Polygon scratchA_;
    Polygon scratchB_;
};

// The bisection of any other piece: the largest opening radius that loses no more than the
// tolerance of its area, to 0.05 mm.
class Openings {
public:
    // How far either side of the first losing collapse its bracket reaches (mm): beyond the margins
    // the shortcuts keep from a collapse, and, at 0.03 wide, within the bisection's precision.
    static constexpr double kAroundCollapse = 0.015;

    explicit Openings(const Shape& shape)
        : shape_(shape), sharp_(hasSharpAngle(shape)), area_(area(shape)), tolerance_(area_ * 1e-5 + 2),
          plain_(shape.holes.empty() && !sharp_), rectilinear_(rectilinearOpening(shape))
    {
    }

    static constexpr double kPrecision = 0.05;
    static constexpr int kMaxHalvings = 20;

    bool keeps(double radius)
    {
        if (const auto loses = rectilinear_.losesMore(2 * radius, tolerance_)) return !*loses;  // by cell arithmetic
        if (plain_ && radius <= losingCollapse_ + kShapeMargin && openingKeepsAll(shape_.outer, radius, kShapeMargin))
            return true;  // opened back whole
        if (const auto loses = losesBySplit(radius)) return !*loses;   // from the halves of a reflex corner
        if (const auto loses = losesBySweeps(radius)) return !*loses;  // from the edges' sweeps
        if (paths_.empty()) appendShapePaths(paths_, shape_);
        return !openingLosesMore(paths_, area_, radius, sharp_, tolerance_);
    }

    // A plain piece keeps all of itself until its inset loses an edge other than one cutting off a
    // corner, and most pieces lose more than the tolerance right after: the bisection need not ask
    // below that collapse, and one opening just past it mostly answers. (The loss is not known to
    // grow past it: the library's opening, not clipped back, can gain area at its mitres.)
    Bracket bracket()
    {
        if (!plain_ || !rectilinear_.steps.empty()) return {};  // rectilinear answers are arithmetic
        losingCollapse_ = firstLosingCollapse(shape_.outer);
        const double before = losingCollapse_ - kAroundCollapse;
        if (!(before > 0 && std::isfinite(before) && openingKeepsAll(shape_.outer, before, kShapeMargin))) return {};
        return {before, losingCollapse_ + kAroundCollapse};
    }

private:
    // Fast path for pieces without holes or spikes with one reflex corner, a tile less an opening's
    // corner: the opening of the two convex halves the corner's edge lines cut the piece into.
    std::optional<bool> losesBySplit(double radius)
    {
        if (!plain_) return std::nullopt;
        if (!split_) split_.emplace(shape_.outer);
        return split_->losesMore(radius, tolerance_);
    }

    // Fast path for pieces without holes or spikes: the range of the library's opening from the edges'
    // sweeps lies clear to one side of the tolerance.
    std::optional<bool> losesBySweeps(double radius)
    {
        constexpr double kRangeMargin = 1.0;  // mm², as openingLosesMore keeps from its own bound
        if (!plain_) return std::nullopt;
        if (!swept_) swept_.emplace(shape_.outer);
        const SweptOpening::Range opened = swept_->opened(radius);
        if (area_ - opened.hi > tolerance_ + kRangeMargin) return true;
        if (area_ - opened.lo < tolerance_ - kRangeMargin) return false;
        return std::nullopt;
    }

    const Shape& shape_;
    bool sharp_;
    double area_;
    double tolerance_;
    bool plain_;
    RectilinearOpening rectilinear_;
    std::optional<SplitOpening> split_;
    std::optional<SweptOpening> swept_;
    // Once bracket has found it: past this collapse (and the margin) openingKeepsAll says no.
    double losingCollapse_ = std::numeric_limits<double>::infinity();
    ClipperLib::Paths paths_;
};

// The width by bisection over half widths up to f; a piece kept whole at f when the limit is no
// wider than its box (d) measures d.
template <typename Probe>
double bisectedWidth(Probe& probe, double f, double limit, double d)
{
    const Bracket known = probe.bracket();
    const auto keeps = [&](double radius) { return radius <= known.kept || probe.keeps(radius); };
    if (limit <= d && keeps(f)) return d;
    if (known.lost < f && !keeps(known.lost)) return known.kept + known.lost;  // lost right after the collapse
    double lo = 0.0;
    double hi = f;
    for (int halvings = 0; hi - lo > Probe::kPrecision && halvings < Probe::kMaxHalvings; ++halvings) {
        const double mid = (lo + hi) / 2;
        (keeps(mid) ? lo : hi) = mid;
    }
    return lo + hi;
}

// Whether bisectedWidth is below limit − kNarrowCutMargin. When the limit is no wider than the box
// (so 2f is the limit), the first test decides: a piece kept at f measures d, and any other ends at
// lo + hi ≤ 2f less its last interval, which stays wider than the margin (over half the precision,
// or f itself when f is under it).
template <typename Probe>
bool bisectedNarrower(Probe& probe, double f, double limit, double d)
{
    if (limit <= d && f > kNarrowCutMargin) return !probe.keeps(f);
    return bisectedWidth(probe, f, limit, d) < limit - kNarrowCutMargin;
}

// The shorter side of the piece's box, which no narrow width exceeds.
double boxSide(const Shape& shape)
{
    const Box b = bounds(shape.outer);
    return std::min(b.maxX - b.minX, b.maxY - b.minY);
}

// Hands the piece's probe to `search` with half the searched width (f) and the shorter side of its
// box (d); a box-like piece is answered by `direct` from d, an empty one from 0.
template <typename Direct, typename Search>
auto byProbe(const Shape& shape, double d, double limit, Direct direct, Search search)
{
    const bool noHoles = shape.holes.empty();
    if (noHoles && isBoxLike(shape.outer, 1e-6)) return direct(d);
    const double f = std::min(d, limit) / 2;
    if (f <= 0) return direct(0.0);
    if (noHoles && isConvex(shape.outer)) {
        ConvexInsets insets(shape.outer);
        return search(insets, f, d);
    }
    Openings openings(shape);
    return search(openings, f, d);
}

}  // namespace

double narrowWidth(const Shape& shape, double limit)
{
    return byProbe(shape, boxSide(shape), limit, [](double width) { return width; },
                   [limit](auto& probe, double f, double d) { return bisectedWidth(probe, f, limit, d); });
}

bool narrowerThan(const Shape& shape, double limit)
{
    // A piece whose box is narrower than the limit is narrower still: no probe to build.
    const double side = boxSide(shape);
    if (side < limit - kNarrowCutMargin) return true;
    return byProbe(shape, side, limit, [limit](double width) { return width < limit - kNarrowCutMargin; },
                   [limit](auto& probe, double f, double d) { return bisectedNarrower(probe, f, limit, d); });
}

}  // namespace qor::geom
