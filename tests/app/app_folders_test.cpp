/*
 * Checks how the program picks its user folder, its data folder and its catalogue folders from
 * options, environment variables and settings. The fixtures are other names for AppTest, so each
 * of these tests starts with empty settings. ScopedVariable pins the variables a test depends on,
 * which keeps the machine's own environment out of the results.
 */
#include "app/app_folders.h"

#include <QSettings>
#include <QStringList>

#include "app_fixture.h"
#include "platform/build_info.h"
#include "temp_folder.h"

namespace qor::app {
namespace {

using UserFolder = AppTest;

// The variable is set to show that the option wins over it. The relative path, the dots and the
// trailing slash must all come back as given, without cleaning.
TEST_F(UserFolder, OptionIsUsedUnchanged)
{
    const ScopedVariable local("LOCALAPPDATA", "/local");
    for (const char* option : {"relative/папка", "/no/such/../folder/", "."})
        EXPECT_EQ(userDataDir(option), option);
}

// The first variable that is not empty wins, in the order LOCALAPPDATA, APPDATA, XDG_DATA_HOME,
// HOME. HOME gets .local/share added, and the result is cleaned: /data/a/../Local becomes
// /data/Local.
TEST_F(UserFolder, EnvironmentVariablesInOrderThenLastResort)
{
    // A nullptr unsets the variable and "" sets it empty; both must fall through to the next one.
    const struct {
        const char* local;
        const char* roaming;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/local", "/roaming", "/xdg", "/home/u", "/local/QORVANE3D/desktop"},
        {"", "/roaming", "/xdg", "/home/u", "/roaming/QORVANE3D/desktop"},
        {nullptr, nullptr, "/xdg/", "/home/u", "/xdg/QORVANE3D/desktop"},
        {"", "", "", "/home/u", "/home/u/.local/share/QORVANE3D/desktop"},
        {"", "", nullptr, "", "/QORVANE3D/desktop"},
        {nullptr, nullptr, nullptr, nullptr, "/QORVANE3D/desktop"},
        {"/data/a/../Local", nullptr, nullptr, nullptr, "/data/Local/QORVANE3D/desktop"},
    };
    // All four variables are set in every row and restored at the end of each turn, so no row sees
    // the values of another.
    for (const auto& c : cases) {
        const ScopedVariable local("LOCALAPPDATA", c.local);
        const ScopedVariable roaming("APPDATA", c.roaming);
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(userDataDir(""), c.expected);
    }
}

using DataFolder = AppTest;

TEST_F(DataFolder, LooksLikeOneWithCatalogOrPatternsFolder)
{
    TempFolder root;
    root.write("both/catalog/demo.json", "{}");
    root.write("both/patterns/a.json", "{}");
    root.write("patterns-only/patterns/a.json", "{}");
    // A plain file named catalog must not count as the folder.
    root.write("catalog-file/catalog", "not a folder");
    root.write("other/i18n/en.json", "{}");
    const QString base = QString::fromStdString(root.path());
    EXPECT_TRUE(looksLikeDataDir(base + "/both"));
    EXPECT_TRUE(looksLikeDataDir(base + "/patterns-only"));
    EXPECT_FALSE(looksLikeDataDir(base + "/catalog-file"));
    EXPECT_FALSE(looksLikeDataDir(base + "/other"));
    EXPECT_FALSE(looksLikeDataDir(base + "/missing"));
}

// Neither the option nor the variable is cleaned, unlike the folders found beside the program. The
// second call has no option, so the variable wins over the search from /nowhere.
TEST_F(DataFolder, OptionThenEnvironmentAsGiven)
{
    const ScopedVariable variable("QOR_DATA_DIR", "env/../data");
    EXPECT_EQ(findDataDir("opt/../данные"), "opt/../данные");
    EXPECT_EQ(findDataDirFrom("", "/nowhere"), "env/../data");
}

TEST_F(DataFolder, FirstQualifyingFolderBesideTheProgramCleaned)
{
    // An empty variable counts as not given; otherwise the search beside the program would not be
    // reached.
    const ScopedVariable variable("QOR_DATA_DIR", "");
    // The first row puts bin/data before data, and the third puts Resources/data before share. A
    // folder holding only i18n is passed over, and in the fifth row bin/data/catalog is a file, so
    // the build's folder is left.
    const struct {
        std::vector<const char*> files;
        const char* expected;  // under the root; nullptr for the build's own data folder
    } cases[] = {
        {{"bin/data/patterns/p.json", "data/catalog/c.json"}, "bin/data"},
        {{"bin/data/i18n/en.json", "data/catalog/c.json"}, "data"},
        {{"data/i18n/en.json", "Resources/data/catalog/c.json", "share/qorvane3d/data/catalog/c.json"}, "Resources/data"},
        {{"share/qorvane3d/data/patterns/p.json"}, "share/qorvane3d/data"},
        {{"data/i18n/en.json", "bin/data/catalog"}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        // A new root for each row keeps the files of one row from qualifying a folder in the next.
        TempFolder root;
        root.write("bin/qorvane3d", "");
        for (const char* file : c.files) root.write(file, "{}");
        const QString base = QString::fromStdString(root.path());
        const QString expected = c.expected ? base + "/" + c.expected : QString::fromUtf8(qor::platform::buildDataDir());
        // The search starts in bin, yet the expected paths hold no "..", so a folder found one
        // level up must come back cleaned.
        EXPECT_EQ(findDataDirFrom("", base + "/bin"), expected) << (c.expected ? c.expected : "build");
    }
}

using CatalogFolders = AppTest;

// The list already holds /earlier to show that folders are appended, not replaced. The empty
// setting entry is dropped, while the variable set to "" still adds an empty entry between the
// settings and the network folder. Only the network folder is writable.
TEST_F(CatalogFolders, SettingEntriesThenVariableThenNetworkFolder)
{
    QSettings().setValue("catalog/dirs", QStringList{"/salon/каталог", "", "/mnt/factory"});
    const ScopedVariable variable("QOR_CATALOG_DIR", "");
    std::vector<std::string> dirs{"/earlier"};
    std::vector<std::string> writable;
    appendCatalogFolders("/home/u/catalog-net", dirs, writable);
    EXPECT_EQ(dirs, (std::vector<std::string>{"/earlier", "/salon/каталог", "/mnt/factory", "", "/home/u/catalog-net"}));
    EXPECT_EQ(writable, (std::vector<std::string>{"/home/u/catalog-net"}));
}

TEST_F(CatalogFolders, NothingConfigured)
{
    const ScopedVariable variable("QOR_CATALOG_DIR", nullptr);
    std::vector<std::string> dirs;
    std::vector<std::string> writable;
    appendCatalogFolders("", dirs, writable);
    EXPECT_TRUE(dirs.empty());
    EXPECT_TRUE(writable.empty());

    // Both lists are still empty here, so the next call's result stands alone. This object goes
    // before the one above, which then restores the value from before the test.
    const ScopedVariable set("QOR_CATALOG_DIR", "/opt/catalog/../каталог");
    appendCatalogFolders("", dirs, writable);
    EXPECT_EQ(dirs, (std::vector<std::string>{"/opt/catalog/../каталог"}));
    EXPECT_TRUE(writable.empty());
}

}  // namespace
}  // namespace qor::app
