#include "ui/cloud/tour_upload.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <nlohmann/json.hpp>

namespace qor::ui {

namespace {

QHttpPart formPart(const QByteArray& name, const QByteArray& extra = {})
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + name + "\"" + extra);
    return part;
}

}  // namespace

TourUpload::TourUpload(Authorizer authorizer, QObject* parent)
    : QObject(parent), authorizer_(std::move(authorizer)), network_(new QNetworkAccessManager(this))
{
}

bool TourUpload::canSend() const
{
    QNetworkRequest request;
    return authorizedRequest(authorizer_, kToursPath, request);
}

void TourUpload::send(const QByteArray& archive, qint64 tourId)
{
    if (reply_) return;
    QNetworkRequest request;
    if (!authorizedRequest(authorizer_, kToursPath, request)) {
        Q_EMIT failed(QStringLiteral("signin"), cloudFailureText(QStringLiteral("signin"), {}));
        return;
    }
    request.setTransferTimeout(90000);
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    if (tourId > 0) {
        QHttpPart id = formPart("tour_id");
        id.setBody(QByteArray::number(tourId));
        form->append(id);
    }
    QHttpPart file = formPart("file", "; filename=\"tour.zip\"");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "application/zip");
    file.setBody(archive);
    form->append(file);
    QNetworkReply* reply = network_->post(request, form);
    form->setParent(reply);
    reply_ = reply;
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        if (total > 0) Q_EMIT progress(done, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, archive, tourId] { finished(reply, archive, tourId); });
}

void TourUpload::finished(QNetworkReply* reply, const QByteArray& archive, qint64 tourId)
{
    reply->deleteLater();
    if (reply_ != reply) return;  // cancelled
    reply_ = nullptr;
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300) {
        const nlohmann::json j = nlohmann::json::parse(body.toStdString(), nullptr, false);
        SharedTour tour;
        if (j.is_object()) {
            if (j.contains("id") && j["id"].is_number_integer()) tour.id = j["id"].get<qint64>();
            if (j.contains("url") && j["url"].is_string()) tour.url = QString::fromStdString(j["url"].get<std::string>());
            if (j.contains("title") && j["title"].is_string())
                tour.title = QString::fromStdString(j["title"].get<std::string>());
            if (j.contains("points") && j["points"].is_number_integer()) tour.points = j["points"].get<int>();
        }
        Q_EMIT sent(tour);
        return;
    }
    QString code, message;
    replyFailure(*reply, body, code, message);
    if (code == QLatin1String("no_tour") && tourId > 0) {
        send(archive, 0);  // the tour was removed in the cabinet: a new one
        return;
    }
    Q_EMIT failed(code, message);
}

void TourUpload::cancel()
{
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (reply) reply->abort();
}

}  // namespace qor::ui
