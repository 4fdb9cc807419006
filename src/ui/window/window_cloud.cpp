// The cloud side of the main window: projects saved to and opened from the salon's cloud through
// one client, one operation at a time, and the room tour entry; the sign-in comes first.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QUuid>

#include "desktop/session/session.h"
#include "store/project_snapshot.h"
#include "ui/cloud/account_service.h"
#include "ui/cloud/cloud_open_dialog.h"
#include "ui/cloud/cloud_projects.h"
#include "ui/cloud/room_tour_window.h"
#include "ui/cloud/sign_in_dialog.h"
#include "ui/cloud/update_ui.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/float_panel.h"
#include "ui/tr_qt.h"
#include "ui/window/cloud_links.h"
#include "ui/window/main_window.h"
#include "ui/window/status_hold.h"

namespace qor::ui {

namespace {

bool accountAuthorize(QUrl& url, QByteArray& header)
{
    const AccountService* account = AccountService::instance();
    return account && account->authorize(url, header);
}

bool signedIn()
{
    QUrl url;
    QByteArray header;
    return accountAuthorize(url, header);
}

}  // namespace

CloudProjects* MainWindow::readyCloud()
{
    if (!cloudClient) {
        cloudClient = new CloudProjects(accountAuthorize, this);
        connect(cloudClient, &CloudProjects::progress, this, [this](qint64 done, qint64 total) {
            const int percent = total <= 0 ? 0 : static_cast<int>(done * 100 / total);
            if (percent == cloudPercent) return;
            cloudPercent = percent;
            showStatus(trQ("Облако: %1 %", percent), 0);
        });
        connect(cloudClient, &CloudProjects::heldChanged, this, [this](bool held) {
            cloudCancelButton->setVisible(held);
            // The line's idle text names the operation while it holds the client, and goes with it.
            if (!statusTimer->isActive() && !statusHold->armed()) clearStatus();
        });
    }
    if (!cloudClient->isSignedIn()) askSignIn(this);
    if (!cloudClient->isSignedIn()) return nullptr;
    if (cloudClient->isBusy()) {
        showStatus(cloudClient->busyText(), 1);
        return nullptr;
    }
    cloudPercent = -1;
    return cloudClient;
}

void MainWindow::cancelCloud()
{
    if (!cloudClient || !cloudClient->isBusy()) return;
    cloudClient->cancel();
    showStatus(cloudCancelText, 0);
}

void MainWindow::cancelTransfers()
{
    cancelCloud();
    if (roomTourWindow) roomTourWindow->stopCapture();
    if (auto* updates = findChild<UpdateUi*>(QStringLiteral("UpdateUi"), Qt::FindDirectChildrenOnly)) updates->cancelInstall();
}

void MainWindow::cancelProjectTransfers()
{
    // A save to the cloud needs the project until its copy of the file is taken; from then on it
    // sends the copy and goes on. Opening from the cloud and the installer are no work of the project.
    if (cloudClient && cloudClient->holds(cloudSaveBeforeCopy)) cancelCloud();
    if (roomTourWindow) roomTourWindow->stopCapture();
}

void MainWindow::saveToCloud()
{
    if (!session.projectOpen) return;
    CloudProjects* client = readyCloud();
    if (!client) return;
    const bool saved = !session.dirty && !session.filePath.empty() && !session.saveTask.valid();
    if (!saved && !saveProject(false)) return;
    const QString path = QString::fromStdString(session.filePath), name = QFileInfo(path).fileName();
    // The operation holds the client from its listing through the copy to the upload's answer; its
    // handlers go with the context, so no other operation's reply reaches them.
    auto* context = new QObject(this);
    // The save's own file chooser may have let another operation take the client meanwhile.
    if (!client->claim(context, trq("сохраняю проект"))) {
        delete context;
        showStatus(client->busyText(), 1);
        return;
    }
    cloudSaveBeforeCopy = context;
    cloudCancelText = trq("Сохранение в облако отменено");
    // What goes up is a copy of the saved file, taken just before the upload: the upload reads for a
    // while, and a save meanwhile rewrites the file itself.
    const QString snapshot =
        QDir::temp().filePath(QStringLiteral("qor-cloud-%1.qor").arg(QUuid::createUuid().toString(QUuid::Id128)));
    connect(context, &QObject::destroyed, [snapshot] { QFile::remove(snapshot); });
    connect(client, &CloudProjects::failed, context, [this, client, context](const QString&, const QString& message) {
        client->release(context);
        showStatus(trq1("Не сохранено в облако: %1", message), 2);
    });
    connect(client, &CloudProjects::listed, context,
            [this, client, context, path, name, snapshot](const CloudListing& listing) {
        // The question's loop may see the operation cancelled and its context gone.
        const QPointer<QObject> alive(context);
        const bool agreed = cloudReplaceAgreed(listing, path, name);
        if (!client->holds(alive)) return;
        if (!agreed) {
            client->release(context);
            showStatus(trq("Сохранение в облако отменено"), 0);
            return;
        }
        copyForCloud(client, context, path, name, snapshot);
    });
    connect(client, &CloudProjects::uploaded, context, [this, client, context, path](const CloudProject& p) {
        client->release(context);
        writeCloudLink(path, p.id);
        showStatus(trq1("Сохранено в облако: %1", cloudDisplayName(p.name)), 0);
    });
    showStatus(trq("Сохраняю в облако…"), 0);
    client->list();
}

bool MainWindow::cloudReplaceAgreed(const CloudListing& listing, const QString& path, const QString& name)
{
    for (const CloudProject& p : listing.items) {
        if (p.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        return p.id == readCloudLink(path).id ||
               ChromeDialog::confirm(this, trq("Заменить проект в облаке?"),
                                     trq2("В облаке уже есть «%1», сохранённый %2. Сохранить этот проект вместо него?",
                                          cloudDisplayName(p.name), formatCloudDate(p)),
                                     trq("Заменить"), true);
    }
    return true;
}

void MainWindow::copyForCloud(CloudProjects* client, QObject* context, const QString& path, const QString& name,
                              const QString& snapshot)
{
    // The copy is taken on a worker: it reads the whole file and waits while a save holds it.
    const QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([this, guard, client, path, name, snapshot] {
        std::string error;
        const bool copied = store::snapshotProjectFile(path.toStdString(), snapshot.toStdString(), error);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, guard, client, name, snapshot, copied, error] {
                // An operation cancelled or a window gone meanwhile let go of the client, perhaps
                // before the copy; its context may linger until the loop of the cancel returns.
                if (!guard || !client->holds(guard)) {
                    QFile::remove(snapshot);
                    return;
                }
                cloudSaveBeforeCopy = nullptr;
                if (copied) {
                    client->upload(snapshot, name);
                    return;
                }
                client->release(guard);
                showStatus(trq1("Не сохранено в облако: %1", QString::fromStdString(error)), 2);
            },
            Qt::QueuedConnection);
    });
}

