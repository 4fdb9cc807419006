// The page of one opening in a room wall: where it sits on the wall, its size, its reveals, and the
// way to the wall's elevation below the sections.
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <string_view>

#include "base/number_format.h"
#include "desktop/present/grouped_number.h"
#include "model/room.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// Builds the form for a single room opening: the header and preview come first, then sections
// whose rows land in the layout rowLayout points to at that moment. Data comes back as text: a
// committed field passes its string and its own pointer to a handler, which packs them into a JSON
// call for run(). Position goes out as opening.move, while size, reveals and edge joint go out as
// opening.edit. The handlers fire long after the build has returned, so they hold copies of the
// ids, kind and style and never the room or opening references.
QString openingKindText(model::OpeningKind kind)
{
    switch (kind) {
    case model::OpeningKind::Door: return trq("Дверь");
    case model::OpeningKind::Window: return trq("Окно");
    case model::OpeningKind::Vent: return trq("Вентиляция");
    // A kind other than the three above reads as a hatch, so a new enum value needs its own case
    // to get its own title.
    default: return trq("Люк");
    }
}

}  // namespace

void Inspector::pageOpening(const model::Room& room, const model::Opening& opening)
{
    const bool door = opening.kind == model::OpeningKind::Door;
    header(QString::fromStdString(room.name) + trq1(" · стена %1", QString::fromStdString(integerText(room.wallNumber(opening.wall)))),
           opening.name.empty() ? openingKindText(opening.kind) : QString::fromStdString(opening.name),
           trq2("%1 × %2 мм", QString::fromStdString(desktop::groupedNumber(opening.w)),
                QString::fromStdString(desktop::groupedNumber(opening.h))));
    // Every edit targets the room and the opening of this build; "true"/"false" go as JSON booleans.
    auto edit = [this, room = room.id, id = opening.id](const char* name, const QString& text, ValueField* target,
                                                        const QString& label) {
        nlohmann::json args{{"room", room}, {"opening", id}};
        // A typed length such as "900" stays a JSON string; just the two exact words turn into
        // booleans, which lets the checkbox share this path with the fields.
        if (text == u"true" || text == u"false") args[name] = text == u"true";
        else args[name] = text.toStdString();
        run(cmd::api::Call{"opening.edit", args}, target, label);
    };
    // The field is connected after it is made because commit needs the field's own pointer, to
    // mark an error on it or to hand it to run().
    auto lengthField = [this](const QString& label, double value, const char* name, std::function<void(ValueField*, const QString&)> commit) {
        ValueField* field = valueField(label, ValueField::Length, trq("мм"), mmValue(value), QString::fromLatin1(name), {});
        connect(field, &ValueField::committed, this, [field, commit](const QString& text) { commit(field, text); });
        return field;
    };
    // Called with a key, this returns the commit handler for that key. The raw const char* may be
    // captured since the callers pass string literals, which live as long as the program.
    auto move = [this, room = room.id, id = opening.id](const char* name) {
        return [this, room, id, name](ValueField* field, const QString& text) {
            run(cmd::api::Call{"opening.move", {{"room", room}, {"opening", id}, {name, text.toStdString()}}}, field, QString());
        };
    };
    auto size = [edit, kind = opening.kind, style = opening.style](const char* name, const QString& label) {
        return [edit, name, label, kind, style](ValueField* field, const QString& text) {
            // The reveal depth comes through here too, but only width and height are checked
            // against the frame.
            const bool side = std::string_view(name) == "w" || std::string_view(name) == "h";
            // An empty reason means the side is accepted. With "w" a refusal is shown on the field
            // and no command is sent; with "revealDepth" the reason is empty from the start and
            // the text goes straight to edit.
            if (const QString why = side ? openingSideTypedRefusal(kind, style, text) : QString(); !why.isEmpty())
                return field->setError(why);
            edit(name, text, field, label);
        };
    };
    openingPreview(room, opening);
    beginSection(trq("Положение"));
    // Both captions show and edit the same y; for a door it is merely called a threshold.
    addRow(pairRow(lengthField(trq("От левого угла"), opening.x, "x", move("x")),
                   lengthField(door ? trq("Порог") : trq("Низ от пола"), opening.y, "y", move("y"))));
    beginSection(trq("Размер"));
    addRow(pairRow(lengthField(trq("Ширина"), opening.w, "w", size("w", trq("Ширина проёма"))),
                   lengthField(trq("Высота"), opening.h, "h", size("h", trq("Высота проёма")))));
    openingStyleSections(room, opening);
    if (door) doorSection(room, opening);
    beginSection(trq("Откосы"));
    addRow(lengthField(trq("Глубина откосов"), opening.revealDepth, "revealDepth", size("revealDepth", trq("Откосы проёма"))));
    auto* tiled = new QCheckBox(trq("Облицевать откосы плиткой стены"));
    tiled->setChecked(opening.tiledReveals);
    // Connected after setChecked, because setting the box to true emits toggled and would
    // otherwise send an edit while the page is still being built.
    connect(tiled, &QCheckBox::toggled, this, [edit](bool on) {
        edit("tiledReveals", on ? QStringLiteral("true") : QStringLiteral("false"), nullptr, trq("Облицовка откосов"));
    });
    addRow(tiled);
    addRow(edgeJointRow(int(opening.edgeJoint), [edit](const QString& joint) { edit("edgeJoint", joint, nullptr, trq("Внешние углы")); }));
    // The elevation button stands below the last section, on the page itself.
    rowLayout = pageLayout;
    pageLayout->addSpacing(8);
    addRow(elevationButton(opening.wall));
}

}  // namespace qor::ui
