// The edit handles of the selected block, niche, opening or object: the target, the handle under the
// pointer with its 28 px rule and limits, and the cursor that announces it; the rotation grip of an
// object, the start marker's reach and the keys the view keeps from the window's shortcuts.
#include <cmath>

#include "desktop/interact/footprint_edit.h"
#include "desktop/interact/object_handles.h"
#include "input_fixture.h"
#include "ui/workspace/object_overlays.h"

namespace qor::ui::testing {
namespace {

using BlockHandleTest = InputFixture;
using Handle = PlanView::BlockHandle;

// Each row of the table is checked twice at one point: blockHandleAt must name the handle and
// dragHint must set the cursor for it. The rows also fix the numbering: corner 1 at (250, 900)
// lies between side 0, centred at (125, 900), and side 1, centred at (250, 1200).
TEST_F(BlockHandleTest, APlanBlockOffersCornersSidesBodyAndKnobWithTheirCursors)
{
    openFurnished();
    ws.select({7, "bath", "", "B1", -1});
    const PlanView::BlockTarget target = view->blockEditTarget();
    ASSERT_TRUE(target.valid);
    EXPECT_FALSE(target.onElevation);
    struct Case {
        geom::Vec2 at;
        Handle kind;
        int index;
        Qt::CursorShape cursor;
    };
    // The gap is 26 px on screen, divided by the scale to give plan millimetres. The knob's row
    // below hits only if the view places its knob by the same gap.
    const desktop::RotateHandle knob = desktop::rotateHandleOf(target.footprint, 26.0 / view->scale);
    for (const Case& c : {Case{{125, 900}, Handle::Edge, 0, Qt::SizeVerCursor},
                          Case{{250, 1200}, Handle::Edge, 1, Qt::SizeHorCursor},
                          Case{{250, 900}, Handle::Corner, 1, Qt::SizeFDiagCursor},
                          Case{{125, 1200}, Handle::Body, 0, Qt::SizeAllCursor},
                          Case{knob.handle, Handle::Rotate, 0, Qt::BitmapCursor}}) {
        const PlanView::BlockHit hit = view->blockHandleAt(target, at(c.at));
        EXPECT_EQ(hit.kind, c.kind) << c.at.x << " " << c.at.y;
        EXPECT_EQ(hit.index, c.index) << c.at.x << " " << c.at.y;
        view->dragHint(at(c.at), ws.selection);
        EXPECT_EQ(view->cursor().shape(), c.cursor) << c.at.x << " " << c.at.y;
    }
    // Zoomed out until the 250 mm side is under 28 px on screen, its side handle is gone.
    view->scale = 27.0 / 250.0;
    // At 0.108 px per mm the 250 mm side is 27 px long and loses its handle, while the 600 mm side
    // is still 64.8 px and keeps its own. The target taken before the zoom still serves, as only
    // the scale has changed.
    EXPECT_NE(view->blockHandleAt(target, at({125, 900})).kind, Handle::Edge);
    EXPECT_EQ(view->blockHandleAt(target, at({250, 1200})).kind, Handle::Edge);
    // A selection of the same kind can still have nothing to edit, so callers must check valid
    // before they use the target.
    ws.select({7, "bath", "", "plan:c1", -1});
    EXPECT_FALSE(view->blockEditTarget().valid);
}

// On an elevation y grows upwards, so minY is the door's bottom and side 2, at maxY, its top. The
// two bottom points and the middle must give None, and the top side and a top corner must still
// answer.
TEST_F(BlockHandleTest, ADoorOnItsElevationKeepsItsBottomAndHasNoBody)
{
    openFurnished();
    // The door's target depends on the wall being shown, so the elevation of w1 is set, fitted and
    // rebuilt before the door is selected.
    view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], "w1"));
    view->fitView();
    view->rebuildGeometry();
    ws.select({4, "bath", "", "door", -1});
    const PlanView::BlockTarget door = view->blockEditTarget();
    ASSERT_TRUE(door.valid);
    EXPECT_TRUE(door.onElevation && door.isOpening && door.bottomFixed && door.sidesFree);
    const geom::Box& r = door.rect;
    EXPECT_EQ(view->blockHandleAt(door, at({r.minX, r.minY})).kind, Handle::None);
    EXPECT_EQ(view->blockHandleAt(door, at({(r.minX + r.maxX) / 2, r.minY})).kind, Handle::None);
    EXPECT_EQ(view->blockHandleAt(door, at({(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2})).kind, Handle::None);
    const PlanView::BlockHit top = view->blockHandleAt(door, at({(r.minX + r.maxX) / 2, r.maxY}));
    EXPECT_EQ(top.kind, Handle::Edge);
    EXPECT_EQ(top.index, 2);
    EXPECT_EQ(view->blockHandleAt(door, at({r.maxX, r.maxY})).kind, Handle::Corner);
    EXPECT_EQ(view->handleCursor(door, top).shape(), Qt::SizeVerCursor);
    // A turned object keeps its width: no corners and no side edges.
    PlanView::BlockTarget turned = door;
    // The flags are flipped on a copy of the door's target, so the rule is asked directly, with no
    // pointer position and no turned object in the room. With sidesFree off, corners and side 3
    // are refused; with bottomFixed off, side 0, the bottom, is allowed.
    turned.isOpening = false;
    turned.isObject = true;
    turned.bottomFixed = false;
    turned.sidesFree = false;
    EXPECT_FALSE(view->elevationHandleAllowed(turned, {Handle::Corner, 2}));
    EXPECT_FALSE(view->elevationHandleAllowed(turned, {Handle::Edge, 3}));
    EXPECT_TRUE(view->elevationHandleAllowed(turned, {Handle::Edge, 0}));
}

