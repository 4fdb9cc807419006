/*
 * Checks how a laid face is turned into a cost, and the geometry that cost rests on. Most tests
 * build pieces by hand, pass them with visibility data and standard weights to the scorer, and
 * compare cost, counts and distances with sums worked out in the test. The helper tests call axis,
 * joint line and lattice functions directly, where -1 or 0 stands for no usable result. The last
 * group runs the real pattern layout and checks that a pick combines a face with its linked faces.
 * Lengths are in millimetres, and default layout parameters give 600 × 300 tiles with a 2 mm
 * joint.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/scoring.h"

using namespace qor::layout;
using qor::geom::Box;
using qor::geom::Vec2;

namespace {

// The expected costs below write these default weights out as plain numbers (6 a cut, 8 for waste,
// 300 for an edge crossing), so changing a default breaks those sums as well as the weights test.
const AutoWeights kWeights;

// A piece of a 600 × 300 tile at (x, y) whose laid part spans `laidWidth` of its length.
LaidTile piece(double x, double y, double laidWidth, bool narrow = false)
{
    LaidTile t;
    // The outline stays the full tile while area and bounds follow the laid part. With laidWidth
    // 30 the area is 9000 of 180000, which gives the waste of 0.95 expected below.
    t.outline = qor::geom::rect(x, y, 600, 300);
    t.fullArea = 600.0 * 300.0;
    t.area = laidWidth * 300.0;
    t.whole = laidWidth >= 600.0;
    t.minWidth = t.whole ? 300.0 : laidWidth;
    t.narrow = narrow;
    t.bounds = Box{x, y, x + laidWidth, y + 300};
    return t;
}

// The error field is left untouched, so the scorer takes the result as a successful layout; the
// failure test sets an error itself.
LayoutResult scoringResultOf(std::vector<LaidTile> pieces, double minCut = 100.0)
{
    LayoutResult r;
    r.pieces = std::move(pieces);
    r.minCut = minCut;
    return r;
}

}  // namespace

TEST(ScoringWeights, StandardValuesInOrder)
{
    const AutoWeights w;
    const double expected[] = {1000, 6, 1.5, 8, 300, 0.6, 2, 4};
    const double actual[] = {w.narrow, w.cut, w.shortCut, w.waste, w.edgeCrossing, w.axisOffset, w.baseLineDepth,
                             w.jointLineOffset};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << i;
}

// An axis and a joint line are set on purpose: with no pieces there is nothing to measure, and the
// -1 that the distance helpers return for no match must not leak into the score.
TEST(ScoringLayout, EmptyFaceScoresZero)
{
    Visibility v;
    v.axisX = 10;
    v.axisY = 10;
    v.jointLines.push_back({true, 5, 0, 100});
    const CutScore s = scoreLayout(scoringResultOf({}), LayoutParams{}, v, kWeights);
    EXPECT_DOUBLE_EQ(s.cost, 0);
    EXPECT_DOUBLE_EQ(s.minVisibleCut, 0);
    EXPECT_DOUBLE_EQ(s.axisOffset, 0);
    EXPECT_DOUBLE_EQ(s.jointLineOffset, 0);
}

TEST(ScoringLayout, FailedLayoutCostsTheMaximum)
{
    LayoutResult r = scoringResultOf({piece(0, 0, 30, true)});
    // An error text alone decides the outcome. The narrow piece is still in the list, yet neither
    // it nor its cut is counted, and the huge finite cost makes any real layout compare as
    // cheaper.
    r.error = "x";
    const CutScore s = scoreLayout(r, LayoutParams{}, Visibility{}, kWeights);
    EXPECT_EQ(s.cost, 1e300);
    EXPECT_EQ(s.cuts, 0);
    EXPECT_EQ(s.narrowVisible, 0);
}

TEST(ScoringLayout, VisibleNarrowPiece)
{
    // 1000 × 1.7 + 2000 for under 40 mm, cut 6, short cut 120 × 1.5, waste 0.95 × 8.
    const CutScore s = scoreLayout(scoringResultOf({piece(0, 0, 30, true)}), LayoutParams{}, Visibility{}, kWeights);
    EXPECT_NEAR(s.cost, 3700 + 6 + 180 + 7.6, 1e-9);
    EXPECT_EQ(s.narrowVisible, 1);
    EXPECT_EQ(s.narrowHidden, 0);
    EXPECT_EQ(s.cuts, 1);
    EXPECT_DOUBLE_EQ(s.minVisibleCut, 30);
    EXPECT_NEAR(s.waste, 0.95, 1e-12);
}

TEST(ScoringLayout, HiddenNarrowPieceIsScaledByItsWeight)
{
    Visibility v;
    // The hidden area covers x from -10 to 90, so it holds the 30 mm piece entirely but not the
    // whole tile at x = 600.
    v.hidden.push_back({qor::geom::rect(-10, -10, 100, 400), {}});
    v.faceWeight = 1.5;
    const double m = 0.02 * 1.5;
    const CutScore s = scoreLayout(scoringResultOf({piece(0, 0, 30, true), piece(600, 0, 600)}), LayoutParams{}, v, kWeights);
    // The face weight 1.5 and the factor 0.02 for hidden pieces give m = 0.03, which scales every
    // term except waste: 51 + 60 + 0.18 + 7.6 + 5.4 = 124.18. The same piece in full view on a
    // face of default weight costs 3893.6.
    EXPECT_NEAR(s.cost, m * 1000 * 1.7 + 2 * 1000 * m + m * 6 + 0.95 * 8 + 120 * 1.5 * m, 1e-9);
    EXPECT_EQ(s.narrowVisible, 0);
    EXPECT_EQ(s.narrowHidden, 1);
    EXPECT_EQ(s.cuts, 1);
    // No cut is visible here, and 0 is the value reported for that, not a cut of zero width.
    EXPECT_DOUBLE_EQ(s.minVisibleCut, 0);
}

TEST(ScoringLayout, WholeTilesPayOnlyEdgeAndBaseLine)
{
    Visibility v;
    v.baseLine = 0;
    // The third value points into the face, so y above 1000 is outside. The tile from y = 800 to
    // 1100 sticks out by 100, a third of its 300 mm depth.
    v.edges.push_back({{0, 1000}, {2000, 1000}, {0, -1}});
    // Whole tiles: one 10 mm below the base line, one 100 mm past the edge, one far from both.
    const CutScore s = scoreLayout(scoringResultOf({piece(0, -10, 600), piece(700, 800, 600), piece(1400, 100, 600)}),
                                   LayoutParams{}, v, kWeights);
    EXPECT_EQ(s.cuts, 0);
    EXPECT_DOUBLE_EQ(s.waste, 0);
    EXPECT_DOUBLE_EQ(s.baseLineDepth, 10);
    EXPECT_NEAR(s.edgeCrossing, 100.0 / 300.0, 1e-12);
    // A crossing pays a fixed 0.25 on top of its share, so the sum is 20 for the base line plus
    // 100 + 75 for the edge, 195 in all.
    EXPECT_NEAR(s.cost, 10 * 2 + (100.0 / 300.0 + 0.25) * 300, 1e-9);
}

TEST(ScoringLayout, EdgeCrossingNeedsARealOverlap)
{
    struct Case { Vec2 from, to; double tileY; bool counts; };
    const Case cases[] = {
        {{0, 0}, {1000, 0}, -100, true},     // 100 mm beyond, 200 mm inside
        {{0, 0}, {1000, 0}, -0.4, false},    // touches within half a millimetre
        {{0, 0}, {1000, 0}, -2.4, false},    // within half a millimetre plus the joint
        {{0, 0}, {1000, 0}, -299.6, false},  // reaches only 0.4 mm into the face
        {{0, 0}, {0.5, 0}, -100, false},     // edge shorter than 1 mm
        {{700, 0}, {1000, 0}, -100, false},  // tile ends before the edge begins
    };
    for (const auto& c : cases) {
        Visibility v;
        // Here the inside is y above 0. The tile spans x 100 to 700, so an edge starting at 700
        // meets it in a point only and has no shared length.
        v.edges.push_back({c.from, c.to, {0, 1}});
        const CutScore s = scoreLayout(scoringResultOf({piece(100, c.tileY, 600)}), LayoutParams{}, v, kWeights);
        EXPECT_EQ(s.edgeCrossing > 0, c.counts) << c.tileY << " " << c.to.x;
    }
}

TEST(ScoringLayout, BaseLineNeedsWeightAboveOneFifthWhileNarrowCountsAtIt)
{
    Visibility v;
    v.baseLine = 0;
    // The weight sits exactly on the limit: the base line term needs more than 0.2 and drops out
    // although the piece reaches 10 mm below it, while the narrow piece still counts as visible.
    v.faceWeight = 0.2;
    const CutScore s = scoreLayout(scoringResultOf({piece(0, -10, 30, true)}), LayoutParams{}, v, kWeights);
    EXPECT_DOUBLE_EQ(s.baseLineDepth, 0);
    EXPECT_EQ(s.narrowVisible, 1);
    EXPECT_DOUBLE_EQ(s.minVisibleCut, 30);
}

TEST(ScoringLayout, AxisAndJointLinesFollowTheAngle)
{
    Visibility v;
    v.faceWeight = 1.2;
    v.axisX = 100;
    v.jointLines.push_back({true, 100, 0, 300});
    struct Case { double angle; double axis; double joints; };
    // The piece never turns; only the angle passed in changes. Aligned angles measure the axis to
    // the joint middle at x = -1, giving 101 and a cost of 72.72 + 480. At 45 degrees the vertex
    // at x = 0 is used, giving 100, and joint lines are ignored, so the cost is 72.
    const Case cases[] = {{0, 101, 100}, {90, 101, 100}, {-180, 101, 100}, {45, 100, 0}};
    for (const auto& c : cases) {
        LayoutParams params;
        params.angle = c.angle;
        const CutScore s = scoreLayout(scoringResultOf({piece(0, 0, 600)}), params, v, kWeights);
        EXPECT_DOUBLE_EQ(s.axisOffset, c.axis) << c.angle;
        EXPECT_DOUBLE_EQ(s.jointLineOffset, c.joints) << c.angle;
        EXPECT_NEAR(s.cost, c.axis * 0.6 * 1.2 + c.joints * 4 * 1.2, 1e-9) << c.angle;
    }
}

TEST(ScoringHelpers, IsAxisAligned)
{
    struct Case { double angle; bool aligned; };
    // The tolerance absorbs rounding, as in 89.9999999, but a real turn of 0.001 degrees already
    // counts as slanted.
    const Case cases[] = {{0, true}, {90, true}, {-180, true}, {360, true}, {45, false}, {89.9999999, true},
                          {0.001, false}};
    for (const auto& c : cases) EXPECT_EQ(isAxisAligned(c.angle), c.aligned) << c.angle;
}

TEST(ScoringHelpers, AxisDistance)
{
    const LayoutResult r = scoringResultOf({piece(0, 0, 600), piece(602, 0, 600)});
    struct Case { double at; bool vertical; bool aligned; double distance; };
    const Case cases[] = {
        {601, true, true, 0},     // in the joint between both tiles
        {300, true, true, 0},     // through the first tile's centre
        {100, true, true, 101},   // nearest: the joint middle before the first tile
        {100, true, false, 100},  // nearest: the tile's vertex
        {5000, true, true, -1},   // crosses no tile
        {200, false, true, 50},   // horizontal axis: 50 from both centres
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(axisDistance(r, c.at, c.vertical, 2, c.aligned), c.distance) << c.at;
}

TEST(ScoringHelpers, JointLineDistance)
{
    const LayoutResult r = scoringResultOf({piece(0, 0, 600), piece(0, 400, 600)});
    struct Case { JointLine line; double distance; };
    // The distance runs from the line back to a tile's low side, and a line may lie in the joint
    // before that side. Where no tile runs along the line the result is -1, which keeps it apart
    // from a true distance of 0.
    const Case cases[] = {
        {{true, 100, 0, 300}, 100},   // only the lower tile runs along it
        {{true, 100, 0, 500}, 100},   // both tiles
        {{true, -1.5, 0, 300}, 1.5},  // in the joint before the tile
        {{true, -3, 0, 300}, -1},     // beyond the joint
        {{true, 600.5, 0, 300}, -1},  // past the high side
        {{false, 399, 0, 600}, 1},    // horizontal line in the joint below the upper row
        {{true, 100, 300, 400}, -1},  // runs only through the gap
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(jointLineDistance(r, c.line, 2), c.distance) << c.line.at;
}

TEST(ScoringLattice, StraightPatternPeriods)
{
    LayoutParams params;
    Vec2 a, b;
    ASSERT_TRUE(latticeOf(params, a, b));
    EXPECT_DOUBLE_EQ(latticePeriodAlong(params, {1, 0}), 602);
    EXPECT_DOUBLE_EQ(latticePeriodAlong(params, {0, 1}), 302);
    // A direction that no lattice step follows has no period, and 0 says so.
    EXPECT_DOUBLE_EQ(latticePeriodAlong(params, {std::cos(1.0), std::sin(1.0)}), 0);
}

TEST(ScoringLattice, FailsQuietly)
{
    LayoutParams unknown;
    unknown.patternId = "no-such-pattern";
    LayoutParams flat;
    flat.tileW = 0;
    for (const auto& params : {unknown, flat}) {
        Vec2 a, b;
        EXPECT_FALSE(latticeOf(params, a, b)) << params.patternId;
        EXPECT_DOUBLE_EQ(latticePeriodAlong(params, {1, 0}), 0);
    }
}

TEST(ScoringLattice, RotatedLattice)
{
    LayoutParams params;
    params.angle = 90;
    Vec2 a, b;
    ASSERT_TRUE(latticeOf(params, a, b));
    EXPECT_DOUBLE_EQ(latticePeriodAlong(params, {0, 1}), 602);
    EXPECT_DOUBLE_EQ(latticePeriodAlong(params, {1, 0}), 302);
}

TEST(ScoringLattice, LatticeDistance)
{
    const Vec2 a{602, 0};
    const Vec2 b{0, 302};
    struct Case { Vec2 delta; double distance; };
    // Whole lattice steps are taken off first: (1209, 299) less two steps of a and one of b leaves
    // (5, -3). The point (-301, 151) lies half a cell off both ways, the farthest a point can be.
    const Case cases[] = {{{1209, 299}, std::hypot(5, 3)}, {{0, 0}, 0}, {{-301, 151}, std::hypot(301, 151)},
                          {{-602 * 3 - 1, 302 * 5}, 1}};
    for (const auto& c : cases) EXPECT_NEAR(latticeDistance(c.delta, a, b), c.distance, 1e-9) << c.delta.x;
    // Both vectors run along x and span no cell, so the plain length of (3, 4) is returned.
    EXPECT_DOUBLE_EQ(latticeDistance({3, 4}, a, Vec2{1204, 0}), 5);  // degenerate lattice
}

TEST(ScoringPick, SumsTheFaceAndItsLinkedFaces)
{
    const qor::geom::Shape face{qor::geom::rect(0, 0, 1000, 700), {}};
    const qor::geom::Shape side{qor::geom::rect(0, 0, 450, 700), {}};
    LayoutParams params;
    const Vec2 origin{37, 11};
    const std::vector<LinkedFace> linked{{side, {1000, 0}, {}}};
    const AutoPick pick = evaluatePick(face, params, Visibility{}, linked, kWeights, origin);

    LayoutParams p = params;
    p.origin = origin;
    const CutScore own = scoreLayout(layPattern(face, p), p, Visibility{}, kWeights);
    // The linked face has its own coordinates, shifted by 1000, so the shared origin (37, 11)
    // becomes (-963, 11) there and the pattern runs on across both faces.
    p.origin = origin - Vec2{1000, 0};
    const CutScore other = scoreLayout(layPattern(side, p), p, Visibility{}, kWeights);
    EXPECT_TRUE(pick.valid);
    EXPECT_EQ(pick.origin, origin);
    EXPECT_NEAR(pick.score.cost, own.cost + other.cost, 1e-9);
    EXPECT_EQ(pick.score.cuts, own.cuts + other.cuts);
    EXPECT_EQ(pick.score.narrowVisible, own.narrowVisible + other.narrowVisible);
    EXPECT_DOUBLE_EQ(pick.score.minVisibleCut, std::min(own.minVisibleCut, other.minVisibleCut));
    // Waste is taken from the main face alone, unlike the cost and the counts, which are summed.
    EXPECT_DOUBLE_EQ(pick.score.waste, own.waste);
    // Without cuts on both faces the sums above would hold even if one face were dropped.
    EXPECT_GT(own.cuts, 0);
    EXPECT_GT(other.cuts, 0);
}

TEST(ScoringPick, FailedLinkedFaceMakesThePickInvalid)
{
    const qor::geom::Shape face{qor::geom::rect(0, 0, 1000, 700), {}};
    // An empty shape cannot be laid, and one such linked face is enough to spoil the pick.
    const std::vector<LinkedFace> linked{{qor::geom::Shape{}, {}, {}}};
    EXPECT_FALSE(evaluatePick(face, LayoutParams{}, Visibility{}, linked, kWeights, {}).valid);
    EXPECT_TRUE(evaluatePick(face, LayoutParams{}, Visibility{}, {}, kWeights, {}).valid);
}
