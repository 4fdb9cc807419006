// Cloud projects: the texts of the open dialog, its states against a local server, and the main
// window's save and open with both questions, the links, the busy refusal and the safe local name.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "pathtrace/tool_run.h"
#include "test_data.h"
#include "ui/kit/theme.h"
#include "ui/cloud/account_service.h"
#include "ui/cloud/cloud_open_dialog.h"
#include "ui/cloud/cloud_projects.h"
#include "ui/event_wait.h"
#include "ui/http_server.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/photo/photo_quality.h"
#include "ui/welcome/welcome.h"
#include "ui/window/cloud_links.h"
#include "ui/window/window_fixture.h"

namespace qor::ui::testing {
namespace {

HttpServer::Answer json(const QByteArray& body, int status = 200)
{
    HttpServer::Answer a;
    a.status = status;
    a.contentType = "application/json";
    a.body = body;
    return a;
}

/// Clicks the button of the text on the next modal dialog, whenever it comes up; the title it had.
std::shared_ptr<QString> answerNextDialog(const QString& buttonText)
{
    auto title = std::make_shared<QString>();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, title, buttonText] {
        auto* dialog = qobject_cast<ChromeDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        *title = dialog->windowTitle();
        timer->stop();
        timer->deleteLater();
        if (QPushButton* b = button(*dialog, buttonText)) b->click();
    });
    timer->start(10);
    return title;
}

TEST(CloudTexts, SizesNamesAndDates)
{
    for (const auto& [bytes, text] : std::vector<std::pair<qint64, const char*>>{
             {0, "1 КБ"}, {1536, "1 КБ"}, {2048, "2 КБ"}, {1048575, "1023 КБ"}, {1048576, "1 МБ"},
             {1572864, "1.5 МБ"}, {12897485, "12 МБ"}, {1073741824, "1 ГБ"}})
        EXPECT_EQ(formatCloudSize(bytes), QLocale().toString(1.5, 'f', 1) == "1,5" ? QString(text).replace('.', ',')
                                                                                   : QString(text))
            << bytes;
    EXPECT_EQ(cloudDisplayName("Кухня.QOR"), "Кухня");
    EXPECT_EQ(cloudDisplayName("Кухня.qor.bak"), "Кухня.qor.bak");
    CloudProject p{1, "a.qor", 2048, 1700000000};
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1700000000).toLocalTime();
    EXPECT_EQ(formatCloudDate(p), t.toString("dd.MM.yyyy") + " в " + t.toString("HH:mm"));
    EXPECT_EQ(formatCloudDetails(p), "Изменён " + formatCloudDate(p) + " · 2 КБ");
}

TEST(CloudTexts, LocalNamesStayInTheFolderAndEndInQor)
{
    EXPECT_EQ(cloudLocalName("Кухня.qor"), "Кухня.qor");
    EXPECT_EQ(cloudLocalName("Кухня.QOR"), "Кухня.QOR");
    EXPECT_EQ(cloudLocalName("x.desktop"), "x.desktop.qor");
    EXPECT_EQ(cloudLocalName("run.sh"), "run.sh.qor");
    EXPECT_EQ(cloudLocalName(".."), "Проект.qor");
    EXPECT_EQ(cloudLocalName("."), "Проект.qor");
    EXPECT_EQ(cloudLocalName("   "), "Проект.qor");
    EXPECT_EQ(cloudLocalName("../../etc/passwd"), ".._.._etc_passwd.qor");
    EXPECT_EQ(cloudLocalName(QString("a\nb\x01") + QChar(0x202E) + "c"), "abc.qor");
    // Two files that differ only in letter case keep two links.
    EXPECT_NE(cloudLinkKey("/home/a/Kitchen.qor"), cloudLinkKey("/home/a/kitchen.qor"));
    EXPECT_EQ(cloudLinkKey("/home/a//b/../Kitchen.qor"), cloudLinkKey("/home/a/Kitchen.qor"));
}

