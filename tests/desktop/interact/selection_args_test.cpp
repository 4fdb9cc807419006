/*
 * Checks how a Selection becomes the JSON arguments of a tool call, and how a parameter path is
 * shortened to the part after its params prefix. toolWith builds a tool with chosen parameter
 * names and types; toolArgsFromSelection then fills in just those that the selection can supply.
 * The type matters as well as the name, since "wall" means a room wall for ParamType::Wall and a
 * plan wall's id for a string. Results are compared as whole objects, so an extra argument fails a
 * case just like a missing one.
 */
#include <gtest/gtest.h>

#include "desktop/interact/selection.h"

namespace qor::desktop {
namespace {

// Only name and type vary; the other two values are the same for each parameter.
cmd::api::Tool toolWith(std::vector<std::pair<const char*, cmd::api::ParamType>> params)
{
    cmd::api::Tool tool;
    tool.name = "t";
    for (const auto& [name, type] : params) tool.params.emplace_back(name, type, "", false);
    return tool;
}

using cmd::api::ParamType;
using nlohmann::json;

TEST(ToolArgsFromSelection, FillsOnlyTheParamsTheToolHas)
{
    const cmd::api::Tool all = toolWith({{"room", ParamType::String},
                                         {"surface", ParamType::String},
                                         {"wall", ParamType::Wall},
                                         {"object", ParamType::String},
                                         {"opening", ParamType::String},
                                         {"zone", ParamType::String}});
    // The values are kind, room, surface key, item id and index. A wall number comes from the
    // index or from the digits of the key: "wall:12" gives 12, while 99999999999 is beyond a
    // 32-bit int and gives none, though the key is still sent as the surface. Without a room, kind
    // 3 sends its number but no surface.
    const struct {
        Selection selection;
        json args;
    } cases[] = {
        {{2, "r", "wall:12", "", -1}, {{"room", "r"}, {"surface", "wall:12"}, {"wall", 12}}},
        {{2, "r", "floor", "", -1}, {{"room", "r"}, {"surface", "floor"}}},
        {{2, "r", "wall:", "", -1}, {{"room", "r"}, {"surface", "wall:"}}},  // no number: no wall
        {{2, "r", "wall:99999999999", "", -1}, {{"room", "r"}, {"surface", "wall:99999999999"}}},
        {{2, "r", "", "", -1}, {{"room", "r"}}},
        {{3, "r", "", "", 4}, {{"room", "r"}, {"surface", "wall:4"}, {"wall", 4}}},
        {{3, "", "", "", 4}, {{"wall", 4}}},
        {{8, "r", "", "pw", 1}, {{"room", "r"}, {"surface", "wall:1"}}},  // a plan wall is no room wall
        {{5, "r", "", "o1", -1}, {{"room", "r"}, {"object", "o1"}}},
        {{4, "r", "", "d1", -1}, {{"room", "r"}, {"opening", "d1"}}},
        {{6, "r", "", "S", -1}, {{"room", "r"}, {"zone", "S"}}},
        {{0, "", "", "", -1}, json::object()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolArgsFromSelection(all, c.selection), c.args)
            << c.selection.kind << " " << c.selection.surface << " " << c.selection.index;

    // The picked block, niche, column and light, and the view of the pick: the picked wall's
    // elevation, else the picked room's plan.
    const cmd::api::Tool items = toolWith({{"solid", ParamType::String},
                                           {"niche", ParamType::String},
                                           {"column", ParamType::String},
                                           {"light", ParamType::String},
                                           {"view", ParamType::String}});
    // These tools have no "room" parameter, so the room shows up only inside the view. The column
    // is picked without a room and therefore gets no view.
    const struct {
        Selection selection;
        json args;
    } picks[] = {
        {{7, "r", "", "s1", -1}, {{"solid", "s1"}, {"view", "plan:r"}}},
        {{9, "r", "", "n1", -1}, {{"niche", "n1"}, {"view", "plan:r"}}},
        {{10, "", "", "c1", -1}, {{"column", "c1"}}},
        {{11, "r", "", "l1", -1}, {{"light", "l1"}, {"view", "plan:r"}}},
        {{3, "r", "", "", 2}, {{"view", "wall:r:2"}}},
        {{2, "r", "wall:1", "", -1}, {{"view", "wall:r:1"}}},
        {{2, "r", "floor", "", -1}, {{"view", "plan:r"}}},
        {{1, "r", "", "", -1}, {{"view", "plan:r"}}},
    };
    for (const auto& c : picks)
        EXPECT_EQ(toolArgsFromSelection(items, c.selection), c.args) << c.selection.kind << " " << c.selection.itemId;

    // An integer "wall" is no wall reference; without "room" no room is sent.
    const cmd::api::Tool plain = toolWith({{"wall", ParamType::Integer}, {"object", ParamType::String}});
    // The expected value is an empty object; a default json would be null and compare unequal.
    EXPECT_EQ(toolArgsFromSelection(plain, {3, "r", "", "", 4}), json::object());
    EXPECT_EQ(toolArgsFromSelection(plain, {2, "r", "wall:12", "", -1}), json::object());
    // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(toolArgsFromSelection(plain, {5, "r", "", "o1", -1}), (json{{"object", "o1"}}));

    // A plan wall's tool takes the picked plan wall's id, and no room wall for it.
    const cmd::api::Tool planWall = toolWith({{"wall", ParamType::String}});
    EXPECT_EQ(toolArgsFromSelection(planWall, {8, "r", "", "pw", 1}), (json{{"wall", "pw"}}));
    EXPECT_EQ(toolArgsFromSelection(planWall, {3, "r", "", "", 4}), json::object());
}

TEST(StripParamsPrefix, TakesTheTextAfterTheFirstParamsPoint)
{
    // The cut is at the first ".params.", so a later one stays in the result. Without the closing
    // point there is no match, and the result is empty, not the whole input.
    EXPECT_EQ(stripParamsPrefix("calls[2].params.thickness"), "thickness");
    EXPECT_EQ(stripParamsPrefix("calls[0].params.points.params.x"), "points.params.x");
    EXPECT_EQ(stripParamsPrefix("calls[0].params."), "");
    EXPECT_EQ(stripParamsPrefix("calls[0].params"), "");
    EXPECT_EQ(stripParamsPrefix(""), "");
}

}  // namespace
}  // namespace qor::desktop
