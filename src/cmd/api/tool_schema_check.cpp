// The self-test of the tool-use export: each rule a definition must meet, checked in a fixed order,
// every violation listed as a translated message.

#include <algorithm>
#include <array>
#include <string_view>

#include "base/json_io.h"
#include "base/translation.h"
#include "cmd/api/tool_schema.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

// Has to agree with the {1,64} in the message of checkToolSchema, which is written out there by
// hand.
constexpr std::size_t kMaxNameLength = 64;
// Counted in bytes, not letters: five Cyrillic letters take two bytes each in UTF-8 and already
// reach 10.
constexpr std::size_t kMinDescriptionBytes = 10;

bool isNameChar(char c)
{
    // Explicit ranges keep the test to ASCII whatever the locale; the bytes of a Cyrillic letter
    // fall outside them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The six JSON Schema type names a property may use.
bool isTypeName(const json& value)
{
    // "null" is also a JSON Schema type, but it is not accepted here.
    static constexpr std::array<std::string_view, 6> kNames = {"number",  "string", "integer",
                                                               "boolean", "array",  "object"};
    if (!value.is_string()) return false;
    const std::string& name = value.get_ref<const std::string&>();
    for (std::string_view known : kNames) {
        if (name == known) return true;
    }
    return false;
}

// "type" may be one name or a non-empty list in which each entry is a known name. ["number",
// "string"] from lengthSchemaType passes; [] and ["number", "null"] do not.
bool hasValidType(const json& schema)
{
    if (!schema.is_object()) return false;
    const auto it = schema.find("type");
    if (it == schema.end()) return false;
    if (it->is_array()) {
        if (it->empty()) return false;
        for (const json& name : *it) {
            if (!isTypeName(name)) return false;
        }
        return true;
    }
    return isTypeName(*it);
}

// The member under the key, or null when the value is no object or lacks it.
const json* member(const json& object, std::string_view key)
{
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // The pointer leads into the caller's document, so no subtree is copied, and it must not
    // outlive that document.
    return it == object.end() ? nullptr : &*it;
}

// A missing member, a member of another kind and an empty string all give "", so callers treat the
// three alike.
std::string stringMember(const json& object, std::string_view key)
{
    const json* value = member(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

void checkEnum(const json& schema, const std::string& path, std::vector<std::string>& out)
{
    const json* values = member(schema, "enum");
    if (!values) return;
    // Returns at once, because a default cannot be looked up in a list that is missing or empty.
    if (!values->is_array() || values->empty()) {
        out.push_back(trArgs("%1: пустой enum", path));
        return;
    }
    const json* fallback = member(schema, "default");
    // Values are compared as JSON, so the type counts: the default "2" is not found in an enum of
    // the number 2.
    if (fallback && std::find(values->begin(), values->end(), *fallback) == values->end())
        out.push_back(trArgs("%1: default не из enum", path));
}

void checkBounds(const json& schema, const std::string& path, std::vector<std::string>& out)
{
    const json* minimum = member(schema, "minimum");
    const json* exclusive = member(schema, "exclusiveMinimum");
    // Used for the "not a number" and "above maximum" checks; when both keywords are present,
    // "minimum" is the one examined.
    const json* lower = minimum ? minimum : exclusive;
    const json* maximum = member(schema, "maximum");
    if (lower && !lower->is_number()) out.push_back(trArgs("%1: minimum не число", path));
    if (maximum && !maximum->is_number()) out.push_back(trArgs("%1: maximum не число", path));
    // Equal bounds pass, leaving a single allowed value. The type tests come first because
    // get<double>() throws on a string.
    if (lower && maximum && lower->is_number() && maximum->is_number() &&
        lower->get<double>() > maximum->get<double>())
        out.push_back(trArgs("%1: minimum больше maximum", path));
    const json* fallback = member(schema, "default");
    if (!fallback || !fallback->is_number()) return;
    const double value = fallback->get<double>();
    // Both keywords are tested here, each with its own comparison. A default of 0 passes
    // "minimum": 0 but fails "exclusiveMinimum": 0.
    const bool below = (minimum && minimum->is_number() && value < minimum->get<double>()) ||
                       (exclusive && exclusive->is_number() && value <= exclusive->get<double>());
    const bool above = maximum && maximum->is_number() && value > maximum->get<double>();
    if (below || above) out.push_back(trArgs("%1: default вне диапазона", path));
}

// Checks a property schema and then its nested "items" schemas, one level after another: a loop, so
// that a deeply nested definition cannot exhaust the stack.
void checkProperty(const json& property, std::string path, std::vector<std::string>& out)
{
    // The suffix is added after each pass, so messages name the level they concern. For a polygon
    // parameter the paths are "tool.points", then "tool.points.items" for a point and
    // "tool.points.items.items" for a coordinate.
    for (const json* schema = &property; schema; path += ".items") {
        if (!hasValidType(*schema)) {
            out.push_back(trArgs("%1: нет допустимого type", path));
            // A level without a valid type ends the walk: its other keywords and anything nested
            // below it are not reported.
            return;
        }
        checkEnum(*schema, path, out);
        checkBounds(*schema, path, out);
        const json* items = member(*schema, "items");
        // stringMember gives "" when "type" is a list, so only the plain string "array" demands
        // "items".
        if (!items && stringMember(*schema, "type") == "array")
            out.push_back(trArgs("%1: у массива нет items", path));
        schema = items;
    }
}

void checkRequired(const json& required, const json& properties, const std::string& name,
                   std::vector<std::string>& out)
{
    if (!required.is_array()) {
        out.push_back(trArgs("%1: required не список", name));
        return;
    }
    for (const json& key : required) {
        // A key that is not a string counts as missing too. The kind is tested first because
        // get_ref would throw on it.
        if (key.is_string() && properties.contains(key.get_ref<const std::string&>())) continue;
        // Bad UTF-8 is replaced: a message is written, never an exception thrown.
        out.push_back(trArgs("%1: required «%2» нет в properties", name, model::compactJsonText(key)));
    }
}

void checkInputSchema(const json& schema, const std::string& name, std::vector<std::string>& out)
{
    // No return here: a wrong type does not prevent the checks of the properties, so one run
    // reports as much as it can.
    if (stringMember(schema, "type") != "object")
        out.push_back(trArgs("%1: input_schema.type должен быть \"object\"", name));
    const json* properties = member(schema, "properties");
    if (!properties || !properties->is_object()) {
        out.push_back(trArgs("%1: нет properties", name));
        // The remaining checks stop, since checkRequired needs the properties to look its keys up
        // in.
        return;
    }
    const json* additional = member(schema, "additionalProperties");
    // A missing keyword is a violation as well, because JSON Schema allows extra properties unless
    // told otherwise.
    if (!additional || !additional->is_boolean() || additional->get<bool>())
        out.push_back(trArgs("%1: additionalProperties должен быть false", name));
    for (const auto& [key, property] : properties->items()) {
        const std::string path = name + "." + key;
        checkProperty(property, path, out);
        // Asked only of the property itself, not of its nested "items". Any non-empty text will
        // do; the 10-byte minimum applies to the tool's own description.
        if (stringMember(property, "description").empty()) out.push_back(trArgs("%1: нет описания", path));
    }
    // The list is optional: inputSchema omits it when nothing is required.
    if (const json* required = member(schema, "required")) checkRequired(*required, *properties, name, out);
}

}  // namespace

bool isToolUseName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

std::vector<std::string> checkToolSchema(const json& definition)
{
    // The only message in this case, as nothing further can be read from the value.
    if (!definition.is_object()) return {tr("инструмент — не объект")};
    std::vector<std::string> out;
    // Empty when the name is missing or no string. That fails the name check below, and later
    // messages then begin with an empty name.
    const std::string name = stringMember(definition, "name");
    // A hand-written matcher instead of a regular expression: std::regex recurses per character and
    // overflows the stack on a long name.
    if (!isToolUseName(name))
        out.push_back(trArgs("имя «%1» не подходит для tool-use (^[a-zA-Z0-9_-]{1,64}$)", name));
    if (stringMember(definition, "description").size() < kMinDescriptionBytes)
        out.push_back(trArgs("%1: нет описания", name));
    const json* schema = member(definition, "input_schema");
    if (!schema || !schema->is_object()) {
        out.push_back(trArgs("%1: нет input_schema", name));
        return out;
    }
    checkInputSchema(*schema, name, out);
    return out;
}

}  // namespace qor::cmd::api