class CloudTest : public WindowTest {
protected:
    CloudTest()
    {
        // The cloud folder lies in the documents folder: a home of the test's own.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) saved.push_back({name, qgetenv(name)});
        qputenv("HOME", QByteArray::fromStdString(folder.file("home")));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.file("home/.config")));
        setGpuProbe({false, {}, QStringLiteral("нет")});
        AccountService::setInstance(&account);
        account.setSession(QUrl(server.base()), "tok");
    }
    ~CloudTest() override
    {
        AccountService::setInstance(nullptr);
        for (const auto& [name, value] : saved) qputenv(name, value);
    }
    std::vector<std::pair<const char*, QByteArray>> saved;
    Authorizer authorizer()
    {
        return [this](QUrl& url, QByteArray& header) { return account.authorize(url, header); };
    }
    HttpServer server;
    AccountService account{QString::fromStdString(folder.file("user")), "test"};
};

TEST_F(CloudTest, TheOpenDialogListsAndChooses)
{
    server.set("/v1/cloud/projects",
               json(R"({"items": [{"id": 3, "name": "Ванная.QOR", "size": 2048, "updated": 1700000000},
                                  {"id": 4, "name": "Кухня.qor", "size": 1572864, "updated": 1700000100}],
                        "used": 1048576, "quota": 1073741824})"));
    CloudProjects client(authorizer(), nullptr);
    CloudOpenDialog dialog(nullptr, &client);
    EXPECT_EQ(dialog.note->text(), "Загружаю список проектов…");
    EXPECT_FALSE(dialog.openButton->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !client.isBusy(); }));
    ASSERT_EQ(dialog.list->count(), 2);
    EXPECT_EQ(dialog.list->item(0)->text(), "Ванная");
    EXPECT_EQ(dialog.list->item(0)->toolTip(), "Ванная.QOR");
    EXPECT_EQ(dialog.quota->text(), "Занято 1 МБ из 1 ГБ");
    EXPECT_TRUE(dialog.openButton->isEnabled());
    EXPECT_EQ(dialog.selected().id, 3);
    EXPECT_EQ(server.requests().back().authorization, "Bearer tok");
    dialog.list->setCurrentRow(1);
    EXPECT_EQ(dialog.selected().name, "Кухня.qor");

    server.set("/v1/cloud/projects", json(R"({"items": [], "used": 5, "quota": 0})"));
    CloudOpenDialog empty(nullptr, &client);
    ASSERT_TRUE(waitUntil([&] { return !client.isBusy(); }));
    EXPECT_EQ(empty.note->text(), "В облаке пока нет проектов. Откройте проект и выберите «Сохранить в облако»");
    EXPECT_TRUE(empty.quota->text().isEmpty());
    EXPECT_EQ(empty.selected().id, 0);

    server.set("/v1/cloud/projects", json("{}", 401));
    CloudOpenDialog refused(nullptr, &client);
    ASSERT_TRUE(waitUntil([&] { return !client.isBusy(); }));
    EXPECT_EQ(refused.note->text(), "Войдите в учётную запись, чтобы работать с облаком");
    EXPECT_FALSE(refused.openButton->isEnabled());
}

