// The picture button of the light panel's "За окном" row: a landscape's preview, read on a worker (or
// a painted sky without one), in a rounded frame whose outline shows the chosen and the hovered button.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>

#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/photo/light_panel.h"
#include "ui/thumbs/image_read.h"

namespace qor::ui {
namespace {

class LandscapeButton : public QAbstractButton {
public:
    LandscapeButton(const QString& imagePath, QWidget* parent) : QAbstractButton(parent)
    {
        const int s = Theme::instance().metrics().landscapeButton;
        if (!imagePath.isEmpty()) readPreview(imagePath, 4 * s);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(s + 4, 2 * s / 3 + 4);
    }

protected:
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF inner = QRectF(rect()).adjusted(2, 2, -2, -2);
        const double r = Theme::instance().metrics().radiusS;
        QPainterPath clip;
        clip.addRoundedRect(inner, r, r);
        painter.setClipPath(clip);
        paintPicture(painter, inner);
        painter.setClipping(false);
        const Theme::Palette& p = Theme::instance().palette();
        const double width = isChecked() ? 2.0 : 1.0;
        const QColor color = isChecked() ? p.brand : underMouse() ? p.borderStrong : p.border;
        painter.setPen(pixelPen(painter, color, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(pixelRect(painter, inner, width), r, r);
    }

private:
    // Reads the preview on a worker, as the tile pictures are read, decoded no larger than it covers
    // the button at twice its pixels (a longer side of `side`), so a large photo neither holds the
    // window nor fills its memory. The sky shows until it comes; a preview that cannot be read keeps
    // the sky, and its refusal, naming the file, is added to the button's tip.
    void readPreview(const QString& path, int side)
    {
        QThreadPool::globalInstance()->start([path, side, button = QPointer<LandscapeButton>(this)] {
            QString refusal;
            QImage image = readImageScaled(path, side, kLargestChosenPictureBytes, &refusal);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [button, image = std::move(image), refusal] {
                    if (!button) return;
                    if (image.isNull()) {
                        const QString tip = button->toolTip();
                        button->setToolTip(tip.isEmpty() ? refusal : tip + QLatin1Char('\n') + refusal);
                        return;
                    }
                    button->picture_ = QPixmap::fromImage(image);
                    button->update();
                },
                Qt::QueuedConnection);
        });
    }

    void paintPicture(QPainter& painter, const QRectF& inner) const
    {
        if (picture_.isNull()) {
            QLinearGradient sky(inner.topLeft(), inner.bottomLeft());
            sky.setColorAt(0, QColor(86, 140, 205));
            sky.setColorAt(0.62, QColor(196, 220, 240));
            sky.setColorAt(1, QColor(214, 210, 200));
            painter.fillRect(inner, sky);
            return;
        }
        const double ratio = devicePixelRatioF();
        const QSize target = (inner.size() * ratio).toSize();
        const QPixmap scaled = picture_.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect part((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2,
                         target.width(), target.height());
        painter.drawPixmap(inner, scaled, QRectF(part));
    }

    QPixmap picture_;
};

}  // namespace

QAbstractButton* makeLandscapeButton(const QString& imagePath, QWidget* parent)
{
    return new LandscapeButton(imagePath, parent);
}

}  // namespace qor::ui
