/*
 * Turns site measurements of a room into corner points and back again. The plain walk adds up wall
 * vectors from the origin and reports by how much the end and the angle sum miss. The diagonal
 * variant starts from that walk's first two corners and replaces angles with triangles where a
 * diagonal is given, falling back on the walk's result when a triangle cannot exist. The closing
 * repair and the reverse conversion use the same turn rule, 180 minus the interior angle, so their
 * walls can be fed to the walk again.
 */
#include "room/survey.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/length_format.h"
#include "base/translation.h"
#include "geom/polygon.h"

namespace qor::model {
namespace {

using geom::Vec2;

constexpr double kGapTolerance = 1.0;     // mm between the end of the walk and its start
constexpr double kAngleTolerance = 0.5;   // degrees of the angle sum

constexpr const char* kClockwiseText =
    "Стены обходятся по часовой стрелке — углы, видимо, внешние (270° вместо 90°)";

Vec2 headingDirection(double degrees)
{
    return {std::cos(degrees * geom::kDegree), std::sin(degrees * geom::kDegree)};
}

// NaN and infinite lengths are refused with zero ones: they would spread into every later corner.
bool usableLength(const SurveyWall& wall) { return std::isfinite(wall.length) && wall.length > 0; }

// The gap, angle sum and orientation complaints in their fixed order, joined into one text.
std::string closingMessage(const SurveyResult& r, double angleSum, double expectedSum)
{
    std::string text;
    if (r.gap > kGapTolerance)
        text = trArgs("Контур не замкнулся: конец последней стены не дошёл до начала первой на %1 мм "
                      "(по ширине %2, по глубине %3)",
                      formatMm(r.gap), formatMm(r.gapX), formatMm(r.gapY));
    if (std::fabs(r.angleError) > kAngleTolerance) {
        if (!text.empty()) text += "; ";
        text += trArgs("сумма углов %1° вместо %2°", formatTenths(angleSum), formatTenths(expectedSum));
    }
    // Tested before the clockwise remark is added, so a contour whose only trouble is its
    // direction gets no advice to close it by the last wall.
    if (!text.empty()) text += tr(". Проверьте замер или нажмите «Замкнуть по последней стене»");
    if (geom::signedArea(r.points) < 0) {
        if (!text.empty()) text += ". ";
        text += tr(kClockwiseText);
    }
    return text;
}

}  // namespace

// Both atan2 arguments scale with the two lengths, so unnormalised edges will do. The result lies
// within -180 to 180, which keeps 180 minus it a valid interior angle from 0 to 360.
double turnAngle(Vec2 a, Vec2 b) { return std::atan2(geom::cross(a, b), geom::dot(a, b)) / geom::kDegree; }

SurveyResult contourFromSurvey(const std::vector<SurveyWall>& walls)
{
    SurveyResult result;
    const int n = static_cast<int>(walls.size());
    if (n < 3) {
        result.message = tr("Нужно не меньше трёх стен");
        return result;
    }
    // Walk the walls, keeping the end of every wall but the last as a corner.
    result.points.push_back({0.0, 0.0});
    Vec2 p;
    double heading = 0.0;
    double angleSum = 0.0;
    for (int k = 0; k < n; ++k) {
        if (!usableLength(walls[k])) {
            result.message = trArgs("Стена %1: длина должна быть больше нуля", k + 1);
            // The corners walked so far stay in the result, which remains not closed.
            return result;
        }
        p = p + walls[k].length * headingDirection(heading);
        // The end of the last wall should fall on corner 1, so it is not stored as a corner; p
        // keeps it for the gap.
        if (k + 1 == n) break;
        result.points.push_back(p);
        // An angle of 90 turns the walk 90° left, 270 turns it 90° right.
        heading += 180.0 - walls[k].angle;
        angleSum += walls[k].angle;
    }
    // The loop breaks before adding this angle, which steers no wall and counts only in the sum.
    angleSum += walls.back().angle;

    // Measure how far the walk misses its start.
    const double expectedSum = (n - 2) * 180.0;
    result.gapX = p.x;
    result.gapY = p.y;
    result.gap = length(p);
    result.angleError = angleSum - expectedSum;
    result.closed = result.gap <= kGapTolerance && std::fabs(result.angleError) <= kAngleTolerance;
    result.message = closingMessage(result, angleSum, expectedSum);
    if (geom::signedArea(result.points) < 0) result.closed = false;
    return result;
}

std::vector<SurveyWall> closeByLastWall(std::vector<SurveyWall> walls)
{
    const std::size_t n = walls.size();
    if (n < 3) return walls;
    Vec2 p;
    Vec2 direction;
    double heading = 0.0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        direction = headingDirection(heading);
        p = p + walls[k].length * direction;
        heading += 180.0 - walls[k].angle;
    }
    const double distance = length(p);
    // The walk already ends at its start, so there is no closing direction to normalise.
    if (distance < 1e-9) return walls;
    const Vec2 closing = p * (-1.0 / distance);
    walls[n - 1].length = distance;
    // With walls of 4000, 3000 and 3900 at right angles the walk ends at (100, 3000): the last
    // wall becomes about 3001.7 long, this angle about 91.9° and the last one about 88.1°.
    walls[n - 2].angle = 180.0 - turnAngle(direction, closing);
    walls[n - 1].angle = 180.0 - turnAngle(closing, {1.0, 0.0});
    return walls;
}

