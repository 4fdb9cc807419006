/*
 * Builds the plan geometry of a small room and checks the lines drawn while a tile brush hovers
 * over a face. The tiles have different edge lengths, so the tests can tell from the length of a
 * line which tile it belongs to. They cover targets that give no preview, bare and painted faces,
 * a region inside a tiled floor, and the limit on the number of lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/interact/brush_preview.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::desktop {
namespace {

/// A 3000 × 2000 room "r", 2700 high; wall 0 runs along y = 0 and faces +y.
struct BrushPreviewTest : ::testing::Test {
    model::Room room = model::rectRoom("R", 3000, 2000, 2700);
    model::Catalog catalog;

    BrushPreviewTest()
    {
        room.id = "r";
        // Lengths of 1000, 100 and 600 keep the three tiles apart when hasLength searches the
        // preview.
        for (auto [id, length, width] : {std::tuple{"big", 1000.0, 500.0}, std::tuple{"chip", 100.0, 100.0},
                                         std::tuple{"plain", 600.0, 300.0}}) {
            model::Sku sku;
            sku.id = id;
            sku.size = {length, width};
            sku.recommendedJoint = 2;
            catalog.skus[id] = sku;
        }
    }

    // Rebuilds the geometry on every call, so a finish changed between two calls shows in the
    // second. The 2.0 is the lift off the face.
    std::vector<Segment3> preview(const BrushTarget& target, const std::string& sku, std::size_t limit = 6000) const
    {
        PlanGeometry geometry;
        buildPlanGeometry(geometry, room, catalog);
        return tileBrushPreview(geometry, target, sku, catalog, 2.0, limit);
    }
};

// One match is enough, and a match means that at least one full edge was drawn; the small
// tolerance absorbs rounding in the 3D points.
bool hasLength(const std::vector<Segment3>& segments, double length)
{
    for (const Segment3& s : segments)
        if (std::abs(geom::length(s.b - s.a) - length) < 1e-6) return true;
    return false;
}

BrushTarget brushPreviewFace(const std::string& key, const std::string& region = {}) { return {"r", key, region, {}, ""}; }

TEST_F(BrushPreviewTest, NothingWithoutAFaceOrAKnownTile)
{
    // In turn: a product instead of a face, a target without a room, a tile missing from the
    // catalog, and a wall the room does not have.
    EXPECT_TRUE(preview({"r", "object:o1", {}, {}, ""}, "big").empty());
    EXPECT_TRUE(preview({"", "wall:0", {}, {}, ""}, "big").empty());
    EXPECT_TRUE(preview(brushPreviewFace("wall:0"), "none").empty());
    EXPECT_TRUE(preview(brushPreviewFace("wall:9"), "big").empty());
}

TEST_F(BrushPreviewTest, BareAndPaintedFacesPreviewTheBrushTile)
{
    const std::vector<Segment3> bare = preview(brushPreviewFace("wall:0"), "big");
    ASSERT_FALSE(bare.empty());
    EXPECT_TRUE(hasLength(bare, 1000.0));
    EXPECT_FALSE(hasLength(bare, 600.0));
    // Every line lies on the wall lifted 2 mm into the room, within the wall's extent.
    for (const Segment3& s : bare)
        for (const geom::Vec3& p : {s.a, s.b}) {
            // Wall 0 lies at y = 0 and faces +y, so the lift of 2 appears directly as y = 2.
            EXPECT_NEAR(p.y, 2.0, 1e-9);
            EXPECT_GE(p.x, -1e-6);
            EXPECT_LE(p.x, 3000 + 1e-6);
            EXPECT_GE(p.z, -1e-6);
            EXPECT_LE(p.z, 2700 + 1e-6);
        }

    // Paint does not suppress the preview: the same number of lines comes back whether a material
    // is set or the base itself is paint.
    room.finishes["wall:0"].material = "paint";
    EXPECT_EQ(preview(brushPreviewFace("wall:0"), "big").size(), bare.size());
    room.finishes["wall:0"].base = model::FinishBase::Paint;
    EXPECT_EQ(preview(brushPreviewFace("wall:0"), "big").size(), bare.size());
}

TEST_F(BrushPreviewTest, RegionHoverChangesOnlyTheRegion)
{
    model::SurfaceFinish& floor = room.finishes["floor"];
    floor.skuSlots = {"plain"};
    model::Region region;
    region.id = "rg";
    region.polygon = geom::rect(1000, 500, 500, 500);
    region.skuSlots = {"plain"};
    region.priority = 1;
    floor.regions = {region};

    // The floor around the region keeps its 600 edges, and the 100 edges come from the region
    // being hovered.
    const std::vector<Segment3> regionHover = preview(brushPreviewFace("floor", "rg"), "chip");
    EXPECT_TRUE(hasLength(regionHover, 600.0));
    EXPECT_TRUE(hasLength(regionHover, 100.0));
    const std::vector<Segment3> faceHover = preview(brushPreviewFace("floor"), "chip");
    // The region still holds "plain", but it measures 500 × 500 and cannot contain a 600 edge. Any
    // 600 line would therefore come from the floor itself.
    EXPECT_FALSE(hasLength(faceHover, 600.0));
    EXPECT_TRUE(hasLength(faceHover, 100.0));
}

TEST_F(BrushPreviewTest, LimitStopsAtTheFirstFullWall)
{
    const BrushTarget walls{"r", "wall:0", {}, {"wall:0", "wall:1", "wall:2", "wall:3"}, ""};
    const std::size_t firstWall = preview(brushPreviewFace("wall:0"), "chip").size();
    // Makes sure that a limit of 100 runs out within the first wall.
    ASSERT_GT(firstWall, 100u);
    EXPECT_GT(preview(walls, "chip").size(), firstWall);

    const std::vector<Segment3> limited = preview(walls, "chip", 100);
    ASSERT_EQ(limited.size(), 100u);
    // All the lines kept lie on wall 0, so the faces are filled in list order rather than each
    // getting a share.
    for (const Segment3& s : limited) EXPECT_NEAR(s.a.y, 2.0, 1e-9);
    // The result hits the limit exactly: the preview neither ends early at a wall boundary nor
    // finishes the wall it is on.
    EXPECT_EQ(preview(walls, "chip", 6000).size(), 6000u);
}

}  // namespace
}  // namespace qor::desktop
