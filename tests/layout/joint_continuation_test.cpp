// Joint continuation round the corners of a rectangular room and between its walls and floor.
#include "layout/joint_continuation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/ids.h"
#include "base/translation.h"
#include "layout/start_anchor.h"

namespace {

using qor::geom::Vec2;
using qor::model::Room;
using qor::model::SurfaceFinish;

// The 3000 × 2000 room: walls 0 and 2 are 3000 long, walls 1 and 3 are 2000 long.
Room rectangularRoom()
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return room;
}

// A finish whose fixed start point reproduces the lattice origin given.
SurfaceFinish fixedFinish(Vec2 origin, double angle = 0.0, double joint = 2.0)
{
    // The start point is the lattice origin plus the turned low corner of the cell, so originOf()
    // gets the same origin back. Tile size and the other parameters keep their defaults.
    SurfaceFinish f;
    f.params.angle = angle;
    f.params.joint = joint;
    f.params.origin = origin;
    f.autoStart = false;
    qor::geom::Box cell, tile;
    EXPECT_TRUE(qor::layout::firstTileBounds(f.params, cell, tile));
    const double t = angle * 3.14159265358979323846 / 180.0;
    // Turns the corner (minX, minY) by the angle; at 90° it becomes (−minY, minX).
    const Vec2 c{std::cos(t) * cell.minX - std::sin(t) * cell.minY, std::sin(t) * cell.minX + std::cos(t) * cell.minY};
    f.start = qor::model::StartPoint{origin + c, qor::layout::AnchorMode::Joint, qor::layout::AnchorMode::Joint};
    return f;
}

// The lattice origin a produced finish lays with.
Vec2 originOf(const SurfaceFinish& f) { return qor::layout::originForAnchor(f.params, *f.start); }

std::string wall(int i) { return qor::model::wallKey(i); }

TEST(JointContinuationWallFrame, RectangularRoom)
{
    // A wall's own x runs against the contour order. Wall 0 goes from contour point 0 to point 1,
    // yet its frame starts at point 1, (3000, 0), and points back along −x. The shifts expected in
    // the tests below follow from that.
    const Room room = rectangularRoom();
    const auto w0 = qor::layout::wallFrame(room, 0);
    EXPECT_DOUBLE_EQ(w0.origin.x, 3000);
    EXPECT_DOUBLE_EQ(w0.origin.y, 0);
    EXPECT_DOUBLE_EQ(w0.direction.x, -1);
    EXPECT_DOUBLE_EQ(w0.length, 3000);
    const auto w1 = qor::layout::wallFrame(room, 1);
    EXPECT_DOUBLE_EQ(w1.origin.x, 3000);
    EXPECT_DOUBLE_EQ(w1.origin.y, 2000);
    EXPECT_DOUBLE_EQ(w1.direction.y, -1);
    EXPECT_DOUBLE_EQ(w1.length, 2000);
    // An index past the last wall, or a room with no contour, answers with length 0.
    EXPECT_DOUBLE_EQ(qor::layout::wallFrame(room, 4).length, 0);
    EXPECT_DOUBLE_EQ(qor::layout::wallFrame(Room{}, 0).length, 0);
}

TEST(JointContinuation, WallFromLeftAndRightNeighbour)
{
    // Wall 1 ends, at its x = 2000, in the corner where wall 0 has its x = 0. Going from wall 1 to
    // wall 0 therefore takes 2000 off the origin, 100 − 2000 = −1900, and the opposite way adds
    // it, 100 + 2000 = 2100. Both walls need a finish, since a bare target or source is refused.
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({100, 50});
    room.finishes[wall(1)] = fixedFinish({100, 50});
    const auto fromLeft = qor::model::continueJoints(room, {}, wall(0), "left");
    ASSERT_TRUE(fromLeft.ok) << fromLeft.error;
    EXPECT_EQ(fromLeft.sourceKey, wall(1));
    EXPECT_NEAR(originOf(fromLeft.finish).x, -1900, 1e-9);
    EXPECT_NEAR(originOf(fromLeft.finish).y, 50, 1e-9);
    EXPECT_FALSE(fromLeft.finish.autoStart);
    EXPECT_FALSE(fromLeft.finish.jointFromSku);
    EXPECT_TRUE(fromLeft.warnings.empty());

    const auto fromRight = qor::model::continueJoints(room, {}, wall(1), "right");
    ASSERT_TRUE(fromRight.ok) << fromRight.error;
    EXPECT_EQ(fromRight.sourceKey, wall(0));
    EXPECT_NEAR(originOf(fromRight.finish).x, 2100, 1e-9);
}

