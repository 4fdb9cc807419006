// The plan's background dot grid, the floor-plan walls and columns hatched by substrate, and what
// lies over the room floors: openings in the walls, door and window symbols (each drawn once where
// two rooms share it) and the objects with their plan symbols, which also keep labels off them.
#include <algorithm>
#include <bit>
#include <cmath>
#include <set>

#include <QPainter>

#include "desktop/interact/view_fit.h"
#include "room/opening_outline.h"
#include "sheet/hatches.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/ground_bands.h"
#include "ui/plan/hatch_brush.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"

namespace qor::ui {

QPen cosmeticPen(const QColor& colour, double width, Qt::PenStyle style)
{
    QPen pen(colour, width, style, Qt::SquareCap, Qt::MiterJoin);
    // A cosmetic pen's width counts in screen pixels whatever the painter's transform, so callers
    // can stroke plan coordinates under viewTransform() and the line does not thicken as the view
    // zooms in.
    pen.setCosmetic(true);
    return pen;
}

namespace {

QPainterPath linePath(const std::vector<geom::Vec2>& points, bool closed)
{
    QPainterPath path;
    // No points give an empty path, which paints nothing; without this return points[0] below
    // would read past the end.
    if (points.empty()) return path;
    path.moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
    if (closed) path.closeSubpath();
    return path;
}

// The middle of the opening across its wall, the same from either side of the wall.
std::string symbolKey(const desktop::OpeningOutlineShape& entry)
{
    const model::OpeningPlacement& p = entry.outline;
    // Both rooms of a shared door reach the same point. With width 900 and thickness 100, origin
    // (1000, 0), direction (1, 0) and normal (0, 1) give (1450, -50); from the other side, origin
    // (1900, -100), direction (-1, 0) and normal (0, -1) give (1450, -50) too.
    const geom::Vec2 c = p.origin + p.direction * (p.width / 2) - p.normal * (p.wallThickness / 2);
    // Rounding to whole units absorbs small floating-point differences between the two sides, and
    // the suffix keeps a window and a door with the same middle apart.
    return std::to_string(std::llround(c.x)) + ":" + std::to_string(std::llround(c.y)) + (entry.kind == 1 ? "w" : "d");
}

/// Strokes the path over a solid rim of the canvas's colour two pixels wider: a door's lines lie
/// over the user's tiles (light ones under the dark theme's light ink) and over the veil that dims
/// the floor round a selected door.
void strokeOnRim(QPainter& painter, const QPainterPath& path, const QPen& pen, const QColor& rim)
{
    QPen under = pen;
    under.setColor(rim);
    under.setWidthF(pen.widthF() + 2);
    // The rim runs unbroken even under a dashed line, so the gaps show the canvas's colour and not
    // the tiles. A 1.4 pen gets a 3.4 rim, one pixel showing on either side.
    under.setStyle(Qt::SolidLine);
    painter.strokePath(path, under);
    painter.strokePath(path, pen);
}

// Expects the view transform on the painter, since the points are in plan coordinates. Fills come
// before strokes, otherwise they would cover the inner half of the outline.
void paintSymbolLine(QPainter& painter, const model::SymbolLine& line, const Theme::Palette& palette)
{
    const QPainterPath path = linePath(line.points, line.closed);
    const QColor rim = palette.planCanvas;
    switch (line.style) {
    case model::SymbolStyle::LeafOutline:
        if (line.closed) painter.fillPath(path, palette.objectFill);
        strokeOnRim(painter, path, cosmeticPen(palette.ink, 1.4), rim);
        break;
    case model::SymbolStyle::Thin: strokeOnRim(painter, path, cosmeticPen(palette.muted, 1), rim); break;
    case model::SymbolStyle::Dashed: strokeOnRim(painter, path, cosmeticPen(palette.muted, 1, Qt::DashLine), rim); break;
    case model::SymbolStyle::SolidFrame:
        painter.fillPath(path, palette.objectFill);
        strokeOnRim(painter, path, cosmeticPen(palette.ink, 1.1), rim);
        break;
    }
}

}  // namespace

// Screen heights of the grid's dot rows, from the bottom of the view upwards. The step and the
// starting row must stay the same as in paintGrid(), or these rows no longer match the painted
// dots.
std::vector<int> PlanView::gridRows() const
{
    const double g = desktop::gridStep(scale, 20);
    const geom::Vec2 low = toWorld(QPointF(0, height())), high = toWorld(QPointF(width(), 0));
    std::vector<int> rows;
    // Starts at the multiple of the step at or below the view's low edge, so the rows stay fixed
    // to the plan during a pan. With g = 100 and low.y = -250 the first is -300; truncating toward
    // zero would start at -200 and miss a row.
    for (double y = std::floor(low.y / g) * g; y <= high.y; y += g)
        rows.push_back(static_cast<int>(std::round(toScreen({low.x, y}).y())));
    return rows;
}

void PlanView::paintGrid(QPainter& painter)
{
    const double g = desktop::gridStep(scale, 20);
    const geom::Vec2 low = toWorld(QPointF(0, height())), high = toWorld(QPointF(width(), 0));
    QVector<QPointF> points;
    for (double x = std::floor(low.x / g) * g; x <= high.x; x += g)
        for (double y = std::floor(low.y / g) * g; y <= high.y; y += g) {
            const QPointF p = toScreen({x, y});
            // Half a pixel past the rounded position is a pixel's centre, so that with
            // antialiasing off a dot fills one pixel and does not flicker between neighbours.
            points.push_back(QPointF(std::round(p.x()) + 0.5, std::round(p.y()) + 0.5));
        }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Theme::instance().palette().grid, 1));
    painter.drawPoints(points.data(), static_cast<int>(points.size()));
    painter.restore();
}

