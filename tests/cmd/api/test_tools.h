/*
 * Builds an in-memory api::Registry whose tools each send the code that runs them down a different
 * path. A handler reads its Args, fills the Built it is handed and returns true; the edit itself
 * waits in built.command until something applies it. No handler here writes to its Error or
 * returns false, so trouble shows up through an exception, the sync report or the command itself.
 */
#pragma once
// A small registry of test tools for the runner: they build the test commands, report results and
// warnings, stand in for plan edits with a synchronisation report, or break their contract by throwing.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ids.h"
#include "cmd/api/registry.h"
#include "cmd/test_commands.h"
#include "room/plan_sync.h"

namespace qor::cmd::testing {

using api::Args;
using api::Built;
using api::Context;
using api::Error;
using api::Param;
using api::ParamType;

/// A command whose apply throws, as a faulty edit would.
class ThrowingCommand : public Command {
public:
    std::string label() const override { return "бросает"; }
    // Throws before touching the project, so there is nothing for the empty revert to undo.
    void apply(model::Project&) override { throw std::runtime_error("apply failed"); }
    void revert(model::Project&) override {}
};

// Takes its arguments by value and moves them into the tool; the description is the same for every
// tool, so tests can tell tools apart only by name.
inline api::Tool testTool(std::string name, std::vector<Param> params, api::Handler handler)
{
    return api::Tool{std::move(name), "test tool", std::move(params), std::move(handler)};
}

/// The test registry; `log` (when given) records the applies and reverts of "test.rename".
inline api::Registry testRegistry(std::vector<std::string>* log = nullptr)
{
    api::Registry registry;
    registry.add(testTool("test.rename", {Param("text", ParamType::String, "text", true)},
                          [log](const Args& args, const model::Project&, const Context&, Built& built,
                                Error&) {
                              // The lambda and the command both hold the raw `log` pointer, so the
                              // vector must outlive the registry and the commands built from it.
                              built.command = std::make_unique<AppendName>(args.getString("text"), log);
                              built.warnings.push_back("renamed");
                              return true;
                          }));
    registry.add(testTool("test.addRoom", {Param("name", ParamType::String, "name", false)},
                          [](const Args& args, const model::Project&, const Context&, Built& built,
                             Error&) {
                              // The id is chosen here rather than in apply, so the result can name
                              // the room before the command has run.
                              const std::string id = model::newId();
                              const std::string name = args.has("name") ? args.getString("name") : "R";
                              built.command = std::make_unique<AddTestRoom>(id, name);
                              built.result = {{"id", id}, {"roomId", id}};
                              return true;
                          }));
    registry.add(testTool("test.echo", {Param("data", ParamType::Object, "data", true)},
                          [](const Args& args, const model::Project&, const Context&, Built& built,
                             Error&) {
                              built.command = std::make_unique<AppendName>("e");
                              // Hands back the raw JSON value instead of going through a typed
                              // accessor.
                              built.result = {{"data", args.params->at("data")}};
                              return true;
                          }));
    registry.add(testTool("test.missing", {},
                          [](const Args&, const model::Project&, const Context&, Built& built, Error&) {
                              built.command = std::make_unique<AppendName>("m", nullptr, false);
                              return true;
                          }));
    // Stands in for a plan edit: the synchronisation created a room and has something to say.
    registry.add(testTool("test.plan", {Param("fail", ParamType::Bool, "fail", false)},
                          [](const Args& args, const model::Project&, const Context&, Built& built,
                             Error&) {
                              // `has` comes first so that getBool is not asked for an absent key;
                              // without the argument the tool takes the succeeding path.
                              const bool fails = args.has("fail") && args.getBool("fail");
                              // The report must exist before its fields are set. With fail = true
                              // it carries one message and no created id, and the command gets
                              // false as its last argument; otherwise it carries one message, one
                              // new id and true.
                              built.sync = std::make_shared<model::SyncReport>();
                              built.sync->messages = {fails ? "стены пересекаются" : "подстроено"};
                              if (!fails) built.sync->created = {model::newId()};
                              built.result = nullptr;
                              built.command = std::make_unique<AppendName>("p", nullptr, !fails);
                              return true;
                          }));
    registry.add(testTool("test.throw", {},
                          [](const Args& args, const model::Project&, const Context&, Built&, Error&) {
                              args.getString("absent");  // an accessor asked for a key it lacks
                              return true;
                          }));
    registry.add(testTool("test.badApply", {},
                          [](const Args&, const model::Project&, const Context&, Built& built, Error&) {
                              // The handler itself succeeds; the exception comes only once the
                              // command is applied, unlike "test.throw", which stops while still
                              // building.
                              built.command = std::make_unique<ThrowingCommand>();
                              return true;
                          }));
    return registry;
}

}  // namespace qor::cmd::testing
