#pragma once
// What the program's cloud clients say to the salon's server: the paths of its requests, the
// authorized request they start from, and the user's text for each failure code.

#include <functional>

#include <QtGlobal>

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace qor::ui {

/// Fills the server's base address and the Authorization header value; false when it cannot.
using Authorizer = std::function<bool(QUrl& url, QByteArray& header)>;

/// The tour upload: a multipart POST of "tour_id" (when known) and "file", answered with the JSON
/// {"id", "url", "title", "points"}; a failure is {"code", "message"}.
inline constexpr const char* kToursPath = "/v1/web/tours";

/// The cloud projects: GET lists {"items": [{"id", "name", "size", "updated"}], "used", "quota",
/// "maxFile"}; a multipart POST of "file" (its file name the project's) stores one and answers it as
/// an item; GET of "<path>/<id>/file" gives the project file's bytes.
inline constexpr const char* kProjectsPath = "/v1/cloud/projects";

/// The sign-in: a JSON POST of {"email"} sends a code to that address; a JSON POST of {"email", "code"}
/// answers {"token"}, the bearer token of the account's session.
inline constexpr const char* kSignInCodePath = "/v1/auth/code";
inline constexpr const char* kSignInTokenPath = "/v1/auth/token";

/// The server the sign-in goes to: the setting "cloud/server", by default the salon cloud's https address.
QUrl cloudServer();
/// A request to the path of the authorized server with its bearer token; redirects are followed only
/// within the server's own origin, so the token never leaves it. False without authorization.
bool authorizedRequest(const Authorizer& authorizer, const char* path, QNetworkRequest& request);
/// How long the program waits for a small answer: a listing, the sign-in's, the update feed's files,
/// and an upload's answer once the upload's body has gone.
inline constexpr int kAnswerDeadlineMs = 60000;
/// How long a file's transfer may take as a whole at the least: a project's upload or download, a
/// tour's archive, the installer, a catalogue package. A larger file has longer (`transferDeadlineMs`).
inline constexpr int kTransferDeadlineMs = 3600000;
/// The slowest steady rate a file's whole deadline allows for, in bytes per second: a link slower
/// than this for the whole file is let go of by the whole deadline, a stalled one by the stall deadline.
inline constexpr qint64 kTransferFloorBytesPerSecond = 65536;
/// How long any reply may go without a byte moving in either direction.
inline constexpr int kStallDeadlineMs = 30000;

/// The bounds of one reply the program waits for: our own cap of its body and its deadlines. A
/// server's own figure (a listing's "maxFile", a manifest's size) may only lower the cap.
struct ReplyLimits {
    qint64 maxBytes = 0;
    int wholeMs = kAnswerDeadlineMs;   ///< from the request to the reply's last byte
    int stallMs = kStallDeadlineMs;    ///< without progress of the upload or the download
    /// once the request's body has gone, the answer's own deadline, which then replaces the stall
    /// deadline; 0: none
    int answerMs = 0;
};
/// The whole deadline of a file's transfer of `bytes`: the time it takes at the floor rate, never less
/// than kTransferDeadlineMs.
int transferDeadlineMs(qint64 bytes);
/// Every reply's deadlines instead of the constants (tests shorten them), the answer's taking
/// `answerMs`, or `wholeMs` when that is 0; zeros restore the constants.
void overrideReplyDeadlines(int wholeMs, int stallMs, int answerMs = 0);

/// Why `watchReply` cut a reply off.
enum class ReplyCut { None, TooLarge, TooSlow };
/// Takes a reply's body as it arrives, piece by piece, into `take` (a download writes it to its file),
/// and aborts the reply once the body announces or reaches more than the cap, or when a deadline of
/// the limits passes. What it cut stays readable with `replyCut` and `replyCutAfterMs`.
void watchReply(QNetworkReply* reply, const ReplyLimits& limits, std::function<void(const QByteArray&)> take);
/// Only the deadlines of `watchReply`, for a reader that takes the body and keeps the cap itself.
void watchReplyDeadlines(QNetworkReply* reply, ReplyLimits limits);
/// The deadline after which `watchReply` cut the reply off as too slow, in milliseconds; 0 otherwise.
int replyCutAfterMs(const QNetworkReply& reply);
/// A deadline as the user reads it: "45 с", "60 мин".
QString deadlineText(int ms);
/// Why `watchReply` aborted the reply; None when it did not.
ReplyCut replyCut(const QNetworkReply& reply);
/// The user's text for a failure code; an unknown code shows the server's message when it gave one.
QString cloudFailureText(const QString& code, const QString& detail);
/// The failure code and text of a finished reply that did not succeed: "reply_too_large" and
/// "reply_too_slow" for a reply `watchReply` cut off (its text names the deadline), "redirect" for a redirect to another server,
/// else the answer's "code" and "message", else "network" without a status, "unauthorized" for 401,
/// "too_large" for 413 and the status's number otherwise.
void replyFailure(QNetworkReply& reply, const QByteArray& body, QString& code, QString& message);

}  // namespace qor::ui
