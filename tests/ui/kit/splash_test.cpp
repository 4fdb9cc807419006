#include "ui/kit/splash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/event_wait.h"
#include "ui/kit/light_theme_test.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using SplashTest = LightThemeTest;

TEST_F(SplashTest, WithoutMotionClosesAtOnceAndRunsNoFrames)
{
    Theme::instance().setMotion(false);
    QElapsedTimer clock;
    clock.start();
    QPointer<Splash> splash = new Splash;
    splash->show();
    const auto* timer = splash->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(splash->size(), QSize(596, 376));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        EXPECT_LE((splash->geometry().center() - screen->availableGeometry().center()).manhattanLength(), 1);
    }
    splash->finish();
    EXPECT_LT(clock.elapsed(), 900);
    // Closed outside any event loop, the splash goes with the deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(SplashTest, WithMotionStaysUpAtLeast900MsThenFades)
{
    Theme::instance().setMotion(true);
    QElapsedTimer clock;
    clock.start();
    QPointer<Splash> splash = new Splash;
    splash->show();
    EXPECT_TRUE(splash->findChild<QTimer*>()->isActive());
    splash->finish();
    EXPECT_GE(clock.elapsed(), 900);
    ASSERT_FALSE(splash.isNull());  // still fading
    EXPECT_TRUE(testing::waitUntil([&] { return splash.isNull(); }, 2000));
    EXPECT_GE(clock.elapsed(), 900 + 160);
}

TEST_F(SplashTest, FinalPictureShowsCardAndStripe)
{
    Theme::instance().setMotion(false);
    const Theme::Palette& palette = Theme::instance().palette();
    Splash splash;
    QImage image(splash.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    splash.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    EXPECT_EQ(image.pixelColor(30, 100), palette.raised);
    EXPECT_EQ(image.pixelColor(300, 18), palette.border);  // the card's outline
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);                // beyond the shadow
    // The stripe's track runs 40 px in from the card's sides, 52 px above its bottom; at rest the
    // bar covers about 151 to 285 px of it.
    EXPECT_EQ(image.pixelColor(100, 306), palette.border);
    EXPECT_EQ(image.pixelColor(200, 307), palette.text);
    EXPECT_EQ(image.pixelColor(400, 306), palette.border);
    EXPECT_EQ(image.pixelColor(30, 306), palette.raised);
}

}  // namespace
}  // namespace qor::ui
