// The style of a door or window as the panel edits it: every row sends one partial "opening.style"
// call, the open/close toggle sends "toggle"; and the swatch and segment rows the sections share.
#include "ui/properties/opening_style.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "model/room.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

using model::FinishKind;

// Turns the rows of a literal list into presets in the order given, which is also the order
// swatchRow draws them in. The names are the source texts, each passed through trq as its preset
// is made.
std::vector<FinishPreset> presets(std::initializer_list<std::tuple<const char*, FinishKind, std::uint32_t>> list)
{
    std::vector<FinishPreset> out;
    for (const auto& [name, kind, color] : list) out.push_back({{kind, color}, trq(name)});
    return out;
}

// Masks off what lies above the 24 colour bits and pads to six digits: 0x00A0FF gives "#00a0ff",
// where without the padding it would come out as "#a0ff" and no longer mean that colour.
QString hexColor(std::uint32_t color) { return QStringLiteral("#%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

}  // namespace

const std::vector<FinishPreset>& doorFinishSwatches()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held by the caller.
    static const std::vector<FinishPreset> list = presets({
        {"Белая эмаль", FinishKind::Enamel, 0xF4F2EE}, {"Слоновая кость", FinishKind::Enamel, 0xD9D5CC},
        {"Серая эмаль", FinishKind::Enamel, 0x9EA2A5}, {"Графит", FinishKind::Enamel, 0x45484B},
        {"Ясень светлый", FinishKind::Wood, 0xD8C3A1}, {"Дуб", FinishKind::Wood, 0xB88A5A},
        {"Орех", FinishKind::Wood, 0x7A5236},          {"Венге", FinishKind::Wood, 0x3B2A22},
        {"Шалфей", FinishKind::Color, 0x7F9C98},       {"Синяя", FinishKind::Color, 0x3E5C76},
    });
    return list;
}

const std::vector<FinishPreset>& windowFrameSwatches()
{
    // "Дерево" here is the same kind and colour as "Дуб" of the doors. The names may differ
    // freely, since swatchRow tells finishes apart by kind and colour alone.
    static const std::vector<FinishPreset> list = presets({{"ПВХ белый", FinishKind::Pvc, 0xF7F7F5},
                                                           {"Дерево", FinishKind::Wood, 0xB88A5A},
                                                           {"Алюминий тёмный", FinishKind::Aluminium, 0x3A3D40},
                                                           {"ПВХ антрацит", FinishKind::Pvc, 0x5B5F63}});
    return list;
}

const std::vector<FinishPreset>& sillSwatches()
{
    // The white PVC is not quite that of the window frames (0xF4F4F2 against 0xF7F7F5), so a
    // frame's white marks no swatch in this list.
    static const std::vector<FinishPreset> list = presets({{"ПВХ белый", FinishKind::Pvc, 0xF4F4F2},
                                                           {"Дерево", FinishKind::Wood, 0xB88A5A},
                                                           {"Камень светлый", FinishKind::Stone, 0xE8E4DC},
                                                           {"Камень тёмный", FinishKind::Stone, 0x2F3133}});
    return list;
}

// The ring is decided while the row is built and a click does not move it: it follows the pick
// only when the row is built again with the new current finish. A current finish that is in no
// preset leaves every swatch with the thin ring.
QWidget* swatchRow(const std::vector<FinishPreset>& presets, const model::Finish& current, const Theme::Palette& palette,
                   std::function<void(const model::Finish&)> onPick)
{
    constexpr int kSize = 24;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(6);
    for (const FinishPreset& preset : presets) {
        auto* button = new QToolButton;
        button->setFixedSize(kSize, kSize);
        button->setToolTip(preset.name);
        const bool chosen = preset.finish.kind == current.kind && preset.finish.color == current.color;
        button->setProperty("current", chosen);
        // The four texts go into one arg call, which fills the places by number, so %4, the
        // radius, may stand before %2. Half of 24 is 12 px, which rounds the square into a circle.
        button->setStyleSheet(QStringLiteral("QToolButton { background:%1; border-radius:%4px; border:%2px solid %3; }")
                                  .arg(hexColor(preset.finish.color), chosen ? QStringLiteral("2") : QStringLiteral("1"),
                                       (chosen ? palette.brand : palette.borderStrong).name(), QString::number(kSize / 2)));
        // The finish and the callback are copied into the connection, which therefore needs
        // neither the preset list nor the caller's function to live on; it ends with the row.
        QObject::connect(button, &QToolButton::clicked, row, [onPick, finish = preset.finish] { onPick(finish); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

QWidget* segmentRow(const std::vector<std::pair<QString, QString>>& segments, const QString& current, QObject* context,
                    std::function<void(const QString&)> onChange)
{
    auto* control = new Segmented;
    bool known = false;
    for (const auto& [id, text] : segments) {
        QToolButton* button = control->addSegment(id, text, QString());
        // Ignored drops the text's own width from the layout, so that a long caption does not take
        // more than its share; the minimum keeps a segment from shrinking to nothing.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        button->setMinimumWidth(36);
        known = known || id == current;
    }
    if (known) control->setCurrent(current);
    // Connected after the current segment is set, so filling the control in does not report a
    // pick.
    QObject::connect(control, &Segmented::changed, context, std::move(onChange));
    return control;
}

// The style holds just the keys to change, such as the single "openAngle" that the opening slider
// sends.
void Inspector::sendOpeningStyle(const std::string& roomId, const std::string& openingId, nlohmann::json style,
                                 const QString& label)
{
    run(cmd::api::Call{"opening.style", {{"room", roomId}, {"opening", openingId}, {"style", std::move(style)}}}, nullptr, label);
}

// Sends no angle: the caller does not say whether the opening is to be opened or closed.
void Inspector::toggleOpening(const std::string& roomId, const std::string& openingId)
{
    run(cmd::api::Call{"opening.style", {{"room", roomId}, {"opening", openingId}, {"toggle", true}}}, nullptr, QString());
}

// The key is kept as a bare pointer until the field is gone, so pass a string literal. The room
// and opening are taken by their ids, not by reference, because a commit comes long after this
// call returns.
ValueField* Inspector::styleNumberField(const model::Room& room, const model::Opening& opening, const QString& caption,
                                        double value, const char* key, const QString& label)
{
    ValueField* field = valueField(caption, ValueField::Length, trq("мм"), mmValue(value), QString::fromLatin1(key), {});
    connect(field, &ValueField::committed, this,
            [this, field, key, label, roomId = room.id, id = opening.id](const QString& text) {
                const std::optional<double> number = parseLength(text);
                // A text that is no length marks the field and sends nothing, so the opening keeps
                // its former value.
                if (!number) return field->setError(trq("Введите число"));
                sendOpeningStyle(roomId, id, {{key, *number}}, label);
            });
    return field;
}

}  // namespace qor::ui
