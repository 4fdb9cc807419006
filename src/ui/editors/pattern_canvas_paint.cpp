// The pattern canvas's painting: grout under the tiles, the faded neighbouring repeats, the tiles
// with their pictures or colours, the check's gaps and overlaps, the repeat cell, the selection
// with its rotation handle, and the hint on an empty canvas.

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "model/catalog.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/tile_images.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// Paints the canvas back to front from the pieces, the repeat vectors and the last check result,
// changing none of them. Shapes are shifted in pattern millimetres first and mapped to widget
// pixels by mappedPath last. The painter is shared by the painting methods, so each sets the pen
// and brush it needs, and paintPiece restores the opacity, clip and transform it changes.
geom::Polygon moved(geom::Polygon polygon, geom::Vec2 shift)
{
    for (geom::Vec2& p : polygon) p = p + shift;
    return polygon;
}

}  // namespace

QPainterPath PatternCanvas::mappedPath(const geom::Polygon& polygon) const
{
    QPainterPath path;
    if (polygon.empty()) return path;
    path.moveTo(toWidget(polygon.front()));
    for (std::size_t i = 1; i < polygon.size(); ++i) path.lineTo(toWidget(polygon[i]));
    path.closeSubpath();
    return path;
}

void PatternCanvas::paintEvent(QPaintEvent*)
{
    const Theme::Palette& c = Theme::instance().palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), c.canvas);
    // The zero shift stays at index 0, which lets the loop over faded copies start at 1. With a
    // usable repeat there are nine entries, the middle cell and its eight neighbours; otherwise
    // only the middle one is painted.
    std::vector<geom::Vec2> copies = {{0, 0}};
    if (!degenerate())
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                if (i != 0 || j != 0) copies.push_back(repeatA * double(i) + repeatB * double(j));
    // Grout: every outline grown by half a joint, so tiles one joint apart show a continuous line.
    p.setPen(Qt::NoPen);
    p.setBrush(c.previewBg);
    for (geom::Vec2 shift : copies)
        for (const EditPiece& piece : pieces)
            p.drawPath(mappedPath(geom::offsetPolygon(geom::ccw(moved(piece.outline(), shift)), -joint / 2)));
    // Neighbours go first, so the editable pieces lie on top where they overlap.
    for (std::size_t k = 1; k < copies.size(); ++k)
        for (const EditPiece& piece : pieces) paintPiece(p, piece, copies[k], true);
    for (const EditPiece& piece : pieces) paintPiece(p, piece, {0, 0}, false);
    paintMarks(p);
    paintSelection(p);
    if (pieces.empty()) {
        p.setPen(c.muted);
        p.setFont(Theme::instance().font(13, 400));
        p.drawText(rect(), Qt::AlignCenter, trq("Перетащите плитку из списка слева\nили дважды щёлкните по ней"));
    }
}

void PatternCanvas::paintPiece(QPainter& p, const EditPiece& piece, geom::Vec2 shift, bool ghosted)
{
    const Theme::Palette& c = Theme::instance().palette();
    const QPainterPath path = mappedPath(moved(piece.outline(), shift));
    const model::Sku* sku = model::findSku(session.catalog, piece.sku);
    p.setOpacity(ghosted ? 0.4 : 1.0);
    QImage image;
    if (sku && !sku->faces.empty())
        image = tileImage(session, sku->faces.front().albedo, int(std::max(piece.length, piece.width) * scale));
    // Reached for an unknown article, one without faces, or a picture that came back null. Seven
    // characters is the length of the #rrggbb form; other lengths take the theme's fill.
    if (image.isNull()) {
        const bool coloured = sku && sku->color.size() == 7;
        p.fillPath(path, coloured ? QColor(QString::fromStdString(sku->color)) : c.tileFill);
    } else {
        p.save();
        // The path is already in widget pixels, so the clip must be set before the painter is
        // moved and turned.
        p.setClipPath(path);
        p.translate(toWidget(geom::Vec2{piece.x, piece.y} + shift));
        // Negated because QPainter turns clockwise for positive angles while pieces turn
        // counter-clockwise.
        p.rotate(-piece.angle);
        // Centred on the moved origin: a 600 × 300 tile at scale 0.5 fills 300 × 150 pixels from
        // (-150, -75).
        p.drawImage(QRectF(-piece.length / 2 * scale, -piece.width / 2 * scale, piece.length * scale,
                           piece.width * scale),
                    image);
        p.restore();
    }
    p.setPen(QPen(c.pieceFill, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Without this the marks and selection painted next would inherit the opacity of the last
    // piece.
    p.setOpacity(1.0);
}

void PatternCanvas::paintMarks(QPainter& p) const
{
    const Theme::Palette& c = Theme::instance().palette();
    QColor tint = c.danger;
    tint.setAlphaF(0.55f);
    p.setPen(Qt::NoPen);
    for (const geom::Shape& shape : check->overlaps) p.fillPath(mappedPath(shape.outer), tint);
    const QPen pen(c.danger, 1.5, Qt::SolidLine);
    for (const geom::Shape& shape : check->gaps) {
        const QPainterPath path = mappedPath(shape.outer);
        p.fillPath(path, c.dangerSoft);
        p.fillPath(path, QBrush(c.danger, Qt::BDiagPattern));
        p.strokePath(path, pen);
    }
    if (pieces.empty() || degenerate()) return;
    const geom::Box box = piecesBounds(pieces);
    // Half a joint outside the lower left corner, so the cell's sides run along the middle of the
    // joints. A single 600 × 300 tile at the origin with a 2 mm joint starts at (-301, -151), and
    // repeats of 602 and 302 end at (301, 151).
    const geom::Vec2 o{box.minX - joint / 2, box.minY - joint / 2};
    p.setPen(QPen(c.accent, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mappedPath({o, o + repeatA, o + repeatA + repeatB, o + repeatB}));
}

void PatternCanvas::paintSelection(QPainter& p) const
{
    const Theme::Palette& c = Theme::instance().palette();
    p.setPen(QPen(c.brand, 2, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    for (int i : selection) p.drawPath(mappedPath(pieces[std::size_t(i)].outline()));
    // The handle belongs to a single piece; for several, handlePos returns its far-off point.
    if (selection.size() != 1) return;
    const QPointF h = handlePos();
    const int distanceAbove = Theme::instance().metrics().patternHandle;
    p.setPen(QPen(c.brand, 1));
    // The stem runs from the rim of the 6 pixel circle to 4 pixels above the highest corner, since
    // handlePos lies distanceAbove over that corner.
    p.drawLine(QPointF(h.x(), h.y() + 6), QPointF(h.x(), h.y() + distanceAbove - 4));
    p.setPen(QPen(c.brand, 1.5));
    p.setBrush(c.raised);
    p.drawEllipse(h, 6, 6);
}

}  // namespace qor::ui
