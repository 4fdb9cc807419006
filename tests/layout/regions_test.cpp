/*
 * Checks how a wall face is divided among prioritized regions, insets and the main layout, and how
 * borders and carpets are turned into such regions. layRegions gives each region its share, takes
 * out the insets and lays the main pattern on what is left. The tests compare areas worked out by
 * hand, and the last one feeds generated carpet regions back into layRegions. Joints are zero
 * where the tiled area is to equal the area of the zone.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/regions.h"

using namespace qor;
using geom::Shape;
using layout::InsetSpec;
using layout::LayoutParams;
using layout::RegionSpec;
using model::InsetKind;

namespace {

// 3000 × 2000 gives the 6000000 from which the expected main areas are subtracted.
const Shape kRegionsFace{geom::rect(0, 0, 3000, 2000), {}};

LayoutParams tile(double l, double w, double joint = 0)
{
    LayoutParams p;
    p.tileL = l;
    p.tileW = w;
    p.joint = joint;
    return p;
}

// The tile size is fixed because the tests using this vary only the zone, the priority and the
// pattern id.
RegionSpec region(const std::string& id, geom::Polygon zone, int priority)
{
    return {id, {Shape{std::move(zone), {}}}, tile(200, 100), priority};
}

}  // namespace

TEST(Regions, PlainFaceIsTheMainLayout)
{
    const layout::FaceLayout f = layout::layRegions(kRegionsFace, tile(600, 300, 2), {}, {});
    // With a joint of 2 the tiled area is less than the face, so the reference is a direct lay of
    // the same face and not a computed number.
    const layout::LayoutResult direct = layout::layWithPattern({kRegionsFace}, tile(600, 300, 2));
    EXPECT_EQ(f.main.pieces.size(), direct.pieces.size());
    EXPECT_EQ(f.main.whole, direct.whole);
    EXPECT_EQ(f.main.cut, direct.cut);
    EXPECT_NEAR(f.main.tiledArea, direct.tiledArea, 1e-6);
    EXPECT_TRUE(f.regions.empty());
    EXPECT_TRUE(f.decor.empty());
    EXPECT_EQ(f.cutoutArea, 0);
    EXPECT_EQ(f.error, "");
    EXPECT_NEAR(geom::area(f.mainArea), 6000000, 1e-6);
}

TEST(Regions, HigherPriorityAndThenListOrderTakeTheOverlap)
{
    // The squares share a strip of 500 × 1000. The winner keeps 1000000 and the loser 500000, and
    // together they take 1500000 from the main area.
    const struct {
        int firstPriority;
        int secondPriority;
        double firstArea;
        double secondArea;
    } cases[] = {
        {1, 2, 500000, 1000000},  // the second outranks the first
        {1, 1, 1000000, 500000},  // equal: the earlier one wins
    };
    for (const auto& c : cases) {
        const std::vector<RegionSpec> specs{region("a", geom::rect(0, 0, 1000, 1000), c.firstPriority),
                                            region("b", geom::rect(500, 0, 1000, 1000), c.secondPriority)};
        const layout::FaceLayout f = layout::layRegions(kRegionsFace, tile(600, 300), specs, {});
        ASSERT_EQ(f.regions.size(), 2u);
        // Results keep the order of the specs, even when the second region has the higher
        // priority.
        EXPECT_EQ(f.regions[0].id, "a");
        EXPECT_EQ(f.regions[1].id, "b");
        EXPECT_NEAR(geom::area(f.regions[0].area), c.firstArea, 1e-6);
        EXPECT_NEAR(geom::area(f.regions[1].area), c.secondArea, 1e-6);
        EXPECT_NEAR(f.regions[0].result.tiledArea, c.firstArea, 1e-3);
        EXPECT_NEAR(geom::area(f.mainArea), 6000000 - 1500000, 1e-6);
    }
}

TEST(Regions, InsetsCutOutAndDecorCountsOnlyWhatIsLeft)
{
    // Half of "bare" lies on the face: 300 × 600 = 180000. "d1" takes 400 × 400 = 160000 and
    // leaves nothing for "d2".
    const std::vector<InsetSpec> insets{
        {"bare", InsetKind::Empty, geom::rect(-300, 0, 600, 600)},  // half outside the face
        {"d1", InsetKind::Decor, geom::rect(1000, 1000, 400, 400)},
        {"d2", InsetKind::Decor, geom::rect(1000, 1000, 400, 400)},  // on top of the first
        {"line", InsetKind::Cutout, {{0, 0}, {100, 100}}},          // under three points: skipped
    };
    const layout::FaceLayout f = layout::layRegions(kRegionsFace, tile(600, 300), {}, insets);
    // Decor is not part of the cutout area, though it is also taken out of the main area below.
    EXPECT_NEAR(f.cutoutArea, 180000, 1e-6);
    ASSERT_EQ(f.decor.size(), 2u);
    EXPECT_EQ(f.decor[0].id, "d1");
    EXPECT_NEAR(f.decor[0].area, 160000, 1e-6);
    EXPECT_NEAR(f.decor[1].area, 0, 1e-6);
    // The polygon stays as given even when none of its area is left.
    EXPECT_EQ(f.decor[1].polygon, geom::rect(1000, 1000, 400, 400));
    EXPECT_NEAR(geom::area(f.mainArea), 6000000 - 180000 - 160000, 1e-6);
    EXPECT_NEAR(f.main.tiledArea, 6000000 - 180000 - 160000, 1e-3);
}

TEST(Regions, FirstRegionErrorIsPrefixedAndTheMainAreaStillLaid)
{
    RegionSpec bad = region("r1", geom::rect(0, 0, 1000, 1000), 0);
    bad.params.patternId = "nope";
    // A region that misses the face is no error; it ends up with an empty area and no pieces.
    RegionSpec missing = region("r2", geom::rect(5000, 5000, 100, 100), 0);  // off the face
    const layout::FaceLayout f = layout::layRegions(kRegionsFace, tile(600, 300), {bad, missing}, {});
    // The face reports the region's error with its id in front, while the region's own result
    // keeps the plain text.
    EXPECT_EQ(f.error, "Область «r1»: Неизвестная схема: nope");
    EXPECT_EQ(f.regions[0].result.error, "Неизвестная схема: nope");
    EXPECT_TRUE(f.regions[1].area.empty());
    EXPECT_EQ(f.regions[1].result.error, "");
    EXPECT_TRUE(f.regions[1].result.pieces.empty());
    // The failed region still holds its ground: the main layout gets 6000000 - 1000000.
    EXPECT_NEAR(f.main.tiledArea, 5000000, 1e-3);

    LayoutParams unknownMain = tile(600, 300);
    unknownMain.patternId = "gone";
    // An error of the main layout gets no region prefix.
    EXPECT_EQ(layout::layRegions(kRegionsFace, unknownMain, {}, {}).error, "Неизвестная схема: gone");
}

TEST(Regions, BorderBandHasOneMitredTrapezoidPerSide)
{
    const auto specs =
        layout::borderBandRegions(geom::rect(0, 0, 2000, 1000), 0, tile(300, 100, 2), 3, "band");
    ASSERT_EQ(specs.size(), 4u);
    // Each side is laid along its own direction from its starting corner, going round the
    // rectangle. The last angle is -90 and not 270, and the comparison does not treat them as
    // equal.
    const struct {
        double angle;
        geom::Vec2 origin;
        double side;
    } expected[] = {{0, {0, 0}, 2000}, {90, {2000, 0}, 1000}, {180, {2000, 1000}, 2000}, {-90, {0, 1000}, 1000}};
    for (std::size_t k = 0; k < 4; ++k) {
        const RegionSpec& s = specs[k];
        EXPECT_EQ(s.id, "band:" + std::to_string(k));
        EXPECT_EQ(s.priority, 3);
        EXPECT_EQ(s.params.patternId, "straight");
        EXPECT_NEAR(s.params.angle, expected[k].angle, 1e-9);
        EXPECT_NEAR(s.params.origin.x, expected[k].origin.x, 1e-9);
        EXPECT_NEAR(s.params.origin.y, expected[k].origin.y, 1e-9);
        EXPECT_FALSE(s.params.anchor.has_value());
        ASSERT_EQ(s.area.size(), 1u);
        // 102 wide with 45° ends: the inner side is 204 shorter.
        EXPECT_NEAR(geom::signedArea(s.area[0].outer), (2 * expected[k].side - 204) / 2 * 102, 1e-6);
    }
    // Two points enclose nothing, so there is no band.
    EXPECT_TRUE(layout::borderBandRegions({{0, 0}, {100, 0}}, 0, tile(300, 100), 1, "band").empty());
}

TEST(Regions, CarpetFieldIsOnePriorityLowerAndCentred)
{
    LayoutParams field = tile(600, 600);
    field.origin = {10, -5};
    const auto specs = layout::carpetLayoutRegions(geom::rect(0, 0, 2000, 1000), 50, tile(300, 100, 2), field, 5);
    ASSERT_EQ(specs.size(), 5u);
    EXPECT_EQ(specs[0].id, "carpet-border:0");
    EXPECT_EQ(specs[0].priority, 5);
    const RegionSpec& f = specs.back();
    EXPECT_EQ(f.id, "carpet-field");
    EXPECT_EQ(f.priority, 4);
    // The border starts 50 inside the outline and is 102 wide, so the field begins at 152 on each
    // side.
    EXPECT_EQ(geom::bounds(f.area[0].outer), (geom::Box{152, 152, 1848, 848}));
    // The given origin is an offset from the centre of the field: 1000 + 10 and 500 - 5.
    EXPECT_NEAR(f.params.origin.x, 1010, 1e-9);
    EXPECT_NEAR(f.params.origin.y, 495, 1e-9);
    EXPECT_EQ(f.params.tileL, 600);

    // Laid together, the band takes its ring first and the field the rest.
    const layout::FaceLayout laid = layout::layRegions(Shape{geom::rect(0, 0, 2000, 1000), {}}, tile(600, 300), specs, {});
    // Index 4 is the field, after the four border sides. Its 1696 × 696 is the whole inner box, so
    // the border takes nothing from it.
    EXPECT_NEAR(geom::area(laid.regions[4].area), 1696.0 * 696, 1e-3);

    const auto twoPoints = layout::carpetLayoutRegions({{0, 0}, {100, 0}}, 0, tile(300, 100), field, 1);
    // Without a band only the field spec remains, so callers cannot count on five entries.
    ASSERT_EQ(twoPoints.size(), 1u);
    EXPECT_EQ(twoPoints[0].id, "carpet-field");
}
