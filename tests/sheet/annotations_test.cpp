// Annotations other than dimensions: angles, radii, level marks, texts, leaders, marks, sections.

#include <cmath>

#include <gtest/gtest.h>

#include "sheet/annotations.h"
#include "sheet/stroke_font.h"
#include "annotation_test_support.h"

using namespace qor;
using namespace qor::sheet;
using model::AnnotationKind;
using test::annotation;
using test::identity;

namespace {

// Draws one annotation at a time onto an empty sheet and checks the paths and texts that come out.
// The view is the identity, so model points can be read directly as sheet millimetres, and the
// style is left at its defaults. Many checks pick a path by its position in the sheet's list, so
// they depend on the order in which each drawing function adds its parts. Expected widths come
// from the same text measuring function, which keeps them valid if the stroke font changes.
const AnnotationStyle kStyle;

// Arrowheads are told from lines by their fill, so this counts them without relying on their place
// in the list.
int filledPaths(const Sheet& sheet)
{
    int n = 0;
    for (const Path& p : sheet.paths) n += p.fill.on ? 1 : 0;
    return n;
}

}  // namespace

TEST(SheetAnnotations, AngleArcStepsExtensionsAndText)
{
    // The arc gets finer steps when it is small: 20° in 8 segments is 2.5° each, 90° in 30
    // segments is 3° each.
    for (const auto& [degrees, segments] : {std::pair{20.0, 8u}, {90.0, 30u}}) {
        const double t = degrees * geom::kDegree;
        // The first point is the vertex and the other two lie on the rays, 50 mm out, well past
        // the arc radius of 20 set by the offset.
        model::Annotation a = annotation(AnnotationKind::Angular, {{0, 0}, {50, 0}, {50 * std::cos(t), 50 * std::sin(t)}});
        a.offset = 20;
        Sheet sheet;
        drawAngularDimension(sheet, identity(), a, 3.5, kStyle);
        // No extension lines (the rays reach past the arc): the arc and two arrowheads.
        ASSERT_EQ(sheet.paths.size(), 3u) << degrees;
        // An open arc has one point more than it has segments.
        EXPECT_EQ(sheet.paths[0].rings[0].size(), segments + 1);
        EXPECT_NEAR(geom::length(sheet.paths[0].rings[0].back()), 20, 1e-9);
        EXPECT_EQ(filledPaths(sheet), 2);
        ASSERT_EQ(sheet.texts.size(), 1u);
        EXPECT_EQ(sheet.texts[0].text, degrees == 20.0 ? "20°" : "90°");
        EXPECT_EQ(sheet.texts[0].colour, 0x1F1F1Fu);
        // The text stands outside the arc.
        EXPECT_GT(geom::length(sheet.texts[0].position), 20);
    }
    // One ray ends 5 mm from the vertex, short of the arc at the default offset, so it gets an
    // extension line, drawn first: from 1 mm past its point to 2 mm past the arc, 6 to 12. The
    // other ray reaches 50 and needs none.
    model::Annotation near = annotation(AnnotationKind::Angular, {{0, 0}, {5, 0}, {0, 50}});
    Sheet sheet;
    drawAngularDimension(sheet, identity(), near, 3.5, kStyle);
    ASSERT_EQ(sheet.paths.size(), 4u);
    EXPECT_EQ(sheet.paths[0].rings[0], (std::vector<geom::Vec2>{{6, 0}, {12, 0}}));
    // Two points give no second ray, and two rays in the same direction give no angle. Both must
    // leave the sheet empty.
    Sheet none;
    drawAngularDimension(none, identity(), annotation(AnnotationKind::Angular, {{0, 0}, {5, 0}}), 3.5, kStyle);
    drawAngularDimension(none, identity(), annotation(AnnotationKind::Angular, {{0, 0}, {5, 0}, {9, 0}}), 3.5, kStyle);
    EXPECT_TRUE(none.paths.empty() && none.texts.empty());
}

