/*
 * Exercises the background thumbnail cache of assets and the placeholder box that is drawn at
 * once. The fixture lays a model into a temporary content folder, opens a session and a cache over
 * it and logs the ids the ready signal carries. A test asks for a pixmap, gets a null one while
 * nothing is kept, runs the event loop and asks again after the id has arrived. The placeholder
 * tests use no session or event loop; their drawings depend on the theme, which they apply first.
 */
#include <filesystem>

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "test_data.h"
#include "ui/event_wait.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"

namespace qor::ui {
namespace {

/// A session whose content folder holds the box model, and a cache over it that logs `ready`.
class AssetThumbsTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the session takes its configuration from
    // the folder and the cache is built on the session, so each has to stand after the one it
    // uses.
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    AssetThumbs thumbs{session, nullptr};
    std::vector<QString> ready;

    AssetThumbsTest()
    {
        std::filesystem::create_directories(folder.file("data/materials"));
        // The copy takes the name that a test later gives as the asset's model.
        std::filesystem::copy_file(testDataFolder() + "/scene/box.glb", folder.file("data/materials/box.glb"));
        // Ids are appended as they come, repeats included, so a test can tell one signal from two.
        QObject::connect(&thumbs, &AssetThumbs::ready, [this](const QString& id) { ready.push_back(id); });
    }
    // Enters the asset in the session's catalog, replacing one with the same id, and returns a
    // copy for the request. An empty model gives an asset with nothing to render.
    model::Asset asset(const std::string& id, const std::string& model)
    {
        model::Asset a;
        a.id = id;
        a.kind = "toilet";
        a.size = {400, 600, 500};
        a.model = model;
        session.catalog.assets[id] = a;
        return a;
    }
};

TEST_F(AssetThumbsTest, RendersInTheBackgroundAndAnnouncesIt)
{
    const model::Asset box = asset("box", "box.glb");
    EXPECT_TRUE(thumbs.pixmap(box, 80, 2).isNull());
    // Asked again while the first request still waits: the picture must be announced once, which
    // the single id in the log below shows.
    EXPECT_TRUE(thumbs.pixmap(box, 80, 2).isNull());
    ASSERT_TRUE(testing::waitUntil([&] { return !ready.empty(); }));
    EXPECT_EQ(ready, std::vector<QString>{"box"});
    const QPixmap picture = thumbs.pixmap(box, 80, 2);
    ASSERT_FALSE(picture.isNull());
    // 80 logical pixels at ratio 2 make 80 × 2 = 160 device pixels a side.
    EXPECT_EQ(picture.size(), QSize(160, 160));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    const QImage image = picture.toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);      // transparent ground
    EXPECT_EQ(image.pixelColor(80, 80).alpha(), 255);  // the object in the middle
    image.save(QDir::temp().filePath("c1-asset-thumb.png"));
}

TEST_F(AssetThumbsTest, NothingToDrawGivesNoReady)
{
    const model::Asset none = asset("none", "");
    EXPECT_TRUE(thumbs.pixmap(none, 80, 1).isNull());
    // No signal is expected, so there is nothing to wait for; the loop just runs for a fixed time
    // in which a wrong one could arrive.
    testing::spin(700);
    EXPECT_TRUE(ready.empty());
    // Asking again after the first attempt has had its time must stay just as silent.
    EXPECT_TRUE(thumbs.pixmap(none, 80, 1).isNull());
    testing::spin(700);
    EXPECT_TRUE(ready.empty());
}

