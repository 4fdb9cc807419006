// The rotation grip of an object and the angle texts of turns.
#include "ui/workspace/object_overlays.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "base/number_format.h"
#include "desktop/interact/hit_shape.h"
#include "desktop/interact/object_handles.h"
#include "desktop/interact/placement_snap.h"
#include "desktop/present/fixed_text.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "room/object_turns.h"
#include "ui/kit/theme.h"

namespace qor::ui {

// Rounding to the tenth comes first and the choice of form second, so 44.96 becomes 45.0 and
// prints as "45°", while 22.46 becomes 22.5 and keeps its decimal.
QString angleText(double degrees)
{
    const double tenth = std::round(degrees * 10.0) / 10.0;
    // A value rounded to tenths is either whole up to floating point error or at least 0.1 away
    // from whole, so 0.05 separates the two cases without an exact comparison.
    if (std::abs(tenth - std::round(tenth)) <= 0.05)
        return QString::fromStdString(integerText(std::llround(tenth))) + QChar(0x00B0);
    std::string text = desktop::fixedText(tenth, 1);
    for (char& ch : text)
        if (ch == '.') ch = decimalSeparator();
    return QString::fromStdString(text) + QChar(0x00B0);
}

double rotationHandleGap(const QTransform& view)
{
    // m11 is the horizontal scale in px per mm: at 0.1 the gap is 260 mm, at 1 it is 26 mm, so the
    // grip keeps its distance on screen at every zoom. The lower bound prevents a division by zero
    // for a degenerate transform.
    return 26.0 / std::max(std::abs(view.m11()), 1e-9);
}

bool hitRotationHandle(const model::Object& object, const model::Asset& asset, const QTransform& view, QPointF point)
{
    // The grip comes from the same objectRotateHandle call with the same gap as in
    // paintRotationHandle, so the hit area lies where the grip is drawn. The distance is taken
    // after mapping, which keeps the reach at 10 screen px whatever the zoom.
    const desktop::RotateHandle handle = desktop::objectRotateHandle(object, asset, rotationHandleGap(view));
    const QPointF grip = view.map(QPointF(handle.handle.x, handle.handle.y));
    return std::hypot(grip.x() - point.x(), grip.y() - point.y()) <= 10.0;
}

namespace {

QPen brandPen(double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(Theme::instance().palette().brand, width, style, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width in pixels even if the painter carries a scale.
    pen.setCosmetic(true);
    return pen;
}

/// The arc of 70° about the pivot through the grip with an arrowhead at each end.
void paintTurnArrow(QPainter& painter, QPointF c, double g, double alpha)
{
    const QColor brand = Theme::instance().palette().brand;
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock, so 1120 is
    // 70°. With the grip straight above the pivot alpha is 90 and the arc runs from 55° to 125°.
    painter.drawArc(QRectF(c.x() - g, c.y() - g, 2 * g, 2 * g), static_cast<int>((alpha - 35.0) * 16.0), 1120);
    // h picks the end of the arc, -1 the clockwise one and 1 the counter-clockwise one. It also
    // turns the tangent around, so each head points away from the grip.
    for (const double h : {-1.0, 1.0}) {
        const double phi = (alpha + 35.0 * h) * M_PI / 180.0;
        const QPointF e(c.x() + g * std::cos(phi), c.y() - g * std::sin(phi));
        // The unit tangent in the counter-clockwise direction, with y negated because screen y
        // grows downwards; `across` is the radial unit vector. Each head reaches 7 px past the
        // arc's end and is 8 px wide at its base.
        const QPointF along(-std::sin(phi), -std::cos(phi));
        const QPointF across(std::cos(phi), -std::sin(phi));
        QPainterPath head;
        head.addPolygon(QPolygonF{e + 7.0 * h * along, e + 4.0 * across, e - 4.0 * across});
        head.closeSubpath();
        painter.fillPath(head, brand);
    }
}

/// "+2,3°" or "−30°": the change with its sign and the angle text's rule.
QString changeText(double change)
{
    // The sign is written here and angleText gets the absolute value, so a negative change doesn't
    // show a second minus. A change of zero counts as positive and reads "+0°".
    return (change >= 0 ? QStringLiteral("+") : QString(QChar(0x2212))) + angleText(std::abs(change));
}

}  // namespace

void paintRotationHandle(QPainter& painter, const model::Object& object, const model::Asset& asset,
                         const QTransform& view, RotationDrag drag, double handleSize)
{
    const Theme& theme = Theme::instance();
    // The drag is shown on a copy: the object keeps its stored position and rotation, and only the
    // copy is turned about the centre by the difference to the dragged angle. The position has to
    // change along with the rotation for the centre to stay in place.
    model::Object turned = object;
    if (drag.active) {
        double x = 0.0, y = 0.0, angle = 0.0;
        model::rotateObjectAboutCentre(object, asset, drag.angle - object.rot, x, y, angle);
        turned.pos[0] = x;
        turned.pos[1] = y;
        turned.rot = angle;
    }
    const desktop::RotateHandle handle = desktop::objectRotateHandle(turned, asset, rotationHandleGap(view));
    const QPointF c = view.map(QPointF(handle.centre.x, handle.centre.y));
    const QPointF grip = view.map(QPointF(handle.handle.x, handle.handle.y));
    // The distance from pivot to grip in pixels serves as the arc's radius, so the arrow passes
    // through the grip.
    const double g = std::hypot(grip.x() - c.x(), grip.y() - c.y());
    // The y difference is negated to get the counter-clockwise angle drawArc expects: a grip g px
    // above the pivot gives atan2(g, 0), which is 90°.
    const double alpha = std::atan2(-(grip.y() - c.y()), grip.x() - c.x()) * 180.0 / M_PI;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The points are already mapped through the view, so the painter must work in device pixels;
    // otherwise they would be transformed twice.
    painter.resetTransform();
    painter.setPen(brandPen(1.6));
    painter.setBrush(Qt::NoBrush);
    paintTurnArrow(painter, c, g, alpha);
    const double r = handleSize * 0.5 + 1.5;
    painter.setBrush(drag.active ? theme.palette().brand : theme.palette().panel);
    painter.drawEllipse(grip, r, r);
    if (drag.active) {
        painter.setPen(brandPen(1.0, Qt::DashLine));
        painter.drawLine(c, grip);
        // The change is measured from the object's stored rotation, so it is the whole turn since
        // the drag began and not the last mouse step.
        const QString text = angleText(model::normalizeAngle(drag.angle)) + QStringLiteral(" · ") +
                             changeText(model::normalizeAngle(drag.angle - object.rot));
        const QFont font = theme.numberFont(13, 400);
        // The extra 14 px leave 7 px on either side of the centred text. The label starts 12 px
        // right of the grip's centre and ends 2 px above it.
        const QRectF label(grip + QPointF(12, -22), QSizeF(QFontMetricsF(font).horizontalAdvance(text) + 14, 20));
        const double rxs = theme.metrics().radiusXs;
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.palette().brand);
        painter.drawRoundedRect(label, rxs, rxs);
        painter.setFont(font);
        painter.setPen(theme.palette().onBrand);
        painter.drawText(label, Qt::AlignCenter, text);
    }
    painter.restore();
}

void paintSnapGuides(QPainter& painter, const desktop::PlacementSnapResult& snap, const QTransform& view)
{
    if (snap.guides.empty()) return;
    painter.save();
    painter.resetTransform();
    painter.setPen(brandPen(1.0, Qt::DashLine));
    for (const desktop::GuideSegment& guide : snap.guides)
        painter.drawLine(view.map(QPointF(guide[0].x, guide[0].y)), view.map(QPointF(guide[1].x, guide[1].y)));
    painter.restore();
}

bool elevationNameWraps(const QString& name, const QFontMetricsF& metrics, QSizeF room)
{
    // For example, a name 80 px wide with a 14 px line height in a room of 50 by 30 passes this
    // test, since two lines need 28 px; at a height of 27 it would be elided.
    if (metrics.horizontalAdvance(name) <= room.width() || room.height() < 2 * metrics.height()) return false;
    // A word wider than the box would be cut at both sides of its centred line: elided instead.
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > room.width()) return false;
    return true;
}