TEST(SheetAnnotations, RadiusAndDiameterArrowsAndPrefixes)
{
    Sheet sheet;
    drawRadialDimension(sheet, identity(), annotation(AnnotationKind::Radius, {{0, 0}, {30, 0}}), 3.5, kStyle);
    // A radius is one line from the centre to the rim with one arrowhead; its text sits at the
    // middle of the line, 1 mm above.
    ASSERT_EQ(sheet.paths.size(), 2u);
    EXPECT_EQ(sheet.paths[0].rings[0], (std::vector<geom::Vec2>{{0, 0}, {30, 0}}));
    EXPECT_EQ(sheet.texts[0].text, "R30");
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{15, 1}));
    Sheet d;
    // The given rim point is mirrored through the centre, so the line runs from (0, 30) to (0,
    // -30), measures 60 and has an arrowhead at each end. It points down, but the text is turned
    // to 90° so that it still reads upwards.
    drawRadialDimension(d, identity(), annotation(AnnotationKind::Diameter, {{0, 0}, {0, -30}}), 3.5, kStyle);
    ASSERT_EQ(d.paths.size(), 3u);
    EXPECT_EQ(d.paths[0].rings[0], (std::vector<geom::Vec2>{{0, 30}, {0, -30}}));
    EXPECT_EQ(d.texts[0].text, "Ø60");
    EXPECT_NEAR(d.texts[0].rotation, 90, 1e-9);
}

TEST(SheetAnnotations, LevelMarkOnAWallAndOnThePlan)
{
    model::Annotation wall = annotation(AnnotationKind::Level, {{100, 50}}, "wall:r:0");
    wall.below = true;
    wall.level = 1500;
    Sheet sheet;
    drawLevelAnnotation(sheet, identity(), wall, 3.5, kStyle);
    ASSERT_EQ(sheet.paths.size(), 4u);
    // The arrow's tip touches the level point, with both arms going 2.5 mm down and sideways
    // because the mark hangs below.
    EXPECT_EQ(sheet.paths[0].rings[0], (std::vector<geom::Vec2>{{97.5, 47.5}, {100, 50}, {102.5, 47.5}}));
    EXPECT_EQ(sheet.paths[2].rings[0], (std::vector<geom::Vec2>{{100, 50}, {100, 42}}));
    ASSERT_EQ(sheet.texts.size(), 1u);
    // 1500 mm is written in metres with a sign, a decimal comma and three decimals.
    EXPECT_EQ(sheet.texts[0].text, "+1,500");
    // The leg ends 8 mm below the point at y 42. The text stands 1 mm above that shelf and starts
    // 0.75 mm in, half of the 1.5 mm by which the shelf is longer than the text.
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{100.75, 43}));
    EXPECT_EQ(sheet.texts[0].anchor, 0);
    const double w = textWidth("+1,500", 3.5);
    EXPECT_NEAR(sheet.paths[3].rings[0][1].x, 100 + w + 1.5, 1e-9);

    model::Annotation plan = wall;
    plan.view = "plan:r";
    // On the plan a mark without a level reads as zero, with the ± sign.
    plan.level.reset();
    Sheet top;
    drawLevelAnnotation(top, identity(), plan, 3.5, kStyle);
    ASSERT_EQ(top.texts.size(), 1u);
    EXPECT_EQ(top.texts[0].text, "±0,000");
    // The text is centred on the point: its baseline lies half the 3.5 mm height below 50, at
    // 48.25. The closed frame around it leaves 1 mm at the left and below.
    EXPECT_EQ(top.texts[0].position, (geom::Vec2{100, 48.25}));
    EXPECT_EQ(top.texts[0].anchor, 1);
    ASSERT_EQ(top.paths.size(), 1u);
    EXPECT_TRUE(top.paths[0].closed);
    EXPECT_NEAR(top.paths[0].rings[0][0].x, 100 - textWidth("±0,000", 3.5) / 2 - 1, 1e-9);
    EXPECT_NEAR(top.paths[0].rings[0][0].y, 47.25, 1e-9);
}

TEST(SheetAnnotations, TextLinesStepAlongTheirOwnFrame)
{
    model::Annotation a = annotation(AnnotationKind::Text, {{10, 10}});
    a.text = "Первая\nВторая";
    a.angle = 90;
    a.align = model::TextAlign::Right;
    Sheet sheet;
    drawTextAnnotation(sheet, identity(), a, 3.5);
    ASSERT_EQ(sheet.texts.size(), 2u);
    EXPECT_EQ(sheet.texts[1].text, "Вторая");
    // Lines are 1.6 × 3.5 = 5.6 mm apart. At 90° the text's own downward direction is the sheet's
    // +x, so the second line moves right and keeps its y.
    EXPECT_NEAR(sheet.texts[1].position.x, 10 + 5.6, 1e-9);
    EXPECT_NEAR(sheet.texts[1].position.y, 10, 1e-9);
    EXPECT_EQ(sheet.texts[1].anchor, 2);
    EXPECT_EQ(sheet.texts[1].rotation, 90);
}

