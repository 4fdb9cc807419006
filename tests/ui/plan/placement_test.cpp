// Placing catalogue products on the canvas: the ghost on the plan and on a wall, R turns, Alt heights,
// clicks with and without Shift, Esc, and products and tiles dragged in from the catalogue.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

namespace bath = fixtures::bathroom;

// Exercises the two ways a product reaches the canvas: arming it with startPlacing, then moving,
// turning and clicking, or dragging a payload in from the catalogue. Both show their preview
// through the view's placeGhost, while tile drags mark a surface in the workspace's brushHover
// instead. The fixture opens the furnished room, adds a basin to the catalogue and records the
// workspace's messages and script calls, so a test can check what was said and run as well as what
// the room holds. Some tests call updatePlaceGhost directly to choose the point and the Alt state
// without a pointer event.
const QString kAsset = QStringLiteral("application/x-qor-asset");
const QString kSku = QStringLiteral("application/x-qor-sku");

class PlacementTest : public InputFixture {
protected:
    // Both lists grow through the whole test and are not cleared between steps, so the tests read
    // the latest message from the back and the first call from the front.
    std::vector<std::pair<std::string, int>> messages;
    std::vector<cmd::api::Call> calls;

    PlacementTest()
    {
        openFurnished();
        model::Asset basin;
        basin.id = "basin";
        basin.name = "Раковина";
        basin.kind = "basin";
        // The third number is the height. Its half, 300, is what the Alt heights on a wall are
        // reckoned with.
        basin.size = {500, 400, 600};
        session.catalog.assets[basin.id] = basin;
        // The version goes up together with the insertion, so that whatever compares versions sees
        // the catalogue as changed.
        ++session.catalogVersion;
        QObject::connect(&ws, &Workspace::message,
                         [this](const QString& text, int level) { messages.emplace_back(text.toStdString(), level); });
        // Calls of successive scripts are joined into one flat list, in the order they ran. The
        // observer is set after the room is opened, so the opening leaves nothing in it.
        ws.scriptObserver = [this](const cmd::api::Script& s) { calls.insert(calls.end(), s.calls.begin(), s.calls.end()); };
    }
    const model::Room& room() const { return session.project.rooms.at(0); }
    // Sends the press straight to the view, so the result does not depend on which widget has the
    // focus.
    void keyWith(int code, Qt::KeyboardModifiers mods)
    {
        QKeyEvent e(QEvent::KeyPress, code, mods);
        QApplication::sendEvent(view, &e);
    }
    /// A drag event of the type carrying the payloads, at the plan point. Qt hands moves and drops only
    /// to the widget that accepted the drag's enter, and a drop ends the drag, so every move and drop
    /// enters first.
    template <class Event>
    bool sendDrag(QEvent::Type type, const std::vector<std::pair<QString, std::string>>& payloads, geom::Vec2 mm)
    {
        // The drag events keep only a pointer to the mime data, so it must outlive both the enter
        // and the event itself.
        QMimeData data;
        for (const auto& [mime, payload] : payloads) data.setData(mime, QByteArray::fromStdString(payload));
        if (type != QEvent::DragEnter) {
            QDragEnterEvent enter(at(mm).toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &enter);
        }
        Event event(at(mm).toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // A drop starts out refused, so a true result means that it was accepted while being
        // delivered. The test is for the exact type because the enter and move events derive from
        // QDropEvent and must not be touched here.
        if constexpr (std::is_same_v<Event, QDropEvent>)
            event.setAccepted(false);
        QApplication::sendEvent(view, &event);
        return event.isAccepted();
    }
};

TEST_F(PlacementTest, RTurnsByQuartersAndANewPlacingStartsAtZero)
{
    ws.startPlacing("cab");
    move({1250, 1500}, Qt::NoButton);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        keyWith(Qt::Key_R, Qt::NoModifier);
        seen.push_back(view->placeRotation);
    }
    // R takes 90 off each time and the angle stays above -180 and up to 180: 0, -90, then -180
    // written as 180, then 90 and 0. With Shift the turns go the other way, and 270 is written as
    // -90. Four turns end at 0, so the second run starts clean.
    EXPECT_EQ(seen, (std::vector<double>{-90, 180, 90, 0}));
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        keyWith(Qt::Key_R, Qt::ShiftModifier);
        seen.push_back(view->placeRotation);
    }
    EXPECT_EQ(seen, (std::vector<double>{90, 180, -90, 0}));
    keyWith(Qt::Key_R, Qt::NoModifier);
    ASSERT_TRUE(view->placeGhost.has_value());
    // The ghost already on the canvas must take the new turn without waiting for a pointer move.
    EXPECT_EQ(view->placeGhost->object.rot, -90);
    // Ctrl+R is the selected object's mirror key, not the ghost's.
    keyWith(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(view->placeRotation, -90);
    ws.cancelPlacing();
    ws.startPlacing("basin");
    // The turn of -90 from the cancelled product must not carry over, and no ghost exists until
    // the pointer gives it a place.
    EXPECT_EQ(view->placeRotation, 0);
    EXPECT_FALSE(view->placeGhost.has_value());
}

