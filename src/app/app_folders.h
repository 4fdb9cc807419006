#pragma once
// Where the program finds its read-only data and the user's writable files, and which extra
// catalogue folders it loads. Called once each by the program entry, before the session is built.

#include <string>
#include <vector>

#include <QString>

namespace qor::app {

/// The user folder: the "user" option as given; otherwise the system's folder for application data
/// (LOCALAPPDATA, APPDATA, XDG_DATA_HOME, then ~/.local/share) followed by "/QORVANE3D/desktop".
QString userDataDir(const QString& option);

/// The data folder: the "data" option or QOR_DATA_DIR as given; otherwise the first data folder beside
/// the program's executable, else the data folder of the build.
QString findDataDir(const QString& option);

/// findDataDir for an executable in programDir.
QString findDataDirFrom(const QString& option, const QString& programDir);

/// Whether a folder has a subfolder "catalog" or "patterns", as the data folder does.
bool looksLikeDataDir(const QString& dir);

/// Appends the catalogue folders of the setting "catalog/dirs" (empty entries left out), of
/// QOR_CATALOG_DIR when it is set, and the network catalogue folder when it is not empty; that one
/// also goes into writableCatalogDirs.
void appendCatalogFolders(const QString& netFolder, std::vector<std::string>& catalogDirs,
                          std::vector<std::string>& writableCatalogDirs);

}  // namespace qor::app
