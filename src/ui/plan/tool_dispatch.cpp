// The drawing tools' share of the canvas events: keys, moves, presses and releases of the active tool
// go to the tool that owns them, with the snapped tool point, the polyline and the typed length.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "desktop/interact/length_entry.h"
#include "model/rounding.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Sends keys, pointer moves, presses and releases to the active tool and keeps the state the tools
// share: the snapped point, the polyline, the typed length and the armed rectangle corner. A move
// snaps the pointer into toolPoint; a press runs that move first and then acts on the result; a
// release finishes a rectangle that was dragged. Keys build up the typed length, which Enter or
// the next wall press turns into a point measured from the last polyline point. The key handler
// returns true when it has consumed the key.
bool PlanView::toolKey(QKeyEvent* event)
{
    const int tool = workspace->tool;
    const int key = event->key();
    // The light tool's answer is final, whereas a key that calibration or the box tool declines
    // goes on to the shared Escape handling at the end.
    if (tool == Tool::Light) return lightToolKey(event);
    if (tool == Tool::Calibrate && calibrationKey(event)) return true;
    if (tool == Tool::Box && blockToolKey(event)) return true;
    if (tool == Tool::Wall) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            toolEnter(tool);
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Each Escape undoes one layer: typed text, then a pending arc, then the polyline. Two
            // or more points are finished as a wall, a lone point is dropped, and with nothing
            // left the Select tool takes over.
            if (!typedEntry.isEmpty())
                typedEntry.clear();
            else if (arcPending)
                arcPending = false;
            else if (polyPoints.size() >= 2)
                finishWall();
            else if (!polyPoints.empty())
                polyPoints.clear();
            else
                workspace->setTool(Tool::Select);
            typedEntryError.clear();
            update();
            return true;
        }
        if (key == Qt::Key_Backspace) {
            // Backspace edits the typed text while there is some; only with an empty entry does it
            // step back in the drawing.
            if (!typedEntry.isEmpty())
                typedEntry.chop(1);
            else
                stepBack();
            typedEntryError.clear();
            update();
            return true;
        }
        const QString text = event->text();
        const QString lower = text.toLower();
        // The arc letter is tested only while nothing is typed, so the same letter inside an open
        // entry is added as text. Both characters sit on one physical key in the Latin and Russian
        // layouts.
        if (typedEntry.isEmpty() && (lower == "a" || lower == QStringLiteral("ф"))) {
            toggleWallArc();
            return true;
        }
        // Text is collected only once a point exists to measure from, and Ctrl combinations stay
        // out of it. Nothing is validated here; parsing waits for Enter or a press.
        if (!text.isEmpty() && text[0].isPrint() && !polyPoints.empty() && !(event->modifiers() & Qt::ControlModifier)) {
            typedEntry += text;
            typedEntryError.clear();
            update();
            return true;
        }
    }
    if (key != Qt::Key_Escape) return false;
    // The first Escape drops a started draft but keeps the tool, because resetToolState does not
    // touch workspace->tool; the next one leaves for Select.
    if (rectArmed || !polyPoints.empty())
        resetToolState();
    else
        workspace->setTool(Tool::Select);
    update();
    return true;
}

