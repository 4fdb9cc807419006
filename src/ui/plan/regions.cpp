// The rectangular regions of the selected face on the plan or the shown wall: dashed outlines with
// handles and typed dimensions, moved and resized within the face and committed as one "region.edit",
// and the caption chips of named regions.
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QPainter>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "desktop/interact/elevation_edit.h"
#include "desktop/session/session.h"
#include "estimate/region_labels.h"
#include "geom/polygon.h"
#include "model/rounding.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Along an edge shorter than this on screen the edge handle is left out, so that it does not crowd
// the corner handles. At a scale of 0.05 pixels per millimetre a 500 mm side takes 25 pixels and
// goes without one, while a 600 mm side takes 30 and keeps it.
constexpr double kMinEdgePx = 28.0;
// How far the width and height of a selected region are drawn off its top and right edges, pixels.
constexpr double kRegionDimOffsetPx = 18.0;

// Compares exactly, with no tolerance: boxes that differ by a hundredth of a millimetre count as
// different, and commitRegionEdit then builds a command.
bool sameBox(const geom::Box& a, const geom::Box& b)
{
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

geom::Box shifted(const geom::Box& b, double dx, double dy) { return {b.minX + dx, b.minY + dy, b.maxX + dx, b.maxY + dy}; }

}  // namespace

// Recognises a rectangle by area: four corners that fill their own bounding box can only be its
// corners. If one corner of a 1000 by 500 rectangle is pulled 10 sideways, the area drops by 2500,
// far beyond the tolerance of 1, and the result is empty. Regions of other shapes therefore get no
// outline, handles or drag.
std::optional<geom::Box> axisRectOf(const geom::Polygon& polygon)
{
    if (polygon.size() != 4) return std::nullopt;
    const geom::Box box = geom::bounds(polygon);
    if (std::abs(geom::absArea(polygon) - (box.maxX - box.minX) * (box.maxY - box.minY)) > 1.0) return std::nullopt;
    return box;
}

// The corners run counter-clockwise from the lower left, with y pointing up as on the plan.
geom::Polygon rectPolygon(const geom::Box& r) { return {{r.minX, r.minY}, {r.maxX, r.minY}, {r.maxX, r.maxY}, {r.minX, r.maxY}}; }

// The one list that painting, label reservation and hit testing share, so they agree on which
// regions can be edited. It keeps the stored order of the regions, which is also the drawing
// order: a later region lies on top.
std::vector<RegionRect> PlanView::regionRects() const
{
    std::vector<RegionRect> out;
    const desktop::Selection& pick = workspace->selection;
    // The selection must lie on the very face being shown, the floor when no wall is shown;
    // otherwise the boxes would be drawn in another face's coordinates.
    if (lineMode || pick.kind != 2 || pick.surface != (wall < 0 ? std::string("floor") : model::wallKey(wall))) return out;
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(pick.roomId) : nullptr;
    // Without a room the iterator is default-constructed and must not be compared with anything,
    // so the next line has to test the room first.
    const auto finish = room ? room->finishes.find(pick.surface) : decltype(room->finishes.end()){};
    if (!room || finish == room->finishes.end()) return out;
    for (const model::Region& region : finish->second.regions)
        if (const std::optional<geom::Box> rect = axisRectOf(region.polygon)) out.push_back({region.id, *rect});
    return out;
}

// Gives the limits for drags and the zero lines for the typed offsets, in the coordinates of the
// shown view.
geom::Box PlanView::shownFaceBounds()
{
    if (wall >= 0) return elev.bounds;
    const model::Room* room = roomFor(workspace->selection.roomId);
    // An inside-out box stands for "no face". Offsets measured from it come out hugely negative,
    // so paintRegionDims draws none.
    if (!room) return {1e300, 1e300, -1e300, -1e300};
    for (const model::ResolvedSurface& face : surfacesFor(*room))
        if (face.surface.key == workspace->selection.surface) return geom::bounds(face.surface.outline);
    // If the selected surface is not among the resolved faces, the room's contour serves as the
    // limit.
    return geom::bounds(room->contour);
}

