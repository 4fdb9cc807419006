/*
 * Checks the starting state of Param and Built and the small functions that name a kind, a tool
 * and an argument path.
 */
#include <string>

#include <gtest/gtest.h>

#include "cmd/api/tool.h"

using namespace qor::cmd::api;

// Unset bounds are empty optionals, so they cannot be confused with a limit of 0, and a null
// defaultValue means that no default is given.
TEST(Param, ConstructorLeavesEverythingElseAtDefaults)
{
    const Param p("width", ParamType::Length, "Ширина, мм.", true);
    EXPECT_EQ(p.name, "width");
    EXPECT_EQ(p.type, ParamType::Length);
    EXPECT_EQ(p.description, "Ширина, мм.");
    EXPECT_TRUE(p.required);
    EXPECT_FALSE(p.minimum.has_value());
    EXPECT_FALSE(p.maximum.has_value());
    EXPECT_FALSE(p.exclusiveMinimum);
    EXPECT_TRUE(p.values.empty());
    EXPECT_FALSE(p.valuesFn);
    EXPECT_EQ(p.minPoints, 0);
    EXPECT_TRUE(p.defaultValue.is_null());
    EXPECT_TRUE(p.label.empty());
}

TEST(ParamTypeText, NamesEachKindAndValueOutside)
{
    EXPECT_EQ(paramTypeText(ParamType::Length), "длина в мм (число или выражение)");
    EXPECT_EQ(paramTypeText(ParamType::Integer), "целое число");
    EXPECT_EQ(paramTypeText(ParamType::Wall), "стена: номер с нуля, \"wall:<i>\" или «стена N»");
    // Neither 13 nor -1 names a kind, so both get the generic word.
    EXPECT_EQ(paramTypeText(static_cast<ParamType>(13)), "значение");
    EXPECT_EQ(paramTypeText(static_cast<ParamType>(-1)), "значение");
}

TEST(Built, StartsEmptyWithAnObjectResult)
{
    const Built built;
    EXPECT_EQ(built.command, nullptr);
    EXPECT_TRUE(built.warnings.empty());
    // A default nlohmann::json is null, so Built has to start its result as an object explicitly.
    EXPECT_TRUE(built.result.is_object());
    EXPECT_TRUE(built.result.empty());
    EXPECT_EQ(built.sync, nullptr);
}

TEST(ToolNames, ToolUseNameAndKeyPath)
{
    Tool tool;
    // Two dots, so replacing only the first would be noticed.
    tool.name = "planOpening.remove.all";
    EXPECT_EQ(toolUseName(tool), "planOpening_remove_all");

    // Args keeps a pointer to params, so this needs to outlive it.
    const nlohmann::json params = nlohmann::json::object();
    const Args args{&params, "calls[3].params"};
    EXPECT_EQ(keyPath(args, "x"), "calls[3].params.x");
}
