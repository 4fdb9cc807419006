// Corner joints between tiled faces at outside corners, and how they move the points of a face.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/build/builder.h"
#include "scene/tiles/corner_joints.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;

// A box corner at (2000, 0): the wall faces −y, the reveal faces +x and runs 150 mm into the box.
model::Surface wall()
{
    // The front normal is axisU × axisV = (1, 0, 0) × (0, 0, 1) = (0, -1, 0). The edge shared with
    // the reveal is the one at u = 2000.
    model::Surface f;
    f.key = "wall:0";
    f.outline = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
    f.axisU = {1, 0, 0};
    f.axisV = {0, 0, 1};
    return f;
}

// Starts at the wall's right end, so its edge at u = 0 is the shared one. With the default width
// its area is 300000 mm² against the wall's 4000000; a width of 2000 makes the two equal.
model::Surface reveal(double width = 150.0)
{
    model::Surface f;
    f.key = "reveal:o:left";
    f.outline = {{0, 0}, {width, 0}, {width, 2000}, {0, 2000}};
    f.origin = {2000, 0, 0};
    f.axisU = {0, 1, 0};
    f.axisV = {0, 0, 1};
    return f;
}

// The two predicates answer the same for every pair, which fixes the kind of joint whatever the
// surfaces are.
const MitrePredicate kButt = [](const model::Surface&, const model::Surface&) { return false; };
const MitrePredicate kMitre = [](const model::Surface&, const model::Surface&) { return true; };

