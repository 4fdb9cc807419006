// The tile painter of one laid face, through the face pictures in every mode: the scheme mode's
// pictures hold flat paper with seams, drawn here, and its hatched narrow cuts and dashed region
// outlines go over the picture. And the numbers of the cut tiles, offered to the label layer.
#include <cmath>
#include <map>

#include <QPainter>

#include "desktop/session/session.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/ground_bands.h"
#include "ui/plan/halo_text.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

void addPieces(const layout::LayoutResult& result, QRgb paper, std::map<QRgb, QPainterPath>& colours)
{
    for (const layout::LaidTile& tile : result.pieces) {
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
    paintFaceCached(painter, face);
    if (tileView != 2) return;
    // The narrow-cut hatch is laid in widget pixels and the region outlines go over it, so both are
    // drawn on the widget after the face's picture rather than kept in it.
    const Theme::Palette& palette = Theme::instance().palette();
    QPainterPath narrow;
    // Where the hatch goes is logged for a ground that moves on pans, which paints it there again.
    const auto addNarrow = [&](const layout::LayoutResult& result) {
        for (const layout::LaidTile& tile : result.pieces)
            if (tile.narrow)
                for (const geom::Shape& part : tile.parts) {
                    const QPainterPath path = shapePath(part);
                    narrow.addPath(path);
                    if (pinnedLog && !groundBand) pinnedLog->push_back(painter.worldTransform().mapRect(path.boundingRect()));
                }
    };
    addNarrow(face.layout.main);
    for (const layout::RegionLayout& region : face.layout.regions) addNarrow(region.result);
    if (!narrow.isEmpty()) {
        narrow.setFillRule(Qt::OddEvenFill);
        // Brick's single family of 45° lines is the narrow-cut hatch.
        painter.fillPath(narrow, sharedHatchBrush(static_cast<int>(model::BaseMaterial::Brick), palette.hatchInk,
                                                  painter.worldTransform(), painter.device()->devicePixelRatio()));
    }
    for (const layout::RegionLayout& region : face.layout.regions)
        for (const geom::Shape& shape : region.area)
            strokeDashed(painter, shapePath(shape), cosmeticPen(palette.brand, 1.2, Qt::DashLine));
}

std::vector<std::pair<QRgb, QPainterPath>> PlanView::schemeColours(const model::ResolvedSurface& face) const
{
    const Theme::Palette& palette = Theme::instance().palette();
    std::map<QRgb, QPainterPath> colours;  // every article is paper white in the scheme
    addPieces(face.layout.main, palette.paper.rgba(), colours);
    for (const layout::RegionLayout& region : face.layout.regions) addPieces(region.result, palette.paper.rgba(), colours);
    for (const layout::DecorPiece& decor : face.layout.decor) colours[palette.cutFill.rgba()].addPath(polygonPath(decor.polygon));
    std::vector<std::pair<QRgb, QPainterPath>> paths;
    for (auto& [rgba, path] : colours) {
        path.setFillRule(Qt::OddEvenFill);
        paths.emplace_back(rgba, std::move(path));
    }
    return paths;
}

void PlanView::paintSchemeTiles(QPainter& painter, const model::ResolvedSurface& face)
{
    const Theme::Palette& palette = Theme::instance().palette();
    for (const auto& [rgba, path] : schemeColours(face)) {
        painter.fillPath(path, QColor::fromRgba(rgba));
        if (scale > 0.05) painter.strokePath(path, cosmeticPen(palette.pieceFill, 0.6));
    }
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
        const double advance = textAdvance(font, text);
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
