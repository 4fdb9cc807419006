// Cursors by handle direction and the hints a hovered item gets for what a press would drag.
#include <cmath>

#include "desktop/interact/selection_helpers.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

using DragHintTest = InputFixture;

TEST(DirectionCursor, FollowsTheHandleDirectionInScreenAxes)
{
    struct Case {
        double degrees;
        Qt::CursorShape shape;
    };
    // Sectors are 45° wide and centred on multiples of 45°, with the lower bound included: 22.4°
    // is still horizontal, 22.5° already diagonal. Opposite directions share a cursor, so 157.5°
    // wraps round to horizontal and -45° matches 135°.
    for (const Case& c : {Case{0, Qt::SizeHorCursor}, Case{22.4, Qt::SizeHorCursor}, Case{22.5, Qt::SizeFDiagCursor},
                          Case{90, Qt::SizeVerCursor}, Case{135, Qt::SizeBDiagCursor}, Case{157.5, Qt::SizeHorCursor},
                          Case{-45, Qt::SizeBDiagCursor}}) {
        // Screen y grows downwards, so a positive angle turns clockwise and 22.5° points down to
        // the right, hence the FDiag shape.
        const double a = c.degrees * M_PI / 180.0;
        EXPECT_EQ(directionCursor({std::cos(a), std::sin(a)}).shape(), c.shape) << c.degrees;
    }
    // A zero vector has no direction; it must still give a usable cursor, the horizontal one.
    EXPECT_EQ(directionCursor({0, 0}).shape(), Qt::SizeHorCursor);
    EXPECT_FALSE(rotateCursor().pixmap().isNull());
}

TEST_F(DragHintTest, HoveredItemsAnnounceTheirDrag)
{
    openFurnished();
    const desktop::Selection floor{2, "bath", "floor", "", -1};
    // The hint is joined to whatever caption is there, so the caption is emptied to see the hint
    // alone.
    view->hoverCaption.clear();
    view->dragHint(QPointF(400, 300), floor);
    EXPECT_EQ(view->hoverCaption, "Тяните — сдвинуть раскладку");
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
    view->hoverCaption = "Целая плитка";
    view->dragHint(QPointF(400, 300), floor);
    EXPECT_EQ(view->hoverCaption, "Целая плитка · Тяните — сдвинуть раскладку");
    ws.setTool(Tool::Wall);
    view->hoverCaption.clear();
    // With a drawing tool active, the same floor gets no drag hint.
    view->dragHint(QPointF(400, 300), floor);
    EXPECT_TRUE(view->hoverCaption.isEmpty());
    ws.setTool(Tool::Select);
    view->dragHint(QPointF(400, 300), {5, "bath", "", "o1", -1});
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    const desktop::Selection w1 = desktop::planWallSelection(session.project, "w1", {1250, -50});
    ws.select(w1);
    view->dragHint(at({1250, -50}), w1);
    EXPECT_EQ(view->hoverCaption, "Тяните — выгнуть стену дугой, обратно к хорде — прямая");
    // Same selection, other spot: the pointer's place on the wall decides the hint.
    view->dragHint(at({-50, -50}), w1);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
    // Panning with space outranks the handle under the pointer.
    view->spacePan = true;
    view->dragHint(at({-50, -50}), w1);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
}

}  // namespace
}  // namespace qor::ui::testing
