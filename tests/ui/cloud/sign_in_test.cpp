// The sign-in against a local server: the code, then the token kept in the protected session; and
// the main window's room tour entry behind it.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include "pathtrace/tool_run.h"
#include "ui/cloud/account_service.h"
#include "ui/cloud/room_tour_window.h"
#include "ui/cloud/sign_in_dialog.h"
#include "ui/http_server.h"
#include "ui/kit/dialog_steps.h"
#include "ui/photo/photo_quality.h"
#include "ui/window/window_fixture.h"

namespace qor::ui::testing {
namespace {

// The body is taken as given, so a test can pass broken or hostile JSON; fields not set here keep
// the defaults of Answer.
HttpServer::Answer signInJson(const char* body, int status = 200)
{
    HttpServer::Answer a;
    a.status = status;
    a.contentType = "application/json";
    a.body = body;
    return a;
}

// Points the stored server address and the global account at this fixture's own server and
// account, so askSignIn() and the main window reach them without being handed either one. Members
// are built before the constructor body runs, which is why server.base() and &account can be used
// in it.
class SignIn : public WindowTest {
protected:
    SignIn()
    {
        setGpuProbe({false, {}, QStringLiteral("нет")});
        QSettings().setValue("cloud/server", server.base());
        AccountService::setInstance(&account);
    }
    // A destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the account it names still exists.
    ~SignIn() override { AccountService::setInstance(nullptr); }
    /// Answers the sign-in dialog with the address and the code.
    void answerSignIn(const QString& email, const QString& code)
    {
        // The handler is registered first and runs later, once askSignIn() has shown the dialog;
        // the strings are captured by value because answerSignIn() has returned by then.
        whenShown([email, code](ChromeDialog& d) {
            const auto edits = d.findChildren<QLineEdit*>();
            QLineEdit* address = nullptr;
            QLineEdit* codeField = nullptr;
            // The conditional yields one of the two pointers as the target of the assignment: the
            // field with the mail placeholder becomes the address, the other one the code field.
            for (QLineEdit* e : edits) (e->placeholderText() == "Почта" ? address : codeField) = e;
            ASSERT_TRUE(address && codeField);
            address->setText(email);
            button(d, "Получить код")->click();
            // The code field appears once the server has taken the address. Checking it straight
            // after the click works because the click returns after the answer was handled.
            ASSERT_FALSE(codeField->isHidden());
            codeField->setText(code);
            button(d, "Войти")->click();
            // A successful sign-in has closed the dialog already; after a refusal it must be
            // rejected here, or askSignIn() would go on waiting.
            if (d.isVisible()) d.reject();
        });
    }
    HttpServer server;
    AccountService account{QString::fromStdString(folder.file("user")), "test"};
};

TEST_F(SignIn, TheCodeBringsTheTokenIntoTheProtectedSession)
{
    // Both steps need an answer: the first request sends the address, the second exchanges the
    // code for the token.
    server.set("/v1/auth/code", signInJson("{}"));
    server.set("/v1/auth/token", signInJson(R"({"token": "t-123"})"));
    answerSignIn("salon@example.ru", "4711");
    askSignIn(nullptr);
    QUrl url;
    QByteArray header;
    // authorize() fills both arguments from the kept session: the server's address and the
    // complete header value, "Bearer " included.
    ASSERT_TRUE(account.authorize(url, header));
    EXPECT_EQ(header, "Bearer t-123");
    EXPECT_EQ(url, QUrl(server.base()));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    // Exact text is compared, so the order of the keys matters: in the second body "code" stands
    // before "email".
    EXPECT_EQ(requests[0].body, R"({"email":"salon@example.ru"})");
    EXPECT_EQ(requests[1].body, R"({"code":"4711","email":"salon@example.ru"})");
    // No token exists yet during sign-in, so neither request may carry an authorization header.
    for (const auto& r : requests) EXPECT_TRUE(r.authorization.isEmpty());
    // The mode is read by the stat tool from the file itself: 600 lets the owner read and write
    // and gives group and others nothing.
    const auto mode = pathtrace::test::runTool("stat -c %a '" + account.sessionPath().toStdString() + "'");
    EXPECT_EQ(mode.output, "600\n");
}

TEST_F(SignIn, AWrongCodeKeepsTheDialogOpenWithTheServersWords)
{
    server.set("/v1/auth/code", signInJson("{}"));
    server.set("/v1/auth/token", signInJson(R"({"code": "bad_code", "message": "Код не подошёл"})", 400));
    // The token endpoint answers 400 here, and the dialog has to show the message field of that
    // answer unchanged.
    whenShown([](ChromeDialog& d) {
        // Any text will do in both fields, since the test server's answers are set by path.
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText("x");
        button(d, "Получить код")->click();
        button(d, "Войти")->click();
        EXPECT_TRUE(d.isVisible());
        bool said = false;
        for (QLabel* l : d.findChildren<QLabel*>()) said = said || l->text() == "Код не подошёл";
        EXPECT_TRUE(said);
        // The refusal leaves the dialog open, so the test closes it to let askSignIn() return.
        d.reject();
    });
    askSignIn(nullptr);
    QUrl url;
    QByteArray header;
    EXPECT_FALSE(account.authorize(url, header));
}

TEST_F(SignIn, TheRoomTourOpensOnlyWhenSignedIn)
{
    MainWindow& w = make();
    // No handler is registered for this call: without a project it must return before any sign-in
    // dialog is shown.
    w.openRoomTour();  // no project
    EXPECT_TRUE(w.roomTourWindow.isNull());
    openRoom();
    // With a project but no session the sign-in comes first; rejecting it must leave the tour
    // window uncreated.
    whenShown([](ChromeDialog& d) { d.reject(); });
    w.openRoomTour();
    EXPECT_TRUE(w.roomTourWindow.isNull());
    // Stores a session directly, so the next call passes the sign-in without a dialog.
    account.setSession(QUrl(server.base()), "tok");
    w.openRoomTour();
    ASSERT_FALSE(w.roomTourWindow.isNull());
    // Kept to prove that the second call reuses this window and does not build another.
    RoomTourWindow* first = w.roomTourWindow;
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->points.size(), 1U);
    // The room is added while the window is open; calling openRoomTour() again must refresh the
    // points, from one to two, in the same window.
    w.session.project.rooms.push_back(model::rectRoom("B", 1000, 1000, 2500));
    w.openRoomTour();
    EXPECT_EQ(w.roomTourWindow.data(), first);
    EXPECT_EQ(first->points.size(), 2U);
}

// A token answer that is too large, broken, of the wrong type or sent from elsewhere signs nobody in:
// the dialog says why in Russian and the session file is never written.
TEST_F(SignIn, HostileTokenAnswersLeaveTheSessionFileUntouched)
{
    HttpServer::Answer huge;
    // That is 1 TiB with no length announced, so the client cannot refuse by the header and has to
    // stop by counting what it receives.
    huge.zeroBytes = qint64(1) << 40;
    huge.announceLength = false;
    // The target differs from the server by its host name alone, so following it would reach this
    // same server and show up under /steal. A 307 keeps the method and body, so a client that
    // followed it would send the sign-in data again.
    HttpServer::Answer redirect{307, "text/plain", "moved", true, -1, 0, 65536, true,
                                "Location: " + server.base().replace("127.0.0.1", "localhost").toUtf8() + "steal\r\n"};
    // The token with \r\n is valid JSON that decodes to a real line break, which inside a header
    // value would begin a second header. The nested case puts 5000 arrays where a string belongs.
    const struct {
        const char* name;
        HttpServer::Answer answer;
        const char* said;
    } cases[] = {
        {"endless", huge, "Ответ сервера слишком большой"},
        {"token of the wrong type", signInJson(R"({"token": 42})"), "Сервер не выдал вход — попробуйте ещё раз"},
        {"token with a line break", signInJson(R"({"token": "a\r\nX-Other: 1"})"), "Сервер не выдал вход — попробуйте ещё раз"},
        {"deeply nested", signInJson(("{\"token\": " + std::string(5000, '[') + std::string(5000, ']') + "}").c_str()),
         "Сервер не выдал вход — попробуйте ещё раз"},
        {"500 with a page", {500, "text/html", "<html><body>Internal Server Error</body></html>"},
         "Сервер облака не справился с запросом (ошибка 500) — попробуйте позже"},
        {"redirect to another host", redirect, "Сервер перенаправил запрос на другой адрес — запрос отменён"},
    };
    // The code step succeeds throughout, so each case fails at the token and nowhere earlier.
    server.set("/v1/auth/code", signInJson("{}"));
    for (const auto& c : cases) {
        server.set("/v1/auth/token", c.answer);
        QString said;
        whenShown([&said](ChromeDialog& d) {
            for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText("x");
            button(d, "Получить код")->click();
            button(d, "Войти")->click();
            EXPECT_TRUE(d.isVisible());
            // The dialog holds other labels too; the reason is picked by its first word, and each
            // expected text begins with one of these two.
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->text().startsWith("Сервер") || l->text().startsWith("Ответ")) said = l->text();
            d.reject();
        });
        askSignIn(nullptr);
        // The case name is printed on failure, as the cases share one loop and one account.
        EXPECT_EQ(said, QString::fromUtf8(c.said)) << c.name;
        QUrl url;
        QByteArray header;
        EXPECT_FALSE(account.authorize(url, header)) << c.name;
        // Stronger than a failed authorize(): the file must not even have been created. A session
        // left by one case would also fail the later ones.
        EXPECT_FALSE(QFile::exists(account.sessionPath())) << c.name;
    }
    EXPECT_TRUE(server.requestsOf("/steal").empty());
}