std::vector<desktop::EditHandle> PlanView::shownRegionHandles(const geom::Box& r) const
{
    std::vector<desktop::EditHandle> shown;
    for (const desktop::EditHandle& handle : desktop::boxHandlePoints(r)) {
        // Even indices lie on the horizontal edges, whose length is the width; odd ones lie on the
        // vertical edges, whose length is the height. Handles that are not of kind 1 pass whatever
        // the size.
        const double side = handle.index % 2 == 0 ? r.maxX - r.minX : r.maxY - r.minY;
        if (handle.kind != 1 || side * scale >= kMinEdgePx) shown.push_back(handle);
    }
    return shown;
}

// Registers the areas that paintRegions draws into as label obstacles, so that captions are placed
// around them. It has to follow the same rules as the painting: the same handles, and the dragged
// rectangle in place of the stored one.
void PlanView::reserveRegionHandles()
{
    // During a drag of another kind paintRegions draws nothing, so nothing is reserved.
    if (dragKind != None && dragKind != RegionEdit) return;
    const double half = handleSize() / 2.0 + 1.5;  // the handle with its halo
    const double text = QFontMetricsF(Theme::instance().numberFont(12, 400)).height();
    for (const RegionRect& region : regionRects()) {
        const bool dragged = dragKind == RegionEdit && region.regionId == regionDragId && dragMoved;
        const geom::Box& r = dragged ? regionDragRect : region.rect;
        for (const desktop::EditHandle& handle : shownRegionHandles(r))
            addLabelObstacle(QRectF(toScreen(handle.point) - QPointF(half, half), QSizeF(2 * half, 2 * half)));
        // The width drawn above the top edge, and the height beside the right one, with their figures.
        const QRectF box = QRectF(toScreen({r.minX, r.maxY}), toScreen({r.maxX, r.minY})).normalized();
        // With a figure 15 pixels high the reserved strip is 18 + 15 = 33 pixels deep, above the
        // top edge and to the right of the right one.
        const double reach = kRegionDimOffsetPx + text;
        addLabelObstacle(QRectF(box.left(), box.top() - reach, box.width(), reach));
        addLabelObstacle(QRectF(box.right(), box.top(), reach, box.height()));
    }
}

void PlanView::paintRegions(QPainter& painter)
{
    if (dragKind != None && dragKind != RegionEdit) return;
    const std::vector<RegionRect> rects = regionRects();
    if (rects.empty()) return;
    const QColor brand = Theme::instance().palette().brand;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const RegionRect& region : rects) {
        const bool dragged = dragKind == RegionEdit && region.regionId == regionDragId;
        // Until the drag is committed the project still holds the old rectangle, so the moving one
        // comes from the drag state.
        const geom::Box r = dragged && dragMoved ? regionDragRect : region.rect;
        // Brush and pen are set anew for each region, because handles and dimensions are painted
        // with the same painter in between.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(brand, dragged ? 1.6 : 1.2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        QPainterPath outline;
        outline.addRect(QRectF(toScreen({r.minX, r.maxY}), toScreen({r.maxX, r.minY})));
        strokeDashed(painter, outline, painter.pen());
        for (const desktop::EditHandle& handle : shownRegionHandles(r)) {
            // regionDragKind is the handle's kind plus one, which leaves 0 free for "no drag"; the
            // same shift is needed when comparing.
            const bool active = dragged && regionDragKind == handle.kind + 1 && regionDragHandle == handle.index;
            paintHandle(painter, toScreen(handle.point), active);
        }
        if (dragKind == None) paintRegionDims(painter, region.regionId, region.rect, false);
        // While a drag is on, only the dragged region shows its figures.
        if (dragged) paintRegionDims(painter, region.regionId, r, dragMoved);
    }
    painter.restore();
}

