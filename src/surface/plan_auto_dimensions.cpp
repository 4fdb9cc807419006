// The automatic dimensions of a room plan: overall sizes over the contour or the walls' outer
// outline, a chain along every wall through its openings and, with wall thicknesses shown, out to
// the outer corners, and the product marks. A curved wall, drawn as many short contour segments,
// gets one chain over its chord instead of one per segment.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/number_format.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/room_walls.h"
#include "room/wall_runs.h"
#include "surface/annotation_anchors.h"
#include "surface/auto_dimensions.h"
#include "surface/product_marks.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The first vertex no later vertex beats; `better(a, b)` says whether a beats b.
template <typename Better>
int pickVertex(const geom::Polygon& polygon, Better better)
{
    int chosen = 0;
    for (int k = 1; k < static_cast<int>(polygon.size()); ++k)
        if (better(polygon[k], polygon[chosen])) chosen = k;
    return chosen;
}

// Compares on the main coordinate; within 1e-9 on it, the tie-break decides.
bool beats(double main, double mainOther, double tie, double tieOther)
{
    return std::fabs(main - mainOther) <= 1e-9 ? tie < tieOther : main < mainOther;
}

// The openings lying wholly on the wall, ordered along it.
std::vector<const Opening*> openingsAlong(const Room& room, int wall, double length)
{
    std::vector<const Opening*> openings;
    for (const Opening& o : room.openings)
        if (o.wall == wall && o.x >= -1e-6 && o.x + o.w <= length + 1e-6) openings.push_back(&o);
    std::stable_sort(openings.begin(), openings.end(), [](const Opening* a, const Opening* b) { return a->x < b->x; });
    return openings;
}

// The inner part of a wall chain: the corner at its left end, both edges of every opening in
// order, the corner at its right end.
void appendInnerPoints(std::vector<AnnotationPoint>& points, int left, const std::vector<const Opening*>& openings,
                       int right)
{
    points.push_back(cornerRef(left, 0));
    for (const Opening* o : openings) {
        points.push_back(openingRef(o->id, 0));
        points.push_back(openingRef(o->id, 1));
    }
    points.push_back(cornerRef(right, 0));
}

// Puts the outer corners of contour corners `left` and `right` around a chain's points, the chain
// running from left to right in direction d. An aligned chain measures along the line from its
// first point to its last. With an outer corner at one end only (the other end a reflex corner)
// that line would run askew from the outer face to the inner one, and every value along it would
// read wrong (a 100 mm wall as 107): the lone outer corner is then tied to the wall's own line,
// where it still measures the other wall's thickness and follows both walls when they change.
// Returns whether the chain runs along the outer faces, with an outer corner at both ends.
bool addOuterCorners(const Room& room, const std::string& view, const geom::Polygon& contour, int left, int right,
                     Vec2 d, std::vector<AnnotationPoint>& points)
{
    const geom::Polygon outline = roomWallSegments(room);
    std::optional<AnnotationPoint> first = outerCornerPoint(contour, outline, left, d);
    std::optional<AnnotationPoint> last = outerCornerPoint(contour, outline, right, d * -1.0);
    const bool both = first && last;
    const AnchorRef anchor = parseAnchorRef(view);
    const auto onWallLine = [&](AnnotationPoint& point, int part) {
        point.ref.part = part;
        bool ok = true;
        point.at = resolveAnnotationAnchor(point, anchor, &room, nullptr, ok);
    };
    if (first) {
        if (!both) onWallLine(*first, 9);
        points.insert(points.begin(), *first);
    }
    if (last) {
        if (!both) onWallLine(*last, 10);
        points.push_back(*last);
    }
    return both;
}

// How far past a wall's outer face its chain reaches on a plan: the 10 mm offset, the value over
// the line and a leader's shelf, at the usual scales of a room plan.
constexpr double kChainReach = 400.0;

