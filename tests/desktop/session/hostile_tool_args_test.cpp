// Every registered tool called through the session with arguments of every wrong kind, on the demo
// project: nothing crashes or throws, a refusal names the argument and leaves the project as it was,
// an accepted call leaves a project that reads back from its JSON and undoes to the start.
// QOR_TEST_LONG=1 (set by `make sanitize`) tries every kind on every parameter; otherwise a fixed
// seed picks a few kinds per parameter.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

#include "base/json_io.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "hostile_values.h"
#include "time_scale.h"

namespace qor::desktop {
namespace {

/// The kinds tried per parameter and seed in the short run; "missing" is always among them.
constexpr std::size_t kShortKinds = 4;
constexpr std::uint32_t kSeed = 20261219;
/// A call slower than this would freeze the window it came from. Counted in the calling thread's
/// processor time, which other programs on a loaded machine cannot stretch as they stretch wall time.
constexpr std::chrono::seconds kSlowCall{1};

std::chrono::nanoseconds threadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

bool longRun() { return std::getenv("QOR_TEST_LONG") != nullptr; }

std::string projectText(const Session& session) { return model::compactJsonText(model::writeProjectJson(session.project)); }

/// Whether the refusal's path is the argument's own or lies below it.
bool namesArgument(const std::string& where, const std::string& param)
{
    const std::string path = "calls[0].params." + param;
    return where == path || where.starts_with(path + ".") || where.starts_with(path + "[");
}

/// Whether the refusal names an argument of the tool (the attacked one, or one it must agree with:
/// x with w, a point with its face) or is the plan check of a command that did not apply.
bool namesItsCause(const cmd::api::Tool& tool, const cmd::api::Error& error)
{
    for (const cmd::api::Param& param : tool.params)
        if (namesArgument(error.where, param.name)) return true;
    return error.where == "calls[0]" && error.message.starts_with("команда «");
}

/// Whether the document read from the project's JSON writes the same JSON again. (The first reading
/// may drop what the format writes only in company, such as an HDRI rotation without an HDRI.)
bool readsBackToItself(const nlohmann::json& written)
{
    const nlohmann::json once = model::writeProjectJson(model::readProjectJson(written));
    return model::writeProjectJson(model::readProjectJson(once)) == once;
}

/// The arguments of the tool with a plausible value for each required parameter.
nlohmann::json baseArgs(const cmd::api::Tool& tool, const nlohmann::json& ids)
{
    nlohmann::json args = nlohmann::json::object();
    // The demo project has two rooms: a call that may name one must, to get past the room.
    for (const cmd::api::Param& param : tool.params)
        if (param.required || param.name == "room") args[param.name] = test::plausibleValue(param, ids);
    return args;
}

/// The kinds of this run for one parameter: all in the long run, else "missing" and a few at random.
std::vector<test::Hostile> pickKinds(const cmd::api::Param& param, std::mt19937& random)
{
    std::vector<test::Hostile> all = test::hostileValues(param);
    if (longRun()) return all;
    std::vector<test::Hostile> picked{all.front()};
    for (std::size_t i = 0; i < kShortKinds - 1; ++i)
        picked.push_back(all[1 + random() % (all.size() - 1)]);
    return picked;
}

/// Runs one hostile call and checks what the session is left with; failures go into `faults`.
struct HostileRun {
    Session& session;
    const model::Project& first;
    const std::string& start;
    std::vector<std::string>& faults;

    void call(const cmd::api::Tool& tool, const std::string& param, const nlohmann::json& args,
              const std::string& kind, const std::string& baseWhere)
    {
        const std::string what = tool.name + "." + param + " (" + kind + "): ";
        cmd::api::ScriptResult result;
        const auto began = threadTime();
        try {
            result = session.runTool(tool.name, args, "");
        } catch (const std::exception& e) {
            faults.push_back(what + "threw " + e.what());
            return;
        } catch (...) {
            faults.push_back(what + "threw");
            return;
        }
        if (threadTime() - began > kSlowCall * kTestTimeScale)
            faults.push_back(what + "took over a second");
        if (!result.ok) return refused(what, tool, result.error, baseWhere);
        accepted(what);
    }

    void refused(const std::string& what, const cmd::api::Tool& tool, const cmd::api::Error& error,
                 const std::string& baseWhere)
    {
        if (!namesItsCause(tool, error) && error.where != baseWhere)
            faults.push_back(what + "refused at «" + error.where + "»: " + error.message);
        if (error.message.empty()) faults.push_back(what + "refused without a message");
        if (error.message.find("внутренняя ошибка") != std::string::npos) faults.push_back(what + error.message);
        if (!unchanged()) faults.push_back(what + "refusal changed the project");
    }

    void accepted(const std::string& what)
    {
        const std::string text = projectText(session);
        try {
            nlohmann::json parsed;
            std::string parseError;
            if (!model::parseJsonText(text, parsed, parseError))
                faults.push_back(what + "the project's JSON does not parse: " + parseError);
            else if (!readsBackToItself(parsed))
                faults.push_back(what + "the project does not read back as written");
        } catch (const std::exception& e) {
            faults.push_back(what + "the project does not read back: " + e.what());
        }
        if (!session.undo()) faults.push_back(what + "accepted but not undoable");
        if (!unchanged()) faults.push_back(what + "undo did not restore the project");
    }

    /// Whether the project is the first one: equal records, or where they differ (a NaN is unequal
    /// to itself) the same canonical JSON.
    bool unchanged() const { return session.project == first || projectText(session) == start; }
};

TEST(HostileToolArgs, EveryToolSurvivesArgumentsOfEveryWrongKind)
{
    TempFolder folder;
    SessionConfig config = testSessionConfig(folder);
    config.installDemoPackage = true;  // the demo's tiles, fittings and furniture
    Session session{std::move(config)};
    session.openDemoProject();
    const std::string start = projectText(session);
    const nlohmann::json ids = test::projectIds(session.project);
    std::vector<std::string> faults;
    const model::Project first = session.project;
    HostileRun run{session, first, start, faults};
    std::mt19937 random(kSeed);
    std::size_t plausibleAccepted = 0;
    for (const cmd::api::Tool& tool : session.registry.tools) {
        const nlohmann::json base = baseArgs(tool, ids);
        const cmd::api::ScriptResult plain = session.runTool(tool.name, base, "");
        if (plain.ok) plausibleAccepted += session.undo() ? 1 : 0;
        ASSERT_TRUE(run.unchanged()) << tool.name << " with plausible arguments";
        for (const cmd::api::Param& param : tool.params) {
            for (const test::Hostile& hostile : pickKinds(param, random)) {
                nlohmann::json args = base;
                if (!hostile.value) args.erase(param.name);
                else args[param.name] = *hostile.value;
                run.call(tool, param.name, args, hostile.kind, plain.ok ? "" : plain.error.where);
            }
        }
    }
    // The plausible arguments get a good share of the tools past their references, so the hostile
    // values reach the handlers and the commands, not only the argument check.
    EXPECT_GT(plausibleAccepted * 3, session.registry.tools.size()) << plausibleAccepted;
    std::string report;
    for (std::size_t i = 0; i < faults.size() && i < 60; ++i) report += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, seed " << kSeed << ":\n" << report;
}

}  // namespace
}  // namespace qor::desktop
