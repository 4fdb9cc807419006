/*
 * Checks the geometry of doors and windows as solid parts, front-view rectangles and plan symbol
 * lines. An opening in a room or floor plan is first turned into a placement, a local frame with x
 * along the opening, y towards the side it faces and z up. The part, rectangle and symbol
 * functions then work from that placement, the opening kind, the door type and the options. Parts
 * come in a fixed order, and many tests pick them by index, so adding or reordering parts shifts
 * those expectations. Swing, slide and fold appear in the parts, while the front view is drawn
 * closed and the plan symbol in a fixed open pose.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "model/floor_plan.h"
#include "model/room.h"
#include "room/door_swing.h"
#include "room/opening_outline.h"

using namespace qor::model;
using qor::geom::Vec2;
using qor::geom::Vec3;

namespace {

using K = OpeningPartKind;

// x, y and z ranges of a part over its corners.
struct Ext {
    double x0, x1, y0, y1, z0, z1;
};

Ext ext(const OpeningPart& p)
{
    // The ranges start inverted so that the first corner sets both ends. For a turned part the
    // result is its bounding box, which hides the orientation, so tests of turned parts also look
    // at single corners.
    Ext e{1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
    for (const Vec3& c : p.corners) {
        e.x0 = std::min(e.x0, c.x);
        e.x1 = std::max(e.x1, c.x);
        e.y0 = std::min(e.y0, c.y);
        e.y1 = std::max(e.y1, c.y);
        e.z0 = std::min(e.z0, c.z);
        e.z1 = std::max(e.z1, c.z);
    }
    return e;
}

// Expected values are listed as x, y and z pairs, low end first. Parts turned by sines and cosines
// pass a wider tolerance.
void expectExt(const OpeningPart& p, K kind, int group, Ext want, double tol = 1e-9)
{
    EXPECT_EQ(p.kind, kind);
    EXPECT_EQ(p.group, group);
    const Ext e = ext(p);
    EXPECT_NEAR(e.x0, want.x0, tol);
    EXPECT_NEAR(e.x1, want.x1, tol);
    EXPECT_NEAR(e.y0, want.y0, tol);
    EXPECT_NEAR(e.y1, want.y1, tol);
    EXPECT_NEAR(e.z0, want.z0, tol);
    EXPECT_NEAR(e.z1, want.z1, tol);
}

void openingOutlineExpectVec(Vec2 got, Vec2 want, double tol = 1e-9)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

void expectPoints(const SymbolLine& line, const std::vector<Vec2>& want, double tol = 1e-9)
{
    // A fatal assertion leaves only this helper, which keeps the loop from reading past the
    // shorter list. The calling test goes on.
    ASSERT_EQ(line.points.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) openingOutlineExpectVec(line.points[i], want[i], tol);
}

// Returns copies in their original order, so a temporary list can be passed in and the result
// still stands for leaf 1, leaf 2 and so on.
std::vector<OpeningPart> ofKind(const std::vector<OpeningPart>& parts, K kind)
{
    std::vector<OpeningPart> out;
    for (const OpeningPart& p : parts)
        if (p.kind == kind) out.push_back(p);
    return out;
}

// Local coordinates equal world coordinates: origin (0, 0), direction +x, normal +y.
OpeningPlacement place(double width, double height, double wall)
{
    OpeningPlacement p;
    p.valid = true;
    p.direction = {1, 0};
    p.normal = {0, 1};
    // The wall fills y from 0, the face the opening is seen from, down to minus the thickness.
    // Origin, elevation and face offsets keep their defaults.
    p.wallThickness = wall;
    p.width = width;
    p.height = height;
    return p;
}

const OpeningPlacement kDoor = place(900, 2100, 100);
const OpeningPlacement kWindow = place(1200, 1400, 300);

// 3000 × 2000 mm, counter-clockwise; wall 0 along y = 0 is 120 mm thick and runs from (3000, 0)
// towards (0, 0) seen from inside.
Room openingOutlineRoom()
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    // Only wall 0 gets a thickness here, and the helper below puts openings on that wall.
    r.wallThickness = {120};
    return r;
}

Opening opening(OpeningKind kind, double x, double y, double w, double h)
{
    Opening o;
    o.kind = kind;
    o.wall = 0;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

// A straight plan wall from (0, 0) to (4000, 0), 200 thick.
FloorPlan plan(Justify justify)
{
    FloorPlan p;
    // The thickness is not set here, so the 200 that the tests rely on is the default of Wall.
    Wall w;
    w.id = "w1";
    w.points = {{0, 0}, {4000, 0}};
    w.justify = justify;
    p.walls.push_back(w);
    return p;
}

// The along value is the middle of the opening: 2000 with a width of 1200 covers 1400 to 2600
// along the wall.
PlanOpening planWindow(double along, double w)
{
    PlanOpening o;
    o.id = "p1";
    o.wall = "w1";
    o.kind = OpeningKind::Window;
    o.along = along;
    o.w = w;
    o.h = 1400;
    o.y = 900;
    return o;
}

}  // namespace

// ---- Placements ----

TEST(OpeningOutlinePlacement, RoomWindowStartsAtItsLeftEndSeenFromInside)
{
    // Seen from inside, wall 0 starts at (3000, 0) and runs towards -x, so an offset of 500 gives
    // x = 2500.
    const OpeningPlacement p = openingPlacement(openingOutlineRoom(), opening(OpeningKind::Window, 500, 900, 1200, 1400));
    ASSERT_TRUE(p.valid);
    openingOutlineExpectVec(p.origin, {2500, 0});
    openingOutlineExpectVec(p.direction, {-1, 0});
    openingOutlineExpectVec(p.normal, {0, 1});
    EXPECT_EQ(p.wallThickness, 120);
    EXPECT_DOUBLE_EQ(p.width, 1200);
    EXPECT_EQ(p.height, 1400);
    EXPECT_EQ(p.elevation, 900);
    EXPECT_EQ(p.roomFaceOffset, 0);
    EXPECT_EQ(p.farFaceOffset, 0);
    // Local x runs backwards in the world: 2500 - 100 = 2400. The height adds the sill level, 900
    // + 50 = 950.
    const Vec3 w = placementToWorld(p, {100, 20, 50});
    EXPECT_DOUBLE_EQ(w.x, 2400);
    EXPECT_DOUBLE_EQ(w.y, 20);
    EXPECT_DOUBLE_EQ(w.z, 950);
}

TEST(OpeningOutlinePlacement, DoorStartsAtItsHingeOnTheSideItOpensTo)
{
    // The door covers x 2500 down to 1600. Hinges at the end start the frame at 1600 and reverse
    // its direction. Opening outwards moves the origin through the wall to y = -120 and flips the
    // normal, so local +y is the side the leaf swings to.
    const struct {
        bool out, atEnd;
        Vec2 origin, direction, normal;
    } cases[] = {
        {false, false, {2500, 0}, {-1, 0}, {0, 1}},
        {false, true, {1600, 0}, {1, 0}, {0, 1}},
        {true, false, {2500, -120}, {-1, 0}, {0, -1}},
        {true, true, {1600, -120}, {1, 0}, {0, -1}},
    };
    for (const auto& c : cases) {
        Opening door = opening(OpeningKind::Door, 500, 0, 900, 2100);
        door.swingOut = c.out;
        door.hingeAtEnd = c.atEnd;
        const OpeningPlacement p = openingPlacement(openingOutlineRoom(), door);
        ASSERT_TRUE(p.valid);
        openingOutlineExpectVec(p.origin, c.origin);
        openingOutlineExpectVec(p.direction, c.direction);
        openingOutlineExpectVec(p.normal, c.normal);
        EXPECT_EQ(p.wallThickness, 120);
        EXPECT_DOUBLE_EQ(p.width, 900);
        // The swing gives the same placement, so symbol and parts agree on where the hinge is.
        EXPECT_EQ(p, placementFromSwing(doorSwing(openingOutlineRoom(), door)));
    }
}

TEST(OpeningOutlinePlacement, OpeningsThatCannotBePlacedAreAllZero)
{
    Opening badWall = opening(OpeningKind::Window, 500, 900, 1200, 1400);
    // The room has walls 0 to 3, so 4 is the first index past the end.
    badWall.wall = 4;
    Opening negativeWall = badWall;
    negativeWall.wall = -1;
    const Opening noWidth = opening(OpeningKind::Vent, 500, 900, 0, 200);
    const Opening doorNoWidth = opening(OpeningKind::Door, 500, 0, -10, 2100);
    // Comparing with a default placement checks that no field was filled in before the opening was
    // rejected, not just that the valid flag is false.
    for (const Opening& o : {badWall, negativeWall, noWidth, doorNoWidth})
        EXPECT_EQ(openingPlacement(openingOutlineRoom(), o), OpeningPlacement{});
    EXPECT_EQ(placementFromSwing(DoorSwing{}), OpeningPlacement{});
}

TEST(OpeningOutlinePlacement, PlanOpeningFromEitherSide)
{
    // A centred wall has faces at y = 100 and y = -100. With left justification the drawn line is
    // the left face, so the faces lie at 0 and -200. Seen from the left, x runs towards -x and
    // starts at 2600; from the right it starts at 1400.
    const struct {
        Justify justify;
        bool fromLeft;
        Vec2 origin, direction, normal;
    } cases[] = {
        {Justify::Center, true, {2600, 100}, {-1, 0}, {0, 1}},
        {Justify::Center, false, {1400, -100}, {1, 0}, {0, -1}},
        {Justify::Left, true, {2600, 0}, {-1, 0}, {0, 1}},
        {Justify::Left, false, {1400, -200}, {1, 0}, {0, -1}},
    };
    for (const auto& c : cases) {
        const OpeningPlacement p = planOpeningPlacement(plan(c.justify), planWindow(2000, 1200), c.fromLeft);
        ASSERT_TRUE(p.valid);
        openingOutlineExpectVec(p.origin, c.origin);
        openingOutlineExpectVec(p.direction, c.direction);
        openingOutlineExpectVec(p.normal, c.normal);
        EXPECT_EQ(p.wallThickness, 200);
        EXPECT_DOUBLE_EQ(p.width, 1200);
        EXPECT_EQ(p.height, 1400);
        EXPECT_EQ(p.elevation, 900);
    }
    // An opening running over the segment's start is cut to it.
    const OpeningPlacement cut = planOpeningPlacement(plan(Justify::Center), planWindow(100, 1200), false);
    openingOutlineExpectVec(cut.origin, {0, -100});
    EXPECT_DOUBLE_EQ(cut.width, 700);
}

TEST(OpeningOutlinePlacement, PlanDoorFollowsItsSwing)
{
    const FloorPlan p = plan(Justify::Center);
    PlanOpening door = planWindow(2000, 900);
    door.kind = OpeningKind::Door;
    door.h = 2100;
    door.y = 0;
    // The viewing side is passed as right, yet the normal points to +y: for a door the swing
    // decides the side, not the argument. The origin is 2000 - 450 = 1550 on the face at y = 100.
    const OpeningPlacement pl = planOpeningPlacement(p, door, false);
    EXPECT_EQ(pl, placementFromSwing(planDoorSwing(p, door)));
    openingOutlineExpectVec(pl.origin, {1550, 100});
    openingOutlineExpectVec(pl.direction, {1, 0});
    openingOutlineExpectVec(pl.normal, {0, 1});
}

TEST(OpeningOutlinePlacement, PlanOpeningOffItsWallIsInvalid)
{
    const FloorPlan p = plan(Justify::Center);
    PlanOpening missing = planWindow(2000, 1200);
    missing.wall = "w2";
    PlanOpening pastEnd = planWindow(2000, 1200);
    // Two points make a single segment, so index 1 is already past the end.
    pastEnd.segment = 1;
    PlanOpening negative = planWindow(2000, 1200);
    negative.segment = -1;
    const PlanOpening noWidth = planWindow(2000, 0);
    for (const PlanOpening& o : {missing, pastEnd, negative, noWidth})
        EXPECT_EQ(planOpeningPlacement(p, o, true), OpeningPlacement{});
}

// ---- Door parts ----

TEST(OpeningOutlineDoor, SingleSwingDoor900x2100)
{
    const std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, {});
    // Six casing boards, three frame members, one leaf, two hinges and two handle sides of three
    // pieces each: 6 + 3 + 1 + 2 + 6 = 18.
    ASSERT_EQ(parts.size(), 18u);
    // Casing on the room face, then on the far face.
    expectExt(parts[0], K::Casing, 0, {-70, 0, 0, 12, 0, 2170});
    expectExt(parts[1], K::Casing, 0, {900, 970, 0, 12, 0, 2170});
    expectExt(parts[2], K::Casing, 0, {0, 900, 0, 12, 2100, 2170});
    expectExt(parts[3], K::Casing, 0, {-70, 0, -112, -100, 0, 2170});
    // Jambs 35 wide, frame 100 deep.
    expectExt(parts[6], K::Frame, 0, {0, 35, -100, 0, 0, 2100});
    expectExt(parts[7], K::Frame, 0, {865, 900, -100, 0, 0, 2100});
    expectExt(parts[8], K::Frame, 0, {35, 865, -100, 0, 2065, 2100});
    // The leaf stands 3 inside the jambs and head, 35 + 3 = 38 and 2065 - 3 = 2062, and 8 above
    // the floor. Its room-side face is flush with y = 0.
    expectExt(parts[9], K::Leaf, 0, {38, 862, -40, 0, 8, 2062});
    // Hinges are 110 high and centred on the leaf's hinge line x = 38. Their middles lie 200 from
    // the leaf's ends: 8 + 200 = 208 and 2062 - 200 = 1862.
    expectExt(parts[10], K::Hardware, 0, {32, 44, -7, 7, 153, 263});
    expectExt(parts[11], K::Hardware, 0, {32, 44, -7, 7, 1807, 1917});
    // Handle at x 807: rose, spindle and lever on each face, the lever towards the hinge.
    expectExt(parts[12], K::Hardware, 0, {782, 832, 0, 8, 975, 1025});
    // The handle is 55 in from the free edge, 862 - 55 = 807, at a height of 1000. The pieces on
    // the far face mirror these about the leaf's middle plane, y = -20.
    expectExt(parts[13], K::Hardware, 0, {798, 816, 8, 38, 991, 1009});
    expectExt(parts[14], K::Hardware, 0, {687, 816, 30, 44, 991, 1009});
    expectExt(parts[15], K::Hardware, 0, {782, 832, -48, -40, 975, 1025});
    expectExt(parts[16], K::Hardware, 0, {798, 816, -78, -48, 991, 1009});
    expectExt(parts[17], K::Hardware, 0, {687, 816, -84, -70, 991, 1009});
}

TEST(OpeningOutlineDoor, ClosedLeafIsNotRotated)
{
    const std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, {});
    const OpeningPart leaf = ofKind(parts, K::Leaf).at(0);
    // Corner 0 is the low end on all three axes and corner 7 the high end. Corners 2 and 3, used
    // in the folding test, are the left and right ends on the face with larger y.
    EXPECT_EQ(leaf.corners[0], (Vec3{38, -40, 8}));
    EXPECT_EQ(leaf.corners[7], (Vec3{862, 0, 2062}));
}

TEST(OpeningOutlineDoor, ThreeHingesAndNoCasingOrHandle)
{
    OpeningOptions o;
    o.hinges = 3;
    o.casing = false;
    o.handle = false;
    const std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, o);
    ASSERT_EQ(parts.size(), 7u);
    EXPECT_TRUE(ofKind(parts, K::Casing).empty());
    expectExt(parts[4], K::Hardware, 0, {32, 44, -7, 7, 153, 263});
    // The third hinge sits midway between the outer two: (208 + 1862) / 2 = 1035, so 980 to 1090.
    expectExt(parts[5], K::Hardware, 0, {32, 44, -7, 7, 980, 1090});
    expectExt(parts[6], K::Hardware, 0, {32, 44, -7, 7, 1807, 1917});
}

TEST(OpeningOutlineDoor, LeafPairsSplitTheSpan)
{
    // The 824 span loses a gap of 3 between the leaves, leaving 821. Double gives 410.5 each, so
    // leaf 1 ends at 38 + 410.5 = 448.5. Uneven gives 547 and 274, so it ends at 585.
    const struct {
        LeafCount count;
        double x1, x2;  // right end of leaf 1, left end of leaf 2
    } cases[] = {
        {LeafCount::Double, 448.5, 451.5},
        {LeafCount::Uneven, 585, 588},  // round(2 · 821 / 3) = 547 and 274
    };
    for (const auto& c : cases) {
        OpeningOptions o;
        o.leaves = c.count;
        const std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, o);
        const std::vector<OpeningPart> leaves = ofKind(parts, K::Leaf);
        ASSERT_EQ(leaves.size(), 2u);
        expectExt(leaves[0], K::Leaf, 0, {38, c.x1, -40, 0, 8, 2062});
        expectExt(leaves[1], K::Leaf, 1, {c.x2, 862, -40, 0, 8, 2062});
        // Hinges of leaf 2 on its own line at 862; its handle first, its lever towards +x.
        expectExt(parts[13], K::Hardware, 1, {856, 868, -7, 7, 153, 263});
        expectExt(parts[15], K::Hardware, 1, {c.x2 + 55 - 25, c.x2 + 55 + 25, 0, 8, 975, 1025});
        expectExt(parts[17], K::Hardware, 1, {c.x2 + 55 - 9, c.x2 + 55 + 120, 30, 44, 991, 1009});
        // Each lever points towards its own hinge, so this one reaches 120 to the left of the
        // handle axis where that of leaf 2 reaches 120 to the right.
        expectExt(parts[23], K::Hardware, 0, {c.x1 - 55 - 120, c.x1 - 55 + 9, 30, 44, 991, 1009});
        EXPECT_EQ(parts.size(), 27u);
    }
}

TEST(OpeningOutlineDoor, OpenPairSwingsBothLeavesIntoTheRoom)
{
    OpeningOptions o;
    o.leaves = LeafCount::Double;
    o.openAngle = 90;
    const std::vector<OpeningPart> leaves = ofKind(openingParts(kDoor, OpeningKind::Door, DoorType::Swing, o), K::Leaf);
    ASSERT_EQ(leaves.size(), 2u);
    // About the hinge at (38, 0) the 40 thickness turns into x 38 to 78 and the 410.5 width into
    // y. Leaf 2 turns the opposite way about x = 862, so both stand on the +y side.
    expectExt(leaves[0], K::Leaf, 0, {38, 78, 0, 410.5, 8, 2062}, 1e-6);
    expectExt(leaves[1], K::Leaf, 1, {822, 862, 0, 410.5, 8, 2062}, 1e-6);
    // The closed options give the closed leaves whatever the open angle.
    const std::vector<OpeningPart> closed =
        ofKind(closedOpeningParts(kDoor, OpeningKind::Door, DoorType::Swing, o), K::Leaf);
    expectExt(closed[1], K::Leaf, 1, {451.5, 862, -40, 0, 8, 2062});
}

TEST(OpeningOutlineDoor, NarrowDoorWithWideFrame)
{
    OpeningOptions o;
    o.frameW = 150;
    const std::vector<OpeningPart> frame = ofKind(openingParts(place(300, 2100, 100), OpeningKind::Door,
                                                               DoorType::Swing, o), K::Frame);
    ASSERT_EQ(frame.size(), 3u);
    // The asked 150 is cut to a quarter of the width, 300 / 4 = 75, or the two jambs would close
    // the opening.
    expectExt(frame[0], K::Frame, 0, {0, 75, -100, 0, 0, 2100});
    expectExt(frame[1], K::Frame, 0, {225, 300, -100, 0, 0, 2100});
}

TEST(OpeningOutlineDoor, FaceOffsetsMoveCasingFrameAndSill)
{
    // A face offset stands for a layer added to that face. The room-side casing starts at y = 10,
    // and the far casing moves out from -100 to -105.
    OpeningPlacement p = kDoor;
    p.roomFaceOffset = 10;
    p.farFaceOffset = 5;
    const std::vector<OpeningPart> parts = openingParts(p, OpeningKind::Door, DoorType::Swing, {});
    expectExt(parts[0], K::Casing, 0, {-70, 0, 10, 22, 0, 2170});
    expectExt(parts[3], K::Casing, 0, {-70, 0, -117, -105, 0, 2170});
    // The frame grows only at its room side, to y = 10, and its back stays at -100.
    expectExt(parts[6], K::Frame, 0, {0, 35, -100, 10, 0, 2100});
    OpeningPlacement w = kWindow;
    w.roomFaceOffset = 10;
    const std::vector<OpeningPart> sill = ofKind(openingParts(w, OpeningKind::Window, DoorType::Swing, {}), K::Sill);
    // The sill still starts at the window frame, y = -150, and its front edge moves from 60 to 70.
    expectExt(sill.at(0), K::Sill, 0, {-40, 1240, -150, 70, 0, 30});
}

TEST(OpeningOutlineDoor, PocketSlidingDoorRunsInsideTheWall)
{
    OpeningOptions o;
    o.slide = SlideType::Pocket;
    o.casing = false;
    o.openAngle = 0.5;
    const std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Sliding, o);
    // One jamb, the head, the leaf and one handle plate. The left jamb is left out because the
    // leaf slides through that place.
    ASSERT_EQ(parts.size(), 4u);
    // No left jamb; leaf 850 wide, half of it moved towards -x, within y -70..-30.
    expectExt(parts[0], K::Frame, 0, {865, 900, -100, 0, 0, 2100});
    expectExt(parts[1], K::Frame, 0, {35, 865, -100, 0, 2065, 2100});
    // Closed, the leaf covers 25 to 875. Half open it moves by 850 / 2 = 425, to -400 and 450. Its
    // 40 thickness is centred in the 100 wall.
    expectExt(parts[2], K::Leaf, 0, {-400, 450, -70, -30, 8, 2062});
    // The plate moves with the leaf and stays 55 from its leading edge: 450 - 55 = 395, the middle
    // of 380 to 410.
    expectExt(parts[3], K::Hardware, 0, {380, 410, -30, -27, 930, 1070});
    o.openAngle = 0;
    expectExt(openingParts(kDoor, OpeningKind::Door, DoorType::Sliding, o)[2], K::Leaf, 0,
              {25, 875, -70, -30, 8, 2062});
}

TEST(OpeningOutlineDoor, WallSlidingDoorHangsFromATrack)
{
    OpeningOptions o;
    o.casing = false;
    const std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Sliding, o);
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0].kind, K::Frame);
    // The leaf hangs in front of the wall and overlaps the clear opening of 35 to 865 by 15 at
    // each side.
    expectExt(parts[3], K::Leaf, 0, {20, 880, 14, 54, 10, 2120});
    expectExt(parts[4], K::Hardware, 0, {810, 840, 54, 60, 930, 1070});
    // Fully open, the 860 wide leaf would reach from -840 to 20. The track runs 20 past that end
    // and 20 past the closed end at 880.
    expectExt(parts[5], K::Track, 0, {-860, 900, 8, 58, 2120, 2160});
}

TEST(OpeningOutlineDoor, FoldingPanelsTurnByTheOpenFraction)
{
    OpeningOptions o;
    o.casing = false;
    o.openAngle = 1;  // fold angle 70
    const std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Folding, o);
    // Three frame members, then each panel followed by its own two hinges, and last the six handle
    // pieces. Panel 2 is therefore part 6 and its hinges are 7 and 8.
    ASSERT_EQ(parts.size(), 3u + 1 + 2 + 1 + 2 + 6);
    const double a = 70 * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Panel 1 (412 wide) about the jamb line at 38; panel 2 keeps its direction, moved with the joint.
    expectExt(parts[3], K::Leaf, 0, {38, 38 + 412 * c + 40 * s, -40 * c, 412 * s, 8, 2062}, 1e-6);
    const Vec3 joint = parts[6].corners[2];
    EXPECT_EQ(parts[6].kind, K::Leaf);
    EXPECT_EQ(parts[6].group, 1);
    EXPECT_NEAR(joint.x, 38 + 412 * c, 1e-6);
    EXPECT_NEAR(joint.y, 412 * s, 1e-6);
    // The whole length still lies along x and both ends have the same y, so panel 2 stays parallel
    // to the wall while the joint moves out.
    EXPECT_NEAR(parts[6].corners[3].x - joint.x, 412, 1e-6);
    EXPECT_NEAR(parts[6].corners[3].y, joint.y, 1e-6);
    // Panel 2's hinges turn with panel 1 about the jamb; its handle is in group 1.
    expectExt(parts[7], K::Hardware, 1, {38 + 412 * c - 6 * c - 7 * s, 38 + 412 * c + 6 * c + 7 * s,
                                          412 * s - 6 * s - 7 * c, 412 * s + 6 * s + 7 * c, 153, 263}, 1e-6);
    EXPECT_EQ(parts.back().group, 1);
    // Half open folds by 35 degrees.
    o.openAngle = 0.5;
    // Corner 3 is the free end of panel 1 on its front face, that is, the joint.
    const Vec3 half = openingParts(kDoor, OpeningKind::Door, DoorType::Folding, o)[3].corners[3];
    EXPECT_NEAR(half.x, 38 + 412 * std::cos(35 * std::numbers::pi / 180), 1e-6);
    EXPECT_NEAR(half.y, 412 * std::sin(35 * std::numbers::pi / 180), 1e-6);
}

TEST(OpeningOutlineDoor, ArchHasOnlyItsCasing)
{
    // Three casing boards on each face; there is no frame, leaf or hardware.
    EXPECT_EQ(openingParts(kDoor, OpeningKind::Door, DoorType::Arch, {}).size(), 6u);
    OpeningOptions o;
    o.casing = false;
    EXPECT_TRUE(openingParts(kDoor, OpeningKind::Door, DoorType::Arch, o).empty());
}

TEST(OpeningOutlineDoor, LeafStyles)
{
    OpeningOptions o;
    o.casing = false;
    o.handle = false;
    o.leaf = LeafStyle::Glass;
    std::vector<OpeningPart> parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, o);
    // Three frame members, the glass, its bottom and top rails, and two hinges.
    ASSERT_EQ(parts.size(), 8u);
    expectExt(parts[3], K::Glass, 0, {38, 862, -25, -15, 8, 2062});
    expectExt(parts[4], K::Hardware, 0, {38, 862, -35, -5, 8, 48});
    expectExt(parts[5], K::Hardware, 0, {38, 862, -35, -5, 2022, 2062});

    // Paneled, two panels: stiles 110, rails up to 168 and from 1952, panels 857 high.
    o.leaf = LeafStyle::Paneled;
    parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, o);
    // The leaf takes nine parts: two stiles, two rails, and two panels of a board plus a raised
    // field with the middle rail between them.
    ASSERT_EQ(parts.size(), 3u + 9 + 2);
    expectExt(parts[3], K::Leaf, 0, {38, 148, -40, 0, 8, 2062});
    expectExt(parts[4], K::Leaf, 0, {752, 862, -40, 0, 8, 2062});
    expectExt(parts[5], K::Leaf, 0, {148, 752, -40, 0, 8, 168});
    expectExt(parts[6], K::Leaf, 0, {148, 752, -40, 0, 1952, 2062});
    // The field between the rails is 1952 - 168 = 1784. Less the middle rail of 70, each panel
    // gets 857, so the lower one ends at 1025 and the upper one starts at 1095.
    expectExt(parts[7], K::Panel, 0, {148, 752, -27, -13, 168, 1025});
    // The raised field is inset by 28 on each side and is 26 thick where the board is 14, so it
    // stands out on both faces.
    expectExt(parts[8], K::Panel, 0, {176, 724, -33, -7, 196, 997});
    expectExt(parts[9], K::Leaf, 0, {148, 752, -40, 0, 1025, 1095});
    expectExt(parts[10], K::Panel, 0, {148, 752, -27, -13, 1095, 1952});

    // Four panels: a 2×2 field split by a 70 mm mullion and middle rail, column by column.
    o.panels = 4;
    parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, o);
    // The leaf now has six solid members, with mullion and middle rail listed before the panels,
    // and four panels of two parts each.
    ASSERT_EQ(parts.size(), 3u + 6 + 8 + 2);
    expectExt(parts[7], K::Leaf, 0, {415, 485, -40, 0, 168, 1952});
    expectExt(parts[8], K::Leaf, 0, {148, 752, -40, 0, 1025, 1095});
    // Each panel takes two indices, board then raised field, so 9 and 11 are the lower and upper
    // left boards and 13 the lower right one.
    expectExt(parts[9], K::Panel, 0, {148, 415, -27, -13, 168, 1025});
    expectExt(parts[11], K::Panel, 0, {148, 415, -27, -13, 1095, 1952});
    expectExt(parts[13], K::Panel, 0, {485, 752, -27, -13, 168, 1025});

    // Glass insert: middle rail at 0.42 of the leaf, a panel below, glass above.
    o.leaf = LeafStyle::GlassInsert;
    parts = openingParts(kDoor, OpeningKind::Door, DoorType::Swing, o);
    // The panel count of 4 is still set, but this style does not use it: rail, board, raised field
    // and glass follow the four border members.
    ASSERT_EQ(parts.size(), 3u + 4 + 4 + 2);
    const double m = 8 + 0.42 * 2054;
    expectExt(parts[7], K::Leaf, 0, {148, 752, -40, 0, m - 70, m});
    expectExt(parts[8], K::Panel, 0, {148, 752, -27, -13, 168, m - 70});
    // The glass runs 4 into the stiles and the top rail (148 - 4 = 144, 1952 + 4 = 1956) but
    // starts exactly on top of the middle rail.
    expectExt(parts[10], K::Glass, 0, {144, 756, -23, -17, m, 1956});
}

// ---- Window parts ----

TEST(OpeningOutlineWindow, TurnSash1200x1400InA300Wall)
{
    const std::vector<OpeningPart> parts = openingParts(kWindow, OpeningKind::Window, DoorType::Swing, {});
    // Four frame members, four fillers, four sash members, the glass, two handle pieces and the
    // sill.
    ASSERT_EQ(parts.size(), 16u);
    // Frame 60 wide and 70 deep, set back 150 from the room face.
    expectExt(parts[0], K::Frame, 0, {0, 60, -220, -150, 0, 1400});
    expectExt(parts[1], K::Frame, 0, {1140, 1200, -220, -150, 0, 1400});
    expectExt(parts[2], K::Frame, 0, {60, 1140, -220, -150, 0, 60});
    expectExt(parts[3], K::Frame, 0, {60, 1140, -220, -150, 1340, 1400});
    // Rebate fillers round the sash stay in the frame's group.
    expectExt(parts[4], K::Frame, 0, {60, 63, -211, -155, 60, 1340});
    expectExt(parts[7], K::Frame, 0, {63, 1137, -211, -155, 1337, 1340});
    // Sash: 55 profile, glass in its middle, handle on the side away from the hinges.
    expectExt(parts[8], K::Frame, 1, {63, 118, -211, -155, 63, 1337});
    expectExt(parts[9], K::Frame, 1, {1082, 1137, -211, -155, 63, 1337});
    expectExt(parts[10], K::Frame, 1, {118, 1082, -211, -155, 63, 118});
    expectExt(parts[11], K::Frame, 1, {118, 1082, -211, -155, 1282, 1337});
    // The glass reaches 6 into the profile, 118 - 6 = 112, so no gap shows at its edge.
    expectExt(parts[12], K::Glass, 1, {112, 1088, -195, -171, 112, 1288});
    // The handle is centred on the right stile, (1082 + 1137) / 2 = 1109.5, at half the opening's
    // height.
    expectExt(parts[13], K::Hardware, 1, {1097.5, 1121.5, -155, -149, 672, 728});
    expectExt(parts[14], K::Hardware, 1, {1102.5, 1116.5, -149, -137, 615, 706});
    // The sill runs from the front of the frame to 60 beyond the room face and 40 past the opening
    // at each side.
    expectExt(parts[15], K::Sill, 0, {-40, 1240, -150, 60, 0, 30});
}

TEST(OpeningOutlineWindow, FixedSashIsGlassWithBeads)
{
    OpeningOptions o;
    o.sash[0].kind = SashKind::Fixed;
    o.sill = false;
    const std::vector<OpeningPart> parts = openingParts(kWindow, OpeningKind::Window, DoorType::Swing, o);
    // Without a sash profile there are no fillers or handle: four frame members, the pane filling
    // the frame opening exactly, and four beads in front of it.
    ASSERT_EQ(parts.size(), 9u);
    expectExt(parts[4], K::Glass, 1, {60, 1140, -197, -173, 60, 1340});
    expectExt(parts[5], K::Frame, 1, {60, 80, -164, -150, 60, 1340});
    expectExt(parts[6], K::Frame, 1, {1120, 1140, -164, -150, 60, 1340});
    expectExt(parts[7], K::Frame, 1, {80, 1120, -164, -150, 60, 80});
    expectExt(parts[8], K::Frame, 1, {80, 1120, -164, -150, 1320, 1340});
}

TEST(OpeningOutlineWindow, ThreeSashesShareTheFrameBetweenMullions)
{
    OpeningOptions o;
    o.sashes = 3;
    o.sash = {Sash{SashKind::Fixed, false}, Sash{SashKind::Fixed, false}, Sash{SashKind::Fixed, false}};
    const std::vector<OpeningPart> parts = openingParts(kWindow, OpeningKind::Window, DoorType::Swing, o);
    // Each mullion is listed before the sash to its left, so 4 and 10 are mullions and sash parts
    // start at 5, 11 and 16. Groups count the sashes from 1.
    ASSERT_EQ(parts.size(), 4u + 2 + 15 + 1);
    // Mullions 54 wide; zones of (1200 - 120 - 108) / 3 = 324.
    expectExt(parts[4], K::Frame, 0, {384, 438, -220, -150, 60, 1340});
    expectExt(parts[5], K::Glass, 1, {60, 384, -197, -173, 60, 1340});
    expectExt(parts[10], K::Frame, 0, {762, 816, -220, -150, 60, 1340});
    expectExt(parts[11], K::Glass, 2, {438, 762, -197, -173, 60, 1340});
    expectExt(parts[16], K::Glass, 3, {816, 1140, -197, -173, 60, 1340});
}

TEST(OpeningOutlineWindow, SashesTurnOrTiltAsTheOptionsSay)
{
    const double s15 = std::sin(15 * std::numbers::pi / 180);
    const double c15 = std::cos(15 * std::numbers::pi / 180);
    // Turning at 90° carries the 1074 wide sash from x 1137 to the hinge line at 63. Tilting leans
    // the 1274 high sash about its bottom edge at z = 63, with 40 first limited to 15. A plain
    // turning sash with the tilt flag set stays closed.
    const struct {
        SashKind kind;
        bool hingeRight, tilt;
        double angle;
        Vec3 want;  // the outer top corner of the right stile (x 1137, y -155, z 1337)
    } cases[] = {
        {SashKind::Turn, false, false, 90, {63, -155 + 1074, 1337}},
        {SashKind::TiltTurn, false, false, 90, {63, -155 + 1074, 1337}},
        {SashKind::Turn, true, false, 90, {1137, -155, 1337}},
        {SashKind::Turn, false, true, 15, {1137, -155, 1337}},
        {SashKind::TiltTurn, false, true, 40, {1137, -155 + 1274 * s15, 63 + 1274 * c15}},
        {SashKind::Turn, false, false, 0, {1137, -155, 1337}},
    };
    for (const auto& c : cases) {
        OpeningOptions o;
        o.sash[0] = Sash{c.kind, c.hingeRight};
        o.tilt = c.tilt;
        o.openAngle = c.angle;
        const std::vector<OpeningPart> parts = openingParts(kWindow, OpeningKind::Window, DoorType::Swing, o);
        // Part 9 is the right stile. For a right-hinged sash this corner lies on the hinge axis,
        // so it has to stay put.
        const Vec3 got = parts[9].corners[7];
        EXPECT_NEAR(got.x, c.want.x, 1e-6) << static_cast<int>(c.kind) << c.hingeRight << c.tilt;
        EXPECT_NEAR(got.y, c.want.y, 1e-6) << static_cast<int>(c.kind) << c.hingeRight << c.tilt;
        EXPECT_NEAR(got.z, c.want.z, 1e-6) << static_cast<int>(c.kind) << c.hingeRight << c.tilt;
        // The fillers stay in the frame.
        EXPECT_EQ(parts[4].corners[0], (Vec3{60, -211, 60}));
    }
    // A sash hinged right turns the other way: its left stile swings to the room.
    OpeningOptions right;
    right.sash[0].hingeRight = true;
    right.openAngle = 90;
    // The corner lies at (-1074, -56) from the hinge axis (1137, -155). The opposite quarter turn
    // gives (-56, 1074).
    const Vec3 left = openingParts(kWindow, OpeningKind::Window, DoorType::Swing, right)[8].corners[0];
    EXPECT_NEAR(left.x, 1137 - 56, 1e-6);
    EXPECT_NEAR(left.y, -155 + 1074, 1e-6);
}

TEST(OpeningOutlineWindow, NothingForSmallOpeningsVentsAndHatches)
{
    // Both width and height need at least 100 for parts to be built; 99 or 99.9 is already too
    // small.
    EXPECT_TRUE(openingParts(place(99, 1400, 300), OpeningKind::Window, DoorType::Swing, {}).empty());
    EXPECT_TRUE(openingParts(place(1200, 99.9, 300), OpeningKind::Window, DoorType::Swing, {}).empty());
    EXPECT_TRUE(openingParts(OpeningPlacement{}, OpeningKind::Door, DoorType::Swing, {}).empty());
    for (OpeningKind kind : {OpeningKind::Vent, OpeningKind::Hatch}) {
        EXPECT_TRUE(openingParts(kWindow, kind, DoorType::Swing, {}).empty());
        EXPECT_TRUE(openingElevationRects(kWindow, kind, DoorType::Swing, {}).empty());
        EXPECT_TRUE(openingSymbol(kWindow, kind, DoorType::Swing, {}).empty());
        EXPECT_TRUE(openingElevation(openingOutlineRoom(), opening(kind, 500, 900, 600, 600)).empty());
    }
}

// ---- Front view ----

TEST(OpeningOutlineElevation, DoorFrameOutlinesAndLeaf)
{
    OpeningOptions o;
    o.openAngle = 90;  // the front view shows the door closed
    // The frame gives two rectangles, its outer and its inner outline. The inner one starts at 0
    // because a door frame has no bottom member.
    EXPECT_EQ(openingElevationRects(kDoor, OpeningKind::Door, DoorType::Swing, o),
              (std::vector<ElevationRect>{{K::Frame, 0, 0, 900, 2100},
                                          {K::Frame, 35, 0, 865, 2065},
                                          {K::Leaf, 38, 8, 862, 2062}}));
    // An arch has casing among its parts, but the front view does not show casing, so nothing is
    // left.
    EXPECT_TRUE(openingElevationRects(kDoor, OpeningKind::Door, DoorType::Arch, {}).empty());
}

TEST(OpeningOutlineElevation, PanelsShowBoardsAndRaisedFields)
{
    OpeningOptions o;
    o.leaf = LeafStyle::Paneled;
    // Panels come before the outlines. The upper raised field is inset like the lower one: 1095 +
    // 28 = 1123 and 1952 - 28 = 1924.
    EXPECT_EQ(openingElevationRects(kDoor, OpeningKind::Door, DoorType::Swing, o),
              (std::vector<ElevationRect>{{K::Panel, 148, 168, 752, 1025},
                                          {K::Panel, 176, 196, 724, 997},
                                          {K::Panel, 148, 1095, 752, 1952},
                                          {K::Panel, 176, 1123, 724, 1924},
                                          {K::Frame, 0, 0, 900, 2100},
                                          {K::Frame, 35, 0, 865, 2065},
                                          {K::Leaf, 38, 8, 862, 2062}}));
}

TEST(OpeningOutlineElevation, WindowGlassSillFrameAndSash)
{
    // The sash outline has the kind Leaf here, although its members are Frame in the parts list.
    // The inner frame outline starts at 60 because a window frame has a bottom member.
    EXPECT_EQ(openingElevationRects(kWindow, OpeningKind::Window, DoorType::Swing, {}),
              (std::vector<ElevationRect>{{K::Glass, 112, 112, 1088, 1288},
                                          {K::Sill, -40, 0, 1240, 30},
                                          {K::Frame, 0, 0, 1200, 1400},
                                          {K::Frame, 60, 60, 1140, 1340},
                                          {K::Leaf, 63, 63, 1137, 1337}}));
}

TEST(OpeningOutlineElevation, RoomOpeningInWallCoordinates)
{
    Opening door = opening(OpeningKind::Door, 500, 0, 900, 2100);
    door.style.leaves = LeafCount::Uneven;
    std::vector<ElevationRect> rects = openingElevation(openingOutlineRoom(), door);
    ASSERT_EQ(rects.size(), 4u);
    // Wall coordinates add the door's offset of 500: 500 + 38 = 538 and 500 + 585 = 1085.
    EXPECT_EQ(rects[2], (ElevationRect{K::Leaf, 538, 8, 1085, 2062}));
    EXPECT_EQ(rects[3], (ElevationRect{K::Leaf, 1088, 8, 1362, 2062}));
    // Hinges at the far end: the leaves appear mirrored within the opening.
    door.hingeAtEnd = true;
    rects = openingElevation(openingOutlineRoom(), door);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[1], (ElevationRect{K::Frame, 535, 0, 1365, 2065}));
    // Mirrored within 500 to 1400, leaf 1 runs from 1400 - 585 = 815 to 1400 - 38 = 1362. It keeps
    // its place in the list, now on the right. The symmetric frame does not change.
    EXPECT_EQ(rects[2], (ElevationRect{K::Leaf, 815, 8, 1362, 2062}));
    EXPECT_EQ(rects[3], (ElevationRect{K::Leaf, 538, 8, 812, 2062}));

    const std::vector<ElevationRect> window =
        openingElevation(openingOutlineRoom(), opening(OpeningKind::Window, 500, 900, 1200, 1400));
    ASSERT_EQ(window.size(), 5u);
    // The sill may run past the opening: 500 - 40 = 460 and 500 + 1240 = 1740. Its height starts
    // at the opening's own level, 900.
    EXPECT_EQ(window[1], (ElevationRect{K::Sill, 460, 900, 1740, 930}));
}

// ---- Plan symbols ----

TEST(OpeningSymbol, SingleSwingDoorIsDrawnOpenWithItsArc)
{
    // The room door's placement: origin (2500, 0), direction -x, normal +y.
    const OpeningPlacement p = openingPlacement(openingOutlineRoom(), opening(OpeningKind::Door, 500, 0, 900, 2100));
    // The default options are used, with no open angle set, yet the symbol shows the leaf at 90°.
    const std::vector<SymbolLine> lines = openingSymbol(p, OpeningKind::Door, DoorType::Swing, {});
    ASSERT_EQ(lines.size(), 4u);
    // Jambs 35 wide over the frame depth of 100 (a 120 wall).
    EXPECT_EQ(lines[0].style, SymbolStyle::SolidFrame);
    EXPECT_TRUE(lines[0].closed);
    expectPoints(lines[0], {{2500, -100}, {2465, -100}, {2465, 0}, {2500, 0}});
    expectPoints(lines[1], {{2500 - 865, -100}, {1600, -100}, {1600, 0}, {2500 - 865, 0}});
    // The leaf turned square to the wall about its hinge at local x 38.
    EXPECT_EQ(lines[2].style, SymbolStyle::LeafOutline);
    EXPECT_TRUE(lines[2].closed);
    // Local x 38 to 78 becomes 2462 to 2422, since local x runs towards -x here.
    expectPoints(lines[2], {{2422, 0}, {2422, 824}, {2462, 824}, {2462, 0}}, 1e-9);
    EXPECT_EQ(lines[3].style, SymbolStyle::Dashed);
    EXPECT_FALSE(lines[3].closed);
    // 24 steps cover the quarter circle from the closed free edge to the open one, so point 12
    // lies at 45°.
    ASSERT_EQ(lines[3].points.size(), 25u);
    openingOutlineExpectVec(lines[3].points[0], {2500 - 862, 0});
    openingOutlineExpectVec(lines[3].points[12], {2462 - 824 * std::sqrt(0.5), 824 * std::sqrt(0.5)});
    openingOutlineExpectVec(lines[3].points[24], {2462, 824});
}

TEST(OpeningSymbol, SecondLeafOpensFromTheOtherJamb)
{
    OpeningOptions o;
    o.leaves = LeafCount::Double;
    const std::vector<SymbolLine> lines = openingSymbol(kDoor, OpeningKind::Door, DoorType::Swing, o);
    // Two jambs, then an outline and an arc for each leaf.
    ASSERT_EQ(lines.size(), 6u);
    expectPoints(lines[2], {{78, 0}, {78, 410.5}, {38, 410.5}, {38, 0}});
    // Leaf 2 turns the other way about (862, 0), so its outline starts at the free end rather than
    // at the hinge.
    expectPoints(lines[4], {{822, 410.5}, {822, 0}, {862, 0}, {862, 410.5}});
    openingOutlineExpectVec(lines[5].points[0], {451.5, 0});
    openingOutlineExpectVec(lines[5].points[24], {862, 410.5});
}

TEST(OpeningSymbol, SlidingDoorsAreDrawnHalfOpenWithAnArrow)
{
    OpeningOptions pocket;
    pocket.slide = SlideType::Pocket;
    pocket.openAngle = 1;  // the symbol ignores how far it stands open
    std::vector<SymbolLine> lines = openingSymbol(kDoor, OpeningKind::Door, DoorType::Sliding, pocket);
    // The single jamb, the dashed leaf inside the wall, the arrow's shaft and its head. The leaf
    // is where openingParts puts it at an open angle of 0.5.
    ASSERT_EQ(lines.size(), 4u);
    expectPoints(lines[0], {{865, -100}, {900, -100}, {900, 0}, {865, 0}});
    EXPECT_EQ(lines[1].style, SymbolStyle::Dashed);
    EXPECT_TRUE(lines[1].closed);
    expectPoints(lines[1], {{-400, -70}, {450, -70}, {450, -30}, {-400, -30}});
    EXPECT_EQ(lines[2].style, SymbolStyle::Thin);
    // The shaft runs from 0.7 to 0.3 of the width, pointing the way the leaf slides open.
    expectPoints(lines[2], {{630, 90}, {270, 90}});
    expectPoints(lines[3], {{350, 126}, {270, 90}, {350, 54}});

    lines = openingSymbol(kDoor, OpeningKind::Door, DoorType::Sliding, {});
    // Both jambs are drawn here, one line more than for the pocket door, and the leaf is a plain
    // outline because it runs in front of the wall.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].style, SymbolStyle::LeafOutline);
    // Half of the 860 wide leaf's travel is 430, which moves 20 to -410 and 880 to 450.
    expectPoints(lines[2], {{-410, 14}, {450, 14}, {450, 54}, {-410, 54}});
    expectPoints(lines[3], {{630, 114}, {270, 114}});
}

TEST(OpeningSymbol, FoldingAndArchDoors)
{
    const std::vector<SymbolLine> lines = openingSymbol(kDoor, OpeningKind::Door, DoorType::Folding, {});
    ASSERT_EQ(lines.size(), 4u);
    // The symbol folds by a fixed 50°, not by the 70° that openingParts uses for a fully open
    // door.
    const double c = std::cos(50 * std::numbers::pi / 180);
    const double s = std::sin(50 * std::numbers::pi / 180);
    EXPECT_EQ(lines[2].style, SymbolStyle::LeafOutline);
    // The outline starts at the back corner by the jamb, goes to the joint, and returns along the
    // front face.
    expectPoints(lines[2], {{38 + 40 * s, -40 * c}, {38 + 412 * c + 40 * s, 412 * s - 40 * c}, {38 + 412 * c, 412 * s},
                            {38, 0}}, 1e-9);
    // Points 3 and 2 are the ends of panel 2's front face. It starts at the joint and stays
    // parallel to the wall.
    openingOutlineExpectVec(lines[3].points[3], {38 + 412 * c, 412 * s});
    openingOutlineExpectVec(lines[3].points[2], {38 + 412 * c + 412, 412 * s});
    EXPECT_TRUE(openingSymbol(kDoor, OpeningKind::Door, DoorType::Arch, {}).empty());
}

TEST(OpeningSymbol, WindowWithThreeSashesAndSill)
{
    OpeningOptions o;
    o.sashes = 3;
    const std::vector<SymbolLine> lines = openingSymbol(kWindow, OpeningKind::Window, DoorType::Swing, o);
    // Two jambs, two frame edges, two wall faces, two mullions, one glass line and the sill. No
    // turned sashes or arcs are drawn.
    ASSERT_EQ(lines.size(), 10u);
    expectPoints(lines[0], {{0, -220}, {60, -220}, {60, -150}, {0, -150}});
    expectPoints(lines[1], {{1140, -220}, {1200, -220}, {1200, -150}, {1140, -150}});
    expectPoints(lines[2], {{60, -220}, {1140, -220}});
    expectPoints(lines[3], {{60, -150}, {1140, -150}});
    expectPoints(lines[4], {{0, 0}, {1200, 0}});
    expectPoints(lines[5], {{0, -300}, {1200, -300}});
    EXPECT_EQ(lines[6].style, SymbolStyle::SolidFrame);
    expectPoints(lines[6], {{384, -220}, {438, -220}, {438, -150}, {384, -150}});
    expectPoints(lines[7], {{762, -220}, {816, -220}, {816, -150}, {762, -150}});
    // One glass line runs through all sashes, midway in the frame depth: (-220 - 150) / 2 = -185.
    expectPoints(lines[8], {{60, -185}, {1140, -185}});
    EXPECT_EQ(lines[9].style, SymbolStyle::Thin);
    EXPECT_TRUE(lines[9].closed);
    expectPoints(lines[9], {{-40, 0}, {1240, 0}, {1240, 60}, {-40, 60}});
}

TEST(OpeningSymbol, NarrowOrUnplacedOpeningsHaveNone)
{
    // The width limit is the same 100 as for the parts, so 99.5 gives no symbol.
    EXPECT_TRUE(openingSymbol(place(99.5, 2100, 100), OpeningKind::Door, DoorType::Swing, {}).empty());
    EXPECT_TRUE(openingSymbol(OpeningPlacement{}, OpeningKind::Window, DoorType::Swing, {}).empty());
    // Only the width counts for the symbol: a low window is still drawn.
    EXPECT_FALSE(openingSymbol(place(1200, 50, 300), OpeningKind::Window, DoorType::Swing, {}).empty());
}
