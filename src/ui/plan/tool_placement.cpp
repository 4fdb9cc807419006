// A catalogue product being placed: the ghost under the pointer with its placement caption and snap
// guides, on the plan and on a wall elevation, the click that places it (Shift: another one), R to
// turn it, Esc to stop, and a product dragged in from the catalogue and dropped.
#include <cmath>
#include <utility>

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "base/translation.h"
#include "desktop/interact/elevation_objects.h"
#include "desktop/interact/object_placement.h"
#include "desktop/interact/room_fit.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "room/object_turns.h"
#include "surface/plan_symbols.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/idle_hints.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Keeps one optional ghost up to date and turns it into a real object on a click or a drop.
// updatePlaceGhost rebuilds the ghost from a product id and a pointer position, and
// paintPlaceGhost only reads the result. Click and drop rebuild it at their own position before
// workspace->placeObject gets it, so what is placed never depends on an earlier pointer move. A
// click takes the product from workspace->placing, a drag takes it from the mime data.
// placeRotation outlives the single ghost and turns products on the plan only.
const QString kAssetMime = QStringLiteral("application/x-qor-asset");
const std::string kGhostId = "place-ghost";

// The ghost's drawing on the wall: the outline the elevation gives a copy of the object standing there.
std::vector<model::SymbolStroke> wallGhostOutline(const model::Room& room, const model::Catalog& catalog,
                                                  const model::Object& object, int wall)
{
    // The project must not see the ghost, so the object is added to a copy of the room, under an
    // id by which its shape is found again below.
    model::Room copy = room;
    copy.objects.push_back(object);
    copy.objects.back().id = kGhostId;
    std::vector<model::SymbolStroke> outline;
    for (desktop::HitShape& shape : desktop::wallElevationObjects(copy, catalog, wall, 300.0)) {
        if (shape.selection.itemId != kGhostId) continue;
        // A shape without a symbol becomes one stroke with both flags set, which paintPlaceGhost
        // fills as a body. If no shape carries the ghost's id, the outline stays empty.
        outline = shape.symbol.empty() ? std::vector<model::SymbolStroke>{{shape.outline, true, true}}
                                       : std::move(shape.symbol);
    }
    return outline;
}

}  // namespace

// The old ghost is dropped first, so false always means that there is none: no open project,
// unknown product, no room, or a placement that is not ok. Callers may read placeGhost only after
// true.
bool PlanView::updatePlaceGhost(const std::string& assetId, QPointF pos, bool free)
{
    placeGhost.reset();
    const desktop::Session& session = workspace->session;
    const model::Asset* asset = session.projectOpen ? session.catalog.findAsset(assetId) : nullptr;
    if (!asset) return false;
    const geom::Vec2 p = toWorld(pos);
    // Eight screen pixels turned into millimetres, so snapping feels the same at any zoom: at 0.1
    // pixels per millimetre the tolerance is 80 mm.
    const double tolerance = 8.0 / scale;
    const model::Room* room = workspace->room();
    desktop::Placement placement;
    if (wall < 0) {
        // The room under the pointer wins over the current one. When roomAt finds none, the
        // current room stays and placeAtPoint decides whether the point will do.
        if (const std::string id = desktop::roomAt(session.project, p, workspace->roomId); !id.empty())
            room = session.project.findRoom(id);
        if (!room) return false;
        placement = desktop::placeAtPoint(*room, session.catalog, *asset, p, placeRotation, tolerance, free);
    } else {
        if (!room) return false;
        // Neither placeRotation nor free goes into this call; free only changes the height
        // afterwards. With the pointer at 1234 mm and a product 800 mm high, 834 rounds to 830;
        // with the pointer at 300 mm, -100 is raised to 0.
        placement = desktop::placeAtWall(*room, session.catalog, *asset, wall, p.x, tolerance);
        // Free on a wall: the middle of the product follows the pointer in 10 mm steps, never below the floor.
        if (free) placement.object.pos[2] = std::max(std::round((p.y - asset->size[2] / 2) / 10.0) * 10.0, 0.0);
    }
    if (!placement.ok) return false;
    PlaceGhost ghost;
    // Copies the Placement part of the ghost in one go; the fields that PlaceGhost adds are filled
    // in below.
    static_cast<desktop::Placement&>(ghost) = placement;
    // The room is kept as an id, not a pointer, and is looked up again when the object is placed.
    ghost.room = room->id;
    ghost.wall = wall;
    ghost.outline = wall < 0 ? model::objectPlanSymbol(placement.object, *asset)
                             : wallGhostOutline(*room, session.catalog, placement.object, wall);
    placeGhost = std::move(ghost);
    return true;
}

