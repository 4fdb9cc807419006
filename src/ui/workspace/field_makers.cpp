/*
 * Turns values into ready field records and sends their commits on as tool calls. The length and
 * angle makers format the number through fieldNumber and store the callback unrun; toolLengthField
 * builds on lengthField and then asks the tool registry whether zero is allowed. Nothing is kept
 * here between calls.
 */
#include "ui/workspace/field_makers.h"

#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "cmd/api/registry.h"
#include "cmd/tools/opening_size.h"
#include "model/room.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

QString fieldNumber(double value)
{
    // 2400.04 lies 0.04 from a whole number and shows without decimals, while 12.3 keeps one.
    const unsigned decimals = std::abs(value - std::round(value)) < 0.05 ? 0 : 1;
    // formatDecimal keeps the sign of a value that rounds to zero ("-0"); the chip shows a plain 0.
    if (std::round(value * (decimals == 0 ? 1.0 : 10.0)) == 0.0) return QStringLiteral("0");
    return QString::fromStdString(formatDecimal(value, decimals));
}

ContextField lengthField(const QString& label, double value, const QString& tooltip, std::function<void(double)> onNumber)
{
    return {label, fieldNumber(value), trq("мм"), tooltip, LengthKind, std::move(onNumber), {}};
}

ContextField toolLengthField(const QString& label, double value, const QString& tooltip, const std::string& tool,
                             const std::string& key, std::function<void(double)> onNumber)
{
    ContextField field = lengthField(label, value, tooltip, std::move(onNumber));
    const cmd::api::Tool* found = cmd::api::defaultRegistry().find(tool);
    Q_ASSERT(found);
    // The argument's own range check is tried on 0, so the field follows the registry without a
    // second copy of the limits. The error text is thrown away, and without a matching argument
    // the field keeps its default.
    for (const cmd::api::Param& param : found ? found->params : std::vector<cmd::api::Param>{})
        if (param.name == key) {
            cmd::api::Error error;
            field.takesZero = param.checkRange(0.0, "мм", error, key);
        }
    return field;
}

ContextField angleField(const QString& label, double value, const QString& tooltip, std::function<void(double)> onNumber)
{
    return {label, fieldNumber(value), QStringLiteral("°"), tooltip, NumberKind, std::move(onNumber), {}};
}

ContextField nameField(const QString& name, const QString& tooltip, std::function<void(const QString&)> onText)
{
    return {trq("Имя"), name, {}, tooltip, TextKind, {}, std::move(onText)};
}

void runFieldTool(Workspace& workspace, const std::string& tool, const nlohmann::json& args)
{
    workspace.run(cmd::api::Call{tool, args}, {}, true);
}

bool refusedOpeningSide(Workspace& workspace, const model::Opening& opening, double value)
{
    const std::string refusal = cmd::api::openingSideRefusal(opening.kind, opening.style, value);
    // An empty text means no refusal; true tells the caller the message has already been posted.
    if (refusal.empty()) return false;
    workspace.refuse(refusal);
    return true;
}

}  // namespace qor::ui
