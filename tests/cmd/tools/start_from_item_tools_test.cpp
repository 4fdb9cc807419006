#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/start_from_item_fixture.h"

namespace qor::cmd::testing {
namespace {

using layout::AnchorMode;
using nlohmann::json;

model::ShowerZone zone(std::string id, std::string name, geom::Vec2 drainAt)
{
    model::ShowerZone shower;
    shower.id = std::move(id);
    shower.name = std::move(name);
    shower.polygon = geom::rect(900, 500, 900, 900);
    shower.drain.at = drainAt;
    return shower;
}

model::Niche niche(std::string id, std::string name, int wall, double x, double y)
{
    model::Niche hole;
    hole.id = std::move(id);
    hole.name = std::move(name);
    hole.wall = wall;
    hole.x = x;
    hole.y = y;
    hole.w = 300;
    hole.h = 400;
    return hole;
}

model::Object object(std::string id, std::string asset, int wall, std::array<double, 3> pos)
{
    model::Object placed;
    placed.id = std::move(id);
    placed.asset = std::move(asset);
    placed.wall = wall;
    placed.pos = pos;
    return placed;
}

using StartFromItem = StartFromItemFixture;

TEST_F(StartFromItem, APointDrainCentresATileOrRunsAJointThroughIt)
{
    room().showerZones.push_back(zone("z1", "Душ", {1200, 800}));
    const model::Project before = project;
    EXPECT_EQ(label("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}}),
              "Плитка по центру трапа — " + faceName("floor"));
    EXPECT_EQ(startOf("floor"), (model::StartPoint{{1200, 800}, AnchorMode::Center, AnchorMode::Center}));
    expectUndoRedo(before);

    const model::Project centred = project;
    EXPECT_EQ(ok("layout.startFromItem", {{"surface", "пол"}, {"item", "drain"}, {"axis", "joint"}}),
              (json{{"surface", "floor"}}));
    EXPECT_EQ(history.undoLabel(), "Шов по оси трапа — " + faceName("floor"));
    EXPECT_EQ(startOf("floor"), (model::StartPoint{{1200, 800}, AnchorMode::Joint, AnchorMode::Joint}));
    expectUndoRedo(centred);
}

TEST_F(StartFromItem, ALinearDrainCountsAtTheMiddleOfItsAxisNotAtItsUnusedPoint)
{
    model::ShowerZone shower = zone("z1", "", {});
    shower.drain.kind = model::DrainKind::Linear;
    shower.drain.a = {1000, 300};
    shower.drain.b = {1600, 300};
    shower.drain.at = {-500, -500};  // off the floor: a linear drain read there would find nothing
    room().showerZones.push_back(shower);
    ok("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}});
    EXPECT_EQ(startOf("floor").at, (geom::Vec2{1300, 300}));
}

TEST_F(StartFromItem, ADrainCountsUpToOneMillimetreOutsideTheFacesBox)
{
    struct Case {
        geom::Vec2 drain;
        bool counts;
    };
    for (const Case& c : std::vector<Case>{{{-0.5, 800}, true},
                                           {{-1.5, 800}, false},
                                           {{3000.5, 2001}, true},
                                           {{1200, 2001.5}, false}}) {
        room().showerZones = {zone("z1", "Душ", c.drain)};
        if (c.counts) {
            ok("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}});
            EXPECT_EQ(startOf("floor").at, c.drain);
        } else {
            expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}}, "item",
                          "на этой грани нет трапа душевой зоны");
        }
    }
}

TEST_F(StartFromItem, TheIdChoosesTheZoneByIdOrName)
{
    room().showerZones = {zone("z1", "Первый", {1200, 800}), zone("z2", "Второй", {1500, 1000})};
    ok("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}, {"id", "Второй"}});
    EXPECT_EQ(startOf("floor").at, (geom::Vec2{1500, 1000}));
    ok("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}, {"id", "z1"}});
    EXPECT_EQ(startOf("floor").at, (geom::Vec2{1200, 800}));
    expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}, {"id", "z3"}}, "item",
                  "на этой грани нет трапа душевой зоны");
}

TEST_F(StartFromItem, ANicheStartsAWholeTileAtItsLowerLeftCorner)
{
    room().niches = {niche("n0", "Мыльница", 1, 100, 100), niche("n1", "Полка", 0, 400, 900),
                     niche("n2", "", 0, 1500, 1200)};
    const model::Project before = project;
    const std::string wall = faceName("wall:0");
    EXPECT_EQ(label("layout.startFromItem", {{"surface", "wall:0"}, {"item", "niche"}}),
              "Швы по краям ниши «Полка» — " + wall);
    EXPECT_EQ(startOf("wall:0"), (model::StartPoint{{400, 900}, AnchorMode::Min, AnchorMode::Min}));
    expectUndoRedo(before);

    EXPECT_EQ(label("layout.startFromItem", {{"surface", "стена 1"}, {"item", "niche"}, {"id", "n2"}}),
              "Швы по краям ниши — " + wall);
    EXPECT_EQ(startOf("wall:0").at, (geom::Vec2{1500, 1200}));

    expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "niche"}}, "item",
                  "ниша — только для стены");
    expectRefused("layout.startFromItem", {{"surface", "wall:0"}, {"item", "niche"}, {"id", "Мыльница"}}, "item",
                  "на этой стене нет ниши");
}

