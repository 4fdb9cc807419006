/*
 * Calls the annotation tools by name with JSON parameters and checks what comes back (result,
 * warnings, or an error with its place) next to what happened to the project and its undo steps.
 * The tests start from a shared sample dimension and alter the fields they are about. Most go
 * through the full script call; one runs the registry directly, to see the state between building
 * a command and applying it. Refusals stop the call, while warnings go along with an annotation
 * that was added all the same.
 */
#include "cmd/tools/annotation_tools.h"

#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// A project with the four-wall room "R" («Комната») and the annotation tools registered.
struct AnnotationTools : ToolFixture {
    AnnotationTools()
    {
        api::detail::builtin_tools::registerAnnotationTools(registry);
        project.rooms.push_back(contourRoom("R", "Комната", geom::rect(0, 0, 3000, 2000)));
    }

    /// Runs one call with a seed of its own, so that every run draws different new ids.
    api::ScriptResult call(const std::string& tool, json params)
    {
        return runSeeded(++callSeed, tool, std::move(params));
    }
    std::uint64_t callSeed = 100;

    /// A linear dimension on the plan of R with two free points.
    static json dimension(const std::string& id = {})
    {
        json a = {{"kind", "linear"}, {"view", "plan:R"}, {"points", {{{"at", {0, 0}}}, {{"at", {3000, 0}}}}}};
        // Without an id the tool draws one; a given id is kept, which lets the tests address the
        // annotation as "d".
        if (!id.empty()) a["id"] = id;
        return a;
    }

    /// Adds the annotation and returns the call's record.
    api::CallResult add(json annotation)
    {
        const api::ScriptResult result = call("annotation.add", {{"annotation", std::move(annotation)}});
        // A non-fatal check, as GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value. A failed call may have no record, hence the empty one below.
        EXPECT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
        return result.calls.empty() ? api::CallResult{} : result.calls.front();
    }

    // Needs an annotation in place, because `front()` is read even when the count check fails. The
    // reference points into the project, so copy what must outlast the next call.
    const model::Annotation& only() const
    {
        EXPECT_EQ(project.annotations.size(), 1u);
        return project.annotations.front();
    }
};

TEST_F(AnnotationTools, ViewsNameASheetOrAnExistingRoomAndWall)
{
    // The id holds the separator itself: "wall:a:b:2" must read as room "a:b" and wall 2, so the
    // index is what follows the last colon. In "surface:R:wall:2" the colon belongs to the surface
    // key instead.
    project.rooms.push_back(contourRoom("a:b", "Холл", geom::rect(0, 0, 1000, 1000)));
    for (const char* view : {"wall:R:3", "sheet:1", "wall:a:b:2", "surface:R:wall:2", "plan:a:b", "surface:R:floor"}) {
        json a = dimension();
        a["view"] = view;
        add(a);
        EXPECT_EQ(project.annotations.back().view, view);
    }
    struct Case {
        const char* view;
        std::string message;
    };
    const std::string unknown =
        "; ожидается plan:<roomId>, wall:<roomId>:<i>, surface:<roomId>:<key> или sheet:<n>";
    // Two kinds of refusal: a well-formed view whose room or wall is missing gets a message about
    // that target, and a text that fits no form gets the list of forms. Walls count from 0, so 4
    // is one past the last of four; -1 is not an index at all and falls in the second kind. Sheets
    // count from 1.
    const std::vector<Case> refused{
        {"wall:R:4", "у помещения «Комната» нет стены 4"},
        {"plan:X", "помещение «X» вида не найдено"},
        {"surface:X:floor", "помещение «X» вида не найдено"},
        {"sheet:0", "неизвестный вид «sheet:0»" + unknown},
        {"sheet:x", "неизвестный вид «sheet:x»" + unknown},
        {"plan:", "неизвестный вид «plan:»" + unknown},
        {"wall:R:-1", "неизвестный вид «wall:R:-1»" + unknown},
        {"", "неизвестный вид «»" + unknown},
    };
    for (const Case& c : refused) {
        json a = dimension();
        a["view"] = c.view;
        expectRefused("annotation.add", {{"annotation", a}}, "annotation.view", c.message);
    }
}

