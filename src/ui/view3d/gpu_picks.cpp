// What the 3D view's hovers and picks mean: the plan geometry of a room per document version, the
// target the brush would act on, the selection a click on a face makes (a box or niche first, then
// its face), and what lights up under the brush: ids, a region outline, the label and the joints
// the tile would lay.

#include <QGuiApplication>
#include <QThreadPool>

#include "desktop/interact/brush_payloads.h"
#include "desktop/interact/brush_preview.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/project.h"
#include "scene/build/room_origin.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/view3d/gizmo_drag.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/scene_space.h"
#include "ui/workspace/workspace.h"
#include "viewport/face_outline.h"

namespace qor::desktop {
namespace {

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The document and catalogue versions the plan geometry was built from, as a pair: folded into one
// number they would collide (document v, catalogue 4096 against document v + 1, catalogue 0).
std::pair<std::uint64_t, std::uint64_t> revisionOf(const Session& session)
{
    return {session.documentVersion, session.catalogVersion};
}

// The outline of a region of a face in the room's scene coordinates; empty when the face has none.
std::vector<std::vector<Vec3>> regionOutline(const model::Project& project, std::size_t n, const PlanGeometry& geometry,
                                             const BrushTarget& target, const std::string& key)
{
    const model::Surface* face = geometry.findFace(key);
    const auto finish = geometry.room.finishes.find(key);
    if (face == nullptr || finish == geometry.room.finishes.end()) return {};
    for (const model::Region& region : finish->second.regions)
        if (region.id == target.regionId) return viewport::surfaceOutline(project, n, *face, region.polygon);
    return {};
}

}  // namespace

const PlanGeometry* GpuViewport::planGeometry(const std::string& roomId)
{
    if (workspace == nullptr || !workspace->session.projectOpen) return nullptr;
    const Session& session = workspace->session;
    const std::pair<std::uint64_t, std::uint64_t> revision = revisionOf(session);
    if (revision != geometryRevision) {
        geometryCache.clear();
        geometryRevision = revision;
    }
    const auto cached = geometryCache.find(roomId);
    if (cached != geometryCache.end()) return &cached->second;
    const model::Room* room = session.project.findRoom(roomId);
    if (room == nullptr) return nullptr;
    PlanGeometry& geometry = geometryCache[roomId];
    buildPlanGeometry(geometry, *room, session.catalog);
    return &geometry;
}

BrushTarget GpuViewport::brushTarget(const std::string& roomId, const std::string& key, Qt::KeyboardModifiers mods)
{
    if (roomId.empty() || key.empty()) return {};
    const PlanGeometry* geometry = planGeometry(roomId);
    if (geometry == nullptr) return {};
    std::string objectId;
    if (parseObjectPayload(key, &objectId)) return objectBrushTarget(geometry->room, workspace->session.catalog, objectId);
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier)) return geometry->wholeSolidTarget(key);
    return geometry->targetForKey(key);
}

Selection GpuViewport::pickSelection(const std::string& roomId, const std::string& key) const
{
    const Selection& current = workspace->selection;
    for (const auto& [prefix, kind] : {std::pair<std::string, std::uint32_t>{"solid:", 7}, {"niche:", 9}}) {
        if (!startsWith(key, prefix)) continue;
        const std::string block = keyItemId(key);
        const bool selected = current.roomId == roomId &&
                              (current.kind == 2 ? startsWith(current.surface, prefix + block + ":")
                                                 : current.itemId == block);
        if (!selected) return {kind, roomId, "", block, -1};
    }
    return {2, roomId, key, "", -1};
}

void GpuViewport::updateBrushHover(Qt::KeyboardModifiers mods)
{
    const BrushTarget& target = workspace->brushHover;
    const bool brush = !workspace->brush.empty();
    const Session& session = workspace->session;
    const viewport::PickIndex& picks = view->pickIndex();
    std::vector<std::uint32_t> ids;
    std::vector<std::vector<Vec3>> outlines;
    std::string label = target.label;
    const bool aimed = !target.roomId.empty() && !target.surfaceKey.empty();
    if (aimed && session.projectOpen) {
        const PlanGeometry* geometry = planGeometry(target.roomId);
        const std::size_t n = ui::roomById(session.project, target.roomId).second;
        if (brush && mods.testFlag(Qt::ShiftModifier) && target.zone.empty() && target.regionId.empty() &&
            startsWith(target.surfaceKey, "wall:")) {
            ids = picks.surfacesWithPrefix(target.roomId, "wall:");
            label = tr("Все стены помещения");
        } else {
            const std::vector<std::string> keys = target.zone.empty() ? std::vector{target.surfaceKey} : target.zone;
            for (const std::string& key : keys) {
                std::string objectId;
                std::uint32_t id = 0;
                if (parseObjectPayload(key, &objectId))
                    id = picks.find(viewport::PickKind::Object, target.roomId, objectId);
                else if (!target.regionId.empty() && geometry != nullptr)
                    outlines = regionOutline(session.project, n, *geometry, target, key);
                else
                    id = picks.find(viewport::PickKind::Surface, target.roomId, key);
                if (id != 0) ids.push_back(id);
            }
        }
    }
    view->setHoveredIds(std::move(ids));
    updateBrushPreview(target, mods);
    const QString shown = brush || aimed ? QString::fromStdString(label) : QString();
    view->setHighlight(std::move(outlines), shown);
}

