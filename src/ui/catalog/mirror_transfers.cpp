// The catalogue mirror's transport: requests, small fetches into memory, the download queue with
// resumable transfers, retries and the file host's confirmation page, installs on the pool, and
// the end of a synchronisation round.
#include <algorithm>
#include <new>
#include <filesystem>
#include <system_error>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "base/content_files.h"
#include "base/user_file.h"
#include "store/package_format.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_source.h"
#include "ui/cloud/cloud_api.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// The index, its signature and the file map: as large as a factory folder's index may be, for the
// mirror's folder is read as one.
constexpr qint64 kSmallFileLimit = static_cast<qint64>(store::kLargestCatalogIndexBytes);
constexpr qint64 kCoverLimit = 33554432;      // a cover picture: 32 MiB
constexpr qint64 kPageLimit = 1048576;        // an HTML answer is kept up to 1 MiB
// A package: what the store installs at most. The index's size may only lower it: a signed index
// says who wrote the figure, not that it is sane.
constexpr qint64 kPackageLimit = static_cast<qint64>(store::kLargestPackageBytes);
constexpr qint64 kReadBufferBytes = 262144;   // what the network thread may hold ahead of the GUI thread
constexpr int kProgressSpacingMs = 200;
constexpr int kLastRetry = 3;

QString withArgs(std::string_view text, const QStringList& args) { return fillArgs(trq(text), args); }

// The HTTP status of a reply; 0 for replies without one, such as those of file addresses.
int httpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Why a transfer failed: the deadline it missed, else the network's own words.
QString transferError(const QNetworkReply* reply)
{
    if (const int ms = replyCutAfterMs(*reply); ms > 0)
        return withArgs("источник каталога не ответил за %1 — попробуйте ещё раз", {deadlineText(ms)});
    return reply->errorString();
}

QString tooLargePackageText() { return trq("Пакет больше допустимого (файл до 2 ГБ, всего до 4 ГБ)"); }

// Reads a package file for its install; the checks are those of the index entry. A package is held
// whole for its install, so a machine short of memory refuses it by name and the program goes on.
bool readPackage(const QString& path, const QString& name, qint64 size, const std::string& sha256,
                 std::vector<std::uint8_t>& bytes, std::string& error)
{
    if (size < 0 || size > kPackageLimit) {
        error = tooLargePackageText().toStdString();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    const QString mismatch = trq("контрольная сумма пакета не совпала с индексом");
    // The length is known before reading, so a wrong file costs no memory.
    if (file.size() != size) {
        error = mismatch.toStdString();
        return false;
    }
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        error = store::packageMemoryText(name.toStdString());
        return false;
    }
    if (file.read(reinterpret_cast<char*>(bytes.data()), size) != size) {
        error = file.errorString().toStdString();
        return false;
    }
    if (!sha256.empty() && sha256Hex(bytes) != sha256) {
        error = mismatch.toStdString();
        return false;
    }
    return true;
}

}  // namespace

QNetworkReply* CatalogMirror::request(const QString& file, qint64 offset, qint64 expectedBytes)
{
    QUrl url;
    if (file.startsWith(QLatin1String("https://")) || file.startsWith(QLatin1String("http://"))) {
        url = QUrl(file);
    } else if (driveMapId_.isEmpty()) {
        // A path, never a query or fragment: "?" and "#" in a file name stay part of it.
        QUrl relative;
        relative.setPath(file, QUrl::DecodedMode);
        url = sourceUrl_.resolved(relative);
    } else if (const auto id = driveMap_.constFind(file); id != driveMap_.constEnd()) {
        url = driveDownloadUrl(driveEndpoint_, *id);
    }
    if (!url.isValid() || url.isEmpty()) return nullptr;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    if (offset > 0) request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + "-");
    QNetworkReply* reply = network_.get(request);
    // Without a cap the network thread buffers as fast as the source sends, and one readyRead
    // then hands the GUI thread hundreds of megabytes to write at once.
    reply->setReadBufferSize(kReadBufferBytes);
    // The sizes are the caller's to check: each knows its own cap. A package's size sets its deadline.
    watchReplyDeadlines(reply, {0, transferDeadlineMs(expectedBytes)});
    return reply;
}

