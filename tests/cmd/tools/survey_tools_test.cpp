#include "cmd/tools/survey_tools.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/expression.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct SurveyTools : ToolFixture {
    SurveyTools() { api::detail::builtin_tools::registerSurveyTools(registry); }

    /// Runs one call with a seed of its own, so that every run draws different new ids.
    api::ScriptResult call(const std::string& tool, json params)
    {
        return runSeeded(++callSeed, tool, std::move(params));
    }
    std::uint64_t callSeed = 100;

    /// Walls given as (length, angle) pairs.
    static json walls(const std::vector<std::pair<json, json>>& list)
    {
        json out = json::array();
        for (const auto& [length, angle] : list) out.push_back({{"length", length}, {"angle", angle}});
        return out;
    }
    /// The 3000 × 2000 rectangle with every angle given.
    static json rectangle(double angle = 90, double last = 2000)
    {
        return walls({{3000, angle}, {2000, angle}, {3000, angle}, {last, angle}});
    }

    api::ScriptResult survey(json survey, json more = json::object())
    {
        more["name"] = more.value("name", "Кухня");
        more["survey"] = std::move(survey);
        return call("room.fromSurvey", std::move(more));
    }

    /// The walk turns left at each corner, up to rounding of the turns.
    static void expectRectangle(const geom::Polygon& contour)
    {
        const geom::Polygon box{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        ASSERT_EQ(contour.size(), box.size());
        for (std::size_t i = 0; i < box.size(); ++i) EXPECT_NEAR(geom::distance(contour[i], box[i]), 0.0, 1e-6) << i;
    }

    const model::Room& last() const { return project.rooms.back(); }
};

TEST_F(SurveyTools, RectangleBecomesABathroomOfTheDefaultHeightAndUndoes)
{
    const api::ScriptResult result = survey({{"walls", rectangle()}});
    ASSERT_TRUE(result.ok) << result.error.message;
    ASSERT_EQ(project.rooms.size(), 1u);
    EXPECT_EQ(result.calls[0].result, (json{{"roomId", last().id}}));
    EXPECT_TRUE(result.calls[0].warnings.empty());
    EXPECT_EQ(last().name, "Кухня");
    expectRectangle(last().contour);
    EXPECT_EQ(last().type, model::RoomKind::Bath);
    EXPECT_EQ(last().height, 2700.0);
    EXPECT_TRUE(last().cornerHeights.empty());
    EXPECT_EQ(history.undoLabel(), "Добавить помещение «Кухня»");
    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project.rooms.empty());
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

TEST_F(SurveyTools, HeightTypeAndNamesOfTheNewRoom)
{
    ASSERT_TRUE(survey({{"walls", rectangle()}}, {{"height", "2,5 м"}, {"type", "wc"}}).ok);
    EXPECT_EQ(last().height, 2500.0);
    EXPECT_EQ(last().type, model::RoomKind::Wc);
    ASSERT_TRUE(survey({{"walls", rectangle()}}, {{"name", "кухня"}, {"type", "attic"}}).ok);
    EXPECT_EQ(last().type, model::RoomKind::Room);
    expectRefused("room.fromSurvey", {{"name", "Кухня"}, {"survey", {{"walls", rectangle()}}}}, "name",
                  "помещение «Кухня» уже есть — выберите другое название");
    expectRefused("room.fromSurvey", {{"name", "Ещё"}, {"survey", {{"walls", rectangle()}}}, {"height", 900}}, "height",
                  "значение 900 мм должно быть не меньше 1000 мм");
}

TEST_F(SurveyTools, SurveysThatDoNotCloseSayByHowMuchAndWhy)
{
    const std::string advice = ". Проверьте замер или нажмите «Замкнуть по последней стене»";
    const std::string clockwise = "Стены обходятся по часовой стрелке — углы, видимо, внешние (270° вместо 90°)";
    expectRefused("room.fromSurvey", {{"name", "Кухня"}, {"survey", {{"walls", rectangle(270)}}}}, "survey",
                  "сумма углов 1080,0° вместо 360,0°" + advice + ". " + clockwise);
    expectRefused("room.fromSurvey", {{"name", "Кухня"}, {"survey", {{"walls", rectangle(90, 1990)}}}}, "survey",
                  "Контур не замкнулся: конец последней стены не дошёл до начала первой на 10 мм (по ширине 0, по "
                  "глубине 10)" +
                      advice);
    expectRefused("room.fromSurvey", {{"name", "Кухня"}, {"survey", {{"walls", rectangle(90, 0)}}}}, "survey",
                  "Стена 4: длина должна быть больше нуля");
}

TEST_F(SurveyTools, CloseRecomputesTheLastWallWithoutDiagonalsOnly)
{
    ASSERT_TRUE(survey({{"walls", rectangle(90, 1990)}}, {{"close", true}}).ok);
    expectRectangle(last().contour);
    // Unmeasured diagonals leave the choice to "close".
    ASSERT_TRUE(
        survey({{"walls", rectangle(90, 1990)}, {"diagonals", {0, nullptr}}}, {{"name", "Б"}, {"close", true}}).ok);
    expectRectangle(last().contour);
    // A measured diagonal takes the diagonal builder, which keeps the last wall as measured.
    ASSERT_TRUE(
        survey({{"walls", rectangle(90, 1990)}, {"diagonals", {"3605,55"}}}, {{"name", "В"}, {"close", true}}).ok);
    EXPECT_NEAR(last().contour[2].x, 3000.0, 0.5);
    EXPECT_NEAR(last().contour[2].y, 2000.0, 0.5);
    EXPECT_NEAR(geom::distance(last().contour[3], last().contour[0]), 1990.0, 1e-6);
    const json impossible = {{"walls", rectangle()}, {"diagonals", {10000}}};
    expectRefused("room.fromSurvey", {{"name", "Г"}, {"close", true}, {"survey", impossible}}, "survey",
                  "Диагональ к углу 3 (10000 мм) не складывается со стеной 2 — треугольник невозможен, "
                  "проверьте замер");
}

