/*
 * Turns the catalogue's source text into either a folder address or the id of a file map, and
 * supports fetching through the latter. The map's bytes become a table from relative path to file
 * id, an id becomes a download address, and an HTML page can be searched for the confirmation form
 * whose address leads on. The path rule filters the names in the map, and the cache write replaces
 * a file only as a whole. Apart from compiled patterns, nothing is kept between calls.
 */
#include "ui/catalog/catalog_source.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "ui/tr_qt.h"

namespace qor::ui {

bool parseCatalogSource(const QString& text, CatalogSource& out, QString& error)
{
    // Both fields are cleared first, so a failure leaves nothing from an earlier call, and a
    // success sets exactly one of them.
    out = {};
    const QString trimmed = text.trimmed();
    const QString drivePrefix = QStringLiteral("gdrive:");
    if (trimmed.startsWith(drivePrefix)) {
        const QString id = trimmed.mid(drivePrefix.size());
        static const QRegularExpression idShape(QStringLiteral("^[A-Za-z0-9_-]{10,}$"));
        if (!idShape.match(id).hasMatch()) {
            error = trq("неверный id карты файлов Google Диска");
            return false;
        }
        out.driveMapId = id;
        return true;
    }
    QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != "https" && scheme != "http" && scheme != "file")) {
        error = trq("адрес каталога должен начинаться с https://, http:// или file://");
        return false;
    }
    // The closing slash matters for resolving relative names: against "/cat/" the name "a.json"
    // gives "/cat/a.json", against "/cat" it would give "/a.json".
    if (!url.path(QUrl::FullyDecoded).endsWith('/')) url.setPath(url.path(QUrl::FullyDecoded) + '/', QUrl::DecodedMode);
    out.base = url;
    return true;
}

bool parseDriveMap(const QByteArray& bytes, QHash<QString, QString>& map, QString& error)
{
    map.clear();
    nlohmann::json j;  // stays null when the text does not read
    std::string ignored;
    model::parseJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())), j, ignored);
    // find is asked of an object only; for anything else the end iterator stands in, and the test
    // below stops at is_object before reading it.
    const auto format = j.is_object() ? j.find("format") : j.end();
    if (!j.is_object() || format == j.end() || *format != "qor-drive-map") {
        error = trq("карта файлов Google Диска повреждена");
        return false;
    }
    if (const auto files = j.find("files"); files != j.end() && files->is_object()) {
        for (const auto& [name, id] : files->items()) {
            const QString path = QString::fromStdString(name);
            if (isSafeRelativePath(path) && id.is_string() && !id.get<std::string>().empty())
                map.insert(path, QString::fromStdString(id.get<std::string>()));
        }
    }
    // Tested on the filtered map, so an index name whose id is empty or not text counts as absent.
    // After this failure the map still holds the entries that were accepted.
    if (!map.contains(QStringLiteral("index.json")) || !map.contains(QStringLiteral("index.json.sig"))) {
        error = trq("в карте файлов Google Диска нет индекса каталога");
        return false;
    }
    return true;
}

QUrl driveDownloadUrl(const QUrl& endpoint, const QString& id)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), id);
    query.addQueryItem(QStringLiteral("export"), QStringLiteral("download"));
    query.addQueryItem(QStringLiteral("confirm"), QStringLiteral("t"));
    QUrl url = endpoint;
    url.setQuery(query);
    return url;
}

QUrl driveConfirmUrl(const QByteArray& page)
{
    // The caller caps the page at 1 MiB; Qt's PCRE engine needs no stack per character.
    static const QRegularExpression form(
        QStringLiteral("<form[^>]*id=\"download-form\"[^>]*action=\"([^\"]+)\"(.*?)</form>"),
        QRegularExpression::DotMatchesEverythingOption);
    // A field is taken only when its name attribute comes before its value attribute in the tag;
    // an empty value is kept.
    static const QRegularExpression input(QStringLiteral("<input[^>]*name=\"([^\"]+)\"[^>]*value=\"([^\"]*)\""));
    const QRegularExpressionMatch match = form.match(QString::fromUtf8(page));
    if (!match.hasMatch()) return {};
    QString action = match.captured(1);
    action.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QUrl url(action, QUrl::TolerantMode);
    // A relative action has no scheme, so it gives an empty address as well.
    if (url.scheme() != "https" && url.scheme() != "http") return {};
    QUrlQuery query;
    for (auto it = input.globalMatch(match.captured(2)); it.hasNext();) {
        const QRegularExpressionMatch field = it.next();
        query.addQueryItem(field.captured(1), field.captured(2));
    }
    // Replaces whatever query the action carried; only the form's fields are sent.
    url.setQuery(query);
    return url;
}

bool isHtmlReply(const QNetworkReply* reply)
{
    return QString::fromLatin1(reply->rawHeader("Content-Type")).startsWith(QStringLiteral("text/html"), Qt::CaseInsensitive);
}

bool isSafeRelativePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith('/') || path.contains('\\') || path.contains(':')) return false;
    // split keeps empty parts, so "a//b" and "a/" fail just as "a/../b" does.
    for (const QString& part : path.split('/'))
        if (part.isEmpty() || part.startsWith('.')) return false;  // also "." and ".."
    return true;
}

bool writeCacheFile(const QString& path, const QByteArray& bytes)
{
    // The result is not looked at here: a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Leaving without a commit keeps an existing file at the path as it was, since QSaveFile
    // writes to a temporary file first.
    if (file.write(bytes) != bytes.size()) return false;
    return file.commit();
}

}  // namespace qor::ui
