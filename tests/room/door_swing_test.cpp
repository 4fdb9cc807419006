/*
 * Checks how a door is worded, carried between the plan and the two rooms it joins, turned into a
 * leaf, and swept to find what it hits. The flags swingOut and hingeAtEnd decide the label;
 * doorSwing and planDoorSwing turn such flags into a hinge, a latch and a normal, and the sweep,
 * the collisions and the sectors build on these. Rooms and plan measure differently: an Opening's
 * x is the distance to its nearer jamb, counted against the contour's direction, while a
 * PlanOpening's along is the distance to its middle, counted along the wall.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/floor_plan.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/room.h"
#include "room/door_swing.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// Both coordinates are checked and the test goes on after a failure. The failure is reported at
// these lines and not at the caller, so the values have to tell which case it was.
void expectVec(Vec2 got, Vec2 want, double tol = 1e-9)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

Opening door(double x, double w)
{
    Opening o;
    o.wall = 0;
    // The distance from the wall's start to the nearer jamb: in doorRoom, door(500, 800) spans x
    // 2500 down to 1700. What is not set here stays at its default, an inward swing door hinged at
    // its start.
    o.x = x;
    o.w = w;
    o.h = 2100;
    return o;
}

// 3000 × 2000 mm, counter-clockwise; wall 0 along y = 0 is 120 mm thick and runs from (3000, 0)
// towards (0, 0) seen from inside.
Room doorRoom()
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    // Only wall 0 gets a thickness, which puts its outer face at y = -120.
    r.wallThickness = {120};
    return r;
}

}  // namespace

TEST(DoorSwingLabel, HandAndDirectionOfEachDoorType)
{
    // A door is left-hand when out and atEnd are equal. With the same hinge, opening the other way
    // changes the hand, as the door is then looked at from its other side. The sliding door and
    // the arch are labelled without hand or direction, even with swingOut set.
    const struct {
        DoorType type;
        bool out, atEnd;
        const char* label;
    } cases[] = {
        {DoorType::Swing, false, false, "Левая, внутрь"},
        {DoorType::Swing, true, true, "Левая, наружу"},
        {DoorType::Swing, false, true, "Правая, внутрь"},
        {DoorType::Swing, true, false, "Правая, наружу"},
        {DoorType::Folding, false, false, "Складная, левая, внутрь"},
        {DoorType::Folding, true, false, "Складная, правая, наружу"},
        {DoorType::Sliding, true, false, "Раздвижная"},
        {DoorType::Arch, false, false, "Арка (без полотна)"},
    };
    for (const auto& c : cases) {
        Opening o;
        o.doorType = c.type;
        o.swingOut = c.out;
        o.hingeAtEnd = c.atEnd;
        EXPECT_EQ(doorLabel(o), c.label);
    }
}

TEST(DoorSwingLabel, SetDoorHandPlacesTheHinges)
{
    const struct {
        bool out, left, atEnd;
    } cases[] = {{true, false, false}, {true, true, true}, {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        Opening o;
        // Starts from the opposite hinge side, so that a call which left the hinge alone would
        // fail. The hinge belongs at the end exactly when out and left are equal.
        o.hingeAtEnd = !c.atEnd;
        setDoorHand(o, c.out, c.left);
        EXPECT_EQ(o.swingOut, c.out);
        EXPECT_EQ(o.hingeAtEnd, c.atEnd);
        EXPECT_EQ(o.isLeftHand(), c.left);
    }
}

TEST(DoorSwingPlanLink, DoorToRoomGivesBothRoomsTheSameHand)
{
    // The side and hinge keep their defaults: the leaf opens to the left of the wall and hangs at
    // its start.
    PlanOpening plan;
    plan.doorType = DoorType::Folding;
    plan.threshold = Threshold::Wall;
    plan.thresholdRight = Threshold::None;
    plan.style.openAngle = 30;

    Opening left;
    // true asks for the room on the left of the wall. That room counts the wall from the other end
    // than the plan does, so a hinge at the plan's start is at the end for it. The threshold of
    // that side is the return value.
    EXPECT_EQ(plan.doorToRoom(true, left), Threshold::Wall);
    EXPECT_FALSE(left.swingOut);
    EXPECT_TRUE(left.hingeAtEnd);
    EXPECT_EQ(left.doorType, DoorType::Folding);
    EXPECT_EQ(left.style.openAngle, 30);

    Opening right;
    EXPECT_EQ(plan.doorToRoom(false, right), Threshold::None);
    EXPECT_TRUE(right.swingOut);
    EXPECT_FALSE(right.hingeAtEnd);
    // Inward with the hinge at the end and outward with the hinge at the start are both
    // right-hand: both flags differ between the rooms, the hand does not.
    EXPECT_EQ(left.isLeftHand(), right.isLeftHand());
    EXPECT_EQ(plan.thresholdFor(true), Threshold::Wall);
    EXPECT_EQ(plan.thresholdFor(false), Threshold::None);
}

TEST(DoorSwingPlanLink, CopyDoorToPlanRoundTripsFromEitherRoom)
{
    for (const bool same : {true, false}) {
        PlanOpening plan;
        Opening before;
        plan.doorToRoom(same, before);
        Opening after = before;
        after.swingOut = !after.swingOut;
        after.doorType = DoorType::Sliding;
        after.style.casing = false;
        after.threshold = Threshold::Wall;
        // Takes the opening as the plan gave it and as it was edited, and writes the edit into the
        // plan.
        copyDoorToPlan(before, after, plan);

        // The edited room's side got the wall threshold and the other side gave it up.
        EXPECT_EQ(plan.thresholdFor(same), Threshold::Wall);
        EXPECT_EQ(plan.thresholdFor(!same), Threshold::None);
        Opening again;
        // Reads the door back as the same room sees it. hingeAtEnd was not edited, so it must come
        // through the change of swingOut unaltered, from the left room, where the plan's end is
        // reversed, as well as from the right.
        plan.doorToRoom(same, again);
        EXPECT_EQ(again.swingOut, after.swingOut) << same;
        EXPECT_EQ(again.hingeAtEnd, after.hingeAtEnd) << same;
        EXPECT_EQ(again.doorType, DoorType::Sliding);
        EXPECT_FALSE(again.style.casing);
    }
}

TEST(DoorSwingPlanLink, OnlyOneSideKeepsTheWallThreshold)
{
    PlanOpening plan;
    plan.thresholdRight = Threshold::Wall;
    // The side that is given Wall takes it from the other, which drops to None. Setting this side
    // to Leaf afterwards does not give the other its threshold back.
    setPlanThreshold(plan, true, Threshold::Wall);
    EXPECT_EQ(plan.threshold, Threshold::Wall);
    EXPECT_EQ(plan.thresholdRight, Threshold::None);
    setPlanThreshold(plan, true, Threshold::Leaf);
    EXPECT_EQ(plan.thresholdRight, Threshold::None);

    plan.threshold = Threshold::Wall;
    // Here the right is set to None while the left holds Wall: the left does not keep it, but
    // falls to Leaf and not to None.
    setPlanThreshold(plan, false, Threshold::None);
    EXPECT_EQ(plan.threshold, Threshold::Leaf);
    EXPECT_EQ(plan.thresholdRight, Threshold::None);
}

TEST(DoorSwingRoom, HingeLatchAndNormalOnTheFaceItOpensTo)
{
    const Room room = doorRoom();
    // Hinged at the start the hinge is at 3000 - 500 = 2500, at the end 800 further, at 1700.
    // Opening outwards moves both points to the outer face and turns the normal, but leaves the
    // hinge at the same end.
    const struct {
        bool out, atEnd;
        Vec2 hinge, latch, normal;
    } cases[] = {
        {false, false, {2500, 0}, {1700, 0}, {0, 1}},
        {false, true, {1700, 0}, {2500, 0}, {0, 1}},
        {true, false, {2500, -120}, {1700, -120}, {0, -1}},
    };
    for (const auto& c : cases) {
        Opening o = door(500, 800);
        // Comes out as the sill; the height stays the opening's own 2100 and is not raised to the
        // top at 2110.
        o.y = 10;
        o.swingOut = c.out;
        o.hingeAtEnd = c.atEnd;
        const DoorSwing s = doorSwing(room, o);
        ASSERT_TRUE(s.valid);
        expectVec(s.hinge, c.hinge);
        expectVec(s.latch, c.latch);
        expectVec(s.normal, c.normal);
        EXPECT_NEAR(s.width, 800, 1e-9);
        EXPECT_EQ(s.wallThickness, 120);
        EXPECT_EQ(s.height, 2100);
        EXPECT_EQ(s.sill, 10);
    }
}

TEST(DoorSwingRoom, NotADoorOrNotPlaceableIsAllZero)
{
    const Room room = doorRoom();
    Opening window = door(500, 800);
    window.kind = OpeningKind::Window;
    Opening noWall = door(500, 800);
    noWall.wall = 4;
    Opening unhooked = door(500, 800);
    unhooked.wall = -1;
    // Each opening fails for one reason: its kind, index 4 where the walls are 0..3, a negative
    // index, no width. The result equals a default DoorSwing, so no half-computed point is left in
    // it.
    for (const Opening& o : {window, noWall, unhooked, door(500, 0)}) EXPECT_EQ(doorSwing(room, o), DoorSwing{});
}

TEST(DoorSwingPlan, LeafOnTheWallFaceCutToTheSegment)
{
    FloorPlan plan;
    Wall w;
    w.id = "w1";
    w.points = {{0, 0}, {4000, 0}};
    plan.walls = {w};
    // The default door is 800 wide, so along = 1000 puts the jambs at 600 and 1400, and the axis
    // in the middle of a 200 mm wall puts the faces at y = ±100. At 100 the jambs would be -300
    // and 500; the first is cut to 0, which leaves a width of 500. Right is the side of negative
    // y.
    const struct {
        double along;
        bool right, atEnd;
        Vec2 hinge, latch, normal;
        double width;
    } cases[] = {
        {1000, false, false, {600, 100}, {1400, 100}, {0, 1}, 800},
        {1000, true, true, {1400, -100}, {600, -100}, {0, -1}, 800},
        {100, false, false, {0, 100}, {500, 100}, {0, 1}, 500},  // the start jamb is cut to the segment
    };
    for (const auto& c : cases) {
        PlanOpening o;
        o.wall = "w1";
        o.along = c.along;
        o.swingRight = c.right;
        o.hingeAtEnd = c.atEnd;
        const DoorSwing s = planDoorSwing(plan, o);
        ASSERT_TRUE(s.valid);
        expectVec(s.hinge, c.hinge);
        expectVec(s.latch, c.latch);
        expectVec(s.normal, c.normal);
        EXPECT_NEAR(s.width, c.width, 1e-9);
        EXPECT_EQ(s.wallThickness, 200);
        EXPECT_EQ(s.height, 2100);
    }
}

TEST(DoorSwingPlan, JustifiedWallsAndArcs)
{
    FloorPlan plan;
    Wall left;
    left.id = "left";
    left.points = {{0, 0}, {4000, 0}};
    left.justify = Justify::Left;  // the axis is the left face: the right face lies 200 mm away
    Wall arc;
    arc.id = "arc";
    arc.points = {{0, 0}, {2000, 0}};
    arc.bulges = {1};  // a half circle about (1000, 0) through (1000, -1000)
    plan.walls = {left, arc};

    PlanOpening o;
    o.wall = "left";
    o.along = 1000;
    expectVec(planDoorSwing(plan, o).hinge, {600, 0});
    o.swingRight = true;
    expectVec(planDoorSwing(plan, o).hinge, {600, -200});

    // Jambs 400 mm either side of the arc's middle along the arc: a chord of 2000 sin 0.4.
    o = PlanOpening{};
    o.wall = "arc";
    // Measured along the arc, whose length is 1000π, so this is its lowest point. At radius 1000
    // the 400 mm to each jamb are 0.4 rad. The opening was made afresh above, as swingRight would
    // otherwise still be set.
    o.along = 500 * std::numbers::pi;
    const DoorSwing s = planDoorSwing(plan, o);
    ASSERT_TRUE(s.valid);
    EXPECT_NEAR(s.width, 2000 * std::sin(0.4), 1e-6);
    // The leaf is straight, so the 100 mm to the wall face are taken along the chord's normal and
    // not along the radius: the jamb at about (610.58, -921.06) gives a hinge at (610.58,
    // -821.06).
    expectVec(s.hinge, {1000 - 1000 * std::sin(0.4), -1000 * std::cos(0.4) + 100}, 1e-6);
    expectVec(s.normal, {0, 1}, 1e-9);
}

TEST(DoorSwingPlan, NotADoorOrOffItsWallIsAllZero)
{
    FloorPlan plan;
    Wall w;
    w.id = "w1";
    w.points = {{0, 0}, {4000, 0}};
    plan.walls = {w};
    const auto opening = [](const char* wall, int segment, double width, OpeningKind kind) {
        PlanOpening o;
        o.wall = wall;
        o.segment = segment;
        // Fits the wall, so each opening is refused for one thing alone. A wall of two points has
        // only segment 0, which makes 1 the first index past the end.
        o.along = 1000;
        o.w = width;
        o.kind = kind;
        return o;
    };
    for (const PlanOpening& o :
         {opening("w1", 0, 800, OpeningKind::Window), opening("w2", 0, 800, OpeningKind::Door),
          opening("w1", 1, 800, OpeningKind::Door), opening("w1", -1, 800, OpeningKind::Door),
          opening("w1", 0, 0, OpeningKind::Door)})
        EXPECT_EQ(planDoorSwing(plan, o), DoorSwing{});
}

TEST(DoorSwingSweep, PointsOnTheQuarterCircle)
{
    // Filled in by hand, so the sweep is tested apart from doorSwing. The point at an angle is the
    // hinge plus 800 times cosine along the leaf and sine along the normal; at 45° both parts are
    // 400√2, about 565.7.
    DoorSwing s;
    s.hinge = {100, 0};
    s.latch = {900, 0};
    s.normal = {0, 1};
    s.width = 800;
    expectVec(leafDirection(s), {1, 0});
    expectVec(swingPoint(s, 0), {900, 0});
    expectVec(swingPoint(s, 90), {100, 800});
    expectVec(swingPoint(s, 45), {100 + 400 * std::sqrt(2.0), 400 * std::sqrt(2.0)});

    // The count is of steps, not points: two steps give the points at 0°, 45° and 90°.
    const std::vector<Vec2> arc = swingArc(s, 2);
    ASSERT_EQ(arc.size(), 3u);
    expectVec(arc[1], swingPoint(s, 45));
    // A count below one is taken as one step, so both ends of the arc are still there.
    for (const int count : {0, -5}) {
        const std::vector<Vec2> two = swingArc(s, count);
        ASSERT_EQ(two.size(), 2u);
        expectVec(two[1], {100, 800});
    }
    // With hinge and latch in one point there is no length to divide by; the answer is the zero
    // vector and not NaN.
    s.latch = s.hinge;
    EXPECT_EQ(leafDirection(s), (Vec2{0, 0}));
}

namespace {

// The door of doorRoom() at 500 mm, 800 wide, opening into the room: its leaf sweeps the quarter
// disc about (2500, 0) between x = 1700 and 2500, kept 5 mm off the wall face.
struct CollisionScene {
    Catalog catalog;
    Room room = doorRoom();

    CollisionScene()
    {
        Asset cabinet;
        cabinet.id = "cab";
        cabinet.name = "Шкаф";
        cabinet.size = {600, 400, 800};
        catalog.assets = {{"cab", cabinet}};
        room.openings = {door(500, 800)};
    }
    // pos is the middle of the back edge, and the body runs from there towards smaller y. A zero
    // in size leaves that measure to the catalogue: {} is the cabinet's 600 × 400 × 800, and {400,
    // 0, 0} only narrows it.
    void add(const std::string& id, Vec2 pos, double z, std::array<double, 3> size = {})
    {
        Object o;
        o.id = id;
        o.asset = "cab";
        o.pos = {pos.x, pos.y, z};
        o.size = size;
        room.objects.push_back(o);
    }
    void addBox(const std::string& id, const std::string& name, qor::geom::Polygon footprint, double z = 0)
    {
        Solid s;
        s.id = id;
        s.name = name;
        s.footprint = std::move(footprint);
        s.elevation = z;
        room.solids.push_back(s);
    }
};

// The text for a door without a name; a name would follow the first word in quotes.
const char* const kHitsCabinet = "Дверь при открывании задевает «Шкаф» — разверните дверь или сдвиньте изделие";

}  // namespace

TEST(DoorSwingCollisions, ObjectsInTheSweepBelowTheDoorTop)
{
    CollisionScene s;
    // Its corner nearest the hinge, (2300, 200), is about 283 mm away, well within the leaf's 800.
    s.add("hit", {2000, 600}, 0);                  // 1700..2300 × 200..600
    s.add("beside", {2800, 400}, 0, {400, 0, 0});  // along the wall past the hinge
    s.add("atWall", {2100, 4}, 0, {600, 4, 0});    // within 5 mm of the wall face
    s.add("high", {2000, 600}, 2100);              // underside at the door's top
    s.add("justBelow", {2000, 600}, 2099);
    // Stands where hit does, but its product is not in the catalogue: it is passed over here
    // without an issue.
    s.add("unknown", {2000, 600}, 0);
    s.room.objects.back().asset = "gone";
    const std::vector<ObjectIssue> want{{"hit", kHitsCabinet, false}, {"justBelow", kHitsCabinet, false}};
    EXPECT_EQ(doorCollisions(s.room, s.catalog), want);
}

TEST(DoorSwingCollisions, BoxesButNotPlanColumns)
{
    CollisionScene s;
    s.room.openings[0].name = "Д1";
    // Shared by the first three boxes, which also stand equally high, so plan:col is passed over
    // for what it is and not for where it stands.
    const qor::geom::Polygon inSweep = qor::geom::rect(1900, 100, 300, 300);
    s.addBox("plan:col", "Колонна", inSweep);
    s.addBox("box", "", inSweep);
    s.addBox("frame", "Инсталляция", inSweep);
    s.addBox("raised", "Полка", inSweep, 2100);
    // Two points enclose no area, so this line is no hit although it crosses the sweep.
    s.addBox("flat", "Линия", {{1900, 100}, {2200, 400}});
    // A box without a name is called by a general word, and the issues follow the order of the
    // boxes.
    const std::vector<ObjectIssue> want{{"box", "Дверь «Д1» при открывании задевает «короб»", false},
                                        {"frame", "Дверь «Д1» при открывании задевает «Инсталляция»", false}};
    EXPECT_EQ(doorCollisions(s.room, s.catalog), want);
}

TEST(DoorSwingCollisions, OnlySwingDoorsOpeningIntoTheRoom)
{
    CollisionScene s;
    s.add("hit", {2000, 600}, 0);
    Opening out = door(500, 800);
    out.swingOut = true;
    Opening sliding = door(500, 800);
    sliding.doorType = DoorType::Sliding;
    Opening folding = door(500, 800);
    folding.doorType = DoorType::Folding;
    Opening window = door(500, 800);
    window.kind = OpeningKind::Window;
    // The door that counts comes last, behind four at the same place that do not: passing over one
    // door must not end the search.
    s.room.openings = {out, sliding, folding, window, door(500, 800)};
    EXPECT_EQ(doorCollisions(s.room, s.catalog), (std::vector<ObjectIssue>{{"hit", kHitsCabinet, false}}));
}

TEST(DoorSwingSectors, HingeAndQuarterArcOfEverySwingDoor)
{
    Room room = doorRoom();
    Opening out = door(500, 800);
    out.swingOut = true;
    Opening sliding = door(500, 800);
    sliding.doorType = DoorType::Sliding;
    Opening arch = door(500, 800);
    arch.doorType = DoorType::Arch;
    Opening window = door(500, 800);
    window.kind = OpeningKind::Window;
    Opening off = door(500, 800);
    off.wall = 7;
    // Only the first and the last have a sector, so sectors[1] belongs to openings[5]; the indices
    // of the two lists do not match.
    room.openings = {door(500, 800), sliding, arch, window, off, out};
    const std::vector<qor::geom::Polygon> sectors = doorSwings(room);
    ASSERT_EQ(sectors.size(), 2u) << "swing doors only; the one off its wall has no swing";
    for (const qor::geom::Polygon& sector : sectors) {
        // Fits the hinge and an arc of 16 steps of 5.625°. Such a polygon is about 800 mm² smaller
        // than the true quarter disc, within the 6400 allowed below.
        EXPECT_EQ(sector.size(), 18u);
        // Going from hinge to latch to open leaf runs clockwise for the inward door and
        // counter-clockwise for the outward one, so the order of points has to be turned for one
        // of them.
        EXPECT_GT(qor::geom::signedArea(sector), 0.0);
        // A quarter disc of the leaf's width, no lift off the wall face.
        EXPECT_NEAR(qor::geom::absArea(sector), std::numbers::pi * 800 * 800 / 4, 0.01 * 800 * 800);
    }
    const DoorSwing inward = doorSwing(room, room.openings[0]);
    // Searched by exact equality: the hinge must be in the sector as doorSwing gives it, without
    // the 5 mm kept off the wall in collisions.
    EXPECT_NE(std::find(sectors[0].begin(), sectors[0].end(), inward.hinge), sectors[0].end());
    for (const Vec2& p : sectors[1]) EXPECT_LE(p.y, -120 + 1e-9) << "an outward door sweeps outside the wall";
}
