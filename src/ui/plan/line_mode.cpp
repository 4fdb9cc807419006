// Line mode: every wall of the current room side by side as one long elevation. The strip and the
// elevation and objects of each wall are built once per geometry rebuild; painting enters each wall
// in turn, clipped to its own place, then draws the floor under the strip, joint ticks and badges.
#include <algorithm>
#include <cmath>
#include <map>

#include <QPainter>

#include "desktop/interact/elevation_objects.h"
#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void PlanView::setLineMode(bool on)
{
    if (on == lineMode) return;
    lineMode = on;
    heldSegment = -1;
    viewFitted = false;
    rebuildGeometry();
    Q_EMIT lineModeChanged(on);
}

void PlanView::rebuildStrip()
{
    stripSegments.clear();
    strip = {};
    if (!lineMode || wall < 0) return;
    const model::Room* room = roomFor(workspace->roomId);
    if (!room) return;
    strip = buildWallStrip(*room, 0);
    // The floor as the floor view shows it: the floor face and the shower zones' faces in its holes.
    stripFloorGeometry = desktop::elevationGeometryOf(*room, static_cast<int>(room->contour.size()));
    const desktop::ElevationGeometry& floor = stripFloorGeometry;
    stripFloorFound = floor.valid;
    stripFloorShape = floor.valid ? geom::Shape{floor.face.outline, floor.face.holes} : geom::Shape{};
    const model::Catalog& catalog = workspace->session.catalog;
    // The sides of a curved wall share the elevation of its run, measured from the run's left end:
    // their segments start where the run's leftmost side does, so that each column shows its part.
    std::map<int, double> runStarts;
    for (const WallStrip::Entry& entry : strip.entries) {
        const auto [it, added] = runStarts.emplace(room->wallRunStart(entry.wall), entry.start);
        if (!added) it->second = std::min(it->second, entry.start);
    }
    for (const WallStrip::Entry& entry : strip.entries)
        stripSegments.push_back({entry.wall, runStarts.at(room->wallRunStart(entry.wall)),
                                 desktop::elevationGeometryOf(*room, entry.wall),
                                 desktop::wallElevationObjects(*room, catalog, entry.wall, 300.0)});
    if (strip.indexOf(shownWall) < 0) shownWall = strip.entries.empty() ? -1 : strip.entries.front().wall;
    // A rebuild inside an event keeps the event's wall.
    loadStripSegment(activeSegment >= 0 ? activeSegment : stripSegmentOfWall(shownWall));
}

void PlanView::loadStripSegment(int index)
{
    if (index < 0 || index >= static_cast<int>(stripSegments.size())) return;
    const StripSegment& segment = stripSegments[static_cast<std::size_t>(index)];
    // On a side of a curved wall the view works on the run, as the single wall view does.
    wall = segment.elevation.valid ? segment.elevation.wall : segment.wall;
    elev = segment.elevation;
    elevationObjects = segment.objects;
}

void PlanView::paintStrip(QPainter& painter, const model::Room& room)
{
    // The sides of a curved wall (segments sharing their start) are painted once, as their run.
    for (std::size_t i = 0, next = 0; i < stripSegments.size(); i = next) {
        for (next = i + 1; next < stripSegments.size() && stripSegments[next].start == stripSegments[i].start;) ++next;
        const double left = scale * strip.entries[i].start + offset.x();
        const double right = scale * (strip.entries[next - 1].start + strip.entries[next - 1].length) + offset.x();
        if (right < -30 || left > width() + 30) continue;
        StripScope scope(this, static_cast<int>(i));
        painter.save();
        painter.setClipRect(QRectF(left - 1, 0, right - left + 2, height()), Qt::ReplaceClip);
        paintWall(painter, room);
        painter.restore();
    }
    paintStripFloor(painter, room);
    paintStripMarks(painter);
}

void PlanView::paintStripMarks(QPainter& painter)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    const double top = offset.y() - strip.maxHeight * scale;
    const model::Room* room = roomFor(workspace->roomId);
    painter.save();
    painter.setFont(theme.font(12, 500));
    painter.setPen(cosmeticPen(palette.borderStrong, 1.0, Qt::DashLine));
    // Between walls only: the sides of a curved wall (segments sharing their start) meet inside it.
    for (std::size_t i = 0; i < strip.entries.size(); ++i) {
        const bool within = i > 0 && i < stripSegments.size() && stripSegments[i].start == stripSegments[i - 1].start;
        if (within) continue;
        const double x = std::round(strip.entries[i].start * scale + offset.x()) + 0.5;
        painter.drawLine(QPointF(x, top - 14), QPointF(x, offset.y() + 6));
    }
    if (!strip.entries.empty()) {
        const double x = std::round(strip.totalLength() * scale + offset.x()) + 0.5;
        painter.drawLine(QPointF(x, top - 14), QPointF(x, offset.y() + 6));
    }
    const double radius = theme.metrics().radiusXs;
    // One badge per wall; the sides of a curved wall share one over their run, numbered by its first side.
    for (std::size_t i = 0, next = 0; i < stripSegments.size(); i = next) {
        const StripSegment& segment = stripSegments[i];
        const int first = segment.elevation.valid ? segment.elevation.wall : segment.wall;
        bool shown = false;
        for (next = i; next < stripSegments.size() && stripSegments[next].start == segment.start; ++next)
            shown = shown || stripSegments[next].wall == shownWall;
        const WallStrip::Entry& last = strip.entries[next - 1];
        const double middle = (strip.entries[i].start + last.start + last.length) / 2 * scale + offset.x();
        const QRectF badge(middle - 11, top - 36, 22, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shown ? palette.secondary : palette.sunken);
        painter.drawRoundedRect(badge, radius, radius);
        painter.setPen(shown ? palette.onSecondary : palette.muted);
        // Numbered as the wall buttons and the wall's page number it.
        const int number = room ? room->wallNumber(first) : first + 1;
        painter.drawText(badge, Qt::AlignCenter, QString::number(number));
    }
    painter.restore();
}

}  // namespace qor::ui
