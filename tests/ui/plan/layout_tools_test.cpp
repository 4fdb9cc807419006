// Moving and turning layouts on the plan: the face and region calls, the arrows and the ring with
// their reach and steps, Alt+arrow shifts merged into one call, the start marker's drag and S, the
// plain-press layout drag and the layout shift mode.
#include <QApplication>
#include <QLineEdit>

#include "base/ids.h"
#include "base/number_format.h"
#include "desktop/interact/start_targets.h"
#include "input_fixture.h"
#include "ui/kit/theme.h"

namespace qor::ui::testing {
namespace {

// The fixture adds floor and pixel-level helpers to the world-coordinate press, move and drag it
// inherits. Its own events go through sendEvent, so the view has handled each one by the time the
// helper returns and a test can read the view's state on the next line.
class PlanLayoutTest : public InputFixture {
protected:
    // The selection comes before the render, so the handles, start marker and label areas that
    // tests read next belong to the selected floor.
    void openFloor()
    {
        openFurnished();
        ws.select({2, "bath", "floor", "", -1});
        render();
    }
    void keyAlt(int code, Qt::KeyboardModifiers more = {})
    {
        QKeyEvent e(QEvent::KeyPress, code, Qt::AltModifier | more);
        QApplication::sendEvent(view, &e);
    }
    // Returns a copy, so a value taken before an edit stays as the baseline afterwards. The lookup
    // throws if the floor has no finish, so it can't be called once the finishes are cleared.
    geom::Vec2 floorOrigin() const { return session.project.rooms[0].finishes.at("floor").params.origin; }
    // Takes view pixels, where y grows downwards, unlike press and drag, which take plan
    // coordinates. It sends no release, so a drag it starts stays open until the test ends it.
    void pressPx(QPointF p, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent e(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(view, &e);
    }
};

TEST_F(PlanLayoutTest, FaceAndRegionCallsChooseTheirTools)
{
    openFloor();
    // Building the call doesn't run it; the tests can inspect the tool and its parameters without
    // changing the project.
    const cmd::api::Call face = view->layoutAngleCall({2, "bath", "floor", "", -1}, -15);
    EXPECT_EQ(face.tool, "layout.setAngle");
    EXPECT_DOUBLE_EQ(face.params.at("angle").get<double>(), -15);
    // An angle for a region is wrapped by a full turn: 270 - 360 = -90.
    const cmd::api::Call region = view->layoutAngleCall({2, "bath", "floor", "r1", -1}, 270);
    EXPECT_EQ(region.tool, "region.edit");
    EXPECT_DOUBLE_EQ(region.params.at("angle").get<double>(), -90);
    // A region of a face the session has not resolved shifts the face.
    EXPECT_EQ(view->layoutShiftCall({2, "bath", "ceiling", "r1", -1}, 1, 2).tool, "layout.shift");
}

TEST_F(PlanLayoutTest, ArrowsAndTheRingAreHitWithinTheirReach)
{
    openFloor();
    const PlanView::LayoutHandles h = view->layoutHandles();
    ASSERT_TRUE(h.shown);
    const QPointF c = h.centre;
    // The point lies 9 px off the arrow's axis and still counts as a hit, so an arrow's reach is
    // wider than its middle line.
    EXPECT_EQ(view->layoutHandleAt(c + QPointF(27, 9)), 0);
    EXPECT_EQ(view->layoutHandleAt(c + QPointF(0, -27)), 1);
    // 36.5 px to the left is past that arrow's reach but still short of the ring, which begins at
    // 40 px, so nothing is hit in the gap.
    EXPECT_EQ(view->layoutHandleAt(c + QPointF(-27 - 9.5, 0)), -1);
    // The ring is a band of 6 px either side of a 46 px radius, so 40 and 52 are its last hits and
    // 39 and 53 just miss.
    for (const double r : {40.0, 52.0}) EXPECT_EQ(view->layoutHandleAt(c + QPointF(0, r)), 4) << r;
    for (const double r : {39.0, 53.0}) EXPECT_EQ(view->layoutHandleAt(c + QPointF(0, r)), -1) << r;
    EXPECT_EQ(PlanView::layoutRingHint(1), "Сдвинуть раскладку вверх на ½ плитки (Shift — 10 мм, Alt — 1 мм)");
    view->dragHint(c + QPointF(0, 46), ws.selection);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    // An arrow click shifts by half a tile at once, Alt by 1 mm.
    pressPx(c + QPointF(0, -27), Qt::AltModifier);
    EXPECT_EQ(undoSteps(), 1u);
    // The shift is measured from the first click's result to the second's, so the origin before
    // the first click plays no part.
    const geom::Vec2 once = floorOrigin();
    render();
    // The handles are read afresh after the render instead of reusing the earlier centre. The
    // arrow above the centre on screen must raise y in plan coordinates by 1 mm, since the two y
    // axes point opposite ways.
    pressPx(view->layoutHandles().centre + QPointF(0, -27), Qt::AltModifier);
    EXPECT_EQ(undoSteps(), 2u);
    EXPECT_NEAR(floorOrigin().y - once.y, 1, 1e-6);
    EXPECT_NEAR(floorOrigin().x, once.x, 1e-6);
    cmd::testing::recordCall({"layout.shift", {{"room", "bath"}, {"surface", "floor"}, {"dx", 0.0}, {"dy", 1.0}}});
}

TEST_F(PlanLayoutTest, TheRingTurnsInStepsAndCommitsTheAngle)
{
    openFloor();
    const QPointF c = view->layoutHandles().centre;
    const double a0 = view->layoutHandles().angle;
    // Gives a point on the middle of the ring for an angle counted anticlockwise from the right.
    // The sine is negated because pixel y grows downwards: 90 degrees lands at 46 px above the
    // centre.
    auto knob = [&](double degrees) {
        const double r = degrees * M_PI / 180.0;
        return c + 46.0 * QPointF(std::cos(r), -std::sin(r));
    };
    pressPx(knob(a0));
    ASSERT_EQ(view->dragKind, PlanView::LayoutRotate);
    // Without a modifier the ring turns in steps of 15 degrees. Seven degrees is under half a
    // step, so the angle stays at the step it started from.
    view->dragLayoutRing(knob(a0 + 7), Qt::NoModifier);
    EXPECT_NEAR(view->dragAngle, std::round(a0 / 15) * 15, 1e-9);
    // Alt replaces the 15-degree step with whole degrees, so the same pointer position now counts
    // as a turn of 7.
    view->dragLayoutRing(knob(a0 + 7), Qt::AltModifier);
    EXPECT_NEAR(view->dragAngle, std::round(a0 + 7), 1e-6);
    // With the grab offset cleared, the pointer's own angle is used: 190 / 15 = 12.67 rounds to 13
    // steps, or 195 degrees, which wraps to -165.
    view->ringGrab = 0;
    view->dragLayoutRing(knob(190), Qt::NoModifier);
    EXPECT_NEAR(view->dragAngle, -165, 1e-9);
    movePx(knob(a0 + 30));
    // Lets work queued by the move run before the release arrives.
    QApplication::processEvents();
    QMouseEvent up(QEvent::MouseButtonRelease, knob(a0 + 30), view->mapToGlobal(knob(a0 + 30)), Qt::LeftButton,
                   Qt::NoButton, {});
    QApplication::sendEvent(view, &up);
    // The direct ring drags and the move above only changed the pending angle; the release commits
    // the whole gesture as one undo step.
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(view->dragScript.calls.at(0).tool, "layout.setAngle");
    for (const cmd::api::Call& call : view->dragScript.calls) cmd::testing::recordCall(call);
}

TEST_F(PlanLayoutTest, AltArrowsMergeIntoOneShiftWithAPreview)
{
    openFloor();
    const geom::Vec2 before = floorOrigin();
    // Each press adds 1 mm to the same pending shift, so three presses show as 3 mm in the preview
    // text.
    for (int i = 0; i < 3; ++i) keyAlt(Qt::Key_Right);
    EXPECT_TRUE(view->previewEndTimer.isActive());
    EXPECT_TRUE(view->previewProject);
    EXPECT_TRUE(view->cutStatsText.startsWith("сдвиг 3; 0 мм")) << view->cutStatsText.toStdString();
    // The arrows and ring are hidden while a shift is pending.
    EXPECT_FALSE(view->layoutHandles().shown);
    EXPECT_EQ(undoSteps(), 0u);
    // A press commits what is pending before it is handled.
    pressPx(QPointF(5, 5));
    EXPECT_EQ(undoSteps(), 1u);
    // The committed call carries the sum of the three presses, which is why one undo step moves
    // the origin by 3 mm.
    EXPECT_NEAR(floorOrigin().x - before.x, 3, 1e-6);
    EXPECT_FALSE(view->previewProject);
    cmd::testing::recordCall({"layout.shift", {{"room", "bath"}, {"surface", "floor"}, {"dx", 3.0}, {"dy", 0.0}}});
    // Arrows without Alt are not a layout shift.
    key(Qt::Key_Right);
    EXPECT_FALSE(view->previewEndTimer.isActive());
}

TEST_F(PlanLayoutTest, TheStartMarkerDragsAndSPutsItUnderThePointer)
{
    openFloor();
    const QPointF marker = *view->startMarkerPos();
    const geom::Vec2 start = view->toWorld(marker);
    // A label covering the marker would make it unclear which of them the press below is meant to
    // hit.
    for (const PlanView::LabelArea& label : view->labelAreas) EXPECT_FALSE(label.rect.contains(marker)) << label.value;
    press(start);
    EXPECT_EQ(view->dragKind, PlanView::StartPoint);
    // A press and release in place must commit nothing: the drag that follows is expected to bring
    // the undo count to exactly 1.
    release(start);
    drag(start, start + geom::Vec2{203, 101});
    ASSERT_EQ(undoSteps(), 1u) << view->previewError.toStdString();
    const cmd::api::Call& call = view->dragScript.calls.at(0);
    EXPECT_EQ(call.tool, "layout.setStartPoint");
    EXPECT_EQ(call.params.at("alignX"), "joint");

    QPoint pointer = view->mapToGlobal(QPoint(5000, 5000));
    // Replaces the source of the cursor position. The lambda captures the variable by reference,
    // so assigning to pointer later moves the cursor the view sees without touching the real one.
    view->globalCursorPos = [&] { return pointer; };
    EXPECT_FALSE(view->setStartPointAtCursor());  // the pointer is outside the view
    pointer = view->mapToGlobal(at({1000, 2000}).toPoint());
    ws.select({1, "bath", "", "", -1});
    EXPECT_FALSE(view->setStartPointAtCursor());  // no face selected
    ws.select({2, "bath", "wall:0", "", -1});
    EXPECT_FALSE(view->setStartPointAtCursor());  // not the face the plan shows
    ws.select({2, "bath", "floor", "", -1});
    EXPECT_TRUE(view->setStartPointAtCursor());
    const model::SurfaceFinish& floor = session.project.rooms[0].finishes.at("floor");
    ASSERT_TRUE(floor.start);
    // One step from the drag and one from the accepted call; the three refused calls left no undo
    // step behind.
    EXPECT_EQ(undoSteps(), 2u);
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "bath", "floor", "", -1}));
}