void PlanView::toolMove(geom::Vec2 point, Qt::KeyboardModifiers modifiers)
{
    // Cleared before branching, so a tool that does not snap leaves no marker from an earlier
    // move.
    toolSnapShown = false;
    const int tool = workspace->tool;
    std::optional<geom::Vec2> last;
    if (!polyPoints.empty()) last = polyPoints.back();
    if (tool == Tool::Wall) {
        std::optional<geom::Vec2> close;
        // The first point becomes a closing target from three points on, as fewer cannot enclose
        // an area.
        if (polyPoints.size() >= 3) close = polyPoints.front();
        toolSnap = snapToolPoint(point, modifiers, last, polyPoints, close, {}, nullptr, {});
        toolSnapShown = true;
        toolPoint = toolSnap.point;
        // Kind 6 records a snap onto the first point; toolPress reads it to close the outline.
        toolPointKind = toolSnap.type == desktop::kSnapClose ? 6 : 1;
        toolSnapCaption = toolSnap.label;
    } else if (tool == Tool::Dimension) {
        // Once both measured points are set the pointer moves without snapping, and the next press
        // passes the same raw point to addDimension.
        if (polyPoints.size() >= 2) {
            toolPoint = point;
        } else {
            toolSnap = snapToolPoint(point, modifiers, last, polyPoints, std::nullopt, {}, nullptr, {});
            toolSnapShown = true;
            toolPoint = toolSnap.point;
        }
    } else if (tool == Tool::Light) {
        lightToolMove(point, modifiers);
    } else if (tool == Tool::Calibrate) {
        toolPoint = point;
        toolPointKind = 0;
        toolSnapCaption.clear();
    } else if (tool == Tool::Door || tool == Tool::Window) {
        updateOpeningTarget(point);
    } else if ((tool == Tool::Box && !blockToolMove(point, modifiers)) || tool == Tool::Column ||
               tool == Tool::Niche || tool == Tool::ShowerZone || tool == Tool::Region) {
        // The box tool gets here only when blockToolMove has returned false, so this snap does not
        // overwrite a move that it handled.
        if (tool == Tool::Niche) toolMisfit = nicheMisfitAt(point);
        // The second corner goes on the grid from the first one: a drag snapped to the grid gives
        // sides of whole grid steps even where the first corner took a wall off the grid.
        std::vector<geom::Vec2> references;
        std::optional<geom::Vec2> gridOrigin;
        if (rectArmed) {
            references.push_back(rectCorner);
            gridOrigin = rectCorner;
        }
        toolSnap = snapToolPoint(point, modifiers, std::nullopt, references, std::nullopt, {}, nullptr, {}, gridOrigin);
        toolSnapShown = true;
        toolPoint = toolSnap.point;
        toolPointKind = 1;
    }
    update();
}

void PlanView::toolPress(QMouseEvent* event, geom::Vec2 point)
{
    // Brings toolPoint and its kind up to date for this very press, even when no move event came
    // before it.
    toolMove(point, event->modifiers());
    const int tool = workspace->tool;
    // The plan-view cases for the box and niche, and the belt, must be tested before the general
    // rectangle branch, which names the same tools again.
    if (tool == Tool::Box && !wallShown()) {
        blockToolClick();
    } else if (tool == Tool::Door || tool == Tool::Window) {
        placeOpening(tool == Tool::Window, point);
    } else if (tool == Tool::Niche && !wallShown()) {
        nicheClick(point);
    } else if (tool == Tool::Region && wallShown() && workspace->toolSettings.regionMode == QStringLiteral("belt")) {
        // A belt runs over the whole wall (in line mode the whole strip), 50 mm past either end, from
        // the clicked height up.
        const double y = model::roundToStep(point.y, 10.0);
        const bool byWalls = isRegionByWalls();
        // By walls, the belt is measured along the strip from zero: walls of 8000 in total give
        // -50 to 8050. Otherwise the bounds of the shown elevation set the ends.
        finishRectangle({byWalls ? -50.0 : elev.bounds.minX - 50, y},
                        {(byWalls ? strip.totalLength() : elev.bounds.maxX) + 50, y + workspace->toolSettings.beltHeight});
    } else if (tool == Tool::Box || tool == Tool::Column || tool == Tool::ShowerZone || tool == Tool::Niche ||
               tool == Tool::Region) {
        // Two clicks or one drag both work: this press arms the first corner, and either a second
        // press or a long enough drag in toolRelease finishes the rectangle.
        if (!rectArmed) {
            rectCorner = toolPoint;
            rectArmed = true;
        } else {
            rectArmed = false;
            finishRectangle(rectCorner, toolPoint);
        }
    } else if (tool == Tool::Wall) {
        if (arcPending) {
            wallArcClick(toolPoint);
            update();
            return;
        }
        geom::Vec2 p = toolPoint;
        // A typed length that parses replaces the pointer's point; text that does not parse is
        // dropped and the pointer's point stands.
        if (!typedEntry.isEmpty() && !polyPoints.empty()) {
            desktop::LengthEntry entry;
            std::string error;
            if (desktop::parseLengthEntry(typedEntry.toStdString(), entry, error))
                p = desktop::entryTarget(polyPoints.back(), toolPoint, entry);
        }
        typedEntry.clear();
        // A true result means the arc code has used the point, so it must not also be added as a
        // straight segment.
        if (wallArcClick(p)) {
            update();
            return;
        }
        // The first point is appended again, so the outline ends exactly where it began before the
        // wall is finished.
        if (toolPointKind == 6 && polyPoints.size() >= 3) {
            appendPolyPoint(polyPoints.front(), 0.0);
            finishWall();
            return;
        }
        // A press within 1 mm of the last point is ignored, which keeps a double click from adding
        // a segment of almost no length.
        if (polyPoints.empty() || geom::length(p - polyPoints.back()) > 1.0) appendPolyPoint(p, 0.0);
    } else if (tool == Tool::Light) {
        lightPress(point);
    } else if (tool == Tool::Calibrate) {
        calibrationClick(point);
    } else if (tool == Tool::Dimension) {
        if (polyPoints.size() >= 2)
            addDimension(point);
        else if (polyPoints.empty() || geom::length(toolPoint - polyPoints.back()) > 1.0)
            polyPoints.push_back(toolPoint);
    }
    update();
}

