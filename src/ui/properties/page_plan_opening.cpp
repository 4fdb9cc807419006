// The page of a room opening that comes from a floor-plan wall: it edits the plan opening, so the
// rooms on both sides follow. Its position reads as seen from the selected room.
#include <QPushButton>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "model/floor_plan.h"
#include "model/room.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Shows one opening through two records: the room's gives the wall, the position x and the frame
// style, while the plan's gives the id, the sizes and the sill that are edited. Changes leave as
// planOpening.edit with one key per call, addressed by the plan id. Sizes pass a frame check
// first, and the position is converted from the room's view to the plan wall's own direction.
// Handlers work on values copied during the build, so they do not depend on the records still
// being there.
void Inspector::pagePlanOpening(const model::Room& room, const model::Opening& opening, const model::PlanOpening& plan)
{
    const bool door = plan.kind == model::OpeningKind::Door;
    header(QString::fromStdString(room.name) + trq1(" · стена %1", QString::fromStdString(integerText(room.wallNumber(opening.wall)))),
           door ? trq("Дверь") : trq("Окно"),
           trq2("%1 × %2 мм · стена плана", QString::fromStdString(desktop::groupedNumber(plan.w)),
                QString::fromStdString(desktop::groupedNumber(plan.h))));
    openingPreview(room, opening);
    // The value is JSON and not text because the position is sent as a computed number, while the
    // other fields send what the user typed.
    const auto edit = [this, id = plan.id](const char* key, nlohmann::json value, ValueField* field) {
        run(cmd::api::Call{"planOpening.edit", {{"opening", id}, {key, std::move(value)}}}, field, QString());
    };
    // For values sent without a check here: the sill height and the reveal depth. Width and height
    // use sizeField below.
    const auto field = [this, edit](const QString& caption, double value, const char* key) {
        ValueField* f = valueField(caption, ValueField::Length, trq("мм"), mmValue(value), QString::fromLatin1(key), {});
        connect(f, &ValueField::committed, this, [edit, f, key](const QString& text) { edit(key, text.toStdString(), f); });
        return f;
    };
    beginSection(trq("Положение"));
    // The room's x and the plan's along can run opposite ways, depending on the side the wall is
    // seen from. This factor carries a shift in one over to the other.
    const int sign = detail::planOpeningDirection(room, opening, plan, workspace->session.project.floorPlan.findWall(plan.wall));
    ValueField* position = valueField(trq("От левого угла"), ValueField::Length, trq("мм"), mmValue(opening.x), QStringLiteral("x"), {});
    position->setToolTip(trq("От левого угла стены при взгляде изнутри помещения — как на развёртке"));
    connect(position, &ValueField::committed, this,
            [edit, position, sign, x = opening.x, along = plan.along](const QString& text) {
                // Only the shift from the shown x is applied to along. With x 500 and along 2000,
                // typing 700 gives 2200 when sign is 1 and 1800 when it is -1. Both starting
                // values are captured in the same build and must stay a pair. Text that does not
                // parse as a length sends nothing.
                if (const std::optional<double> v = parseLength(text)) edit("along", (*v - x) * sign + along, position);
            });
    // The height above the floor is the same from either side, so plan.y is shown and sent without
    // conversion.
    addRow(pairRow(position, field(door ? trq("Порог") : trq("Низ от пола"), plan.y, "y")));
    hintLine(trq("Проём тянется мышью вдоль стены — на плане и на развёртке."), "hint");
    beginSection(trq("Размер"));
    // The frame binds first: a size of 0 or less is told the frame's limit.
    const auto sizeField = [this, edit, kind = opening.kind, style = opening.style](const QString& caption, double value,
                                                                                 const char* key) {
        ValueField* f = valueField(caption, ValueField::Length, trq("мм"), mmValue(value), QString::fromLatin1(key), {});
        connect(f, &ValueField::committed, this, [edit, f, key, kind, style](const QString& text) {
            // A non-empty reason stays on the field and the edit is not sent. The kind and style
            // are the ones the page was built with.
            if (const QString why = openingSideTypedRefusal(kind, style, text); !why.isEmpty()) return f->setError(why);
            edit(key, text.toStdString(), f);
        });
        return f;
    };
    addRow(pairRow(sizeField(trq("Ширина"), plan.w, "w"), sizeField(trq("Высота"), plan.h, "h")));
    // The kind is a choice from a list, so its edit passes no field, unlike the typed values.
    addRow(pairRow(field(trq("Глубина откосов"), plan.revealDepth, "revealDepth"),
                   comboRow(trq("{тип}Вид"),
                            {{QStringLiteral("door"), trq("Дверь")},
                             {QStringLiteral("window"), trq("Окно")},
                             {QStringLiteral("vent"), trq("Вентиляция")},
                             {QStringLiteral("hatch"), trq("Люк")}},
                            QString::fromLatin1(model::openingKindName(plan.kind)),
                            [edit](const QString& kind) { edit("kind", kind.toStdString(), nullptr); })));
    openingStyleSections(room, opening);
    if (door) doorSection(room, opening);
    rowLayout->addSpacing(8);
    addRow(elevationButton(opening.wall));
}

}  // namespace qor::ui
