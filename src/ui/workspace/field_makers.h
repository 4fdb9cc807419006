#pragma once
// The small makers the value producers of the selection build their fields and tool calls with.

#include <functional>
#include <string>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "ui/kit/context_records.h"

namespace qor::model {
struct Opening;
}

namespace qor::ui {

class Workspace;

/// The text of an editable number: no decimals within 0.05 of a whole number, else one; thousands
/// grouped, the interface's decimal separator; a value that rounds to zero shows "0".
QString fieldNumber(double value);
/// A length field in millimetres.
ContextField lengthField(const QString& label, double value, const QString& tooltip, std::function<void(double)> onNumber);
/// A length field in millimetres sent as the argument `key` of the tool named `tool`: it keeps 0
/// exactly when that argument does.
ContextField toolLengthField(const QString& label, double value, const QString& tooltip, const std::string& tool,
                             const std::string& key, std::function<void(double)> onNumber);
/// An angle field in degrees.
ContextField angleField(const QString& label, double value, const QString& tooltip, std::function<void(double)> onNumber);
/// The "Имя" field of a free-text name.
ContextField nameField(const QString& name, const QString& tooltip, std::function<void(const QString&)> onText);
/// Runs one tool call through the workspace with an empty label and error reporting on.
void runFieldTool(Workspace& workspace, const std::string& tool, const nlohmann::json& args);
/// Whether a width or height of `value` mm leaves the door or window no room for its frame; when so
/// the refusal, which binds before the size's own "more than 0", is posted at level 2 quoted as typed.
bool refusedOpeningSide(Workspace& workspace, const model::Opening& opening, double value);

}  // namespace qor::ui
