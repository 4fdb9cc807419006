// The active-downloads card (what is fetched now, progress, speed, what remains, time left), the
// one-second speed sample, and the background measurement of the packages folder on disk.

#include <cmath>

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QThreadPool>

#include "desktop/session/session.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/kit/icons.h"
#include "ui/panels/downloads_window.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// The collection title of the mirror entry with the id; empty when the index has none.
QString entryTitle(const CatalogMirror& mirror, const QString& id)
{
    // The entry's own name stands in when it belongs to no collection.
    for (const NetCollection& entry : mirror.collectionRows())
        if (entry.id == id) return entry.collection.isEmpty() ? entry.name : entry.collection;
    return {};
}

}  // namespace

// Called by tick and at the end of rebuildList. A null mirror yields an empty queue, so the early
// return below also covers that case, and the code after it uses the mirror without another test.
void DownloadsWindow::refreshActive()
{
    const CatalogMirror* mirror = CatalogMirror::instance();
    const QStringList queue = mirror ? mirror->queuedIds() : QStringList();
    card->setVisible(!queue.isEmpty());
    if (queue.isEmpty()) return;
    const QSet<QString> queued = mirror->queuedPackages();
    QString current;
    int currentState = 0;
    double currentFraction = 0;
    // A transferring package wins over an installing one, and among several transferring ones the
    // last in the queue is kept. With A installing and B transferring the result is B; with A
    // transferring and B installing it stays A.
    for (const QString& id : queue) {
        double fraction = 0;
        const int state = mirror->collectionState(id, &fraction, queued);
        if (state == CatalogMirror::kTransferring || (state == CatalogMirror::kInstalling && current.isEmpty())) {
            current = id;
            currentState = state;
            currentFraction = fraction;
        }
    }
    // The title is looked up in the index only when the current item changes.
    if (current != titleId) {
        // rebuildList clears titleId, so the title is looked up again after the rows were
        // collected anew.
        titleId = current;
        currentTitle = current.isEmpty() ? QString() : entryTitle(*mirror, current);
    }
    const bool paused = mirror->paused();
    if (paused) statusLabel->setText(trq("Загрузки на паузе — скачанное сохранится и докачается"));
    else if (currentState == CatalogMirror::kTransferring) statusLabel->setText(trq1("Скачивается «%1»", currentTitle));
    else if (currentState == CatalogMirror::kInstalling) statusLabel->setText(trq1("Ставится «%1»", currentTitle));
    else if (mirror->coversLeft() >= 1)
        statusLabel->setText(trQ("Скачиваются обложки каталога: осталось %1", mirror->coversLeft()));
    else statusLabel->setText(trq("Подготовка загрузки…"));
    pauseButton->setText(paused ? trq("Продолжить") : trq("Пауза"));
    // The icon registry keeps one entry per call, so the icon is set only when it changes.
    const QString pauseIcon = paused ? QStringLiteral("player-play") : QStringLiteral("player-pause");
    if (pauseButton->property("iconName").toString() != pauseIcon) {
        setIcon(pauseButton, pauseIcon);
        pauseButton->setProperty("iconName", pauseIcon);
    }
    double value = mirror->progressFraction();
    // A negative overall fraction is replaced by that of the current package, which is 0 when none
    // is transferring or installing.
    if (value < 0) value = currentFraction;
    setBarFraction(value);
    QStringList parts;
    if (!current.isEmpty()) parts << trq1("%1 %", QString::number(std::llround(value * 100)));
    if (!paused && speed > 0) parts << trq1("%1/с", byteSizeText(qint64(speed)));
    detailLabel->setText(parts.join(QStringLiteral(" · ")));
    QSet<QString> collections;
    // Packages are mapped to the id of their row, so a collection counts once however many of its
    // packages wait. With p1 and p2 in one row and p3 in no row, the set holds two entries.
    for (const QString& id : queue) collections.insert(packageRows.value(id, id));
    const qint64 remaining = mirror->remainingBytes();
    QString rest = trq2("Осталось %1 · %2", trPlural("%n коллекция|%n коллекции|%n коллекций", collections.size()),
                        byteSizeText(remaining));
    // At or below 1000 bytes a second no time is given, since dividing by a tiny speed would give
    // absurd values. 90,000,000 bytes at 1,500,000 a second give 60 seconds.
    if (!paused && speed > 1000) rest += QStringLiteral(" · ") + etaText(double(remaining) / speed);
    remainingLabel->setText(rest);
    // Catalogue rows are updated in place, without regrouping; rows without packages are left as
    // they are. The queued set taken above serves all of them.
    model->updateRows([&](DownloadRow& row) { return !row.packages.empty() && row.updateFrom(*mirror, queued); });
}

