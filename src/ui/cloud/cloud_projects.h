#pragma once
// The client of the salon's cloud project storage: the listing, the upload of a project file and its
// download into a local file, one request at a time.

#include <memory>
#include <string>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/cloud/cloud_api.h"

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace qor::ui {

/// One project in the cloud.
struct CloudProject {
    qint64 id = 0;
    QString name;  ///< the project file's name with its extension
    qint64 sizeBytes = 0;
    qint64 updatedAt = 0;  ///< seconds since the Unix epoch
};

/// The cloud's projects and its space.
struct CloudListing {
    QList<CloudProject> items;
    qint64 usedBytes = 0;
    qint64 quotaBytes = 0;
    qint64 maxFileBytes = 0;
};

/// The cloud project client.
class CloudProjects : public QObject {
    Q_OBJECT
public:
    CloudProjects(Authorizer authorizer, QObject* parent);
    ~CloudProjects() override;
    bool isSignedIn() const;
    /// Whether a request is in flight or an operation holds the client.
    bool isBusy() const { return !reply_.isNull() || !owner_.isNull(); }
    /// Holds the client for an operation of several steps (a listing, a copy on a worker, an upload)
    /// until `context` goes; the operation's handlers take `context` as their receiver, so they go
    /// with it. `doing` names it to a start refused meanwhile. False when the client is busy.
    bool claim(QObject* context, const QString& doing);
    /// Ends the operation of `context`: the client is free at once, the context and its handlers go
    /// once the running handler has returned.
    void release(QObject* context);
    /// Whether the operation of `context` still holds the client: a cancel ends it at once, while
    /// the context itself goes only once the event loop it was cancelled in returns.
    bool holds(const QObject* context) const { return context && owner_ == context; }
    /// Why a start is refused now: «Облако занято: сохраняю проект — дождитесь или отмените».
    QString busyText() const;
    /// Each start is refused, with nothing emitted, while a request is in flight: false then.
    bool list();
    bool upload(const QString& path, const QString& name);
    /// Downloads into the path, replacing it only once the whole file has arrived.
    bool download(const CloudProject& project, const QString& path);
    /// Drops an unfinished download, aborts the request in flight (which then reports nothing) and
    /// ends the operation that holds the client, its handlers with it.
    void cancel();

    /// Our own cap of a download unless the setting "cloud/maxDownloadBytes" names another; a
    /// listing's "maxFile" may only lower it.
    static constexpr qint64 kDefaultDownloadLimit = qint64(2) << 30;

Q_SIGNALS:
    void listed(const CloudListing& listing);
    void uploaded(const CloudProject& project);
    void downloaded(const QString& path);
    void progress(qint64 done, qint64 total);
    void failed(const QString& code, const QString& message);
    /// An operation took or let go of the client.
    void heldChanged(bool held);

private:
    bool begin(QNetworkRequest& request, const QString& path);
    /// The body of a finished reply, or false after `failed` was emitted.
    bool finished(QNetworkReply* reply, QByteArray& body);
    /// Makes the reply the one in flight and collects its body up to the limit.
    void collect(QNetworkReply* reply, const ReplyLimits& limits);
    /// Emits `failed` with the reader's text when the answer did not parse; true then.
    bool brokenReply(bool parsed, const std::string& error);
    /// The largest project file a download takes: the setting "cloud/maxDownloadBytes" (else
    /// kDefaultDownloadLimit), lowered to the listing's "maxFile" when it is smaller.
    qint64 downloadLimit() const;

    Authorizer authorizer_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QPointer<QObject> owner_;  ///< the context of the operation that holds the client
    QString doing_;            ///< what that operation does
    std::unique_ptr<QSaveFile> file_;
    std::shared_ptr<QByteArray> body_;  ///< the body of the reply in flight, as far as it arrived
    qint64 maxFileBytes_ = 0;           ///< the last listing's "maxFile"
};

}  // namespace qor::ui
