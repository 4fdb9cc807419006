// Pictures placed to whole device pixels: a label's picture serves wherever the label lies, placed
// within half a device pixel, and whatever changes its look (text, colour, angle, pixel ratio) gives
// the fresh drawing. A settling zoom copies the dimension labels' pictures from frame to frame.
#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>

#include "input_fixture.h"
#include "ui/plan/kept_drawing.h"
#include "ui/plan/plan_view.h"

namespace qor::ui::testing {
namespace {

struct LabelLook {
    QColor colour = QColor(20, 90, 200);
    QString text = QStringLiteral("2 511");
    double angle = -33.0;
    double ratio = 2.0;
    QPointF at = QPointF(97.3, 60.6);  ///< logical pixels
};

// A turned label as the dimension labels draw it: `placed` paints its picture, otherwise it is drawn
// straight on with its anchor moved to the nearest whole device pixel, where the picture goes.
QImage paintLabel(const LabelLook& look, bool placed)
{
    QImage image(qRound(200 * look.ratio), qRound(120 * look.ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.ratio);
    image.fill(QColor(236, 232, 224));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(look.at);
    if (!placed) {
        const QPointF device = p.combinedTransform().map(QPointF());
        const QPointF whole(std::round(device.x()), std::round(device.y()));
        p.translate((whole - device) / look.ratio);
    }
    p.rotate(look.angle);
    QFont font;
    font.setPixelSize(12);
    const QRectF rect(-30, -8, 60, 16);
    const auto draw = [&](QPainter& q) {
        q.setFont(font);
        q.fillRect(rect, QColor(250, 250, 246));
        q.setPen(look.colour);
        q.drawText(rect, Qt::AlignCenter, look.text);
    };
    if (!placed) {
        draw(p);
        return image;
    }
    const KeptDrawingKey key{{colourHigh(look.colour), colourLow(look.colour), look.angle}, look.text, font, {QPointF()}};
    paintPlaced(p, key, p.combinedTransform().mapRect(rect).adjusted(-2, -2, 2, 2), draw);
    return image;
}

// One picture per look, wherever the label lies: each place gets it on its nearest whole device
// pixel, as drawing it there directly would.
TEST(PlacedDrawing, OnePictureServesEveryPlaceOnItsNearestWholeDevicePixel)
{
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(::testing::Message() << "ratio " << ratio);
        clearKeptDrawings();
        LabelLook look;
        look.ratio = ratio;
        EXPECT_EQ(pixelDifference(paintLabel(look, true), paintLabel(look, false), 2).count, 0);
        const std::size_t bytes = placedDrawingBytes();
        EXPECT_GT(bytes, 0u);
        // Fractions either side of a half pixel, and a whole pixel further.
        for (const QPointF shift : {QPointF(0.2, 0.0), QPointF(0.0, 0.45), QPointF(0.3, 0.3), QPointF(17.0, -9.0)}) {
            SCOPED_TRACE(::testing::Message() << "shift " << shift.x() << ", " << shift.y());
            LabelLook moved = look;
            moved.at += shift / ratio;
            EXPECT_EQ(pixelDifference(paintLabel(moved, true), paintLabel(moved, false), 2).count, 0);
            EXPECT_EQ(placedDrawingBytes(), bytes) << "the same picture";
        }
    }
}

TEST(PlacedDrawing, AChangedLookGivesTheFreshPicture)
{
    struct Change {
        const char* name;
        void (*apply)(LabelLook&);
    };
    const Change changes[] = {
        {"text", [](LabelLook& l) { l.text = QStringLiteral("2 517"); }},
        {"colour", [](LabelLook& l) { l.colour = QColor(200, 40, 30); }},
        {"alpha", [](LabelLook& l) { l.colour.setAlphaF(0.55f); }},
        {"angle", [](LabelLook& l) { l.angle = 33.0; }},
        {"pixel ratio", [](LabelLook& l) { l.ratio = 1.0; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        clearKeptDrawings();
        const LabelLook before;
        LabelLook after;
        change.apply(after);
        const QImage fresh = paintLabel(after, false);
        ASSERT_GT(pixelDifference(fresh, paintLabel(before, false), 2).count, 0) << "the change shows";
        for (int paint = 0; paint < 2; ++paint) paintLabel(before, true);
        EXPECT_EQ(pixelDifference(paintLabel(after, true), fresh, 2).count, 0);
        // Painted once more, now from the changed look's own picture; the first look keeps its own.
        EXPECT_EQ(pixelDifference(paintLabel(after, true), fresh, 2).count, 0);
        EXPECT_EQ(pixelDifference(paintLabel(before, true), paintLabel(before, false), 2).count, 0);
    }
}

using PlacedPlanLabels = InputFixture;

// A settling zoom keeps no scaled pictures, yet the dimension labels' pictures serve every frame of
// it; the settled paint draws the labels exactly where they lie. Zooming in shows lengths of walls
// that were too short, so the frames go in and then out.
TEST_F(PlacedPlanLabels, ASettlingZoomCopiesTheDimensionLabelsFromFrameToFrame)
{
    openFurnished();
    view->showDimensions = true;
    render();
    clearKeptDrawings();
    view->zoomBy(1.25);
    ASSERT_TRUE(view->repaintTimer.isActive());
    render();
    const std::size_t bytes = placedDrawingBytes();
    EXPECT_GT(bytes, 0u) << "the dimension labels are pictures";
    // Back towards the start: another scale, no wall long enough for a length it did not have.
    view->zoomBy(0.9);
    const QImage settling = render();
    EXPECT_EQ(placedDrawingBytes(), bytes) << "the next frame copies the same pictures";
    EXPECT_EQ(keptDrawingBytes(), 0u);
    EXPECT_EQ(render(), settling);
    view->repaintTimer.stop();
    const QImage settled = render();
    clearKeptDrawings();
    EXPECT_EQ(render(), settled) << "the settled paint is a fresh one";
}

}  // namespace
}  // namespace qor::ui::testing
