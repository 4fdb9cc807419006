// Tool buttons of the proxy style: toggles, segments, filled and outlined buttons, navigation
// entries and buttons that open a menu.

#include <QIcon>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "ui/kit/pixel_lines.h"
#include "ui/kit/qorvane_style.h"
#include "ui/kit/style_draw.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using namespace style_draw;

// A checked button of the context tool bar is filled like a primary one.
bool filledButton(const QWidget* widget, const Interaction& state)
{
    // The panel and the label both ask this one question. If they decided separately, the ink
    // meant for the primary fill could land on a button without that fill.
    return flag(widget, "primary") || (state.checked && parentNamed(widget, kToolbarContext));
}

double overlayAlpha(const Interaction& state)
{
    // Press wins over hover, as a pressed button is normally under the mouse too. Zero means that
    // no overlay is due.
    return state.pressed ? 0.12 : state.hover ? 0.08 : 0.0;
}

// A chip-like toggle: a fill when checked and a light overlay under the mouse.
void drawTogglePanel(const QStyleOption* option, QPainter* painter, const Interaction& state)
{
    const auto& p = Theme::instance().palette();
    const double radius = Theme::instance().metrics().radiusS;
    // The panel is 3 shorter at the top and at the bottom than the button, so a button 36 high
    // shows a chip 30 high.
    const QRectF rect = QRectF(option->rect).adjusted(0, 3, 0, -3);
    if (state.checked) fillRounded(painter, rect, p.secondary, radius);
    // The overlay lies on top of the checked fill and does not replace it, so its colour is chosen
    // to contrast with whichever ground is below.
    if (state.hover || state.pressed)
        fillRounded(painter, rect, withAlpha(state.checked ? p.onSecondary : p.text, overlayAlpha(state)), radius);
}

// The label colour before the disabled state; may replace the icon by a tinted copy.
QColor labelColor(QStyleOptionToolButton& label, const QWidget* widget, const Interaction& state)
{
    const auto& p = Theme::instance().palette();
    const QColor unchecked = state.hover ? p.text : p.muted;
    // The kinds are tested in order and the first match decides: toggle, segment, filled, then the
    // ordinary button. The label is changed in place, so the caller has to pass its own copy of
    // the option.
    if (flag(widget, "toggle")) {
        if (!label.icon.isNull())
            label.icon = tintedIcon(label.icon, label.iconSize, widget, state.checked ? p.accent : unchecked);
        return state.checked ? p.onSecondary : unchecked;
    }
    if (flag(widget, "seg")) {
        if (!state.checked) return unchecked;
        // Only the font of this label copy becomes heavier; the widget's font is untouched.
        label.font.setWeight(QFont::DemiBold);
        return parentFlag(widget, "brand") ? p.shell : p.onSecondary;
    }
    if (filledButton(widget, state)) {
        if (!label.icon.isNull()) label.icon = tintedIcon(label.icon, label.iconSize, widget, p.onPrimary);
        return p.onPrimary;
    }
    return state.checked ? p.onSecondary : p.text;
}

// A navigation entry: icon and text from the left edge rather than centred.
void drawNavLabel(const QStyleOptionToolButton& label, const QColor& color, QPainter* painter)
{
    const int gap = Theme::instance().metrics().spaceS;
    const QRect& rect = label.rect;
    const QSize size = label.iconSize;
    // The icon is centred vertically by hand: 16 high in a button 36 high, it starts 10 below the
    // top.
    const QRect iconRect(rect.left() + gap, rect.top() + (rect.height() - size.height()) / 2, size.width(),
                         size.height());
    const bool enabled = label.state & QStyle::State_Enabled;
    label.icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    QRect textRect = rect;
    // Left plus width is used because QRect::right() is one less than the true edge. With a gap of
    // 8 and an icon 16 wide, the text starts at 8 + 16 + 8 = 32.
    textRect.setLeft(iconRect.left() + iconRect.width() + gap);
    painter->save();
    painter->setFont(label.font);
    painter->setPen(color);
    // The mnemonic's ampersand is removed without underlining the letter, in keeping with the
    // shortcut underline hint, which is zero.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic,
                      label.text);
    painter->restore();
}

}  // namespace

