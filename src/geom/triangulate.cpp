// Triangulation of faces through CGAL's constrained Delaunay triangulation. CGAL is heavy, so it
// stays in this one source file, built without the shared precompiled header.
#include <cmath>
#include <deque>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"

namespace qor::geom {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
/// How many constrained edges separate a face from the unbounded outside; odd means inside the shape.
struct FaceInfo {
    int nesting = -1;
};
using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<
    Kernel, CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Exact_predicates_tag: constraints that cross (touching contours) are split instead of refused.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

Triangle counterClockwise(Vec2 a, Vec2 b, Vec2 c)
{
    if (cross(b - a, c - a) < 0) std::swap(b, c);
    return {a, b, c};
}

double triangleArea(const Triangle& t) { return std::abs(cross(t.b - t.a, t.c - t.a)) / 2; }

// Convex outer contour without holes: the fan from the first vertex of its counter-clockwise form.
std::vector<Triangle> fan(const Polygon& outer)
{
    const Polygon o = ccw(outer);
    std::vector<Triangle> out;
    out.reserve(o.size() - 2);
    for (std::size_t i = 2; i < o.size(); ++i) out.push_back({o[0], o[i - 1], o[i]});
    return out;
}

void insertContour(Cdt& cdt, const ClipperLib::Path& path)
{
    const auto point = [](const ClipperLib::IntPoint& p) {
        return Kernel::Point_2(static_cast<double>(p.X), static_cast<double>(p.Y));
    };
    const Cdt::Vertex_handle first = cdt.insert(point(path.front()));
    Cdt::Vertex_handle prev = first;
    for (std::size_t i = 1; i <= path.size(); ++i) {
        const Cdt::Vertex_handle v = i == path.size() ? first : cdt.insert(point(path[i]), prev->face());
        if (v != prev) cdt.insert_constraint(prev, v);
        prev = v;
    }
}

// Flood fill from the unbounded face: crossing a constrained edge raises the nesting level by one.
void markNesting(Cdt& cdt)
{
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info().nesting = -1;
    std::deque<std::pair<Cdt::Face_handle, int>> seeds{{cdt.infinite_face(), 0}};
    while (!seeds.empty()) {
        const auto [start, level] = seeds.front();
        seeds.pop_front();
        if (start->info().nesting != -1) continue;
        std::deque<Cdt::Face_handle> queue{start};
        start->info().nesting = level;
        while (!queue.empty()) {
            const Cdt::Face_handle f = queue.front();
            queue.pop_front();
            for (int i = 0; i < 3; ++i) {
                const Cdt::Face_handle n = f->neighbor(i);
                if (n->info().nesting != -1) continue;
                if (cdt.is_constrained({f, i})) {
                    seeds.emplace_back(n, level + 1);
                } else {
                    n->info().nesting = level;
                    queue.push_back(n);
                }
            }
        }
    }
}

// One cleaned shape: its contours as constraints, the faces of odd nesting level as triangles.
void triangulateClean(const Shape& shape, std::vector<Triangle>& out)
{
    ClipperLib::Paths paths;
    appendShapePaths(paths, shape);
    Cdt cdt;
    for (const ClipperLib::Path& path : paths)
        if (!path.empty()) insertContour(cdt, path);
    markNesting(cdt);
    const auto toVec = [](const Kernel::Point_2& p) { return Vec2{p.x() / 10000.0, p.y() / 10000.0}; };
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (f->info().nesting % 2 != 1) continue;
        const Triangle t = counterClockwise(toVec(f->vertex(0)->point()), toVec(f->vertex(1)->point()),
                                            toVec(f->vertex(2)->point()));
        if (triangleArea(t) >= 1e-9) out.push_back(t);
    }
}

}  // namespace

std::vector<Triangle> triangulate(const Shape& shape)
{
    if (shape.outer.size() < 3) return {};
    if (shape.holes.empty() && isConvex(shape.outer)) return fan(shape.outer);

    // Clean first: overlapping, misoriented or degenerate contours become normalised shapes.
    ClipperLib::Paths outer{toPath(ccw(shape.outer))};
    ClipperLib::Paths holes;
    for (const Polygon& hole : shape.holes)
        if (hole.size() >= 3) holes.push_back(toPath(ccw(hole)));
    std::vector<Triangle> out;
    for (const Shape& clean : booleanOp(ClipType::Difference, outer, holes)) {
        // A shape the triangulator fails on contributes no triangles.
        std::vector<Triangle> part;
        try {
            triangulateClean(clean, part);
        } catch (const CGAL::Failure_exception&) {
            continue;
        }
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace qor::geom
