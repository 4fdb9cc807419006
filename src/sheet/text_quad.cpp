// The rectangles of texts: built from the strokes of a text's glyphs, tested against one another by separating
// axes and against segments by clipping in the rectangle's own frame.
#include "sheet/text_quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sheet/stroke_font.h"

namespace qor::sheet {

namespace {

// Turns a text into a rectangle at any angle and tells whether two such rectangles overlap or a
// segment runs into one. A Quad's corners, upright box, unit vectors and sides have to agree,
// since the tests reject by the box first and then work along the vectors. A side of 1e-12 or less
// leaves its vector at zero instead of dividing by it. Sharing only an edge does not count as an
// overlap.
Quad quadOf(const std::array<geom::Vec2, 4>& corners)
{
    Quad q{corners, {}, {}, {}, geom::length(corners[1] - corners[0]), geom::length(corners[3] - corners[0])};
    for (const geom::Vec2 p : corners) q.box.expand(p);
    if (q.w > 1e-12) q.ru = (corners[1] - corners[0]) * (1 / q.w);
    if (q.h > 1e-12) q.qu = (corners[3] - corners[0]) * (1 / q.h);
    return q;
}

}  // namespace

Quad textQuad(const Text& text, double by)
{
    // The strokes in the text's own frame, its position at the origin: with the slant of its tall
    // letters, its descenders and accents; never less than its measured width and capital height.
    const double w = textWidth(text.text, text.size);
    // Anchor 1 centres the text on its position and 2 ends it there: a width of 10 runs from -5 to
    // 5 or from -10 to 0.
    const double start = text.anchor == 1 ? -w / 2 : text.anchor == 2 ? -w : 0.0;
    geom::Box ink{start, 0.0, start + w, text.size};
    const double fraction = text.anchor == 1 ? 0.5 : text.anchor == 2 ? 1.0 : 0.0;
    const geom::Box strokes = textInk(text.text, text.size, fraction);
    if (strokes.minX <= strokes.maxX) {
        ink.expand({strokes.minX, strokes.minY});
        ink.expand({strokes.maxX, strokes.maxY});
    }
    const double a = text.rotation * std::numbers::pi / 180.0;
    const geom::Vec2 r{std::cos(a), std::sin(a)};
    const geom::Vec2 q{-r.y, r.x};
    const auto at = [&](double x, double y) { return text.position + r * x + q * y; };
    return quadOf({at(ink.minX - by, ink.minY - by), at(ink.maxX + by, ink.minY - by), at(ink.maxX + by, ink.maxY + by),
                   at(ink.minX - by, ink.maxY + by)});
}

Quad grown(const Quad& q, double by)
{
    const geom::Vec2 r = q.ru * by;
    const geom::Vec2 u = q.qu * by;
    Quad g = q;
    g.c = {q.c[0] - r - u, q.c[1] + r - u, q.c[2] + r + u, q.c[3] - r + u};
    // The box is built anew because it does not grow by `by` itself: at 45 degrees, 1 mm outward
    // moves its sides by 1.41.
    g.box = {};
    for (const geom::Vec2 p : g.c) g.box.expand(p);
    g.w = q.w + 2 * by;
    g.h = q.h + 2 * by;
    return g;
}

Quad moved(Quad q, geom::Vec2 offset)
{
    for (geom::Vec2& p : q.c) p = p + offset;
    q.box = {q.box.minX + offset.x, q.box.minY + offset.y, q.box.maxX + offset.x, q.box.maxY + offset.y};
    return q;
}

bool boxesTouch(const geom::Box& a, const geom::Box& b)
{
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// Two rectangles are apart exactly when their projections on one of the four edge directions are,
// so the first gap settles it. On a zero vector all projections are 0, so a rectangle without
// width or height overlaps nothing.
bool quadsOverlap(const Quad& a, const Quad& b)
{
    if (!boxesTouch(a.box, b.box)) return false;
    for (const Quad* shape : {&a, &b})
        for (const geom::Vec2 axis : {shape->ru, shape->qu}) {
            double aLo = 1e300, aHi = -1e300, bLo = 1e300, bHi = -1e300;
            for (const geom::Vec2 p : a.c) {
                const double t = geom::dot(p, axis);
                aLo = std::min(aLo, t), aHi = std::max(aHi, t);
            }
            for (const geom::Vec2 p : b.c) {
                const double t = geom::dot(p, axis);
                bLo = std::min(bLo, t), bHi = std::max(bHi, t);
            }
            if (aHi <= bLo || bHi <= aLo) return false;
        }
    return true;
}

bool segmentCrossesQuad(geom::Vec2 a, geom::Vec2 b, const Quad& quad)
{
    if (std::max(a.x, b.x) <= quad.box.minX || std::min(a.x, b.x) >= quad.box.maxX ||
        std::max(a.y, b.y) <= quad.box.minY || std::min(a.y, b.y) >= quad.box.maxY)
        return false;
    if (quad.w < 1e-9 || quad.h < 1e-9) return false;
    // In this frame the inside is 0 to w by 0 to h, and each axis narrows the stretch t0 to t1 of
    // the segment. With w 10 and h 4, a segment from (-5, 2) to (5, 2) is inside from t 0.5 to 1.5
    // along the width, cut to 0.5 to 1, and level at 2 within the height, so it crosses.
    const double p0[2] = {geom::dot(a - quad.c[0], quad.ru), geom::dot(a - quad.c[0], quad.qu)};
    const double dp[2] = {geom::dot(b - a, quad.ru), geom::dot(b - a, quad.qu)};
    const double hi[2] = {quad.w, quad.h};
    double t0 = 0.0, t1 = 1.0;
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(dp[k]) < 1e-12) {
            // Parallel to this pair of sides there is nothing to divide by: the segment lies
            // between them for its whole length or not at all, and running along an edge is
            // outside.
            if (p0[k] <= 0 || p0[k] >= hi[k]) return false;
            continue;
        }
        double e0 = -p0[k] / dp[k], e1 = (hi[k] - p0[k]) / dp[k];
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t1 - t0 <= 1e-9) return false;
    }
    return true;
}

geom::Vec2 leaderEnd(const Quad& quad, geom::Vec2 p)
{
    // Squared distances order the candidates as distances would; on a tie the earlier one stays.
    const auto far = [&](geom::Vec2 q) { return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y); };
    geom::Vec2 best = quad.c[0];
    for (std::size_t k = 0; k < 4; ++k)
        for (const geom::Vec2 q : {quad.c[k], (quad.c[k] + quad.c[(k + 1) % 4]) * 0.5})
            if (far(q) < far(best)) best = q;
    return best;
}

}  // namespace qor::sheet
