#include "cmd/tools/furniture_tools.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "room/furniture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

constexpr const char* kUnchanged = "параметры модуля уже такие";

/// A bathroom of 3000 × 2000 mm, 2700 mm high, with the furniture tools registered; wall 0 runs
/// along y = 0, and a module standing at it is turned by 180°.
struct FurnitureTools : ToolFixture {
    FurnitureTools()
    {
        api::detail::registerFurnitureTools(registry);
        model::Room bath = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        bath.height = 2700;
        project.rooms.push_back(bath);
    }

    model::Room& room() { return project.rooms.front(); }
    model::Object& object(const std::string& id)
    {
        for (model::Object& o : room().objects)
            if (o.id == id) return o;
        ADD_FAILURE() << id;
        return room().objects.front();
    }
    /// A module of the built-in asset at wall 0, `x` mm from the left corner, `z` mm up.
    model::Object& module(std::string id, std::string asset, double x, double z = 0.0)
    {
        model::Object o;
        o.id = std::move(id);
        o.asset = std::move(asset);
        o.pos = {x, 0.0, z};
        o.rot = 180.0;
        o.wall = 0;
        room().objects.push_back(o);
        return room().objects.back();
    }
    model::Solid& solid(std::string id, model::SolidKind kind, geom::Polygon footprint, double height = 1200.0)
    {
        model::Solid s;
        s.id = id;
        s.name = "Блок " + id;
        s.kind = kind;
        s.footprint = std::move(footprint);
        s.height = height;
        room().solids.push_back(s);
        return room().solids.back();
    }
    /// Runs the call, expects success and returns its label.
    std::string label(const std::string& tool, json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << " " << result.error.message;
        return result.ok ? result.calls.front().label : std::string();
    }
};

model::Furniture options(std::string type, std::string support, double plinth)
{
    model::Furniture f = model::furnitureDefaults(type);
    f.support = std::move(support);
    f.plinth = plinth;
    return f;
}

TEST_F(FurnitureTools, AnOptionSetThatChangesNothingIsRefused)
{
    module("v", "furniture.vanity", 1000, 350);
    expectRefused("furniture.set", {{"object", "v"}}, "object", kUnchanged);
    // Naming a value the module already has, even one it only takes from its type's defaults.
    expectRefused("furniture.set", {{"object", "v"}, {"handle", "bar"}}, "object", kUnchanged);
    expectRefused("furniture.set", {{"object", "v"}, {"support", "hang"}, {"shelves", 0}}, "object", kUnchanged);
    EXPECT_FALSE(run("furniture.set", {{"object", "v"}, {"shelves", 13}}).ok);
    EXPECT_FALSE(run("furniture.set", {{"object", "v"}, {"plinth", 301}}).ok);
}

TEST_F(FurnitureTools, OnlyFurnitureModulesAreEdited)
{
    module("b", "bath", 1000);
    expectRefused("furniture.set", {{"object", "b"}, {"top", true}}, "object",
                  "«bath» — не модуль мебели-конструктора");
    model::Catalog catalog;
    catalog.assets["bath"] = kindAsset("bath", "bath", {1700, 700, 600});
    catalog.assets["cab"] = kindAsset("cab", "furniture", {500, 300, 700});
    context.catalog = &catalog;
    expectRefused("furniture.fit", {{"object", "b"}}, "object", "«bath» — не модуль мебели-конструктора");
    module("c", "cab", 500, 1000);
    EXPECT_EQ(label("furniture.set", {{"object", "c"}, {"shelves", 2}}), "Модуль мебели");
    EXPECT_EQ(object("c").furniture.shelves, 2);
    EXPECT_EQ(object("c").furniture.type, "vanity");  // the type of an id without a dot word falls back
}

TEST_F(FurnitureTools, ASupportChangeMovesTheBottomAndKeepsTheTop)
{
    struct Case {
        std::string asset;
        model::Furniture stored;  // empty type: none stored
        double z;
        double height;
        json params;
        double bottom;
        double plinth;
    };
    const std::vector<Case> cases{
        // A floor vanity with its top at 850 hangs at its type's 350 mm.
        {"furniture.vanity", options("vanity", "legs", 100), 0, 850, {{"support", "hang"}}, 350, 100},
        // A wall module whose top is only 100 mm above its type's 1300 keeps 200 mm of height.
        {"furniture.wall", options("wall", "plinth", 100), 0, 1400, {{"support", "hang"}}, 1200, 100},
        // From hanging to the floor: the plinth takes the support's usual height unless given.
        {"furniture.vanity", {}, 350, 500, {{"support", "legs"}}, 0, 120},
        {"furniture.vanity", {}, 350, 500, {{"support", "plinth"}}, 0, 100},
        {"furniture.vanity", {}, 350, 500, {{"support", "legs"}, {"plinth", 80}}, 0, 80},
    };
    for (const Case& c : cases) {
        room().objects.clear();
        model::Object& o = module("m", c.asset, 1000, c.z);
        o.size = {0, 0, c.height};
        o.furniture = c.stored;
        const model::Project before = project;
        json params = c.params;
        params["object"] = "m";
        EXPECT_EQ(label("furniture.set", params), "Модуль мебели");
        const model::Object& after = object("m");
        const std::array<double, 3> assetSize = model::builtinFurnitureAsset(c.asset)->size;
        EXPECT_EQ(after.pos[2], c.bottom) << params.dump();
        EXPECT_EQ(after.size, (std::array<double, 3>{assetSize[0], assetSize[1], c.z + c.height - c.bottom}));
        EXPECT_EQ(after.furniture.support, c.params["support"]);
        EXPECT_EQ(after.furniture.plinth, c.plinth);
        expectUndoRedo(before);
    }
}

