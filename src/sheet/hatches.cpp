// The hatch geometry of a section region and its drawing on a sheet. Every element is clipped
// against every edge of the region's rings, so the builders hatch one material at a time.
#include "sheet/hatches.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/translation.h"
#include "geom/polygon.h"
#include "sheet/sheet.h"

namespace qor::sheet {

namespace {

constexpr std::uint32_t kHatchColour = 0x1F1F1F;

geom::Box ringsBox(const std::vector<geom::Polygon>& rings)
{
    geom::Box box;
    for (const geom::Polygon& ring : rings)
        for (geom::Vec2 p : ring) box.expand(p);
    return box;
}

// Lines at v = k·spacing in the frame turned by the angle, across the whole box.
void parallelLines(const std::vector<geom::Polygon>& rings, const geom::Box& box, double degrees, double spacing,
                   HatchGeometry& out)
{
    // In the turned frame u runs along the lines and v across them. The box's four corners give
    // the range of both that the lines must cover.
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
    for (geom::Vec2 p : {geom::Vec2{box.minX, box.minY}, geom::Vec2{box.maxX, box.minY},
                         geom::Vec2{box.maxX, box.maxY}, geom::Vec2{box.minX, box.maxY}}) {
        const double u = p.x * c + p.y * s;
        const double v = -p.x * s + p.y * c;
        umin = std::min(umin, u), umax = std::max(umax, u), vmin = std::min(vmin, v), vmax = std::max(vmax, v);
    }
    const auto back = [&](double u, double v) { return geom::Vec2{u * c - v * s, u * s + v * c}; };
    // Lines sit at multiples of the spacing from the origin, not from the box, so separate regions
    // share one pattern. With vmin -3.2 and spacing 1.5, k starts at -2 and the first line is at
    // -3.0. The extra 1 at both ends puts the end points outside the box.
    for (double k = std::ceil(vmin / spacing); k * spacing <= vmax; k += 1.0)
        clipSegment(rings, back(umin - 1, k * spacing), back(umax + 1, k * spacing), out.lines);
}

// Concentric rings about the box's lower left corner; a radius up to the diagonal is enough to
// reach the opposite corner.
void circles(const std::vector<geom::Polygon>& rings, const geom::Box& box, double spacing, HatchGeometry& out)
{
    const geom::Vec2 centre{box.minX, box.minY};
    const double diagonal = std::hypot(box.maxX - box.minX, box.maxY - box.minY);
    for (double r = spacing; r <= diagonal; r += spacing) {
        // Chords are about 0.6 long, with at least 12 to a circle: radius 1.5 gives 15 chords,
        // radius 3 gives 31.
        const int n = std::max(12, static_cast<int>(2 * std::numbers::pi * r / 0.6));
        const auto at = [&](int i) {
            const double t = i * 2 * std::numbers::pi / n;
            return centre + geom::Vec2{std::cos(t), std::sin(t)} * r;
        };
        // The chords go in order around the circle, which lets clipSegment join neighbours into
        // one polyline.
        for (int i = 0; i < n; ++i) clipSegment(rings, at(i), at(i + 1), out.lines);
    }
}

// Places at most one mark in each cell of a grid counted from the origin: a triangle in a third of
// the cells, otherwise a dot.
void concrete(const std::vector<geom::Polygon>& rings, const geom::Box& box, double spacing, HatchGeometry& out)
{
    const double c = 1.2 * spacing;
    for (auto i = static_cast<std::int64_t>(std::floor(box.minX / c)); i * c <= box.maxX; ++i)
        for (auto j = static_cast<std::int64_t>(std::floor(box.minY / c)); j * c <= box.maxY; ++j) {
            // The noise keeps the mark between 0.35 and 0.65 of the cell, so marks of neighbouring
            // cells stay at least 0.7 of a cell apart.
            const geom::Vec2 p{(i + 0.35 + 0.3 * hatchNoise(i, j, 1)) * c, (j + 0.35 + 0.3 * hatchNoise(i, j, 2)) * c};
            // The second remainder keeps the result in 0 to 2 for negative cells too: -4 % 3 is
            // -1, which becomes 2.
            const std::int64_t d = ((i + 2 * j) % 3 + 3) % 3;
            if (d == 0) {
                geom::Polygon triangle;
                const double turn = 2 * std::numbers::pi * hatchNoise(i, j, 4);
                for (int k = 0; k < 3; ++k) {
                    const double t = turn + k * 2 * std::numbers::pi / 3;
                    triangle.push_back(p + geom::Vec2{std::cos(t), std::sin(t)} * (0.3 * c));
                }
                // A triangle is never clipped. If a corner falls outside, the cell falls back to a
                // dot, provided its centre is inside.
                const bool inside = std::all_of(triangle.begin(), triangle.end(),
                                                [&](geom::Vec2 q) { return insideRings(rings, q); });
                if (inside) {
                    out.polygons.push_back(std::move(triangle));
                    continue;
                }
            }
            if (insideRings(rings, p)) out.dots.push_back(p);
        }
}

void glass(const std::vector<geom::Polygon>& rings, const geom::Box& box, double spacing, HatchGeometry& out)
{
    const double cell = 4 * spacing;
    const double h = std::sqrt(0.5);
    const geom::Vec2 along{h, h};
    const geom::Vec2 across{-h, h};
    for (auto i = static_cast<std::int64_t>(std::floor(box.minX / cell)); i * cell <= box.maxX; ++i)
        for (auto j = static_cast<std::int64_t>(std::floor(box.minY / cell)); j * cell <= box.maxY; ++j) {
            // Comparing with 0 also works for negative sums, whose odd remainder is -1.
            if ((i + j) % 2 != 0) continue;
            const geom::Vec2 centre{(i + 0.5) * cell, (j + 0.5) * cell};
            for (int s = -1; s <= 1; ++s) {
                const geom::Vec2 m = centre + across * (s * 0.35 * spacing);
                clipSegment(rings, m - along * (0.6 * spacing), m + along * (0.6 * spacing), out.lines);
            }
        }
}

}  // namespace

// Substrates not named here fall to kind 5. Kinds 1 and 6 are never returned; hatchGeometry draws
// them only for callers that pass them directly.
int hatchKindOf(model::BaseMaterial substrate)
{
    switch (substrate) {
    case model::BaseMaterial::Brick:
    case model::BaseMaterial::OldTile: return 4;
    case model::BaseMaterial::Gypsum: return 2;
    case model::BaseMaterial::Wood: return 3;
    default: return 5;
    }
}

std::string hatchLegendText(int kind)
{
    switch (kind) {
    case 1: return tr("Металл");
    case 2: return tr("ГКЛ, ГВЛ, плиты");
    case 3: return tr("Древесина");
    case 4: return tr("Кирпич, керамика");
    case 5: return tr("Бетон, газобетон, раствор");
    case 6: return tr("Стекло");
    default: return {};
    }
}

// A fixed hash of the cell and a channel k, so a redrawn sheet gets the same marks. Different k
// give separate values for one cell: 1 and 2 shift the mark, 4 turns the triangle. The result runs
// from 0 to 0.9999.
double hatchNoise(std::int64_t i, std::int64_t j, std::uint32_t k)
{
    // Unsigned wrapping products: the signed ones would overflow, which C++ leaves undefined.
    std::uint64_t h = std::uint64_t{k} * 0x165667B19E3779F9ull ^ static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(j) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<double>(h % 10000) / 10000.0;
}

// Even-odd rule over all rings together: a point is inside when a ray to its right crosses an odd
// number of edges. Ring direction does not matter, and a hole turns the answer back to outside.
bool insideRings(const std::vector<geom::Polygon>& rings, geom::Vec2 point)
{
    bool inside = false;
    for (const geom::Polygon& ring : rings)
        for (std::size_t e = 0, n = ring.size(); e < n; ++e) {
            const geom::Vec2 a = ring[e];
            const geom::Vec2 b = ring[(e + 1) % n];
            // A corner level with the point counts as below it, so an outline passing up through
            // that corner is crossed once, not twice. Horizontal edges are skipped too, which
            // keeps the division below from dividing by zero.
            if ((a.y > point.y) == (b.y > point.y)) continue;
            const double x = a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x > point.x) inside = !inside;
        }
    return inside;
}

