// The project's lighting as the 3D view and the photos use it: a ready scene, the lamps, the hour,
// day or night, north on the plan and the exposure, with where the sun stands.
#include "cmd/api/script.h"
#include "desktop/session/session.h"
#include "room/lighting_scenes.h"
#include "room/sun.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// One "scene.setLighting" call with the single key.
void runSceneLighting(Inspector& panel, const char* key, const nlohmann::json& value, ValueField* field)
{
    // The key is chosen at run time, and the inner braces make an object of that one pair: "lamps"
    // with true becomes {"lamps": true}. Settings that were not touched are left out of the call.
    panel.run(cmd::api::Call{"scene.setLighting", {{key, value}}}, field, trq("Освещение сцены"));
}

}  // namespace

// Fills the controls from the project's lighting as it stands now. Every change is sent at once as
// its own call through runSceneLighting, so there is no joint state to apply.
void Inspector::sceneLighting()
{
    // This reference serves the build alone. The handlers must not capture it; they work from the
    // value they are given.
    const model::SceneLighting& lighting = workspace->session.project.lighting;
    beginSection(trq("Освещение сцены"));

    // The entry with the empty id stands for settings that follow no preset. It is shown when the
    // project's preset is empty.
    std::vector<Choice> scenes{{QString(), trq("Свои настройки")}};
    for (const model::LightingScene& scene : model::lightingScenes())
        scenes.emplace_back(QString::fromStdString(scene.id), QString::fromStdString(scene.title));
    QWidget* preset = comboRow(trq("Пресет"), scenes, QString::fromStdString(lighting.preset), [this](const QString& id) {
        // Choosing the empty entry sends nothing, as it names no scene to apply.
        if (!id.isEmpty()) runSceneLighting(*this, "preset", id.toStdString(), nullptr);
    });
    // The ids "on" and "off" live in the combo alone; the call receives a boolean.
    QWidget* lamps = comboRow(trq("Светильники"), {{QStringLiteral("on"), trq("Включены")}, {QStringLiteral("off"), trq("Выключены")}},
                              lighting.lampsOn ? QStringLiteral("on") : QStringLiteral("off"),
                              [this](const QString& v) { runSceneLighting(*this, "lamps", v == u"on", nullptr); });
    addRow(pairRow(preset, lamps));

    // A text field rather than a number field, because the hour may be typed as 18:30.
    ValueField* hour = valueField(trq("Время суток"), ValueField::Text, trq("ч"), numberText(lighting.hour, 1),
                                  QStringLiteral("hour"), {});
    connect(hour, &ValueField::committed, this, [this, hour](const QString& t) {
        // The text is parsed here and sent as a number. If it cannot be read, the field shows the
        // error and the project is left as it was.
        const std::optional<double> h = detail::parseHour(t);
        if (h) runSceneLighting(*this, "hour", *h, hour);
        else hour->setError(trq("Время — от 0 до 24 ч (например, 18:30)"));
    });
    QWidget* sky = comboRow(trq("Небо"), {{QStringLiteral("day"), trq("День: солнце и небо")}, {QStringLiteral("night"), trq("Ночь")}},
                            lighting.sky ? QStringLiteral("day") : QStringLiteral("night"),
                            [this](const QString& v) { runSceneLighting(*this, "sky", v == u"day", nullptr); });
    addRow(pairRow(hour, sky));

    // The degrees are sent as typed text, unlike the hour and the exposure, which are parsed
    // before the call.
    ValueField* north = valueField(trq("Север на плане"), ValueField::Number, QStringLiteral("°"), numberText(lighting.north, 0),
                                   QStringLiteral("north"), {});
    connect(north, &ValueField::committed, this,
            [this, north](const QString& t) { runSceneLighting(*this, "north", t.toStdString(), north); });
    ValueField* exposure = valueField(trq("Экспозиция ±"), ValueField::Decimal, QStringLiteral("EV"),
                                      numberText(lighting.exposureComp, 1), QStringLiteral("exposureComp"), {});
    connect(exposure, &ValueField::committed, this, [this, exposure](const QString& t) {
        // The optional must be checked before it is read: a text that is not a number puts the
        // error under the field and makes no call.
        const std::optional<double> v = detail::parseNumber(t);
        if (v) runSceneLighting(*this, "exposureComp", *v, exposure);
        else exposure->setError(trq("Введите число, например +0,5"));
    });
    addRow(pairRow(north, exposure));

    // The position comes from the same lighting as the fields above. An elevation of exactly 0
    // counts as a sun below the horizon, so the text about lamps is shown.
    const model::SunPosition sun = model::sunDirection(lighting);
    hintLine(sun.elevation > 0 ? trq2("Солнце: высота %1°, азимут %2°. Дневной свет попадает только через окна.",
                                      numberText(sun.elevation, 0), numberText(sun.azimuth, 0))
                               : trq("Солнце за горизонтом — комнату освещают светильники и слабое окружение."),
             "hint");
}

}  // namespace qor::ui