void MainWindow::openFromCloud()
{
    CloudProjects* client = readyCloud();
    if (!client) return;
    // The operation holds the client from the dialog's listing to the download's end.
    const QPointer<QObject> context = new QObject(this);
    if (!client->claim(context, trq("открываю проект"))) {
        delete context.data();
        showStatus(client->busyText(), 1);
        return;
    }
    cloudCancelText = trq("Открытие из облака отменено");
    CloudProject chosen;
    {
        CloudOpenDialog dialog(this, client);
        if (dialog.run() != 1) {
            client->cancel();
            return;
        }
        chosen = dialog.selected();
    }
    QString path;
    if (!context || chosen.id <= 0 || !confirmLeaveProject(trq("Открыть проект из облака")) ||
        !cloudLocalTarget(chosen, path)) {
        if (context) client->cancel();
        return;
    }
    QObject* operation = context;
    connect(client, &CloudProjects::failed, operation, [this, client, operation](const QString&, const QString& message) {
        client->release(operation);
        showStatus(trq1("Не открыто из облака: %1", message), 2);
    });
    connect(client, &CloudProjects::downloaded, operation, [this, client, operation, chosen](const QString& file) {
        client->release(operation);
        if (openProjectFile(file)) writeCloudLink(file, chosen.id);
    });
    showStatus(trq1("Скачиваю «%1» из облака…", cloudDisplayName(chosen.name)), 0);
    client->download(chosen, path);
}

bool MainWindow::cloudLocalTarget(const CloudProject& chosen, QString& path)
{
    const QString folder = cloudFolder();
    if (!QDir().mkpath(folder)) {
        showStatus(trq1("Не создать папку %1", QDir::toNativeSeparators(folder)), 2);
        return false;
    }
    path = folder + '/' + cloudLocalName(chosen.name);
    const QFileInfo local(path);
    return !local.exists() ||
           local.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch() == readCloudLink(path).modifiedMs ||
           ChromeDialog::confirm(this, trq("Заменить копию на этом компьютере?"),
                                 trq1("«%1» в папке облака изменён на этом компьютере и не сохранён в облако. Заменить "
                                      "его версией из облака?",
                                      cloudDisplayName(chosen.name)),
                                 trq("Заменить"), true);
}

void MainWindow::openRoomTour()
{
    if (!session.projectOpen) return;
    if (!signedIn()) askSignIn(this);
    if (!signedIn()) return;
    if (!roomTourWindow) roomTourWindow = new RoomTourWindow(workspace, this);
    roomTourWindow->refreshRooms();
    roomTourWindow->show();
    roomTourWindow->raise();
    roomTourWindow->activateWindow();
}

}  // namespace qor::ui