TEST_F(AnnotationTools, MalformedAnnotationsAndPointsAreRefused)
{
    const model::Project before = project;
    const api::ScriptResult malformed = call("annotation.add", {{"annotation", {{"view", 5}}}});
    EXPECT_FALSE(malformed.ok);
    EXPECT_EQ(malformed.error.where, "calls[0].params.annotation");
    // `rfind` with position 0 tests for a prefix. The rest of the message is left open, as it
    // carries the details of the parse error.
    EXPECT_EQ(malformed.error.message.rfind("неверный формат аннотации: ", 0), 0u) << malformed.error.message;
    EXPECT_TRUE(project == before);
    expectRefused("annotation.add", {{"annotation", "plan:R"}}, "annotation", "ожидается объект JSON");
    json a = dimension();
    // The sample already has points 0 and 1, so the bad ones get the indices 2 and 3. The refusal
    // names the first of them.
    a["points"].push_back({{"at", {std::numeric_limits<double>::quiet_NaN(), 0.0}}});
    a["points"].push_back({{"at", {0.0, std::numeric_limits<double>::infinity()}}});
    expectRefused("annotation.add", {{"annotation", a}}, "annotation.points[2]", "не число (NaN)");
}

TEST_F(AnnotationTools, AddGivesANewIdAndRefusesATakenOne)
{
    // This local hides the fixture's `call()` for the rest of the test.
    const api::CallResult call = add(dimension());
    const std::string id = only().id;
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(call.result, (json{{"annotationId", id}}));
    EXPECT_TRUE(call.warnings.empty());
    EXPECT_EQ(history.undoLabel(), "Добавить: Размер");
    // The id drawn by the first call is now in use, so giving it explicitly must be refused and
    // not replace the annotation.
    expectRefused("annotation.add", {{"annotation", dimension(id)}}, "annotation.id", "id «" + id + "» уже занят");
    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project.annotations.empty());
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

TEST_F(AnnotationTools, AddWarnsOfTheCheckAndOfAnchorsThatDoNotResolve)
{
    // One point is too few for a linear dimension and 4 is not a standard text height, yet both
    // yield warnings and the annotation is stored with its single point.
    json one = dimension("d1");
    one["points"] = {{{"at", {0, 0}}}};
    one["textHeight"] = 4;
    EXPECT_EQ(add(one).warnings,
              (std::vector<std::string>{
                  "Высота шрифта 4 мм не из ряда ГОСТ 2.304 (2,5; 3,5; 5; 7; 10) — принята 3,5 мм",
                  "Размер: нужно точек — 2, задано 1"}));
    EXPECT_EQ(only().points.size(), 1u);
    // The opening is gone: the point keeps its place and the apply reports why.
    json tied = dimension("d2");
    tied["points"][1] = {{"at", {100, 0}}, {"ref", {{"kind", "opening"}, {"target", "gone"}}}};
    EXPECT_EQ(add(tied).warnings, (std::vector<std::string>{"Размер: проём удалён"}));
    EXPECT_EQ(project.annotations.back().points[1].at, (geom::Vec2{100, 0}));
}

TEST_F(AnnotationTools, HandlerOnlyBuildsAndTheFirstApplyWritesAnchorWarningsIntoBuilt)
{
    json tied = dimension("d");
    tied["points"][0] = {{"at", {5, 5}}, {"ref", {{"kind", "niche"}, {"target", "gone"}}}};
    api::Built built;
    api::Error error;
    // The handler leaves the project alone and already knows the id for its result. Anchors are
    // resolved when the command is applied, so their warnings reach `built` only then, and a
    // caller has to read them after the apply.
    ASSERT_TRUE(registry.run("annotation.add", {{"annotation", tied}}, project, context, built, error,
                             "calls[0].params"))
        << error.message;
    EXPECT_TRUE(project.annotations.empty());
    EXPECT_TRUE(built.warnings.empty());
    EXPECT_EQ(built.result, (json{{"annotationId", "d"}}));
    built.command->apply(project);
    ASSERT_TRUE(built.command->applied());
    EXPECT_EQ(built.warnings, (std::vector<std::string>{"Размер: ниша удалена"}));
    built.command->revert(project);
    EXPECT_TRUE(project.annotations.empty());
    // The second apply acts as a redo: the annotation returns with the same id, and the warning is
    // not written twice.
    built.command->apply(project);
    EXPECT_EQ(only().id, "d");
    EXPECT_EQ(built.warnings.size(), 1u);
}

