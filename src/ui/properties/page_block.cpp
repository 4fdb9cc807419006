// The page of one block (box, installation, podium, bath screen, step, countertop, shelf): its
// name, kind, height, elevation, base, outer corners and footprint, its material, quarter turns and
// copy, the block it stands on, a bath screen's foot recess, its faces and its removal. A block taken from the floor plan
// shows only its corners and faces: its shape follows the plan.
#include <nlohmann/json.hpp>

#include "model/enums.h"
#include "model/room.h"
#include "room/surface_kinds.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

/// The kinds a block can take, translated once at the first use (after the translations are loaded).
const std::vector<Inspector::Choice>& solidKindOptions()
{
    static const std::vector<Inspector::Choice> options{
        {QStringLiteral("installation"), trq("Инсталляция")}, {QStringLiteral("box"), trq("Короб")},
        {QStringLiteral("podium"), trq("Подиум")},             {QStringLiteral("bathScreen"), trq("Экран ванны")},
        {QStringLiteral("step"), trq("Ступень")},              {QStringLiteral("countertop"), trq("Столешница")},
        {QStringLiteral("shelf"), trq("Полка")}};
    return options;
}

}  // namespace

void Inspector::pageSolid(const model::Room& room, const model::Solid& solid)
{
    const QString kind = QString::fromStdString(model::solidKindTitle(solid.kind));
    const QString raised = solid.elevation > 0 ? trq1(" от %1", groupedNumberText(solid.elevation)) : QString();
    header(QString::fromStdString(room.name), solid.name.empty() ? kind : QString::fromStdString(solid.name),
           trq3("%1 · высота %2 мм%3", kind, groupedNumberText(solid.height), raised));
    auto edit = [this, room = room.id, id = solid.id](const char* key, const QString& value, ValueField* field,
                                                      const QString& label) {
        run({"solid.edit", {{"room", room}, {"solid", id}, {key, value.toStdString()}}}, field, label);
    };
    auto corners = [&] {
        addRow(edgeJointRow(int(solid.edgeJoint),
                            [edit](const QString& joint) { edit("edgeJoint", joint, nullptr, trq("Внешние углы")); }));
    };
    const bool fromPlan = solid.id.starts_with("plan:");
    if (fromPlan) {
        hintLine(trq("Объём получен из плана этажа (экран или колонна) — меняйте стену или колонну плана."), "hint");
        corners();
    } else {
        beginSection(trq("Свойства"));
        ValueField* name = valueField(trq("Название"), ValueField::Text, QString(), QString::fromStdString(solid.name),
                                      QStringLiteral("name"), {});
        connect(name, &ValueField::committed, this, [edit, name](const QString& t) { edit("name", t, name, QString()); });
        addRow(name);
        addRow(comboRow(trq("{тип}Вид"), solidKindOptions(), QString::fromLatin1(model::solidKindName(solid.kind)),
                        [edit](const QString& value) { edit("kind", value, nullptr, QString()); }));
        solidLevelRows(room, solid);
        blockLinkHint(room, solid.hostSolid, solid.hostCorner);
        wallsLinkHint(room, solid.walls);
        addRow(comboRow(trq("Обшивка"), substrateOptions(), QString::fromLatin1(model::substrateName(solid.material)),
                        [edit](const QString& value) { edit("material", value, nullptr, QString()); }));
        corners();
        solidFootprintRows(room, solid);
        blockMaterialRows(room, solid);
        blockTransformSection(room, solid);
        if (solid.kind == model::SolidKind::BathScreen) {
            beginSection(trq("Вырез для ног"));
            if (!solid.hostObject.empty()) bathScreenRecess(room, solid.hostObject, solid);
            else hintLine(trq("Экран без ванны: вырез для ног делается из меню ванны"), "hint");
        }
    }
    beginSection(trq("Грани"));
    faceRows(room, "solid:" + solid.id + ":");
    if (fromPlan) return;
    deleteButton(trq("Удалить объём"), [this, room = room.id, id = solid.id] {
        run({"solid.remove", {{"room", room}, {"solid", id}}}, nullptr, QString());
    });
}

}  // namespace qor::ui