TEST_F(FurnitureTools, OtherOptionsLeaveHeightAndBottomAlone)
{
    model::Object& o = module("v", "furniture.vanity", 1000, 350);
    const std::array<double, 3> size = o.size;
    label("furniture.set", {{"object", "v"}, {"plinth", 150}, {"fronts", "door"}, {"top", true}});
    EXPECT_EQ(object("v").pos[2], 350.0);
    EXPECT_EQ(object("v").size, size);
    model::Furniture expected = model::furnitureDefaults("vanity");
    expected.plinth = 150;
    expected.fronts = "door";
    expected.top = true;
    EXPECT_EQ(object("v").furniture, expected);  // the whole option set is stored now
}

TEST_F(FurnitureTools, TheCeilingFitNeedsAtLeast100Millimetres)
{
    module("t", "furniture.tall", 1000, 2600.1);
    expectRefused("furniture.fit", {{"object", "t"}, {"mode", "ceiling"}}, "object",
                  "до потолка меньше 100 мм — модуль не поместится");
    object("t").pos[2] = 2600;
    const model::Project before = project;
    EXPECT_EQ(label("furniture.fit", {{"object", "t"}, {"mode", "ceiling"}}), "Модуль до потолка");
    EXPECT_EQ(object("t").size, (std::array<double, 3>{350, 300, 100}));
    expectUndoRedo(before);
    // The lowest corner of a sloping ceiling counts.
    object("t").pos[2] = 0;
    room().cornerHeights = {2500, 2700, 0, 2700};
    label("furniture.fit", {{"object", "t"}, {"mode", "ceiling"}});
    EXPECT_EQ(object("t").size[2], 2500.0);
}

TEST_F(FurnitureTools, OverASolidTheModuleTakesItsWidthAndStandsTheGapAbove)
{
    module("x", "furniture.box", 2500, 1500);
    solid("far", model::SolidKind::Installation, geom::rect(200, 0, 600, 200));
    solid("near", model::SolidKind::Box, geom::rect(2200, 0, 600, 250), 1000);
    solid("pod", model::SolidKind::Podium, geom::rect(1200, 0, 400, 300), 150);
    const model::Project before = project;
    // The nearest installation wins over a nearer box.
    EXPECT_EQ(label("furniture.fit", {{"object", "x"}, {"mode", "solid"}}), "Шкаф над инсталляцией");
    const model::Object& fitted = object("x");
    EXPECT_EQ(fitted.size, (std::array<double, 3>{624, 200, 600}));
    EXPECT_EQ(fitted.pos[2], 1212.0);
    EXPECT_NEAR(fitted.pos[0], 500.0, 1e-9);
    EXPECT_NEAR(fitted.pos[1], 12.0, 1e-9);
    EXPECT_EQ(fitted.wall, 0);
    expectUndoRedo(before);
    // A named solid of any kind; the gap may be 0.
    label("furniture.fit", {{"object", "x"}, {"mode", "solid"}, {"solid", "pod"}, {"gap", 0}});
    EXPECT_EQ(object("x").size, (std::array<double, 3>{400, 300, 600}));
    EXPECT_EQ(object("x").pos[2], 150.0);
    // Without an installation the nearest box is taken.
    room().solids.erase(room().solids.begin());
    label("furniture.fit", {{"object", "x"}, {"mode", "solid"}});
    EXPECT_EQ(object("x").pos[2], 1012.0);
}

TEST_F(FurnitureTools, ASolidToFitOverMustExistAndStandAtAWall)
{
    module("x", "furniture.box", 2500, 1500);
    solid("pod", model::SolidKind::Podium, geom::rect(1200, 0, 400, 300), 150);
    expectRefused("furniture.fit", {{"object", "x"}, {"mode", "solid"}}, "solid", "в «Ванная» нет инсталляции или короба");
    expectRefused("furniture.fit", {{"object", "x"}, {"mode", "solid"}, {"solid", "none"}}, "solid",
                  "в «Ванная» нет инсталляции или короба");
    solid("free", model::SolidKind::Box, geom::rect(1000, 800, 400, 300));
    expectRefused("furniture.fit", {{"object", "x"}, {"mode", "solid"}}, "solid",
                  "«Блок free» не прижат к стене — поставить шкаф над ним нельзя");
}

TEST_F(FurnitureTools, TheWidthFitFillsTheFreeWallBetweenNeighbours)
{
    module("b", "furniture.base", 500);
    module("n", "furniture.vanity", 2000, 350);  // from x 1700 to 2300, overlapping the module's height
    const model::Project before = project;
    EXPECT_EQ(label("furniture.fit", {{"object", "b"}}), "Ширина по месту");
    // Free from 12 mm off the left corner to the neighbour's edge at x 1700.
    EXPECT_EQ(object("b").size, (std::array<double, 3>{1688, 350, 850}));
    EXPECT_NEAR(object("b").pos[0], 856.0, 1e-9);
    EXPECT_NEAR(object("b").pos[1], 0.0, 1e-9);
    expectUndoRedo(before);
    label("furniture.fit", {{"object", "b"}, {"gap", 0}});
    EXPECT_EQ(object("b").size[0], 1700.0);
    // A neighbour above the module's top does not narrow it.
    object("n").pos[2] = 900;
    label("furniture.fit", {{"object", "b"}, {"mode", "width"}});
    EXPECT_EQ(object("b").size[0], 2976.0);
    model::Object& wide = module("w", "furniture.vanity", 1500);
    wide.size = {2990, 0, 0};
    expectRefused("furniture.fit", {{"object", "b"}}, "object", "у стены нет свободного места шире 100 мм");
}

}  // namespace
}  // namespace qor::cmd::testing
