// The label of the face under the brush ("Стена 2 · 6,00 м²") stays whole inside the part of the
// canvas no panel covers, whichever edge the pointer is near: it turns and shifts in, never runs
// under a floating panel or past the canvas's own edge.
#include <QFontMetricsF>

#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

namespace bath = fixtures::bathroom;

class HoverTipEdgesTest : public InputFixture {
protected:
    /// The box of the tip's fill that a hover at the canvas point adds to the picture without it.
    QRect tipBoxAt(QPointF p)
    {
        movePx(p, Qt::NoButton);
        EXPECT_FALSE(ws.brushHover.label.empty()) << "nothing under the brush at " << p.x() << ", " << p.y();
        const QImage shot = render();
        const QColor fill = Theme::instance().palette().inverse;
        QRect box;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == fill) box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(HoverTipEdgesTest, TheBrushLabelStaysWholeInTheUncoveredCanvasNearEveryEdge)
{
    openFurnished();
    ws.setBrush(bath::kWallTile);
    // Close in, so that a face lies under every point of the canvas.
    view->zoomBy(6);
    // A property panel over the right 260 px and the context bar's band at the bottom, as the window
    // hands them over.
    const QMargins covered(0, 0, 260, 50);
    view->setOcclusion(covered);
    const QRect span = view->rect().adjusted(covered.left(), covered.top(), -covered.right(), -covered.bottom());
    const int w = view->width() - covered.right(), h = view->height() - covered.bottom();
    struct Case {
        const char* edge;
        QPointF pointer;
    };
    const Case cases[] = {{"left", {3, 300}},        {"right", {w - 3.0, 300}},      {"top", {300, 3}},
                          {"bottom", {300, h - 3.0}}, {"top left", {3, 3}},          {"bottom right", {w - 3.0, h - 3.0}},
                          {"top right", {w - 3.0, 3}}, {"bottom left", {3, h - 3.0}}, {"middle", {300, 300}}};
    for (const int theme : {1, 2})
    for (const Case& c : cases) {
        Theme::instance().apply(theme);
        const QRect box = tipBoxAt(c.pointer);
        if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty() && std::string_view(c.edge) == "bottom right")
            render().save(QString::fromUtf8(dir) + (theme == 1 ? "/brush-label-corner-light.png" : "/brush-label-corner-dark.png"));
        ASSERT_FALSE(box.isEmpty()) << c.edge;
        EXPECT_TRUE(span.adjusted(4, 4, -4, -4).contains(box))
            << c.edge << ": the label at " << box.x() << ", " << box.y() << " " << box.width() << "×" << box.height();
        // Whole: as wide as its text and margins.
        const QFontMetricsF metrics(Theme::instance().numberFont(12, 400));
        EXPECT_GE(box.width() + 2, metrics.horizontalAdvance(QString::fromStdString(ws.brushHover.label)) + 14) << c.edge;
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
