// The page of one light of a room: its summary, what it gives off (preset, flux, colour, beam,
// dimmer, strip execution, switch and IES profile), where it sits and what it is fitted on, and its
// removal.
#include <QFileInfo>
#include <QPushButton>

#include "cmd/api/script.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/lighting.h"
#include "model/room.h"
#include "room/light_fixtures.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// A plain-number field of the light: its commit sends the typed value divided by the scale.
ValueField* numberRow(Inspector& panel, const model::Room& room, const model::Light& light, const QString& label,
                      const QString& unit, double value, int decimals, const char* key, double scale)
{
    // The value must already be in displayed units, that is, multiplied by the scale; just the way
    // back is handled here. A dimmer of 0.75 is passed in as 75 with scale 100, and a typed 80 is
    // sent as 0.8.
    ValueField* field = panel.valueField(label, ValueField::Decimal, unit, numberText(value, decimals),
                                         QString::fromLatin1(key), {});
    // The panel is the context object of the connection, so the handler goes away with it and the
    // captured reference cannot outlive it. Ids and key are copied, as room and light are valid
    // just while the page is being built.
    QObject::connect(field, &ValueField::committed, &panel,
                     [&panel, field, roomId = room.id, lightId = light.id, key = std::string(key), scale](const QString& t) {
                         const std::optional<double> v = detail::parseNumber(t);
                         // Text that is not a number marks the field and sends nothing, so the
                         // light keeps its value.
                         if (!v) {
                             field->setError(trq("Введите число"));
                             return;
                         }
                         panel.runLightSet(roomId, lightId, key, *v / scale, field);
                     });
    return field;
}

bool isStrip(const model::Light& light) { return light.kind == model::LightKind::Strip; }

}  // namespace

void Inspector::pageLight(const model::Room& room, const model::Light& light)
{
    const QString kindLabel = QString::fromStdString(model::lightKindLabel(light.kind));
    // A light without a name is titled by its kind.
    header(QString::fromStdString(room.name), light.name.empty() ? kindLabel : QString::fromStdString(light.name),
           detail::lightSummary(light));
    lightParamsSection(room, light);
    lightPositionSection(room, light);
    lightHostHint(room, light);
    hintLine(trq("Свет считается в люменах и кельвинах, как на коробке. Результат — во вкладке 3D и в «Фото»."), "hint");
    deleteButton(trq("Удалить светильник"), [this, roomId = room.id, lightId = light.id] {
        run(cmd::api::Call{"light.remove", {{"room", roomId}, {"light", lightId}}}, nullptr, {});
    });
}

// Names what the light moves with: the object it is fitted on or, failing that, its wall. A light
// with neither gets no hint.
void Inspector::lightHostHint(const model::Room& room, const model::Light& light)
{
    // An empty hostObject is ruled out inside the loop, so it cannot match an object whose id is
    // empty as well. An id that is no longer in the room leaves the pointer null, and the light is
    // then treated as sitting on no object.
    const model::Object* host = nullptr;
    for (const model::Object& o : room.objects)
        if (!light.hostObject.empty() && o.id == light.hostObject) host = &o;
    // A light on no object goes with the wall it was put on, as an object at a wall does.
    if (!host) {
        if (light.wall >= 0 && model::fitsOnWall(light)) wallsLinkHint(room, {light.wall});
        return;
    }
    // The asset may be absent from the catalogue; the hint then shows the object's id instead of a
    // name.
    const model::Asset* asset = workspace->session.catalog.findAsset(host->asset);
    const QString name = QString::fromStdString(asset ? asset->name : host->id);
    hintLine(trq1("На изделии «%1» — едет вместе с ним, если изделие сдвинуть.", name), "hint");
}

// The shared way to change one property: the call holds the two ids and a single key. Number
// fields pass themselves as the last argument, while buttons and lists pass null because they have
// no field.
void Inspector::runLightSet(const std::string& roomId, const std::string& lightId, const std::string& key,
                            const nlohmann::json& value, ValueField* field)
{
    nlohmann::json args{{"room", roomId}, {"light", lightId}};
    args[key] = value;
    run(cmd::api::Call{"light.set", std::move(args)}, field, {});
}

