// What the user does with a catalogue row: a click opens a place, takes a tile on the brush or
// starts placing an object; a double click places an object; the menu lays a tile on the selected
// face, takes it on the brush, fits its collection or profile to the room and edits own tiles. The
// lay-target badges follow the selection.

#include "ui/catalog/catalog_panel.h"

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QStackedWidget>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "desktop/session/session.h"
#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/price_popup.h"
#include "ui/catalog/tile_card.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The row kinds whose id is a tile; the double click and the menu share this test.
bool isItemKind(const QString& kind) { return kind == QLatin1String("color") || kind == QLatin1String("recent"); }

}  // namespace

void CatalogPanel::takeOnBrush(const QString& skuId)
{
    const std::string id = skuId.toStdString();
    // The workspace ignores an empty id, a missing project and an unchanged brush; the pick is
    // made all the same, so the main window closes the panel on `taken` in every case.
    workspace->setBrush(id);
    workspace->setBrushKeep(true);
    Q_EMIT taken();
}

// The tests run from the most special row to the plainest: network rows, places, headings, then
// objects, and whatever is left goes on the brush as a tile. Network rows and places come before
// the project check, so they work with no project open.
void CatalogPanel::onItemActivated(const QModelIndex& index)
{
    if (!index.isValid()) return;
    // Opening a place puts other rows under the pointer, and the second click of a double click
    // would act on one of them. With an interval of 400 ms a click after 150 ms is dropped and one
    // after 450 ms is handled. The timer is invalid until its first start, so the first click
    // passes.
    if (lastNetClick.isValid() && lastNetClick.elapsed() < QApplication::doubleClickInterval()) return;
    if (const QStringList packages = index.data(NetPackagesRole).toStringList(); !packages.isEmpty()) {
        lastNetClick.start();
        if (CatalogMirror* mirror = CatalogMirror::instance()) mirror->want(packages);
        if (CatalogInstall* installer = CatalogInstall::instance()) installer->prioritize(packages);
        // Renews the row texts at once instead of waiting for the refresh timer.
        refreshNetStates();
        return;
    }
    const QString kind = index.data(KindRole).toString();
    if (kind == QLatin1String("node") || kind == QLatin1String("vendor")) {
        const int at = index.data(NodeIndexRole).toInt();
        // `nodeKeys` is indexed by a number stored in the row, so a number outside the present
        // list is ignored.
        if (at < 0 || at >= static_cast<int>(nodeKeys.size())) return;
        lastNetClick.start();
        nav->setPath(nodeKeys[at]);
        return;
    }
    if (kind == QLatin1String("header") || kind == QLatin1String("vhead")) return;
    // From here on the click takes something into the project, so it needs an open one and a row
    // that does not await consent.
    if (!workspace->session.projectOpen || index.data(AwaitingConsentRole).toBool()) return;
    const QString id = index.data(IdRole).toString();
    if (kind == QLatin1String("asset")) {
        workspace->startPlacing(id.toStdString());
        Q_EMIT taken();
        return;
    }
    takeOnBrush(id);
}

// An invalid index needs no test of its own: its data is empty, so the kind matches no branch.
void CatalogPanel::onItemDoubleClicked(const QModelIndex& index)
{
    if (index.data(AwaitingConsentRole).toBool()) return;
    const QString kind = index.data(KindRole).toString();
    if (kind == QLatin1String("asset") && workspace->session.projectOpen)
        workspace->startPlacing(index.data(IdRole).toString().toStdString());
    if (isItemKind(kind)) {
        // Arms the guard in `onItemActivated`, so one more quick click does not take a tile while
        // the card opens.
        lastNetClick.start();
        showCard(index.data(IdRole).toString());
    }
}