void paintElevationObjects(QPainter& painter, const std::vector<desktop::HitShape>& items, const QTransform& view)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    painter.save();
    painter.resetTransform();
    const QFont font = theme.font(12, 400);
    painter.setFont(font);
    QColor fill = palette.objectFill;
    fill.setAlphaF(0.78f);
    for (const desktop::HitShape& item : items) {
        // Without an outline there are no bounds to take, so the item is skipped even if it has a
        // symbol.
        if (item.outline.empty()) continue;
        const geom::Box b = geom::bounds(item.outline);
        // Mapping can swap the corners, as with a view whose y axis points up; normalized() makes
        // width and height positive again, which the size tests below rely on.
        const QRectF box = QRectF(view.map(QPointF(b.minX, b.minY)), view.map(QPointF(b.maxX, b.maxY))).normalized();
        QPen line(palette.objectLine, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        line.setCosmetic(true);
        painter.setPen(line);
        painter.setBrush(fill);
        if (item.symbol.empty()) {
            painter.drawRect(box);
        } else {
            QPainterPath closed, open;
            // With the odd-even rule a closed stroke inside another one becomes a hole instead of
            // being filled over. Open strokes go into a path of their own, which is only stroked.
            closed.setFillRule(Qt::OddEvenFill);
            for (const model::SymbolStroke& stroke : item.symbol) {
                if (stroke.points.empty()) continue;
                QPolygonF poly;
                for (geom::Vec2 p : stroke.points) poly << view.map(QPointF(p.x, p.y));
                if (stroke.closed) {
                    closed.addPolygon(poly);
                    closed.closeSubpath();
                } else {
                    open.moveTo(poly.front());
                    for (int i = 1; i < poly.size(); ++i) open.lineTo(poly[i]);
                }
            }
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawPath(closed);
            QPen thin(palette.objectLine, 0.7);
            thin.setCosmetic(true);
            painter.strokePath(open, thin);
            // Items with a symbol end here and get no name; what follows is for plain boxes.
            continue;
        }
        if (box.width() <= 40 || box.height() <= 16) continue;
        const QRectF text = box.adjusted(4, 2, -4, -2);
        const QString name = QString::fromStdString(item.label);
        const QFontMetricsF metrics(font);
        painter.save();
        painter.setClipRect(text);
        painter.setPen(palette.muted);
        // The wrap test gets the inset rectangle, not the box, because that is the width the text
        // is really laid out in and clipped to.
        if (elevationNameWraps(name, metrics, text.size()))
            painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, name);
        else
            painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, metrics.elidedText(name, Qt::ElideRight, text.width()));
        painter.restore();
    }
    painter.restore();
}

}  // namespace qor::ui
