/*
 * Posts a tour archive as a multipart form and turns the reply into one of two signals, sent or
 * failed. reply_ marks the request in flight: send refuses a second one while it is set, and
 * finished ignores a reply that is no longer the one held there. The archive travels along to
 * finished, so that an upload naming a tour the server no longer has can be repeated as a new
 * tour.
 */
#include "ui/cloud/tour_upload.h"

#include <memory>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "desktop/session/cloud_replies.h"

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
    // The request is thrown away; only the outcome of the same authorization that send performs
    // matters.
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
    // The form must live until the upload is over; as the reply's child it is deleted together
    // with it.
    form->setParent(reply);
    reply_ = reply;
    // The archive may take long to send; the answer after it is small and has its own deadline.
    auto body = std::make_shared<QByteArray>();
    watchReply(reply, {desktop::kMaxJsonReplyBytes, transferDeadlineMs(archive.size()), kStallDeadlineMs, kAnswerDeadlineMs},
               [body](const QByteArray& piece) { body->append(piece); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        // Qt reports a total of -1 when the size is unknown, which is no basis for a share done.
        if (total > 0) Q_EMIT progress(done, total);
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, archive, tourId, body] { finished(reply, *body, archive, tourId); });
}

void TourUpload::finished(QNetworkReply* reply, const QByteArray& body, const QByteArray& archive, qint64 tourId)
{
    // This runs inside the reply's own signal, so it may not be deleted on the spot.
    reply->deleteLater();
    if (reply_ != reply) return;  // cancelled
    // Cleared before any signal or the repeat below, because send returns at once while reply_ is
    // set.
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300 && reply->error() == QNetworkReply::NoError) {
        desktop::TourReply read;
        std::string error;
        if (!desktop::parseTourReply(std::string_view(body.constData(), std::size_t(body.size())), read, error)) {
            Q_EMIT failed(QStringLiteral("reply_broken"), QString::fromStdString(error));
            return;
        }
        Q_EMIT sent({read.id, QString::fromStdString(read.url), QString::fromStdString(read.title), read.points});
        return;
    }
    QString code, message;
    replyFailure(*reply, body, code, message);
    // The repeat goes out with id 0, so this condition cannot hold a second time and the upload is
    // repeated at most once.
    if (code == QLatin1String("no_tour") && tourId > 0) {
        send(archive, 0);  // the tour was removed in the cabinet: a new one
        return;
    }
    Q_EMIT failed(code, message);
}

void TourUpload::cancel()
{
    QNetworkReply* reply = reply_;
    // Cleared before the abort, which emits finished right away; the handler then sees a different
    // reply and stays silent.
    reply_ = nullptr;
    if (reply) reply->abort();
}

}  // namespace qor::ui
