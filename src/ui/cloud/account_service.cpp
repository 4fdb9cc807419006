#include "ui/cloud/account_service.h"

#include <QDir>
#include <QHostAddress>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"

namespace qor::ui {
namespace {

AccountService* published = nullptr;

// The saved sign-in holds a server address and a token: anything longer is no session of ours.
constexpr std::size_t kLargestSessionBytes = std::size_t{64} << 10;

// https, or plain http to this machine only (a local test or development server).
bool safeServer(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") &&
           (host.isLoopback() || url.host() == QLatin1String("localhost"));
}

}  // namespace

AccountService::AccountService(const QString& userDir, const QString& version, QObject* parent)
    : QObject(parent), userDir_(userDir), version_(version)
{
    loadSession();
}

AccountService::~AccountService()
{
    // A service destroyed while published must not be reached through the instance afterwards.
    if (published == this) published = nullptr;
}

AccountService* AccountService::instance() { return published; }

void AccountService::setInstance(AccountService* service) { published = service; }

QString AccountService::sessionPath() const { return userDir_ + QStringLiteral("/account/session.json"); }

void AccountService::loadSession()
{
    std::string text;
    if (!platform::readOwnerOnlyFile(sessionPath().toStdString(), kLargestSessionBytes, text)) return;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("server") || !j.contains("token") || !j["server"].is_string() ||
        !j["token"].is_string())
        return;
    server_ = QUrl(QString::fromStdString(j["server"].get<std::string>()), QUrl::StrictMode);
    token_ = QByteArray::fromStdString(j["token"].get<std::string>());
}

bool AccountService::setSession(const QUrl& server, const QByteArray& token)
{
    server_ = server;
    token_ = token;
    if (!QDir().mkpath(userDir_ + QStringLiteral("/account"))) return false;
    const nlohmann::json j{{"server", server.toString().toStdString()}, {"token", token.toStdString()}};
    return platform::replaceFileAtomically(sessionPath().toStdString(), j.dump(), nullptr, true);
}

bool AccountService::authorize(QUrl& url, QByteArray& header) const
{
    if (token_.isEmpty() || !safeServer(server_)) return false;
    url = server_;
    header = "Bearer " + token_;
    return true;
}

}  // namespace qor::ui
