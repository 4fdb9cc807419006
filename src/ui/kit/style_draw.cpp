/*
 * Turns widget properties and style option flags into small values, and paints the few shapes the
 * control painters share. The property readers accept a null widget and answer plain or false, so
 * callers pass their widget on unchecked. The shape painters save and restore the painter, so a
 * caller's pen, brush and hints survive the call. Nothing is kept between calls.
 */
#include "ui/kit/style_draw.h"

#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>

#include <array>
#include <utility>

namespace qor::ui::style_draw {

Variant buttonVariant(const QWidget* widget)
{
    if (!widget) return Variant::Plain;
    static constexpr std::array<std::pair<const char*, Variant>, 8> kNames{{
        {"primary", Variant::Primary},
        {"client", Variant::Client},
        {"soft", Variant::Soft},
        {"warn", Variant::Warn},
        {"ghost", Variant::Ghost},
        {"danger", Variant::Danger},
        {"search", Variant::Search},
        {"selected", Variant::Selected},
    }};
    // An unset property converts to an empty string, which matches no name. The comparison is
    // exact and case-sensitive, so "Primary" gives the plain button.
    const QString name = widget->property("variant").toString();
    for (const auto& [text, variant] : kNames)
        if (name == QLatin1String(text)) return variant;
    return Variant::Plain;
}

bool flag(const QWidget* widget, const char* name)
{
    return widget && widget->property(name).toBool();
}

bool parentFlag(const QWidget* widget, const char* name)
{
    return widget && flag(widget->parentWidget(), name);
}

bool parentNamed(const QWidget* widget, const char* name)
{
    return widget && widget->parentWidget() && widget->parentWidget()->objectName() == QLatin1String(name);
}

Interaction interaction(QStyle::State state)
{
    Interaction result;
    result.enabled = state & QStyle::State_Enabled;
    // Hover and press are masked by the enabled flag, so a disabled control under the mouse looks
    // at rest. The checked flag is not masked, because a disabled control must still show its
    // value.
    result.hover = result.enabled && (state & QStyle::State_MouseOver);
    result.pressed = result.enabled && (state & QStyle::State_Sunken);
    result.checked = state & QStyle::State_On;
    return result;
}

QColor withAlpha(const QColor& color, double alpha)
{
    QColor result = color;
    result.setAlphaF(float(alpha));
    return result;
}

void fillRounded(QPainter* painter, const QRectF& rect, const QColor& color, double radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRoundedRect(rect, radius, radius);
    painter->restore();
}

void drawChevron(QPainter* painter, const QPointF& centre, double halfSize, double penWidth,
                 Qt::ArrowType arrow, const QColor& color)
{
    // The points are laid out around the origin and then moved to the centre. A half size of 3.5
    // pointing down gives (-3.5, -1.75), (0, 1.75), (3.5, -1.75), twice as wide as high.
    const double s = halfSize;
    const double h = halfSize / 2.0;
    QPolygonF points;
    switch (arrow) {
    case Qt::UpArrow: points << QPointF(-s, h) << QPointF(0, -h) << QPointF(s, h); break;
    case Qt::LeftArrow: points << QPointF(h, -s) << QPointF(-h, 0) << QPointF(h, s); break;
    case Qt::RightArrow: points << QPointF(-h, -s) << QPointF(h, 0) << QPointF(-h, s); break;
    default: points << QPointF(-s, -h) << QPointF(0, h) << QPointF(s, -h); break;
    }
    points.translate(centre);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(points);
    painter->restore();
}

QIcon tintedIcon(const QIcon& icon, const QSize& size, const QWidget* widget, const QColor& color)
{
    QPixmap pixmap = icon.pixmap(size, widget ? widget->devicePixelRatio() : 1.0, QIcon::Normal);
    // An icon with nothing to render is handed back untinted, since a painter cannot work on a
    // null pixmap.
    if (pixmap.isNull()) return icon;
    QPainter painter(&pixmap);
    // Keeps the icon's alpha and replaces every colour, so an icon of any palette reads as one ink.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The pixmap size counts device pixels while the painter uses logical ones. At a ratio of 2
    // the rectangle is twice as wide and high as needed and is clipped, so the whole icon is
    // covered.
    painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), color);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace qor::ui::style_draw
