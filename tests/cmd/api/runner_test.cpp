/*
 * Runs whole scripts against a small project and checks what they leave in the project, the undo
 * history and the returned result. Calls are applied in order, so a later call can use what an
 * earlier one created. Success records one undo step and a journal, while a failure reverts the
 * earlier calls in reverse order and records nothing. The log of applied and reverted commands and
 * the captions from the history's change callback make that order visible. Other tests cover seeds
 * and ids, nesting limits, step names and references between calls.
 */
#include "cmd/api/runner.h"

#include <thread>

#include <gtest/gtest.h>

#include "base/json_io.h"
#include "cmd/api/preview.h"
#include "cmd/api/test_tools.h"
#include "cmd/history.h"
#include "deep_json.h"
#include "model/project.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

Call runnerCall(std::string tool, json params = nullptr) { return Call{std::move(tool), std::move(params)}; }

/// A project with one room, a history of 200 steps and the test registry.
struct RunnerFixture : ::testing::Test {
    model::Project project;
    History history{200};
    std::vector<std::string> log;
    // Keeps a pointer to log, so log must be declared before it: members are initialised in
    // declaration order and destroyed in reverse.
    Registry registry = testing::testRegistry(&log);
    Context context;
    std::vector<std::string> captions;

    void SetUp() override
    {
        project.name = "P";
        project.rooms.push_back(model::Room{});
        project.rooms.back().id = "room-1";
        history.onChange = [this](const model::Project&, const std::string& caption) {
            captions.push_back(caption);
        };
    }
    // A seed of 0 means the script has none, and the run then derives one from the project and the
    // script.
    ScriptResult run(std::vector<Call> calls, std::uint64_t seed = 0, std::string title = "")
    {
        return runScript(project, history, Script{std::move(title), seed, std::move(calls)}, context,
                         registry);
    }
};

