// Tile position labels: numbering, candidate choice, avoiding texts and fixtures, one label per SKU
// and group, text boxes, and the positions legend.

#include <algorithm>

#include <gtest/gtest.h>

#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "sheet/position_marks.h"
#include "sheet/stroke_font.h"
#include "face_fixture.h"

using namespace qor;
using namespace qor::sheet;
using test::cutTile;
using test::wholeTile;

namespace {

// Places position labels on faces of 100 mm tiles and compares them with spots worked out by hand.
// Numbers come from the estimate's tile lines. PositionMarks carries them from surface to surface,
// together with the current group and the SKUs already labelled, so the order of markSurface calls
// matters. The legend is then drawn from the labelled SKUs. This map divides face mm by 10, so a
// tile is 10 mm wide on the sheet.
const PointMap kTenthPoints = [](geom::Vec2 p) { return geom::Vec2{p.x / 10, p.y / 10}; };

model::ProjectEstimate estimateOf(const std::vector<std::string>& skus)
{
    model::ProjectEstimate estimate;
    for (const std::string& sku : skus) {
        model::EstimateLine line;
        line.key = sku;
        line.kind = "tile";
        estimate.lines.push_back(line);
    }
    // An adhesive line closes each estimate, so a numbering that failed to filter by kind would
    // show up as an extra position "Z".
    model::EstimateLine glue;
    glue.key = "Z";
    glue.kind = "adhesive";
    estimate.lines.push_back(glue);
    return estimate;
}

// Picks bold texts that begin with "П", which leaves out other texts on the sheet. The pointers
// refer into sheet.texts, so collect them again after anything adds a text.
std::vector<const Text*> labels(const Sheet& sheet)
{
    std::vector<const Text*> out;
    for (const Text& t : sheet.texts)
        if (t.bold && t.text.rfind("П", 0) == 0) out.push_back(&t);
    return out;
}

// A 3 × 3 block of whole tiles of slot 0 from (0, 0) in face mm.
model::ResolvedSurface block(const std::string& key)
{
    model::ResolvedSurface face;
    face.surface.key = key;
    // Slot 0 of the tiles resolves to "A" through this list. With a single entry, any other slot
    // is out of range.
    face.finish.skuSlots = {"A"};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) face.layout.main.pieces.push_back(wholeTile(100.0 * i, 100.0 * j, 0));
    return face;
}

}  // namespace

TEST(PositionMarks, NumbersFollowTheFirstTileLines)
{
    const auto numbers = positionNumbers(estimateOf({"A", "B", "A", "C"}));
    // The second "A" neither changes its number nor uses one up, so "C" gets 3 and not 4.
    EXPECT_EQ(numbers, (std::map<std::string, int>{{"A", 1}, {"B", 2}, {"C", 3}}));
    EXPECT_EQ(positionLabel(3), "П3");
}

TEST(PositionMarks, WholeGroupIsLabelledAtThePieceNearestItsCentre)
{
    PositionMarks marks(estimateOf({"A"}), nullptr);
    Sheet sheet;
    markSurface(marks, sheet, kTenthPoints, block("wall:0"), {}, "");
    const auto l = labels(sheet);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->text, "П1");
    // The nine tiles centre on (150, 150), which is the middle tile's own centre. That maps to
    // (15, 15), and the baseline sits 1 mm lower so that the text looks centred in height.
    EXPECT_EQ(l[0]->position, (geom::Vec2{15, 14}));
    EXPECT_EQ(l[0]->anchor, 1);
    const Path& box = sheet.paths.back();
    EXPECT_EQ(box.stroke.width, 0.18);
    EXPECT_EQ(box.fill.colour, 0xFFFFFFu);
    EXPECT_NEAR(geom::bounds(box.rings[0]).maxX - geom::bounds(box.rings[0]).minX, textWidth("П1", 2.5) + 2, 1e-9);
    EXPECT_EQ(marks.labelled, std::vector<std::string>{"A"});
    // With an empty group argument the surface's own key becomes the group.
    EXPECT_EQ(marks.groupKey, "wall:0");
}

TEST(PositionMarks, LabelsKeepClearOfTextsAndFixtures)
{
    PositionMarks marks(estimateOf({"A"}), nullptr);
    Sheet sheet;
    // This text takes the middle tile's spot, the one chosen when nothing is in the way.
    addText(sheet, {15, 14}, "занято", 2.5, 1);
    // A fixture over the lower-left tile's label spot.
    const std::vector<geom::Polygon> avoid{geom::rect(2, 2, 6, 6)};
    markSurface(marks, sheet, kTenthPoints, block("wall:0"), avoid, "");
    const auto l = labels(sheet);
    ASSERT_EQ(l.size(), 1u);
    const geom::Box mine = textBox(*l[0]);
    EXPECT_FALSE(boxesOverlap(mine, textBox(sheet.texts[0])));
    EXPECT_NE(l[0]->position, (geom::Vec2{15, 14}));
    EXPECT_NE(l[0]->position, (geom::Vec2{5, 4}));
}