TEST(JointContinuation, WallFromWallTakesSourceJointAndWarnsOnOtherFormat)
{
    // The source's joint of 2.04 replaces the target's 2.0 even for so small a difference, while
    // the target keeps its own tile length. Between floor and wall the same 0.04 is let pass, as
    // FloorAndWallJointTolerance shows.
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({0, 0}, 0.0, 2.04);
    SurfaceFinish target = fixedFinish({0, 0});
    target.params.tileL = 300;
    room.finishes[wall(1)] = target;
    const auto r = qor::model::continueJoints(room, {}, wall(1), wall(0));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_DOUBLE_EQ(r.finish.params.joint, 2.04);
    EXPECT_DOUBLE_EQ(r.finish.params.tileL, 300);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0], qor::tr("формат плитки у стен разный — вертикальные швы совпадут только у угла"));
}

TEST(JointContinuation, AutoSourcePicks)
{
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({0, 0});
    room.finishes[wall(3)] = fixedFinish({0, 0});
    room.finishes["floor"] = fixedFinish({0, 0});
    // Wall 0's left neighbour (wall 1) is bare: its right neighbour is taken.
    EXPECT_EQ(qor::model::continueJoints(room, {}, wall(0), "auto").sourceKey, wall(3));
    // Wall 2 has no finish of its own.
    room.finishes[wall(2)] = fixedFinish({0, 0});
    // Now both neighbours of wall 0 are bare. Wall 2 is tiled but shares no corner with wall 0, so
    // the choice falls on the floor.
    room.finishes.erase(wall(3));
    EXPECT_EQ(qor::model::continueJoints(room, {}, wall(0), "auto").sourceKey, "floor");
    // The floor takes the longest tiled wall, the lower index of equals.
    EXPECT_EQ(qor::model::continueJoints(room, {}, "floor", "auto").sourceKey, wall(0));
}

TEST(JointContinuation, Errors)
{
    // Walls 1 and 3 stay bare and the floor is turned by 45°. The ceiling is tiled, so its
    // refusals cannot come from missing tile.
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({0, 0});
    room.finishes[wall(2)] = fixedFinish({0, 0});
    room.finishes["floor"] = fixedFinish({0, 0}, 45.0);
    room.finishes["ceiling"] = fixedFinish({0, 0});
    struct Case {
        std::string target, from, error;
    };
    // Wall 1 is refused for its own missing tile although wall 0 beside it could serve as a
    // source. A source name that matches no face, such as "Floor" with a capital, reads as a face
    // without tile, while "пол" is taken as the floor and so gets as far as the angle check.
    const Case cases[] = {
        {wall(1), "auto", "на грани нет плитки — сначала положите плитку"},
        {"ceiling", "auto", "продолжить швы можно на стене или на полу"},
        {wall(0), wall(2), "стена-источник не соседняя — швы продолжаются только через общий угол"},
        {wall(0), wall(0), "грань не может продолжать саму себя"},
        {wall(0), "left", "на грани-источнике нет плитки"},
        {wall(0), "Floor", "на грани-источнике нет плитки"},
        {"floor", "left", "соседние стены есть только у стены"},
        {"floor", "auto", "пол уложен под углом к стене — поверните раскладку пола (0° или 90°)"},
        {wall(0), "пол", "плитка пола уложена под углом к стене — швы стены и пола не совпадут"},
        {wall(0), "ceiling", "эти грани не граничат — швы не согласовать"},
    };
    for (const Case& c : cases) {
        const auto r = qor::model::continueJoints(room, {}, c.target, c.from);
        EXPECT_FALSE(r.ok) << c.target << " " << c.from;
        EXPECT_EQ(r.error, qor::tr(c.error)) << c.target << " " << c.from;
        // A refusal hands back a default finish, so no half-computed one can be taken for a
        // result.
        EXPECT_EQ(r.finish, SurfaceFinish{});
    }
    room.finishes.clear();
    room.finishes["floor"] = fixedFinish({0, 0});
    EXPECT_EQ(qor::model::continueJoints(room, {}, "floor", "auto").error,
              qor::tr("нет облицованной стены — не с чем согласовать швы"));
    room.finishes.clear();
    room.finishes[wall(0)] = fixedFinish({0, 0});
    EXPECT_EQ(qor::model::continueJoints(room, {}, wall(0), "auto").error,
              qor::tr("рядом нет облицованной стены или пола — не с чем согласовать швы"));
}

