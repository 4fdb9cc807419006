/*
 * Runs the updater from check to installer start against a local server or folder that offers a
 * manifest, its signature and an installer. Signatures and digests come from python and sha256sum,
 * not from the code under test. In the fixture, serve() publishes the feed, make() builds an
 * updater whose launch and quit are merely recorded, and run() waits through check and install;
 * both must come before run(). Settings, environment and application version are process-wide and
 * reset by the fixture. The cache folder is not, so tests that start an installer delete it
 * afterwards.
 */
#include "ui/cloud/update_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "test_data.h"
#include "ui/event_wait.h"
#include "ui/kit/theme.h"
#include "ui/http_server.h"
#include "temp_folder.h"
#include "time_scale.h"
#include "ui/qt_print.h"
#include "ui/window/main_window.h"

namespace qor::ui::testing {
namespace {

/// Signs with an Ed25519 key of a fixed seed through python's cryptography package: the public key
/// as hex for an empty message, else the hex signature of the message.
std::string python(const QByteArray& message, bool publicKey)
{
    // The seed is the bytes 0 to 31, so each new process derives the same key pair, and a
    // signature made in one call fits the public key printed by another.
    const char* script = R"(import sys
from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey
from cryptography.hazmat.primitives import serialization
key = Ed25519PrivateKey.from_private_bytes(bytes(range(32)))
if sys.argv[1] == 'key':
    print(key.public_key().public_bytes(serialization.Encoding.Raw, serialization.PublicFormat.Raw).hex())
else:
    print(key.sign(sys.stdin.buffer.read()).hex())
)";
    QProcess process;
    // What follows the script on the command line becomes sys.argv[1] in it and selects between
    // printing the key and signing.
    process.start("python3", {"-c", script, publicKey ? "key" : "sign"});
    process.write(message);
    // The script reads its input to the end, so without closing the channel it would wait for
    // more.
    process.closeWriteChannel();
    process.waitForFinished(20000);
    // print() ends its line with a newline, which trimmed() removes so that the hex can be used as
    // it is.
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed().toStdString();
}

/// The digest as sha256sum prints it.
std::string sha256sum(const QByteArray& bytes)
{
    // The tool prints the digest, spaces and the file name, here "-" for standard input; the first
    // field is the digest.
    QProcess process;
    process.start("sha256sum", {"-"});
    process.write(bytes);
    process.closeWriteChannel();
    process.waitForFinished(20000);
    return QString::fromLatin1(process.readAllStandardOutput()).section(' ', 0, 0).toStdString();
}

// The values are pasted in without JSON escaping, so they must hold no quotes or backslashes.
// "version" is that of the format, fixed at 1, while the parameter becomes "appVersion".
QByteArray manifest(const std::string& version, const std::string& file, qint64 size, const std::string& sha)
{
    return QByteArray::fromStdString(R"({"format":"qor-update","version":1,"appVersion":")" + version + R"(","file":")"
                                     + file + R"(","size":)" + std::to_string(size) + R"(,"sha256":")" + sha
                                     + R"(","notes":"Новое"})");
}

