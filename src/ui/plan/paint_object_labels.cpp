// Labels on the objects and blocks of one room: the kind name of objects without a symbol of their
// own, the numbered mark of furniture, the name and top height of blocks (both editable), and the
// clearances of the selected, hovered or dragged object to the walls as editable chips.
#include <cmath>

#include <QPainter>
#include <nlohmann/json.hpp>

#include "desktop/interact/object_handles.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/furniture.h"
#include "room/object_geometry.h"
#include "room/object_kinds.h"
#include "ui/kit/theme.h"
#include "ui/plan/halo_text.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// With duplicate ids the last item wins, and an unknown id gives null. The pointer refers into the
// given vector, so it must not be kept beyond a change to that vector; the edit closures below
// capture ids instead.
template <class T>
const T* lastWithId(const std::vector<T>& items, const std::string& id)
{
    const T* found = nullptr;
    for (const T& item : items)
        if (item.id == id) found = &item;
    return found;
}

QRectF screenBox(const PlanView& view, const geom::Polygon& polygon)
{
    // The box follows the room's axes, not the object's: a square of 100 turned by 45 degrees
    // measures about 141 each way. Normalizing keeps width and height positive whichever corner
    // the view maps to the top left, which the size tests of the callers need.
    const geom::Box b = geom::bounds(polygon);
    return QRectF(view.toScreen({b.minX, b.minY}), view.toScreen({b.maxX, b.maxY})).normalized();
}

void runEdit(Workspace* ws, const char* tool, nlohmann::json params)
{
    ws->run({tool, std::move(params)}, QString(), true);
}

}  // namespace

// Object names and furniture marks are handed to the label layer, which places and draws them
// later, whereas block texts are painted at once and register their editable areas themselves.
// Text that does not fit its shape on screen is left out, so labels appear as the user zooms in.
void PlanView::paintObjectSolidLabels(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& g)
{
    const Theme& theme = Theme::instance();
    const model::Catalog& catalog = workspace->session.catalog;
    const QFont font = theme.font(12, 400);
    for (const desktop::HitShape& entry : g.drawing.objects) {
        const QRectF r = screenBox(*this, entry.outline);
        const model::Object* object = lastWithId(room.objects, entry.selection.itemId);
        const model::Asset* asset = object ? catalog.findAsset(object->asset) : nullptr;
        if (!asset) continue;
        if (asset->kind == "furniture") {
            paintFurnitureMark(painter, room, *object, *asset);
            continue;
        }
        if (model::isKnownObjectKind(asset->kind)) continue;
        const QString text = QString::fromStdString(model::objectDisplayName(asset->kind));
        // The name needs some air around it: an advance of 50.3 gives w = 59, and the label is
        // added only if the box is wider than 59 and taller than 18 pixels.
        const double w = std::ceil(textAdvance(font, text)) + 8;
        if (w >= r.width() || r.height() <= 18) continue;
        addLabel(painter, 60, {QRectF(r.center().x() - w / 2, r.center().y() - 8, w, 16)},
                 [text, font](QPainter& p, const QRectF& chosen, int) {
                     const Theme::Palette& palette = Theme::instance().palette();
                     paintHaloText(p, chosen, font, text, palette.muted, palette.roomFill);
                 },
                 false, false);
    }
    // Block texts lie on the block's finish or the floor's tiles: they carry the halo of plan items.
    const QColor ink = theme.palette().muted, halo = theme.palette().roomFill;
    const QFont heightFont = theme.numberFont(11, 400);
    for (const desktop::HitShape& entry : g.drawing.solids) {
        const QRectF r = screenBox(*this, entry.outline);
        const QString name = QString::fromStdString(entry.label);
        const model::Solid* solid = lastWithId(room.solids, entry.selection.itemId);
        // The figure shown is the height of the block's top above the floor, not the block's own
        // height.
        const double top = solid ? solid->height + solid->elevation : 0.0;
        const double S = textAdvance(font, name);
        if (r.width() <= S + 8 || r.height() <= 16) continue;
        // Between 16 and 30 pixels of height there is room for one line, so the name stands alone
        // and nothing is editable. Above 30 the two lines share the box: the name gives up 12
        // pixels at the bottom, the height 16 at the top.
        if (r.height() <= 30) {
            paintHaloText(painter, r, font, name, ink, halo);
            continue;
        }
        paintHaloText(painter, r.adjusted(0, 0, 0, -12), font, name, ink, halo);
        // Blocks whose id starts with "plan:" show the same texts but get no editable areas.
        const bool editable = entry.selection.itemId.rfind("plan:", 0) != 0;
        const QPointF c = r.center();
        // An edit is committed long after this paint, so the closures take copies of the ids
        // rather than references to the room or the solid.
        const std::string roomId = room.id, solidId = entry.selection.itemId;
        Workspace* ws = workspace;
        if (editable)
            labelAreas.push_back({QRectF(c.x() - 60, c.y() - 14, 120, 16), 0, {}, name,
                                  [ws, roomId, solidId](const QString& text) {
                                      runEdit(ws, "solid.edit", {{"room", roomId}, {"solid", solidId}, {"name", text.toStdString()}});
                                  },
                                  false, {}});
        paintHaloText(painter, r.adjusted(0, 16, 0, 0), heightFont, QStringLiteral("h ") + mmText(top), ink, halo);
        const double elevation = solid ? solid->elevation : 0.0;
        if (editable)
            labelAreas.push_back({QRectF(c.x() - 36, c.y() + 1, 72, 16), top,
                                  [ws, roomId, solidId, elevation](double value) {
                                      // The typed value is a top height, so the elevation comes
                                      // off again: a block 900 high at elevation 200 shows 1100,
                                      // and typing 1200 sends a height of 1000.
                                      runEdit(ws, "solid.edit", {{"room", roomId}, {"solid", solidId}, {"height", value - elevation}});
                                  },
                                  {}, {}, false, {}});
    }
}

