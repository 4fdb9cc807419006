/*
 * Fits a picture into the widget, paints it and turns a left click on it into shares of its width
 * and height. Painting and picking both take the rectangle from imageRect(), worked out afresh
 * from the current sizes, so a click matches what is drawn even after a resize. A null picture is
 * replaced by a line of text and takes no clicks.
 */
#include "ui/photo/photo_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

QRectF fitImageRect(QSizeF image, QSizeF area)
{
    // For a zero size scaled() would give back the whole area.
    if (image.isEmpty()) return {};
    const QSizeF scaled = image.scaled(area, Qt::KeepAspectRatio);
    // 1600×900 in an 800×600 area becomes 800×450 at x 0, y 75.
    return {(area.width() - scaled.width()) / 2.0, (area.height() - scaled.height()) / 2.0, scaled.width(),
            scaled.height()};
}

PhotoView::PhotoView(QWidget* parent) : QWidget(parent) { setMinimumSize(320, 180); }

void PhotoView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

QRectF PhotoView::imageRect() const { return fitImageRect(image_.size(), size()); }

void PhotoView::paintEvent(QPaintEvent*)
{
    const Theme::Palette& colours = Theme::instance().palette();
    QPainter painter(this);
    painter.fillRect(rect(), colours.photoBg);
    if (image_.isNull()) {
        painter.setPen(colours.photoText);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                         trq("Нажмите «Снять» — кадр появится здесь и будет дочищаться на глазах"));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), image_);
}

void PhotoView::mousePressEvent(QMouseEvent* event)
{
    if (image_.isNull() || !onPick || event->button() != Qt::LeftButton) return;
    const QRectF r = imageRect();
    const QPointF p = event->position();
    if (!r.contains(p)) return;
    onPick({(p.x() - r.left()) / r.width(), (p.y() - r.top()) / r.height()});
}

}  // namespace qor::ui