// Draws the width, the height and the distances to the face's left and bottom edges. Each figure
// carries a function that turns a typed value into a new box.
void PlanView::paintRegionDims(QPainter& painter, const std::string& regionId, const geom::Box& r, bool editable)
{
    const geom::Box face = shownFaceBounds();
    // The id and the box are captured by value, since the typed value arrives after this function
    // has returned. If commitRegionEdit finds nothing to change, no command is run.
    auto edit = [this, regionId, r](std::function<geom::Box(double)> change) {
        return [this, regionId, r, change](double v) {
            if (v <= 0) return;
            cmd::api::Call call;
            if (commitRegionEdit(regionId, r, change(v), call)) workspace->run(call, {}, true);
        };
    };
    const double w = r.maxX - r.minX, h = r.maxY - r.minY;
    // A typed width keeps the left edge and moves the right one; a typed height below keeps the
    // bottom edge and moves the top one.
    paintDimension(painter, {r.minX, r.maxY}, {r.maxX, r.maxY}, -kRegionDimOffsetPx, mmText(w), editable,
                   edit([r](double v) { return geom::Box{r.minX, r.minY, r.minX + v, r.maxY}; }), w, {}, false);
    paintDimension(painter, {r.maxX, r.minY}, {r.maxX, r.maxY}, kRegionDimOffsetPx, mmText(h), editable,
                   edit([r](double v) { return geom::Box{r.minX, r.minY, r.maxX, r.minY + v}; }), h, {}, false);
    // A gap of half a millimetre or less counts as touching the edge and gets no figure.
    if (const double left = r.minX - face.minX; left > 0.5)
        paintDimension(painter, {face.minX, r.minY}, {r.minX, r.minY}, 0, mmText(left), editable,
                       edit([r, face](double v) { return shifted(r, face.minX + v - r.minX, 0); }), left);
    // A typed offset moves the region without resizing it. With the face starting at 1000 and the
    // region at 1300, typing 450 moves it by 1000 + 450 - 1300 = 150, to 1450. The left offset
    // above works the same way.
    if (const double bottom = r.minY - face.minY; bottom > 0.5)
        paintDimension(painter, {r.minX, face.minY}, {r.minX, r.minY}, 0, mmText(bottom), editable,
                       edit([r, face](double v) { return shifted(r, 0, face.minY + v - r.minY); }), bottom);
}

// Decides from the press position whether a region drag starts, and with which grip. Returning
// false leaves the press to the caller, with the region drag state already cleared.
bool PlanView::beginRegionDrag(bool handlesOnly)
{
    regionDragId.clear();
    regionDragKind = 0;
    regionDragHandle = 0;
    regionDragStart = regionDragRect = {};
    const std::vector<RegionRect> rects = regionRects();
    if (rects.empty()) return false;
    const double reach = Theme::instance().metrics().pickRadius;
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        for (const desktop::EditHandle& handle : desktop::boxHandlePoints(it->rect)) {
            // The distance is measured on screen, so the grip is equally large at any zoom.
            const QPointF d = toScreen(handle.point) - pressPos;
            if (std::hypot(d.x(), d.y()) > reach) continue;
            regionDragId = it->regionId;
            regionDragKind = handle.kind + 1;
            regionDragHandle = handle.index;
            regionDragStart = regionDragRect = it->rect;
            break;
        }
    // The inside is tried only after the handles: they sit on the outline, and a press on one
    // would otherwise often count as a move.
    if (regionDragKind == 0 && !handlesOnly) {
        const geom::Vec2 w = toWorld(pressPos);
        // Going backwards finds the topmost of overlapping regions first.
        for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
            const geom::Box& r = it->rect;
            if (w.x < r.minX || w.x > r.maxX || w.y < r.minY || w.y > r.maxY) continue;
            regionDragId = it->regionId;
            // Kind 3 means moving the whole rectangle, which needs no handle index.
            regionDragKind = 3;
            regionDragStart = regionDragRect = r;
            break;
        }
    }
    if (regionDragKind == 0) return false;
    const desktop::Selection& pick = workspace->selection;
    workspace->select({2, pick.roomId, pick.surface, regionDragId, -1});
    dragKind = RegionEdit;
    // Taken after the selection has changed, so that the target names the region too.
    dragTarget = workspace->selection;
    hoverCaption.clear();
    setCursor(regionDragKind == 3 ? Qt::SizeAllCursor : Qt::CrossCursor);
    return true;
}

