#include "ui/cloud/cloud_api.h"

#include <QNetworkReply>
#include <QSettings>

#include <nlohmann/json.hpp>

#include "ui/tr_qt.h"

namespace qor::ui {

QUrl cloudServer()
{
    return QUrl(QSettings().value(QStringLiteral("cloud/server"), QStringLiteral("https://cloud.qorvane.ru")).toString(),
                QUrl::StrictMode);
}

bool authorizedRequest(const Authorizer& authorizer, const char* path, QNetworkRequest& request)
{
    QUrl url;
    QByteArray header;
    if (!authorizer || !authorizer(url, header)) return false;
    url.setPath(url.path().chopped(url.path().endsWith('/') ? 1 : 0) + QLatin1String(path));
    request.setUrl(url);
    request.setRawHeader("Authorization", header);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return true;
}

QString cloudFailureText(const QString& code, const QString& detail)
{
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
    const nlohmann::json j = nlohmann::json::parse(body.toStdString(), nullptr, false);
    const auto text = [&j](const char* key) {
        return j.is_object() && j.contains(key) && j[key].is_string() ? QString::fromStdString(j[key].get<std::string>())
                                                                     : QString();
    };
    code = text("code");
    QString detail = text("message");
    if (code.isEmpty()) {
        code = status == 0     ? QStringLiteral("network")
               : status == 401 ? QStringLiteral("unauthorized")
               : status == 413 ? QStringLiteral("too_large")
                               : QString::number(status);
        if (status == 0) detail = reply.errorString();
    }
    message = cloudFailureText(code, detail);
}

}  // namespace qor::ui
