/*
 * Turns on-site measurements into room commands: one tool creates a room from a JSON survey, the
 * other sets corner heights on an existing room from a text list. The survey is first read into a
 * Survey, then turned into a contour by diagonals or by walking the walls, and only a closed
 * contour becomes a room. Both tools share the rule of isCornerHeight, where 0 stands for the
 * room's common height. Reading stops at the first bad value, and the error carries the path of
 * the argument or element at fault.
 */
#include "cmd/tools/survey_tools.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/expression.h"
#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/args.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "model/enums.h"
#include "model/project.h"
#include "room/survey.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

using Json = nlohmann::json;

/// What a survey argument holds: the walls in walking order, the diagonals from the first corner
/// (0 where not measured) and one ceiling height per wall start (0 where not given).
struct Survey {
    // Grows together with heights, one entry each per wall, so heights[k] belongs to the corner
    // where walls[k] starts.
    std::vector<model::SurveyWall> walls;
    // Entry k runs from the first corner to corner k + 3, counting corners from 1, so the first
    // entry ends at corner 3.
    std::vector<double> diagonals;
    std::vector<double> heights;
};

/// A ceiling height a corner may have: 0 (the room height) or 1000 … 10000 mm.
bool isCornerHeight(double value)
{
    // Zero is compared exactly, so 0.5 or 999 is refused while 1000 and 10000 pass. NaN fails
    // every comparison and is refused too.
    return value == 0.0 || (value >= 1000.0 && value <= 10000.0);
}

/// A length in mm from a number or an expression text; zero and negative values pass.
bool readSurveyLength(const Json& value, const std::string& path, double& out, Error& error)
{
    if (value.is_string()) {
        // Text may carry a unit, as in "2,695 м", which means 2695 mm. A parse failure passes on
        // the evaluator's own message.
        const ExprResult result = evalLength(value.get_ref<const std::string&>(), LengthUnit::mm);
        if (!result.ok) return fail(error, path, result.error);
        out = result.value;
        return true;
    }
    if (!isFiniteNumber(value)) return fail(error, path, tr("ожидается длина в мм"));
    out = value.get<double>();
    return true;
}

/// One wall object: its length, the angle at its end (90 when absent) and its start corner's height.
bool readSurveyWall(const Json& element, const std::string& path, Survey& survey, Error& error)
{
    model::SurveyWall wall;
    if (!element.is_object() || !element.contains("length")) return fail(error, path, tr("у стены нет длины"));
    if (!readSurveyLength(element.at("length"), path + ".length", wall.length, error)) return false;
    if (const auto angle = element.find("angle"); angle != element.end()) {
        if (!isFiniteNumber(*angle)) return fail(error, path + ".angle", tr("ожидается угол в градусах"));
        wall.angle = angle->get<double>();
    }
    // Stays 0 when the wall has no height, so an entry is stored for this corner all the same.
    double height = 0.0;
    if (const auto given = element.find("height"); given != element.end()) {
        if (!readSurveyLength(*given, path + ".height", height, error)) return false;
        // The room's walls and ceiling plane are built from these heights, as room.setCornerHeights takes them.
        if (!isCornerHeight(height))
            return fail(error, path + ".height", tr("высота угла — 0 или от 1000 до 10000 мм"));
    }
    // Both lists are extended only after every check has passed, which keeps them equal in length.
    survey.walls.push_back(wall);
    survey.heights.push_back(height);
    return true;
}

// Needs "survey" to be present, because at() throws on a missing key; the parameter is declared
// required. Walls are mandatory, while diagonals that are absent or not an array count as not
// measured.
bool readSurvey(const Args& args, Survey& survey, Error& error)
{
    const std::string path = keyPath(args, "survey");
    const Json& object = args.params->at("survey");
    const auto walls = object.find("walls");
    // The test for a missing key must come first, since the iterator may not be dereferenced at
    // the end.
    if (walls == object.end() || !walls->is_array() || walls->size() < 3)
        return fail(error, path + ".walls", tr("нужно не меньше трёх стен"));
    for (std::size_t i = 0; i < walls->size(); ++i)
        if (!readSurveyWall((*walls)[i], path + ".walls[" + std::to_string(i) + "]", survey, error)) return false;
    const auto diagonals = object.find("diagonals");
    if (diagonals == object.end() || !diagonals->is_array()) return true;
    for (std::size_t k = 0; k < diagonals->size(); ++k) {
        double value = 0.0;
        const Json& element = (*diagonals)[k];
        // A null diagonal keeps its place as 0 instead of being dropped, so later ones still point
        // at the right corner: 3010, null, 4100 is stored as 3010, 0, 4100.
        if (!element.is_null() &&
            !readSurveyLength(element, path + ".diagonals[" + std::to_string(k) + "]", value, error))
            return false;
        survey.diagonals.push_back(value);
    }
    return true;
}

/// The contour by the diagonals when any was measured, else by the walk, closed by the last wall on request.
model::SurveyResult buildContour(const Args& args, const Survey& survey)
{
    // One positive diagonal is enough to choose the diagonal method, and "close" is then not
    // consulted. A list of only zeros or nulls falls back to the walk.
    const bool diagonal = std::any_of(survey.diagonals.begin(), survey.diagonals.end(),
                                      [](double d) { return d > 0.0; });
    if (diagonal) return model::contourFromDiagonals(survey.walls, survey.diagonals);
    if (args.getBool("close")) return model::contourFromSurvey(model::closeByLastWall(survey.walls));
    return model::contourFromSurvey(survey.walls);
}

