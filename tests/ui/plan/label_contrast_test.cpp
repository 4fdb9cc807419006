// Room names stand out from the floor under them in both themes and every drawing mode: the pixels
// of the name's glyphs and the pixels right round them differ in brightness as much as readable
// text needs (contrast ratio of relative luminances), whatever colour the tiles under them have.
// Labels placed over the plan keep off the room's name and info line.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "plan_fixture.h"
#include "ui/plan/halo_text.h"

namespace qor::ui::testing {
namespace {

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

struct TextContrast {
    int glyphPixels = 0;
    double ratio = 0.0;  ///< of the ink against the median brightness of the ring round the glyphs
};

// Glyph pixels: inside the box, of the ink's colour, and changed by painting the text (`bare` is
// the same frame without it). The ring: the other pixels within 2 px of a glyph pixel.
TextContrast measure(const QImage& shot, const QImage& bare, const QRect& box, const QColor& ink)
{
    std::vector<char> glyph(box.width() * box.height(), 0);
    TextContrast result;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QPoint p = box.topLeft() + QPoint(x, y);
            const QColor c = shot.pixelColor(p);
            if (near(c, ink, 16) && !near(c, bare.pixelColor(p), 6)) glyph[y * box.width() + x] = 1, ++result.glyphPixels;
        }
    std::vector<double> ring;
    for (int y = 2; y < box.height() - 2; ++y)
        for (int x = 2; x < box.width() - 2; ++x) {
            if (glyph[y * box.width() + x]) continue;
            bool touches = false;
            for (int dy = -2; dy <= 2 && !touches; ++dy)
                for (int dx = -2; dx <= 2 && !touches; ++dx) touches = glyph[(y + dy) * box.width() + x + dx];
            if (touches) ring.push_back(luminance(shot.pixelColor(box.topLeft() + QPoint(x, y))));
        }
    if (ring.empty()) return result;
    std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end());
    result.ratio = contrast(luminance(ink), ring[ring.size() / 2]);
    return result;
}

class LabelContrastTest : public PlanFixture {
protected:
    void TearDown() override { Theme::instance().apply(1); }
};

TEST_F(LabelContrastTest, TheRoomNameReadsOverItsFloorInBothThemesAndEveryMode)
{
    openBathroom();
    host.show();
    for (bool dark : {true, false})
        for (int mode : {0, 1, 2}) {
            Theme::instance().apply(dark ? 2 : 1);
            view->setTileView(mode);
            view->fitView();
            model::Room& room = session.project.rooms[0];
            room.name = "Ванная";
            const QImage shot = render();
            room.name.clear();
            const QImage bare = render();
            const QPointF A = view->roomLabelAnchor(room);
            const QRect box = QRectF(A.x() - 120, A.y() - 25, 240, 24).toAlignedRect();
            const TextContrast name = measure(shot, bare, box, Theme::instance().palette().text);
            EXPECT_GT(name.glyphPixels, 30) << dark << mode;
            // 4.5 is the least contrast of body text that reads; the name sits on light tiles.
            EXPECT_GT(name.ratio, 4.5) << dark << mode;
            room.name = "Ванная";
        }
}

TEST_F(LabelContrastTest, ClearanceChipsKeepOffTheRoomName)
{
    openBathroom();
    model::Asset cabinet;
    cabinet.id = "cab";
    cabinet.kind = "cabinet";
    cabinet.size = {900, 450, 800};
    model::Asset sofa = cabinet;
    sofa.id = "sofa";
    sofa.kind = "furniture";
    sofa.size = {1200, 600, 800};
    session.catalog.assets[cabinet.id] = cabinet;
    session.catalog.assets[sofa.id] = sofa;
    ++session.catalogVersion;
    model::Room& room = session.project.rooms[0];
    // The cabinet's clearance to the sofa below it has its middle right at the room's name.
    model::Object object;
    object.id = "o1";
    object.asset = "cab";
    object.pos = {1500, 2500, 0};
    model::Object other = object;
    other.id = "o2";
    other.asset = "sofa";
    other.pos = {1200, 1000, 0};
    room.objects = {object, other};
    ws.reset();
    ws.select({5, room.id, {}, "o1", -1});
    host.show();
    view->fitView();
    view->zoomBy(1.6);
    render();
    const QPointF A = view->roomLabelAnchor(room);
    const QRectF text(A.x() - 30, A.y() - 20, 60, 32);  // inside both the name and the info line
    int chips = 0;
    for (const PlanView::LabelArea& area : view->labelAreas) {
        if (!area.singleClick) continue;
        ++chips;
        EXPECT_FALSE(area.rect.adjusted(3, 3, -3, -3).intersects(text)) << area.value;
    }
    EXPECT_GE(chips, 3);
}

// How much was painted over a white image and where: the sum and the mean position of the pixels'
// darkness in green, which both the black ink and the red halo lack.
struct Ink {
    double weight = 0;
    QPointF centre;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double w = 255 - image.pixelColor(x, y).green();
            ink.weight += w;
            ink.centre += w * QPointF(x, y);
        }
    if (ink.weight > 0) ink.centre /= ink.weight;
    return ink;
}

// A halo text copied from its cached picture looks like its outlines drawn in place (a painter that
// scales draws them), at pixel ratios 1 and 2, and reports the same covered rectangle.
TEST(HaloText, CopiedPictureMatchesTheOutlinesDrawnInPlace)
{
    QFont font;
    font.setPixelSize(13);
    const QColor halo(200, 0, 0);
    for (const double ratio : {1.0, 2.0}) {
        const auto draw = [&](bool direct, QRectF& covered) {
            QImage image(qRound(120 * ratio), qRound(40 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            // A scale that is almost one forces the outlines to be drawn in place.
            if (direct) painter.scale(1.0 + 1e-9, 1.0);
            covered = paintHaloText(painter, QRectF(10, 8, 100, 24), font, QStringLiteral("137"), Qt::black, halo);
            return image;
        };
        QRectF copiedRect, drawnRect;
        const QImage copied = draw(false, copiedRect), drawn = draw(true, drawnRect);
        EXPECT_NEAR(copiedRect.left(), drawnRect.left(), 0.01);
        EXPECT_NEAR(copiedRect.width(), drawnRect.width(), 0.01);
        const Ink a = inkOf(copied), b = inkOf(drawn);
        EXPECT_NEAR(a.weight, b.weight, 0.1 * b.weight) << ratio;
        // Placing the copy on whole device pixels moves it by half a pixel at most.
        EXPECT_LT(QLineF(a.centre, b.centre).length(), 0.75) << ratio;
    }
}

}  // namespace
}  // namespace qor::ui::testing
