/*
 * Carries newly installed or listed catalogue packages into the session and then to the views. In
 * both paths the session changes first and announceCatalog() follows, so that listeners read the
 * new catalogue. The connections are made before any work is started, so no early signal is lost.
 * They end with the window, but the handlers keep references to the session, and some to the
 * installer, which must stay alive as long as they can run.
 */
#include "ui/window/catalog_hooks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/session/session.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_startup.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The thumbnail pause reason of a running catalogue install.
constexpr int kInstallPause = 4;

void announceCatalog(MainWindow* window)
{
    Q_EMIT window->workspace->documentChanged();
    Q_EMIT window->workspace->catalogChanged();
}

}  // namespace

void connectCatalogInstall(CatalogInstall& installer, MainWindow* window, desktop::Session& session)
{
    // Shared by two handlers that outlive this call: one adds to it, the other reports and clears
    // it.
    auto counter = std::make_shared<int>(0);
    QObject::connect(&installer, &CatalogInstall::installed, window, [window, &session, counter](const QStringList& ids) {
        std::vector<std::string> utf8;
        for (const QString& id : ids) utf8.push_back(id.toStdString());
        session.mergeDownloadedPackages(utf8);
        *counter += static_cast<int>(ids.size());
        announceCatalog(window);
    });
    QObject::connect(&installer, &CatalogInstall::progress, window,
                     [&installer] { AssetThumbs::setPaused(kInstallPause, installer.isActive()); });
    QObject::connect(&installer, &CatalogInstall::finished, window, [window, &installer, counter] {
        // Lifted before the early return, or a run that installed nothing would leave the
        // thumbnails paused.
        AssetThumbs::setPaused(kInstallPause, false);
        if (*counter == 0) return;
        // Reset for the next run: runs of 3 and 2 packages report 3 and 2, not 3 and 5.
        const int count = std::exchange(*counter, 0);
        const QString error = installer.lastError();
        if (error.isEmpty())
            Q_EMIT window->workspace->message(trQ("Каталог: поставлено пакетов %1", count), 0);
        else
            Q_EMIT window->workspace->message(trQ("Каталог: поставлено пакетов %1, не поставился «%2»", count, error), 1);
    });
    installFromCatalogFolders(session);
}

void startCatalogMirror(CatalogMirror& mirror, MainWindow* window, desktop::Session& session)
{
    const std::string folder = mirror.cacheDir().toStdString();
    QObject::connect(&mirror, &CatalogMirror::catalogChanged, window,
                     [window, &session, folder](int installed, bool indexWritten) {
                         const auto& dirs = session.config.catalogDirs;
                         // A folder already listed needs only its index read again; the import is
                         // for a written index whose folder is not listed yet.
                         if (indexWritten && std::find(dirs.begin(), dirs.end(), folder) == dirs.end()) {
                             int count = 0;
                             std::string error;
                             session.importCatalogFolder(folder, count, error, true);
                         } else {
                             session.reloadCatalogIndex();
                         }
                         // Comes after the index is read, so the packages it newly lists are
                         // found.
                         installFromCatalogFolders(session);
                         announceCatalog(window);
                         // A change of the index alone refreshes the views without a message.
                         if (installed != 0)
                             Q_EMIT window->workspace->message(trQ("Каталог из сети: поставлено пакетов %1", installed), 0);
                     });
    mirror.start();
}

}  // namespace qor::ui
