#include "ui/workspace/light_paint.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/light_fixtures.h"
#include "ui/kit/theme.h"
#include "ui/workspace/light_tool.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using model::LightKind;

constexpr double kDegree = M_PI / 180.0;

bool picks(const desktop::Selection& selection, const model::Light& light)
{
    return selection.kind == 11 && selection.itemId == light.id;
}

QPen symbolPen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// The dashed polyline of a strip along its path, with a handle on each stored point when selected.
void paintStripPath(QPainter& painter, const QTransform& view, const model::Light& light, const QColor& colour,
                    bool marked, bool handles)
{
    std::vector<geom::Vec2> points = light.path;
    if (light.closed && points.size() >= 3) points.push_back(points.front());
    QPen pen = symbolPen(colour, marked ? 5.0 : 4.0);
    pen.setDashPattern({2, 1});
    pen.setCapStyle(Qt::FlatCap);
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p = view.map(QPointF(points[i].x, points[i].y));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (!handles) return;
    painter.setPen(symbolPen(colour, 1.5));
    painter.setBrush(Theme::instance().palette().handleHalo);
    for (const geom::Vec2 q : light.path) {
        const QPointF p = view.map(QPointF(q.x, q.y));
        painter.drawRect(QRectF(p.x() - 4, p.y() - 4, 8, 8));
    }
}

// A body standing out of the wall: the quadrilateral from P − a·u to P + a·u, d deep along n, and
// `rays` short rays from its room side.
void paintWallBody(QPainter& painter, QPointF p, QPointF u, QPointF n, double a, double d, QColor fill, int rays,
                   double spread, double rayLength)
{
    const QPolygonF body({p - a * u, p + a * u, p + a * u + d * n, p - a * u + d * n});
    painter.setBrush(fill);
    painter.drawPolygon(body);
    painter.setBrush(Qt::NoBrush);
    for (int i = -(rays / 2); i <= rays / 2; ++i) {
        const QPointF from = p + (i * spread) * u + d * n;
        painter.drawLine(from, from + rayLength * n);
    }
}

// A lamp seen from above: the symbol of its kind around its point.
void paintLamp(QPainter& painter, const QTransform& view, const model::Light& light, double roomHeight,
               const QColor& colour)
{
    const double s = std::hypot(view.m11(), view.m12());
    const QPointF p = view.map(QPointF(light.x, light.y));
    const double r = std::max(std::max(80.0, light.size) * 0.5 * s, 7.0);
    const double theta = light.rotation * kDegree;
    const QPointF u(std::sin(theta), std::cos(theta));
    const QPointF n(std::cos(theta), -std::sin(theta));
    switch (light.kind) {
    case LightKind::Spot: {
        const double h = light.fromCeiling ? roomHeight - light.z : light.z;
        const double beam = std::tan(std::min(150.0, light.beam) * 0.5 * kDegree) * h * s;
        if (beam > 1.5 * r) {
            const QPen main = painter.pen();
            painter.setPen(symbolPen(colour, 1.0, Qt::DotLine));
            painter.drawEllipse(p, beam, beam);
            painter.setPen(main);
        }
        const double k = 0.7071 * r;
        painter.drawEllipse(p, r, r);
        painter.drawLine(p + QPointF(-k, -k), p + QPointF(k, k));
        painter.drawLine(p + QPointF(-k, k), p + QPointF(k, -k));
        break;
    }
    case LightKind::Surface:
        painter.drawEllipse(p, r, r);
        painter.setBrush(colour);
        painter.drawEllipse(p, 0.35 * r, 0.35 * r);
        break;
    case LightKind::Pendant:
        painter.drawEllipse(p, r, r);
        painter.drawEllipse(p, 0.55 * r, 0.55 * r);
        painter.drawLine(QPointF(p.x(), p.y() - 0.55 * r), QPointF(p.x(), p.y() + 0.55 * r));
        break;
    case LightKind::Strip: {
        const double w = std::max(std::max(20.0, light.size) * s, 4.0);
        const double d = std::max(16.0 * s, 3.0);
        paintWallBody(painter, p, u, n, w, d, colour, 3, 0.8 * w, 2.2 * d);
        break;
    }
    case LightKind::Mirror: {
        const double m = std::max(light.size * 0.5 * s, 8.0);
        const double d = std::max(40.0 * s, 3.0);
        QColor fill = colour;
        fill.setAlpha(90);
        paintWallBody(painter, p, u, n, m, d, fill, 5, m / 2.5, 1.2 * d);
        break;
    }
    case LightKind::Sconce: {
        QPainterPath path(p + r * u);
        path.arcTo(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r), std::atan2(-std::cos(theta), std::sin(theta)) / kDegree,
                   -180.0);
        path.closeSubpath();
        QColor fill = colour;
        fill.setAlpha(70);
        painter.setBrush(fill);
        painter.drawPath(path);
        break;
    }
    }
}

}  // namespace

