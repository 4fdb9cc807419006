/*
 * Joins neighbouring contour segments with the same arc text into runs, and numbers, measures and
 * locates walls through them. wallRuns builds the list and findWallRun looks a segment up in it;
 * functions given a room build the list afresh, so it fits the contour held at that moment. Wall
 * coordinates grow against the contour order: the left end of segment i, seen from inside, is
 * point i + 1. The hosting functions change wall index and position together, and a second call
 * changes nothing, as the wall is then its run's first segment.
 */
#include "room/wall_runs.h"

#include <algorithm>
#include <cmath>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "room/wall_map.h"

namespace qor::model {
namespace {

using geom::Vec2;

double chord(const geom::Polygon& contour, int segment)
{
    const int n = static_cast<int>(contour.size());
    const Vec2 d = contour[(segment + 1) % n] - contour[segment];
    return std::hypot(d.x, d.y);
}

// The run of j segments from c on, listed from its last segment in contour order back to c, which
// is left to right as seen from inside the room.
WallRun makeRun(const geom::Polygon& contour, int c, int j)
{
    const int n = static_cast<int>(contour.size());
    WallRun run;
    for (int k = j - 1; k >= 0; --k) {
        const int segment = (c + k) % n;
        run.segments.push_back(segment);
        // Stored before the length grows, so it measures to the segment's left end. With n = 10, c
        // = 8, j = 3 and chords of 100 mm the segments are 0, 9, 8, the offsets 0, 100, 200 and
        // the length 300.
        run.offsets.push_back(run.length);
        run.length += chord(contour, segment);
    }
    run.first = run.segments.front();
    return run;
}

// A later segment of a curved wall becomes the curve's first, and the offset gets the distance of the
// segment's left end along the curve; false for any other wall.
bool curveStart(const std::vector<WallRun>& runs, int& wall, double& offset)
{
    const WallRun* run = findWallRun(runs, wall);
    if (!run || run->first == wall) return false;
    const auto at = std::find(run->segments.begin(), run->segments.end(), wall) - run->segments.begin();
    offset = run->offsets[static_cast<std::size_t>(at)];
    wall = run->first;
    return true;
}

}  // namespace

std::vector<WallRun> wallRuns(const Room& room) { return wallRuns(room.contour, room.wallSources); }

std::vector<WallRun> wallRuns(const geom::Polygon& contour, const std::vector<WallSource>& sources)
{
    const int n = static_cast<int>(contour.size());
    // Runs are listed left to right only for a counter-clockwise contour, so a clockwise one gives
    // none; the negated test also turns away a NaN area.
    if (n < 3 || static_cast<int>(sources.size()) != n || !(geom::signedArea(contour) > 0.0)) return {};
    // Accepts -1, which the search below asks for at s = 0: with n = 8, -1 % 8 is -1, and adding 8
    // gives 7, the last segment.
    const auto arcOf = [&](int i) -> const std::string& { return sources[(i % n + n) % n].arc; };

    // Start where the arc text changes, so that no run is cut in two by the wrap at index 0. A room
    // whose every segment carries one text has no such place and no runs.
    int start = -1;
    for (int s = 0; s < n && start < 0; ++s)
        if (arcOf(s) != arcOf(s - 1)) start = s;
    if (start < 0) return {};

    std::vector<WallRun> runs;
    for (int consumed = 0, c = start; consumed < n;) {
        int j = 1;
        // Segments without an arc text are stepped over singly; without this test two straight
        // neighbours would compare equal and become a curve.
        if (!arcOf(c).empty())
            while (consumed + j < n && arcOf(c + j) == arcOf(c)) ++j;
        if (j >= 2) runs.push_back(makeRun(contour, c, j));
        c = (c + j) % n;
        consumed += j;
    }
    return runs;
}

// The pointer leads into `runs`, so that vector must outlive it unchanged.
const WallRun* findWallRun(const std::vector<WallRun>& runs, int segment)
{
    for (const WallRun& run : runs)
        if (std::find(run.segments.begin(), run.segments.end(), segment) != run.segments.end()) return &run;
    return nullptr;
}

int Room::wallNumber(int segment) const
{
    const std::vector<WallRun> runs = wallRuns(*this);
    if (runs.empty()) return segment + 1;
    const auto keyOf = [&](int i) {
        const WallRun* run = findWallRun(runs, i);
        return run ? run->first : i;
    };
    // Each wall counts where its lowest segment index lies.
    const int key = keyOf(segment);
    std::vector<bool> seen(contour.size(), false);
    int count = 0;
    // With six segments and a run of 2 and 3 whose first is 3, the keys are 0, 1, 3, 3, 4, 5:
    // segment 4 gets number 4, and both curve segments get 3.
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        const int k = keyOf(i);
        if (seen[k]) continue;
        seen[k] = true;
        ++count;
        if (k == key) return count;
    }
    return segment + 1;
}

