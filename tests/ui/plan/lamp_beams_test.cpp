// The spots' beam circles lie on the plan's kept lower layers: a hover repaint copies them, a
// selected spot's circle takes the selection's colour in the very next paint and loses it when the
// selection moves on, and every paint matches one with nothing kept. While a zoom settles the
// circles are dotted straight into the pixels where the engine's dotted pen would lay them, and the
// lamps sit on whole device pixels.
#include <functional>

#include "input_fixture.h"
#include "ui/scaled_child_run.h"
#include "ui/workspace/light_paint.h"

namespace qor::ui::testing {
namespace {

/// How many 6 × 6 blocks of two images differ by more than 12 levels in their mean grey, and the
/// largest difference.
struct BeamBlocks {
    int count = 0;
    int largest = 0;
};
BeamBlocks beamBlockDifference(const QImage& a, const QImage& b)
{
    BeamBlocks d;
    for (int by = 0; by + 6 <= a.height(); by += 6)
        for (int bx = 0; bx + 6 <= a.width(); bx += 6) {
            int sa = 0, sb = 0;
            for (int y = by; y < by + 6; ++y)
                for (int x = bx; x < bx + 6; ++x) {
                    sa += qGray(a.pixel(x, y));
                    sb += qGray(b.pixel(x, y));
                }
            const int diff = std::abs(sa - sb) / 36;
            d.largest = std::max(d.largest, diff);
            d.count += diff > 12 ? 1 : 0;
        }
    return d;
}

class LampBeamsTest : public InputFixture {
protected:
    void openLit()
    {
        openFurnished();
        model::Room& room = session.project.rooms[0];
        const model::LightKind kinds[] = {model::LightKind::Spot, model::LightKind::Spot, model::LightKind::Surface};
        for (int i = 0; i < 3; ++i) {
            model::Light light;
            light.id = "l" + std::to_string(i);
            light.kind = kinds[i];
            light.x = 700 + i * 800;
            light.y = 1500;
            light.beam = 50;
            room.lights.push_back(light);
        }
        ++session.documentVersion;
        Q_EMIT ws.documentChanged();
        view->rebuildGeometry();
    }
    QImage freshRender()
    {
        view->planLayer = {};
        view->faceCache.clear();
        return render();
    }
    /// A frame painted by `paint` with the ground in `bands` bands, with the room's lights or, the
    /// room's lights taken off for it, without them.
    QImage frameOf(model::Room& room, int bands, bool lit, const std::function<QImage()>& paint)
    {
        const std::vector<model::Light> lights = room.lights;
        if (!lit) room.lights.clear();
        ++session.documentVersion;
        view->planLayer = {};
        view->groundBandCount = bands;
        QImage image = paint();
        room.lights = lights;
        ++session.documentVersion;
        return image;
    }
    /// The bounding box of the pixels that differ.
    static QRect changed(const QImage& a, const QImage& b)
    {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(LampBeamsTest, HoverCopiesTheBeamsAndASelectedSpotsBeamShowsInTheNextPaint)
{
    openLit();
    const desktop::Selection initial = ws.selection;
    const QImage plain = freshRender();
    render();  // keeps the layers
    ASSERT_TRUE(view->planLayer.reusable);
    const std::vector<std::uint64_t> key = view->planLayer.key;
    const desktop::Selection spot{11, "bath", {}, "l1", -1};
    const QPointF centre = view->toScreen({1500, 1500});

    // Hovering a spot marks its symbol only: the kept layers are copied.
    view->hoverSelection = spot;
    const QImage hovered = render();
    EXPECT_EQ(view->planLayer.key, key);
    EXPECT_TRUE(view->planLayer.reusable);
    EXPECT_EQ(pixelDifference(hovered, freshRender(), 0).count, 0);
    const QRect mark = changed(hovered, plain);
    ASSERT_FALSE(mark.isEmpty());
    view->hoverSelection = {};

    // Selecting it recolours its beam circle, which reaches well beyond the symbol.
    render();
    ws.select(spot);
    const QImage selected = render();
    EXPECT_NE(view->planLayer.key, key);
    EXPECT_EQ(pixelDifference(selected, freshRender(), 0).count, 0);
    const QRect beam = changed(selected, plain);
    EXPECT_GT(beam.width(), 2 * mark.width());
    EXPECT_TRUE(beam.contains(centre.toPoint()));

    // Another selection gives the circle its plain colour back.
    ws.select({5, "bath", {}, "o1", -1});
    render();
    ws.select(initial);
    EXPECT_EQ(pixelDifference(render(), plain, 0).count, 0);
}

// While a zoom settles the beams are dotted in bands on several cores: every circle is there, and
// the frame differs from one painter's only where a circle's dots lie a pixel or two along it.
TEST_F(LampBeamsTest, WhileAZoomSettlesTheBeamsInBandsMatchOnePainter)
{
    openLit();
    model::Room& room = session.project.rooms[0];
    for (int i = 0; i < 12; ++i) {
        model::Light light;
        light.id = "grid" + std::to_string(i);
        light.kind = model::LightKind::Spot;
        light.x = 400 + (i % 4) * 500;
        light.y = 600 + (i / 4) * 700;
        light.beam = 40;
        room.lights.push_back(light);
    }
    ++session.documentVersion;
    Q_EMIT ws.documentChanged();
    view->rebuildGeometry();
    const int bands = view->groundBandCount;
    const auto frame = [&](int count, bool lit) { return frameOf(room, count, lit, [&] { return render(); }); };
    for (double zoom : {1.25, 0.8, 1.5}) {
        SCOPED_TRACE(zoom);
        view->zoomBy(zoom);
        ASSERT_TRUE(view->repaintTimer.isActive());
        const QImage banded = frame(8, true), whole = frame(1, true), dark = frame(8, false);
        // Dots laid from another start sit a pixel or two along their circle: blocks of 6 × 6
        // pixels keep the same ink.
        const BeamBlocks apart = beamBlockDifference(banded, whole), circles = beamBlockDifference(banded, dark);
        EXPECT_LE(apart.largest, 40);
        EXPECT_LE(apart.count, circles.count / 50);
        EXPECT_GT(circles.count, 200) << "the circles are stroked";
    }
    view->groundBandCount = bands;
}

// A pan by whole pixels strokes the beams in bands as well, and the paint the settle timer brings
// strokes them whole: it matches a paint with nothing kept.
TEST_F(LampBeamsTest, APanStrokesTheBeamsInBandsAndTheSettledPaintWhole)
{
    openLit();
    const int bands = view->groundBandCount;
    const QPointF start = view->offset;
    const auto panned = [&](int count) {
        view->groundBandCount = count;
        view->offset = start;
        freshRender();
        view->offset = start + QPointF(3, 0);
        return render();
    };
    const QImage whole = panned(1);
    EXPECT_FALSE(view->beamSettleTimer.isActive());
    const QImage banded = panned(8);
    EXPECT_TRUE(view->beamSettleTimer.isActive()) << "a settled paint is due";
    const BeamBlocks apart = beamBlockDifference(banded, whole);
    EXPECT_LE(apart.largest, 40);
    EXPECT_LE(apart.count, 10);
    view->beamSettleTimer.stop();
    const QImage settled = render();
    EXPECT_FALSE(view->beamSettleTimer.isActive());
    EXPECT_EQ(pixelDifference(settled, freshRender(), 0).count, 0);
    EXPECT_EQ(pixelDifference(settled, whole, 0).count, 0);
    view->groundBandCount = bands;
    view->offset = start;
}

// How dark each pixel of an image is against a paper colour, 0 … 255.
int darkness(const QImage& image, int x, int y, QColor paper)
{
    return std::max(0, qGray(paper.rgb()) - qGray(image.pixel(x, y)));
}

/// How far the ink of `a` lies from the ink of `b` against the paper: the pixels of `a` darker than
/// 64 levels with no pixel of `b` darker than 32 within `reach` pixels, and the whole ink of each.
struct InkStrays {
    int strays = 0;
    std::int64_t inkA = 0, inkB = 0;
};
InkStrays inkStrays(const QImage& a, const QImage& b, QColor paper, int reach)
{
    InkStrays d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            d.inkA += darkness(a, x, y, paper);
            d.inkB += darkness(b, x, y, paper);
            if (darkness(a, x, y, paper) <= 64) continue;
            bool near = false;
            for (int v = std::max(0, y - reach); v <= std::min(b.height() - 1, y + reach) && !near; ++v)
                for (int u = std::max(0, x - reach); u <= std::min(b.width() - 1, x + reach) && !near; ++u)
                    near = darkness(b, u, v, paper) > 32;
            d.strays += near ? 0 : 1;
        }
    return d;
}

// The dots a settling zoom lays straight into the pixels against the engine's stroke of the same
// circles, at pixel ratios 1 and 2: small circles, ones cut by the picture's edges, one far larger
// than the picture about a centre beyond it and one wholly beside it, a selected one in the
// selection's colour. Dotted in bands and columns of any size, or into a larger picture holding the
// widget off its corner, they come out the same to the bit, and nothing outside the clip changes.
TEST_F(LampBeamsTest, DottedBeamsMatchTheEnginesStrokeInAnyClip)
{
    model::Room room;
    room.height = 2700;
    const struct {
        double x, y, beam;
    } spots[] = {{600, 500, 20}, {1500, 900, 40}, {150, 120, 60}, {2900, 1700, 50}, {-9000, 800, 150}, {9000, 9000, 40},
                 {1100, 1300, 36}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        model::Light light;
        light.id = "s" + std::to_string(i);
        light.kind = model::LightKind::Spot;
        light.x = spots[i].x;
        light.y = spots[i].y;
        light.beam = spots[i].beam;
        room.lights.push_back(light);
    }
    model::Light lamp;
    lamp.id = "lamp";
    lamp.kind = model::LightKind::Surface;
    lamp.x = lamp.y = 1000;
    room.lights.push_back(lamp);
    const desktop::Selection selected{11, "bath", {}, "s1", -1};
    const QColor paper(236, 232, 224);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // 0.25 px per mm, the plan's y upwards, about 700 × 450 widget pixels.
        const QTransform view(0.25, 0, 0, -0.25, 20, 470);
        const QSize pixels(qRound(700 * ratio), qRound(450 * ratio));
        QImage blank(pixels, QImage::Format_ARGB32_Premultiplied);
        blank.setDevicePixelRatio(ratio);
        blank.fill(paper);
        const auto stroke = [&](const desktop::Selection& selection) {
            QImage image = blank.copy();
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            paintRoomBeams(p, room, view, selection);
            return image;
        };
        const auto dot = [&](const desktop::Selection& selection) {
            QImage image = blank.copy();
            dotRoomBeams(image, {}, ratio, image.rect(), room, view, selection);
            return image;
        };
        ASSERT_TRUE(canDotBeams(blank));
        const QImage stroked = stroke({}), dotted = dot({});
        // The same circles drawn whole with a solid pen of one pixel.
        QImage rings = blank.copy();
        {
            QPainter p(&rings);
            p.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(Qt::black, 1.0);
            pen.setCosmetic(true);
            p.setPen(pen);
            for (const auto& spot : spots) {
                const double radius = std::tan(spot.beam * M_PI / 360) * room.height * 0.25;
                p.drawEllipse(view.map(QPointF(spot.x, spot.y)), radius, radius);
            }
        }
        // Every dot lies on its circle as the engine's dots do, and the ink is the same within a
        // tenth: the dots' run starts at three o'clock on each circle, the engine's anew where it
        // leaves the picture.
        const InkStrays dots = inkStrays(dotted, rings, paper, 1), engine = inkStrays(stroked, rings, paper, 1);
        EXPECT_GT(engine.inkA, 200000 * ratio) << "the circles are stroked";
        EXPECT_EQ(engine.strays, 0);
        EXPECT_EQ(dots.strays, 0);
        EXPECT_NEAR(static_cast<double>(dots.inkA), static_cast<double>(engine.inkA), engine.inkA / 10.0);
        // The selected spot's circle takes the selection's colour as the engine's does.
        const QImage strokedSelected = stroke(selected), dottedSelected = dot(selected);
        const QRect engineRing = changed(strokedSelected, stroked), dotRing = changed(dottedSelected, dotted);
        EXPECT_GT(engineRing.width(), 100);
        EXPECT_LE(std::abs(dotRing.left() - engineRing.left()) + std::abs(dotRing.right() - engineRing.right()) +
                      std::abs(dotRing.top() - engineRing.top()) + std::abs(dotRing.bottom() - engineRing.bottom()),
                  4);
        EXPECT_EQ(inkStrays(dottedSelected, rings, paper, 1).strays, 0);

        const struct {
            const char* name;
            int bandRows, bandColumns;
        } cuts[] = {{"bands of 37 rows", 37, 100000}, {"bands of one row", 1, 100000}, {"columns of 53", 100000, 53},
                      {"tiles of 61 × 29", 29, 61}};
        for (const auto& cut : cuts) {
            SCOPED_TRACE(cut.name);
            QImage split = blank.copy();
            for (int y = 0; y < split.height(); y += cut.bandRows)
                for (int x = 0; x < split.width(); x += cut.bandColumns)
                    dotRoomBeams(split, {}, ratio, QRect(x, y, cut.bandColumns, cut.bandRows), room, view, {});
            EXPECT_EQ(pixelDifference(split, dotted, 0).count, 0);
        }

        // The widget 13 × 7 pixels off the corner of a larger picture, dotted within a rectangle of it.
        QImage larger(pixels + QSize(40, 30), QImage::Format_ARGB32_Premultiplied);
        larger.setDevicePixelRatio(ratio);
        larger.fill(paper);
        const QPoint origin(13, 7);
        const QRect clip(origin + QPoint(100, 50), QSize(300, 200));
        dotRoomBeams(larger, origin, ratio, clip, room, view, {});
        int inked = 0;
        for (int y = 0; y < larger.height(); ++y)
            for (int x = 0; x < larger.width(); ++x) {
                const QPoint at(x, y);
                const QRgb expected = clip.contains(at) ? dotted.pixel(at - origin) : paper.rgb();
                inked += larger.pixel(at) != paper.rgb();
                ASSERT_EQ(larger.pixel(at), expected) << x << ", " << y;
            }
        EXPECT_GT(inked, 100);
    }
    // Pixels of other formats are left to the engine.
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_ARGB32, QImage::Format_RGB16}) {
        QImage other(200, 100, format);
        other.fill(paper);
        const QImage before = other.copy();
        EXPECT_FALSE(canDotBeams(other));
        dotRoomBeams(other, {}, 1.0, other.rect(), room, QTransform(0.25, 0, 0, -0.25, 20, 470), {});
        EXPECT_EQ(other, before);
    }
}

