// Wide dashed outlines. The raster engine strokes a dashed pen wider than one device pixel into a
// single outline of every dash and fills that at once; with hundreds of dashes spread over a room
// its antialiased fill grows several times dearer than the same line drawn solid. The dashes are
// laid here the way the engine lays them (a cosmetic pen's in device pixels, another's in the
// painter's coordinates, from the start of each subpath) and filled a few neighbours at a time,
// which draws the same dashes for well under half the cost. The outline is kept as a picture, so a
// repaint of the same view or a pan by whole pixels copies it; while a zoom settles, when no picture
// is kept, it is drawn as dash lines (dash_lines.h).
#include <cmath>

#include <QPainter>
#include <QPainterPathStroker>

#include "ui/plan/dash_lines.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/kept_drawing.h"

namespace qor::ui {

namespace {

// Dashes filled together; neighbours along the outline lie close, so each fill stays small.
constexpr int kDashesPerFill = 8;
// Beyond this length in device pixels the outline is left to the engine, which skips the dashes
// outside the device.
constexpr double kLongestOutline = 60000;

void fillDashes(QPainter& painter, const QPainterPath& dashes, const QBrush& brush)
{
    QPainterPath group;
    group.setFillRule(dashes.fillRule());
    int count = 0;
    for (int i = 0; i < dashes.elementCount(); ++i) {
        const QPainterPath::Element e = dashes.elementAt(i);
        if (e.isMoveTo()) {
            if (count == kDashesPerFill) {
                painter.fillPath(group, brush);
                group.clear();
                count = 0;
            }
            ++count;
            group.moveTo(e);
        } else if (e.isLineTo()) {
            group.lineTo(e);
        } else {
            const QPainterPath::Element c2 = dashes.elementAt(i + 1), end = dashes.elementAt(i + 2);
            group.cubicTo(e, c2, end);
            i += 2;
        }
    }
    if (!group.isEmpty()) painter.fillPath(group, brush);
}

}  // namespace

void strokeOutline(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    // The combined transform carries the device's pixel ratio; resetting the world transform keeps it.
    const QTransform toDevice = painter.combinedTransform();
    // A pen that is not cosmetic is as wide as the transform makes it, which must scale evenly; the
    // engine keeps the dashes of such a pen thinner than one unit at least one unit long.
    const double scale = pen.isCosmetic() ? 1 : std::sqrt(std::abs(toDevice.determinant()));
    const bool even = toDevice.type() <= QTransform::TxScale && std::abs(std::abs(toDevice.m11()) - std::abs(toDevice.m22())) < 1e-9;
    const bool wideDashes = pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen && pen.widthF() * scale > 1 &&
                            (pen.isCosmetic() ? toDevice.isAffine() : even && pen.widthF() >= 1) &&
                            painter.testRenderHint(QPainter::Antialiasing);
    if (!wideDashes) return painter.strokePath(path, pen);
    const QRectF box = toDevice.map(path).controlPointRect();
    if (box.width() + box.height() > kLongestOutline) return painter.strokePath(path, pen);
    // The dashes are laid in device pixels: a cosmetic pen is as wide there as it says, another as wide
    // as the transform makes it.
    const double ratio = painter.device()->devicePixelRatio();
    QPainterPathStroker stroker(pen);
    stroker.setWidth(pen.widthF() * scale);
    const QPainterPath dashes = QTransform::fromScale(1 / ratio, 1 / ratio).map(stroker.createStroke(toDevice.map(path)));
    painter.save();
    painter.resetTransform();
    fillDashes(painter, dashes, pen.brush());
    painter.restore();
}

namespace {

// The pen's look and the path's element kinds; the points come separately.
KeptDrawingKey outlineKey(const QPainterPath& path, const QPen& pen)
{
    KeptDrawingKey key;
    key.style = {pen.widthF(), static_cast<double>(pen.style()), static_cast<double>(pen.capStyle()),
                 static_cast<double>(pen.joinStyle()), pen.miterLimit(), pen.isCosmetic() ? 1.0 : 0.0,
                 colourHigh(pen.color()), colourLow(pen.color()), pen.dashOffset(), static_cast<double>(path.fillRule())};
    if (pen.style() == Qt::CustomDashLine)
        for (double d : pen.dashPattern()) key.style.push_back(d);
    key.points.reserve(static_cast<std::size_t>(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        key.style.push_back(static_cast<double>(e.type));
        key.points.emplace_back(e.x, e.y);
    }
    return key;
}

}  // namespace

void strokeDashed(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    if (path.isEmpty() || pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern)
        return strokeOutline(painter, path, pen);
    // While a zoom settles nothing is kept and the next frame has another scale: the dashes are drawn
    // as dash lines, and the settled frame strokes them as the engine does.
    if (!keepingDrawings() && strokeDashLines(painter, path, pen)) return;
    const QTransform toDevice = painter.combinedTransform();
    const double scale = pen.isCosmetic() ? 1 : std::sqrt(std::abs(toDevice.determinant()));
    // Square caps and miter joins reach out by the miter limit times half the width.
    const double reach = std::max(1.0, pen.widthF() * scale) * std::max(1.0, pen.miterLimit()) + 2;
    const QRectF bounds = toDevice.map(path).controlPointRect().adjusted(-reach, -reach, reach, reach);
    paintKept(painter, outlineKey(path, pen), bounds, [&](QPainter& p) { strokeOutline(p, path, pen); });
}

}  // namespace qor::ui
