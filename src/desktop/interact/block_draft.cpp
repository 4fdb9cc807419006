// The block tool's clicks, typed entries and Backspace, and its preview.
#include "desktop/interact/block_draft.h"

#include <algorithm>
#include <cmath>

#include "base/expression.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/length_entry.h"
#include "desktop/interact/room_fit.h"
#include "geom/polygon.h"
#include "model/room.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

// Between events a draft keeps only its mode, points, wall index and span. Clicks and typed
// entries are routed by mode, and both ways end in the same finishing code. An empty step means
// more input is awaited, a message explains a refusal, and a done step carries the call and leaves
// the draft reset. The wall's frame is looked up again from the room for each event, so a wall
// that is no longer valid is noticed. The preview reads the same state without changing it.
bool isBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Apart from typeSpan losing its wall, callers leave the draft as it was, so the user can retry
// from the same stage.
DraftStep message(std::string text) { return {false, std::nullopt, std::move(text)}; }

// Signed position of the point's projection on the wall: with origin (1000, 0) and direction (1,
// 0), the point (1600, 300) gives 600. It is not limited, so it can be negative or exceed the
// wall's length; callers clamp it where they need a point on the wall.
double along(const WallFrame& f, Vec2 p) { return geom::dot(p - f.origin, f.along); }

// The depth the cursor gives: its distance into the room on the 10 mm step, never below 0.
double depthAt(const WallFrame& f, Vec2 p) { return roundToTen(std::max(0.0, geom::dot(p - f.origin, f.inward))); }

}  // namespace

void BlockDraft::setMode(int newMode)
{
    // Choosing the current mode again keeps the points already placed.
    if (newMode != mode) reset();
    mode = newMode;
}

void BlockDraft::reset()
{
    points.clear();
    wall = -1;
    stage = 0;
    start = 0.0;
    end = 0.0;
}

void BlockDraft::undoStep()
{
    if (mode == 2) {
        if (stage == 2)
            stage = 1;
        else
            reset();
    } else if (!points.empty()) {
        points.pop_back();
    }
}

DraftStep BlockDraft::click(const model::Room& room, Vec2 point, bool closes, const BlockTemplate& block,
                            double fitTolerance)
{
    if (mode == 2) return clickWall(room, point, block);
    if (mode != 1) return clickRectangle(room, point, block, fitTolerance);
    if (closes && points.size() >= 3) return finishPolygon(room, block);
    // A click within 1.0 of the last vertex is ignored, so a double click adds no near-zero edge.
    if (points.empty() || geom::distance(points.back(), point) > 1.0) points.push_back(point);
    return {};
}

DraftStep BlockDraft::clickRectangle(const model::Room& room, Vec2 point, const BlockTemplate& block,
                                     double fitTolerance)
{
    if (points.empty()) {
        points.push_back(point);
        return {};
    }
    geom::Polygon rect = rectangleFromCorners(points.front(), point);
    // The first corner stays in the draft after this refusal, so another second click can follow.
    // The subtraction relies on rect[0] being the lowest corner and rect[2] the highest.
    if (rect[2].x - rect[0].x < cmd::api::kSmallestSide || rect[2].y - rect[0].y < cmd::api::kSmallestSide)
        return message(tr("Слишком маленький прямоугольник — отодвиньте вторую точку"));
    if (fitTolerance > 0.0) rect = fitRectToRoom(rect, room, fitTolerance);
    reset();
    return {true, solidAddCall(room.id, rect, block), {}};
}

DraftStep BlockDraft::clickWall(const model::Room& room, Vec2 point, const BlockTemplate& block)
{
    if (stage == 0) {
        const RoomWallPick pick = nearestRoomWall(room, point, 500.0);
        if (!pick.found) return message(tr("Щёлкните у стены — блок строится вдоль неё"));
        wall = pick.frame.index;
        // The span starts with zero length at the picked position; the next click or typed length
        // sets its other end.
        start = end = pick.position;
        points = {point};
        stage = 1;
        return {};
    }
    // The room may have changed since the first click, so the stored index is checked again and
    // the draft dropped if its wall is no longer valid.
    const WallFrame frame = wallFrameInside(room, wall);
    if (!frame.valid) {
        reset();
        return {};
    }
    if (stage == 2) return finishOnWall(room, depthAt(frame, point), block);
    // Clamping comes before the length check, so a click far past the end counts as the wall's
    // end. With start 1800 and a click projecting to 600, the length is 1200 and the swap below
    // leaves start 600 and end 1800.
    const double t = std::clamp(along(frame, point), 0.0, frame.length);
    if (std::abs(t - start) < 20.0) return message(tr("Отрезок вдоль стены слишком короткий"));
    end = t;
    // The call sends end - start as the width, so the ends must be in order before stage 2.
    if (end < start) std::swap(start, end);
    stage = 2;
    return {};
}

DraftStep BlockDraft::enterText(const model::Room& room, std::string_view text, Vec2 cursor,
                                const BlockTemplate& block, double fitTolerance)
{
    if (mode == 1) return typePolygon(room, text, cursor, block);
    if (mode == 2) return typeSpan(room, text, cursor, block);
    if (points.size() != 1 || isBlank(text)) return {};
    std::string error;
    const std::optional<Vec2> corner = rectangleSizeEntry(points.front(), cursor, text, error);
    if (!corner) return message(error);
    // The typed corner goes through the ordinary click, so it gets the same smallest-size check
    // and fitting to the room.
    return click(room, *corner, false, block, fitTolerance);
}