TEST(PositionMarks, CutOnlyGroupIsLabelledInItsLargestPiece)
{
    model::ResolvedSurface face;
    face.surface.key = "floor";
    face.finish.skuSlots = {"A"};
    // The pieces measure 30 × 100 and 80 × 100, so the second wins. It spans 200 to 280, its
    // centre (240, 50) maps to (24, 5), and the baseline drops to 4.
    face.layout.main.pieces = {cutTile(0, 0, 0, {{geom::rect(0, 0, 30, 100), {}}}),
                               cutTile(200, 0, 0, {{geom::rect(200, 0, 80, 100), {}}})};
    PositionMarks marks(estimateOf({"A"}), nullptr);
    Sheet sheet;
    markSurface(marks, sheet, kTenthPoints, face, {}, "");
    const auto l = labels(sheet);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->position, (geom::Vec2{24, 4}));
}

TEST(PositionMarks, SlotsOutOfRangeAndZeroAreasGiveNoLabel)
{
    model::ResolvedSurface face = block("wall:0");
    // Two separate reasons for giving no label: the nine tiles have a valid slot but no area,
    // while the two added next have an area but slots 3 and -1, outside the one-entry slot list.
    for (layout::LaidTile& t : face.layout.main.pieces) t.area = 0;
    face.layout.main.pieces.push_back(wholeTile(0, 0, 3));
    face.layout.main.pieces.push_back(wholeTile(0, 0, -1));
    PositionMarks marks(estimateOf({"A"}), nullptr);
    Sheet sheet;
    markSurface(marks, sheet, kTenthPoints, face, {}, "");
    EXPECT_TRUE(sheet.texts.empty());
    EXPECT_TRUE(marks.labelled.empty());
}

TEST(PositionMarks, OneLabelPerSkuAndGroup)
{
    PositionMarks marks(estimateOf({"A"}), nullptr);
    Sheet shared;
    // Both faces pass the same group, so the second finds "A" already labelled there and adds
    // nothing.
    markSurface(marks, shared, kTenthPoints, block("shower:z:face:0"), {}, "shower:z");
    markSurface(marks, shared, kTenthPoints, block("shower:z:face:1"), {}, "shower:z");
    EXPECT_EQ(labels(shared).size(), 1u);
    PositionMarks own(estimateOf({"A"}), nullptr);
    Sheet separate;
    markSurface(own, separate, kTenthPoints, block("wall:0"), {}, "");
    // The second wall is moved 100 mm to the right, since otherwise both blocks would cover the
    // same place on the sheet and the first label would be in the way. Each wall is its own group
    // and gets a label, yet the SKU is listed once.
    markSurface(own, separate, [](geom::Vec2 p) { return geom::Vec2{p.x / 10 + 100, p.y / 10}; }, block("wall:1"), {}, "");
    EXPECT_EQ(labels(separate).size(), 2u);
    EXPECT_EQ(own.labelled.size(), 1u);
}

TEST(PositionMarks, CollidingLabelIsDrawnOnlyWhenItIsTheFirstOfItsSku)
{
    PositionMarks marks(estimateOf({"A"}), nullptr);
    Sheet sheet;
    // This covers -100 to 300, far beyond the 30 mm block, so no candidate spot is free.
    const std::vector<geom::Polygon> everywhere{geom::rect(-100, -100, 400, 400)};
    markSurface(marks, sheet, kTenthPoints, block("wall:0"), everywhere, "");
    ASSERT_EQ(labels(sheet).size(), 1u);
    // A SKU without a label so far is labelled in spite of the collision, at its preferred spot,
    // so that it does not go missing from the sheet.
    EXPECT_EQ(labels(sheet)[0]->position, (geom::Vec2{15, 14}));
    // Another wall opens a new group, but "A" has its label by now, so the colliding one is
    // dropped.
    markSurface(marks, sheet, kTenthPoints, block("wall:1"), everywhere, "");
    EXPECT_EQ(labels(sheet).size(), 1u);
}

TEST(PositionMarks, DecorInsetsAreLabelledByTheirSku)
{
    model::ResolvedSurface face;
    face.surface.key = "wall:2";
    model::Inset inset;
    inset.id = "i";
    inset.sku = "D";
    face.finish.insets = {inset};
    // The shared id "i" ties the laid decor to its inset, and through it to SKU "D". The area from
    // 100 to 300 centres on 200, which gives (20, 20) and a baseline at 19.
    face.layout.decor = {{"i", geom::rect(100, 100, 200, 200), 40000}};
    PositionMarks marks(estimateOf({"A", "D"}), nullptr);
    Sheet sheet;
    markSurface(marks, sheet, kTenthPoints, face, {}, "");
    ASSERT_EQ(labels(sheet).size(), 1u);
    EXPECT_EQ(labels(sheet)[0]->text, "П2");
    EXPECT_EQ(labels(sheet)[0]->position, (geom::Vec2{20, 19}));
}

