#include <cstdint>
#include <filesystem>
#include <fstream>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include "panel_fixture.h"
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

// A factory's logo, raster or SVG, is read through the capped reader: a huge file, a link to a file
// of no size, an empty file and bytes that are no picture give no logo, and the factory's row tells
// why in its tip, naming the file; a sound logo put there next is shown, and nothing is told.
using PanelTest = testing::PanelTest;

TEST_F(PanelTest, AFactoryLogoThatGivesNoPictureIsToldInItsRowsTipByTheFileAndWhy)
{
    namespace fs = std::filesystem;
    openProject();
    const char* soundSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='10'><rect width='40' height='10'/></svg>";
    for (const char* extension : {".svg", ".png"}) {
        const bool svg = std::string(extension) == ".svg";
        const std::string path = folder.file(std::string("логотип") + extension);
        const QString name = QString::fromStdString(path);
        const struct {
            const char* form;
            std::function<void()> spoil;
            QString said;
        } spoilt[] = {
            {"huge", [&] { std::ofstream(path).close(); fs::resize_file(path, std::uint64_t{1} << 40); },
             QStringLiteral("Файл «%1» больше допустимого (до 128 МБ)").arg(name)},
            {"no size", [&] { fs::create_symlink("/proc/self/pagemap", path); },
             QStringLiteral("Файл «%1» больше допустимого (до 128 МБ)").arg(name)},
            {"empty", [&] { std::ofstream(path).close(); }, QStringLiteral("Файл «%1» пуст").arg(name)},
            {"no picture", [&] { std::ofstream(path) << "не картинка"; },
             QStringLiteral("Файл «%1» не читается как картинка (").arg(name)},
        };
        for (const auto& c : spoilt) {
            SCOPED_TRACE(std::string(extension) + ", " + c.form);
            fs::remove(path);
            c.spoil();
            session.vendors = {{"beta", "Beta", path, "", false}};
            auto panel = makePanel();
            CatalogRow* row = rowOf(*panel, "Beta");
            EXPECT_TRUE(row->data(LogoRole).isNull());
            EXPECT_TRUE(row->toolTip().contains("\nЛоготип не показан: " + c.said)) << row->toolTip().toStdString();

            fs::remove(path);
            if (svg) {
                std::ofstream(path) << soundSvg;
            } else {
                QImage image(40, 10, QImage::Format_RGB32);
                image.fill(Qt::black);
                ASSERT_TRUE(image.save(name));
            }
            auto fresh = makePanel();
            row = rowOf(*fresh, "Beta");
            EXPECT_FALSE(row->data(LogoRole).value<QPixmap>().isNull());
            EXPECT_FALSE(row->toolTip().contains("Логотип")) << row->toolTip().toStdString();
        }
    }
}

}  // namespace
}  // namespace qor::ui
