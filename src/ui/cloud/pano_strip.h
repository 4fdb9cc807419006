#pragma once
// The panorama being rendered by the room tour, in a rounded 2:1 frame under the tour plan.

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace qor::ui {

/// The largest 2:1 rectangle centred in the area.
QRectF panoramaFrame(QSizeF area);

/// Shows the latest panorama preview; an explanation before the first one.
class PanoStrip : public QWidget {
    Q_OBJECT
public:
    explicit PanoStrip(QWidget* parent);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width / 2; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace qor::ui
