/*
 * Checks resolveCallRefs, which walks a JSON value and replaces, in place, texts such as "$0.id"
 * with a field from the result of an earlier call. Most tests call it directly on the results from
 * doneCalls; the last one goes through runScript to show the same error with the path of a real
 * run.
 */
#include <gtest/gtest.h>

#include "base/json_io.h"
#include "cmd/api/runner.h"
#include "cmd/api/test_tools.h"
#include "cmd/history.h"
#include "deep_json.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

// The position in the list is the number used in a reference. The four results are an object with
// fields, an empty object, null and an array, so "$4" is the first call that has not run.
std::vector<CallResult> doneCalls()
{
    std::vector<CallResult> done(4);
    done[0].result = {{"id", "r1"}, {"size", {1, 2}}, {"none", nullptr}};
    done[1].result = json::object();
    done[2].result = nullptr;
    done[3].result = {"a", "b"};
    return done;
}

TEST(CallRefs, ReplacesWholeReferencesWithAnyValue)
{
    // The number is read as decimal, so "$00" is call 0. A field holding null is present and is
    // copied as null. The space after "$0.id " makes it ordinary text.
    json value = {{"a", "$0.size"}, {"b", {"$00.id", {{"c", "$0.none"}}}}, {"d", "$0.id "}};
    Error error;
    ASSERT_TRUE(resolveCallRefs(value, doneCalls(), error, "calls[4].params"));
    EXPECT_EQ(value, json::parse(R"({"a": [1, 2], "b": ["r1", {"c": null}], "d": "$0.id "})"));
}

TEST(CallRefs, ErrorsNameTheTextsPath)
{
    struct Case {
        json value;
        const char* where;
        const char* message;
    };
    // The path follows the value down to the text, through keys and list indexes. When a field is
    // missing, the message lists the names there are in sorted order; for an array these are its
    // indexes, and for null or an empty object there are none.
    const Case cases[] = {
        {json("$4.id"), "p", "ссылка «$4.id» на вызов, который ещё не выполнен (вызовы нумеруются с нуля)"},
        {json("$999999.id"), "p",
         "ссылка «$999999.id» на вызов, который ещё не выполнен (вызовы нумеруются с нуля)"},
        {json::parse(R"({"x": {"list": [0, "$0.roomId"]}})"), "p.x.list[1]",
         "вызов 0 не вернул «roomId»; есть: «id», «none», «size»"},
        {json("$1.id"), "p", "вызов 1 не вернул «id»; есть: ничего"},
        {json("$2.id"), "p", "вызов 2 не вернул «id»; есть: ничего"},
        {json("$3.id"), "p", "вызов 3 не вернул «id»; есть: «0», «1»"},
        // The first bad reference in ascending key order is reported.
        {json::parse(R"({"b": "$0.bad", "a": "$7.x"})"), "p.a",
         "ссылка «$7.x» на вызов, который ещё не выполнен (вызовы нумеруются с нуля)"},
    };
    for (const Case& c : cases) {
        // Works on a copy because references are replaced in place.
        json value = c.value;
        Error error;
        EXPECT_FALSE(resolveCallRefs(value, doneCalls(), error, "p")) << c.value.dump();
        EXPECT_EQ(error.where, c.where) << c.value.dump();
        EXPECT_EQ(error.message, c.message) << c.value.dump();
    }
}

TEST(CallRefs, NonReferencesStayAsTheyAre)
{
    // A reference must fill the whole text: ASCII digits, a dot and an ASCII name that does not
    // start with a digit. Six digits still make one, as "$999999.id" above shows, but the seven
    // here do not. The list of results is empty, so a text wrongly taken for a reference would
    // fail as a call not yet run.
    for (const char* text : {"$0", "$.id", "$0.", "$0.1id", "$0.id.x", "$0000000.id", " $0.id",
                             "$0.i-d", "$٣.id", "€0.id", "$0.идентификатор"}) {
        json value = text;
        Error error;
        EXPECT_TRUE(resolveCallRefs(value, {}, error, "p")) << text;
        EXPECT_EQ(value, text);
    }
}

TEST(CallRefs, LongTextsAreMatchedWithoutRecursion)
{
    // The hyphen that spoils the name is the last character, so a matcher has to get through a
    // million letters before it can refuse. One that recursed per character could run out of
    // stack.
    const std::string text = "$0." + std::string(1'000'000, 'a') + "-";
    json value = text;
    Error error;
    EXPECT_TRUE(resolveCallRefs(value, doneCalls(), error, "p")) << error.message;
    EXPECT_EQ(value, text);
}

TEST(CallRefs, NestingBeyondTheJsonLimitIsRefusedAtItsPath)
{
    json atLimit = json::parse(qor::test::nestedJson(model::kMaxJsonDepth));
    Error error;
    EXPECT_TRUE(resolveCallRefs(atLimit, doneCalls(), error, "p")) << error.message;

    json deeper = json::parse(qor::test::nestedJson(5000, true));
    ASSERT_FALSE(resolveCallRefs(deeper, doneCalls(), error, "p"));
    // The path ends at the level where the limit was passed, not at the bottom of the 5000 levels.
    std::string where = "p";
    for (int i = 0; i < model::kMaxJsonDepth; ++i) where += ".a";
    EXPECT_EQ(error.where, where);
    EXPECT_EQ(error.message, "вложенность массивов и объектов глубже 256 уровней");
}

TEST(CallRefs, ReferenceToTheCurrentCallFailsInTheRun)
{
    model::Project project;
    History history(200);
    // Call 0 refers to itself. Its own result does not exist while its arguments are being
    // resolved, so it counts as not yet run.
    const ScriptResult result =
        runScript(project, history, Script{"", 0, {Call{"test.echo", {{"data", {{"x", "$0.id"}}}}}}},
                  Context{}, testing::testRegistry());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.where, "calls[0].params.data.x");
    EXPECT_EQ(result.error.message,
              "ссылка «$0.id» на вызов, который ещё не выполнен (вызовы нумеруются с нуля)");
}

}  // namespace
}  // namespace qor::cmd::api
