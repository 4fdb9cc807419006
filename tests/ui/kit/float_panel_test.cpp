/*
 * Renders a FloatPanel off screen and checks two things: when the cached card picture is keyed
 * anew, and where the card and its shadow land in the pixels. The cases paint through one helper,
 * because the cache key stays empty until a first paint. Theme changes go through the shared Theme
 * instance, so they are undone by hand.
 */
#include "ui/kit/float_panel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using FloatPanels = LightThemeTest;

// Paints the panel as a paint event would and returns what it drew.
QImage painted(FloatPanel& panel, double ratio = 1.0)
{
    QImage image(panel.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so pixels the panel does not paint stay
    // at alpha 0.
    panel.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

TEST_F(FloatPanels, CacheKeyFollowsSizeAndLookNotContent)
{
    auto* label = new QLabel("Каталог");
    FloatPanel panel(label, QMargins(8, 8, 8, 8));
    EXPECT_EQ(label->parent(), &panel);
    panel.resize(200, 120);
    EXPECT_TRUE(panel.cacheKey().isEmpty());
    painted(panel);
    const Theme::Palette& p = Theme::instance().palette();
    EXPECT_EQ(panel.cacheKey(), QString("200x120@1|%1|%2|%3|8").arg(p.shadow.rgba()).arg(p.shell.rgba()).arg(p.border.rgba()));
    const QString key = panel.cacheKey();
    label->setText("Свойства");
    painted(panel);
    EXPECT_EQ(panel.cacheKey(), key);
    panel.resize(201, 120);
    painted(panel);
    EXPECT_NE(panel.cacheKey(), key);
    Theme::instance().apply(2);
    // No paint has followed the theme change, so cacheKey still describes the old picture while
    // currentKey already follows the new palette.
    EXPECT_NE(panel.currentKey(), panel.cacheKey());
    Theme::instance().apply(1);
}

TEST_F(FloatPanels, CardHasABorderAndAShadowDeeperBelowThanAbove)
{
    FloatPanel panel(new QWidget, QMargins(10, 10, 10, 10));
    panel.resize(120, 80);
    const QImage image = painted(panel);
    EXPECT_GT(qAlpha(image.pixel(60, 10)), 200);      // the border line
    EXPECT_GT(qAlpha(image.pixel(60, 40)), 250);      // the card
    // The card spans rows 10 to 69, so rows 72 and 7 both lie three pixels outside it.
    EXPECT_GT(qAlpha(image.pixel(60, 72)), qAlpha(image.pixel(60, 7)));  // shadow below against above
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    FloatPanel flush(new QWidget, QMargins());
    flush.resize(50, 40);
    EXPECT_GT(qAlpha(painted(flush).pixel(25, 0)), 200);
    FloatPanel none(new QWidget, QMargins(4, 4, 4, 4));
    none.resize(0, 0);
    EXPECT_TRUE(none.currentKey().startsWith("0x0@"));
    EXPECT_TRUE(painted(none).isNull());
}

}  // namespace
}  // namespace qor::ui