// Holds the feed server, the updater under test and the record of what it tried to start. 1.5.0 is
// the running version against which the offered ones are judged.
class UpdateTest : public ::testing::Test {
protected:
    UpdateTest()
    {
        QSettings().clear();
        // Test mode moves Qt's standard paths, the cache folder with the downloaded installer
        // among them, away from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationVersion("1.5.0");
        qputenv("QOR_UPDATE_URL", (server.base() + "update.json").toUtf8());
    }
    ~UpdateTest() override
    {
        // These settings belong to the whole process and would otherwise carry over into the next
        // test; one test sets the folder variable in addition.
        qunsetenv("QOR_UPDATE_URL");
        qunsetenv("QOR_UPDATE_DIR");
        QCoreApplication::setApplicationVersion({});
        QSettings().clear();
    }
    /// Serves a feed whose manifest names "setup.run" of `served` bytes, signed or not.
    void serve(const std::string& version, const QByteArray& signedBody, const QByteArray& served, bool goodSignature = true)
    {
        // Size and digest describe signedBody, while the installer's address delivers served. A
        // test makes the two differ to offer a file other than the one promised.
        const QByteArray text = manifest(version, "setup.run", signedBody.size(), sha256sum(signedBody));
        server.set("/update.json", {200, "application/json", text});
        // The bad signature is a real one made with the right key, but over the text plus a space:
        // its form is valid and only the comparison can fail.
        const std::string signature = python(goodSignature ? text : text + " ", false);
        server.set("/update.json.sig", {200, "text/plain", QByteArray::fromStdString(signature)});
        server.set("/setup.run", {200, "application/octet-stream", served});
    }
    // Trusts the test key and gives the updater to owner, which deletes it at the end unless a
    // test did so before.
    UpdateUi& make()
    {
        ui = new UpdateUi({python({}, true)}, &owner);
        // Replaces the real start, so no downloaded file is executed; true reports a successful
        // start, after which the updater goes on to quit.
        ui->launch = [this](const QString& program) {
            started.push_back(program);
            return true;
        };
        ui->quit = [this] { ++quits; };
        return *ui;
    }
    /// Checks and, when offered, installs; the state at the end.
    UpdateUi::State run()
    {
        // true means that the check has begun, not that it succeeded; the result arrives through
        // the event loop, which waitUntil() keeps running.
        EXPECT_TRUE(ui->check());
        waitUntil([this] { return ui->state() != UpdateUi::State::Checking; });
        // Up to date and failed end the run here; install() has something to do only after an
        // offer.
        if (ui->state() == UpdateUi::State::Offered) {
            EXPECT_TRUE(ui->install());
            waitUntil([this] { return ui->state() != UpdateUi::State::Downloading; });
        }
        return ui->state();
    }

    HttpServer server;
    // Declared after the server and therefore destroyed before it, so an updater still owned here
    // goes while its server exists.
    QObject owner;
    UpdateUi* ui = nullptr;
    std::vector<QString> started;
    int quits = 0;
};

TEST(UpdateRules, VersionsAndAddresses)
{
    // Parts are compared as numbers: 10 is above 9, although as text "1.10.0" would sort first.
    EXPECT_EQ(compareVersions("1.10.0", "1.9.9"), 1);
    // A missing part counts as 0, and so does one that is not a number, as the comparison of 2.x
    // with 2.0 shows.
    EXPECT_EQ(compareVersions("1.2", "1.2.0"), 0);
    EXPECT_EQ(compareVersions("0.9", "1.0"), -1);
    EXPECT_EQ(compareVersions("2.x", "2.0"), 0);
    EXPECT_TRUE(safeFeedUrl(QUrl("https://updates.example.org/update.json")));
    // Plain http is accepted for the loopback address, where nothing crosses a network; other
    // hosts need https.
    EXPECT_TRUE(safeFeedUrl(QUrl("http://127.0.0.1:8080/update.json")));
    EXPECT_FALSE(safeFeedUrl(QUrl("http://updates.example.org/update.json")));
    EXPECT_FALSE(safeFeedUrl(QUrl("ftp://127.0.0.1/update.json")));
    EXPECT_FALSE(safeFeedUrl(QUrl("file:///tmp/update.json")));
}

// Only a manifest signed by a trusted key, well formed and naming a plain file counts.
TEST(UpdateRules, ManifestChecks)
{
    const std::vector<std::string> keys = {python({}, true)};
    // 64 hex digits have the form of a digest, which is enough here because no file is compared
    // with it.
    const std::string sha(64, 'a');
    UpdateOffer offer;
    std::string error;
    const QByteArray good = manifest("2.0.0", "setup.run", 10, sha);
    EXPECT_TRUE(readUpdateManifest(good.toStdString(), python(good, false), keys, offer, error)) << error;
    EXPECT_EQ(offer.version, "2.0.0");
    EXPECT_EQ(offer.notes, "Новое");
    // The added space leaves the JSON's meaning unchanged, but the signature covers the exact
    // bytes, so it no longer fits.
    EXPECT_FALSE(readUpdateManifest(good.toStdString() + " ", python(good, false), keys, offer, error));
    EXPECT_EQ(error, "подпись описания обновления не сходится с ключом издателя");
    // Text and signature belong together here; the refusal comes from a list of trusted keys that
    // lacks the signer's.
    EXPECT_FALSE(readUpdateManifest(good.toStdString(), python(good, false), {std::string(64, '1')}, offer, error));
    // Each of these manifests is properly signed, so it is the name that must be refused: the file
    // is later written into the cache folder under it, and a path could lead out of there.
    for (const char* file : {"../setup.run", "a/setup.run", "..", ".hidden", ""}) {
        const QByteArray bad = manifest("2.0.0", file, 10, sha);
        EXPECT_FALSE(readUpdateManifest(bad.toStdString(), python(bad, false), keys, offer, error)) << file;
    }
    // A valid signature does not excuse a digest that is not 64 hex digits.
    const QByteArray noDigest = manifest("2.0.0", "setup.run", 10, "xyz");
    EXPECT_FALSE(readUpdateManifest(noDigest.toStdString(), python(noDigest, false), keys, offer, error));
    EXPECT_EQ(error, "описание обновления повреждено");
}