// A sign-in answer that drips or stalls ends by its deadline with the reason in the dialog, which
// stays open; the next try against a good answer sends the code.
TEST_F(SignIn, DrippingAndStalledAnswersEndByTheirDeadlines)
{
    // Shortens the reply deadlines as long as it lives, which brings them to the 1 s named in the
    // expected message.
    const ShortReplyDeadlines deadlines;
    for (const HttpServer::Answer& late : {HttpServer::dripping(), HttpServer::stalled()}) {
        server.set("/v1/auth/code", late);
        QString said;
        bool codeAsked = false;
        whenShown([this, &said, &codeAsked](ChromeDialog& d) {
            for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText("x");
            // The click returns when the deadline has passed, so the reason can be read from the
            // labels right after it.
            button(d, "Получить код")->click();
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->text().startsWith("Облако")) said = l->text();
            // The answer is replaced while the same dialog is open, which shows that a timeout
            // leaves it fit for another try.
            server.set("/v1/auth/code", signInJson("{}"));
            button(d, "Получить код")->click();
            // Finding the sign-in button is the sign that the dialog has moved on to the code
            // step.
            codeAsked = button(d, "Войти") != nullptr;
            d.reject();
        });
        askSignIn(nullptr);
        EXPECT_EQ(said, "Облако не ответило за 1 с — попробуйте ещё раз");
        EXPECT_TRUE(codeAsked);
    }
}