TEST_F(StartFromItem, AnObjectsAxisOnAWallPinsOnlyTheHorizontalStart)
{
    useCatalog();
    // Wall 1 runs from the room corner (3000, 0) to (0, 0): its u grows against the plan's x.
    room().objects = {object("b", "bath", 1, {1500, 1000, 0}), object("w", "wc", 0, {2000, 0, 0})};
    const model::Project before = project;
    EXPECT_EQ(label("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}}),
              "Плитка по оси «Унитаз» — " + faceName("wall:0"));
    // Without a pinned start the height is the face's lowest edge, a whole tile on it.
    EXPECT_EQ(startOf("wall:0"), (model::StartPoint{{1000, 0}, AnchorMode::Center, AnchorMode::Min}));
    expectUndoRedo(before);

    finish("wall:0").start = model::StartPoint{{10, 250}, AnchorMode::Max, AnchorMode::Joint};
    EXPECT_EQ(label("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}, {"axis", "joint"}}),
              "Шов по оси «Унитаз» — " + faceName("wall:0"));
    EXPECT_EQ(startOf("wall:0"), (model::StartPoint{{1000, 250}, AnchorMode::Joint, AnchorMode::Joint}));
}

TEST_F(StartFromItem, AnObjectOnTheFloorPinsBothAxes)
{
    useCatalog();
    room().objects = {object("w", "wc", 0, {2000, 0, 0})};
    ok("layout.startFromItem", {{"surface", "floor"}, {"item", "object"}, {"id", "w"}, {"axis", "joint"}});
    EXPECT_EQ(startOf("floor"), (model::StartPoint{{2000, 0}, AnchorMode::Joint, AnchorMode::Joint}));
}

TEST_F(StartFromItem, TheRimStartsAWholeRowAndKeepsTheHorizontalStart)
{
    useCatalog();
    room().objects = {object("b", "bath", 0, {2150, 0, 0})};
    room().objects.front().size = {0, 0, 560};  // its own height wins over the catalogue's 600
    EXPECT_EQ(label("layout.startFromItem", {{"surface", "wall:0"}, {"item", "rim"}}),
              "Целый ряд от борта «Ванна» — " + faceName("wall:0"));
    EXPECT_EQ(startOf("wall:0"), (model::StartPoint{{0, 560}, AnchorMode::Min, AnchorMode::Min}));

    // The axis and then the rim pin both axes of the wall.
    room().objects.front().size = {};
    ok("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}});
    ok("layout.startFromItem", {{"surface", "wall:0"}, {"item", "rim"}});
    EXPECT_EQ(startOf("wall:0"), (model::StartPoint{{850, 600}, AnchorMode::Center, AnchorMode::Min}));

    room().objects.front().pos[2] = 2500;  // the rim height is not held against the face
    ok("layout.startFromItem", {{"surface", "wall:0"}, {"item", "rim"}});
    EXPECT_EQ(startOf("wall:0").at, (geom::Vec2{850, 3100}));

    expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "rim"}}, "item",
                  "борт изделия — только для стены");
}

TEST_F(StartFromItem, AMissingObjectFailsAtTheIdWhenOneIsGiven)
{
    useCatalog();
    expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "object"}}, "item",
                  "изделие не найдено в каталоге");
    expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "object"}, {"id", "w"}}, "id",
                  "изделие не найдено в каталоге");
    room().objects = {object("w", "wc", 1, {2000, 0, 0}), object("x", "unknown", 0, {2000, 0, 0})};
    // The WC stands at another wall, and the other object's asset is not in the catalogue.
    expectRefused("layout.startFromItem", {{"surface", "wall:0"}, {"item", "rim"}}, "item",
                  "у этой стены нет изделия из каталога");
    expectRefused("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}, {"id", "w"}}, "id",
                  "у этой стены нет изделия из каталога");
    // Objects are named by id only.
    room().objects.front().wall = 0;
    expectRefused("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}, {"id", "wc"}}, "id",
                  "у этой стены нет изделия из каталога");
}

TEST_F(StartFromItem, AnAxisOffTheFaceFailsAtTheId)
{
    useCatalog();
    room().objects = {object("w", "wc", 0, {3001.5, 0, 0})};
    expectRefused("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}}, "id",
                  "ось изделия вне грани");
    room().objects.front().pos = {3000.5, 400, 1800};  // height and depth do not count on a wall
    ok("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}});
    EXPECT_DOUBLE_EQ(startOf("wall:0").at.x, -0.5);
}

TEST_F(StartFromItem, WithoutACatalogueOnlyDrainsAndNichesWork)
{
    room().objects = {object("w", "wc", 0, {2000, 0, 0})};
    room().showerZones = {zone("z1", "Душ", {1200, 800})};
    room().niches = {niche("n1", "Полка", 0, 400, 900)};
    expectRefused("layout.startFromItem", {{"surface", "wall:0"}, {"item", "object"}}, "item",
                  "у этой стены нет изделия из каталога");
    expectRefused("layout.startFromItem", {{"surface", "wall:0"}, {"item", "rim"}}, "item",
                  "у этой стены нет изделия из каталога");
    expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "object"}}, "item",
                  "изделие не найдено в каталоге");
    ok("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}});
    ok("layout.startFromItem", {{"surface", "wall:0"}, {"item", "niche"}});
}

TEST_F(StartFromItem, AFaceNeedsATile)
{
    room().showerZones = {zone("z1", "Душ", {1200, 800})};
    finish("floor").skuSlots.clear();
    expectRefused("layout.startFromItem", {{"surface", "floor"}, {"item", "drain"}}, "surface",
                  "на грани «" + faceName("floor") + "» нет плитки");
    expectRefused("layout.startFromItem", {{"surface", "wall:2"}, {"item", "niche"}}, "surface",
                  "на грани «" + faceName("wall:2") + "» нет плитки");
    expectRefused("layout.startFromItem", {{"surface", "wall:9"}, {"item", "niche"}}, "surface",
                  "у помещения «Ванная» нет грани «wall:9»");
}

}  // namespace
}  // namespace qor::cmd::testing