TEST(PositionMarks, TextBoxesAndOverlaps)
{
    const geom::Box vertical = textBox({{100, 50}, std::string(6, '0'), 2.5, 0, 90, false, 0});
    // The boxes below rest on a text width of exactly 10, so a change in the font stops the test
    // here instead of giving puzzling box errors.
    ASSERT_NEAR(textWidth(std::string(6, '0'), 2.5), 10, 1e-9);
    // Turned by 90 degrees, the text runs up from y = 50 to 60 and its height extends to the left:
    // 3 mm left of the baseline and 0.5 mm right of it.
    EXPECT_EQ(vertical, (geom::Box{97, 50, 100.5, 60}));
    const geom::Box centred = textBox({{100, 50}, "000000", 2.5, 1, 0, false, 0});
    // Centring puts half of the width of 10 on each side of x = 100. The box reaches 0.75 below
    // the baseline and 2.75 above it.
    EXPECT_EQ(centred, (geom::Box{95, 49.25, 105, 52.75}));
    EXPECT_TRUE(boxesOverlap({0, 0, 2, 2}, {1, 1, 3, 3}));
    // Boxes that merely share an edge, here x = 2, do not count as overlapping.
    EXPECT_FALSE(boxesOverlap({0, 0, 2, 2}, {2, 0, 3, 2}));
    // A polygon lying wholly inside the box touches it, although no edges cross.
    EXPECT_TRUE(boxTouchesAny({0, 0, 2, 2}, {geom::rect(0.5, 0.5, 1, 1)}));
    EXPECT_FALSE(boxTouchesAny({0, 0, 2, 2}, {geom::rect(5, 5, 1, 1)}));
    Sheet sheet;
    addText(sheet, {0, 0}, "WWWW", 2.5);
    // Candidates are tried in order: the one at x = 1 runs into "WWWW", so the next free one wins
    // even though x = 20 is free too. With no free candidate the result is empty.
    EXPECT_EQ(freeTextSpot(sheet, "WW", 2.5, {{1, 0}, {10, 0}, {20, 0}}), (geom::Vec2{10, 0}));
    EXPECT_FALSE(freeTextSpot(sheet, "WW", 2.5, {{1, 0}}));
}

TEST(PositionMarks, LegendListsTheLabelledPositions)
{
    model::Catalog catalog;
    catalog.skus["A"] = test::coloured("A", "#808080");
    catalog.skus["B"] = test::coloured("B", "#102030");
    PositionMarks marks(estimateOf({"A", "B", "X"}), &catalog);
    // The order is mixed on purpose, as rows must follow the position numbers. "X" has number 3
    // but no catalogue entry.
    marks.labelled = {"X", "A", "B"};
    Sheet sheet;
    tilePositions(marks, sheet);
    // Three rows and the header, 5 mm each, from y 22; the lowest number at the top.
    geom::Box all;
    for (const Path& p : sheet.paths)
        for (geom::Vec2 v : p.rings[0]) all.expand(v);
    EXPECT_EQ(all.minY, 22);
    EXPECT_EQ(all.maxY, 42);
    EXPECT_EQ(all.minX, 24);
    EXPECT_EQ(all.maxX, 24 + 10 + 8 + 30 + 76 + 22);
    auto find = [&](const std::string& text) {
        return std::find_if(sheet.texts.begin(), sheet.texts.end(), [&](const Text& t) { return t.text == text; });
    };
    ASSERT_NE(find("П1"), sheet.texts.end());
    // Below the header at 37 to 42, the first row spans 32 to 37. Its text starts 1 mm in from the
    // left edge at 24 and 1.4 mm above the row's bottom.
    EXPECT_EQ(find("П1")->position, (geom::Vec2{25, 33.4}));
    EXPECT_TRUE(find("П1")->bold);
    EXPECT_EQ(find("П3")->position.y, 23.4);
    EXPECT_NE(find("ART-A"), sheet.texts.end());
    EXPECT_NE(find("300 × 600"), sheet.texts.end());
    // With no catalogue entry to read from, the SKU's id fills two cells of its row.
    EXPECT_EQ(std::count_if(sheet.texts.begin(), sheet.texts.end(), [](const Text& t) { return t.text == "X"; }), 2);
    EXPECT_NE(find("Формат, мм"), sheet.texts.end());
    // Swatches: the missing SKU in the base colour.
    std::vector<std::uint32_t> swatches;
    for (const Path& p : sheet.paths)
        if (p.fill.on) swatches.push_back(p.fill.colour);
    // The swatches come from the bottom row up: "X", then "B", then "A".
    EXPECT_EQ(swatches, (std::vector<std::uint32_t>{0xE8E4DC, 0x102030, 0x808080}));
    Sheet narrow;
    narrow.width = 297;
    tilePositions(marks, narrow);
    geom::Box small;
    for (const Path& p : narrow.paths)
        for (geom::Vec2 v : p.rings[0]) small.expand(v);
    // On a sheet 297 wide one column shrinks from 76 to 24 and the others keep their widths.
    EXPECT_EQ(small.maxX, 24 + 10 + 8 + 30 + 24 + 22);
    Sheet empty;
    // A number in the estimate is not enough: with no SKU labelled, even the header is left out.
    tilePositions(PositionMarks(estimateOf({"A"}), &catalog), empty);
    EXPECT_TRUE(empty.paths.empty());
}
