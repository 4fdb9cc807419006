/*
 * Checks the steps the program takes before its window opens: reading the command line, choosing
 * the theme mode, filling the session's configuration and naming the layout cache with its key.
 * The tests that touch settings use AppTest, so stored values do not pass from one to the next.
 */
#include "app/entry_steps.h"

#include <QCommandLineParser>
#include <QSettings>

#include "app_fixture.h"
#include "desktop/session/session.h"
#include "platform/build_info.h"
#include "temp_folder.h"
#include "ui/catalog/mirror_config.h"

namespace qor::app {
namespace {

using CommandLine = AppTest;

TEST_F(CommandLine, HelpNamesTheDescriptionBothFoldersAndTheProject)
{
    QCommandLineParser parser;
    setUpCommandLine(parser);
    const QString help = parser.helpText();
    // Each part is looked up by itself, so the order of the options in the help may change freely.
    for (const char* part : {"QORVANE 3D — раскладка плитки, санузлы и кухни", "--data <папка>",
                             "Папка данных программы.", "--user <папка>", "Папка пользователя.", "проект",
                             "Файл проекта .qor", "--help", "--version"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part << "\n" << help.toStdString();
}

TEST_F(CommandLine, ReadsBothFoldersAndEveryProjectInOrder)
{
    QCommandLineParser parser;
    setUpCommandLine(parser);
    // Both ways of giving a value are covered, with a space and with an equals sign. parse only
    // reports a failure, where process would end the test program.
    ASSERT_TRUE(parser.parse({"qorvane3d", "--user", "/u", "--data=/d", "первый.qor", "второй.qor"}));
    EXPECT_EQ(parser.value("user"), "/u");
    EXPECT_EQ(parser.value("data"), "/d");
    EXPECT_EQ(parser.positionalArguments(), QStringList({"первый.qor", "второй.qor"}));

    // A second parser shows the values of options not given, which are empty. An unknown option
    // makes parse return false.
    QCommandLineParser bare;
    setUpCommandLine(bare);
    ASSERT_TRUE(bare.parse({"qorvane3d"}));
    EXPECT_EQ(bare.value("user"), "");
    EXPECT_EQ(bare.value("data"), "");
    EXPECT_FALSE(bare.parse({"qorvane3d", "--folder", "/x"}));
}

// Case and spaces count: "Dark" and " dark" give 0, the same mode as "system" and an empty
// setting.
TEST(ThemeSetting, OnlyTheExactNamesChooseAMode)
{
    const struct {
        const char* setting;
        int mode;
    } cases[] = {{"dark", 2}, {"light", 1}, {"system", 0}, {"Dark", 0}, {"LIGHT", 0}, {" dark", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(themeModeOf(c.setting), c.mode) << c.setting;
}

using SessionSettings = AppTest;

TEST_F(SessionSettings, FoldersCatalogueFoldersAndPendingFactoryPackages)
{
    TempFolder root;
    const QString userDir = QString::fromStdString(root.file("пользователь"));
    // Unset, because a value from the machine would add its own entry to the catalogue folders
    // compared below.
    const ScopedVariable catalogDir("QOR_CATALOG_DIR", nullptr);
    QSettings().setValue("catalog/dirs", QStringList{"/catalog/a", "", "/catalog/b"});

    desktop::SessionConfig config;
    fillSessionConfig("/data", userDir, config);
    EXPECT_EQ(config.dataDir, "/data");
    EXPECT_EQ(config.userDir, userDir.toStdString());
    EXPECT_EQ(config.catalogDirs, (std::vector<std::string>{"/catalog/a", "/catalog/b"}));
    EXPECT_TRUE(config.writableCatalogDirs.empty());
    EXPECT_TRUE(config.deferFactoryPackages);
    EXPECT_TRUE(config.installDemoPackage);
    EXPECT_TRUE(config.recoveryEnabled);

    // Once the mirror has written its index, its folder is read and may be written.
    root.write("пользователь/catalog-net/index.json", "{}");
    // A fresh configuration, so that folders from the first fill cannot be taken for results of
    // the second.
    desktop::SessionConfig mirrored;
    fillSessionConfig("/data", userDir, mirrored);
    const std::string net = ui::netCatalogDir(userDir).toStdString();
    EXPECT_EQ(mirrored.catalogDirs, (std::vector<std::string>{"/catalog/a", "/catalog/b", net}));
    EXPECT_EQ(mirrored.writableCatalogDirs, std::vector<std::string>{net});
}

TEST(LayoutCacheFile, LivesInTheUserFolderUnderTheBuildsKey)
{
    EXPECT_EQ(layoutCachePath("/home/u/папка"), "/home/u/папка/layout-cache.bin");
    const std::string key = layoutCacheKey();
    EXPECT_EQ(key, std::string("layout+") + platform::buildId());
    // The 19 characters are the 7 of "layout+" and 12 of the build id. The search below starts at
    // 7 because the prefix holds letters that are not hexadecimal digits.
    ASSERT_EQ(key.size(), 19u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef", 7), std::string::npos) << key;
}

}  // namespace
}  // namespace qor::app
