#include "ui/cloud/cloud_projects.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace qor::ui {

namespace {

qint64 integer(const nlohmann::json& j, const char* key)
{
    return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<qint64>() : 0;
}

CloudProject projectOf(const nlohmann::json& j)
{
    CloudProject p;
    p.id = integer(j, "id");
    if (j.is_object() && j.contains("name") && j["name"].is_string())
        p.name = QString::fromStdString(j["name"].get<std::string>());
    p.sizeBytes = integer(j, "size");
    p.updatedAt = integer(j, "updated");
    return p;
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
    body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300 && reply->error() == QNetworkReply::NoError) return true;
    QString code, message;
    replyFailure(*reply, body, code, message);
    Q_EMIT failed(code, message);
    return false;
}

void CloudProjects::list()
{
    QNetworkRequest request;
    if (reply_ || !begin(request, {})) return;
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        QByteArray body;
        if (!finished(reply, body)) return;
        const nlohmann::json j = nlohmann::json::parse(body.toStdString(), nullptr, false);
        CloudListing listing;
        if (j.is_object() && j.contains("items") && j["items"].is_array())
            for (const nlohmann::json& item : j["items"]) listing.items.push_back(projectOf(item));
        listing.usedBytes = integer(j, "used");
        listing.quotaBytes = integer(j, "quota");
        listing.maxFileBytes = integer(j, "maxFile");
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
    reply_ = reply;
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        if (total > 0) Q_EMIT progress(done, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        QByteArray body;
        if (finished(reply, body)) Q_EMIT uploaded(projectOf(nlohmann::json::parse(body.toStdString(), nullptr, false)));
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
    connect(reply, &QNetworkReply::downloadProgress, this, &CloudProjects::progress);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (file_ && status >= 200 && status < 300) file_->write(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        QByteArray body;
        const bool ok = finished(reply, body);
        std::unique_ptr<QSaveFile> file = std::move(file_);
        if (!ok || !file) return;
        file->write(body);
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
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (reply) reply->abort();
}

}  // namespace qor::ui
