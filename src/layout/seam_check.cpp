// Seam check: every edge of a face collects the joint lines that end on it (from the sides of the
// laid tiles that cross it), then the joints of each edge are compared, in room space, with the
// joints of every edge of another face that lies on the same line.
#include "layout/seam_check.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "geom/vec3.h"

namespace {

using qor::geom::Vec2;
using qor::geom::Vec3;
using qor::model::ResolvedSurface;
using qor::model::SeamMark;
using qor::model::SeamState;

/// A joint line ending on an edge: distance from the edge's start, direction into the face, length.
struct EdgeJoint {
    double position = 0.0;
    Vec2 direction;
    double length = 0.0;
};

/// One edge of a face's outline or holes with the joints ending on it, sorted along the edge.
struct FaceEdge {
    Vec2 from;
    Vec2 to;
    std::vector<EdgeJoint> joints;
};

/// The laid pieces of one layout of a face and the joint they were laid with.
struct JointedLayout {
    const qor::layout::LayoutResult* result = nullptr;
    double joint = 0.0;
};

double cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double len2(Vec2 v) { return std::hypot(v.x, v.y); }

Vec3 roomPoint(const qor::model::Surface& s, Vec2 p) { return s.origin + p.x * s.axisU + p.y * s.axisV; }

bool insideFace(const qor::model::Surface& s, Vec2 p)
{
    if (!qor::geom::contains(s.outline, p)) return false;
    return std::none_of(s.holes.begin(), s.holes.end(), [&](const auto& h) { return qor::geom::contains(h, p); });
}

bool hasLaidTiles(const ResolvedSurface& f) { return !f.layout.main.pieces.empty() || !f.layout.regions.empty(); }

// Where the sides of one tile outline cross the edge A + h·u (0 ≤ h ≤ L), on the tiled side n.
void tileEdgeHits(const qor::geom::Polygon& outline, Vec2 a, Vec2 u, double L, Vec2 n, double joint,
                  std::vector<EdgeJoint>& hits)
{
    const std::size_t m = outline.size();
    for (std::size_t i = 0; i < m; ++i) {
        const Vec2 p = outline[i];
        const Vec2 e = outline[(i + 1) % m] - p;
        const double d = len2(e);
        if (d < 1e-9) continue;
        // Sides within about 15° of the edge run along it rather than ending on it.
        const double c = cross2(u, e);
        if (0.26 * d > std::abs(c)) continue;
        const double h = ((p.x - a.x) * e.y - (p.y - a.y) * e.x) / c;
        if (h < 0 || h > L) continue;
        // A side that stops a joint width plus half a millimetre short of the edge still counts.
        const double s = ((p.x - a.x) * u.y - (p.y - a.y) * u.x) / c;
        const double g = (joint + 0.5) / d;
        if (s < -g || s > 1 + g) continue;
        Vec2 w = e * (1.0 / d);
        double t = std::min(1.0, 1.0 - s) * d;
        if (qor::geom::dot(w, n) < 0) {
            w = w * -1.0;
            t = std::min(1.0, s) * d;
        }
        if (t < 1e-6) continue;
        hits.push_back({h, w, t});
    }
}

// The two tiles on either side of one joint give two hits a joint width apart (wider at a slant):
// hits within a window merge into one joint. Directions are in edge terms (along, sine).
std::vector<EdgeJoint> mergeEdgeHits(std::vector<EdgeJoint> hits, double jmax)
{
    std::sort(hits.begin(), hits.end(), [](const EdgeJoint& a, const EdgeJoint& b) { return a.position < b.position; });
    std::vector<EdgeJoint> joints;
    for (std::size_t i = 0; i < hits.size();) {
        const EdgeJoint& f = hits[i];
        const double window = jmax / std::max(std::abs(f.direction.y), 0.26) + 0.3;
        double length = f.length;
        std::size_t last = i;
        while (last + 1 < hits.size() && hits[last + 1].position <= f.position + window) {
            ++last;
            length = std::min(length, hits[last].length);
        }
        joints.push_back({(f.position + hits[last].position) / 2, f.direction, length});
        i = last + 1;
    }
    return joints;
}

// Appends the edges of one closed contour with the joints of the face's layouts that end on them.
void addContourEdges(const ResolvedSurface& face, const qor::geom::Polygon& contour,
                     const std::vector<JointedLayout>& layouts, double jmax, std::vector<FaceEdge>& edges)
{
    const std::size_t m = contour.size();
    for (std::size_t i = 0; i < m; ++i) {
        const Vec2 a = contour[i];
        const Vec2 b = contour[(i + 1) % m];
        const double L = len2(b - a);
        if (L < 10) continue;
        // Turn the normal towards the tiled side.
        const Vec2 u = (b - a) * (1.0 / L);
        const Vec2 left{-u.y, u.x};
        Vec2 n = left;
        if (!insideFace(face.surface, a + (b - a) * 0.5 + 0.5 * n)) n = n * -1.0;
        // Collect the crossings of every laid tile, directions in edge terms.
        std::vector<EdgeJoint> hits;
        for (const JointedLayout& l : layouts)
            for (const auto& piece : l.result->pieces) tileEdgeHits(piece.outline, a, u, L, n, l.joint, hits);
        for (EdgeJoint& h : hits) h.direction = {qor::geom::dot(h.direction, u), cross2(u, h.direction)};
        // Merge and turn directions back into face coordinates.
        std::vector<EdgeJoint> joints = mergeEdgeHits(std::move(hits), jmax);
        for (EdgeJoint& j : joints) j.direction = u * j.direction.x + left * j.direction.y;
        edges.push_back({a, b, std::move(joints)});
    }
}

std::vector<FaceEdge> faceEdges(const ResolvedSurface& face)
{
    std::vector<JointedLayout> layouts{{&face.layout.main, face.params.joint}};
    for (std::size_t r = 0; r < face.layout.regions.size(); ++r)
        layouts.push_back({&face.layout.regions[r].result, r < face.regionParams.size() ? face.regionParams[r].joint : 0.0});
    double jmax = 0.0;
    for (const JointedLayout& l : layouts) jmax = std::max(jmax, l.joint);
    std::vector<FaceEdge> edges;
    addContourEdges(face, face.surface.outline, layouts, jmax, edges);
    for (const auto& hole : face.surface.holes) addContourEdges(face, hole, layouts, jmax, edges);
    return edges;
}

/// The room-space line of an edge of face A and the part of it that an edge of face B covers.
struct Span {
    Vec3 a0;
    Vec3 u;
    double length = 0.0;
    double lo = 0.0;
    double hi = 0.0;
};

bool sharedSpan(const ResolvedSurface& a, const FaceEdge& e, const ResolvedSurface& b, const FaceEdge& f, Span& span)
{
    span.a0 = roomPoint(a.surface, e.from);
    const Vec3 d = roomPoint(a.surface, e.to) - span.a0;
    span.length = qor::geom::length(d);
    if (span.length < 10) return false;
    span.u = d * (1.0 / span.length);
    const Vec3 b0 = roomPoint(b.surface, f.from);
    const Vec3 b1 = roomPoint(b.surface, f.to);
    for (const Vec3& p : {b0, b1})
        if (qor::geom::length(qor::geom::cross(p - span.a0, span.u)) > 1.0) return false;
    const double t0 = qor::geom::dot(b0 - span.a0, span.u);
    const double t1 = qor::geom::dot(b1 - span.a0, span.u);
    span.lo = std::max(0.0, std::min(t0, t1));
    span.hi = std::min(span.length, std::max(t0, t1));
    return span.hi - span.lo >= 10;
}

// Distance from joint k of the edge to its nearer neighbour on the same edge.
double neighbourGap(const std::vector<EdgeJoint>& joints, std::size_t k)
{
    double gap = 1e300;
    if (k > 0) gap = std::min(gap, joints[k].position - joints[k - 1].position);
    if (k + 1 < joints.size()) gap = std::min(gap, joints[k + 1].position - joints[k].position);
    return gap;
}

std::vector<SeamMark> compareEdges(const ResolvedSurface& a, const FaceEdge& e, const ResolvedSurface& b,
                                   const FaceEdge& f, double tolerance)
{
    std::vector<SeamMark> marks;
    Span span;
    if (!hasLaidTiles(b) || !sharedSpan(a, e, b, f, span)) return marks;
    // Project every joint of the other edge onto this edge's line.
    std::vector<double> projected;
    const double fLength = len2(f.to - f.from);
    for (const EdgeJoint& j : f.joints) {
        const Vec2 p = f.from + (j.position / fLength) * (f.to - f.from);
        projected.push_back(qor::geom::dot(roomPoint(b.surface, p) - span.a0, span.u));
    }
    const Vec2 along = e.to - e.from;
    for (std::size_t k = 0; k < e.joints.size(); ++k) {
        const EdgeJoint& joint = e.joints[k];
        // Joints at the very ends of the span meet a corner, not the other face's joints.
        if (joint.position < span.lo + 1 || joint.position > span.hi - 1) continue;
        SeamMark mark{a.surface.key, b.surface.key, e.from + (joint.position / span.length) * along,
                      joint.direction, joint.length, SeamState::Unmatched, 0.0, {}};
        // The nearest projected joint of the other face on the widened span; the first on a tie.
        bool found = false;
        double delta = 0.0;
        for (double t : projected) {
            if (t < span.lo - tolerance || t > span.hi + tolerance) continue;
            const double dt = t - joint.position;
            if (!found || std::abs(dt) < std::abs(delta)) delta = dt;
            found = true;
        }
        if (found) {
            mark.shift = std::abs(delta);
            if (mark.shift <= tolerance) mark.state = SeamState::Aligned;
            else if (mark.shift <= neighbourGap(e.joints, k) / 2) mark.state = SeamState::Shifted;
            if (mark.state != SeamState::Unmatched) mark.correction = (delta / span.length) * along;
        }
        marks.push_back(mark);
    }
    return marks;
}

// Whether the marks from `first` on (those of the same pair of faces) hold one within 0.5 mm.
bool hasNearMark(const std::vector<SeamMark>& marks, std::size_t first, const SeamMark& m)
{
    return std::any_of(marks.begin() + static_cast<std::ptrdiff_t>(first), marks.end(), [&](const SeamMark& o) {
        return o.face == m.face && o.other == m.other && len2(o.at - m.at) < 0.5;
    });
}

}  // namespace

