// The page of one wall item (a cabinet, a socket, a switch or a water outlet): where it sits on its
// wall, its size, depth, name and line, the room's warnings about it, and its removal.
#include "base/expression.h"
#include "base/number_format.h"
#include "cmd/api/script.h"
#include "model/room.h"
#include "surface/wall_items.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/properties/salon_buttons.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Lays the page out top to bottom from the item as it is now. The rows' callbacks run long after
// this returns, when an edit may have replaced the room or the item, so they hold copies of the
// ids and never these references.
void Inspector::pageWallItem(const model::Room& room, const model::WallItem& item)
{
    // The rectangle is in wall coordinates: x from the left corner, y from the floor up to the
    // item's lower edge.
    const auto& [x, y, w, h] = item.rect;
    const bool cabinet = model::isCabinetWallItemKind(item.kind);
    header(trq2("%1 · стена %2", QString::fromStdString(room.name), QString::fromStdString(integerText(room.wallNumber(item.wall)))),
           QString::fromStdString(item.name),
           cabinet ? fillArgs(trq("%1×%2 мм, глубина %3"), {roundMm(w), roundMm(h), roundMm(item.depth)})
                   : trq1("отверстие Ø%1 мм в плитке", roundMm(model::wallItemHoleDiameter(item))));
    // Each change on this page ends here as one wallItem.edit call holding just the changed key
    // plus the two ids. The field goes along to run, and is null when the change comes from a
    // combo.
    auto edit = [this, roomId = room.id, itemId = item.id](nlohmann::json args, ValueField* field) {
        args["room"] = roomId;
        args["item"] = itemId;
        run(cmd::api::Call{"wallItem.edit", std::move(args)}, field, {});
    };
    // A field whose commit sends its text as typed, for the tool to evaluate.
    auto textField = [&](const QString& label, int kind, double value, const char* key) {
        // A Text field shows the item's name and ignores the value passed, hence the 0 given for
        // the name row. The commit handler is connected afterwards because it needs the pointer to
        // the finished field.
        ValueField* f = valueField(label, kind, kind == ValueField::Text ? QString() : trq("мм"),
                                   kind == ValueField::Text ? QString::fromStdString(item.name) : roundMm(value),
                                   QString::fromLatin1(key), {});
        connect(f, &ValueField::committed, this, [edit, f, key](const QString& t) { edit({{key, t.toStdString()}}, f); });
        return f;
    };
    // A field of a point item's centre: its commit sends the corner, the typed centre less the half size.
    auto axisField = [&](const QString& label, double corner, double half, const char* key) {
        ValueField* f = valueField(label, ValueField::Length, trq("мм"), roundMm(corner + half), QString::fromLatin1(key), {});
        // The expression is evaluated here, not by the tool, since the half size must come off a
        // number. With x = 1170 and w = 60 the field shows 1200; typing 1300 sends x = 1270.
        connect(f, &ValueField::committed, this, [this, edit, f, half, key](const QString& t) {
            const ExprResult r = evalLength(t.toStdString(), LengthUnit::mm);
            // Text that does not evaluate sends no call, so the item stays as it was and only the
            // message appears.
            if (r.ok) edit({{key, r.value - half}}, f);
            else Q_EMIT workspace->message(QString::fromStdString(typedRefusal(t.toStdString(), r)), 1);
        });
        return f;
    };

    if (item.kind == model::WallItemKind::Water)
        addRow(comboRow(trq("Линия"),
                        {{QStringLiteral("cold"), trq("ХВС")}, {QStringLiteral("hot"), trq("ГВС")}, {QStringLiteral("sewer"), trq("Канализация")}},
                        QString::fromLatin1(model::outletName(item.line)),
                        [edit](const QString& line) { edit({{"line", line.toStdString()}}, nullptr); }));
    beginSection(trq("Положение на стене"));
    // Created in its own statement because C++ does not fix the order in which arguments are
    // evaluated; the left field is thus made before the right one.
    ValueField* along = cabinet ? textField(trq("От левого угла"), ValueField::Length, x, "x")
                                : axisField(trq("Ось от угла"), x, w / 2, "x");
    addRow(pairRow(along, cabinet ? textField(trq("Низ от пола"), ValueField::Length, y, "y")
                                  : axisField(trq("Ось от пола"), y, h / 2, "y")));
    ValueField* width = textField(trq("Ширина"), ValueField::Length, w, "w");
    addRow(pairRow(width, textField(trq("Высота"), ValueField::Length, h, "h")));
    if (cabinet) {
        // Top is y + h: a cabinet at y = 0 with h = 850 gives 850.
        hintLine(item.kind == model::WallItemKind::WallCabinet ? trq1("Низ шкафа: %1 мм — верх фартука", roundMm(y))
                                                               : trq1("Верх (столешница): %1 мм — низ фартука", roundMm(y + h)),
                 "hint");
        addRow(textField(trq("Глубина"), ValueField::Length, item.depth, "depth"));
    } else {
        hintLine(trq1("Центр на высоте %1 мм. В плитке — отверстие коронкой, в смете — работа «отверстие».", roundMm(y + h / 2)),
                 "hint");
    }
    addRow(textField(trq("Название"), ValueField::Text, 0, "name"));
    warningBanners(detail::wallItemWarnings(room, item));
    // Once the item is gone, a pick still naming its id falls through pageForItem to the room's
    // page.
    deleteButton(trq("Удалить"), [this, roomId = room.id, itemId = item.id] {
        run(cmd::api::Call{"wallItem.remove", {{"room", roomId}, {"item", itemId}}}, nullptr, {});
    });
}

}  // namespace qor::ui
