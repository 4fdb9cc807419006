/*
 * Checks reading and writing of script files: JSON is parsed into a script, a script is written
 * back, and a finished run is written as a journal. Parsing reports the first problem as a path
 * inside the file plus a message. Seeds have their own parser because they may be numbers or digit
 * strings over the full unsigned 64-bit range, with 0 standing for no seed. Written text is
 * compared exactly, so key order and number forms are part of what is checked.
 */
#include "cmd/api/script.h"

#include <gtest/gtest.h>

namespace qor::cmd::api {
namespace {

using nlohmann::json;

struct BadScript {
    const char* text;
    // Path inside the script, empty when the top-level value itself has the wrong form.
    const char* where;
    const char* message;
};

TEST(ScriptFile, EveryBadFormIsRefusedAtItsPath)
{
    const char* const notCall = "вызов — объект {\"tool\": имя, \"params\": {…}}";
    // Presence matters, not only type: a null title is refused, and a null "tool" is not rescued
    // by a valid "name". A bad "input" is still reported under "params", whichever key the file
    // used.
    const BadScript cases[] = {
        {R"(42)", "", "сценарий — объект {\"title\", \"calls\": […]} или список вызовов"},
        {R"("calls")", "", "сценарий — объект {\"title\", \"calls\": […]} или список вызовов"},
        {R"({"title": 5, "calls": [{"tool": "a"}]})", "title", "ожидается строка"},
        {R"({"title": null, "calls": [{"tool": "a"}]})", "title", "ожидается строка"},
        {R"({"seed": -1, "calls": [{"tool": "a"}]})", "seed",
         "ожидается неотрицательное целое (число или строка цифр)"},
        {R"({"title": "t"})", "calls", "нужен список вызовов [{\"tool\": …, \"params\": {…}}]"},
        {R"({"calls": {}})", "calls", "нужен список вызовов [{\"tool\": …, \"params\": {…}}]"},
        {R"({"calls": []})", "calls", "сценарий пуст"},
        {R"([])", "calls", "сценарий пуст"},
        {R"([{"tool": "a"}, 3])", "calls[1]", notCall},
        {R"([{"params": {}}])", "calls[0].tool", "не задано имя инструмента"},
        {R"([{"tool": 7}])", "calls[0].tool", "не задано имя инструмента"},
        {R"([{"tool": null, "name": "a"}])", "calls[0].tool", "не задано имя инструмента"},
        {R"([{"tool": "a", "params": [1]}])", "calls[0].params", "параметры должны быть объектом JSON"},
        {R"([{"tool": "a", "input": "x"}])", "calls[0].params", "параметры должны быть объектом JSON"},
    };
    for (const BadScript& c : cases) {
        Script script;
        Error error;
        EXPECT_FALSE(parseScript(json::parse(c.text), script, error)) << c.text;
        EXPECT_EQ(error.where, c.where) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
    }
}

TEST(ScriptFile, BareListAndAlternativeKeysRead)
{
    Script script;
    Error error;
    // The second call has both name keys, and "tool" wins over "name".
    ASSERT_TRUE(parseScript(
        json::parse(R"([{"name": "room.add", "input": {"w": 1}}, {"tool": "a", "name": "b"}])"),
        script, error));
    EXPECT_EQ(script.title, "");
    EXPECT_EQ(script.seed, 0u);
    ASSERT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[0].tool, "room.add");
    EXPECT_EQ(script.calls[0].params, json::parse(R"({"w": 1})"));
    EXPECT_EQ(script.calls[1].tool, "a");
    // Parameters that were not given stay null and are not turned into an empty object.
    EXPECT_TRUE(script.calls[1].params.is_null());
}

TEST(ScriptFile, SeedForms)
{
    // Digit strings are read as decimal, so the leading zeros in "0042" don't make it octal.
    for (const char* text : {R"(42)", R"("42")", R"("0042")"}) {
        // Starts at a value no case expects, so a parser that returned true without writing would
        // be noticed.
        std::uint64_t seed = 9;
        EXPECT_TRUE(parseSeed(json::parse(text), seed)) << text;
        EXPECT_EQ(seed, 42u) << text;
    }
    std::uint64_t seed = 0;
    // 2^64 - 1, the largest value that fits, is accepted both as a number and as a string.
    EXPECT_TRUE(parseSeed(json::parse("18446744073709551615"), seed));
    EXPECT_EQ(seed, 18446744073709551615u);
    EXPECT_TRUE(parseSeed(json("18446744073709551615"), seed));
    EXPECT_EQ(seed, 18446744073709551615u);

    // The last two are 2^64, one past the range. As a string it overflows; as a bare number the
    // JSON library reads it as a floating-point value, not an integer. Spaces and signs are
    // refused too, so just plain digits pass.
    for (const char* text : {R"(-1)", R"("4.2")", R"("")", R"(" 42")", R"("42 ")", R"("+42")",
                             R"("-1")", R"(1.5)", R"(true)", R"(null)", R"({})", R"([42])",
                             R"("18446744073709551616")", R"(18446744073709551616)"}) {
        std::uint64_t kept = 9;
        EXPECT_FALSE(parseSeed(json::parse(text), kept)) << text;
        // A refused seed leaves the caller's value untouched.
        EXPECT_EQ(kept, 9u) << text;
    }
}

TEST(ScriptFile, ZeroOrNullSeedMeansNone)
{
    for (const char* text : {R"({"seed": 0, "calls": [{"tool": "a"}]})",
                             R"({"seed": null, "calls": [{"tool": "a"}]})"}) {
        Script script;
        Error error;
        ASSERT_TRUE(parseScript(json::parse(text), script, error)) << text;
        EXPECT_EQ(script.seed, 0u);
        // Zero is left out when writing, so a script without a seed still has none after being
        // read back.
        EXPECT_FALSE(scriptToJson(script).contains("seed"));
    }
}

TEST(ScriptFile, RoundTrip)
{
    Script script;
    script.title = "Ванная";
    script.seed = 7;
    script.calls = {{"room.add", json::parse(R"({"name": "Ванная", "size": [1, 2]})")},
                    {"room.remove", nullptr}};
    const json written = scriptToJson(script);
    // The JSON library's default object sorts its keys, which makes the exact text predictable.
    // The seed 7 becomes the string "7", which the seed parser accepts when the text is read
    // again.
    EXPECT_EQ(written.dump(), R"({"calls":[{"params":{"name":"Ванная","size":[1,2]},"tool":"room.add"},)"
                              R"({"params":null,"tool":"room.remove"}],"format":"qor-script",)"
                              R"("seed":"7","title":"Ванная","version":1})");
    Script read;
    Error error;
    ASSERT_TRUE(parseScript(written, read, error)) << error.message;
    EXPECT_EQ(read.title, script.title);
    EXPECT_EQ(read.seed, script.seed);
    ASSERT_EQ(read.calls.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.calls[i].tool, script.calls[i].tool);
        EXPECT_EQ(read.calls[i].params, script.calls[i].params);
    }
}

TEST(ScriptFile, JournalCarriesTheRunSeedCallsAndResults)
{
    Script script;
    // The reference is journalled as written, not replaced by "r1", so the journalled calls stay
    // those of the script.
    script.calls = {{"room.add", json::parse(R"({"name": "$0.roomId"})")}};
    CallResult call{"room.add", "Добавить помещение", json::parse(R"({"roomId": "r1"})"), {"w"}};
    // The script has no seed of its own, and the journal carries the run's 123 instead. The call's
    // result appears under "created" and its label under "name", while the warning "w" is not
    // written.
    const json journal = scriptJournal(script, 123, {call}, "Добавить помещение", 456);
    EXPECT_EQ(journal.dump(),
              R"({"baseHash":"456","calls":[{"params":{"name":"$0.roomId"},"tool":"room.add"}],)"
              R"("format":"qor-script-journal","historyName":"Добавить помещение",)"
              R"("results":[{"created":{"roomId":"r1"},"name":"Добавить помещение","tool":"room.add"}],)"
              R"("seed":"123","title":"","version":1})");
}

}  // namespace
}  // namespace qor::cmd::api
