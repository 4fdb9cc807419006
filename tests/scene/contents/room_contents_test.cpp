// The contents step of a room: the fixed order in which objects, track hangers, water, profiles,
// solid backs and the drain grates make their materials, the cutaway group of the wall box an
// object stands at, and the water and walls flags.
#include <gtest/gtest.h>

#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/scene_fixture.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

using test::catalogAsset;

model::Object object(const std::string& id, const std::string& assetId, std::array<double, 3> pos)
{
    model::Object o;
    o.id = id;
    o.asset = assetId;
    o.pos = pos;
    return o;
}

model::Solid wallBox(const std::string& id, double x0, double x1)
{
    model::Solid s;
    s.id = id;
    s.kind = model::SolidKind::Box;
    s.footprint = {{x0, 0}, {x1, 0}, {x1, 400}, {x0, 400}};
    s.height = 1200;
    return s;
}

struct RoomContents : ::testing::Test {
    model::Catalog catalog;
    model::Room room = test::boxRoom("r", 2500, 3000);

    RoomContents()
    {
        model::Asset track = catalogAsset("track", "track", {1200, 40, 50});
        track.track = model::AssetTrack{};
        for (const model::Asset& a : {catalogAsset("wc", "other", {400, 600, 800}), track,
                                      catalogAsset("bath", "bath", {1700, 750, 560}),
                                      catalogAsset("shelf", "other", {300, 150, 40})})
            catalog.assets[a.id] = a;
        model::Sku skirting;
        skirting.id = "s";
        skirting.name = "Плинтус";
        skirting.kind = "profile";
        catalog.skus[skirting.id] = skirting;
    }

    // The cutaway group of the range the object's first part drew; none when it drew no range.
    static std::optional<int> groupOf(const Scene& scene, const std::string& id)
    {
        for (const ScenePart& part : scene.objectParts) {
            if (part.id != id) continue;
            for (const CutRange& range : scene.cutRanges)
                if (range.mesh == part.mesh && range.firstIndex == part.firstIndex) return range.group;
        }
        return std::nullopt;
    }
};

TEST_F(RoomContents, MaterialsAreMadeInTheFixedOrder)
{
    room.objects = {object("w", "wc", {1200, 2900, 0}), object("t", "track", {1200, 1500, 2300}),
                    object("b", "bath", {1200, 2990, 0})};
    room.solids = {wallBox("box", 0, 600)};
    room.profiles = {{"skirting:0", "s"}};
    room.showerZones.push_back(fixtures::bathroom::showerZone());
    SceneOptions options;
    options.water = true;
    Builder b(&catalog, options);
    b.room(room);
    const char* order[] = {"asset:wc", "asset:track", "track:cable", "track:cup:black", "asset:bath",
                           "water",    "profile:s",   "solid:back",  "drain_grate"};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        ASSERT_EQ(b.materialIndex.count(order[i - 1]), 1U) << order[i - 1];
        ASSERT_EQ(b.materialIndex.count(order[i]), 1U) << order[i];
        EXPECT_EQ(b.materialIndex.at(order[i]), b.materialIndex.at(order[i - 1]) + 1) << order[i];
    }
    EXPECT_EQ(b.objectGroup, -1);
    EXPECT_TRUE(b.hostId.empty());
}

TEST_F(RoomContents, WallHungObjectTakesTheGroupOfTheBoxItStandsAt)
{
    struct Case {
        const char* what;
        std::vector<model::Solid> solids;
        geom::Vec2 at;
        int group;  ///< −1: the object's own group
    };
    model::Solid freeBox = wallBox("free", 1000, 1400);
    freeBox.footprint = test::rectangle(1000, 1000, 400, 400);
    // Boxes hung on the wall 300 mm above the floor hide with it; one standing on the floor never does.
    const auto hung = [](model::Solid s) {
        s.elevation = 300;
        return s;
    };
    const Case cases[] = {
        {"29 mm beside the box", {hung(wallBox("a", 0, 600))}, {629, 200}, 16777216},
        {"31 mm beside the box", {hung(wallBox("a", 0, 600))}, {631, 200}, -1},
        {"in front of the box", {hung(wallBox("a", 0, 600))}, {300, 430}, 16777216},
        {"at two boxes: the last listed", {hung(wallBox("a", 0, 600)), hung(wallBox("b", 600, 1200))}, {600, 420}, 16777217},
        {"beside a free box", {freeBox}, {1420, 1200}, -1},
        {"in front of a box on the floor", {wallBox("a", 0, 600)}, {300, 430}, -1},
    };
    for (const Case& c : cases) {
        room.solids = c.solids;
        room.objects = {object("shelf", "shelf", {c.at.x, c.at.y, 900})};
        Builder b(&catalog, SceneOptions{});
        b.room(room);
        const std::optional<int> group = groupOf(b.scene, "shelf");
        ASSERT_TRUE(group) << c.what;
        if (c.group >= 0)
            EXPECT_EQ(*group, c.group) << c.what;
        else
            EXPECT_LT(*group, 16777216) << c.what;
        EXPECT_EQ(b.objectGroup, -1) << c.what;
    }
}

// An object mounted on a solid (seated on its face or standing on its top) hides with that solid
// whatever it stands near: in a wall box's group, never when the solid stands on the floor.
TEST_F(RoomContents, AnObjectMountedOnASolidHidesWithIt)
{
    struct Case {
        const char* what;
        std::vector<model::Solid> solids;
        geom::Vec2 at;
        const char* host;
        std::optional<int> group;  ///< none: the object makes no cut range
    };
    model::Solid hung = wallBox("hung", 600, 1200);
    hung.elevation = 300;
    const Case cases[] = {
        {"on a wall box, 31 mm beside it", {hung}, {1231, 200}, "hung", 16777216},
        {"on a box on the floor", {wallBox("a", 0, 600)}, {300, 430}, "a", std::nullopt},
        {"on a box on the floor, also at a wall box", {wallBox("a", 0, 600), hung}, {600, 420}, "a", std::nullopt},
        {"on a box that is gone: the box it stands at", {hung}, {900, 420}, "gone", 16777216},
    };
    for (const Case& c : cases) {
        room.solids = c.solids;
        room.objects = {object("shelf", "shelf", {c.at.x, c.at.y, 900})};
        room.objects.back().hostSolid = c.host;
        Builder b(&catalog, SceneOptions{});
        b.room(room);
        EXPECT_EQ(groupOf(b.scene, "shelf"), c.group) << c.what;
        EXPECT_EQ(b.objectGroup, -1) << c.what;
    }
}

TEST_F(RoomContents, WaterAndWallsFlags)
{
    room.objects = {object("b", "bath", {1200, 2990, 0})};
    room.solids = {wallBox("box", 0, 600)};
    struct Case {
        bool water;
        bool walls;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SceneOptions options;
        options.water = c.water;
        options.structure = c.walls;
        Builder b(&catalog, options);
        b.room(room);
        EXPECT_EQ(b.materialIndex.count("water"), c.water ? 1U : 0U) << c.water << c.walls;
        EXPECT_EQ(b.materialIndex.count("solid:back"), c.walls ? 1U : 0U) << c.water << c.walls;
        EXPECT_EQ(b.materialIndex.count("asset:bath"), 1U);
    }
}

}  // namespace
}  // namespace qor::scene::detail
