/*
 * Start-up helpers that declare the command line, turn the chosen folders into a session
 * configuration, and name the layout cache's file and key. The folders come in already resolved,
 * so the parser has to run first.
 */
#include "app/entry_steps.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "app/app_folders.h"
#include "desktop/session/session.h"
#include "platform/build_info.h"
#include "ui/catalog/mirror_config.h"
#include "ui/tr_qt.h"

namespace qor::app {

void setUpCommandLine(QCommandLineParser& parser)
{
    using ui::trq;
    parser.setApplicationDescription(trq("QORVANE 3D — раскладка плитки, санузлы и кухни"));
    parser.addHelpOption();
    parser.addVersionOption();
    // Neither folder option has a default, so leaving one out yields an empty string, which the
    // folder lookups take as not given.
    parser.addOption(QCommandLineOption(QStringLiteral("data"), trq("Папка данных программы."), trq("папка")));
    parser.addOption(QCommandLineOption(QStringLiteral("user"), trq("Папка пользователя."), trq("папка")));
    parser.addPositionalArgument(trq("проект"), trq("Файл проекта .qor"));
}

// The match is exact and case-sensitive; an empty or unknown setting gives 0.
int themeModeOf(const QString& setting)
{
    if (setting == QLatin1String("dark")) return 2;
    if (setting == QLatin1String("light")) return 1;
    return 0;
}

void fillSessionConfig(const QString& dataDir, const QString& userDir, desktop::SessionConfig& config)
{
    config.dataDir = dataDir.toStdString();
    config.userDir = userDir.toStdString();
    appendCatalogFolders(ui::netCatalogFolder(userDir), config.catalogDirs, config.writableCatalogDirs);
    config.deferFactoryPackages = true;
}

std::string layoutCachePath(const QString& userDir) { return (userDir + "/layout-cache.bin").toStdString(); }

// The build id is part of the key, so builds with different ids get different keys.
std::string layoutCacheKey() { return std::string("layout+") + platform::buildId(); }

}  // namespace qor::app
