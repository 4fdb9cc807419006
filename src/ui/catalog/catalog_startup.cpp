/*
 * Builds the network mirror and the background installer from the session's package folder and
 * store configuration, so both work on the same store. It also hands the session's pending
 * packages to the installer and turns its folder problems into text. The two makers pass ownership
 * to the caller, while the hand-over finds its installer through CatalogInstall::instance() and
 * does nothing until there is one.
 */
#include "ui/catalog/catalog_startup.h"

#include <QCoreApplication>

#include "desktop/session/session.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/mirror_config.h"
#include "ui/tr_qt.h"

namespace qor::ui {

std::unique_ptr<CatalogMirror> makeCatalogMirror(desktop::Session& session, const QString& userDir)
{
    MirrorConfig config;
    config.source = catalogSourceUrl();
    config.cacheDir = netCatalogDir(userDir);
    config.packagesDir = QString::fromStdString(session.packagesDir());
    config.storeConfig = session.storeConfig();
    config.userAgent = QStringLiteral("QORVANE3D/") + QCoreApplication::applicationVersion();
    // A source the mirror cannot read leaves it in its failed state; it never starts by itself.
    return std::make_unique<CatalogMirror>(std::move(config));
}

std::unique_ptr<CatalogInstall> makeCatalogInstall(desktop::Session& session)
{
    return std::make_unique<CatalogInstall>(QString::fromStdString(session.packagesDir()), session.storeConfig());
}

int installFromCatalogFolders(desktop::Session& session)
{
    CatalogInstall* installer = CatalogInstall::instance();
    if (!installer || session.pendingPackages.empty()) return 0;
    std::vector<CatalogInstall::Job> jobs;
    jobs.reserve(session.pendingPackages.size());
    for (const desktop::PendingPackage& pending : session.pendingPackages)
        jobs.push_back({QString::fromStdString(pending.folder), pending.entry});
    // The installer passes over ids it already has queued or installing.
    installer->enqueue(jobs);
    // Counts what was pending, not what was newly queued: with three pending and one of them
    // already installing, the result is still 3.
    return static_cast<int>(session.pendingPackages.size());
}

QString catalogFolderNotice(const desktop::Session& session)
{
    QStringList lines;
    for (const auto& [folder, problem] : session.catalogFolderProblems)
        lines << trq2("Каталог %1: %2", qs(folder), qs(problem));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace qor::ui
