/*
 * Lays small faces whose tile counts, areas and cut widths can be worked out by hand, and compares
 * them with what layPattern() returns. Most cases start from a 600 × 300 mm grid and change a few
 * parameters, so a failure points at the parameter changed. Merging of several shapes and the
 * search for the nearest lattice node are checked the same way, while the lay that only flags
 * narrow cuts is compared with a full lay. A custom pattern has to be installed before a lay can
 * find it by its id.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "fixtures/lay_faces.h"
#include "layout/lay_pattern.h"
#include "layout/pattern_library.h"

using namespace qor;
using geom::Polygon;
using geom::Shape;
using geom::Vec2;
using layout::LayoutParams;
using layout::LayoutResult;

namespace {

Shape layPatternBox(double w, double h) { return {geom::rect(0, 0, w, h), {}}; }

LayoutParams layPatternStraight(double joint, Vec2 origin = {})
{
    LayoutParams p;
    p.tileL = 600;
    p.tileW = 300;
    p.joint = joint;
    p.origin = origin;
    return p;
}

void expectConsistent(const LayoutResult& r)
{
    // Rebuilds the totals from the pieces and compares them with the counters of the result. A
    // piece is whole exactly when its parts are empty, so a cut's real shape is read from its
    // parts.
    double area = 0;
    int whole = 0;
    for (const auto& piece : r.pieces) {
        area += piece.area;
        whole += piece.whole;
        EXPECT_EQ(piece.whole, piece.parts.empty());
    }
    EXPECT_EQ(r.whole + r.cut, static_cast<int>(r.pieces.size()));
    EXPECT_EQ(r.whole, whole);
    EXPECT_LE(r.narrow, r.cut);
    EXPECT_NEAR(r.tiledArea, area, 1e-6);
}

}  // namespace

TEST(LayPattern, WholeTilesFillAnExactFaceAndTouchingTilesAreSkipped)
{
    // Two columns by two rows fill the face, 4 × 180000 = 720000 mm². Tiles that only share an
    // edge with the face are not laid. With no minimal cut asked for, the threshold comes out as a
    // third of the short side, 300 / 3 = 100.
    const LayoutResult r = layout::layPattern(layPatternBox(1200, 600), layPatternStraight(0));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.whole, 4);
    EXPECT_EQ(r.cut, 0);
    EXPECT_EQ(r.pieces.size(), 4u);
    EXPECT_DOUBLE_EQ(r.tiledArea, 720000);
    EXPECT_DOUBLE_EQ(r.minCut, 100);
    EXPECT_EQ(r.sheets, 0);
    for (const auto& piece : r.pieces) {
        EXPECT_EQ(piece.sheet, -1);
        EXPECT_DOUBLE_EQ(piece.minWidth, 300);
        EXPECT_DOUBLE_EQ(piece.longExtent, 600);
        EXPECT_GT(geom::signedArea(piece.outline), 0);
    }
    expectConsistent(r);
}

TEST(LayPattern, JointShrinksTilesAroundTheOrigin)
{
    // Half the joint lies on each side of a tile, so the first one covers 1–601 by 1–301 in a cell
    // of 602 × 302. The next column, 603–1203, runs past 1200 and the next row, 303–603, past 600,
    // which leaves one whole tile and three cuts.
    const LayoutResult r = layout::layPattern(layPatternBox(1200, 600), layPatternStraight(2));
    EXPECT_EQ(r.whole, 1);
    EXPECT_EQ(r.cut, 3);
    expectConsistent(r);
    for (const auto& piece : r.pieces) {
        if (!piece.whole) continue;
        EXPECT_EQ(piece.bounds, (geom::Box{1, 1, 601, 301}));
        EXPECT_DOUBLE_EQ(piece.fullArea, 180000);
    }
}

TEST(LayPattern, NarrowCutsAreJudgedWithTheMinimalCut)
{
    // The second column starts at 600 and keeps 40 mm of its 600. That is narrow against the
    // default threshold of 100 but not against an explicit 30.
    const Shape face = layPatternBox(640, 300);
    for (const double minCut : {0.0, 30.0}) {
        LayoutParams p = layPatternStraight(0);
        p.minCut = minCut;
        const LayoutResult r = layout::layPattern(face, p);
        ASSERT_EQ(r.cut, 1);
        const auto& piece = r.pieces[1];
        EXPECT_NEAR(piece.minWidth, 40, 1e-6);
        EXPECT_NEAR(piece.area, 12000, 1e-3);
        EXPECT_EQ(piece.parts.size(), 1u);
        // The outline of a cut stays that of the full tile; only its parts and area describe what
        // is left of it.
        EXPECT_EQ(piece.outline, geom::rect(600, 0, 600, 300));
        EXPECT_EQ(piece.narrow, minCut == 0.0) << minCut;
        EXPECT_EQ(r.narrow, minCut == 0.0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(r.minCut, minCut == 0.0 ? 100 : 30);
    }
}

TEST(LayPattern, TinyOverlapsAreSkippedAndNearlyWholePiecesCountWhole)
{
    // A strip of 600 × 0.0015 mm (0.9 mm²) over the next row is not placed.
    const LayoutResult sliver = layout::layPattern(layPatternBox(600, 300.0015), layPatternStraight(0));
    EXPECT_EQ(sliver.pieces.size(), 1u);
    EXPECT_EQ(sliver.whole, 1);
    // A tile 0.4 mm² short of its full area still counts whole.
    const LayoutResult shortTile = layout::layPattern(layPatternBox(600, 300 - 0.4 / 600), layPatternStraight(0));
    ASSERT_EQ(shortTile.pieces.size(), 1u);
    EXPECT_EQ(shortTile.whole, 1);
    EXPECT_TRUE(shortTile.pieces[0].parts.empty());
    // The area is the covered one, not the full 180000: a piece counted whole can still be
    // slightly smaller than its tile.
    EXPECT_NEAR(shortTile.tiledArea, 180000 - 0.4, 0.1);
}

TEST(LayPattern, FailuresAreReportedInTestedOrder)
{
    const auto with = [](auto change) {
        LayoutParams p = layPatternStraight(2);
        change(p);
        return p;
    };
    // Refused parameters leave minCut at 0, while an empty outline is reported with the threshold
    // of 100 already set. NaN needs its own case because every ordered comparison with it is
    // false, so a plain "size <= 0" test would let it through.
    const struct {
        LayoutParams params;
        Shape face;
        std::string error;
        double minCut;
    } cases[] = {
        {with([](LayoutParams& p) { p.patternId = "nope"; }), layPatternBox(100, 100), "Неизвестная схема: nope", 0},
        {with([](LayoutParams& p) { p.joint = -1; }), layPatternBox(100, 100), "Размер плитки и шов должны быть положительными", 0},
        {with([](LayoutParams& p) { p.tileL = 0; }), layPatternBox(100, 100), "Размер плитки и шов должны быть положительными", 0},
        {with([](LayoutParams& p) { p.tileW = NAN; }), layPatternBox(100, 100), "Размер плитки и шов должны быть положительными", 0},
        {with([](LayoutParams& p) { p.patternId = "basket_2"; }), layPatternBox(100, 100),
         "Схема «Корзинка» требует длину плитки ≈ 2 × ширину (с учётом шва)", 0},
        {layPatternStraight(2), Shape{}, "Пустой контур грани", 100},
    };
    for (const auto& c : cases) {
        const LayoutResult r = layout::layPattern(c.face, c.params);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.pieces.empty());
        EXPECT_EQ(r.whole + r.cut, 0);
        EXPECT_DOUBLE_EQ(r.minCut, c.minCut) << c.error;
    }
}

TEST(LayPattern, RatioPatternAcceptsMatchingModulesAndZeroJoint)
{
    LayoutParams p = layPatternStraight(2);
    p.patternId = "basket_2";
    // The ratio is judged on tile plus joint: 602 + 2 = 604 is twice 300 + 2 = 302. The usual
    // length of 600 gives 602 and is refused in the test above.
    p.tileL = 602;
    EXPECT_EQ(layout::layPattern(layPatternBox(2000, 2000), p).error, "");
    EXPECT_EQ(layout::layPattern(layPatternBox(2000, 2000), layPatternStraight(0)).error, "");
}

TEST(LayPattern, SquareOnlyPatternUsesTheLengthAsWidth)
{
    LayoutParams p = layPatternStraight(0);
    p.patternId = "hexagon";
    p.tileL = 200;
    p.tileW = 100;
    const LayoutResult r = layout::layPattern(layPatternBox(2000, 2000), p);
    EXPECT_EQ(r.error, "");
    // The threshold follows the length of 200, not the given width of 100, which would make it
    // 33.3.
    EXPECT_NEAR(r.minCut, 200.0 / 3, 1e-9);
    ASSERT_GT(r.whole, 0);
    for (const auto& piece : r.pieces) {
        if (piece.whole) {
            EXPECT_NEAR(piece.fullArea, 0.8660254037844386 * 200 * 200, 1e-6);
        }
    }
}

TEST(LayPattern, QuarterTurnStandsTilesOnTheirShortSide)
{
    // A quarter turn lays a tile up and to the left of its node, so the origin sits at the right
    // edge: the first tile covers x 300–600 and y 0–600. Two columns of 300 by two rows of 600
    // fill the face.
    LayoutParams p = layPatternStraight(0, {600, 0});
    p.angle = 90;
    const LayoutResult r = layout::layPattern(layPatternBox(600, 1200), p);
    EXPECT_EQ(r.whole, 4);
    EXPECT_EQ(r.cut, 0);
    for (const auto& piece : r.pieces) {
        EXPECT_NEAR(piece.bounds.maxX - piece.bounds.minX, 300, 1e-9);
        EXPECT_NEAR(piece.bounds.maxY - piece.bounds.minY, 600, 1e-9);
    }
}

// With no joint every pattern covers the face exactly, whatever its angle, notches and holes.
TEST(LayPattern, PatternsCoverAnLShapedFaceWithAHole)
{
    const Shape face{{{0, 0}, {3000, 0}, {3000, 1500}, {1700, 1500}, {1700, 2600}, {0, 2600}},
                     {{{500, 500}, {500, 900}, {1100, 900}, {1100, 500}}}};
    const double faceArea = geom::area(face);
    for (const char* id : {"straight", "bond_1_3", "herringbone", "hexagon", "versailles", "checker", "octagon_dot",
                           "hexagon_long", "hopscotch"}) {
        LayoutParams p = layPatternStraight(0, {37, 11});
        p.patternId = id;
        p.tileL = 200;
        p.tileW = 100;
        p.angle = 30;
        const LayoutResult r = layout::layPattern(face, p);
        ASSERT_EQ(r.error, "") << id;
        expectConsistent(r);
        EXPECT_NEAR(r.tiledArea, faceArea, 50) << id;
        double laid = 0;
        for (const auto& piece : r.pieces) {
            // Cut parts are clipped to the face once more; a part reaching outside it would make
            // this sum fall short of tiledArea.
            laid += piece.whole ? piece.area : geom::area(geom::intersect(piece.parts, {face}));
        }
        EXPECT_NEAR(laid, r.tiledArea, 50) << id;
    }
}

// A notch that runs right through a tile leaves all its corners inside the face.
TEST(LayPattern, NotchCrossingATileCutsIt)
{
    // The slot takes x 1000–1200 up to y = 1000. The tile at 800–1400 by 300–600 has its corners
    // on both sides of it, so a test of corners alone would call it whole. What remains is two
    // parts of 200 × 300, together 120000 mm².
    const Shape face{{{0, 0}, {1000, 0}, {1000, 1000}, {1200, 1000}, {1200, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}, {}};
    const LayoutResult r = layout::layPattern(face, layPatternStraight(0, {200, 0}));
    double area = 0;
    int count = 0;
    for (const auto& piece : r.pieces) {
        if (geom::bounds(piece.outline) != geom::Box{800, 300, 1400, 600}) continue;
        ++count;
        EXPECT_FALSE(piece.whole);
        EXPECT_EQ(piece.parts.size(), 2u);
        area += piece.area;
    }
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(area, 120000, 1e-3);
    EXPECT_NEAR(r.tiledArea, geom::area(face), 1e-3);
}

TEST(LayPattern, AbsurdlySmallTilesAreRefused)
{
    LayoutParams p = layPatternStraight(0);
    // Tiles of 1 mm would need 15 million pieces here, far over the limit; at 20 mm it is 37500.
    p.tileL = p.tileW = 1;
    const LayoutResult r = layout::layPattern(layPatternBox(5000, 3000), p);
    EXPECT_EQ(r.error, "Слишком мелкая плитка для этой грани: больше 300000 плиток");
    EXPECT_TRUE(r.pieces.empty());

    p.tileL = p.tileW = 20;
    p.joint = 0;
    const LayoutResult fine = layout::layPattern(layPatternBox(5000, 3000), p);
    EXPECT_EQ(fine.error, "");
    EXPECT_EQ(fine.whole, 250 * 150);
}

TEST(LayPattern, DegenerateFacesGiveNoPieces)
{
    // A single point and a line enclose no area and give an empty result without an error, unlike
    // an outline with no points at all.
    for (const Shape& face : {Shape{{{5, 5}}, {}}, Shape{{{0, 0}, {1000, 1000}}, {}}}) {
        const LayoutResult r = layout::layPattern(face, layPatternStraight(2));
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.pieces.empty());
    }
}

TEST(LayPattern, CustomPatternBringsItsOwnSizes)
{
    // The steps of 203 and 103 are the drawn 200 × 100 tile plus its joint of 3. These sizes win
    // over the 600 × 300 and joint 2 asked for, both in applyPatternSizes() and inside the lay:
    // 1015 / 203 = 5 columns and 515 / 103 = 5 rows give 25 whole tiles.
    const layout::Pattern custom = layout::buildCustomPattern("Кирпичик", 3, {203, 0}, {0, 103},
                                                              {{0, geom::rect(0, 0, 200, 100)}}, {}, {});
    std::string error;
    ASSERT_TRUE(layout::installPattern(custom, &error)) << error;
    LayoutParams p = layPatternStraight(2);
    p.patternId = custom.id;
    layout::applyPatternSizes(p);
    EXPECT_DOUBLE_EQ(p.joint, 3);
    EXPECT_DOUBLE_EQ(p.tileL, 200);
    EXPECT_DOUBLE_EQ(p.tileW, 100);

    LayoutParams asked = layPatternStraight(2);  // drawn tiles start at the node: columns 0-200, 203-403, ...
    asked.patternId = custom.id;
    const LayoutResult r = layout::layPattern(layPatternBox(1015, 515), asked);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.whole, 25);
    EXPECT_NEAR(r.pieces.front().fullArea, 20000, 1e-6);
    EXPECT_NEAR(r.minCut, 50, 1e-9);
}

TEST(LayWithPattern, MergesShapesAndStopsAtTheFirstError)
{
    // Both shapes share one lattice. The second begins at x = 1800, three steps of 600 from the
    // origin, so it takes exactly one whole tile. Counts and areas add up, but minCut does not.
    const LayoutResult two = layout::layWithPattern({layPatternBox(1200, 600), Shape{geom::rect(1800, 0, 600, 300), {}}}, layPatternStraight(0));
    EXPECT_EQ(two.whole, 5);
    EXPECT_EQ(two.pieces.size(), 5u);
    EXPECT_DOUBLE_EQ(two.tiledArea, 900000);
    EXPECT_DOUBLE_EQ(two.minCut, 100);

    // The pieces laid before the error are kept, so a caller has to look at the error and not at
    // whether there are pieces.
    const LayoutResult broken = layout::layWithPattern({layPatternBox(1200, 600), Shape{}}, layPatternStraight(0));
    EXPECT_EQ(broken.error, "Пустой контур грани");
    EXPECT_EQ(broken.whole, 4);
    EXPECT_EQ(broken.pieces.size(), 4u);

    LayoutParams unknown = layPatternStraight(0);
    unknown.patternId = "nope";
    // The parameters are checked even when there is no shape to lay.
    EXPECT_EQ(layout::layWithPattern({}, unknown).error, "Неизвестная схема: nope");
    EXPECT_EQ(layout::layWithPattern({}, layPatternStraight(0)).error, "");
}

TEST(LayWrapToLattice, AnswersTheNearestNodeAndTheFirstOnTies)
{
    // Nodes lie at (10 + 600i, 20 + 300j). For (−300, 10) the node at x = −590 is 290 away and the
    // one at x = 10 is 310 away, so the answer is (−590, 20).
    const LayoutParams p = layPatternStraight(0, {10, 20});
    const struct {
        Vec2 point;
        Vec2 node;
    } cases[] = {
        {{310, 20}, {10, 20}},     // exactly between (10, 20) and (610, 20)
        {{600, 310}, {610, 320}},  //
        {{-300, 10}, {-590, 20}},  //
    };
    for (const auto& c : cases) {
        const Vec2 n = layout::wrapToLattice(p, c.point);
        EXPECT_NEAR(n.x, c.node.x, 1e-9);
        EXPECT_NEAR(n.y, c.node.y, 1e-9);
    }
    LayoutParams turned = p;
    turned.angle = 90;  // lattice a runs up the face, b to the left
    const Vec2 n = layout::wrapToLattice(turned, {0, 600});
    EXPECT_NEAR(n.x, 10, 1e-9);
    EXPECT_NEAR(n.y, 620, 1e-9);

    // With an unknown pattern there is no lattice to search, and the origin comes back unchanged.
    LayoutParams bad = p;
    bad.patternId = "nope";
    EXPECT_EQ(layout::wrapToLattice(bad, {300, 300}), bad.origin);
}

// A lay that only judges cuts narrow or not gives every piece and count a measured lay gives; only
// the cuts' widths are left unmeasured.
TEST(LayPatternMeasure, NarrowFlagsLayEqualsTheMeasuredLayButForCutWidths)
{
    // Counts the narrow cuts met, so that the comparison of flags cannot pass on faces that have
    // none.
    int narrow = 0;
    for (const auto& f : fixtures::lay_faces::faceCases())
        for (const auto& p : fixtures::lay_faces::patternCases())
            for (const geom::Vec2 origin : {geom::Vec2{37, 23}, geom::Vec2{-11.5, 140.25}}) {
                layout::LayoutParams params = p.params;
                params.origin = origin;
                const layout::LayoutResult full = layout::layPattern(f.face, params);
                const layout::LayoutResult flags = layout::layPattern(f.face, params, layout::CutMeasure::NarrowFlags);
                EXPECT_EQ(flags.measured, layout::CutMeasure::NarrowFlags);
                ASSERT_EQ(flags.pieces.size(), full.pieces.size());
                EXPECT_EQ(flags.narrow, full.narrow);
                EXPECT_EQ(flags.cut, full.cut);
                EXPECT_EQ(flags.tiledArea, full.tiledArea);
                for (std::size_t k = 0; k < full.pieces.size(); ++k) {
                    const layout::LaidTile& a = full.pieces[k];
                    const layout::LaidTile& b = flags.pieces[k];
                    EXPECT_EQ(b.narrow, a.narrow) << k;
                    EXPECT_EQ(b.area, a.area) << k;
                    EXPECT_EQ(b.outline, a.outline) << k;
                    // An unmeasured width is NaN, which is unequal even to itself, so it has to be
                    // tested with isnan. Code that reads minWidth must look at measured first.
                    if (a.whole) EXPECT_EQ(b.minWidth, a.minWidth) << k;
                    else EXPECT_TRUE(std::isnan(b.minWidth)) << k;
                }
                narrow += full.narrow;
            }
    EXPECT_GT(narrow, 20);
}
