// Wide dashed cosmetic outlines. The raster engine strokes a dashed pen wider than one pixel into a
// single outline of every dash and fills that at once; with hundreds of dashes spread over a room
// its antialiased fill grows several times dearer than the same line drawn solid. The dashes are
// laid here the way the engine lays them (in device pixels, from the start of each subpath) and
// filled a few neighbours at a time, which draws the same dashes for well under half the cost.
#include <cmath>

#include <QPainter>
#include <QPainterPathStroker>

#include "ui/plan/plan_view.h"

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

void strokeDashed(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    const bool wideDashes = pen.isCosmetic() && pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen &&
                            pen.widthF() > 1 && painter.testRenderHint(QPainter::Antialiasing);
    if (!wideDashes) return painter.strokePath(path, pen);
    // The combined transform carries the device's pixel ratio; resetting the world transform keeps it.
    const double ratio = painter.device()->devicePixelRatio();
    const QTransform toDevice = painter.combinedTransform();
    const QPainterPath device = toDevice.map(path);
    const QRectF box = device.controlPointRect();
    if (!toDevice.isAffine() || box.width() + box.height() > kLongestOutline) return painter.strokePath(path, pen);
    QPainterPathStroker stroker(pen);
    stroker.setWidth(pen.widthF());
    const QPainterPath dashes = QTransform::fromScale(1 / ratio, 1 / ratio).map(stroker.createStroke(device));
    painter.save();
    painter.resetTransform();
    fillDashes(painter, dashes, pen.brush());
    painter.restore();
}

}  // namespace qor::ui
