/*
 * Checks the opening camera view of a room that looks in from its door: which spots and directions
 * are candidates, what a view from them scores, and which candidate becomes the eye and target.
 * Two helpers build a plain rectangular room with one door, and the tests vary single properties
 * of it, so no state passes between tests. Plans are in millimetres with y running into the room.
 * The finished view is in metres, with height second and plan y negated as the third coordinate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "vec3_expect.h"
#include "viewport/door_view.h"
#include "viewport/door_view_search.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::detail;
using qor::testing::expectNear;

namespace {

model::Opening door(int wall, double x, double w, model::DoorType type = model::DoorType::Swing, bool out = false)
{
    model::Opening o;
    o.kind = model::OpeningKind::Door;
    o.wall = wall;
    o.x = x;
    o.w = w;
    o.h = 2000;
    o.doorType = type;
    o.swingOut = out;
    return o;
}

// A room 3000 wide and `depth` deep; a door on wall 0 (along y = 0) centred at x = 1500.
model::Room room(double depth, model::Opening o)
{
    model::Room r;
    r.id = "r";
    r.contour = geom::rect(0, 0, 3000, depth);
    r.openings = {o};
    return r;
}

}  // namespace

TEST(DoorView, NoUsableDoorGivesNoView)
{
    // Each refusal has its own cause: no opening at all, a window, wall indices 4 and -1 in a room
    // whose walls are 0 to 3, and a contour of two points. A refused view also keeps its zero
    // field of view and zero eye.
    model::Room plain = room(4000, door(0, 1100, 800));
    plain.openings.clear();
    EXPECT_FALSE(roomDoorView(plain).valid);
    model::Opening window = door(0, 1100, 800);
    window.kind = model::OpeningKind::Window;
    EXPECT_FALSE(roomDoorView(room(4000, window)).valid);
    EXPECT_FALSE(roomDoorView(room(4000, door(4, 1100, 800))).valid);
    EXPECT_FALSE(roomDoorView(room(4000, door(-1, 1100, 800))).valid);
    model::Room two = room(4000, door(0, 1100, 800));
    two.contour.resize(2);
    const DoorView none = roomDoorView(two);
    EXPECT_FALSE(none.valid);
    EXPECT_EQ(none.hfov, 0.0);
    expectNear(none.eye, {});
    model::Project project;
    project.rooms.push_back(room(4000, door(0, 1100, 800)));
    // The project holds one room, so room index 1 is past the end and gives an invalid view
    // instead of reading beyond the list.
    EXPECT_FALSE(doorView(project, 1, 1000).valid);
    const DoorView first = doorView(project, 0, 1000);
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.hfov, 73.74);
}

TEST(DoorView, FirstSpotsStraightInFromTheDoor)
{
    struct Case {
        model::Opening opening;
        double first;
    };
    // A leaf that swings in pushes the first spot back by its width plus 220 mm: 800 gives 1020
    // and 600 gives 820. Outward and sliding doors leave the floor free and start at 450.
    const Case cases[] = {{door(0, 1100, 800), 1020},
                          {door(0, 1100, 800, model::DoorType::Swing, true), 450},
                          {door(0, 1100, 800, model::DoorType::Sliding), 450},
                          {door(0, 1200, 600), 820}};
    for (const Case& c : cases) {
        const std::vector<ViewCandidate> found = doorViewCandidates(room(4000, c.opening));
        ASSERT_GE(found.size(), 14u);
        // The door's x counts from the wall's end at x = 3000, so 3000 - 1100 - 400 and 3000 -
        // 1200 - 300 both give 1500.
        const double centre = 3000 - c.opening.x - c.opening.w / 2;
        // Candidates come in groups of seven directions a distance, the second distance 250 mm
        // beyond the first.
        for (std::size_t i = 0; i < 14; ++i) {
            EXPECT_NEAR(found[i].spot.x, centre, 1e-9);
            EXPECT_NEAR(found[i].spot.y, i < 7 ? c.first : c.first + 250, 1e-9);
            EXPECT_TRUE(found[i].primary);
        }
        // Straight ahead first, then turned by -12 and +12 degrees.
        EXPECT_NEAR(found[0].dir.y, 1, 1e-12);
        EXPECT_NEAR(found[1].dir.x, std::sin(12 * std::numbers::pi / 180), 1e-12);
        EXPECT_NEAR(found[2].dir.x, -std::sin(12 * std::numbers::pi / 180), 1e-12);
    }
    // A clockwise contour names its walls the other way round: the same door is wall 3.
    model::Room cw = room(4000, door(3, 1100, 800, model::DoorType::Sliding));
    cw.contour = {{0, 0}, {0, 4000}, {3000, 4000}, {3000, 0}};
    const std::vector<ViewCandidate> found = doorViewCandidates(cw);
    ASSERT_FALSE(found.empty());
    EXPECT_NEAR(found[0].spot.x, 1500, 1e-9);
    EXPECT_NEAR(found[0].spot.y, 450, 1e-9);
}

TEST(DoorView, StandingSpots)
{
    model::Room r = room(2000, door(0, 1100, 800));
    // A spot needs 250 mm to the walls, the limit included: at depth 2000, y may run from 250 to
    // 1750.
    EXPECT_TRUE(standingSpotOk(r, {1500, 250}));
    EXPECT_FALSE(standingSpotOk(r, {1500, 249.9}));
    EXPECT_TRUE(standingSpotOk(r, {1500, 1750}));
    EXPECT_FALSE(standingSpotOk(r, {-10, 1000}));
    model::Solid box;
    box.footprint = geom::rect(1400, 900, 200, 200);
    struct Case {
        double elevation;
        double height;
        bool ok;
    };
    // Only solids around eye height block a spot: a box whose top is at 1400 passes below, one
    // whose bottom is at 1800 passes above.
    for (const Case& c : {Case{0, 1500, false}, Case{0, 1400, true}, Case{1799, 500, false}, Case{1800, 500, true}}) {
        box.elevation = c.elevation;
        box.height = c.height;
        r.solids = {box};
        EXPECT_EQ(standingSpotOk(r, {1500, 1000}), c.ok) << c.elevation << " " << c.height;
    }
    // A cabinet at eye height before the door moves the first spot to the second distance.
    model::Room blocked = room(4000, door(0, 1100, 800));
    // The loop left the box hanging at 1800, where it blocks nothing. Standing 2000 high on the
    // floor from y = 900 to 1100, it covers the first spot at 1020 and leaves 1270 free.
    box.elevation = 0;
    box.height = 2000;
    blocked.solids = {box};
    EXPECT_NEAR(doorViewCandidates(blocked).front().spot.y, 1270, 1e-9);
}

TEST(DoorView, ShallowRoomStillLooksInFromTheDoor)
{
    for (double height : {2000.0, 2700.0, 3500.0}) {
        // The sliding door's usual 450 mm would leave 50 mm to the far wall, so a single spot with
        // score 0 stands at a third of the depth instead.
        model::Room r = room(500, door(0, 1100, 800, model::DoorType::Sliding));
        r.height = height;
        const std::vector<ViewCandidate> found = doorViewCandidates(r);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].score, 0.0);
        // The offset is in plan millimetres and is added before the change to metres: (1500 +
        // 1000) / 1000 = 2.5.
        const DoorView v = roomDoorView(r, {1000, 0});
        ASSERT_TRUE(v.valid);
        expectNear(v.eye, {2.5, 1.6, -500.0 / 3 / 1000}, 1e-12);
        // The target lies 800 mm ahead of the eye even though that is beyond the far wall, at
        // about 967 in a room 500 deep.
        expectNear(v.target, {2.5, 1.1, -(500.0 / 3 + 800) / 1000}, 1e-12);
    }
}

TEST(DoorView, DoorSpotWinsUnlessACornerSeesClearlyMore)
{
    const geom::Polygon contour = geom::rect(0, 0, 3000, 4000);
    const ViewCandidate corner{{500, 3500}, {1, 0}, 1.0, false};
    const ViewCandidate nearDoor{{1500, 1000}, {0, 1}, 0.8, true};
    // The corner comes first in the list and scores higher, yet the primary candidate wins at 0.8
    // against 1.0; at 0.7 it loses.
    const DoorView a = pickDoorView({corner, nearDoor}, contour, 73.74, {});
    expectNear(a.eye, {1.5, 1.6, -1.0}, 1e-12);
    // Reach: 0.8 of the farthest contour point along the view, at least 800 mm.
    expectNear(a.target, {1.5, 1.1, -(1000 + 0.8 * 3000) / 1000}, 1e-12);
    ViewCandidate weaker = nearDoor;
    weaker.score = 0.7;
    expectNear(pickDoorView({corner, weaker}, contour, 73.74, {}).eye, {0.5, 1.6, -3.5}, 1e-12);
    // Of equal scores the first counts.
    ViewCandidate other = nearDoor;
    other.spot = {1000, 1000};
    expectNear(pickDoorView({nearDoor, other}, contour, 73.74, {}).eye, {1.5, 1.6, -1.0}, 1e-12);
    EXPECT_FALSE(pickDoorView({}, contour, 73.74, {}).valid);
}

TEST(DoorView, InterestPointsAndWhatHidesThem)
{
    model::Room r;
    r.contour = geom::rect(0, 0, 1000, 500);
    r.height = 800;
    std::vector<InterestPoint> bare = viewInterestPoints(r);
    // Walls of 1000, 500, 1000 and 500 mm: 4, 2, 4 and 2 spots at 250 and 750 mm, a quarter weight each.
    ASSERT_EQ(bare.size(), 24u);
    // Wall 0 is walked from x = 1000 towards 0 in 250 mm steps, so its first spot is at 1000 -
    // 125, held 5 mm off the wall.
    EXPECT_NEAR(bare[0].x, 875, 1e-12);
    EXPECT_NEAR(bare[0].y, 5, 1e-12);
    EXPECT_EQ(bare[0].z, 250.0);
    EXPECT_EQ(bare[1].z, 750.0);
    for (const InterestPoint& p : bare) EXPECT_EQ(p.weight, 0.125 * 0.25);
    // Indexing alone inserts an empty finish, and the key's presence is enough to give the surface
    // full weight. The floor adds points only once it has a finish, after those of the walls.
    r.finishes[model::wallKey(0)];
    r.finishes[model::floorKey()];
    const std::vector<InterestPoint> finished = viewInterestPoints(r);
    ASSERT_EQ(finished.size(), 24u + 8u);
    EXPECT_EQ(finished[0].weight, 0.125);
    EXPECT_EQ(finished[8].weight, 0.125 * 0.25);
    EXPECT_EQ(finished[24].weight, 0.075);
    EXPECT_EQ(finished[24].z, 0.0);
    r.height = 250;
    // The lowest wall spot, at 250 mm, needs a room higher than that, so just the eight floor
    // points remain.
    EXPECT_EQ(viewInterestPoints(r).size(), 8u);

    model::Room big;
    big.contour = geom::rect(0, 0, 4000, 4000);
    // The third point is 200 mm from the spot and 250 mm below an eye at 1600, too steep for the
    // view, so its weight of 4 never shows in a score.
    const std::vector<InterestPoint> points{{2000, 3000, 1999, 1}, {2000, 3000, 2000, 2}, {2000, 700, 1350, 4}};
    const geom::Vec2 spot{2000, 500}, ahead{0, 1};
    EXPECT_EQ(viewScore(big, points, spot, ahead, 73.74, 1.5, {}), 3.0);
    // The leaf hides the point at 1999 but not the one at 2000, leaving the weight of 2.
    EXPECT_EQ(viewScore(big, points, spot, ahead, 73.74, 1.5, {{{1500, 1500}, {2500, 1500}}}), 2.0);
    // A leaf whose end just touches the line of sight hides as well.
    EXPECT_EQ(viewScore(big, points, spot, ahead, 73.74, 1.5, {{{2000, 1500}, {2500, 1500}}}), 2.0);
    EXPECT_EQ(viewScore(big, points, spot, {1, 0}, 73.74, 1.5, {}), 0.0);

    const std::vector<Obstacle> leaves = doorLeafSegments(room(4000, door(0, 1100, 800)));
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_NEAR(geom::distance(leaves[0].a, leaves[0].b), 800, 1e-9);
    // The open leaf is as long as the door is wide and runs from a into the room to b; a door
    // swinging out puts no leaf in the view.
    EXPECT_GT(leaves[0].b.y, leaves[0].a.y);
    EXPECT_TRUE(doorLeafSegments(room(4000, door(0, 1100, 800, model::DoorType::Swing, true))).empty());
}