// For changes that come without a mouse event: it uses the last cursorPos and asks for the
// modifier keys as they are now. A failed update still needs the repaint, because the old ghost is
// gone.
void PlanView::refreshPlaceGhost()
{
    if (workspace->placing.empty()) return;
    updatePlaceGhost(workspace->placing, cursorPos, QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    update();
}

void PlanView::paintPlaceGhost(QPainter& painter)
{
    // A ghost made on the plan has plan coordinates and one made on a wall has elevation
    // coordinates, so neither may be drawn in the other kind of view.
    if (!placeGhost || (placeGhost->wall < 0) != (wall < 0)) return;
    const QColor accent = Theme::instance().palette().brand;
    QPainterPath body;
    // With the odd-even rule a closed outline inside another one shows as a hole instead of being
    // filled over.
    body.setFillRule(Qt::OddEvenFill);
    QPainterPath lines;
    for (const model::SymbolStroke& stroke : placeGhost->outline) {
        if (stroke.points.empty()) continue;
        QPolygonF polygon;
        for (const geom::Vec2 q : stroke.points) polygon << toScreen(q);
        // Only strokes that are both closed and outline get the fill and the strong pen. The
        // others go to the faint detail lines, even when they are closed.
        if (stroke.closed && stroke.outline) {
            body.addPolygon(polygon);
            body.closeSubpath();
            continue;
        }
        lines.addPolygon(polygon);
        if (stroke.closed) lines.closeSubpath();
    }
    painter.save();
    // toScreen has already turned the points into pixels; with the view's transform still set they
    // would be scaled twice.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor fill = accent;
    fill.setAlphaF(0.16);
    painter.fillPath(body, fill);
    QPen pen(accent, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    painter.strokePath(body, pen);
    QColor faint = accent;
    faint.setAlphaF(0.6);
    pen.setColor(faint);
    pen.setWidthF(0.8);
    painter.strokePath(lines, pen);
    if (placeGhost->wall < 0) {
        pen = QPen(accent, 1.0, Qt::DashLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        painter.setPen(pen);
        for (const desktop::GuideSegment& g : placeGhost->guides) painter.drawLine(toScreen(g[0]), toScreen(g[1]));
    }
    painter.restore();
    if (!placeGhost->label.empty())
        paintTip(painter, cursorPos + QPointF(18, -34), QString::fromStdString(placeGhost->label), true);
}

// True means that the click is used up, which includes a click where nothing could be placed.
// False leaves other buttons, and clicks with no product chosen, to the caller.
bool PlanView::placeClick(QMouseEvent* event)
{
    if (workspace->placing.empty() || event->button() != Qt::LeftButton) return false;
    // A copy, because cancelPlacing below can empty workspace->placing while the message still
    // needs the id.
    const std::string assetId = workspace->placing;
    if (!updatePlaceGhost(assetId, event->position(), event->modifiers() & Qt::AltModifier)) {
        Q_EMIT workspace->message(trq("Наведите на помещение — изделие встанет под курсором"), 1);
        return true;
    }
    // Copied so that the object and its label stay readable whatever placing and cancelling do to
    // placeGhost.
    const PlaceGhost ghost = *placeGhost;
    const desktop::Session& session = workspace->session;
    const model::Room* room = session.project.findRoom(ghost.room);
    if (room && workspace->placeObject(*room, ghost)) {
        if (!(event->modifiers() & Qt::ShiftModifier)) workspace->cancelPlacing();
        const model::Asset* asset = session.catalog.findAsset(assetId);
        Q_EMIT workspace->message(trq2("Поставлено: %1 · %2", QString::fromStdString(asset ? asset->name : assetId),
                                       QString::fromStdString(ghost.label)),
                                  0);
    }
    placeGhost.reset();
    // Placing goes on after Shift or after a refused placement, so a fresh ghost appears at once,
    // without waiting for the pointer to move.
    if (!workspace->placing.empty()) updatePlaceGhost(workspace->placing, event->position(), false);
    update();
    return true;
}

bool PlanView::placeKey(QKeyEvent* event)
{
    if (workspace->placing.empty()) return false;
    if (event->key() == Qt::Key_Escape) {
        workspace->cancelPlacing();
        Q_EMIT workspace->message(trq("Постановка отменена"), 0);
        return true;
    }
    if (event->key() != Qt::Key_R || (event->modifiers() & Qt::ControlModifier)) return false;
    // R takes 90 degrees off and Shift+R adds them, so one undoes the other. Ctrl+R was turned
    // away above and stays free for other uses.
    placeRotation = model::normalizeAngle(placeRotation + ((event->modifiers() & Qt::ShiftModifier) ? 90.0 : -90.0));
    StripScope scope(this, cursorPos);
    updatePlaceGhost(workspace->placing, cursorPos, event->modifiers() & Qt::AltModifier);
    update();
    return true;
}

void PlanView::dragMoveAsset(QDragMoveEvent* event)
{
    StripScope scope(this, event->position());
    // paintPlaceGhost hangs the caption on cursorPos, so a drag has to keep it current too.
    cursorPos = event->position();
    const std::string assetId = event->mimeData()->data(kAssetMime).toStdString();
    if (updatePlaceGhost(assetId, event->position(), event->modifiers() & Qt::AltModifier))
        event->acceptProposedAction();
    else
        event->setAccepted(false);
    update();
}

void PlanView::dropAsset(QDropEvent* event)
{
    StripScope scope(this, event->position());
    const std::string assetId = event->mimeData()->data(kAssetMime).toStdString();
    const bool ok = updatePlaceGhost(assetId, event->position(), event->modifiers() & Qt::AltModifier);
    // Takes the ghost out and clears it in one step, so it leaves the canvas whether or not the
    // drop succeeds.
    const std::optional<PlaceGhost> ghost = std::exchange(placeGhost, std::nullopt);
    update();
    // ghost may be dereferenced only when ok is true; the conditional keeps an empty optional from
    // being read.
    const model::Room* room = ok ? std::as_const(workspace->session.project).findRoom(ghost->room) : nullptr;
    if (room && workspace->placeObject(*room, *ghost)) event->acceptProposedAction();
}

// The ui:: is needed: a bare placeHint() would find this method again and call itself without end.
QString PlanView::placeHint() { return ui::placeHint(); }

}  // namespace qor::ui