// Places the tile among all variants of the "color" rows now in the list. `seen` holds the
// variants of the rows above: with rows of 3, 4 and 2 variants, the second one of the middle row
// is 3 + 1 + 1 = 5 of 9. An id missing from the catalogue shows no card.
void CatalogPanel::showCard(const QString& skuId)
{
    const model::Sku* sku = model::findSku(workspace->session.catalog, skuId.toStdString());
    if (!sku) return;
    TileCardInfo info;
    info.sku = skuId;
    int seen = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const CatalogRow* item = model->item(row);
        if (item->data(KindRole).toString() != QLatin1String("color")) continue;
        const QStringList ids = item->data(VariantIdsRole).toStringList();
        if (const int at = static_cast<int>(ids.indexOf(skuId)); at >= 0) {
            info.variants = ids;
            info.position = seen + at + 1;
        }
        seen += static_cast<int>(ids.size());
    }
    info.count = seen;
    // A tile that no "color" row holds, such as a recent one outside the current list, still gets
    // a card with itself as the only variant.
    if (info.variants.isEmpty()) info.variants = QStringList{skuId};
    const QString name = QString::fromStdString(sku->name);
    info.title = sku->collection.empty() ? name : QString::fromStdString(sku->collection) + QStringLiteral(" › ") + name;
    info.target = targetPhrase();
    std::string roomId, key;
    // `layTarget` fills `key`, so it has to stand on the left: the key is looked at only after it
    // reports a target.
    info.allWalls = layTarget(roomId, key) && key.starts_with("wall:");
    card->setTile(info);
    pages->setCurrentIndex(1);
    updateHint();
}

// A new popup is made for each call, with the panel as its parent.
void CatalogPanel::editOwnPrice(const QString& id, const QPoint& globalAt)
{
    (new PricePopup(workspace, id, this))->popupAt(globalAt);
}

// The actions capture the id by value, not the index, so they do not depend on the row staying
// where it was. The menu lives on the stack, and `exec` holds this method until it closes.
void CatalogPanel::showItemMenu(const QPoint& pos)
{
    const QModelIndex index = list->indexAt(pos);
    const QString kind = index.data(KindRole).toString();
    QMenu menu(this);
    if (isItemKind(kind)) {
        list->setCurrentIndex(index);
        const QString id = index.data(IdRole).toString();
        const bool own = workspace->session.isOwnTile(id.toStdString());
        const QString phrase = targetPhrase();
        // An empty phrase means there is no target to name, and the entry is left out.
        if (!phrase.isEmpty())
            menu.addAction(trq1("Положить %1", phrase), this, [this, id] { layOnTarget(id, false); });
        menu.addAction(trq("Взять кистью"), this, [this, id] { takeOnBrush(id); });
        menu.addAction(trq("Подробнее"), this, [this, id] { showCard(id); });
        // The text doubles as the condition: `applyToRoomText` returns nothing when the tile
        // cannot be applied to a room, and then `applyToRoom` is not offered.
        if (const QString fit = applyToRoomText(id); !fit.isEmpty())
            menu.addAction(fit, this, [this, id] { applyToRoom(id); });
        addPriceEntry(menu, id, list->viewport()->mapToGlobal(pos));
        menu.addSeparator();
        if (own) {
            menu.addAction(trq("Изменить…"), this, [this, id] { Q_EMIT editTile(id, false); });
            menu.addAction(trq("Дублировать…"), this, [this, id] { Q_EMIT editTile(id, true); });
            menu.addAction(trq("Удалить из библиотеки…"), this, [this, id] { askRemoveTile(id); });
        } else {
            menu.addAction(trq("Дублировать как свою…"), this, [this, id] { Q_EMIT editTile(id, true); });
        }
    } else if (kind == QLatin1String("asset")) {
        addPriceEntry(menu, index.data(IdRole).toString(), list->viewport()->mapToGlobal(pos));
    } else if (!tileMode) {
        // Empty space and rows of other kinds come here and to the branch below; outside tile mode
        // there is nothing to offer, so no empty menu pops up.
        return;
    } else {
        menu.addAction(trq("Своя плитка…"), this, [this] { Q_EMIT newTile(); });
    }
    menu.exec(list->viewport()->mapToGlobal(pos));
}

