#include "geom/clipper_bridge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geom/polygon.h"

namespace qor::geom {

namespace {

constexpr double kScale = 10000.0;

ClipperLib::IntPoint toIntPoint(Vec2 v) { return {std::llround(v.x * kScale), std::llround(v.y * kScale)}; }

// Appends the polygon's vertices, in reverse order when `reversed`.
void appendPath(ClipperLib::Paths& paths, const Polygon& poly, bool reversed)
{
    ClipperLib::Path& path = paths.emplace_back();
    path.reserve(poly.size());
    if (reversed)
        for (auto it = poly.rbegin(); it != poly.rend(); ++it) path.push_back(toIntPoint(*it));
    else
        for (const Vec2& v : poly) path.push_back(toIntPoint(v));
}

// The contour made counter-clockwise, or clockwise when `clockwise` (ccw, then reversed).
Polygon oriented(const ClipperLib::Path& path, bool clockwise)
{
    Polygon poly = fromPath(path);
    if ((signedArea(poly) < 0.0) != clockwise) std::reverse(poly.begin(), poly.end());
    return poly;
}

// Converts one outer contour with its holes; islands inside the holes go to `out` first.
void appendOuter(const ClipperLib::PolyNode& node, std::vector<Shape>& out)
{
    Shape shape;
    shape.outer = oriented(node.Contour, false);
    shape.holes.reserve(node.Childs.size());
    for (const ClipperLib::PolyNode* hole : node.Childs) {
        shape.holes.push_back(oriented(hole->Contour, true));
        for (const ClipperLib::PolyNode* island : hole->Childs) appendOuter(*island, out);
    }
    out.push_back(std::move(shape));
}

ClipperLib::ClipType libClipType(ClipType type)
{
    switch (type) {
    case ClipType::Intersection: return ClipperLib::ctIntersection;
    case ClipType::Union: return ClipperLib::ctUnion;
    case ClipType::Difference: return ClipperLib::ctDifference;
    }
    return ClipperLib::ctIntersection;
}

// Signed shoelace area of an integer path, in integer units squared.
double pathArea(const ClipperLib::Path& path)
{
    const std::size_t n = path.size();
    double sum = 0.0;
    for (std::size_t k = 0, j = n - 1; k < n; j = k++)
        sum += (static_cast<double>(path[j].Y) + static_cast<double>(path[k].Y)) *
               (static_cast<double>(path[j].X) - static_cast<double>(path[k].X));
    return 0.5 * sum;
}

}  // namespace

ClipperLib::Path toPath(const Polygon& poly)
{
    ClipperLib::Path path;
    path.reserve(poly.size());
    for (const Vec2& v : poly) path.push_back(toIntPoint(v));
    return path;
}

void appendShapePaths(ClipperLib::Paths& paths, const Shape& shape)
{
    if (shape.outer.size() < 3) return;
    appendPath(paths, shape.outer, signedArea(shape.outer) < 0.0);
    for (const Polygon& hole : shape.holes)
        if (hole.size() >= 3) appendPath(paths, hole, signedArea(hole) >= 0.0);
}

ClipperLib::Paths toPaths(const std::vector<Shape>& shapes)
{
    ClipperLib::Paths paths;
    for (const Shape& s : shapes) appendShapePaths(paths, s);
    return paths;
}

Polygon fromPath(const ClipperLib::Path& path)
{
    Polygon poly;
    poly.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) poly.push_back({p.X / kScale, p.Y / kScale});
    return poly;
}

std::vector<Shape> shapesFromTree(const ClipperLib::PolyTree& tree)
{
    std::vector<Shape> out;
    out.reserve(tree.Childs.size());
    for (const ClipperLib::PolyNode* node : tree.Childs) appendOuter(*node, out);
    return out;
}

// Inputs of up to this many paths go straight into the tree.
constexpr std::size_t kDirectTreePaths = 16;
// Contours longer than this are not scanned for bridges; they get the cleaning union at once.
constexpr std::size_t kBridgeScanVertices = 64;