int Room::wallRunStart(int segment) const
{
    const std::vector<WallRun> runs = wallRuns(*this);
    const WallRun* run = findWallRun(runs, segment);
    return run ? run->first : segment;
}

double Room::runLength(int segment) const
{
    if (segment < 0 || segment >= static_cast<int>(contour.size())) return 0.0;
    const std::vector<WallRun> runs = wallRuns(*this);
    const WallRun* run = findWallRun(runs, segment);
    if (run && run->first == segment) return run->length;
    return chord(geom::ccw(contour), segment);
}

void hostOnCurveStarts(Room& room)
{
    const std::vector<WallRun> runs = wallRuns(room);
    const auto rehost = [&runs](int& wall, double& x) {
        double offset = 0.0;
        // An opening at x = 30 on a segment with offset 200 moves to x = 230 on the run's first
        // segment.
        if (curveStart(runs, wall, offset)) x += offset;
    };
    for (Opening& o : room.openings)
        if (o.planOpening.empty()) rehost(o.wall, o.x);
    for (Niche& n : room.niches)
        if (n.solid.empty()) rehost(n.wall, n.x);
    for (WallItem& item : room.wallItems) rehost(item.wall, item.rect[0]);
}

void hostAnnotationsOnCurveStarts(std::vector<Annotation>& annotations, const Room& room)
{
    const std::vector<WallRun> runs = wallRuns(room);
    if (runs.empty()) return;
    for (Annotation& a : annotations) {
        const AnchorRef view = parseAnchorRef(a.view);
        if (view.roomId != room.id) continue;
        int wall = view.wall;
        std::string prefix;
        // A shower wall's key leaves a prefix before "wall:" and is passed over; a Wall view
        // already has its index from the reference.
        if (view.kind == AnchorKind::Surface && !(parseWallKey(view.surfaceKey, prefix, wall) && prefix.empty())) continue;
        if (view.kind != AnchorKind::Wall && view.kind != AnchorKind::Surface) continue;
        double offset = 0.0;
        if (!curveStart(runs, wall, offset)) continue;
        a.view = view.kind == AnchorKind::Wall ? wallAnchorRef(room.id, wall) : surfaceAnchorRef(room.id, wallKey(wall));
        for (AnnotationPoint& p : a.points) p.at.x += offset;
    }
}

WallPoint segmentPoint(const geom::Polygon& contour, int segment, double distance)
{
    const int n = static_cast<int>(contour.size());
    if (segment < 0 || segment >= n) return {};
    const double len = chord(contour, segment);
    if (!(len > 0.0)) return {};
    const Vec2 leftEnd = contour[(segment + 1) % n];
    const Vec2 along = (contour[segment] - leftEnd) * (1.0 / len);
    // On segment 0 from (0, 0) to (10, 0) the left end is (10, 0), along is (-1, 0) and the normal
    // (0, 1), into a counter-clockwise room; distance 3 gives (7, 0).
    return {true, leftEnd + along * distance, along, {along.y, -along.x}};
}

WallPoint wallPointAt(const Room& room, int wall, double x)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    if (wall < 0 || wall >= static_cast<int>(contour.size())) return {};
    const std::vector<WallRun> runs = wallRuns(room);
    const WallRun* run = findWallRun(runs, wall);
    if (!run) return segmentPoint(contour, wall, x);
    // The last segment starting at or before x; before the run the first, beyond it the last.
    std::size_t i = 0;
    while (i + 1 < run->offsets.size() && run->offsets[i + 1] <= x) ++i;
    // With offsets 0, 100, 200, x = 150 lies 50 along the second segment, and x = -20 lies 20
    // before the first, on its extended line.
    return segmentPoint(contour, run->segments[i], x - run->offsets[i]);
}

WallSpan wallSpan(const Room& room, int wall, double x, double width)
{
    const WallPoint p1 = wallPointAt(room, wall, x);
    const WallPoint p2 = wallPointAt(room, wall, x + width);
    if (!p1.valid || !p2.valid || !(width > 0.0)) return {};
    WallSpan span;
    span.start = p1.point;
    span.end = p2.point;
    const Vec2 d = span.end - span.start;
    span.length = std::hypot(d.x, d.y);
    if (span.length < 1e-9) return span;
    span.valid = true;
    span.direction = d * (1.0 / span.length);
    span.normal = {-span.direction.y, span.direction.x};
    // A quarter turn from a direction of (-1, 0) gives (0, -1), out of the room where the wall's
    // normal is (0, 1); the dot product of -1 flips it back.
    if (geom::dot(span.normal, p1.normal) < 0.0) span.normal = span.normal * -1.0;
    return span;
}

}  // namespace qor::model
