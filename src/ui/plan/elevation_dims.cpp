// The typed dimensions of the opening, niche and object worked on in a wall elevation: gaps to the
// face's ends, sizes and heights above the floor, each label committing what was typed.
#include "desktop/session/session.h"
#include "surface/niche_faces.h"
#include "geom/polygon.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Each painter picks one target, measures it against the box of the shown wall, and hands
// paintDimension a value together with a closure that turns a typed number into a command. The
// closures may run after painting has ended, so they capture ids and copies instead of references
// into the room. While a drag is running the opening and object painters pass empty closures, and
// the niche painter draws nothing. Openings commit through commitOpeningField, niches through
// nicheCommit and objects through commitObjectMove.
void PlanView::paintOpeningDims(QPainter& painter, const model::Room& room, const geom::Box& box)
{
    const bool dragged = dragKind == OpeningMove || dragKind == PlanOpeningMove;
    // A drag keeps its own target even when the pointer passes over another opening; otherwise a
    // hovered opening comes before the selected one.
    const desktop::Selection& target = dragged ? dragTarget : hoverSelection.kind == 4 ? hoverSelection : workspace->selection;
    if (target.kind != 4) return;
    const model::Opening* found = room.findOpening(target.itemId);
    if (!found || found->wall != wall) return;
    const model::Opening o = *found;
    const double mid = o.y + o.h / 2.0;
    const bool edit = dragKind == None;
    const std::string roomId = room.id;
    // The outer lambda captures by reference because it is used only during this call; the inner
    // one outlives it and holds everything by value. The value function converts the typed number
    // into what the field stores.
    auto commit = [&](const std::string& field, std::function<double(double)> value) -> std::function<void(double)> {
        if (!edit) return {};
        return [this, roomId, o, field, value](double typed) { commitOpeningField(roomId, o, field, value(typed)); };
    };
    auto same = [](double typed) { return typed; };
    const double right = box.maxX;
    paintDimension(painter, {box.minX, mid}, {o.x, mid}, 0, mmText(o.x - box.minX), true, commit("x", same), o.x - box.minX,
                   trq("Отступ проёма слева"));
    // The opening stores its left edge, so a typed right gap is converted to x. With the face
    // ending at 4000 and a width of 900, typing 500 sends 4000 - 500 - 900 = 2600.
    paintDimension(painter, {o.x + o.w, mid}, {box.maxX, mid}, 0, mmText(box.maxX - o.x - o.w), true,
                   commit("x", [right, w = o.w](double typed) { return right - typed - w; }), box.maxX - o.x - o.w,
                   trq("Отступ проёма справа"));
    paintDimension(painter, {o.x, o.y + o.h}, {o.x + o.w, o.y + o.h}, -14, mmText(o.w), true, commit("w", same), o.w,
                   trq("Ширина проёма"), false);
    paintDimension(painter, {o.x + o.w, o.y}, {o.x + o.w, o.y + o.h}, -14, mmText(o.h), true, commit("h", same), o.h,
                   trq("Высота проёма"), false);
    // A door standing on the floor needs no sill height. Other openings get one even at 0, where
    // the line is drawn at least 1 long while the label keeps the real value.
    if (o.y > 1 || o.kind != model::OpeningKind::Door)
        paintDimension(painter, {o.x + o.w / 2, 0}, {o.x + o.w / 2, std::max(1.0, o.y)}, 0, mmText(o.y), true,
                       commit("y", same), o.y, trq("Низ проёма от пола"));
}