// A manifest whose fields are of the wrong type or out of range, or nested without end, offers nothing.
TEST(UpdateRules, ManifestFieldsOfTheWrongTypeOrRangeAreRefused)
{
    const std::string sha(64, 'a');
    const std::string good = manifest("2.0.0", "setup.run", 10, sha).toStdString();
    UpdateOffer offer;
    std::string error;
    // The unedited text has to parse first; otherwise the edited copies below could fail for some
    // other reason.
    ASSERT_TRUE(parseUpdateManifest(good, offer, error)) << error;
    EXPECT_EQ(offer.size, 10);
    // Returns a copy of the good manifest with one piece exchanged. The piece must occur in it,
    // since replace() throws when find() has found nothing.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // Several sizes aim at number conversion: 18446744073709551615 is 2^64 - 1 and exceeds a
    // signed 64-bit value, and 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits.
    // The long nested text must be refused without exhausting the stack, and the last case is a
    // manifest cut in half.
    const std::string cases[] = {
        with(R"("size":10)", R"("size":"10")"),
        with(R"("size":10)", R"("size":10.5)"),
        with(R"("size":10)", R"("size":true)"),
        with(R"("size":10)", R"("size":-10)"),
        with(R"("size":10)", R"("size":0)"),
        with(R"("size":10)", R"("size":18446744073709551615)"),
        with(R"("size":10)", R"("size":4294967297)"),
        with(R"("size":10)", R"("size":1e30)"),
        with(R"("appVersion":"2.0.0")", R"("appVersion":2)"),
        with(R"("notes":"Новое")", R"("notes":["Новое"])"),
        with(R"("sha256":")" + sha + "\"", R"("sha256":null)"),
        with(R"("format":"qor-update")", R"("format":1)"),
        "{\"format\":\"qor-update\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
        good.substr(0, good.size() / 2),
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(parseUpdateManifest(text, offer, error)) << text.substr(0, 200);
        EXPECT_EQ(error, "описание обновления повреждено") << text.substr(0, 200);
        // The size was 10 after the good manifest, so 0 shows that a refusal also clears the offer
        // and leaves nothing stale in it.
        EXPECT_EQ(offer.size, 0) << text.substr(0, 200);
    }
}

