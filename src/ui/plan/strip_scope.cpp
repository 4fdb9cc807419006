// The strip scope and the strip's lookups. A scope moves the view onto one wall of the strip (its
// elevation loaded, the offset moved by the wall's start) for one event, paint step or drag commit,
// so that the code of a wall never sees strip coordinates; closing it restores the shown wall.
#include <algorithm>

#include "desktop/interact/snap_scene.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Opens the scope on a wall given by index, as painting or a commit needs. When another scope is
// already open, or the index lies outside the segments, this one stays inactive and its destructor
// does nothing, so a nested scope can't shift the offset twice.
PlanView::StripScope::StripScope(PlanView* v, int index) : view(v)
{
    if (view->lineMode && view->activeSegment < 0 && index >= 0 && index < static_cast<int>(view->stripSegments.size()))
        enter(index, false);
}

PlanView::StripScope::StripScope(PlanView* v, QPointF pos) : view(v)
{
    if (!view->lineMode || view->activeSegment >= 0 || view->dragKind == Pan || view->stripSegments.empty() ||
        view->isRegionByWalls())
        return;
    // A held segment wins over the wall under the pointer, so a drag that crosses into the next
    // wall keeps the coordinates of the wall it began on.
    enter(view->heldSegment >= 0 ? view->heldSegment : view->stripSegmentAt(pos.x()), true);
}

void PlanView::StripScope::enter(int index, bool pointer)
{
    fromPointer = pointer;
    active = true;
    segment = index;
    view->activeSegment = index;
    view->segmentStart = view->stripSegments[static_cast<std::size_t>(index)].start;
    // With scale 0.1 and a start of 3000 mm the offset moves 300 px right, which puts the wall's
    // own zero where the strip has 3000.
    view->offset.rx() += view->scale * view->segmentStart;
    view->loadStripSegment(index);
}

PlanView::StripScope::~StripScope()
{
    if (!active) return;
    // The shift is undone while segmentStart still holds the wall's start; zeroing it first would
    // leave the offset displaced.
    view->offset.rx() -= view->scale * view->segmentStart;
    view->activeSegment = -1;
    view->segmentStart = 0.0;
    // Between two events of one gesture the wall is remembered here, and forgotten once nothing is
    // under way. Scopes opened by index leave it alone.
    if (fromPointer) view->heldSegment = view->gestureInProgress() ? segment : -1;
    view->wall = view->shownWall;
    view->loadStripSegment(view->stripSegmentOfWall(view->shownWall));
}

bool PlanView::gestureInProgress() const
{
    return (dragKind != None && dragKind != Pan) || rectArmed || !polyPoints.empty() || !blockDraft.points.empty() ||
           blockDraft.stage != 0;
}

int PlanView::stripSegmentAt(double x) const
{
    if (stripSegments.empty()) return -1;
    const double d = (x - offset.x()) / scale - segmentStart;
    return std::max(0, strip.indexOf(strip.locateClamped(d).wall));
}

// A wall that isn't in the strip falls back to the first segment; -1 means the strip is empty.
int PlanView::stripSegmentOfWall(int w) const
{
    for (std::size_t i = 0; i < stripSegments.size(); ++i)
        if (stripSegments[i].wall == w) return static_cast<int>(i);
    return stripSegments.empty() ? -1 : 0;
}

void PlanView::scrollStripToWall(int w)
{
    const WallStrip::Entry* entry = strip.entryOf(w);
    if (!lineMode || width() <= 0 || !entry) return;
    const double left = scale * entry->start + offset.x();
    const double right = scale * (entry->start + entry->length) + offset.x();
    double dx = 0.0;
    // A wall too wide for the 40 px margins is centred. Otherwise the view moves just enough: at
    // width 800, a wall from 700 to 900 px gives dx = 760 - 900 = -140.
    if (right - left > width() - 80)
        dx = width() / 2 - (left + right) / 2;
    else if (left < 40)
        dx = 40 - left;
    else if (right > width() - 40)
        dx = width() - 40 - right;
    if (dx != 0.0) panBy(dx, 0.0);
}

desktop::SnapScene PlanView::stripSnapTargets() const
{
    desktop::SnapScene scene;
    // Each elevation has its own zero at its wall's start, so its targets are moved along the
    // strip by that start before they are merged.
    for (const StripSegment& segment : stripSegments)
        desktop::appendShifted(scene, desktop::elevationSnapScene(segment.elevation, {}), {segment.start, 0.0});
    return scene;
}

}  // namespace qor::ui
