// The niche tool's section "Полки и отделка": shelves with their material and thickness, the finish
// of the reveals and back, fitting to the seams and a row of niches. The rows write the niche part
// of the workspace's tool settings; the two count choices rebuild the page, since they show or hide
// rows.
#include "base/number_format.h"
#include "cmd/api/tool.h"
#include "desktop/session/session.h"
#include "model/library_material.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QString countText(int n) { return QString::fromStdString(integerText(n)); }

std::vector<Inspector::Choice> countChoices(int from, const QString& firstText, const char* otherText)
{
    std::vector<Inspector::Choice> choices{{countText(from), firstText}};
    for (int n = from + 1; n <= 6; ++n) choices.emplace_back(countText(n), otherText ? trq1(otherText, countText(n)) : countText(n));
    return choices;
}

std::vector<Inspector::Choice> shelfMaterialChoices(const model::Catalog& catalog)
{
    std::vector<Inspector::Choice> choices{{QStringLiteral("none"), trq("Плитка стены")}};
    for (const auto& [id, material] : catalog.materials)
        if (material.category == "glass" || material.category == "stone" || material.category == "wood")
            choices.emplace_back(QString::fromStdString(id), QString::fromStdString(material.name));
    return choices;
}

}  // namespace

void Inspector::nicheToolSection()
{
    ToolSettings& s = workspace->toolSettings;
    beginSection(trq("Полки и отделка"));
    addRow(comboRow(trq("Полок"), countChoices(0, trq("Без полок"), nullptr), countText(s.nicheShelves),
                    [this, &s](const QString& v) {
                        s.nicheShelves = v.toInt();
                        rebuild();
                    }));
    if (s.nicheShelves >= 1) {
        // The material the shelves are made of, which is the set one only while the library holds it.
        const model::Catalog& catalog = workspace->session.catalog;
        addRow(comboRow(trq("Материал полок"), shelfMaterialChoices(catalog), shelfMaterialInForce(s, catalog),
                        [&s](const QString& v) { s.shelfMaterial = v; }));
        addRow(boundedToolField(this, trq("Толщина полки"), s.shelfThickness, QStringLiteral("shelfThickness"),
                                toolParam("niche.add", "shelfThickness")));
    }
    addRow(comboRow(trq("Откосы и задник"),
                    {{QStringLiteral("tile"), trq("Плиткой стены, шов непрерывный")}, {QStringLiteral("plain"), trq("Без плитки")}},
                    s.nicheTiledReveals ? QStringLiteral("tile") : QStringLiteral("plain"),
                    [&s](const QString& v) { s.nicheTiledReveals = v == u"tile"; }));
    addRow(comboRow(trq("Подогнать под швы"),
                    {{QStringLiteral("no"), trq("Нет")}, {QStringLiteral("yes"), trq("Да, края по швам раскладки")}},
                    s.nicheFitSeams ? QStringLiteral("yes") : QStringLiteral("no"),
                    [&s](const QString& v) { s.nicheFitSeams = v == u"yes"; }));
    addRow(comboRow(trq("Ряд ниш"), countChoices(1, trq("Одна ниша"), "Ряд из %1"), countText(s.nicheRowCount),
                    [this, &s](const QString& v) {
                        s.nicheRowCount = v.toInt();
                        rebuild();
                    }));
    if (s.nicheRowCount > 1) {
        ValueField* step = valueField(trq("Шаг ряда"), ValueField::Length, trq("мм"),
                                      s.nicheRowStep > 0 ? numberText(s.nicheRowStep, 1) : QString(),
                                      QStringLiteral("rowStep"), {});
        step->editor()->setPlaceholderText(trq("ширина + 150"));
        step->takesEmpty = true;
        // Empty or 0 is the automatic step; any other step is held to what a row of niches takes.
        connect(step, &ValueField::committed, this,
                [&s, step, bounded = boundedToolParam(toolParam("niche.row", "step"))](const QString& text) {
                    const std::optional<double> typed = parseLength(text.trimmed());
                    const bool automatic = text.trimmed().isEmpty() || (typed && *typed == 0.0);
                    if (QString why = automatic ? QString() : toolLengthRefusal(bounded, text); !why.isEmpty())
                        return step->setError(why);
                    s.nicheRowStep = detail::tenth(typed.value_or(0.0));
                    step->setValue(s.nicheRowStep > 0 ? numberText(s.nicheRowStep, 1) : QString());
                });
        addRow(step);
    }
}

}  // namespace qor::ui
