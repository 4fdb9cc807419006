#include "ui/kit/brand.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include "ui/kit/theme.h"

namespace qor::ui::brand {
namespace {

// The mark: two tile columns set in a running bond, the right one lower by a sixth of the mark
// (the base shapes), each with two inlaid tiles (the accents).

// Sizes in device pixels on a grid of 24 cells over the smaller side.
struct MarkGrid {
    double left = 0;
    double top = 0;
    double side = 0;
    double column = 0;
    double gap = 0;
    double stagger = 0;
    double inset = 0;
};

MarkGrid markGrid(const QRectF& device)
{
    const double cell = std::min(device.width(), device.height()) / 24;
    MarkGrid grid;
    grid.column = std::round(11 * cell);
    grid.gap = std::max(1.0, std::round(2 * cell));
    grid.stagger = std::round(4 * cell);
    grid.inset = std::round(3 * cell);
    grid.side = 2 * grid.column + grid.gap;
    grid.left = std::round(device.center().x() - grid.side / 2);
    grid.top = std::round(device.center().y() - grid.side / 2);
    return grid;
}

QPolygonF corners(double x, double y, double w, double h) { return QPolygonF({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

// Base shape i: the left or the right column, `drop` device pixels below its place.
QPolygonF baseShape(const MarkGrid& g, int i, double drop)
{
    return corners(g.left + i * (g.column + g.gap), g.top + i * g.stagger + drop, g.column, g.side - g.stagger);
}

// Accent j: the tile inlaid at the top left, top right, bottom right or bottom left, grown from
// 60 % of its size about its centre.
QPolygonF accentShape(const MarkGrid& g, int j, double grow)
{
    const int column = j == 1 || j == 2 ? 1 : 0;
    const double side = g.column - 2 * g.inset;
    const double columnTop = g.top + column * g.stagger;
    const double x = g.left + column * (g.column + g.gap) + g.inset;
    const double y = j >= 2 ? columnTop + g.side - g.stagger - g.inset - side : columnTop + g.inset;
    QPolygonF shape = corners(x, y, side, side);
    const QPointF centre(x + side / 2, y + side / 2);
    for (QPointF& point : shape) point = centre + (point - centre) * (0.6 + 0.4 * grow);
    return shape;
}

// Device corners mapped back to logical ones. Mapped there and back, a corner on a pixel boundary
// can land a rounding error short of it, and the rasteriser, which cuts positions down to its
// fixed-point grid (1/65536 px), would leave that row of pixels partly covered. A push far below
// that grid but far above the rounding error keeps the corner on the boundary.
QPolygonF toLogicalPixels(const QTransform& toLogical, QPolygonF shape)
{
    for (QPointF& point : shape) point += QPointF(1e-9, 1e-9);
    return toLogical.map(shape);
}

QColor baseColor(int i, int colorMode)
{
    const Theme::Palette& palette = Theme::instance().palette();
    if (colorMode == 1) return i == 0 ? palette.markToneA : palette.markToneB;
    QColor color = palette.text;
    if (colorMode == 0) color.setAlphaF(i == 0 ? 0.32 : 0.54);
    return color;
}

QColor accentColor(int j, int colorMode)
{
    const Theme::Palette& palette = Theme::instance().palette();
    return colorMode == 1 && j == 0 ? palette.markAccent : palette.text;
}

}  // namespace

void drawMark(QPainter& painter, const QRectF& rect, const MarkValues& values, int colorMode)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Laid out in device pixels and mapped back, so that the edges at rest fall on pixel boundaries.
    const QTransform toDevice = painter.deviceTransform();
    const QTransform toLogical = toDevice.inverted();
    const MarkGrid grid = markGrid(toDevice.mapRect(rect));
    const double opacity = painter.opacity();
    for (int i = 0; i < 2; ++i) {
        if (values[i] <= 0) continue;
        painter.setOpacity(opacity * values[i]);
        painter.setBrush(baseColor(i, colorMode));
        painter.drawPolygon(toLogicalPixels(toLogical, baseShape(grid, i, std::round((1 - values[i]) * 8 * toDevice.m22()))));
    }
    for (int j = 0; j < 4; ++j) {
        const double grow = values[2 + j];
        if (grow <= 0) continue;
        painter.setOpacity(opacity * grow * values[6]);
        painter.setBrush(accentColor(j, colorMode));
        painter.drawPolygon(toLogicalPixels(toLogical, accentShape(grid, j, grow)));
    }
    painter.restore();
}

double easeOutCubic(double t)
{
    const double u = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - u * u * u;
}

double easeInOutCubic(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t < 0.5) return 4 * t * t * t;
    const double u = 2 - 2 * t;
    return 1 - u * u * u / 2;
}

MarkValues loopState(double ms)
{
    const double phase = std::fmod(std::max(ms, 0.0), 1400.0);
    MarkValues values{1, 1};
    for (int i = 0; i < 4; ++i) values[2 + i] = easeOutCubic((phase - 110 * i) / 380);
    values[6] = 1 - easeInOutCubic((phase - 1100) / 300);
    return values;
}

MarkValues introState(double ms)
{
    MarkValues values{};
    for (int i = 0; i < 2; ++i) values[i] = easeOutCubic((ms - 80 * i) / 260);
    for (int i = 0; i < 4; ++i) values[2 + i] = easeOutCubic((ms - 250 - 90 * i) / 220);
    values[6] = 1;
    return values;
}

}  // namespace qor::ui::brand