void CatalogMirror::fetchFile(const QString& file, std::function<void(const QByteArray&)> done)
{
    reply_ = request(file, 0);
    if (!reply_) {
        finishSync(withArgs("нет файла «%1» в источнике", {file}));
        return;
    }
    // The body is counted as it arrives: a source that sends more than the limit is cut off at once
    // instead of being buffered whole.
    auto body = std::make_shared<QByteArray>();
    auto tooLong = std::make_shared<bool>(false);
    QNetworkReply* reply = reply_;
    const auto take = [reply, body, tooLong] {
        body->append(reply->read(kSmallFileLimit + 1 - body->size()));
        if (body->size() > kSmallFileLimit) *tooLong = true;
    };
    connect(reply, &QNetworkReply::readyRead, this, [reply, take, tooLong] {
        take();
        if (*tooLong) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, take, body, tooLong, file, done = std::move(done)] {
        reply_ = nullptr;
        reply->deleteLater();
        if (!*tooLong && reply->error() != QNetworkReply::NoError) {
            finishSync(withArgs("не скачался «%1»: %2", {file, transferError(reply)}));
            return;
        }
        if (!*tooLong) take();
        if (*tooLong || isHtmlReply(reply)) {
            finishSync(withArgs("источник вернул не файл «%1» (лимит скачиваний Google Диска?)", {file}));
            return;
        }
        done(*body);
    });
}

void CatalogMirror::pump()
{
    if (reply_ || (state_ != kChecking && state_ != kDownloading)) return;
    if (!queue_.empty()) {
        if (paused_) {
            // Packages wait while paused; covers still come.
            const auto cover = std::find_if(queue_.begin(), queue_.end(), [](const DownloadJob& j) { return !j.isPackage; });
            if (cover == queue_.end()) return;
            const DownloadJob job = *cover;
            queue_.erase(cover);
            startTransfer(job);
            return;
        }
        // Back-pressure: a package waits while two downloaded packages wait for or undergo their install.
        if (queue_.front().isPackage && installsPending_ >= 2) return;
        const DownloadJob job = queue_.front();
        queue_.pop_front();
        startTransfer(job);
        return;
    }
    if (installsPending_ == 0 && retriesPending_ == 0) finishSync(failedCount_ > 0 ? lastFailure_ : QString());
}

void CatalogMirror::startTransfer(const DownloadJob& job)
{
    current_ = job;
    if (!isSafeRelativePath(job.file)) {
        onTransferFailed(withArgs("недопустимый путь «%1»", {job.file}));
        return;
    }
    if (job.isPackage && job.size > kPackageLimit) {
        // No retry makes it smaller.
        current_.attempts = kLastRetry + 1;
        onTransferFailed(tooLargePackageText());
        return;
    }
    const QDir cache(cacheDir_);
    const QString destination = cache.filePath(job.isPackage ? QStringLiteral(".incoming/") + job.file : job.file);
    const QFileInfo complete(destination);
    // A complete download whose install did not run (the program ended) is installed as it is.
    if (job.isPackage && complete.isFile() && complete.size() == job.size) {
        ++installsPending_;
        installFile(destination);
        pump();
        return;
    }
    QDir().mkpath(complete.absolutePath());
    partFile_.setFileName(destination + QStringLiteral(".part"));
    qint64 offset = job.isPackage ? partFile_.size() : 0;
    if (offset >= job.size) offset = 0;
    const QIODevice::OpenMode mode = offset > 0 ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!partFile_.open(mode | QIODevice::Unbuffered)) {
        onTransferFailed(withArgs("нет записи в папку каталога: %1", {partFile_.errorString()}));
        return;
    }
    QNetworkReply* reply = request(job.url.isEmpty() ? job.file : job.url, offset, job.isPackage ? job.size - offset : 0);
    if (!reply) {
        // Without an address no retry can help: the job is dropped and the round ends with the text.
        partFile_.close();
        ++failedCount_;
        lastFailure_ = withArgs("нет файла «%1» в источнике", {job.file});
        pump();
        return;
    }
    reply_ = reply;
    pageBuffer_.clear();
    resumeRequested_ = offset > 0;
    if (job.isPackage) Q_EMIT packagesChanged();
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onTransferData(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onTransferFinished(reply); });
}

