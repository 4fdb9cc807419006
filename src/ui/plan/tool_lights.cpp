// The canvas's side of the light tool and of light drags: the pointer snapped with the other lamps,
// the room's middle and the row's spacing, distances typed from the previous lamp or strip point,
// the distances to the walls, and a lamp, a whole strip or one strip point dragged into "light.set".
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <nlohmann/json.hpp>

#include "desktop/interact/length_entry.h"
#include "desktop/interact/light_aids.h"
#include "desktop/interact/room_fit.h"
#include "desktop/session/session.h"
#include "model/room.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Turns the pointer or a typed distance into points for new lamps and strips, and drags of
// existing ones into a "light.set" call. While drawing, each move snaps into toolPoint and the
// draft's hover point, and a press or Enter hands a point to workspace->lightClick. Typed
// distances start from the last strip point or, without one, from the last position of an active
// row. A drag runs in order: pressLight records the target and origin, dragLight updates
// dragValue, and lightSetCall builds the command from them.
std::optional<geom::Vec2> PlanView::lightReference() const
{
    if (!lightDraft.points.empty()) return lightDraft.points.back();
    if (lightDraft.rowActive) return lightDraft.lastAt;
    return std::nullopt;
}

std::optional<geom::Vec2> PlanView::typedLightTarget(std::string* error) const
{
    const std::optional<geom::Vec2> from = lightReference();
    // An empty result has two meanings: with no text or no reference point the error is left
    // untouched, while a failed parse fills it in. Callers that do not need the message pass null.
    if (typedEntry.isEmpty() || !from) return std::nullopt;
    desktop::LengthEntry entry;
    std::string message;
    if (!desktop::parseLengthEntry(typedEntry.toStdString(), entry, message)) {
        if (error) *error = message;
        return std::nullopt;
    }
    return desktop::entryTarget(*from, toolPoint, entry);
}

bool PlanView::lightToolKey(QKeyEvent* event)
{
    const int key = event->key();
    const model::Room* room = workspace->room();
    // These keys edit the entry only while it holds text; with none they go on to finishStrip
    // below.
    if (!typedEntry.isEmpty() && (key == Qt::Key_Escape || key == Qt::Key_Backspace)) {
        if (key == Qt::Key_Escape)
            typedEntry.clear();
        else
            typedEntry.chop(1);
        typedEntryError.clear();
        update();
        return true;
    }
    if (!typedEntry.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter) && lightReference() && room) {
        std::string error;
        // The entry is cleared only after a point has been placed; a failed parse keeps the text
        // and shows the message.
        if (const std::optional<geom::Vec2> target = typedLightTarget(&error)) {
            workspace->lightClick(*room, *target, lightDraft);
            typedEntry.clear();
            typedEntryError.clear();
        } else {
            typedEntryError = QString::fromStdString(error);
        }
        update();
        return true;
    }
    const QString text = event->text();
    // An entry must open with a digit, which leaves letters free as keys until then; once open, it
    // takes any printable character. Without a reference point there is nothing to measure from,
    // so no text is collected.
    if (lightReference() && !text.isEmpty() && !(event->modifiers() & Qt::ControlModifier) &&
        (text[0].isDigit() || (!typedEntry.isEmpty() && text[0].isPrint()))) {
        typedEntry += text;
        typedEntryError.clear();
        update();
        return true;
    }
    // Keys not used by the entry are offered to the strip, whose answer decides whether the key
    // counts as handled.
    if (room && workspace->finishStrip(*room, key, lightDraft)) {
        update();
        return true;
    }
    return false;
}

void PlanView::lightPress(geom::Vec2 point)
{
    const model::Project& project = workspace->session.project;
    // The room is found from the raw pointer, but the lamp goes to the snapped toolPoint, which
    // toolPress has just refreshed.
    const model::Room* room = project.findRoom(desktop::roomAt(project, point, workspace->roomId));
    if (room)
        workspace->lightClick(*room, toolPoint, lightDraft);
    else
        Q_EMIT workspace->message(trq("Щёлкните внутри помещения"), 1);
}

void PlanView::lightToolMove(geom::Vec2 point, Qt::KeyboardModifiers modifiers)
{
    const model::Room* room = workspace->room();
    const std::vector<geom::Vec2> tracked = room ? desktop::lightTrackPoints(*room, {}) : std::vector<geom::Vec2>{};
    const std::optional<geom::Vec2> from = lightReference();
    toolSnap = snapToolPoint(point, modifiers, from, tracked, std::nullopt, {}, room, {});
    // The row's spacing helps only while single lamps are placed, and Shift or Alt turns it off.
    // Its reach is 16 screen pixels, which is 160 mm at scale 0.1.
    if (lightDraft.points.empty() && lightDraft.rowActive && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier)))
        desktop::applyStepHint(toolSnap, lightDraft.lastAt, lightDraft.rowStep, 16.0 / scale);
    snapOrigin = from.value_or(geom::Vec2{});
    // A separate flag is needed because the zero point stored without a reference is also a valid
    // position.
    snapOriginValid = from.has_value();
    toolSnapShown = true;
    // Copied after the step hint, which may still have changed the snap.
    toolPoint = toolSnap.point;
    lightDraft.hover = toolPoint;
    lightDraft.hasHover = true;
}

