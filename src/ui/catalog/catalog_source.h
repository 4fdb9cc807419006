#pragma once
// The network catalogue's source text, the Google Drive file map and download addresses, the file
// host's confirmation page, the path rule for source files and the mirror's cache file writes.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace qor::ui {

/// A parsed catalogue source: a folder address, or the file id of a Google Drive file map.
struct CatalogSource {
    QUrl base;           ///< https, http or file address of the catalogue folder, its path ending in "/"
    QString driveMapId;  ///< Google Drive file id of "drive-map.json"; empty for address sources
};

/// Reads a source text ("gdrive:<id>" or an https, http or file address); false with the message.
bool parseCatalogSource(const QString& text, CatalogSource& out, QString& error);
/// Reads "drive-map.json" (format "qor-drive-map") into relative path → file id; unsafe names and
/// non-text ids are skipped; false with the message when it is damaged or lacks the index files.
bool parseDriveMap(const QByteArray& bytes, QHash<QString, QString>& map, QString& error);
/// The file host's download address of a file id: the endpoint with the query id, export, confirm.
QUrl driveDownloadUrl(const QUrl& endpoint, const QString& id);
/// The address of the file host's "download-form" in an HTML page with the form's fields as its
/// query; empty when the page has no such form or it points elsewhere than https or http.
QUrl driveConfirmUrl(const QByteArray& page);
/// Whether the reply's Content-Type begins with "text/html" (any case).
bool isHtmlReply(const QNetworkReply* reply);
/// Whether a source file's path stays inside its folder: not empty, relative, no backslash or colon,
/// and no part empty, "." , ".." or beginning with a dot.
bool isSafeRelativePath(const QString& path);
/// Writes a whole cache file through a save file, creating its folder; true when it was committed.
bool writeCacheFile(const QString& path, const QByteArray& bytes);

}  // namespace qor::ui
