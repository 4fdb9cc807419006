#pragma once
// The network catalogue mirror: a local copy of a signed remote catalogue index with its covers,
// the packages it downloads (updates, grout, the user's wishes) and installs into the package store,
// and the state the downloads window and the catalogue panel read.

#include <deque>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include "store/catalog_index.h"
#include "ui/catalog/mirror_config.h"
#include "ui/catalog/store_worker.h"

class QNetworkReply;

namespace qor::ui {

/// One collection (package) of the network index as the catalogue panel shows it.
struct NetCollection {
    QString id;
    QString name;
    QString vendor;
    QString category;
    QString collection;
    QString previewPath;  ///< the preview in the cache folder, when the entry names one
    qint64 size = 0;
    int skuCount = 0;
    bool unavailable = false;  ///< the source cannot serve the package file
    QList<QPair<QString, int>> types;
};

/// One row of the downloads window: a collection with its vendor's name and versions.
struct CollectionRow : NetCollection {
    QString vendorName;
    QString version;
    QString installedVersion;  ///< empty when not installed

    /// Whether the index offers a newer version than the installed one.
    bool hasUpdate() const;
};

/// Whether a package category is grout: "grout" or "grout." followed by more.
bool isGroutCategory(const QString& category);

/// Mirrors the network catalogue into the cache folder and installs its packages.
class CatalogMirror : public QObject {
    Q_OBJECT

public:
    /// One file to download: a package of the index or a cover picture.
    struct DownloadJob {
        QString file;  ///< relative to the source
        qint64 size = 0;
        QString sha256;
        bool isPackage = false;
        int attempts = 0;
        QString url;  ///< the file host's confirmation address, when one was given
        QString id;
    };
    using Worker = StoreWorker;

    /// Mirror states.
    enum : int { kOff = 0, kScheduled = 1, kChecking = 2, kDownloading = 3, kFresh = 4, kFailed = 5 };
    /// Collection states of `collectionState`.
    enum : int { kNotQueued = 0, kQueued = 1, kTransferring = 2, kInstalling = 3, kCollectionFailed = 4 };

    explicit CatalogMirror(MirrorConfig config, QObject* parent = nullptr);
    /// Aborts the request in flight and waits for the running pool job; ".part" files stay.
    ~CatalogMirror() override;

    /// The process-wide mirror, or null.
    static CatalogMirror* instance();
    /// Publishes the process-wide mirror (null clears it).
    static void setInstance(CatalogMirror* mirror);

    /// Takes the cache and schedules the first synchronisation.
    void start();
    /// Begins a synchronisation unless one runs or a request is in flight.
    void syncNow();
    /// The one-line status of the mirror.
    QString statusText() const;

    /// The user asks for these collections: they are downloaded first.
    void want(const QStringList& ids);
    /// The user cancels these collections: queued downloads are dropped with their partial files.
    void skip(const QStringList& ids);
    /// A package was removed from the store: it is not downloaded again by itself.
    void packageRemoved(const QString& id);
    /// Downloads every collection that is not skipped, or stops doing so.
    void setWantAll(bool on);
    /// Pauses or resumes package downloads (covers still download).
    void setPaused(bool paused);
    /// The collection state of a package id; `fraction` (may be null) the share transferred.
    int collectionState(const QString& id, double* fraction) const;
    /// The same with the queue's packages taken from `queued` (`queuedPackages`), for many
    /// lookups in a row.
    int collectionState(const QString& id, double* fraction, const QSet<QString>& queued) const;
    /// The ids of the packages waiting in the queue.
    QSet<QString> queuedPackages() const;
    /// The ids installing, transferring and queued, in that order.
    QStringList queuedIds() const;
    /// Bytes of packages still to transfer.
    qint64 remainingBytes() const;
    /// The share of the planned bytes transferred while downloading, else -1.
    double progressFraction() const;
    /// Covers still to transfer.
    int coversLeft() const;
    /// The collections of the index that are not installed.
    QList<NetCollection> collections() const;
    /// Every collection of the index with its vendor name and versions.
    QList<CollectionRow> collectionRows() const;
    /// What `forEachIndexPackage` passes for a package: the index entry, its id, its vendor's
    /// name (the vendor id when the index names none), the installed version (empty when not
    /// installed) and whether the source cannot serve the package file.
    using IndexPackageVisit = std::function<void(const store::CatalogIndex::Package& package, const QString& id,
                                                 const QString& vendorName, const QString& installedVersion,
                                                 bool unavailable)>;
    /// Every package of the index in its order, the same facts as `collectionRows` gives, with
    /// no texts made but the id and the names: for lists of thousands rebuilt at once.
    void forEachIndexPackage(const IndexPackageVisit& visit) const;

