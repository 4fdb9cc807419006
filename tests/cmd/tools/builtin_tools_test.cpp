#include "cmd/tools/builtin_tools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "model/project.h"

namespace qor::cmd::testing {
namespace {

std::vector<std::string> names(const api::Registry& registry)
{
    std::vector<std::string> out;
    for (const api::Tool& tool : registry.tools) out.push_back(tool.name);
    return out;
}

TEST(BuiltinTools, RegisteredInTheFixedOrder)
{
    api::Registry registry;
    api::registerBuiltinTools(registry);
    const std::vector<std::string> expected{
        // the room tools
        "room.add", "room.edit", "room.remove",
        // the face finish and layout tools
        "surface.setTile", "surface.setFinish", "surface.clearFinish", "layout.setPattern", "layout.setJoint",
        "layout.setAngle", "layout.setStart",
        // the opening tools
        "opening.add", "opening.move",
        // the object tools
        "object.place", "object.move", "object.remove", "block.insert",
        // the shower zone tools
        "shower.setZone", "shower.removeZone",
        // the plan wall, opening, column and sync tools
        "wall.add", "wall.remove", "wall.moveVertex", "wall.split", "wall.setLength", "wall.moveSegment",
        "wall.setArc", "wall.setThickness", "wall.setHeight", "wall.addOpening", "column.add", "plan.syncRooms",
        // the annotation tools
        "annotation.add", "annotation.move", "annotation.setText", "annotation.remove", "annotation.pinAuto",
        // the room wall tools
        "room.setWall", "room.setCorners", "room.setWallLength", "opening.remove", "object.placeOnSolid",
        // the plan tools
        "plan.setHeight", "wall.edit", "planOpening.edit", "planOpening.remove", "column.remove", "opening.edit",
        "solid.add", "solid.edit", "solid.remove", "niche.add", "niche.edit", "niche.remove",
        "region.add", "region.edit", "region.remove", "layout.shift",
        // the door and opening style tools
        "door.set", "opening.style",
        // the layout start tools
        "pattern.define", "layout.setStartPoint", "layout.startFrom", "layout.optimize", "layout.pickStart",
        "layout.matchSeams",
        // the light tools
        "light.add", "light.set", "light.remove", "scene.setLighting",
        // the deal-file and salon tools
        "deal.set", "surface.setBase", "wallItem.add", "wallItem.edit", "wallItem.remove", "region.apron",
        "region.border", "inset.decorAt", "inset.panel", "inset.add", "inset.edit", "inset.remove",
        "clipboard.paste", "finish.applyToWalls", "sku.replace", "object.setNoTileUnder",
        // the grout tool
        "surface.setGrout",
        // the survey tools
        "room.fromSurvey", "room.setCornerHeights",
        // the estimate line tools
        "deal.fixPrices", "estimate.editLine", "estimate.addLine", "estimate.removeLine",
        // the start from item tool
        "layout.startFromItem",
        // the object edit tools
        "object.transform", "object.mirror", "object.resize", "object.replace", "object.toWall",
        // the furniture module tools
        "furniture.set", "furniture.fit",
        // the material, solid placement and niche fitting tools
        "solid.setMaterial", "object.setMaterial", "object.setSurface", "surface.setMaterial", "solid.addOnWall",
        "solid.transform", "niche.fitSeams", "niche.row",
        // the variant and collection tools
        "collection.apply", "variant.add", "variant.switch", "variant.rename", "variant.remove",
        // the profile tools
        "profile.set", "profile.auto",
        // the water outlet tool
        "water.add",
        // the bath screen tool
        "bath.screen",
    };
    EXPECT_EQ(names(registry), expected);
}

TEST(BuiltinTools, DefaultRegistryIsBuiltOnceWithTheSameTools)
{
    const api::Registry& first = api::defaultRegistry();
    EXPECT_EQ(&first, &api::defaultRegistry());
    api::Registry fresh;
    api::registerBuiltinTools(fresh);
    EXPECT_EQ(names(first), names(fresh));
    // The registry finds a tool by its tool-use name too.
    ASSERT_NE(first.find("planOpening_edit"), nullptr);
    EXPECT_EQ(first.find("planOpening_edit")->name, "planOpening.edit");
}

TEST(BuiltinTools, TheWholeSetHoldsItsCountAndPlaces)
{
    const api::Registry& registry = api::defaultRegistry();
    const std::vector<std::string> all = names(registry);
    ASSERT_EQ(all.size(), 116u);
    EXPECT_EQ(all[40], "plan.setHeight");
    // An unknown tool lists the first sixty names in order, then how many more there are.
    api::Built built;
    api::Error error;
    EXPECT_FALSE(registry.run("nope", nlohmann::json::object(), model::Project{}, api::Context{}, built, error, "calls[0]"));
    EXPECT_EQ(error.message.rfind("неизвестный инструмент «nope»; есть: «room.add», ", 0), 0u) << error.message;
    EXPECT_TRUE(error.message.ends_with("«" + all[59] + "» и ещё 56")) << error.message;
}

}  // namespace
}  // namespace qor::cmd::testing
