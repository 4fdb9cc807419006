/*
 * Checks how a room measured wall by wall becomes a contour. contourFromSurvey walks the walls
 * from (0, 0) along +X and reports how far the end misses the start and how far the angle sum is
 * off. closeByLastWall instead recomputes the last wall so that the walk closes, and
 * contourFromDiagonals places corners by distances where it can. The remaining cases cover the way
 * back from contour to walls, the triangle and turn helpers, and number formatting. Messages are
 * compared as whole Russian texts, so a change of wording or punctuation shows up here.
 */
#include "room/survey.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "base/length_format.h"
#include "scoped_language.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// Begins with a full stop because it is appended directly to the last problem reported.
const std::string kHint = ". Проверьте замер или нажмите «Замкнуть по последней стене»";
const std::string kClockwise = "Стены обходятся по часовой стрелке — углы, видимо, внешние (270° вместо 90°)";

std::vector<SurveyWall> rectangle(double lastLength = 3000, double lastAngle = 90)
{
    // A wall is its length and the interior angle at its end, so the last angle belongs to the
    // starting corner.
    return {{4000, 90}, {3000, 90}, {4000, 90}, {lastLength, lastAngle}};
}

void surveyExpectPoints(const qor::geom::Polygon& actual, const qor::geom::Polygon& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6) << "point " << i;
    }
}

// The start is not repeated at the end; the closing edge is implied.
const qor::geom::Polygon kRectanglePoints = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};

}  // namespace

TEST(SurveyWalk, RectangleCloses)
{
    const SurveyResult r = contourFromSurvey(rectangle());
    surveyExpectPoints(r.points, kRectanglePoints);
    EXPECT_NEAR(r.gap, 0, 1e-9);
    EXPECT_NEAR(r.angleError, 0, 1e-12);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.message, "");
}

TEST(SurveyWalk, GapIsReportedWithHint)
{
    // The last wall goes down from (0, 3000) and overshoots the start by 10, ending at (0, −10).
    // The gap keeps its sign in gapY, while the message shows it without one.
    const SurveyResult r = contourFromSurvey(rectangle(3010));
    EXPECT_NEAR(r.gap, 10, 1e-9);
    EXPECT_NEAR(r.gapX, 0, 1e-9);
    EXPECT_NEAR(r.gapY, -10, 1e-9);
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.message, "Контур не замкнулся: конец последней стены не дошёл до начала первой на 10 мм "
                         "(по ширине 0, по глубине 10)" + kHint);
}

TEST(SurveyWalk, AngleSumIsReportedWithTenths)
{
    // The last angle turns the walk only after the final wall, so the end still meets the start
    // and the angle sum alone is wrong: 3 · 90 + 89 = 359.
    const SurveyResult r = contourFromSurvey(rectangle(3000, 89));
    EXPECT_NEAR(r.angleError, -1, 1e-12);
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.message, "сумма углов 359,0° вместо 360,0°" + kHint);
}

TEST(SurveyWalk, GapAndAngleSumJoinWithSemicolon)
{
    const SurveyResult r = contourFromSurvey({{4000, 90}, {3000, 90}, {4000, 90}, {3010, 91}});
    EXPECT_EQ(r.message, "Контур не замкнулся: конец последней стены не дошёл до начала первой на 10 мм "
                         "(по ширине 0, по глубине 10); сумма углов 361,0° вместо 360,0°" + kHint);
}

TEST(SurveyWalk, ClockwiseWalkIsNeverClosed)
{
    // An angle of 270 turns right by 90, so the square closes below the X axis. The ends meet, but
    // 4 · 270 = 1080 is far from (4 − 2) · 180 = 360, and that alone keeps it open.
    const SurveyResult r = contourFromSurvey({{3000, 270}, {3000, 270}, {3000, 270}, {3000, 270}});
    surveyExpectPoints(r.points, {{0, 0}, {3000, 0}, {3000, -3000}, {0, -3000}});
    EXPECT_NEAR(r.gap, 0, 1e-9);
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.message, "сумма углов 1080,0° вместо 360,0°" + kHint + ". " + kClockwise);
}

TEST(SurveyWalk, BadInputStopsTheWalk)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<SurveyWall> walls;
        std::string message;
        std::size_t points;
    };
    // The points kept are the corners reached before the bad wall, including the one where it
    // starts: a failure at wall 3 leaves three. With fewer than three walls no walk begins.
    const Case cases[] = {
        {{{4000, 90}, {3000, 90}}, "Нужно не меньше трёх стен", 0},
        {{{4000, 90}, {3000, 90}, {0, 90}, {3000, 90}}, "Стена 3: длина должна быть больше нуля", 3},
        {{{-5, 90}, {3000, 90}, {4000, 90}}, "Стена 1: длина должна быть больше нуля", 1},
        // NaN is refused like zero instead of spreading into every later corner.
        {{{4000, 90}, {nan, 90}, {4000, 90}}, "Стена 2: длина должна быть больше нуля", 2},
    };
    for (const Case& c : cases) {
        const SurveyResult r = contourFromSurvey(c.walls);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.points.size(), c.points) << c.message;
        EXPECT_FALSE(r.closed);
    }
}

