// Dimensions: the parts of a linear dimension, a tight value moved past the end, reading
// directions, stacked leaders of a chain, chain texts and baseline offsets; and the dispatcher.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/room.h"
#include "sheet/annotations.h"
#include "sheet/stroke_font.h"
#include "annotation_test_support.h"

using namespace qor;
using namespace qor::sheet;
using model::AnnotationKind;
using test::annotation;
using test::identity;

namespace {

// Draws dimensions at known scales and checks lines, ticks and values by their exact sheet
// coordinates, then goes through the dispatcher and the per-view drawing that sit above them.
// Points are in model millimetres and are divided by the view's scale, while offsets, gaps and
// text heights are sheet millimetres and stay the same at any scale. Where a test sets no offset,
// the expected values rest on the default of 10. Values stand 1 mm above their line, which
// explains the + 1 in many expected heights.
const AnnotationStyle kDimensionsStyle;

// Counts the texts whose baseline lies at one height, which shows how many labels share a stacking
// level.
int countTextsAt(const Sheet& sheet, double y)
{
    return static_cast<int>(std::count_if(sheet.texts.begin(), sheet.texts.end(),
                                           [&](const Text& t) { return std::abs(t.position.y - y) < 1e-9; }));
}

}  // namespace

TEST(SheetDimensions, LinearDimensionAtOneToTwenty)
{
    model::Annotation a = annotation(AnnotationKind::Linear, {{0, 0}, {1000, 0}});
    a.offset = 10;
    Sheet sheet;
    // At 1:20 the 1000 mm become 50 mm on the sheet. The five paths are two extension lines, the
    // dimension line and two ticks, in that order.
    drawDimensions(sheet, View{{0, 0}, {0, 0}, 20}, a, 3.5, kDimensionsStyle);
    ASSERT_EQ(sheet.paths.size(), 5u);
    // Extension lines from 1 mm off each point to 2 mm past the dimension line.
    EXPECT_EQ(sheet.paths[0].rings[0], (std::vector<geom::Vec2>{{0, 1}, {0, 12}}));
    EXPECT_EQ(sheet.paths[1].rings[0], (std::vector<geom::Vec2>{{50, 1}, {50, 12}}));
    // The line runs 2 mm past both points.
    EXPECT_EQ(sheet.paths[2].rings[0], (std::vector<geom::Vec2>{{-2, 10}, {52, 10}}));
    for (int i : {3, 4}) {
        EXPECT_EQ(sheet.paths[static_cast<std::size_t>(i)].stroke.width, 0.6);
        const geom::Vec2 d = sheet.paths[static_cast<std::size_t>(i)].rings[0][1] - sheet.paths[static_cast<std::size_t>(i)].rings[0][0];
        // Each tick is 3 mm long and rises at 45°, so its x and y parts are equal.
        EXPECT_NEAR(geom::length(d), 3, 1e-9);
        EXPECT_NEAR(d.x, d.y, 1e-9);
    }
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0].text, "1000");
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{25, 11}));
    EXPECT_EQ(sheet.texts[0].anchor, 1);
    EXPECT_EQ(sheet.texts[0].rotation, 0);
}

TEST(SheetDimensions, TightSingleValueGoesPastTheSecondPoint)
{
    model::Annotation a = annotation(AnnotationKind::Linear, {{0, 0}, {1000, 0}});
    Sheet sheet;
    // At 1:200 the dimension is 5 mm long, too short for its four digits. The line is therefore
    // continued from 7, the 2 mm overrun past the second point, by the text width plus 1 mm, and
    // the value is centred on that piece.
    drawDimensions(sheet, View{{0, 0}, {0, 0}, 200}, a, 3.5, kDimensionsStyle);
    const double w = textWidth("1000", 3.5);
    const Path& extra = sheet.paths.back();
    EXPECT_EQ(extra.rings[0][0], (geom::Vec2{7, 10}));
    EXPECT_NEAR(extra.rings[0][1].x, 7 + w + 1, 1e-9);
    EXPECT_NEAR(sheet.texts[0].position.x, 7 + (w + 1) / 2, 1e-9);
    EXPECT_EQ(sheet.texts[0].position.y, 11);
}