TEST_F(CloudTest, SavingAsksBeforeReplacingAnotherProjectOfTheName)
{
    MainWindow& w = make();
    openRoom();
    answer = file("Кухня.qor");
    ASSERT_TRUE(w.saveProject(false));
    const QString path = QString::fromStdString(session.filePath);
    server.set("/v1/cloud/projects", json(R"({"items": [{"id": 9, "name": "кухня.QOR", "size": 1, "updated": 1}]})"));
    const auto declined = answerNextDialog("Отмена");
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return w.statusLabel->fullText() == "Сохранение в облако отменено"; }))
        << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(*declined, "Заменить проект в облаке?");
    EXPECT_EQ(server.requests().size(), 1U);  // the listing only
    EXPECT_EQ(readCloudLink(path).id, 0);
    server.set("/v1/cloud/projects", json(R"({"items": [{"id": 9, "name": "кухня.QOR", "size": 1, "updated": 1}]})"));
    server.then("/v1/cloud/projects", json(R"({"id": 9, "name": "Кухня.qor", "size": 100, "updated": 2})"));
    answerNextDialog("Заменить");
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return readCloudLink(path).id == 9; }));
    const auto upload = server.requests().back();
    EXPECT_NE(upload.body.indexOf("filename=\"Кухня.qor\""), -1);
    EXPECT_EQ(readCloudLink(path).modifiedMs, QFileInfo(path).lastModified().toMSecsSinceEpoch());
    // The linked project is replaced without a question.
    server.set("/v1/cloud/projects", json(R"({"items": [{"id": 9, "name": "Кухня.qor", "size": 1, "updated": 1}]})"));
    server.then("/v1/cloud/projects", json(R"({"id": 9, "name": "Кухня.qor", "size": 100, "updated": 3})"));
    const auto before = server.requests().size();
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == before + 2 && !w.cloudClient->isBusy(); }));
    // The settings file holds the link under the SHA-1 of the path, as Python computes it.
    QSettings().sync();
    const std::string check = folder.file("links.py");
    folder.write("links.py",
                 "import configparser,hashlib,sys\n"
                 "c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read(sys.argv[1])\n"
                 "k=hashlib.sha1(sys.argv[2].encode()).hexdigest()\n"
                 "print(c['cloud']['links\\\\'+k].split(':')[0])\n");
    const auto read = pathtrace::test::runTool("python3 " + check + " '" + QSettings().fileName().toStdString() + "' '" +
                                               path.toStdString() + "'");
    EXPECT_EQ(read.output, "9\n") << read.output;
}

// What goes up is a copy of one committed state of the file: while a save holds the file the
// upload waits for it, and one that never ends sends nothing rather than a torn file.
TEST_F(CloudTest, TheUploadIsACopyTakenBetweenSaves)
{
    MainWindow& w = make();
    openRoom();
    answer = file("Кухня.qor");
    ASSERT_TRUE(w.saveProject(false));
    const std::string path = session.filePath;
    const auto leftovers = [] {
        return QDir::temp().entryList({QStringLiteral("qor-cloud-*")}, QDir::Files | QDir::Hidden).size();
    };
    const qsizetype before = leftovers();
    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    server.then("/v1/cloud/projects", json(R"({"id": 5, "name": "Кухня.qor", "size": 100, "updated": 2})"));

    sqlite3* saving = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &saving), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(saving, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return w.statusLabel->fullText().startsWith("Не сохранено в облако: "); }, 30000))
        << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(server.requests().size(), 1U);  // the listing only
    sqlite3_exec(saving, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(saving);

    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    server.then("/v1/cloud/projects", json(R"({"id": 5, "name": "Кухня.qor", "size": 100, "updated": 2})"));
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return w.statusLabel->fullText() == "Сохранено в облако: Кухня"; }))
        << w.statusLabel->fullText().toStdString();
    const QByteArray body = server.requests().back().body;
    EXPECT_NE(body.indexOf("filename=\"Кухня.qor\""), -1);
    EXPECT_NE(body.indexOf(QByteArray("SQLite format 3", 16)), -1);
    ASSERT_TRUE(waitUntil([&] { return leftovers() == before; }));
}

