// The seam check on two walls meeting in a corner and on a wall standing on a floor.
#include "layout/seam_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qor::geom::Vec2;
using qor::geom::Vec3;
using qor::model::ResolvedSurface;
using qor::model::SeamMark;
using qor::model::SeamState;

qor::layout::LaidTile tile(qor::geom::Polygon outline)
{
    qor::layout::LaidTile t;
    t.outline = std::move(outline);
    return t;
}

// A 1000 × 1000 face with rows of tiles from x0 to x1 whose horizontal joints are centred at
// firstJoint + k·pitch; the tiles are whole, so they may reach past the outline.
ResolvedSurface rowFace(const std::string& key, Vec3 origin, Vec3 axisU, double x0, double x1, double firstJoint,
                        double pitch = 302.0, double joint = 2.0)
{
    ResolvedSurface f;
    f.surface.key = key;
    f.surface.outline = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    f.surface.origin = origin;
    f.surface.axisU = axisU;
    f.surface.axisV = {0, 0, 1};
    f.params.joint = joint;
    for (double y = firstJoint - 2 * pitch; y < 1000 + pitch; y += pitch)
        f.layout.main.pieces.push_back(tile({{x0, y + joint / 2}, {x1, y + joint / 2}, {x1, y + pitch - joint / 2},
                                             {x0, y + pitch - joint / 2}}));
    return f;
}

// Wall A spans room x 0…1000 at y = 0; wall B starts at its right end and runs along +y, so A's
// edge x = 1000 and B's edge x = 0 are the same corner line.
std::vector<ResolvedSurface> corner(double jointsA, double jointsB, double pitchB = 302.0)
{
    return {rowFace("wall:0", {0, 0, 0}, {1, 0, 0}, 500, 1100, jointsA),
            rowFace("wall:1", {1000, 0, 0}, {0, 1, 0}, -100, 500, jointsB, pitchB)};
}

std::vector<SeamMark> marksOf(const std::vector<SeamMark>& marks, const std::string& face)
{
    std::vector<SeamMark> out;
    for (const SeamMark& m : marks)
        if (m.face == face) out.push_back(m);
    return out;
}

TEST(SeamCheck, CornerShiftedBothWays)
{
    const auto marks = qor::model::seamMisalignments(corner(151, 153), 0.5);
    const auto a = marksOf(marks, "wall:0");
    const auto b = marksOf(marks, "wall:1");
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(a[k].other, "wall:1");
        EXPECT_EQ(a[k].state, SeamState::Shifted);
        EXPECT_NEAR(a[k].shift, 2, 1e-9);
        EXPECT_NEAR(a[k].at.x, 1000, 1e-9);
        EXPECT_NEAR(a[k].at.y, 151 + 302.0 * k, 1e-9);
        EXPECT_NEAR(a[k].direction.x, -1, 1e-9);
        EXPECT_NEAR(a[k].length, 500, 1e-9);
        EXPECT_NEAR(a[k].correction.y, 2, 1e-9);
        EXPECT_EQ(b[k].state, SeamState::Shifted);
        EXPECT_NEAR(b[k].correction.y, -2, 1e-9);
        EXPECT_NEAR(b[k].direction.x, 1, 1e-9);
    }
    const auto sum = qor::model::seamSummary(marks, "wall:0");
    EXPECT_EQ(sum.aligned, 0);
    EXPECT_EQ(sum.shifted, 3);
    EXPECT_NEAR(sum.largestShift, 2, 1e-9);
    EXPECT_EQ(qor::model::seamSummary(marks, "").shifted, 6);
    const auto none = qor::model::seamSummary(marks, "floor");
    EXPECT_EQ(none.aligned + none.shifted, 0);
    EXPECT_EQ(none.largestShift, 0);
}

