// The page of one shower zone: its size, slope scheme and drain, its heights above the clean floor,
// the checks that concern it and its delete button. Every edit is one "shower.setZone" call.
#include <QCheckBox>

#include "base/number_format.h"
#include "geom/polygon.h"
#include "surface/shower_geometry.h"
#include "surface/slope_schemes.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

// Adds the two ids that every edit of an existing zone needs, so callers supply only what changes.
// The arguments are taken by value and then moved into the call, which leaves the caller's object
// alone. Text fields pass themselves as target, while the combo and the checkbox pass nullptr.
void Inspector::setShowerZone(const model::Room& room, const model::ShowerZone& zone, nlohmann::json args,
                              ValueField* target)
{
    args["room"] = room.id;
    args["zone"] = zone.id;
    run(cmd::api::Call{"shower.setZone", std::move(args)}, target, QString());
}

// The one name serves both as the field's own name and as the argument key, so it has to match
// what "shower.setZone" expects. Committing 900 in the "width" field sends "width" with the text
// "900".
ValueField* Inspector::showerLengthField(const model::Room& room, const model::ShowerZone& zone, const QString& label,
                                         const QString& text, const char* name)
{
    ValueField* field = valueField(label, ValueField::Length, trq("мм"), text, QString::fromLatin1(name), {});
    // The handler stores the pointer to the name, not a copy of its characters. Callers must pass
    // a string literal or something else that lives as long as the field. The room and the zone
    // are copied, so their references may end earlier.
    connect(field, &ValueField::committed, this, [this, room, zone, field, name](const QString& text) {
        setShowerZone(room, zone, {{name, text.toStdString()}}, field);
    });
    return field;
}

void Inspector::pageShower(const model::Room& room, const model::ShowerZone& zone)
{
    header(QString::fromStdString(room.name),
           zone.name.empty() ? trq("Душевая зона") : QString::fromStdString(zone.name),
           trq1("%1 м²", numberText(geom::absArea(zone.polygon) / 1e6, 2)));
    // An empty outline has no box: its size fields stay empty.
    const geom::Box box = geom::bounds(zone.polygon);
    const bool sized = !zone.polygon.empty();
    beginSection(trq("Размер зоны"));
    wallsLinkHint(room, zone.walls);
    // Width and depth are the sides of the bounding box along the axes. An outline from x = 300 to
    // x = 1200 shows 900, and for an outline that is not a rectangle these are its overall
    // extents.
    addRow(pairRow(showerLengthField(room, zone, trq("Ширина"), sized ? mmValue(box.maxX - box.minX) : QString(), "width"),
                   showerLengthField(room, zone, trq("Глубина"), sized ? mmValue(box.maxY - box.minY) : QString(), "depth")));
    beginSection(trq("Схема уклона"));
    std::vector<Choice> schemes;
    // The schemes are listed by casting 0 to 5 to the enum, so this bound has to change together
    // with the enum's values.
    for (int s = 0; s <= 5; ++s) {
        const auto scheme = static_cast<model::SlopeScheme>(s);
        schemes.emplace_back(QString::fromLatin1(model::slopeSchemeName(scheme)),
                             QString::fromStdString(model::slopeSchemeTitle(scheme)));
    }
    // The combo shows the scheme that effectiveSlopeScheme gives for the zone, while picking an
    // entry writes the "scheme" argument itself.
    addRow(comboRow(QString(), schemes, QString::fromLatin1(model::slopeSchemeName(model::effectiveSlopeScheme(zone))),
                    [this, room, zone](const QString& scheme) { setShowerZone(room, zone, {{"scheme", scheme.toStdString()}}, nullptr); }));
    showerDrainRows(room, zone);
    showerDrainCover(room, zone);
    showerLevelRows(room, zone);
    // The messages live only inside this condition, and the section appears only when there are
    // some.
    if (const std::vector<std::string> messages = detail::showerZoneMessages(room, zone); !messages.empty()) {
        beginSection(trq("Проверки"));
        warningBanners(messages);
    }
    // Inside this handler the name room means the copied id string, not the room object.
    deleteButton(trq("Удалить душевую зону"), [this, room = room.id, id = zone.id] {
        run(cmd::api::Call{"shower.removeZone", {{"room", room}, {"zone", id}}}, nullptr, QString());
    });
}

void Inspector::showerLevelRows(const model::Room& room, const model::ShowerZone& zone)
{
    beginSection(trq("Высоты от чистого пола"));
    const model::ShowerGeometry geometry = model::showerGeometry(zone);
    const bool usable = geometry.error.empty();
    // Two stored values, podium and recess, are shown as one signed level, with negative inputs
    // counted as zero. A podium of 100 gives 100, and a recess of 30 without a podium gives -30.
    const double edge = std::max(zone.podium, 0.0) - std::max(zone.recess, 0.0);
    ValueField* edgeField = valueField(trq("Край зоны от пола"), ValueField::Length, trq("мм"), mmValue(edge),
                                       QStringLiteral("edgeLevel"), {});
    edgeField->setToolTip(trq("Плюс — подиум (поддон выше пола, борта плиткой), минус — заглубление ниже пола"));
    connect(edgeField, &ValueField::committed, this, [this, room, zone, edgeField](const QString& text) {
        // Text that does not parse as a length sends nothing. A valid level goes through
        // edgeLevelArgs, which turns the single number back into arguments for the zone.
        if (const std::optional<double> v = parseLength(text)) setShowerZone(room, zone, detail::edgeLevelArgs(*v), edgeField);
    });
    ValueField* drainField = valueField(trq("Верх трапа от пола"), ValueField::Length, trq("мм"),
                                        mmValue(usable ? geometry.drainTop : 0.0), QStringLiteral("drainLevel"), {});
    // When the geometry reports an error there is no drain level to show, so the field holds 0 and
    // is disabled.
    drainField->setEnabled(usable);
    connect(drainField, &ValueField::committed, this,
            [this, room, zone, drainField, edge, usable, drop = geometry.rise](const QString& text) {
                const std::optional<double> v = parseLength(text);
                // The drain level is not sent as such: it is converted to a slope from the edge
                // level, the current slope and the current drop. All of these were captured when
                // the page was built. An unreadable text or a level with no matching slope gives
                // an empty result, and no command is run.
                const std::optional<double> slope = usable && v ? detail::drainLevelSlope(edge, *v, zone.slopePct, drop) : std::nullopt;
                if (slope) setShowerZone(room, zone, {{"slope", *slope}}, drainField);
            });
    addRow(pairRow(edgeField, drainField));
    addRow(pairRow(showerLengthField(room, zone, trq("Бортик"), mmValue(zone.curb.height), "curbHeight"),
                   showerLengthField(room, zone, trq("Ширина бортика"), mmValue(zone.curb.width), "curbWidth")));
    // The tiling choice has a meaning only for a curb that exists, so a height of zero hides it.
    if (zone.curb.height > 0) {
        auto* tiled = new QCheckBox(trq("Бортик плиткой пола"));
        // The state is set before the signal is connected. In the other order, setting a checked
        // box here would emit toggled and send an edit while the page is still being built.
        tiled->setChecked(zone.curb.tiled);
        connect(tiled, &QCheckBox::toggled, this,
                [this, room, zone](bool on) { setShowerZone(room, zone, {{"curbTiled", on}}, nullptr); });
        addRow(tiled);
    }
    if (usable)
        hintLine(trq1("Перепад %1 мм · норма уклона 1–2 %. Край 0 — зона в уровень пола.",
                      QString::fromStdString(formatDecimal(geometry.rise, 0))),
                 "hint");
}

}  // namespace qor::ui