TEST_F(CloudTest, OpeningDownloadsAndAsksBeforeReplacingAChangedCopy)
{
    MainWindow& w = make();
    openRoom("Кухня");
    answer = file("source.qor");
    ASSERT_TRUE(w.saveProject(false));
    QFile source(answer);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    server.set("/v1/cloud/projects", json(R"({"items": [{"id": 12, "name": "Кухня", "size": 10, "updated": 1}]})"));
    HttpServer::Answer file12;
    file12.body = bytes;
    server.set("/v1/cloud/projects/12/file", file12);
    whenShown([](ChromeDialog& d) {
        ASSERT_TRUE(waitUntil([&] { return d.findChild<QListWidget*>()->count() == 1; }));
        button(d, "Открыть")->click();
    });
    w.openFromCloud();
    const QString local = cloudFolder() + "/Кухня.qor";
    EXPECT_TRUE(local.startsWith(QString::fromStdString(folder.file("home")))) << local.toStdString();
    ASSERT_TRUE(waitUntil([&] { return readCloudLink(local).id == 12; })) << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(QString::fromStdString(session.filePath), local);
    // Changed here since: the question comes, and declining leaves the copy.
    QFile touch(local);
    ASSERT_TRUE(touch.open(QIODevice::Append));
    touch.write(" ");
    touch.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    touch.close();
    const qint64 size = QFileInfo(local).size();
    std::shared_ptr<QString> asked;
    whenShown([&asked](ChromeDialog& d) {
        ASSERT_TRUE(waitUntil([&] { return d.findChild<QListWidget*>()->count() == 1; }));
        asked = answerNextDialog("Отмена");
        button(d, "Открыть")->click();
    });
    const auto before = server.requests().size();
    w.openFromCloud();
    ASSERT_TRUE(asked);
    EXPECT_EQ(*asked, "Заменить копию на этом компьютере?");
    spin(100);
    EXPECT_EQ(QFileInfo(local).size(), size);
    EXPECT_EQ(server.requests().size(), before + 1);  // the listing, no download
}

TEST_F(CloudTest, OneOperationAtATime)
{
    MainWindow& w = make();
    openRoom();
    answer = file("a.qor");
    ASSERT_TRUE(w.saveProject(false));
    HttpServer::Answer slow = json("{\"items\": []}");
    slow.chunkDelayMs = 300;
    server.set("/v1/cloud/projects", slow);
    w.saveToCloud();
    ASSERT_TRUE(w.cloudClient->isBusy());
    w.saveToCloud();
    EXPECT_EQ(w.statusLabel->fullText(), "Облако занято: сохраняю проект — дождитесь или отмените");
    w.cloudClient->cancel();
}

// «Открыть из облака» asked while the save's copy is taken is refused with the reason, and both
// operations then complete: the save's handlers never see the open dialog's listing.
TEST_F(CloudTest, OpeningDuringTheSavesCopyWaitsItsTurn)
{
    MainWindow& w = make();
    openRoom();
    answer = file("Кухня.qor");
    ASSERT_TRUE(w.saveProject(false));
    const std::string path = session.filePath;
    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    server.then("/v1/cloud/projects", json(R"({"id": 5, "name": "Кухня.qor", "size": 100, "updated": 2})"));
    server.then("/v1/cloud/projects", json(R"({"items": [{"id": 5, "name": "Кухня.qor", "size": 100, "updated": 2}]})"));
    server.set("/v1/cloud/projects/5/file", {200, "application/octet-stream", QByteArray("SQLite")});
    // A save holding the file keeps the copy waiting on its worker after the listing came.
    sqlite3* saving = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &saving), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(saving, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool listedForSave = false;
    QObject::connect(w.readyCloud(), &CloudProjects::listed, &w, [&listedForSave] { listedForSave = true; });
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return listedForSave; }));
    w.openFromCloud();
    EXPECT_EQ(w.statusLabel->fullText(), "Облако занято: сохраняю проект — дождитесь или отмените");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    sqlite3_exec(saving, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(saving);
    ASSERT_TRUE(waitUntil([&] { return w.statusLabel->fullText() == "Сохранено в облако: Кухня"; }))
        << w.statusLabel->fullText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !w.cloudClient->isBusy(); }));
    EXPECT_EQ(server.requests().size(), 2U);  // the save's listing and upload

    whenShown([](ChromeDialog& d) {
        ASSERT_TRUE(waitUntil([&] { return d.findChild<QListWidget*>()->count() == 1; }));
        button(d, "Открыть")->click();
    });
    w.openFromCloud();
    ASSERT_TRUE(waitUntil([&] { return !w.cloudClient->isBusy(); })) << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(server.requestsOf("/v1/cloud/projects/5/file").size(), 1U);
    EXPECT_FALSE(w.statusLabel->fullText().startsWith("Не сохранено")) << w.statusLabel->fullText().toStdString();
}