void PlanView::paintNicheDims(QPainter& painter, const model::Room& room, const geom::Box& box)
{
    const desktop::Selection& pick = workspace->selection;
    if (pick.kind != 9 || dragKind != None) return;
    for (const model::Niche& niche : room.niches) {
        if (niche.id != pick.itemId) continue;
        // No offset means that the niche has no place on this wall, so it is skipped.
        const std::optional<double> offset = model::nicheOffsetOnWall(room, niche, wall);
        if (!offset) continue;
        const double x = niche.x + *offset;
        // A niche with a solid is measured from its offset, so the label equals niche.x, the field
        // a typed value replaces. With offset 1200 and niche.x 300 it is drawn at 1500, shows 300,
        // and typing 400 sends 400.
        const double ref = niche.solid.empty() ? box.minX : *offset;
        const double mid = niche.y + niche.h / 2.0;
        paintDimension(painter, {ref, mid}, {x, mid}, 0, mmText(x - ref), true, nicheCommit(room.id, niche.id, "x"), x - ref,
                       trq("Отступ ниши"));
        paintDimension(painter, {x, niche.y + niche.h}, {x + niche.w, niche.y + niche.h}, -14, mmText(niche.w), true,
                       nicheCommit(room.id, niche.id, "w"), niche.w, trq("Ширина ниши"), false);
        paintDimension(painter, {x + niche.w, niche.y}, {x + niche.w, niche.y + niche.h}, -14, mmText(niche.h), true,
                       nicheCommit(room.id, niche.id, "h"), niche.h, trq("Высота ниши"), false);
        if (niche.y > 1)
            paintDimension(painter, {x + niche.w / 2, 0}, {x + niche.w / 2, niche.y}, 0, mmText(niche.y), true,
                           nicheCommit(room.id, niche.id, "y"), niche.y, trq("Низ ниши от пола"));
    }
}

void PlanView::paintObjectElevDims(QPainter& painter, const model::Room& room, const geom::Box& box)
{
    if (!showDimensions) return;
    const desktop::Selection& target = dragKind == ElevationObjectMove ? dragTarget
                                       : hoverSelection.kind == 5      ? hoverSelection
                                                                       : workspace->selection;
    if (target.kind != 5) return;
    const model::Object* found = nullptr;
    for (const model::Object& o : room.objects)
        if (o.id == target.itemId) found = &o;
    if (!found) return;
    const model::Object object = *found;
    const bool edit = dragKind == None;
    const std::string roomId = room.id;
    // Copied so that a later commit refers to the wall that was painted, whatever the view shows
    // by then.
    const int shown = wall;
    // Commits a difference, not a position: typed minus shown, with alongSign giving the direction
    // along the wall. A right gap of 800 typed as 500 gives -300, and the sign -1 turns it into a
    // move of +300, towards the right end. With up set, the sign is ignored and the along part is
    // 0.
    auto commit = [&](double shownValue, double alongSign, bool up) -> std::function<void(double)> {
        if (!edit) return {};
        return [this, roomId, object, shown, shownValue, alongSign, up](double typed) {
            const double move = typed - shownValue;
            commitObjectMove(roomId, object, shown, up ? 0.0 : alongSign * move, up ? move : 0.0);
        };
    };
    // Gaps come from the outlines in elevationObjects, so that list has to match the shown wall;
    // an object without a shape in it gets no dimensions.
    for (const desktop::HitShape& item : elevationObjects) {
        if (!(item.selection == target)) continue;
        const geom::Box b = geom::bounds(item.outline);
        const double mid = (b.minY + b.maxY) / 2.0;
        const double cx = (b.minX + b.maxX) / 2.0;
        const double left = b.minX - box.minX;
        const double right = box.maxX - b.maxX;
        paintDimension(painter, {box.minX, mid}, {b.minX, mid}, 0, mmText(left), true, commit(left, 1.0, false), left);
        paintDimension(painter, {b.maxX, mid}, {box.maxX, mid}, 0, mmText(right), true, commit(right, -1.0, false), right);
        // An object within 1 of the floor gets no height label, so its height cannot be typed
        // here.
        if (b.minY > 1)
            paintDimension(painter, {cx, 0}, {cx, b.minY}, 0, mmText(b.minY), true, commit(b.minY, 1.0, true), b.minY);
    }
}

}  // namespace qor::ui
