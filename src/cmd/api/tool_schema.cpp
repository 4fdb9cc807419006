/*
 * Turns a registry's tools into JSON. Registry::toolDefinition walks the tools, Tool::inputSchema
 * builds an object schema from a tool's parameters, and schemaHelp makes each property from the
 * base that kindSchema gives for its kind plus the parameter's own bounds, texts and default. The
 * result is built anew on every call; nothing is cached here.
 */
#include "cmd/api/tool_schema.h"

#include "base/translation.h"
#include "cmd/api/registry.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

// The schema of one point [x, y]: two lengths.
json pointSchema()
{
    // Equal minimum and maximum counts demand exactly two coordinates.
    return {{"type", "array"}, {"items", lengthSchemaType()}, {"minItems", 2}, {"maxItems", 2}};
}

// The JSON kind and the help line of a parameter kind; the help line is appended to the description.
struct KindSchema {
    json schema;
    std::string help;
    // Stays false for kinds that do not set it, and schemaHelp then ignores bounds set on such a
    // parameter.
    bool bounded = false;  ///< whether the parameter's bounds are written
};

KindSchema kindSchema(const Param& p)
{
    switch (p.type) {
    case ParamType::Length:
        // The help lines start with a space because schemaHelp joins them to the description with
        // no separator.
        return {lengthSchemaType(), tr(" Единицы: мм; число или выражение («2400-60», «1,2 м», «45 см»)."),
                true};
    case ParamType::Angle:
        return {lengthSchemaType(), tr(" Единицы: градусы (против часовой стрелки)."), true};
    case ParamType::Number: return {{{"type", "number"}}, "", true};
    case ParamType::Integer: return {{{"type", "integer"}}, "", true};
    case ParamType::String: return {{{"type", "string"}}, ""};
    case ParamType::Bool: return {{{"type", "boolean"}}, ""};
    case ParamType::Enum:
        // A valuesFn, when set, replaces the fixed list and is called each time the schema is
        // built, so the allowed values can change between exports.
        return {{{"type", "string"}, {"enum", p.valuesFn ? p.valuesFn() : p.values}}, ""};
    case ParamType::Point: return {pointSchema(), tr(" Точка [x, y], мм.")};
    case ParamType::Polygon: {
        json schema = {{"type", "array"}, {"items", pointSchema()}};
        // Zero or less means no minimum, and the keyword is left out.
        if (p.minPoints > 0) schema["minItems"] = p.minPoints;
        return {std::move(schema), tr(" Точки [[x, y], …], мм.")};
    }
    case ParamType::Object: return {{{"type", "object"}}, ""};
    case ParamType::StringList: return {{{"type", "array"}, {"items", {{"type", "string"}}}}, ""};
    case ParamType::NumberList: return {{{"type", "array"}, {"items", {{"type", "number"}}}}, ""};
    case ParamType::Wall:
        return {{{"type", json::array({"integer", "string"})}},
                tr(" Номер стены с нуля (2), ключ \"wall:2\" или «стена 3» (с единицы, как на листах).")};
    }
    // Reached only by a kind the switch does not list: an empty schema puts no constraint on the
    // value.
    return {json::object(), ""};
}

}  // namespace

json lengthSchemaType() { return {{"type", json::array({"number", "string"})}}; }

json schemaHelp(const Param& param)
{
    KindSchema kind = kindSchema(param);
    json& schema = kind.schema;
    // The lower bound is written under one keyword, never both. A minimum of 0 with
    // exclusiveMinimum set gives "exclusiveMinimum": 0, which rules out 0 itself; the upper bound
    // is always inclusive.
    if (kind.bounded && param.minimum)
        schema[param.exclusiveMinimum ? "exclusiveMinimum" : "minimum"] = *param.minimum;
    if (kind.bounded && param.maximum) schema["maximum"] = *param.maximum;
    schema["description"] = param.description + kind.help;
    if (!param.label.empty()) schema["title"] = param.label;
    if (!param.defaultValue.is_null()) schema["default"] = param.defaultValue;
    // A member of a local is not moved implicitly on return, hence the explicit move.
    return std::move(kind.schema);
}

json Tool::inputSchema() const
{
    json properties = json::object();
    json required = json::array();
    for (const Param& p : params) {
        properties[p.name] = schemaHelp(p);
        if (p.required) required.push_back(p.name);
    }
    json schema = {
        {"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
    // Left out when no parameter is required; checkInputSchema accepts a schema without it.
    if (!required.empty()) schema["required"] = std::move(required);
    return schema;
}

json Registry::toolDefinition() const
{
    json definitions = json::array();
    for (const Tool& tool : tools) {
        definitions.push_back({{"name", toolUseName(tool)},
                               {"description", tool.description},
                               {"input_schema", tool.inputSchema()}});
    }
    return definitions;
}

}  // namespace qor::cmd::api
