#pragma once
// The background installer of catalogue packages that lie in catalogue folders: one package at a
// time on a thread of its own, in a queue the user can reorder, with a state per package and
// counts per vendor.

#include <deque>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include "store/catalog_index.h"
#include "ui/catalog/store_worker.h"

namespace qor::ui {

/// Installs indexed packages from catalogue folders in the background and reports what it did.
class CatalogInstall : public QObject {
    Q_OBJECT

public:
    /// One package to install: the catalogue folder and the index entry of its file.
    struct Job {
        QString folder;
        store::CatalogIndex::Package entry;
    };
    /// Packages queued in this process and those of them installed.
    struct Counts {
        qint32 total = 0;
        qint32 done = 0;
    };
    using Worker = StoreWorker;

    /// Install states of a package id.
    enum : int { kNone = 0, kQueued = 1, kInstalling = 2, kFailed = 3 };

    CatalogInstall(const QString& root, store::PackageStoreConfig config, QObject* parent = nullptr);
    /// Drops the waiting jobs and waits for the running one, whose result is not handled.
    ~CatalogInstall() override;

    /// The process-wide installer, or null.
    static CatalogInstall* instance();
    /// Publishes the process-wide installer (null clears it).
    static void setInstance(CatalogInstall* installer);

    /// Queues the jobs whose ids are neither queued nor installing, then starts work.
    void enqueue(const std::vector<Job>& jobs);
    /// Moves the waiting jobs of these ids to the front and queues their failed jobs again.
    void prioritize(const QStringList& ids);
    /// The install state of an id (kNone when it has none).
    int state(const QString& id) const;
    /// The counts summed over all vendors.
    Counts totals() const;
    /// The counts of one vendor.
    Counts vendorTotals(const QString& vendor) const;
    /// Copies of the queued, installing and failed jobs.
    std::vector<Job> items() const;
    /// Whether a job runs or jobs wait.
    bool isActive() const;
    /// The package name and error of the most recent failed install; empty before the first.
    QString lastError() const;
    /// The shortest spacing of `installed` batches while a vendor is incomplete (3000 ms; tests shorten it).
    void setFlushIntervalMs(int ms);

Q_SIGNALS:
    /// Something changed: jobs were queued, a job started or a job ended.
    void progress();
    /// Packages installed since the last report, in order of completion.
    void installed(const QStringList& ids);
    /// The queue ran dry.
    void finished();

private:
    void startNext();
    void jobFinished(const QString& id, const QString& error);
    void flushInstalled();

    std::shared_ptr<Worker> worker_;
    QThreadPool pool_;
    std::deque<Job> queue_;
    QHash<QString, Job> jobs_;
    QHash<QString, int> states_;
    QHash<QString, Counts> vendorCounts_;
    QStringList pendingIds_;
    QString lastError_;
    QElapsedTimer flushTimer_;
    int flushIntervalMs_ = 3000;
    bool running_ = false;
};

}  // namespace qor::ui