// Updates only regionDragRect and leaves the project alone. The result is worked out from the
// rectangle at the press and not from the previous step, so rounding does not add up over many
// mouse moves.
void PlanView::dragRegionTo(geom::Vec2 pointer, bool fine)
{
    const geom::Box b = shownFaceBounds();
    // Steps of 10 mm normally, whole millimetres in fine mode.
    auto snap = [fine](double v) { return fine ? std::round(v) : model::roundToStep(v, 10.0); };
    const geom::Box& start = regionDragStart;
    if (regionDragKind == 3) {
        // std::clamp is undefined when the low bound exceeds the high one, which happens for a
        // region wider than the face; this form still gives a result.
        auto limit = [](double v, double low, double high) { return v > high ? high : v < low ? low : v; };
        // On a face from 0 to 3000 a region from 2500 to 2900 may move between -2500 and +100, so
        // a pull of 240 ends at 100, flush with the edge.
        const double dx = limit(snap(pointer.x - pressWorld.x), b.minX - start.minX, b.maxX - start.maxX);
        const double dy = limit(snap(pointer.y - pressWorld.y), b.minY - start.minY, b.maxY - start.maxY);
        regionDragRect = shifted(start, dx, dy);
        return;
    }
    // The face's bounds may start anywhere (a floor in plan millimetres): resize in the face's own
    // frame from its lower-left corner, so that the pointer is kept on the face.
    const geom::Box local = shifted(start, -b.minX, -b.minY);
    // The pointer is snapped before the corner is subtracted, so the moved edge lands on round
    // plan coordinates. With the face starting at 1234, a pointer at 1567 snaps to 1570 and
    // becomes 336 here.
    const geom::Vec2 p{snap(pointer.x) - b.minX, snap(pointer.y) - b.minY};
    const geom::Box resized = desktop::resizeBoxByHandle(local, regionDragKind == 2, regionDragHandle, p,
                                                         b.maxX - b.minX, b.maxY - b.minY, 20.0);
    regionDragRect = shifted(resized, b.minX, b.minY);
}

// Builds the command without running it. On false the call is left untouched, and the caller must
// not run it.
bool PlanView::commitRegionEdit(const std::string& regionId, const geom::Box& from, const geom::Box& to,
                                cmd::api::Call& call)
{
    const desktop::Selection& pick = workspace->selection;
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(pick.roomId) : nullptr;
    const auto finish = room ? room->finishes.find(pick.surface) : decltype(room->finishes.end()){};
    if (!room || finish == room->finishes.end() || finish->second.regions.empty()) return false;
    const model::Region* region = nullptr;
    for (const model::Region& r : finish->second.regions)
        if (r.id == regionId) region = &r;
    if (!region || sameBox(from, to)) return false;
    nlohmann::json polygon = nlohmann::json::array();
    for (geom::Vec2 p : rectPolygon(to)) polygon.push_back({desktop::roundTenth(p.x), desktop::roundTenth(p.y)});
    nlohmann::json args{{"room", room->id}, {"surface", pick.surface}, {"region", region->id}, {"polygon", polygon}};
    // A region with its own layout origin takes it along with its lower-left corner: if the corner
    // goes from 500 to 620, an origin of 100 becomes 220. With autoStart no origin is sent.
    if (!region->autoStart)
        args["origin"] = {region->params.origin.x + to.minX - from.minX, region->params.origin.y + to.minY - from.minY};
    call = {"region.edit", args};
    return true;
}

void PlanView::paintRegionNames(QPainter& painter, const model::Room& room, const std::string& surfaceKey)
{
    if (previewProject) return;
    const Theme& theme = Theme::instance();
    for (const model::ResolvedSurface& face : surfacesFor(room)) {
        if (face.surface.key != surfaceKey) continue;
        const QFont font = theme.font(12, 500);
        const QFontMetricsF metrics(font);
        const double h = metrics.height() + 4;
        for (const model::RegionLabel& label : model::regionLabels(face)) {
            const QString text = QString::fromStdString(label.name);
            QRectF chip(0, 0, metrics.horizontalAdvance(text) + 2 * theme.metrics().spaceS, h);
            chip.moveCenter(toScreen(facePointInView(face, label.at)));
            // The chip may sit on its point, or one chip height above or below it.
            addLabel(
                painter, 40, {chip, chip.translated(0, -h), chip.translated(0, h)},
                [font, text](QPainter& p, const QRectF& at, int) {
                    // The chip is drawn in the rectangle it is handed, which may be any of the
                    // candidates; font and text are captured by value so that they outlive this
                    // loop.
                    const Theme& t = Theme::instance();
                    QColor fill = t.palette().tooltip;
                    fill.setAlpha(225);
                    p.save();
                    p.setRenderHint(QPainter::Antialiasing, true);
                    p.setPen(Qt::NoPen);
                    p.setBrush(fill);
                    p.drawRoundedRect(at, t.metrics().radiusXs, t.metrics().radiusXs);
                    p.setFont(font);
                    p.setPen(t.palette().tooltipText);
                    p.drawText(at, Qt::AlignCenter, text);
                    p.restore();
                },
                true, true);
        }
        // One face carries the key, so the search ends here.
        return;
    }
}

}  // namespace qor::ui
