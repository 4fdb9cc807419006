// The update feed's rules: where a feed may lie, what a signed manifest must hold, which version is
// newer and whether a downloaded installer is the one the manifest signed.

#include <charconv>

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/translation.h"
#include "store/content_files.h"
#include "ui/cloud/update_ui.h"

namespace qor::ui {
namespace {

/// Installers larger than this are refused before anything is downloaded.
constexpr qint64 kMaxInstallerBytes = qint64(4) << 30;

/// A file name without folders, "..", leading dots or control characters.
bool plainFileName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7f) return false;
    return true;
}

bool hexDigest(const std::string& text)
{
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string textOf(const nlohmann::json& j, const char* key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool safeFeedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

std::optional<UpdateFeed> configuredFeed()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString url = env.value(QStringLiteral("QOR_UPDATE_URL"));
    if (!url.isEmpty()) {
        const QUrl manifest(url);
        if (!safeFeedUrl(manifest)) return std::nullopt;
        return UpdateFeed{manifest, false};
    }
    const QString dir = env.value(QStringLiteral("QOR_UPDATE_DIR"));
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return std::nullopt;
    return UpdateFeed{QUrl::fromLocalFile(QDir(dir).absoluteFilePath(QStringLiteral("update.json"))), true};
}

bool readUpdateManifest(const std::string& manifest, const std::string& signature,
                        const std::vector<std::string>& trustedKeys, UpdateOffer& offer, std::string& error)
{
    if (!store::verifySignature(manifest, signature, trustedKeys)) {
        error = tr("подпись описания обновления не сходится с ключом издателя");
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(manifest, nullptr, false);
    offer = {};
    const bool shaped = j.is_object() && textOf(j, "format") == "qor-update" && j.contains("size")
                        && j["size"].is_number_integer();
    if (shaped) {
        offer.version = textOf(j, "appVersion");
        offer.file = textOf(j, "file");
        offer.size = j["size"].get<qint64>();
        offer.sha256 = textOf(j, "sha256");
        offer.notes = textOf(j, "notes");
    }
    if (!shaped || offer.version.empty() || offer.size <= 0 || offer.size > kMaxInstallerBytes
        || !hexDigest(offer.sha256)) {
        error = tr("описание обновления повреждено");
        return false;
    }
    if (!plainFileName(offer.file)) {
        error = tr("недопустимое имя установщика");
        return false;
    }
    return true;
}

int compareVersions(const std::string& a, const std::string& b)
{
    auto parts = [](const std::string& text) {
        std::vector<long long> numbers;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t dot = std::min(text.find('.', start), text.size());
            long long n = 0;
            const auto [end, ec] = std::from_chars(text.data() + start, text.data() + dot, n);
            numbers.push_back(ec == std::errc() && end == text.data() + dot ? n : 0);
            start = dot + 1;
        }
        return numbers;
    };
    const std::vector<long long> x = parts(a), y = parts(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const long long p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

bool checkInstaller(const std::string& path, const UpdateOffer& offer, std::string& error)
{
    if (QFileInfo(QString::fromStdString(path)).size() != offer.size) {
        error = tr("размер установщика не совпадает с подписанным");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) return false;
    if (sha256Hex(bytes) != offer.sha256) {
        error = tr("контрольная сумма SHA-256 установщика не совпадает с подписанной");
        return false;
    }
    return true;
}

}  // namespace qor::ui