// The limit of the reach is tight: 10 px beside the grip still hits and 10.5 px misses, at the
// first scale and at three times that scale.
TEST_F(BlockHandleTest, TheObjectGripIsHitWithinTenPixels)
{
    openFurnished();
    ws.select({5, "bath", "", "o1", -1});
    const model::Asset& asset = session.catalog.assets.at("cab");
    for (const double zoom : {1.0, 3.0}) {
        view->scale *= zoom;
        // The transform is read after the scale has changed; one taken earlier would put the grip
        // where the previous zoom had it.
        const QTransform t = view->viewTransform();
        const desktop::RotateHandle grip = desktop::objectRotateHandle(cabinet(), asset, rotationHandleGap(t));
        // The distance from centre to grip has a fixed part of 26 px and a part of 200 mm that
        // grows with the zoom. At 0.1 px per mm it is 46 px, at 0.3 it is 86 px.
        const QPointF g = at(grip.handle);
        EXPECT_NEAR(std::hypot(g.x() - at(grip.centre).x(), g.y() - at(grip.centre).y()),
                    26.0 + 200.0 * view->scale, 0.01);
        EXPECT_TRUE(hitRotationHandle(cabinet(), asset, t, g + QPointF(10, 0)));
        EXPECT_FALSE(hitRotationHandle(cabinet(), asset, t, g + QPointF(10.5, 0)));
        view->dragHint(g, ws.selection);
        EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
    }
}

