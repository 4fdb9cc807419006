// The sections of a product's page that place and size it: position, rotation and the five quick
// actions, the size with proportional resize and the card's size back, a ceiling track's mount and
// cable, and whether tiles are laid under it.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <nlohmann/json.hpp>

#include "base/expression.h"
#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// One setting for all products: the size section reads it when it is built and writes it when the
// box is toggled.
const char* const kProportionalKey = "objects/proportional";

QPushButton* iconButton(const QString& text, const QString& icon, const QString& tooltip)
{
    auto* button = new QPushButton(text);
    setIcon(button, icon);
    button->setToolTip(tooltip);
    return button;
}

}  // namespace

// The fields and the buttons share one helper for their calls. A field passes itself along with
// the call and a button passes null.
void Inspector::objectPositionSection(const model::Room& room, const model::Object& object, const model::Asset* asset)
{
    beginSection(trq("Положение"));
    // Holds the ids by value and is itself copied into each handler, so nothing there refers to
    // room or object after this function returns.
    auto run1 = [this, room = room.id, id = object.id](const std::string& tool, nlohmann::json args, ValueField* field) {
        run(detail::objectCall(room, id, tool, std::move(args)), field, QString());
    };
    // Captures by reference, which is fine as it is called just while the page is being built; the
    // handler it connects copies what it needs. key must point to a string literal, because that
    // handler keeps the bare pointer.
    auto field = [&](const QString& label, int kind, const QString& unit, const QString& text, const char* key) {
        ValueField* f = valueField(label, kind, unit, text, QString::fromLatin1(key), {});
        // The text goes out as typed, as a string under the field's key, and is not evaluated
        // here: "1200+50" in the X field sends {"x": "1200+50"}.
        connect(f, &ValueField::committed, this,
                [run1, f, key](const QString& t) { run1("object.transform", {{key, t.toStdString()}}, f); });
        return f;
    };
    addRow(pairRow(field(QStringLiteral("X"), ValueField::Length, trq("мм"), mmValue(object.pos[0]), "x"),
                   field(QStringLiteral("Y"), ValueField::Length, trq("мм"), mmValue(object.pos[1]), "y")));
    ValueField* turn = field(trq("Поворот"), ValueField::Number, QStringLiteral("°"), detail::angleText(object.rot), "rotation");
    turn->setHint(trq("вокруг центра следа"));
    ValueField* z = field(trq("Высота установки"), ValueField::Length, trq("мм"), mmValue(object.pos[2]), "z");
    // The half millimetre keeps rounding from raising the hint: with a mount height of 850 a z of
    // 850.4 shows none and 851 does. A mount height of 0 counts as not given.
    if (asset && asset->mountHeight > 0 && std::abs(object.pos[2] - asset->mountHeight) > 0.5)
        z->setHint(trq1("по карточке %1", mmValue(asset->mountHeight)));
    addRow(pairRow(turn, z));

    const Theme::Metrics& m = Theme::instance().metrics();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m.spaceXs);
    struct Action {
        const char* icon;
        const char* tip;
        const char* tool;
        nlohmann::json args;
    };
    // A positive rotateBy turns counterclockwise. json::object() is written out because empty
    // braces would give a null value; object.toWall without a mode also moves the product, and
    // with "face" it just turns it.
    const Action actions[] = {
        {"rotate", "Повернуть на 90° против часовой (Shift+R)", "object.transform", {{"rotateBy", 90}}},
        {"rotate-clockwise", "Повернуть на 90° по часовой (R)", "object.transform", {{"rotateBy", -90}}},
        {"flip-horizontal", "Отразить слева направо (Ctrl+R): левое крыло станет правым", "object.mirror",
         nlohmann::json::object()},
        {"arrow-bar-to-up", "Спиной к ближайшей стене, с отступом 12 мм под плитку", "object.toWall", nlohmann::json::object()},
        {"arrow-back-up", "Развернуть спиной к ближайшей стене, не сдвигая", "object.toWall", {{"mode", "face"}}}};
    for (const Action& a : actions) {
        QPushButton* b = iconButton(QString(), QString::fromLatin1(a.icon), trq(a.tip));
        b->setFixedSize(m.rowHeight + 4, m.rowHeight);
        // The string_view makes this a comparison of text; two const char pointers would be
        // compared by address. Mirroring is a state and not a single step, so its button stays
        // pressed while it is on.
        if (std::string_view(a.tool) == "object.mirror") {
            b->setCheckable(true);
            b->setChecked(object.mirrored);
        }
        // Copies the tool and arguments because the actions array is gone when the button is
        // clicked; run1 takes its arguments by value, so the stored ones serve each further click.
        connect(b, &QPushButton::clicked, this, [run1, tool = std::string(a.tool), args = a.args] { run1(tool, args, nullptr); });
        layout->addWidget(b);
        // The clockwise turn and the mirror are also registered as navigation actions, under their
        // icon names; the other three exist as buttons alone.
        if (std::string_view(a.icon) == "rotate-clockwise" || std::string_view(a.icon) == "flip-horizontal")
            addNavAction(b, QString::fromLatin1(a.icon));
    }
    layout->addStretch(1);
    addRow(row);
}

