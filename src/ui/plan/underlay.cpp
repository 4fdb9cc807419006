// The picture under the plan: read upright from the file on a worker, placed near the view's top-left
// corner, drawn faded under everything, and remembered in the user settings under the project's id.
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QThreadPool>

#include "desktop/session/session.h"
#include "model/rounding.h"
#include "ui/plan/plan_view.h"
#include "ui/thumbs/image_read.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The picture of the file turned as its camera stored it, premultiplied; null when unreadable, too
// large or no picture, with the refusal naming the file. Safe on any thread.
QImage readUpright(const QString& path, QString* error)
{
    const QImage image = readImageScaled(path, 0, kLargestChosenPictureBytes, error);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QString PlanView::underlayGroup() const
{
    return QStringLiteral("underlay/") + QString::fromStdString(workspace->session.project.id);
}

bool PlanView::hasUnderlay() const { return !underlay.isNull(); }

void PlanView::readUnderlay(const QString& path, std::function<void(QImage image, const QString& refusal)> take)
{
    // A picture worth laying under a plan takes longer than a frame to read and decode (a photo of
    // 5 600 × 5 600 pixels a tenth of a second as a JPEG, a quarter as a PNG): it is read on a worker
    // and taken on the window's thread.
    const std::uint64_t number = ++underlayRead;
    QThreadPool::globalInstance()->start([path, number, take = std::move(take), view = QPointer<PlanView>(this)] {
        QString refusal;
        QImage image = readUpright(path, &refusal);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, number, take, image = std::move(image), refusal]() mutable {
                if (view && view->underlayRead == number) take(std::move(image), refusal);
            },
            Qt::QueuedConnection);
    });
}

void PlanView::loadUnderlay(const QString& path, std::function<void(const QString& error)> done)
{
    readUnderlay(path, [this, path, done = std::move(done)](QImage image, const QString& refusal) {
        if (image.isNull()) {
            if (done) done(trq1("Картинка не открылась: %1", refusal));
            return;
        }
        underlay = std::move(image);
        underlayPath = path;
        underlayMmPerPx = 10.0;
        underlayPos = {model::roundToStep((40.0 - offset.x()) / scale, 100.0),
                       model::roundToStep((offset.y() - 40.0) / scale, 100.0)};
        saveUnderlay();
        update();
        if (done) done({});
    });
}

void PlanView::resetUnderlay()
{
    underlay = {};
    underlayPath.clear();
    underlayPos = {};
    underlayMmPerPx = 10.0;
    underlayOpacity = 0.45;
    ++underlayRead;
}

void PlanView::clearUnderlay()
{
    resetUnderlay();
    saveUnderlay();
    update();
}

void PlanView::setUnderlayOpacity(double value)
{
    underlayOpacity = std::clamp(value, 0.05, 1.0);
    saveUnderlay();
    update();
}

void PlanView::restoreUnderlay()
{
    resetUnderlay();
    if (!workspace->session.projectOpen || wall >= 0) return;
    QSettings settings;
    const QString group = underlayGroup();
    const QString path = settings.value(group + "/path").toString();
    if (path.isEmpty()) return;
    const geom::Vec2 pos{settings.value(group + "/ox").toDouble(), settings.value(group + "/oy").toDouble()};
    const double mmPerPx = settings.value(group + "/mmPerPx", 10.0).toDouble();
    const double opacity = settings.value(group + "/opacity", 0.45).toDouble();
    readUnderlay(path, [this, path, pos, mmPerPx, opacity](QImage image, const QString& refusal) {
        underlayRestoring = 0;
        if (image.isNull()) {
            // The remembered picture stays remembered: the file may come back. The user is told why
            // the plan shows none.
            Q_EMIT workspace->message(trq1("Картинка не открылась: %1", refusal), 1);
            return;
        }
        // A plan with nothing else on it was fitted to nothing: it is fitted to the picture, unless
        // the view was moved meanwhile.
        const geom::Box drawn = drawingBox();
        const bool fitToPicture = viewFitted && drawn.minX > drawn.maxX;
        underlay = std::move(image);
        underlayPath = path;
        underlayPos = pos;
        underlayMmPerPx = mmPerPx;
        underlayOpacity = opacity;
        if (fitToPicture) fitView();
        update();
    });
    underlayRestoring = underlayRead;
}

void PlanView::saveUnderlay()
{
    if (!workspace->session.projectOpen || wall >= 0) return;
    QSettings settings;
    const QString group = underlayGroup();
    if (underlay.isNull()) {
        // While the remembered picture is still being read, what is remembered of it stays.
        if (underlayRestoring != 0 && underlayRestoring == underlayRead) return;
        settings.remove(group);
        return;
    }
    settings.setValue(group + "/path", underlayPath);
    settings.setValue(group + "/ox", underlayPos.x);
    settings.setValue(group + "/oy", underlayPos.y);
    settings.setValue(group + "/mmPerPx", underlayMmPerPx);
    settings.setValue(group + "/opacity", underlayOpacity);
}

void PlanView::paintUnderlay(QPainter& painter)
{
    if (underlay.isNull()) return;
    painter.save();
    painter.setOpacity(underlayOpacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double size = scale * underlayMmPerPx;
    painter.drawImage(QRectF(toScreen(underlayPos), QSizeF(underlay.width() * size, underlay.height() * size)), underlay);
    painter.restore();
}

}  // namespace qor::ui
