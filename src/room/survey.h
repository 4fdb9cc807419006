#pragma once
// Rooms measured on site: a walk of wall lengths with the angle at the end of each wall, optionally
// fixed by diagonals from the first corner, turned into a floor contour with a report of how well it
// closes; the repair that recomputes the last wall, and the reverse conversion.

#include <string>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {

/// One measured wall in walking order.
struct SurveyWall {
    double length = 0.0;  ///< mm, must be > 0
    double angle = 90.0;  ///< interior angle at the wall's end, degrees: 90 ordinary, 270 jutting in
};

/// The contour of a survey and how well it closes.
struct SurveyResult {
    geom::Polygon points;  ///< corner 1 at (0,0), then one point per further corner
    double gapX = 0.0;     ///< end of the last wall minus the start of the first, mm
    double gapY = 0.0;
    double gap = 0.0;         ///< length of (gapX, gapY)
    double angleError = 0.0;  ///< sum of the angles minus (n - 2) * 180, degrees
    bool closed = false;      ///< closes within the tolerances and runs counter-clockwise
    std::string message;      ///< empty, or the explanation for the user
};

/// Walks the walls from (0,0) along +x, turning left by 180 - angle after each wall.
SurveyResult contourFromSurvey(const std::vector<SurveyWall>& walls);
/// The walk with corner k + 3 fixed at diagonals[k] from corner 1 and the last corner by both walls.
SurveyResult contourFromDiagonals(const std::vector<SurveyWall>& walls,
                                  const std::vector<double>& diagonals);
/// The walls with the last wall's length and the angles at both its ends recomputed to close.
std::vector<SurveyWall> closeByLastWall(std::vector<SurveyWall> walls);
/// Per point i the length of edge i and the interior angle at point i + 1, without reorienting.
std::vector<SurveyWall> surveyFromContour(const geom::Polygon& points);
/// Signed angle from direction a to direction b in degrees, counter-clockwise positive.
double turnAngle(geom::Vec2 a, geom::Vec2 b);
/// Sets x to the point at rA from a and rB from b on the side of a->b where r lies; false when none.
bool triangleApex(geom::Vec2 a, geom::Vec2 b, double rA, double rB, geom::Vec2 r, geom::Vec2& x);

}  // namespace qor::model
