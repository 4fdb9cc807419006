#include "cmd/tools/solid_niche_edit.h"

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/niche_faces.h"

namespace qor::cmd::api::detail {
namespace {

model::Room roomWithRecess()
{
    model::Room room;
    room.id = "r";
    // 3000 × 2000 with a 100 mm wide, 500 mm deep recess in the top wall at x 1000…1100.
    room.contour = {{0, 0},       {3000, 0},    {3000, 2000}, {1100, 2000},
                    {1100, 2500}, {1000, 2500}, {1000, 2000}, {0, 2000}};
    return room;
}

TEST(ClipFootprint, ToleranceShareAndSliverRules)
{
    const model::Room room = roomWithRecess();
    struct Case {
        const char* what;
        geom::Polygon footprint;
        bool kept;
        double area;  // expected area after the call; 0 = unchanged
    };
    const Case cases[] = {
        {"0.5 mm outside is on the wall", geom::rect(-0.5, 100, 600, 400), true, 0},
        {"2 mm outside is clipped", geom::rect(-2, 100, 600, 400), true, 598 * 400},
        {"60 % inside", geom::rect(-240, 100, 600, 400), true, 360 * 400},
        {"40 % inside", geom::rect(-360, 100, 600, 400), false, 0},
        {"an 80 mm² half of a 160 mm² footprint", geom::rect(-2, 100, 4, 40), false, 0},
    };
    for (const Case& c : cases) {
        geom::Polygon footprint = c.footprint;
        EXPECT_EQ(clipFootprintToRoom(room, footprint), c.kept) << c.what;
        if (c.kept && c.area == 0) {
            EXPECT_EQ(footprint, c.footprint) << c.what;
        }
        if (c.kept && c.area > 0) {
            EXPECT_NEAR(geom::absArea(footprint), c.area, 1.0) << c.what;
        }
    }
}

TEST(ClipFootprint, AFootprintAcrossAPierKeepsItsLargerPiece)
{
    model::Room room;
    // A 100 mm pier juts 500 mm into the room from the top wall at x 1000…1100.
    room.contour = {{0, 0},       {3000, 0},    {3000, 2000}, {1100, 2000},
                    {1100, 1500}, {1000, 1500}, {1000, 2000}, {0, 2000}};
    geom::Polygon footprint = geom::rect(600, 1600, 600, 500);
    ASSERT_TRUE(clipFootprintToRoom(room, footprint));
    EXPECT_NEAR(geom::absArea(footprint), 400 * 400, 1.0);
    EXPECT_NEAR(geom::bounds(footprint).maxX, 1000, 1e-3);
}

model::Room tiledWallRoom()
{
    model::Room room = roomWithRecess();
    model::SurfaceFinish wall;
    wall.skuSlots = {"W1"};
    wall.params.patternId = "bond_1_2";
    wall.params.origin = {37, 12};
    wall.autoStart = false;
    wall.jointFromSku = false;
    room.finishes["wall:0"] = wall;
    return room;
}

TEST(ShelfFinishes, TiledShelvesCopyTheWallFinishOnce)
{
    model::Niche niche;
    niche.id = "n";
    niche.wall = 0;
    niche.w = 300;
    niche.h = 600;
    niche.shelves = 2;

    model::Room room = tiledWallRoom();
    model::Niche glass = niche;
    glass.shelfMaterial = "glass_clear";
    seedShelfFinishes(room, glass);
    EXPECT_EQ(room.finishes.size(), 1u);

    model::Room bare = roomWithRecess();
    seedShelfFinishes(bare, niche);
    EXPECT_TRUE(bare.finishes.empty());

    model::SurfaceFinish own;
    own.skuSlots = {"OWN"};
    room.finishes[model::nicheShelfKey(niche, 2)] = own;
    seedShelfFinishes(room, niche);
    const model::SurfaceFinish& first = room.finishes.at(model::nicheShelfKey(niche, 1));
    EXPECT_EQ(first.skuSlots, std::vector<std::string>{"W1"});
    EXPECT_EQ(first.params.patternId, "bond_1_2");
    EXPECT_EQ(first.params.origin, (geom::Vec2{0, 0}));
    EXPECT_TRUE(first.autoStart);
    EXPECT_FALSE(first.jointFromSku);
    EXPECT_EQ(room.finishes.at(model::nicheShelfKey(niche, 2)).skuSlots, std::vector<std::string>{"OWN"});

    dropShelfFinishes(room, niche);
    EXPECT_EQ(room.finishes.size(), 1u);
    EXPECT_TRUE(room.finishes.count("wall:0"));
}

TEST(SolidFaces, UnfinishedFacesTakeTheArticle)
{
    model::Catalog catalog;
    catalog.skus["T1"].id = "T1";
    catalog.skus["T1"].size = {300, 100};
    model::Room room = roomWithRecess();
    model::Solid solid;
    solid.id = "s";
    solid.footprint = geom::rect(500, 500, 600, 400);
    room.solids.push_back(solid);

    tileSolidFaces(room, solid, "MISSING", &catalog);
    EXPECT_TRUE(room.finishes.empty());

    model::SurfaceFinish top;
    top.skuSlots = {"OLD"};
    room.finishes["solid:s:top"] = top;
    tileSolidFaces(room, solid, "T1", &catalog);
    EXPECT_GT(room.finishes.size(), 2u);
    EXPECT_EQ(room.finishes.at("solid:s:top").skuSlots, std::vector<std::string>{"OLD"});
    for (const auto& [key, finish] : room.finishes) {
        ASSERT_TRUE(key.starts_with("solid:s:")) << key;
        if (key == "solid:s:top") continue;
        EXPECT_EQ(finish.skuSlots, std::vector<std::string>{"T1"}) << key;
        EXPECT_EQ(finish.params.tileL, 300);
        EXPECT_EQ(finish.params.tileW, 100);
    }
}

TEST(FindSolidAndNiche, FirstByIdOrNonEmptyNameInRoomOrder)
{
    model::Room room;
    room.solids.resize(3);
    room.solids[0].id = "a";
    room.solids[0].name = "b";
    room.solids[1].id = "b";
    room.solids[2].id = "c";
    EXPECT_EQ(findSolid(room, "b"), &room.solids[0]);
    EXPECT_EQ(findSolid(room, "c"), &room.solids[2]);
    EXPECT_EQ(findSolid(room, ""), nullptr);
    room.niches.resize(1);
    room.niches[0].id = "n";
    EXPECT_EQ(findNiche(room, "n"), &room.niches[0]);
    EXPECT_EQ(findNiche(room, "x"), nullptr);
}

}  // namespace
}  // namespace qor::cmd::api::detail