// Builds the complete room before any command exists, so an unreadable survey, an open contour or
// a taken name ends with an error and no command.
bool fromSurveyHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                       Error& error)
{
    Survey survey;
    if (!readSurvey(args, survey, error)) return false;
    const model::SurveyResult contour = buildContour(args, survey);
    // The contour builder's message is preferred, as it can be more specific; the general text
    // stands in when it gave none.
    if (!contour.closed)
        return fail(error, keyPath(args, "survey"),
                    contour.message.empty() ? tr("контур не замкнулся") : contour.message);
    model::Room room;
    room.id = model::newId();
    room.name = args.getString("name");
    // Names are compared exactly, so two that differ only in letter case count as different.
    for (const model::Room& existing : project.rooms)
        if (existing.name == room.name)
            return fail(error, keyPath(args, "name"),
                        trArgs("помещение «%1» уже есть — выберите другое название", room.name));
    room.contour = contour.points;
    room.height = args.getNumber("height");
    // Heights are stored only if at least one corner has its own. When all are 0 the list stays at
    // the room's default and the common height applies.
    if (std::any_of(survey.heights.begin(), survey.heights.end(), [](double h) { return h > 0.0; }))
        room.cornerHeights = survey.heights;
    if (args.has("type")) room.type = model::roomKindFromName(args.getString("type"));
    // The id must be copied out before the next statement moves the room into the command.
    built.result["roomId"] = room.id;
    built.command = addRoom(std::move(room));
    return true;
}

/// Reads "h1; h2; …" into heights; false on the first item that is no allowed height. Reading stops
/// once there are more items than corners, since such a list is refused anyway.
bool parseCornerHeights(std::string_view text, std::size_t corners, std::vector<double>& heights)
{
    constexpr std::string_view kBlanksAndSemicolons = " \t\r\n;";
    while (!text.empty() && heights.size() <= corners) {
        // A rest made only of blanks and semicolons ends the list, so "2700; 2712;;" gives two
        // heights and an empty text gives none.
        if (text.find_first_not_of(kBlanksAndSemicolons) == std::string_view::npos) break;
        const std::size_t semicolon = text.find(';');
        const ExprResult item = evalLength(text.substr(0, semicolon), LengthUnit::mm);
        if (!item.ok || !isCornerHeight(item.value)) return false;
        heights.push_back(item.value);
        // After the last item the view becomes empty and ends the loop. A semicolon at the very
        // end is fine, because substr accepts a start equal to the length.
        text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
    }
    return true;
}

// Accepts either no heights, which clears the room's list and returns to the common height, or
// exactly one per contour corner. For a room of four corners "2700; 2712" is refused, as is a list
// of five.
bool cornerHeightsHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                          Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::size_t corners = room->contour.size();
    std::vector<double> heights;
    // parseCornerHeights stops after at most one item too many, so the count still has to be
    // compared here; both failures give the same message.
    if (!parseCornerHeights(args.getString("heights"), corners, heights) ||
        (!heights.empty() && heights.size() != corners))
        return fail(error, keyPath(args, "heights"),
                    trArgs("нужно %1 высот через «;» (по числу углов) от 1000 до 10000 мм или 0", corners));
    built.result["roomId"] = room->id;
    // The list is moved into the callback, so heights must not be read after this line.
    built.command = editRoom(room->id, trArgs("Высоты по углам «%1»", room->name),
                             [heights = std::move(heights)](model::Room& target) { target.cornerHeights = heights; });
    return true;
}

}  // namespace

void addRoomFromSurvey(Registry& registry)
{
    std::vector<Param> params{
        Param("name", ParamType::String, tr("Название помещения (уникальное в проекте)."), true),
        Param("survey", ParamType::Object,
              tr("Замер: {\"walls\": [{\"length\": 2400, \"angle\": 90}, …], \"diagonals\": [3010]} — длины в мм."),
              true)};
    // The bounds match the non-zero range of isCornerHeight. Zero is not allowed here, because
    // this is the height that a corner's 0 refers to.
    Param height("height", ParamType::Length, tr("Высота помещения."), false);
    height.minimum = 1000.0;
    height.maximum = 10000.0;
    pushWithDefault(params, std::move(height), 2700.0);
    pushWithDefault(params,
                    Param("close", ParamType::Bool, tr("Замкнуть по последней стене, если контур не сошёлся."), false),
                    false);
    params.push_back(Param("type", ParamType::String, tr("Тип помещения: bath, wc, kitchen, hall, room."), false));
    registry.add(Tool{"room.fromSurvey",
                      tr("Добавить помещение по замеру: стены по порядку против часовой стрелки (изнутри — слева "
                         "направо), у каждой длина, внутренний угол в её конце (90° — обычный, 270° — внешний) и, "
                         "если мерили, height — высота в её начальном углу; диагонали от первого угла до углов 3, "
                         "4, … (необязательно, мм). close = true — «Замкнуть по последней стене», если без "
                         "диагоналей контур не сошёлся. Возвращает roomId."),
                      std::move(params), fromSurveyHandler});
}

// Takes the heights as one text instead of an array, so that units can be mixed in a single list;
// parseCornerHeights splits it.
void addCornerHeights(Registry& registry)
{
    registry.add(Tool{"room.setCornerHeights",
                      tr("Высота помещения в каждом углу по замеру: heights[k] — угол k (начало стены k), 0 — "
                         "общая высота. Стены становятся трапециями, потолок — плоскостью по углам. Пустая строка "
                         "— везде общая высота."),
                      {roomParam(),
                       Param("heights", ParamType::String,
                             tr("Высоты углов через «;», мм или с единицами: «2700; 2712; 2,695 м; 2705»."), true)},
                      cornerHeightsHandler});
}

void registerSurveyTools(Registry& registry)
{
    addRoomFromSurvey(registry);
    addCornerHeights(registry);
}

}  // namespace qor::cmd::api::detail::builtin_tools