void DownloadsWindow::tick()
{
    const CatalogMirror* mirror = CatalogMirror::instance();
    if (!mirror || !isVisible()) {
        tickTimer.stop();
        return;
    }
    const qint64 bytes = mirror->bytesReceived();
    // A negative lastBytes means there is no sample yet, so the first tick records the counter and
    // leaves the speed alone.
    if (lastBytes >= 0) {
        const double delta = double(bytes - lastBytes);
        // The difference between two ticks serves as bytes per second, so the smoothing depends on
        // the one-second interval. A speed of 1,000,000 and a new difference of 2,000,000 give
        // 1,300,000; from a speed of 0 the difference is taken whole.
        speed = speed > 0 ? 0.7 * speed + 0.3 * delta : delta;
        if (mirror->queuedIds().isEmpty() || mirror->paused()) speed = 0;
    }
    lastBytes = bytes;
    refreshActive();
}

// Adds each file to the folder directly below root that holds it: a/x/1.bin counts towards a. The
// total is reset first, and a missing root gives an empty hash and 0.
QHash<QString, qint64> packagesFolderSizes(const QString& root, qint64& total)
{
    QHash<QString, qint64> sizes;
    total = 0;
    // The prefix includes the slash, so that the relative path starts with the folder's name and
    // not with an empty section.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        const QString relative = files.filePath().mid(prefix.size());
        // This drops entries whose top-level name starts with a dot; hidden files deeper inside a
        // package still count.
        if (relative.startsWith(QLatin1Char('.'))) continue;
        const qint64 size = files.fileInfo().size();
        sizes[relative.section(QLatin1Char('/'), 0, 0)] += size;
        total += size;
    }
    return sizes;
}

void scanPackagesFolder(QPointer<DownloadsWindow> window, const QString& root)
{
    qint64 total = 0;
    const QHash<QString, qint64> sizes = packagesFolderSizes(root, total);
    // Runs on a pool thread, so the result is posted to the application's thread. The context is
    // qApp because the window may be destroyed before the scan ends.
    QMetaObject::invokeMethod(
        qApp, [window, sizes, total] { DownloadsWindow::applyDiskUsage(window, sizes, total); }, Qt::QueuedConnection);
}

void DownloadsWindow::scanDiskUsage()
{
    if (scanRunning) {
        // Requests made during a scan collapse into one repeat: three calls while it runs cause
        // one more scan.
        scanAgain = true;
        return;
    }
    scanRunning = true;
    const QString root = QString::fromStdString(workspace->session.packagesDir()) + QStringLiteral("/packages");
    QThreadPool::globalInstance()->start([guard = QPointer<DownloadsWindow>(this), root] { scanPackagesFolder(guard, root); });
}

void DownloadsWindow::applyDiskUsage(QPointer<DownloadsWindow> window, const QHash<QString, qint64>& sizes,
                                     qint64 total)
{
    // The window was closed and destroyed during the scan, so the result is dropped.
    if (!window) return;
    window->takeDiskSizes(sizes);
    window->diskTotal = total;
    window->scanRunning = false;
    // scanRunning must be false by now, or scanDiskUsage would just set scanAgain again and no
    // scan would start.
    if (window->scanAgain) {
        window->scanAgain = false;
        window->scanDiskUsage();
    }
    window->rebuildList();
}

void DownloadsWindow::updateDiskLabel()
{
    QString text = trq1("Коллекции на диске занимают %1", byteSizeText(diskTotal));
    const QStorageInfo volume(QString::fromStdString(workspace->session.packagesDir()));
    if (volume.isValid()) text += trq1(" · свободно %1", byteSizeText(volume.bytesAvailable()));
    // Both counts are filled by rebuildList before it calls this method.
    if (catalogCount > 0)
        text += trQ(" · скачано %1 из %2 коллекций каталога", downloadedCount, catalogCount);
    hint->setText(text);
}

}  // namespace qor::ui
