// The items on a wall face's wall and the menu that adds one: cabinets, sockets and switches at
// once, water outlets of a fixture or of one line placed by the next click on a wall.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "cmd/api/runner.h"
#include "desktop/interact/wall_item_picks.h"
#include "desktop/session/session.h"
#include "model/room.h"
#include "surface/wall_items.h"
#include "surface/water_outlets.h"
#include "ui/kit/form_widgets.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/properties/salon_buttons.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

void selectWallItem(Workspace* ws, const std::string& roomId, const std::string& itemId)
{
    ws->select(desktop::Selection{12, roomId, {}, itemId, -1});
}

// The new item's id in a call result: the first of "itemIds", else "itemId"; empty when neither is a text.
std::string newItemId(const cmd::api::ScriptResult& result)
{
    // Only the first call's result is read; a failed run, an empty list of calls or a result that
    // is no object gives an empty id.
    if (!result.ok || result.calls.empty() || !result.calls.front().result.is_object()) return {};
    const nlohmann::json& out = result.calls.front().result;
    const auto ids = out.find("itemIds");
    const nlohmann::json* id = nullptr;
    // When "itemIds" is present it decides alone: if it is empty or not an array, the id is empty
    // even if "itemId" is there too.
    if (ids != out.end()) id = ids->is_array() && !ids->empty() ? &ids->front() : nullptr;
    else if (out.contains("itemId")) id = &out.at("itemId");
    return id && id->is_string() ? id->get<std::string>() : std::string();
}

void addWallItem(Workspace* ws, const std::string& roomId, int wall, model::WallItemKind kind)
{
    const cmd::api::Call call{"wallItem.add", {{"room", roomId}, {"wall", wall}, {"kind", model::wallItemKindName(kind)}}};
    const std::string id = newItemId(ws->run(call, {}, true));
    // Without an id the selection stays as it was, so a refused command does not clear what the
    // user had selected.
    if (!id.empty()) selectWallItem(ws, roomId, id);
}

// What a row of the wall's items shows and the item it selects.
struct ItemRow {
    // The fields are copies, because a row may be built long after the call that was given the
    // room.
    std::string id;
    QString name;
    QString detail;
    bool cabinet = false;
};

}  // namespace

void Inspector::salonWallItems(const model::Room& room, int wall)
{
    beginSection(trq("На стене"));
    // Shared ownership keeps the rows alive for the builder below, which can run after this method
    // has returned.
    auto rows = std::make_shared<std::vector<ItemRow>>();
    for (const model::WallItem& item : room.wallItems) {
        if (item.wall != wall) continue;
        const auto& [x, y, w, h] = item.rect;
        const bool cabinet = model::isCabinetWallItemKind(item.kind);
        // A cabinet shows its vertical extent, other items the height of their middle: y 1400 with
        // h 700 reads 1400…2100, while a socket with y 260 and h 80 reads 300.
        rows->push_back({item.id, QString::fromStdString(item.name),
                         cabinet ? trq2("%1…%2 мм", roundMm(y), roundMm(y + h)) : trq1("на %1 мм", roundMm(y + h / 2)), cabinet});
    }
    // Rows past the first screens are built as the page is scrolled to them.
    auto make = [this, rows, roomId = room.id](int index, QWidget* parent) -> QWidget* {
        const ItemRow& row = (*rows)[std::size_t(index)];
        return clickRowIn(parent, row.cabinet ? QStringLiteral("box") : QStringLiteral("crosshair"), row.name, row.detail,
                          [ws = workspace, roomId, id = row.id] { selectWallItem(ws, roomId, id); });
    };
    clickRows(int(rows->size()), make);
    QPushButton* add = iconTextButton(trq("Добавить на стену"), trq("Шкаф, розетка, выключатель, вывод воды"), QStringLiteral("plus"));
    connect(add, &QPushButton::clicked, this, [this, add, roomId = room.id, wall] {
        // The menu hangs off the window, not off the page a rebuild may retire while it is open.
        const QPointer<QMenu> menu = wallAddMenu(window(), roomId, wall);
        // The position is taken before the menu opens, since the button may be gone once the
        // nested event loop runs.
        const QPoint under = add->mapToGlobal(QPoint(0, add->height()));
        runPageModal([&menu, under] { menu->exec(under); });
        // The pointer is null if the menu was destroyed together with the window while open.
        // Otherwise it is released here, or each click would leave another menu on the window
        // until that closes.
        if (menu) menu->deleteLater();
    });
    addRow(add);
}

// Builds the menu without showing it; the given parent owns it. The first four entries run a
// command at once on the given wall, while the water entries only arm a pick, so there the wall
// comes from the next click and not from the argument.
QMenu* Inspector::wallAddMenu(QWidget* parent, const std::string& roomId, int wall)
{
    auto* menu = new QMenu(parent);
    using model::WallItemKind;
    for (const WallItemKind kind : {WallItemKind::BaseCabinet, WallItemKind::WallCabinet, WallItemKind::Socket, WallItemKind::Switch})
        menu->addAction(QString::fromStdString(model::wallItemKindTitle(kind)), this,
                        [ws = workspace, roomId, wall, kind] { addWallItem(ws, roomId, wall, kind); });
    QMenu* water = menu->addMenu(trq("Вывод воды"));
    // A fixture entry passes its id with an empty outlet, and the single lines below do the
    // reverse; startWaterPlace() tells the two cases apart by the empty fixture.
    for (const model::PlumbingFixture& f : model::plumbingFixtures())
        water->addAction(trq2("%1 · ось %2 мм", QString::fromStdString(f.title), numberText(f.waterHeight, 0)), this,
                         [this, id = f.id] { startWaterPlace(id, {}); });
    water->addSeparator();
    for (const model::OutletLine line : {model::OutletLine::Cold, model::OutletLine::Hot, model::OutletLine::Sewer})
        water->addAction(trq1("Только %1", QString::fromStdString(model::outletTitle(line))), this,
                         [this, name = std::string(model::outletName(line))] { startWaterPlace({}, name); });
    return menu;
}

void Inspector::startWaterPlace(const std::string& fixture, const std::string& outlet)
{
    // The handler captures the workspace and not the inspector, so it does not depend on this
    // panel while it waits for a click.
    Workspace* ws = workspace;
    ws->toolSettings.pickPrompt = fixture.empty() ? trq("Щёлкните на стене, где нужен вывод. Esc — отмена")
                                                  : trq("Щёлкните на стене, где ось прибора. Esc — отмена");
    // The handler returns true after a click that hits no wall or a command that fails, and false
    // once the outlet is placed.
    ws->toolSettings.pickHandler = [ws, fixture, outlet](const std::string& roomId, const std::string& key, geom::Vec2 point) {
        const model::Room* room = std::as_const(ws->session.project).findRoom(roomId);
        // An unknown room yields a default pick, which has to be invalid: the check below is all
        // that guards the use of *room further down.
        const desktop::WallPick pick = room ? desktop::wallItemPick(*room, key, point) : desktop::WallPick{};
        if (!pick.valid) {
            Q_EMIT ws->message(trq("Щёлкните по стене помещения"), 1);
            return true;
        }
        const cmd::api::ScriptResult result = ws->run(desktop::waterPlaceCall(*room, pick, fixture, outlet), {}, true);
        const std::string id = newItemId(result);
        // The new item is selected in the room that was clicked, which need not be the one whose
        // page opened the menu.
        if (!id.empty()) selectWallItem(ws, roomId, id);
        return !result.ok;
    };
    Q_EMIT ws->message(ws->toolSettings.pickPrompt, 0);
}

}  // namespace qor::ui