TEST_F(PlacementTest, PlanGhostFollowsThePointerAndUsesTheCurrentRoomOutside)
{
    ws.startPlacing("cab");
    move({1250, 1500}, Qt::NoButton, Qt::AltModifier);
    ASSERT_TRUE(view->placeGhost.has_value());
    EXPECT_EQ(view->placeGhost->room, "bath");
    // On the plan the ghost's wall is -1, the same value setWall takes to return from an elevation
    // to the plan.
    EXPECT_EQ(view->placeGhost->wall, -1);
    EXPECT_EQ(view->placeGhost->label, "свободно");
    EXPECT_FALSE(view->placeGhost->outline.empty());
    // The point is outside the room, so the ghost falls back to the current one instead of
    // failing.
    EXPECT_TRUE(view->updatePlaceGhost("cab", at({9000, 9000}), true));
    EXPECT_EQ(view->placeGhost->room, "bath");
    // An id missing from the catalogue gives false and also removes the ghost left by the call
    // before.
    EXPECT_FALSE(view->updatePlaceGhost("nothing", at({1250, 1500}), true));
    EXPECT_FALSE(view->placeGhost.has_value());
    // The ghost is drawn on the plan; a plan ghost is not drawn on an elevation.
    const QImage bare = render();
    view->updatePlaceGhost("cab", at({1250, 1500}), true);
    EXPECT_NE(render(), bare);
    view->setWall(0);
    // The reference picture needs the ghost absent and the comparison needs it present, so it is
    // taken out for one render and put back. Changing the view in between would make the two
    // pictures differ for other reasons.
    const QImage wallBare = [&] {
        const std::optional<PlanView::PlaceGhost> kept = std::exchange(view->placeGhost, std::nullopt);
        const QImage image = render();
        view->placeGhost = kept;
        return image;
    }();
    ASSERT_TRUE(view->placeGhost.has_value());
    EXPECT_EQ(render(), wallBare);
    view->setWall(-1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(view->placeGhost.has_value());
}

TEST_F(PlacementTest, AltOnAWallPutsTheMiddleUnderThePointerInTenMillimetreSteps)
{
    view->setWall(0);
    view->fitView();
    const struct {
        double y, z;
    } cases[] = {{1000, 700}, {1005, 710}, {100, 0}};
    // With Alt the bottom is the pointer's height less 300, rounded to ten and never below the
    // floor: 1000 gives 700, 1005 gives 705 and so 710, and 100 gives -200 and so 0.
    for (const auto& c : cases) {
        ASSERT_TRUE(view->updatePlaceGhost("basin", at({600, c.y}), true));
        EXPECT_EQ(view->placeGhost->object.pos[2], c.z) << c.y;
        EXPECT_EQ(view->placeGhost->wall, 0);
        EXPECT_FALSE(view->placeGhost->outline.empty());
    }
    // Without Alt the height comes from the placing rules, so pointers at 1000 and at 100 must
    // give the same one.
    ASSERT_TRUE(view->updatePlaceGhost("basin", at({600, 1000}), false));
    const double ruled = view->placeGhost->object.pos[2];
    ASSERT_TRUE(view->updatePlaceGhost("basin", at({600, 100}), false));
    EXPECT_EQ(view->placeGhost->object.pos[2], ruled);
}

TEST_F(PlacementTest, ShiftKeepsPlacingAPlainClickEndsIt)
{
    ws.startPlacing("cab");
    const std::size_t before = room().objects.size();
    // Shift keeps the product armed for another click; Alt puts it freely, which the message
    // repeats as the ghost's label.
    press({1250, 1500}, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(room().objects.size(), before + 1);
    EXPECT_EQ(ws.placing, "cab");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), std::make_pair(std::string("Поставлено: Шкаф · свободно"), 0));
    ASSERT_TRUE(view->placeGhost.has_value());
    EXPECT_NE(view->placeGhost->label, "свободно");  // recomputed without Alt
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().tool, "object.place");
    // Without Shift the click still places the object, then ends the placing and leaves an object
    // selected.
    press({800, 1500}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(room().objects.size(), before + 2);
    EXPECT_TRUE(ws.placing.empty());
    EXPECT_EQ(ws.selection.kind, 5u);
}