TEST_F(AnnotationTools, MoveShiftsFreePointsAndTheLineOnly)
{
    json a = dimension("d");
    // Tied to a corner of the room, so its place comes from the anchor and a move must not shift
    // it. The position is read back after the add and kept as a copy for comparison.
    a["points"][1] = {{"at", {3000, 0}}, {"ref", {{"kind", "corner"}, {"index", 1}}}};
    add(a);
    const geom::Vec2 tied = only().points[1].at;
    // A length may be text with a unit, "1 м" being 1000, or a plain number in millimetres.
    // `offset` is a change and not a new value: the default 10 becomes 15, and the -5 below brings
    // it back to 10.
    ASSERT_TRUE(call("annotation.move", {{"annotation", "d"}, {"dx", "1 м"}, {"dy", -20}, {"offset", 5}}).ok);
    EXPECT_EQ(only().points[0].at, (geom::Vec2{1000, -20}));
    EXPECT_EQ(only().points[1].at, tied);
    EXPECT_EQ(only().offset, 15.0);
    EXPECT_EQ(history.undoLabel(), "Переместить аннотацию");
    ASSERT_TRUE(call("annotation.move", {{"annotation", "d"}, {"offset", -5}}).ok);
    EXPECT_EQ(only().points[0].at, (geom::Vec2{1000, -20}));
    EXPECT_EQ(only().offset, 10.0);
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(only().points[0].at, (geom::Vec2{0, 0}));
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(only().offset, 15.0);
    // The limit of 500 is checked on the amount passed in.
    expectRefused("annotation.move", {{"annotation", "d"}, {"offset", 600}}, "offset",
                  "значение 600 должно быть не больше 500");
}

TEST_F(AnnotationTools, SetTextAndRemoveUndo)
{
    add(dimension("d"));
    ASSERT_TRUE(call("annotation.setText", {{"annotation", "d"}, {"text", "<> (чистовой)"}}).ok);
    // The text is stored as given, with its "<>" left in place.
    EXPECT_EQ(only().text, "<> (чистовой)");
    EXPECT_EQ(only().id, "d");
    EXPECT_EQ(history.undoLabel(), "Текст аннотации");
    ASSERT_TRUE(call("annotation.remove", {{"annotation", "d"}}).ok);
    EXPECT_TRUE(project.annotations.empty());
    EXPECT_EQ(history.undoLabel(), "Удалить аннотацию");
    // Undoing the removal must return the annotation as it was when removed, with the edited text;
    // the next undo takes back the text itself.
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(only().text, "<> (чистовой)");
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(only().text, "");
    ASSERT_TRUE(history.redo(project));
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project.annotations.empty());
}

TEST_F(AnnotationTools, EditsOfAMissingAnnotationAreRefused)
{
    add(dimension("d"));
    const std::vector<std::pair<std::string, json>> calls{
        {"annotation.move", {{"annotation", "D"}, {"dx", 10}}},
        {"annotation.setText", {{"annotation", "D"}, {"text", "x"}}},
        {"annotation.remove", {{"annotation", "D"}}},
    };
    // The stored id is "d", so these calls also show that ids are matched with regard to case.
    for (const auto& [tool, params] : calls) expectRefused(tool, params, "annotation", "аннотация «D» не найдена");
}

TEST_F(AnnotationTools, PinAutoPinsOnceAndRefusesViewsWithoutARoom)
{
    const api::ScriptResult first = call("annotation.pinAuto", {{"view", "plan:R"}});
    ASSERT_TRUE(first.ok) << first.error.message;
    // Fatal on purpose: with no annotations the loop below would pass without checking a thing.
    ASSERT_FALSE(project.annotations.empty());
    for (const model::Annotation& a : project.annotations) {
        EXPECT_TRUE(a.pinned);
        EXPECT_FALSE(a.autoKey.empty());
        EXPECT_EQ(a.view, "plan:R");
    }
    EXPECT_EQ(history.undoLabel(), "Закрепить размеры");
    const model::Project pinned = project;
    // The automatic dimensions are already pinned, so the command finds nothing to do. It fails
    // while being applied and not in the parameter checks, which is why the error stands at the
    // call and not at a parameter.
    const api::ScriptResult second = call("annotation.pinAuto", {{"view", "plan:R"}});
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.error.where, "calls[0]");
    EXPECT_EQ(second.error.message, "команда «Закрепить размеры» не выполнена: цель не найдена");
    EXPECT_TRUE(project == pinned);
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project.annotations.empty());
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == pinned);
    // A sheet has no room, X does not exist, and "elevation" is no known kind of view. All four
    // share one message, unlike the views refused by `annotation.add`.
    for (const char* view : {"sheet:1", "plan:X", "elevation:R", "wall:X:0"})
        expectRefused("annotation.pinAuto", {{"view", view}}, "view", std::string("вид «") + view + "» не найден");
}

}  // namespace
}  // namespace qor::cmd::testing