void PlanView::paintLightSpacing(QPainter& painter)
{
    painter.save();
    // Dimensions and tips are drawn in screen pixels, so the world transform is dropped here and
    // brought back by the final restore.
    painter.resetTransform();
    const std::optional<geom::Vec2> from = lightReference();
    // A valid typed distance wins over the pointer, so the wall distances preview the spot where
    // Enter would put the lamp.
    const geom::Vec2 target = typedLightTarget(nullptr).value_or(toolPoint);
    const model::Room* room = workspace->room();
    // Shown for single lamps and for a strip's first point only; gaps of 1 mm or less are skipped.
    if (room && lightDraft.hasHover && lightDraft.points.empty())
        for (const desktop::WallDistance& d : desktop::wallDistances(*room, target))
            if (d.distance > 1.0) paintDimension(painter, d.from, d.to, 0.0, mmText(d.distance), false, {}, d.distance);
    paintToolSnap(painter, from);
    if (!typedEntry.isEmpty()) {
        const QPointF at = toScreen(target);
        paintTip(painter, at + QPointF(16, 40), trq1("От предыдущего: %1▏", typedEntry), true);
        if (!typedEntryError.isEmpty()) paintTip(painter, at + QPointF(16, 64), typedEntryError, false);
    }
    painter.restore();
}

const model::Light* PlanView::lightOf(const model::Room& room, const std::string& lightId) const
{
    // The returned pointer refers into room.lights, so it must not be kept across a change of that
    // list.
    for (const model::Light& light : room.lights)
        if (light.id == lightId) return &light;
    return nullptr;
}

bool PlanView::pressLight(const desktop::Selection& hit, const model::Room& room)
{
    const model::Light* light = lightOf(room, hit.itemId);
    if (!light) return false;
    // Minus one means the whole lamp or strip moves; a strip point caught below replaces it with
    // its index.
    lightPointIndex = -1;
    dragOrigin = {light->x, light->y};
    if (light->kind == model::LightKind::Strip && !light->vertical && !light->path.empty()) {
        dragOrigin = light->path.front();
        // Points within 8 screen pixels can be caught, 80 mm at scale 0.1. The limit shrinks with
        // each hit, so of points 50 and 30 mm away the second is taken; on a tie the later point
        // wins.
        double best = 8.0 / scale;
        for (std::size_t i = 0; i < light->path.size(); ++i)
            if (const double d = geom::length(light->path[i] - pressWorld); d <= best) {
                best = d;
                lightPointIndex = static_cast<int>(i);
                dragOrigin = light->path[i];
            }
    }
    // Starting at the origin makes a press without movement a shift of zero.
    dragValue = dragOrigin;
    dragKind = Light;
    dragTarget = hit;
    hoverCaption.clear();
    return true;
}

void PlanView::dragLight(QMouseEvent* event, geom::Vec2 point, bool alt)
{
    const model::Project* project = workspace->session.projectOpen ? &workspace->session.project : nullptr;
    const model::Room* room = project ? project->findRoom(dragTarget.roomId) : nullptr;
    // The lamp is looked up by its ids on each event; if the project, room or lamp is gone, the
    // drag value stays as it was.
    if (!room || !lightOf(*room, dragTarget.itemId)) return;
    // Adding the pointer's travel to the origin keeps the grip offset: a lamp at 1000 pressed at
    // 1004 and dragged to 1104 lands at 1100 instead of jumping to the pointer.
    const geom::Vec2 moved = dragOrigin + (point - pressWorld);
    if (alt) {
        // Alt places freely, rounded to whole millimetres, and hides the snap marker.
        dragValue = {std::round(moved.x), std::round(moved.y)};
        toolSnapShown = false;
        return;
    }
    toolSnap = snapToolPoint(moved, event ? event->modifiers() : Qt::NoModifier, dragOrigin,
                             desktop::lightTrackPoints(*room, dragTarget.itemId), std::nullopt, {}, room,
                             dragTarget.itemId);
    dragValue = toolSnap.point;
    snapOrigin = dragOrigin;
    snapOriginValid = true;
    toolSnapShown = true;
}

cmd::api::Call PlanView::lightSetCall() const
{
    nlohmann::json args{{"room", dragTarget.roomId}, {"light", dragTarget.itemId}};
    const model::Project* project = workspace->session.projectOpen ? &workspace->session.project : nullptr;
    const model::Room* room = project ? project->findRoom(dragTarget.roomId) : nullptr;
    const model::Light* light = room ? lightOf(*room, dragTarget.itemId) : nullptr;
    // The same test as in pressLight decides whether there is a path to edit; everything else
    // sends one position.
    if (!light || light->kind != model::LightKind::Strip || light->vertical || light->path.empty()) {
        args["at"] = {dragValue.x, dragValue.y};
        return {"light.set", args};
    }
    nlohmann::json path = nlohmann::json::array();
    for (std::size_t i = 0; i < light->path.size(); ++i) {
        geom::Vec2 p = light->path[i];
        // A whole strip shifts by the drag's difference: points at x 0 and 1000 moved by 100
        // become 100 and 1100. With a caught point only that one takes dragValue, yet the full
        // path is sent.
        if (lightPointIndex < 0)
            p = p + (dragValue - dragOrigin);
        else if (static_cast<int>(i) == lightPointIndex)
            p = dragValue;
        path.push_back({p.x, p.y});
    }
    args["path"] = path;
    return {"light.set", args};
}

}  // namespace qor::ui