TEST_F(PlanLayoutTest, TheStartDragPreviewsTheTotalItsReleaseCommits)
{
    openFloor();
    // Every face laid as the session lays it, the searched starts of the walls included.
    session.estimate();
    const geom::Vec2 start = view->toWorld(*view->startMarkerPos());
    // The drags run in a chain: each begins where the last one left the marker, so its position is
    // read again in every round.
    for (const geom::Vec2 by : {geom::Vec2{203, 101}, geom::Vec2{-157, 77}, geom::Vec2{41, -233}}) {
        SCOPED_TRACE(by.x);
        const geom::Vec2 from = view->toWorld(*view->startMarkerPos());
        const geom::Vec2 to = from + by;
        press(from);
        ASSERT_EQ(view->dragKind, PlanView::StartPoint);
        move((from + to) * 0.5);
        // Queued preview work has to run after each move, or the text read below might not yet
        // describe the final position.
        QApplication::processEvents();
        move(to);
        QApplication::processEvents();
        // The text is copied before the release, so it still holds what the user saw during the
        // drag.
        const QString preview = view->cutStatsText;
        const qsizetype at = preview.indexOf(QStringLiteral(" · итого "));
        // A missing separator would give -1 and make the cut below start in the wrong place, so
        // the test stops here instead.
        ASSERT_GE(at, 0) << preview.toStdString();
        const std::size_t steps = undoSteps();
        release(to);
        ASSERT_EQ(undoSteps(), steps + 1);
        // The separator is 9 characters long, spaces included, so what follows it is the formatted
        // sum. It must match an estimate made after the commit, to the last character.
        EXPECT_EQ(preview.mid(at + 9).toStdString(), session.formatMoney(session.estimate().total));
    }
    // The horizontal offsets add up to 203 - 157 + 41 = 87, not zero, so a marker still at its
    // first x would mean the drags had no effect.
    EXPECT_NE(view->toWorld(*view->startMarkerPos()).x, start.x);
}

