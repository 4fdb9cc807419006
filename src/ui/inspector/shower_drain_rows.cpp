// The drain rows of a shower zone: the slope to the drain, the grate and, for a point drain, its
// place measured from the zone's left and bottom edges on the plan.
#include "geom/polygon.h"
#include "model/room.h"
#include "ui/inspector/field_text.h"
#include "ui/inspector/inspector.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"

namespace qor::ui {

void Inspector::showerDrainRows(const model::Room& room, const model::ShowerZone& zone)
{
    ValueField* slope = valueField(trq("Уклон к трапу"), ValueField::Decimal, QStringLiteral("%"), numberText(zone.slopePct, 1),
                                   QStringLiteral("slope"), {});
    connect(slope, &ValueField::committed, this, [this, room, zone, slope](const QString& text) {
        bool ok = false;
        const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok) setShowerZone(room, zone, {{"slope", value}}, slope);
    });
    const bool linear = zone.drain.kind == model::DrainKind::Linear;
    ValueField* grate = linear ? showerLengthField(room, zone, trq("Ширина решётки"), mmValue(zone.drain.width), "grateWidth")
                               : showerLengthField(room, zone, trq("Решётка"), mmValue(zone.drain.grate), "grateSize");
    addRow(pairRow(slope, grate));
    if (linear) return;
    // Offsets from the box corner kept from this build; the other coordinate stays the drain's own.
    const geom::Box box = geom::bounds(zone.polygon);
    const bool sized = !zone.polygon.empty();
    auto offsetField = [this, room, zone, box, sized](const QString& label, const char* name, bool alongX) {
        const double offset = alongX ? zone.drain.at.x - box.minX : zone.drain.at.y - box.minY;
        ValueField* field = valueField(label, ValueField::Length, trq("мм"), sized ? mmValue(offset) : QString(),
                                       QString::fromLatin1(name), {});
        connect(field, &ValueField::committed, this, [this, room, zone, box, field, alongX](const QString& text) {
            const std::optional<double> v = parseLength(text);
            if (!v) return;
            const geom::Vec2 at = alongX ? geom::Vec2{box.minX + *v, zone.drain.at.y} : geom::Vec2{zone.drain.at.x, box.minY + *v};
            setShowerZone(room, zone, {{"drainAt", {at.x, at.y}}}, field);
        });
        return field;
    };
    addRow(pairRow(offsetField(trq("Трап от левого края"), "drainX", true), offsetField(trq("Трап от нижнего края"), "drainY", false)));
}

}  // namespace qor::ui
