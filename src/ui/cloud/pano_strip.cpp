/*
 * Draws the stored image in a rounded 2:1 frame that paintEvent recomputes from the widget's
 * current size, so a resize leaves no stale geometry; setImage swaps the image and requests a
 * repaint.
 */
#include "ui/cloud/pano_strip.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

QRectF panoramaFrame(QSizeF area)
{
    // An 800 × 300 area gives a 600 × 300 frame at x = 100; a 400 × 300 area gives a 400 × 200
    // frame at y = 50.
    const QSizeF size = QSizeF(2, 1).scaled(area, Qt::KeepAspectRatio);
    return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(), size.height()};
}

PanoStrip::PanoStrip(QWidget* parent) : QWidget(parent) { setMinimumHeight(Theme::instance().metrics().tourMinHeight / 2); }

void PanoStrip::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void PanoStrip::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF frame = panoramaFrame(size());
    QPainterPath path;
    const double radius = theme.metrics().radiusL;
    path.addRoundedRect(frame, radius, radius);
    painter.fillPath(path, theme.palette().photoBg);
    if (image_.isNull()) {
        painter.setPen(theme.palette().photoText);
        painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine,
                         trq("Здесь появится панорама 360° помещения, которое снимается"));
        return;
    }
    // The image has square corners, so it is clipped to the same path the background was filled
    // with.
    painter.setClipPath(path);
    painter.drawImage(frame, image_);
}

}  // namespace qor::ui