// The status line's cancel ends the operation in hand, and closing the project does too; the client
// is free at once for the next one.
TEST_F(CloudTest, TheCancelBesideTheStatusEndsTheOperation)
{
    MainWindow& w = make();
    openRoom();
    answer = file("a.qor");
    ASSERT_TRUE(w.saveProject(false));
    server.set("/v1/cloud/projects", HttpServer::stalled());
    w.saveToCloud();
    ASSERT_TRUE(w.cloudCancelButton);
    EXPECT_FALSE(w.cloudCancelButton->isHidden());
    w.cloudCancelButton->click();
    EXPECT_FALSE(w.cloudClient->isBusy());
    EXPECT_TRUE(w.cloudCancelButton->isHidden());
    EXPECT_EQ(w.statusLabel->fullText(), "Сохранение в облако отменено");

    w.saveToCloud();
    ASSERT_TRUE(w.cloudClient->isBusy());
    w.closeProjectCommand();
    EXPECT_FALSE(w.cloudClient->isBusy());

    openRoom();
    answer = file("b.qor");
    ASSERT_TRUE(w.saveProject(false));
    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    server.then("/v1/cloud/projects", json(R"({"id": 6, "name": "b.qor", "size": 100, "updated": 2})"));
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return w.statusLabel->fullText() == "Сохранено в облако: b"; }))
        << w.statusLabel->fullText().toStdString();
}

// A save whose copy of the file is taken needs the project no more: closing the project lets its
// upload go on to the answer, while closing the window ends it, and an open's download with it,
// leaving no file behind. Each cancel says so.
TEST_F(CloudTest, ClosingTheProjectLetsACopiedSaveGoOnAndClosingTheWindowEndsIt)
{
    MainWindow& w = make();
    openRoom("Кухня");
    answer = file("Кухня.qor");
    ASSERT_TRUE(w.saveProject(false));
    const std::string path = session.filePath;
    HttpServer::Answer late = json(R"({"id": 5, "name": "Кухня.qor", "size": 100, "updated": 2})");
    late.answerDelayMs = 1000;
    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    server.then("/v1/cloud/projects", late);
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));  // the upload has arrived
    w.closeProjectCommand();
    EXPECT_FALSE(session.projectOpen);
    EXPECT_TRUE(w.cloudClient->isBusy());
    ASSERT_TRUE(waitUntil([&] { return w.statusLabel->fullText() == "Сохранено в облако: Кухня"; }, 10000))
        << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(readCloudLink(QString::fromStdString(path)).id, 5);

    // Closing the window mid-upload ends it.
    openRoom("Ванная");
    answer = file("Ванная.qor");
    ASSERT_TRUE(w.saveProject(false));
    const QString second = QString::fromStdString(session.filePath);
    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    server.then("/v1/cloud/projects", HttpServer::stalled());
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 4; }));
    ASSERT_TRUE(w.cloudClient->isBusy());
    ASSERT_TRUE(w.close());
    EXPECT_FALSE(w.cloudClient->isBusy());
    EXPECT_EQ(w.statusLabel->fullText(), "Сохранение в облако отменено");
    spin(200);
    EXPECT_EQ(readCloudLink(second).id, 0);
}