void CatalogMirror::onTransferData(QNetworkReply* reply)
{
    if (reply != reply_) return;
    if (isHtmlReply(reply)) {
        pageBuffer_.append(reply->read(kPageLimit + 1 - pageBuffer_.size()));
        if (pageBuffer_.size() > kPageLimit) reply->abort();
        return;
    }
    appendBody(reply);
    // A package may not outgrow its index size, nor a cover its limit; the reply's end fails it.
    if (partFile_.size() > (current_.isPackage ? current_.size : kCoverLimit)) {
        transferTooLarge_ = true;
        reply->abort();
        return;
    }
    if (!progressClock_.isValid() || progressClock_.elapsed() >= kProgressSpacingMs) {
        progressClock_.start();
        Q_EMIT progress();
    }
}

void CatalogMirror::appendBody(QNetworkReply* reply)
{
    const int status = httpStatus(reply);
    // The body of an HTTP error answer (a 416 or 503 in plain text) is no part of the file.
    if (status != 0 && status != 200 && status != 206) {
        reply->skip(reply->bytesAvailable());
        return;
    }
    if (resumeRequested_) {
        resumeRequested_ = false;
        // A source that ignored the range sends the whole file: it replaces the partial one.
        if (status != 206) partFile_.resize(0);
    }
    transferChunk_.resize(kReadBufferBytes);
    for (qint64 got; (got = reply->read(transferChunk_.data(), kReadBufferBytes)) > 0;) {
        partFile_.write(transferChunk_.constData(), got);
        bytesReceived_ += got;
    }
}