// While the dialog waits for the server, what else the program says meanwhile (a background save
// that failed, a busy cloud) stays on the status line: the dialog's reason line is for the refusal
// of its own answer only.
TEST_F(SignIn, WhatArrivesWhileTheServerIsAwaitedStaysOutOfTheDialogOnAWideScreen)
{
    HttpServer::Answer slow = signInJson("{}");
    // The answer takes 400 ms and the foreign message is sent after 100 ms, so it lands well
    // inside the wait.
    slow.answerDelayMs = 400;
    server.set("/v1/auth/code", slow);
    const std::pair<const char*, int> elsewhere[] = {{"Файл проекта не сохранён: диск заполнен", 2},
                                                     {"Облако занято: сохраняю проект", 1}};
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        // GTEST_SKIP returns from the test body, so the sizes and messages still to come are not
        // run either.
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        for (const auto& [message, posted] : elsewhere) {
            SCOPED_TRACE(std::to_string(size.width()) + " " + message);
            MainWindow& w = make();
            w.resize(size);
            openRoom();
            const QString text = QString::fromUtf8(message);
            const int level = posted;  // a structured binding cannot be captured
            // Filled by reference inside the handler, which runs during askSignIn() below, while
            // these strings are still in scope.
            QString reason, detail, line;
            whenShown([&](ChromeDialog& d) {
                for (QLineEdit* e : d.findChildren<QLineEdit*>())
                    if (e->placeholderText() == "Почта") e->setText("salon@example.ru");
                // Armed before the click, because the click comes back after the answer; the timer
                // fires in the events processed during that wait. With &w as its context it is
                // dropped if the window goes first.
                QTimer::singleShot(100, &w, [&w, text, level] { Q_EMIT w.workspace->message(text, level); });
                button(d, "Получить код")->click();
                reason = d.reason();
                for (QLabel* l : d.findChildren<QLabel*>())
                    if (l->text().startsWith("Код отправлен")) detail = l->text();
                line = w.statusLabel->fullText();
                d.reject();
            });
            askSignIn(&w);
            // An empty reason and the "code sent" detail show that the foreign message neither
            // appeared as a refusal nor replaced the dialog's own text.
            EXPECT_EQ(reason, QString());
            EXPECT_EQ(detail, "Код отправлен на salon@example.ru");
            EXPECT_EQ(line, text);
            // Each message gets a new window, so a status line left by the previous pass cannot
            // satisfy the check.
            window.reset();
        }
    }
}

}  // namespace
}  // namespace qor::ui::testing
