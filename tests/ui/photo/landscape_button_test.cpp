/*
 * Renders landscape buttons off screen and judges them by the colours of their pixels. One test
 * compares a button without a picture, one with an unreadable path and one with a real picture;
 * the other measures the outline in device pixels. Both go through the same painting helper, which
 * needs no visible window, and colours are matched within a tolerance.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QThreadPool>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/photo/light_panel.h"

namespace qor::ui {
namespace {

/// The button painted at the pixel ratio.
QImage paint(QAbstractButton* button, double ratio)
{
    // The image is sized in device pixels, so 52 x 36 at ratio 1.5 gives 78 x 54; setting the
    // ratio makes render() scale its drawing to fill it.
    QImage image((QSizeF(button->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    button->render(&image);
    return image;
}

// Alpha is ignored, so a fully transparent pixel compares as black.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

/// The run of pixels of the colour along the middle row, starting at the left edge's first one.
int outlinePixels(const QImage& image, QColor color)
{
    const int y = image.height() / 2;
    int x = 0;
    while (x < image.width() && !near(image.pixelColor(x, y), color, 40)) ++x;
    // Counting stops at the first other colour, which keeps the right edge out of the result; a
    // colour missing from the row gives 0.
    int run = 0;
    while (x + run < image.width() && near(image.pixelColor(x + run, y), color, 40)) ++run;
    return run;
}

TEST(LandscapeButton, SkyWithoutPictureAndPictureCutToCover)
{
    Theme::instance().apply(1);
    std::unique_ptr<QAbstractButton> sky(makeLandscapeButton({}, nullptr));
    EXPECT_EQ(sky->size(), QSize(52, 36));
    std::unique_ptr<QAbstractButton> unreadable(makeLandscapeButton("/nonexistent/picture.png", nullptr));
    // The order matters: the pool's work must end before processEvents() can deliver what it
    // queued for this thread.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(unreadable->toolTip().contains("/nonexistent/picture.png")) << unreadable->toolTip().toStdString();
    for (QAbstractButton* button : {sky.get(), unreadable.get()}) {
        const QImage image = paint(button, 1.0);
        EXPECT_TRUE(near(image.pixelColor(26, 4), QColor(86, 140, 205), 24)) << "deep blue at the top";
        EXPECT_TRUE(near(image.pixelColor(26, 31), QColor(214, 210, 200), 24)) << "pale horizon at the bottom";
    }

    // A 2:1 picture with red edges left and right loses them: it is cut, never squeezed.
    TempFolder folder;
    // Covering 52 x 36 scales 128 x 64 by 36/64 to 72 x 36, so 10 pixels go on each side, while
    // the red strips are under 4 wide.
    QImage wide(128, 64, QImage::Format_RGB32);
    wide.fill(QColor(20, 160, 60));
    for (int y = 0; y < 64; ++y)
        for (int x : {0, 1, 2, 3, 4, 5, 124, 125, 126, 127}) wide.setPixelColor(x, y, Qt::red);
    const QString path = QString::fromStdString(folder.file("wide.png"));
    ASSERT_TRUE(wide.save(path));
    std::unique_ptr<QAbstractButton> picture(makeLandscapeButton(path, nullptr));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    const QImage image = paint(picture.get(), 1.0);
    for (int x = 4; x < 48; ++x) EXPECT_FALSE(near(image.pixelColor(x, 18), Qt::red, 60)) << x;
    EXPECT_TRUE(near(image.pixelColor(26, 18), QColor(20, 160, 60)));
}

// At a pixel ratio of 1.5 the chosen outline is 3 device pixels wide, the plain one 1 pixel.
TEST(LandscapeButton, OutlineSnapsToDevicePixels)
{
    Theme::instance().apply(1);
    std::unique_ptr<QAbstractButton> button(makeLandscapeButton({}, nullptr));
    button->setChecked(true);
    EXPECT_EQ(outlinePixels(paint(button.get(), 1.5), Theme::instance().palette().brand), 3);
    button->setChecked(false);
    EXPECT_EQ(outlinePixels(paint(button.get(), 1.5), Theme::instance().palette().border), 1);
}

}  // namespace
}  // namespace qor::ui
