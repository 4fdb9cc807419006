// The update feed's rules: where a feed may lie, which version is newer and whether a downloaded
// installer is the one the manifest signed.

#include <charconv>

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcessEnvironment>

#include "base/content_files.h"
#include "base/translation.h"
#include "ui/cloud/update_ui.h"

namespace qor::ui {

bool safeFeedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    // Plain http passes only for a numeric loopback address such as 127.0.0.1. QHostAddress does
    // not resolve names, so "localhost" is refused.
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

std::optional<UpdateFeed> configuredFeed()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString url = env.value(QStringLiteral("QOR_UPDATE_URL"));
    if (!url.isEmpty()) {
        const QUrl manifest(url);
        // A refused address ends the search: the directory variable is read only when the URL
        // variable is empty or unset.
        if (!safeFeedUrl(manifest)) return std::nullopt;
        return UpdateFeed{manifest, false};
    }
    const QString dir = env.value(QStringLiteral("QOR_UPDATE_DIR"));
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return std::nullopt;
    return UpdateFeed{QUrl::fromLocalFile(QDir(dir).absoluteFilePath(QStringLiteral("update.json"))), true};
}

// Returns -1 when a is older, 1 when it is newer and 0 when equal. Parts compare as numbers, so
// "1.10" is newer than "1.9", and missing parts count as 0, so "1.2" equals "1.2.0".
int compareVersions(const std::string& a, const std::string& b)
{
    auto parts = [](const std::string& text) {
        std::vector<long long> numbers;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t dot = std::min(text.find('.', start), text.size());
            long long n = 0;
            const auto [end, ec] = std::from_chars(text.data() + start, text.data() + dot, n);
            // A part that is empty, too large or not a number to its end counts as 0: "1.2b" reads
            // as 1, 0.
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
    // The size is compared first, so a file of the wrong length is turned down without being read
    // or hashed.
    if (QFileInfo(QString::fromStdString(path)).size() != offer.size) {
        error = tr("размер установщика не совпадает с подписанным");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, static_cast<std::uint64_t>(offer.size), bytes, error)) return false;
    // The digests are compared as text, so the offer must use the same letter case as sha256Hex.
    if (sha256Hex(bytes) != offer.sha256) {
        error = tr("контрольная сумма SHA-256 установщика не совпадает с подписанной");
        return false;
    }
    return true;
}

}  // namespace qor::ui