void PlanView::toolRelease(geom::Vec2 point)
{
    if (workspace->tool == Tool::Box && !wallShown()) {
        blockToolRelease(point);
        return;
    }
    if (rectArmed) {
        const geom::Vec2 corner = rectCorner;
        toolMove(point, QGuiApplication::keyboardModifiers());
        // Multiplying by the scale gives screen pixels, so the drag threshold feels the same at
        // any zoom: at scale 0.1 a drag must exceed 60 mm. A shorter one leaves the corner armed
        // for a second press, except with the column tool.
        if (geom::length(toolPoint - corner) * scale > 6.0) {
            rectArmed = false;
            finishRectangle(corner, toolPoint);
        } else if (workspace->tool == Tool::Column) {
            // A click without a drag places a square column of the set side centred on it.
            rectArmed = false;
            // A side of 400 around a corner at 1000 gives a column from 800 to 1200.
            const double s = workspace->toolSettings.columnSide / 2;
            finishRectangle(corner - geom::Vec2{s, s}, corner + geom::Vec2{s, s});
        }
    }
    update();
}

void PlanView::toolEnter(int tool)
{
    if (tool == Tool::Wall && arcPending) {
        wallArcClick(toolPoint);
        return;
    }
    // Enter without text finishes a wall; for other tools it does nothing.
    if (typedEntry.isEmpty()) {
        if (tool == Tool::Wall) finishWall();
        return;
    }
    desktop::LengthEntry entry;
    std::string error;
    // The text is kept when it does not parse, so it can be corrected in place beside the error.
    if (!desktop::parseLengthEntry(typedEntry.toStdString(), entry, error)) {
        typedEntryError = QString::fromStdString(error);
        update();
        return;
    }
    if (tool == Tool::Calibrate) {
        calibrateUnderlay(entry.length);
        return;
    }
    if (tool != Tool::Wall || polyPoints.empty()) return;
    const geom::Vec2 target = desktop::entryTarget(polyPoints.back(), toolPoint, entry);
    // The target goes to the arc code first, as in toolPress, and is appended as a straight
    // segment only if that declines it.
    if (!wallArcClick(target)) appendPolyPoint(target, 0.0);
    typedEntry.clear();
    typedEntryError.clear();
    update();
}

void PlanView::resetToolState()
{
    // Drops the drafts of all the tools together, so nothing half drawn, typed or snapped carries
    // over into the next drawing. The active tool stays selected.
    trackedPoints.points.clear();
    lightDraft = {};
    toolSnapShown = false;
    toolSnap = {};
    polyPoints.clear();
    arcPending = false;
    typedEntry.clear();
    typedEntryError.clear();
    rectArmed = false;
    blockDraft.reset();
    openingTarget = {};
    toolMisfit.clear();
    toolPoint = {};
    toolPointKind = 0;
    toolSnapCaption.clear();
    update();
}

}  // namespace qor::ui
