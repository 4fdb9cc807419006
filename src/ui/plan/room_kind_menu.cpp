// The menu over a room asking what kind of room it is, the kind it sets (with the kind's title as
// the name of a room that still has its automatic name), and the editor of any other name.
#include <cmath>
#include <utility>

#include <QMenu>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/surface_kinds.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// One line of the menu: the name is what the room.edit command receives as type, the kind gives
// the title and the check mark, and wet only adds a tooltip.
struct KindEntry {
    const char* name;
    model::RoomKind kind;
    bool wet;
};

// The menu shows the kinds in this order.
constexpr KindEntry kKinds[] = {{"wc", model::RoomKind::Wc, true},
                                {"bath", model::RoomKind::Bath, true},
                                {"kitchen", model::RoomKind::Kitchen, false},
                                {"hall", model::RoomKind::Hall, false},
                                {"room", model::RoomKind::Room, false}};

}  // namespace

// Opens the menu and returns at once; the choice arrives later through the actions, which call
// setRoomKind or editRoomName.
void PlanView::showRoomKindMenu(const std::string& roomId)
{
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(roomId) : nullptr;
    if (!room) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("roomTypeMenu"));
    // A new menu is built for every call, and the view as its parent would keep each one alive
    // until the view itself goes; this frees it on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // QMenu does not show the tooltips of its actions unless told to.
    menu->setToolTipsVisible(true);
    // A disabled action serves as the heading, so it cannot be chosen.
    menu->addAction(trq("Что это за помещение?"))->setEnabled(false);
    for (const KindEntry& entry : kKinds) {
        QAction* action = menu->addAction(QString::fromStdString(model::roomKindTitle(entry.kind)));
        action->setCheckable(true);
        action->setChecked(room->type == entry.kind);
        if (entry.wet) action->setToolTip(trq("Мокрое помещение: в смете — гидроизоляция пола и стен"));
        // The id is captured instead of the room pointer, because the project may change while the
        // menu is open; setRoomKind looks the room up again.
        connect(action, &QAction::triggered, this,
                [this, roomId, entry] { setRoomKind(roomId, entry.name, static_cast<int>(entry.kind)); });
    }
    menu->addSeparator();
    QAction* name = menu->addAction(trq("Своё название…"));
    name->setToolTip(trq("Любое имя: «Гостевой санузел», «Спальня Тилы»"));
    connect(name, &QAction::triggered, this, [this, roomId] { editRoomName(roomId); });
    // The menu opens at the middle of the contour's bounding box: for x from 1000 to 4000 that is
    // 2500. In an L-shaped room this point may lie outside the room.
    const geom::Box b = geom::bounds(room->contour);
    const QPointF centre = toScreen({(b.minX + b.maxX) / 2.0, (b.minY + b.maxY) / 2.0});
    menu->popup(mapToGlobal(QPoint(static_cast<int>(std::lround(centre.x())), static_cast<int>(std::lround(centre.y())))));
}

void PlanView::setRoomKind(const std::string& roomId, const std::string& kindName, int kind)
{
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(roomId) : nullptr;
    if (!room) return;
    nlohmann::json args{{"room", roomId}, {"type", kindName}};
    // Tests whether the name starts with the automatic prefix and a space. "Помещение 3" is
    // replaced by the kind's title, while a name such as "Спальня" is kept. Type and name travel
    // in one command.
    if (room->name.rfind(qor::tr("Помещение") + " ", 0) == 0) args["name"] = model::roomKindTitle(static_cast<model::RoomKind>(kind));
    workspace->run({"room.edit", args}, {}, true);
}

void PlanView::editRoomName(const std::string& roomId)
{
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(roomId) : nullptr;
    if (!room) return;
    const QPointF p = roomLabelAnchor(*room);
    LabelArea label;
    // A field 180 pixels wide centred over the anchor: for an anchor at (400, 300) it spans 310 to
    // 490 across and 278 to 296 down.
    label.rect = QRectF(p.x() - 90, p.y() - 22, 180, 18);
    label.text = QString::fromStdString(room->name);
    label.onText = [this, roomId](const QString& typed) {
        const QString name = typed.trimmed();
        // A name of nothing but spaces is dropped, and the room keeps the one it has.
        if (name.isEmpty()) return;
        workspace->run({"room.edit", {{"room", roomId}, {"name", name.toStdString()}}}, {}, true);
    };
    editName(label);
}

}  // namespace qor::ui
