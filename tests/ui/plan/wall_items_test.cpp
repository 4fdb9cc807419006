// Wall items dragged on their elevation (steps by the reference point, kept on the wall, a tiny move
// committing nothing) and water outlets marked on the plan and captioned on the elevation.
#include "input_fixture.h"
#include "ui/kit/theme.h"

namespace qor::ui::testing {
namespace {

class WallItemsTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        openFurnished();
    }
    model::Room& room() { return session.project.rooms[0]; }
    void showWall(const char* planWall)
    {
        view->setWall(fixtures::bathroom::segmentOf(room(), planWall));
        view->fitView();
        view->rebuildGeometry();
    }
    /// Starts the drag of the item as a press on it would, at the elevation point.
    void grab(const std::string& id, geom::Vec2 at)
    {
        view->pressPos = this->at(at);
        view->pressWorld = view->toWorld(view->pressPos);
        view->dragMoved = false;
        view->startWallItemDrag({12, "bath", "", id, -1});
        ASSERT_EQ(view->dragKind, PlanView::WallItemMove);
    }
    /// The centre of the pixels of one colour in the image; (−1, −1) when there are none.
    static QPointF centreOf(const QImage& image, const QColor& colour)
    {
        double x = 0, y = 0, n = 0;
        for (int j = 0; j < image.height(); ++j)
            for (int i = 0; i < image.width(); ++i)
                if (image.pixelColor(i, j) == colour) x += i, y += j, n += 1;
        return n > 0 ? QPointF(x / n, y / n) : QPointF(-1, -1);
    }
};

TEST_F(WallItemsTest, ASocketStepsByItsCentreAndACabinetStaysOnItsWall)
{
    const int left = fixtures::bathroom::segmentOf(room(), "w4");
    model::WallItem& socket = room().wallItems[1];
    socket.wall = left;
    socket.rect = {500, 1100, 80, 80};  // centre at 540
    showWall("w4");
    grab(socket.id, {540, 1140});
    move({600, 1140});
    move({563, 1140});
    EXPECT_DOUBLE_EQ(view->dragValue.x, 520);  // the centre on 560
    move({563, 1140}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(view->dragValue.x, 523);
    const std::size_t before = undoSteps();
    QApplication::processEvents();
    release({563, 1140});
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_DOUBLE_EQ(room().wallItems[1].rect[0], 523);
    cmd::testing::recordCall({"wallItem.edit", {{"room", "bath"}, {"item", socket.id}, {"x", 523.0}, {"y", 1100.0}}});

    showWall("w1");  // the wall cabinet 600 wide at x 1500, y 1200
    grab("cab", {1800, 1500});
    move({2000, 1500});
    move({3800, -900});
    EXPECT_DOUBLE_EQ(view->dragValue.x, view->elev.bounds.maxX - 600);
    EXPECT_DOUBLE_EQ(view->dragValue.y, 0);
    // Back to within 0.3 mm of where it was: nothing to commit and no preview left.
    move({1800.3, 1500}, Qt::LeftButton, Qt::AltModifier);
    cmd::api::Script script;
    EXPECT_FALSE(view->commitWallItemDrag(script));
    EXPECT_TRUE(script.calls.empty());
    EXPECT_FALSE(view->previewProject.has_value());
    key(Qt::Key_Escape);
}

TEST_F(WallItemsTest, OutletDotsSitInsideTheirWallBySewerOrSupply)
{
    const Theme::Palette& palette = Theme::instance().palette();
    model::WallItem& cold = room().wallItems[4];  // on the left wall, centre 2480 from its left end
    room().wallItems[5].line = model::OutletLine::Sewer;  // the hot one, centre 2680
    QImage image(view->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        view->paintWaterOutlets(painter, room());
    }
    // Seen from inside, the left wall's left end is the plan's y 0; the room lies at x > 0.
    const QPointF supply = view->toScreen({45, cold.rect[0] + cold.rect[2] / 2});
    const QPointF sewer = view->toScreen({90, 2680});
    const QPointF drawnSupply = centreOf(image, palette.blueLine);
    const QPointF drawnSewer = centreOf(image, palette.brownLine);
    EXPECT_NEAR(drawnSupply.x(), supply.x(), 1.0);
    EXPECT_NEAR(drawnSupply.y(), supply.y(), 1.0);
    EXPECT_NEAR(drawnSewer.x(), sewer.x(), 1.0);
    EXPECT_NEAR(drawnSewer.y(), sewer.y(), 1.0);
    EXPECT_EQ(outletColor(Theme::instance(), model::OutletLine::None), palette.water);
    EXPECT_EQ(outletColor(Theme::instance(), model::OutletLine::Hot), palette.redLine);
}

TEST_F(WallItemsTest, OutletCaptionsSitByLineAndTheHoveredOneShowsItsHeight)
{
    const Theme::Palette& palette = Theme::instance().palette();
    model::WallItem outlet = room().wallItems[4];
    const QRectF drawn(200, 200, 20, 20);
    auto paint = [&](const model::WallItem& item) {
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        view->paintOutletLabel(painter, item, drawn);
        return image;
    };
    EXPECT_GT(centreOf(paint(outlet), palette.blueLine).x(), drawn.right());  // cold: to the right
    outlet.line = model::OutletLine::None;
    const QPointF none = centreOf(paint(outlet), palette.water);
    EXPECT_GT(none.y(), drawn.bottom());  // "Вывод воды" below
    EXPECT_NEAR(none.x(), drawn.center().x(), 6.0);
    EXPECT_LT(centreOf(paint(outlet), palette.text).x(), 0);  // no name while neither selected nor hovered
    view->hoverSelection = {12, "bath", "", outlet.id, -1};
    EXPECT_LT(centreOf(paint(outlet), palette.text).y(), drawn.top());
}

}  // namespace
}  // namespace qor::ui::testing
