#pragma once
// Where the drawing cursor lands: the contour-closing point, object snaps, crossings of tracking
// lines (ortho or polar from the previous point, extensions of edges, horizontal and vertical lines
// through tracked points) with each other and with edges, the perpendicular, the nearest point and
// the grid, in that order; the bounded list of tracked points and the caption shown by the cursor.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/interact/snap_kinds.h"

namespace qor::desktop {

/// One cursor snap question of the plan or elevation view.
struct SnapQuery {
    geom::Vec2 cursor;
    std::optional<geom::Vec2> from;  ///< the previous point drawn, or where a move started
    std::vector<geom::Vec2> tracked;  ///< points that horizontal and vertical tracking lines pass through
    std::optional<geom::Vec2> closeTarget;  ///< the first point of a contour being drawn
    double radius = 0.0;  ///< mm
    /// A point the grid's lines pass through: the first corner of a rectangle being drawn, so that a
    /// drag snapped to the grid gives a size on the grid step; unset, the lines pass through 0, 0.
    std::optional<geom::Vec2> gridOrigin;
};

/// One tracking line.
struct TrackLine {
    geom::Vec2 origin;
    geom::Vec2 dir;  ///< unit direction
    SnapType type = kSnapTracking;  ///< 9 extension, 12 polar, 13 ortho, 14 tracking
    std::string label;
    double offset = 0.0;  ///< distance of the cursor from the line
    bool ray = true;      ///< the line does not run back past its origin
    bool first = false;   ///< sorts before every other line (the ortho line)
};

/// The points the cursor snapped to lately, oldest first, at most `capacity` of them.
struct TrackedPoints {
    std::uint64_t capacity = 3;
    std::vector<geom::Vec2> points;
};

/// Where the cursor lands under the scene, the query and the switches.
SnapResult resolveSnap(const SnapScene& scene, const SnapQuery& query, const SnapSettings& settings);
/// The ortho or polar line, the extensions and the tracking lines near the cursor, sorted: the ortho
/// line first, then by the cursor's offset, ties in the order made.
std::vector<TrackLine> trackLines(const SnapScene& scene, const SnapQuery& query, const SnapSettings& settings,
                                  geom::Vec2 cursor, double radius);
/// The crossing of two of the first eight lines nearest to the cursor, within 1.5·r.
bool trackCrossing(const std::vector<TrackLine>& lines, geom::Vec2 cursor, double radius, SnapResult& result);
/// The crossing of the line with a nearby segment nearest to the cursor, within r.
bool trackObjectCrossing(const TrackLine& line, const std::vector<SnapSegment>& nearby, geom::Vec2 cursor,
                         double radius, SnapResult& result);
/// Adds the point unless one kept lies within 0.5 mm; the oldest goes when over capacity.
void acquireTrackPoint(TrackedPoints& tracked, geom::Vec2 point);
/// The caption by the cursor: the result's label, then the distance and angle from the previous point.
std::string trackingLabel(const SnapResult& result, const std::optional<geom::Vec2>& from);
/// Degrees as shown: whole with the degree sign, or one decimal with the language's separator.
std::string angleText(double degrees);
/// The word naming a line in a crossing caption: "продолжение", "полярное", "орто" or "трекинг".
std::string trackKindWord(SnapType type);

}  // namespace qor::desktop