TEST_F(PlacementTest, EscCancelsAndAClickWithoutARoomSaysWhere)
{
    ws.startPlacing("cab");
    keyWith(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(ws.placing.empty());
    EXPECT_EQ(messages.back(), std::make_pair(std::string("Постановка отменена"), 0));
    // With every room gone there is no current room to fall back on, so the click can only answer
    // with a hint.
    session.project.rooms.clear();
    ws.reset();
    ws.startPlacing("cab");
    press({1250, 1500});
    EXPECT_EQ(messages.back(), std::make_pair(std::string("Наведите на помещение — изделие встанет под курсором"), 1));
    // The failed click leaves the product armed, so the user can go on to a room and click again.
    EXPECT_EQ(ws.placing, "cab");
}

TEST_F(PlacementTest, DropsPlaceIndependentlyOfPlacing)
{
    // The cabinet stays armed throughout while a basin is dragged, which shows that a drop takes
    // its product from the payload and neither uses nor ends the placing.
    ws.startPlacing("cab");
    const std::size_t before = room().objects.size();
    EXPECT_TRUE(sendDrag<QDragEnterEvent>(QEvent::DragEnter, {{kAsset, "basin"}}, {1250, 1500}));
    EXPECT_TRUE(sendDrag<QDragMoveEvent>(QEvent::DragMove, {{kAsset, "basin"}}, {1250, 1500}));
    EXPECT_TRUE(view->placeGhost.has_value());
    EXPECT_FALSE(sendDrag<QDragMoveEvent>(QEvent::DragMove, {{kAsset, "unknown"}}, {1250, 1500}));
    EXPECT_TRUE(sendDrag<QDropEvent>(QEvent::Drop, {{kAsset, "basin"}}, {1250, 1500}));
    EXPECT_EQ(room().objects.size(), before + 1);
    // A placed object is appended, so the last one is the one just dropped.
    EXPECT_EQ(room().objects.back().asset, "basin");
    EXPECT_EQ(ws.placing, "cab");
    EXPECT_FALSE(sendDrag<QDropEvent>(QEvent::Drop, {{kAsset, "unknown"}}, {1250, 1500}));
    // A refused drop must leave the room as it was.
    EXPECT_EQ(room().objects.size(), before + 1);
}

TEST_F(PlacementTest, TileFormatWinsAndOtherContentIsRefused)
{
    EXPECT_FALSE(sendDrag<QDragEnterEvent>(QEvent::DragEnter, {{"text/plain", "x"}}, {1800, 400}));
    EXPECT_TRUE(sendDrag<QDragEnterEvent>(QEvent::DragEnter, {{kSku, bath::kWallTile}}, {1800, 400}));
    // Both formats: a tile, so the floor is hovered and no ghost appears.
    EXPECT_TRUE(sendDrag<QDragMoveEvent>(QEvent::DragMove, {{kSku, bath::kWallTile}, {kAsset, "basin"}}, {1800, 400}));
    EXPECT_EQ(ws.brushHover.surfaceKey, "floor");
    EXPECT_FALSE(view->placeGhost.has_value());
    // A tile needs a surface under the pointer. Unlike a product's ghost it has no current room to
    // fall back on, so the move outside is refused.
    EXPECT_FALSE(sendDrag<QDragMoveEvent>(QEvent::DragMove, {{kSku, bath::kWallTile}}, {9000, 9000}));
    // An unknown tile reaches the brush, which refuses it.
    EXPECT_FALSE(sendDrag<QDropEvent>(QEvent::Drop, {{kSku, "no-such-tile"}}, {1800, 400}));
    // The drop follows the same precedence as the move: the floor gets the tile, and the hover
    // mark goes once the drop is done.
    EXPECT_TRUE(sendDrag<QDropEvent>(QEvent::Drop, {{kSku, bath::kWallTile}, {kAsset, "basin"}}, {1800, 400}));
    EXPECT_EQ(room().finishes.at("floor").skuSlots.at(0), bath::kWallTile);
    EXPECT_TRUE(ws.brushHover.surfaceKey.empty());
    // Leaving drops the hover and the ghost.
    sendDrag<QDragMoveEvent>(QEvent::DragMove, {{kSku, bath::kWallTile}}, {1800, 400});
    // A tile drag shows no ghost of its own, so one is made directly; the leave then has both
    // kinds of preview to clear.
    view->updatePlaceGhost("basin", at({1800, 400}), true);
    QDragLeaveEvent leave;
    QApplication::sendEvent(view, &leave);
    EXPECT_TRUE(ws.brushHover.surfaceKey.empty());
    EXPECT_FALSE(view->placeGhost.has_value());
}

}  // namespace
}  // namespace qor::ui::testing
