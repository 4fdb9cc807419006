/*
 * Checks the export of Param descriptions to JSON schema and checkToolSchema, which returns a list
 * of messages for a definition, empty when it is sound. Export tests compare the resulting JSON as
 * a whole or by member. Most checker tests start from soundDefinition, change some members and
 * compare the whole message list, so order and count matter as much as wording. The registry test
 * joins the two by running the checker over each exported definition.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/api/schema_test_tools.h"
#include "cmd/api/tool_schema.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;
using Messages = std::vector<std::string>;

// Text that the export adds after a parameter's own description, so the caller learns the unit and
// the notations accepted.
const std::string kLengthHelp = " Единицы: мм; число или выражение («2400-60», «1,2 м», «45 см»).";
const std::string kPointHelp = " Точка [x, y], мм.";
// Exactly two coordinates, each a number or an expression in a string. The inner {"number",
// "string"} becomes a JSON array, because its elements are not key and value pairs.
const json kPoint = {
    {"type", "array"}, {"items", {{"type", {"number", "string"}}}}, {"minItems", 2}, {"maxItems", 2}};

TEST(ToolSchemaTest, ExportsEachParameterKind)
{
    const json properties = testing::kindsTool().inputSchema().at("properties");
    // nlohmann::json compares numbers by value, so an expected 1.0 also matches an exported
    // integer 1.
    const std::vector<std::pair<std::string, json>> cases = {
        {"length",
         {{"type", {"number", "string"}}, {"exclusiveMinimum", 0.0}, {"maximum", 5000.0},
          {"description", "Длина." + kLengthHelp}}},
        {"angle",
         {{"type", {"number", "string"}}, {"minimum", -360.0}, {"maximum", 360.0},
          {"description", "Поворот. Единицы: градусы (против часовой стрелки)."}}},
        {"number", {{"type", "number"}, {"minimum", 0.0}, {"maximum", 1.0}, {"description", "Доля."}}},
        {"integer",
         {{"type", "integer"}, {"minimum", 1.0}, {"maximum", 10.0}, {"default", 2},
          {"description", "Счёт."}}},
        {"string", {{"type", "string"}, {"description", "Текст."}}},
        {"bool", {{"type", "boolean"}, {"description", "Флаг."}}},
        {"enum", {{"type", "string"}, {"enum", {"a", "b"}}, {"description", "Вариант."}}},
        {"point", {{"type", "array"}, {"items", {{"type", {"number", "string"}}}}, {"minItems", 2},
                   {"maxItems", 2}, {"description", "Точка." + kPointHelp}}},
        {"polygon",
         {{"type", "array"}, {"items", kPoint}, {"minItems", 3},
          {"description", "Контур. Точки [[x, y], …], мм."}}},
        {"object", {{"type", "object"}, {"description", "Данные."}}},
        {"strings", {{"type", "array"}, {"items", {{"type", "string"}}}, {"description", "Имена."}}},
        {"numbers", {{"type", "array"}, {"items", {{"type", "number"}}}, {"description", "Числа."}}},
        {"wall",
         {{"type", {"integer", "string"}},
          {"description",
           "Стена. Номер стены с нуля (2), ключ \"wall:2\" или «стена 3» (с единицы, как на листах)."}}},
    };
    // Equal sizes and one lookup per name together show that no parameter is missing and none is
    // extra. at() throws when a name is absent.
    ASSERT_EQ(properties.size(), cases.size());
    for (const auto& [name, expected] : cases) EXPECT_EQ(properties.at(name), expected) << name;
}

TEST(ToolSchemaTest, WritesTitleValuesFnAndPolygonWithoutLeastCount)
{
    Param p("side", ParamType::Enum, "Сторона.", true);
    // valuesFn wins over this fixed list, so "old" must not show up in the enum.
    p.values = {"old"};
    p.valuesFn = [] { return std::vector<std::string>{"left", "right"}; };
    p.label = "Сторона";
    const json schema = schemaHelp(p);
    EXPECT_EQ(schema.at("enum"), json({"left", "right"}));
    EXPECT_EQ(schema.at("title"), "Сторона");
    EXPECT_FALSE(schema.contains("default"));

    // No least point count is set here, so minItems is left out, where the polygon of the test
    // above exports 3. An empty label likewise gives no title.
    const json polygon = schemaHelp(Param("contour", ParamType::Polygon, "Контур.", false));
    EXPECT_FALSE(polygon.contains("minItems"));
    EXPECT_FALSE(polygon.contains("title"));
    // Bounds belong to the numeric kinds only.
    const json text = schemaHelp(testing::bounded(Param("s", ParamType::String, "Текст.", false), 1, 2));
    EXPECT_FALSE(text.contains("minimum"));
    EXPECT_EQ(lengthSchemaType(), json({{"type", {"number", "string"}}}));
}

// The required list keeps parameter order, so b comes before a. The properties cannot show that
// order, since a plain nlohmann::json object sorts its keys.
TEST(ToolSchemaTest, InputSchemaListsRequiredInParameterOrderOnlyWhenAny)
{
    Tool tool{"t.x", "Описание инструмента.", {}, {}};
    tool.params = {Param("b", ParamType::String, "B.", true), Param("c", ParamType::Bool, "C.", false),
                   Param("a", ParamType::String, "A.", true)};
    const json schema = tool.inputSchema();
    EXPECT_EQ(schema.at("type"), "object");
    EXPECT_EQ(schema.at("additionalProperties"), false);
    EXPECT_EQ(schema.at("required"), json({"b", "a"}));
    tool.params = {Param("c", ParamType::Bool, "C.", false)};
    // With nothing required the member is left out and not written as an empty list.
    EXPECT_FALSE(tool.inputSchema().contains("required"));
    tool.params.clear();
    // A tool without parameters still exports properties, as an empty object. The checker reports
    // a schema that has none.
    EXPECT_EQ(tool.inputSchema().at("properties"), json::object());
}

TEST(ToolSchemaTest, DefinitionsOfTheBuiltToolsAreSound)
{
    const Registry registry = testing::schemaRegistry();
    const json definitions = registry.toolDefinition();
    // Must stop the test on a mismatch, because the loop pairs definitions and tools by index and
    // would otherwise read past the end of the shorter list.
    ASSERT_EQ(definitions.size(), registry.tools.size());
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const json& d = definitions[i];
        EXPECT_EQ(d.at("name"), toolUseName(registry.tools[i]));
        EXPECT_EQ(d.at("description"), registry.tools[i].description);
        EXPECT_EQ(checkToolSchema(d), Messages{}) << d.at("name");
    }
    EXPECT_EQ(definitions[0].at("name"), "object_place");
    // Returns a copy, or a null json when no tool has the name; at() on null then throws and fails
    // the test.
    const auto named = [&](const std::string& name) {
        for (const json& d : definitions) {
            if (d.at("name") == name) return d;
        }
        return json();
    };
    // Copied out of the temporary that named returns, so it stays valid after this statement.
    const json height = named("plan_setHeight").at("input_schema");
    EXPECT_EQ(height.at("properties").at("height").at("type"), json({"number", "string"}));
    EXPECT_EQ(height.at("required"), json({"height"}));
    // Registration fills labels, which the export writes as titles.
    EXPECT_TRUE(height.at("properties").at("height").contains("title"));
}

// A definition the checker passes without a message. Tests change their own copy, so a message can
// come only from the change.
json soundDefinition()
{
    return {{"name", "wall_edit"},
            {"description", "Изменить стену плана."},
            {"input_schema",
             {{"type", "object"},
              {"properties", {{"x", {{"type", "number"}, {"description", "X."}}}}},
              {"additionalProperties", false}}}};
}

// The definition with one member of the input schema's property "x" replaced.
json withX(const std::string& key, json value)
{
    // An existing member is overwritten and a new one added, so the same helper can spoil the type
    // or add an enum.
    json d = soundDefinition();
    d["input_schema"]["properties"]["x"][key] = std::move(value);
    return d;
}

// Expected messages follow the checker's order: name, description, then the input schema with its
// properties in key order and the required list last. The tool name starts the later messages even
// when it was itself refused, and with no name the prefix is empty, as in ": нет описания".
TEST(ToolSchemaTest, CheckerListsEachViolation)
{
    json noSchema = soundDefinition();
    noSchema.erase("input_schema");
    noSchema["name"] = "wall.edit";
    // Four letters count as no description, while the five of the next definition pass. A property
    // is held to less: "X." is enough there.
    noSchema["description"] = "Стен";
    json fiveLetters = soundDefinition();
    fiveLetters["description"] = "Стены";
    json bareSchema = soundDefinition();
    // additionalProperties is true here but gets no message, because the expected list ends at the
    // missing properties.
    bareSchema["input_schema"] = {{"type", "array"}, {"additionalProperties", true}};
    json looseSchema = soundDefinition();
    looseSchema["input_schema"].erase("additionalProperties");
    looseSchema["input_schema"]["properties"]["y"] = {{"type", "string"}};
    // A value that is not an object has neither a type nor a description, so z yields two
    // messages.
    looseSchema["input_schema"]["properties"]["z"] = 5;
    // x exists and passes, q and 3 do not. Entries are shown as JSON text, which is why «"q"» has
    // inner quotes and «3» has none.
    looseSchema["input_schema"]["required"] = {"x", "q", 3};
    json requiredText = soundDefinition();
    requiredText["input_schema"]["required"] = "x";
    // Arrays need items at each level. The outer one has them and the inner one does not, so the
    // message path reads x.items.
    json nested = withX("type", "array");
    nested["input_schema"]["properties"]["x"]["items"] = {{"type", "array"}};

    // The withX rows cover members of a wrong kind: an empty type list, a list with one unknown
    // type, bounds given as text, bool or null. A null maximum is refused and not read as absent,
    // and exclusiveMinimum shares its wording with minimum.
    const std::vector<std::pair<json, Messages>> cases = {
        {soundDefinition(), {}},
        {json::array(), {"инструмент — не объект"}},
        {noSchema,
         {"имя «wall.edit» не подходит для tool-use (^[a-zA-Z0-9_-]{1,64}$)", "wall.edit: нет описания",
          "wall.edit: нет input_schema"}},
        {fiveLetters, {}},
        {json::object(),
         {"имя «» не подходит для tool-use (^[a-zA-Z0-9_-]{1,64}$)", ": нет описания", ": нет input_schema"}},
        {bareSchema, {"wall_edit: input_schema.type должен быть \"object\"", "wall_edit: нет properties"}},
        {looseSchema,
         {"wall_edit: additionalProperties должен быть false", "wall_edit.y: нет описания",
          "wall_edit.z: нет допустимого type", "wall_edit.z: нет описания",
          "wall_edit: required «\"q\"» нет в properties", "wall_edit: required «3» нет в properties"}},
        {requiredText, {"wall_edit: required не список"}},
        {nested, {"wall_edit.x.items: у массива нет items"}},
        {withX("type", json::array()), {"wall_edit.x: нет допустимого type"}},
        {withX("type", {"number", "float"}), {"wall_edit.x: нет допустимого type"}},
        {withX("type", {"number", "string"}), {}},
        {withX("enum", json::array()), {"wall_edit.x: пустой enum"}},
        {withX("minimum", "0"), {"wall_edit.x: minimum не число"}},
        {withX("exclusiveMinimum", true), {"wall_edit.x: minimum не число"}},
        {withX("maximum", nullptr), {"wall_edit.x: maximum не число"}},
        {withX("description", ""), {"wall_edit.x: нет описания"}},
    };
    for (const auto& [definition, expected] : cases)
        EXPECT_EQ(checkToolSchema(definition), expected) << definition;
}

TEST(ToolSchemaTest, CheckerTestsBoundsAndDefaults)
{
    // update merges extra into x: members named there replace the present ones, such as type, and
    // the rest stay.
    const auto property = [](json extra) {
        json d = soundDefinition();
        d["input_schema"]["properties"]["x"].update(extra);
        return checkToolSchema(d);
    };
    const std::string range = "wall_edit.x: default вне диапазона";
    EXPECT_EQ(property({{"minimum", 5}, {"maximum", 4}}), Messages{"wall_edit.x: minimum больше maximum"});
    // Only a lower bound above the maximum is reported. Equal bounds pass, even when the lower one
    // is exclusive.
    EXPECT_EQ(property({{"exclusiveMinimum", 4}, {"maximum", 4}}), Messages{});
    EXPECT_EQ(property({{"minimum", 1}, {"maximum", 4}, {"default", 1}}), Messages{});
    EXPECT_EQ(property({{"minimum", 1}, {"default", 0.5}}), Messages{range});
    // A default equal to the exclusive bound is out of range, while the same value passes with an
    // inclusive minimum of 1.
    EXPECT_EQ(property({{"exclusiveMinimum", 1}, {"default", 1}}), Messages{range});
    // Below the lower bound and above the upper one at once: still one message.
    EXPECT_EQ(property({{"minimum", 3}, {"exclusiveMinimum", 9}, {"maximum", 2}, {"default", 5}}),
              (Messages{"wall_edit.x: minimum больше maximum", range}));
    // A bound that is not a number is reported once and then left out of the range test, so 9 gets
    // no second message.
    EXPECT_EQ(property({{"maximum", "4"}, {"default", 9}}), Messages{"wall_edit.x: maximum не число"});
    EXPECT_EQ(property({{"type", "string"}, {"enum", {"a", "b"}}, {"default", "c"}}),
              Messages{"wall_edit.x: default не из enum"});
    EXPECT_EQ(property({{"type", "string"}, {"enum", {"a", "b"}}, {"default", "b"}}), Messages{});
}

// dump() throws on invalid UTF-8 in its default strict mode. The checker has to print the entry
// all the same, with the byte 0xFF shown as U+FFFD.
TEST(ToolSchemaTest, RequiredKeyWithBrokenUtf8IsShownNotThrown)
{
    json d = soundDefinition();
    // The braces make a list of one entry. A bare string would be reported as not being a list.
    d["input_schema"]["required"] = {std::string("\xff")};
    EXPECT_EQ(checkToolSchema(d), Messages{"wall_edit: required «\"\uFFFD\"» нет в properties"});
}

TEST(ToolSchemaTest, NameRuleIsAMatcherSafeOnLongNames)
{
    // Only the name differs from a sound definition, so the count is 0 for an accepted name and 1
    // for a refused one.
    const auto nameMessages = [](const std::string& name) {
        json d = soundDefinition();
        d["name"] = name;
        return checkToolSchema(d).size();
    };
    EXPECT_EQ(nameMessages(std::string(64, 'a')), 0u);
    EXPECT_EQ(nameMessages("Wall-edit_2"), 0u);
    // One character over the limit of 64, which the first case meets exactly.
    EXPECT_EQ(nameMessages(std::string(65, 'a')), 1u);
    EXPECT_EQ(nameMessages("стена"), 1u);
    EXPECT_EQ(nameMessages("wall edit"), 1u);
    // The length is passed because construction from a plain literal would stop at the zero byte
    // and leave "a", a valid name. The matcher must therefore look at all three bytes.
    EXPECT_EQ(nameMessages(std::string("a\0b", 3)), 1u);
    // A megabyte-long name is refused, without the stack overflow a regular expression would risk.
    const std::string huge(1 << 20, 'a');
    EXPECT_FALSE(isToolUseName(huge));
    EXPECT_EQ(nameMessages(huge), 1u);
}

// A checker that called itself once per level could exhaust the stack on a nest this deep.
TEST(ToolSchemaTest, DeeplyNestedItemsAreCheckedWithoutRecursion)
{
    json items = {{"type", "array"}};
    // Each pass wraps the former value in one more array. Moving it avoids a copy of the whole
    // nest, which would cost more with each level.
    for (int i = 0; i < 100000; ++i) items = {{"type", "array"}, {"items", std::move(items)}};
    json d = soundDefinition();
    d["input_schema"]["properties"]["x"] = {
        {"type", "array"}, {"description", "X."}, {"items", std::move(items)}};
    const Messages messages = checkToolSchema(d);
    // Only the innermost array lacks items, so one message is due. Its path repeats ".items" for
    // each level, so just the end is compared below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].ends_with(".items: у массива нет items"));
}

}  // namespace
}  // namespace qor::cmd::api
