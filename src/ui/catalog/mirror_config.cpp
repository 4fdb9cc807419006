/*
 * Resolves where the network catalogue comes from and whether its local mirror can be used. A
 * mirror left on disk stays hidden while the source is blank, because the source is checked before
 * index.json.
 */
#include "ui/catalog/mirror_config.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace qor::ui {

QString catalogSourceUrl()
{
    const QSettings settings(QStringLiteral("QORVANE3D"), QStringLiteral("QORVANE 3D"));
    const QString key = QStringLiteral("catalog/source");
    // A present but blank setting turns the network catalogue off, whatever the environment says.
    if (settings.contains(key)) return settings.value(key).toString().trimmed();
    // A variable that is set but blank also ends the search, leaving the catalogue off instead of
    // using the built-in address.
    if (qEnvironmentVariableIsSet("QOR_CATALOG_URL")) return qEnvironmentVariable("QOR_CATALOG_URL").trimmed();
    return QString::fromLatin1(kDefaultCatalogSource);
}

QString netCatalogDir(const QString& userDir) { return QDir(userDir).filePath(QStringLiteral("catalog-net")); }

QString netCatalogFolder(const QString& userDir)
{
    const QString folder = netCatalogDir(userDir);
    if (catalogSourceUrl().isEmpty()) return {};
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("index.json"))) ? folder : QString();
}

}  // namespace qor::ui
