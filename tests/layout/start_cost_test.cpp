/*
 * Pins down how a layout is scored so that candidate starting origins can be compared. Hand-built
 * pieces go in as a ready result, which isolates the balance, cut and count terms; where no result
 * is passed, the cost function lays the pattern itself. Candidates from a list or a grid must
 * score the same as a direct call with their origin, and costs are ordered after rounding. The
 * final test fixes the byte layout of the key helpers.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/start_cost.h"

using namespace qor;
using geom::Vec2;
using layout::AutoStartCandidate;
using layout::CostWeights;
using layout::LaidTile;
using layout::LayoutParams;
using layout::LayoutResult;
using layout::StartCost;

namespace {

// The weights surface resolution gives a wall.
constexpr CostWeights kWall{10, 0.05, 0.2, 1.0, 0, 0.05};

// A piece whose whole tile spans `whole` and whose laid part spans `laid` (x0, y0, x1, y1).
LaidTile piece(geom::Box whole, geom::Box laid)
{
    LaidTile t;
    // The outline keeps the uncut tile and bounds the part that is laid, so the depth of a cut can
    // be told from the two, as in the 300 to 250 mm row below.
    t.outline = geom::rect(whole.minX, whole.minY, whole.maxX - whole.minX, whole.maxY - whole.minY);
    t.bounds = laid;
    t.whole = whole == laid;
    return t;
}

LayoutResult startCostResultOf(std::vector<LaidTile> pieces)
{
    LayoutResult r;
    // Has to run before the vector is moved from on the next line.
    for (const auto& p : pieces) (p.whole ? r.whole : r.cut) += 1;
    r.pieces = std::move(pieces);
    return r;
}

AutoStartCandidate withCost(double cost)
{
    AutoStartCandidate c;
    c.cost = cost;
    return c;
}

std::string bytes(const std::string& key)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, since a byte such as FE held in a signed char would be negative and shift to a
    // negative index.
    for (unsigned char c : key) {
        if (!out.empty()) out += ' ';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

}  // namespace

TEST(StartCost, CutColumnsOfUnequalWidthCostTheirDifference)
{
    // Face 1000 × 600: a 100 mm cut column on the left, a whole tile, a 300 mm column on the right.
    const geom::Shape face{geom::rect(0, 0, 1000, 600), {}};
    const LayoutResult laid = startCostResultOf({piece({-500, 0, 100, 600}, {0, 0, 100, 600}),
                                        piece({100, 0, 700, 600}, {100, 0, 700, 600}),
                                        piece({700, 0, 1300, 600}, {700, 0, 1000, 600})});
    const StartCost c = layout::startCost(face, LayoutParams{}, kWall, &laid);
    EXPECT_DOUBLE_EQ(c.balanceX, 200);
    EXPECT_DOUBLE_EQ(c.balanceY, 0);
    EXPECT_DOUBLE_EQ(c.bottomCut, 0);
    EXPECT_EQ(c.pieces, 3);
    EXPECT_EQ(c.narrow, 0);
    // The outer columns differ by 300 - 100 = 200, which costs 10, and three pieces cost 1 each:
    // 13 in total. The pieces reach both bottom and top, so balanceY is 0.
    EXPECT_DOUBLE_EQ(c.cost, 200 * 0.05 + 3 * 1.0);
}

TEST(StartCost, BottomRowCutAndRowBalance)
{
    // Face 600 × 1000: the bottom row is cut from 300 to 250 mm, the top row to 150 mm.
    const geom::Shape face{geom::rect(0, 0, 600, 1000), {}};
    LayoutResult laid = startCostResultOf({piece({0, -50, 600, 250}, {0, 0, 600, 250}),
                                  piece({0, 250, 600, 550}, {0, 250, 600, 550}),
                                  piece({0, 550, 600, 850}, {0, 550, 600, 850}),
                                  piece({0, 850, 600, 1150}, {0, 850, 600, 1000})});
    // Set by hand: the count is taken from the result, as none of these pieces is flagged narrow,
    // and it adds one weight of 10.
    laid.narrow = 1;
    const CostWeights floor{10, 0.05, 0.2, 1.0, 0.05, 0};
    StartCost c = layout::startCost(face, LayoutParams{}, floor, &laid);
    EXPECT_DOUBLE_EQ(c.bottomCut, 50);
    EXPECT_DOUBLE_EQ(c.balanceY, 100);
    EXPECT_DOUBLE_EQ(c.balanceX, 0);  // every piece is on both sides, so their means agree
    // Rows of 250 and 150 give a balance of 100, charged by the fifth weight: 10 + 5 + 4 = 19. In
    // kWall that weight is 0 and the sixth charges the bottom cut of 50: 10 + 2.5 + 4 = 16.5.
    EXPECT_DOUBLE_EQ(c.cost, 10 + 100 * 0.05 + 4);
    c = layout::startCost(face, LayoutParams{}, kWall, &laid);
    EXPECT_DOUBLE_EQ(c.cost, 10 + 50 * 0.05 + 4);
}

TEST(StartCost, MosaicSheetsCountAsPieces)
{
    LayoutResult laid;
    laid.whole = 280;
    laid.cut = 20;
    // The sheet count replaces whole + cut, so the cost is 12 and not 300.
    laid.sheets = 12;
    const StartCost c = layout::startCost({geom::rect(0, 0, 100, 100), {}}, LayoutParams{}, kWall, &laid);
    EXPECT_EQ(c.pieces, 12);
    EXPECT_DOUBLE_EQ(c.cost, 12);
}

TEST(StartCost, LayoutsThatFailCostTheMost)
{
    LayoutParams unknown;
    unknown.patternId = "no-such-pattern";
    LayoutParams noTile;
    noTile.tileL = 0;
    const geom::Shape face{geom::rect(0, 0, 1200, 600), {}};
    for (const auto& [shape, params] : {std::pair{face, unknown}, std::pair{face, noTile},
                                        std::pair{geom::Shape{}, LayoutParams{}}}) {
        const StartCost c = layout::startCost(shape, params, kWall);
        // 1e300 is finite, so a failed layout still sorts behind real costs in ordinary
        // comparisons.
        EXPECT_EQ(c.cost, 1e300) << params.patternId;
        EXPECT_EQ(c.narrow, 0);
        EXPECT_EQ(c.pieces, 0);
        EXPECT_EQ(c.balanceX + c.balanceY + c.bottomCut + c.anchorDistance, 0);
    }
}

TEST(StartCost, AnchorDistanceToJointCrossingsAndTileCentres)
{
    // Straight 600 × 300, joint 2, origin (0, 0): joint crossings at (602 i, 302 j), the tile of
    // node (0, 0) spanning (1, 1) to (601, 301).
    const geom::Shape face{geom::rect(0, 0, 1200, 600), {}};
    const CostWeights anchorOnly{0, 0, 1, 0, 0, 0};
    // Crossings are measured from tile corners, which sit half a joint off in x and y, √2 away
    // diagonally; that diagonal is subtracted. For (602, 312) a nearest corner is (603, 303),
    // giving √82 - √2 ≈ 7.64 and not 10. On the crossing itself it comes to √2 - √2 = 0.
    const struct {
        layout::AnchorTarget mode;
        Vec2 point;
        double distance;
    } cases[] = {
        {layout::AnchorTarget::JointCross, {602, 302}, 0},
        {layout::AnchorTarget::JointCross, {602, 312}, std::hypot(1, 9) - 2 * std::sqrt(0.5)},
        {layout::AnchorTarget::TileCenter, {301, 151}, 0},
        {layout::AnchorTarget::TileCenter, {301, 171}, 20},
    };
    for (const auto& c : cases) {
        LayoutParams p;
        p.anchor = layout::LayoutAnchor{c.point, c.mode};
        const StartCost s = layout::startCost(face, p, anchorOnly);
        EXPECT_NEAR(s.anchorDistance, c.distance, 1e-9) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(s.cost, c.distance, 1e-9);
    }

    // No anchor, or no piece to measure, measures nothing.
    EXPECT_EQ(layout::startCost(face, LayoutParams{}, anchorOnly).anchorDistance, 0);
    LayoutParams p;
    p.anchor = layout::LayoutAnchor{{5000, 5000}, layout::AnchorTarget::JointCross};
    const LayoutResult empty;
    EXPECT_EQ(layout::startCost(face, p, anchorOnly, &empty).anchorDistance, 0);
}

TEST(StartCost, ListAndGridCandidatesScoreTheirOrigin)
{
    const geom::Shape face{geom::rect(0, 0, 1000, 700), {}};
    layout::StartListContext list{face, LayoutParams{}, kWall, {{0, 0}, {150, 75}}};
    AutoStartCandidate c = layout::listCandidate(list, 1);
    LayoutParams at = list.params;
    at.origin = {150, 75};
    const StartCost expected = layout::startCost(face, at, kWall);
    EXPECT_EQ(c.origin, (Vec2{150, 75}));
    EXPECT_EQ(c.cost, expected.cost);
    EXPECT_EQ(c.pieces, expected.pieces);
    EXPECT_EQ(c.balanceX, expected.balanceX);
    // Index 2 is one past the list of two origins and gives the failure cost.
    EXPECT_EQ(layout::listCandidate(list, 2).cost, 1e300);

    // Grid 2 × 4 over the lattice a = (602, 0), b = (0, 302): k = 5 is ix 1, iy 2, so the offset
    // is b/2 + a/2 in the layout frame, turned by the angle and not added to the base origin.
    const layout::Lattice lattice{602, 302, {602, 0}, {0, 302}, 602 * 302};
    layout::StartGridContext grid{face, LayoutParams{}, kWall, lattice, 2, 4};
    // If this base origin were added, k = 5 would give (341, 191) and not (301, 151).
    grid.params.origin = {40, 40};
    c = layout::gridCandidate(grid, 5);
    EXPECT_EQ(c.origin, (Vec2{301, 151}));
    at.origin = {301, 151};
    EXPECT_EQ(c.cost, layout::startCost(face, at, kWall).cost);
    grid.params.angle = 90;
    c = layout::gridCandidate(grid, 5);
    EXPECT_NEAR(c.origin.x, -151, 1e-9);
    EXPECT_NEAR(c.origin.y, 301, 1e-9);
}

TEST(StartCost, CandidatesCompareToAMillionth)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both costs are rounded to six decimals before they are compared; their gap is not held
    // against a tolerance. 1.0000001 and 1.0000004 both become 1.000000 and tie, while 1.0000006
    // becomes 1.000001 and comes later. Equality of rounded values is transitive, which sorting
    // needs. NaN goes behind numbers.
    const struct {
        double first;
        double second;
        bool before;
    } cases[] = {
        {1.0000001, 1.0000004, false}, {1.0000004, 1.0000001, false}, {1.0000001, 1.0000006, true},
        {1.0000006, 1.0000001, false}, {5, 1e300, true},               {1e300, 5, false},
        {1e300, 1e300, false},         {-2, 3, true},                  {7, nan, true},
        {nan, 7, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout::candidateBefore(withCost(c.first), withCost(c.second)), c.before)
            << c.first << " before " << c.second;
}

TEST(StartCost, KeyHelpersAppendLittleEndianBytes)
{
    std::string key = "S";
    // The helpers append to the string they get and return it, so the nested call writes the int
    // first. 1 takes four bytes, low byte first, and 1.0 has the bit pattern 3FF0000000000000,
    // which ends in F0 3F.
    layout::appendKeyDouble(layout::appendKeyInt(key, 1), 1.0);
    EXPECT_EQ(bytes(key), "53 01 00 00 00 00 00 00 00 00 00 F0 3F");
    key.clear();
    EXPECT_EQ(bytes(layout::appendKeyInt(key, -2)), "FE FF FF FF");
    key.clear();
    EXPECT_EQ(bytes(layout::appendKeyDouble(key, -0.5)), "00 00 00 00 00 00 E0 BF");
}
