// The workspace's selection as the 3D view shows it: the box that show-selected frames, the gizmo of
// an object or light, the ids lit up as selected, an outline with its label; and a gizmo drag,
// previewed at every step and committed as one command at the release.

#include "base/ids.h"
#include "base/number_format.h"
#include "desktop/interact/block_calls.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "room/surface_kinds.h"
#include "room/wall_runs.h"
#include "scene/build/room_origin.h"
#include "ui/tr_qt.h"
#include "ui/view3d/gizmo_drag.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/scene_space.h"
#include "ui/workspace/workspace.h"

namespace qor::desktop {
namespace {

using Outlines = std::vector<std::vector<Vec3>>;

constexpr std::uint32_t kSurface = 2, kWall = 3, kOpening = 4, kObject = 5, kSolid = 7, kNiche = 9, kLight = 11;

// A search from the end limited to position 0 can match only at the very start, so "solid:"
// further along a key does not count.
bool hasPrefix(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The wall a selection names: a wall pick's index, or n of a face key "wall:n"; -1 otherwise.
int selectedWall(const Selection& pick)
{
    if (pick.kind == kWall) return pick.index;
    return pick.kind == kSurface ? wallIndexOfKey(pick.surface) : -1;
}

void extend(Box3& box, const std::array<Vec3, 8>& corners)
{
    for (const Vec3& corner : corners) box.extend(corner);
}

// The vertical edges, the bottom ring and the top ring of a solid.
void solidOutline(const model::Solid& solid, geom::Vec2 origin, Outlines& outlines)
{
    // Both rings take a point in the same pass, so `back()` of each is the same corner at the two
    // heights. A footprint of 4 points adds 4 vertical edges and 2 rings, 6 polylines in all. The
    // first point is not repeated at the end of a ring.
    std::vector<Vec3> bottom;
    std::vector<Vec3> top;
    for (const geom::Vec2& p : solid.footprint) {
        bottom.push_back(scenePoint(p, origin, solid.elevation));
        top.push_back(scenePoint(p, origin, solid.elevation + solid.height));
        outlines.push_back({bottom.back(), top.back()});
    }
    outlines.push_back(bottom);
    outlines.push_back(top);
}

// The four edges into the wall, then the front and the back rectangle of a niche.
void nicheOutline(const model::Room& room, const model::Niche& niche, geom::Vec2 origin, Outlines& outlines)
{
    // Its x runs along the whole wall, round a curved one too: it stands on the chord between its ends.
    const model::WallSpan span = model::wallSpan(room, niche.wall, niche.x, niche.w);
    // Nothing is added for a span that cannot be placed, yet the caller still sets the niche's
    // label.
    if (!span.valid) return;
    // The corners are pairs of distance along the chord and height, counted from the span's own
    // start, so the first value begins at 0 and not at `niche.x`. With y 900 and h 600 the heights
    // are 900 and 1500.
    const std::array<std::array<double, 2>, 4> corners{
        {{0.0, niche.y}, {span.length, niche.y}, {span.length, niche.y + niche.h}, {0.0, niche.y + niche.h}}};
    std::vector<Vec3> front;
    std::vector<Vec3> back;
    for (const auto& [a, b] : corners) {
        front.push_back(wallDepthPoint(span.start, span.direction, span.normal, origin, a, b, 0.0));
        back.push_back(wallDepthPoint(span.start, span.direction, span.normal, origin, a, b, niche.depth));
        outlines.push_back({front.back(), back.back()});
    }
    outlines.push_back(front);
    outlines.push_back(back);
}

}  // namespace

// Sends the whole state of the selection again: framing box, gizmo, lit ids, outline. It is the
// entry that checks for a workspace and an open project. The helpers below dereference `workspace`
// unchecked, so call them only after the same check.
void GpuViewport::refreshSelection()
{
    if (workspace == nullptr || !workspace->session.projectOpen) return;
    const Session& session = workspace->session;
    const Selection& pick = workspace->selection;
    view->setSelectionBounds(selectionBounds());
    const auto [object, n] = pick.kind == kObject ? findObject(pick.roomId, pick.itemId)
                                                  : std::pair<const model::Object*, std::size_t>{nullptr, 0};
    // Anything that is not a found object goes through the light's gizmo, an object id that no
    // longer resolves included, so `setGizmo` is called in every case and the gizmo of the
    // previous selection does not linger by omission.
    view->setGizmo(object != nullptr ? viewport::objectGizmo(session.project, n, *object, session.catalog, 1000.0)
                                     : ui::selectedLightGizmo(session.project, pick));
    updateSelectionOutline();
}

// Builds the box from the project, not from the shown scene. An unknown room, or an id that
// matches nothing in it, returns the box as it was constructed, with no point added.
Box3 GpuViewport::selectionBounds() const
{
    Box3 box;
    const Session& session = workspace->session;
    const Selection& pick = workspace->selection;
    const auto [room, n] = ui::roomById(session.project, pick.roomId);
    if (room == nullptr) return box;
    const geom::Vec2 origin = scene::roomOrigin(session.project, n, scene::SceneOptions{});
    const int wall = selectedWall(pick);
    if (pick.kind == kObject) {
        const model::Object* object = findObject(pick.roomId, pick.itemId).first;
        const viewport::Gizmo gizmo = object != nullptr
                                          ? viewport::objectGizmo(session.project, n, *object, session.catalog, 1000.0)
                                          : viewport::Gizmo{};
        if (gizmo.valid) extend(box, gizmo.corners);
    } else if (pick.kind == kLight) {
        const viewport::Gizmo gizmo = ui::selectedLightGizmo(session.project, pick);
        if (gizmo.valid) extend(box, gizmo.corners);
    } else if (pick.kind == kSolid || (pick.kind == kSurface && hasPrefix(pick.surface, "solid:"))) {
        // A pick of the block carries its id in `itemId`, a pick of one of its faces only in the
        // key. Both frame the whole solid.
        const std::string id = pick.kind == kSolid ? pick.itemId : keyItemId(pick.surface);
        for (const model::Solid& solid : room->solids)
            if (solid.id == id)
                for (const geom::Vec2& p : solid.footprint) {
                    // Each footprint point enters at both heights: the lower ones alone would give
                    // a flat box.
                    box.extend(scenePoint(p, origin, solid.elevation));
                    box.extend(scenePoint(p, origin, solid.elevation + solid.height));
                }
    } else if (pick.kind == kOpening) {
        // The strip takes its height range first and its range along the wall second. An opening
        // with y 900, h 1400, x 500 and w 800 covers heights 900 to 2300 and 500 to 1300 along the
        // wall.
        for (const model::Opening& o : room->openings)
            if (o.id == pick.itemId) wallStripBounds(*room, origin, box, o.wall, o.y, o.y + o.h, o.x, o.x + o.w);
    } else if (wall >= 0) {
        // The far end of 1e9 asks for the whole wall without looking up its length here.
        // `updateSelectionOutline` passes the same ranges; change both together, or the framed box
        // and the outline will differ.
        wallStripBounds(*room, origin, box, wall, 0.0, room->height, 0.0, 1e9);
    } else if (pick.kind == kSurface && pick.surface == "floor") {
        for (const geom::Vec2& p : room->contour) box.extend(scenePoint(p, origin, 0.0));
    } else if (pick.kind == 1) {
        box = roomPrismBounds(session.project, n, 0.0, room->height);
    }
    return box;
}

// Translates the selection into ids of the widget's pick index, where 0 means not found and is
// never put in the list. Objects, lights and openings give an empty list. The ids are looked up
// afresh on each call, since they belong to the index the widget holds at that moment.
std::vector<std::uint32_t> GpuViewport::selectionPickIds() const
{
    const Selection& pick = workspace->selection;
    const viewport::PickIndex& picks = view->pickIndex();
    std::vector<std::uint32_t> ids;
    if (pick.kind == kSurface || pick.kind == kWall) {
        // The index knows a wall by its face key, so a wall pick is turned into that key first.
        const std::string key = pick.kind == kWall ? model::wallKey(pick.index) : pick.surface;
        const std::uint32_t id = picks.find(viewport::PickKind::Surface, pick.roomId, key);
        if (id != 0) ids.push_back(id);
    } else if (pick.kind == kSolid || pick.kind == kNiche) {
        const std::uint32_t block = picks.find(viewport::PickKind::Block, pick.roomId, pick.itemId);
        if (block != 0) {
            ids.push_back(block);
            // The block's own id does not stand for its faces, so each of them is added beside it.
            for (const std::uint32_t face : picks.surfacesOfBlock(block)) ids.push_back(face);
        }
    }
    return ids;
}

// Works out the outline and the label together. An opening gets an outline and no label, an
// unnamed solid the title of its kind.
void GpuViewport::updateSelectionOutline()
{
    const Session& session = workspace->session;
    const Selection& pick = workspace->selection;
    const auto [room, n] = ui::roomById(session.project, pick.roomId);
    Outlines outlines;
    QString label;
    if (room != nullptr) {
        const geom::Vec2 origin = scene::roomOrigin(session.project, n, scene::SceneOptions{});
        const int wall = selectedWall(pick);
        if (pick.kind == kSolid) {
            for (const model::Solid& solid : room->solids)
                if (solid.id == pick.itemId) {
                    solidOutline(solid, origin, outlines);
                    label = QString::fromStdString(solid.name.empty() ? model::solidKindTitle(solid.kind) : solid.name);
                }
        } else if (pick.kind == kNiche) {
            for (const model::Niche& niche : room->niches)
                if (niche.id == pick.itemId) {
                    nicheOutline(*room, niche, origin, outlines);
                    label = niche.name.empty() ? ui::trq("Ниша") : QString::fromStdString(niche.name);
                }
        } else if (wall >= 0) {
            wallStripOutline(*room, origin, wall, 0.0, room->height, 0.0, 1e9, outlines);
            // The label shows the number the room gives the wall, which need not be its index.
            label = ui::trq1("Стена %1", QString::fromStdString(integerText(room->wallNumber(wall))));
        } else if (pick.kind == kOpening) {
            for (const model::Opening& o : room->openings)
                if (o.id == pick.itemId)
                    wallStripOutline(*room, origin, o.wall, o.y, o.y + o.h, o.x, o.x + o.w, outlines);
        } else if (pick.kind == kSurface && pick.surface == "floor") {
            // The reference stays good only while `outlines` does not grow, so add no other
            // polyline before the ring is filled.
            std::vector<Vec3>& ring = outlines.emplace_back();
            for (const geom::Vec2& p : room->contour) ring.push_back(scenePoint(p, origin, 0.0));
            label = ui::trq("Пол");
        }
    }
    // Both calls are made even with nothing found: the empty lists replace what the previous
    // selection left in the view.
    view->setSelectedIds(selectionPickIds());
    view->setSelectionOutline(std::move(outlines), label);
}

// The pointer leads into the session's project, so use it at once and do not keep it over a
// command that may change the rooms. When nothing is found the index equals the number of rooms
// and is out of range: test the pointer first.
std::pair<const model::Object*, std::size_t> GpuViewport::findObject(const std::string& roomId,
                                                                     const std::string& objectId) const
{
    const model::Project& project = workspace->session.project;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        if (project.rooms[i].id != roomId) continue;
        for (const model::Object& object : project.rooms[i].objects)
            if (object.id == objectId) return {&object, i};
    }
    return {nullptr, project.rooms.size()};
}

// Kind 1 is a light, any other value an object. Each step computes its preview from the project,
// which stays unchanged until the release. An invalid preview ends the call even at the release,
// with no command and no change of selection.
void GpuViewport::onGizmoDrag(int kind, const ui::GizmoDrag& drag, bool finished)
{
    if (workspace == nullptr || !workspace->session.projectOpen) return;
    const Session& session = workspace->session;
    const ui::DragPreview preview =
        kind == 1 ? ui::lightDrag(session.project, drag) : ui::objectDrag(session.project, session.catalog, drag);
    if (!preview.valid) return;
    if (!finished) {
        view->setGizmo(preview.gizmo);
        return;
    }
    // A drag that leaves no command to run still selects its item and refreshes below.
    if (!preview.call.tool.empty()) workspace->run(preview.call, QString(), true);
    workspace->select({kind == 1 ? kLight : kObject, drag.roomId, "", drag.itemId, -1});
    // Called directly, without relying on the selection signal: the dragged item may have been
    // selected already, and the gizmo must be read from the project again in place of the last
    // preview.
    refreshSelection();
}

}  // namespace qor::desktop
