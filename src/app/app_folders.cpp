/*
 * Resolves folders by trying sources in a fixed order and taking the first that answers: an
 * explicit option, then the environment, then places derived from the system or the executable.
 * The functions keep no state of their own and create no folders; they read the environment, the
 * settings and the disk at each call.
 */
#include "app/app_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "platform/build_info.h"

namespace qor::app {
namespace {

// The system's folder for the user's application data; empty when the environment names none.
QString applicationDataRoot()
{
    // An empty variable counts as unset and the search moves on to the next name.
    for (const char* name : {"LOCALAPPDATA", "APPDATA", "XDG_DATA_HOME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QString() : home + "/.local/share";
}

bool isFolder(const QString& path) { return QFileInfo(path).isDir(); }

}  // namespace

QString userDataDir(const QString& option)
{
    if (!option.isEmpty()) return option;
    return QDir::cleanPath(applicationDataRoot() + "/QORVANE3D/desktop");
}

bool looksLikeDataDir(const QString& dir)
{
    return isFolder(dir + "/catalog") || isFolder(dir + "/patterns");
}

QString findDataDirFrom(const QString& option, const QString& programDir)
{
    // An explicit option or variable is returned without a look at the disk; only the candidates
    // beside the executable are probed.
    if (!option.isEmpty()) return option;
    const QString fromEnvironment = qEnvironmentVariable("QOR_DATA_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    // For a program in /opt/q/bin the second candidate is /opt/q/bin/../data, returned as
    // /opt/q/data.
    for (const char* relative : {"/data", "/../data", "/../Resources/data", "/../share/qorvane3d/data"}) {
        const QString candidate = programDir + relative;
        if (looksLikeDataDir(candidate)) return QDir::cleanPath(candidate);
    }
    return QString::fromUtf8(platform::buildDataDir());
}

QString findDataDir(const QString& option)
{
    // Qt needs the application object to exist before it can tell this path.
    return findDataDirFrom(option, QCoreApplication::applicationDirPath());
}

void appendCatalogFolders(const QString& netFolder, std::vector<std::string>& catalogDirs,
                          std::vector<std::string>& writableCatalogDirs)
{
    // A default QSettings uses the application's organisation and program names, so they must be
    // set before this call.
    for (const QString& dir : QSettings().value("catalog/dirs").toStringList())
        if (!dir.isEmpty()) catalogDirs.push_back(dir.toStdString());
    if (qEnvironmentVariableIsSet("QOR_CATALOG_DIR"))
        catalogDirs.push_back(qEnvironmentVariable("QOR_CATALOG_DIR").toStdString());
    if (!netFolder.isEmpty()) {
        catalogDirs.push_back(netFolder.toStdString());
        writableCatalogDirs.push_back(netFolder.toStdString());
    }
}

}  // namespace qor::app