    int state() const { return state_; }
    QString errorText() const { return errorText_; }
    QString source() const { return source_; }
    /// The folder the mirror keeps its catalogue in.
    QString cacheDir() const { return cacheDir_; }
    bool paused() const { return paused_; }
    bool wantAll() const { return wantAll_; }
    /// The running count of the bytes the mirror's transfers received (files and covers).
    qint64 bytesReceived() const { return bytesReceived_; }
    /// The first retry of a transfer waits this long, later ones twice and three times (2000 ms;
    /// tests shorten it).
    void setRetryDelayMs(int ms) { retryDelayMs_ = ms; }

Q_SIGNALS:
    /// The state changed, or the pause was switched.
    void stateChanged();
    /// Bytes arrived, an install finished or downloads were cancelled.
    void progress();
    /// Packages were installed (`installed` not yet announced) or the mirrored files changed.
    void catalogChanged(int installed, bool indexWritten);
    /// The planned, queued, installing, failed or installed collections changed.
    void packagesChanged();

private:
    friend struct MirrorTestAccess;

    // State and wishes.
    void setState(int value);
    bool shouldFetch(const store::CatalogIndex::Package& package) const;
    bool hasSourceFile(const std::string& file) const;
    bool nextIntervalChoice() const;
    void saveWishes();
    void readWishes();
    // Transfers.
    /// A GET of the source's file from `offset` on, with the deadlines of a transfer of `expectedBytes`.
    QNetworkReply* request(const QString& file, qint64 offset, qint64 expectedBytes = 0);
    void fetchFile(const QString& file, std::function<void(const QByteArray&)> done);
    void pump();
    void startTransfer(const DownloadJob& job);
    void onTransferData(QNetworkReply* reply);
    void appendBody(QNetworkReply* reply);
    void onTransferFinished(QNetworkReply* reply);
    void onTransferFailed(const QString& error);
    void abortCurrent(bool keepPart);
    void installFile(const QString& path);
    void onInstalled(const QString& id, qint64 size, const QString& error);
    void announce(bool force);
    void scanStore(std::function<void(const QString&)> done);
    void finishSync(const QString& error);
    // Synchronisation.
    void onIndex(const QByteArray& bytes);
    void onIndexSig(const QByteArray& bytes);
    void loadCached();
    void planDownloads();
    void addCover(const std::string& name);
    // Wishes.
    void enqueueCollections(const QStringList& ids, bool atFront);
    bool isTransferring(const QString& id) const;
    /// The collection state of a package id, whether it waits in the queue given.
    int stateOf(const QString& id, double* fraction, bool queued) const;
    NetCollection collectionOf(const store::CatalogIndex::Package& package) const;
    void dropQueuedPackages(const std::function<bool(const DownloadJob&)>& drop, bool deletePart);

    QString source_;
    QString cacheDir_;
    QString packagesDir_;
    store::PackageStoreConfig storeConfig_;
    QString userAgent_;
    QUrl driveEndpoint_;
    int firstSyncDelayMs_;
    int refreshIntervalMs_;
    int retryIntervalMs_;
    int announceIntervalMs_;
    QUrl sourceUrl_;
    QString driveMapId_;
    QNetworkAccessManager network_;
    QNetworkReply* reply_ = nullptr;
    QTimer syncTimer_;
    QThreadPool pool_;
    std::shared_ptr<Worker> worker_;
    int state_ = kOff;
    QString errorText_;
    QHash<QString, QString> driveMap_;
    QByteArray indexBytes_;
    QByteArray signatureBytes_;
    QByteArray driveMapBytes_;
    QHash<QString, QString> installedVersions_;
    QSet<QString> wanted_;
    QSet<QString> failed_;
    QSet<QString> installing_;
    QSet<QString> skipped_;
    bool wantAll_ = false;
    bool paused_ = false;
    store::CatalogIndex index_;
    std::deque<DownloadJob> queue_;
    DownloadJob current_;
    QFile partFile_;
    QByteArray transferChunk_;  ///< reused for every piece of a transfer, so arriving data allocates nothing
    QByteArray pageBuffer_;
    bool indexVerified_ = false;
    bool resumeRequested_ = false;
    bool transferTooLarge_ = false;  ///< the transfer in flight was cut off for its size
    int installsPending_ = 0;
    int retriesPending_ = 0;
    int installedCount_ = 0;
    int plannedCount_ = 0;
    int failedCount_ = 0;
    int coversFetched_ = 0;
    int unannounced_ = 0;
    qint64 installedBytes_ = 0;
    qint64 plannedBytes_ = 0;
    qint64 bytesReceived_ = 0;
    qint64 lastAnnounceMs_ = 0;
    QElapsedTimer progressClock_;
    QString lastFailure_;
    int retryDelayMs_ = 2000;
};

}  // namespace qor::ui
