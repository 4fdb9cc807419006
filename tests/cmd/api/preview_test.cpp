/*
 * Checks that previewScript reports what a script would do while the caller's project stays as it
 * was, and that runScript gives matching results when it applies the same script. The fixture's
 * project and history are shared by the steps of a test, so previews are checked against a JSON
 * snapshot before a real run changes them. The last test covers the JSON form, where a result
 * carries either an error or a difference.
 */
#include "cmd/api/preview.h"

#include <gtest/gtest.h>

#include "cmd/api/test_tools.h"
#include "cmd/history.h"
#include "model/project.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

// Params left out stay JSON null rather than an empty object, so such calls also exercise tools
// run without arguments.
Call call(std::string tool, json params = nullptr) { return Call{std::move(tool), std::move(params)}; }

/// A project with one room and a history holding one done and one undone step.
struct PreviewFixture : ::testing::Test {
    model::Project project;
    // The limit of 200 steps matters to the test that previews 205 calls.
    History history{200};
    Registry registry = testing::testRegistry();
    Context context;

    void SetUp() override
    {
        project.name = "P";
        project.rooms.push_back(model::Room{});
        project.rooms.back().id = "room-1";
        history.push(project, std::make_unique<testing::AppendName>("x"));
        history.push(project, std::make_unique<testing::AppendName>("y"));
        // The name goes from P to Px to Pxy and back to Px. Leaving one step to redo lets a test
        // notice a preview that pushes onto this history, since a push would alter the counts or
        // labels.
        ASSERT_TRUE(history.undo(project));
    }
};

TEST_F(PreviewFixture, PreviewReportsTheDifferenceAndTouchesNothing)
{
    const json projectBefore = model::writeProjectJson(project);
    const Script script{"", 0, {call("test.addRoom", {{"name", "Кухня"}}), call("test.rename", {{"text", "a"}})}};
    context.preview = true;
    const ScriptResult result = previewScript(project, script, context, registry);
    ASSERT_TRUE(result.ok) << result.error.message;
    // A script seed of 0 means the seed is derived from the project and the script; a nonzero one,
    // such as 7 in the next test, is reported unchanged.
    EXPECT_EQ(result.seed, deriveSeed(project, script));
    ASSERT_EQ(result.calls.size(), 2u);
    // Two calls give one entity, because the rename alters only the project's name, which is not
    // listed as an entity.
    ASSERT_EQ(result.diff.entities.size(), 1u);
    EXPECT_EQ(result.diff.entities[0].kind, "room");
    EXPECT_EQ(result.diff.entities[0].change, "added");
    EXPECT_EQ(result.diff.entities[0].name, "Кухня");
    EXPECT_EQ(result.diff.entities[0].id, result.calls[0].result["roomId"]);
    EXPECT_TRUE(result.journal.is_null());

    EXPECT_EQ(model::writeProjectJson(project), projectBefore);
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(history.undoLabel(), "append x");
    EXPECT_EQ(history.redoCount(), 1u);
    EXPECT_EQ(history.redoLabel(), "append y");

    // The same ids as the real run of the same script.
    const ScriptResult real = runScript(project, history, script, context, registry);
    // The ids agree because the preview left the project unchanged, so both runs derive the same
    // seed. This run must follow the checks above, as it edits the project and its history.
    ASSERT_TRUE(real.ok);
    EXPECT_EQ(real.calls[0].result, result.calls[0].result);
}

