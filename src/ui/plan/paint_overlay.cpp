// The fixed overlay over the drawing, in widget pixels: what is shown and its scale, the scale bar,
// the tile legend, the active tool's hint, the cut statistics of a layout drag and the cursor bubble.
#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include "desktop/interact/view_fit.h"
#include "desktop/session/session.h"
#include "ui/kit/text_helpers.h"
#include "ui/kit/theme.h"
#include "ui/plan/grouped_text.h"
#include "ui/plan/halo_text.h"
#include "ui/plan/plan_view.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// Lays a halo of the canvas's colour round the glyphs of a text about to be drawn in the
/// painter's font from the baseline origin, so that it reads over whatever lies beneath (the
/// scheme's paper in the dark theme, dark tiles in the light one); the text is drawn after it.
void haloBeneath(QPainter& painter, QPointF origin, const QString& text)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF line(origin.x(), origin.y() - metrics.ascent(), textAdvance(painter.font(), text),
                      metrics.ascent() + metrics.descent());
    paintHaloText(painter, line, painter.font(), text, Qt::transparent, Theme::instance().palette().canvas);
}

}  // namespace

QRect scaleBarRect(QSize viewSize) { return QRect(16, viewSize.height() - 32, 120 + 8 + 80, 24); }

QRect PlanView::scaleBarBox() const
{
    QRect box = scaleBarRect(size());
    if (scaleBarClearance.isEmpty() || !box.intersects(scaleBarClearance)) return box;
    const int gap = Theme::instance().metrics().spaceM;
    box.moveLeft(scaleBarClearance.right() + 1 + gap);
    if (box.right() <= width() - occlusion.right() - gap) return box;
    box = scaleBarRect(size());
    box.moveBottom(scaleBarClearance.top() - gap);
    return box;
}

int PlanView::scaleBarRise() const
{
    const QRect box = scaleBarBox();
    return !scaleBarClearance.isEmpty() && box.bottom() < scaleBarClearance.top() ? box.height() + Theme::instance().metrics().spaceM : 0;
}

QRectF bubbleRect(QPointF cursor, QSizeF size, double left, double right, double height)
{
    QRectF box(cursor + QPointF(14, 18), size);
    if (box.right() > right - 8) box.moveRight(cursor.x() - 10);
    if (box.bottom() > height - 8) box.moveBottom(cursor.y() - 10);
    box.moveLeft(std::clamp(box.left(), left + 8.0, std::max(left + 8.0, right - 8 - box.width())));
    box.moveTop(std::clamp(box.top(), 8.0, std::max(8.0, height - 8 - box.height())));
    return box;
}

QRectF toolHintBox(double textAdvance, double left, double right, double height)
{
    const double span = right - left;
    const double w = std::min(textAdvance + 24, std::max(0.0, span - 32));
    return QRectF(left + (span - w) / 2, height - 60, w, 26);
}