void PlanView::paintPlanWalls(QPainter& painter)
{
    const Theme::Palette& palette = Theme::instance().palette();
    // Runs before the view transform is set, because the raster is laid down in device pixels; the
    // low walls after it are vector paths in plan units.
    paintWallRaster(painter);
    painter.save();
    painter.setTransform(viewTransform());
    for (const geom::Shape& shape : planRooms.lowWalls) {
        const QPainterPath path = shapePath(shape);
        painter.fillPath(path, palette.wallFillAlt);
        painter.strokePath(path, cosmeticPen(palette.wallFill, 1, Qt::DashLine));
    }
    painter.restore();
}

WallRasterInput PlanView::wallRasterInput(double ratio) const
{
    const Theme::Palette& palette = Theme::instance().palette();
    WallRasterInput input;
    input.bodies = planRooms.walls;
    input.body = palette.wallLine;
    input.outline = palette.wallFill;
    // kinds, input.hatched and input.tiles run in parallel: the same index means the same hatch in
    // all three. Shapes of kinds 2, 5, 2 give two groups, the first holding the first and third
    // paths, with the tile made from the first shape's material.
    std::vector<int> kinds;
    for (const WallShape& shape : planWallShapes) {
        const int kind = sheet::hatchKindOf(static_cast<model::BaseMaterial>(shape.material));
        const auto at = std::find(kinds.begin(), kinds.end(), kind);
        if (at == kinds.end()) {
            kinds.push_back(kind);
            input.hatched.push_back({shape.path});
            input.tiles.push_back(hatchTileImage(shape.material, palette.wallFill, ratio));
        } else {
            input.hatched[static_cast<std::size_t>(at - kinds.begin())].push_back(shape.path);
        }
    }
    return input;
}

void PlanView::paintWallRaster(QPainter& painter)
{
    const double ratio = painter.device()->devicePixelRatio();
    // The raster may have been started ahead of this call, and then only its result is collected.
    // One started for another pixel ratio has the wrong size and is started again.
    if (!wallRasterStarted || wallRasterRatio != ratio) startWallRaster(ratio);
    // Clearing the flag makes the next paint go through startWallRaster() again, which is where
    // pans and changed walls are noticed.
    wallRasterStarted = false;
    wallRaster.finish();
    // No shift means that startWallRaster() found no walls, so there is nothing to paint.
    if (!wallRasterShift) return;
    const QPoint shift = *wallRasterShift;
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    // While a zoom settles the walls' rows are blended in bands, as the ground beneath them was.
    if (paintsInBands())
        if (const std::optional<BandTarget> target = bandTarget(painter, size())) {
            paintBands(*target, groundBandCount, [&](QPainter& band, const QRect& rows) {
                band.resetTransform();
                // QRect::bottom() is the last row inside the rectangle, so one is added to pass an
                // exclusive end: rows 0 to 99 become 0 and 100.
                wallRaster.paintRows(band, shift, device, ratio, rows.top(), rows.bottom() + 1);
            });
            return;
        }
    painter.save();
    painter.resetTransform();
    wallRaster.paint(painter, shift, device, ratio);
    painter.restore();
}