// While a zoom settles, whose every frame has another scale, the lamps are copied from pictures
// placed on the nearest whole device pixel, one for each look: the same pixels as lamps lying on
// those pixels; settled, they are placed to a quarter of a device pixel.
TEST_F(LampBeamsTest, WhileAZoomSettlesTheLampsLieOnWholeDevicePixels)
{
    const QTransform view(0.25, 0, 0, -0.25, 20, 470);
    const QColor paper(236, 232, 224);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        model::Room room, rounded;
        room.height = rounded.height = 2700;
        const model::LightKind kinds[] = {model::LightKind::Spot, model::LightKind::Surface, model::LightKind::Pendant};
        for (int i = 0; i < 9; ++i) {
            model::Light light;
            light.id = "l" + std::to_string(i);
            light.kind = kinds[i % 3];
            light.x = 300 + i * 211.3;
            light.y = 400 + i * 97.1;
            room.lights.push_back(light);
            // The same lamp on the device pixel nearest its point.
            const QPointF device = view.map(QPointF(light.x, light.y)) * ratio;
            const QPointF whole(std::round(device.x()) / ratio, std::round(device.y()) / ratio);
            const QPointF at = view.inverted().map(whole);
            light.x = at.x();
            light.y = at.y();
            rounded.lights.push_back(light);
        }
        const auto paint = [&](const model::Room& r, bool settling) {
            QImage image(qRound(700 * ratio), qRound(450 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(paper);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            paintRoomLights(p, r, view, {}, {}, false, settling);
            return image;
        };
        const QImage settling = paint(room, true);
        EXPECT_EQ(pixelDifference(settling, paint(rounded, false), 0).count, 0);
        EXPECT_GT(pixelDifference(settling, paint(room, false), 0).count, 100) << "settled, they lie off those pixels";
        EXPECT_GT(pixelDifference(settling, paint({}, false), 0).count, 1000) << "the lamps are drawn";
    }
}

/// The pixels of `a` that differ from `unlitA` by more than 40 levels with none of `b` differing so
/// from `unlitB` within two pixels: ink of one frame's lights that the other's lacks.
int strayInk(const QImage& a, const QImage& unlitA, const QImage& b, const QImage& unlitB)
{
    const auto inked = [](const QImage& x, const QImage& unlit, int u, int v) {
        const QRgb p = x.pixel(u, v), q = unlit.pixel(u, v);
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))}) > 40;
    };
    int strays = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, unlitA, x, y)) continue;
            bool near = false;
            for (int v = std::max(0, y - 2); v <= std::min(b.height() - 1, y + 2) && !near; ++v)
                for (int u = std::max(0, x - 2); u <= std::min(b.width() - 1, x + 2) && !near; ++u)
                    near = inked(b, unlitB, u, v);
            strays += near ? 0 : 1;
        }
    return strays;
}