TEST_F(PlanLayoutTest, APlainPressAndTheShiftModeDragTheLayout)
{
    openFloor();
    // Only the room is selected, with no face, yet the plain drag must still reach the floor's
    // layout.
    ws.select({1, "bath", "", "", -1});
    const geom::Vec2 before = floorOrigin();
    drag({1900, 700}, {1977, 700});
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(view->dragScript.calls.at(0).tool, "layout.shift");
    EXPECT_GT(floorOrigin().x, before.x);

    view->setLayoutShiftMode(true);
    EXPECT_TRUE(view->layoutShiftMode);
    render();
    EXPECT_FALSE(view->layoutShiftChipRect.isEmpty());
    drag({100, 2900}, {150, 2900});  // anywhere: the shift mode takes the floor
    EXPECT_EQ(undoSteps(), 2u);
    // The mode lasts for a single drag and switches itself off once that shift is committed.
    EXPECT_FALSE(view->layoutShiftMode);
    // With no finishes there is no layout to shift, so the mode must refuse to turn on and the
    // cursor must stay an arrow.
    session.project.rooms[0].finishes.clear();
    view->setLayoutShiftMode(true);
    EXPECT_FALSE(view->layoutShiftMode);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlanLayoutTest, ADragOnAWallElevationSelectsTheWallsFaceAfterIt)
{
    // On a wall elevation the start marker and the ring show for the selected wall too; neither press
    // selects anything, so the release hands the selection to the face whose layout was changed.
    openFurnished();
    // Looks up the segment index for the wall id, because the selections and the face key below
    // use the index while the plan wall selections also carry the id.
    const int shown = fixtures::bathroom::segmentOf(session.project.rooms[0], "w1");
    // The selection expected after every case, whichever wall selection and handle it started
    // with.
    const desktop::Selection face{2, "bath", model::wallKey(shown), "", -1};
    struct Case {
        const char* what;
        desktop::Selection picked;
        bool ring;
        PlanView::DragKind kind;
    };
    const Case cases[] = {
        {"marker, room wall", {3, "bath", "", "", shown}, false, PlanView::StartPoint},
        {"marker, plan wall", {8, "bath", "", "w1", shown}, false, PlanView::StartPoint},
        {"ring, room wall", {3, "bath", "", "", shown}, true, PlanView::LayoutRotate},
        {"ring, plan wall", {8, "bath", "", "w1", shown}, true, PlanView::LayoutRotate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setWall(shown);
        view->fitView();
        ws.select(c.picked);
        // The wall, fit and selection are all set before the geometry is rebuilt and drawn, so the
        // handle and marker positions read next match this case's view.
        view->rebuildGeometry();
        render();
        const PlanView::LayoutHandles h = view->layoutHandles();
        ASSERT_TRUE(h.shown);
        const QPointF from = c.ring ? h.centre + 46.0 * QPointF(std::cos(h.angle * M_PI / 180.0),
                                                               -std::sin(h.angle * M_PI / 180.0))
                                    : *view->startMarkerPos();
        // A turn of 40 degrees exceeds the 15-degree step, so the release has a real change to
        // commit. The marker case moves by pixels instead.
        const QPointF to = c.ring ? h.centre + 46.0 * QPointF(std::cos((h.angle + 40) * M_PI / 180.0),
                                                             -std::sin((h.angle + 40) * M_PI / 180.0))
                                  : from + QPointF(37, -23);
        // The cases share one session and build on each other's edits, so each counts undo steps
        // from its own start.
        const std::size_t steps = undoSteps();
        pressPx(from);
        ASSERT_EQ(view->dragKind, c.kind);
        movePx((from + to) / 2);
        QApplication::processEvents();
        movePx(to);
        QApplication::processEvents();
        QMouseEvent up(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &up);
        ASSERT_EQ(undoSteps(), steps + 1) << view->previewError.toStdString();
        for (const cmd::api::Call& call : view->dragScript.calls) cmd::testing::recordCall(call);
        EXPECT_EQ(ws.selection, face);
    }
}

TEST_F(PlanLayoutTest, AShortStartDistanceIsShownPastTheEdgeAndTyped)
{
    // Starts a few millimetres from an edge of the floor: at the fitted scale their distances are a
    // few pixels long, too short for a chip between the marker and the edge.
    openFloor();
    // Lengths are in millimetres. The distance is from the start to the nearby edge, and moved is
    // where the start should be once the typed text is accepted.
    struct Case {
        const char* what;
        geom::Vec2 start;
        double distance;
        const char* typed;
        geom::Vec2 moved;
    };
    // The upper edge lies at 2985 + 15 = 3000, so typing 5 cm puts the start at 3000 - 50 = 2950.
    // The lower edge lies at 0, so typing 40 gives y = 40. The coordinate along the edge must not
    // change.
    const Case cases[] = {
        {"left edge", {30, 1200}, 30, "100", {100, 1200}},
        {"upper edge", {1250, 2985}, 15, "5 см", {1250, 2950}},
        {"lower edge", {1250, 12}, 12, "40", {1250, 40}},
    };
    // Screenshots are saved only when this variable names a folder; otherwise it is empty and the
    // checks run without writing files.
    const QByteArray shots = qgetenv("QOR_SHOT_DIR");
    // The theme is a shared instance, so its mode is remembered here and put back at the end for
    // later tests.
    const int themeBefore = Theme::instance().mode();
    for (const int mode : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE(mode == 1 ? "light" : "dark");
            SCOPED_TRACE(c.what);
            Theme::instance().apply(mode);
            // Sets the start afresh in every round, so the move typed in the previous round has no
            // influence on this one.
            ws.run({"layout.setStartPoint",
                    {{"room", "bath"}, {"surface", "floor"}, {"x", c.start.x}, {"y", c.start.y}, {"alignX", "joint"},
                     {"alignY", "joint"}}},
                   QString(), false);
            ws.select({2, "bath", "floor", "", -1});
            const QImage image = render();
            const QPointF marker = *view->startMarkerPos();
            const QRectF square(marker - QPointF(13, 13), QSizeF(26, 26));
            const PlanView::LabelArea* chip = nullptr;
            // The chip is found by its value, within 0.05 mm, among the labels that can be edited.
            for (const PlanView::LabelArea& label : view->labelAreas)
                if (label.onEdit && std::abs(label.value - c.distance) < 0.05) chip = &label;
            ASSERT_NE(chip, nullptr);
            // The label's area is taken in by 3 px on each side to get the painted chip, which may
            // not touch the 26 px square around the marker.
            EXPECT_FALSE(chip->rect.adjusted(3, 3, -3, -3).intersects(square));
            // A press on the chip would not reach the shift arrows under it.
            const QRectF face = chip->rect.adjusted(3, 3, -3, -3);
            // The centre and corners stand for the whole chip. Handles 0 to 3 are the arrows; the
            // ring, handle 4, is allowed to lie under it.
            for (const QPointF p : {face.center(), face.topLeft(), face.topRight(), face.bottomLeft(), face.bottomRight()})
                EXPECT_FALSE(view->layoutHandleAt(p) >= 0 && view->layoutHandleAt(p) < 4) << p.x() << "," << p.y();
            // The aligned rectangle is rounded outwards, so even a fraction of a pixel beyond the
            // view fails.
            EXPECT_TRUE(view->rect().contains(chip->rect.toAlignedRect()));
            // The chip is painted there: its fill lies in the padding before its text.
            EXPECT_EQ(image.pixelColor(QPointF(face.left() + 2, face.center().y()).toPoint()),
                      Theme::instance().palette().inverse);
            if (!shots.isEmpty())
                image.copy(square.united(chip->rect).toAlignedRect().adjusted(-80, -80, 80, 80))
                    .save(QString::fromUtf8(shots) +
                          QStringLiteral("/short-start-distance-%1-%2.png").arg(c.distance).arg(mode));
            const QPointF on = chip->rect.center();
            pressPx(on);
            QMouseEvent up(QEvent::MouseButtonRelease, on, view->mapToGlobal(on), Qt::LeftButton, Qt::NoButton, {});
            QApplication::sendEvent(view, &up);
            ASSERT_TRUE(view->inlineEditor);
            EXPECT_EQ(view->inlineEditor->text().toStdString(), formatDecimal(c.distance, 0));
            const std::size_t steps = undoSteps();
            view->inlineEditor->setText(QString::fromUtf8(c.typed));
            // Emitting the signal directly stands in for pressing Enter, which commits the typed
            // distance as one undo step.
            Q_EMIT view->inlineEditor->returnPressed();
            ASSERT_EQ(undoSteps(), steps + 1);
            const desktop::LayoutStart moved = view->layoutStartAt("bath", "floor");
            EXPECT_NEAR(moved.point.x, c.moved.x, 0.05);
            EXPECT_NEAR(moved.point.y, c.moved.y, 0.05);
            EXPECT_EQ(ws.selection, (desktop::Selection{2, "bath", "floor", "", -1}));
        }
    Theme::instance().apply(themeBefore);
}

TEST_F(PlanLayoutTest, TheShiftModeChipShowsItsHoverAndAPointingCursor)
{
    openFloor();
    const QByteArray shots = qgetenv("QOR_SHOT_DIR");
    const int themeBefore = Theme::instance().mode();
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "light" : "dark");
        Theme::instance().apply(mode);
        ASSERT_EQ(Theme::instance().isDark(), mode == 2);
        view->setLayoutShiftMode(true);
        render();
        const QRectF chip = view->layoutShiftChipRect;
        ASSERT_FALSE(chip.isEmpty());
        // Sampled 6 px in from the left edge at half height, and at the same pixel in all three
        // states so the colours can be compared.
        const QPoint inside = (chip.topLeft() + QPointF(6, chip.height() / 2)).toPoint();
        const QColor idle = view->grab().toImage().pixelColor(inside);
        // No button is held, so this is a hover and can't start a layout drag.
        movePx(chip.center(), Qt::NoButton);
        EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
        const QImage hover = view->grab().toImage();
        EXPECT_NE(hover.pixelColor(inside), idle);
        if (!shots.isEmpty())
            hover.copy(chip.toAlignedRect().adjusted(-60, -20, 20, 20))
                .save(QString::fromUtf8(shots) + QStringLiteral("/layout-shift-chip-hover-%1.png").arg(mode));
        // One chip width to the left and 80 px down is clear of the chip, so both the cursor and
        // the idle fill must come back.
        movePx(chip.center() + QPointF(-chip.width(), 80), Qt::NoButton);
        EXPECT_NE(view->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(view->grab().toImage().pixelColor(inside), idle);
        // Turned off so that the next theme's round enters the mode anew.
        view->setLayoutShiftMode(false);
    }
    Theme::instance().apply(themeBefore);
}

}  // namespace
}  // namespace qor::ui::testing
