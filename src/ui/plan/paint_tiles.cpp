// The tile painter of one laid face: the scheme mode drawn here in flat paper with seams, hatched
// narrow cuts and dashed region outlines; the texture and colour modes through the face pictures.
// And the numbers of cut pieces, offered to the label layer.
#include <cmath>
#include <map>

#include <QPainter>

#include "desktop/session/session.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

void addPieces(const layout::LayoutResult& result, QRgb paper, std::map<QRgb, QPainterPath>& colours,
               QPainterPath& narrow)
{
    for (const layout::LaidTile& tile : result.pieces) {
        if (tile.narrow)
            for (const geom::Shape& part : tile.parts) narrow.addPath(shapePath(part));
        QPainterPath& path = colours[paper];
        if (tile.whole || tile.parts.empty()) {
            path.addPath(polygonPath(tile.outline));
        } else {
            for (const geom::Shape& part : tile.parts) path.addPath(shapePath(part));
        }
    }
}

}  // namespace

void PlanView::paintTiles(QPainter& painter, const model::ResolvedSurface& face)
{
    if (tileView != 2) return paintFaceCached(painter, face);
    const Theme::Palette& palette = Theme::instance().palette();
    std::map<QRgb, QPainterPath> colours;  // every article is paper white in the scheme
    QPainterPath narrow;
    addPieces(face.layout.main, palette.paper.rgba(), colours, narrow);
    for (const layout::RegionLayout& region : face.layout.regions)
        addPieces(region.result, palette.paper.rgba(), colours, narrow);
    for (const layout::DecorPiece& decor : face.layout.decor) colours[palette.cutFill.rgba()].addPath(polygonPath(decor.polygon));
    for (auto& [rgba, path] : colours) {
        path.setFillRule(Qt::OddEvenFill);
        painter.fillPath(path, QColor::fromRgba(rgba));
        if (scale > 0.05) painter.strokePath(path, cosmeticPen(palette.pieceFill, 0.6));
    }
    if (!narrow.isEmpty()) {
        narrow.setFillRule(Qt::OddEvenFill);
        QColor ink = palette.hatchInk;
        QBrush hatch;
        // Brick's single family of 45° lines is the narrow-cut hatch.
        painter.fillPath(narrow, hatchBrush(hatch, static_cast<int>(model::BaseMaterial::Brick), ink, painter.worldTransform()));
    }
    for (const layout::RegionLayout& region : face.layout.regions)
        for (const geom::Shape& shape : region.area) painter.strokePath(shapePath(shape), cosmeticPen(palette.brand, 1.2, Qt::DashLine));
}

void PlanView::paintCutNumbers(QPainter& painter, const model::Room& room, const std::string& surfaceKey)
{
    if (!showCutNumbers || previewProject) return;
    const Theme& theme = Theme::instance();
    for (const model::CutPiece& cut : workspace->session.estimate().cuts) {
        if (cut.roomId != room.id || cut.surfaceKey != surfaceKey || cut.bounds.minX > cut.bounds.maxX) continue;
        const QRectF r = QRectF(toScreen({cut.bounds.minX, cut.bounds.minY}), toScreen({cut.bounds.maxX, cut.bounds.maxY}))
                             .normalized();
        const double d = std::min(r.width(), r.height());
        if (d < 12) continue;
        const int size = static_cast<int>(std::clamp(d * 0.38, 8.0, 11.0));
        const QFont font = theme.numberFont(size, 500);
        const QString text = QString::fromStdString(std::to_string(cut.number));
        const QFontMetricsF metrics(font);
        const double advance = metrics.horizontalAdvance(text);
        if (advance + 6 > r.width() + 2) continue;
        const QRectF box(r.center().x() - (advance + 6) / 2, r.center().y() - (size + 5) / 2.0, advance + 6, size + 5);
        addLabel(painter, 10, {box},
                 [font, text](QPainter& p, const QRectF& chosen, int) {
                     const Theme::Palette& palette = Theme::instance().palette();
                     QColor halo = palette.tileFill.lighter(108);
                     halo.setAlpha(190);
                     QColor ink = palette.hatchInk;
                     ink.setAlpha(235);
                     paintHaloText(p, chosen, font, text, ink, halo, 2.5);
                 },
                 false, true);
    }
}

}  // namespace qor::ui