DraftStep BlockDraft::typePolygon(const model::Room& room, std::string_view text, Vec2 cursor,
                                  const BlockTemplate& block)
{
    // A blank Enter closes the polygon; finishPolygon reports when there are too few vertices.
    if (isBlank(text)) return finishPolygon(room, block);
    if (points.empty()) return message(tr("Сначала поставьте первую точку"));
    LengthEntry entry;
    std::string error;
    if (!parseLengthEntry(text, entry, error)) return message(error);
    // The typed entry is measured from the last vertex, with the cursor as the other reference.
    points.push_back(entryTarget(points.back(), cursor, entry));
    return {};
}

DraftStep BlockDraft::typeSpan(const model::Room& room, std::string_view text, Vec2 cursor, const BlockTemplate& block)
{
    const WallFrame frame = stage == 0 ? WallFrame{} : wallFrameInside(room, wall);
    if (!frame.valid) {
        if (stage != 0) reset();
        return isBlank(text) ? DraftStep{} : message(tr("Сначала щёлкните у стены"));
    }
    if (stage == 2) {
        // A blank Enter takes the template's depth, while a typed one is used as entered, without
        // the 10 mm rounding applied to the cursor.
        if (isBlank(text)) return finishOnWall(room, block.depth, block);
        const ExprResult depth = evalLength(text, LengthUnit::mm);
        return depth.ok ? finishOnWall(room, depth.value, block) : message(typedRefusal(text, depth));
    }
    if (isBlank(text)) return {};
    const ExprResult length = evalLength(text, LengthUnit::mm);
    if (!length.ok) return message(typedRefusal(text, length));
    if (length.value <= 0.0) return message(tr("длина должна быть больше нуля"));
    // The cursor only picks the side. With start 1000 on a 3000 wall, typing 1200 gives 2200 when
    // the cursor is at 1500, but -200, which is refused, when it is at 400.
    const double target = along(frame, cursor) >= start ? start + length.value : start - length.value;
    // Half a millimetre of slack lets a length read off in whole numbers fit: 3000 typed from 0 on
    // a wall of 2999.7 passes, and the clamp below sets the end to 2999.7.
    if (target < -0.5 || target > frame.length + 0.5)
        return message(trArgs("Отрезок в %1 не помещается в стену %2", wholeMmText(length.value),
                              wholeMmText(frame.length)));
    end = std::clamp(target, 0.0, frame.length);
    if (end < start) std::swap(start, end);
    stage = 2;
    return {};
}

DraftStep BlockDraft::finishOnWall(const model::Room& room, double depth, const BlockTemplate& block)
{
    // Written as a negation so that NaN is refused along with zero and negative depths.
    if (!(depth > 0.0)) return message(tr("Глубина должна быть больше нуля"));
    // Built before the reset, which clears the wall and span it reads. Neither is checked here, so
    // the draft must already be at stage 2.
    const cmd::api::Call call =
        solidAddOnWallCall(room.id, wall, start, end, depth, block.elevation, block.height, block);
    reset();
    return {true, call, {}};
}

DraftStep BlockDraft::finishPolygon(const model::Room& room, const BlockTemplate& block)
{
    if (points.size() < 3) return message(tr("У многоугольника не меньше трёх точек"));
    // Catches vertices that are nearly in line: a triangle 1000 long and 0.1 high has an area of
    // 50 and is refused.
    if (geom::absArea(points) < 100.0) return message(tr("Многоугольник вырожден — точки лежат на одной прямой"));
    const cmd::api::Call call = solidAddCall(room.id, points, block);
    reset();
    return {true, call, {}};
}

std::vector<Vec2> BlockDraft::preview(const model::Room& room, Vec2 cursor, const BlockTemplate& block) const
{
    if (mode == 0) return points.size() == 1 ? rectangleFromCorners(points.front(), cursor) : std::vector<Vec2>{};
    if (mode == 1) {
        if (points.empty()) return {};
        std::vector<Vec2> outline = points;
        outline.push_back(cursor);
        return outline;
    }
    if (stage != 1 && stage != 2) return {};
    const WallFrame f = wallFrameInside(room, wall);
    if (!f.valid) return {};
    // While the end is being chosen it follows the cursor and the template's depth is shown;
    // afterwards the span is fixed and the depth follows the cursor, rounded just as the click
    // will take it.
    const double other = stage == 1 ? std::clamp(along(f, cursor), 0.0, f.length) : end;
    const double depth = stage == 1 ? block.depth : depthAt(f, cursor);
    // The cursor may be on either side of the start, so the ends are ordered for drawing without
    // touching the draft.
    const double a0 = std::min(start, other), a1 = std::max(start, other);
    return {f.origin + f.along * a0, f.origin + f.along * a1, f.origin + f.along * a1 + f.inward * depth,
            f.origin + f.along * a0 + f.inward * depth};
}

RoomWallPick nearestRoomWall(const model::Room& room, Vec2 point, double largestDistance)
{
    RoomWallPick pick;
    for (int i = 0, n = static_cast<int>(room.contour.size()); i < n; ++i) {
        const WallFrame f = wallFrameInside(room, i);
        if (!f.valid) continue;
        // Clamping measures the distance to the wall itself and not to its endless line, so a
        // point beyond a corner is measured to that corner.
        const double t = std::clamp(along(f, point), 0.0, f.length);
        const double d = geom::distance(point, f.origin + f.along * t);
        // A wall exactly at the largest distance is still accepted. The strict comparison keeps
        // the earlier wall when two are equally near, as at a shared corner.
        if (d > largestDistance || (pick.found && !(d < pick.distance))) continue;
        pick = {f, t, d, true};
    }
    return pick;
}

std::string wholeMmText(double value)
{
    // Halves round away from zero, so 1499.5 is shown as 1500.
    return trArgs("%1 мм", integerText(std::llround(value)));
}

}  // namespace qor::desktop