void QorvaneStyle::drawToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // A segmented control paints its moving thumb itself.
    if (flag(widget, "seg")) return;
    const auto& p = Theme::instance().palette();
    const Interaction state = interaction(option->state);
    const bool primary = flag(widget, "primary");
    const bool outlined = flag(widget, "outlined");
    const bool toggle = flag(widget, "toggle");
    // An ordinary button at rest has no panel at all. A toggle passes this test but likewise
    // paints nothing until it is checked, hovered or pressed.
    if (!toggle && !state.hover && !state.pressed && !state.checked && !primary && !outlined) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (toggle) {
        drawTogglePanel(option, painter, state);
        painter->restore();
        return;
    }
    const bool filled = filledButton(widget, state);
    // The base may be fully transparent; an outlined button at rest then shows its border only,
    // and hover comes from the overlay below.
    const QColor base = filled ? p.primaryFill : state.checked ? p.secondary : QColor(Qt::transparent);
    QRectF rect(option->rect);
    if (outlined) {
        rect = pixelRect(*painter, rect, 1);
        painter->setPen(pixelPen(*painter, state.checked ? p.outline : p.border, 1));
    } else {
        painter->setPen(Qt::NoPen);
    }
    const double radius = Theme::instance().metrics().radiusS;
    painter->setBrush(base);
    painter->drawRoundedRect(rect, radius, radius);
    // The overlay reuses the rectangle of the panel, including its adjustment for an outline, so
    // the two shapes coincide.
    if (const double alpha = overlayAlpha(state); alpha > 0)
        fillRounded(painter, rect, withAlpha(filled ? p.onPrimary : state.checked ? p.onSecondary : p.text, alpha),
                    radius);
    painter->restore();
}

void QorvaneStyle::drawToolLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!button) {
        QProxyStyle::drawControl(CE_ToolButtonLabel, option, painter, widget);
        return;
    }
    const Interaction state = interaction(option->state);
    // The option is const and belongs to the caller, so icon, font and palette are changed on a
    // copy.
    QStyleOptionToolButton label = *button;
    QColor color = labelColor(label, widget, state);
    // This comes after labelColor, which does not look at the enabled flag; the disabled colour
    // therefore overrides the choice for every kind of button.
    if (!state.enabled) color = Theme::instance().palette().faint;
    label.palette.setColor(QPalette::ButtonText, color);
    label.palette.setColor(QPalette::WindowText, color);
    // An entry without an icon has nothing to align at the left edge and goes through the base
    // style's label.
    if (flag(widget, "nav") && !label.icon.isNull()) {
        drawNavLabel(label, color, painter);
        return;
    }
    QProxyStyle::drawControl(CE_ToolButtonLabel, &label, painter, widget);
}

// Chooses between painting the parts here and leaving them to the base style. Primary buttons get
// panel and label here. Buttons without a menu, or with a separate menu section, go to the base
// style. Buttons that open a menu as a whole lose the base arrow and get a chevron, unless
// "noArrow" is set.
void QorvaneStyle::drawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!button) {
        QProxyStyle::drawComplexControl(CC_ToolButton, option, painter, widget);
        return;
    }
    if (flag(widget, "primary")) {
        proxy()->drawPrimitive(PE_PanelButtonTool, button, painter, widget);
        QStyleOptionToolButton label = *button;
        // The panel covers the whole control, but the label is confined to the button part, clear
        // of any separate menu section.
        label.rect = proxy()->subControlRect(CC_ToolButton, button, SC_ToolButton, widget);
        proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
        return;
    }
    const bool wholeMenu = (button->features & QStyleOptionToolButton::HasMenu) &&
                           !(button->features & QStyleOptionToolButton::MenuButtonPopup);
    if (!wholeMenu) {
        QProxyStyle::drawComplexControl(CC_ToolButton, option, painter, widget);
        return;
    }
    // The base style's own small menu arrow is replaced by a chevron, or by nothing.
    QStyleOptionToolButton plain = *button;
    // Clearing the flag on a copy is what keeps the base style from adding its arrow; the button's
    // own features are unchanged.
    plain.features.setFlag(QStyleOptionToolButton::HasMenu, false);
    if (flag(widget, "noArrow")) {
        QProxyStyle::drawComplexControl(CC_ToolButton, &plain, painter, widget);
        return;
    }
    proxy()->drawPrimitive(PE_PanelButtonTool, &plain, painter, widget);
    QStyleOptionToolButton label = plain;
    // This frees the 12 that toolButtonSize added for the chevron, so a centred label does not run
    // under it.
    label.rect.adjust(0, 0, -12, 0);
    // The panel above has already shown hover and press with the full state. Without these flags
    // the label keeps its resting colour.
    label.state &= ~(State_MouseOver | State_Sunken);
    proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
    const auto& p = Theme::instance().palette();
    const QRectF rect(button->rect);
    // The centre lies 10 inside the right edge. A button from 0 to 80 puts it at 70, and the half
    // size of 3 makes the chevron span 67 to 73.
    drawChevron(painter, QPointF(rect.right() - 10, rect.center().y() + 1), 3.0, 1.3, Qt::DownArrow,
                button->state & State_Enabled ? p.muted : p.faint);
}

}  // namespace qor::ui
