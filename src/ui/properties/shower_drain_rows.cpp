// The drain rows of a shower zone: the slope to the drain, the grate, the place of a point drain or
// the axis of a linear one measured from the zone's left and bottom edges on the plan, and the
// drain's cover with its metal.
#include <cmath>

#include <QCheckBox>

#include "base/expression.h"
#include "base/number_format.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "surface/slope_schemes.h"
#include "ui/catalog/material_picker.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Rounds both coordinates to a tenth, which drops the long tails left by sines and divisions:
// 812.3456 becomes 812.3.
nlohmann::json roundedPoint(geom::Vec2 p) { return {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10}; }

}  // namespace

// Builds the slope and grate rows, then splits by the kind of drain. A point drain gets two
// offsets from the zone's box here; a linear one is handed to showerLinearRows.
void Inspector::showerDrainRows(const model::Room& room, const model::ShowerZone& zone)
{
    ValueField* slope = valueField(trq("Уклон к трапу"), ValueField::Decimal, QStringLiteral("%"), numberText(zone.slopePct, 1),
                                   QStringLiteral("slope"), {});
    // Room and zone are copied, since the field outlives this call and the references may not. A
    // text that gives no number sends nothing.
    connect(slope, &ValueField::committed, this, [this, room, zone, slope](const QString& text) {
        if (const std::optional<double> value = plainNumberOf(text)) setShowerZone(room, zone, {{"slope", *value}}, slope);
    });
    // The two kinds keep their size in different members, width for a linear drain and grate for a
    // point one, and the edit goes out under a different name for each.
    const bool linear = zone.drain.kind == model::DrainKind::Linear;
    ValueField* grate = linear ? showerLengthField(room, zone, trq("Ширина решётки"), mmValue(zone.drain.width), "grateWidth")
                               : showerLengthField(room, zone, trq("Решётка"), mmValue(zone.drain.grate), "grateSize");
    addRow(pairRow(slope, grate));
    if (linear) return showerLinearRows(room, zone);
    // Offsets from the box corner kept from this build; the other coordinate stays the drain's own.
    const geom::Box box = geom::bounds(zone.polygon);
    // Without a polygon there is no edge to measure from, so the offset fields stay blank instead
    // of showing a number with no meaning.
    const bool sized = !zone.polygon.empty();
    // Makes the field for one axis. With the box starting at x = 1000 and the drain at 1450 it
    // shows 450; typing 500 sends x = 1500 with y unchanged.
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

// Edits a linear drain as length, rotation and centre, though the zone stores two end points. Each
// field computes both ends anew, and they are sent together in one call.
void Inspector::showerLinearRows(const model::Room& room, const model::ShowerZone& zone)
{
    const geom::Vec2 a = zone.drain.a, b = zone.drain.b;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Ends that coincide have no direction, and the division below would be by zero or nearly so.
    // The rows of this method are then left out altogether.
    if (length < 1e-6) return;
    // u is the unit direction from a to b and c is the middle of the drain; the length and
    // rotation fields both keep c in place.
    const geom::Vec2 u{(b.x - a.x) / length, (b.y - a.y) / length};
    const geom::Vec2 c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const geom::Box box = geom::bounds(zone.polygon);
    // Each field turns its value into new ends from the axis kept at this build.
    auto axisField = [this, room, zone](const QString& label, int kind, const QString& unit, const QString& text,
                                        const char* name, std::function<std::optional<std::pair<geom::Vec2, geom::Vec2>>(double)> ends) {
        // Shared by all four fields: it reads the typed value, asks ends for the new end points
        // and sends them rounded. The ends function is copied into the handler, so whatever it
        // captures must be held by value.
        ValueField* field = valueField(label, kind, unit, text, QString::fromLatin1(name), {});
        connect(field, &ValueField::committed, this, [this, room, zone, field, kind, ends](const QString& typed) {
            std::optional<double> v = parseLength(typed);
            // A length keeps the result of parseLength. For any other kind that result is replaced
            // by evalNumber's, so an angle is not read as a length.
            if (kind != ValueField::Length) {
                const ExprResult r = evalNumber(typed.toStdString());
                v = r.ok ? std::optional<double>(r.value) : std::nullopt;
            }
            if (!v) return;
            // An empty result means the value gives no valid drain, and nothing is sent.
            if (const auto e = ends(*v))
                setShowerZone(room, zone, {{"drainA", roundedPoint(e->first)}, {"drainB", roundedPoint(e->second)}}, field);
        });
        return field;
    };
    using Ends = std::optional<std::pair<geom::Vec2, geom::Vec2>>;
    // Places the ends at equal distances on both sides of the centre. With c = (500, 300),
    // direction (1, 0) and half = 400 they are (100, 300) and (900, 300).
    auto along = [c](geom::Vec2 dir, double half) {
        return Ends({{c.x - half * dir.x, c.y - half * dir.y}, {c.x + half * dir.x, c.y + half * dir.y}});
    };
    // A length of zero or less returns no ends, which would otherwise coincide or swap places. The
    // value is halved because along measures from the centre.
    addRow(pairRow(axisField(trq("Длина решётки"), ValueField::Length, trq("мм"), mmValue(length), "drainLength",
                             [along, u](double v) { return v > 0 ? along(u, v / 2) : Ends(); }),
                   axisField(trq("Поворот"), ValueField::Number, QStringLiteral("°"),
                             detail::drainRotationText(std::atan2(u.y, u.x) * 180 / M_PI), "drainAngle", [along, length](double v) {
                                 // The angle is turned from degrees into a direction and the
                                 // length is kept: 0 lays the drain along x, 90 along y.
                                 const double phi = v * M_PI / 180;
                                 return along({std::cos(phi), std::sin(phi)}, length / 2);
                             })));
    // Both ends move by the same amount, so length and rotation stay as they are.
    auto shifted = [a, b](double sx, double sy) { return Ends({{a.x + sx, a.y + sy}, {b.x + sx, b.y + sy}}); };
    // The field shows the centre's distance from the box edge, and the shift is the new place
    // minus the old. With the edge at 1000 and the centre at 1400 it shows 400; typing 450 gives
    // 1000 + 450 - 1400 = 50.
    addRow(pairRow(axisField(trq("Центр от левого края"), ValueField::Length, trq("мм"), mmValue(c.x - box.minX), "drainX",
                             [shifted, c, box](double v) { return shifted(box.minX + v - c.x, 0); }),
                   axisField(trq("Центр от нижнего края"), ValueField::Length, trq("мм"), mmValue(c.y - box.minY), "drainY",
                             [shifted, c, box](double v) { return shifted(0, box.minY + v - c.y); })));
    auto* envelope = new QCheckBox(trq("Скаты со всех сторон («конверт»)"));
    envelope->setToolTip(trq("Вода стекает к лотку отовсюду, и от торцов тоже; лоток остаётся на месте"));
    // Set before the signal is connected, so filling in the box does not send a call.
    envelope->setChecked(zone.drain.envelope);
    connect(envelope, &QCheckBox::toggled, this, [this, room = room.id, id = zone.id](bool on) {
        run(cmd::api::Call{"shower.setZone", {{"room", room}, {"zone", id}, {"envelope", on}}}, nullptr, trq("Скаты со всех сторон"));
    });
    addRow(envelope);
    // The list starts on the empty id instead of a side, as it is an action and not a stored
    // state. Choosing the empty id does nothing; any other id is the number of a side and is sent
    // as an integer.
    addRow(comboRow(QString(), detail::drainSideChoices(zone, model::showerZoneSideLabels(room, &workspace->session.catalog, zone)),
                    QString(), [this, room = room.id, id = zone.id](const QString& side) {
                        if (side.isEmpty()) return;
                        run(cmd::api::Call{"shower.setZone", {{"room", room}, {"zone", id}, {"drainSide", side.toInt()}}}, nullptr,
                            trq("Трап вдоль стороны"));
                    }));
}

// Offers the kind of cover and its metal. Both controls send their choice through one lambda that
// holds the room and zone ids by value.
void Inspector::showerDrainCover(const model::Room& room, const model::ShowerZone& zone)
{
    beginSection(trq("Крышка трапа"));
    auto* cover = new Segmented;
    const char* tips[] = {"Решётка с прорезями", "Сплошная металлическая крышка, вода уходит в щели по краям",
                          "Металлическая рамка, внутри — плитка зоны в её раскладке"};
    // k serves both as the enum value and as the index into tips, so the tips must stay in the
    // order of DrainCover, and a new kind needs its own tip and a higher bound.
    for (int k = 0; k <= 2; ++k) {
        const auto kind = static_cast<model::DrainCover>(k);
        cover->addSegment(QString::fromLatin1(model::drainCoverName(kind)), QString::fromStdString(model::drainCoverTitle(kind)),
                          trq(tips[k]));
    }
    cover->setCurrent(QString::fromLatin1(model::drainCoverName(zone.drain.cover)));
    // The key is a parameter, so a call changes either the cover or the metal and does not mention
    // the other. The lambda is copied into both handlers, because this local one ends with the
    // method.
    auto send = [this, room = room.id, id = zone.id](const char* key, const QString& value, const QString& label) {
        run(cmd::api::Call{"shower.setZone", {{"room", room}, {"zone", id}, {key, value.toStdString()}}}, nullptr, label);
    };
    connect(cover, &Segmented::changed, this, [send](const QString& id) { send("drainCover", id, trq("Крышка трапа")); });
    addRow(cover);
    // Tested against the zone as it was at this build, so the hint follows a change of cover when
    // the rows are built again.
    if (zone.drain.cover == model::DrainCover::Tile)
        hintLine(trq("Плитка вставки — та же, что в зоне, швы идут через трап. Рамка — металл ниже."), "hint");
    auto* metal = new MaterialPicker(workspace, QString::fromStdString(zone.drain.material), trq("Нерж. сталь"), {"metal"}, nullptr);
    connect(metal, &MaterialPicker::picked, this, [send](const QString& id) { send("drainMaterial", id, trq("Металл крышки трапа")); });
    addRow(metal);
}

}  // namespace qor::ui