void GpuViewport::updateBrushPreview(const BrushTarget& target, Qt::KeyboardModifiers mods, bool searched)
{
    const Session& session = workspace->session;
    const std::string& brush = workspace->brush;
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    // The catalogue version too: a reloaded catalogue can give the same article another size.
    const std::string key = target.roomId + "|" + target.surfaceKey + "|" + target.regionId + "|" + brush + "|" +
                            (shift ? "s" : "") + "|" + std::to_string(session.documentVersion) + "|" +
                            std::to_string(session.catalogVersion) + "|" +
                            (brush.empty() ? "0" : "1");
    if (key == previewKey) return;
    previewKey = key;
    std::vector<Vec3> points;
    const PlanGeometry* geometry = nullptr;
    if (!brush.empty() && !target.roomId.empty() && !target.surfaceKey.empty() && session.projectOpen &&
        model::findSku(session.catalog, brush) != nullptr)
        geometry = planGeometry(target.roomId);
    if (geometry != nullptr) {
        BrushTarget covered = target;
        if (shift && target.zone.empty() && startsWith(target.surfaceKey, "wall:"))
            for (const model::Surface& face : geometry->faces)
                if (startsWith(face.key, "wall:")) covered.zone.push_back(face.key);
        const std::size_t n = ui::roomById(session.project, target.roomId).second;
        const geom::Vec2 origin = scene::roomOrigin(session.project, n, scene::SceneOptions{});
        // A start never searched takes longer than a frame: the face's outline shows at once and
        // the joints follow from a worker. Once it is done the preview is laid here, from the cache
        // it filled.
        std::optional<std::vector<Segment3>> segments =
            searched ? tileBrushPreview(*geometry, covered, brush, session.catalog, 2.0, 6000)
                     : cachedTileBrushPreview(*geometry, covered, brush, session.catalog, 2.0, 6000);
        if (!segments) {
            layPreviewLater(*geometry, covered, target, mods);
            segments.emplace();
        }
        for (const Segment3& segment : *segments) {
            points.push_back(scenePoint({segment.a.x, segment.a.y}, origin, segment.a.z));
            points.push_back(scenePoint({segment.b.x, segment.b.y}, origin, segment.b.z));
        }
    }
    QColor colour = ui::Theme::instance().palette().brand;
    colour.setAlphaF(0.6F);
    view->setHighlightLines(std::move(points), colour);
}

void GpuViewport::layPreviewLater(const PlanGeometry& geometry, const BrushTarget& covered, const BrushTarget& target,
                                  Qt::KeyboardModifiers mods)
{
    const std::string& brush = workspace->brush;
    QThreadPool::globalInstance()->start([this, alive = std::weak_ptr<int>(life), room = geometry, covered, target,
                                          brush, catalog = brushPreviewCatalog(geometry, brush, workspace->session.catalog),
                                          key = previewKey, mods] {
        // Laid for the start cache only: the hover lays it again from there.
        tileBrushPreview(room, covered, brush, catalog, 2.0, 6000);
        QMetaObject::invokeMethod(qApp, [this, alive, key, target, mods] {
            if (alive.expired() || previewKey != key) return;
            previewKey.clear();
            updateBrushPreview(target, mods, true);
        }, Qt::QueuedConnection);
    });
}

void GpuViewport::warmBrushPreview()
{
    const std::uint64_t asked = ++*warmTicket;
    if (workspace == nullptr || !workspace->session.projectOpen) return;
    const Session& session = workspace->session;
    const std::string& brush = workspace->brush;
    const PlanGeometry* geometry = model::findSku(session.catalog, brush) ? planGeometry(workspace->roomId) : nullptr;
    if (geometry == nullptr) return;
    // A tile never laid on a face searches its automatic start on the first hover, which takes
    // longer than a frame: a worker lays the current room's faces with it on copies of the room
    // and of the articles it reads, and the hovers find the starts in the cache. A later brush
    // ends the walk.
    QThreadPool::globalInstance()->start([room = *geometry, brush, catalog = brushPreviewCatalog(*geometry, brush, session.catalog),
                                          asked, tickets = warmTicket] {
        for (const model::Surface& face : room.faces) {
            if (*tickets != asked) return;
            tileBrushPreview(room, BrushTarget{room.room.id, face.key, {}, {}, ""}, brush, catalog, 2.0, 6000);
        }
    });
}

void GpuViewport::onSurfaceHovered(const QString& roomId, const QString& key)
{
    hoverRoomId = roomId;
    hoverKey = key;
    workspace->setBrushHover(brushTarget(roomId.toStdString(), key.toStdString(), QGuiApplication::keyboardModifiers()));
}

void GpuViewport::onBrushModifiers(Qt::KeyboardModifiers mods)
{
    workspace->setBrushHover(brushTarget(hoverRoomId.toStdString(), hoverKey.toStdString(), mods));
    updateBrushHover(mods);
}

void GpuViewport::onSurfacePicked(const QString& roomId, const QString& key)
{
    enterRoom(roomId);
    workspace->select(pickSelection(roomId.toStdString(), key.toStdString()));
}

}  // namespace qor::desktop
