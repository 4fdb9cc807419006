// The spots' beam circles lie on the plan's kept lower layers: a hover repaint copies them, a
// selected spot's circle takes the selection's colour in the very next paint and loses it when the
// selection moves on, and every paint matches one with nothing kept.
#include "input_fixture.h"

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

// While a zoom settles the beams are stroked in bands on several cores: every circle is there, and
// the frame differs from one painter's only where a circle's dots start anew at a band's edge.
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
    const auto frame = [&](int count, bool lit) {
        const std::vector<model::Light> lights = room.lights;
        if (!lit) room.lights.clear();
        ++session.documentVersion;
        view->planLayer = {};
        view->groundBandCount = count;
        QImage image = render();
        room.lights = lights;
        ++session.documentVersion;
        return image;
    };
    for (double zoom : {1.25, 0.8, 1.5}) {
        SCOPED_TRACE(zoom);
        view->zoomBy(zoom);
        ASSERT_TRUE(view->repaintTimer.isActive());
        const QImage banded = frame(8, true), whole = frame(1, true), dark = frame(8, false);
        // Dots started anew at a band's edge sit a pixel or two along their circle: blocks of
        // 6 × 6 pixels keep the same ink.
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

}  // namespace
}  // namespace qor::ui::testing
