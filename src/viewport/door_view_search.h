#pragma once
// The working records and scoring steps of the door view's search, in plan millimetres.

#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "viewport/door_view.h"

namespace qor::model {
struct Room;
}

namespace qor::viewport::detail {

/// A point a good view should see, with its weight.
struct InterestPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double weight = 0.0;
};

/// The open leaf of an inward swing door, which hides what lies behind it.
struct Obstacle {
    geom::Vec2 a;
    geom::Vec2 b;
};

/// A standing spot with its unit view direction and score; primary spots stand relative to the door.
struct ViewCandidate {
    geom::Vec2 spot;
    geom::Vec2 dir;
    double score = 0.0;
    bool primary = false;
};

/// Points on the walls every 250 mm at heights every 500 mm and, for a finished floor, a floor grid.
std::vector<InterestPoint> viewInterestPoints(const model::Room& room);
/// The leaves of the room's inward swing doors opened at right angles into the room.
std::vector<Obstacle> doorLeafSegments(const model::Room& room);
/// Spots 420 mm into each corner along its bisector, looking at the mean of the contour points.
std::vector<std::pair<geom::Vec2, geom::Vec2>> cornerViewCandidates(const geom::Polygon& contour);
/// Inside the contour, 250 mm or more from every wall and clear of solids at eye height.
bool standingSpotOk(const model::Room& room, geom::Vec2 p);
/// The summed weight of the points seen from the spot in direction d within the field of view.
double viewScore(const model::Room& room, const std::vector<InterestPoint>& points, geom::Vec2 spot, geom::Vec2 d,
                 double hfov, double aspect, const std::vector<Obstacle>& obstacles);

/// Every spot and direction tried for the room's first door that can be stood on, with its score;
/// a spot straight in from the door when none can; empty for a room without a usable door.
std::vector<ViewCandidate> doorViewCandidates(const model::Room& room);
/// The view of the best candidate, or of the best primary one when it scores at least 0.75 of the
/// best: eye at 1600 mm, looking at a point 1100 mm high across the room.
DoorView pickDoorView(const std::vector<ViewCandidate>& candidates, const geom::Polygon& contour, double hfov,
                      geom::Vec2 origin);

}  // namespace qor::viewport::detail
