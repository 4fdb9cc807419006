/*
 * Runs the listing, the upload and the download of cloud projects, with at most one request in
 * flight. Each start authorizes its request in `begin`, makes the reply current in `reply_` and
 * gathers the answer in `body_`, or in `file_` for a successful download. The reply's end goes
 * through `finished`, which clears `reply_` before a signal reports the outcome. `claim` and
 * `release` hold the client for a longer operation through `owner_`, independently of single
 * requests, and `cancel` ends both.
 */
#include "ui/cloud/cloud_projects.h"

#include <algorithm>

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <QSettings>

#include "desktop/session/cloud_replies.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

CloudProject projectOf(const desktop::CloudItemReply& item)
{
    return {item.id, QString::fromStdString(item.name), item.sizeBytes, item.updatedAt};
}

// The view does not copy, so the body must outlive the parsing that reads it.
std::string_view bytesOf(const QByteArray& body)
{
    return {body.constData(), static_cast<std::size_t>(body.size())};
}

}  // namespace

CloudProjects::CloudProjects(Authorizer authorizer, QObject* parent)
    : QObject(parent), authorizer_(std::move(authorizer)), network_(new QNetworkAccessManager(this))
{
}

CloudProjects::~CloudProjects()
{
    blockSignals(true);  // the owner is going too: nobody hears the end of the operation
    cancel();
}

// Asks the authorizer and discards what it fills in; no request is sent. An empty authorizer
// counts as signed out, since calling it would throw.
bool CloudProjects::isSignedIn() const
{
    QUrl url;
    QByteArray header;
    return authorizer_ && authorizer_(url, header);
}

bool CloudProjects::claim(QObject* context, const QString& doing)
{
    if (isBusy()) return false;
    owner_ = context;
    doing_ = doing;
    // Covers a context destroyed without `release`: the QPointer `owner_` clears itself, so only
    // the text and the signal are left to handle.
    connect(context, &QObject::destroyed, this, [this] {
        doing_.clear();
        Q_EMIT heldChanged(false);
    });
    Q_EMIT heldChanged(true);
    return true;
}

QString CloudProjects::busyText() const
{
    // Without an owner the client is busy with a single request, which has no name of its own.
    const QString doing = owner_ ? doing_ : trq("жду ответа облака");
    return trq1("Облако занято: %1 — дождитесь или отмените", doing);
}

bool CloudProjects::begin(QNetworkRequest& request, const QString& path)
{
    if (!authorizedRequest(authorizer_, kProjectsPath, request)) {
        Q_EMIT failed(QStringLiteral("signin"), cloudFailureText(QStringLiteral("signin"), {}));
        return false;
    }
    QUrl url = request.url();
    // The suffix extends the projects path: "/7/file" gives "/v1/cloud/projects/7/file", and an
    // empty one leaves it as it is.
    url.setPath(url.path() + path);
    request.setUrl(url);
    return true;
}

bool CloudProjects::finished(QNetworkReply* reply, QByteArray& body)
{
    // The reply is still emitting its signal here, so it may only be deleted later.
    reply->deleteLater();
    if (reply_ != reply) return false;  // cancelled
    reply_ = nullptr;
    body = std::move(*body_);
    body_.reset();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Both checks are needed: a transfer that breaks off midway can already carry status 200. A
    // missing status reads as 0 and counts as a failure.
    if (status >= 200 && status < 300 && reply->error() == QNetworkReply::NoError) return true;
    QString code, message;
    replyFailure(*reply, body, code, message);
    Q_EMIT failed(code, message);
    return false;
}

void CloudProjects::collect(QNetworkReply* reply, const ReplyLimits& limits)
{
    reply_ = reply;
    body_ = std::make_shared<QByteArray>();
    // The lambda holds its own reference to this buffer, so a late piece of a cancelled reply
    // cannot land in the body of the next request.
    watchReply(reply, limits, [body = body_](const QByteArray& piece) { body->append(piece); });
}

// The result is inverted for the callers' early return: true means that the failure is already
// reported.
bool CloudProjects::brokenReply(bool parsed, const std::string& error)
{
    if (!parsed) Q_EMIT failed(QStringLiteral("reply_broken"), QString::fromStdString(error));
    return !parsed;
}

qint64 CloudProjects::downloadLimit() const
{
    // Our own cap; the server's limit of a stored file may only lower it: a project file is never larger.
    const qint64 setting = QSettings().value(QStringLiteral("cloud/maxDownloadBytes"), kDefaultDownloadLimit).toLongLong();
    // A zero, negative or unreadable setting falls back to the default.
    const qint64 cap = setting > 0 ? setting : kDefaultDownloadLimit;
    // `maxFileBytes_` is 0 until a listing gives a limit, and then does not lower the cap.
    return maxFileBytes_ > 0 ? std::min(cap, maxFileBytes_) : cap;
}

