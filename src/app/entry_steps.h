#pragma once
// The program entry's steps that need no window: the command line it understands, the theme it
// starts in, the session's configuration and where the layout result caches live between runs.

#include <string>

#include <QString>

class QCommandLineParser;

namespace qor::desktop {
struct SessionConfig;
}

namespace qor::app {

/// Describes the program's command line: the description, help and version, the options "data" and
/// "user" with a folder each, and the project file to open. The texts are translated when this runs.
void setUpCommandLine(QCommandLineParser& parser);

/// The theme mode the setting "theme" asks for: 2 for exactly "dark", 1 for exactly "light", else 0
/// (follow the system).
int themeModeOf(const QString& setting);

/// Fills what the entry decides of the session's configuration: the data and user folders, the extra
/// catalogue folders with the network catalogue's, and packages of factory catalogues left pending.
/// Called after the translations are installed.
void fillSessionConfig(const QString& dataDir, const QString& userDir, desktop::SessionConfig& config);

/// The layout result cache file of a user folder, UTF-8.
std::string layoutCachePath(const QString& userDir);
/// The key the layout result caches are kept under: "layout+" and the build's id, so that another
/// build of the program starts with empty caches.
std::string layoutCacheKey();

}  // namespace qor::app
