/*
 * Prepares authorized requests to the cloud and limits their replies in size and time.
 * watchReply() hands the body on in pieces while counting its bytes, and watchReplyDeadlines()
 * runs the timers beside it. The first limit to be passed marks the reply and aborts it. The mark
 * is stored as properties on the reply itself, so replyFailure() can later tell such an abort from
 * a network error and choose the matching code and text.
 */
#include "ui/cloud/cloud_api.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <QNetworkReply>
#include <QSettings>
#include <QTimer>

#include "desktop/session/cloud_replies.h"
#include "ui/tr_qt.h"

namespace qor::ui {

QUrl cloudServer()
{
    // The setting is read at each call, with the built-in address as its default. Strict mode
    // turns a malformed address into an invalid URL instead of repairing it.
    return QUrl(QSettings().value(QStringLiteral("cloud/server"), QStringLiteral("https://cloud.qorvane.ru")).toString(),
                QUrl::StrictMode);
}

// On false the request is left untouched; this happens without an authorizer or when the
// authorizer refuses.
bool authorizedRequest(const Authorizer& authorizer, const char* path, QNetworkRequest& request)
{
    QUrl url;
    QByteArray header;
    if (!authorizer || !authorizer(url, header)) return false;
    // One trailing slash of the base is dropped, so "/api/" and "/files" join to "/api/files".
    // `path` has to begin with a slash.
    url.setPath(url.path().chopped(url.path().endsWith('/') ? 1 : 0) + QLatin1String(path));
    request.setUrl(url);
    request.setRawHeader("Authorization", header);
    // Redirects are followed only within the same origin, so the Authorization header is not
    // carried to another one. A refused redirect ends as the InsecureRedirectError that
    // replyFailure() looks for.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return true;
}

namespace {

const char* const kCutProperty = "qorReplyCut";
const char* const kCutAfterProperty = "qorReplyCutAfter";
// The tests' deadlines; GUI thread only, like every reply.
int overriddenWholeMs = 0;
// Zero means no override.
int overriddenStallMs = 0;
int overriddenAnswerMs = 0;

void cutReply(QNetworkReply* reply, ReplyCut cut, int afterMs = 0)
{
    // The first cause wins: a reply already cut keeps its mark, and a finished one is left as it
    // ended.
    if (reply->isFinished() || replyCut(*reply) != ReplyCut::None) return;
    // The marks must be set before abort(), which emits finished() at once, and the handlers of
    // that signal read them.
    reply->setProperty(kCutProperty, static_cast<int>(cut));
    reply->setProperty(kCutAfterProperty, afterMs);
    reply->abort();
}

// A timer of the reply that cuts it off as too slow when it runs out; started unless `start` is false.
QTimer* deadline(QNetworkReply* reply, int ms, bool start = true)
{
    // As a child of the reply the timer is destroyed with it and cannot fire for a reply that is
    // gone.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, ms] { cutReply(reply, ReplyCut::TooSlow, ms); });
    if (start) timer->start();
    return timer;
}

}  // namespace

int transferDeadlineMs(qint64 bytes)
{
    constexpr qint64 kLongestMs = std::numeric_limits<int>::max();
    // Whole seconds are capped before the multiplication, at 2147483, so the result of 2147483000
    // ms still fits an int. An empty or unknown size gives 0 and leaves the base deadline in
    // force.
    const qint64 atFloorMs = bytes <= 0 ? 0 : std::min(bytes / kTransferFloorBytesPerSecond, kLongestMs / 1000) * 1000;
    return static_cast<int>(std::max<qint64>(kTransferDeadlineMs, atFloorMs));
}

void watchReplyDeadlines(QNetworkReply* reply, ReplyLimits limits)
{
    // An override of the answer deadline takes effect only together with one of the whole.
    // Overrides of 200, 0 and 0 turn an answer limit of 5000 into 200, and a reply without an
    // answer limit still gets none.
    if (overriddenWholeMs > 0) {
        limits.wholeMs = overriddenWholeMs;
        if (limits.answerMs > 0) limits.answerMs = overriddenAnswerMs > 0 ? overriddenAnswerMs : overriddenWholeMs;
    }
    if (overriddenStallMs > 0) limits.stallMs = overriddenStallMs;
    QTimer* stall = deadline(reply, limits.stallMs);
    // This timer is not restarted by progress, so it bounds the whole exchange even if data keeps
    // trickling.
    deadline(reply, limits.wholeMs);
    QTimer* answer = limits.answerMs > 0 ? deadline(reply, limits.answerMs, false) : nullptr;
    // Progress either way restarts the stall timer until the body has gone; from then on a reply
    // with an answer deadline waits for its answer by that deadline alone, the server preparing it
    // sending nothing meanwhile.
    auto answering = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, stall, [stall, answering] {
        if (!*answering) stall->start();
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, stall, [stall, answer, answering](qint64 done, qint64 total) {
        if (*answering) return;
        // The test for a positive total keeps a progress report of 0 of 0 from counting as a body
        // fully sent. 4096 of 4096 makes the switch to the answer deadline.
        if (answer && total > 0 && done == total) {
            *answering = true;
            // Left running, the stall timer would cut the reply while the server is still
            // preparing its answer.
            stall->stop();
            answer->start();
            return;
        }
        stall->start();
    });
}

void overrideReplyDeadlines(int wholeMs, int stallMs, int answerMs)
{
    overriddenWholeMs = wholeMs;
    overriddenStallMs = stallMs;
    overriddenAnswerMs = answerMs;
}

void watchReply(QNetworkReply* reply, const ReplyLimits& limits, std::function<void(const QByteArray&)> take)
{
    // The limit is copied because `limits` is a reference that may be gone by the time the
    // handlers run.
    const qint64 maxBytes = limits.maxBytes;
    // Shared, because the drain handler is copied into two connections and both have to add to one
    // count.
    auto taken = std::make_shared<qint64>(0);
    // What the server announces is refused before any of it is held.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A reply that announces no length passes here and is held to the limit by the count in
        // the drain.
        if (length.isValid() && length.toLongLong() > maxBytes) cutReply(reply, ReplyCut::TooLarge);
    });
    const auto drain = [reply, maxBytes, taken, take] {
        // Bytes still buffered when a reply is cut are not handed on.
        if (replyCut(*reply) != ReplyCut::None) return;
        const qint64 waiting = reply->bytesAvailable();
        if (waiting <= 0) return;
        // With a limit of 1000 and 900 taken, 100 waiting bytes pass and 150 cut the reply before
        // any of them is delivered. Subtracting avoids a sum that could overflow.
        if (waiting > maxBytes - *taken) return cutReply(reply, ReplyCut::TooLarge);
        *taken += waiting;
        take(reply->readAll());  // within the limit checked above
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    // Connected before the caller's own handler of the end, so the body is whole when that runs.
    QObject::connect(reply, &QNetworkReply::finished, reply, drain);
    watchReplyDeadlines(reply, limits);
}

