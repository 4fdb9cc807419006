// Push buttons of the proxy style: the panel and the label colour of each variant.

#include <QPainter>
#include <QPen>
#include <QStyleOption>

#include "ui/kit/qorvane_style.h"
#include "ui/kit/style_draw.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using namespace style_draw;

// One row of the fill table: the resting colour, the colour that hover and press tint from and
// toward, how far they tint, and the disabled colour.
struct FillRamp {
    QColor normal;
    QColor from;
    QColor toward;
    double hover = 0.08;
    double pressed = 0.12;
    QColor disabled;
};

QColor rampColor(const FillRamp& ramp, const Interaction& state)
{
    if (!state.enabled) return ramp.disabled;
    if (state.pressed) return Theme::mix(ramp.from, ramp.toward, ramp.pressed);
    if (state.hover) return Theme::mix(ramp.from, ramp.toward, ramp.hover);
    return ramp.normal;
}

// Ghost and danger buttons rest without a background; checked they keep their light tint.
FillRamp tintRamp(const QColor& tint, bool checked)
{
    const auto& p = Theme::instance().palette();
    const QColor rest = checked ? Theme::mix(p.shell, tint, 0.10) : QColor(Qt::transparent);
    return {rest, p.shell, tint, 0.10, 0.16, rest};
}

FillRamp fillRamp(Variant variant, bool checked)
{
    const auto& p = Theme::instance().palette();
    switch (variant) {
    case Variant::Primary: return {p.primaryFill, p.primaryFill, p.onPrimary, 0.08, 0.12, p.high};
    case Variant::Client: return {p.clientFill, p.clientFill, p.onClient, 0.08, 0.12, p.high};
    case Variant::Warn: return {p.warnSoft, p.warnSoft, p.warning, 0.08, 0.12, p.warnSoft};
    case Variant::Soft: return {p.soft, p.soft, p.accent, 0.08, 0.12, p.soft};
    case Variant::Ghost: return tintRamp(p.ghostTint, checked);
    case Variant::Danger: return tintRamp(p.danger, checked);
    case Variant::Search: return {p.high, p.high, p.text, 0.08, 0.12, p.high};
    case Variant::Selected: break;
    case Variant::Plain:
        if (!checked) return {p.high, p.high, p.text, 0.08, 0.12, p.container};
        break;
    }
    return {p.secondary, p.secondary, p.onSecondary, 0.08, 0.12, p.secondary};
}

QColor labelColor(Variant variant, const Interaction& state)
{
    const auto& p = Theme::instance().palette();
    if (!state.enabled) return p.faint;
    switch (variant) {
    case Variant::Primary: return p.onPrimary;
    case Variant::Client: return p.onClient;
    case Variant::Ghost: return p.text;
    case Variant::Danger: return p.danger;
    case Variant::Warn: return p.warning;
    case Variant::Search: return p.muted;
    case Variant::Soft: return p.accent;
    case Variant::Selected: return p.onSecondary;
    case Variant::Plain: break;
    }
    return state.checked ? p.onSecondary : p.text;
}

}  // namespace

void QorvaneStyle::drawPushPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const Variant variant = buttonVariant(widget);
    const Interaction state = interaction(option->state);
    const QRectF rect(option->rect);
    const double radius = variant == Variant::Search ? rect.height() / 2.0 : Theme::instance().metrics().radiusS;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(rampColor(fillRamp(variant, state.checked), state));
    painter->drawRoundedRect(rect, radius, radius);
    // The ring marks only focus reached from the keyboard; a click leaves the button plain.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
        QColor ring = Theme::instance().palette().accent;
        ring.setAlpha(110);
        painter->setPen(QPen(ring, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    painter->restore();
}

void QorvaneStyle::drawPushLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button) {
        QProxyStyle::drawControl(CE_PushButtonLabel, option, painter, widget);
        return;
    }
    const Variant variant = buttonVariant(widget);
    QStyleOptionButton label = *button;
    const Interaction state = interaction(option->state);
    const QColor color = labelColor(variant, state);
    label.palette.setColor(QPalette::ButtonText, color);
    // On a filled button a muted icon would sink into the fill: it takes the label's colour.
    if (state.enabled && (variant == Variant::Primary || variant == Variant::Client) && !label.icon.isNull())
        label.icon = tintedIcon(label.icon, label.iconSize, widget, color);
    // The owner of a search button paints its magnifier in this room.
    if (variant == Variant::Search) label.rect.setLeft(label.rect.left() + 10);
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
}

}  // namespace qor::ui