TEST(SheetAnnotations, LeaderShelfPointsAwayFromTheTarget)
{
    // The first point is the target, the second the elbow. The elbow lies to the left of the
    // target, so the shelf runs further left and the text is anchored at its right end.
    model::Annotation a = annotation(AnnotationKind::Leader, {{50, 0}, {30, 20}});
    a.text = "Затирка\nсерая";
    a.leaderEnd = model::LeaderEnd::Dot;
    Sheet sheet;
    drawLeaderAnnotation(sheet, identity(), a, 3.5, kStyle);
    // The shelf is sized by the longer of the two lines, here the first.
    const double w = textWidth("Затирка", 3.5);
    ASSERT_EQ(sheet.paths.size(), 3u);
    EXPECT_NEAR(sheet.paths[1].rings[0][1].x, 30 - (w + 1.5), 1e-9);
    // The dot is a 12-point ring of radius 0.6 around the target.
    EXPECT_EQ(sheet.paths[2].rings[0].size(), 12u);
    EXPECT_NEAR(geom::distance(sheet.paths[2].rings[0][0], {50, 0}), 0.6, 1e-9);
    ASSERT_EQ(sheet.texts.size(), 2u);
    // The first line stands 1 mm above the shelf at y 20; the second hangs below it at 20 - 1 -
    // 3.5 = 15.5.
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{29.25, 21}));
    EXPECT_EQ(sheet.texts[0].anchor, 2);
    EXPECT_EQ(sheet.texts[1].position, (geom::Vec2{29.25, 15.5}));
    a.leaderEnd = model::LeaderEnd::None;
    Sheet bare;
    drawLeaderAnnotation(bare, identity(), a, 3.5, kStyle);
    // Without an end mark the leader and the shelf remain.
    EXPECT_EQ(bare.paths.size(), 2u);
}

TEST(SheetAnnotations, MarkWithAndWithoutLeader)
{
    model::Annotation a = annotation(AnnotationKind::Mark, {{0, 0}, {-20, 10}});
    a.text = "М1";
    Sheet sheet;
    drawMarkAnnotation(sheet, identity(), a, 3.5, kStyle);
    const double w = textWidth("М1", 3.5);
    ASSERT_EQ(sheet.paths.size(), 3u);  // leader, arrowhead, shelf
    EXPECT_NEAR(sheet.paths[2].rings[0][1].x, -20 - (w + 1.5), 1e-9);
    // Unlike a leader's text, a mark's text is centred on its shelf.
    EXPECT_NEAR(sheet.texts[0].position.x, -20 - (w + 1.5) / 2, 1e-9);
    // A single point gives no direction for a leader, so one path is left.
    Sheet alone;
    drawMarkAnnotation(alone, identity(), annotation(AnnotationKind::Mark, {{5, 5}}), 3.5, kStyle);
    EXPECT_EQ(alone.paths.size(), 1u);
}

TEST(SheetAnnotations, SectionStrokesArrowsAndTexts)
{
    // On a 10 mm section the two end strokes are cut to 5 mm each, so that they meet without
    // overlapping; a 100 mm section has room for the full 12 mm.
    for (const auto& [length, stroke] : {std::pair{10.0, 5.0}, {100.0, 12.0}}) {
        model::Annotation a = annotation(AnnotationKind::Section, {{0, 0}, {length, 0}});
        a.text = "А";
        Sheet sheet;
        drawSectionAnnotation(sheet, identity(), a, 3.5, kStyle);
        ASSERT_EQ(sheet.paths.size(), 6u);
        EXPECT_NEAR(test::pathLengths(sheet)[0], stroke, 1e-9);
        EXPECT_EQ(sheet.paths[0].stroke.width, 0.75);
        EXPECT_NEAR(test::pathLengths(sheet)[1], stroke, 1e-9);
        ASSERT_EQ(sheet.texts.size(), 2u);
        EXPECT_NEAR(sheet.texts[0].position.y, 6 + 0.8 * 3.5 + 1 - 1.75, 1e-9);
    }
    // Two equal points have no direction to lay strokes along, so nothing is drawn.
    Sheet none;
    drawSectionAnnotation(none, identity(), annotation(AnnotationKind::Section, {{1, 1}, {1, 1}}), 3.5, kStyle);
    EXPECT_TRUE(none.paths.empty());
}
