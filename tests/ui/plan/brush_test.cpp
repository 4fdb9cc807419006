// The brush on the canvas: targets (current room first, the plan wall's face), clicks with Shift and
// Alt, tiles dragged in from the catalogue, the cursor, the hover outline and the inspector's pick.
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

namespace bath = fixtures::bathroom;

// Every test starts in the furnished room with the workspace's messages recorded. Helpers take
// plan millimetres and convert them with at(), except where a test sends widget points itself.
class PlanBrushTest : public InputFixture {
protected:
    // Text and level of each message in the order sent, so back() is the latest one.
    std::vector<std::pair<std::string, int>> messages;

    PlanBrushTest()
    {
        openFurnished();
        QObject::connect(&ws, &Workspace::message,
                         [this](const QString& text, int level) { messages.emplace_back(text.toStdString(), level); });
    }
    desktop::BrushTarget targetAt(geom::Vec2 mm) { return view->brushTargetAt(at(mm)); }
    const model::Room& room() const { return session.project.rooms.at(0); }
    /// Drops a payload of the MIME type at the plan point; the drop handler's answer.
    bool drop(const QString& mime, const std::string& payload, geom::Vec2 mm, Qt::KeyboardModifiers mods = {})
    {
        QMimeData data;
        data.setData(mime, QByteArray::fromStdString(payload));
        QDropEvent event(at(mm), Qt::CopyAction, &data, Qt::LeftButton, mods);
        // The handler is called directly because its bool is what the tests check. The event only
        // points to the MIME data, which has to live until this call returns.
        return view->skuDrop(&event);
    }
};

TEST_F(PlanBrushTest, TargetsTheCurrentRoomFirstAndThePlanWallsFace)
{
    // The copy has the same contour, so both floors lie under (1250, 1500) and only the current
    // room can decide between them.
    model::Room second = room();
    second.id = "second";
    session.project.rooms.push_back(second);
    // The room was added straight to the project and not through a command, so the version is
    // raised by hand.
    ++session.documentVersion;
    ws.setRoom("second");
    EXPECT_EQ(targetAt({1250, 1500}).roomId, "second");
    ws.setRoom("bath");
    const desktop::BrushTarget floor = targetAt({1250, 1500});
    EXPECT_EQ(floor.roomId, "bath");
    EXPECT_EQ(floor.surfaceKey, "floor");
    EXPECT_FALSE(floor.label.empty());
    // The middle of plan wall w1, outside every room's floor.
    const desktop::BrushTarget wallFace = targetAt({1250, -40});
    EXPECT_EQ(wallFace.roomId, "bath");
    EXPECT_TRUE(wallFace.surfaceKey.starts_with("wall:")) << wallFace.surfaceKey;
    EXPECT_TRUE(targetAt({9000, 9000}).surfaceKey.empty());
}

