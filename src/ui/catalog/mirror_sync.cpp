// The catalogue mirror's lifecycle: construction and destruction, start, the synchronisation up to
// the plan of downloads, what it takes from its cache at start, and its status line.
#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkReply>

#include "base/content_files.h"
#include "store/content_files.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_source.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// The mirror's own copy of a small source file; nothing when it is larger than the source may send.
QByteArray readCacheFile(const QString& path)
{
    constexpr std::uint64_t kLargestCachedFile = 33554432;
    std::vector<std::uint8_t> read;
    std::string ignored;  // a copy that cannot be read is fetched again
    // An empty array stands for each failure, so loadCached() tests isEmpty() and needs no error
    // text.
    if (!readWholeFile(path.toStdString(), kLargestCachedFile, read, ignored)) return {};
    return QByteArray(reinterpret_cast<const char*>(read.data()), static_cast<qsizetype>(read.size()));
}

// Decimal gigabytes, not binary ones, with one digit after the locale's separator: 2340000000
// bytes give 2.3.
QString gigabytesText(qint64 bytes) { return QLocale().toString(double(bytes) / 1e9, 'f', 1); }

}  // namespace

// Does no network work. A source address that does not parse leaves the mirror in kFailed, and
// start() then does nothing.
CatalogMirror::CatalogMirror(MirrorConfig config, QObject* parent)
    : QObject(parent),
      source_(config.source),
      cacheDir_(config.cacheDir),
      packagesDir_(config.packagesDir),
      storeConfig_(config.storeConfig),
      userAgent_(config.userAgent),
      driveEndpoint_(config.driveEndpoint),
      firstSyncDelayMs_(config.firstSyncDelayMs),
      refreshIntervalMs_(config.refreshIntervalMs),
      retryIntervalMs_(config.retryIntervalMs),
      announceIntervalMs_(config.announceIntervalMs),
      worker_(std::make_shared<Worker>())
{
    worker_->root = packagesDir_.toStdString();
    worker_->config = storeConfig_;
    // One thread makes the store scans and installs run one after another in the order queued, so
    // two tasks never use the worker's store at once.
    pool_.setMaxThreadCount(1);
    // Single shot, because finishSync() arms it again with the interval that suits the round's
    // result.
    syncTimer_.setSingleShot(true);
    connect(&syncTimer_, &QTimer::timeout, this, &CatalogMirror::syncNow);
    if (source_.isEmpty()) return;
    CatalogSource parsed;
    QString error;
    if (parseCatalogSource(source_, parsed, error)) {
        sourceUrl_ = parsed.base;
        driveMapId_ = parsed.driveMapId;
    } else {
        errorText_ = error;
        state_ = kFailed;  // nobody is connected yet: no signal
    }
}