SurveyResult contourFromDiagonals(const std::vector<SurveyWall>& walls,
                                  const std::vector<double>& diagonals)
{
    SurveyResult plain = contourFromSurvey(walls);
    const int n = static_cast<int>(walls.size());
    // A bad last wall stops the walk only after all n corners exist, so the lengths are checked here.
    if (n < 3 || !std::all_of(walls.begin(), walls.end(), usableLength)) return plain;

    // Place corners 3 ... n (1-based) from corner 1 and the previous corner; pts[c - 1] is corner c.
    geom::Polygon pts = {plain.points[0], plain.points[1]};
    for (int i = 2; i <= n - 1; ++i) {
        const Vec2 previous = pts[i - 2];
        const Vec2 corner = pts[i - 1];
        const Vec2 segment = corner - previous;
        // The heading is taken from the corners as placed, because a diagonal may have swung the
        // previous wall away from its measured direction.
        const double g = std::atan2(segment.y, segment.x) / geom::kDegree + 180.0 - walls[i - 2].angle;
        const double wallLength = walls[i - 1].length;
        const Vec2 candidate = corner + wallLength * headingDirection(g);
        const bool last = i == n - 1;
        const std::size_t d = static_cast<std::size_t>(i - 2);
        // The last corner uses the last wall as its diagonal, since that wall leads back to corner
        // 1. Four walls thus need one diagonal, to corner 3.
        const double r = last ? walls[n - 1].length : (d < diagonals.size() ? diagonals[d] : 0.0);
        // Without a usable diagonal the measured angle alone places the corner; the negated test
        // catches NaN too.
        if (!(r > 0)) {
            pts.push_back(candidate);
            continue;
        }
        Vec2 apex;
        if (!triangleApex(pts[0], corner, r, wallLength, candidate, apex)) {
            plain.closed = false;
            plain.message = last ? tr("Последняя стена не сходится с остальными замерами: проверьте "
                                      "длины и диагонали")
                                 : trArgs("Диагональ к углу %1 (%2 мм) не складывается со стеной %3 — "
                                          "треугольник невозможен, проверьте замер",
                                          i + 1, formatMm(r), i);
            return plain;
        }
        pts.push_back(apex);
    }

    // The last corner is fixed by both its walls, so the contour closes by construction.
    SurveyResult result;
    result.points = std::move(pts);
    double angleSum = 0.0;
    // Angles are measured on the placed corners, as the diagonals may have overruled the typed
    // ones.
    for (const SurveyWall& w : surveyFromContour(result.points)) angleSum += w.angle;
    result.angleError = angleSum - (n - 2) * 180.0;
    result.closed = geom::signedArea(result.points) > 0;
    if (!result.closed) result.message = tr(kClockwiseText);
    return result;
}

std::vector<SurveyWall> surveyFromContour(const geom::Polygon& points)
{
    const std::size_t m = points.size();
    std::vector<SurveyWall> walls(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Vec2 edge = points[(i + 1) % m] - points[i];
        const Vec2 next = points[(i + 2) % m] - points[(i + 1) % m];
        walls[i].length = length(edge);
        walls[i].angle = 180.0 - turnAngle(edge, next);
    }
    return walls;
}

bool triangleApex(Vec2 a, Vec2 b, double rA, double rB, Vec2 r, Vec2& x)
{
    const Vec2 base = b - a;
    const double e = length(base);
    // Refuses coinciding centres, circles too far apart and one circle inside the other; x is then
    // left untouched.
    if (e < 1e-9 || e - 1e-6 > rA + rB || std::fabs(rA - rB) > e + 1e-6) return false;
    // Distance from a along the base to the foot of the apex: a base of 4000 with rA 5000 and rB
    // 3000 gives t = 4000 and h = 3000.
    const double t = (rA * rA - rB * rB + e * e) / (2.0 * e);
    // The slack above admits flat triangles whose rounding could make this difference negative,
    // hence the clamp before the root.
    const double h = std::sqrt(std::max(rA * rA - t * t, 0.0));
    const Vec2 u = base * (1.0 / e);
    const Vec2 normal = {-u.y, u.x};
    // The normal points left of a->b, so the sign follows the side of r; a point exactly on the
    // line counts as left.
    const double side = geom::cross(base, r - a) >= 0 ? 1.0 : -1.0;
    x = a + t * u + side * h * normal;
    return true;
}

}  // namespace qor::model