// Whether a contour runs back along itself: two of its edges lie on one line, overlap and point
// opposite ways. Clipper 1 leaves such zero-width bridges between pieces that touch only along an
// edge (a shower curb cut by both walls of a room came back as one piece); another union removes
// them. Integer coordinates make the collinearity test exact.
bool hasBridge(const ClipperLib::Path& path)
{
    using Wide = __int128;
    const std::size_t n = path.size();
    const auto cross = [](const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        return Wide(a.X - o.X) * Wide(b.Y - o.Y) - Wide(a.Y - o.Y) * Wide(b.X - o.X);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const ClipperLib::IntPoint& a = path[i];
        const ClipperLib::IntPoint& b = path[(i + 1) % n];
        const Wide dx = Wide(b.X) - a.X;
        const Wide dy = Wide(b.Y) - a.Y;
        for (std::size_t j = i + 1; j < n; ++j) {
            const ClipperLib::IntPoint& c = path[j];
            const ClipperLib::IntPoint& d = path[(j + 1) % n];
            if (cross(a, b, c) != 0 || cross(a, b, d) != 0) continue;
            if (dx * (Wide(d.X) - c.X) + dy * (Wide(d.Y) - c.Y) >= 0) continue;
            // Positions along a→b: the edges overlap when c..d and 0..|ab|² share a stretch.
            const Wide len = dx * dx + dy * dy;
            const Wide pc = dx * (Wide(c.X) - a.X) + dy * (Wide(c.Y) - a.Y);
            const Wide pd = dx * (Wide(d.X) - a.X) + dy * (Wide(d.Y) - a.Y);
            if (std::min(pc, pd) < len && std::max(pc, pd) > 0) return true;
        }
    }
    return false;
}

bool hasBridges(const ClipperLib::PolyTree& tree)
{
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext())
        if (node->Contour.size() > kBridgeScanVertices || hasBridge(node->Contour)) return true;
    return false;
}