CatalogMirror::~CatalogMirror()
{
    if (reply_) {
        // Disconnected before the abort: abort() emits finished, and its handler would carry on
        // with the round inside a dying object.
        disconnect(reply_, nullptr, this, nullptr);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    // Tasks not yet started are dropped and the running one is waited for without a time limit, as
    // tasks reach this object through a bare pointer. The file of a dropped install stays in
    // .incoming, where startTransfer() finds it complete in a later run.
    pool_.clear();
    pool_.waitForDone(-1);
}

void CatalogMirror::start()
{
    if (source_.isEmpty() || state_ == kFailed) return;
    // Comes before the delay, so a usable cached index already answers the panel's queries while
    // the first check is pending.
    loadCached();
    setState(kScheduled);
    syncTimer_.start(firstSyncDelayMs_);
}

// Starts a round that runs on through callbacks: the file map if there is one, index, signature,
// store scan, then planDownloads(). A step that fails ends the round in finishSync(), which also
// arms the next one.
void CatalogMirror::syncNow()
{
    // reply_ alone does not show a busy round: there is no reply during the store scan, nor while
    // installs or retries are pending.
    if (source_.isEmpty() || reply_ || state_ == kChecking || state_ == kDownloading) return;
    syncTimer_.stop();
    errorText_.clear();
    lastFailure_.clear();
    queue_.clear();
    failedCount_ = coversFetched_ = installedCount_ = plannedCount_ = 0;
    // finishSync() writes the index to the cache only when this is set, so a round that fails
    // before the check leaves the cached copy alone.
    indexVerified_ = false;
    plannedBytes_ = installedBytes_ = 0;
    lastAnnounceMs_ = QDateTime::currentMSecsSinceEpoch();
    setState(kChecking);
    const auto fetchIndex = [this] { fetchFile(QStringLiteral("index.json"), [this](const QByteArray& b) { onIndex(b); }); };
    if (driveMapId_.isEmpty()) {
        fetchIndex();
        return;
    }
    // The map must come before index.json, because request() looks plain file names up in
    // driveMap_.
    fetchFile(driveDownloadUrl(driveEndpoint_, driveMapId_).toString(), [this, fetchIndex](const QByteArray& bytes) {
        QString error;
        if (!parseDriveMap(bytes, driveMap_, error)) {
            finishSync(error);
            return;
        }
        driveMapBytes_ = bytes;
        fetchIndex();
    });
}

void CatalogMirror::onIndex(const QByteArray& bytes)
{
    // Kept as raw bytes: the signature is checked over them, and finishSync() compares and stores
    // the same bytes.
    indexBytes_ = bytes;
    fetchFile(QStringLiteral("index.json.sig"), [this](const QByteArray& b) { onIndexSig(b); });
}

void CatalogMirror::onIndexSig(const QByteArray& bytes)
{
    signatureBytes_ = bytes;
    // Nothing is parsed before this check. With allowUntrusted a bad signature passes here, but
    // loadCached() will still refuse the stored copy at the next start.
    if (!store::verifySignature(indexBytes_.toStdString(), signatureBytes_.toStdString(), storeConfig_.trustedKeys) &&
        !storeConfig_.allowUntrusted) {
        finishSync(trq("подпись индекса каталога неверна или ключ издателя не доверенный"));
        return;
    }
    // A fresh index, taken only when it parses whole: a damaged one leaves the held index as it was.
    store::CatalogIndex parsed;
    std::string error;
    if (!store::parseCatalogIndex(indexBytes_.toStdString(), parsed, error)) {
        finishSync(QString::fromStdString(error));
        return;
    }
    index_ = std::move(parsed);
    indexVerified_ = true;
    // The scan runs on the pool and replaces installedVersions_ before this callback, so
    // planDownloads() starts from the store's present contents.
    scanStore([this](const QString& storeError) {
        if (storeError.isEmpty())
            planDownloads();
        else
            finishSync(fillArgs(trq("хранилище пакетов: %1"), {storeError}));
    });
}

void CatalogMirror::planDownloads()
{
    // Covers enter the queue first, and pump() takes from the front, so the small pictures do not
    // wait behind packages.
    for (const store::CatalogIndex::Vendor& vendor : index_.vendors) addCover(vendor.logo);
    for (const store::CatalogIndex::Package& package : index_.packages) addCover(package.preview);
    std::vector<DownloadJob> packages;
    for (const store::CatalogIndex::Package& p : index_.packages) {
        if (!shouldFetch(p) || !hasSourceFile(p.url)) continue;
        packages.push_back({QString::fromStdString(p.url), p.size, QString::fromStdString(p.sha256), true, 0, {},
                            QString::fromStdString(p.id)});
        plannedBytes_ += p.size;
    }
    // Wanted collections first, then the smaller before the larger.
    std::stable_sort(packages.begin(), packages.end(), [this](const DownloadJob& a, const DownloadJob& b) {
        // With a wanted package of 900 MB and others of 50 MB and 20 MB, the order is 900, 20, 50.
        // Equal sizes keep their index order.
        const bool aWanted = wanted_.contains(a.id);
        const bool bWanted = wanted_.contains(b.id);
        return aWanted != bWanted ? aWanted : a.size < b.size;
    });
    queue_.insert(queue_.end(), packages.begin(), packages.end());
    plannedCount_ = int(packages.size());
    // With an empty queue the state stays kChecking, and pump() below ends the round at once if no
    // install or retry is pending.
    if (!queue_.empty()) setState(kDownloading);
    Q_EMIT packagesChanged();
    pump();
}

void CatalogMirror::addCover(const std::string& name)
{
    const QString file = QString::fromStdString(name);
    // The name becomes a path under cacheDir_, so an unsafe one is refused before the disk is
    // touched.
    if (file.isEmpty() || !isSafeRelativePath(file) || !hasSourceFile(name)) return;
    if (QFileInfo::exists(QDir(cacheDir_).filePath(file))) return;
    // Size 0 and no checksum: covers add nothing to plannedBytes_ and are held only to the
    // transfer's cover limit.
    queue_.push_back({file, 0, {}, false, 0, {}, {}});
}

void CatalogMirror::loadCached()
{
    // Read first, since the wishes must be known even when the cached index is refused below.
    readWishes();
    const QDir cache(cacheDir_);
    const QByteArray bytes = readCacheFile(cache.filePath(QStringLiteral("index.json")));
    const QByteArray signature = readCacheFile(cache.filePath(QStringLiteral("index.json.sig")));
    // Only an index signed by a trusted key is taken from the cache, whatever allowUntrusted says.
    if (bytes.isEmpty() ||
        !store::verifySignature(bytes.toStdString(), signature.toStdString(), storeConfig_.trustedKeys))
        return;
    store::CatalogIndex parsed;
    std::string error;
    if (!store::parseCatalogIndex(bytes.toStdString(), parsed, error)) return;
    index_ = std::move(parsed);
    indexBytes_ = bytes;
    signatureBytes_ = signature;
    if (!driveMapId_.isEmpty()) {
        driveMapBytes_ = readCacheFile(cache.filePath(QStringLiteral("drive-map.json")));
        QString mapError;
        // Cleared bytes keep finishSync() from writing a map that did not parse back to the cache.
        if (!parseDriveMap(driveMapBytes_, driveMap_, mapError)) driveMapBytes_.clear();
    }
    // A store error is ignored here; the scan in the next synchronisation reports it.
    scanStore([](const QString&) {});
}

QString CatalogMirror::statusText() const
{
    switch (state_) {
    case kOff: return trq("Каталог из сети выключен");
    case kScheduled: return trq("Каталог из сети: проверка скоро начнётся");
    case kChecking: return trq("Каталог из сети: проверка…");
    case kDownloading:
        if (paused_) return trQ("Каталог из сети на паузе: поставлено пакетов %1 из %2", installedCount_, plannedCount_);
        return fillArgs(trq("Каталог из сети: поставлено пакетов %1 из %2 (%3 из %4 ГБ)"),
                        {QString::number(installedCount_), QString::number(plannedCount_),
                         gigabytesText(installedBytes_), gigabytesText(plannedBytes_)});
    case kFresh: {
        QString text = installedCount_ != 0 ? trQ("Каталог из сети свежий: поставлено пакетов %1", installedCount_)
                                            : trq("Каталог из сети свежий");
        int missing = 0;
        qint64 missingBytes = 0;
        for (const store::CatalogIndex::Package& p : index_.packages) {
            // An installed collection is not missing, even when the index holds another version of
            // it.
            if (installedVersions_.contains(QString::fromStdString(p.id))) continue;
            ++missing;
            missingBytes += p.size;
        }
        if (missing > 0)
            text += fillArgs(trq(". Ещё коллекций: %1 (%2 ГБ) — скачиваются, когда их выбирают"),
                             {QString::number(missing), gigabytesText(missingBytes)});
        return text;
    }
    default: return fillArgs(trq("Каталог из сети: %1"), {errorText_});
    }
}

}  // namespace qor::ui
