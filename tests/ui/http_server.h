#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the network tests: fixed answers per path (a sequence
// of answers when a path should answer differently each time), byte ranges answered with 206,
// slow, late and endless bodies, a reply that drips for ever and one that stalls, and a record of
// the requests with their bodies.

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include <QHostAddress>
#include <QNetworkReply>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "ui/cloud/cloud_api.h"

namespace qor::ui::testing {

/// The whole deadline given to the unfinished replies under `owner` (the longest of their deadline
/// timers), in milliseconds; 0 when no reply is running.
inline int wholeReplyDeadlineMs(const QObject& owner)
{
    int longest = 0;
    for (const QNetworkReply* reply : owner.findChildren<QNetworkReply*>()) {
        if (reply->isFinished()) continue;
        for (const QTimer* timer : reply->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            longest = std::max(longest, timer->interval());
    }
    return longest;
}

/// Every network reply's deadlines shortened while the object lives: 1 s for the whole reply (and
/// an answer after its upload), 0.4 s without progress. A reply cut by either says «за 1 с».
struct ShortReplyDeadlines {
    ShortReplyDeadlines() { overrideReplyDeadlines(1000, 400); }
    ~ShortReplyDeadlines() { overrideReplyDeadlines(0, 0); }
    ShortReplyDeadlines(const ShortReplyDeadlines&) = delete;
    ShortReplyDeadlines& operator=(const ShortReplyDeadlines&) = delete;
};

class HttpServer {
public:
    /// One answer.
    struct Answer {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        bool honourRange = true;     ///< a "Range: bytes=N-" request gets 206 and the rest of the body
        qint64 zeroBytes = -1;       ///< instead of `body`: this many zero bytes, streamed
        int chunkDelayMs = 0;        ///< send the body in 64 KiB pieces this far apart
        qint64 chunkBytes = 65536;   ///< the size of those pieces
        bool announceLength = true;  ///< send Content-Length; without it the closed connection ends the body
        QByteArray headers{};        ///< further header lines, each ending in "\r\n" (a redirect's Location)
        int dripMs = 0;              ///< instead of the body: one byte this far apart, never ending
        bool stall = false;          ///< answers nothing at all, keeping the connection open
        int answerDelayMs = 0;       ///< the answer goes out this long after the request has come whole
    };
    /// A reply that sends its head and then one byte every 150 ms, never ending.
    static Answer dripping()
    {
        Answer a;
        a.dripMs = 150;
        a.announceLength = false;
        return a;
    }
    /// A reply that never sends a byte.
    static Answer stalled()
    {
        Answer a;
        a.stall = true;
        return a;
    }
    /// One request as it arrived.
    struct Request {
        QByteArray path;
        QByteArray range;
        QByteArray userAgent;
        QByteArray authorization;
        QByteArray contentType;
        QByteArray body;
    };

    HttpServer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) accept(socket);
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }

    /// The server's root address, ending in "/".
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    /// Answers every request of the path (with its query) this way.
    void set(const QByteArray& path, const Answer& answer) { answers_[path] = {answer}; }
    /// Queues another answer for the path: each request takes the first, and the last one stays.
    void then(const QByteArray& path, const Answer& answer) { answers_[path].push_back(answer); }
    /// The requests so far.
    const std::vector<Request>& requests() const { return requests_; }
    /// The requests of one path.
    std::vector<Request> requestsOf(const QByteArray& path) const
    {
        std::vector<Request> out;
        for (const Request& r : requests_)
            if (r.path == path) out.push_back(r);
        return out;
    }

private:
    void accept(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            // A request with a body is answered once the whole body is there.
            const qsizetype size = headerValue(buffer->left(end), "content-length").toLongLong();
            if (buffer->size() < end + 4 + size) return;
            answer(socket, buffer->left(end), buffer->mid(end + 4, size));
            buffer->clear();
        });
    }

    static QByteArray headerValue(const QByteArray& head, const QByteArray& wanted)
    {
        for (const QByteArray& line : head.split('\n'))
            if (line.left(line.indexOf(':')).trimmed().toLower() == wanted) return line.mid(line.indexOf(':') + 1).trimmed();
        return {};
    }

    void answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
    {
        Request request;
        request.path = head.split('\n').value(0).split(' ').value(1);
        request.range = headerValue(head, "range");
        request.userAgent = headerValue(head, "user-agent");
        request.authorization = headerValue(head, "authorization");
        request.contentType = headerValue(head, "content-type");
        request.body = body;
        requests_.push_back(request);
        auto found = answers_.find(request.path);
        Answer a;
        if (found == answers_.end()) {
            a.status = 404;
            a.contentType = "text/plain";
            a.body = "not found";
        } else {
            a = found->second.front();
            if (found->second.size() > 1) found->second.pop_front();
        }
        send(socket, a, request.range);
    }

    void send(QTcpSocket* socket, Answer a, const QByteArray& range)
    {
        if (a.stall) return;
        if (a.answerDelayMs > 0) {
            Answer later = a;
            later.answerDelayMs = 0;
            QTimer::singleShot(a.answerDelayMs, socket, [this, socket, later, range] { send(socket, later, range); });
            return;
        }
        if (a.dripMs > 0) return drip(socket, a);
        qint64 length = a.zeroBytes >= 0 ? a.zeroBytes : a.body.size();
        qint64 from = 0;
        int status = a.status;
        if (status == 200 && a.honourRange && range.startsWith("bytes=") && range.endsWith("-")) {
            from = range.mid(6, range.size() - 7).toLongLong();
            status = 206;
        }
        QByteArray header = "HTTP/1.1 " + QByteArray::number(status) + (status < 300 ? " OK" : " Error") +
                            "\r\nContent-Type: " + a.contentType + "\r\n" +
                            (a.announceLength ? "Content-Length: " + QByteArray::number(length - from) + "\r\n"
                                              : QByteArray()) +
                            a.headers + "Connection: close\r\n\r\n";
        socket->write(header);
        auto left = std::make_shared<qint64>(length - from);
        auto offset = std::make_shared<qint64>(from);
        auto body = std::make_shared<QByteArray>(a.zeroBytes >= 0 ? QByteArray() : a.body);
        const qint64 piece = a.chunkBytes;
        // Pieces go out while the socket's buffer is small, or on a timer for a slow answer.
        auto pushPiece = std::make_shared<std::function<void()>>();
        *pushPiece = [socket, left, offset, body, piece, a] {
            if (*left <= 0) return;
            const qint64 n = std::min(*left, a.chunkDelayMs > 0 ? piece : piece * 16);
            socket->write(a.zeroBytes >= 0 ? QByteArray(n, '\0') : body->mid(*offset, n));
            *left -= n;
            *offset += n;
        };
        if (a.chunkDelayMs > 0) {
            auto timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, pushPiece, left, timer] {
                (*pushPiece)();
                if (*left <= 0) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(a.chunkDelayMs);
            return;
        }
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, pushPiece, left] {
            if (socket->bytesToWrite() > 4 * 1024 * 1024) return;
            if (*left > 0)
                (*pushPiece)();
            else if (socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        });
        (*pushPiece)();
        if (*left <= 0 && socket->bytesToWrite() == 0) socket->disconnectFromHost();
    }

    static void drip(QTcpSocket* socket, const Answer& a)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " OK\r\nContent-Type: " + a.contentType +
                      "\r\nConnection: close\r\n\r\n");
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        timer->start(a.dripMs);
    }

    QTcpServer server_;
    std::map<QByteArray, std::deque<Answer>> answers_;
    std::vector<Request> requests_;
};

}  // namespace qor::ui::testing
