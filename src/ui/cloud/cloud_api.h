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
/// Why `watchReply` cut a reply off.
enum class ReplyCut { None, TooLarge, TooSlow };
/// Takes a reply's body as it arrives, piece by piece, into `take` (a download writes it to its file),
/// and aborts the reply once the body announces or reaches more than `maxBytes`, or when it has not
/// finished `deadlineMs` after the call (0: no deadline; a stalled transfer ends by the request's
/// transfer time-out, a dripping one only by this). What it cut stays readable with `replyCut`.
void watchReply(QNetworkReply* reply, qint64 maxBytes, int deadlineMs, std::function<void(const QByteArray&)> take);
/// Why `watchReply` aborted the reply; None when it did not.
ReplyCut replyCut(const QNetworkReply& reply);
/// The user's text for a failure code; an unknown code shows the server's message when it gave one.
QString cloudFailureText(const QString& code, const QString& detail);
/// The failure code and text of a finished reply that did not succeed: "reply_too_large" and
/// "reply_too_slow" for a reply `watchReply` cut off, "redirect" for a redirect to another server,
/// else the answer's "code" and "message", else "network" without a status, "unauthorized" for 401,
/// "too_large" for 413 and the status's number otherwise.
void replyFailure(QNetworkReply& reply, const QByteArray& body, QString& code, QString& message);

}  // namespace qor::ui