// Cuts the segment where it crosses an edge and keeps the pieces whose midpoint is inside. For a
// square with a hole, cuts at 0.1, 0.4, 0.6 and 0.9 leave 0.1 to 0.4 and 0.6 to 0.9.
void clipSegment(const std::vector<geom::Polygon>& rings, geom::Vec2 a, geom::Vec2 b,
                 std::vector<std::vector<geom::Vec2>>& out)
{
    std::vector<double> ts{0.0, 1.0};
    const geom::Vec2 d = b - a;
    for (const geom::Polygon& ring : rings)
        for (std::size_t e = 0, n = ring.size(); e < n; ++e) {
            const geom::Vec2 p = ring[e];
            const geom::Vec2 q = ring[(e + 1) % n] - p;
            const double den = geom::cross(d, q);
            // Parallel and zero-length edges give no single crossing; the midpoint test settles
            // those stretches.
            if (std::fabs(den) < 1e-12) continue;
            // Solves a + d·t = p + q·u. With a = (0, 0), d = (10, 0), p = (4, -2) and q = (0, 5),
            // den is 50 and both t and u are 0.4, which is the point (4, 0).
            const double t = geom::cross(p - a, q) / den;
            const double u = geom::cross(p - a, d) / den;
            // Both ends of the edge count, so a hit on a corner can enter the same t twice; the
            // resulting empty piece is dropped below.
            if (t > 0 && t < 1 && u >= 0 && u <= 1) ts.push_back(t);
        }
    std::sort(ts.begin(), ts.end());
    for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
        const double t1 = ts[k];
        const double t2 = ts[k + 1];
        if (t2 - t1 < 1e-9 || !insideRings(rings, a + d * ((t1 + t2) / 2))) continue;
        const geom::Vec2 from = a + d * t1;
        const geom::Vec2 to = a + d * t2;
        // Continues the last polyline when the piece starts where that one ended. This reads its
        // last point, so out must not end with an empty polyline.
        if (!out.empty() && geom::distance(out.back().back(), from) <= 1e-9)
            out.back().push_back(to);
        else
            out.push_back({from, to});
    }
}