// The start page hides the status bar: what becomes of a cloud save that «Закрыть проект» cut short
// or let go on is said on the page's message line, where a failed restore is said.
TEST_F(CloudTest, TheStartPageSaysWhatBecameOfTheCloudSaveTheClosingLeft)
{
    HttpServer::Answer late = json(R"({"id": 5, "name": "Кухня.qor", "size": 100, "updated": 2})");
    late.answerDelayMs = 500;
    HttpServer::Answer refused = json(R"({"error": "quota"})", 507);
    refused.answerDelayMs = 500;
    const std::tuple<const char*, HttpServer::Answer, int, const char*> cases[] = {
        {"cut short before the copy", HttpServer::stalled(), 1, "Сохранение в облако отменено"},
        {"copied, then sent", late, 2, "Сохранено в облако: Кухня"},
        {"copied, then refused", refused, 2, "Не сохранено в облако: "},
    };
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const auto& row : cases) {
            // Named members, not a structured binding: the lambdas below capture them.
            const char* what = std::get<0>(row);
            const HttpServer::Answer& upload = std::get<1>(row);
            const std::size_t requests = static_cast<std::size_t>(std::get<2>(row));
            const QString said = QString::fromUtf8(std::get<3>(row));
            MainWindow& w = make();
            w.resize(size);
            openRoom("Кухня");
            answer = file("Кухня.qor");
            ASSERT_TRUE(w.saveProject(false));
            server.set("/v1/cloud/projects", requests == 1 ? upload : json(R"({"items": []})"));
            server.then("/v1/cloud/projects", upload);
            const std::size_t before = server.requests().size();
            w.saveToCloud();
            ASSERT_TRUE(waitUntil([&] { return server.requests().size() == before + requests; })) << what;
            w.closeProjectCommand();
            ASSERT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome)) << what;
            const auto onThePage = [&] {
                for (const QLabel* label : w.welcome->findChildren<QLabel*>())
                    if (label->isVisible() && label->text().startsWith(said)) return true;
                return false;
            };
            EXPECT_TRUE(waitUntil(onThePage, 10000))
                << what << " at " << size.width() << ": " << w.statusLabel->fullText().toStdString();
            window.reset();
        }
}

