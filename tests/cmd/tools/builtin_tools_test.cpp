#include "cmd/tools/builtin_tools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/api/registry.h"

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
        // the room wall tools
        "room.setWall", "room.setCorners", "room.setWallLength", "opening.remove", "object.placeOnSolid",
        // the plan tools
        "plan.setHeight", "wall.edit", "planOpening.edit", "planOpening.remove", "column.remove", "opening.edit",
        // the layout start tools
        "layout.setStartPoint", "layout.startFrom", "layout.optimize", "layout.pickStart",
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

}  // namespace
}  // namespace qor::cmd::testing