TEST_F(PreviewFixture, FailedPreviewHasAnErrorAndNoDifference)
{
    const json projectBefore = model::writeProjectJson(project);
    // The first call succeeds and the second fails, so the error names index 1 and the room added
    // by the first call must not appear in the difference.
    const Script script{"", 7, {call("test.addRoom"), call("test.missing")}};
    const ScriptResult result = previewScript(project, script, context, registry);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.seed, 7u);
    EXPECT_EQ(result.error.where, "calls[1]");
    EXPECT_EQ(result.error.message, "команда «append m» не выполнена: цель не найдена");
    EXPECT_TRUE(result.diff.empty());
    EXPECT_EQ(model::writeProjectJson(project), projectBefore);

    // A handler that throws fails its call like the runner reports it.
    const ScriptResult thrown = previewScript(project, Script{"", 0, {call("test.badApply")}}, context, registry);
    EXPECT_FALSE(thrown.ok);
    EXPECT_EQ(thrown.error.where, "calls[0]");
    EXPECT_NE(thrown.error.message.find("test.badApply"), std::string::npos);
    EXPECT_EQ(model::writeProjectJson(project), projectBefore);
}

TEST_F(PreviewFixture, MoreCallsThanTheHistoryKeepsStillSucceed)
{
    Script script;
    for (int i = 0; i < 205; ++i) script.calls.push_back(call("test.rename", {{"text", "a"}}));
    const ScriptResult result = previewScript(project, script, context, registry);
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls.size(), 205u);
    // None of the 205 appended letters reaches the caller's project, which keeps the name set up
    // by the fixture.
    EXPECT_EQ(project.name, "Px");
}

TEST_F(PreviewFixture, RunReportsADifferenceOnlyWhenAsked)
{
    const Script script{"", 0, {call("test.addRoom")}};
    const ScriptResult plain = runScript(project, history, script, context, registry);
    ASSERT_TRUE(plain.ok);
    EXPECT_TRUE(plain.diff.empty());
    // The project already holds the room added by the plain run, so a single entity shows that the
    // difference covers this run alone.
    const ScriptResult withDiff = runScript(project, history, script, context, registry, true);
    ASSERT_TRUE(withDiff.ok);
    ASSERT_EQ(withDiff.diff.entities.size(), 1u);
    EXPECT_EQ(withDiff.diff.entities[0].change, "added");
    const ScriptResult failed = runScript(project, history, Script{"", 0, {call("test.missing")}}, context,
                                          registry, true);
    EXPECT_FALSE(failed.ok);
    // Asking for a difference does not produce one when the run fails.
    EXPECT_TRUE(failed.diff.empty());
}

TEST_F(PreviewFixture, ResultJsonHasErrorOrDifferenceAndTheJournalOfARealRun)
{
    const Script script{"", 42, {call("test.rename", {{"text", "a"}})}};
    const json preview = scriptResultToJson(previewScript(project, script, context, registry));
    EXPECT_EQ(preview["ok"], true);
    EXPECT_EQ(preview["seed"], "42");
    EXPECT_EQ(preview["calls"], json::parse(R"([{"tool":"test.rename","name":"append a","created":{},
                                                 "warnings":["renamed"]}])"));
    // Only the project's name changed, so the difference is present with empty lists and a zero
    // tile count before and after.
    EXPECT_EQ(preview["diff"], json::parse(R"({"entities":[],"surfaces":[],"tiles":[0,0],"warnings":[]})"));
    EXPECT_FALSE(preview.contains("error"));
    EXPECT_FALSE(preview.contains("journal"));

    const json failed = scriptResultToJson(previewScript(project, Script{"", 1, {call("test.nothing")}}, context,
                                                         registry));
    EXPECT_EQ(failed["ok"], false);
    // For a tool name not in the registry the path points at the call's tool field, whereas a call
    // that fails while running is reported as calls[1] with no field.
    EXPECT_EQ(failed["error"]["path"], "calls[0].tool");
    EXPECT_TRUE(failed["error"]["message"].is_string());
    EXPECT_FALSE(failed.contains("diff"));
    EXPECT_FALSE(failed.contains("journal"));

    const ScriptResult real = runScript(project, history, script, context, registry);
    const json done = scriptResultToJson(real);
    // The journal is written only for the real run; a preview leaves it null, and the key is then
    // omitted.
    EXPECT_EQ(done["journal"], real.journal);
    EXPECT_TRUE(done.contains("diff"));
    EXPECT_FALSE(done.contains("error"));
}

}  // namespace
}  // namespace qor::cmd::api
