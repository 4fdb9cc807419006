// The overlay: the caption by what is shown, the scale text with its snap step, the tool hints and
// the cursor bubble's placement inside the widget.
#include <cmath>

#include <QFontMetricsF>

#include "desktop/interact/view_fit.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

using OverlayTest = InputFixture;

TEST_F(OverlayTest, HintsFollowTheToolAndItsInput)
{
    openEmpty();
    EXPECT_TRUE(view->toolHint().isEmpty());
    ws.setTool(Tool::Wall);
    EXPECT_TRUE(view->toolHint().startsWith("Стена: щёлкните начальную точку"));
    view->polyPoints = {{0, 0}};
    EXPECT_TRUE(view->toolHint().startsWith("Длина: 2400 или 2400;90"));
    view->arcPending = true;
    EXPECT_TRUE(view->toolHint().startsWith("Дуга: щёлкните точку"));
    ws.setTool(Tool::Dimension);
    EXPECT_EQ(view->toolHint(), "Размер: щёлкните первую и вторую точку · привязки и трекинг работают");
    view->polyPoints = {{0, 0}, {100, 0}};
    EXPECT_EQ(view->toolHint(), "Размер: щёлкните, где пройдёт размерная линия · Esc — отмена");
}

TEST_F(OverlayTest, TheBubbleFlipsBeforeTheCornerAndTheErrorIsRed)
{
    openFurnished();
    const Theme::Palette& palette = Theme::instance().palette();
    view->hoverCaption = "Шкаф";
    view->cursorPos = QPointF(790, 590);
    const QImage corner = render();
    int tips = 0;
    for (int y = 540; y < 592; ++y)
        for (int x = 700; x < 792; ++x) tips += corner.pixelColor(x, y) == palette.tooltip;
    EXPECT_GT(tips, 300);
    view->previewError = "нельзя";
    view->cursorPos = QPointF(300, 300);
    const QImage error = render();
    int red = 0;
    for (int y = 318; y < 342; ++y)
        for (int x = 314; x < 380; ++x) red += error.pixelColor(x, y) == palette.danger;
    EXPECT_GT(red, 100);
    ws.setTool(Tool::Wall);
    const QImage hidden = render();
    int none = 0;
    for (int y = 318; y < 342; ++y)
        for (int x = 314; x < 380; ++x) none += hidden.pixelColor(x, y) == palette.danger;
    EXPECT_EQ(none, 0);
}

TEST(CursorBubble, StaysInTheSpanNoPanelCovers)
{
    // A caption 200 × 24 px beside the cursor in a view 1000 px wide whose right 300 px a floating
    // panel covers: it turns to the cursor's left before it reaches the panel, and stays 8 px inside.
    struct Case {
        QPointF cursor;
        double right, left, top;
    };
    for (const Case& c : {Case{{100, 100}, 700, 114, 118}, Case{{480, 100}, 700, 270, 118},
                          Case{{600, 100}, 1000, 614, 118}, Case{{690, 590}, 700, 480, 556},
                          Case{{50, 100}, 150, 8, 118}}) {
        const QRectF box = bubbleRect(c.cursor, QSizeF(200, 24), 0, c.right, 600);
        EXPECT_DOUBLE_EQ(box.left(), c.left) << c.cursor.x() << " before " << c.right;
        EXPECT_DOUBLE_EQ(box.top(), c.top) << c.cursor.x() << " before " << c.right;
        EXPECT_LE(box.right(), std::max(c.right - 8, 208.0));
    }
    // A panel on the left keeps it off that side too.
    EXPECT_DOUBLE_EQ(bubbleRect({260, 100}, QSizeF(200, 24), 250, 460, 600).left(), 258);
}

