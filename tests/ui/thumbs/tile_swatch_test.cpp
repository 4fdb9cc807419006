/*
 * Checks what a tile's swatch shows: the picture of its face where one is wanted and can be read,
 * otherwise the article's colour. Two plain coloured pictures in the session's content folder make
 * the source of a swatch readable from its middle pixel.
 */
#include <filesystem>

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/sku.h"
#include "temp_folder.h"
#include "ui/thumbs/tile_swatch.h"

namespace qor::ui {
namespace {

TEST(TileSwatch, ColourOrFirstFacePicturePerFace)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    std::filesystem::create_directories(folder.file("data/materials"));
    for (const auto& [name, colour] : {std::pair{"red.png", Qt::red}, std::pair{"blue.png", Qt::blue}}) {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(folder.file(std::string("data/materials/") + name))));
    }
    model::Sku sku;
    sku.id = "t";
    sku.color = "#00FF00";
    const QPixmap plain = tileSwatch(&session, sku, 22, 2, true);
    // 22 logical pixels at ratio 2 give 44 device pixels, with the middle at (22, 22).
    EXPECT_EQ(plain.size(), QSize(44, 44));
    EXPECT_EQ(plain.toImage().pixelColor(22, 22), QColor(Qt::green));
    EXPECT_EQ(plain.toImage().pixelColor(0, 0).alpha(), 0);  // rounded corner
    // Copies of one article with one face each, as the tile card shows them, get their own pictures.
    for (const auto& [file, colour] : {std::pair{"red.png", Qt::red}, std::pair{"blue.png", Qt::blue}}) {
        // Both copies keep the id "t", so a swatch kept by id alone would show red for the second
        // one too.
        model::Sku face = sku;
        face.faces.push_back({});
        face.faces.back().albedo.file = file;
        EXPECT_EQ(tileSwatch(&session, face, 22, 2, true).toImage().pixelColor(22, 22), QColor(colour)) << file;
        // With the last argument false the picture is passed over and the colour is drawn.
        EXPECT_EQ(tileSwatch(&session, face, 22, 2, false).toImage().pixelColor(22, 22), QColor(Qt::green)) << file;
    }
    model::Sku missing = sku;
    missing.faces.push_back({});
    missing.faces.back().albedo.file = "gone.png";
    // A face whose file does not exist falls back to the colour. At ratio 1 the middle is (11,
    // 11).
    EXPECT_EQ(tileSwatch(&session, missing, 22, 1, true).toImage().pixelColor(11, 11), QColor(Qt::green));
}

}  // namespace
}  // namespace qor::ui
