// The cloud project client against a hostile or broken server on 127.0.0.1: endless and oversized
// bodies, replies that drip or stall, malformed JSON and fields of the wrong type, a redirect to another host
// and a failing server's HTML page. Each ends in a Russian message with nothing stored, and the event
// loop keeps running meanwhile.
#include <limits>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "time_scale.h"
#include "ui/cloud/account_service.h"
#include "ui/cloud/cloud_projects.h"
#include "ui/cloud/tour_upload.h"
#include "ui/event_wait.h"
#include "ui/http_server.h"

namespace qor::ui::testing {
namespace {

// What the client's signals have reported since the last reset by "outcome = {}". An empty code
// means that no failure came. The counters are plain ints of one type, so a table of operations
// can name the one it expects by a pointer to member.
struct HostileCloudOutcome {
    QString code;
    QString message;
    int listed = 0;
    int downloaded = 0;
    int uploaded = 0;
};

// Joins a local HTTP server, a signed-in account and the cloud client. A test sets the server's
// answer for a path, starts an operation and waits until the client is idle; by then the signals
// have filled in the outcome. The fixture is built anew for each test, so no limit learnt from a
// listing passes from one test to another.
class HostileCloud : public ::testing::Test {
protected:
    HostileCloud()
    {
        // Signs the account in at the test server, so the requests it authorizes go there and not
        // to a real cloud.
        account.setSession(QUrl(server.base()), "tok");
        QObject::connect(&client, &CloudProjects::failed, [this](const QString& code, const QString& message) {
            outcome.code = code;
            outcome.message = message;
        });
        QObject::connect(&client, &CloudProjects::listed, [this](const CloudListing&) { ++outcome.listed; });
        QObject::connect(&client, &CloudProjects::downloaded, [this](const QString&) { ++outcome.downloaded; });
        QObject::connect(&client, &CloudProjects::uploaded, [this](const CloudProject&) { ++outcome.uploaded; });
    }
    /// Waits for the client's answer; the ticks of a 20 ms timer that ran meanwhile.
    int settle(int limitMs = 20000)
    {
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        EXPECT_TRUE(waitUntil([this] { return !client.isBusy(); }, limitMs));
        return ticks;
    }
    static HttpServer::Answer jsonAnswer(const QByteArray& body, int status = 200)
    {
        HttpServer::Answer a;
        a.status = status;
        a.contentType = "application/json";
        a.body = body;
        return a;
    }
    /// Files of the download folder, temporary ones included.
    QStringList downloadFolderFiles() const
    {
        // Without the Hidden flag, entryList would pass over a partial file whose name begins with
        // a dot.
        return QDir(QString::fromStdString(folder.path())).entryList(QDir::Files | QDir::Hidden);
    }

