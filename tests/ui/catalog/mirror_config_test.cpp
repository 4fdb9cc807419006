/*
 * Checks where the catalog address comes from, the defaults of the mirror configuration and when a
 * mirrored folder counts. Settings persist beyond the process and the variable lasts as long as it
 * does, so the fixture clears both around each test.
 */
#include "ui/catalog/mirror_config.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace qor::ui {
namespace {

// Each case starts without the setting and the environment variable and leaves none behind.
class CatalogSourceSetting : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        settings().remove("catalog/source");
        qunsetenv("QOR_CATALOG_URL");
    }
    static QSettings settings() { return QSettings("QORVANE3D", "QORVANE 3D"); }
};

TEST_F(CatalogSourceSetting, SettingWinsOverEnvironmentOverDefault)
{
    EXPECT_EQ(catalogSourceUrl(), kDefaultCatalogSource);
    EXPECT_TRUE(catalogSourceUrl().endsWith("/catalog/"));
    EXPECT_TRUE(QUrl(kDefaultCatalogSource).host().endsWith(".invalid"));
    qputenv("QOR_CATALOG_URL", " file:///srv/catalog/ ");
    EXPECT_EQ(catalogSourceUrl(), "file:///srv/catalog/");
    // A setting that is present but blank still wins and yields an empty address, instead of
    // falling back to the variable, which is still set.
    settings().setValue("catalog/source", "  ");
    EXPECT_EQ(catalogSourceUrl(), "");
    settings().setValue("catalog/source", " http://127.0.0.1:9/c/ ");
    EXPECT_EQ(catalogSourceUrl(), "http://127.0.0.1:9/c/");
}

TEST_F(CatalogSourceSetting, DefaultsOfTheConfig)
{
    const MirrorConfig config;
    EXPECT_EQ(config.userAgent, "QORVANE3D");
    EXPECT_EQ(config.driveEndpoint.path(), "/download");
    EXPECT_TRUE(config.driveEndpoint.host().endsWith(".invalid"));
    EXPECT_EQ(config.firstSyncDelayMs, 15000);
    // Six hours between refreshes, against 30 minutes for retries and 3 minutes for announcements.
    EXPECT_EQ(config.refreshIntervalMs, 21600000);
    EXPECT_EQ(config.retryIntervalMs, 1800000);
    EXPECT_EQ(config.announceIntervalMs, 180000);
    EXPECT_TRUE(config.storeConfig.trustedKeys.empty());
}

TEST_F(CatalogSourceSetting, MirrorFolderCountsOnlyWithIndexAndSource)
{
    TempFolder user;
    const QString userDir = QString::fromStdString(user.path());
    // The path is given although nothing has been written there yet, while netCatalogFolder stays
    // empty until index.json exists.
    EXPECT_EQ(netCatalogDir(userDir), QDir(userDir).filePath("catalog-net"));
    EXPECT_EQ(netCatalogFolder(userDir), "");
    user.write("catalog-net/wanted.json", "{}");
    EXPECT_EQ(netCatalogFolder(userDir), "");
    user.write("catalog-net/index.json", "{}");
    EXPECT_EQ(netCatalogFolder(userDir), netCatalogDir(userDir));
    // The files are still in place; the blank source alone makes the folder not count.
    settings().setValue("catalog/source", "");
    EXPECT_EQ(netCatalogFolder(userDir), "");
}

}  // namespace
}  // namespace qor::ui