TEST(SurveyWalk, MessagesAreTranslated)
{
    // The key is the source text with its %1 placeholder, not the finished message; the wall
    // number is filled into the translation.
    const ScopedLanguage english("en", R"({"Стена %1: длина должна быть больше нуля": "Wall %1: length must be positive"})");
    EXPECT_EQ(contourFromSurvey({{1, 90}, {1, 90}, {0, 90}}).message, "Wall 3: length must be positive");
}

TEST(SurveyClose, LastWallIsRecomputed)
{
    // The first three walls end at (0, 3000), so the way back is 3000 long. It replaces the 3010
    // and also sets the two angles the last wall takes part in: at the end of wall 3 and at the
    // start.
    const std::vector<SurveyWall> walls = closeByLastWall(rectangle(3010, 80));
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_NEAR(walls[3].length, 3000, 1e-9);
    EXPECT_NEAR(walls[2].angle, 90, 1e-9);
    EXPECT_NEAR(walls[3].angle, 90, 1e-9);
    EXPECT_EQ(walls[0].length, 4000);
    EXPECT_EQ(walls[1].angle, 90);
    EXPECT_TRUE(contourFromSurvey(walls).closed);
}

TEST(SurveyClose, SkewedClosingWall)
{
    // Walls 1 and 2 end at (3000, 4000): the last wall runs back 5000 mm along (-0.6, -0.8).
    const auto walls = closeByLastWall({{3000, 90}, {4000, 90}, {1, 1}});
    EXPECT_NEAR(walls[2].length, 5000, 1e-9);
    // The interior angles of the 3-4-5 triangle at (3000, 4000) and at the start.
    EXPECT_NEAR(walls[1].angle, std::asin(0.6) * 180 / std::numbers::pi, 1e-9);
    EXPECT_NEAR(walls[2].angle, std::asin(0.8) * 180 / std::numbers::pi, 1e-9);
}

TEST(SurveyClose, DegenerateWalksStayUnchanged)
{
    const std::vector<SurveyWall> two = {{1000, 90}, {1000, 90}};
    EXPECT_EQ(closeByLastWall(two).size(), 2u);
    // Walls 1 and 2 return to the start: there is no direction for the last wall.
    const std::vector<SurveyWall> back = {{1000, 0}, {1000, 90}, {500, 90}};
    const auto result = closeByLastWall(back);
    EXPECT_EQ(result[2].length, 500);
    EXPECT_EQ(result[1].angle, 90);
}

TEST(SurveyDiagonals, DiagonalFixesAWrongAngle)
{
    // The diagonal runs from the start to corner 3, so that corner lies 3000 from corner 2 and
    // 5000 from the start. Corner 4 is then 4000 from corner 3 and 3000 from the start, which
    // leaves the measured 80° out of it. The last wall is used as a distance, so the gap is
    // exactly 0.
    const SurveyResult r = contourFromDiagonals({{4000, 90}, {3000, 80}, {4000, 90}, {3000, 90}}, {5000});
    surveyExpectPoints(r.points, kRectanglePoints);
    EXPECT_EQ(r.gap, 0);
    EXPECT_NEAR(r.angleError, 0, 1e-9);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.message, "");
}

TEST(SurveyDiagonals, WithoutDiagonalsMatchesThePlainWalk)
{
    const SurveyResult r = contourFromDiagonals(rectangle(), {});
    surveyExpectPoints(r.points, kRectanglePoints);
    EXPECT_TRUE(r.closed);
    // A diagonal of 0 counts as not measured.
    surveyExpectPoints(contourFromDiagonals(rectangle(), {0}).points, kRectanglePoints);
}

TEST(SurveyDiagonals, ImpossibleTrianglesKeepThePlainWalk)
{
    // Walls 1 and 2 reach at most 4000 + 3000 = 7000 from the start, short of 10000. The plain
    // walk's points are returned, but the result is not closed even though that walk would be.
    const SurveyResult diagonal = contourFromDiagonals(rectangle(), {10000});
    EXPECT_EQ(diagonal.message, "Диагональ к углу 3 (10000 мм) не складывается со стеной 2 — треугольник "
                                "невозможен, проверьте замер");
    surveyExpectPoints(diagonal.points, kRectanglePoints);
    EXPECT_FALSE(diagonal.closed);

    // Corner 3 is 5000 from the start and wall 3 adds 4000, so a last wall of 10000 cannot reach.
    const SurveyResult last = contourFromDiagonals(rectangle(10000), {});
    EXPECT_EQ(last.message, "Последняя стена не сходится с остальными замерами: проверьте длины и диагонали");
    EXPECT_FALSE(last.closed);
}

