#include "ui/kit/icons.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

QImage imageOf(const QIcon& icon, QIcon::Mode mode, QIcon::State state)
{
    return icon.pixmap(QSize(16, 16), 1.0, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage rendered(const QString& name, const QColor& color)
{
    return renderIcon(name, 16, color, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colour of the most opaque pixel, or transparent when the image is empty.
QRgb strongest(const QImage& image)
{
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
    return best;
}

using Icons = LightThemeTest;

TEST_F(Icons, KeyNamesSizeColourWithAlphaAndRatio)
{
    EXPECT_EQ(iconKey("trash", 16, QColor(0x1c, 0x1b, 0x19), 1.25), "trash|16|#ff1c1b19|1.25");
    EXPECT_EQ(iconKey("x", 24, QColor(255, 0, 0, 128), 2), "x|24|#80ff0000|2");
}

TEST_F(Icons, SourceThinsTheSetStrokesAndMissingNamesAreEmpty)
{
    EXPECT_TRUE(iconSource("trash").contains(R"(stroke-width="1.6")"));
    EXPECT_FALSE(iconSource("trash").contains(R"(stroke-width="2")"));
    EXPECT_TRUE(iconSource("handle-knob").contains(R"(stroke-width="1.5")"));
    EXPECT_TRUE(iconSource("no-such-icon").isEmpty());
    EXPECT_TRUE(icon("no-such-icon").isNull());
    const QImage empty = rendered("no-such-icon", Qt::black);
    EXPECT_EQ(empty.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(strongest(empty)), 0);
}

TEST_F(Icons, EachRatioAndAlphaIsARenderingOfItsOwn)
{
    const QColor ink(40, 50, 60);
    const int before = cachedIconCount();
    const QPixmap one = renderIcon("ruler-2", 20, ink, 1.0);
    const QPixmap two = renderIcon("ruler-2", 20, ink, 2.0);
    EXPECT_EQ(one.size(), QSize(20, 20));
    EXPECT_EQ(two.size(), QSize(40, 40));
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    QColor half = ink;
    half.setAlpha(128);
    const QImage translucent = renderIcon("ruler-2", 20, half, 1.0).toImage();
    EXPECT_EQ(cachedIconCount(), before + 3);
    EXPECT_EQ(qAlpha(strongest(translucent)), 255);  // the alpha keys the cache, not the strokes
    EXPECT_EQ(renderIcon("ruler-2", 20, ink, 1.0).cacheKey(), one.cacheKey());
}

TEST_F(Icons, FixedColourDrawingsIgnoreTheColour)
{
    const QRgb white = strongest(rendered("check-white", QColor(200, 0, 0)));
    EXPECT_EQ(qRed(white), 255);
    EXPECT_EQ(qGreen(white), 255);
    EXPECT_EQ(qBlue(white), 255);
}

TEST_F(Icons, EngineColoursByModeAndStateAndCentresTheSquare)
{
    const Theme::Palette& p = Theme::instance().palette();
    const QIcon trash = icon("trash");
    EXPECT_EQ(imageOf(trash, QIcon::Normal, QIcon::Off), rendered("trash", p.muted));
    EXPECT_EQ(imageOf(trash, QIcon::Active, QIcon::Off), rendered("trash", p.text));
    EXPECT_EQ(imageOf(trash, QIcon::Normal, QIcon::On), rendered("trash", p.onSecondary));
    EXPECT_EQ(imageOf(trash, QIcon::Selected, QIcon::Off), rendered("trash", p.onSecondary));
    EXPECT_EQ(imageOf(trash, QIcon::Disabled, QIcon::On), rendered("trash", p.faint));

    QImage painted(40, 24, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    QImage expected = painted;
    {
        QPainter painter(&painted);
        trash.paint(&painter, QRect(0, 0, 40, 24));
        QPainter direct(&expected);
        direct.drawPixmap(8, 0, renderIcon("trash", 24, p.muted, 1.0));
    }
    EXPECT_EQ(painted, expected);
}

TEST_F(Icons, RegisteredButtonsAndActionsFollowTheThemeOthersDoNot)
{
    QToolButton registered;
    QToolButton plain;
    QAction action(nullptr);
    setIcon(&registered, "eye");
    setActionIcon(&action, "eye");
    plain.setIcon(icon("eye"));
    {
        QToolButton gone;
        setIcon(&gone, "eye");
    }
    Theme::instance().apply(2);
    const QImage dark = imageOf(icon("eye"), QIcon::Normal, QIcon::Off);
    EXPECT_EQ(imageOf(registered.icon(), QIcon::Normal, QIcon::Off), dark);
    EXPECT_EQ(imageOf(action.icon(), QIcon::Normal, QIcon::Off), dark);
    EXPECT_NE(imageOf(plain.icon(), QIcon::Normal, QIcon::Off), dark);
    Theme::instance().apply(1);
}

TEST_F(Icons, CacheIsDroppedWholeWhenItPassesItsBound)
{
    int serial = 0;
    auto renderNew = [&serial] { renderIcon("x", 2, QColor::fromRgb(static_cast<QRgb>(0xff000000u + ++serial)), 1.0); };
    renderIcon("x", 2, QColor(1, 2, 3), 1.0);
    while (cachedIconCount() < 4097) renderNew();
    const int keptSerial = serial;
    renderNew();
    EXPECT_EQ(cachedIconCount(), 1);
    renderIcon("x", 2, QColor::fromRgb(static_cast<QRgb>(0xff000000u + keptSerial)), 1.0);
    EXPECT_EQ(cachedIconCount(), 2);
}

}  // namespace
}  // namespace qor::ui
