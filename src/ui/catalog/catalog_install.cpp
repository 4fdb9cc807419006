/*
 * Installs packages into the package store one at a time on a pool thread, while the queue, states
 * and counts are kept on the installer's own thread. enqueue records jobs and startNext hands the
 * front one to the pool; the result returns as a queued call to jobFinished, which updates the
 * counts, may announce a batch and calls startNext again. The containers have no lock, so the
 * methods belong on the installer's thread.
 */
#include "ui/catalog/catalog_install.h"

#include <algorithm>
#include <string>

namespace qor::ui {
namespace {

CatalogInstall* gInstance = nullptr;

}  // namespace

CatalogInstall::CatalogInstall(const QString& root, store::PackageStoreConfig config, QObject* parent)
    : QObject(parent), worker_(std::make_shared<Worker>())
{
    worker_->root = root.toStdString();
    worker_->config = std::move(config);
    pool_.setMaxThreadCount(1);
    flushTimer_.start();
}

CatalogInstall::~CatalogInstall()
{
    queue_.clear();
    // The running job still uses this object to post its result, so the pool must be idle before
    // the members go.
    pool_.waitForDone(-1);
}

CatalogInstall* CatalogInstall::instance() { return gInstance; }

void CatalogInstall::setInstance(CatalogInstall* installer) { gInstance = installer; }

void CatalogInstall::enqueue(const std::vector<Job>& jobs)
{
    for (const Job& job : jobs) {
        const QString id = QString::fromStdString(job.entry.id);
        const int s = state(id);
        // Also drops a repeat within one list, as the first copy has already set kQueued.
        if (s == kQueued || s == kInstalling) continue;
        // A failed job that comes back was counted when it was first queued.
        if (s == kNone) ++vendorCounts_[QString::fromStdString(job.entry.vendor)].total;
        jobs_.insert(id, job);
        states_.insert(id, kQueued);
        queue_.push_back(job);
    }
    Q_EMIT progress();
    startNext();
}

void CatalogInstall::prioritize(const QStringList& ids)
{
    // Both groups keep their order: with A B C D waiting, asking for D and B gives B D A C.
    std::stable_partition(queue_.begin(), queue_.end(),
                          [&](const Job& job) { return ids.contains(QString::fromStdString(job.entry.id)); });
    // A failed job is no longer in queue_, so it joins again at the back from its copy in jobs_.
    for (const QString& id : ids)
        if (state(id) == kFailed) enqueue({jobs_.value(id)});
}

int CatalogInstall::state(const QString& id) const { return states_.value(id, kNone); }

CatalogInstall::Counts CatalogInstall::totals() const
{
    Counts sum;
    for (const Counts& c : vendorCounts_) {
        sum.total += c.total;
        sum.done += c.done;
    }
    return sum;
}

CatalogInstall::Counts CatalogInstall::vendorTotals(const QString& vendor) const { return vendorCounts_.value(vendor); }

std::vector<CatalogInstall::Job> CatalogInstall::items() const { return {jobs_.begin(), jobs_.end()}; }

bool CatalogInstall::isActive() const { return running_ || !queue_.empty(); }

QString CatalogInstall::lastError() const { return lastError_; }

void CatalogInstall::setFlushIntervalMs(int ms) { flushIntervalMs_ = ms; }

void CatalogInstall::startNext()
{
    if (running_) return;
    if (queue_.empty()) {
        flushInstalled();
        Q_EMIT finished();
        return;
    }
    const Job job = queue_.front();
    queue_.pop_front();
    running_ = true;
    const QString id = QString::fromStdString(job.entry.id);
    states_.insert(id, kInstalling);
    Q_EMIT progress();
    pool_.start([self = this, worker = worker_, folder = job.folder.toStdString(), entry = job.entry] {
        std::string error;
        if (worker->ensureOpen()) {
            std::vector<std::string> warnings;
            store::installIndexedPackage(folder, entry, worker->store, worker->config, warnings, error);
        } else {
            error = worker->openError;
        }
        // Queued to the installer's thread; dropped with the installer if it is destroyed first.
        QMetaObject::invokeMethod(
            self, [self, id = QString::fromStdString(entry.id), text = QString::fromStdString(error)] {
                self->jobFinished(id, text);
            });
    });
}

void CatalogInstall::jobFinished(const QString& id, const QString& error)
{
    // Must be cleared before startNext below, which returns at once while a job counts as running.
    running_ = false;
    const Job job = jobs_.value(id);
    const QString vendor = QString::fromStdString(job.entry.vendor);
    if (error.isEmpty()) {
        jobs_.remove(id);
        states_.remove(id);
        pendingIds_.append(id);
        ++vendorCounts_[vendor].done;
    } else {
        states_.insert(id, kFailed);
        lastError_ = QString::fromStdString(job.entry.name) + QStringLiteral(": ") + error;
    }
    // While the vendor still has packages outstanding, batches go out at most every interval.
    const auto counts = vendorCounts_.constFind(vendor);
    // A failure does not raise done, so its vendor stays incomplete. With the default 3000 ms, ids
    // wait at 4 of 5 done and 1200 ms since the last flush, but go out at once at 5 of 5.
    const bool vendorIncomplete = counts != vendorCounts_.constEnd() && counts->done < counts->total;
    if (!vendorIncomplete || flushTimer_.elapsed() >= flushIntervalMs_) flushInstalled();
    Q_EMIT progress();
    startNext();
}

void CatalogInstall::flushInstalled()
{
    flushTimer_.restart();
    if (pendingIds_.isEmpty()) return;
    // Taken out before the signal, so a slot that calls back into the installer finds an empty
    // list.
    const QStringList ids = std::move(pendingIds_);
    pendingIds_.clear();
    Q_EMIT installed(ids);
}

}  // namespace qor::ui