void paintLightSymbol(QPainter& painter, const QTransform& view, const model::Light& light, double roomHeight,
                      bool selected, bool hovered, bool ghost)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const QColor colour = selected ? palette.brand : palette.objectLine;
    const bool marked = selected || hovered;
    painter.setPen(symbolPen(colour, marked ? 2.2 : 1.6));
    painter.setBrush(Qt::NoBrush);
    if (ghost) painter.setOpacity(0.55);
    if (light.kind == LightKind::Strip && !light.vertical)
        paintStripPath(painter, view, light, colour, marked, selected && !ghost);
    else
        paintLamp(painter, view, light, roomHeight, colour);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(1.0);
}

void paintRoomLights(QPainter& painter, const model::Room& room, const QTransform& view,
                     const desktop::Selection& selection, const desktop::Selection& hover)
{
    painter.save();
    painter.resetTransform();
    for (const model::Light& light : room.lights)
        paintLightSymbol(painter, view, light, room.height, picks(selection, light), picks(hover, light), false);
    painter.restore();
}

void paintLightToolPreview(QPainter& painter, const Workspace& workspace, const model::Room* room,
                           const QTransform& view, const LightDraft& draft)
{
    if (!room) return;
    const model::LightPreset& preset = workspace.currentLightPreset();
    const LightToolMode mode = lightToolMode(preset, workspace.toolSettings.stripMount);
    painter.save();
    painter.resetTransform();
    model::Light light = preset.light;
    if (mode == LightToolMode::StripPolyline) {
        light.path = draft.points;
        if (draft.hasHover) light.path.push_back(draft.hover);
        if (light.path.size() >= 2) paintLightSymbol(painter, view, light, room->height, false, false, true);
        painter.setPen(symbolPen(Theme::instance().palette().objectLine, 1.5));
        painter.setBrush(Qt::NoBrush);
        for (const geom::Vec2 q : draft.points) painter.drawEllipse(view.map(QPointF(q.x, q.y)), 3.5, 3.5);
    } else if (draft.hasHover) {
        geom::Vec2 at = draft.hover;
        light.rotation = 0.0;
        light.vertical = mode == LightToolMode::VerticalStrip;
        if (light.vertical || light.kind == LightKind::Mirror || light.kind == LightKind::Sconce)
            snapToWall(*room, draft.hover, workspace.session.catalog, at, light.rotation, nullptr);
        light.x = at.x;
        light.y = at.y;
        paintLightSymbol(painter, view, light, room->height, false, false, true);
    }
    painter.restore();
}

desktop::Selection hitLight(const model::Room& room, geom::Vec2 point, double tolerance)
{
    for (const model::Light& light : room.lights) {
        bool hit = false;
        if (light.kind == LightKind::Strip && !light.vertical) {
            const std::vector<geom::Vec2>& path = light.path;
            for (std::size_t i = 1; i < path.size() && !hit; ++i)
                hit = geom::segmentDistance(point, path[i - 1], path[i]) <= tolerance + 10.0;
            if (!hit && light.closed && path.size() >= 3)
                hit = geom::segmentDistance(point, path.back(), path.front()) <= tolerance + 10.0;
        } else {
            const double c = light.size * 0.5;
            hit = geom::length(point - geom::Vec2{light.x, light.y}) <= std::max(60.0, c) + tolerance;
            if (!hit && light.kind == LightKind::Mirror) {
                const double t = light.rotation * kDegree;
                const geom::Vec2 a{light.x - c * std::sin(t), light.y + c * std::cos(t)};
                const geom::Vec2 b{light.x + c * std::sin(t), light.y - c * std::cos(t)};
                hit = geom::segmentDistance(point, a, b) <= tolerance + 40.0;
            }
        }
        if (hit) return {11, room.id, {}, light.id, -1};
    }
    return {};
}

}  // namespace qor::ui
