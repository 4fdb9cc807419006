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
    bool isBusy() const { return !reply_.isNull(); }
    void list();
    void upload(const QString& path, const QString& name);
    /// Downloads into the path, replacing it only once the whole file has arrived.
    void download(const CloudProject& project, const QString& path);
    /// Drops an unfinished download and aborts the request in flight.
    void cancel();

    /// A download larger than this is cut off when the listing named no "maxFile".
    static constexpr qint64 kDefaultDownloadLimit = qint64(2) << 30;
    /// A listing that has not arrived this long after its request is cut off (tests shorten it).
    int replyDeadlineMs = 60000;

Q_SIGNALS:
    void listed(const CloudListing& listing);
    void uploaded(const CloudProject& project);
    void downloaded(const QString& path);
    void progress(qint64 done, qint64 total);
    void failed(const QString& code, const QString& message);

private:
    bool begin(QNetworkRequest& request, const QString& path);
    /// The body of a finished reply, or false after `failed` was emitted.
    bool finished(QNetworkReply* reply, QByteArray& body);
    /// Makes the reply the one in flight and collects its body up to the limit.
    void collect(QNetworkReply* reply, qint64 maxBytes, int deadlineMs);
    /// Emits `failed` with the reader's text when the answer did not parse; true then.
    bool brokenReply(bool parsed, const std::string& error);
    /// The largest project file a download takes: the listing's "maxFile", else the setting
    /// "cloud/maxDownloadBytes".
    qint64 downloadLimit() const;

    Authorizer authorizer_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> file_;
    std::shared_ptr<QByteArray> body_;  ///< the body of the reply in flight, as far as it arrived
    qint64 maxFileBytes_ = 0;           ///< the last listing's "maxFile"
};

}  // namespace qor::ui