TEST_F(PlanBrushTest, ClickLaysTheBrushAltTakesTheFinishAndAMissSaysHow)
{
    ws.setBrush(bath::kWallTile);
    view->brushHoverMove(at({1800, 400}));
    EXPECT_EQ(ws.brushHover.surfaceKey, "floor");
    // The point lies on the carpet, so its tile is taken although the surface key there is the
    // floor's. Alt only replaces the brush; the check on the floor's finish below shows that
    // nothing was laid.
    press({1250, 1500}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(ws.brush, bath::kPlank) << "the eyedropper took the carpet's tile";
    press({1800, 400}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(ws.brush, bath::kFloorTile) << "the eyedropper took the floor's tile";
    EXPECT_EQ(room().finishes.at("floor").skuSlots.at(0), bath::kFloorTile);
    // The eyedropper has replaced the brush, so the wall tile is loaded again. The miss that
    // follows gives the hint and leaves the brush on, which is why the next press can lay it.
    ws.setBrush(bath::kWallTile);
    press({9000, 9000});
    EXPECT_EQ(messages.back(), (std::pair<std::string, int>{"Наведите на поверхность и щёлкните · Esc — выход", 1}));
    press({1800, 400});
    EXPECT_EQ(room().finishes.at("floor").skuSlots.at(0), bath::kWallTile);
    EXPECT_TRUE(ws.brush.empty()) << "a one-off brush comes off after it was laid";
}

/// Presses the left button at the widget point, as a click with the brush does.
void pressBrushAt(PlanView* view, QPointF p)
{
    // Qt reports the buttons as they are after the event: the left one is held during the press
    // and none during the release.
    QMouseEvent e(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &e);
    QMouseEvent up(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
}

// Both cases find a widget point over the floor, hover there and click. The hover must name the
// floor, the click must lay the tile, and the hint for a miss must not appear.
TEST_F(PlanBrushTest, TheBrushLaysOnTheFloorOfTheFloorViewAndUnderTheStrip)
{
    struct Case {
        const char* name;
        bool strip;  ///< "Все" with the floor under the walls, else the floor view
    };
    for (const Case c : {Case{"floor view", false}, Case{"floor under the strip", true}}) {
        SCOPED_TRACE(c.name);
        ws.select({1, "bath", "", "", -1});
        QPointF point;
        if (c.strip) {
            view->setStripFloor(true);
            view->setWall(0);
            view->setLineMode(true);
            // The strip draws the floor in a place of its own, so the plan point goes through the
            // strip's transform and then to the screen. The transform is asked for only after the
            // strip modes are set.
            const QPointF s = view->stripFloorTransform()->map(QPointF(1800, 400));
            point = view->toScreen({s.x(), s.y()});
        } else {
            view->setLineMode(false);
            // An index one past the last wall selects the floor view, as the assertion after it
            // confirms.
            view->setWall(static_cast<int>(room().contour.size()));
            ASSERT_TRUE(view->isFloorView());
            // A point of the floor clear of its outline and of its holes, as the floor view draws it.
            for (int y = 20; y < view->height() && point.isNull(); y += 20)
                for (int x = 20; x < view->width() && point.isNull(); x += 20) {
                    const geom::Vec2 mm = view->toWorld(QPointF(x, y));
                    bool clear = true;
                    // The point and four others 150 mm away on each axis must lie inside the face,
                    // which keeps the click off its outline and the rims of its holes.
                    for (const geom::Vec2 d : {geom::Vec2{0, 0}, geom::Vec2{150, 0}, geom::Vec2{-150, 0},
                                               geom::Vec2{0, 150}, geom::Vec2{0, -150}})
                        clear = clear && desktop::shapeContains(desktop::faceShape(view->elev.face), mm + d);
                    if (clear) point = QPointF(x, y);
                }
            ASSERT_FALSE(point.isNull());
        }
        const std::string before = room().finishes.at("floor").skuSlots.at(0);
        ws.setBrush(bath::kWallTile);
        // Only messages that arrive after this count are examined, so those of the previous case
        // can't fail this one.
        const std::size_t heard = messages.size();
        QMouseEvent hover(QEvent::MouseMove, point, view->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &hover);
        EXPECT_EQ(ws.brushHover.roomId, "bath");
        EXPECT_EQ(ws.brushHover.surfaceKey, "floor");
        pressBrushAt(view, point);
        EXPECT_EQ(room().finishes.at("floor").skuSlots.at(0), bath::kWallTile) << "was " << before;
        for (std::size_t i = heard; i < messages.size(); ++i)
            EXPECT_FALSE(messages[i].first.starts_with("Наведите на поверхность")) << messages[i].first;
        // Undo brings back the floor's first tile. Without it the second case would find the wall
        // tile already there and pass even if its click laid nothing.
        ws.undo();
        view->setLineMode(false);
        view->setStripFloor(false);
    }
}

TEST_F(PlanBrushTest, DroppedTilesLandOnTheFaceUnderThePointer)
{
    const QString sku = QStringLiteral("application/x-qor-sku");
    // Both refusals, a point off every face and an unknown tile, come before the valid drop, so
    // the unchanged floor tile proves that neither laid anything.
    EXPECT_FALSE(drop(sku, bath::kWallTile, {9000, 9000}));
    EXPECT_FALSE(drop(sku, "no-such-tile", {1800, 400}));
    EXPECT_EQ(room().finishes.at("floor").skuSlots.at(0), bath::kFloorTile);
    EXPECT_TRUE(drop(sku, bath::kWallTile, {1800, 400}));
    EXPECT_EQ(room().finishes.at("floor").skuSlots.at(0), bath::kWallTile);
    EXPECT_TRUE(ws.brushHover.roomId.empty()) << "a drop clears the hover";
}

TEST_F(PlanBrushTest, CursorHotSpotAndHint)
{
    const QCursor cursor = PlanView::brushCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(6, 25));
    // The size is compared in logical pixels, so it holds at any device pixel ratio; the hot spot
    // lies within those 32 × 32.
    EXPECT_EQ(cursor.pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_EQ(PlanView::brushHint(), "Наведите на поверхность и щёлкните · Esc — выход");
}

TEST_F(PlanBrushTest, HoveredFaceIsOutlinedInTheAccent)
{
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        ws.setBrush(bath::kWallTile);
        // The brush is already set for the first image, so the difference between the two comes
        // from the hover.
        const QImage before = render();
        view->brushHoverMove(at({1250, 1500}));
        const QImage after = render();
        int changed = 0;
        // Every fourth pixel is compared in each direction, one in sixteen, so more than 500
        // changed samples stand for roughly 8000 pixels.
        for (int y = 0; y < after.height(); y += 4)
            for (int x = 0; x < after.width(); x += 4) changed += before.pixel(x, y) != after.pixel(x, y);
        EXPECT_GT(changed, 500) << "mode " << mode;
        ws.clearBrush();
    }
    // The theme is one shared instance, so mode 1 is put back for whatever runs next.
    Theme::instance().apply(1);
}

TEST_F(PlanBrushTest, PickRequestsAreAnsweredUntilTheyEnd)
{
    std::vector<std::string> seen;
    int answers = 2;
    // The handler's answer decides whether the pick goes on. The count starts at 2: the first
    // answer leaves 1 and returns true, the second leaves 0 and returns false, which removes the
    // handler.
    ws.toolSettings.pickHandler = [&](const std::string& roomId, const std::string& key, geom::Vec2) {
        seen.push_back(roomId + " " + key);
        return --answers > 0;
    };
    // A press off every surface sends the hint without calling the handler, so it uses up none of
    // the two answers.
    press({9000, 9000});
    EXPECT_EQ(messages.back(), (std::pair<std::string, int>{"Щёлкните по плитке помещения", 1}));
    EXPECT_TRUE(seen.empty());
    press({1250, 1500});
    EXPECT_TRUE(ws.toolSettings.pickHandler) << "the first answer keeps the pick";
    press({1250, 1500});
    EXPECT_FALSE(ws.toolSettings.pickHandler);
    EXPECT_EQ(seen, (std::vector<std::string>{"bath floor", "bath floor"}));
}

}  // namespace
}  // namespace qor::ui::testing