int replyCutAfterMs(const QNetworkReply& reply)
{
    return replyCut(reply) == ReplyCut::TooSlow ? reply.property(kCutAfterProperty).toInt() : 0;
}

QString deadlineText(int ms)
{
    // Both steps round up: 1500 ms reads as 2 seconds, and 121000 ms as 3 minutes. Minutes begin
    // at 120 seconds.
    const int seconds = (ms + 999) / 1000;
    return seconds < 120 ? trQ("%1 с", seconds) : trQ("%1 мин", (seconds + 59) / 60);
}

ReplyCut replyCut(const QNetworkReply& reply)
{
    // A reply without the property reads as 0 here, so ReplyCut::None has to be the zero value.
    return static_cast<ReplyCut>(reply.property(kCutProperty).toInt());
}

// The role of `detail` depends on the code: a time span for a slow reply, the error text for a
// lost connection, the entire message for a broken reply. An unknown code shows the detail, or the
// code itself if there is none.
QString cloudFailureText(const QString& code, const QString& detail)
{
    if (code == QLatin1String("reply_too_large")) return trq("Ответ сервера слишком большой");
    if (code == QLatin1String("reply_too_slow")) return trq1("Облако не ответило за %1 — попробуйте ещё раз", detail);
    if (code == QLatin1String("reply_broken")) return detail;
    if (code == QLatin1String("redirect"))
        return trq("Сервер перенаправил запрос на другой адрес — запрос отменён");
    if (code == QLatin1String("signin") || code == QLatin1String("unauthorized"))
        return trq("Войдите в учётную запись, чтобы работать с облаком");
    if (code == QLatin1String("network")) return trq1("Нет связи с облаком: %1", detail);
    if (code == QLatin1String("no_project") || code == QLatin1String("no_file"))
        return trq("Проекта больше нет в облаке — возможно, его удалили в кабинете");
    if (code == QLatin1String("too_large")) return trq("Файл больше, чем принимает кабинет салона");
    if (code == QLatin1String("quota")) return trq("Место в облаке салона закончилось");
    if (code == QLatin1String("no_tour")) return trq("Тура больше нет в кабинете салона");
    return detail.isEmpty() ? trq1("Облако отказало: %1", code) : detail;
}

void replyFailure(QNetworkReply& reply, const QByteArray& body, QString& code, QString& message)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const ReplyCut cut = replyCut(reply);
    // Cuts and refused redirects are settled before the body is looked at, since an aborted reply
    // may hold a partial body and a status that would mislead.
    if (cut != ReplyCut::None || reply.error() == QNetworkReply::InsecureRedirectError ||
        reply.error() == QNetworkReply::TooManyRedirectsError) {
        code = cut == ReplyCut::TooLarge  ? QStringLiteral("reply_too_large")
               : cut == ReplyCut::TooSlow ? QStringLiteral("reply_too_slow")
                                          : QStringLiteral("redirect");
        // For the other two codes the span is "0 с", but their texts do not use it.
        message = cloudFailureText(code, deadlineText(replyCutAfterMs(reply)));
        return;
    }
    const desktop::FailureReply failure =
        desktop::parseFailureReply(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    code = QString::fromStdString(failure.code);
    QString detail = QString::fromStdString(failure.message);
    // A code sent by the server takes precedence and keeps its message. Otherwise the status
    // supplies one: 413 gives "too_large", 404 gives "404", and 0 means no HTTP answer arrived.
    if (code.isEmpty()) {
        code = status == 0     ? QStringLiteral("network")
               : status == 401 ? QStringLiteral("unauthorized")
               : status == 413 ? QStringLiteral("too_large")
                               : QString::number(status);
        if (status == 0) detail = reply.errorString();
        // A failing server's own page (HTML of a proxy or a crash) is no text for the user.
        if (status >= 500) detail = trq1("Сервер облака не справился с запросом (ошибка %1) — попробуйте позже", code);
    }
    message = cloudFailureText(code, detail);
}

}  // namespace qor::ui
