/*
 * Paints a rounded sheet with a dot grid and a centred hint, and passes a left press on to the
 * callback given at construction. That callback is the one piece of state the widget adds, so a
 * repaint depends on its size, the theme and the hint text alone.
 */
#include "ui/welcome/draw_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

DrawArea::DrawArea(std::function<void(QPoint)> clicked, QWidget* parent)
    : QWidget(parent), clicked_(std::move(clicked))
{
    setCursor(Qt::CrossCursor);
    setMinimumHeight(220);
    setToolTip(trq("Щёлкните, чтобы сразу начать чертить стены"));
}

void DrawArea::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& p = theme.palette();
    QPainter painter(this);
    // The half-pixel inset puts the 1 px border on pixel centres, so it stays sharp and inside the
    // widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(p.border, 1));
    painter.setBrush(p.canvas);
    painter.drawRoundedRect(area, theme.metrics().radiusM, theme.metrics().radiusM);
    // A 20 px dot grid, as the plan's own, so the area reads as a drawing sheet.
    painter.setPen(QPen(p.border, 1.5));
    // Dots start one step in and stop before the far edge: a 100 px wide area gets columns at 20,
    // 40, 60 and 80.
    for (int x = 20; x < width(); x += 20)
        for (int y = 20; y < height(); y += 20) painter.drawPoint(x, y);
    painter.setPen(p.muted);
    painter.setFont(theme.font(14, 400));
    painter.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                     trq("Щёлкните здесь, чтобы сразу начать чертить стены"));
}

void DrawArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // An empty std::function throws when called, hence the test.
    if (clicked_) clicked_(event->globalPosition().toPoint());
}

}  // namespace qor::ui
