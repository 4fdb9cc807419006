// The read-only "Результат" section of a laid face: whole, cut and narrow pieces, the narrowest cut,
// the cuts at the four edges and the tiled area, with a warning while narrow cuts remain.
#include "base/number_format.h"
#include "desktop/present/grouped_number.h"
#include "layout/cut_stats.h"
#include "surface/face_counts.h"
#include "surface/resolve_surface.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

// The counts come from the resolved surface, while the edge cuts and the narrowest cut are
// measured by cutStatsOf. Fields are collected first and laid out in pairs at the end, because
// some of them are conditional.
void Inspector::surfaceCutSummary(const model::ResolvedSurface& resolved)
{
    beginSection(trq("Результат"));
    const layout::LayoutResult& main = resolved.layout.main;
    // Without a main area the surface's whole outline with its holes is measured; otherwise the
    // first area is used.
    const geom::Shape area = resolved.layout.mainArea.empty()
                                 ? geom::Shape{resolved.surface.outline, resolved.surface.holes}
                                 : resolved.layout.mainArea.front();
    const layout::CutStats stats = layout::cutStatsOf(area, resolved.params, &main);
    const int narrow = model::narrowCutCount(resolved);
    const QString pieces = trq("шт"), mm = trq("мм");
    auto count = [](std::int64_t n) { return QString::fromStdString(integerText(n)); };
    auto grouped = [](double v) { return QString::fromStdString(desktop::groupedNumber(v)); };

    std::vector<ValueField*> rows;
    auto add = [&](const QString& label, const QString& text, const QString& unit, bool error) {
        ValueField* field = valueField(label, ValueField::Decimal, unit, text, QString(), {});
        field->setReadOnly(true);
        // The error carries no text of its own; the hint at the end of the section explains it.
        if (error) field->setError(QString());
        rows.push_back(field);
    };
    add(trq("Целых"), count(model::wholeCount(resolved)), pieces, false);
    add(trq("Подрезок"), count(model::cutCount(resolved)), pieces, false);
    add(trq1("Узких < %1 мм", grouped(main.minCut)), count(narrow), pieces, narrow > 0);
    // main.minCut is the limit and stats.minCut the measured value. With a limit of 50 and a
    // narrowest cut of 32 the field is marked, while a cut of exactly 50 is not.
    if (stats.cut > 0) add(trq("Самая узкая"), grouped(stats.minCut), mm, main.minCut > stats.minCut);
    if (stats.left + stats.right + stats.bottom + stats.top > 0) {
        const QString dot = QStringLiteral(" · ");
        add(trq("Края: слева · справа"), detail::cutSideText(stats.left) + dot + detail::cutSideText(stats.right), mm, false);
        add(trq("снизу · сверху"), detail::cutSideText(stats.bottom) + dot + detail::cutSideText(stats.top), mm, false);
    }
    // The area is in square millimetres, so 2 500 000 becomes 2.5 m².
    add(trq("Облицовка"), decimalQ(model::tiledArea(resolved) / 1e6, 2), trq("м²"), false);
    // An odd count leaves the last field without a partner. With cuts present and edge values to
    // show there are seven fields: three pairs, then the area with nullptr.
    for (std::size_t i = 0; i < rows.size(); i += 2) addRow(pairRow(rows[i], i + 1 < rows.size() ? rows[i + 1] : nullptr));
    if (!main.error.empty()) warningBanners({main.error});
    if (narrow > 0)
        hintLine(trq("Узкие подрезки (красным на виде) трудно резать и видно — нажмите «Подрезки» или сдвиньте раскладку."),
                 "warning");
}

}  // namespace qor::ui