void CatalogMirror::onTransferFinished(QNetworkReply* reply)
{
    if (reply != reply_) return;
    reply_ = nullptr;
    reply->deleteLater();
    const bool html = isHtmlReply(reply);
    if (reply->error() == QNetworkReply::NoError && !html) appendBody(reply);
    partFile_.close();
    if (std::exchange(transferTooLarge_, false)) {
        // Nothing of a file longer than it may be is of use.
        partFile_.remove();
        onTransferFailed(trq("Ответ сервера слишком большой"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        if (reply->error() == QNetworkReply::ContentNotFoundError) current_.attempts = kLastRetry + 1;
        onTransferFailed(transferError(reply));
        return;
    }
    if (!pageBuffer_.isEmpty()) {
        // The file host asks for a confirmation: the same file once more from the form's address.
        const QUrl confirm = driveConfirmUrl(pageBuffer_);
        if (confirm.isValid() && current_.url.isEmpty()) {
            current_.url = confirm.toString();
            queue_.push_front(current_);
            pump();
            return;
        }
        current_.url.clear();
        onTransferFailed(trq("Google Диск не отдал файл (лимит скачиваний), повтор позже"));
        return;
    }
    const QString finalName = partFile_.fileName().chopped(5);
    if (current_.isPackage && partFile_.size() != current_.size) {
        // Shorter: kept to resume; longer: useless.
        if (partFile_.size() > current_.size) partFile_.remove();
        onTransferFailed(trq("размер пакета не совпал с индексом"));
        return;
    }
    QFile::remove(finalName);
    partFile_.close();
    // The move goes through the file system's own call, whose error number names the cause.
    std::error_code moved;
    std::filesystem::rename(utf8Path(partFile_.fileName().toStdString()), utf8Path(finalName.toStdString()), moved);
    if (moved) {
        QString cause = QString::fromStdString(writeCauseText(moved.value()));
        if (!cause.isEmpty()) cause[0] = cause[0].toLower();
        onTransferFailed(withArgs("не удалось сохранить «%1»: %2", {current_.file, cause}));
        return;
    }
    if (current_.isPackage) {
        ++installsPending_;
        installFile(finalName);
    } else {
        ++coversFetched_;
    }
    pump();
}

void CatalogMirror::onTransferFailed(const QString& error)
{
    ++current_.attempts;
    if (current_.attempts <= kLastRetry) {
        ++retriesPending_;
        QTimer::singleShot(current_.attempts * retryDelayMs_, this, [this, job = current_] {
            --retriesPending_;
            // A collection skipped while its retry waited is not taken up again.
            if (!(job.isPackage && skipped_.contains(job.id) && !wanted_.contains(job.id))) queue_.push_front(job);
            pump();
        });
    } else if (current_.isPackage) {
        ++failedCount_;
        lastFailure_ = current_.file + QStringLiteral(": ") + error;
        failed_.insert(current_.id);
        Q_EMIT packagesChanged();
    }
    pump();
}

void CatalogMirror::abortCurrent(bool keepPart)
{
    if (!reply_ || !current_.isPackage) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    partFile_.close();
    if (!keepPart) partFile_.remove();
}

void CatalogMirror::installFile(const QString& path)
{
    installing_.insert(current_.id);
    Q_EMIT packagesChanged();
    QString name = current_.id;
    for (const store::CatalogIndex::Package& package : index_.packages)
        if (QString::fromStdString(package.id) == current_.id && !package.name.empty())
            name = QString::fromStdString(package.name);
    pool_.start([self = this, worker = worker_, path, id = current_.id, name, size = current_.size,
                 sha256 = current_.sha256.toLower().toStdString()] {
        std::string error;
        std::vector<std::uint8_t> bytes;
        if (!worker->ensureOpen()) {
            error = worker->openError;
        } else if (readPackage(path, name, size, sha256, bytes, error)) {
            store::PackageManifest manifest;
            std::vector<std::string> warnings;
            worker->store.install(std::move(bytes), worker->config, manifest, warnings, error, nullptr,
                                  name.toStdString());
        }
        QFile::remove(path);
        QMetaObject::invokeMethod(self, [self, id, size, text = QString::fromStdString(error)] {
            self->onInstalled(id, size, text);
        });
    });
}

void CatalogMirror::onInstalled(const QString& id, qint64 size, const QString& error)
{
    --installsPending_;
    installing_.remove(id);
    const bool wasWanted = wanted_.remove(id);
    if (error.isEmpty()) {
        ++installedCount_;
        ++unannounced_;
        installedBytes_ += size;
        for (const store::CatalogIndex::Package& package : index_.packages)
            if (QString::fromStdString(package.id) == id)
                installedVersions_.insert(id, QString::fromStdString(package.version));
    } else {
        ++failedCount_;
        lastFailure_ = error;
        failed_.insert(id);
    }
    if (wasWanted) saveWishes();
    Q_EMIT progress();
    Q_EMIT packagesChanged();
    announce(wasWanted);
    pump();
}

void CatalogMirror::announce(bool force)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (unannounced_ <= 0 || (!force && now - lastAnnounceMs_ < announceIntervalMs_)) return;
    lastAnnounceMs_ = now;
    const int installed = unannounced_;
    unannounced_ = 0;
    Q_EMIT catalogChanged(installed, false);
}

void CatalogMirror::scanStore(std::function<void(const QString&)> done)
{
    pool_.start([self = this, worker = worker_, done = std::move(done)] {
        QHash<QString, QString> versions;
        std::string error;
        if (worker->ensureOpen()) {
            for (const store::PackageManifest& package : worker->store.list())
                versions.insert(QString::fromStdString(package.id), QString::fromStdString(package.version));
        } else {
            error = worker->openError;
        }
        QMetaObject::invokeMethod(self, [self, versions, done, text = QString::fromStdString(error)] {
            if (text.isEmpty()) self->installedVersions_ = versions;
            Q_EMIT self->packagesChanged();
            done(text);
        });
    });
}

void CatalogMirror::finishSync(const QString& error)
{
    queue_.clear();
    bool indexWritten = false;
    if (indexVerified_) {
        const QDir cache(cacheDir_);
        QFile cached(cache.filePath(QStringLiteral("index.json")));
        const bool unchanged =
            cached.open(QIODevice::ReadOnly) && cached.size() == indexBytes_.size() && cached.readAll() == indexBytes_;
        cached.close();
        if (!driveMapBytes_.isEmpty()) writeCacheFile(cache.filePath(QStringLiteral("drive-map.json")), driveMapBytes_);
        // The signature first; the index only when its signature was written.
        if (!unchanged && writeCacheFile(cache.filePath(QStringLiteral("index.json.sig")), signatureBytes_))
            indexWritten = writeCacheFile(cache.filePath(QStringLiteral("index.json")), indexBytes_);
    }
    const bool changed = coversFetched_ > 0 || indexWritten;
    errorText_ = error;
    setState(error.isEmpty() ? kFresh : kFailed);
    syncTimer_.start(!error.isEmpty() || nextIntervalChoice() ? retryIntervalMs_ : refreshIntervalMs_);
    if (changed || unannounced_ > 0) {
        const int installed = unannounced_;
        unannounced_ = 0;
        Q_EMIT catalogChanged(installed, changed);
    }
}

}  // namespace qor::ui
