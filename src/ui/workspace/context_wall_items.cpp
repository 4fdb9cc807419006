// The fields of a wall item: cabinets by their edges, sockets, switches and water outlets by their
// centre lines, which the tool takes back as left edge and bottom.

#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "ui/tr_qt.h"
#include "ui/workspace/context_fields.h"
#include "ui/workspace/field_makers.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void wallItemFields(Workspace& workspace, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    const model::Room* room = workspace.session.projectOpen ? std::as_const(workspace.session.project).findRoom(pick.roomId) : nullptr;
    if (!room) return;
    const model::WallItem* item = nullptr;
    for (const model::WallItem& candidate : room->wallItems)
        if (candidate.id == pick.itemId) item = &candidate;
    if (!item) return;
    Workspace* ws = &workspace;
    const nlohmann::json base = {{"room", pick.roomId}, {"item", pick.itemId}};
    fields.push_back(nameField(QString::fromStdString(item->name), trq("Название — любое своё"), [ws, base](const QString& t) {
        if (t.trimmed().isEmpty()) return;
        nlohmann::json args = base;
        args["name"] = t.toStdString();
        runFieldTool(*ws, "wallItem.edit", args);
    }));
    // A chip keeps 0 only where the tool takes it: a cabinet's size is at least 10 mm, and a centre
    // line at 0 would stand the small item half off its wall; a size rounding to 0 there is sent as 0,
    // to be refused by what binds it.
    const auto row = [&](const char* label, double value, const char* tooltip, const char* key, double offset) {
        fields.push_back(toolLengthField(trq(label), value + offset, trq(tooltip), "wallItem.edit", key,
                                         [ws, base, key, offset](double v) {
                                             nlohmann::json args = base;
                                             args[key] = v - offset;
                                             runFieldTool(*ws, "wallItem.edit", args);
                                         }));
        if (offset > 0) fields.back().takesZero = false;
    };
    const auto [x, y, w, h] = item->rect;
    if (item->kind == model::WallItemKind::BaseCabinet || item->kind == model::WallItemKind::WallCabinet) {
        row("Ш", w, "Ширина шкафа", "w", 0);
        row("В", h, "Высота шкафа", "h", 0);
        row("От пола", y, "Низ шкафа от чистого пола", "y", 0);
    } else {
        row("От угла", x, "Ось от левого угла стены", "x", w / 2);
        row("От пола", y, "Ось от чистого пола", "y", h / 2);
    }
}

}  // namespace qor::ui
