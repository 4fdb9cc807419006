// What the plan says about one room. On the floor plan: name, area and height (both editable), the
// room-type chip, a warning when its plan walls are gone and the wall lengths of the current room
// inside it. For a template room: the wall lengths of every visible room outside its walls.
#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/surface_kinds.h"
#include "ui/kit/theme.h"
#include "ui/plan/halo_text.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Two decimals with the interface language's separator.
QString areaText(double squareMetres)
{
    const long long hundredths = std::llround(squareMetres * 100);
    QString text = QString::fromStdString(std::to_string(hundredths / 100)) + QChar(decimalSeparator());
    const long long rest = std::llabs(hundredths % 100);
    return text + (rest < 10 ? QStringLiteral("0") : QString()) + QString::fromStdString(std::to_string(rest));
}

void runEdit(Workspace* ws, nlohmann::json params)
{
    ws->run({"room.edit", std::move(params)}, QString(), true);
}

}  // namespace

QPointF PlanView::roomLabelAnchor(const model::Room& room) const
{
    const geom::Box b = geom::bounds(room.contour);
    QPointF A = toScreen({(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2});
    for (int pass = 0; pass < 3; ++pass)
        for (const model::Light& light : room.lights) {
            if (light.kind == model::LightKind::Strip && !light.vertical) continue;
            const double r = std::max(std::max(80.0, light.size) / 2 * scale, 7.0) + 4;
            const QPointF l = toScreen({light.x, light.y});
            if (std::abs(l.x() - A.x()) > r + 90) continue;
            if (l.y() + r < A.y() - 22 || l.y() - r > A.y() + 32) continue;
            const double below = (l.y() + r) - (A.y() - 22), above = (l.y() - r) - (A.y() + 32);
            A.ry() += std::abs(below) <= std::abs(above) ? below : above;
        }
    return A;
}

void PlanView::paintRoomLabels(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& g)
{
    const Theme& theme = Theme::instance();
    if (!workspace->canDrawWalls()) {
        if (!showDimensions) return;
        paintObjectSolidLabels(painter, room, g);
        paintWallLengths(painter, room, g.drawing.contour, false);
        return paintObjectClearDims(painter, room);
    }
    paintObjectSolidLabels(painter, room, g);
    const QPointF A = roomLabelAnchor(room);
    // Name and info line sit on the floor's tiles, which keep their own colours in either theme: a
    // halo in the colour of the room's own fill keeps them readable, and labels placed later (cut
    // numbers, dimension values) keep off them.
    const Theme::Palette& palette = theme.palette();
    const QString name = QString::fromStdString(room.name);
    // A long name is cut to the room's width, so that it stays over its own floor; the whole name
    // is the label's tooltip.
    const geom::Box box = geom::bounds(room.contour);
    const QFont nameFont = theme.font(13, 500);
    const QString shownName =
        QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, std::max(120.0, (box.maxX - box.minX) * scale - 24));
    const QRectF nameBox = paintHaloText(painter, QRectF(A.x() - 120, A.y() - 22, 240, 18), nameFont, shownName,
                                         palette.text, palette.roomFill);
    addLabelObstacle(nameBox);
    if (shownName != name) hoverTips.push_back({nameBox, name});
    const QRectF R(A.x() - 120, A.y() - 4, 240, 16);
    addLabelObstacle(paintHaloText(painter, R, theme.numberFont(12, 400),
                                   trq2("%1 м² · h %2", areaText(geom::absArea(room.contour) / 1e6), mmText(room.height)),
                                   palette.muted, palette.roomFill));
    paintRoomTypeChip(painter, room, QPointF(A.x(), R.bottom() + 11));
    const model::Project* project = projectInUse();
    if (project && project->floorPlan.roomLostWalls(room)) {
        painter.save();
        painter.setTransform(viewTransform());
        QPen pen(theme.palette().wallFill, 1.5, Qt::DashLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(polygonPath(room.contour));
        painter.restore();
        paintTip(painter, QPointF(A.x() - 150, R.bottom() + 26), trq("Стен нет — нарисуйте заново или удалите помещение"),
                 false);
    }
    Workspace* ws = workspace;
    const std::string id = room.id;
    labelAreas.push_back({QRectF(A.x() - 90, A.y() - 22, 180, 18), 0, {}, name,
                          [ws, id](const QString& text) {
                              if (!text.isEmpty()) runEdit(ws, {{"room", id}, {"name", text.toStdString()}});
                          },
                          false, {}});
    labelAreas.push_back({QRectF(R.center().x() - 70, R.top(), 140, 16), room.height,
                          [ws, id](double value) { runEdit(ws, {{"room", id}, {"height", value}}); }, {}, {}, false,
                          trq("Высота помещения")});
    if (showDimensions && room.id == workspace->roomId) paintWallLengths(painter, room, geom::ccw(room.contour), true);
    paintObjectClearDims(painter, room);
}

namespace {

// A wall's length is written when its line is long enough on screen for the number.
bool wallLengthFits(double length, double scale, bool inside) { return length >= 1 && length * scale >= (inside ? 40 : 30); }

}  // namespace

bool PlanView::drawsWallLength(const model::Room& room, geom::Vec2 p, geom::Vec2 q) const
{
    if (!showDimensions) return false;
    // As paintRoomLabels draws them: every room's outside its walls where the plan has no walls of
    // its own, else the current room's inside it.
    const bool inside = workspace->canDrawWalls();
    geom::Polygon contour;
    if (!inside) {
        const desktop::PlanGeometry* g = geometryFor(room.id);
        if (!g) return false;
        contour = g->drawing.contour;
    } else if (room.id == workspace->roomId) {
        contour = geom::ccw(room.contour);
    }
    const auto same = [](geom::Vec2 a, geom::Vec2 b) { return geom::length(a - b) < 0.5; };
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const geom::Vec2 a = contour[i], b = contour[(i + 1) % contour.size()];
        if (!wallLengthFits(geom::length(b - a), scale, inside)) continue;
        if ((same(a, p) && same(b, q)) || (same(a, q) && same(b, p))) return true;
    }
    return false;
}