void PlanView::paintOverlay(QPainter& painter)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    painter.save();
    painter.resetTransform();
    const model::Room* room = roomFor(workspace->roomId);
    const QString name = room ? QString::fromStdString(room->name) : QString();
    std::function<QString(const QString&)> caption;
    if (lineMode) {
        const QString total = grouped(strip.totalLength());
        caption = [total](const QString& n) { return trq2("%1 · Все стены подряд · %2 мм", n, total); };
    } else if (wall >= 0 && isFloorView()) {
        const QString across = mmText(elev.bounds.maxX - elev.bounds.minX);
        const QString down = mmText(elev.bounds.maxY - elev.bounds.minY);
        caption = [across, down](const QString& n) { return trq3("%1 · Пол · %2 × %3 мм", n, across, down); };
    } else if (wall >= 0) {
        const int number = room ? room->wallNumber(wall) : wall + 1;
        // A curved wall's sheet shows it unrolled: its length is the run's along the arc.
        const double length = room ? room->runLength(room->wallRunStart(wall)) : 0.0;
        const QString rest = trq2(" · Стена %1 · %2 мм", QString::number(number), mmText(length));
        caption = [rest](const QString& n) { return n + rest; };
    } else if (workspace->canDrawWalls()) {
        const QString text = trq1("План этажа · высота %1", mmText(workspace->session.project.floorPlan.height));
        caption = [text](const QString&) { return text; };
    } else {
        caption = [](const QString& n) { return trq1("%1 · План", n); };
    }
    const double denominator = desktop::scaleDenominator(scale, logicalDpiX());
    const int step = dragKind == StartPoint || dragKind == LayoutMove ? 5 : 10;
    const QString scaleText = trq2("М 1:%1 · привязка %2 мм", QString::number(std::llround(denominator)), QString::number(step));
    painter.setFont(theme.numberFont(12, 400));
    const double scaleWidth = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(scaleText);
    // The heading keeps clear of the scale text on the right; a long room name is cut, never what
    // the heading says of the view.
    painter.setFont(theme.font(13, 500));
    // Both keep to the part of the view that the property panel leaves uncovered.
    const int uncovered = width() - occlusion.right();
    const double headingRoom = std::max(0.0, uncovered - 16 - scaleWidth - 16 - 16);
    const QString heading =
        elideNameIn(QFontMetricsF(painter.font(), painter.device()), name, caption, headingRoom);
    // On a halo of the canvas's colour: a floor zoomed to fill the view lies beneath them, paper in
    // the dark theme as well as dark tiles in the light one.
    haloBeneath(painter, QPointF(16, 24), heading);
    painter.setPen(palette.text);
    painter.drawText(QPointF(16, 24), heading);
    if (heading != caption(name)) hoverTips.push_back({QRectF(16, 8, headingRoom, 22), caption(name)});

    painter.setFont(theme.numberFont(12, 400));
    const QRectF scaleRect(0, 12, uncovered - 16, 18);
    const QFontMetricsF scaleMetrics(painter.font(), painter.device());
    haloBeneath(painter,
                QPointF(scaleRect.right() - scaleWidth,
                        scaleRect.top() + (scaleRect.height() - scaleMetrics.height()) / 2 + scaleMetrics.ascent()),
                scaleText);
    painter.setPen(palette.muted);
    painter.drawText(scaleRect, Qt::AlignRight | Qt::AlignVCenter, scaleText);
    const QRect scaleBox = scaleBarBox();
    const double bar = desktop::scaleBarLength(scale, 120);
    const double p = bar * scale;
    const double x = scaleBox.left();
    const double y = scaleBox.top() + 12.0;
    // The bar on a rim of the canvas's colour as well, drawn three pixels wide beneath it.
    for (const auto& [colour, width] : {std::pair{palette.canvas, 3.0}, std::pair{palette.lineInk, 1.0}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(QPointF(x, y), QPointF(x + p, y));
        painter.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
        painter.drawLine(QPointF(x + p, y - 4), QPointF(x + p, y + 4));
        const double rim = (width - 1) / 2;
        painter.fillRect(QRectF(x - rim, y - 2 - rim, p / 2 + 2 * rim, 4 + 2 * rim), colour);
    }
    const QString barText = trq1("%1 мм", grouped(bar));
    haloBeneath(painter, QPointF(x + p + 8, y + 4), barText);
    painter.drawText(QPointF(x + p + 8, y + 4), barText);
    paintNarrowCutLabel(painter, tileView, width() - 16, height() - 16);

    const QString hint = toolHint();
    const double radius = theme.metrics().radiusXs;
    if (!hint.isEmpty()) {
        painter.setFont(theme.font(13, 400));
        const QFontMetricsF metrics(painter.font(), painter.device());
        // The hint stays in the part of the view the floating panels leave uncovered; one wider
        // than that is cut at its end, and the whole text shows as the box's tooltip.
        const QRectF box = toolHintBox(metrics.horizontalAdvance(hint), occlusion.left(),
                                       width() - occlusion.right(), height());
        const QString shown = metrics.elidedText(hint, Qt::ElideRight, std::max(0.0, box.width() - 24));
        if (shown != hint) hoverTips.push_back({box, hint});
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.tooltip);
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(palette.tooltipText);
        painter.drawText(box, Qt::AlignCenter, shown);
    }
    if (!cutStatsText.isEmpty()) paintTip(painter, QPointF(width() / 2.0 - 180, 40), cutStatsText, true);
    paintShowSelectionChip(painter);
    paintLayoutShiftChip(painter);

    const bool error = !previewError.isEmpty();
    const QString bubble = error ? previewError : hoverCaption;
    const bool blocked = QApplication::activePopupWidget() || QApplication::activeModalWidget();
    if (!bubble.isEmpty() && !blocked && rect().contains(cursorPos.toPoint()) && workspace->tool == Tool::Select) {
        painter.setFont(theme.font(13, 400));
        const QSizeF size(painter.fontMetrics().horizontalAdvance(bubble) + 16, 24);
        const QRectF box = bubbleRect(cursorPos, size, occlusion.left(), width() - occlusion.right(), height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(error ? palette.danger : palette.tooltip);
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(error ? palette.raised : palette.tooltipText);
        painter.drawText(box, Qt::AlignCenter, bubble);
    }
    painter.restore();
}

