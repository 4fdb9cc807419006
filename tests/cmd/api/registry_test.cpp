/*
 * Checks how a registry resolves a tool name and how running a tool turns JSON arguments into a
 * built command or a located error. Each test registers small tools whose handlers succeed, fail,
 * stay silent or throw. A run looks the tool up, validates the arguments and fills in defaults,
 * and then calls the handler with a cleared result record. The fixture's result and error records
 * outlive a single run, so tests that run several tools reset what could hide a stale value.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/api/registry.h"
#include "model/project.h"
#include "room/plan_sync.h"

using namespace qor;
using namespace qor::cmd::api;
using Json = nlohmann::json;

namespace {

// Argument errors extend this path, as in "calls[4].params.x", while internal failures are
// expected at plain "calls[4]". The ".params" ending makes the two distinguishable.
const std::string kPrefix = "calls[4].params";

// A command that changes nothing; the registry never applies what it builds.
class Noop : public cmd::Command {
public:
    explicit Noop(std::string label) : label_(std::move(label)) {}
    std::string label() const override { return label_; }
    void apply(model::Project&) override {}
    void revert(model::Project&) override {}

private:
    std::string label_;
};

Tool makeTool(const std::string& name, Handler handler, std::vector<Param> params = {})
{
    Tool tool;
    tool.name = name;
    tool.description = "Тестовый инструмент.";
    tool.params = std::move(params);
    tool.handler = std::move(handler);
    return tool;
}

// Meets both conditions of a successful run: it returns true and leaves a non-null command.
bool buildsCommand(const Args&, const model::Project&, const Context&, Built& built, Error&)
{
    built.command = std::make_unique<Noop>("ok");
    return true;
}

class RegistryRun : public testing::Test {
protected:
    // The default is JSON null, meaning no arguments were given; validation still hands the
    // handler an object.
    bool run(const std::string& name, const Json& args = nullptr)
    {
        return registry.run(name, args, project, context, built, error, kPrefix);
    }

    Registry registry;
    model::Project project;
    Context context;
    Built built;
    Error error;
};

}  // namespace

TEST(Registry, FindsByNameOrToolUseNameFirstRegisteredWins)
{
    Registry registry;
    registry.add(makeTool("wall.edit", buildsCommand));
    registry.add(makeTool("wall.edit", buildsCommand));
    registry.add(makeTool("room_add", buildsCommand));
    // Comparing addresses proves which duplicate was found. The second "wall.edit" is still
    // stored, at index 1, which is why "room_add" sits at index 2.
    EXPECT_EQ(registry.find("wall.edit"), &registry.tools[0]);
    EXPECT_EQ(registry.find("wall_edit"), &registry.tools[0]);
    EXPECT_EQ(registry.find("room_add"), &registry.tools[2]);
    // The alias works one way: "wall.edit" answers to "wall_edit", but a name registered with an
    // underscore gets no dotted form.
    EXPECT_EQ(registry.find("room.add"), nullptr);
    EXPECT_EQ(registry.find("wall.Edit"), nullptr);
    EXPECT_EQ(registry.find(""), nullptr);
}

TEST(Registry, AddFillsMissingLabels)
{
    Registry registry;
    Param own("depth", ParamType::Length, "", false);
    own.label = "Своя";
    registry.add(makeTool("t.a", buildsCommand, {Param("width", ParamType::Length, "", false), own}));
    EXPECT_EQ(registry.tools[0].params[0].label, "Ширина");
    EXPECT_EQ(registry.tools[0].params[1].label, "Своя");
}

TEST_F(RegistryRun, UnderscoreNameRunsTheDottedTool)
{
    std::string seen;
    registry.add(makeTool("wall.edit", [&](const Args& a, const model::Project&, const Context&, Built& b, Error&) {
        seen = a.where + " " + a.params->dump();
        b.command = std::make_unique<Noop>("edited");
        return true;
    }, {Param("n", ParamType::Integer, "", false)}));
    // Set on the stored tool after add, so the default has to be read at run time: null arguments
    // become {"n":5}.
    registry.tools[0].params[0].defaultValue = 5;
    ASSERT_TRUE(run("wall_edit"));
    EXPECT_EQ(seen, kPrefix + " {\"n\":5}");
    ASSERT_NE(built.command, nullptr);
    EXPECT_EQ(built.command->label(), "edited");
}

TEST_F(RegistryRun, UnknownToolListsTheFirstSixtyNames)
{
    // Of 64 names, t.n0 to t.n59 are listed and the other 4 are only counted.
    for (int i = 0; i < 64; ++i) registry.add(makeTool("t.n" + std::to_string(i), buildsCommand));
    EXPECT_FALSE(run("nope.tool"));
    EXPECT_EQ(error.where, kPrefix);
    EXPECT_TRUE(error.message.starts_with("неизвестный инструмент «nope.tool»; есть: «t.n0», «t.n1», "))
        << error.message;
    EXPECT_TRUE(error.message.ends_with("«t.n59» и ещё 4")) << error.message;
}

TEST_F(RegistryRun, ArgumentErrorsComeFromValidation)
{
    // Stays false only if validation rejects the text before the handler is reached.
    bool called = false;
    registry.add(makeTool("t.a", [&](const Args&, const model::Project&, const Context&, Built&, Error&) {
        called = true;
        return true;
    }, {Param("x", ParamType::Length, "", true)}));
    EXPECT_FALSE(run("t.a", Json{{"x", "abc?"}}));
    EXPECT_EQ(error.where, kPrefix + ".x");
    EXPECT_FALSE(called);
}

TEST_F(RegistryRun, HandlerWithoutCommandOrMessageFails)
{
    registry.add(makeTool("t.noCommand", [](const Args&, const model::Project&, const Context&, Built&, Error&) {
        return true;
    }));
    registry.add(makeTool("t.silent", [](const Args&, const model::Project&, const Context&, Built&, Error& e) {
        // A location without a message doesn't count as an explanation, so the run replaces both
        // fields and this path is lost.
        e.where = "calls[4].params.x";
        return false;
    }));
    registry.add(makeTool("t.says", [](const Args& a, const model::Project&, const Context&, Built&, Error& e) {
        e = {keyPath(a, "room"), "помещение «X» не найдено"};
        return false;
    }));
    EXPECT_FALSE(run("t.noCommand"));
    EXPECT_EQ(error.where, kPrefix);
    EXPECT_EQ(error.message, "команда не собрана");

    // Clears the previous failure, which has the same text and would otherwise satisfy the next
    // checks.
    error = {};
    EXPECT_FALSE(run("t.silent"));
    EXPECT_EQ(error.where, kPrefix);
    EXPECT_EQ(error.message, "команда не собрана");

    EXPECT_FALSE(run("t.says"));
    EXPECT_EQ(error.where, kPrefix + ".room");
    EXPECT_EQ(error.message, "помещение «X» не найдено");
}

TEST_F(RegistryRun, ResultRecordIsFreshForEveryHandler)
{
    bool fresh = false;
    registry.add(makeTool("t.a", [&](const Args&, const model::Project&, const Context&, Built& b, Error&) {
        fresh = !b.command && b.warnings.empty() && b.result == Json::object() && !b.sync;
        return false;
    }));
    // Every field gets a stale value, and the null result differs from the empty object expected,
    // so the handler sees a fresh record only if the run resets all four.
    built.command = std::make_unique<Noop>("old");
    built.warnings = {"old"};
    built.result = nullptr;
    built.sync = std::make_shared<model::SyncReport>();
    EXPECT_FALSE(run("t.a"));
    EXPECT_TRUE(fresh);
    EXPECT_EQ(built.command, nullptr);
}

TEST_F(RegistryRun, ExceptionsFailTheCallNamingTheTool)
{
    // An accessor asked for a key the arguments do not hold throws the JSON library's error.
    registry.add(makeTool("t.misread", [](const Args& a, const model::Project&, const Context&, Built& b, Error&) {
        // Stored before the throw to show that a half-built command is dropped when the call
        // fails.
        b.command = std::make_unique<Noop>("half");
        return a.getNumber("missing") > 0;
    }));
    registry.add(makeTool("t.noHandler", nullptr));
    Param values("v", ParamType::Enum, "", true);
    // Throws while the allowed values are being fetched, so the failure arises in validation, not
    // in the handler.
    values.valuesFn = []() -> std::vector<std::string> { throw std::runtime_error("no patterns"); };
    registry.add(makeTool("t.badValues", buildsCommand, {values}));

    const std::pair<std::string, Json> calls[] = {
        {"t.misread", nullptr}, {"t.noHandler", nullptr}, {"t.badValues", Json{{"v", "a"}}}};
    for (const auto& [name, args] : calls) {
        error = {};
        EXPECT_FALSE(run(name, args)) << name;
        EXPECT_EQ(error.where, "calls[4]") << name;
        EXPECT_TRUE(error.message.starts_with("внутренняя ошибка инструмента «" + name + "»")) << error.message;
        EXPECT_EQ(built.command, nullptr) << name;
    }
}
