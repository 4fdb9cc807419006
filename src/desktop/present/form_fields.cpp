#include "desktop/present/form_fields.h"

#include <algorithm>

#include "base/ids.h"
#include "cmd/api/flag_state.h"
#include "desktop/present/form_labels.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

using cmd::api::Param;
using cmd::api::ParamType;
using Kind = FormField::Kind;

// A JSON string as its text, a number as the face's values show theirs (900, not the JSON's "900.0"),
// any other value compact; invalid UTF-8 is replaced, never thrown on.
std::string valueText(const nlohmann::json& value)
{
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return trimmedNumberText(value.get<double>());
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The room the prefill names, else the project's only room, else none.
const model::Room* formRoom(const model::Project& project, const nlohmann::json& prefill)
{
    if (prefill.is_object()) {
        const auto room = prefill.find("room");
        if (room != prefill.end() && room->is_string())
            if (const model::Room* found = project.findRoom(room->get<std::string>())) return found;
    }
    return project.rooms.size() == 1 ? &project.rooms.front() : nullptr;
}

// The prefilled entry of the parameter, else its default, else nothing.
std::string initialValue(const Param& param, const nlohmann::json& prefill)
{
    if (prefill.is_object()) {
        if (const auto given = prefill.find(param.name); given != prefill.end()) return valueText(*given);
    }
    return param.defaultValue.is_null() ? std::string() : valueText(param.defaultValue);
}

void enumChoices(FormField& field, const Param& param)
{
    const std::vector<std::string> values = param.valuesFn ? param.valuesFn() : param.values;
    std::vector<FormChoice> choices;
    choices.reserve(values.size());
    for (const std::string& value : values) choices.emplace_back(value, choiceLabel(param, value));
    setChoices(field, param, std::move(choices), false);
}

// The thing of the project the field starts with leads its list.
void pickedFirst(const FormField& field, std::vector<FormChoice>& choices)
{
    const auto picked = std::find_if(choices.begin(), choices.end(),
                                     [&field](const FormChoice& c) { return c.first == field.value; });
    if (picked != choices.end()) std::rotate(choices.begin(), picked, picked + 1);
}

// The first segment of every wall of the room; a bare prefilled index becomes its wall key.
void wallChoices(FormField& field, const Param& param, const model::Room& room)
{
    if (!field.value.empty() && field.value.find(':') == std::string::npos) field.value = "wall:" + field.value;
    std::vector<FormChoice> choices;
    for (int i = 0; i < static_cast<int>(room.contour.size()); ++i) {
        if (room.wallRunStart(i) != i) continue;
        const std::string key = model::wallKey(i);
        choices.emplace_back(key, surfaceKeyLabel(key, &room));
    }
    pickedFirst(field, choices);
    setChoices(field, param, std::move(choices), false);
}

void stringField(FormField& field, const Param& param, const model::Project& project, const model::Catalog& catalog,
                 const model::Room* room)
{
    std::vector<FormChoice> picker;
    if (formObjectChoices(param, project, catalog, room, picker)) {
        pickedFirst(field, picker);
        setChoices(field, param, std::move(picker), param.name == "zone");
        return;
    }
    field.advanced = param.name == "id" || param.name == "group";
}

// The editor kind, choices and group of the field by the parameter's type.
void shapeField(FormField& field, const Param& param, const model::Project& project, const model::Catalog& catalog,
                const model::Room* room)
{
    switch (param.type) {
    case ParamType::Length: field.kind = Kind::Length; break;
    case ParamType::Angle: field.kind = Kind::Angle; break;
    case ParamType::Number:
    case ParamType::Integer: field.kind = Kind::Number; break;
    case ParamType::String: stringField(field, param, project, catalog, room); break;
    case ParamType::Bool: field.kind = Kind::Flag; break;
    case ParamType::Enum: enumChoices(field, param); break;
    case ParamType::Point:
    case ParamType::Polygon:
    case ParamType::Object:
    case ParamType::StringList:
        field.kind = Kind::Json;
        // A point is where the thing goes, asked for by most calls that take one: it stays in view.
        field.advanced = !param.required && param.type != ParamType::Point;
        break;
    case ParamType::NumberList: field.kind = Kind::Text; break;
    case ParamType::Wall:
        if (room) wallChoices(field, param, *room);
        break;
    }
}

}  // namespace

void setChoices(FormField& field, const Param& param, std::vector<FormChoice> choices, bool emptyFirst)
{
    field.kind = Kind::Choice;
    // A value none of the choices has (a thing of another room, one gone) is no value: the field
    // shows the empty entry rather than the first thing of the list.
    if (std::none_of(choices.begin(), choices.end(), [&field](const FormChoice& c) { return c.first == field.value; }))
        field.value.clear();
    if (emptyFirst || !param.required || field.value.empty()) choices.insert(choices.begin(), {std::string(), "—"});
    field.choices = std::move(choices);
}

void fillFromSurface(FormField& field, const Param& param, const model::Room* room, const nlohmann::json& prefill)
{
    if (!field.value.empty() || !room || !prefill.is_object()) return;
    const auto surface = prefill.find("surface");
    if (surface == prefill.end() || !surface->is_string()) return;
    const auto finish = room->finishes.find(surface->get<std::string>());
    if (finish == room->finishes.end()) return;
    const layout::LayoutParams& layout = finish->second.params;
    if (param.name == "joint") field.value = trimmedNumberText(layout.joint);
    else if (param.name == "angle") field.value = trimmedNumberText(layout.angle);
    else if (param.name == "pattern") field.value = layout.patternId;
}

std::vector<FormField> toolFormFields(const cmd::api::Tool& tool, const model::Project& project,
                                      const cmd::api::Context& context, const Selection& selection,
                                      const nlohmann::json& kept)
{
    static const model::Catalog noCatalog;
    const model::Catalog& catalog = context.catalog ? *context.catalog : noCatalog;
    nlohmann::json prefill = toolArgsFromSelection(tool, selection);
    if (kept.is_object())
        for (auto given = kept.begin(); given != kept.end(); ++given) prefill[given.key()] = given.value();
    const model::Room* room = formRoom(project, prefill);
    std::vector<FormField> fields;
    fields.reserve(tool.params.size());
    for (const Param& param : tool.params) {
        FormField field;
        field.param = &param;
        field.label = param.label.empty() ? param.name : param.label;
        field.hint = param.description;
        field.value = initialValue(param, prefill);
        fillFromSurface(field, param, room, prefill);
        shapeField(field, param, project, catalog, room);
        if (field.kind == Kind::Flag) {
            // An unticked box reads as "off": the box starts as the thing is, or as the tool makes it.
            const cmd::api::FlagStart start = cmd::api::flagStart(tool, param, project, context, prefill);
            field.flagStart = start.shown;
            field.flagLeftOut = start.leftOut;
            if (!prefill.contains(param.name)) field.value = start.shown ? "true" : "false";
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

}  // namespace qor::desktop
