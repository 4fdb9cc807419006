// The pattern canvas in millimetre-known layouts: first fit and zoom, adding, duplicating,
// deleting and turning with undo, mouse selection and moves with snapping at the joint, turning by
// the handle, joint re-spacing, drops, and what it paints.
#include <cmath>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "layout/custom_pattern.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/kit/theme.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Each test works on a fresh canvas over its own session whose catalogue gains one article, "t", a
// 600 by 300 mm tile. The tests set the canvas's public state directly or send it Qt events, then
// read back pieces, selection, scale and undo stack. Piece coordinates are millimetres of the
// centre with y pointing up, and event positions are widget pixels with y pointing down, so
// positions go through at().
class PatternCanvasTest : public ::testing::Test {
protected:
    PatternCanvasTest()
    {
        // The theme is one instance shared by the whole program, so it is set here rather than
        // taken as an earlier test left it.
        Theme::instance().apply(1);
        model::Sku tile;
        tile.id = "t";
        tile.kind = "tile";
        tile.size = {600, 300};
        tile.color = "#3366CC";
        session.catalog.skus["t"] = tile;
        // The widget is still hidden, so Qt holds the resize event back until the canvas is shown
        // or grabbed.
        canvas.resize(600, 400);
    }
    const model::Sku& tile() { return session.catalog.skus.at("t"); }
    // Sends the event synchronously and straight to the canvas, so its effect can be checked on
    // the next line and a position outside the widget arrives too.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt reports the buttons still down after the event: none once the button is released, but
        // the dragging one during a press or a move.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, canvas.mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(&canvas, &event);
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(&canvas, &event);
    }
    // Uses the scale and offset of the moment of the call, so a position must be computed again
    // after anything that fits, zooms or pans.
    QPointF at(double x, double y) const { return canvas.toWidget({x, y}); }

    // The order of these three matters: the session is configured from the folder and the canvas
    // refers to the session, so each is built after what it needs and destroyed before it.
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    PatternCanvas canvas{session, nullptr};
};