TEST_F(RunnerFixture, SuccessfulRunIsOneUndoStepWithJournal)
{
    // Taken before the run because the journal's baseHash describes the project the script started
    // on.
    const std::uint64_t before = projectHash(project);
    // The second call uses the underscore name, yet its record below carries the registered name
    // "test.rename".
    const ScriptResult result = run({runnerCall("test.rename", {{"text", "a"}}),
                                     runnerCall("test_rename", {{"text", "b"}})});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(project.name, "Pab");
    EXPECT_EQ(history.undoCount(), 1u);
    ASSERT_EQ(result.calls.size(), 2u);
    EXPECT_EQ(result.calls[1].tool, "test.rename");
    EXPECT_EQ(result.calls[1].warnings, (std::vector<std::string>{"renamed"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Сценарий: append a; append b"}));
    // The hash and the seed are journalled as decimal strings, which keeps all 64 bits even for
    // JSON readers that hold numbers as doubles.
    EXPECT_EQ(result.journal["baseHash"], std::to_string(before));
    EXPECT_EQ(result.journal["seed"], std::to_string(result.seed));
    EXPECT_EQ(result.journal["results"].size(), 2u);

    // Drops the entries of the run itself, so the final check sees just the undo, in reverse
    // order, and the redo, in script order.
    log.clear();
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project.name, "P");
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(project.name, "Pab");
    EXPECT_EQ(log, (std::vector<std::string>{"revert b", "revert a", "apply a", "apply b"}));
}

TEST_F(RunnerFixture, FailingCallRevertsTheEarlierCallsAndRecordsNothing)
{
    struct Case {
        const char* tool;
        const char* where;
        // Null where the exact wording isn't pinned; the message then only has to contain the
        // tool's name.
        const char* message;
    };
    const Case cases[] = {
        {"test.missing", "calls[3]", "команда «append m» не выполнена: цель не найдена"},
        {"test.plan", "calls[3]", "команда «append p» не выполнена: стены пересекаются"},
        {"test.nothing", "calls[3].tool", nullptr},
        {"test.rename", "calls[3].params.text", "обязательный параметр не задан (строка)"},
        // A contract breach or a failing apply is reported as the call's failure, not thrown.
        {"test.throw", "calls[3]", nullptr},
        {"test.badApply", "calls[3]", nullptr},
    };
    for (const Case& c : cases) {
        const model::Project original = project;
        json failing = nullptr;
        // "test.plan" fails only on request. The other tools get null parameters, which for
        // "test.rename" means that its required text is not set.
        if (std::string(c.tool) == "test.plan") failing = {{"fail", true}};
        log.clear();
        // The failing call is fourth, hence "calls[3]" in every case. The call after it must not
        // run, so "e" never appears in the log.
        const ScriptResult result =
            run({runnerCall("test.rename", {{"text", "a"}}), runnerCall("test.addRoom"),
                 runnerCall("test.rename", {{"text", "c"}}), runnerCall(c.tool, failing),
                 runnerCall("test.rename", {{"text", "e"}})});
        EXPECT_FALSE(result.ok) << c.tool;
        EXPECT_EQ(result.error.where, c.where) << c.tool;
        if (c.message) {
            EXPECT_EQ(result.error.message, c.message) << c.tool;
        } else {
            EXPECT_NE(result.error.message.find(c.tool), std::string::npos) << result.error.message;
        }
        // Records of the three calls that succeeded are kept although their changes have been
        // reverted.
        EXPECT_EQ(result.calls.size(), 3u) << c.tool;
        EXPECT_TRUE(result.journal.is_null());
        // "test.addRoom" writes nothing to the log, so comparing the whole project as JSON is what
        // shows that its room is gone too.
        EXPECT_EQ(model::writeProjectJson(project), model::writeProjectJson(original)) << c.tool;
        EXPECT_EQ(log, (std::vector<std::string>{"apply a", "apply c", "revert c", "revert a"}));
        EXPECT_FALSE(history.canUndo()) << c.tool;
        EXPECT_TRUE(captions.empty()) << c.tool;
    }
}

TEST_F(RunnerFixture, RefusedInsideATransaction)
{
    // Left open on purpose: the run has to refuse before it touches the project.
    history.begin("T");
    const ScriptResult result = run({runnerCall("test.rename", {{"text", "a"}})});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.where, "");
    EXPECT_EQ(result.error.message,
              "открыта другая транзакция истории — сценарий нельзя применить внутри неё");
    // The seed is filled in even though the script was refused.
    EXPECT_NE(result.seed, 0u);
    EXPECT_EQ(project.name, "P");
    EXPECT_TRUE(result.calls.empty());
}

TEST_F(RunnerFixture, SameScriptOnSameProjectGivesSameSeedAndIds)
{
    const model::Project start = project;
    const ScriptResult first = run({runnerCall("test.addRoom")});
    const std::string firstId = first.calls.at(0).result.at("roomId");
    // Puts back the starting project but not the history, which still holds the first run's step;
    // seed and ids must not depend on it.
    project = start;
    const ScriptResult second = run({runnerCall("test.addRoom")});
    EXPECT_EQ(first.seed, second.seed);
    EXPECT_EQ(first.seed, deriveSeed(start, Script{"", 0, {runnerCall("test.addRoom")}}));
    EXPECT_EQ(second.calls.at(0).result.at("roomId"), firstId);
    EXPECT_EQ(project.rooms.back().id, firstId);

    // Another project gives another seed; a script's own seed decides the ids.
    project.name = "Q";
    EXPECT_NE(deriveSeed(project, Script{"", 0, {runnerCall("test.addRoom")}}), first.seed);
    const ScriptResult seeded = run({runnerCall("test.addRoom")}, 42);
    EXPECT_EQ(seeded.seed, 42u);
    std::string expected;
    {
        // "test.addRoom" takes its room id from the same generator, so the first id drawn under
        // seed 42 has to equal the one the run reported.
        const model::ScopedIdSeed ids(42);
        expected = model::newId();
    }
    EXPECT_EQ(seeded.calls.at(0).result.at("roomId"), expected);
}

// The ids a script draws come from the project it starts on alone: after a run on a project that
// differs from it only in the sign of a zero, the same script on it gives the project, ids and all,
// that a thread which never ran anything gives.
TEST_F(RunnerFixture, SameScriptGivesTheSameProjectWhateverTheThreadRanBefore)
{
    // -0.0 == 0.0 is true, so comparing the two projects by value can't tell them apart although
    // their written text can differ. State kept from the twin's run and matched that way would
    // wrongly be reused.
    project.rooms[0].contour = {{-0.0, 0}, {1000, 0}, {1000, 1000}};
    model::Project twin = project;
    twin.rooms[0].contour[0].x = 0.0;
    // Takes the project by value and uses its own history, so every run starts from the same state
    // and leaves the fixture's project alone.
    const auto runOn = [this](model::Project p) {
        History steps{10};
        const ScriptResult result = runScript(p, steps, Script{"", 0, {runnerCall("test.addRoom")}}, context, registry);
        EXPECT_TRUE(result.ok) << result.error.message;
        return model::writeProjectJson(p).dump();
    };
    std::string fresh;
    // A new thread starts with fresh thread-local state. Joining before fresh is read also rules
    // out a data race.
    std::thread([&] { fresh = runOn(project); }).join();
    runOn(twin);
    EXPECT_EQ(runOn(project), fresh);
}

TEST_F(RunnerFixture, InvalidUtf8InProjectOrScriptDoesNotStopTheRun)
{
    // A name read from a damaged file: the compact text the seed is hashed from must not throw.
    project.rooms.back().name = "Ванная\xff";
    const ScriptResult result = run({runnerCall("test.rename", {{"text", "\xfe"}})});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_NE(result.seed, 0u);
    EXPECT_EQ(project.name, "P\xfe");
}

/// `depth` arrays around a 0, built by moving each level into the next: copying or writing the value
/// would recurse once per level.
json nestedArrays(int depth)
{
    json value = 0;
    for (int i = 0; i < depth; ++i) {
        json outer = json::array();
        // Moving hands over the inner array without walking it. A depth of 2 gives [[0]].
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

TEST_F(RunnerFixture, ArgumentsNestedBeyondTheLimitAreRefusedBeforeAnyCallRuns)
{
    const std::string tooDeep = "вложенность массивов и объектов глубже 256 уровней";
    struct Case {
        int depth;
        bool whole;  ///< the deep value is the call's params rather than one argument
        const char* where;
    };
    // Far beyond the limit the seed's serialisation of the script used to overflow the stack.
    const Case cases[] = {
        {model::kMaxJsonDepth, false, "calls[1].params.text"},
        {test::kDeepJson, false, "calls[1].params.text"},
        {test::kDeepJson, true, "calls[1].params"},
    };
    for (const Case& c : cases) {
        json params = json::object();
        if (c.whole) {
            // Here the parameters are an array instead of an object, yet the depth is what gets
            // reported, at the parameters themselves.
            params = nestedArrays(c.depth);
        } else {
            params["text"] = nestedArrays(c.depth);
        }
        Script script;
        // Calls are appended one by one because a braced list would copy its elements, and copying
        // the deep value recurses.
        script.calls.push_back(runnerCall("test.rename", {{"text", "a"}}));
        script.calls.push_back(runnerCall("test.rename", std::move(params)));
        // Preview and run must refuse with the same place and text.
        const ScriptResult previewed = previewScript(project, script, context, registry);
        const ScriptResult result = runScript(project, history, script, context, registry);
        for (const ScriptResult* r : {&previewed, &result}) {
            EXPECT_FALSE(r->ok) << c.where;
            EXPECT_EQ(r->error.where, c.where);
            EXPECT_EQ(r->error.message, tooDeep);
            // Empty although the first call is valid: the depth of all arguments is checked before
            // any call runs.
            EXPECT_TRUE(r->calls.empty()) << c.where;
        }
        EXPECT_EQ(project.name, "P");
        EXPECT_TRUE(log.empty()) << c.where;
        EXPECT_FALSE(history.canUndo());
    }
    // At the limit (the arguments' object one level of it) they reach the tool, which finds no text.
    Script script;
    // One array fewer plus the object is exactly the limit, so the same path is now reported with
    // a different message.
    script.calls.push_back(runnerCall("test.rename", {{"text", nestedArrays(model::kMaxJsonDepth - 1)}}));
    const ScriptResult atLimit = runScript(project, history, script, context, registry);
    EXPECT_FALSE(atLimit.ok);
    EXPECT_EQ(atLimit.error.where, "calls[0].params.text");
    EXPECT_NE(atLimit.error.message, tooDeep);
}

TEST_F(RunnerFixture, StepNames)
{
    const auto rename = [](const char* text) { return runnerCall("test.rename", {{"text", text}}); };
    struct Case {
        std::vector<Call> calls;
        std::string title;
        std::string name;
    };
    // A title replaces the generated name. Without one, a single call gives its own label, several
    // are joined after the prefix, and from the fourth on only "…" is shown. An empty script still
    // records a step.
    const Case cases[] = {
        {{}, "", "Сценарий:"},
        {{rename("a")}, "", "append a"},
        {{rename("a"), rename("b")}, "", "Сценарий: append a; append b"},
        {{rename("a"), rename("b"), rename("c"), rename("d")}, "", "Сценарий: append a; append b; append c; …"},
        {{rename("a")}, "Плитка", "Плитка"},
    };
    for (const Case& c : cases) {
        const ScriptResult result = run(c.calls, 0, c.title);
        ASSERT_TRUE(result.ok);
        // Steps pile up in the shared history over the cases, and the label read is that of the
        // newest one.
        EXPECT_EQ(history.undoLabel(), c.name);
        EXPECT_EQ(result.journal["historyName"], c.name);
    }
}

TEST_F(RunnerFixture, SynchronisationAddsCreatedRoomsAndWarnings)
{
    const ScriptResult result = run({runnerCall("test.plan")});
    ASSERT_TRUE(result.ok) << result.error.message;
    const CallResult& record = result.calls.at(0);
    ASSERT_TRUE(record.result.is_object());
    ASSERT_EQ(record.result.at("roomsCreated").size(), 1u);
    // 36 characters is the length of a UUID written with hyphens.
    EXPECT_EQ(record.result.at("roomsCreated")[0].get<std::string>().size(), 36u);
    EXPECT_EQ(record.warnings, (std::vector<std::string>{"подстроено"}));
}

TEST_F(RunnerFixture, ReferencesReachLaterCalls)
{
    const ScriptResult result =
        run({runnerCall("test.addRoom"),
             runnerCall("test.echo", {{"data", {{"list", {1, "$000.roomId", "$0000000.roomId"}},
                                          {"name", "$0.id"},
                                          {"text", "см. $0.id"},
                                          {"chain", "$0.id.x"}}}})});
    ASSERT_TRUE(result.ok) << result.error.message;
    const std::string id = result.calls.at(0).result.at("roomId");
    const json& data = result.calls.at(1).result.at("data");
    EXPECT_EQ(data.at("list"), json({1, id, "$0000000.roomId"}));
    EXPECT_EQ(data.at("name"), id);
    EXPECT_EQ(data.at("text"), "см. $0.id");
    EXPECT_EQ(data.at("chain"), "$0.id.x");
}

}  // namespace
}  // namespace qor::cmd::api