TEST_F(OverlayTest, AHintWiderThanTheViewIsCutInsideItsMargins)
{
    // Short hints keep the box of their advance, centred in the uncovered span; long ones stop 16 px
    // from either side of it, so a floating panel over the right part hides none of the text.
    struct Case {
        double advance, spanLeft, spanRight, left, boxWidth;
    };
    for (const Case& c : {Case{200, 0, 800, 288, 224}, Case{900, 0, 800, 16, 768}, Case{744, 0, 800, 16, 768},
                          Case{743, 0, 800, 16.5, 767}, Case{400, 0, 20, 10, 0}, Case{200, 0, 500, 138, 224},
                          Case{900, 0, 500, 16, 468}, Case{900, 100, 500, 116, 368}}) {
        const QRectF box = toolHintBox(c.advance, c.spanLeft, c.spanRight, 600);
        EXPECT_DOUBLE_EQ(box.left(), c.left) << c.advance << " in " << c.spanLeft << " … " << c.spanRight;
        EXPECT_DOUBLE_EQ(box.width(), c.boxWidth) << c.advance << " in " << c.spanLeft << " … " << c.spanRight;
        EXPECT_DOUBLE_EQ(box.top(), 540);
        EXPECT_DOUBLE_EQ(box.height(), 26);
    }

    openBathroom();
    const QImage plain = render();
    ws.setTool(Tool::Light);
    ws.toolSettings.lightPreset = "strip-4000-10w";
    view->lightDraft.points = {{100, 100}, {1500, 100}};
    const QString hint = view->toolHint();
    ASSERT_TRUE(hint.startsWith("Лента: двойной щелчок"));
    const QImage shot = render();
    // Along the box's rows the tip colour fills 16 … 784 px and the margins stay as they were.
    const QColor tip = Theme::instance().palette().tooltip;
    int inside = 0, changed = 0;
    for (int x = 20; x < 780; ++x) inside += shot.pixelColor(x, 541) == tip;
    for (int y = 536; y < 570; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (x < 15 || x > 785) changed += shot.pixel(x, y) != plain.pixel(x, y);
    EXPECT_EQ(inside, 760);
    EXPECT_EQ(changed, 0);
    // The cut hint's whole text is the box's tooltip.
    bool tipped = false;
    for (const PlanView::TipArea& area : view->hoverTips) tipped |= area.text == hint && area.rect.contains(400, 553);
    EXPECT_TRUE(tipped);
}

// A room name too long for the heading is cut before the scale text on the right, on a wall and
// in the floor view, and the heading's whole text is its tooltip; what the heading says of the view
// (the wall, the floor) stays. On the plan the room's own label is cut to the room's width.
TEST_F(OverlayTest, ALongRoomNameGivesWayToTheScaleAndStaysOverItsRoom)
{
    openBathroom();
    const QString longName = QString("Ванная комната гостевого санузла ").repeated(15);
    const QFontMetricsF scaleMetrics(Theme::instance().numberFont(12, 400));
    const int floorView = static_cast<int>(session.project.rooms[0].contour.size());
    for (const int wall : {1, floorView}) {
        view->setWall(wall);
        session.project.rooms[0].name = "Ванная";
        ++session.documentVersion;
        const QImage shortName = render();
        const long long denominator = std::llround(desktop::scaleDenominator(view->scale, view->logicalDpiX()));
        const double scaleWidth = scaleMetrics.horizontalAdvance(QString("М 1:%1 · привязка 10 мм").arg(denominator));
        session.project.rooms[0].name = longName.toStdString();
        ++session.documentVersion;
        const QImage longShot = render();
        // The scale text's strip, right-aligned 16 px from the edge, paints as with the short name.
        const QRect scaleStrip(800 - 16 - static_cast<int>(scaleWidth) - 4, 10, static_cast<int>(scaleWidth) + 4, 22);
        EXPECT_EQ(pixelDifference(shortName.copy(scaleStrip), longShot.copy(scaleStrip), 0).count, 0) << wall;
        QString whole;
        for (const PlanView::TipArea& area : view->hoverTips)
            if (area.rect.contains(40, 20)) whole = area.text;
        EXPECT_TRUE(whole.startsWith(longName)) << wall;
        EXPECT_TRUE(whole.contains(wall == floorView ? " · Пол · " : " · Стена 2 · ")) << whole.toStdString();
    }

    view->setWall(-1);
    render();
    const geom::Box room = geom::bounds(session.project.rooms[0].contour);
    const QRectF onScreen = QRectF(view->toScreen({room.minX, room.minY}), view->toScreen({room.maxX, room.maxY})).normalized();
    bool tipped = false;
    for (const PlanView::TipArea& area : view->hoverTips)
        if (area.text == longName) {
            tipped = true;
            EXPECT_GE(area.rect.left(), onScreen.left());
            EXPECT_LE(area.rect.right(), onScreen.right());
        }
    EXPECT_TRUE(tipped);
}

// With the property panel floating over the view's right side, the heading of a 500-letter room
// name and the scale text keep to the uncovered part: under the panel the view paints as with a
// short name, and the heading's cut text ends before the panel.
TEST_F(OverlayTest, AHeadingOfALongNameEndsBeforeTheFloatingPanel)
{
    openBathroom();
    const int covered = 340;
    view->setOcclusion(QMargins(0, 0, covered, 0));
    const int floorView = static_cast<int>(session.project.rooms[0].contour.size());
    for (const int wall : {-1, 1, floorView}) {
        view->setWall(wall);
        session.project.rooms[0].name = "Ванная";
        ++session.documentVersion;
        const QImage shortName = render();
        session.project.rooms[0].name = QString(500, QChar(0x0416)).toStdString();
        ++session.documentVersion;
        const QImage longName = render();
        const QRect underPanel(800 - covered, 6, covered, 26);
        EXPECT_EQ(pixelDifference(shortName.copy(underPanel), longName.copy(underPanel), 0).count, 0) << wall;
        for (const PlanView::TipArea& area : view->hoverTips)
            if (area.rect.contains(40, 20)) { EXPECT_LE(area.rect.right(), 800 - covered) << wall; }
    }
}

// Zoomed in until the floor lies beneath them, the heading, the scale text and the scale bar still
// read in the dark theme over the scheme's white paper: their glyphs and lines keep a rim of the
// canvas's colour between them and the paper.
TEST_F(OverlayTest, TheHeadingAndTheScaleReadOverAFloorThatFillsTheView)
{
    openBathroom();
    Theme::instance().apply(2);
    view->setTileView(2);
    view->fitView();
    for (int i = 0; i < 6; ++i) view->zoomBy(1.25);
    view->repaintTimer.stop();
    const QImage shot = render();
    const QColor canvas = Theme::instance().palette().canvas;
    const auto near = [&](const QColor& c) {
        return std::abs(c.red() - canvas.red()) + std::abs(c.green() - canvas.green()) +
                   std::abs(c.blue() - canvas.blue()) <=
               24;
    };
    const QRect bar = view->scaleBarBox();
    const struct {
        const char* name;
        QRect strip;
    } strips[] = {{"the heading", QRect(16, 10, 120, 20)},
                  {"the scale text", QRect(800 - 16 - 150, 12, 150, 18)},
                  {"the scale bar", QRect(bar.left(), bar.top() + 4, 180, 16)}};
    for (const auto& [name, strip] : strips) {
        SCOPED_TRACE(name);
        int rim = 0, paper = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) (near(shot.pixelColor(x, y)) ? rim : paper) += 1;
        EXPECT_GT(paper, strip.width() * strip.height() / 3) << "the paper lies beneath";
        EXPECT_GT(rim, 60) << "a rim of the canvas";
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