QString PlanView::toolHint() const
{
    switch (workspace->tool) {
    case Tool::Wall:
        if (arcPending)
            return trq("Дуга: щёлкните точку, через которую она пройдёт, или введите радиус и Enter · Esc — отменить дугу");
        if (polyPoints.empty())
            return trq("Стена: щёлкните начальную точку · A — дуга · F3 привязки · F8 орто · F10 полярное");
        if (workspace->toolSettings.wallArc) return trq("Дуга: щёлкните конец дуги · A — прямая · Enter — закончить");
        return trq("Длина: 2400 или 2400;90 · A — дуга · Alt или Shift — без привязок · в первую точку — замкнуть · "
                   "Enter — закончить");
    // A setting that does not fit the wall under the pointer is said there, in place of the hint.
    case Tool::Door: return toolMisfit.isEmpty() ? trq("Дверь: наведите на стену и щёлкните · Esc — выход") : toolMisfit;
    case Tool::Window: return toolMisfit.isEmpty() ? trq("Окно: наведите на стену и щёлкните · Esc — выход") : toolMisfit;
    case Tool::Box: return blockHint();
    case Tool::Column: return trq("Колонна: прямоугольник мышью или щелчок — квадрат");
    case Tool::Niche:
        if (!toolMisfit.isEmpty()) return toolMisfit;
        return wall < 0 ? trq("Ниша: щёлкните у стены или у короба")
                        : trq("Ниша: прямоугольник на развёртке (на коробе — ниша в коробе)");
    case Tool::ShowerZone: return trq("Душевая зона: прямоугольник мышью");
    case Tool::Region:
        return workspace->toolSettings.regionMode == QStringLiteral("belt") && wall >= 0
                   ? trq("Пояс: щёлкните на высоте низа пояса")
                   : trq("Область: прямоугольник мышью на полу или стене");
    case Tool::Calibrate:
        return polyPoints.size() >= 2 ? trq("Введите реальное расстояние между точками и нажмите Enter")
                                      : trq("Калибровка: щёлкните две точки известного размера на подложке");
    case Tool::Dimension:
        return polyPoints.size() >= 2 ? trq("Размер: щёлкните, где пройдёт размерная линия · Esc — отмена")
                                      : trq("Размер: щёлкните первую и вторую точку · привязки и трекинг работают");
    case Tool::Light: return lightToolHint(*workspace, lightDraft);
    default: return {};
    }
}

}  // namespace qor::ui
