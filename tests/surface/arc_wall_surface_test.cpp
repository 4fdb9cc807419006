/*
 * Checks how a curved wall, held in the room as straight chords, becomes one flat face and how
 * shapes on that face are cut back onto the chords. Small builders make a room whose segments
 * carry arc tags, wallRuns groups the tagged segments into a run, and arcWallSurface turns the run
 * into a Surface. The tests share one horizontal coordinate, the distance along the run, which the
 * outline, holes and pieces are expected to use. The last two tests pass a Surface to
 * splitAlongFacets and compare the frame of each returned part with the face or piece it lies on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/arc_wall_surface.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::rect;
using qor::geom::Shape;
using qor::geom::Vec2;
using qor::geom::Vec3;

namespace {

// The tags pair with contour segments by index: tag i belongs to the segment that starts at
// contour point i, so the list needs one entry per contour point.
Room arcWallSurfaceWithArcs(Polygon contour, const std::vector<std::string>& arcs)
{
    Room r;
    r.contour = std::move(contour);
    for (const std::string& arc : arcs) {
        WallSource s;
        s.arc = arc;
        r.wallSources.push_back(s);
    }
    return r;
}

// Six segments; 2, 3 and 4 (chords of 1000 mm each) come from one plan arc. The run lists them
// left to right as 4, 3, 2.
Room arcWallSurfaceSixSegmentRoom()
{
    // The run goes against the contour order: x = 0 is contour point 5 (2600, 3400), the joints at
    // 1000 and 2000 are points 4 and 3, and x = 3000 is point 2 (4000, 1000).
    return arcWallSurfaceWithArcs({{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}},
                    {"", "", "w:0", "w:0", "w:0", ""});
}

void expectVec(Vec3 got, Vec3 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

void expectPoints(const Polygon& got, const Polygon& want)
{
    // A fatal assertion leaves only this helper, which keeps the loop from indexing past the
    // shorter polygon; the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
    }
}

Surface arcFace(const Room& room, const std::vector<std::vector<Polygon>>& holes = {})
{
    // The at(0) call throws if the room yields no run, so a grouping failure ends the test instead
    // of reading an empty vector.
    return arcWallSurface(room, wallRuns(room).at(0), holes);
}

}  // namespace

TEST(ArcWallSurface, UnrollsTheRunIntoOneWallFace)
{
    const Surface face = arcFace(arcWallSurfaceSixSegmentRoom());
    EXPECT_EQ(face.key, "wall:4");
    EXPECT_EQ(face.name, "Стена 3, радиусная (3000 мм по дуге)");
    EXPECT_EQ(face.kind, SurfaceKind::Wall);
    // The bottom edge needs just its two ends, while the top has a vertex at each joint so that it
    // can change height there.
    expectPoints(face.outline, {{0, 0}, {3000, 0}, {3000, 2700}, {2000, 2700}, {1000, 2700}, {0, 2700}});
    EXPECT_TRUE(face.holes.empty());
    EXPECT_FALSE(face.link.has_value());
    EXPECT_FALSE(face.backFacing);

    // Each piece is placed so that the run's coordinate x maps onto it unchanged.
    const struct {
        // An origin is the piece's start moved back by from along axisU. The second piece starts
        // at (3400, 2800) with from = 1000, giving (3400 - 600, 2800 + 800) = (2800, 3600).
        double from, to;
        Vec3 origin, axisU;
    } want[] = {{0, 1000, {2600, 3400, 0}, {0.8, -0.6, 0}},
                {1000, 2000, {2800, 3600, 0}, {0.6, -0.8, 0}},
                {2000, 3000, {4000, 4000, 0}, {0, -1, 0}}};
    ASSERT_EQ(face.segments.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SurfaceSegment& s = face.segments[i];
        EXPECT_DOUBLE_EQ(s.from, want[i].from);
        EXPECT_DOUBLE_EQ(s.to, want[i].to);
        expectVec(s.origin, want[i].origin);
        expectVec(s.axisU, want[i].axisU);
        EXPECT_EQ(s.axisV, (Vec3{0, 0, 1}));
    }
    EXPECT_EQ(face.origin, face.segments[0].origin);
    EXPECT_EQ(face.axisU, face.segments[0].axisU);
    EXPECT_EQ(face.axisV, (Vec3{0, 0, 1}));
}

TEST(ArcWallSurface, PiecesMeetAtTheContourPoints)
{
    const Surface face = arcFace(arcWallSurfaceSixSegmentRoom());
    ASSERT_EQ(face.segments.size(), 3u);
    // Here x is measured from the start of the run, not of the piece, so the same x on two
    // neighbouring pieces must give the same point at their joint.
    const auto at = [&](std::size_t i, double x, double y) {
        const SurfaceSegment& s = face.segments[i];
        return framePoint({s.origin, s.axisU, s.axisV}, x, y);
    };
    expectVec(at(0, 0, 0), {2600, 3400, 0});
    expectVec(at(0, 1000, 100), {3400, 2800, 100});
    expectVec(at(1, 1000, 100), {3400, 2800, 100});
    expectVec(at(1, 2000, 0), {4000, 2000, 0});
    expectVec(at(2, 2000, 0), {4000, 2000, 0});
    expectVec(at(2, 3000, 2700), {4000, 1000, 2700});
}

TEST(ArcWallSurface, TopFollowsTheCeilingAlongTheArc)
{
    Room room = arcWallSurfaceSixSegmentRoom();
    // Point 3 joins segments 3 and 2, which is x = 2000 on the run, so only that top vertex drops
    // to 2500.
    room.cornerHeights = {2700, 2700, 2700, 2500, 2700, 2700};  // lower at contour point 3
    const Surface face = arcFace(room);
    expectPoints(face.outline, {{0, 0}, {3000, 0}, {3000, 2700}, {2000, 2500}, {1000, 2700}, {0, 2700}});
}

TEST(ArcWallSurface, HolesMoveToTheirSegmentsPlaceOnTheRun)
{
    // The outer index is the contour segment, not the position in the run; the resulting holes
    // come in run order, segment 3 before segment 2.
    std::vector<std::vector<Polygon>> holes(6);
    holes[3] = {rect(100, 0, 800, 2000)};   // the middle piece, 1000 mm into the run
    holes[2] = {rect(200, 900, 600, 600)};  // the last piece, 2000 mm into the run
    holes[0] = {rect(0, 0, 500, 500)};      // a straight wall outside the run: not this face's
    const Surface face = arcFace(arcWallSurfaceSixSegmentRoom(), holes);
    ASSERT_EQ(face.holes.size(), 2u);
    expectPoints(face.holes[0], rect(1100, 0, 800, 2000));
    expectPoints(face.holes[1], rect(2200, 900, 600, 600));

    // Lists shorter than the contour leave the missing segments without holes.
    EXPECT_TRUE(arcFace(arcWallSurfaceSixSegmentRoom(), {{}, {}, {}}).holes.empty());
    // The list ends at index 3, so segment 4 has no entry although it comes first in the run, and
    // the hole of segment 3 is still found.
    EXPECT_EQ(arcFace(arcWallSurfaceSixSegmentRoom(), {{}, {}, {}, {rect(0, 0, 10, 10)}}).holes.size(), 1u);
}

TEST(ArcWallSurface, SkipsSegmentsWithoutLength)
{
    // Contour points 3 and 4 coincide, so segment 3 of the run has no length.
    const Room room = arcWallSurfaceWithArcs({{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {4000, 2000}, {3400, 2800}, {2600, 3400}},
                               {"", "", "a", "a", "a", "a", ""});
    const Surface face = arcFace(room);
    // Four tagged segments give three pieces, and the neighbours still meet at 2000 without a gap
    // or a doubled outline vertex.
    ASSERT_EQ(face.segments.size(), 3u);
    EXPECT_DOUBLE_EQ(face.segments[1].to, 2000);
    EXPECT_DOUBLE_EQ(face.segments[2].from, 2000);
    expectPoints(face.outline, {{0, 0}, {3000, 0}, {3000, 2700}, {2000, 2700}, {1000, 2700}, {0, 2700}});
}

TEST(ArcWallSurface, IgnoresSegmentsARunNamesOutsideTheRoom)
{
    // The six-segment room has indices 0 to 5, so neither 9 nor 8 can be looked up. The key still
    // comes from the run, and axisU stays a unit vector although no piece supplies one.
    WallRun foreign;
    foreign.first = 9;
    foreign.segments = {9, 8};
    foreign.offsets = {0, 1000};
    foreign.length = 2000;
    const Surface face = arcWallSurface(arcWallSurfaceSixSegmentRoom(), foreign, {});
    EXPECT_EQ(face.key, "wall:9");
    EXPECT_TRUE(face.segments.empty());
    EXPECT_EQ(face.axisU, (Vec3{1, 0, 0}));
}

TEST(ArcWallSurface, SplitAlongFacetsOfAFlatFaceKeepsTheShape)
{
    // With no segments there are no joints to cut at, so the shape comes back whole in the face's
    // own frame, whatever its extent or the origin passed.
    Surface flat;
    flat.origin = {4000, 0, 0};
    flat.axisU = {-1, 0, 0};
    flat.axisV = {0, 0, 1};
    const Shape shape{rect(-50, 0, 9000, 300), {}};
    const std::vector<FacetPart> parts = splitAlongFacets(flat, shape, {700, 0});
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].shape, shape);
    EXPECT_EQ(parts[0].frame, (SurfaceFrame{{4000, 0, 0}, {-1, 0, 0}, {0, 0, 1}}));
}

TEST(ArcWallSurface, SplitAlongFacetsCutsAtTheJoints)
{
    const Surface face = arcFace(arcWallSurfaceSixSegmentRoom());
    const struct {
        const char* what;
        Shape shape;
        // Added to the shape's coordinates to reach run coordinates: 300 to 700 with origin 500
        // covers 800 to 1200, which the joint at 1000 cuts into 200 and 200.
        Vec2 origin;
        std::vector<std::size_t> facets;  ///< which piece each part lies on, in order
        std::vector<double> widths;
    } cases[] = {
        {"straddling the first joint", {rect(800, 500, 400, 1000), {}}, {0, 0}, {0, 1}, {200, 200}},
        {"the joint seen from a shifted origin", {rect(300, 500, 400, 1000), {}}, {500, 0}, {0, 1}, {200, 200}},
        {"across the whole run", {rect(0, 0, 3000, 2700), {}}, {0, 0}, {0, 1, 2}, {1000, 1000, 1000}},
        {"before the run, on the first piece", {rect(-300, 0, 200, 100), {}}, {0, 0}, {0}, {200}},
        {"beyond the run, on the last piece", {rect(3100, 0, 200, 100), {}}, {0, 0}, {2}, {200}},
    };
    for (const auto& c : cases) {
        const std::vector<FacetPart> parts = splitAlongFacets(face, c.shape, c.origin);
        ASSERT_EQ(parts.size(), c.facets.size()) << c.what;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const SurfaceSegment& s = face.segments[c.facets[i]];
            EXPECT_EQ(parts[i].frame, (SurfaceFrame{s.origin, s.axisU, s.axisV})) << c.what;
            const qor::geom::Box box = qor::geom::bounds(parts[i].shape.outer);
            // Only the width is compared, so this check does not depend on where a part's
            // coordinates start.
            EXPECT_NEAR(box.maxX - box.minX, c.widths[i], 1e-3) << c.what;
        }
    }
}