TEST(SheetDimensions, TextsReadLeftToRightAndBottomToTop)
{
    // Each case runs against or across the reading direction or along it, and the angle is brought
    // back to a readable one: the last goes down to the left, at 225°, and its text is turned to
    // 45°.
    for (const auto& [from, to, orient, rotation] :
         {std::tuple{geom::Vec2{0, 100}, geom::Vec2{0, 0}, model::DimOrient::Vertical, 90.0},
          {geom::Vec2{0, 0}, geom::Vec2{0, 100}, model::DimOrient::Aligned, 90.0},
          {geom::Vec2{100, 0}, geom::Vec2{0, 0}, model::DimOrient::Horizontal, 0.0},
          {geom::Vec2{100, 100}, geom::Vec2{0, 0}, model::DimOrient::Aligned, 45.0}}) {
        model::Annotation a = annotation(AnnotationKind::Linear, {from, to});
        a.orient = orient;
        Sheet sheet;
        drawDimensions(sheet, identity(), a, 3.5, kDimensionsStyle);
        ASSERT_EQ(sheet.texts.size(), 1u);
        EXPECT_NEAR(sheet.texts[0].rotation, rotation, 1e-9);
    }
}

TEST(SheetDimensions, TightChainValuesStackOnLeaders)
{
    // The segments are 100, 1, 1, 1 and 97 mm long, so the three in the middle cannot hold their
    // values.
    model::Annotation a = annotation(AnnotationKind::Chain, {{0, 0}, {100, 0}, {101, 0}, {102, 0}, {103, 0}, {200, 0}});
    Sheet sheet;
    drawDimensions(sheet, identity(), a, 3.5, kDimensionsStyle);
    ASSERT_EQ(sheet.texts.size(), 5u);
    // Two values on the line, then the three tight ones, furthest along first, each level 5.5 mm further out.
    EXPECT_EQ(sheet.texts[2].position, (geom::Vec2{103, 10 + 6 + 1}));
    EXPECT_EQ(sheet.texts[3].position, (geom::Vec2{102, 10 + 11.5 + 1}));
    EXPECT_EQ(sheet.texts[4].position, (geom::Vec2{101, 10 + 17 + 1}));
    EXPECT_EQ(sheet.texts[4].anchor, 0);
}

TEST(SheetDimensions, StackingStopsAtLevelThirteen)
{
    std::vector<geom::Vec2> points;
    // Seventeen points make sixteen segments of 1 mm, none wide enough for its label.
    for (int i = 0; i <= 16; ++i) points.push_back({static_cast<double>(i), 0});
    model::Annotation a = annotation(AnnotationKind::Chain, points);
    // The <> is replaced by the measured value, so each label keeps its own number.
    a.text = "<> мм плитка";
    Sheet sheet;
    drawDimensions(sheet, identity(), a, 3.5, kDimensionsStyle);
    ASSERT_EQ(sheet.texts.size(), 16u);
    EXPECT_EQ(sheet.texts[0].text, "1 мм плитка");
    // Level 13: 6 + 12 × 5.5 mm above the dimension line; the 13th to 16th labels share it.
    EXPECT_EQ(countTextsAt(sheet, 10 + 72 + 1), 4);
    for (const Text& t : sheet.texts) EXPECT_LE(t.position.y, 83 + 1e-9);
}

TEST(SheetDimensions, ChainTextWithoutPlaceholderShowsBareNumbers)
{
    model::Annotation a = annotation(AnnotationKind::Chain, {{0, 0}, {100, 0}, {300, 0}});
    // A fixed text would put the same word on every segment, so a chain without <> shows the
    // measured numbers, and here without the suffix too. The same annotation as a single linear
    // dimension shows the text in place of the value.
    a.text = "шаг";
    a.suffix = " мм";
    Sheet sheet;
    drawDimensions(sheet, identity(), a, 3.5, kDimensionsStyle);
    ASSERT_EQ(sheet.texts.size(), 2u);
    EXPECT_EQ(sheet.texts[0].text, "100");
    EXPECT_EQ(sheet.texts[1].text, "200");
    a.kind = AnnotationKind::Linear;
    Sheet linear;
    drawDimensions(linear, identity(), a, 3.5, kDimensionsStyle);
    EXPECT_EQ(linear.texts[0].text, "шаг");
}

