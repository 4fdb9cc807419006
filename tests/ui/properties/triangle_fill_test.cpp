// The direct triangle fill against QPainter's antialiased fill of the same faces in the same order:
// the same picture up to rounding at the edges; degenerate, outside and broken faces leave it alone.
#include <cmath>
#include <limits>
#include <random>

#include <QPainter>

#include <gtest/gtest.h>

#include "ui/properties/triangle_fill.h"

namespace qor::ui {
namespace {

struct Face {
    QPointF a, b, c;
    QRgb color;
};

QImage background()
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF3, 0xF5));
    return image;
}

QImage byPainter(const std::vector<Face>& faces)
{
    QImage image = background();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Face& f : faces) {
        p.setBrush(QColor(f.color));
        const QPointF corners[] = {f.a, f.b, f.c};
        p.drawConvexPolygon(corners, 3);
    }
    return image;
}

QImage byFill(const std::vector<Face>& faces)
{
    QImage image = background();
    TriangleFill fill(image);
    for (const Face& f : faces) fill.fill(f.a, f.b, f.c, f.color);
    return image;
}

TEST(TriangleFill, DrawsWhatThePainterDrawsUpToEdgeRounding)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(1, 239), y(1, 159), unit(0, 1);
    struct Case {
        const char* what;
        double size;
    };
    for (const Case& c : {Case{"under a pixel", 0.8}, Case{"a few pixels", 6}, Case{"large", 60}}) {
        std::vector<Face> faces;
        for (int i = 0; i < 400; ++i) {
            const QPointF a(x(random), y(random));
            auto near = [&] {
                const QPointF p = a + QPointF((unit(random) - 0.5) * 2 * c.size, (unit(random) - 0.5) * 2 * c.size);
                return QPointF(std::clamp(p.x(), 0.0, 240.0), std::clamp(p.y(), 0.0, 160.0));
            };
            const int grey = 90 + static_cast<int>(unit(random) * 150);
            faces.push_back({a, near(), near(), qRgb(grey, grey + 5, grey + 10)});
        }
        const QImage want = byPainter(faces), got = byFill(faces);
        double sum = 0;
        int worst = 0;
        for (int py = 0; py < want.height(); ++py)
            for (int px = 0; px < want.width(); ++px) {
                const QRgb w = want.pixel(px, py), g = got.pixel(px, py);
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(int(w >> shift & 0xFF) - int(g >> shift & 0xFF));
                    sum += d;
                    worst = std::max(worst, d);
                }
            }
        EXPECT_LT(sum / (3.0 * want.width() * want.height()), 0.15) << c.what;
        EXPECT_LE(worst, 4) << c.what;  // the painter keeps coverage in steps of 1/256 pixel
    }
}

TEST(TriangleFill, InteriorsTakeTheColourAndNothingElseIsTouched)
{
    QImage image = background();
    const QImage before = image;
    TriangleFill fill(image);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero area, a corner outside the picture, a broken corner: nothing drawn.
    fill.fill({10, 10}, {30, 30}, {50, 50}, qRgb(1, 2, 3));
    fill.fill({12, 12}, {12, 12}, {12, 12}, qRgb(1, 2, 3));
    fill.fill({-1, 10}, {30, 10}, {30, 40}, qRgb(1, 2, 3));
    fill.fill({10, 10}, {241, 10}, {30, 40}, qRgb(1, 2, 3));
    fill.fill({10, 10}, {nan, 10}, {30, 40}, qRgb(1, 2, 3));
    EXPECT_EQ(image, before);
    // A triangle on whole pixels: its inside takes the colour, its outside stays.
    fill.fill({100, 20}, {200, 20}, {100, 120}, qRgb(200, 30, 40));
    EXPECT_EQ(image.pixel(110, 30), qRgb(200, 30, 40));
    EXPECT_EQ(image.pixel(100, 20), qRgb(200, 30, 40)) << "the corner pixel lies inside";
    EXPECT_EQ(image.pixel(99, 50), before.pixel(99, 50));
    EXPECT_EQ(image.pixel(160, 90), before.pixel(160, 90)) << "beyond the long side";
    // The pixel the long side halves is half of each.
    const QColor half = image.pixelColor(149, 70);
    EXPECT_NEAR(half.red(), (200 + 0xF2) / 2, 2);
    // Against the right and bottom edges of the picture.
    fill.fill({200, 120}, {240, 160}, {200, 160}, qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(201, 159), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(230, 159), qRgb(10, 20, 30));
    EXPECT_NEAR(image.pixelColor(239, 159).red(), (10 + 0xF2) / 2, 2) << "the corner pixel is halved";
}

}  // namespace
}  // namespace qor::ui