bool CloudProjects::list()
{
    QNetworkRequest request;
    // Only a request in flight refuses the start, not a claim, so the operation that holds the
    // client can make its own requests.
    if (reply_) return false;
    // True although nothing was sent: the start was accepted and its outcome already went out as
    // `failed`.
    if (!begin(request, {})) return true;
    QNetworkReply* reply = network_->get(request);
    collect(reply, {desktop::kMaxListingReplyBytes});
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
        // Kept for later downloads, whose cap `downloadLimit` derives from it.
        maxFileBytes_ = read.maxFileBytes;
        Q_EMIT listed(listing);
    });
    return true;
}

bool CloudProjects::upload(const QString& path, const QString& name)
{
    QNetworkRequest request;
    if (reply_) return false;
    auto file = std::make_unique<QFile>(path);
    // The file is opened before the authorization, so an unreadable one is reported without asking
    // for a sign-in.
    if (!file->open(QIODevice::ReadOnly)) {
        Q_EMIT failed(QStringLiteral("file"), file->errorString());
        return true;
    }
    if (!begin(request, {})) return true;
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QString quoted = name;
    // A quote would end the file name early and a line break would end the header: `plan "A".qor`
    // is sent as `plan _A_.qor`.
    quoted.replace('"', '_').replace('\r', '_').replace('\n', '_');
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(quoted).toUtf8());
    part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    part.setBodyDevice(file.get());
    // Read before `release` below, which empties the pointer.
    const qint64 size = file->size();
    // The part only refers to the device, so the file must live as long as the sending. The form
    // owns the file and the reply will own the form, so deleting the reply frees all three.
    file.release()->setParent(form);
    form->append(part);
    QNetworkReply* reply = network_->post(request, form);
    form->setParent(reply);
    // The upload may take long; the answer after it is small and has its own deadline.
    collect(reply, {desktop::kMaxJsonReplyBytes, transferDeadlineMs(size), kStallDeadlineMs, kAnswerDeadlineMs});
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        // A total that is zero or unknown (-1) is not passed on.
        if (total > 0) Q_EMIT progress(done, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        QByteArray body;
        if (!finished(reply, body)) return;
        desktop::CloudItemReply item;
        std::string error;
        if (!brokenReply(desktop::parseCloudItem(bytesOf(body), item, error), error)) Q_EMIT uploaded(projectOf(item));
    });
    return true;
}

bool CloudProjects::download(const CloudProject& project, const QString& path)
{
    QNetworkRequest request;
    if (reply_) return false;
    if (!begin(request, QStringLiteral("/%1/file").arg(project.id))) return true;
    // QSaveFile writes beside the target, so an existing file at the path stays untouched until
    // `commit`.
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString error = file_->errorString();
        file_.reset();
        Q_EMIT failed(QStringLiteral("file"), error);
        return true;
    }
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    // The file goes to its temporary file as it arrives; only a failure's answer is kept in memory.
    body_ = std::make_shared<QByteArray>();
    // The listing's size of the project, when it gave one, else our cap, sets the whole deadline.
    const qint64 expected = project.sizeBytes > 0 ? std::min(project.sizeBytes, downloadLimit()) : downloadLimit();
    watchReply(reply, {downloadLimit(), transferDeadlineMs(expected)}, [this, reply, body = body_](const QByteArray& piece) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The status decides where a piece goes, so an error answer never gets into the project
        // file; it is kept for `replyFailure` instead. A failed write needs no check here, because
        // QSaveFile remembers it and `commit` then fails.
        if (status >= 200 && status < 300) {
            if (file_) file_->write(piece);
        } else if (body->size() < desktop::kMaxJsonReplyBytes) {
            // Cuts the last piece so that the kept answer ends exactly at the cap.
            body->append(piece.left(desktop::kMaxJsonReplyBytes - body->size()));
        }
    });
    // Forwarded unfiltered, unlike the upload's progress: the total is -1 when the size is
    // unknown.
    connect(reply, &QNetworkReply::downloadProgress, this, &CloudProjects::progress);
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        QByteArray body;
        const bool ok = finished(reply, body);
        std::unique_ptr<QSaveFile> file = std::move(file_);
        // `cancel` has already dropped the file, so there is nothing to commit or report.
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
    return true;
}

void CloudProjects::cancel()
{
    if (file_) file_->cancelWriting();
    file_.reset();
    body_.reset();
    QNetworkReply* reply = reply_;
    // Cleared before the abort, which emits the reply's `finished` signal at once: the handler
    // then sees a reply that is no longer current and reports no failure.
    reply_ = nullptr;
    if (reply) reply->abort();
    if (owner_) release(owner_);
}

void CloudProjects::release(QObject* context)
{
    // A context that does not hold the client is ignored, so a late or repeated call cannot end
    // another operation.
    if (!context || owner_ != context) return;
    owner_ = nullptr;
    // Removes the `destroyed` connection made in `claim`; otherwise the deletion below would emit
    // `heldChanged` a second time and could clear the text of a newer operation.
    disconnect(context, nullptr, this, nullptr);
    disconnect(this, nullptr, context, nullptr);  // no later reply reaches its handlers
    doing_.clear();
    context->deleteLater();  // a handler of it may be running
    Q_EMIT heldChanged(false);
}

}  // namespace qor::ui