// Whether the outside of contour wall `wall` is a narrow body the room closes around, as a column
// standing at a wall: looking out from the wall's middle, another wall of the room faces it back
// nearer than two chains reach (each past its thickness). `contour` is counter-clockwise, so the
// outside is right of every wall's direction.
bool facesItsTwinAcrossABody(const Room& room, const geom::Polygon& contour, int wall)
{
    const int n = static_cast<int>(contour.size());
    const WallFrame frame = contourWallFrame(contour, wall);
    if (frame.length < 1e-9) return false;
    // The contour's own direction, from point i, and the outward normal: the wall frame turned round.
    const Vec2 t = frame.along * -1.0;
    const Vec2 out = frame.inward * -1.0;
    const Vec2 middle = (contour[wall] + frame.origin) * 0.5;
    const double limit = 2.0 * (room.wallThicknessAt(wall) + kChainReach);
    for (int j = 0; j < n; ++j) {
        if (j == wall) continue;
        const Vec2 p = contour[j];
        const Vec2 q = contour[(j + 1) % n];
        const Vec2 u = q - p;
        if (geom::dot(u, t) > -0.99 * geom::length(u)) continue;  // not running back along the wall
        // The ray middle + out·s meets the segment p + u·r where the crossing products vanish.
        const double den = out.x * u.y - out.y * u.x;
        if (std::fabs(den) < 1e-12) continue;
        const Vec2 w = p - middle;
        const double s = (w.x * u.y - w.y * u.x) / den;
        const double r = (w.x * out.y - w.y * out.x) / den;
        if (s > 1e-6 && s <= limit && r >= -1e-9 && r <= 1.0 + 1e-9) return true;
    }
    return false;
}

// A face of such a body: a wall facing its twin across it, or the front between two of them.
bool standsOnABody(const Room& room, const geom::Polygon& contour, int wall)
{
    const int n = static_cast<int>(contour.size());
    if (n < 4) return false;
    if (facesItsTwinAcrossABody(room, contour, wall)) return true;
    return facesItsTwinAcrossABody(room, contour, (wall + n - 1) % n) &&
           facesItsTwinAcrossABody(room, contour, (wall + 1) % n);
}

}  // namespace

void planAutoDimensions(const Room& room, const std::string& view, const AutoDimContext& context,
                        std::vector<Annotation>& out)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    if (n < 3) return;
    const AutoDimOptions& options = context.options;
    const geom::Polygon outline = roomWallSegments(room);
    const bool wallMode = options.planWalls && static_cast<int>(outline.size()) == n;
    if (options.planOverall) {
        if (wallMode)
            outlineOverallDimensions(out, view, "plan:overall:", outline, geom::bounds(outline), 18.0, true, 8);
        else
            outlineOverallDimensions(out, view, "plan:clear:", contour, geom::bounds(outline),
                                     options.planOpenings ? 18.0 : 10.0, true, 0);
    }
    const std::vector<WallRun> runs = wallRuns(room);
    for (int i = 0; i < n; ++i) {
        const WallRun* run = findWallRun(runs, i);
        if (!run)
            planWallChain(room, view, options, wallMode, i, n, out);
        else if (run->first == i)
            planRunChain(room, view, options, wallMode, *run, out);
    }
    if (options.planMarks && context.catalog) autoMarks(room, view, context, contour, out);
}

void planWallChain(const Room& room, const std::string& view, const AutoDimOptions& options, bool wallMode,
                   int wall, int n, std::vector<Annotation>& out)
{
    const WallFrame axis = wallElevationAxis(room, wall);
    if (!axis.valid || n <= 0) return;
    const std::vector<const Opening*> openings = openingsAlong(room, wall, axis.length);
    const bool openingMode = options.planOpenings && !openings.empty();
    if (!openingMode && !wallMode) return;

    const int e = (wall + 1) % n;
    const std::string key = (openingMode ? "plan:openings:" : "plan:chain:") + integerText(wall);
    // A face of a column has no room outside it for a chain, the body behind it being narrower than
    // the chains of its faces: the chain stands in the room, 10 mm in front of the face, and measures
    // the face from corner to corner (the wall behind the column has its own chain).
    if (const geom::Polygon ccw = geom::ccw(room.contour);
        static_cast<int>(ccw.size()) == n && standsOnABody(room, ccw, wall)) {
        std::vector<AnnotationPoint> points;
        appendInnerPoints(points, e, openingMode ? openings : std::vector<const Opening*>{}, wall);
        out.push_back(
            makeAutoAnnotation(AnnotationKind::Chain, view, key, DimOrient::Aligned, -10.0, std::move(points), 0.0));
        return;
    }
    std::vector<AnnotationPoint> points;
    appendInnerPoints(points, e, openingMode ? openings : std::vector<const Opening*>{}, wall);
    // Along the outer faces the chain's line already stands outside the wall.
    const bool outerFaces =
        wallMode && addOuterCorners(room, view, geom::ccw(room.contour), e, wall, axis.along, points);
    const double offsetModel = outerFaces ? 0.0 : room.wallThicknessAt(wall);
    out.push_back(makeAutoAnnotation(AnnotationKind::Chain, view, key, DimOrient::Aligned, 10.0, std::move(points),
                                     offsetModel));
}

