#pragma once
// The client that sends a room tour's archive to the salon's cabinet and answers with its link.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/cloud/cloud_api.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace qor::ui {

/// The server's answer to a tour upload.
struct SharedTour {
    qint64 id = 0;
    QString url;
    QString title;
    int points = 0;
};

/// Sends tour archives; one reply at a time.
class TourUpload : public QObject {
    Q_OBJECT
public:
    TourUpload(Authorizer authorizer, QObject* parent);
    /// Posts the archive, with the tour id when it is above 0; nothing while a reply is in flight.
    void send(const QByteArray& archive, qint64 tourId);
    /// Aborts the reply in flight; it then reports nothing.
    void cancel();
    bool isBusy() const { return !reply_.isNull(); }
    /// Whether a send would go out now; without a signed-in account it only reports the sign-in.
    bool canSend() const;

Q_SIGNALS:
    void progress(qint64 done, qint64 total);
    void sent(const SharedTour& tour);
    void failed(const QString& code, const QString& message);

private:
    void finished(QNetworkReply* reply, const QByteArray& body, const QByteArray& archive, qint64 tourId);

    Authorizer authorizer_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace qor::ui
