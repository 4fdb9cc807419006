// The canvas of one drawing sheet: the page on paper colour over the canvas, its SVG rendered into
// the page rectangle, fitted on every resize, zoomed about a point and panned with any button, with
// the page badge and the status line of zoom and page size.
#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>

#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/views/sheets_view.h"

namespace qor::ui {
namespace {

// The scale is in widget pixels per millimetre of the page. These limits bind zoomAbout only; fit
// sets whatever scale the canvas size calls for.
constexpr double kMinScale = 0.2;
constexpr double kMaxScale = 40.0;
constexpr int kFitMargin = 64;  // free canvas around a fitted page, both sides together

}  // namespace

SheetCanvas::SheetCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Canvas"));
    // Qt does not clear the background for such a widget, so paintEvent has to fill the whole
    // rectangle itself before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(300, 200);
}

SheetCanvas::~SheetCanvas() = default;

// False both before the first setSheet and after an SVG that could not be loaded, such as empty
// data; paintEvent then shows the hint text.
bool SheetCanvas::hasPicture() const { return renderer && renderer->isValid(); }

void SheetCanvas::setSheet(const QByteArray& svg, double widthMm, double heightMm)
{
    renderer = std::make_unique<QSvgRenderer>(svg);
    const bool resized = std::abs(widthMm - pageWidth) > 0.1 || std::abs(heightMm - pageHeight) > 0.1;
    pageWidth = widthMm;
    pageHeight = heightMm;
    // Stepping between pages of equal size keeps the zoom and the position. Only the first sheet
    // or a size change above 0.1 mm fits again, and the new size must be stored before that.
    // Zooming and panning leave the fitted flag set.
    if (!fitted || resized) fit();
    update();
}

void SheetCanvas::setPageNumber(int index, int count)
{
    pageIndex = index;
    pageCount = count;
    update();
}

void SheetCanvas::fit()
{
    if (width() <= 0) return;
    // The smaller ratio lets the whole page in. On a 1000×658 canvas a 420×297 page gets min(594 /
    // 297, 936 / 420) = 2.0, so it is drawn 840×594 with offsets 80 and 32.
    scale = std::min((height() - kFitMargin) / pageHeight, (width() - kFitMargin) / pageWidth);
    offsetX = (width() - scale * pageWidth) / 2;
    offsetY = (height() - scale * pageHeight) / 2;
    fitted = true;
    update();
}

void SheetCanvas::zoomAbout(QPointF point, double factor)
{
    const double old = scale;
    scale = std::clamp(scale * factor, kMinScale, kMaxScale);
    // Keeps the page point under the cursor in place. With scale 2 going to 3, offset 100 and
    // cursor at 300, the point lies at 100 mm and the offset becomes 300 - 100 * 3 = 0. At a limit
    // the clamped scale equals the old one and the page does not move.
    offsetX = point.x() - (point.x() - offsetX) / old * scale;
    offsetY = point.y() - (point.y() - offsetY) / old * scale;
    update();
}

void SheetCanvas::zoomBy(double factor) { zoomAbout(QPointF(width() / 2.0, height() / 2.0), factor); }

QString SheetCanvas::pageText() const
{
    return pageCount < 2 ? QString() : QStringLiteral("%1/%2").arg(pageIndex).arg(pageCount);
}

QString SheetCanvas::statusText() const
{
    // 100 % is life size by the logical resolution: at 96 DPI that is about 3.78 pixels per
    // millimetre.
    const double pxPerMm = logicalDpiX() / 25.4;
    const long zoom = std::lround(scale / pxPerMm * 100);
    return QStringLiteral("%1 %  ·  A3 %2×%3 мм").arg(zoom).arg(pageWidth, 0, 'g', -1).arg(pageHeight, 0, 'g', -1);
}

void SheetCanvas::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& pal = theme.palette();
    const Theme::Metrics& m = theme.metrics();
    QPainter p(this);
    p.fillRect(rect(), pal.canvas);
    if (!hasPicture()) {
        p.setPen(pal.muted);
        p.drawText(rect(), Qt::AlignCenter, trq("Нет листов: добавьте плитку на грани помещения"));
        return;
    }
    const QRectF page(offsetX, offsetY, scale * pageWidth, scale * pageHeight);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(page, pal.paper);
    renderer->render(&p, page);
    p.setPen(QPen(pal.borderStrong, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel outwards, so the border runs around the paper instead of over its edge.
    p.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
    if (pageCount > 1) {
        p.setFont(theme.numberFont(13, 400));
        const QString text = pageText();
        const int h = m.rowHeight - 6;
        // Measured with the number font, which therefore has to be set first.
        const QRectF pill(m.spaceL, m.spaceS, p.fontMetrics().horizontalAdvance(text) + 2 * m.spaceS, h);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.secondary);
        p.drawRoundedRect(pill, h / 2.0, h / 2.0);
        p.setPen(pal.onSecondary);
        p.drawText(pill, Qt::AlignCenter, text);
    }
    p.setFont(theme.numberFont(12, 400));
    p.setPen(pal.muted);
    p.drawText(QRect(0, 0, width() - 14, 26), Qt::AlignRight | Qt::AlignVCenter, statusText());
}

// Any resize drops the user's zoom and pan.
void SheetCanvas::resizeEvent(QResizeEvent*) { fit(); }

void SheetCanvas::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units and zooms by 1.2, two by 1.44, and a notch back by 1 / 1.2;
    // finer steps scale in proportion.
    zoomAbout(event->position(), std::pow(1.2, event->angleDelta().y() / 120.0));
    event->accept();
}

void SheetCanvas::mousePressEvent(QMouseEvent* event)
{
    dragging = true;
    lastPos = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void SheetCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging) return;
    offsetX += event->position().x() - lastPos.x();
    offsetY += event->position().y() - lastPos.y();
    // Moved on with each event, so that the next one adds only its own distance.
    lastPos = event->position();
    update();
}

void SheetCanvas::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
    setCursor(Qt::ArrowCursor);
}

}  // namespace qor::ui