TEST(JointContinuation, FloorAndWallJointTolerance)
{
    struct Case {
        double floorAngle, wallJoint;
        bool jointTaken;
    };
    // The joints of floor and wall differ by 0.04, by 1.0 and by nothing; only the difference of
    // 1.0 makes the target take the source's joint and clear jointFromSku. A floor turned by 90°,
    // or off by 0.4°, still counts as square to the wall, unlike the 45° refused in Errors.
    const Case cases[] = {{0.0, 2.04, false}, {90.0, 3.0, true}, {0.4, 2.0, false}};
    for (const Case& c : cases) {
        Room room = rectangularRoom();
        room.finishes["floor"] = fixedFinish({37, 11}, c.floorAngle);
        room.finishes[wall(0)] = fixedFinish({0, 0}, 0.0, c.wallJoint);
        for (const auto& [target, from] : {std::pair{std::string("floor"), wall(0)}, std::pair{wall(0), std::string("floor")}}) {
            const auto r = qor::model::continueJoints(room, {}, target, from);
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.finish.jointFromSku, !c.jointTaken) << target;
            // The target keeps its own angle: a floor at 0.4° is not straightened to 0°.
            EXPECT_DOUBLE_EQ(r.finish.params.angle, room.finishes[target].params.angle);
            ASSERT_TRUE(r.finish.start.has_value());
        }
    }
}

TEST(JointContinuation, FloorSlidesOntoWallJoint)
{
    // Wall 0 runs along plan x, so only the floor's x may move and its y stays 11. With a cell
    // corner at 0 the floor's origin would go from 37 to 2900.
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({100, 0});
    room.finishes["floor"] = fixedFinish({37, 11});
    const auto r = qor::model::continueJoints(room, {}, "floor", wall(0));
    ASSERT_TRUE(r.ok) << r.error;
    // Wall 0 runs from plan x = 3000 towards −x, so its vertical joint at wall x = 100 + c lies at
    // plan x = 2900 − c; the floor's joint across the wall must land there.
    qor::geom::Box cell, tile;
    ASSERT_TRUE(qor::layout::firstTileBounds(r.finish.params, cell, tile));
    const Vec2 origin = originOf(r.finish);
    EXPECT_NEAR(origin.x + cell.minX, 2900 - cell.minX, 1e-9);
    EXPECT_NEAR(origin.y, 11, 1e-9);
}

TEST(JointContinuation, WallMeetsFloorJoint)
{
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({100, 40});
    room.finishes["floor"] = fixedFinish({37, 11});
    const auto r = qor::model::continueJoints(room, {}, wall(0), "floor");
    ASSERT_TRUE(r.ok) << r.error;
    // The floor's joint across wall 0 at plan x = 37 + c lies at wall x = 3000 − 37 − c; the wall
    // keeps its horizontal joints.
    qor::geom::Box cell, tile;
    ASSERT_TRUE(qor::layout::firstTileBounds(r.finish.params, cell, tile));
    // The start point holds the joint itself in wall coordinates, so it is compared directly,
    // whereas originOf() gives the lattice origin with the cell offset taken off.
    EXPECT_NEAR(r.finish.start->at.x, 2963 - cell.minX, 1e-9);
    EXPECT_NEAR(originOf(r.finish).y, 40, 1e-9);
}

TEST(JointContinuation, AlignRoundTheRoomSkipsBareWall)
{
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({100, 50});
    room.finishes[wall(1)] = fixedFinish({0, 0});
    room.finishes[wall(3)] = fixedFinish({0, 0});
    std::vector<std::string> warnings;
    // The walk goes one way round the room, and a bare wall still adds its length. Straight across
    // the corner that walls 0 and 3 share, wall 3 would get 100 − 3000 = −2900; the expected 7100
    // is one perimeter, 10000, further on. The map holds neither the source nor the bare wall. The
    // targets began at y = 0, so the 50 comes from wall 0.
    const auto map = qor::model::alignWallJoints(room, {}, wall(0), warnings);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_NEAR(originOf(map.at(wall(1))).x, 2100, 1e-9);
    // Past wall 2 (3000, bare) and wall 3 (2000): 100 + 2000 + 3000 + 2000.
    EXPECT_NEAR(originOf(map.at(wall(3))).x, 7100, 1e-9);
    EXPECT_NEAR(originOf(map.at(wall(3))).y, 50, 1e-9);
    EXPECT_TRUE(warnings.empty());
    // A source that is not a wall, or a wall without tile, gives an empty map.
    EXPECT_TRUE(qor::model::alignWallJoints(room, {}, "floor", warnings).empty());
    EXPECT_TRUE(qor::model::alignWallJoints(room, {}, wall(2), warnings).empty());
}

TEST(JointContinuation, AlignWarnsOnOtherFormat)
{
    // Another tile length does not keep wall 2 out of the map: it is aligned and also reported.
    // The message counts walls from one, so index 2 appears as 3.
    Room room = rectangularRoom();
    room.finishes[wall(0)] = fixedFinish({0, 0});
    SurfaceFinish small = fixedFinish({0, 0});
    small.params.tileL = 300;
    room.finishes[wall(2)] = small;
    std::vector<std::string> warnings;
    const auto map = qor::model::alignWallJoints(room, {}, wall(0), warnings);
    EXPECT_EQ(map.size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], qor::trArgs("Стена %1: формат плитки другой — швы совпадут только у угла", 3));
}

}  // namespace
