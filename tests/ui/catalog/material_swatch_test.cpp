/*
 * Reads single pixels of drawn material swatches to check shading, textures, caching and theme
 * colours. A call without a receiver has the texture in its first picture; a call with one can
 * return the base colour at once and repaint the receiver when the read ends, after which the
 * swatch is asked for again. Finished pictures and decoded textures are cached apart, and raising
 * the content generation makes textures be read anew. Tests that count repaints first wait until
 * the receiver has been painted on its own account.
 */
#include <set>

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include "base/content_generation.h"
#include "ui/event_wait.h"
#include "ui/catalog/swatch_fixture.h"
#include "ui/catalog/material_swatch.h"

namespace qor::ui::testing {
namespace {

/// The swatch's device pixel at logical (x, y).
QColor at(const QPixmap& picture, double x, double y)
{
    // Swatches are drawn at ratio 2, so half a logical pixel still has a pixel of its own: (17,
    // 0.5) reads device pixel (34, 1).
    return picture.toImage().pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
}

QImage bands(int w, int h, const std::vector<QColor>& colors, const std::vector<int>& widths)
{
    // A new QImage has undefined pixels, so the widths must add up to w.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    int x = 0;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        p.fillRect(x, 0, widths[i], h, colors[i]);
        x += widths[i];
    }
    return image;
}

TEST_F(SwatchTest, PictureIsTwiceItsSizeAtRatioTwoWithATransparentCorner)
{
    const QPixmap picture = materialSwatch(&ws, add("p", "paint", "#336699"), 34, {}, nullptr);
    EXPECT_EQ(picture.size(), QSize(68, 68));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(at(picture, 0, 0).alpha(), 0);
    EXPECT_EQ(at(picture, 17, 17), QColor("#336699"));
    const QPixmap small = materialSwatch(&ws, session.catalog.materials["p"], 22, {}, nullptr);
    EXPECT_EQ(small.size(), QSize(44, 44));
    // Kept for the PNG checkers run beside the tests.
    picture.save(QDir::temp().filePath("c1-swatch-34.png"));
    small.save(QDir::temp().filePath("c1-swatch-22.png"));
}

TEST_F(SwatchTest, GlassTintIsCappedAndFollowsOpacity)
{
    // (26, 26) lies on a sunken checker square where the sheen has faded to nothing.
    const QColor ground = Theme::instance().palette().sunken;
    struct Case { double opacity, roughness, alpha; };
    // The glass is black, so only the ground shining through is seen: an alpha of 0.7 leaves 30%
    // of it, turning a green of 200 into 60. Full opacity stops at 0.95, and at opacity 0.5 a
    // roughness of 0.3 instead of 0.1 raises alpha by 0.05.
    for (const Case c : {Case{1.0, 0.1, 0.95}, Case{0.5, 0.1, 0.7}, Case{0.5, 0.3, 0.75}}) {
        model::LibraryMaterial& m = add("g" + std::to_string(c.alpha), "glass", "#000000");
        m.opacity = c.opacity;
        m.roughness = c.roughness;
        // This test writes no such file; the glass tint is expected all the same.
        m.albedoTexture = "never.png";
        const QColor seen = at(materialSwatch(&ws, m, 34, {}, nullptr), 26, 26);
        EXPECT_NEAR(seen.green(), ground.green() * (1 - c.alpha), 3) << c.alpha;
    }
}

TEST_F(SwatchTest, MetalGradientGlossSheenAndOverlays)
{
    model::LibraryMaterial& metal = add("m", "metal", "#808080");
    metal.metallic = 1;
    const QPixmap gradient = materialSwatch(&ws, metal, 34, {}, nullptr);
    EXPECT_GT(at(gradient, 3, 3).red(), 0x80 + 40);   // lighter by 150 at the top left
    EXPECT_LT(at(gradient, 20, 20).red(), 0x80 - 10);  // darker by 135 past the middle
    model::LibraryMaterial& gloss = add("s", "paint", "#808080");
    gloss.roughness = 0.1;
    EXPECT_GT(at(materialSwatch(&ws, gloss, 34, {}, nullptr), 3, 3).red(), 0x80 + 20);
    EXPECT_EQ(at(materialSwatch(&ws, gloss, 34, {}, nullptr), 26, 26), QColor("#808080"));
    model::LibraryMaterial& brushed = add("b", "paint", "#808080");
    brushed.anisotropy = 0.5;
    brushed.reliefStrength = 1;
    const QImage streaked = materialSwatch(&ws, brushed, 34, {}, nullptr).toImage();
    std::set<QRgb> tones;
    // x and y are device pixels here. A flat fill would give one tone down the column; the streaks
    // and relief must give more than two.
    for (int y = 8; y < 60; ++y) tones.insert(streaked.pixel(30, y));
    EXPECT_GT(tones.size(), 2u);
}

TEST_F(SwatchTest, OverrideReplacesColourAndTextureUnderItsOwnKey)
{
    model::LibraryMaterial& m = add("t", "paint", "#FF0000");
    m.albedoTexture = writeTexture("green.png", bands(8, 8, {Qt::green}, {8}));
    EXPECT_EQ(at(materialSwatch(&ws, m, 34, {}, nullptr), 17, 17), QColor(Qt::green));
    // The same material was just drawn green, so a picture cached without regard to the override
    // would come back here.
    EXPECT_EQ(at(materialSwatch(&ws, m, 34, "#0000FF", nullptr), 17, 17), QColor(Qt::blue));
}

TEST_F(SwatchTest, WideTextureShowsItsCentredSquareUndistorted)
{
    model::LibraryMaterial& m = add("w", "paint", "#FFFFFF");
    // The centred square of a 200x100 picture runs from 50 to 150, exactly the green band.
    // Squeezing the whole width into 34 would put red at x = 2 and blue at x = 31.
    m.albedoTexture = writeTexture("wide.png", bands(200, 100, {Qt::red, Qt::green, Qt::blue}, {50, 100, 50}));
    const QPixmap picture = materialSwatch(&ws, m, 34, {}, nullptr);
    for (const double x : {2.0, 17.0, 31.0}) EXPECT_EQ(at(picture, x, 17), QColor(Qt::green)) << x;
}

TEST_F(SwatchTest, PendingTextureShowsBaseColourThenRepaintsEveryLiveReceiverOnce)
{
    model::LibraryMaterial& m = add("late", "metal", "#404040");
    m.metallic = 1;
    m.albedoTexture = writeTexture("late.png", bands(16, 16, {Qt::yellow}, {16}));
    PaintCounter first, second;
    auto* gone = new PaintCounter;
    // Newly shown widgets paint by themselves, so counting starts only after that.
    waitUntil([&] { return first.paints > 0 && second.paints > 0; });
    const int before = first.paints;
    // While the read runs the metal shows its flat colour, not its gradient, and is not cached.
    EXPECT_EQ(at(materialSwatch(&ws, m, 34, {}, &first), 3, 3), QColor("#404040"));
    materialSwatch(&ws, m, 34, {}, &second);
    materialSwatch(&ws, m, 34, {}, gone);
    // Deleted while it still waits for the texture, so the arrival must pass over it.
    delete gone;
    ASSERT_TRUE(waitUntil([&] { return first.paints > before && second.paints > before; }));
    // Leaves time for a surplus repaint, which the exact count below would catch.
    spin(60);
    EXPECT_EQ(first.paints, before + 1);
    EXPECT_EQ(at(materialSwatch(&ws, m, 34, {}, &first), 17, 17), QColor(Qt::yellow));
}

TEST_F(SwatchTest, ReadFinishingAfterAContentChangeIsNotKept)
{
    model::LibraryMaterial& m = add("gen", "paint", "#000000");
    m.albedoTexture = writeTexture("gen.png", bands(16, 16, {Qt::cyan}, {16}));
    PaintCounter receiver;
    waitUntil([&] { return receiver.paints > 0; });
    int painted = receiver.paints;
    materialSwatch(&ws, m, 34, {}, &receiver);
    // Raised before the test waits for the repaint, so the result of the read started above
    // belongs to an older generation.
    raiseContentGeneration();
    ASSERT_TRUE(waitUntil([&] { return receiver.paints > painted; }));
    // The old read only repainted; the new generation asks the file again.
    EXPECT_EQ(at(materialSwatch(&ws, m, 34, {}, &receiver), 17, 17), QColor(Qt::black));
    // The call above started a second read, and the count is taken again so that the wait is for
    // that read's repaint.
    painted = receiver.paints;
    ASSERT_TRUE(waitUntil([&] { return receiver.paints > painted; }));
    EXPECT_EQ(at(materialSwatch(&ws, m, 34, {}, &receiver), 17, 17), QColor(Qt::cyan));
}

TEST_F(SwatchTest, UnreadableTextureFallsBackToTheMetalGradient)
{
    model::LibraryMaterial& m = add("bad", "metal", "#808080");
    m.metallic = 1;
    m.albedoTexture = "bad.png";
    folder.write("data/materials/bad.png", "not a picture");
    PaintCounter receiver;
    waitUntil([&] { return receiver.paints > 0; });
    const int painted = receiver.paints;
    materialSwatch(&ws, m, 34, {}, &receiver);
    ASSERT_TRUE(waitUntil([&] { return receiver.paints > painted; }));
    // A metal whose texture is still pending shows its flat colour, so this holds only after the
    // wait. The failed read repaints the receiver too.
    EXPECT_GT(at(materialSwatch(&ws, m, 34, {}, &receiver), 3, 3).red(), 0x80 + 40);
}

// More than 1024 decoded textures drop the whole set at the next arrival: the first texture is read
// again, and only the one that arrived last is still decoded.
TEST_F(SwatchTest, DecodedTexturesBeyond1024AreDroppedTogether)
{
    raiseContentGeneration();  // a cache of this test's own, whatever earlier tests decoded
    // One receiver per material, each repainted once when its own texture arrives.
    struct Counter : QWidget {
        using QWidget::QWidget;
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    QWidget host;
    host.resize(40, 40);
    host.show();
    std::vector<model::LibraryMaterial*> materials;
    std::vector<Counter*> receivers;
    // This makes 1026 materials: once 1025 are decoded the limit is exceeded, and the last arrival
    // drops them and remains alone.
    for (int i = 0; i <= 1025; ++i) {
        model::LibraryMaterial& m = add("m" + std::to_string(i), "paint", "#000000");
        m.albedoTexture = writeTexture(m.id + ".png", bands(4, 4, {Qt::green}, {4}));
        // The pointers are used after many more add calls, so the library must not move its
        // elements.
        materials.push_back(&m);
        receivers.push_back(new Counter(&host));
        receivers.back()->resize(4, 4);
        receivers.back()->show();
    }
    spin(50);
    // True when the texture is already decoded. Otherwise the picture shows the black base colour
    // and the call starts a read as a side effect.
    const auto ask = [&](std::size_t i) {
        return at(materialSwatch(&ws, *materials[i], 34, {}, receivers[i]), 17, 17) == QColor(Qt::green);
    };
    const auto arrived = [&](std::size_t i, int before) {
        return waitUntil([&] { return receivers[i]->paints > before; }, 20000);
    };
    // The first texture is decoded before the others are asked for.
    int before = receivers[0]->paints;
    EXPECT_FALSE(ask(0));
    ASSERT_TRUE(arrived(0, before));
    std::vector<int> painted;
    for (std::size_t i = 1; i < materials.size(); ++i) {
        painted.push_back(receivers[i]->paints);
        EXPECT_FALSE(ask(i));
    }
    // painted starts with material 1, hence the index i - 1.
    for (std::size_t i = 1; i < materials.size(); ++i) ASSERT_TRUE(arrived(i, painted[i - 1])) << i;
    // Asking again without the swatch pictures' cache shows what the texture cache still holds.
    QPixmapCache::clear();
    EXPECT_FALSE(ask(0));
    int stillDecoded = 0;
    for (std::size_t i = 1; i < materials.size(); ++i) stillDecoded += ask(i) ? 1 : 0;
    EXPECT_EQ(stillDecoded, 1);
}

TEST_F(SwatchTest, ThemeSwitchRedrawsTheFrame)
{
    const model::LibraryMaterial& m = add("frame", "paint", "#808080");
    const QColor light = at(materialSwatch(&ws, m, 34, {}, nullptr), 17, 0.5);
    Theme::instance().apply(2);
    const QColor dark = at(materialSwatch(&ws, m, 34, {}, nullptr), 17, 0.5);
    // Put back for the tests that follow, as the theme instance is shared.
    Theme::instance().apply(1);
    EXPECT_NE(light, dark);
}

TEST(SwatchMarks, TileMarkHasFourLightTilesAndDefaultMarkAGreyCorner)
{
    Theme::instance().apply(1);
    QImage image(34, 34, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintTileMark(p, QRectF(0, 0, 34, 34));
    // The painter must let go of the image before the image is read or filled again.
    p.end();
    const Theme::Palette& palette = Theme::instance().palette();
    // One point inside each of the four tiles; (17, 17) below lies in the gap where they meet.
    for (const QPoint tile : {QPoint(10, 10), QPoint(24, 10), QPoint(10, 24), QPoint(24, 24)})
        EXPECT_EQ(image.pixelColor(tile), palette.tileFill);
    EXPECT_EQ(image.pixelColor(17, 17), palette.pieceFill);
    image.fill(Qt::transparent);
    p.begin(&image);
    paintDefaultMark(p, QRectF(0, 0, 34, 34));
    p.end();
    EXPECT_EQ(image.pixelColor(8, 8), QColor(244, 243, 239));
    EXPECT_LT(image.pixelColor(28, 28).red(), 200);
}

}  // namespace
}  // namespace qor::ui::testing
