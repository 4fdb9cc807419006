/*
 * Checks the scaled reading of pictures: orientation, the limit on the longer side, and the null
 * result for what cannot be read. The test files are written to a temporary folder, with the same
 * pixels under different orientations, so a turn seen after reading was made by the reader.
 */
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "ui/thumbs/image_read.h"

namespace qor::ui {
namespace {

/// An 80 × 40 red JPEG with a blue band on its left quarter, stored with the EXIF orientation given.
QString writeOriented(const TempFolder& folder, const std::string& name, QImageIOHandler::Transformations turn)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The painter is a temporary that ends with this statement, so the painting is finished before
    // the image is written.
    QPainter(&image).fillRect(0, 0, 20, 40, Qt::blue);
    const QString path = QString::fromStdString(folder.file(name));
    QImageWriter writer(path, "jpeg");
    writer.setTransformation(turn);
    EXPECT_TRUE(writer.write(image));
    return path;
}

TEST(ReadImageScaled, AppliesTheOrientationAndScalesTheLongerSide)
{
    TempFolder folder;
    const QString plain = writeOriented(folder, "plain.jpg", QImageIOHandler::TransformationNone);
    const QString turned = writeOriented(folder, "turned.jpg", QImageIOHandler::TransformationRotate90);
    struct Case { QString path; int maxSide; QSize size; };
    // A limit of 0 means full size, and 200 does not enlarge an 80 pixel side. The turn counts
    // before the limit: 80 × 40 becomes 40 × 80, and a longer side of 20 then gives 10 × 20.
    for (const Case& c : {Case{plain, 0, {80, 40}}, Case{plain, 40, {40, 20}}, Case{plain, 200, {80, 40}},
                          Case{turned, 0, {40, 80}}, Case{turned, 20, {10, 20}}})
        EXPECT_EQ(readImageScaled(c.path, c.maxSide).size(), c.size) << c.path.toStdString() << " " << c.maxSide;
    // Turned a quarter clockwise, the blue band lies along the top.
    const QImage upright = readImageScaled(turned, 0);
    // JPEG changes colours slightly, hence thresholds instead of equality. The band covers the top
    // 20 of 80 rows.
    EXPECT_GT(upright.pixelColor(20, 5).blue(), 200);
    EXPECT_GT(upright.pixelColor(20, 70).red(), 200);
}

TEST(ReadImageScaled, NullForEmptyMissingAndUndecodable)
{
    TempFolder folder;
    folder.write("junk.png", "not a picture");
    for (const std::string& path : {std::string(), folder.file("missing.png"), folder.file("junk.png")})
        EXPECT_TRUE(readImageScaled(QString::fromStdString(path), 0).isNull()) << path;
}

}  // namespace
}  // namespace qor::ui
