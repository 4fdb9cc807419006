// The end of a room tour: the archive of the queued rooms sent to the salon's cabinet with the
// project's remembered tour id, and the client link to copy or open.

#include <QClipboard>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSettings>
#include <QThreadPool>

#include "desktop/session/session.h"
#include "ui/cloud/room_tour_window.h"
#include "ui/cloud/tour_archive.h"
#include "ui/cloud/tour_plan_view.h"
#include "ui/cloud/tour_upload.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

bool openableLink(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void RoomTourWindow::uploadTour()
{
    plan->setProgress(-1, std::vector<bool>(points.size(), true));
    statusLabel->setText(trq("Отправляю тур в кабинет салона…"));
    progress->setValue(0);
    const qint64 id = QSettings().value(tourIdKey(), 0).toLongLong();
    // Signed out, the send asks for the sign-in and no archive is needed.
    if (!upload->canSend()) {
        current = -1;
        upload->send({}, id);
        return;
    }
    std::vector<TourPoint> chosen;
    std::vector<TourImage> images;
    for (const std::size_t i : queue) {
        if (!pointValid(i) || i >= panoramas.size() || panoramas[i].jpeg.isEmpty()) continue;
        const Panorama& p = panoramas[i];
        chosen.push_back(points[i]);
        images.push_back({p.name.toStdString(), p.mediumName.toStdString(), p.previewName.toStdString(), p.jpeg,
                          p.medium, p.preview, p.width});
    }
    // The archive of a tour of many rooms takes longer than the GUI thread may wait: a worker packs
    // a copy of the project with the pictures, and the capture ends when the upload starts. A stop
    // meanwhile drops it.
    encoding = true;
    QPointer<RoomTourWindow> self(this);
    const std::uint64_t run = captureRun;
    encoder.start([self, project = workspace->session.project, title = titleEdit->text().trimmed().toStdString(),
                   chosen = std::move(chosen), images = std::move(images), id, run] {
        const std::vector<std::uint8_t> zip = writeTourArchive(project, title, chosen, images);
        QByteArray archive(reinterpret_cast<const char*>(zip.data()), static_cast<qsizetype>(zip.size()));
        QMetaObject::invokeMethod(
            qApp,
            [self, archive = std::move(archive), id, run] {
                if (!self || run != self->captureRun) return;
                self->encoding = false;
                self->current = -1;
                self->upload->send(archive, id);
            },
            Qt::QueuedConnection);
    });
}

QString RoomTourWindow::tourIdKey() const
{
    const QByteArray id = QByteArray::fromStdString(workspace->session.project.id);
    return QStringLiteral("tour/ids/") + QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex());
}

void RoomTourWindow::onTourSent(const SharedTour& tour)
{
    QSettings().setValue(tourIdKey(), tour.id);
    clearPanoramas();
    setBusy(false);
    linkEdit->setText(tour.url);
    linkBox->show();
    statusLabel->setText(trq("Тур в кабинете. Отправьте ссылку клиенту: она откроется на телефоне, компьютере и в "
                             "VR-очках"));
    progress->hide();
    updateEstimate();
}

void RoomTourWindow::copyLink()
{
    QGuiApplication::clipboard()->setText(linkEdit->text(), QClipboard::Clipboard);
    statusLabel->setText(trq("Ссылка скопирована — вставьте её в мессенджер или письмо клиенту"));
}

void RoomTourWindow::openLink()
{
    // Only a web address goes to the browser: a file or custom-scheme link would run its handler.
    if (!openableLink(linkEdit->text())) {
        statusLabel->setText(trq("Ссылка не похожа на адрес https — её можно только скопировать"));
        return;
    }
    QDesktopServices::openUrl(QUrl(linkEdit->text(), QUrl::StrictMode));
}

}  // namespace qor::ui
