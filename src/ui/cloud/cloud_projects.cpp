#include "ui/cloud/cloud_projects.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <QSettings>

#include "desktop/session/cloud_replies.h"

namespace qor::ui {

namespace {

CloudProject projectOf(const desktop::CloudItemReply& item)
{
    return {item.id, QString::fromStdString(item.name), item.sizeBytes, item.updatedAt};
}

std::string_view bytesOf(const QByteArray& body)
{
    return {body.constData(), static_cast<std::size_t>(body.size())};
}

}  // namespace

CloudProjects::CloudProjects(Authorizer authorizer, QObject* parent)
    : QObject(parent), authorizer_(std::move(authorizer)), network_(new QNetworkAccessManager(this))
{
}

CloudProjects::~CloudProjects() { cancel(); }

bool CloudProjects::isSignedIn() const
{
    QUrl url;
    QByteArray header;
    return authorizer_ && authorizer_(url, header);
}

bool CloudProjects::begin(QNetworkRequest& request, const QString& path)
{
    if (!authorizedRequest(authorizer_, kProjectsPath, request)) {
        Q_EMIT failed(QStringLiteral("signin"), cloudFailureText(QStringLiteral("signin"), {}));
        return false;
    }
    QUrl url = request.url();
    url.setPath(url.path() + path);
    request.setUrl(url);
    request.setTransferTimeout(90000);
    return true;
}

bool CloudProjects::finished(QNetworkReply* reply, QByteArray& body)
{
    reply->deleteLater();
    if (reply_ != reply) return false;  // cancelled
    reply_ = nullptr;
    body = std::move(*body_);
    body_.reset();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300 && reply->error() == QNetworkReply::NoError) return true;
    QString code, message;
    replyFailure(*reply, body, code, message);
    Q_EMIT failed(code, message);
    return false;
}

void CloudProjects::collect(QNetworkReply* reply, qint64 maxBytes, int deadlineMs)
{
    reply_ = reply;
    body_ = std::make_shared<QByteArray>();
    watchReply(reply, maxBytes, deadlineMs, [body = body_](const QByteArray& piece) { body->append(piece); });
}

bool CloudProjects::brokenReply(bool parsed, const std::string& error)
{
    if (!parsed) Q_EMIT failed(QStringLiteral("reply_broken"), QString::fromStdString(error));
    return !parsed;
}

qint64 CloudProjects::downloadLimit() const
{
    // The server's own limit of a stored file, else the setting; a project file is never larger.
    if (maxFileBytes_ > 0) return maxFileBytes_;
    const qint64 setting = QSettings().value(QStringLiteral("cloud/maxDownloadBytes"), kDefaultDownloadLimit).toLongLong();
    return setting > 0 ? setting : kDefaultDownloadLimit;
}

void CloudProjects::list()
{
    QNetworkRequest request;
    if (reply_ || !begin(request, {})) return;
    QNetworkReply* reply = network_->get(request);
    collect(reply, desktop::kMaxListingReplyBytes, replyDeadlineMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        QByteArray body;
        if (!finished(reply, body)) return;
        desktop::CloudListingReply read;
        std::string error;
        if (brokenReply(desktop::parseCloudListing(bytesOf(body), read, error), error)) return;
        CloudListing listing;
        for (const desktop::CloudItemReply& item : read.items) listing.items.push_back(projectOf(item));
        listing.usedBytes = read.usedBytes;
        listing.quotaBytes = read.quotaBytes;
        listing.maxFileBytes = read.maxFileBytes;
        maxFileBytes_ = read.maxFileBytes;
        Q_EMIT listed(listing);
    });
}

void CloudProjects::upload(const QString& path, const QString& name)
{
    QNetworkRequest request;
    if (reply_) return;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        Q_EMIT failed(QStringLiteral("file"), file->errorString());
        return;
    }
    if (!begin(request, {})) return;
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QString quoted = name;
    quoted.replace('"', '_').replace('\r', '_').replace('\n', '_');
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(quoted).toUtf8());
    part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    part.setBodyDevice(file.get());
    file.release()->setParent(form);
    form->append(part);
    QNetworkReply* reply = network_->post(request, form);
    form->setParent(reply);
    // The upload may take long; the answer after it is small.
    collect(reply, desktop::kMaxJsonReplyBytes, 0);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        if (total > 0) Q_EMIT progress(done, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        QByteArray body;
        if (!finished(reply, body)) return;
        desktop::CloudItemReply item;
        std::string error;
        if (!brokenReply(desktop::parseCloudItem(bytesOf(body), item, error), error)) Q_EMIT uploaded(projectOf(item));
    });
}

void CloudProjects::download(const CloudProject& project, const QString& path)
{
    QNetworkRequest request;
    if (reply_ || !begin(request, QStringLiteral("/%1/file").arg(project.id))) return;
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString error = file_->errorString();
        file_.reset();
        Q_EMIT failed(QStringLiteral("file"), error);
        return;
    }
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    // The file goes to its temporary file as it arrives; only a failure's answer is kept in memory.
    body_ = std::make_shared<QByteArray>();
    watchReply(reply, downloadLimit(), 0, [this, reply, body = body_](const QByteArray& piece) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status < 300) {
            if (file_) file_->write(piece);
        } else if (body->size() < desktop::kMaxJsonReplyBytes) {
            body->append(piece.left(desktop::kMaxJsonReplyBytes - body->size()));
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, &CloudProjects::progress);
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        QByteArray body;
        const bool ok = finished(reply, body);
        std::unique_ptr<QSaveFile> file = std::move(file_);
        if (!file) return;
        if (!ok) {
            file->cancelWriting();  // nothing of a failed download is left
            return;
        }
        if (!file->commit()) {
            Q_EMIT failed(QStringLiteral("file"), file->errorString());
            return;
        }
        Q_EMIT downloaded(path);
    });
}

void CloudProjects::cancel()
{
    if (file_) file_->cancelWriting();
    file_.reset();
    body_.reset();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (reply) reply->abort();
}

}  // namespace qor::ui
