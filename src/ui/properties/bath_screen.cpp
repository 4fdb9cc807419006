// The bath screen card of a bath's page (the screen switch, fitting it to the bath again and its
// faces) and the foot recess rows it shares with the screen's block page. Every change is one call
// of "bath.screen" naming the room and the bath.
#include <cmath>

#include <QCheckBox>
#include <QPushButton>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "model/room.h"
#include "surface/bath_screen.h"
#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Builds rows whose handlers send "bath.screen" calls through `run`, each made from a base object
// with the room and bath ids. `with` takes its arguments by value, so adding a key yields a new
// object and leaves the base captured by a handler unchanged. bathScreenCard adds the screen
// switch and, once a screen exists, hands over to bathScreenRecess for the recess rows before
// adding its own buttons.
nlohmann::json with(nlohmann::json args, const char* key, nlohmann::json value)
{
    args[key] = std::move(value);
    return args;
}

}  // namespace

void Inspector::bathScreenCard(const model::Room& room, const model::Object& bath, const model::Asset& asset)
{
    const model::Solid* screen = model::bathScreenOf(room, bath);
    beginSection(trq("Экран ванны"));
    // The refusal applies only while there is no screen: an existing one keeps its card, and so
    // its off switch, even where a new one could not be made.
    if (!screen && !model::canHaveBathScreen(room, bath, asset, model::BathScreenOptions{})) {
        hintLine(trq("Ванна не у стены — экран не нужен. Придвиньте её к стене, чтобы зашить экраном"), "hint");
        return;
    }
    const nlohmann::json base = {{"room", room.id}, {"object", bath.id}};
    auto* on = new QCheckBox(trq("Экран под ванной"));
    on->setToolTip(trq("Экран — грань под плитку, как стена: развёртка, листы плиточника и смета"));
    // The state is set before the signal is connected, otherwise filling in the box would itself
    // send a command.
    on->setChecked(screen != nullptr);
    connect(on, &QCheckBox::toggled, this, [this, base](bool state) {
        run({"bath.screen", with(base, "on", state)}, nullptr, state ? trq("Экран под ванну") : trq("Убрать экран ванны"));
    });
    addRow(on);
    // Everything below dereferences `screen`, so the card ends here without one.
    if (!screen) {
        hintLine(trq("Плитка экрана — как на стене за ванной, шов продолжается"), "hint");
        return;
    }
    bathScreenRecess(room, bath.id, *screen);
    auto* fit = new QPushButton(trq("Подогнать под ванну"));
    fit->setToolTip(trq("Ванну заменили или изменили габарит — экран встанет по её следу"));
    // The base goes out as it is, with neither "on" nor a recess key, so refitting states nothing
    // about those settings.
    connect(fit, &QPushButton::clicked, this, [this, base] { run({"bath.screen", base}, nullptr, trq("Экран ванны")); });
    auto* faces = new QPushButton(trq("Грани экрана"));
    connect(faces, &QPushButton::clicked, this,
            [this, pick = desktop::Selection{7, room.id, {}, screen->id, -1}] { workspace->select(pick); });
    addRow(pairRow(fit, faces));
}

// Finds the recess as the niche on the screen's face. Without one only the switch is shown, since
// the size fields and light controls need its values.
void Inspector::bathScreenRecess(const model::Room& room, const std::string& bathId, const model::Solid& screen)
{
    const model::Niche* recess = model::nicheOfSolidFace(room, screen);
    const nlohmann::json base = {{"room", room.id}, {"object", bathId}};
    auto* on = new QCheckBox(trq("Вырез для ног"));
    on->setToolTip(trq("Ниша внизу экрана: стоять у ванны удобнее; пол заходит в вырез"));
    on->setChecked(recess != nullptr);
    connect(on, &QCheckBox::toggled, this, [this, base](bool state) {
        run({"bath.screen", with(base, "recess", state)}, nullptr, state ? trq("Вырез для ног") : trq("Без выреза для ног"));
    });
    addRow(on);
    if (!recess) return;
    // This lambda may capture by reference because it runs only within this call. The inner
    // handler outlives it and therefore copies what it needs; `key` stays valid as a pointer
    // because both callers pass string literals.
    auto sizeField = [&](const QString& label, double value, const char* key) {
        ValueField* field = valueField(label, ValueField::Length, trq("мм"), QString::fromStdString(integerText(std::llround(value))),
                                       QString::fromLatin1(key), {});
        connect(field, &ValueField::committed, this, [this, base, field, key](const QString& text) {
            // Each commit sends one size together with "recess" set to true: typing 120 as the
            // height adds "recess": true and "recessHeight": "120" to the two ids. The text goes
            // out as typed, without being parsed here.
            run({"bath.screen", with(with(base, "recess", true), key, text.toStdString())}, field, QString());
        });
        return field;
    };
    addRow(pairRow(sizeField(trq("Высота"), recess->h, "recessHeight"), sizeField(trq("Глубина"), recess->depth, "recessDepth")));
    nicheLedControls(room, *recess);
}

}  // namespace qor::ui
