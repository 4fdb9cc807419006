/*
 * Signs the user in with two requests made from one dialog: the first has a code sent to the
 * e-mail address, the second trades the address and the code for a token. Whether the code field
 * is hidden tells which of the two a press of the main button makes. Both go through post, which
 * blocks its caller in a local event loop and hands back either the body or an error text. The
 * token reaches the account only after the second answer has been parsed.
 */
#include "ui/cloud/sign_in_dialog.h"

#include <memory>

#include <QEventLoop>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include "desktop/session/cloud_replies.h"
#include "ui/cloud/account_service.h"
#include "ui/cloud/cloud_api.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

constexpr int kNext = 1;

// Posts the JSON to the sign-in server's path and waits for the answer in a local loop, so the
// dialog stays responsive; false with the user's text of the failure. The answer is the body.
bool post(QNetworkAccessManager& network, const char* path, const nlohmann::json& body, QByteArray& answer,
          QString& error)
{
    QUrl url = cloudServer();
    // A trailing slash of the server's own path is dropped, so "/api/" becomes "/api" before the
    // path is added; the path must therefore bring its own leading slash.
    url.setPath(url.path().chopped(url.path().endsWith('/') ? 1 : 0) + QLatin1String(path));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // The address and the code go to the sign-in server only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = network.post(request, QByteArray::fromStdString(body.dump()));
    // Shared with the callback, which appends the body piece by piece, so the buffer lives as long
    // as either side holds it.
    auto bytes = std::make_shared<QByteArray>();
    watchReply(reply, {desktop::kMaxJsonReplyBytes}, [bytes](const QByteArray& piece) { bytes->append(piece); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Only schedules the deletion, which waits for an event loop to run again; the reply can still
    // be read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Both checks count: without an HTTP answer the status reads as 0, and a transfer can break
    // off with an error after a 2xx status has arrived.
    if (status >= 200 && status < 300 && reply->error() == QNetworkReply::NoError) {
        answer = *bytes;
        return true;
    }
    QString code;
    replyFailure(*reply, *bytes, code, error);
    return false;
}

}  // namespace

void askSignIn(QWidget* parent)
{
    AccountService* account = AccountService::instance();
    if (!account) return;
    ChromeDialog dialog(parent);
    dialog.setTitle(trq("Вход в учётную запись"));
    dialog.setText(trq("Облако проектов и рум-туры работают после входа. Введите почту салона — на неё придёт код."));
    auto* code = new QLineEdit(&dialog);
    code->setPlaceholderText(trq("Код из письма"));
    code->hide();
    auto* email = new QLineEdit(&dialog);
    email->setPlaceholderText(trq("Почта"));
    dialog.addContent(code);
    dialog.addContent(email);
    dialog.addButton(trq("Отмена"), ChromeDialog::cancelRole, QStringLiteral("ghost"));
    QPushButton* next = dialog.addButton(trq("Получить код"), kNext, QStringLiteral("primary"), true);
    QNetworkAccessManager network;
    // Captures by reference, which holds because the dialog, the fields and the network manager
    // outlive dialog.run() below. False keeps the sign-in going, with the reason or the next step
    // in the detail text.
    dialog.acceptCheck = [&] {
        QByteArray answer;
        QString error;
        const std::string address = email->text().trimmed().toStdString();
        // First step. A failed request leaves the field hidden, so the next press asks for a code
        // again.
        if (code->isHidden()) {
            if (!post(network, kSignInCodePath, {{"email", address}}, answer, error)) {
                dialog.setDetail(error);
                return false;
            }
            code->show();
            next->setText(trq("Войти"));
            dialog.setDetail(trq1("Код отправлен на %1", email->text().trimmed()));
            return false;
        }
        const nlohmann::json body{{"email", address}, {"code", code->text().trimmed().toStdString()}};
        std::string token, broken;
        // The answer is parsed only if the request succeeded. When parsing is what fails, error is
        // still empty and the general text below is shown instead.
        if (!post(network, kSignInTokenPath, body, answer, error) ||
            !desktop::parseSignInToken(std::string_view(answer.constData(), std::size_t(answer.size())), token, broken)) {
            dialog.setDetail(error.isEmpty() ? trq("Сервер не выдал вход — попробуйте ещё раз") : error);
            return false;
        }
        // The token is stored together with the server that issued it.
        account->setSession(cloudServer(), QByteArray::fromStdString(token));
        return true;
    };
    dialog.run();
}

}  // namespace qor::ui