HatchGeometry hatchGeometry(const std::vector<geom::Polygon>& rings, int kind, double spacing)
{
    HatchGeometry out;
    const geom::Box box = ringsBox(rings);
    // The negated comparisons also turn away NaN. A spacing of zero or less must stop here,
    // because the builders step by it and would not finish.
    if (rings.empty() || !(spacing > 0) || !(box.maxX > box.minX) || !(box.maxY > box.minY)) return out;
    switch (kind) {
    case 1:
    case 4: parallelLines(rings, box, 45, spacing, out); break;
    case 2:
        // Two crossing families, spaced wider than the single one so that the grid does not look
        // too dense.
        parallelLines(rings, box, 45, spacing * 1.5, out);
        parallelLines(rings, box, -45, spacing * 1.5, out);
        break;
    case 3: circles(rings, box, spacing, out); break;
    case 5: concrete(rings, box, spacing, out); break;
    case 6: glass(rings, box, spacing, out); break;
    default: break;
    }
    return out;
}

// Lines, triangles and dots go into separate paths because a path has one closed flag and one fill
// for all its rings.
void drawHatch(Sheet& sheet, const std::vector<geom::Polygon>& rings, int kind, double spacing)
{
    HatchGeometry hatch = hatchGeometry(rings, kind, spacing);
    const Stroke stroke{kHatchColour, 0.2, 0};
    if (!hatch.lines.empty()) addPath(sheet, {std::move(hatch.lines), false, stroke, true, {}});
    if (!hatch.polygons.empty()) addPath(sheet, {std::move(hatch.polygons), true, stroke, true, {}});
    if (hatch.dots.empty()) return;
    Path dots{{}, true, stroke, false, {kHatchColour, true}};
    // A dot is a filled square of side 0.3 centred on its point.
    for (geom::Vec2 p : hatch.dots) dots.rings.push_back(geom::rect(p.x - 0.15, p.y - 0.15, 0.3, 0.3));
    addPath(sheet, std::move(dots));
}

void addHatch(Sheet& sheet, const std::vector<geom::Polygon>& rings, int kind, double paperThickness, double spacing,
              double outlineWidth)
{
    if (rings.empty()) return;
    const Stroke outline{0, outlineWidth, 0};
    // A region this thin on paper has no room for a readable pattern, so it is filled solid in the
    // hatch colour.
    if (paperThickness < 2.0) {
        addPath(sheet, {rings, true, outline, true, {kHatchColour, true}});
        return;
    }
    // The white fill first hides what lies beneath, and the outline is repeated last because the
    // hatch lines run up to the edge and would mark it.
    addPath(sheet, {rings, true, outline, false, {0xFFFFFF, true}});
    drawHatch(sheet, rings, kind, spacing);
    addPath(sheet, {rings, true, outline, true, {}});
}

}  // namespace qor::sheet