TEST_F(PatternCanvasTest, TheFirstResizeFitsAndTilesAreAddedOneJointToTheRight)
{
    canvas.show();
    EXPECT_NE(canvas.scale, 0.5) << "fitted on its first resize";
    int changed = 0, selected = 0;
    QObject::connect(&canvas, &PatternCanvas::piecesChanged, [&] { ++changed; });
    QObject::connect(&canvas, &PatternCanvas::selectionChanged, [&] { ++selected; });
    canvas.addTile(tile());
    ASSERT_EQ(canvas.pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.pieces[0].x, 0);
    EXPECT_DOUBLE_EQ(canvas.pieces[0].y, 0);
    EXPECT_EQ(canvas.selection, std::vector<int>{0});
    // The canvas's shorter side, 400 px, over 600 * 2.2 + 200 = 1520 mm gives about 0.263 px per
    // mm.
    EXPECT_DOUBLE_EQ(canvas.scale, 400.0 / (600 * 2.2 + 200)) << "fitted to the one tile";
    canvas.addTile(tile());
    // Centre to centre: half a tile, the 2 mm joint and half a tile, 300 + 2 + 300 = 602.
    EXPECT_DOUBLE_EQ(canvas.pieces[1].x, 602);
    EXPECT_DOUBLE_EQ(canvas.pieces[1].y, 0);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(selected, 2);

    QWheelEvent wheel(at(0, 0), canvas.mapToGlobal(at(0, 0)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Taken before the wheel turns: the anchor under the cursor must stay while this point, away
    // from it, must move, which together show a zoom about the cursor.
    const QPointF before = at(100, 50);
    QApplication::sendEvent(&canvas, &wheel);
    EXPECT_NEAR(at(0, 0).x(), wheel.position().x(), 1e-9) << "the point under the cursor stays";
    EXPECT_NE(at(100, 50), before);
    const double zoomed = canvas.scale;
    canvas.resize(700, 500);
    EXPECT_DOUBLE_EQ(canvas.scale, zoomed) << "no refit after a zoom";
}

TEST_F(PatternCanvasTest, OperationsLeaveUndoStepsAndRestoreInOrder)
{
    std::vector<EditPiece> five;
    for (int i = 0; i < 5; ++i) five.push_back({"t", 600, 300, i * 700.0, 0, 0});
    canvas.setPieces(five);
    // Removing index 1 shifts the later pieces down, so removing index 3 after it without allowing
    // for that would take the piece at 2800 instead of the one at 2100.
    canvas.selection = {1, 3};
    canvas.deleteSelection();
    ASSERT_EQ(canvas.pieces.size(), 3u);
    EXPECT_EQ(canvas.pieces[0].x, 0);
    EXPECT_EQ(canvas.pieces[1].x, 1400);
    EXPECT_EQ(canvas.pieces[2].x, 2800);

    // The remaining centres 0 and 1400 span -300 to 1700, that is 2000 mm, so the copies land 2002
    // mm to the right, are appended at the end and become the selection.
    canvas.selection = {0, 1};
    canvas.duplicateSelection();
    ASSERT_EQ(canvas.pieces.size(), 5u);
    EXPECT_DOUBLE_EQ(canvas.pieces[3].x, 0 + 2000 + 2) << "moved by the selection's width and a joint";
    EXPECT_EQ(canvas.selection, (std::vector<int>{3, 4}));

    canvas.selection = {0};
    const EditPiece before = canvas.pieces[0];
    key(Qt::Key_R);
    // Angles count counter-clockwise, so a clockwise quarter turn from 0 is -90, stored as 270.
    EXPECT_DOUBLE_EQ(canvas.pieces[0].angle, 270) << "R turns clockwise on screen";
    key(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(canvas.pieces[0].angle, 0);
    EXPECT_NEAR(canvas.pieces[0].x, before.x, 1e-9);
    canvas.setSelectionAngle(30);
    EXPECT_NEAR(canvas.selectionAngle(), 30, 1e-9);
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Up);
    EXPECT_NEAR(canvas.pieces[0].x, before.x - 10, 1e-9);
    EXPECT_NEAR(canvas.pieces[0].y, before.y + 1, 1e-9);
    const std::size_t steps = canvas.undoStack.size();
    key(Qt::Key_D);
    EXPECT_EQ(canvas.undoStack.size(), steps) << "D without Ctrl does nothing";
    // Takes back only the last key, the 1 mm step up, and clears the selection, which the next
    // call relies on.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR(canvas.pieces[0].y, before.y, 1e-9);
    EXPECT_TRUE(canvas.selection.empty());
    canvas.rotateSelection(45);
    EXPECT_EQ(canvas.undoStack.size(), steps - 1) << "an empty selection pushes no snapshot";

    canvas.setPieces({{"t", 600, 300, 0, 0, 0}});
    canvas.selection = {0};
    // Snapshots hold the state before each step, x = 0 to 200 for the 201 presses. The stack keeps
    // 200, so x = 0 drops out and 200 undos end at x = 1; one more finds the stack empty and
    // changes nothing.
    for (int i = 1; i <= 201; ++i) key(Qt::Key_Right);
    EXPECT_EQ(canvas.undoStack.size(), 200u);
    for (int i = 0; i < 200; ++i) canvas.undo();
    EXPECT_DOUBLE_EQ(canvas.pieces[0].x, 1) << "the first snapshot was pushed out";
    canvas.undo();
    EXPECT_DOUBLE_EQ(canvas.pieces[0].x, 1);
}

TEST_F(PatternCanvasTest, PressesSelectMovesSnapAtTheJointAndStillClicksLeaveNoStep)
{
    canvas.setPieces({{"t", 600, 300, 0, 0, 0}, {"t", 600, 300, 700, 0, 0}, {"t", 600, 300, 0, 400, 0}});
    canvas.selection = {0, 1};
    mouse(QEvent::MouseButtonPress, at(700, 0));
    mouse(QEvent::MouseButtonRelease, at(700, 0));
    EXPECT_EQ(canvas.selection, (std::vector<int>{1, 0})) << "kept, the clicked piece primary";
    EXPECT_TRUE(canvas.undoStack.empty());

    mouse(QEvent::MouseButtonPress, at(700, 0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(canvas.selection, std::vector<int>{0}) << "Shift takes it out";
    mouse(QEvent::MouseButtonRelease, at(700, 0));
    mouse(QEvent::MouseButtonPress, at(2000, 2000), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(canvas.selection.empty());
    EXPECT_EQ(canvas.drag, PatternCanvas::DragMode::Pan);
    mouse(QEvent::MouseButtonRelease, at(2000, 2000));

    // Piece 1 dragged to 3 mm short of one joint from piece 0 snaps to exactly one joint.
    const QPointF from = at(700, 0);
    mouse(QEvent::MouseButtonPress, from);
    // Millimetres per pixel, so dividing a distance in millimetres by it gives pixels.
    const double mm = 1 / canvas.scale;
    mouse(QEvent::MouseMove, QPointF(from.x() - (700 - 605) / mm, from.y()));
    EXPECT_NEAR(canvas.pieces[1].x, 602, 1e-6);
    EXPECT_NEAR(canvas.pieces[1].y, 0, 1e-6);
    // The cursor has not moved since the snapped position, yet the piece goes to 605: the snap
    // does not feed into later moves of the same drag.
    mouse(QEvent::MouseMove, QPointF(from.x() - (700 - 605) / mm, from.y()), Qt::LeftButton, Qt::AltModifier);
    EXPECT_NEAR(canvas.pieces[1].x, 605, 0.5 * mm) << "Alt moves without snapping";
    mouse(QEvent::MouseButtonRelease, from);
    // The whole drag, both moves included, is one undo step.
    EXPECT_EQ(canvas.undoStack.size(), 1u);
}

TEST_F(PatternCanvasTest, TheHandleTurnsIn15DegreeStepsUnlessAltIsHeld)
{
    canvas.setPieces({{"t", 600, 300, 0, 0, 0}});
    canvas.selection = {0};
    const QPointF handle = canvas.handlePos();
    EXPECT_NEAR(handle.x(), at(0, 0).x(), 1e-9);
    EXPECT_NEAR(handle.y(), at(0, 150).y() - 26, 1e-9);
    const QPointF c = at(0, 0);
    mouse(QEvent::MouseButtonPress, handle);
    ASSERT_EQ(canvas.drag, PatternCanvas::DragMode::Rotate);
    // 52° to the left of straight up.
    const double r = 100, a = (90 + 52) * M_PI / 180;
    // The sine is subtracted because widget y grows downwards.
    const QPointF p(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    mouse(QEvent::MouseMove, p);
    EXPECT_DOUBLE_EQ(canvas.pieces[0].angle, 45);
    mouse(QEvent::MouseMove, p, Qt::LeftButton, Qt::AltModifier);
    EXPECT_NEAR(canvas.pieces[0].angle, 52, 1e-6);
    const QPointF right(c.x() + r, c.y());
    mouse(QEvent::MouseMove, right);
    // Pointing right is 0° from the x axis, hence 0 - 90 = -90, wrapped to 270.
    EXPECT_DOUBLE_EQ(canvas.pieces[0].angle, 270) << "kept within [0, 360)";
    mouse(QEvent::MouseButtonRelease, right);
    EXPECT_EQ(canvas.undoStack.size(), 1u);
    // The same index twice is enough to make a selection of two; the handle then goes far off the
    // canvas, where no press reaches it.
    canvas.selection = {0, 0};
    EXPECT_LT(canvas.handlePos().x(), -1e8) << "no handle for two selected";
}

TEST_F(PatternCanvasTest, AJointChangeRespacesFromTheLowestPieceAndTheSameJointIsNoStep)
{
    // The piece that must stay is second in the list, so an anchor picked by list order would fail
    // here.
    canvas.setPieces({{"t", 600, 300, 602, 0, 0}, {"t", 600, 300, 0, 0, 0}, {"t", 600, 300, 0, 302, 0}});
    // Equal to the current 2 mm joint but for rounding noise, so it must not count as a change.
    canvas.setJoint(2.0 + 1e-12);
    EXPECT_TRUE(canvas.undoStack.empty());
    canvas.setJoint(5);
    EXPECT_EQ(canvas.undoStack.size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.pieces[1].x, 0) << "the lowest leftmost piece stays";
    // From the piece at the origin: 600 + 5 = 605 across, and 300 + 5 = 305 up for the other one.
    EXPECT_NEAR(canvas.pieces[0].x, 605, 1e-6);
    EXPECT_NEAR(canvas.pieces[2].y, 305, 1e-6);
}

TEST_F(PatternCanvasTest, OnlyKnownSkusWithSizesDropIn)
{
    QMimeData other;
    other.setText("t");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &refused);
    EXPECT_FALSE(refused.isAccepted());
    for (const auto& [id, accepted] : std::vector<std::pair<const char*, bool>>{{"nope", false}, {"flat", false}, {"t", true}}) {
        if (std::string(id) == "flat") session.catalog.skus["flat"] = model::Sku{};
        QMimeData data;
        data.setData("application/x-qor-sku", id);
        // QApplication hands a drop to the widget that accepted the drag's enter, so every round
        // enters first. The enter is accepted for any id in this format; the catalogue and the
        // size are judged only at the drop.
        QDragEnterEvent enter(at(0, 0).toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &enter);
        EXPECT_TRUE(enter.isAccepted()) << id;
        QDropEvent drop(at(0, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared so that an accepted drop can only be the canvas's own answer.
        drop.setAccepted(false);
        QApplication::sendEvent(&canvas, &drop);
        EXPECT_EQ(drop.isAccepted(), accepted) << id;
    }
    ASSERT_EQ(canvas.pieces.size(), 1u);
    EXPECT_EQ(canvas.selection, std::vector<int>{0});
}

TEST_F(PatternCanvasTest, ItPaintsTheHintTheColouredTilesTheRepeatsAndTheMarks)
{
    canvas.show();
    QImage shot = canvas.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), Theme::instance().palette().canvas);
    canvas.setPieces({{"t", 600, 300, 0, 0, 0}, {"t", 600, 300, 602, 0, 90}});
    layout::CustomCheck result;
    // A gap written by hand, since the canvas paints the result it is given.
    result.gaps.push_back({{{-301, 160}, {905, 160}, {905, 400}, {-301, 400}}, {}});
    canvas.showCheck({1204, 0}, {0, 604}, result);
    canvas.selection = {0};
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        shot = canvas.grab().toImage();
        shot.save((QString::fromStdString(shotFolder()) + QString("/pattern-canvas-%1.png").arg(mode == 1 ? "light" : "dark")));
        // Inside the first tile, which spans -300 to 300 by -150 to 150 mm, but clear of its
        // centre and edges.
        const QPoint centre = at(-100, 0).toPoint();
        EXPECT_EQ(shot.pixelColor(centre), QColor("#3366CC")) << "filled with the article's colour";
    }
    // Puts the shared theme back for whatever runs next in this program.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
