#pragma once
// Where the network catalogue comes from and the settings the catalogue mirror works with.

#include <QString>
#include <QUrl>

#include "store/package_format.h"

namespace qor::ui {

/// The built-in catalogue source; the reserved ".invalid" domain keeps it from reaching any host
/// until a real catalogue server is named.
inline constexpr const char* kDefaultCatalogSource = "https://catalog.qorvane3d.invalid/catalog/";
/// The built-in download endpoint of the Google Drive file host, under the same reserved domain.
inline constexpr const char* kDefaultDriveEndpoint = "https://drive.qorvane3d.invalid/download";

/// The settings of the catalogue mirror, filled at start-up and copied into the mirror.
struct MirrorConfig {
    QString source;       ///< https, http or file address of a catalogue folder, or "gdrive:<map id>"; empty: off
    QString cacheDir;     ///< the local mirror folder
    QString packagesDir;  ///< the package store the mirror installs into
    store::PackageStoreConfig storeConfig;
    QString userAgent = QStringLiteral("QORVANE3D");
    QUrl driveEndpoint = QUrl(QString::fromLatin1(kDefaultDriveEndpoint));
    int firstSyncDelayMs = 15000;
    int refreshIntervalMs = 21600000;
    int retryIntervalMs = 1800000;
    int announceIntervalMs = 180000;
};

/// The catalogue source: the setting "catalog/source" (blank turns the network catalogue off), else
/// the environment variable QOR_CATALOG_URL, else the built-in address; trimmed.
QString catalogSourceUrl();
/// The mirror folder "catalog-net" inside the user folder.
QString netCatalogDir(const QString& userDir);
/// The mirror folder when the network catalogue is on and the mirror has written its index, else empty.
QString netCatalogFolder(const QString& userDir);

}  // namespace qor::ui