// In a butt joint the larger face is extended by the thickness of the other, here 8 mm, and hides
// the edge of the smaller one. Only the hidden edge is marked covered.
TEST(SceneCornerJoints, ButtJointLargerFaceRunsThrough)
{
    const JointTable table = cornerJoints({wall(), reveal()}, {{"wall:0", 10.0}, {"reveal:o:left", 8.0}}, kButt);
    ASSERT_EQ(table.at("wall:0").size(), 1U);
    // Segments are in the face's own 2D coordinates, with the normal pointing out of the face. The
    // order of the two ends is left open, hence the absolute length.
    const JointSegment& w = table.at("wall:0")[0];
    EXPECT_NEAR(w.start.x, 2000.0, 1e-9);
    EXPECT_NEAR(std::abs(w.end.y - w.start.y), 2000.0, 1e-9);
    EXPECT_NEAR(w.normal.x, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(w.offset, 8.0);
    EXPECT_DOUBLE_EQ(w.slope, 0.0);
    EXPECT_FALSE(w.covered);
    ASSERT_EQ(table.at("reveal:o:left").size(), 1U);
    const JointSegment& r = table.at("reveal:o:left")[0];
    EXPECT_DOUBLE_EQ(r.offset, 0.0);
    EXPECT_TRUE(r.covered);
}

// A mitre shifts the edge by the tangent of half the angle between the normals for each millimetre
// of depth. At 90 degrees that is tan 45° = 1, and both edges are covered because the slanted
// sides meet.
TEST(SceneCornerJoints, MitreMovesTheEdgeWithDepth)
{
    const JointTable table = cornerJoints({wall(), reveal()}, {{"wall:0", 10.0}, {"reveal:o:left", 8.0}}, kMitre);
    for (const char* key : {"wall:0", "reveal:o:left"}) {
        ASSERT_EQ(table.at(key).size(), 1U) << key;
        EXPECT_NEAR(table.at(key)[0].slope, 1.0, 1e-12);
        EXPECT_TRUE(table.at(key)[0].covered);
    }
    Builder b(nullptr, SceneOptions{});
    b.faceJoints = table.at("wall:0");
    // At a depth of 10 the point moves by 0 + 1 × 10 mm along the normal, from 2000 to 2010.
    const Vec2 moved = b.displaceAtJoints({2000.0, 1000.0}, 10.0);
    EXPECT_NEAR(moved.x, 2010.0, 1e-9);
    EXPECT_NEAR(moved.y, 1000.0, 1e-9);
}

TEST(SceneCornerJoints, NoJointWhereNoneBelongs)
{
    const std::map<std::string, double> thick{{"wall:0", 10.0}, {"reveal:o:left", 8.0}, {"next", 10.0}};
    // Faces without an entry in the thickness map get no joint, so an empty map turns the joints
    // off altogether.
    EXPECT_TRUE(cornerJoints({wall(), reveal()}, {}, kButt).empty()) << "thickness off";

    model::Surface inside = reveal();
    inside.backFacing = true;  // faces −x: an inside corner for the wall
    EXPECT_FALSE(cornerJoints({wall(), inside}, thick, kButt).contains("wall:0"));

    model::Surface nearlyFlat = wall();
    nearlyFlat.key = "next";
    nearlyFlat.origin = {2000, 0, 0};
    // The face still starts on the wall's end edge, so only the small angle of 0.1 rad can rule
    // the joint out.
    nearlyFlat.axisU = {std::cos(0.1), std::sin(0.1), 0};  // 5.7 degrees on
    EXPECT_TRUE(cornerJoints({wall(), nearlyFlat}, thick, kButt).empty());

    model::Surface arc = reveal();
    arc.segments.resize(2);
    EXPECT_TRUE(cornerJoints({wall(), arc}, thick, kButt).empty()) << "arc faces take no part";

    model::Surface shortEdge = reveal();
    // The faces still meet at a right angle, but the shared edge is only 0.8 mm long, too short
    // for a joint.
    shortEdge.outline = {{0, 0}, {150, 0}, {150, 0.8}, {0, 0.8}};
    EXPECT_TRUE(cornerJoints({wall(), shortEdge}, thick, kButt).empty());
}

// Both faces measure 2000 × 2000, so area cannot decide and the smaller key runs through. It is
// passed second here, which shows that the order of the input does not matter.
TEST(SceneCornerJoints, EqualAreasKeyOrderDecides)
{
    model::Surface a = wall();
    a.key = "b-face";
    model::Surface square = reveal(2000.0);
    square.key = "a-face";
    const JointTable table = cornerJoints({a, square}, {{"b-face", 10.0}, {"a-face", 10.0}}, kButt);
    EXPECT_FALSE(table.at("a-face")[0].covered);
    EXPECT_GT(table.at("a-face")[0].offset, 0.0);
    EXPECT_TRUE(table.at("b-face")[0].covered);
}

TEST(SceneCornerJoints, SharpMitreSlopeIsCapped)
{
    const double angle = 160.0 * geom::kDegree;
    model::Surface sharp = reveal();
    sharp.key = "sharp";
    const geom::Vec3 n{std::sin(angle), -std::cos(angle), 0.0};  // 160 degrees from the wall's normal
    // Chosen so that axisU × axisV gives exactly n.
    sharp.axisU = {-n.y, n.x, 0.0};
    const JointTable table = cornerJoints({wall(), sharp}, {{"wall:0", 10.0}, {"sharp", 10.0}}, kMitre);
    ASSERT_EQ(table.at("wall:0").size(), 1U);
    // Half of 160 degrees would give tan 80° ≈ 5.67. The cap of 4 limits the shift at 10 mm depth
    // to 40 mm instead of almost 57.
    EXPECT_DOUBLE_EQ(table.at("wall:0")[0].slope, 4.0);
}

TEST(SceneCornerJoints, PointsNearAStretch)
{
    Builder b(nullptr, SceneOptions{});
    // After the normal come slope and offset, so this stretch moves points by 8 mm at any depth.
    b.faceJoints = {JointSegment{{2000, 0}, {2000, 2000}, {1, 0}, 0.0, 8.0, false}};
    struct Case {
        Vec2 p;
        Vec2 want;
    };
    // A point 3 mm inside the edge is first put on the edge and then shifted, so 1997 becomes 2008
    // and not 2005. Points already 3 mm beyond it, 6 mm inside it or 100 mm past the end of the
    // stretch stay where they are.
    for (const Case& c : {Case{{1997, 500}, {2008, 500}}, Case{{2000, 500}, {2008, 500}},
                          Case{{2003, 500}, {2003, 500}}, Case{{1994, 500}, {1994, 500}},
                          Case{{2000, 2100}, {2000, 2100}}}) {
        const Vec2 got = b.displaceAtJoints(c.p, 10.0);
        EXPECT_NEAR(got.x, c.want.x, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-9);
    }
}

// When several stretches with the same normal reach a point, just one of them moves it; adding
// both would give 2012 in the first case. Nearly equal lengths are settled by the larger shift,
// otherwise the longer stretch wins even with a smaller shift.
TEST(SceneCornerJoints, OneDirectionDisplacesOnce)
{
    Builder b(nullptr, SceneOptions{});
    const JointSegment a{{2000, 0}, {2000, 100}, {1, 0}, 0.0, 5.0, false};
    JointSegment similar{{2000, 0}, {2000, 100.3}, {1, 0}, 0.0, 7.0, false};
    b.faceJoints = {a, similar};
    EXPECT_NEAR(b.displaceAtJoints({2000, 50}, 0.0).x, 2007.0, 1e-9) << "similar length: larger amount";
    JointSegment longer{{2000, 0}, {2000, 200}, {1, 0}, 0.0, 3.0, false};
    b.faceJoints = {a, longer};
    EXPECT_NEAR(b.displaceAtJoints({2000, 50}, 0.0).x, 2003.0, 1e-9) << "clearly longer wins";
    // The first triangle has an edge on x = 2000 within the stretch; the second ends 50 mm short
    // of it.
    EXPECT_TRUE(b.touchesJoint(geom::Shape{{{1990, 40}, {2000, 40}, {2000, 60}}, {}}, {0, 0}));
    EXPECT_FALSE(b.touchesJoint(geom::Shape{{{1900, 40}, {1950, 40}, {1950, 60}}, {}}, {0, 0}));
}

TEST(SceneCornerJoints, ButtExtensionAtARightAngleIsTheOtherThickness)
{
    EXPECT_DOUBLE_EQ(buttExtension(8.0, 10.0, 0.0, 1.0), 8.0);
    // The three results fit (first - second × third) / fourth: here (8 - 5) / 0.5 = 6. The 0.5
    // pair is plain arithmetic input, not the cosine and sine of one angle.
    EXPECT_DOUBLE_EQ(buttExtension(8.0, 10.0, 0.5, 0.5), 6.0);
    // (8 - 10) / 0.5 would be -4; the result stops at 0, so a face is never shortened.
    EXPECT_DOUBLE_EQ(buttExtension(8.0, 20.0, 0.5, 0.5), 0.0);
}

}  // namespace
}  // namespace qor::scene::detail