// Wall lengths inside the room (floor plan, current room) or outside its walls (template rooms),
// typed in place while the drawn contour numbers its sides as the room does.
void PlanView::paintWallLengths(QPainter& painter, const model::Room& room, const geom::Polygon& contour, bool inside)
{
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const geom::Vec2 a = contour[i], b = contour[(i + 1) % n];
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        if (!wallLengthFits(L, scale, inside)) continue;
        const geom::Vec2 along = (b - a) * (1.0 / L);
        const geom::Vec2 left{-along.y, along.x};
        const double t = inside ? 0.0 : room.wallThicknessAt(static_cast<int>(i));
        const geom::Vec2 test = a + (inside ? left * 100.0 : left * -(t + 100.0));
        // The screen normal of the dimension line: the screen direction turned, mapped back to the plan.
        const QPointF A = toScreen(a), B = toScreen(b);
        const QPointF dn(-(B.y() - A.y()), B.x() - A.x());
        const QPointF T = toScreen(test) - A;
        const double s = T.x() * dn.x() + T.y() * dn.y() >= 0 ? 1.0 : -1.0;
        const double offset = inside ? s * 14 : s * (t * scale + 16);
        std::function<void(double)> commit;
        if (n == room.contour.size()) commit = roomWallEdit(room, i);
        paintDimension(painter, a, b, offset, mmText(L), false, std::move(commit), L,
                       trq1("Длина стены %1", QString::fromStdString(integerText(room.wallNumber(static_cast<int>(i))))),
                       false);
    }
}

void PlanView::paintRoomTypeChip(QPainter& painter, const model::Room& room, QPointF centre)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    const QString text = trq1("Тип: %1 ▾", QString::fromStdString(model::roomKindTitle(room.type)));
    painter.save();
    painter.setFont(theme.font(12, 400));
    const double w = painter.fontMetrics().horizontalAdvance(text) + 14;
    const QRectF chip(centre.x() - w / 2, centre.y() - 9, w, 18);
    const bool hovered = chip.contains(cursorPos);
    painter.setPen(QPen(hovered ? palette.brand : palette.outlineStrong, 1));
    // The chip is filled so that its text keeps the theme's contrast over any finish.
    painter.setBrush(hovered ? palette.hover : palette.roomFill);
    const int radius = theme.metrics().radiusXs;
    painter.drawRoundedRect(chip, radius, radius);
    painter.setPen(hovered ? palette.text : palette.muted);
    painter.drawText(chip, Qt::AlignCenter, text);
    painter.restore();
    chipAreas.push_back({chip, room.id});
    addLabelObstacle(chip);
}

}  // namespace qor::ui
