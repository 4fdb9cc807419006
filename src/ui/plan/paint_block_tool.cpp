// What the block tool shows: its hint line, the outline the next click or typed size would make with
// its sizes, the placed points, the snap and the typed entry.
#include <utility>

#include <QPainter>

#include "desktop/interact/room_fit.h"
#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

using Points = std::vector<geom::Vec2>;

// Picks the hint from the view, the block mode and how far the draft has come, so it must follow
// the same points and stages as the tool itself.
QString PlanView::blockHint() const
{
    if (wallShown())
        return rectArmed ? trq("Блок на развёртке: второй угол · «ширина;высота» с клавиатуры · Esc — отмена")
                         : trq("Блок на развёртке: прямоугольник по высоте — столешница, полка, экран ванны");
    const int mode = blockToolMode();
    // A draft left from another mode counts as empty, so after a mode switch the hint starts from
    // the first step.
    const std::size_t points = blockDraft.mode == mode ? blockDraft.points.size() : 0;
    const int stage = blockDraft.mode == mode ? blockDraft.stage : 0;
    if (mode == 1)
        return points < 3 ? trq("Многоугольник: щёлкайте вершины · длина с клавиатуры (2400;90)")
                          : trq("Следующая точка · длина с клавиатуры · в первую точку или Enter — замкнуть");
    if (mode == 2) {
        if (stage == 0) return trq("Вдоль стены: щёлкните у стены, где блок начинается");
        if (stage == 1) return trq("Вдоль стены: конец отрезка или его длина с клавиатуры");
        return trq1("Глубина: щёлкните или введите число · Enter — %1", mmText(workspace->toolSettings.blockDepth));
    }
    return points == 0 && stage == 0 ? trq("Короб: два угла прямоугольника — у стены прижмётся к ней")
                                     : trq("Второй угол · «ширина;высота» с клавиатуры · Esc — отмена");
}

// Paints the previewed outline with its sizes. Only the polygon mode returns a point, its last
// placed vertex, which paintBlockTool hands on to the snap drawing.
std::optional<geom::Vec2> PlanView::paintBlockDims(QPainter& painter, const Points& outline, const Points& points,
                                                   geom::Vec2 pointer)
{
    if (blockDraft.mode == 1) {
        if (!outline.empty()) paintToolOutline(painter, outline, outline.size() >= 3);
        if (points.empty()) return std::nullopt;
        // With the pointer practically on the last vertex there is no length worth showing, so the
        // dimension is left out.
        if (geom::length(pointer - points.back()) > 1.0)
            paintDimension(painter, points.back(), pointer, 20.0, mmText(geom::length(pointer - points.back())), true,
                           {}, 0.0);
        return points.back();
    }
    // The modes below need exactly four corners; any other count means there is no rectangle to
    // show yet.
    if (outline.size() != 4) return std::nullopt;
    paintToolOutline(painter, outline, true);
    if (blockDraft.mode == 0) {
        paintRectSizes(painter, outline);
        return std::nullopt;
    }
    const double length = geom::length(outline[1] - outline[0]);
    if (length > 1.0) paintDimension(painter, outline[0], outline[1], -16.0, mmText(length), true, {}, 0.0);
    const double depth = geom::length(outline[3] - outline[0]);
    // The depth is shown only in stage 2, when it is being chosen. It is measured between corners
    // 0 and 3 but drawn along the opposite side, from 1 to 2, at the end of the length.
    if (blockDraft.stage == 2 && depth > 1.0)
        paintDimension(painter, outline[1], outline[2], 16.0, mmText(depth), true, {}, 0.0);
    return std::nullopt;
}

// The plan shows the draft, and only if its room is still found in the project; a wall view shows
// the rectangle between the armed corner and the pointer. The snap and the typed entry follow in
// both cases.
void PlanView::paintBlockTool(QPainter& painter)
{
    painter.save();
    std::optional<geom::Vec2> last;
    const model::Room* room = std::as_const(workspace->session.project).findRoom(blockRoomId);
    if (!wallShown() && blockDrafting() && room) {
        last = paintBlockDims(painter, blockDraft.preview(*room, toolPoint, blockToolSpec()), blockDraft.points,
                              toolPoint);
        // toScreen already yields widget coordinates, so the handles need a painter without a
        // transform.
        painter.resetTransform();
        for (geom::Vec2 p : blockDraft.points) paintHandle(painter, toScreen(p), false);
    } else if (wallShown() && rectArmed) {
        const Points rect = desktop::rectangleFromCorners(rectCorner, toolPoint);
        paintToolOutline(painter, rect, true);
        paintRectSizes(painter, rect);
    }
    // Reset again because the wall branch, and the case with nothing to preview, arrive here
    // without the reset above.
    painter.resetTransform();
    paintToolSnap(painter, last);
    if (!typedEntry.isEmpty()) {
        QString prefix = trq("Длина: ");
        // The wall view is tested first because its typed entry is a width and height pair
        // whatever mode the plan's draft holds.
        if (wallShown() || blockDraft.mode == 0)
            prefix = trq("Ширина;высота: ");
        else if (blockDraft.mode == 2 && blockDraft.stage == 2)
            prefix = trq("Глубина: ");
        const QPointF tip = toScreen(toolPoint);
        paintTip(painter, tip + QPointF(16, 40), prefix + typedEntry + QStringLiteral("▏"), true);
        // paintTip's bubbles are 20 high, so the error placed 24 below the entry leaves a gap of
        // 4, unless the widget's edge shifts them.
        if (!typedEntryError.isEmpty()) paintTip(painter, tip + QPointF(16, 64), typedEntryError, false);
    }
    painter.restore();
}

}  // namespace qor::ui
