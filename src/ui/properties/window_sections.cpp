// The sections of a window: its sashes (how many, how each opens and where its hinges are, and the
// tilt mode), its frame with the profile width, and the sill.
#include <QCheckBox>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "model/opening.h"
#include "model/room.h"
#include "room/opening_options.h"
#include "ui/kit/value_field.h"
#include "ui/properties/opening_style.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

void Inspector::windowSashSection(const model::Room& room, const model::Opening& opening)
{
    const model::OpeningOptions& style = opening.style;
    // The ids are captured by value, since the controls fire long after the references to the room
    // and the opening may have ended. The label is translated only when an edit is sent.
    const auto send = [this, roomId = room.id, id = opening.id](nlohmann::json edit, const char* label) {
        sendOpeningStyle(roomId, id, std::move(edit), trq(label));
    };
    beginSection(trq("Створки"));
    // Keeps both the selected segment and the loop within the three choices: a stored 0 shows one
    // sash, a stored 5 shows three.
    const int shown = std::clamp(style.sashes, 1, 3);
    // Capturing style copies the whole options object, so an edit is computed from the values this
    // page was built with.
    addRow(segmentRow({{"1", trq("Одна")}, {"2", trq("Две")}, {"3", trq("Три")}}, QString::number(shown), this,
                      [send, style](const QString& id) { send(detail::sashCountEdit(style, id.toInt()), "Створки окна"); }));
    bool tiltShown = false;
    for (int i = 0; i < shown; ++i) {
        const model::Sash& sash = style.sash[std::size_t(i)];
        // Only the sashes shown count; a tilting one stored beyond the current number does not
        // bring up the tilt box.
        tiltShown = tiltShown || sash.kind == model::SashKind::TiltTurn;
        QWidget* kind = comboRow(trq1("Створка %1", QString::fromStdString(integerText(i + 1))),
                                 {{"fixed", trq("Глухая")}, {"turn", trq("Поворотная")}, {"tiltTurn", trq("Поворотно-откидная")}},
                                 QString::fromLatin1(model::windowOpeningName(sash.kind)), [send, style, i](const QString& v) {
                                     // Each combo passes its own value and std::nullopt for the
                                     // other, so one edit carries either the opening kind or the
                                     // hinge side, never both.
                                     send(detail::sashEdit(style, i, model::windowOpeningFromName(v.toStdString()), std::nullopt),
                                          "Створка окна");
                                 });
        QWidget* hinges = comboRow(trq("Петли"), {{"left", trq("Слева")}, {"right", trq("Справа")}},
                                   sash.hingeRight ? QStringLiteral("right") : QStringLiteral("left"),
                                   [send, style, i](const QString& v) {
                                       send(detail::sashEdit(style, i, std::nullopt, v == u"right"), "Петли створки");
                                   });
        // A fixed sash has no use for hinges, but the field stays in place, disabled, and still
        // shows the stored side.
        hinges->setEnabled(sash.kind != model::SashKind::Fixed);
        addRow(pairRow(kind, hinges));
    }
    // The tilt mode is offered only when at least one visible sash can tilt.
    if (!tiltShown) return;
    auto* tilt = new QCheckBox(trq("Открывать откидыванием"));
    tilt->setChecked(style.tilt);
    // Connected after setChecked(), so that showing the stored state sends no edit. The angle goes
    // back to 0 in the same edit as the mode, so an angle set for one way of opening is not
    // carried over to the other.
    connect(tilt, &QCheckBox::toggled, this, [send](bool on) { send({{"tilt", on}, {"openAngle", 0}}, "Режим створки"); });
    addRow(tilt);
}

void Inspector::windowFrameSection(const model::Room& room, const model::Opening& opening)
{
    const model::OpeningOptions& style = opening.style;
    // Each control of this section changes a single key, so the edit is an object with one entry
    // and other options are not mentioned in it.
    const auto send = [this, roomId = room.id, id = opening.id](const char* key, nlohmann::json value, const char* label) {
        sendOpeningStyle(roomId, id, {{key, std::move(value)}}, trq(label));
    };
    const Theme::Palette& palette = Theme::instance().palette();
    beginSection(trq("Рама"));
    addRow(swatchRow(windowFrameSwatches(), style.frame, palette,
                     [send](const model::Finish& f) { send("frame", model::finishJson(f), "Рама окна"); }));
    // The field starts from the width that frameWidth() works out from the style and the opening's
    // width, not from the raw option, while an edit is sent under "frameW".
    addRow(styleNumberField(room, opening, trq("Профиль"), model::frameWidth(model::OpeningKind::Window, style, opening.w),
                            "frameW", trq("Профиль рамы")));
    beginSection(trq("Подоконник"));
    auto* sill = new QCheckBox(trq("Подоконник"));
    sill->setChecked(style.sill);
    connect(sill, &QCheckBox::toggled, this, [send](bool on) { send("sill", on, "Подоконник"); });
    addRow(sill);
    // Overhang, thickness and material are added only for a window that has a sill; without one
    // the section ends at its check box.
    if (!style.sill) return;
    addRow(pairRow(styleNumberField(room, opening, trq("Вылет"), style.sillOverhang, "sillOverhang", trq("Вылет подоконника")),
                   styleNumberField(room, opening, trq("Толщина"), style.sillThick, "sillThick", trq("Толщина подоконника"))));
    // The finish is sent as JSON under its own key, so the sill's material is changed apart from
    // the frame's.
    addRow(swatchRow(sillSwatches(), style.sillFinish, palette,
                     [send](const model::Finish& f) { send("sillFinish", model::finishJson(f), "Материал подоконника"); }));
}

}  // namespace qor::ui
