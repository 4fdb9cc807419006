#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/layout_start_fixture.h"
#include "layout/pattern.h"
#include "layout/pattern_library.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The pattern library lives as long as the process, so every test here uses ids and tile sizes of
// its own and does not depend on which test ran before.

/// A version 2 pattern of one tile of length x 300 mm, repeated with a 2 mm joint.
json ownPattern(double length, const std::string& name = "")
{
    json pattern{{"format", "qor-pattern"},
                 {"version", 2},
                 {"joint", 2},
                 {"lattice", {{"a", {length + 2, 0}}, {"b", {0, 302}}}},
                 {"tiles", {{{"slot", 0}, {"polygon", {{0, 0}, {length, 0}, {length, 300}, {0, 300}}}}}}};
    if (!name.empty()) pattern["name"] = name;
    return pattern;
}

using PatternDefine = LayoutStartTools;

TEST_F(PatternDefine, DefinesOnceAndRepeatsChangeNothing)
{
    project.patterns = {"kept text"};
    const model::Project before = project;
    const api::ScriptResult first = run("pattern.define", {{"pattern", ownPattern(517, "Моя раскладка")}});
    ASSERT_TRUE(first.ok) << first.error.where << ": " << first.error.message;
    const std::string id = first.calls[0].result.value("patternId", "");
    EXPECT_EQ(id.rfind("my-", 0), 0u) << id;
    EXPECT_EQ(first.calls[0].result, (json{{"patternId", id}}));
    EXPECT_EQ(first.calls[0].label, "Своя схема «Моя раскладка»");
    EXPECT_TRUE(first.calls[0].warnings.empty());
    ASSERT_EQ(project.patterns.size(), 2u);
    EXPECT_EQ(project.patterns[0], "kept text");
    const std::string stored = project.patterns[1];
    EXPECT_EQ(stored, json::parse(stored).dump()) << "compact canonical text";
    EXPECT_EQ(json::parse(stored).value("id", ""), id);
    ASSERT_NE(layout::findPattern(id), nullptr);

    // The same pattern again: the same id, the list as it was.
    const model::Project defined = project;
    const api::ScriptResult again = run("pattern.define", {{"pattern", ownPattern(517, "Моя раскладка")}});
    ASSERT_TRUE(again.ok) << again.error.message;
    EXPECT_EQ(again.calls[0].result, (json{{"patternId", id}}));
    EXPECT_TRUE(project == defined);

    // Undone, the project forgets the text; the library still lays the pattern.
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
    EXPECT_NE(layout::findPattern(id), nullptr);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == defined);
}

TEST_F(PatternDefine, APatternWithoutNameIsLabelledWithItsId)
{
    const api::ScriptResult result = run("pattern.define", {{"pattern", ownPattern(523)}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Своя схема «" + result.calls[0].result.value("patternId", "") + "»");
}

TEST_F(PatternDefine, RefusesWhatIsNoOwnPattern)
{
    const json libraryPattern = json::parse(std::string(layout::builtinPatternTexts().front()));
    json notAPattern = ownPattern(600);
    notAPattern["format"] = "something";
    json noTiles = ownPattern(600);
    noTiles["tiles"] = json::array();
    expectRefused("pattern.define", {{"pattern", libraryPattern}}, "pattern", "нужна своя схема (\"version\": 2)");
    expectRefused("pattern.define", {{"pattern", notAPattern}}, "pattern",
                  "не схема укладки (ожидается \"format\": \"qor-pattern\")");
    const api::ScriptResult empty = run("pattern.define", {{"pattern", noTiles}});
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.error.where, "calls[0].params.pattern");
    EXPECT_TRUE(project.patterns.empty());
}

TEST_F(PatternDefine, AnIdKeepsItsFirstPattern)
{
    json first = ownPattern(529, "Первая");
    first["id"] = "my-test-clash";
    const api::ScriptResult defined = run("pattern.define", {{"pattern", first}});
    ASSERT_TRUE(defined.ok) << defined.error.message;
    EXPECT_EQ(defined.calls[0].result, (json{{"patternId", "my-test-clash"}}));

    json other = ownPattern(531, "Другая");
    other["id"] = "my-test-clash";
    const std::string clash = "схема с id «my-test-clash» уже есть и отличается — сохраните свою под другим id";
    expectRefused("pattern.define", {{"pattern", other}}, "pattern", clash);
    ASSERT_NE(layout::findPattern("my-test-clash"), nullptr);
    EXPECT_EQ(layout::findPattern("my-test-clash")->name, "Первая");

    // A project that holds the id with other content keeps it, even when the library met the id
    // only through this call.
    json stored = ownPattern(537, "Из проекта");
    stored["id"] = "my-test-stored";
    project.patterns = {stored.dump()};
    json newer = ownPattern(541, "Новая");
    newer["id"] = "my-test-stored";
    expectRefused("pattern.define", {{"pattern", newer}}, "pattern",
                  "схема с id «my-test-stored» уже есть и отличается — сохраните свою под другим id");
    ASSERT_NE(layout::findPattern("my-test-stored"), nullptr);
    EXPECT_EQ(layout::findPattern("my-test-stored")->name, "Из проекта");

    // The stored pattern itself is defined again without a change to the list.
    const model::Project before = project;
    const api::ScriptResult same = run("pattern.define", {{"pattern", stored}});
    ASSERT_TRUE(same.ok) << same.error.message;
    EXPECT_EQ(same.calls[0].result, (json{{"patternId", "my-test-stored"}}));
    EXPECT_TRUE(project == before);
}

}  // namespace
}  // namespace qor::cmd::testing