namespace qor::model {

std::vector<SeamMark> seamMisalignments(const std::vector<ResolvedSurface>& faces, double tolerance)
{
    std::vector<std::vector<FaceEdge>> edges;
    for (const ResolvedSurface& f : faces) edges.push_back(faceEdges(f));
    std::vector<SeamMark> result;
    for (std::size_t a = 0; a < faces.size(); ++a) {
        for (std::size_t b = 0; b < faces.size(); ++b) {
            if (a == b) continue;
            // Marks of earlier pairs name other faces, so only this pair's marks can be near.
            const std::size_t first = result.size();
            for (const FaceEdge& e : edges[a]) {
                if (e.joints.empty()) continue;
                for (const FaceEdge& f : edges[b])
                    for (const SeamMark& m : compareEdges(faces[a], e, faces[b], f, tolerance))
                        if (!hasNearMark(result, first, m)) result.push_back(m);
            }
        }
    }
    return result;
}

SeamSummary seamSummary(const std::vector<SeamMark>& marks, const std::string& faceKey)
{
    SeamSummary s;
    for (const SeamMark& m : marks) {
        if (!faceKey.empty() && m.face != faceKey) continue;
        if (m.state == SeamState::Aligned) ++s.aligned;
        if (m.state != SeamState::Shifted) continue;
        ++s.shifted;
        s.largestShift = std::max(s.largestShift, m.shift);
    }
    return s;
}

}  // namespace qor::model
