#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/pattern_library.h"

using namespace qor;
using geom::Shape;
using layout::LayoutParams;
using layout::LayoutResult;
using ::testing::StartsWith;

namespace {

const Shape kFace{geom::rect(0, 0, 600, 600), {}};

LayoutParams octagon(double size, double chip, double joint)
{
    LayoutParams p;
    p.patternId = "octagon_dot";
    p.tileL = size;
    p.tileW = chip;
    p.joint = joint;
    return p;
}

// The area the pieces cover together: equal to their summed area exactly when none overlaps another.
double coveredArea(const LayoutResult& r)
{
    std::vector<Shape> parts;
    for (const auto& piece : r.pieces) {
        if (piece.whole) parts.push_back({piece.outline, {}});
        for (const Shape& part : piece.parts) parts.push_back(part);
    }
    return geom::area(geom::unite(parts, {}));
}

// The largest chip of an octagon: its corner cut, grown by the joint, must leave the octagon's
// straight edges a length of at least zero once laying has taken the joint off them.
double largestChip(double size, double joint) { return size / std::sqrt(2.0) - (2.0 - std::sqrt(2.0)) * joint; }

}  // namespace

TEST(MotifSizeLimits, OctagonChipFitsUpToItsLimitWithAndWithoutJoint)
{
    const struct {
        double size;
        double joint;
        const char* limit;  // as the message prints it
    } cases[] = {{100, 0, "70,7"}, {100, 2, "69,5"}, {60, 3, "40,6"}, {60, 0, "42,4"}};
    for (const auto& c : cases) {
        const double limit = largestChip(c.size, c.joint);
        const LayoutResult below = layout::layPattern(kFace, octagon(c.size, limit - 0.01, c.joint));
        ASSERT_EQ(below.error, "") << c.size << " " << c.joint;
        EXPECT_NEAR(coveredArea(below), below.tiledArea, 1.0) << c.size << " " << c.joint;
        if (c.joint == 0) {
            EXPECT_NEAR(below.tiledArea, 360000, 1.0) << c.size;
        }

        const LayoutResult above = layout::layPattern(kFace, octagon(c.size, limit + 0.01, c.joint));
        EXPECT_EQ(above.error, "Схема «Октагон с чипом» при длине плитки " + std::to_string(int(c.size)) +
                                   " мм и шве " + std::to_string(int(c.joint)) +
                                   " мм допускает ширину плитки не больше " + c.limit + " мм");
        EXPECT_TRUE(above.pieces.empty());
        EXPECT_EQ(above.tiledArea, 0.0);
    }
}

// Sizes that lay overlapping or missing tiles without the check, and sizes just inside the limit.
TEST(MotifSizeLimits, OctagonSizesThatCannotTileAreRefusedAndOthersLayAsBefore)
{
    const struct {
        double size;
        double chip;
        double joint;
        bool lays;
    } cases[] = {{100, 300, 0, false}, {100, 100, 0, false}, {100, 72, 0, false}, {100, 70, 2, false},
                 {100, 70, 0, true},   {60, 39, 3, true},    {100, 41, 2, true},  {200, 100, 0, true}};
    for (const auto& c : cases) {
        const LayoutResult r = layout::layPattern(kFace, octagon(c.size, c.chip, c.joint));
        EXPECT_EQ(r.error.empty(), c.lays) << c.size << " " << c.chip << " " << c.joint << ": " << r.error;
        if (!c.lays) continue;
        EXPECT_NEAR(coveredArea(r), r.tiledArea, 1.0) << c.size << " " << c.chip;
        EXPECT_LE(r.tiledArea, 360000 + 1.0);
    }

    std::string error;
    layout::Lattice lattice;
    const LayoutParams p = octagon(100, 72, 0);
    EXPECT_FALSE(layout::checkLayoutParams(*layout::findPattern("octagon_dot"), p, lattice, error));
    EXPECT_THAT(error, StartsWith("Схема «Октагон с чипом» при длине плитки 100 мм и шве 0 мм"));
    EXPECT_EQ(layout::wrapToLattice(p, {37, 41}), p.origin);
}

// Long hexagons shrink their short ends by about the joint: a joint wider than the tile turns them
// inside out.
TEST(MotifSizeLimits, LongHexagonNeedsAWidthForItsJoint)
{
    LayoutParams p;
    p.patternId = "hexagon_long";
    p.tileL = 300;
    p.tileW = 10;
    p.joint = 12;
    const LayoutResult refused = layout::layPattern(kFace, p);
    EXPECT_THAT(refused.error, StartsWith("Схема «Вытянутый гексагон» при длине плитки 300 мм и шве 12 мм требует "
                                          "ширину плитки не меньше "));
    p.tileW = 12;
    const LayoutResult laid = layout::layPattern(kFace, p);
    ASSERT_EQ(laid.error, "");
    EXPECT_NEAR(coveredArea(laid), laid.tiledArea, 1.0);
}

// Every size the check accepts gives tiles that do not overlap, over a grid of sizes and joints;
// only the octagon with chip and the long hexagon refuse any of them.
TEST(MotifSizeLimits, AcceptedSizesTileForEveryBuiltInPattern)
{
    std::set<std::string> limited;
    for (const layout::Pattern& pattern : model::builtinPatterns()) {
        for (const double length : {10.0, 60.0, 300.0, 1200.0})
            for (const double width : {10.0, 45.0, 300.0, 900.0})
                for (const double joint : {0.0, 3.0, 20.0}) {
                    LayoutParams p;
                    p.tileW = pattern.squareOnly ? length : width;
                    p.tileL = pattern.ratio > 0 ? pattern.ratio * (width + joint) - joint : length;
                    p.joint = joint;
                    layout::Lattice lattice;
                    std::string error;
                    if (!layout::checkLayoutParams(pattern, p, lattice, error)) {
                        limited.insert(pattern.id);
                        continue;
                    }
                    double reach = 0;
                    const auto templates = layout::motifTilesOf(pattern, lattice, p, reach);
                    std::vector<Shape> copies;
                    double sum = 0;
                    for (int i = -2; i <= 2; ++i)
                        for (int j = -2; j <= 2; ++j)
                            for (const auto& t : templates) {
                                geom::Polygon moved;
                                for (const geom::Vec2 v : t.polygon) moved.push_back(v + i * lattice.a + j * lattice.b);
                                copies.push_back({moved, {}});
                                sum += t.area;
                            }
                    // The booleans work on a grid of fixed step: a small tile may lose a fraction of a mm².
                    EXPECT_NEAR(geom::area(geom::unite(copies, {})), sum, sum * 1e-5 + 0.1)
                        << pattern.id << " " << p.tileL << " × " << p.tileW << " joint " << joint;
                }
    }
    EXPECT_EQ(limited, (std::set<std::string>{"hexagon_long", "octagon_dot"}));
}

// Tiles whose outline is fixed in millimetres keep the shape they were made with: a mosaic sheet
// with an L-shaped chip lays as before.
TEST(MotifSizeLimits, FixedOutlinesAreNotChecked)
{
    auto sheet = std::make_shared<layout::SheetShape>();
    sheet->chips = {{{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}}, geom::rect(22, 22, 18, 18)};
    sheet->latticeA = {42, 0};
    sheet->latticeB = {0, 42};
    LayoutParams p;
    p.tileL = p.tileW = 40;
    p.joint = 2;
    p.sheetShape = sheet;
    const LayoutResult r = layout::layPattern(Shape{geom::rect(0, 0, 200, 200), {}}, p);
    EXPECT_EQ(r.error, "");
    EXPECT_GT(r.whole, 0);
}
