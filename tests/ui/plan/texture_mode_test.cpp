// Texture mode lays the tile pictures found in the session's content folders: the first paint shows
// the article colour while the picture loads, the paint after the loader's signal shows the picture.
#include <algorithm>
#include <filesystem>

#include <QColor>
#include <QImage>

#include "ui/event_wait.h"
#include "plan_fixture.h"
#include "ui/thumbs/tile_images.h"

namespace qor::ui::testing {
namespace {

int count(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

class TextureModeTest : public PlanFixture {
protected:
    void TearDown() override { TileImages::instance().setFolders({}); }
};

TEST_F(TextureModeTest, TheFloorShowsThePictureFromAContentFolder)
{
    // A picture of one colour in the session's first content folder, named by the floor article.
    const std::vector<std::string> roots = session.contentRoots();
    auto root = std::find_if(roots.begin(), roots.end(), [](const std::string& r) { return !r.empty(); });
    ASSERT_NE(root, roots.end());
    const std::filesystem::path folder = std::filesystem::path(*root) / "textures";
    std::filesystem::create_directories(folder);
    const QColor picture(0x30, 0x60, 0xC0);
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(picture);
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "floor.png").string())));
    openBathroom();
    model::Sku& floor = session.catalog.skus.at(fixtures::bathroom::kFloorTile);
    floor.faces.resize(1);
    floor.faces[0].albedo.file = "textures/floor.png";
    ++session.catalogVersion;
    ws.reset();
    TileImages::instance().setFolders(session.contentRoots());
    host.show();
    view->setTileView(0);
    view->fitView();

    EXPECT_EQ(count(render(), picture), 0);
    ASSERT_TRUE(waitUntil([&] { return count(render(), picture) > 20000; }, 5000));
    // The colour mode keeps the article colour.
    view->setTileView(1);
    EXPECT_EQ(count(render(), picture), 0);
}

TEST_F(TextureModeTest, AMissingPictureLeavesTheArticleColour)
{
    openBathroom();
    model::Sku& floor = session.catalog.skus.at(fixtures::bathroom::kFloorTile);
    floor.faces.resize(1);
    floor.faces[0].albedo.file = "textures/missing.png";
    ++session.catalogVersion;
    ws.reset();
    TileImages::instance().setFolders(session.contentRoots());
    host.show();
    view->setTileView(0);
    view->fitView();
    render();
    spin(100);
    EXPECT_GT(count(render(), QColor(0xC8, 0xB8, 0x9A)), 20000);
}

}  // namespace
}  // namespace qor::ui::testing
