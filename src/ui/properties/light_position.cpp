// Where a light sits and shines: its plan point, its height counted from the ceiling or the floor,
// the tilt, turn and size of a fitting, and the length and direction of an LED strip.
#include <algorithm>
#include <cmath>

#include "cmd/api/script.h"
#include "model/room.h"
#include "room/light_fixtures.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

using model::LightKind;

// Rounds for display only; the stored value keeps its fraction until a field is committed.
QString wholeText(double v) { return numberText(v, 0); }

}  // namespace

void Inspector::lightPositionSection(const model::Room& room, const model::Light& light)
{
    // The handlers run long after this call, when the references to the room and the light may be
    // gone, so they hold copies of the ids.
    const std::string roomId = room.id;
    const std::string lightId = light.id;
    // A field whose commit sends its text as typed, for the tool to evaluate.
    auto textField = [&](const QString& label, int kind, const QString& unit, double value, const char* key) {
        ValueField* f = valueField(label, kind, unit, wholeText(value), QString::fromLatin1(key), {});
        connect(f, &ValueField::committed, this, [this, f, roomId, lightId, key = std::string(key)](const QString& t) {
            runLightSet(roomId, lightId, key, t.toStdString(), f);
        });
        return f;
    };
    const bool strip = light.kind == LightKind::Strip;
    beginSection(trq("Положение"));

    // A strip that is not vertical lies along a path and has no single point to edit; its rows
    // come at the end.
    if (!strip || light.vertical) {
        // Both fields send "at"; a refusal goes under the field that sent it.
        auto axis = [&](const QString& label, double value, bool isX) {
            ValueField* f = valueField(label, ValueField::Length, trq("мм"), wholeText(value), QStringLiteral("at"), {});
            // The call needs the whole point, so the other coordinate is the one known at build
            // time: for a light at (1200, 800), typing 1500 in X sends [1500, 800].
            connect(f, &ValueField::committed, this, [this, f, roomId, lightId, x = light.x, y = light.y, isX](const QString& t) {
                const std::optional<double> v = detail::parseNumber(t);
                if (!v) return f->setError(trq("Введите число"));
                runLightSet(roomId, lightId, "at", nlohmann::json::array({isX ? *v : x, isX ? y : *v}), f);
            });
            return f;
        };
        // C++ leaves the order of evaluating arguments open, so a statement of its own makes sure
        // that X is created before Y.
        ValueField* xField = axis(QStringLiteral("X"), light.x, true);
        addRow(pairRow(xField, axis(QStringLiteral("Y"), light.y, false)));
    }

    const QString heightLabel = !light.fromCeiling                 ? trq("Высота от пола")
                                : light.kind == LightKind::Pendant ? trq("Подвес от потолка")
                                                                   : trq("Ниже потолка");
    QWidget* reference = comboRow(
        trq("Отсчёт высоты"), {{QStringLiteral("ceiling"), trq("От потолка")}, {QStringLiteral("floor"), trq("От пола")}},
        light.fromCeiling ? QStringLiteral("ceiling") : QStringLiteral("floor"),
        [this, roomId, lightId, from = light.fromCeiling, z = light.z, height = room.height](const QString& v) {
            // The height is turned over along with the reference so that the light stays in place:
            // in a room 2700 high, 200 below the ceiling becomes 2500 above the floor. Both go in
            // one call, and a result below zero is sent as 0.
            const bool fromCeiling = v == u"ceiling";
            // Without this check, picking the current reference again would turn the height over
            // while the reference stayed the same.
            if (fromCeiling == from) return;
            const nlohmann::json args{{"room", roomId}, {"light", lightId}, {"fromCeiling", fromCeiling},
                                      {"z", std::max(0.0, height - z)}};
            run(cmd::api::Call{"light.set", args}, nullptr, {});
        });
    ValueField* z = textField(heightLabel, ValueField::Length, trq("мм"), light.z, "z");
    addRow(pairRow(z, reference));

    if (!strip) {
        ValueField* tilt = textField(trq("Наклон луча"), ValueField::Number, QStringLiteral("°"), light.tilt, "tilt");
        addRow(pairRow(tilt, textField(trq("Поворот"), ValueField::Number, QStringLiteral("°"), light.rotation, "rotation")));
        // The same "size" key is a length for a mirror light and a diameter for the others.
        const QString sizeLabel = light.kind == LightKind::Mirror ? trq("Длина") : trq("Диаметр");
        addRow(textField(sizeLabel, ValueField::Length, trq("мм"), light.size, "size"));
        return;
    }
    // A vertical strip has a length of its own, set directly, and its rotation is shown as the
    // azimuth it shines to.
    if (light.vertical) {
        ValueField* length = textField(trq("Длина ленты"), ValueField::Length, trq("мм"), light.length, "length");
        addRow(pairRow(length, textField(trq("Светит по азимуту"), ValueField::Number, QStringLiteral("°"), light.rotation, "rotation")));
        return;
    }
    // The ids are the tilt in degrees as text. The current tilt is rounded to a whole number to
    // match them, so one such as 45 matches none of the three.
    const std::vector<Choice> aims{
        {QStringLiteral("0"), trq("Вниз")}, {QStringLiteral("180"), trq("Вверх (на потолок)")}, {QStringLiteral("90"), trq("Вбок, на стену")}};
    addRow(comboRow(trq("Куда светит"), aims, QString::number(std::llround(light.tilt)),
                    [this, roomId, lightId](const QString& v) { runLightSet(roomId, lightId, "tilt", v.toInt(), nullptr); }));
    const double length = model::stripLength(light);
    // A closed outline has no free end to pull, so its length is only shown, in metres: 3450 reads
    // as 3.45.
    if (light.closed) {
        hintLine(trq2("Длина %1 м · %2", numberText(length / 1000.0, 2), trq("замкнутый контур")), "hint");
        return;
    }
    ValueField* f = valueField(trq("Длина ленты"), ValueField::Length, trq("мм"), wholeText(length), QStringLiteral("path"), {});
    // The handler keeps its own copy of the light and resizes another copy, so the model changes
    // only through the call. extendStrip gets the difference: 3500 typed for a strip of 3000 adds
    // 500. If it returns false, the field shows the error and nothing is sent.
    connect(f, &ValueField::committed, this, [this, f, roomId, light, length](const QString& t) {
        const std::optional<double> v = detail::parseNumber(t);
        model::Light resized = light;
        if (!v || !model::extendStrip(resized, *v - length, false)) return f->setError(trq("Введите число"));
        // There is no length to store for such a strip, so the whole new path is sent as pairs of
        // coordinates.
        nlohmann::json path = nlohmann::json::array();
        for (const geom::Vec2& p : resized.path) path.push_back({p.x, p.y});
        runLightSet(roomId, light.id, "path", path, f);
    });
    addRow(f);
    hintLine(trq("Длину можно менять и мышью: тяните конец ленты на плане или в 3D."), "hint");
}

}  // namespace qor::ui