void Inspector::lightParamsSection(const model::Room& room, const model::Light& light)
{
    // Copied into the handlers below, and therefore holds the ids by value rather than the room
    // and the light.
    auto set = [this, roomId = room.id, lightId = light.id](const char* key, const nlohmann::json& value) {
        runLightSet(roomId, lightId, key, value, nullptr);
    };
    // The two comparisons must agree, so strips are offered strip presets and other lights the
    // presets of any kind but strip. A pendant can thus take the preset of a sconce. The first
    // entry has an empty id and stands for the light's own values.
    std::vector<Choice> presets{{QString(), trq("Свои параметры")}};
    for (const model::LightPreset& p : model::lightPresets())
        if ((p.light.kind == model::LightKind::Strip) == isStrip(light))
            presets.emplace_back(QString::fromStdString(p.id), QString::fromStdString(p.label));
    // The list is built with the empty id as its current one, whatever the light's values are, and
    // picking that entry sends nothing.
    addRow(comboRow(trq("Пресет"), presets, QString(), [set](const QString& id) {
        if (!id.isEmpty()) set("preset", id.toStdString());
    }));

    beginSection(trq("Свет"));
    // Both cases edit the same lumens property; for a strip the number is the flux of one metre,
    // so label and unit have to differ.
    ValueField* flux = isStrip(light)
                           ? numberRow(*this, room, light, trq("Поток на метр"), trq("лм/м"), light.lumens, 0, "lumens", 1)
                           : numberRow(*this, room, light, trq("Световой поток"), trq("лм"), light.lumens, 0, "lumens", 1);
    ValueField* kelvin = numberRow(*this, room, light, trq("Температура"), QStringLiteral("K"), light.kelvin, 0, "kelvin", 1);
    addRow(pairRow(flux, kelvin));
    // The list works with two text ids, but the property is a boolean: "profile" is sent as true
    // and "thin" as false.
    if (isStrip(light))
        addRow(comboRow(trq("Исполнение"),
                        {{QStringLiteral("profile"), trq("В алюминиевом профиле")}, {QStringLiteral("thin"), trq("Тонкая лента")}},
                        light.profile ? QStringLiteral("profile") : QStringLiteral("thin"),
                        [set](const QString& v) { set("profile", v == u"profile"); }));
    // The dimmer is stored as a fraction and shown in percent, so 0.6 appears as 60 and the scale
    // of 100 turns it back. It is a function because the field is placed differently in the two
    // branches below, and just one of them runs.
    auto dimmer = [&] { return numberRow(*this, room, light, trq("Диммер"), QStringLiteral("%"), light.dimmer * 100, 0, "dimmer", 100); };
    // For strips, pendants and sconces the beam angle is left out and the dimmer takes the row
    // alone.
    const bool noBeam = isStrip(light) || light.kind == model::LightKind::Pendant || light.kind == model::LightKind::Sconce;
    if (noBeam) addRow(dimmer());
    else {
        ValueField* beam = numberRow(*this, room, light, trq("Угол луча"), QStringLiteral("°"), light.beam, 0, "beam", 1);
        addRow(pairRow(beam, dimmer()));
    }

    auto* onOff = new QPushButton(light.on ? trq("Выключить") : trq("Включить"));
    // Sends the opposite of the state the page was built with, as an explicit value rather than a
    // toggle, so it matches the label on the button.
    connect(onOff, &QPushButton::clicked, this, [set, on = light.on] { set("on", !on); });
    // Just the file name fits on the button: "lamps/spot.ies" is shown as "spot.ies".
    const QString iesName = QFileInfo(QString::fromStdString(light.ies)).fileName();
    auto* ies = new QPushButton(light.ies.empty() ? trq("IES-профиль…") : QStringLiteral("IES: ") + iesName);
    ies->setToolTip(trq("Фотометрия производителя (файл .ies, LM-63): форма луча как у настоящего светильника"));
    // One button with two roles, fixed when the page is built. With a profile set, a click sends
    // an empty path and opens no dialog, so replacing a profile takes two clicks; without one it
    // asks for a file, and cancelling changes nothing.
    connect(ies, &QPushButton::clicked, this, [this, set, had = !light.ies.empty()] {
        if (had) {
            set("ies", "");
            return;
        }
        const QStringList path = chooseOpenFile(trq("IES-профиль светильника"), QString(), QStringLiteral("IES (*.ies *.IES)"), false);
        if (!path.isEmpty() && !path.front().isEmpty()) set("ies", path.front().toStdString());
    });
    addRow(pairRow(onOff, ies));
}

}  // namespace qor::ui
