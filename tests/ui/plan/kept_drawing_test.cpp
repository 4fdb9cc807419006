// Kept drawings: repeated and whole-pixel-shifted paints copy a picture that matches the direct
// drawing, and whatever changes the look (colour, text, pen, pixel ratio, a fraction of a pixel)
// gives the fresh drawing instead of the kept one.
#include <algorithm>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "input_fixture.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/kept_drawing.h"

namespace qor::ui::testing {
namespace {

// What one paint draws; `shift` moves it in logical pixels.
struct Look {
    QColor colour = QColor(20, 90, 200);
    QString text = QStringLiteral("2 511");
    double width = 2.0;
    double ratio = 2.0;
    QPointF shift;
};

using Painter = std::function<void(QPainter&, const Look&, bool kept)>;

// A dashed, turned outline as the highlight strokes it; `kept` false strokes it straight on.
void outline(QPainter& p, const Look& look, bool kept)
{
    QPainterPath path;
    path.moveTo(QPointF(20.3, 14.7) + look.shift);
    path.lineTo(QPointF(170.6, 31.2) + look.shift);
    path.lineTo(QPointF(150.1, 101.9) + look.shift);
    path.lineTo(QPointF(31.4, 88.05) + look.shift);
    path.closeSubpath();
    const QPen pen = cosmeticPen(look.colour, look.width, Qt::DashLine);
    if (kept)
        strokeDashed(p, path, pen);
    else
        p.strokePath(path, pen);
}

// A turned label: a filled box with its text, as the dimension labels draw themselves; `kept` false
// draws it straight onto the painter.
void label(QPainter& p, const Look& look, bool kept)
{
    p.translate(QPointF(97.3, 60.6) + look.shift);
    p.rotate(-33);
    QFont font;
    font.setPixelSize(12);
    const QRectF rect(-30, -8, 60, 16);
    const auto draw = [&](QPainter& q) {
        q.setFont(font);
        q.fillRect(rect, QColor(250, 250, 246));
        q.setPen(QPen(look.colour, look.width));
        q.drawText(rect, Qt::AlignCenter, look.text);
    };
    if (!kept) return draw(p);
    const KeptDrawingKey key{{colourHigh(look.colour), colourLow(look.colour), look.width}, look.text, font, {QPointF()}};
    paintKept(p, key, p.combinedTransform().mapRect(rect).adjusted(-2, -2, 2, 2), draw);
}

QImage paintOnce(const Painter& draw, const Look& look, bool kept = true)
{
    setKeepingDrawings(true);
    QImage image(qRound(200 * look.ratio), qRound(120 * look.ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.ratio);
    image.fill(QColor(236, 232, 224));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p, look, kept);
    return image;
}

// The drawing painted without a kept picture.
QImage direct(const Painter& draw, const Look& look)
{
    return paintOnce(draw, look, false);
}

// Copied pictures blend their antialiased rims once more than the direct drawing, and a translucent
// colour is rounded once more: two levels at most.
constexpr int kRounding = 2;
// Where two groups of dashes overlap (the seam of a closed outline), the direct stroke blends each
// group onto the canvas and the picture blends them together first: a few pixels differ more.
constexpr int kSeamPixels = 8;

constexpr int kOutline = 1, kLabel = 2;

struct Drawing {
    const char* name;
    Painter draw;
    int kind;
};

const Drawing kDrawings[] = {{"dashed outline", outline, kOutline}, {"turned label", label, kLabel}};

TEST(KeptDrawing, RepeatedAndWholePixelShiftedPaintsMatchTheDirectDrawing)
{
    for (const Drawing& drawing : kDrawings)
        for (double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << drawing.name << " at ratio " << ratio);
            Look look;
            look.ratio = ratio;
            const QImage reference = direct(drawing.draw, look);
            clearKeptDrawings();
            for (int paint = 0; paint < 3; ++paint)
                EXPECT_LE(pixelDifference(paintOnce(drawing.draw, look), reference, kRounding).count, kSeamPixels)
                    << "paint " << paint;
            EXPECT_GT(keptDrawingBytes(), 0u);
            // Whole device pixels: one logical pixel, and half of one at ratio 2.
            for (double step : {1.0, 1.0 / ratio, -3.0}) {
                Look moved = look;
                moved.shift = QPointF(step, -step);
                const QImage shifted = paintOnce(drawing.draw, moved);
                EXPECT_LE(pixelDifference(shifted, direct(drawing.draw, moved), kRounding).count, kSeamPixels)
                    << "shift " << step;
                for (int paint = 0; paint < 3; ++paint) paintOnce(drawing.draw, look);
            }
        }
}

TEST(KeptDrawing, AChangedLookGivesTheFreshDrawing)
{
    struct Change {
        const char* name;
        std::function<void(Look&)> apply;
        int shows = kOutline | kLabel;  ///< the drawings it shows in
    };
    const Change changes[] = {
        {"colour", [](Look& l) { l.colour = QColor(200, 40, 30); }},
        {"alpha", [](Look& l) { l.colour.setAlphaF(0.55f); }},
        {"text", [](Look& l) { l.text = QStringLiteral("2 517"); }, kLabel},
        {"pen width", [](Look& l) { l.width = 1.5; }, kOutline},
        {"fraction of a device pixel", [](Look& l) { l.shift = QPointF(0.37, 0.0); }},
        {"pixel ratio", [](Look& l) { l.ratio = 1.0; }},
    };
    for (const Drawing& drawing : kDrawings)
        for (const Change& change : changes) {
            if (!(change.shows & drawing.kind)) continue;
            SCOPED_TRACE(::testing::Message() << drawing.name << ", changed " << change.name);
            const Look before;
            Look after;
            change.apply(after);
            const QImage fresh = direct(drawing.draw, after);
            ASSERT_GT(pixelDifference(fresh, direct(drawing.draw, before), kRounding).count, kSeamPixels)
                << "the change shows";
            for (int paint = 0; paint < 3; ++paint) paintOnce(drawing.draw, before);
            const QImage painted = paintOnce(drawing.draw, after);
            EXPECT_LE(pixelDifference(painted, fresh, kRounding).count, kSeamPixels);
            // Painted once more, now from the changed look's own picture.
            EXPECT_LE(pixelDifference(paintOnce(drawing.draw, after), fresh, kRounding).count, kSeamPixels);
        }
}

// An outline far larger than the device keeps a picture of the part near it; a pan beyond that part
// draws the rest afresh.
TEST(KeptDrawing, AnOutlineBeyondTheDeviceIsRedrawnWhereThePictureEnds)
{
    const auto huge = [](QPainter& p, const Look& look, bool kept) {
        QPainterPath path;
        path.addRect(QRectF(QPointF(-2500.25, -1800.5) + look.shift, QSizeF(5200, 3900)));
        path.moveTo(QPointF(-2400, -1700) + look.shift);
        path.lineTo(QPointF(2600, 2000) + look.shift);
        const QPen pen = cosmeticPen(look.colour, 2.0, Qt::DashLine);
        if (kept)
            strokeDashed(p, path, pen);
        else
            strokeOutline(p, path, pen);
    };
    Look look;
    clearKeptDrawings();
    for (int paint = 0; paint < 3; ++paint) paintOnce(huge, look);
    for (double step : {40.0, 700.0, 1500.0}) {
        SCOPED_TRACE(::testing::Message() << "pan " << step);
        Look moved = look;
        moved.shift = QPointF(step, step / 2);
        const QImage reference = direct(huge, moved);
        for (int paint = 0; paint < 3; ++paint) paintOnce(huge, look);
        EXPECT_LE(pixelDifference(paintOnce(huge, moved), reference, kRounding).count, kSeamPixels);
        EXPECT_LE(pixelDifference(paintOnce(huge, moved), reference, kRounding).count, kSeamPixels);
    }
}

using KeptPlanPictures = InputFixture;

// The canvas as a view painted for the first time draws it.
QImage freshRender(KeptPlanPictures& fixture, const std::function<QImage()>& render)
{
    clearKeptDrawings();
    QImage image = render();
    clearKeptDrawings();
    return image;
}

TEST_F(KeptPlanPictures, ASelectionHoverOrThemeChangeRepaintsWhatItChanged)
{
    openFurnished();
    const auto render = [this] { return this->render(); };
    struct Step {
        const char* name;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"the floor selected", [&] { ws.select({2, "bath", "floor", {}, -1}); }},
        {"the cabinet selected", [&] { ws.select({5, "bath", "", "o1", -1}); }},
        {"the room hovered", [&] { view->hoverSelection = {1, "bath", "", "", -1}; }},
        {"the room selected", [&] { ws.select({1, "bath", "", "", -1}); }},
        {"a whole-pixel pan", [&] { view->offset += QPointF(3, -2); }},
        {"the dark theme", [&] { Theme::instance().apply(2); }},
        {"the light theme", [&] { Theme::instance().apply(1); }},
    };
    for (int paint = 0; paint < 3; ++paint) render();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply();
        view->update();
        const QImage fresh = freshRender(*this, render);
        for (int paint = 0; paint < 2; ++paint) render();
        EXPECT_EQ(render(), fresh);
    }
}

// Every frame of a settling zoom has another scale: those paints keep no pictures, and the settled
// paint keeps them again.
TEST_F(KeptPlanPictures, ASettlingZoomDrawsDirectly)
{
    openFurnished();
    render();
    view->zoomBy(1.25);
    ASSERT_TRUE(view->repaintTimer.isActive());
    clearKeptDrawings();
    const QImage settling = render();
    EXPECT_EQ(keptDrawingBytes(), 0u);
    EXPECT_EQ(render(), settling);
    view->repaintTimer.stop();
    render();
    EXPECT_GT(keptDrawingBytes(), 0u);
}

}  // namespace
}  // namespace qor::ui::testing
