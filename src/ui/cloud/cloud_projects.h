#pragma once
// The client of the salon's cloud project storage: the listing, the upload of a project file and its
// download into a local file, one request at a time.

#include <memory>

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

    Authorizer authorizer_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> file_;
};

}  // namespace qor::ui