TEST_F(AssetThumbsTest, PauseHoldsTheBatchAndClearQueueForgetsIt)
{
    const model::Asset box = asset("box", "box.glb");
    // The pause is set on the class and not on this cache, so it has to be lifted again, with the
    // same first argument, before other tests run.
    AssetThumbs::setPaused(6, true);
    thumbs.pixmap(box, 40, 1);
    testing::spin(600);
    EXPECT_TRUE(ready.empty());
    // The request made during the pause is served without being repeated.
    AssetThumbs::setPaused(6, false);
    ASSERT_TRUE(testing::waitUntil([&] { return !ready.empty(); }));
    ready.clear();
    // Another size than before, since the picture kept for 40 could answer a repeat without
    // queueing anything.
    thumbs.pixmap(box, 50, 1);
    // The queue is cleared before the event loop runs again, so the request is still waiting in
    // it.
    thumbs.clearQueue();
    testing::spin(700);
    EXPECT_TRUE(ready.empty());
}

TEST(AssetPlaceholder, BoxKeepsTheAssetsAspect)
{
    Theme::instance().apply(1);
    model::Asset wide;
    wide.size = {1600, 500, 800};
    // Width 1600 to height 800 is 2 : 1, so a box at most 100 pixels wide is at most 50 tall.
    // Centred, it lies within rows 25 to 75: row 20 is above it, while column 20 of the middle row
    // is inside.
    const QImage image = assetPlaceholderPixmap(wide, 100, 1).toImage();
    EXPECT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 50), Theme::instance().palette().objectFill);
    EXPECT_EQ(image.pixelColor(50, 20).alpha(), 0);  // above a box twice as wide as tall
    EXPECT_NE(image.pixelColor(20, 50).alpha(), 0);
}

// The kept drawings follow all that they are drawn from: the width and height of the object (its
// depth does not show), the size and ratio, and the theme's colours; one drawing of each is made
// again after the other theme was shown.
TEST(AssetPlaceholder, KeptDrawingsFollowProportionsSizeRatioAndTheme)
{
    const auto asset = [](double w, double d, double h) {
        model::Asset a;
        a.size = {w, d, h};
        return a;
    };
    // The box's extent across and down, in pixels of a non-transparent centre row and column.
    const auto extent = [](const QImage& image) {
        // Each comparison adds 0 or 1, so the sums are counts of pixels that are not transparent.
        int across = 0, down = 0;
        for (int x = 0; x < image.width(); ++x) across += image.pixelColor(x, image.height() / 2).alpha() != 0;
        for (int y = 0; y < image.height(); ++y) down += image.pixelColor(image.width() / 2, y).alpha() != 0;
        return std::pair(across, down);
    };
    // Coming back to mode 1 shows that a drawing kept from mode 2 is not handed out in its place.
    // Ending there also leaves the theme as the test program set it, which its listener checks
    // after each test.
    for (const int mode : {1, 2, 1}) {
        Theme::instance().apply(mode);
        const QColor fill = Theme::instance().palette().objectFill;
        const struct {
            model::Asset asset;
            int size;
            double ratio;
            QSize pixels;
            bool wider;  ///< wider than tall
        } cases[] = {
            {asset(600, 400, 800), 100, 1, {100, 100}, false},
            {asset(600, 100, 800), 100, 1, {100, 100}, false},  // another depth: the same picture
            {asset(600, 400, 300), 100, 1, {100, 100}, true},
            {asset(1600, 400, 800), 100, 1, {100, 100}, true},
            {asset(600, 400, 800), 60, 1, {60, 60}, false},
            {asset(600, 400, 800), 100, 2, {200, 200}, false},
        };
        for (const auto& c : cases) {
            const QImage image = assetPlaceholderPixmap(c.asset, c.size, c.ratio).toImage();
            EXPECT_EQ(image.size(), c.pixels) << c.size << " " << c.ratio;
            EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), fill) << mode;
            const auto [across, down] = extent(image);
            EXPECT_EQ(across > down, c.wider) << c.asset.size[0] << "×" << c.asset.size[2] << ": " << across << ", " << down;
        }
    }
    EXPECT_EQ(assetPlaceholderPixmap(asset(600, 400, 800), 100, 1).toImage(),
              assetPlaceholderPixmap(asset(600, 100, 800), 100, 1).toImage());
}

}  // namespace
}  // namespace qor::ui