TEST_F(SurveyTools, ReadingErrorsNameTheWallAndKey)
{
    struct Case {
        json survey;
        std::string where;
        std::string message;
    };
    json noLength = rectangle();
    noLength[1] = {{"angle", 90}};
    json notObject = rectangle();
    notObject[2] = 3000;
    json letters = rectangle();
    letters[0]["length"] = "abc";
    json boolean = rectangle();
    boolean[3]["length"] = true;
    json textAngle = rectangle();
    textAngle[1]["angle"] = "90";
    json badHeight = rectangle();
    badHeight[2]["height"] = json::array();
    const std::vector<Case> cases{
        {{{"diagonals", {1}}}, "survey.walls", "нужно не меньше трёх стен"},
        {{{"walls", {{"length", 1}}}}, "survey.walls", "нужно не меньше трёх стен"},
        {{{"walls", walls({{3000, 90}, {2000, 90}})}}, "survey.walls", "нужно не меньше трёх стен"},
        {{{"walls", noLength}}, "survey.walls[1]", "у стены нет длины"},
        {{{"walls", notObject}}, "survey.walls[2]", "у стены нет длины"},
        {{{"walls", letters}}, "survey.walls[0].length", evalLength("abc", LengthUnit::mm).error},
        {{{"walls", boolean}}, "survey.walls[3].length", "ожидается длина в мм"},
        {{{"walls", textAngle}}, "survey.walls[1].angle", "ожидается угол в градусах"},
        {{{"walls", badHeight}}, "survey.walls[2].height", "ожидается длина в мм"},
        {{{"walls", rectangle()}, {"diagonals", {nullptr, ""}}}, "survey.diagonals[1]", "Пустое значение"},
    };
    for (const Case& c : cases)
        expectRefused("room.fromSurvey", {{"name", "Кухня"}, {"survey", c.survey}}, c.where, c.message);
}

TEST_F(SurveyTools, CornerHeightsAreKeptOnlyWhenOneIsGivenAndWithinTheRoomRule)
{
    json heights = rectangle();
    heights[1]["height"] = 0;
    ASSERT_TRUE(survey({{"walls", heights}}).ok);
    EXPECT_TRUE(last().cornerHeights.empty());
    heights[2]["height"] = "2,75 м";
    ASSERT_TRUE(survey({{"walls", heights}}, {{"name", "Б"}}).ok);
    EXPECT_EQ(last().cornerHeights, (std::vector<double>{0, 0, 2750, 0}));
    for (const json& bad : {json(-500), json(5), json(1e12), json("999")}) {
        json walls = rectangle();
        walls[3]["height"] = bad;
        expectRefused("room.fromSurvey", {{"name", "В"}, {"survey", {{"walls", walls}}}}, "survey.walls[3].height",
                      "высота угла — 0 или от 1000 до 10000 мм");
    }
}

TEST_F(SurveyTools, SetCornerHeightsReadsASemicolonList)
{
    project.rooms.push_back(contourRoom("r", "Зал", geom::rect(0, 0, 3000, 2000)));
    project.rooms.back().cornerHeights = {2600, 0, 0, 0};
    struct Case {
        std::string text;
        std::vector<double> heights;
    };
    const std::vector<Case> accepted{
        {"2700; 2712; 2,695 м; 2705", {2700, 2712, 2695, 2705}},
        {"2700;2712;2695;0;", {2700, 2712, 2695, 0}},
        {"", {}},
        {" ; ;", {}},
    };
    for (const Case& c : accepted) {
        const api::ScriptResult result = call("room.setCornerHeights", {{"heights", c.text}});
        ASSERT_TRUE(result.ok) << c.text << ": " << result.error.message;
        EXPECT_EQ(project.rooms[0].cornerHeights, c.heights) << c.text;
        EXPECT_EQ(result.calls[0].result, (json{{"roomId", "r"}}));
    }
    const std::string message = "нужно 4 высот через «;» (по числу углов) от 1000 до 10000 мм или 0";
    for (const char* text : {"2700;;2712;2695", ";2700;2712;2695;2705", "900;2700;2700;2700", "2700;2700;2700;10001",
                             "0", "2700;2700;2700;2700;2700", "-1;2700;2700;2700", "2700;2700;2700;abc"})
        expectRefused("room.setCornerHeights", {{"heights", text}}, "heights", message);
}

TEST_F(SurveyTools, SetCornerHeightsUndoesAndRedoes)
{
    project.rooms.push_back(contourRoom("r", "Зал", geom::rect(0, 0, 3000, 2000)));
    ASSERT_TRUE(call("room.setCornerHeights", {{"room", "Зал"}, {"heights", "2700; 2712; 2,695 м; 2705"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Высоты по углам «Зал»");
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project.rooms[0].cornerHeights.empty());
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(project.rooms[0].cornerHeights, (std::vector<double>{2700, 2712, 2695, 2705}));
    expectRefused("room.setCornerHeights", {{"room", "Кухня"}, {"heights", ""}}, "room",
                  "помещение «Кухня» не найдено; есть: «Зал»");
}

}  // namespace
}  // namespace qor::cmd::testing