TEST_F(CloudTest, ClosingTheWindowEndsADownloadAndLeavesNoFile)
{
    MainWindow& w = make();
    server.set("/v1/cloud/projects", json(R"({"items": [{"id": 12, "name": "Кухня", "size": 10, "updated": 1}]})"));
    server.set("/v1/cloud/projects/12/file", HttpServer::dripping());
    whenShown([](ChromeDialog& d) {
        ASSERT_TRUE(waitUntil([&] { return d.findChild<QListWidget*>()->count() == 1; }));
        button(d, "Открыть")->click();
    });
    w.openFromCloud();
    ASSERT_TRUE(waitUntil([&] { return server.requestsOf("/v1/cloud/projects/12/file").size() == 1; }));
    spin(300);  // a few bytes have come
    ASSERT_TRUE(w.cloudClient->isBusy());
    ASSERT_TRUE(w.close());
    EXPECT_FALSE(w.cloudClient->isBusy());
    EXPECT_EQ(w.statusLabel->fullText(), "Открытие из облака отменено");
    spin(200);
    EXPECT_FALSE(session.projectOpen);
    EXPECT_TRUE(QDir(cloudFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The client taken by another operation while the save asked for its file: the save starts
// nothing and says why, and the other operation keeps the client.
TEST_F(CloudTest, ASaveWhoseClientWasTakenMeanwhileStartsNothing)
{
    MainWindow& w = make();
    openRoom();
    CloudProjects* client = w.readyCloud();
    ASSERT_TRUE(client);
    auto* other = new QObject;  // the client lets it go with deleteLater
    w.chooseFile = [this, client, other](bool, const QString&, const QString&, const QString&) {
        client->claim(other, QStringLiteral("другое дело"));
        return file("a.qor");
    };
    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    w.saveToCloud();
    spin(200);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(client->holds(other));
    EXPECT_EQ(w.statusLabel->fullText(), "Облако занято: другое дело — дождитесь или отмените");
    client->release(other);
}

// A cancel while the save's copy is taken on its worker sends nothing, even when the copy ends
// inside the loop the cancel came from, before that loop has let the operation's context go.
TEST_F(CloudTest, ACancelDuringTheSavesCopySendsNothing)
{
    MainWindow& w = make();
    openRoom();
    answer = file("Кухня.qor");
    ASSERT_TRUE(w.saveProject(false));
    server.set("/v1/cloud/projects", json(R"({"items": []})"));
    server.then("/v1/cloud/projects", json(R"({"id": 5, "name": "Кухня.qor", "size": 100, "updated": 2})"));
    sqlite3* saving = nullptr;
    ASSERT_EQ(sqlite3_open(session.filePath.c_str(), &saving), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(saving, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool listed = false;
    QObject::connect(w.readyCloud(), &CloudProjects::listed, &w, [&listed] { listed = true; });
    w.saveToCloud();
    ASSERT_TRUE(waitUntil([&] { return listed; }));
    bool cancelled = false;
    QTimer::singleShot(0, &w, [&] {
        w.cloudCancelButton->click();
        sqlite3_exec(saving, "ROLLBACK", nullptr, nullptr, nullptr);
        spin(1500);  // the copy ends and reports meanwhile
        cancelled = true;
    });
    ASSERT_TRUE(waitUntil([&] { return cancelled; }));
    sqlite3_close(saving);
    spin(300);
    EXPECT_FALSE(w.cloudClient->isBusy());
    EXPECT_EQ(server.requests().size(), 1U);  // the listing only
    EXPECT_EQ(w.statusLabel->fullText(), "Сохранение в облако отменено");
}

// The window's cloud under a display whose screen holds the full window width (the status line
// leaves out its text on the offscreen platform's narrow screen).
class CloudShots : public CloudTest {};

// The cancel stands in the status pill after the text, in both themes; once the text's time is up
// the line names the operation in hand, and it clears with the operation's end.
TEST_F(CloudShots, TheCancelStandsInTheStatusPillInBothThemes)
{
    MainWindow& w = make();
    openRoom();
    answer = file("a.qor");
    ASSERT_TRUE(w.saveProject(false));
    server.set("/v1/cloud/projects", HttpServer::stalled());
    const int before = Theme::instance().mode();
    for (const bool dark : {false, true}) {
        w.applyTheme(dark ? 2 : 1);
        w.saveToCloud();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.statusPill->isVisible());
        ASSERT_TRUE(w.cloudCancelButton->isVisible());
        const QRect text(w.statusLabel->mapTo(&w, QPoint()), w.statusLabel->size());
        const QRect cancel(w.cloudCancelButton->mapTo(&w, QPoint()), w.cloudCancelButton->size());
        const QRect pill(w.statusPill->mapTo(&w, QPoint()), w.statusPill->size());
        EXPECT_FALSE(text.intersects(cancel));
        EXPECT_GE(cancel.left(), text.right());
        EXPECT_TRUE(pill.contains(cancel));
        EXPECT_LE(std::abs(cancel.center().y() - text.center().y()), 1);
        EXPECT_GE(w.statusLabel->fontMetrics().horizontalAdvance(w.statusLabel->text()),
                  w.statusLabel->fontMetrics().horizontalAdvance(w.statusLabel->fullText()));
        const std::string name = shotFile(dark ? "cloud-cancel-dark.png" : "cloud-cancel-light.png");
        w.statusBar()->grab().save(QString::fromStdString(name));
        std::printf("%s\n", name.c_str());

        w.statusTimer->stop();
        w.clearStatus();
        EXPECT_EQ(w.statusLabel->fullText(), "Облако занято: сохраняю проект — дождитесь или отмените");
        w.cloudCancelButton->click();
        EXPECT_TRUE(w.cloudCancelButton->isHidden());
    }
    w.cloudClient->claim(new QObject(&w), "открываю проект");
    w.clearStatus();
    EXPECT_EQ(w.statusLabel->fullText(), "Облако занято: открываю проект — дождитесь или отмените");
    w.cloudClient->cancel();
    EXPECT_EQ(w.statusLabel->fullText(), "");
    w.applyTheme(before);
}

}  // namespace
}  // namespace qor::ui::testing