TEST_F(BlockHandleTest, TheStartMarkerIsReachedWithinElevenPixelsOfTheSelectedFace)
{
    openFurnished();
    ws.select({2, "bath", "floor", "", -1});
    const std::optional<QPointF> marker = view->startMarkerPos();
    ASSERT_TRUE(marker);
    // 11 px still counts as on the marker and 12 px does not. The reach also needs the marker's
    // own face selected: the same spot fails once wall:0 is selected.
    EXPECT_TRUE(view->overStartMarker(*marker + QPointF(11, 0)));
    EXPECT_FALSE(view->overStartMarker(*marker + QPointF(12, 0)));
    view->dragHint(*marker, {2, "bath", "floor", "", -1});
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
    ws.select({2, "bath", "wall:0", "", -1});
    EXPECT_FALSE(view->overStartMarker(*marker));
    struct Case {
        desktop::Selection pick;
        const char* key;
        bool shown;
    };
    // A face counts as selected by its surface key with no id beside it, or as a wall by its
    // index: kind 3 with index 0 matches wall:0 and index 1 does not. An id such as r1 or another
    // room's name rules the match out.
    for (const Case& c : {Case{{2, "bath", "floor", "", -1}, "floor", true},
                          Case{{2, "bath", "floor", "r1", -1}, "floor", false},
                          Case{{3, "bath", "", "", 0}, "wall:0", true}, Case{{3, "bath", "", "", 1}, "wall:0", false},
                          Case{{2, "other", "floor", "", -1}, "floor", false}}) {
        ws.selection = c.pick;
        EXPECT_EQ(view->isStartFaceSelected("bath", c.key), c.shown) << c.key << " " << c.pick.kind;
    }
    // This is the selection that gave true in the first row, so line mode alone turns the answer
    // to false.
    ws.selection = {2, "bath", "floor", "", -1};
    view->lineMode = true;
    EXPECT_FALSE(view->isStartFaceSelected("bath", "floor"));
}

TEST_F(BlockHandleTest, RIsKeptForTheSelectedObjectButNotWithAltOrShiftAndCtrl)
{
    openFurnished();
    auto claimed = [this](Qt::KeyboardModifiers mods) {
        // Qt sends ShortcutOverride before it runs a shortcut, and a widget that accepts it gets
        // the key as an ordinary press. Each call builds a new event, so an earlier acceptance
        // can't carry over.
        QKeyEvent e(QEvent::ShortcutOverride, Qt::Key_R, mods, "r");
        QApplication::sendEvent(view, &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(claimed(Qt::NoModifier));
    ws.select({5, "bath", "", "o1", -1});
    EXPECT_TRUE(claimed(Qt::NoModifier));
    EXPECT_TRUE(claimed(Qt::ShiftModifier));
    EXPECT_TRUE(claimed(Qt::ControlModifier));
    EXPECT_FALSE(claimed(Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_FALSE(claimed(Qt::AltModifier));
    ws.setTool(Tool::Dimension);
    // The object is selected again after the tool change, so the refusal comes from the Dimension
    // tool and not from a lost selection.
    ws.select({5, "bath", "", "o1", -1});
    EXPECT_FALSE(claimed(Qt::NoModifier));
}

TEST(AngleText, RoundsToATenthThenDropsAWholeNumbersDecimals)
{
    struct Case {
        double degrees;
        const char* text;
    };
    // Rounding comes before the decimals are dropped: 179.96 becomes 180.0 and reads 180°, and
    // 135.04 becomes 135.0 and reads 135°, while 135.06 becomes 135.1 and keeps its tenth.
    for (const Case& c : {Case{90, "90°"}, Case{135.04, "135°"}, Case{135.06, "135,1°"}, Case{-30, "-30°"},
                          Case{12.34, "12,3°"}, Case{179.96, "180°"}})
        EXPECT_EQ(angleText(c.degrees), QString::fromUtf8(c.text)) << c.degrees;
    // The middle argument is the vertex. When another point coincides with it there is no
    // direction to measure, and the answer is exactly 0.
    EXPECT_NEAR(vertexAngle({1, 0}, {0, 0}, {0, 5}), 90, 1e-9);
    EXPECT_NEAR(vertexAngle({1, 0}, {0, 0}, {-3, 0}), 180, 1e-9);
    EXPECT_EQ(vertexAngle({0, 0}, {0, 0}, {0, 5}), 0);
}

}  // namespace
}  // namespace qor::ui::testing
