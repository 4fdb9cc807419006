#include "desktop/session/sku_usages.h"

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

model::SurfaceFinish laid(std::vector<std::string> slots, double l = 600, double w = 300)
{
    model::SurfaceFinish f;
    f.skuSlots = std::move(slots);
    f.params.tileL = l;
    f.params.tileW = w;
    return f;
}

model::Region region(const std::string& name, const std::string& sku, double l, double w)
{
    model::Region r;
    r.name = name;
    r.skuSlots = {sku};
    r.params.tileL = l;
    r.params.tileW = w;
    return r;
}

model::Project project()
{
    model::Project p;
    model::Room bath = model::rectRoom("Ванная", 2000, 3000, 2700);
    bath.id = "r1";
    bath.finishes["wall:0"] = laid({"T"});
    model::SurfaceFinish floor = laid({"F"});
    floor.regions.push_back(region("", "T", 600, 300));
    bath.finishes["floor"] = floor;
    model::SurfaceFinish wall = laid({"T"});
    model::Inset panel;
    panel.name = "Панно";
    panel.sku = "T";
    wall.insets.push_back(panel);
    bath.finishes["wall:2"] = wall;
    bath.finishes["wall:9"] = laid({"F", "T"});  // stale: the room has no wall 9
    p.rooms.push_back(bath);
    model::Room hall = model::rectRoom("Холл", 1000, 1000, 2700);
    hall.id = "r2";
    hall.finishes["floor"] = laid({"F"});
    p.rooms.push_back(hall);
    return p;
}

TEST(SkuUsages, MainLayoutsRegionsInsetsAndStaleFaces)
{
    const std::vector<SkuUsage> usages = skuUsages(project(), "T");
    ASSERT_EQ(usages.size(), 5u);
    const std::vector<std::string> surfaces = {"floor", "wall:0", "wall:2", "wall:2", "wall:9"};
    for (std::size_t i = 0; i < usages.size(); ++i) {
        EXPECT_EQ(usages[i].surface, surfaces[i]);
        EXPECT_EQ(usages[i].roomId, "r1");
        EXPECT_EQ(usages[i].roomName, "Ванная");
    }
    EXPECT_EQ(usages[0].text, "Ванная · " + usages[0].surfaceTitle + " · область");
    EXPECT_NE(usages[0].surfaceTitle, "floor");
    EXPECT_EQ(usages[1].text, "Ванная · " + usages[1].surfaceTitle);
    EXPECT_EQ(usages[3].text, "Ванная · " + usages[3].surfaceTitle + " · Панно");
    EXPECT_EQ(usages[4].surfaceTitle, "wall:9");
    EXPECT_EQ(usages[4].text, "Ванная · wall:9");
    EXPECT_TRUE(skuUsages(project(), "").empty());
    EXPECT_EQ(skuUsages(project(), "F").size(), 3u);
}

model::Sku sized(const std::string& id, double a, double b)
{
    model::Sku s;
    s.id = id;
    s.size = {a, b};
    return s;
}

TEST(ResizeTileLayouts, LayoutsFollowTheNewSizeTurnedAsBefore)
{
    model::Project p;
    model::Room room = model::rectRoom("R", 2000, 2000, 2700);
    room.finishes["wall:0"] = laid({"T"}, 600, 300);
    room.finishes["wall:1"] = laid({"T"}, 300, 600);
    room.finishes["wall:2"] = laid({"T"}, 450, 450);
    room.finishes["wall:3"] = laid({"X", "T"}, 600, 300);  // second slot only: not resized
    model::SurfaceFinish floor = laid({"X"}, 200, 200);
    floor.regions = {region("a", "T", 600, 300), region("b", "T", 300, 600), region("c", "T", 450, 450)};
    room.finishes["floor"] = floor;
    p.rooms.push_back(room);

    EXPECT_EQ(resizeTileLayouts(p, sized("T", 600, 300), sized("T", 900, 300)), 5);
    const auto& f = p.rooms[0].finishes;
    const auto size = [](const layout::LayoutParams& params) { return std::pair(params.tileL, params.tileW); };
    EXPECT_EQ(size(f.at("wall:0").params), std::pair(900.0, 300.0));
    EXPECT_EQ(size(f.at("wall:1").params), std::pair(300.0, 900.0));
    EXPECT_EQ(size(f.at("wall:2").params), std::pair(900.0, 300.0));
    EXPECT_EQ(size(f.at("wall:3").params), std::pair(600.0, 300.0));
    EXPECT_EQ(size(f.at("floor").params), std::pair(200.0, 200.0));
    EXPECT_EQ(size(f.at("floor").regions[0].params), std::pair(900.0, 300.0));
    EXPECT_EQ(size(f.at("floor").regions[1].params), std::pair(300.0, 900.0));
    EXPECT_EQ(size(f.at("floor").regions[2].params), std::pair(450.0, 450.0));

    // Saving again with the same size changes nothing.
    EXPECT_EQ(resizeTileLayouts(p, sized("T", 900, 300), sized("T", 900, 300)), 0);
}

TEST(ResizeTileLayouts, ASquareTileIsNeverTakenAsTurned)
{
    model::Project p;
    model::Room room = model::rectRoom("R", 2000, 2000, 2700);
    room.finishes["wall:0"] = laid({"S"}, 400, 400);
    room.finishes["wall:1"] = laid({"S"}, 400.04, 399.97);
    model::SurfaceFinish floor = laid({"S"}, 400, 400);
    floor.regions = {region("a", "S", 400, 400), region("b", "S", 500, 400)};
    room.finishes["floor"] = floor;
    p.rooms.push_back(room);

    EXPECT_EQ(resizeTileLayouts(p, sized("S", 400, 400), sized("S", 600, 300)), 4);
    for (const char* key : {"wall:0", "wall:1", "floor"}) {
        EXPECT_EQ(p.rooms[0].finishes.at(key).params.tileL, 600) << key;
        EXPECT_EQ(p.rooms[0].finishes.at(key).params.tileW, 300) << key;
    }
    EXPECT_EQ(p.rooms[0].finishes.at("floor").regions[0].params.tileL, 600);
    EXPECT_EQ(p.rooms[0].finishes.at("floor").regions[1].params.tileL, 500);
}

}  // namespace
}  // namespace qor::desktop
