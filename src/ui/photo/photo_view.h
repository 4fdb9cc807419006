#pragma once
// The image area of the photo window: the render's picture fitted with its aspect kept on a dark
// background, an invitation before the first picture, and the clicked point for the focus.

#include <functional>

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace qor::ui {

/// The largest rectangle of the image's aspect inside the area, centred.
QRectF fitImageRect(QSizeF image, QSizeF area);

/// Shows the photo as it cleans up.
class PhotoView : public QWidget {
    Q_OBJECT
public:
    explicit PhotoView(QWidget* parent);
    /// Receives a left click on the picture, 0 … 1 from its left and top edges.
    std::function<void(QPointF)> onPick;
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    /// Where the picture is drawn now.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

}  // namespace qor::ui
