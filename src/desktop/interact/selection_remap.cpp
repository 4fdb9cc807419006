// Wall-bound selections carried over wall edits, and room walls found from plan wall clicks.
#include "base/ids.h"
#include "desktop/interact/selection_helpers.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/wall_map.h"

namespace qor::desktop {

namespace {

// Carries a wall-bound selection over an edit of its room by matching the walls of the old contour
// to those of the new one, and finds the room wall nearest to a plan point. Both halves number
// walls along the counter-clockwise contour, so an index stored by planWallSelection can later go
// through remapSelection. The constants are the values of Selection::kind that these functions
// tell apart.
constexpr std::uint32_t kRoomKind = 1;
constexpr std::uint32_t kFaceKind = 2;
constexpr std::uint32_t kRoomWallKind = 3;
constexpr std::uint32_t kPlanWallKind = 8;

// A plan wall selection counts only while it also carries a room wall index, and a face only when
// its key yields a wall number; other selections pass through remapSelection unchanged.
bool isWallBound(const Selection& s)
{
    return s.kind == kRoomWallKind || (s.kind == kPlanWallKind && s.index >= 0) ||
           (s.kind == kFaceKind && wallIndexOfKey(s.surface) >= 0);
}

}  // namespace

bool sameContour(const geom::Polygon& a, const geom::Polygon& b)
{
    if (a.size() != b.size()) return false;
    // Corners are compared index by index, so the same outline starting at another corner counts
    // as changed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (geom::distance(a[i], b[i]) > 1e-6) return false;
    return true;
}

std::vector<model::WallSource> wallSourcesOf(const model::Room& room, int wallCount)
{
    // Sources are stored per wall of the contour as drawn. Once geom::ccw has turned a clockwise
    // contour round, they would name the wrong walls, so none are given.
    if (static_cast<int>(room.wallSources.size()) != wallCount || geom::signedArea(room.contour) <= 0.0) return {};
    return room.wallSources;
}

Selection remapSelection(const Selection& selection, const model::Room& before, const model::Room& after)
{
    if (selection.roomId != before.id || before.id != after.id || !isWallBound(selection)) return selection;
    const geom::Polygon oldContour = geom::ccw(before.contour);
    const geom::Polygon newContour = geom::ccw(after.contour);
    if (sameContour(oldContour, newContour)) return selection;
    const model::WallMap map =
        model::mapWalls(oldContour, wallSourcesOf(before, static_cast<int>(oldContour.size())), newContour,
                        wallSourcesOf(after, static_cast<int>(newContour.size())));
    // A face holds its wall number inside the surface key, the other kinds hold it in index; the
    // result is written back to the same place.
    const int oldWall = selection.kind == kFaceKind ? wallIndexOfKey(selection.surface) : selection.index;
    const model::WallPiece* best = map.mainPiece(oldWall);
    Selection out = selection;
    if (best && best->newWall >= 0) {
        if (selection.kind == kFaceKind)
            out.surface = model::wallKey(best->newWall);
        else
            out.index = best->newWall;
        return out;
    }
    // The plan wall itself is still selected, so only its link to a room wall is dropped. Faces
    // and room walls have nothing left to point at and fall back to the whole room.
    if (selection.kind == kPlanWallKind) {
        out.roomId.clear();
        out.index = -1;
        return out;
    }
    return {kRoomKind, after.id, {}, {}, -1};
}

WallHit nearestRoomWall(const model::Project& project, geom::Vec2 point, const std::string& planWallId, double limit)
{
    WallHit hit;
    for (const model::Room& room : project.rooms) {
        const geom::Polygon contour = geom::ccw(room.contour);
        const int n = static_cast<int>(contour.size());
        if (n < 3) continue;
        // The same test as in wallSourcesOf: without matching sources a room cannot be searched by
        // plan wall, but it still takes part when planWallId is empty.
        const bool sourcesOk =
            static_cast<int>(room.wallSources.size()) == n && geom::signedArea(room.contour) > 0.0;
        for (int c = 0; c < n; ++c) {
            if (!planWallId.empty() && (!sourcesOk || room.wallSources[c].wall != planWallId)) continue;
            // Wall c runs from corner c to the next; in a room of four corners, wall 3 closes the
            // contour from corner 3 to corner 0.
            const double x = geom::segmentDistance(point, contour[c], contour[(c + 1) % n]);
            // The 1e-9 margin keeps the wall found first when two are equally far, so the order of
            // rooms and walls decides.
            if (x <= limit && x < hit.distance - 1e-9) hit = {room.id, c, x};
        }
    }
    return hit;
}

Selection planWallSelection(const model::Project& project, const std::string& planWallId, geom::Vec2 point)
{
    Selection selection{kPlanWallKind, {}, {}, planWallId, -1};
    const WallHit hit = nearestRoomWall(project, point, planWallId, 1e9);
    if (hit.wall >= 0) {
        selection.roomId = hit.roomId;
        selection.index = hit.wall;
    }
    return selection;
}

}  // namespace qor::desktop