    // The download folder and the account's folder are kept apart, so that whatever the account
    // stores cannot upset the checks that a failed download leaves the folder empty.
    TempFolder folder{"qor_hostile_cloud_"};
    TempFolder user{"qor_hostile_cloud_user_"};
    HttpServer server;
    AccountService account{QString::fromStdString(user.path()), "test"};
    // The account must be declared before the client, whose callback uses it. The callback runs
    // when a request needs its address and header, so it sees the session that the constructor
    // sets later.
    CloudProjects client{[this](QUrl& url, QByteArray& header) { return account.authorize(url, header); }, nullptr};
    HostileCloudOutcome outcome;
};

TEST_F(HostileCloud, ListingsTooLargeOrBrokenEndInAMessage)
{
    HttpServer::Answer endless;
    // 1 TiB of zeros with no length announced: the client has to count what arrives and stop by
    // itself, as it can neither learn the size beforehand nor wait for the end.
    endless.zeroBytes = qint64(1) << 40;
    endless.announceLength = false;
    HttpServer::Answer twice;
    // Valid JSON padded with 16 MiB of spaces, so its size is the one ground for refusing it.
    twice.body = "{\"items\": [" + QByteArray(16 << 20, ' ') + "]}";
    twice.announceLength = false;
    HttpServer::Answer announced;
    announced.zeroBytes = qint64(16) << 20;
    // The opening of the message for a bad field; a case adds the field's name and the closing
    // quote.
    const QByteArray field = "Ответ сервера повреждён: поле «";
    const struct {
        const char* name;
        HttpServer::Answer answer;
        const char* code;
        QString message;
    } cases[] = {
        {"endless body", endless, "reply_too_large", "Ответ сервера слишком большой"},
        {"twice the limit", twice, "reply_too_large", "Ответ сервера слишком большой"},
        {"announced twice the limit", announced, "reply_too_large", "Ответ сервера слишком большой"},
        {"malformed", jsonAnswer(R"({"items": [{"id": 3,)"), "reply_broken", "Ответ сервера повреждён: это не объект JSON"},
        {"deeply nested", jsonAnswer("{\"items\": " + QByteArray(100000, '[') + QByteArray(100000, ']') + "}"),
         "reply_broken", "Ответ сервера повреждён: это не объект JSON"},
        {"id of the wrong type", jsonAnswer(R"({"items": [{"id": "3", "name": "a.qor"}]})"), "reply_broken",
         QString::fromUtf8(field + "id»")},
        {"size out of range", jsonAnswer(R"({"items": [{"id": 3, "name": "a.qor", "size": 18446744073709551615}]})"),
         "reply_broken", QString::fromUtf8(field + "size»")},
        {"quota below zero", jsonAnswer(R"({"items": [], "quota": -5})"), "reply_broken", QString::fromUtf8(field + "quota»")},
        {"maxFile a fraction", jsonAnswer(R"({"items": [], "maxFile": 0.5})"), "reply_broken",
         QString::fromUtf8(field + "maxFile»")},
        {"500 with a page", {500, "text/html", "<html><body><h1>Internal Server Error</h1></body></html>"}, "500",
         "Сервер облака не справился с запросом (ошибка 500) — попробуйте позже"},
        {"redirect to another host",
         {302, "text/html", "moved", true, -1, 0, 65536, true,
          "Location: " + QUrl(server.base()).toString().replace("127.0.0.1", "localhost").toUtf8() + "elsewhere\r\n"},
         "redirect", "Сервер перенаправил запрос на другой адрес — запрос отменён"},
    };
    // One client goes through all the cases, so a failure that left it busy or in a bad state
    // would show in the next one.
    for (const auto& c : cases) {
        outcome = {};
        server.set("/v1/cloud/projects", c.answer);
        client.list();
        settle();
        EXPECT_EQ(outcome.code, c.code) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(outcome.listed, 0) << c.name;
    }
    // Had the redirect been followed, the server would have recorded a request for this path.
    EXPECT_TRUE(server.requestsOf("/elsewhere").empty());
    // The client still works after all of them.
    outcome = {};
    // An item with just an id and a name, and a listing without quota or maxFile, are accepted:
    // those fields may be absent, though a wrong value in them is refused.
    server.set("/v1/cloud/projects", jsonAnswer(R"({"items": [{"id": 3, "name": "a.qor"}]})"));
    client.list();
    settle();
    EXPECT_EQ(outcome.listed, 1);
}

// Each reply the cloud waits for, dripping a byte every 150 ms for ever or never sending one, ends
// within its deadline with the Russian reason while the event loop runs on; the client is idle
// then, and the same operation against a good answer succeeds.
TEST_F(HostileCloud, DrippingAndStalledRepliesEndByTheirDeadlines)
{
    // Stays in force to the end of the test; the message expected below names the shortened
    // deadline, 1 second.
    const ShortReplyDeadlines deadlines;
    const QString source = QString::fromStdString(folder.file("c.qor"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("project");
    file.close();
    // The tour client shares the fixture's account and reports into the same outcome. A sent tour
    // counts as an upload, so the table needs no counter of its own for it.
    TourUpload tour([this](QUrl& url, QByteArray& header) { return account.authorize(url, header); }, nullptr);
    QObject::connect(&tour, &TourUpload::failed, [this](const QString& code, const QString& message) {
        outcome.code = code;
        outcome.message = message;
    });
    QObject::connect(&tour, &TourUpload::sent, [this](const SharedTour&) { ++outcome.uploaded; });
    const QString target = QString::fromStdString(folder.file("d.qor"));
    // Listing and upload share a path, so the answer is set anew before each start. The download
    // is listed with 10 bytes but is served the 7 of "project" and still succeeds: the listed size
    // is not held against the body.
    const struct {
        const char* name;
        QByteArray path;
        std::function<void()> start;
        HttpServer::Answer good;
        const int HostileCloudOutcome::*done;
    } operations[] = {
        {"listing", "/v1/cloud/projects", [this] { client.list(); }, jsonAnswer(R"({"items": []})"),
         &HostileCloudOutcome::listed},
        {"download", "/v1/cloud/projects/12/file", [this, target] { client.download({12, "d.qor", 10, 1}, target); },
         {200, "application/octet-stream", "project"}, &HostileCloudOutcome::downloaded},
        {"upload's answer", "/v1/cloud/projects", [this, source] { client.upload(source, "c.qor"); },
         jsonAnswer(R"({"id": 9, "name": "c.qor"})"), &HostileCloudOutcome::uploaded},
        {"tour's answer", "/v1/web/tours", [&tour] { tour.send("archive", 0); },
         jsonAnswer(R"({"id": 77, "url": "https://tours.example/t/77"})"), &HostileCloudOutcome::uploaded},
    };
    // The two modes need different guards. Dripping keeps bytes coming, so a timer restarted by
    // each byte would not end it and a limit on the whole reply must; a stalled reply brings
    // nothing at all.
    const std::pair<const char*, HttpServer::Answer> modes[] = {{"dripping", HttpServer::dripping()},
                                                                 {"stalled", HttpServer::stalled()}};
    for (const auto& op : operations) {
        for (const auto& mode : modes) {
            const std::string name = std::string(op.name) + ", " + mode.first;
            outcome = {};
            server.set(op.path, mode.second);
            QElapsedTimer clock;
            clock.start();
            op.start();
            int ticks = 0;
            QTimer ticker;
            QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
            ticker.start(20);
            // Waits for both clients because the table mixes their operations; the one not in use
            // is idle anyway.
            EXPECT_TRUE(waitUntil([this, &tour] { return !client.isBusy() && !tour.isBusy(); }, 5000 * kTestTimeScale))
                << name;
            // Leaves slack above the 1 second deadline but stays at half the wait's own limit, so
            // a reply cut by its deadline is told from a wait that ran out.
            EXPECT_LT(clock.elapsed(), 2500 * kTestTimeScale) << name;
            // A second holds about 50 ticks of 20 ms. More than 10 is a loose bound for a slow
            // machine, yet a blocked loop would not reach it.
            EXPECT_GT(ticks, 10) << name;  // the loop went on meanwhile
            EXPECT_EQ(outcome.code, "reply_too_slow") << name;
            EXPECT_EQ(outcome.message, "Облако не ответило за 1 с — попробуйте ещё раз") << name;
            // Looks for the target's name within the file names, which also finds a temporary file
            // named after it. The folder is not empty here, as it holds the upload's source c.qor.
            EXPECT_TRUE(downloadFolderFiles().filter("d.qor").isEmpty()) << name;

            // The same operation again on the same client, now with a good answer: the cut reply
            // must not have left anything that blocks the next one.
            outcome = {};
            server.set(op.path, op.good);
            op.start();
            EXPECT_TRUE(waitUntil([this, &tour] { return !client.isBusy() && !tour.isBusy(); }, 5000)) << name;
            EXPECT_EQ(outcome.*op.done, 1) << name << ": " << outcome.message.toStdString();
            // Clears the finished download, or the next mode would find d.qor and take it for a
            // leftover of the failed one.
            QFile::remove(target);
        }
    }
}

// The deadlines of a real upload scaled down by 50: an hour's whole deadline (here 72 s), the stall's
// 30 s (0.6 s), the answer's 60 s (1.2 s) from the moment the body has gone.
struct ScaledUploadDeadlines {
    ScaledUploadDeadlines() { overrideReplyDeadlines(72000, 600, 1200); }
    // The override applies to the whole process, so it is undone here even when an assertion
    // leaves the test early. Copying is forbidden below because a copy's destructor would lift the
    // override while the original still needs it.
    ~ScaledUploadDeadlines() { overrideReplyDeadlines(0, 0); }
    ScaledUploadDeadlines(const ScaledUploadDeadlines&) = delete;
    ScaledUploadDeadlines& operator=(const ScaledUploadDeadlines&) = delete;
};

// A server that prepares an upload's answer for 45 s (0.9 s scaled) sends nothing meanwhile: the
// answer's own deadline governs from the moment the body has gone, not the stall deadline, for a
// project and a tour alike. An answer later than its deadline is cut by that deadline.
TEST_F(HostileCloud, AnUploadsAnswerIsWaitedForByItsOwnDeadline)
{
    const ScaledUploadDeadlines deadlines;
    const QString source = QString::fromStdString(folder.file("c.qor"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A body of 256 KiB, so that there is a real sending phase before the wait for the answer
    // begins.
    file.write(QByteArray(256 * 1024, 'p'));
    file.close();
    TourUpload tour([this](QUrl& url, QByteArray& header) { return account.authorize(url, header); }, nullptr);
    QObject::connect(&tour, &TourUpload::failed, [this](const QString& code, const QString& message) {
        outcome.code = code;
        outcome.message = message;
    });
    QObject::connect(&tour, &TourUpload::sent, [this](const SharedTour&) { ++outcome.uploaded; });
    const struct {
        const char* name;
        QByteArray path;
        std::function<void()> start;
        QByteArray answer;
    } uploads[] = {
        {"project", "/v1/cloud/projects", [this, source] { client.upload(source, "c.qor"); }, R"({"id": 9, "name": "c.qor"})"},
        {"tour", "/v1/web/tours", [&tour] { tour.send(QByteArray(256 * 1024, 'z'), 0); },
         R"({"id": 77, "url": "https://tours.example/t/77"})"},
    };
    for (const auto& upload : uploads) {
        // The two delays lie on either side of the 1200 ms answer deadline. 900 ms is longer than
        // the 600 ms stall deadline, so the upload succeeds just if the stall no longer counts
        // once the body has gone; 2500 ms is past the answer's deadline and must be cut.
        for (const int delayMs : {900, 2500}) {
            const std::string name = std::string(upload.name) + ", answer after " + std::to_string(delayMs) + " ms";
            outcome = {};
            HttpServer::Answer late = jsonAnswer(upload.answer);
            late.answerDelayMs = delayMs;
            server.set(upload.path, late);
            upload.start();
            EXPECT_TRUE(waitUntil([this, &tour] { return !client.isBusy() && !tour.isBusy(); }, 10000 * kTestTimeScale))
                << name;
            if (delayMs < 1200) {
                EXPECT_EQ(outcome.uploaded, 1) << name << ": " << outcome.message.toStdString();
                // No failure may have been reported on the way to the success.
                EXPECT_EQ(outcome.code, "") << name;
            } else {
                EXPECT_EQ(outcome.uploaded, 0) << name;
                EXPECT_EQ(outcome.code, "reply_too_slow") << name;
                // The deadline of 1200 ms is told as 2 seconds: the message rounds up to whole
                // seconds.
                EXPECT_EQ(outcome.message, "Облако не ответило за 2 с — попробуйте ещё раз") << name;
            }
        }
    }
}

// A transfer's whole deadline follows its size at the floor rate, never less than the hour.
TEST(TransferDeadline, FollowsTheSizeAtTheFloorRate)
{
    // 65536 bytes a second for 3600 seconds is the size at which the rate reaches the hour; up to
    // there, and for an unknown size given as -1, the hour holds. 2 GiB is 2147483648 / 65536 =
    // 32768 seconds. The largest size is held to 2147483000 ms, the last whole second that fits a
    // signed 32-bit count of milliseconds.
    const struct {
        qint64 bytes;
        int ms;
    } cases[] = {
        {0, 3600000},
        {-1, 3600000},
        {qint64(65536) * 3600, 3600000},
        {qint64(2) << 30, 32768000},                            // 2 GiB at 64 KiB/s: 9 h 6 min
        {qint64(4) << 30, 65536000},                            // an installer's 4 GiB
        {std::numeric_limits<qint64>::max(), 2147483000},       // the longest a timer holds
    };
    for (const auto& c : cases) EXPECT_EQ(transferDeadlineMs(c.bytes), c.ms) << c.bytes;
}

// A project's download has the whole deadline of its listed size at the floor rate (1 GiB: 4 h 33
// min), never less than the hour; without a listed size, that of the largest file it may take.
TEST_F(HostileCloud, ADownloadsDeadlineFollowsTheListedSize)
{
    // A reply that sends nothing keeps the download open, so its deadline can be read while it
    // runs.
    server.set("/v1/cloud/projects/12/file", HttpServer::stalled());
    const QString target = QString::fromStdString(folder.file("a.qor"));
    const struct {
        qint64 listed;
        // 1 GiB is 1073741824 / 65536 = 16384 seconds; 10 bytes would need far less than the hour
        // and get the hour.
        int wholeMs;
    } cases[] = {{qint64(1) << 30, 16384000}, {10, 3600000}};
    for (const auto& c : cases) {
        client.download({12, "a.qor", c.listed, 1}, target);
        // The request may start later than the call to download(), so the loop runs until a
        // deadline is set; until then the value is not above zero.
        ASSERT_TRUE(waitUntil([this] { return wholeReplyDeadlineMs(client) > 0; })) << c.listed;
        EXPECT_EQ(wholeReplyDeadlineMs(client), c.wholeMs) << c.listed;
        // The stalled reply would otherwise hold the client for the whole deadline. Cancelling and
        // waiting for idle lets the next case start its own download.
        client.cancel();
        settle();
    }
}

// A listing's "maxFile" may only lower our own cap of a download, never raise it.
TEST_F(HostileCloud, AListedLimitOnlyLowersOurOwnCap)
{
    QSettings().setValue("cloud/maxDownloadBytes", 500);
    // The largest signed 64-bit number is a valid maxFile, so the listing is accepted and the
    // limit itself is put to the test, not the parsing.
    server.set("/v1/cloud/projects", jsonAnswer(R"({"items": [], "maxFile": 9223372036854775807})"));
    client.list();
    settle();
    ASSERT_EQ(outcome.listed, 1);
    // One byte more than the setting's 500, though far below what the listing allows: the smaller
    // of the two limits decides.
    server.set("/v1/cloud/projects/12/file", {200, "application/octet-stream", QByteArray(501, 'y')});
    client.download({12, "b.qor", 10, 1}, QString::fromStdString(folder.file("b.qor")));
    settle();
    QSettings().remove("cloud/maxDownloadBytes");
    EXPECT_EQ(outcome.code, "reply_too_large");
    EXPECT_TRUE(downloadFolderFiles().isEmpty());
}

TEST_F(HostileCloud, ADownloadPastTheLimitLeavesNoFile)
{
    server.set("/v1/cloud/projects", jsonAnswer(R"({"items": [{"id": 12, "name": "a.qor", "size": 10}], "maxFile": 1000})"));
    // The listing has to arrive first, because the client takes its limit of 1000 bytes from it
    // for the downloads below.
    client.list();
    settle();
    ASSERT_EQ(outcome.listed, 1);
    HttpServer::Answer endless;
    endless.zeroBytes = qint64(1) << 40;
    endless.announceLength = false;
    HttpServer::Answer twice;
    // 2000 bytes against the limit of 1000. The size of 10 in the listing does not cut the
    // download; the limit does.
    twice.body = QByteArray(2000, 'x');
    const HttpServer::Answer html{500, "text/html", "<html><body>Internal Server Error</body></html>"};
    const struct {
        const char* name;
        HttpServer::Answer answer;
        const char* code;
    } cases[] = {{"twice maxFile", twice, "reply_too_large"}, {"endless", endless, "reply_too_large"},
                 {"500 with a page", html, "500"}};
    const QString target = QString::fromStdString(folder.file("a.qor"));
    for (const auto& c : cases) {
        outcome = {};
        server.set("/v1/cloud/projects/12/file", c.answer);
        client.download({12, "a.qor", 10, 1}, target);
        settle();
        EXPECT_EQ(outcome.code, c.code) << c.name;
        EXPECT_EQ(outcome.downloaded, 0) << c.name;
        // The whole folder must be empty, so neither the target nor a partial file may remain
        // after a refusal.
        EXPECT_TRUE(downloadFolderFiles().isEmpty()) << c.name << ": " << downloadFolderFiles().join(' ').toStdString();
    }
    // Within the limit the file arrives whole.
    outcome = {};
    // Exactly 1000 bytes, the limit itself, which is still allowed.
    server.set("/v1/cloud/projects/12/file", {200, "application/octet-stream", QByteArray(1000, 'y')});
    client.download({12, "a.qor", 10, 1}, target);
    settle();
    EXPECT_EQ(outcome.downloaded, 1);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 1000);
}

TEST_F(HostileCloud, WithoutAListedLimitTheSettingBoundsADownload)
{
    QSettings().setValue("cloud/maxDownloadBytes", 500);
    // No listing was asked for, so the setting is the one limit the test has given; 501 bytes pass
    // it by one.
    server.set("/v1/cloud/projects/12/file", {200, "application/octet-stream", QByteArray(501, 'y')});
    const QString target = QString::fromStdString(folder.file("b.qor"));
    client.download({12, "b.qor", 10, 1}, target);
    settle();
    // Settings outlive the test, so the small limit is removed before the checks, or it would cut
    // the downloads of later tests.
    QSettings().remove("cloud/maxDownloadBytes");
    EXPECT_EQ(outcome.code, "reply_too_large");
    EXPECT_TRUE(downloadFolderFiles().isEmpty());
}

TEST_F(HostileCloud, AnUploadAnswerOfTheWrongShapeIsNoStoredProject)
{
    const QString source = QString::fromStdString(folder.file("c.qor"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("project");
    file.close();
    // All three come with status 200, so the body alone tells that nothing was stored: an id that
    // is a string, no id at all, and an array in place of an object.
    for (const char* body : {R"({"id": "9", "name": "c.qor"})", R"({"name": "c.qor"})", "[1, 2]"}) {
        outcome = {};
        server.set("/v1/cloud/projects", jsonAnswer(body));
        client.upload(source, "c.qor");
        settle();
        EXPECT_EQ(outcome.code, "reply_broken") << body;
        // Compares just the common opening, because the rest of the message differs with what was
        // wrong in the body.
        EXPECT_TRUE(outcome.message.startsWith("Ответ сервера повреждён")) << body;
        EXPECT_EQ(outcome.uploaded, 0) << body;
    }
}

// The tour upload's answer: too large, of the wrong shape or a failing server's page is no shared tour.
TEST_F(HostileCloud, ATourAnswerOfTheWrongShapeSharesNothing)
{
    // A tour client of its own with local results; the fixture gives the account and the server.
    TourUpload upload([this](QUrl& url, QByteArray& header) { return account.authorize(url, header); }, nullptr);
    QString code, message;
    int sent = 0;
    QObject::connect(&upload, &TourUpload::failed, [&code, &message](const QString& c, const QString& m) {
        code = c;
        message = m;
    });
    QObject::connect(&upload, &TourUpload::sent, [&sent](const SharedTour&) { ++sent; });
    HttpServer::Answer endless;
    endless.zeroBytes = qint64(1) << 40;
    endless.announceLength = false;
    // 4294967296 is 2^32, a whole number but one too large for a 32-bit count, so it is refused by
    // its range and not by its type. The HTML page with status 200 shows that a good status does
    // not make up for a body that is not JSON.
    const struct {
        const char* name;
        HttpServer::Answer answer;
        const char* code;
        const char* message;
    } cases[] = {
        {"endless", endless, "reply_too_large", "Ответ сервера слишком большой"},
        {"id of the wrong type", jsonAnswer(R"({"id": "77", "url": "https://tours.example/t/77"})"), "reply_broken",
         "Ответ сервера повреждён: поле «id»"},
        {"points out of range", jsonAnswer(R"({"id": 77, "points": 4294967296})"), "reply_broken",
         "Ответ сервера повреждён: поле «points»"},
        {"not JSON", {200, "text/html", "<html>ok</html>"}, "reply_broken", "Ответ сервера повреждён: это не объект JSON"},
        {"500 with a page", {500, "text/html", "<html>Internal Server Error</html>"}, "500",
         "Сервер облака не справился с запросом (ошибка 500) — попробуйте позже"},
    };
    for (const auto& c : cases) {
        // Cleared so that a case that reports no failure cannot pass on the code of the one before
        // it.
        code.clear();
        server.set("/v1/web/tours", c.answer);
        upload.send("archive", 0);
        EXPECT_TRUE(waitUntil([&upload] { return !upload.isBusy(); }, 20000)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.name;
    }
    // Counted over all the cases together: not one of these answers may be announced as a shared
    // tour.
    EXPECT_EQ(sent, 0);
}

}  // namespace
}  // namespace qor::ui::testing