TEST(SurveyDiagonals, BadLastWallIsNotUsedAsADistance)
{
    // The plain walk already has all four corners when the last wall fails.
    const SurveyResult r = contourFromDiagonals(rectangle(0), {5000});
    EXPECT_EQ(r.message, "Стена 4: длина должна быть больше нуля");
    EXPECT_FALSE(r.closed);
}

TEST(SurveyDiagonals, ClockwiseWalk)
{
    // New corners are put on the side the plain walk chose, which keeps the contour below the X
    // axis. The angle error is 1080 − 360 = 720, but the message holds only the clockwise note.
    const SurveyResult r = contourFromDiagonals({{3000, 270}, {3000, 270}, {3000, 270}, {3000, 270}}, {});
    surveyExpectPoints(r.points, {{0, 0}, {3000, 0}, {3000, -3000}, {0, -3000}});
    EXPECT_NEAR(r.angleError, 720, 1e-9);
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.message, kClockwise);
}

TEST(SurveyGeometry, SurveyFromContour)
{
    const auto walls = surveyFromContour(kRectanglePoints);
    ASSERT_EQ(walls.size(), 4u);
    const double lengths[] = {4000, 3000, 4000, 3000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(walls[i].length, lengths[i], 1e-9);
        EXPECT_NEAR(walls[i].angle, 90, 1e-9);
    }
    // Not reoriented: a clockwise contour gives outer angles.
    EXPECT_NEAR(surveyFromContour({{0, 0}, {0, 3000}, {4000, 3000}, {4000, 0}})[0].angle, 270, 1e-9);
}

TEST(SurveyGeometry, TurnAngle)
{
    // The turn from a to b is signed, positive counter-clockwise, and does not depend on the
    // lengths. An exact reversal gives +180, not −180.
    const struct {
        Vec2 a, b;
        double degrees;
    } cases[] = {{{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -2}, -90}, {{1, 0}, {-1, 0}, 180}, {{3, 3}, {1, 1}, 0}};
    for (const auto& c : cases) EXPECT_NEAR(turnAngle(c.a, c.b), c.degrees, 1e-12);
}

TEST(SurveyGeometry, TriangleApexSides)
{
    Vec2 x;
    // The foot of the apex is at (3000² + 5000² − 4000²) / (2 · 5000) = 1800 along the base, and
    // its height is √(3000² − 1800²) = 2400. The fifth argument only selects the side of the base.
    ASSERT_TRUE(triangleApex({0, 0}, {5000, 0}, 3000, 4000, {0, 1}, x));
    EXPECT_NEAR(x.x, 1800, 1e-9);
    EXPECT_NEAR(x.y, 2400, 1e-9);
    ASSERT_TRUE(triangleApex({0, 0}, {5000, 0}, 3000, 4000, {100, -1}, x));
    EXPECT_NEAR(x.y, -2400, 1e-9);
    ASSERT_TRUE(triangleApex({0, 0}, {5000, 0}, 3000, 4000, {9000, 0}, x));  // on the line: left
    EXPECT_NEAR(x.y, 2400, 1e-9);
    ASSERT_TRUE(triangleApex({0, 0}, {5000, 0}, 2000, 3000, {0, 1}, x));  // just touching
    EXPECT_NEAR(x.x, 2000, 1e-9);
    EXPECT_NEAR(x.y, 0, 1e-9);
}

TEST(SurveyGeometry, TriangleApexFailures)
{
    // Filled with a recognisable value to show that failures leave the output alone.
    Vec2 x{7, 7};
    EXPECT_FALSE(triangleApex({1, 1}, {1, 1}, 10, 10, {0, 0}, x));        // no base
    EXPECT_FALSE(triangleApex({0, 0}, {5000, 0}, 2000, 2999, {0, 0}, x));  // too short
    EXPECT_FALSE(triangleApex({0, 0}, {5000, 0}, 9000, 3000, {0, 0}, x));  // one circle inside the other
    EXPECT_EQ(x, (Vec2{7, 7}));
}

TEST(SurveyNumbers, LengthAndTenthsFormats)
{
    // formatMm drops the sign and rounds to whole millimetres; formatTenths keeps the sign and
    // uses a decimal comma. Halves go away from zero (2.5 to 3, −1.25 to −1,3), and −0.04 becomes
    // 0,0 without a minus.
    const struct {
        double value;
        const char* mm;
        const char* tenths;
    } cases[] = {
        {10, "10", "10,0"},          {-10, "10", "-10,0"},       {2.5, "3", "2,5"},
        {0.4, "0", "0,4"},           {0.05, "0", "0,1"},         {-1.25, "1", "-1,3"},
        {-0.04, "0", "0,0"},         {359, "359", "359,0"},      {1234567.6, "1234568", "1234567,6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMm(c.value), c.mm) << c.value;
        EXPECT_EQ(formatTenths(c.value), c.tenths) << c.value;
    }
}
