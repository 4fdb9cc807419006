// Floor and ceiling slabs: no slab without thickness, the ceiling slab only on request, the floor
// slab's top open over rooms and door swings, the ceiling's underside only outside rooms, raised parts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "geom/polygon.h"
#include "scene/build/scene_options.h"
#include "scene/structure/shell.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

// The outline is 12 000 000 mm² and the room inside it 10 640 000 mm². The door swing, 800 × 100 =
// 80 000 mm², lies beyond the room's edge at y = 2900, so the two areas can be subtracted without
// overlap.
struct Slabs : ::testing::Test {
    WallContext context;
    std::vector<geom::Shape> outline{{geom::rect(0, 0, 4000, 3000), {}}};
    std::vector<geom::Shape> floors{{geom::rect(100, 100, 3800, 2800), {}}};
    SceneOptions options;
    ShellMeshes shell;

    void SetUp() override
    {
        options.ceilings = true;
        context.doorSwings.push_back({geom::rect(1000, 2900, 800, 100), {}});
    }
};

TEST_F(Slabs, NoThicknessNoSlab)
{
    // A negative thickness is treated like zero; taken literally it would turn the slab inside
    // out.
    for (const double t : {0.0, -10.0}) {
        options.slabThickness = t;
        addSlabs(context, outline, floors, 2700, options, shell, {});
        EXPECT_TRUE(shell.floorSlab.indices.empty());
        EXPECT_TRUE(shell.ceilingSlab.indices.empty());
    }
    options.slabThickness = 200;
    // Thickness alone is not enough: without a building outline there is nothing to lay a slab
    // under, even though a room floor is given.
    addSlabs(context, {}, floors, 2700, options, shell, {});
    EXPECT_TRUE(shell.floorSlab.indices.empty());
}

TEST_F(Slabs, FloorSlabLeavesRoomsAndSwingsOpen)
{
    options.ceilings = false;
    addSlabs(context, outline, floors, 2700, options, shell, {});
    EXPECT_TRUE(shell.ceilingSlab.indices.empty()) << "ceilings off";
    const auto slab = test::planTriangles(shell.floorSlab);
    // The underside at −200 is closed over the whole outline. The top at 0 leaves 12 000 000 − 10
    // 640 000 − 80 000 = 1 280 000 mm², since rooms and door swings have floors of their own that
    // would otherwise lie in the same plane.
    EXPECT_NEAR(test::areaAt(test::horizontal(slab, -1), -200), 12e6, 1);
    EXPECT_NEAR(test::areaAt(test::horizontal(slab, 1), 0), 12e6 - 10.64e6 - 80000, 1);
    for (const auto& t : slab) {
        // Skips the horizontal faces. What remains are the sides, which must span exactly from the
        // underside to the top.
        if (std::abs(t.normal.z) > 0.5) continue;
        for (const geom::Vec3& p : t.p) EXPECT_TRUE(std::abs(p.z + 200) < 1e-3 || std::abs(p.z) < 1e-3);
    }
    // Planar texture coordinates: scene X and Z.
    EXPECT_FLOAT_EQ(shell.floorSlab.uvs[0], shell.floorSlab.positions[0]);
    EXPECT_FLOAT_EQ(shell.floorSlab.uvs[1], shell.floorSlab.positions[2]);
}

TEST_F(Slabs, CeilingSlabUndersideOnlyOutsideRooms)
{
    addSlabs(context, outline, floors, 2700, options, shell, {});
    const auto slab = test::planTriangles(shell.ceilingSlab);
    // The top is at 2700 + 200 = 2900 and has no openings.
    EXPECT_NEAR(test::areaAt(test::horizontal(slab, 1), 2900), 12e6, 1);
    // The underside sits 2 mm below the 2700 wall height and covers 1 360 000 mm². Door swings are
    // not taken out here, unlike in the floor slab.
    EXPECT_NEAR(test::areaAt(test::horizontal(slab, -1), 2698), 12e6 - 10.64e6, 1);
}

TEST_F(Slabs, TallerRoomRaisesTheCeilingSlab)
{
    // A 900 × 900 part of 810 000 mm² with a room height of 3000, so its slab top is at 3000 + 200
    // = 3200 and the rest stays at 2900.
    const geom::Shape tall{geom::rect(100, 100, 900, 900), {}};
    addSlabs(context, outline, floors, 2700, options, shell, {{tall, 3000}});
    const auto slab = test::planTriangles(shell.ceilingSlab);
    const auto up = test::horizontal(slab, 1);
    EXPECT_NEAR(test::areaAt(up, 2900), 12e6 - 810000, 1);
    EXPECT_NEAR(test::areaAt(up, 3200), 810000, 1);
    // Around the raised room: the slab's own side from H up to H + t, the raised side from there.
    std::set<std::pair<double, double>> bands;
    for (const auto& t : slab) {
        // Keeps vertical triangles whose first corner is at or below 1000 in x and y, the corner
        // of the plan with the raised part.
        if (std::abs(t.normal.z) > 0.5 || t.p[0].x > 1000 + 1e-3 || t.p[0].y > 1000 + 1e-3) continue;
        double low = 1e9;
        double high = -1e9;
        for (const geom::Vec3& p : t.p) {
            // Reduces each triangle to its lowest and highest z. Rounding removes the error of the
            // way through metres in floats, so equal bands fall together in the set.
            low = std::min(low, std::round(p.z));
            high = std::max(high, std::round(p.z));
        }
        bands.insert({low, high});
    }
    EXPECT_EQ(bands, (std::set<std::pair<double, double>>{{2700, 2900}, {2900, 3200}}));
    EXPECT_NEAR(test::areaAt(test::horizontal(slab, -1), 2698), 12e6 - 10.64e6, 1) << "no underside over a room";
}

}  // namespace
}  // namespace qor::scene::detail
