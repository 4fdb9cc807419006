/*
 * Drives objectDrag through turns of the ring, moves along the object's axes and moves in plan,
 * and checks the preview's gizmo, label and tool call. Turns and axis moves are sent as
 * object.transform, plan moves, which go through the placement snap, as object.move. As with the
 * lights, a committed call must leave the gizmo where the preview showed it, and a drag that
 * changes nothing sends no call. Tests set the start directly through objects[0], the free
 * cabinet.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/number_format.h"
#include "ui/view3d/gizmo_drag_fixture.h"
#include "vec3_expect.h"

using namespace qor;
using namespace qor::ui;
using namespace qor::ui::testing;
using qor::testing::expectNear;

namespace {

struct ObjectDrag : GizmoDragFixture {
    // Gives null for an id that is not in the first room. The pointer leads into the project's
    // list and is good only until that list changes.
    const model::Object* find(const std::string& id) const
    {
        const auto& objects = project.rooms.front().objects;
        const auto it =
            std::find_if(objects.begin(), objects.end(), [&](const model::Object& o) { return o.id == id; });
        return it == objects.end() ? nullptr : &*it;
    }

    // The committed object's gizmo stands where the preview showed it.
    void expectCommittedAsPreviewed(const DragPreview& preview, const std::string& id)
    {
        // Without a call there is nothing to commit, and the comparison below would prove nothing.
        ASSERT_FALSE(preview.call.tool.empty());
        ASSERT_TRUE(commit(preview));
        const viewport::Gizmo after = viewport::objectGizmo(project, 0, *find(id), catalog, 1000);
        for (std::size_t k = 0; k < 8; ++k) expectNear(after.corners[k], preview.gizmo.corners[k], 1e-9);
        EXPECT_NEAR(after.rotation, preview.gizmo.rotation, 1e-9);
    }
};

}  // namespace

TEST_F(ObjectDrag, RotationSnapsTheAbsoluteAngle)
{
    // Free angles are shown with a decimal, so the expected labels are built with the separator in
    // use.
    const std::string sep(1, decimalSeparator());
    struct Case {
        double start;
        double turn;
        bool free;
        double angle;
        std::string label;
    };
    // The sum of start and turn is snapped to 15°, not the turn alone: 170 + 7 = 177 and 170 + 15
    // = 185 both end at 180. With free set the sum is only rounded, 12.46 to 12.5, and 30 - 30.04
    // = -0.04 shows as zero without a minus.
    const Case cases[] = {{0, 7, false, 0, "0°"},          {0, 8, false, 15, "15°"},
                          {170, 7, false, 180, "180°"},    {170, 15, false, 180, "180°"},
                          {0, -7.6, false, -15, "-15°"},   {0, 12.46, true, 12.5, "12" + sep + "5°"},
                          {30, -30.04, true, 0, "0" + sep + "0°"}};
    for (const Case& c : cases) {
        bath().objects[0].rot = c.start;
        GizmoDrag d = drag("free", 1, 500, 500, 500);  // the ring overrides the part and the offsets
        d.dRotDeg = c.turn;
        d.free = c.free;
        const DragPreview p = objectDrag(project, catalog, d);
        ASSERT_TRUE(p.valid);
        EXPECT_NEAR(p.gizmo.rotation, c.angle, 1e-9) << c.start << " " << c.turn;
        EXPECT_EQ(p.gizmo.label, c.label);
        // Only the first case, 0 turned by 7, snaps back to its start and so sends nothing.
        if (c.angle == c.start) {
            EXPECT_TRUE(p.call.tool.empty());
            continue;
        }
        EXPECT_EQ(p.call.tool, "object.transform");
        EXPECT_EQ(p.call.params.at("rotation").get<double>(), c.angle);
        EXPECT_FALSE(p.call.params.contains("x"));
    }
    // Turned about the middle of its footprint, and committed there by the tool.
    bath().objects[0].rot = 0;
    GizmoDrag d = drag("free", 0);
    d.dRotDeg = 90;
    const DragPreview turned = objectDrag(project, catalog, d);
    // The base of the gizmo must be that of the unturned cabinet, which is still in the project.
    expectNear(turned.gizmo.base, viewport::objectGizmo(project, 0, bath().objects[0], catalog, 1000).base, 1e-12);
    expectCommittedAsPreviewed(turned, "free");
}

TEST_F(ObjectDrag, ARingDragNeverMovesEvenWhenItsAngleIsExactlyZero)
{
    // The cabinet 25 mm from wall 0 with its back to it: a plan move of no distance snaps it onto
    // the wall, so a ring drag taken for one would commit a move.
    bath().objects[0].pos[1] = 25;
    bath().objects[0].rot = 180;
    // Proves the setup: without the ring flag this same drag of zero is a move, so its absence
    // below is due to the flag.
    ASSERT_EQ(objectDrag(project, catalog, drag("free", 0)).call.tool, "object.move");
    struct Case {
        double rot;
        bool free;
        const char* tool;  ///< what the release commits
        double rotation;   ///< the committed or shown rotation
    };
    // 180 is already a multiple of 15, so nothing is sent. 7 snaps to 0 even though the ring was
    // not turned, and with free set it stays 7.
    const Case cases[] = {{180, false, "", 180}, {7, false, "object.transform", 0}, {7, true, "", 7}};
    for (const Case& c : cases) {
        bath().objects[0].rot = c.rot;
        const viewport::Gizmo still = viewport::objectGizmo(project, 0, bath().objects[0], catalog, 1000);
        GizmoDrag d = drag("free", 0);
        // The turn itself stays zero; the flag alone marks the drag as one of the ring.
        d.ring = true;
        d.free = c.free;
        const DragPreview p = objectDrag(project, catalog, d);
        ASSERT_TRUE(p.valid);
        EXPECT_EQ(p.call.tool, c.tool) << c.rot << " " << c.free;
        EXPECT_FALSE(p.call.params.contains("x")) << c.rot;
        EXPECT_NEAR(p.gizmo.rotation, c.rotation, 1e-9) << c.rot;
        // The wall 25 mm away must not pull the cabinet.
        expectNear(p.gizmo.base, still.base, 1e-9);
    }
}

TEST_F(ObjectDrag, AxisMovesSnapClampAndLabel)
{
    struct Case {
        int part;
        double dx, dy, dz;
        bool free;
        geom::Vec3 moved;  ///< x, y, z after the step
        std::string label;
    };
    // Steps are of 10 mm, with ties away from zero: 14 gives 10 and -15 gives -20; free keeps 14.
    // An offset outside the part's directions is ignored, as the 30 in the first case. Heights are
    // held between 0 and 5000. Parts 5 and 6 join a sideways move with the height, and part 7
    // moves along both plan axes while its label tells the first.
    const Case cases[] = {
        {1, 14, 30, 0, false, {1510, 1200, 0}, "+10 мм"},
        {1, 14, 0, 0, true, {1514, 1200, 0}, "+14 мм"},
        {1, -15, 0, 0, false, {1480, 1200, 0}, "\u221220 мм"},
        {2, 14, -26, 0, false, {1500, 1170, 0}, "\u221230 мм"},
        {3, 100, 100, 6000, false, {1500, 1200, 5000}, "Высота 5000 мм"},
        {3, 0, 0, -500, false, {1500, 1200, 0}, "Высота 0 мм"},
        {5, 24, 0, 1234, false, {1520, 1200, 1230}, "+20 мм · высота 1230 мм"},
        {6, 0, 44, 96, true, {1500, 1244, 96}, "+44 мм · высота 96 мм"},
        {7, 24, 36, 0, false, {1520, 1240, 0}, "+20 мм"},
    };
    for (const Case& c : cases) {
        GizmoDrag d = drag("free", c.part, c.dx, c.dy, c.dz);
        d.free = c.free;
        const DragPreview p = objectDrag(project, catalog, d);
        ASSERT_TRUE(p.valid);
        EXPECT_EQ(p.gizmo.label, c.label) << c.part;
        // True for the push below the floor alone, which ends at the height it began.
        if (c.moved.z == 0 && c.part == 3) {
            EXPECT_TRUE(p.call.tool.empty());  // already on the floor
            continue;
        }
        ASSERT_EQ(p.call.tool, "object.transform") << c.part;
        EXPECT_NEAR(p.call.params.at("x").get<double>(), c.moved.x, 1e-9);
        EXPECT_NEAR(p.call.params.at("y").get<double>(), c.moved.y, 1e-9);
        EXPECT_NEAR(p.call.params.at("z").get<double>(), c.moved.z, 1e-9);
        // The free cabinet has no wall, so the key is left out and not sent as -1.
        EXPECT_FALSE(p.call.params.contains("wall"));
    }
    // Along the object's own axes: turned by 90°, axis A runs along plan y.
    bath().objects[0].rot = 90;
    // The 300 now lies across the axis and is dropped; 57 becomes 60, so y goes from 1200 to 1260.
    const DragPreview turned = objectDrag(project, catalog, drag("free", 1, 300, 57));
    EXPECT_NEAR(turned.call.params.at("x").get<double>(), 1500, 1e-9);
    EXPECT_NEAR(turned.call.params.at("y").get<double>(), 1260, 1e-9);
    expectCommittedAsPreviewed(turned, "free");
    // A drag that ends where it started commits nothing.
    const DragPreview back = objectDrag(project, catalog, drag("free", 1, 0, 4));
    EXPECT_TRUE(back.valid);
    EXPECT_TRUE(back.call.tool.empty());
}

TEST_F(ObjectDrag, WallMountedObjectsKeepTheirWallAlongIt)
{
    struct Case {
        int part;
        bool wall;
    };
    // Parts 1, 3 and 5 slide along the wall or up it, so the call names the wall again. Parts 2
    // and 6 lead away from it, and the call names none.
    for (const Case& c : {Case{1, true}, Case{3, true}, Case{5, true}, Case{2, false}, Case{6, false}}) {
        const DragPreview p = objectDrag(project, catalog, drag("onWall", c.part, 100, 100, 100));
        ASSERT_EQ(p.call.tool, "object.transform");
        EXPECT_EQ(p.call.params.contains("wall"), c.wall) << c.part;
        if (c.wall) {
            // The JSON comparison below takes 0 and 0.0 as equal, so the integer type is checked
            // on its own.
            EXPECT_TRUE(p.call.params.at("wall").is_number_integer());
            EXPECT_EQ(p.call.params.at("wall"), 0);
        }
    }
    // The three commits build on each other: along the wall, then up, then away from it.
    const DragPreview along = objectDrag(project, catalog, drag("onWall", 1, -200, 0, 0));
    expectCommittedAsPreviewed(along, "onWall");
    EXPECT_EQ(find("onWall")->wall, 0);
    const DragPreview up = objectDrag(project, catalog, drag("onWall", 3, 0, 0, 900));
    expectCommittedAsPreviewed(up, "onWall");
    const DragPreview away = objectDrag(project, catalog, drag("onWall", 2, 0, 150, 0));
    expectCommittedAsPreviewed(away, "onWall");
}

TEST_F(ObjectDrag, PlanMovesGoThroughThePlacementSnap)
{
    // With free set the position is taken to the millimetre: 1500 + 123 = 1623 and 1200 - 77 =
    // 1123.
    GizmoDrag d = drag("free", 0, 123, -77);
    d.free = true;
    const DragPreview p = objectDrag(project, catalog, d);
    ASSERT_EQ(p.call.tool, "object.move");
    EXPECT_EQ(p.call.params.at("x").get<double>(), 1623);
    EXPECT_EQ(p.call.params.at("y").get<double>(), 1123);
    EXPECT_FALSE(p.call.params.contains("z"));
    expectCommittedAsPreviewed(p, "free");
    // Near the wall the snap puts the back on the 12 mm line in front of it and names the wall.
    const DragPreview snapped = objectDrag(project, catalog, drag("free", 4, 0, 0));
    EXPECT_TRUE(snapped.valid);
    GizmoDrag toWall = drag("free", 4, 0, 0);
    bath().objects[0].rot = 180;
    // The commit above has moved the cabinet, so the offset is worked out from its present y: from
    // 1123 it takes -1098 to come 25 mm from wall 0. The half turn before it puts the cabinet's
    // back to that wall.
    toWall.dyMm = -find("free")->pos[1] + 25;
    const DragPreview wall = objectDrag(project, catalog, toWall);
    ASSERT_EQ(wall.call.tool, "object.move");
    EXPECT_FALSE(wall.gizmo.label.empty());
    expectCommittedAsPreviewed(wall, "free");
}

TEST_F(ObjectDrag, MissingItemsAndDuplicatedIds)
{
    EXPECT_FALSE(objectDrag(project, catalog, drag("nothing", 1, 100)).valid);
    GizmoDrag elsewhere = drag("free", 1, 100);
    elsewhere.roomId = "gone";
    EXPECT_FALSE(objectDrag(project, catalog, elsewhere).valid);
    // An object whose asset is not in the catalog gives no valid preview either.
    bath().objects[0].asset = "unknown";
    EXPECT_FALSE(objectDrag(project, catalog, drag("free", 1, 100)).valid);

    // Of two objects with one id the first is dragged, as the selection's gizmo takes it.
    bath().objects = {cabinet("dup", 500, 500), cabinet("dup", 2000, 1500)};
    // Part 1 is an axis move and part 0 a plan move, so both ways of looking up the object are
    // tried. Free keeps the snaps out, leaving 500 + 100 = 600.
    for (int part : {1, 0}) {
        GizmoDrag d = drag("dup", part, 100);
        d.free = true;
        const DragPreview p = objectDrag(project, catalog, d);
        EXPECT_NEAR(p.call.params.at("x").get<double>(), 600, 1e-9);
        EXPECT_NEAR(p.call.params.at("y").get<double>(), 500, 1e-9);
        EXPECT_NEAR(p.gizmo.base.x, 0.6, 1e-9);
    }
}

TEST(DragTexts, MillimetresAndSnapping)
{
    struct Case {
        double value;
        const char* plain;
        const char* sign;
    };
    // Halves round away from zero, 12.5 to 13 and -12.5 to -13. What rounds to zero has no sign,
    // so -0.4 is "0" in both texts. The minus is the typographic U+2212, not a hyphen.
    for (const Case& c : {Case{12.5, "13", "+13"}, Case{-12.5, "\u221213", "\u221213"}, Case{0.4, "0", "0"},
                          Case{-0.4, "0", "0"}, Case{-1234.6, "\u22121235", "\u22121235"}}) {
        EXPECT_EQ(mmText(c.value), c.plain) << c.value;
        EXPECT_EQ(signedMmText(c.value), c.sign) << c.value;
    }
    EXPECT_EQ(snapMm(14, false), 10.0);
    EXPECT_EQ(snapMm(15, false), 20.0);
    EXPECT_EQ(snapMm(-15, false), -20.0);
    // Free still rounds, to whole millimetres.
    EXPECT_EQ(snapMm(14.5, true), 15.0);
    // The part picks the text: 3 tells the height alone, 6 the signed distance and the height, 0
    // the distance alone.
    EXPECT_EQ(dragLabel(3, 50, 1234.4), "Высота 1234 мм");
    EXPECT_EQ(dragLabel(6, -50, 900), "\u221250 мм · высота 900 мм");
    EXPECT_EQ(dragLabel(0, 0, 900), "0 мм");
    // Points a ten-thousand-millionth apart count as the same and a hundred-millionth as
    // different; paths with unequal numbers of points always differ.
    EXPECT_TRUE(samePath({{0, 0}, {1, 1}}, {{0, 0}, {1, 1 + 1e-10}}));
    EXPECT_FALSE(samePath({{0, 0}, {1, 1}}, {{0, 0}, {1, 1 + 1e-8}}));
    EXPECT_FALSE(samePath({{0, 0}}, {{0, 0}, {1, 1}}));
}
