// The shot camera of the photo window: the 3D view's camera taken into the room it looks into (or
// the door of the current room), the camera frame's size and lens, and the refusal of a dark room
// with its two remedies.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "model/project.h"
#include "room/default_room_light.h"
#include "room/room_light_sources.h"
#include "scene/build/scene_options.h"
#include "surface/niche_fitting.h"
#include "ui/photo/photo_camera.h"
#include "ui/photo/photo_window.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"
#include "viewport/door_view.h"
#include "viewport/frame_settings.h"

namespace qor::ui {

namespace {

constexpr double kMaxShotFov = 100.0;  // degrees, vertical

void copy(const geom::Vec3& v, double* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

const model::Opening* firstDoor(const model::Room& room)
{
    const auto it = std::find_if(room.openings.begin(), room.openings.end(),
                                 [](const model::Opening& o) { return o.kind == model::OpeningKind::Door; });
    return it == room.openings.end() ? nullptr : &*it;
}

/// The view's axes: ahead, right and up, from its eye and target; false when they coincide or it
/// looks straight up or down.
bool viewAxes(geom::Vec3 eye, geom::Vec3 target, geom::Vec3& ahead, geom::Vec3& right, geom::Vec3& up)
{
    const double distance = geom::length(target - eye);
    if (distance < 1e-9) return false;
    ahead = (target - eye) * (1.0 / distance);
    const geom::Vec3 across = geom::cross(ahead, {0.0, 1.0, 0.0});
    if (geom::length(across) < 1e-9) return false;
    right = geom::normalise(across);
    up = geom::cross(right, ahead);
    return true;
}

/// The view's camera inside the room it looks into: along the line of sight through the middle of
/// the part the user sees (the whole view for an invalid part), where the view frames the room,
/// else towards the middle of each room the part shows, the nearest to its middle first.
bool viewsIntoRoom(const model::Project& project, const scene::SceneOptions& options, geom::Vec3 eye, geom::Vec3 target,
                   double fov, double aspect, double photoAspect, QRectF part, ShotCamera& shot)
{
    geom::Vec3 ahead, right, up;
    if (!viewAxes(eye, target, ahead, right, up))
        return cameraInRoom(project, options, eye, target, fov, aspect, photoAspect, shot);
    if (!part.isValid()) part = QRectF(0.0, 0.0, 1.0, 1.0);
    const double t = std::tan(fov * M_PI / 360.0), distance = geom::length(target - eye);
    const double mx = part.left() + part.right() - 1.0, my = 1.0 - part.top() - part.bottom();
    const geom::Vec3 middle = eye + geom::normalise(ahead + right * (mx * t * aspect) + up * (my * t)) * distance;
    if (cameraInRoom(project, options, eye, middle, fov, aspect, photoAspect, shot)) return true;
    std::vector<std::pair<double, geom::Vec3>> shown;
    for (std::size_t r = 0; r < project.rooms.size(); ++r) {
        const std::vector<double> outline = roomOutlineForShot(project, options, static_cast<int>(r));
        if (outline.size() < 6) continue;
        geom::Vec3 centre{0.0, project.rooms[r].height / 2000.0, 0.0};
        for (std::size_t k = 0; k + 1 < outline.size(); k += 2) centre.x += outline[k], centre.z += outline[k + 1];
        centre.x /= double(outline.size() / 2), centre.z /= double(outline.size() / 2);
        const geom::Vec3 d = centre - eye;
        const double depth = geom::dot(d, ahead);
        if (depth <= 0.0) continue;
        // Where the room's middle stands in the view, in shares of its width and height.
        const double x = (geom::dot(d, right) / (depth * t * aspect) + 1.0) / 2.0;
        const double y = (1.0 - geom::dot(d, up) / (depth * t)) / 2.0;
        if (part.contains(QPointF(x, y)))
            shown.emplace_back(std::hypot(x - part.center().x(), y - part.center().y()), centre);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [off, centre] : shown)
        if (cameraInRoom(project, options, eye, centre, fov, aspect, photoAspect, shot)) return true;
    return false;
}

}  // namespace

PhotoQuality PhotoWindow::framedQuality(PhotoQuality q) const
{
    viewport::FrameSettings frame;
    if (frameSource && frameSource(frame)) viewport::framePixelSize(frame, std::max(q.width, q.height), q.width, q.height);
    return q;
}

bool PhotoWindow::chooseCamera(const model::Project& project, const scene::SceneOptions& options, int width,
                               int height, pathtrace::PhotoCamera& camera, QString& caption)
{
    // 1-2. The view's camera and the photo's aspect.
    geom::Vec3 eye{camera.eye[0], camera.eye[1], camera.eye[2]};
    geom::Vec3 target{camera.target[0], camera.target[1], camera.target[2]};
    double e[3] = {eye.x, eye.y, eye.z}, t[3] = {target.x, target.y, target.z};
    double fov = 55.0, aspect = 16.0 / 9.0;
    const bool fromView = cameraSource && cameraSource(e, t, fov, aspect);
    const double viewFov = fov;
    eye = {e[0], e[1], e[2]};
    target = {t[0], t[1], t[2]};
    const double photoAspect = static_cast<double>(width) / (height < 2 ? 1 : height);
    cutaway = false;
    // 3. The view's camera inside the room it looks into, with the near walls cut when outside it.
    const QRectF part = viewPart ? viewPart() : QRectF();
    ShotCamera shot;
    const bool viewsOwn =
        fromView && viewsIntoRoom(project, options, eye, target, fov, aspect, photoAspect, part, shot);
    if (viewsOwn) {
        eye = shot.eye;
        fov = shot.fovDeg;
        cutaway = shot.cut;
        shotRoom = static_cast<std::size_t>(shot.room);
        caption = shot.cut ? trq("Камера — как во вкладке 3D, ближние стены срезаны") : trq("Камера — как во вкладке 3D");
    } else {
        // 4. From the door of the current room, or the view's own camera when it has none.
        const model::Room* current = workspace->room();
        shotRoom = 0;
        for (std::size_t i = 0; current && i < project.rooms.size(); ++i)
            if (project.rooms[i].id == current->id) shotRoom = i;
        const viewport::DoorView door = viewport::doorView(project, shotRoom, 1000.0);
        if (door.valid) {
            eye = door.eye;
            target = door.target;
            fov = viewport::verticalFieldOfView(door.hfov > 0.0 ? door.hfov : 73.74, photoAspect);
        }
        caption = trq("Камера 3D-вида смотрит мимо помещений — снимок изнутри, от двери");
    }
    // 6. A dark room is refused.
    if (shotRoom < project.rooms.size() && !checkRoomLit(project.rooms[shotRoom], project.lighting)) return false;
    // 7. The camera.
    copy(eye, camera.eye);
    copy(target, camera.target);
    camera.fovDeg = std::clamp(fov, 20.0, kMaxShotFov);
    camera.keepVerticals = verticals->isChecked();
    camera.fNumber = fNumber->currentData().toDouble();
    camera.focusDistance = focusDistance;
    // 8-9. The camera frame decides size, lens and verticals while it is on.
    viewport::FrameSettings frame;
    const bool framed = fromView && frameSource && frameSource(frame);
    verticals->setEnabled(!framed);
    if (framed) {
        viewport::FrameCamera lens = viewport::frameCamera(eye, target, frame);
        if (viewsOwn) {
            // The view lays the frame in the part the user sees beside the floating panels: the lens
            // is shifted onto the frame's place there, so the photo takes what the frame holds. That
            // place is the same in any view of the view's aspect; one 1000 pixels high stands for it.
            const double viewH = 1000.0, viewW = viewH * aspect;
            viewport::ViewPart seen;
            if (part.isValid()) seen = {part.left(), part.top(), part.right(), part.bottom()};
            lens = viewport::frameCamera(eye, target, frame, viewport::laidFrame(frame, viewW, viewH, seen), viewW, viewH);
        }
        camera.fovDeg = lens.fov;
        camera.shift = lens.shift;
        camera.shiftX = lens.shiftX;
        camera.keepVerticals = lens.level;
        caption += trQ(" · кадр %1 мм", static_cast<int>(std::lround(frame.focalMm)));
    } else if (viewsOwn) {
        // The photo frames what the user sees of the view: the whole part beside the floating panels,
        // centred on it by the lens shifts; levelled, the room's floor and ceiling corners stand in
        // it as in that part. Where no levelled lens of the range holds the room, the view's tilt stays.
        ViewLens seen;
        seen.fovDeg = viewFov;
        seen.aspect = aspect;
        if (part.isValid()) seen.left = part.left(), seen.top = part.top(), seen.right = part.right(), seen.bottom = part.bottom();
        std::vector<geom::Vec3> corners;
        const std::vector<double> outline = roomOutlineForShot(project, options, shot.room);
        const double roomHeight = project.rooms[static_cast<std::size_t>(shot.room)].height / 1000.0;
        for (std::size_t k = 0; k + 1 < outline.size(); k += 2)
            for (const double y : {0.0, roomHeight}) corners.push_back({outline[k], y, outline[k + 1]});
        const ShotLens lens = shotLens(eye, target, seen, photoAspect, camera.keepVerticals, corners);
        camera.fovDeg = lens.fovDeg;
        camera.shift = lens.shift;
        camera.shiftX = lens.shiftX;
        camera.keepVerticals = lens.level;
    }
    return true;
}

bool PhotoWindow::checkRoomLit(const model::Room& room, const model::SceneLighting& light)
{
    const model::RoomLightSources sources =
        model::roomLightSources(room, light, &workspace->session.catalog, model::nicheLights(room));
    if (sources.lampsLit || sources.window || sources.openDoor) return true;
    openDoorButton->setVisible(firstDoor(room) != nullptr);
    darkLabel->setText(trq1("В помещении «%1» нет света: ни включённых светильников, ни окон, дверь закрыта. Кадр "
                            "получится чёрным.",
                            QString::fromStdString(room.name)));
    darkNotice->show();
    // The notice stands at the foot of the side panel: scroll it into sight once the panel has grown.
    QTimer::singleShot(0, this, [this] {
        if (auto* area = findChild<QScrollArea*>()) area->ensureWidgetVisible(darkNotice);
    });
    darkRoomId = room.id;
    status->setText(trq("Съёмка не начата"));
    return false;
}

void PhotoWindow::addShotLight()
{
    const model::Room* room = std::as_const(workspace->session.project).findRoom(darkRoomId);
    if (!room) return;
    const model::Light light = model::defaultRoomLight(*room);
    workspace->run(cmd::api::Call{"light.add",
                                  {{"room", room->id},
                                   {"kind", "surface"},
                                   {"name", light.name},
                                   {"at", {light.x, light.y}},
                                   {"lumens", light.lumens}}},
                   trq("Светильник для съёмки"), true);
    workspace->run(cmd::api::Call{"scene.setLighting", {{"lamps", true}}}, trq("Свет включён"), true);
    restartRender();
}

void PhotoWindow::openDoorForShot()
{
    const model::Room* room = std::as_const(workspace->session.project).findRoom(darkRoomId);
    if (!room) return;
    if (const model::Opening* door = firstDoor(*room))
        workspace->run(cmd::api::Call{"opening.style", {{"room", room->id}, {"opening", door->id}, {"toggle", true}}},
                       trq("Дверь открыта для съёмки"), true);
    restartRender();
}

}  // namespace qor::ui
