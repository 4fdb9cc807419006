/*
 * Checks the outlines and slots of drain covers, first as flat shapes and then as faces built from
 * a room's shower zones. Holes are measured in the cover's own frame, so the same checks serve a
 * turned axis and a shifted centre. For a zone, the drain's cover type and size pick the shape,
 * and the resulting face is placed just under the drain's top.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/room.h"
#include "surface/grate_faces.h"
#include "surface/shower_geometry.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Shape;
using qor::geom::Vec2;

namespace {

// A slot measured in the grate's frame: centre offsets along and across the axis, and its extents.
struct Slot {
    double along = 0;
    double across = 0;
    double length = 0;  // extent along the axis
    double width = 0;   // extent across it
};

// Projects the corners on the axis and on its left normal, then takes the middle and the span of
// each. The axis must have length 1, or the results are scaled by it.
Slot measure(const Polygon& hole, Vec2 centre, Vec2 axis)
{
    const Vec2 n{-axis.y, axis.x};
    double a0 = 1e300, a1 = -1e300, n0 = 1e300, n1 = -1e300;
    for (const Vec2 p : hole) {
        const double a = qor::geom::dot(p - centre, axis);
        const double b = qor::geom::dot(p - centre, n);
        a0 = std::min(a0, a), a1 = std::max(a1, a), n0 = std::min(n0, b), n1 = std::max(n1, b);
    }
    return {(a0 + a1) / 2, (n0 + n1) / 2, a1 - a0, n1 - n0};
}

// A positive signed area means counter-clockwise, so the outline and its holes must wind in
// opposite directions.
void expectHolesClockwise(const Shape& shape)
{
    EXPECT_GT(qor::geom::signedArea(shape.outer), 0.0);
    for (const Polygon& hole : shape.holes) EXPECT_LT(qor::geom::signedArea(hole), 0.0);
}

Room roomWithZones(std::vector<ShowerZone> zones)
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.showerZones = std::move(zones);
    return room;
}

// Leaves the drain kind at its default, a point drain, so the linear test has to set the kind
// along with a, b and width.
ShowerZone pointZone(DrainCover cover, double grate)
{
    ShowerZone zone;
    zone.id = "z1";
    zone.name = "Душ";
    zone.polygon = {{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}};
    zone.drain.at = {1500, 1000};
    zone.drain.grate = grate;
    zone.drain.cover = cover;
    return zone;
}

}  // namespace

TEST(GrateSlotShape, SlotCountAndSpacingFollowTheGrateSize)
{
    struct Case {
        double side;
        int slots;
        double across;  // slot extent across the axis: the side less 24 % of it
    };
    // Slots are 5 mm wide at a pitch of 12. For 150 the margin is 36, so 1 + ⌊(150 − 36 − 5) / 12⌋
    // = 10. For 6 only 4.56 mm is left after the margin, and no slot fits.
    for (const Case c : {Case{150, 10, 114}, Case{40, 3, 30.4}, Case{14, 1, 10.64}, Case{6, 0, 0}}) {
        const Shape shape = grateSlotShape({100, 200}, {1, 0}, c.side, c.side);
        ASSERT_EQ(shape.holes.size(), static_cast<std::size_t>(c.slots)) << c.side;
        EXPECT_NEAR(qor::geom::absArea(shape.outer), c.side * c.side, 1e-6);
        expectHolesClockwise(shape);
        for (int i = 0; i < c.slots; ++i) {
            const Slot s = measure(shape.holes[i], {100, 200}, {1, 0});
            // The row is centred on the grate: ten slots run from -54 to 54.
            EXPECT_NEAR(s.along, 12.0 * i - 6.0 * (c.slots - 1), 1e-9) << c.side << " slot " << i;
            EXPECT_NEAR(s.across, 0.0, 1e-9);
            // Length is measured along the grate's axis, so here it is the slot's narrow side.
            EXPECT_NEAR(s.length, 5.0, 1e-9);
            EXPECT_NEAR(s.width, c.across, 1e-9);
        }
    }
}

TEST(GrateSlotShape, SlotsFollowATurnedAxis)
{
    const Vec2 axis{std::sqrt(0.5), std::sqrt(0.5)};
    const Shape shape = grateSlotShape({0, 0}, axis, 700, 70);
    // Margin 16.8: 1 + ⌊(700 − 16.8 − 5) / 12⌋ = 57 slots, the outer ones 336 mm from the centre.
    ASSERT_EQ(shape.holes.size(), 57u);
    EXPECT_NEAR(measure(shape.holes.front(), {0, 0}, axis).along, -336.0, 1e-9);
    EXPECT_NEAR(measure(shape.holes.back(), {0, 0}, axis).along, 336.0, 1e-9);
    // The margin is 24 % of the shorter side, 70 and not 700, and applies in both directions.
    EXPECT_NEAR(measure(shape.holes.back(), {0, 0}, axis).width, 70 - 16.8, 1e-9);
}

TEST(GrateSlotShape, AnAbsurdGrateIsAPlainPlate)
{
    // At a pitch of 12 mm this length would ask for some 8·10¹⁰ slots, and NaN yields no usable
    // count, so both must give a plate without holes.
    EXPECT_TRUE(grateSlotShape({0, 0}, {1, 0}, 1e12, 70).holes.empty());
    EXPECT_TRUE(grateSlotShape({0, 0}, {1, 0}, std::nan(""), 70).holes.empty());
}

TEST(SolidCoverShape, LinearCoverHasTwoSlotsPointCoverFour)
{
    const Shape linear = solidCoverShape({0, 0}, {1, 0}, 700, 70, false);
    ASSERT_EQ(linear.holes.size(), 2u);
    expectHolesClockwise(linear);
    for (int i = 0; i < 2; ++i) {
        const Slot s = measure(linear.holes[i], {0, 0}, {1, 0});
        // Slot centres lie 5 mm in from the long edges, 35 − 5 = 30, and the ends stop 9 mm short
        // on each side, 700 − 18 = 682.
        EXPECT_NEAR(s.across, i == 0 ? -30 : 30, 1e-9);
        EXPECT_NEAR(s.length, 682, 1e-9);
        EXPECT_NEAR(s.width, 4, 1e-9);
    }

    const Shape point = solidCoverShape({10, 10}, {1, 0}, 150, 150, true);
    ASSERT_EQ(point.holes.size(), 4u);
    // The loop relies on this order: the two slots along the axis, then the two across it. Ending
    // 9 mm from the edge, a slot stays 2 mm clear of the crossing ones, which lie 3 to 7 mm in.
    const Slot want[] = {{0, -70, 132, 4}, {0, 70, 132, 4}, {-70, 0, 4, 132}, {70, 0, 4, 132}};
    for (int i = 0; i < 4; ++i) {
        const Slot s = measure(point.holes[i], {10, 10}, {1, 0});
        EXPECT_NEAR(s.along, want[i].along, 1e-9) << i;
        EXPECT_NEAR(s.across, want[i].across, 1e-9) << i;
        EXPECT_NEAR(s.length, want[i].length, 1e-9) << i;
        EXPECT_NEAR(s.width, want[i].width, 1e-9) << i;
    }
}

TEST(SolidCoverShape, NarrowCoverHasNoSlots)
{
    // Either side below 24 mm drops the slots; exactly 24 still gets all four.
    EXPECT_TRUE(solidCoverShape({0, 0}, {1, 0}, 700, 23.9, false).holes.empty());
    EXPECT_TRUE(solidCoverShape({0, 0}, {1, 0}, 23.9, 150, true).holes.empty());
    EXPECT_EQ(solidCoverShape({0, 0}, {1, 0}, 24, 24, true).holes.size(), 4u);
}

TEST(ShowerSurfaces, GrateFaceLiesBelowTheDrainTopWithoutLink)
{
    const ShowerZone zone = pointZone(DrainCover::Grate, 150);
    const std::vector<Surface> faces = showerSurfaces(roomWithZones({zone}));
    ASSERT_EQ(faces.size(), 1u);
    const Surface& f = faces[0];
    EXPECT_EQ(f.key, "shower:z1:grate");
    EXPECT_EQ(f.name, "Точечный трап, Душевая зона «Душ»");
    EXPECT_EQ(f.kind, SurfaceKind::Floor);
    // The top is taken from showerGeometry, so only the 0.5 mm offset is fixed here.
    EXPECT_NEAR(f.origin.z, showerGeometry(zone).drainTop - 0.5, 1e-9);
    EXPECT_EQ(f.axisU, (qor::geom::Vec3{1, 0, 0}));
    EXPECT_EQ(f.axisV, (qor::geom::Vec3{0, 1, 0}));
    EXPECT_FALSE(f.link.has_value());
    EXPECT_FALSE(f.backFacing);
    EXPECT_EQ(f.holes.size(), 10u);
    EXPECT_NEAR(measure(f.outline, {1500, 1000}, {1, 0}).length, 150, 1e-9);
}

TEST(ShowerSurfaces, CoverPicksTheShape)
{
    struct Case {
        DrainCover cover;
        double grate;
        std::size_t holes;
        double firstHoleSide;
    };
    // A tile cover is a 6 mm frame around the lid, unless the grate is too narrow for a lid.
    for (const Case c : {Case{DrainCover::Tile, 150, 1, 138}, Case{DrainCover::Tile, 20, 1, 5},
                         Case{DrainCover::Solid, 150, 4, 132}, Case{DrainCover::Grate, 40, 3, 5}}) {
        // Both tile cases have one hole, so its size tells them apart: 150 − 2 · 6 = 138 is the
        // opening for the lid, while at 20 mm the cover falls back to a grate with a single 5 mm
        // slot.
        const std::vector<Surface> faces = showerSurfaces(roomWithZones({pointZone(c.cover, c.grate)}));
        ASSERT_EQ(faces.size(), 1u);
        ASSERT_EQ(faces[0].holes.size(), c.holes) << c.grate;
        EXPECT_NEAR(measure(faces[0].holes[0], {1500, 1000}, {1, 0}).length, c.firstHoleSide, 1e-9) << c.grate;
        EXPECT_LT(qor::geom::signedArea(faces[0].holes[0]), 0.0);
    }
}

TEST(ShowerSurfaces, LinearDrainAndFailedZones)
{
    ShowerZone linear = pointZone(DrainCover::Tile, 150);
    linear.id = "z2";
    linear.name.clear();
    linear.drain.kind = DrainKind::Linear;
    linear.drain.a = {1150, 1400};
    linear.drain.b = {1850, 1400};
    linear.drain.width = 70;
    ShowerZone unfinished = pointZone(DrainCover::Grate, 150);
    unfinished.id = "z0";
    // Two points make no zone. It stands first in the list to show that a failed zone is skipped
    // and the one after it still gets its face.
    unfinished.polygon.resize(2);

    const std::vector<Surface> faces = showerSurfaces(roomWithZones({unfinished, linear}));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].key, "shower:z2:grate");
    // An empty zone name drops the quotes as well.
    EXPECT_EQ(faces[0].name, "Линейный трап, Душевая зона");
    ASSERT_EQ(faces[0].holes.size(), 1u);
    // The drain runs 700 mm from a to b, centred on (1500, 1400). The 6 mm frame on both sides
    // leaves 700 − 12 = 688 by 70 − 12 = 58.
    const Slot lid = measure(faces[0].holes[0], {1500, 1400}, {1, 0});
    EXPECT_NEAR(lid.length, 688, 1e-9);
    EXPECT_NEAR(lid.width, 58, 1e-9);
}
