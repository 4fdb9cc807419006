// The niche's LED strip switch and colour, its shelves with their gap, material, tiled reveals and
// outer corners, and the fitting to the wall's joints or into a row of niches. Every edit is one
// niche tool call naming the room and the niche.
#include <charconv>
#include <cmath>

#include <QCheckBox>
#include <QPushButton>
#include <nlohmann/json.hpp>

#include "base/expression.h"
#include "base/number_format.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/niche_faces.h"
#include "ui/catalog/material_picker.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// The strip colours, translated once at the first use (after the translations are loaded).
const std::vector<Inspector::Choice>& ledKelvinChoices()
{
    // The first text of each pair is the value nicheLedControls turns into a number with toInt, so
    // it has to stay a plain integer: "2700" is sent as 2700.
    static const std::vector<Inspector::Choice> choices{{QStringLiteral("2700"), trq("Тёплый 2700 K")},
                                                        {QStringLiteral("3000"), trq("Мягкий 3000 K")},
                                                        {QStringLiteral("4000"), trq("Нейтральный 4000 K")}};
    return choices;
}

// The state is set before the caller connects toggled, so building the page does not send an edit.
QCheckBox* checkBox(const QString& text, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setChecked(checked);
    return box;
}

}  // namespace

// The switch is always shown, the colour row only while the strip is on.
void Inspector::nicheLedControls(const model::Room& room, const model::Niche& niche)
{
    // The handlers keep the two ids rather than the references, which need not outlast the edits
    // made from this page.
    const nlohmann::json base = {{"room", room.id}, {"niche", niche.id}};
    QCheckBox* strip = checkBox(trq("Подсветка — LED-лента"), niche.led);
    strip->setToolTip(trq("Лента в профиле под верхом ниши; видна в 3D и в «Фото»"));
    connect(strip, &QCheckBox::toggled, this, [this, base](bool on) {
        // Each call starts from a fresh copy, because the captured base is const and must keep
        // just the two ids.
        nlohmann::json args = base;
        args["led"] = on;
        run({"niche.edit", args}, nullptr, on ? trq("Подсветка ниши") : trq("Без подсветки"));
    });
    addRow(strip);
    if (!niche.led) return;
    // The rounding gives whole kelvins written like the choices: 3000.0 becomes "3000", which
    // equals a choice's value.
    const QString current = QString::fromStdString(integerText(std::llround(niche.kelvin)));
    addRow(comboRow(trq("Свет"), ledKelvinChoices(), current, [this, base](const QString& value) {
        nlohmann::json args = base;
        args["ledKelvin"] = value.toInt();
        run({"niche.edit", args}, nullptr, trq("Цвет подсветки"));
    }));
}