// Places the number in a circle near one corner of the object, on the line from that corner to the
// centre. Both points pass through objectToRoom, so the mark keeps to the same corner when the
// object is turned.
void PlanView::paintFurnitureMark(QPainter& painter, const model::Room& room, const model::Object& object,
                                  const model::Asset& asset)
{
    const int n = model::furnitureNumber(room, workspace->session.catalog, object);
    if (n == 0) return;
    const std::array<double, 3> size = model::objectSize(object, asset);
    // In the object's own frame x is centred and y runs from -size[1] to 0, which makes this a
    // corner and the next point the middle.
    const QPointF K = toScreen(model::objectToRoom(object, {-size[0] / 2, -size[1]}));
    const QPointF M = toScreen(model::objectToRoom(object, {0, -size[1] / 2}));
    const double o = std::hypot(M.x() - K.x(), M.y() - K.y());
    const Theme::Metrics& metrics = Theme::instance().metrics();
    const double r = metrics.spaceS + metrics.spaceXs;
    // Half the diagonal must hold a full circle. This also keeps the mark's centre from passing
    // the middle and the division below from meeting a zero distance.
    if (o < 2 * r) return;
    const QPointF C = K + (metrics.spaceXs + r) / o * (M - K);
    const QString text = trq1("М-%1", QString::fromStdString(std::to_string(n)));
    addLabel(painter, 70, {QRectF(C.x() - r, C.y() - r, 2 * r, 2 * r)},
             [text](QPainter& p, const QRectF& chosen, int) {
                 const Theme::Palette& palette = Theme::instance().palette();
                 p.setRenderHint(QPainter::Antialiasing, true);
                 p.setPen(QPen(palette.objectLine, 0.8));
                 p.setBrush(palette.roomFill);  // the halo of plan items: white in the light theme
                 p.drawEllipse(chosen);
                 p.setPen(palette.objectLine);
                 p.setFont(Theme::instance().numberFont(11, 400));
                 p.drawText(chosen, Qt::AlignCenter, text);
             },
             false, false);
}

void PlanView::paintObjectClearDims(QPainter& painter, const model::Room& room)
{
    // The dragged object comes first, then a hovered object, then the selection; hovering over
    // anything but an object leaves the selection's clearances in place.
    const desktop::Selection& pick = dragKind == ObjectMove ? dragTarget : hoverSelection.kind == 5 ? hoverSelection : workspace->selection;
    if (!showDimensions || pick.kind != 5 || pick.roomId != room.id || dragKind == ObjectRotate) return;
    const model::Object* object = lastWithId(room.objects, pick.itemId);
    if (!object) return;
    Workspace* ws = workspace;
    for (const desktop::DimLine& line : desktop::clearanceRays(room, workspace->session.catalog, *object, 6000.0)) {
        std::function<void(double)> commit;
        // During a drag the figures are shown without an edit, and a zero length has no direction
        // to divide out.
        if (dragKind == None && line.length > 0) {
            const geom::Vec2 u = (line.to - line.from) * (1.0 / line.length);
            const double d = line.length;
            commit = [ws, roomId = room.id, objectId = object->id, u, d](double v) {
                // The object moves along the ray by the difference between the old and the typed
                // clearance: from 800 to 500 with u = (1, 0) sends dx = 300 and dy = 0, and typing
                // 1000 sends dx = -200, backing away.
                runEdit(ws, "object.transform", {{"room", roomId}, {"object", objectId}, {"dx", (d - v) * u.x}, {"dy", (d - v) * u.y}});
            };
        }
        paintDimension(painter, line.from, line.to, 0, mmText(line.length), true, std::move(commit), line.length);
    }
}

}  // namespace qor::ui