TEST(SheetDimensions, BaselineDimensionsStepBySpacing)
{
    for (double offset : {10.0, -10.0}) {
        model::Annotation a = annotation(AnnotationKind::Baseline, {{0, 0}, {100, 0}, {200, 0}, {300, 0}});
        a.offset = offset;
        a.spacing = 8;
        Sheet sheet;
        drawDimensions(sheet, identity(), a, 3.5, kDimensionsStyle);
        ASSERT_EQ(sheet.texts.size(), 3u);
        // The sign of the offset decides the side on which the lines stack: 10, 18, 26 above or
        // -10, -18, -26 below.
        const double s = offset < 0 ? -1 : 1;
        for (int i = 0; i < 3; ++i) {
            // Each value is measured from the first point, not from the one before: 100, 200, 300.
            EXPECT_EQ(sheet.texts[static_cast<std::size_t>(i)].text, std::to_string(100 * (i + 1)));
            // Below the line the text stays on the reading side, 1 mm above its line.
            EXPECT_NEAR(sheet.texts[static_cast<std::size_t>(i)].position.y, offset + s * 8 * i + 1, 1e-9);
        }
    }
}

TEST(SheetDimensions, DispatcherSnapsTheHeightAndWarns)
{
    model::Annotation a = annotation(AnnotationKind::Text, {{0, 0}});
    a.text = "Надпись";
    // 4 is not a height of the standard row, so the text is drawn at 3.5 and a warning is added.
    a.textHeight = 4;
    Sheet sheet;
    drawAnnotation(sheet, identity(), a, &sheet.warnings, kDimensionsStyle);
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0].size, 3.5);
    ASSERT_EQ(sheet.warnings.size(), 1u);
    EXPECT_NE(sheet.warnings[0].find("не из ряда ГОСТ 2.304"), std::string::npos) << sheet.warnings[0];
    // The list of warnings may be null: the annotation is drawn and nothing is reported.
    Sheet quiet;
    drawAnnotation(quiet, identity(), a, nullptr, kDimensionsStyle);
    EXPECT_TRUE(quiet.warnings.empty());
    // A kind outside the handled ones must leave the sheet without paths and texts.
    a.kind = static_cast<AnnotationKind>(11);
    Sheet none;
    drawAnnotation(none, identity(), a, &none.warnings, kDimensionsStyle);
    EXPECT_TRUE(none.paths.empty() && none.texts.empty());
}

TEST(SheetDimensions, AddDimensionShowsItsOwnText)
{
    Sheet sheet;
    // The points are 100 mm apart, but the caller's text is shown as given, not the measured
    // length.
    addDimension(sheet, {0, 0}, {100, 0}, 5, "1500");
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0].text, "1500");
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{50, 6}));
}

TEST(SheetDimensions, ViewAnnotationsAreThoseOfTheViewKey)
{
    model::Room room;
    room.id = "r";
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    SheetOptions options;
    // All ten automatic dimensions are off, so the texts counted below can come from the
    // annotations alone.
    options.autoDims = {false, false, false, false, false, false, false, false, false, false};
    model::Annotation mine = annotation(AnnotationKind::Text, {{100, 100}}, model::planAnchorRef("r"));
    mine.text = "своя";
    model::Annotation other = mine;
    other.view = model::planAnchorRef("q");
    other.text = "чужая";
    model::Annotation lost = mine;
    lost.text = "потерянная";
    // The point now refers to an opening that the room does not have. The annotation is still
    // drawn, from the coordinates stored with it, and its loss is reported as a warning.
    lost.points[0].ref = {model::RefKind::Opening, "gone", 0, 0};
    options.annotations = {mine, other, lost};
    Sheet sheet;
    drawViewAnnotations(sheet, View{{0, 0}, {0, 0}, 20}, room, model::planAnchorRef("r"), options, model::Catalog{},
                        nullptr);
    // The annotation of view q is left out without a warning, so two texts and one warning remain.
    ASSERT_EQ(sheet.texts.size(), 2u);
    EXPECT_EQ(sheet.texts[0].text, "своя");
    // Model point 100 at 1:20 is 5 mm on the sheet.
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{5, 5}));
    EXPECT_EQ(sheet.texts[1].text, "потерянная");
    ASSERT_EQ(sheet.warnings.size(), 1u);
    EXPECT_NE(sheet.warnings[0].find("оставлено по прежним координатам"), std::string::npos) << sheet.warnings[0];
    // With the automatic dimensions on, the plan gets its overall sizes too.
    Sheet automatic;
    // These options hold no annotations, so the 3000, the room's width, must come from the
    // automatic dimensions.
    drawViewAnnotations(automatic, View{{0, 0}, {0, 0}, 20}, room, model::planAnchorRef("r"), SheetOptions{},
                        model::Catalog{}, nullptr);
    EXPECT_TRUE(std::any_of(automatic.texts.begin(), automatic.texts.end(), [](const Text& t) { return t.text == "3000"; }));
}
