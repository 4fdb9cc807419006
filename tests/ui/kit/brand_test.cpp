/*
 * Checks the brand mark and word by painting them into transparent images and reading the pixels
 * back, and checks the easing and animation functions as plain numbers. canvas makes an image, a
 * QPainter or a widget's render fills it, and ink, partlyCovered and inkColumns reduce its alpha
 * channel to figures that can be compared. An explicit painter is ended before its image is read
 * or refilled. Colours, fonts and the motion setting come from the shared Theme instance.
 */
#include "ui/kit/brand.h"

#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"
#include "ui/kit/theme.h"

namespace qor::ui::brand {
namespace {

// A transparent image of `logical` pixels at the device pixel ratio `ratio`.
QImage canvas(QSize logical, double ratio)
{
    // QSize times a double rounds each side, so 48 at a ratio of 1.5 gives 72 device pixels. Once
    // the ratio is set, painters work in logical units, while pixel() and width() still count
    // device pixels.
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory, so without this fill the alpha counts would include
    // garbage.
    image.fill(Qt::transparent);
    return image;
}

// Counts pixels that are neither clear nor opaque, which is what antialiasing leaves where an edge
// falls between device pixels. An empty image also gives 0, so the caller checks ink as well.
int partlyCovered(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            count += alpha > 0 && alpha < 255;
        }
    return count;
}

// The covered area in device pixels.
double ink(const QImage& image)
{
    // Partly covered pixels add their fraction: two pixels of alpha 51 add 0.2 each.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

using Brand = LightThemeTest;

constexpr MarkValues kRest{1, 1, 1, 1, 1, 1, 1};

TEST_F(Brand, EasingCurvesClampAndBend)
{
    EXPECT_DOUBLE_EQ(easeOutCubic(-1), 0);
    // 1 - (1 - 0.5)^3 = 0.875. Inputs outside 0 to 1 are clamped to the ends.
    EXPECT_DOUBLE_EQ(easeOutCubic(0.5), 0.875);
    EXPECT_DOUBLE_EQ(easeOutCubic(3), 1);
    EXPECT_DOUBLE_EQ(easeInOutCubic(-1), 0);
    // The first half follows 4t^3, so 0.25 gives 0.0625; the second half mirrors it, so 0.75 gives
    // 1 - 0.0625.
    EXPECT_DOUBLE_EQ(easeInOutCubic(0.25), 0.0625);
    EXPECT_DOUBLE_EQ(easeInOutCubic(0.5), 0.5);
    EXPECT_DOUBLE_EQ(easeInOutCubic(0.75), 0.9375);
    EXPECT_DOUBLE_EQ(easeInOutCubic(3), 1);
}

TEST_F(Brand, LoopGrowsAccentsThenFadesThemOut)
{
    const MarkValues start = loopState(0);
    EXPECT_EQ(start[0], 1);
    EXPECT_EQ(start[1], 1);
    EXPECT_EQ(start[2], 0);
    EXPECT_EQ(start[6], 1);
    for (double ms : {710.0, 900.0, 1100.0}) EXPECT_EQ(loopState(ms), kRest) << ms;
    // 1250 is midway between the last resting sample at 1100 and the restart at 1400, and the
    // seventh value has faded to half there.
    EXPECT_DOUBLE_EQ(loopState(1250)[6], 0.5);
    EXPECT_EQ(loopState(1400), start);
    // A negative time holds the start instead of wrapping; wrapped, -50 would land at 1350, inside
    // the fade.
    EXPECT_EQ(loopState(-50), start);
    EXPECT_EQ(loopState(2800 + 300), loopState(300));
    // The accents follow one another: at 200 ms the first is further grown than the last.
    const MarkValues early = loopState(200);
    EXPECT_GT(early[2], early[4]);
    EXPECT_EQ(early[5], 0);
}

TEST_F(Brand, IntroStartsEmptyAndComesToRest)
{
    const MarkValues start = introState(0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(start[i], 0) << i;
    EXPECT_EQ(introState(740), kRest);
    // Unlike the loop, the intro does not repeat: a minute later it still holds the resting pose.
    EXPECT_EQ(introState(60000), kRest);
    // The base shapes rise before the accents: at 250 ms the accents have not begun.
    const MarkValues base = introState(250);
    EXPECT_GT(base[1], 0.9);
    EXPECT_EQ(base[2], 0);
}

TEST_F(Brand, MarkAtRestHasSharpEdgesAtEveryScale)
{
    struct Case {
        double ratio;
        QRectF rect;
    };
    // The off-grid cases need snapping: 3.3 at a ratio of 1.5 is 4.95 device pixels, which would
    // blur the edge if drawn as it is.
    for (const Case& c : {Case{1, {0, 0, 48, 48}}, Case{1.5, {0, 0, 40, 40}}, Case{1.5, {3.3, 2.7, 33.1, 40}},
                          Case{2, {0.25, 0.5, 20, 20}}}) {
        SCOPED_TRACE(::testing::Message() << c.ratio << " " << c.rect.x() << "," << c.rect.y());
        QImage image = canvas(QSize(48, 48), c.ratio);
        QPainter painter(&image);
        drawMark(painter, c.rect, kRest, 2);
        painter.end();
        EXPECT_GT(ink(image), 0);
        EXPECT_EQ(partlyCovered(image), 0);
    }
}

TEST_F(Brand, MarkTakesTheColoursOfItsMode)
{
    const Theme::Palette& palette = Theme::instance().palette();
    QImage image = canvas(QSize(48, 48), 1);
    QPainter painter(&image);
    drawMark(painter, QRectF(0, 0, 48, 48), kRest, 1);
    painter.end();
    // On a 48 px side the columns are 22 px wide and 40 px high, the right one 8 px lower, with a
    // 4 px joint; each holds two 10 px tiles inlaid 6 px from its ends.
    EXPECT_EQ(image.pixelColor(11, 20), palette.markToneA);
    // The samples are centres. The columns span x 0 to 22 and 26 to 48, so x is 11 or 37. The
    // right one spans y 8 to 48, so its tiles span 14 to 24 and 32 to 42, with centres at 19 and
    // 37.
    EXPECT_EQ(image.pixelColor(37, 28), palette.markToneB);
    EXPECT_EQ(image.pixelColor(11, 11), palette.markAccent);
    EXPECT_EQ(image.pixelColor(37, 19), palette.text);
    EXPECT_EQ(image.pixelColor(37, 37), palette.text);
    EXPECT_EQ(qAlpha(image.pixel(37, 4)), 0);  // above the lower column

    // The image is cleared first because the translucent columns drawn next would otherwise blend
    // over the opaque ones.
    image.fill(Qt::transparent);
    painter.begin(&image);
    drawMark(painter, QRectF(0, 0, 48, 48), kRest, 0);
    painter.end();
    EXPECT_NEAR(qAlpha(image.pixel(11, 20)), 0.32 * 255, 1);
    EXPECT_NEAR(qAlpha(image.pixel(37, 28)), 0.54 * 255, 1);
    EXPECT_EQ(qAlpha(image.pixel(37, 19)), 255);
}

TEST_F(Brand, MarkBeforeTheIntroDrawsNothing)
{
    QImage image = canvas(QSize(48, 48), 1.5);
    QPainter painter(&image);
    drawMark(painter, QRectF(0, 0, 48, 48), introState(0), 1);
    painter.end();
    EXPECT_EQ(ink(image), 0);
}

// The word's ink, per square of its cap height.
double wordInk(double capHeight, double ratio)
{
    QImage image = canvas(QSize(160, 40), ratio);
    QPainter painter(&image);
    drawWord(painter, QPointF(2, 30), capHeight, Qt::black);
    painter.end();
    // Dividing by the squared cap height in device pixels makes sizes and ratios comparable, since
    // ink and divisor grow alike.
    return ink(image) / (capHeight * capHeight * ratio * ratio);
}

TEST_F(Brand, SmallWordIsDrawnBolder)
{
    for (double ratio : {1.0, 1.5}) {
        SCOPED_TRACE(ratio);
        const double small = wordInk(15.9, ratio);
        const double plain = wordInk(16, ratio);
        // The step lies between 15.9 and 16 logical pixels at both ratios. At 1.5, 15.9 is already
        // 23.85 device pixels and still gets the bolder form.
        EXPECT_GT(small, plain * 1.05);
        EXPECT_NEAR(wordInk(20, ratio), plain, plain * 0.03);
    }
}

// The first and last columns holding ink between `from` and `to`.
std::pair<int, int> inkColumns(const QImage& image, int from, int to)
{
    // Both stay -1 when the range holds no ink; `to` itself is not searched.
    int first = -1;
    int last = -1;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(Brand, WordViewSetsTheTextAfterTheWord)
{
    QFont font = Theme::instance().font(20, 400);
    WordView view(font, QStringLiteral("3D"));
    view.resize(view.sizeHint());
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    const double cap = std::round(QFontMetricsF(font).capHeight());
    ASSERT_NEAR(cap, 14, 1.5);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the columns
    // and hide where the ink begins.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const double wordEnd = wordWidth(cap);
    EXPECT_NEAR(wordWidth(14), 99, 0.5);
    const auto [wordFirst, wordLast] = inkColumns(image, 0, static_cast<int>(wordEnd) + 2);
    EXPECT_EQ(wordFirst, 0);
    EXPECT_NEAR(wordLast, wordEnd, 1.5);
    // The text's ink begins at its pen position, give or take the glyph's side bearing.
    const auto [textFirst, textLast] = inkColumns(image, static_cast<int>(wordEnd) + 2, image.width());
    EXPECT_NEAR(textFirst, wordEnd + 0.55 * cap, 2.5);
    // A blank last column shows that the size hint leaves room for the whole text.
    EXPECT_LT(textLast, image.width() - 1);
}

TEST_F(Brand, MarkViewLoopsOnlyWithMotion)
{
    MarkView view(20);
    EXPECT_EQ(view.sizeHint(), QSize(20, 20));
    EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    auto* timer = view.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);

    // With motion off, start() must leave the timer stopped, so the setting is changed before each
    // call.
    Theme::instance().setMotion(false);
    view.start();
    EXPECT_FALSE(timer->isActive());

    Theme::instance().setMotion(true);
    view.start();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 16);
    view.stop();
    EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace qor::ui::brand