void planRunChain(const Room& room, const std::string& view, const AutoDimOptions& options, bool wallMode,
                  const WallRun& run, std::vector<Annotation>& out)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    const int left = (run.first + 1) % n;
    const int right = run.segments.back();
    const Vec2 chord = contour[right] - contour[left];
    const double chordLength = geom::length(chord);
    if (chordLength < 1e-9) return;
    const Vec2 d = chord * (1.0 / chordLength);
    const std::vector<const Opening*> openings = openingsAlong(room, run.first, run.length);
    const bool openingMode = options.planOpenings && !openings.empty();
    if (!openingMode && !wallMode) return;

    std::vector<AnnotationPoint> points;
    appendInnerPoints(points, left, openingMode ? openings : std::vector<const Opening*>{}, right);
    const bool outerFaces = wallMode && addOuterCorners(room, view, contour, left, right, d, points);
    // The chain's line passes through the outer corner where it runs along the outer faces, else
    // along the chord.
    const Vec2 start = outerFaces ? points.front().at : contour[left];

    // The chain's line runs parallel to the chord, clear of the wall's outer face where it bulges
    // outwards furthest (left of the direction is outside the room).
    const Vec2 outside{-d.y, d.x};
    const geom::Polygon outline = roomWallSegments(room);
    const bool faces = outline.size() == contour.size();
    double offsetModel = outerFaces ? 0.0 : room.wallThicknessAt(run.first);
    for (const int segment : run.segments)
        for (const int k : {segment, (segment + 1) % n}) {
            const Vec2 face = faces ? outline[k] : contour[k] + outside * room.wallThicknessAt(segment);
            offsetModel = std::max(offsetModel, geom::dot(face - start, outside));
        }
    const std::string key = (openingMode ? "plan:openings:" : "plan:chain:") + integerText(run.first);
    out.push_back(makeAutoAnnotation(AnnotationKind::Chain, view, key, DimOrient::Aligned, 10.0, std::move(points),
                                     offsetModel));
}

std::optional<AnnotationPoint> outerCornerPoint(const geom::Polygon& contour, const geom::Polygon& outline, int k,
                                                Vec2 direction)
{
    if (contour.size() != outline.size() || k < 0 || k >= static_cast<int>(contour.size())) return std::nullopt;
    if (geom::dot(outline[k] - contour[k], direction) > -1e-6) return std::nullopt;
    AnnotationPoint point = cornerRef(k, 8);
    point.at = outline[k];
    return point;
}

void outlineOverallDimensions(std::vector<Annotation>& out, const std::string& view, const std::string& keyPrefix,
                              const geom::Polygon& polygon, const geom::Box& box, double offset, bool corners,
                              int part)
{
    if (polygon.size() < 3) return;
    const int left = pickVertex(polygon, [](Vec2 a, Vec2 b) { return beats(a.x, b.x, a.y, b.y); });
    const int right = pickVertex(polygon, [](Vec2 a, Vec2 b) { return beats(-a.x, -b.x, a.y, b.y); });
    const int top = pickVertex(polygon, [](Vec2 a, Vec2 b) { return beats(-a.y, -b.y, a.x, b.x); });
    const int bottom = pickVertex(polygon, [](Vec2 a, Vec2 b) { return beats(a.y, b.y, a.x, b.x); });
    const auto point = [&](int k) { return corners ? cornerRef(k, part) : freeAnchorRef(polygon[k]); };
    out.push_back(makeAutoAnnotation(AnnotationKind::Linear, view, keyPrefix + "w", DimOrient::Horizontal, -offset,
                                     {point(left), point(right)}, box.minY - polygon[left].y));
    out.push_back(makeAutoAnnotation(AnnotationKind::Linear, view, keyPrefix + "h", DimOrient::Vertical, -offset,
                                     {point(top), point(bottom)}, box.minX - polygon[top].x));
}

}  // namespace qor::model
