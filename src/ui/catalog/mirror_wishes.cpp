// The catalogue mirror's collection wishes (want, skip, removal, want all, pause) and the queries of
// the catalogue panel and the downloads window.
#include <algorithm>
#include <unordered_map>

#include <QDir>
#include <QFile>

#include "store/package_format.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_source.h"
#include "ui/tr_qt.h"

namespace qor::ui {

// A collection that is not installed has no update, and neither has one whose installed version
// equals or follows the index's.
bool CollectionRow::hasUpdate() const
{
    return !installedVersion.isEmpty() && store::compareVersions(installedVersion.toStdString(), version.toStdString()) < 0;
}

bool CatalogMirror::isTransferring(const QString& id) const
{
    // current_ keeps its job after the transfer ends, so reply_ is tested as well.
    return reply_ && current_.isPackage && current_.id == id;
}

// Records the wish, then acts by state. Without a source or during a check it is only remembered;
// during downloads it joins the queue; otherwise it starts a download round from the held index,
// or a full synchronisation.
void CatalogMirror::want(const QStringList& ids)
{
    for (const QString& id : ids) {
        wanted_.insert(id);
        skipped_.remove(id);
        failed_.remove(id);
    }
    paused_ = false;  // a wish resumes the downloads
    saveWishes();
    // A checking synchronisation picks the wish up in its plan.
    if ((sourceUrl_.isEmpty() && driveMapId_.isEmpty()) || state_ == kChecking) {
        Q_EMIT packagesChanged();
        return;
    }
    if (state_ != kDownloading) {
        // Without packages, or without the file map where the source uses one, there is nothing to
        // find an address in, so a whole round fetches them.
        if (index_.packages.empty() || (!driveMapId_.isEmpty() && driveMap_.isEmpty())) {
            syncNow();
            return;
        }
        // The held index is enough: download without a new synchronisation.
        syncTimer_.stop();
        errorText_.clear();
        failedCount_ = coversFetched_ = installedCount_ = plannedCount_ = 0;
        plannedBytes_ = installedBytes_ = 0;
        // This round checks no new index, so finishSync() must not write one to the cache.
        indexVerified_ = false;
        setState(kDownloading);
    }
    // At the front, so the collections just chosen go ahead of covers and earlier packages.
    enqueueCollections(ids, true);
    Q_EMIT packagesChanged();
    pump();
}

// Jobs follow the index's order, not that of ids, and ids the index lacks are ignored.
void CatalogMirror::enqueueCollections(const QStringList& ids, bool atFront)
{
    const QSet<QString> chosen(ids.begin(), ids.end());
    std::vector<DownloadJob> jobs;
    for (const store::CatalogIndex::Package& p : index_.packages) {
        const QString id = qs(p.id);
        if (!chosen.contains(id) || !shouldFetch(p) || !hasSourceFile(p.url)) continue;
        // Keeps a package from being fetched or counted twice. One already queued keeps its place,
        // even when atFront is set.
        if (installing_.contains(id) || isTransferring(id) || collectionState(id, nullptr) == kQueued) continue;
        jobs.push_back({qs(p.url), p.size, qs(p.sha256), true, 0, {}, id});
        plannedBytes_ += p.size;
        ++plannedCount_;
    }
    // Inserted as a block: jobs x, y put in front of a, b give x, y, a, b.
    queue_.insert(atFront ? queue_.begin() : queue_.end(), jobs.begin(), jobs.end());
}

// Touches only queue_: the running transfer is the caller's to stop, and covers stay whatever drop
// says.
void CatalogMirror::dropQueuedPackages(const std::function<bool(const DownloadJob&)>& drop, bool deletePart)
{
    const QDir incoming(QDir(cacheDir_).filePath(QStringLiteral(".incoming")));
    std::deque<DownloadJob> kept;
    for (const DownloadJob& job : queue_) {
        if (!job.isPackage || !drop(job)) {
            kept.push_back(job);
            continue;
        }
        // The totals shrink with the queue, so the status line and the progress do not wait for
        // dropped packages: 5 planned less 2 dropped leaves 3.
        --plannedCount_;
        plannedBytes_ -= job.size;
        // The job's file names a path under the cache folder only when it is safe.
        if (deletePart && isSafeRelativePath(job.file)) QFile::remove(incoming.filePath(job.file + QStringLiteral(".part")));
    }
    queue_ = std::move(kept);
}

// Takes collections out of the queue and stops a running download, deleting partial files. A
// package already handed to its install is not stopped.
void CatalogMirror::skip(const QStringList& ids)
{
    for (const QString& id : ids) {
        wanted_.remove(id);
        skipped_.insert(id);
        failed_.remove(id);
    }
    dropQueuedPackages([&](const DownloadJob& job) { return ids.contains(job.id); }, true);
    // The running job has left queue_, so it is taken off the totals and aborted separately.
    if (reply_ && current_.isPackage && ids.contains(current_.id)) {
        --plannedCount_;
        plannedBytes_ -= current_.size;
        abortCurrent(false);
    }
    saveWishes();
    Q_EMIT packagesChanged();
    Q_EMIT progress();
    // abortCurrent() disconnects the reply, so no finished handler will start the next job; this
    // call does, or ends the round if nothing is left.
    pump();
}

void CatalogMirror::packageRemoved(const QString& id)
{
    installedVersions_.remove(id);
    wanted_.remove(id);
    // A removal counts as a skip until want() lifts it.
    skipped_.insert(id);
    saveWishes();
    Q_EMIT packagesChanged();
}

void CatalogMirror::setWantAll(bool on)
{
    wantAll_ = on;
    saveWishes();
    if (on) {
        // Outside a download a full round makes the plan; syncNow() returns at once if a check is
        // already running.
        if (state_ != kDownloading) {
            syncNow();
            return;
        }
        QStringList ids;
        for (const NetCollection& c : collections()) ids.append(c.id);
        // At the back, behind what is queued already; enqueueCollections() passes over packages
        // that are queued, transferring or installing.
        enqueueCollections(ids, false);
        Q_EMIT packagesChanged();
        pump();
        return;
    }
    // Covers, wanted collections and updates stay; partial files stay on disk.
    dropQueuedPackages([this](const DownloadJob& job) {
        return !wanted_.contains(job.id) && !installedVersions_.contains(job.id);
    }, false);
    Q_EMIT packagesChanged();
}

void CatalogMirror::setPaused(bool paused)
{
    if (paused_ == paused) return;
    paused_ = paused;
    saveWishes();
    if (paused && reply_ && current_.isPackage) {
        // The partial file stays; the download resumes from it later.
        const DownloadJob job = current_;
        abortCurrent(true);
        // Goes back to the front with its attempts unchanged. If 300 MB of 900 MB are on disk,
        // startTransfer() later asks only for the remaining 600 MB.
        queue_.push_front(job);
        Q_EMIT stateChanged();
        Q_EMIT packagesChanged();
        return;
    }
    Q_EMIT stateChanged();
    Q_EMIT packagesChanged();
    // When pausing, a cover on its way is left to finish, and its end calls pump().
    if (!paused) pump();
}

int CatalogMirror::collectionState(const QString& id, double* fraction) const
{
    const bool queued = std::any_of(queue_.begin(), queue_.end(),
                                    [&id](const DownloadJob& job) { return job.isPackage && job.id == id; });
    return stateOf(id, fraction, queued);
}

// For callers that ask about many ids: they take queuedPackages() once instead of searching the
// queue for each id.
int CatalogMirror::collectionState(const QString& id, double* fraction, const QSet<QString>& queued) const
{
    return stateOf(id, fraction, queued.contains(id));
}

// The order of the tests decides when several hold: installing, transferring, queued, then failed.
int CatalogMirror::stateOf(const QString& id, double* fraction, bool queued) const
{
    if (fraction) *fraction = 0;
    if (installing_.contains(id)) return kInstalling;
    if (isTransferring(id)) {
        // Uses the file on disk, so a resumed part counts: 300 MB of 1200 MB give 0.25.
        if (fraction && current_.size > 0) *fraction = double(partFile_.size()) / double(current_.size);
        return kTransferring;
    }
    if (queued) return kQueued;
    return failed_.contains(id) ? kCollectionFailed : kNotQueued;
}

QSet<QString> CatalogMirror::queuedPackages() const
{
    QSet<QString> ids;
    for (const DownloadJob& job : queue_)
        if (job.isPackage) ids.insert(job.id);
    return ids;
}

QStringList CatalogMirror::queuedIds() const
{
    QStringList ids(installing_.begin(), installing_.end());
    // A set has no stable order, so installing ids are sorted to keep the list from jumping; the
    // running download and the queue follow in their own order.
    std::sort(ids.begin(), ids.end());
    if (reply_ && current_.isPackage) ids.append(current_.id);
    QSet<QString> listed(ids.begin(), ids.end());
    for (const DownloadJob& job : queue_) {
        if (!job.isPackage || listed.contains(job.id)) continue;
        listed.insert(job.id);
        ids.append(job.id);
    }
    return ids;
}

qint64 CatalogMirror::remainingBytes() const
{
    qint64 bytes = 0;
    // Only the running package is credited with its bytes on disk; queued ones count in full. With
    // 200 of 500 MB received and 300 MB queued, 600 MB remain.
    if (reply_ && current_.isPackage) bytes = std::max<qint64>(0, current_.size - partFile_.size());
    for (const DownloadJob& job : queue_)
        if (job.isPackage) bytes += job.size;
    return bytes;
}

double CatalogMirror::progressFraction() const
{
    // -1 means there is no progress to show. Otherwise 1000 MB planned with 600 MB remaining give
    // 0.4.
    if (state_ != kDownloading || plannedBytes_ <= 0 || queuedIds().isEmpty()) return -1;
    return std::clamp(1.0 - double(remainingBytes()) / double(plannedBytes_), 0.0, 1.0);
}

int CatalogMirror::coversLeft() const
{
    const auto covers = std::count_if(queue_.begin(), queue_.end(), [](const DownloadJob& j) { return !j.isPackage; });
    return int(covers) + (reply_ && !current_.isPackage ? 1 : 0);
}

NetCollection CatalogMirror::collectionOf(const store::CatalogIndex::Package& p) const
{
    // Filled by position, so the values must follow the order of NetCollection's fields. The
    // preview path is given whether or not the cover has arrived.
    NetCollection c{qs(p.id), qs(p.name), qs(p.vendor), qs(p.category), qs(p.collection),
                    p.preview.empty() ? QString() : QDir(cacheDir_).filePath(qs(p.preview)), p.size, p.skuCount,
                    !hasSourceFile(p.url), {}};
    for (const auto& [type, count] : p.types) c.types.append({qs(type), count});
    return c;
}

QList<NetCollection> CatalogMirror::collections() const
{
    QList<NetCollection> list;
    for (const store::CatalogIndex::Package& p : index_.packages)
        if (!installedVersions_.contains(qs(p.id))) list.append(collectionOf(p));
    return list;
}

void CatalogMirror::forEachIndexPackage(const IndexPackageVisit& visit) const
{
    // A later vendor with the same id names it.
    std::unordered_map<std::string, QString> vendorNames;
    for (const store::CatalogIndex::Vendor& v : index_.vendors) vendorNames[v.id] = qs(v.name);
    // Taken after the map is filled, because an insertion may rehash it and invalidate iterators.
    const std::unordered_map<std::string, QString>::const_iterator unnamed = vendorNames.end();
    std::unordered_map<std::string, QString> vendorIds;
    for (const store::CatalogIndex::Package& p : index_.packages) {
        const QString id = qs(p.id);
        const auto named = vendorNames.find(p.vendor);
        const QString* vendorName = named != unnamed ? &named->second : nullptr;
        if (!vendorName) {
            auto at = vendorIds.find(p.vendor);
            // A vendor the index does not list goes by its id, converted once and reused. Pointers
            // to the map's values survive a rehash, but the visitor's name reference lasts only
            // until this method returns.
            if (at == vendorIds.end()) at = vendorIds.emplace(p.vendor, qs(p.vendor)).first;
            vendorName = &at->second;
        }
        visit(p, id, *vendorName, installedVersions_.value(id), !hasSourceFile(p.url));
    }
}

QList<CollectionRow> CatalogMirror::collectionRows() const
{
    // A later vendor with the same id names it.
    QHash<QString, QString> vendorNames;
    for (const store::CatalogIndex::Vendor& v : index_.vendors) vendorNames.insert(qs(v.id), qs(v.name));
    QList<CollectionRow> rows;
    for (const store::CatalogIndex::Package& p : index_.packages) {
        CollectionRow row;
        // Assigns only the base part of the row; the row's own fields are set below.
        static_cast<NetCollection&>(row) = collectionOf(p);
        row.vendorName = vendorNames.value(row.vendor, row.vendor);
        row.version = qs(p.version);
        row.installedVersion = installedVersions_.value(row.id);
        rows.append(row);
    }
    return rows;
}

}  // namespace qor::ui
