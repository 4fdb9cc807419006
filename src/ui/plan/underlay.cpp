// The picture under the plan: read upright from the file, placed near the view's top-left corner,
// drawn faded under everything, and remembered in the user settings under the project's id.
#include <QPainter>
#include <QSettings>

#include "desktop/session/session.h"
#include "model/rounding.h"
#include "ui/plan/plan_view.h"
#include "ui/thumbs/image_read.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The picture of the file turned as its camera stored it, premultiplied; null when unreadable, too
// large or no picture, with the refusal naming the file.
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

bool PlanView::loadUnderlay(const QString& path, QString& error)
{
    QString reason;
    QImage image = readUpright(path, &reason);
    if (image.isNull()) {
        error = trq1("Картинка не открылась: %1", reason);
        return false;
    }
    underlay = std::move(image);
    underlayPath = path;
    underlayMmPerPx = 10.0;
    underlayPos = {model::roundToStep((40.0 - offset.x()) / scale, 100.0),
                   model::roundToStep((offset.y() - 40.0) / scale, 100.0)};
    saveUnderlay();
    update();
    return true;
}

void PlanView::resetUnderlay()
{
    underlay = {};
    underlayPath.clear();
    underlayPos = {};
    underlayMmPerPx = 10.0;
    underlayOpacity = 0.45;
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
    QString reason;
    QImage image = readUpright(path, &reason);
    if (image.isNull()) {
        // The remembered picture stays remembered: the file may come back. The user is told why the
        // plan shows none.
        Q_EMIT workspace->message(trq1("Картинка не открылась: %1", reason), 1);
        return;
    }
    underlay = std::move(image);
    underlayPath = path;
    underlayPos = {settings.value(group + "/ox").toDouble(), settings.value(group + "/oy").toDouble()};
    underlayMmPerPx = settings.value(group + "/mmPerPx", 10.0).toDouble();
    underlayOpacity = settings.value(group + "/opacity", 0.45).toDouble();
}

void PlanView::saveUnderlay()
{
    if (!workspace->session.projectOpen || wall >= 0) return;
    QSettings settings;
    const QString group = underlayGroup();
    if (underlay.isNull()) {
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