// Only the wording depends on whether an own price exists; both entries open the same popup at the
// point where the menu was asked for.
void CatalogPanel::addPriceEntry(QMenu& menu, const QString& id, const QPoint& globalAt)
{
    const bool own = workspace->session.ownPrice(id.toStdString()).has_value();
    menu.addAction(own ? trq("Своя цена…") : trq("Указать цену…"), this, [this, id, globalAt] { editOwnPrice(id, globalAt); });
}

// Makes the same choice as `applyToRoom`, profile before collection, so the two must change
// together or the entry will promise something else than it runs.
QString CatalogPanel::applyToRoomText(const QString& skuId) const
{
    const model::Sku* sku = model::findSku(workspace->session.catalog, skuId.toStdString());
    const model::Room* room = workspace->room();
    if (!sku || !room) return {};
    const QString roomName = QString::fromStdString(room->name);
    if (model::isProfileSku(*sku)) return trq2("Расставить «%1» на %2", QString::fromStdString(sku->name), roomName);
    if (!sku->collection.empty())
        return trq2("Примерить коллекцию «%1» на %2", QString::fromStdString(sku->collection), roomName);
    return {};
}

// Does not test for an empty collection name; the menu keeps such tiles away through
// `applyToRoomText`. A new caller has to make the same check.
void CatalogPanel::applyToRoom(const QString& skuId)
{
    // Looked up again by id, because the action runs later than the text was made; a tile or room
    // gone by then ends the call.
    const model::Sku* sku = model::findSku(workspace->session.catalog, skuId.toStdString());
    const model::Room* room = workspace->room();
    if (!sku || !room) return;
    cmd::api::Call call;
    if (model::isProfileSku(*sku)) {
        const int kind = model::profileKindOf(*sku);
        nlohmann::json args{{"corner", ""}, {"threshold", ""}, {"skirting", ""}, {"room", room->id}};
        // All three profile keys are sent, and just one receives the tile: kind 2 fills the
        // threshold, 3 the skirting, any other kind the corner.
        args[kind == 2 ? "threshold" : kind == 3 ? "skirting" : "corner"] = sku->id;
        call = {"profile.auto", std::move(args)};
    } else {
        call = {"collection.apply", {{"collection", sku->collection}, {"manufacturer", sku->manufacturer}, {"room", room->id}}};
    }
    workspace->run(call, QString(), true);
}

// Marks the rows that hold the target's tile and clears the badge from the others, so it can be
// run again after each change of selection. Without a lay target the badge text is empty.
void CatalogPanel::updateTargetBadges()
{
    const QString tile = QString::fromStdString(targetTileId());
    std::string roomId, key;
    QString badge;
    if (layTarget(roomId, key))
        badge = key == model::floorKey() ? trq("на полу") : key.starts_with("wall:") ? trq("на стене") : trq("на грани");
    for (int row = 0; row < model->rowCount(); ++row) {
        CatalogRow* item = model->item(row);
        if (item->data(KindRole).toString() != QLatin1String("color")) continue;
        // With no tile on the target every row gets -1, which also wipes badges left from the
        // previous target.
        const int at = tile.isEmpty() ? -1 : static_cast<int>(item->data(VariantIdsRole).toStringList().indexOf(tile));
        // Most rows keep their badge: unchanged rows are left alone, so the view repaints only the rest.
        const QString shown = at >= 0 ? badge : QString();
        if (item->data(BadgeRole).toString() != shown) item->setData(shown, BadgeRole);
        // Rows without the tile keep the variant they were showing.
        if (at < 0) continue;
        // The row switches to the variant in use. The index and the id must move together, since
        // clicks and the menu read `IdRole`: if the tile is the third variant, the index becomes 2
        // and the next click takes that same tile.
        item->setData(at, VariantIndexRole);
        item->setData(tile, IdRole);
    }
}

}  // namespace qor::ui
