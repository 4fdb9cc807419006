// The rows of the light placing tool: the presets the next click places, the options of a new LED
// strip, two one-click strips round the current room, and the project's lighting below them.
#include <utility>

#include <QPushButton>

#include "cmd/api/script.h"
#include "cmd/api/tool.h"
#include "desktop/session/session.h"
#include "room/light_fixtures.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Builds the light tool's page from the workspace's tool settings and the current room. A click on
// a preset or a change of the strip mounting is written to toolSettings and followed by rebuild(),
// so the check mark and the strip options follow the new choice. The two perimeter buttons bypass
// those settings: through addPerimeterStrip they get their arguments from perimeterStripArgs and
// make one light.add call.
void Inspector::pageLightTool()
{
    hintLine(trq("Выберите светильник и щёлкните на плане. Бра и подсветка зеркала встают на стену (над зеркалом — по "
                 "его середине). Ленту рисуйте щелчками по точкам: две точки — прямая полоса; закончить — двойной "
                 "щелчок, правая кнопка или Enter."),
             "hint");
    beginSection(trq("Пресеты"));
    const QString chosen = workspace->toolSettings.lightPreset;
    for (const model::LightPreset& preset : model::lightPresets()) {
        const QString id = QString::fromStdString(preset.id);
        const QString label = QString::fromStdString(preset.label);
        // A strip's lumens count per metre and any other kind's per fixture, so the unit follows
        // the preset's kind.
        const QString unit = preset.light.kind == model::LightKind::Strip ? trq(" лм/м") : trq(" лм");
        const QString mark = id == chosen ? QStringLiteral("✓ ") : QString();
        ClickCard* row = clickRow(QStringLiteral("bulb"), label, mark + numberText(preset.light.lumens, 0) + unit,
                                  [this, id, label] {
                                      // id and label are copies, because the loop's locals are
                                      // gone by the time of a click. The rebuild is what moves the
                                      // check mark and the selected state, as both are worked out
                                      // only while the rows are built.
                                      workspace->toolSettings.lightPreset = id;
                                      rebuild();
                                      Q_EMIT workspace->message(trq1("Светильник: %1", label), 0);
                                  });
        if (id == chosen) row->setProperty("selected", true);
        addRow(row);
    }
    // Null when the settings name no known preset; the page then shows no strip options.
    const model::LightPreset* current = model::findLightPreset(chosen.toStdString());
    if (current && current->light.kind == model::LightKind::Strip) stripToolOptions();

    if (const model::Room* room = workspace->room()) {
        beginSection(trq("Быстро"));
        // The room is looked up again at the click: the project may have changed since the page was built.
        auto strip = [this, roomId = room->id](bool profile) {
            // A room deleted since then is not found and the click does nothing. std::as_const
            // picks the const lookup, so the change itself goes only through run.
            if (const model::Room* r = std::as_const(workspace->session.project).findRoom(roomId)) addPerimeterStrip(*r, profile);
        };
        auto* thin = new QPushButton(trq("Тонкая лента под потолком"));
        thin->setToolTip(trq("Тонкая лента 4000K по периметру в стыке потолка и стен, светит вниз по стенам"));
        connect(thin, &QPushButton::clicked, this, [strip] { strip(false); });
        auto* profiled = new QPushButton(trq("Лента в профиле"));
        profiled->setToolTip(trq("Лента 4000K в алюминиевом профиле по периметру в стыке потолка и стен, светит вниз по стенам"));
        connect(profiled, &QPushButton::clicked, this, [strip] { strip(true); });
        addRow(pairRow(thin, profiled));
    }
    sceneLighting();
}

void Inspector::stripToolOptions()
{
    ToolSettings& settings = workspace->toolSettings;
    addRow(comboRow(trq("Крепление ленты"),
                    {{QStringLiteral("ceiling"), trq("Под потолком")},
                     {QStringLiteral("wall"), trq("Вертикально на стене")},
                     {QStringLiteral("floor"), trq("На полу")}},
                    settings.stripMount, [this](const QString& mount) {
                        workspace->toolSettings.stripMount = mount;
                        // The length row exists only for the "wall" mounting, so a new mounting
                        // needs the page built again.
                        rebuild();
                    }));
    if (settings.stripMount != u"wall") return;
    // The tool places a strip of at least 100 mm; the longest is the one the light takes.
    cmd::api::Param strip = toolParam("light.add", "length");
    // strip is a local copy, so the tool's own declaration keeps its bounds. Both members matter:
    // with an exclusive minimum, 100 itself would be refused.
    strip.minimum = 100.0;
    strip.exclusiveMinimum = false;
    addRow(boundedToolField(this, trq("Длина ленты"), settings.stripLength, QStringLiteral("length"), strip));
}

void Inspector::addPerimeterStrip(const model::Room& room, bool profile)
{
    // The arguments hold their own copies of the room id and the contour points, so room is not
    // read again once run starts changing the project.
    const nlohmann::json args = detail::perimeterStripArgs(room, workspace->session.catalog, profile);
    run(cmd::api::Call{"light.add", args}, nullptr, trq("Лента по периметру"));
}

}  // namespace qor::ui
