/*
 * Checks the waterproofing and slope mix that showerZoneMaterials computes for a room's shower
 * zones. The fixture builds one room with one corner zone and a full set of rules; each test
 * changes a few of these and calls the function again. Lengths go in as millimetres, areas come
 * out as m², and the expected areas are worked out by hand. Slope mix quantities are instead
 * derived from showerGeometry for the same zone, so those checks cover the conversion to kilograms
 * and not the screed volume itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/shower_materials.h"
#include "model/room.h"
#include "model/salon_rules.h"
#include "surface/shower_geometry.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Corners run from (x0, y0) along the bottom side first, and the last side closes back to the
// start, which fixes the side numbers that the wall positions below rely on.
Polygon showerMaterialsBox(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A 3000 × 2000 bathroom with a 900 × 900 zone in its corner at the origin: the zone's bottom side
// lies on wall 0 and its left side on wall 3.
class ShowerZoneMaterials : public ::testing::Test {
protected:
    void SetUp() override
    {
        room.id = "r1";
        room.type = RoomKind::Bath;
        room.contour = showerMaterialsBox(0, 0, 3000, 2000);
        ShowerZone zone;
        zone.id = "z1";
        zone.polygon = showerMaterialsBox(0, 0, 900, 900);
        zone.drain.at = {450, 450};
        room.showerZones = {zone};
        rules.waterproofingSku = "wp";
        rules.waterproofingKgPerM2 = 1.5;
        // The room's own waterproofing reaches 200 mm up the walls, so in a wet room the shower's
        // strip starts there and not at the floor.
        rules.waterproofingWallHeight = 200;
        rules.showerWaterproofHeight = 2000;
        rules.slopeMixSku = "mix";
        rules.slopeMixKgPerM2PerMm = 1.8;
    }

    // Refers to the zone inside the room, so edits reach the next showerZoneMaterials call. It
    // needs a non-empty showerZones and must not be used after the list is cleared.
    ShowerZone& zone() { return room.showerZones[0]; }

    Room room;
    SalonRules rules;
};

// A 150 mm square grate, 0.0225 m².
constexpr double kGrateM2 = 0.15 * 0.15;
// Two 900 mm wall strips from 200 mm up to 2000 mm.
constexpr double kWetStripM2 = 2 * 0.9 * 1.8;

}  // namespace

TEST_F(ShowerZoneMaterials, WetRoomWaterproofsGrateAndWallStrip)
{
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, "waterproofing");
    EXPECT_EQ(lines[0].sku, "wp");
    EXPECT_NEAR(lines[0].area, kGrateM2 + kWetStripM2, 1e-6);
    EXPECT_NEAR(lines[0].quantity, (kGrateM2 + kWetStripM2) * 1.5, 1e-6);

    const ShowerGeometry g = showerGeometry(zone());
    EXPECT_EQ(lines[1].kind, "slope_mix");
    EXPECT_EQ(lines[1].sku, "mix");
    EXPECT_NEAR(lines[1].area, 0.81, 1e-9);
    // The volume is in m² times mm, which is what a rate per m² per mm of thickness needs.
    EXPECT_NEAR(lines[1].quantity, g.screedVolume * 1.8, 1e-9);
}

TEST_F(ShowerZoneMaterials, WallStripOnlyAboveTheRoomsOwnWaterproofing)
{
    // With both heights at 200 mm the strip has no height left, and only the grate remains.
    rules.showerWaterproofHeight = 200;
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines[0].area, kGrateM2, 1e-6);
}

// Wall 0 runs from (3000, 0) at position 0: the zone's side covers positions 2100 … 3000.
TEST_F(ShowerZoneMaterials, OpeningsAreLeftOutOfTheWallStrip)
{
    Opening window;
    window.id = "w1";
    window.kind = OpeningKind::Window;
    window.wall = 0;
    window.x = 2500;
    window.y = 1000;
    window.w = 400;
    window.h = 500;
    room.openings = {window};
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_FALSE(lines.empty());
    // The window covers positions 2500 to 2900 and heights 1000 to 1500, wholly within the strip,
    // so it takes away 0.4 × 0.5 = 0.2 m².
    EXPECT_NEAR(lines[0].area, kGrateM2 + kWetStripM2 - 0.2, 1e-6);
}

TEST_F(ShowerZoneMaterials, OtherRoomsWaterproofTheWholeFloor)
{
    room.type = RoomKind::Kitchen;
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_EQ(lines.size(), 2u);
    // A kitchen has no floor or wall waterproofing of its own to build on, so the whole 0.81 m²
    // floor counts and the two strips start at 0 instead of 200 mm: 0.81 + 3.6 = 4.41 m².
    EXPECT_NEAR(lines[0].area, 0.81 + 2 * 0.9 * 2.0, 1e-6);

    // Without wet-room waterproofing the room kind does not matter: no zone is waterproofed.
    rules.waterproofingWetRooms = false;
    for (const RoomKind kind : {RoomKind::Bath, RoomKind::Kitchen}) {
        room.type = kind;
        const std::vector<ShowerMaterialLine> dry = showerZoneMaterials(room, rules);
        ASSERT_EQ(dry.size(), 1u);
        EXPECT_EQ(dry[0].kind, "slope_mix");
    }
}

TEST_F(ShowerZoneMaterials, TileReadyLidClosesPartOfTheGrate)
{
    zone().drain.cover = DrainCover::Tile;
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_FALSE(lines.empty());
    // Only bounds are checked: the lid must take away some of the grate's area, but nothing from
    // the wall strip.
    EXPECT_LT(lines[0].area, kGrateM2 + kWetStripM2 - 1e-6);
    EXPECT_GE(lines[0].area, kWetStripM2);
}

TEST_F(ShowerZoneMaterials, GeometryErrorDropsGrateAndSlopeMix)
{
    // A drain outside the zone makes the geometry fail. The wall strip depends on the zone's sides
    // and the walls, so it survives, while the grate and the slope mix are dropped.
    zone().drain.at = {5000, 5000};
    ASSERT_FALSE(showerGeometry(zone()).error.empty());
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, "waterproofing");
    EXPECT_NEAR(lines[0].area, kWetStripM2, 1e-6);
}

// A 1 m² zone on a 100 mm podium falling at 4 % to a centred drain: the drain top is at 80 mm.
TEST_F(ShowerZoneMaterials, PodiumIsFilledUpToTheDrainTop)
{
    rules.waterproofingWetRooms = false;
    zone().polygon = showerMaterialsBox(1000, 500, 2000, 1500);
    zone().drain.at = {1500, 1000};
    zone().slopePct = 4.0;
    zone().podium = 100;
    const ShowerGeometry g = showerGeometry(zone());
    ASSERT_TRUE(g.error.empty()) << g.error;
    // The drain is 500 mm from each side, so the fall is 500 × 4 % = 20 mm and the top ends at 100
    // - 20 = 80 mm.
    ASSERT_NEAR(g.drainTop, 80.0, 1e-9);
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_EQ(lines.size(), 1u);
    // Filling 1 m² up to 80 mm adds 80 m²·mm to the screed, or 144 kg of mix at 1.8.
    EXPECT_NEAR(lines[0].quantity, (g.screedVolume + 80.0) * 1.8, 1e-6);
    EXPECT_NEAR(lines[0].area, 1.0, 1e-9);
}

TEST_F(ShowerZoneMaterials, RaisedFacesAreWaterproofed)
{
    rules.waterproofingWetRooms = true;
    room.type = RoomKind::Kitchen;
    // The zone touches no wall and the strip height is 0, so what exceeds the floor area can come
    // only from the podium.
    rules.showerWaterproofHeight = 0;
    zone().polygon = showerMaterialsBox(1000, 500, 2000, 1500);
    zone().drain.at = {1500, 1000};
    zone().podium = 100;
    const std::vector<ShowerMaterialLine> lines = showerZoneMaterials(room, rules);
    ASSERT_FALSE(lines.empty());
    // The floor and the four 1000 × 100 mm podium rims.
    EXPECT_NEAR(lines[0].area, 1.0 + 4 * 0.1, 1e-6);
}

TEST_F(ShowerZoneMaterials, NoZonesOrUndrawnZonesGiveNothing)
{
    // Two points enclose no area, so the zone is skipped although it is in the list.
    zone().polygon = {{0, 0}, {900, 0}};
    EXPECT_TRUE(showerZoneMaterials(room, rules).empty());
    room.showerZones.clear();
    EXPECT_TRUE(showerZoneMaterials(room, rules).empty());
}
