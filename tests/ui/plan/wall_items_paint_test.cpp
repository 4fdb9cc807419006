// Wall items and profiles as the canvas draws them: cabinets on the plan, the middle line of wide
// cabinets on the elevation, the smaller of two overlapping items picked, and the protrusion circle.
#include "desktop/interact/block_calls.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

// The rect is {x, y, width, height} in millimetres on the wall's elevation, with y growing
// upwards. Every item goes on wall 0, the one the tests then show or measure from.
model::WallItem wallItem(const std::string& id, model::WallItemKind kind, std::array<double, 4> rect, double depth = 0)
{
    model::WallItem item;
    item.id = id;
    item.kind = kind;
    item.wall = 0;
    item.rect = rect;
    item.depth = depth;
    return item;
}

class WallItemsPaintTest : public InputFixture {
protected:
    WallItemsPaintTest() { openFurnished(); }
    void setItems(std::vector<model::WallItem> items)
    {
        // The list is replaced directly in the project, so the version bump and the geometry
        // rebuild have to follow here before the view is queried or rendered.
        session.project.rooms[0].wallItems = std::move(items);
        ++session.documentVersion;
        view->rebuildGeometry();
    }
    /// Whether any pixel of the column x between the rows differs from `other`'s.
    static bool columnDiffers(const QImage& a, const QImage& b, int x, int y0, int y1)
    {
        // The rows may come in either order and both ends are compared. Nothing is clamped, so x
        // and the rows must lie inside both images.
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) return true;
        return false;
    }
};

TEST_F(WallItemsPaintTest, SmallerOverlappingItemIsPicked)
{
    // Areas are 800 × 850 = 680000 for the cabinet and 80 × 80 = 6400 for the other two, which
    // share one rect so that list order has to settle the tie.
    setItems({wallItem("big", model::WallItemKind::BaseCabinet, {100, 0, 800, 850}, 560),
              wallItem("socket", model::WallItemKind::Socket, {400, 300, 80, 80}),
              wallItem("same", model::WallItemKind::Switch, {400, 300, 80, 80})});
    EXPECT_TRUE(view->wallItemAt({440, 340}).itemId.empty()) << "only on a wall elevation";
    view->setWall(0);
    view->fitView();
    const desktop::Selection hit = view->wallItemAt({440, 340});
    EXPECT_EQ(hit.kind, 12u);
    EXPECT_EQ(hit.itemId, "socket");  // the first of two equal areas
    EXPECT_EQ(view->wallItemAt({200, 340}).itemId, "big");
    // Grown by 3 px on every side.
    const double px = 1.0 / view->scale;
    // One screen pixel is 1 / scale mm, so 2.5 px left of the cabinet's edge at x 100 still hits
    // and 3.5 px misses. The scale must be read after fitView, which sets it.
    EXPECT_EQ(view->wallItemAt({100 - 2.5 * px, 340}).itemId, "big");
    EXPECT_TRUE(view->wallItemAt({100 - 3.5 * px, 340}).itemId.empty());
    EXPECT_EQ(view->hitTest(view->toScreen({440, 340})).itemId, "socket");
}

TEST_F(WallItemsPaintTest, WideCabinetsShowTheirMiddleLine)
{
    view->setWall(0);
    view->fitView();
    // The two widths sit on either side of the limit: 500 gets the line, 499 does not.
    for (const double width : {500.0, 499.0}) {
        setItems({});
        const QImage bare = render();
        setItems({wallItem("c", model::WallItemKind::WallCabinet, {400, 1400, width, 700}, 300)});
        const QImage drawn = render();
        // The probe runs along the cabinet's middle, x 400 + 250 = 650 for the wide one, from y
        // 1900 down to 1600. Staying 200 mm off both ends keeps the top and bottom edges from
        // counting as the line.
        const QPointF top = view->toScreen({400 + width / 2, 1400 + 700 - 200});
        const QPointF bottom = view->toScreen({400 + width / 2, 1400 + 200});
        const int x = static_cast<int>(std::round(top.x()));
        bool dark = false;
        // The line may land on either side of the rounded x, so the column to the left is checked
        // too.
        for (int y = static_cast<int>(top.y()); y <= static_cast<int>(bottom.y()); ++y)
            if (qGray(drawn.pixel(x, y)) < 160 || qGray(drawn.pixel(x - 1, y)) < 160) dark = true;
        EXPECT_EQ(dark, width >= 500) << width;
        // This holds for both widths: at 499 it shows that the cabinet itself was drawn, so the
        // missing dark pixel really means no middle line.
        EXPECT_TRUE(columnDiffers(drawn, bare, x, static_cast<int>(top.y()), static_cast<int>(bottom.y())));
    }
}

TEST_F(WallItemsPaintTest, WaterOutletsShowTheirLineColour)
{
    view->setWall(0);
    view->fitView();
    model::WallItem cold = wallItem("cold", model::WallItemKind::Water, {600, 700, 80, 80});
    cold.line = model::OutletLine::Cold;
    model::WallItem bare = wallItem("bare", model::WallItemKind::Water, {1200, 700, 80, 80});
    setItems({cold, bare});
    const QImage image = render();
    const QColor line = outletColor(Theme::instance(), model::OutletLine::Cold);
    // The centre of the rect is 600 + 80 / 2 = 640 across and 700 + 80 / 2 = 740 up; the match is
    // exact, so the pixel must be pure line colour.
    EXPECT_EQ(image.pixelColor(view->toScreen({640, 740}).toPoint()).rgb(), line.rgb());
    EXPECT_NE(image.pixelColor(view->toScreen({1240, 740}).toPoint()).rgb(),
              outletColor(Theme::instance(), model::OutletLine::None).rgb());
}

TEST_F(WallItemsPaintTest, BaseCabinetsAreFilledOnThePlanWallCabinetsOnlyOutlined)
{
    setItems({});
    const QImage bare = render();
    const desktop::WallFrame frame = desktop::wallFrameInside(session.project.rooms[0], 0);
    ASSERT_TRUE(frame.valid);
    // Both cabinets span 500 … 900 along the wall and are 300 deep, so 700 along and 150 inward is
    // the middle of either footprint, away from its outline.
    const geom::Vec2 inside = frame.origin + frame.along * 700 + frame.inward * 150;
    const QPoint probe = view->toScreen(inside).toPoint();
    setItems({wallItem("b", model::WallItemKind::BaseCabinet, {500, 0, 400, 850}, 300)});
    EXPECT_NE(render().pixel(probe), bare.pixel(probe));
    setItems({wallItem("w", model::WallItemKind::WallCabinet, {500, 1400, 400, 700}, 300)});
    // The view has not moved since the empty render, so an equal pixel means the wall cabinet
    // leaves its interior unpainted.
    EXPECT_EQ(render().pixel(probe), bare.pixel(probe));
}

}  // namespace
}  // namespace qor::ui::testing