// Unites contours that are already free of overlaps, only to sort them into a tree of outer
// contours and holes.
std::vector<Shape> nestedShapes(const ClipperLib::Paths& contours)
{
    ClipperLib::Clipper nesting;
    nesting.AddPaths(contours, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    nesting.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return shapesFromTree(tree);
}

std::vector<Shape> booleanOp(ClipType type, const ClipperLib::Paths& subjects, const ClipperLib::Paths& clips)
{
    // Coordinates beyond the library's range make it throw; the operations promise not to.
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
        if (!clips.empty()) clipper.AddPaths(clips, ClipperLib::ptClip, true);
        if (subjects.size() + clips.size() <= kDirectTreePaths) {
            ClipperLib::PolyTree tree;
            clipper.Execute(libClipType(type), tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            if (!hasBridges(tree)) return shapesFromTree(tree);
            ClipperLib::Paths contours;
            ClipperLib::PolyTreeToPaths(tree, contours);
            return nestedShapes(contours);
        }
        // Sorting many result contours into a tree costs time quadratic in their number, while
        // plain output does not; the plain result is simple and free of overlaps, so uniting it
        // once more only builds the tree.
        ClipperLib::Paths plain;
        clipper.Execute(libClipType(type), plain, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        return nestedShapes(plain);
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
}

ClipperLib::Paths inflatePaths(const ClipperLib::Paths& paths, double delta)
{
    // As Clipper2's InflatePaths, an offset under half a unit (or NaN) leaves the paths as they are.
    if (!(std::abs(delta) >= 0.5)) return paths;
    try {
        ClipperLib::ClipperOffset offsetter(50.0, 0.0);
        offsetter.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        offsetter.Execute(out, delta);
        return out;
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
}

namespace {

// The area of the shrunk paths grown back by the radius, cut back to the originals with `clip`.
double regrownArea(const ClipperLib::Paths& paths, const ClipperLib::Paths& shrunk, double radius, bool clip)
{
    ClipperLib::Paths grown = inflatePaths(shrunk, radius * kScale);
    if (clip) {
        try {
            ClipperLib::Clipper clipper;
            clipper.PreserveCollinear(true);
            clipper.AddPaths(grown, ClipperLib::ptSubject, true);
            clipper.AddPaths(paths, ClipperLib::ptClip, true);
            ClipperLib::Paths cut;
            clipper.Execute(ClipperLib::ctIntersection, cut, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            grown = std::move(cut);
        } catch (const ClipperLib::clipperException&) {
            return 0.0;
        }
    }
    double sum = 0.0;
    for (const ClipperLib::Path& path : grown) sum += pathArea(path);
    return std::abs(sum) / 1e8;
}

}  // namespace

double openedArea(const ClipperLib::Paths& paths, double radius, bool clip)
{
    const ClipperLib::Paths shrunk = inflatePaths(paths, -radius * kScale);
    if (shrunk.empty()) return 0.0;
    return regrownArea(paths, shrunk, radius, clip);
}

double regrownAreaBound(const ClipperLib::Paths& shrunk, double radius)
{
    // The library's paths keep the region on their left (holes run clockwise), so a left turn is an
    // outward corner, where the mitre adds a kite of r² tan(turn / 2); strips add r per unit of edge.
    double areaSum = 0.0;
    double perimeter = 0.0;
    double mitres = 0.0;
    for (const ClipperLib::Path& path : shrunk) {
        areaSum += pathArea(path);
        const std::size_t n = path.size();
        for (std::size_t k = 0; k < n; ++k) {
            const ClipperLib::IntPoint& a = path[k == 0 ? n - 1 : k - 1];
            const ClipperLib::IntPoint& b = path[k];
            const ClipperLib::IntPoint& c = path[k + 1 == n ? 0 : k + 1];
            const double inX = static_cast<double>(b.X - a.X);
            const double inY = static_cast<double>(b.Y - a.Y);
            const double outX = static_cast<double>(c.X - b.X);
            const double outY = static_cast<double>(c.Y - b.Y);
            const double lengths = std::hypot(inX, inY) * std::hypot(outX, outY);
            perimeter += std::hypot(outX, outY);
            const double turn = inX * outY - inY * outX;
            const double along = inX * outX + inY * outY;
            if (lengths == 0.0 || (turn == 0.0 && along < 0.0)) return std::numeric_limits<double>::infinity();
            if (turn <= 0.0) continue;
            // tan(θ/2) = sin θ / (1 + cos θ); a corner that nearly turns back has no useful bound.
            const double halfTan = turn / (lengths + along);
            if (!(halfTan < 1e3)) return std::numeric_limits<double>::infinity();
            mitres += halfTan;
        }
    }
    return grownAreaBound(std::abs(areaSum) / (kScale * kScale), perimeter / kScale, mitres, std::abs(radius));
}

double grownAreaBound(double area, double perimeter, double mitres, double radius)
{
    const double grownLength = perimeter + 2 * radius * mitres;
    return area + radius * perimeter + radius * radius * mitres + grownLength / kScale;
}

bool openingLosesMore(const ClipperLib::Paths& paths, double area, double radius, bool clip, double tolerance)
{
    const ClipperLib::Paths shrunk = inflatePaths(paths, -radius * kScale);
    if (shrunk.empty()) return area > tolerance;
    // Fast path: regrowing cannot give back more than the bound, so a loss clear beyond the
    // tolerance is certain without the second offset and the clip.
    constexpr double kBoundMargin = 1.0;  // mm²
    if (area - regrownAreaBound(shrunk, radius) > tolerance + kBoundMargin) return true;
    return area - regrownArea(paths, shrunk, radius, clip) > tolerance;
}

}  // namespace qor::geom
