// Cut-piece numbers: sizes from the projected box, label points inside L-shapes and around holes,
// matching of laid tiles, drawing and boxes.

#include <gtest/gtest.h>

#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "sheet/cut_numbers.h"
#include "sheet/stroke_font.h"
#include "face_fixture.h"

using namespace qor;
using namespace qor::sheet;

namespace {

// Checks where the number of a cut piece goes and how large it is, first for a single record, then
// for a whole estimate. A record is matched to a laid tile by its bounds; the tile's shape then
// gives a point on the material, and without a match the middle of the box is used. The point map
// returns its input, so box sizes are sheet millimetres.
const PointMap kSame = [](geom::Vec2 p) { return p; };

model::CutPiece record(int number, geom::Box box, const std::string& key = "wall:0")
{
    model::CutPiece piece;
    piece.number = number;
    piece.roomId = "r";
    piece.surfaceKey = key;
    piece.bounds = box;
    return piece;
}

// An L: the 100 × 100 square without its upper-right 70 × 70 corner.
geom::Shape lShape()
{
    return {{{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}}, {}};
}

model::ResolvedSurface faceWith(const layout::LaidTile& tile, const std::string& key = "wall:0")
{
    model::ResolvedSurface face;
    face.surface.key = key;
    face.layout.main.pieces = {tile};
    return face;
}

}  // namespace

TEST(PieceNumbers, SizeFollowsTheProjectedBox)
{
    struct Case {
        double w, h;
        std::optional<double> size;
    };
    // A box too narrow or too low gets no number. A height of 3 gives 0.7 × 3 = 2.1, while the 20
    // mm square stays at 2.5.
    for (const Case& c : {Case{3.4, 20, std::nullopt}, {10, 2.4, std::nullopt}, {10, 3, 2.1}, {20, 20, 2.5}}) {
        const auto label = pieceLabel(kSame, record(1, {0, 0, c.w, c.h}), nullptr);
        ASSERT_EQ(label.has_value(), c.size.has_value()) << c.w << " × " << c.h;
        if (!label) continue;
        EXPECT_NEAR(label->size, *c.size, 1e-12);
        EXPECT_NEAR(label->position.x, c.w / 2, 1e-12);
        // The position is the text's baseline, so it lies below the middle: for the 10 × 3 box,
        // 1.5 - 0.735 = 0.765.
        EXPECT_NEAR(label->position.y, c.h / 2 - 0.35 * *c.size, 1e-12);
    }
}

TEST(PieceNumbers, LShapedPieceGetsItsNumberInsideTheL)
{
    // The middle of this tile's box, (50, 50), falls in the missing corner, so using the box alone
    // would put the number off the piece.
    const layout::LaidTile tile = test::cutTile(0, 0, 0, {lShape()});
    const model::ResolvedSurface face = faceWith(tile);
    const geom::Vec2 p = pieceLabelPoint(record(1, tile.bounds), &face);
    EXPECT_TRUE(geom::contains(lShape().outer, p)) << p.x << ", " << p.y;
    EXPECT_FALSE(p.x > 30 && p.y > 30);
    // Without a face, or with a box that matches no laid tile within 0.05 mm, the box middle.
    EXPECT_EQ(pieceLabelPoint(record(1, tile.bounds), nullptr), (geom::Vec2{50, 50}));
    // One side is 0.06 mm off, which is too far to match. Below, two sides are off by 0.04 mm and
    // the tile is still found.
    EXPECT_EQ(pieceLabelPoint(record(1, {0, 0, 100.06, 100}), &face), (geom::Vec2{50.03, 50}));
    EXPECT_NE(pieceLabelPoint(record(1, {0.04, 0, 100.04, 100}), &face), (geom::Vec2{50.04, 50}));
}

TEST(PieceNumbers, NumberNeverSitsInAHole)
{
    const geom::Shape holed{geom::rect(0, 0, 100, 100), {geom::rect(30, 30, 40, 40)}};
    const layout::LaidTile tile = test::cutTile(0, 0, 0, {holed});
    const model::ResolvedSurface face = faceWith(tile);
    const geom::Vec2 p = pieceLabelPoint(record(1, tile.bounds), &face);
    // Both checks are needed: the outer ring alone also contains the points of its hole.
    EXPECT_FALSE(geom::contains(holed.holes[0], p));
    EXPECT_TRUE(geom::contains(holed.outer, p));
}

TEST(PieceNumbers, WholeTilesNeverMatch)
{
    const layout::LaidTile tile = test::wholeTile(0, 0, 0);
    const model::ResolvedSurface face = faceWith(tile);
    // The bounds agree exactly, yet the tile is not a cut one, so the record falls back to the
    // middle of its box.
    EXPECT_EQ(pieceLabelPoint(record(1, tile.bounds), &face), (geom::Vec2{50, 50}));
}

TEST(PieceNumbers, DrawsTheFaceNumbersAndTheirBoxes)
{
    model::ProjectEstimate estimate;
    // Records 7 and 8 are drawn, one over the other because their boxes are equal. Record 9 lies
    // on another surface, 10 has an empty box, 11 is too small for a number, and 12 below is in
    // another room.
    estimate.cuts = {record(7, {0, 0, 20, 20}), record(8, {0, 0, 20, 20}), record(9, {0, 0, 20, 20}, "floor"),
                     record(10, {}), record(11, {0, 0, 2, 2})};
    model::CutPiece elsewhere = record(12, {0, 0, 20, 20});
    elsewhere.roomId = "q";
    estimate.cuts.push_back(elsewhere);
    Sheet sheet;
    drawPieceNumbers(sheet, kSame, estimate, "r", "wall:0", nullptr);
    ASSERT_EQ(sheet.texts.size(), 2u);
    EXPECT_EQ(sheet.texts[0].text, "7");
    EXPECT_EQ(sheet.texts[1].text, "8");
    EXPECT_EQ(sheet.texts[0].position, sheet.texts[1].position);
    EXPECT_EQ(sheet.texts[0].colour, 0x0D47A1u);
    EXPECT_EQ(sheet.texts[0].anchor, 1);

    model::Room room;
    room.id = "r";
    // Here a predicate on the surface key chooses the faces, so the floor record drops out while
    // both wall records stay.
    const auto boxes = pieceLabelBoxes(kSame, estimate, room, {},
                                       [](const std::string& key) { return key.rfind("wall:", 0) == 0; });
    ASSERT_EQ(boxes.size(), 2u);
    // Half the text width plus a 0.3 mm margin at each side. Vertically the box starts 0.2 mm
    // under the baseline, which itself is 0.35 × 2.5 = 0.875 below the middle.
    const double g = textWidth("7", 2.5) / 2 + 0.3;
    const geom::Box b = geom::bounds(boxes[0]);
    EXPECT_NEAR(b.minX, 10 - g, 1e-12);
    EXPECT_NEAR(b.maxX, 10 + g, 1e-12);
    EXPECT_NEAR(b.minY, 10 - 0.875 - 0.2, 1e-12);
    EXPECT_NEAR(b.maxY - b.minY, 0.75 * 2.5 + 0.4, 1e-12);
}
