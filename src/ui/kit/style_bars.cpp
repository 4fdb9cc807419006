// Bars of the proxy style: thin overlay scroll bars, the slim horizontal slider, the progress track
// and the tab bar's underline.

#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <QTransform>

#include <algorithm>
#include <cstdint>

#include "ui/kit/pixel_lines.h"
#include "ui/kit/qorvane_style.h"
#include "ui/kit/style_draw.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using namespace style_draw;

// Moves the edges of `rect` onto whole device pixels when the painter only scales and translates:
// the snap of an outline of no width.
QRectF snappedToDevice(const QPainter& painter, const QRectF& rect)
{
    const QTransform t = painter.deviceTransform();
    // With rotation or shear a horizontal edge no longer depends on x alone, and a mirrored scale
    // would swap the edges, so such rectangles are returned unchanged.
    if (t.type() > QTransform::TxScale || !(t.m11() > 0.0) || !(t.m22() > 0.0)) return rect;
    const auto [left, right] = pixelSnap(rect.left(), rect.right(), t.m11(), t.dx(), 0);
    const auto [top, bottom] = pixelSnap(rect.top(), rect.bottom(), t.m22(), t.dy(), 0);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Thumb length along a bar of `length` pixels; 64-bit so that extreme ranges cannot overflow.
int thumbLength(const QStyleOptionSlider& bar, int length, int minimum)
{
    const std::int64_t range = std::int64_t(bar.maximum) - bar.minimum;
    // With nothing to scroll the thumb fills the bar; this also keeps the divisor below positive.
    if (range < 1) return length;
    const std::int64_t page = std::max(0, bar.pageStep);
    // The thumb takes the page's share of the whole content: a range of 900 with a page of 100 on
    // a 500 px bar gives 100 * 500 / 1000 = 50 px.
    const std::int64_t proportional = page * length / (range + page);
    // The length cap is applied last, so a bar shorter than the minimum gets a thumb of its own
    // length and never a longer one.
    return int(std::min<std::int64_t>(std::max<std::int64_t>(minimum, proportional), length));
}

// The progress track: 4 px high across the whole rectangle, centred vertically.
QRectF progressTrack(const QRect& rect)
{
    // Dividing by 2.0 keeps the half pixel: a height of 20 puts the track 8 px down, a height of
    // 21 puts it 8.5 px down.
    return QRectF(rect.left(), rect.top() + (rect.height() - 4) / 2.0, rect.width(), 4);
}

double progressFraction(const QStyleOptionProgressBar& bar)
{
    // An empty range, which Qt uses for a busy indicator, counts as no progress and avoids a
    // division by zero.
    if (bar.maximum <= bar.minimum) return 0.0;
    // Subtracting as doubles cannot overflow as ints could. A value of 50 in 0..200 gives 0.25,
    // and a value below the minimum is clamped to 0.
    const double fraction = (double(bar.progress) - bar.minimum) / (double(bar.maximum) - bar.minimum);
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

// Splits the bar into page area, thumb and page area that meet without gaps, all derived from the
// same thumb length and position. Other option types and sub-controls go to the base style.
QRect QorvaneStyle::scrollBarRect(const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar) return QProxyStyle::subControlRect(CC_ScrollBar, option, sub, widget);
    const QRect& r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    const int thumb = thumbLength(*bar, length, pixelMetric(PM_ScrollBarSliderMin, option, widget));
    // The travel is the length minus the thumb, so at the maximum the thumb ends exactly at the
    // bar's end: a 50 px thumb on a 500 px bar moves between 0 and 450.
    const int position =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb, bar->upsideDown);
    // A stretch along the bar from `from` to `to`, across its full thickness.
    const auto along = [&](int from, int to) {
        return horizontal ? QRect(r.left() + from, r.top(), to - from, r.height())
                          : QRect(r.left(), r.top() + from, r.width(), to - from);
    };
    switch (sub) {
    case SC_ScrollBarAddLine:
    // There are no arrow buttons; their empty rectangles leave the full length to the thumb and
    // the page areas.
    case SC_ScrollBarSubLine: return {};
    case SC_ScrollBarSubPage: return along(0, position);
    case SC_ScrollBarSlider: return along(position, position + thumb);
    case SC_ScrollBarAddPage: return along(position + thumb, length);
    case SC_ScrollBarGroove: return r;
    default: return QProxyStyle::subControlRect(CC_ScrollBar, option, sub, widget);
    }
}

void QorvaneStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An empty range draws nothing at all, not even a groove.
    if (!bar || bar->minimum == bar->maximum) return;
    // Asking through `proxy()` lets a style wrapped around this one adjust the geometry that is
    // painted.
    const QRectF slider(proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget));
    if (slider.isEmpty()) return;
    // The pill widens under the mouse so it is easier to grab.
    const double thickness = (bar->state & State_MouseOver) ? 6 : 4;
    // The outer edge stays 2 px from the bottom or right side and the pill grows inward: in a
    // vertical bar 12 px wide it covers 6..10 at rest and 4..10 under the mouse.
    const QRectF pill = bar->orientation == Qt::Horizontal
                            ? QRectF(slider.left() + 2, slider.bottom() - 2 - thickness, slider.width() - 4, thickness)
                            : QRectF(slider.right() - 2 - thickness, slider.top() + 2, thickness, slider.height() - 4);
    // Hover anywhere on the bar widens the pill, but the stronger colour needs the mouse on the
    // thumb itself or a pressed bar.
    const bool thumbHover = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_MouseOver);
    const auto& p = Theme::instance().palette();
    const QColor color = (thumbHover || (bar->state & State_Sunken)) ? p.muted : p.faint;
    fillRounded(painter, snappedToDevice(*painter, pill), color, thickness / 2.0);
}

void QorvaneStyle::drawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Only horizontal sliders get the slim look; vertical ones keep the base style's drawing.
    if (!slider || slider->orientation != Qt::Horizontal) {
        QProxyStyle::drawComplexControl(CC_Slider, option, painter, widget);
        return;
    }
    const auto& p = Theme::instance().palette();
    const double radius = Theme::instance().metrics().radiusXs;
    const QRect groove = proxy()->subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = proxy()->subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    // Integer centres plus a half pixel put the track and knob on pixel centres.
    const double centreY = groove.center().y() + 0.5;
    const double knobX = handle.center().x() + 0.5;
    // `QRect::right()` is the last pixel inside, so a groove at 0 with a width of 100 gives a
    // track from 2 to 97.
    const QRectF track(groove.left() + 2, centreY - 2, (groove.right() - 2) - (groove.left() + 2), 4);
    fillRounded(painter, track, p.high, radius);
    // The filled part ends under the knob's centre, where the knob painted later hides its end.
    // The maximum prevents a negative width when the knob's centre lies left of the track.
    const QRectF done(track.left(), track.top(), std::max(0.0, knobX - track.left()), track.height());
    fillRounded(painter, done, slider->state & State_Enabled ? p.primaryFill : p.borderStrong, radius);
    const bool handleHover = (slider->activeSubControls & SC_SliderHandle) && (slider->state & State_MouseOver);
    // Pen, brush and render hint are restored afterwards, as the painter belongs to the caller.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(handleHover ? p.text : p.outline, 1));
    painter->setBrush(p.raised);
    painter->drawEllipse(QPointF(knobX, centreY), 7.0, 7.0);
    painter->restore();
}

// Paints the groove for its own element and treats any other element as the filled part, using the
// same track rectangle so that both line up.
void QorvaneStyle::drawProgress(ControlElement element, const QStyleOption* option, QPainter* painter) const
{
    const auto& p = Theme::instance().palette();
    const double radius = Theme::instance().metrics().radiusXs;
    const QRectF track = progressTrack(option->rect);
    if (element == CE_ProgressBarGroove) {
        fillRounded(painter, track, p.high, radius);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // An option of another type counts as zero progress and leaves the bare groove.
    const double fraction = bar ? progressFraction(*bar) : 0.0;
    // Returning here keeps a rectangle of no width away from the rounded fill.
    if (fraction <= 0.0) return;
    fillRounded(painter, QRectF(track.left(), track.top(), track.width() * fraction, track.height()), p.primaryFill,
                radius);
}

// The shape step draws just the underline of the selected tab; the label step leaves the text to
// the base style and changes its colour.
void QorvaneStyle::drawTab(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    const auto& p = Theme::instance().palette();
    const bool selected = option->state & State_Selected;
    if (element == CE_TabBarTabShape) {
        const QRect& r = option->rect;
        // `bottom()` is the last row inside the tab, so starting one row above it fills the last
        // two rows. The line stops 10 px short of either side.
        if (selected) painter->fillRect(QRect(r.left() + 10, r.bottom() - 1, r.width() - 20, 2), p.ghostTint);
        return;
    }
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The option is const, so the colour is changed in a copy.
    QStyleOptionTab label = *tab;
    label.palette.setColor(QPalette::WindowText, selected || (option->state & State_MouseOver) ? p.text : p.muted);
    // The qualified call goes straight to the base class and does not dispatch back into this
    // style's override.
    QProxyStyle::drawControl(element, &label, painter, widget);
}

}  // namespace qor::ui