TEST(SeamCheck, StateByOffset)
{
    struct Case {
        double offset;
        double pitchB;
        SeamState state;
    };
    // Wall A's joints are 302 apart along the edge, so a shift up to 151 counts as shifted; wall B's
    // sparse joints leave its nearest one farther away.
    const Case cases[] = {{0.0, 302, SeamState::Aligned},   {0.4, 302, SeamState::Aligned},
                          {0.5, 302, SeamState::Aligned},   {2.0, 302, SeamState::Shifted},
                          {150.0, 1000, SeamState::Shifted}, {160.0, 1000, SeamState::Unmatched}};
    for (const Case& c : cases) {
        const auto faces = corner(300, 300 + c.offset, c.pitchB);
        const auto a = marksOf(qor::model::seamMisalignments(faces, 0.5), "wall:0");
        ASSERT_FALSE(a.empty()) << c.offset;
        EXPECT_EQ(a[0].state, c.state) << c.offset;
        EXPECT_NEAR(a[0].shift, c.offset, 1e-9) << c.offset;
        EXPECT_NEAR(a[0].correction.y, c.state == SeamState::Unmatched ? 0.0 : c.offset, 1e-9) << c.offset;
    }
}

TEST(SeamCheck, OtherEdgeWithoutJoints)
{
    // Wall B's tiles stop 100 mm short of the corner: its corner edge carries no joint.
    auto faces = corner(151, 153);
    faces[1] = rowFace("wall:1", {1000, 0, 0}, {0, 1, 0}, 100, 700, 303);
    const auto marks = qor::model::seamMisalignments(faces, 0.5);
    ASSERT_EQ(marks.size(), 3u);
    for (const SeamMark& m : marks) {
        EXPECT_EQ(m.face, "wall:0");
        EXPECT_EQ(m.state, SeamState::Unmatched);
        EXPECT_EQ(m.shift, 0);
    }
}

TEST(SeamCheck, NothingWithoutTilesOrSharedSpan)
{
    auto bare = corner(151, 153);
    bare[1].layout.main.pieces.clear();
    EXPECT_TRUE(qor::model::seamMisalignments(bare, 0.5).empty());
    // Wall B 2 mm away from the corner line.
    auto apart = corner(151, 153);
    apart[1].surface.origin = {1002, 0, 0};
    EXPECT_TRUE(qor::model::seamMisalignments(apart, 0.5).empty());
    // Wall B lifted so that only 8 mm of the corner line is shared.
    auto shortSpan = corner(151, 153);
    shortSpan[1].surface.origin = {1000, 0, 992};
    EXPECT_TRUE(qor::model::seamMisalignments(shortSpan, 0.5).empty());
    // A joint within 1 mm of the end of the shared span is not checked: B covers z 0…151.5 only.
    auto endJoint = corner(151, 153);
    endJoint[1].surface.outline = {{0, 0}, {1000, 0}, {1000, 151.5}, {0, 151.5}};
    EXPECT_TRUE(marksOf(qor::model::seamMisalignments(endJoint, 0.5), "wall:0").empty());
}

TEST(SeamCheck, WallOnSlantedFloorMergesOneJointPerLine)
{
    // A floor 1000 × 1000 with 200 mm square tiles turned 45°, joint 3, and a wall on its edge y = 0.
    ResolvedSurface floor;
    floor.surface.key = "floor";
    floor.surface.outline = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    floor.params.joint = 3.0;
    const double s = 200.0 / std::sqrt(2.0);
    const double p = 203.0 / std::sqrt(2.0);
    for (int i = -8; i <= 8; ++i) {
        for (int j = 0; j <= 16; ++j) {
            const Vec2 c{i * p * 2 + (j % 2) * p, j * p - 2 * p};
            floor.layout.main.pieces.push_back(tile({{c.x, c.y - s}, {c.x + s, c.y}, {c.x, c.y + s}, {c.x - s, c.y}}));
        }
    }
    ResolvedSurface wallFace = rowFace("wall:0", {0, 0, 0}, {1, 0, 0}, 0, 1, 0);
    wallFace.layout.main.pieces.clear();
    for (double x = -1.5; x < 1100; x += 203.0)
        wallFace.layout.main.pieces.push_back(tile({{x + 1.5, 0}, {x + 201.5, 0}, {x + 201.5, 200}, {x + 1.5, 200}}));
    const auto marks = marksOf(qor::model::seamMisalignments({wallFace, floor}, 0.5), "floor");
    ASSERT_FALSE(marks.empty());
    // The two slanted hits of each joint line merge into one mark, so marks lie a tile apart.
    for (std::size_t k = 1; k < marks.size(); ++k) EXPECT_GT(std::abs(marks[k].at.x - marks[k - 1].at.x), 20.0);
    for (const SeamMark& m : marks) EXPECT_NEAR(std::abs(m.direction.x), std::sqrt(0.5), 1e-9);
}

}  // namespace
