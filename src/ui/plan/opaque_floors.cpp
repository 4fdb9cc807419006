// The canvas colour beneath the plan's floors: a laid face's picture and an unlaid face's fill are
// opaque inside their outlines, so whatever the background fill writes there is painted over. At
// pixel ratio 2 the fill of the whole widget writes 25 MB on every paint that does not copy the kept
// layers; it is left out where a face covers every pixel whole.
#include <QPainter>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/pixel_fill.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/wall_raster.h"

namespace qor::ui {

namespace {

// Pixels more than this far inside a face are opaque in its picture, drawn scaled or not.
constexpr int kClear = 2;
// Faces covering less than this share of the widget are filled beneath.
constexpr double kSmallest = 64;

// The runs as a region, rows whose runs repeat the row above joined into one band: most faces are
// bounded by straight lines, and a region of few rectangles keeps the fill's clip cheap.
QRegion regionOf(const std::vector<PixelRun>& runs)
{
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    std::size_t band = 0;  // the first rectangle of the last band
    for (std::size_t i = 0; i < runs.size();) {
        std::size_t j = i;
        while (j < runs.size() && runs[j].y == runs[i].y) ++j;
        bool repeats = band < rects.size() && rects.size() - band == j - i && rects[band].bottom() + 1 == runs[i].y;
        for (std::size_t k = 0; repeats && k < j - i; ++k)
            repeats = rects[band + k].left() == runs[i + k].x0 && rects[band + k].right() + 1 == runs[i + k].x1;
        if (repeats) {
            for (std::size_t k = band; k < rects.size(); ++k) rects[k].setBottom(runs[i].y);
        } else {
            band = rects.size();
            for (std::size_t k = i; k < j; ++k) rects.emplace_back(runs[k].x0, runs[k].y, runs[k].x1 - runs[k].x0, 1);
        }
        i = j;
    }
    QRegion region;
    // Bands sorted by row, their rectangles by x, are the order the region keeps.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace

QRegion PlanView::opaqueFloors(const std::vector<const model::Room*>& rooms)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const QTransform T = viewTransform();
    // A picture drawn scaled while a zoom settles has soft edges, which may lie on the widget's edge.
    const QRect clip = rect().adjusted(kClear, kClear, -kClear, -kClear);
    QRegion covered;
    for (const model::Room* room : rooms) {
        const desktop::PlanGeometry* g = geometryFor(room->id);
        if (!g) continue;
        const std::vector<model::ResolvedSurface>& surfaces = surfacesFor(*room);
        for (const model::Surface& face : g->drawing.faces) {
            if (face.outline.size() < 3) continue;
            // A small face saves less fill than finding its pixels costs.
            const geom::Box b = geom::bounds(face.outline);
            const QRectF seen = T.mapRect(QRectF(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY)).intersected(clip);
            if (seen.width() * seen.height() * kSmallest < clip.width() * clip.height()) continue;
            const model::ResolvedSurface* laid = nullptr;
            for (const model::ResolvedSurface& s : surfaces)
                if (s.surface.key == face.key) laid = &s;
            const QColor fill = laid ? palette.joint : face.key == "floor" ? palette.roomFill : palette.wallFillAlt;
            if (fill.alpha() != 255) continue;
            QRegion inside = regionOf(insideRuns({geom::Shape{face.outline, face.holes}}, T, clip, kClear));
            // A laid face paints its picture (the joint colour beneath its tiles) over its resolved
            // outline, and while it is revealed the joint colour over the drawn one: the pixels count
            // where both cover them.
            if (laid && !inside.isEmpty() && (laid->surface.outline != face.outline || laid->surface.holes != face.holes))
                inside &= regionOf(insideRuns({geom::Shape{laid->surface.outline, laid->surface.holes}}, T, clip, kClear));
            covered += inside;
        }
    }
    return covered;
}

void PlanView::fillPlanCanvas(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    fillCanvasBeside(painter, opaqueFloors(rooms));
}

void PlanView::fillCanvasBeside(QPainter& painter, const QRegion& covered)
{
    if (covered.isEmpty()) return fillPixels(painter, rect(), Theme::instance().palette().canvas);
    painter.save();
    painter.setClipRegion(QRegion(rect()) - covered, Qt::IntersectClip);
    fillPixels(painter, rect(), Theme::instance().palette().canvas);
    painter.restore();
}

}  // namespace qor::ui