// Rows that change the niche go through one edit lambda, which completes the arguments with the
// room and the niche. The section ends by adding the fitting section below itself.
void Inspector::nicheShelvesSection(const model::Room& room, const model::Niche& niche)
{
    beginSection(trq("Полки"));
    // args is taken by value so that the ids can be added to it. field is the input the edit came
    // from, or null for buttons, pickers and check boxes.
    auto edit = [this, room = room.id, id = niche.id](nlohmann::json args, ValueField* field, const QString& label) {
        args["room"] = room;
        args["niche"] = id;
        run({"niche.edit", args}, field, label);
    };
    ValueField* count = valueField(trq("Сколько"), ValueField::Count, trq("шт"),
                                   QString::fromStdString(integerText(niche.shelves)), QStringLiteral("shelves"), {});
    ValueField* thickness = valueField(trq("Толщина"), ValueField::Length, trq("мм"),
                                       QString::fromStdString(integerText(std::llround(niche.shelfThickness))),
                                       QStringLiteral("shelfThickness"), {});
    connect(count, &ValueField::committed, this,
            [edit, count](const QString& text) { edit({{"shelves", countArg(text)}}, count, QString()); });
    connect(thickness, &ValueField::committed, this, [edit, thickness](const QString& text) {
        // The thickness is sent as the typed text, while the count above goes through countArg
        // first.
        edit({{"shelfThickness", text.toStdString()}}, thickness, QString());
    });
    addRow(pairRow(count, thickness));
    // Without shelves there is no gap to show and no material to pick, so a button offers a ready
    // set instead.
    if (niche.shelves < 1) {
        auto* add = new QPushButton(trq("Добавить полки"));
        add->setProperty("variant", "primary");
        // One shelf is proposed per full 350 of height, held to 1 to 5: a height of 1200 gives 3,
        // 300 gives 1 and 2500 gives 5.
        nlohmann::json args = {{"shelves", detail::proposedShelves(niche.h)}, {"shelfThickness", 8}};
        // The glass is named only when the catalog holds it; otherwise the call leaves the
        // material out.
        if (model::findMaterial(workspace->session.catalog, "glass_clear")) args["shelfMaterial"] = "glass_clear";
        connect(add, &QPushButton::clicked, this, [edit, args] { edit(args, nullptr, trq("Полки в нише")); });
        addRow(add);
    } else {
        // An empty text means the shelves fit. The gap is shown only then, and the problem takes
        // its place otherwise.
        const std::string problem = model::checkNicheShelves(niche);
        if (!problem.empty()) hintLine(QString::fromStdString(problem), "danger");
        else hintLine(trq1("Просвет между полками %1 мм", groupedNumberText(model::nicheShelfGap(niche))), "hint");
        hintLine(trq("Материал полок"), "muted");
        // The niche may store "none" for tiled shelves, but the picker knows that choice as an
        // empty id. The handler below maps it back, so both directions must change together.
        const std::string shelf = niche.shelfMaterial == "none" ? std::string() : niche.shelfMaterial;
        auto* picker = new MaterialPicker(workspace, QString::fromStdString(shelf), trq("Плитка"),
                                          {"glass", "stone", "wood", "metal"}, nullptr);
        connect(picker, &MaterialPicker::picked, this, [edit](const QString& id) {
            edit({{"shelfMaterial", id.isEmpty() ? std::string("none") : id.toStdString()}}, nullptr, trq("Материал полок"));
        });
        addRow(picker);
    }
    QCheckBox* reveals = checkBox(trq("Откосы и задник — плиткой стены, шов продолжается"), niche.tiledReveals);
    connect(reveals, &QCheckBox::toggled, this,
            [edit](bool on) { edit({{"tiledReveals", on}}, nullptr, trq("Отделка откосов")); });
    addRow(reveals);
    addRow(edgeJointRow(int(niche.edgeJoint), [edit](const QString& joint) {
        edit({{"edgeJoint", joint.toStdString()}}, nullptr, trq("Внешние углы"));
    }));
    nicheFitSection(room, niche);
}

// Two separate actions: fitting needs only the ids, while the row also takes the two fields. Those
// fields have no committed handler here; they are read when the button is clicked.
void Inspector::nicheFitSection(const model::Room& room, const model::Niche& niche)
{
    beginSection(trq("Подгонка"));
    const nlohmann::json base = {{"room", room.id}, {"niche", niche.id}};
    auto* fit = new QPushButton(trq("Подогнать под швы"));
    fit->setToolTip(trq("Сдвинуть и подогнать размеры, чтобы края ниши пришлись на швы раскладки стены"));
    connect(fit, &QPushButton::clicked, this, [this, base] { run({"niche.fitSeams", base}, nullptr, trq("Ниша по швам")); });
    addRow(fit);
    ValueField* count = valueField(trq("Ниш в ряду"), ValueField::Count, trq("шт"), QStringLiteral("3"),
                                   QStringLiteral("count"), {});
    // The proposal is the width plus 150, rounded up to the next 50: a width of 600 gives 750, and
    // 610 gives 760 and so 800.
    ValueField* step = valueField(trq("Шаг"), ValueField::Length, trq("мм"),
                                  QString::fromStdString(integerText(std::llround(detail::proposedRowStep(niche.w)))),
                                  QStringLiteral("step"), {});
    addRow(pairRow(count, step));
    auto* row = new QPushButton(trq("Сделать ряд ниш"));
    connect(row, &QPushButton::clicked, this, [this, base, count, step] {
        // Both fields are checked before any call, the count first. The first refusal is shown on
        // its own field and ends the click, so no row is made from half-valid input.
        const TypedNumber n = readTypedCount(count->text());
        if (!n.value) return count->setError(n.refusal);
        const std::string typedStep = step->text().trimmed().toStdString();
        // The step may be typed as an expression and is evaluated in millimetres. The call gets
        // the resulting number, unlike the thickness above, which goes out as text.
        const ExprResult length = evalLength(typedStep, LengthUnit::mm);
        if (!length.ok) return step->setError(QString::fromStdString(typedRefusal(typedStep, length)));
        nlohmann::json args = base;
        args["count"] = countArg(count->text());
        args["step"] = length.value;
        run({"niche.row", args}, count, trq("Ряд ниш"));
    });
    addRow(row);
}

}  // namespace qor::ui