// The good feed starts the installer from the cache folder, executable for its owner, and quits.
TEST_F(UpdateTest, GoodFeedStartsTheCheckedInstaller)
{
    const QByteArray installer = "#!/bin/sh\necho installed\n";
    // The promised and the delivered bytes are the same here, so size, digest and signature agree.
    serve("2.0.0", installer, installer);
    make();
    EXPECT_EQ(run(), UpdateUi::State::Started);
    ASSERT_EQ(started.size(), 1u);
    // The file name comes from the manifest, the folder from the updater.
    EXPECT_TRUE(started[0].endsWith("/updates/setup.run"));
    QFile file(started[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    // A file just written is not executable by itself, so the updater has to set this permission
    // before the start.
    EXPECT_TRUE(file.permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(lastUpdateCheck().isValid());
    // The cache folder outlives the fixture, and other tests require that this file is not there.
    file.remove();
}

// A bad signature, a wrong digest, a truncated installer and an older version run nothing; a failed
// download check deletes the file and names the check.
TEST_F(UpdateTest, EveryFailedCheckRunsNothing)
{
    const QByteArray installer(4096, 'x');
    // goodSignature is passed on to serve(); error is a piece of the state text that names the
    // failed check.
    struct Case {
        const char* what;
        std::string version;
        QByteArray served;
        bool goodSignature;
        UpdateUi::State state;
        const char* error;
    };
    // Each case breaks one thing: the wrong digest keeps the signed 4096 bytes in length, so the
    // size check passes, while the truncated one delivers 1000 of them. An older or equal version
    // is no failure and ends as up to date.
    const Case cases[] = {
        {"bad signature", "2.0.0", installer, false, UpdateUi::State::Failed, "подпись"},
        {"wrong digest", "2.0.0", QByteArray(4096, 'y'), true, UpdateUi::State::Failed, "SHA-256"},
        {"truncated", "2.0.0", installer.left(1000), true, UpdateUi::State::Failed, "размер"},
        {"older", "1.4.9", installer, true, UpdateUi::State::UpToDate, ""},
        {"same", "1.5.0", installer, true, UpdateUi::State::UpToDate, ""},
    };
    for (const Case& c : cases) {
        serve(c.version, installer, c.served, c.goodSignature);
        make();
        EXPECT_EQ(run(), c.state) << c.what;
        EXPECT_TRUE(ui->stateText().contains(QString::fromUtf8(c.error))) << c.what << ": " << ui->stateText().toStdString();
        // Holds for all five cases: either nothing was downloaded or the file was deleted after
        // its check.
        EXPECT_FALSE(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/updates/setup.run"))
            << c.what;
        // Each case gets an updater of its own, so no state or offer passes from one to the next.
        delete ui;
    }
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(quits, 0);
}

// A feed server that sends too much, too slowly or from elsewhere, and an installer longer than
// signed, end the check or the download with a Russian reason; nothing is kept and nothing runs.
TEST_F(UpdateTest, HostileFeedServersRunNothing)
{
    const QByteArray installer(4096, 'x');
    // 1 TiB without an announced length: the updater has to count the bytes and break off by
    // itself.
    HttpServer::Answer endless;
    endless.zeroBytes = qint64(1) << 40;
    endless.announceLength = false;
    // 2 MiB of spaces, finite but over what is accepted for a manifest, also without an announced
    // length.
    HttpServer::Answer twice;
    twice.body = QByteArray(2 << 20, ' ');
    twice.announceLength = false;
    // The same server under its other name, so the redirect differs from the feed by host alone.
    const QByteArray elsewhere = server.base().replace("127.0.0.1", "localhost").toUtf8();
    const HttpServer::Answer redirect{302, "text/plain", "moved", true, -1, 0, 65536, true,
                                      "Location: " + elsewhere + "update.json\r\n"};
    // 8192 bytes against the 4096 signed. The excess is noticed while receiving, so the reason
    // names the size of the answer and not the digest.
    HttpServer::Answer longInstaller{200, "application/octet-stream", installer + installer};
    HttpServer::Answer endlessInstaller = endless;
    const char* const kLate = "источник обновлений не ответил за 1 с — попробуйте ещё раз";
    // Active until the test ends; it gives the 1 s that the late answers' message names.
    const ShortReplyDeadlines deadlines;
    struct Case {
        const char* what;
        const char* path;
        HttpServer::Answer answer;
        const char* error;
    };
    const Case cases[] = {
        {"endless manifest", "/update.json", endless, "Ответ сервера слишком большой"},
        {"manifest of twice the limit", "/update.json", twice, "Ответ сервера слишком большой"},
        {"endless signature", "/update.json.sig", endless, "Ответ сервера слишком большой"},
        {"dripping manifest", "/update.json", HttpServer::dripping(), kLate},
        {"stalled manifest", "/update.json", HttpServer::stalled(), kLate},
        {"dripping signature", "/update.json.sig", HttpServer::dripping(), kLate},
        {"stalled signature", "/update.json.sig", HttpServer::stalled(), kLate},
        {"dripping installer", "/setup.run", HttpServer::dripping(), kLate},
        {"stalled installer", "/setup.run", HttpServer::stalled(), kLate},
        {"manifest from another host", "/update.json", redirect,
         "источник обновлений перенаправил запрос на другой адрес — запрос отменён"},
        {"500 with a page", "/update.json", {500, "text/html", "<html>Internal Server Error</html>"},
         "источник обновлений не ответил"},
        {"installer twice as long", "/setup.run", longInstaller, "Ответ сервера слишком большой"},
        {"endless installer", "/setup.run", endlessInstaller, "Ответ сервера слишком большой"},
    };
    const QString cached = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/updates";
    for (const Case& c : cases) {
        serve("2.0.0", installer, installer);
        // Comes after serve(), which has just restored all three answers, so this one path is the
        // only fault in the pass.
        server.set(c.path, c.answer);
        make();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(run(), UpdateUi::State::Failed) << c.what;
        // Even the endless and stalled answers must end soon; the factor stretches the 4 s on slow
        // test machines.
        EXPECT_LT(clock.elapsed(), 4000 * kTestTimeScale) << c.what;
        EXPECT_EQ(ui->stateText(), "Обновление не удалось: " + QString::fromUtf8(c.error)) << c.what;
        // Hidden files are listed too, so a partly written download under a dotted name would also
        // be found.
        EXPECT_TRUE(QDir(cached).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.what;
        delete ui;
    }
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(quits, 0);
    // The updater works again after all of them.
    serve("2.0.0", installer, installer);
    // The same process and server succeed once the answers are good again, so the failures have
    // left nothing that blocks an update.
    make();
    EXPECT_EQ(run(), UpdateUi::State::Started);
    QFile::remove(cached + "/setup.run");
}

// The download in hand is cancelled from the dialog: the offer stays and nothing is kept.
TEST_F(UpdateTest, TheDialogCancelsTheInstallersDownload)
{
    const QByteArray installer(4096, 'x');
    serve("2.0.0", installer, installer);
    // The installer drips in slowly, which keeps the download running long enough to be cancelled.
    server.set("/setup.run", HttpServer::dripping());
    QWidget window;
    // Built by hand instead of by make(), because showDialog() is given the window and must find
    // this updater there, with the test's key.
    ui = new UpdateUi({python({}, true)}, &window);
    ui->launch = [this](const QString& program) {
        started.push_back(program);
        return true;
    };
    UpdateUi::showDialog(&window);
    // The test calls no check() itself: opening the dialog is what starts it.
    ASSERT_TRUE(waitUntil([this] { return ui->state() == UpdateUi::State::Offered; }));
    ASSERT_TRUE(ui->install());
    auto* cancel = window.findChild<QPushButton*>("cancelInstall");
    ASSERT_TRUE(cancel);
    // Both themes' shots of the dialog while the download runs; the buttons stand apart.
    const int before = Theme::instance().mode();
    auto* dialog = window.findChild<QDialog*>("UpdateDialog");
    ASSERT_TRUE(dialog);
    for (const bool dark : {false, true}) {
        Theme::instance().apply(dark ? 2 : 1);
        // Lets the events caused by the theme change run before the dialog is drawn into the
        // picture.
        QCoreApplication::processEvents();
        const std::string name = shotFile(dark ? "update-cancel-dark.png" : "update-cancel-light.png");
        dialog->grab().save(QString::fromStdString(name));
        std::printf("%s\n", name.c_str());
        for (QPushButton* other : dialog->findChildren<QPushButton*>())
            if (other != cancel && other->isVisible()) { EXPECT_FALSE(other->geometry().intersects(cancel->geometry())); }
    }
    Theme::instance().apply(before);
    EXPECT_FALSE(cancel->isHidden());
    cancel->click();
    // Cancelling works at once, without waiting for the network, and returns to the offer, so the
    // user can install later without a new check.
    EXPECT_EQ(ui->state(), UpdateUi::State::Offered);
    EXPECT_TRUE(cancel->isHidden());
    const QString cached = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/updates";
    EXPECT_TRUE(QDir(cached).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(started.empty());
}

// The installer's download has the whole deadline of its signed size at the floor rate (2 GiB:
// 9 h 6 min), never less than the hour.
TEST_F(UpdateTest, TheInstallersDeadlineFollowsItsSignedSize)
{
    // 2 GiB in 32768000 ms is 65536 bytes a second, the floor rate. At that rate 4096 bytes would
    // take 62.5 ms, so the minimum of one hour, 3600000 ms, applies.
    const struct {
        qint64 size;
        int wholeMs;
    } cases[] = {{qint64(2) << 30, 32768000}, {4096, 3600000}};
    for (const auto& c : cases) {
        // The digest fits no file of this size, which does not matter, as the download never gets
        // far enough to be compared.
        const QByteArray text = manifest("2.0.0", "setup.run", c.size, sha256sum(QByteArray("x")));
        server.set("/update.json", {200, "application/json", text});
        server.set("/update.json.sig", {200, "text/plain", QByteArray::fromStdString(python(text, false))});
        // A stalled answer keeps the request open while its deadline is read.
        server.set("/setup.run", HttpServer::stalled());
        make();
        ASSERT_TRUE(ui->check());
        ASSERT_TRUE(waitUntil([this] { return ui->state() == UpdateUi::State::Offered; })) << c.size;
        ASSERT_TRUE(ui->install());
        // The deadline is readable once the request is under way, so the test waits for a value
        // above 0 before comparing.
        ASSERT_TRUE(waitUntil([this] { return wholeReplyDeadlineMs(*ui) > 0; })) << c.size;
        EXPECT_EQ(wholeReplyDeadlineMs(*ui), c.wholeMs) << c.size;
        // Ends the open request before the updater is deleted, since the stalled server would
        // never finish it.
        ui->cancelInstall();
        delete ui;
        ui = nullptr;
    }
    EXPECT_TRUE(started.empty());
}

// The installer's download is no work of the project: closing the project leaves it running, while
// closing the window ends it with nothing of it kept.
TEST_F(UpdateTest, ClosingTheProjectLeavesTheInstallersDownloadAndClosingTheWindowEndsIt)
{
    const QByteArray installer(4096, 'x');
    serve("2.0.0", installer, installer);
    server.set("/setup.run", HttpServer::dripping());
    TempFolder folder;
    // Declared before the window, which refers to it, so that it is destroyed after the window.
    desktop::Session session{desktop::testSessionConfig(folder, true)};
    MainWindow window(session);
    window.resize(1400, 900);
    window.show();
    // The window's own updater trusts the session's keys; this one the test's.
    delete window.findChild<UpdateUi*>(QStringLiteral("UpdateUi"), Qt::FindDirectChildrenOnly);
    // A child of the window like the one it replaces, so the window's closing applies to this
    // download.
    ui = new UpdateUi({python({}, true)}, &window);
    ui->launch = [this](const QString& program) {
        started.push_back(program);
        return true;
    };
    ASSERT_TRUE(ui->check());
    ASSERT_TRUE(waitUntil([this] { return ui->state() == UpdateUi::State::Offered; }));
    ASSERT_TRUE(ui->install());
    // A project has to be open before closing one can be tested; the assertion after the close
    // confirms that it is gone.
    window.newProject(QStringLiteral("Ванная"));
    window.closeProjectCommand();
    ASSERT_FALSE(session.projectOpen);
    // 300 ms of event processing give a cancellation caused by the project's end time to show
    // itself.
    spin(300);
    EXPECT_EQ(ui->state(), UpdateUi::State::Downloading);
    ASSERT_TRUE(window.close());
    // The state returns to the offer and not to failed: closing the window counts as a
    // cancellation.
    EXPECT_EQ(ui->state(), UpdateUi::State::Offered);
    const QString cached = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/updates";
    EXPECT_TRUE(QDir(cached).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(started.empty());
}

// Without a feed nothing happens; a plain-http feed elsewhere than the loopback counts as none; a
// local folder is a feed.
TEST_F(UpdateTest, FeedConfiguration)
{
    // The fixture has set this address, so it must go before the case without a feed.
    qunsetenv("QOR_UPDATE_URL");
    EXPECT_FALSE(configuredFeed());
    requestUpdateCheck(&owner);
    // Without a feed the request must not even create an updater under the owner.
    EXPECT_EQ(owner.findChild<UpdateUi*>("UpdateUi"), nullptr);
    qputenv("QOR_UPDATE_URL", "http://updates.example.org/update.json");
    EXPECT_FALSE(configuredFeed());
    qunsetenv("QOR_UPDATE_URL");
    TempFolder folder;
    const QByteArray installer = "local installer";
    // The version has two parts and still counts as newer than 1.5.0.
    const QByteArray text = manifest("3.0", "setup.run", installer.size(), sha256sum(installer));
    // A folder uses the same three file names as the server: manifest, signature and the installer
    // named in the manifest.
    folder.write("update.json", text.toStdString());
    folder.write("update.json.sig", python(text, false));
    folder.write("setup.run", installer.toStdString());
    qputenv("QOR_UPDATE_DIR", QByteArray::fromStdString(folder.path()));
    ASSERT_TRUE(configuredFeed());
    // The flag tells a folder from an address; signature, size and digest are needed for both.
    EXPECT_TRUE(configuredFeed()->local);
    make();
    EXPECT_EQ(run(), UpdateUi::State::Started);
    EXPECT_EQ(started.size(), 1u);
    // Removes the started file from the cache, where it would disturb the tests that expect an
    // empty folder.
    for (const QString& path : started) QFile::remove(path);
}

// The first check 6 s after start, then every 3 h, each only while "update/auto"; a request finds
// the owner's updater or makes it.
TEST_F(UpdateTest, ScheduleAndSettings)
{
    // With the settings just emptied this is the default: automatic checks are on until switched
    // off.
    EXPECT_TRUE(updateAuto());
    setUpdateAuto(false);
    EXPECT_FALSE(QSettings().value("update/auto").toBool());
    EXPECT_FALSE(lastUpdateCheck().isValid());
    QWidget window;
    // Creates the updater as a child of the window even though automatic checks are off; the
    // timers run, and the setting is asked when one of them fires.
    UpdateUi::scheduleStartupCheck(&window);
    UpdateUi* scheduled = window.findChild<UpdateUi*>("UpdateUi");
    ASSERT_NE(scheduled, nullptr);
    EXPECT_TRUE(scheduled->firstTimer->isSingleShot());
    EXPECT_EQ(scheduled->firstTimer->interval(), 6000);
    EXPECT_FALSE(scheduled->repeatTimer->isSingleShot());
    // 3 h are 3 × 3600 × 1000 = 10800000 ms.
    EXPECT_EQ(scheduled->repeatTimer->interval(), 10800000);
    EXPECT_TRUE(scheduled->firstTimer->isActive() && scheduled->repeatTimer->isActive());
    // Called directly in place of waiting 6 s for the timer.
    scheduled->autoCheck();
    EXPECT_EQ(scheduled->state(), UpdateUi::State::Idle) << "automatic checks are off";
    // An existing updater is returned, so the timers and the user's requests share one state.
    EXPECT_EQ(UpdateUi::of(&window), scheduled);
    serve("1.0", "x", "x");
    requestUpdateCheck(&window);
    EXPECT_EQ(scheduled->state(), UpdateUi::State::Checking) << "a request checks even with automatic checks off";
    waitUntil([&] { return scheduled->state() != UpdateUi::State::Checking; });
    // The offered 1.0 is older than 1.5.0, yet the result is failed and not up to date: the
    // signature is checked before the version is looked at.
    EXPECT_EQ(scheduled->state(), UpdateUi::State::Failed) << "the built-in keys did not sign this feed";
    // A failed check counts as a check too, so its time is recorded.
    EXPECT_TRUE(lastUpdateCheck().isValid());
}

// The about box shows the version and build, the components and the legal texts as plain text.
TEST(AboutBox, VersionComponentsAndLegalTexts)
{
    TempFolder folder;
    // The tags are there on purpose: shown as rich text they would vanish from the plain text
    // compared below.
    folder.write("legal/eula.txt", "Условия <b>использования</b>");
    QWidget parent;
    // Returns while the box is still open, so the test can search it as a child of the parent
    // widget.
    showAbout(&parent, QString::fromStdString(folder.path()), "1.2.3", "abcdef0123");
    auto* box = parent.findChild<QDialog*>("AboutBox");
    ASSERT_NE(box, nullptr);
    QStringList texts;
    // Labels are collected by their text, which keeps the test independent of the layout.
    for (QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Версия 1.2.3 · сборка abcdef0123")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.join('|').contains("Inter"));
    auto* legal = box->findChild<QPlainTextEdit*>("legal");
    // Found by its object name; its text must still contain the tags exactly as they are in the
    // file.
    ASSERT_NE(legal, nullptr);
    EXPECT_TRUE(legal->toPlainText().contains("Условия <b>использования</b>"));
    box->close();
}

}  // namespace
}  // namespace qor::ui::testing