// A settling zoom's beams, dotted into the widget's device pixels, lie where the engine strokes
// them, at pixel ratio 1 and, in a child run of this program with QT_SCALE_FACTOR=2, at ratio 2;
// the settled paint strokes them as a paint with nothing kept does.
class SettlingBeamsTest : public LampBeamsTest {
protected:
    void dotsLieOnTheEnginesCircles()
    {
        openLit();
        host.show();
        const double ratio = view->devicePixelRatioF();
        const auto renderAtRatio = [&] {
            QImage image(qRound(view->width() * ratio), qRound(view->height() * ratio),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            view->render(&image);
            return image;
        };
        model::Room& room = session.project.rooms[0];
        const int bands = view->groundBandCount;
        const auto frame = [&](int count, bool lit) { return frameOf(room, count, lit, renderAtRatio); };
        for (double zoom : {1.25, 0.8, 1.6}) {
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " ratio " << ratio);
            view->zoomBy(zoom);
            ASSERT_TRUE(view->repaintTimer.isActive());
            // The ground in bands beneath the dots, and painted whole beneath the engine's stroke.
            const QImage dotted = frame(8, true), unlitBanded = frame(8, false);
            const QImage stroked = frame(1, true), unlitWhole = frame(1, false);
            // A dot beside a label's halo or an outline drawn over the circles may find the other
            // frame's dots hidden beneath it.
            const int dots = pixelDifference(dotted, unlitBanded, 40).count;
            EXPECT_GT(dots, 1000 * ratio) << "the circles are dotted";
            EXPECT_LE(strayInk(dotted, unlitBanded, stroked, unlitWhole), dots / 200);
            EXPECT_LE(strayInk(stroked, unlitWhole, dotted, unlitBanded), dots / 200);
        }
        view->groundBandCount = bands;
        view->repaintTimer.stop();
        const QImage settled = renderAtRatio();
        view->planLayer = {};
        view->faceCache.clear();
        EXPECT_EQ(pixelDifference(settled, renderAtRatio(), 0).count, 0);
    }
};

TEST_F(SettlingBeamsTest, DotsLieOnTheEnginesCirclesAtRatioOne)
{
    if (view->devicePixelRatioF() != 1) GTEST_SKIP() << "run at pixel ratio 1";
    dotsLieOnTheEnginesCircles();
}

// Run only by the child below, at pixel ratio 2.
TEST_F(SettlingBeamsTest, DISABLED_DotsLieOnTheEnginesCirclesAtRatioTwo)
{
    ASSERT_EQ(view->devicePixelRatioF(), 2);
    dotsLieOnTheEnginesCircles();
}

TEST(SettlingBeamsAtRatioTwo, DotsLieOnTheEnginesCircles)
{
    expectPassesInChildAtScale("2", "SettlingBeamsTest.DISABLED_DotsLieOnTheEnginesCirclesAtRatioTwo");
}

}  // namespace
}  // namespace qor::ui::testing