void PlanView::startWallRaster(double ratio)
{
    // Any earlier run has to end before the state it belongs to is changed below.
    wallRaster.finish();
    wallRasterStarted = true;
    wallRasterRatio = ratio;
    wallRasterShift.reset();
    const Theme::Palette& palette = Theme::instance().palette();
    // Maps plan units to device pixels: the view transform applies first, then the pixel ratio.
    const QTransform T = viewTransform() * QTransform::fromScale(ratio, ratio);
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    const QRect screen(QPoint(0, 0), device);
    geom::Box box;
    for (const geom::Shape& shape : planRooms.walls)
        for (geom::Vec2 p : shape.outer) box.expand(p);
    // A box that no point has expanded is still inverted. The shift stays reset, which tells
    // paintWallRaster() to draw nothing.
    if (box.minX > box.maxX) return;
    // Cut to the screen before it becomes whole pixels, which far beyond it would not fit an int.
    const QRectF walls = T.mapRect(QRectF(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY)).adjusted(-3, -3, 3, 3);
    // What the kept pixels depend on besides the transform, which is compared separately below.
    // The ratio goes in as its bits, so it is compared exactly.
    const std::vector<std::uint64_t> key{geometrySerial, paintGeneration, palette.wallLine.rgba(), palette.wallFill.rgba(),
                                         std::bit_cast<std::uint64_t>(ratio)};
    const QRect seen = walls.intersected(QRectF(screen)).toAlignedRect();
    // A pan by whole device pixels moves the kept runs, as long as they hold every wall pixel on screen.
    const QTransform& E = wallRaster.transform();
    // A pan from 100.0 to 137.0 gives a shift of 37 and reuses the runs; 137.4 is 0.4 off a whole
    // pixel, so the walls are rasterised anew and their edges stay in place.
    const double dx = T.dx() - E.dx(), dy = T.dy() - E.dy();
    const QPoint shift(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    const bool moved = key == wallRasterKey && T.m11() == E.m11() && T.m12() == E.m12() && T.m21() == E.m21() &&
                       T.m22() == E.m22() && std::abs(dx - shift.x()) < 0.001 && std::abs(dy - shift.y()) < 0.001 &&
                       (seen.isEmpty() || wallRaster.area().translated(shift).contains(seen));
    // A fresh raster is built with the current transform and so needs no shift.
    wallRasterShift = moved ? shift : QPoint();
    if (moved) return;
    // Beyond the screen a margin for the pans to come; none while a zoom settles.
    const int mx = repaintTimer.isActive() ? 0 : device.width() / 4, my = repaintTimer.isActive() ? 0 : device.height() / 4;
    wallRaster.start(wallRasterInput(ratio), T, walls.intersected(QRectF(screen.adjusted(-mx, -my, mx, my))).toAlignedRect());
    wallRasterKey = key;
}

void PlanView::paintOpeningsAndObjects(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    const Theme::Palette& palette = Theme::instance().palette();
    // Shared by all the rooms of this call, so a symbol is drawn for the first room that has it
    // and skipped for the next.
    std::set<std::string> drawn;
    painter.save();
    painter.setTransform(viewTransform());
    for (const model::Room* room : rooms) {
        const desktop::PlanGeometry* g = geometryFor(room->id);
        if (!g) continue;
        for (const desktop::HitShape& cut : g->drawing.openings) {
            const model::Opening* opening = nullptr;
            for (const model::Opening& o : room->openings)
                if (o.id == cut.selection.itemId) opening = &o;
            const QPainterPath path = polygonPath(cut.outline);
            // A cut whose opening is not found in the room is filled like a window.
            painter.fillPath(path, opening && opening->kind == model::OpeningKind::Door ? palette.planCanvas : palette.glassPlan);
            painter.strokePath(path, cosmeticPen(palette.wallFill, 1));
        }
        for (const desktop::OpeningOutlineShape& entry : g->drawing.openingOutlines) {
            if (!drawn.insert(symbolKey(entry)).second) continue;
            for (const model::SymbolLine& line : model::openingSymbol(entry.outline, static_cast<model::OpeningKind>(entry.kind),
                                                                       static_cast<model::DoorType>(entry.doorType), entry.style))
                paintSymbolLine(painter, line, palette);
        }
        for (const desktop::HitShape& object : g->drawing.objects) {
            // Obstacles are kept in widget pixels, where labels are placed, so the outline is
            // mapped by hand; the painter's transform affects drawing only.
            addLabelObstacle(viewTransform().mapRect(polygonPath(object.outline).boundingRect()));
            if (object.high)
                painter.strokePath(polygonPath(object.outline), cosmeticPen(palette.objectLine, 1, Qt::DashLine));
            else
                paintObjectSymbol(painter, object.symbol);
        }
    }
    painter.restore();
}

void PlanView::paintObjectSymbol(QPainter& painter, const std::vector<model::SymbolStroke>& symbol)
{
    const Theme::Palette& palette = Theme::instance().palette();
    // Lines other than closed outlines are gathered and stroked after the loop, so an outline that
    // comes later in the symbol cannot cover them with its fill.
    QPainterPath shared;
    for (const model::SymbolStroke& stroke : symbol) {
        if (stroke.points.empty()) continue;
        if (stroke.closed && stroke.outline) {
            const QPainterPath own = linePath(stroke.points, true);
            painter.fillPath(own, palette.objectFill);
            painter.strokePath(own, cosmeticPen(palette.objectLine, 1.3));
        } else {
            shared.addPath(linePath(stroke.points, stroke.closed));
        }
    }
    if (!shared.isEmpty()) painter.strokePath(shared, cosmeticPen(palette.objectLine, 0.7));
}

}  // namespace qor::ui
