#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include "ui/catalog/catalog_panel.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

QImage uniform(const QColor& colour)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(LogoContrast, UniformLogosAgainstBothBackgrounds)
{
    const QColor light(0xFF, 0xFF, 0xFF), dark(0x1B, 0x1A, 0x18);
    struct Case {
        QColor logo;
        QColor background;
        double ratio;
        bool expected;
    };
    // Black on white 21:1, black on the dark shell about 1.21:1, grey on the dark shell about 4.40:1;
    // an opaque white logo has no dark ink and is weighed by its alpha: it reads on the dark shell.
    const Case cases[] = {{Qt::black, light, 21.0, true},  {Qt::black, light, 21.01, false},
                          {Qt::black, dark, 1.2, true},    {Qt::black, dark, 1.22, false},
                          {QColor(0x80, 0x80, 0x80), dark, 4.39, true}, {QColor(0x80, 0x80, 0x80), dark, 4.41, false},
                          {Qt::white, dark, 2, true},      {Qt::white, light, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(hasLogoContrast(uniform(c.logo), c.background, c.ratio), c.expected)
            << c.logo.name().toStdString() << " on " << c.background.name().toStdString() << " at " << c.ratio;
    EXPECT_FALSE(hasLogoContrast(QImage(), light, 1));
    EXPECT_FALSE(hasLogoContrast(uniform(Qt::transparent), light, 1));
}

TEST(LogoContrast, ReadableAndMonochromeLogos)
{
    Theme::instance().apply(2);
    QPixmap black = QPixmap::fromImage(uniform(Qt::black));
    black.setDevicePixelRatio(2);
    // A black logo on the dark theme is recoloured in the text colour, keeping its ratio.
    const QPixmap mono = readableLogo(black);
    EXPECT_EQ(mono.devicePixelRatio(), 2);
    EXPECT_EQ(mono.toImage().pixelColor(5, 5).rgb(), Theme::instance().palette().text.rgb());
    // A white logo stays as it is on the dark theme; without ink its one-colour form is null, so
    // the factory row shows its title instead of an invisible picture.
    const QPixmap white = QPixmap::fromImage(uniform(Qt::white));
    EXPECT_EQ(readableLogo(white).toImage(), white.toImage());
    EXPECT_TRUE(monochromeLogo(white).isNull());
    Theme::instance().apply(1);
    EXPECT_TRUE(monochromeLogo(white).isNull());
    EXPECT_TRUE(readableLogo(white).isNull());
    EXPECT_TRUE(readableLogo(QPixmap()).isNull());
}

}  // namespace
}  // namespace qor::ui