void Inspector::objectSizeSection(const model::Room& room, const model::Object& object, const model::Asset& asset)
{
    // One positive dimension is enough for an own size, so {900, 0, 0} counts. This decides both
    // the reset button and the closing hint.
    const bool own = object.size[0] > 0 || object.size[1] > 0 || object.size[2] > 0;
    // Made before the section starts because it is handed to the section's header; null means a
    // header without a button.
    QPushButton* reset = nullptr;
    if (own) {
        reset = new QPushButton(trq("Как в каталоге"));
        reset->setProperty("variant", "ghost");
        reset->setToolTip(trq3("Вернуть габарит карточки: %1×%2×%3 мм", mmValue(asset.size[0]), mmValue(asset.size[1]),
                               mmValue(asset.size[2])));
        connect(reset, &QPushButton::clicked, this, [this, room = room.id, id = object.id] {
            run(detail::objectCall(room, id, "object.resize", {{"reset", true}}), nullptr, QString());
        });
    }
    beginSection(trq("Размер"), reset);
    auto* keep = new QCheckBox(trq("Сохранять пропорции"));
    // Set before the handler is connected, so showing the stored state does not write it back.
    keep->setChecked(QSettings().value(QLatin1String(kProportionalKey), false).toBool());
    connect(keep, &QCheckBox::toggled, this, [](bool on) { QSettings().setValue(QLatin1String(kProportionalKey), on); });
    // The fields show the size in effect, from the object and its card together, and not the raw
    // own size, in which a dimension may be 0.
    const std::array<double, 3> size = model::objectSize(object, asset);
    std::array<ValueField*, 3> fields{};
    const std::array<std::pair<const char*, const char*>, 3> names{
        {{"Ширина", "width"}, {"Глубина", "depth"}, {"Высота", "height"}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const char* key = names[i].second;
        ValueField* f = valueField(trq(names[i].first), ValueField::Length, trq("мм"), mmValue(size[i]), QString::fromLatin1(key), {});
        connect(f, &ValueField::committed, this, [this, f, key, keep, room = room.id, id = object.id](const QString& t) {
            // The box is read when the value is committed, so toggling it affects the next edit
            // without rebuilding the page. Typing 900 as the width with the box on sends "width"
            // and "proportional": true, and the tool works out the other two.
            run(detail::objectCall(room, id, "object.resize", {{key, t.toStdString()}, {"proportional", keep->isChecked()}}),
                f, QString());
        });
        fields[i] = f;
    }
    addRow(pairRow(fields[0], fields[1]));
    addRow(pairRow(fields[2], keep));
    if (own) hintLine(trq("Свой габарит: модель в 3D и след на плане масштабируются одинаково."), "hint");
}

// The asset must have a track, since it is read without a test. Recessed and stretch mounts, and
// tracks that cannot hang, end with a line of text; the others get the choice of mount and, when
// hanging, the cable.
void Inspector::objectMountSection(const model::Room& room, const model::Object& object, const model::Asset& asset)
{
    beginSection(trq("Монтаж"));
    const model::AssetTrack& track = *asset.track;
    if (track.mount == "recessed")
        return void(hintLine(trq("Встраиваемый под ГКЛ: заподлицо с потолком, видна только щель паза."), "hint"));
    if (track.mount == "stretch")
        return void(hintLine(trq("В натяжной потолок: низ профиля — по полотну, в потолке щель паза."), "hint"));
    // In a room of 2700, a track 40 high at z 2160 gives top 2660 and drop 500.
    const detail::TrackValues values = detail::trackValues(room.height, model::objectSize(object, asset)[2], object.pos[2]);
    if (!track.suspended) return void(hintLine(trq("Накладной: крепится к потолку."), "hint"));
    // The clamp stops the track at the floor when the wanted drop is larger than the room allows.
    auto moveTo = [this, room = room.id, id = object.id](double z, ValueField* field) {
        run(detail::objectCall(room, id, "object.transform", {{"z", std::max(0.0, z)}}), field, QString());
    };
    auto* choice = new Segmented;
    choice->addSegment(QStringLiteral("surface"), trq("Накладной"), QString());
    choice->addSegment(QStringLiteral("hang"), trq("Подвесной"), QString());
    // A gap of up to 2 mm still counts as fixed to the ceiling, so a small rounding difference
    // does not turn the track into a hanging one.
    const bool hung = values.drop > 2.0;
    choice->setCurrent(hung ? QStringLiteral("hang") : QStringLiteral("surface"));
    // Choosing to hang starts with a 500 mm cable: with top 2660 the track goes to 2160. Going
    // back to the surface sends top itself, which makes the gap 0.
    connect(choice, &Segmented::changed, this, [moveTo, top = values.top](const QString& id) {
        moveTo(id == u"hang" ? top - 500.0 : top, nullptr);
    });
    addRow(choice);
    if (!hung) return;
    ValueField* cable = valueField(trq("Подвес"), ValueField::Length, trq("мм"), mmValue(values.drop), QStringLiteral("drop"), {});
    cable->setHint(trq("от потолка до шинопровода, тросы"));
    // The cable is not a property of the object but the gap above it, so the text has to be
    // evaluated here and turned into a height. A text that does not evaluate sends nothing.
    connect(cable, &ValueField::committed, this, [this, room = room.id, id = object.id, cable, top = values.top](const QString& text) {
        const ExprResult r = evalLength(text.toStdString(), LengthUnit::mm);
        if (!r.ok) return;
        cmd::api::Script script;
        // A longer cable means a lower track: with top 2660, a cable of 800 sends z 1860, and one
        // of 3000 sends 0 instead of -340.
        script.calls.push_back(detail::objectCall(room, id, "object.transform", {{"z", std::max(0.0, top - r.value)}}));
        // Executed directly and not through run, because the error has to be renamed before it is
        // routed to a field.
        cmd::api::ScriptResult result = workspace->execute(script, false);
        if (result.ok) return;
        // The height sent is the one the typed cable gives: its refusal belongs under the cable, not
        // under the position's height field that edits "z" itself.
        if (desktop::stripParamsPrefix(result.error.where) == "z") result.error.where = "drop";
        // "drop" is the key this field was created with, so the renamed error and the field agree.
        routeError(result, cable);
    });
    addRow(cable);
}

void Inspector::salonNoTileUnder(const model::Room& room, const model::Object& object)
{
    // The question is asked for products that stand on the floor: z 0 shows the box, and a z of 1
    // mm or more does not. Nor does a product whose card is not in the catalog.
    if (!workspace->session.catalog.findAsset(object.asset) || object.pos[2] >= 1.0) return;
    beginSection(trq("Плитка"));
    auto* box = new QCheckBox(trq("Не класть плитку под изделием"));
    box->setToolTip(trq("След изделия не облицовывается (пол), полоса стены за ним — тоже; площадь уходит из сметы"));
    // Set before the handler is connected, so showing the state does not send a call.
    box->setChecked(object.noTileUnder);
    connect(box, &QCheckBox::toggled, this, [this, room = room.id, id = object.id](bool on) {
        run(detail::objectCall(room, id, "object.setNoTileUnder", {{"value", on}}), nullptr, QString());
    });
    addRow(box);
}

}  // namespace qor::ui
