// Fields of the proxy style: line edits and combo boxes with their error state, check boxes and
// radio buttons.

#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <QWidget>

#include "ui/kit/pixel_lines.h"
#include "ui/kit/qorvane_style.h"
#include "ui/kit/style_draw.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using namespace style_draw;

// What drawField tells apart. Both callers mask hover and focus with enabled, but not error, so a
// disabled field in error is still painted red.
struct FieldState {
    bool enabled = false;
    bool readOnly = false;
    bool hover = false;
    bool focus = false;
    bool error = false;
};

// The first matching state picks the fill: error, then read-only or disabled, then hover. Focus is
// no part of that choice but a second outline on top, so a focused read-only field has the dimmed
// fill and the accent ring together.
void drawField(QPainter* painter, const QRect& rect, const FieldState& field)
{
    const auto& p = Theme::instance().palette();
    const double radius = Theme::instance().metrics().radiusS;
    QColor fill = p.raised;
    QColor line = p.outline;
    if (field.error) {
        fill = p.dangerSoft;
        line = p.danger;
    } else if (field.readOnly || !field.enabled) {
        fill = p.container;
    } else if (field.hover && !field.focus) {
        // Hover gives way to focus, so the fill stays constant under the mouse while the field is
        // being edited.
        fill = Theme::mix(p.raised, p.text, 0.04);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pixelPen(*painter, line, 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(pixelRect(*painter, QRectF(rect), 1), radius, radius);
    // An error keeps its red outline while focused, so the fault stays visible during the edit.
    if (field.focus && field.enabled && !field.error) {
        painter->setPen(pixelPen(*painter, p.accent, 2));
        // Without this the ring would be filled again with the brush set for the field.
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(pixelRect(*painter, QRectF(rect), 2), radius - 1, radius - 1);
    }
    painter->restore();
}

}  // namespace

void QorvaneStyle::drawLineEdit(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // A frameless line edit sits inside another control (an editable combo box, a spin box).
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // An option that is not a frame option fails the cast and is painted as a framed field.
    if (frame && frame->lineWidth <= 0) return;
    FieldState field;
    field.enabled = option->state & State_Enabled;
    field.readOnly = option->state & State_ReadOnly;
    field.hover = field.enabled && (option->state & State_MouseOver);
    field.focus = field.enabled && (option->state & State_HasFocus);
    field.error = flag(widget, "error");
    drawField(painter, option->rect, field);
}

// Paints the frame and the arrow; Qt draws the current text as a separate control element. A
// frameless combo box gets the chevron alone.
void QorvaneStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto& p = Theme::instance().palette();
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo) {
        // The frame flag exists only in the combo box option, so without it the base style does
        // the painting.
        QProxyStyle::drawComplexControl(CC_ComboBox, option, painter, widget);
        return;
    }
    const Interaction state = interaction(option->state);
    if (combo->frame) {
        FieldState field;
        field.enabled = state.enabled;
        field.hover = state.hover;
        // An open popup counts as focus, so the field stays marked while the list is shown.
        field.focus = state.enabled && (option->state & (State_HasFocus | State_On));
        field.error = flag(widget, "error");
        drawField(painter, option->rect, field);
    }
    // Asking through proxy() lets a style wrapped around this one move the arrow area.
    const QRectF arrow(proxy()->subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget));
    const QColor color = !state.enabled ? p.faint : state.hover ? p.text : p.muted;
    // The chevron sits 2 left of the middle of the arrow area. In an area from 0 to 20 the centre
    // is 8, and the half size of 3.5 makes it span 4.5 to 11.5.
    drawChevron(painter, arrow.center() - QPointF(2, 0), 3.5, 1.4, Qt::DownArrow, color);
}

// Paints the indicator only, taking the option's rectangle as the box. A checked or partial box is
// filled and ignores hover; an empty one shows hover in its outline.
void QorvaneStyle::drawCheckBox(const QStyleOption* option, QPainter* painter) const
{
    const auto& p = Theme::instance().palette();
    const double radius = Theme::instance().metrics().radiusXs;
    const Interaction state = interaction(option->state);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r = pixelRect(*painter, QRectF(option->rect), 1);
    const bool partial = option->state & State_NoChange;
    if (state.checked || partial) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(state.enabled ? p.primaryFill : p.borderStrong);
        painter->drawRoundedRect(r, radius, radius);
        painter->setPen(QPen(p.onPrimary, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        // The mark is laid out on a grid of 16 units across the box, so it scales with it. At a
        // width of 16 the tick runs (4, 8.2), (6.8, 11), (12, 5.5); at 32 each offset doubles. The
        // vertical offsets use the width too, so the box has to be square.
        const double g = r.width() / 16.0;
        const double x = r.left();
        const double y = r.top();
        // The partial state is tested first, so a box carrying both flags shows the dash and not
        // the tick.
        if (partial) {
            painter->drawLine(QPointF(x + 4.5 * g, y + 8 * g), QPointF(x + 11.5 * g, y + 8 * g));
        } else {
            const QPointF mark[] = {{x + 4 * g, y + 8.2 * g}, {x + 6.8 * g, y + 11 * g}, {x + 12 * g, y + 5.5 * g}};
            painter->drawPolyline(mark, 3);
        }
    } else {
        painter->setPen(pixelPen(*painter, state.hover ? p.text : p.outline, 1));
        painter->setBrush(state.enabled ? p.raised : p.shell);
        painter->drawRoundedRect(r, radius, radius);
    }
    painter->restore();
}

void QorvaneStyle::drawRadioButton(const QStyleOption* option, QPainter* painter) const
{
    const auto& p = Theme::instance().palette();
    const Interaction state = interaction(option->state);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r = pixelRect(*painter, QRectF(option->rect), 1);
    // The same brush serves both states: the whole disc when unchecked, the light centre when
    // checked.
    painter->setBrush(p.raised);
    if (state.checked) {
        // A wide stroke on a smaller circle leaves a ring around a light centre.
        painter->setPen(QPen(p.primaryFill, 4.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // The stroke is centred on the circle's edge, 2.25 to each side. For a rectangle 16 wide
        // the circle has radius 6, so the ring covers radii 3.75 to 8.25 and leaves a centre 7.5
        // wide.
        painter->drawEllipse(r.adjusted(2, 2, -2, -2));
    } else {
        painter->setPen(pixelPen(*painter, state.hover ? p.text : p.outline, 1));
        painter->drawEllipse(r);
    }
    painter->restore();
}

}  // namespace qor::ui
