// Placing catalogue assets in 3D: the pointer's hit turned into a room and a room-local point, the
// placement rule asked where the object goes, its ghost drawn, and the object placed through the
// workspace on a click or a drop.

#include "ui/view3d/place3d.h"

#include <utility>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "scene/build/room_origin.h"
#include "ui/tr_qt.h"
#include "ui/view3d/scene_space.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Hover, click and drag each run locate first and then act on what it left in held; showPreview
// and place take no position of their own.
Place3d::Place3d(Workspace* ws, viewport::ViewportWidget* widget, QObject* parent)
    : QObject(parent), workspace(ws), view(widget)
{
    connect(workspace, &Workspace::placingChanged, this, [this] {
        view->setPlacing(!workspace->placing.empty());
        if (workspace->placing.empty()) clearPreview();
    });
    connect(view, &viewport::ViewportWidget::placeHover, this, [this](QPoint pos, Qt::KeyboardModifiers mods) {
        // A negative x counts as no pointer over the view: locate is not run and the ghost is
        // removed.
        if (!workspace->placing.empty() && pos.x() >= 0 && locate(workspace->placing, pos, mods.testFlag(Qt::AltModifier)))
            showPreview();
        else
            clearPreview();
    });
    connect(view, &viewport::ViewportWidget::placeClicked, this, [this](QPoint pos, Qt::KeyboardModifiers mods) {
        if (workspace->placing.empty()) return;
        if (!locate(workspace->placing, pos, mods.testFlag(Qt::AltModifier))) {
            Q_EMIT workspace->message(trq("Наведите на помещение — изделие встанет под курсором"), 1);
            return;
        }
        place(mods);
        // If the placing goes on, as with Shift, the ghost is located anew at the same point, now
        // against the room that already contains the placed object.
        if (!workspace->placing.empty() && locate(workspace->placing, pos, false)) showPreview();
    });
    connect(view, &viewport::ViewportWidget::assetDragged, this,
            [this](const QString& assetId, QPoint pos, Qt::KeyboardModifiers mods, bool drop) {
                if (!locate(assetId.toStdString(), pos, mods.testFlag(Qt::AltModifier))) {
                    clearPreview();
                } else if (!drop) {
                    showPreview();
                } else {
                    // Shift is passed whatever keys are down, so that place does not cancel the
                    // workspace's placing, which a drag does not depend on. The ghost is therefore
                    // cleared explicitly on the next line.
                    place(Qt::ShiftModifier);
                    clearPreview();
                }
            });
    connect(workspace, &Workspace::drawingsChanged, this, [this] {
        if (held) showPreview();
    });
}

Place3d::~Place3d() = default;

bool Place3d::locate(const std::string& assetId, QPoint pos, bool free)
{
    // Dropped before any check, so each failing return leaves nothing held and place cannot use
    // the result of an earlier pointer position.
    held.reset();
    const desktop::Session& session = workspace->session;
    if (!session.projectOpen) return false;
    const model::Asset* asset = session.catalog.findAsset(assetId);
    viewport::Vec3 hit;
    QString hitRoom;
    QString key;
    if (asset == nullptr || !view->placeTarget(pos, hit, hitRoom, key)) return false;
    const model::Project& project = session.project;
    const scene::SceneOptions options;
    const std::string picked = hitRoom.toStdString();
    // An index equal to the room count means "not found yet"; both loops stop at the first match
    // because their condition tests for it.
    std::size_t n = project.rooms.size();
    for (std::size_t i = 0; i < project.rooms.size() && n == project.rooms.size(); ++i)
        if (project.rooms[i].id == picked) n = i;
    // Used when the hit's room id matches no room: the first room whose contour contains the point
    // is taken. The hit is in metres with plan y along -z, so x 2.5 and z -1.2 with a room origin
    // of (1000, 0) give the room-local point (1500, 1200) mm.
    for (std::size_t i = 0; i < project.rooms.size() && n == project.rooms.size(); ++i) {
        const geom::Vec2 o = scene::roomOrigin(project, i, options);
        if (geom::contains(project.rooms[i].contour, {1000 * hit.x - o.x, -1000 * hit.z - o.y})) n = i;
    }
    if (n == project.rooms.size()) return false;
    const model::Room& room = project.rooms[n];
    const geom::Vec2 o = scene::roomOrigin(project, n, options);
    desktop::Placement placement = desktop::placeOnFace(room, session.catalog, *asset, key.toStdString(),
                                                        {1000 * hit.x - o.x, -1000 * hit.z - o.y, 1000 * hit.y}, 0.0,
                                                        40.0, free);
    if (!placement.ok) return false;
    // The placement, its room id and its origin are set together and only on success; showPreview
    // needs the origin and place needs the id that belong to this placement.
    held = std::move(placement);
    roomId = room.id;
    origin = o;
    return true;
}

void Place3d::showPreview()
{
    // The asset is looked up by id on each call instead of keeping a pointer, as this also runs on
    // drawingsChanged; an asset that is gone from the catalogue clears the ghost.
    const model::Asset* asset = held ? workspace->session.catalog.findAsset(held->object.asset) : nullptr;
    if (asset == nullptr) {
        clearPreview();
        return;
    }
    std::vector<viewport::Vec3> lines;
    // The ghost's points are room-local millimetres with the height third, so they need the origin
    // stored by locate to land in the right room.
    for (const std::array<double, 3>& p : desktop::ghostWireframe(held->object, *asset))
        lines.push_back(desktop::scenePoint({p[0], p[1]}, origin, p[2]));
    view->setDimensionLines(std::move(lines));
    view->setHighlight({}, QString::fromStdString(held->label));
}

void Place3d::clearPreview()
{
    held.reset();
    view->setDimensionLines({});
    view->setHighlight({}, QString());
}

void Place3d::place(Qt::KeyboardModifiers mods)
{
    if (!held) return;
    // Ending the placing below re-enters clearPreview, which drops the held placement.
    const desktop::Placement placement = *held;
    // The room is found again by its stored id, since only the id is kept between locating and
    // placing. If it is gone or the workspace refuses the object, placing stays on and no success
    // message is sent.
    const model::Room* room = std::as_const(workspace->session.project).findRoom(roomId);
    if (room == nullptr || !workspace->placeObject(*room, placement)) return;
    if (!mods.testFlag(Qt::ShiftModifier)) workspace->cancelPlacing();
    const model::Asset* asset = workspace->session.catalog.findAsset(placement.object.asset);
    // The asset's id stands in for the name when the catalogue no longer finds it.
    const QString name = QString::fromStdString(asset != nullptr ? asset->name : placement.object.asset);
    Q_EMIT workspace->message(trq2("Поставлено: %1 · %2", name, QString::fromStdString(placement.label)), 0);
}

}  // namespace qor::ui
