// The catalogue list rebuild: the entries of the active tab from the search, the tree and the
// breadcrumb place, then the rows of the place (an overview of its children or its items), and the
// count and hint lines around the list; opening the catalogue where an object is filed, with its row
// selected.

#include "ui/catalog/catalog_panel.h"

#include <numeric>

#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QFrame>
#include <QToolButton>

#include "desktop/present/tile_index.h"
#include "desktop/present/tile_search.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "desktop/present/fuzzy_search.h"
#include "room/object_kinds.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/catalog_startup.h"
#include "ui/catalog/net_entries.h"
#include "ui/kit/form_widgets.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/thumbs/lazy_thumbs.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using desktop::CatalogNode;

QString rootTitleOf(const QString& tab)
{
    if (tab == QLatin1String("tile")) return trq("Плитка");
    if (tab == QLatin1String("interior")) return trq("Интерьер");
    return trq("Сантехника");
}

// The words an object is found by: name, manufacturer, collection, article, id and kind name.
std::string assetSearchText(const model::Asset& asset)
{
    return asset.name + ' ' + asset.manufacturer + ' ' + asset.collection + ' ' + asset.article + ' ' + asset.id +
           ' ' + model::objectDisplayName(asset.kind);
}

}  // namespace

QString CatalogPanel::tabKey() const { return tabs->current(); }

void CatalogPanel::reload()
{
    desktop::Session& session = workspace->session;
    listVersion = session.catalogVersion;
    updateFolderNotice();
    const std::string text = search->text().trimmed().toStdString();
    const QString tab = tabKey();
    tileMode = tab == QLatin1String("tile");
    entries.clear();
    const auto put = [this](const desktop::CatalogEntry& entry) { entries.push_back(&entry); };
    if (tileMode) {
        const std::shared_ptr<const desktop::TileIndex> index = workspace->tileIndex();
        if (choicesStamp != index->facetStamp()) refillFilterChoices();
        if (tileEntriesStamp != index->stamp() || tileEntriesVendors != session.vendors) refreshTileEntries(*index);
        const std::vector<std::uint32_t> rows = desktop::queryTileRows(
            *index, currentFilter(text), [&session](const std::string& id) { return session.isOwnTile(id); });
        for (const std::uint32_t row : rows) put(tileEntries[tileEntryAt[row]]);
        entryRows = rows;
        entryRowsStamp = index->stamp();
        updateFilterButton();
    } else {
        const std::string key = tab.toStdString();
        // The search is folded once; each object's text once per catalogue version.
        const desktop::FuzzyQuery query = desktop::fuzzyQuery(text);
        if (assetSearchFoldsVersion != session.catalogVersion) {
            assetSearchFolds.clear();
            assetSearchFoldsVersion = session.catalogVersion;
        }
        for (const auto& [id, asset] : session.catalog.assets) {
            const desktop::CatalogEntry& entry = cachedEntry(id);
            if (desktop::catalogTabOf(entry.category, categories) != key) continue;
            if (!query.words.empty()) {
                auto folded = assetSearchFolds.find(id);
                if (folded == assetSearchFolds.end())
                    folded = assetSearchFolds.emplace(id, desktop::fuzzyText(assetSearchText(asset))).first;
                if (!desktop::fuzzyMatches(query, folded->second)) continue;
            }
            put(entry);
        }
    }
    filterButton->setVisible(tileMode);
    if (!tileMode) {
        filterButton->setChecked(false);
        banner->hide();
    }
    addNetEntries(QString::fromStdString(text));
    treeRoot = std::make_shared<const desktop::CatalogNode>(treeBuilder.build(entries, categories, vendorGrouping()));
    const bool wasSilent = silent;
    silent = true;
    nav->setRootTitle(rootTitleOf(tab));
    nav->setTree(treeRoot, tileMode ? tilePlace : otherPlace, categories);
    (tileMode ? tilePlace : otherPlace) = nav->path();
    silent = wasSilent;
    if (treeMode) fillTreeView();
    rebuildList();
}

bool CatalogPanel::revealItem(const QString& assetId)
{
    const std::string id = assetId.toStdString();
    if (!workspace->session.catalog.findAsset(id)) return false;
    // A copy: the reloads below may make the entries of the catalogue again.
    const desktop::CatalogEntry entry = cachedEntry(id);
    {
        // A search typed before would hide the object; the reloads below read the cleared field.
        const QSignalBlocker quiet(search);
        search->clear();
    }
    tabs->setCurrent(QString::fromStdString(desktop::catalogTabOf(entry.category, categories)));
    reload();
    if (tileMode) return false;
    otherPlace = desktop::itemPlace(*treeRoot, entry, categories);
    reload();
    for (int row = 0; row < model->rowCount(); ++row) {
        const CatalogRow* item = model->item(row);
        if (item->data(KindRole).toString() != QLatin1String("asset") || item->data(IdRole).toString() != assetId)
            continue;
        list->setCurrentIndex(item->index());
        list->scrollTo(item->index());
        return true;
    }
    return false;
}

void CatalogPanel::refreshTileEntries(const desktop::TileIndex& index)
{
    desktop::Session& session = workspace->session;
    const std::vector<desktop::TileIndex::Row>& rows = index.rows();
    // The index made some rows again in place since these entries were made, with the same
    // factories: only those rows' entries change, and their places stay.
    const desktop::TileIndex::Patch& patch = index.lastPatch();
    const bool patching = patch.from != desktop::TileIndex::kNoPatch && patch.from == tileEntriesStamp &&
                          tileEntriesVendors == session.vendors && tileEntries.size() == rows.size();
    tileEntriesStamp = index.stamp();
    if (!patching) tileEntriesVendors = session.vendors;
    // The factory of a manufacturer text, found once: many articles share it.
    std::unordered_map<desktop::TileIndex::TextId, std::pair<std::string, std::string>> factories;
    const auto fill = [&](std::size_t i) {
        const desktop::TileIndex::Row& row = rows[i];
        const auto [factory, added] = factories.try_emplace(row.manufacturer);
        if (added) {
            const std::string& manufacturer = index.text(row.manufacturer);
            const desktop::VendorEntry* vendor = session.findVendor(manufacturer);
            factory->second = {vendor ? vendor->id : desktop::trim(manufacturer), vendor ? vendor->name : manufacturer};
        }
        desktop::CatalogEntry& entry = tileEntries[tileEntryAt[i]];
        entry.id = row.id;
        entry.category = "tile";
        entry.factory = factory->second.first;
        entry.factoryTitle = factory->second.second;
        entry.collection = index.text(row.collection);
        // The manufacturer gives the factory and its title, so its text and the collection's make the group.
        entry.group = (std::uint64_t{row.manufacturer} << 32 | row.collection) + 1;
    };
    if (patching) {
        for (const std::uint32_t i : patch.rows) fill(i);
        return;
    }
    // The entries lie in the order of the sort by collection, the panel's first: the passes over a
    // reload's entries then read memory in sequence.
    std::vector<std::uint32_t> order = index.byCollection();
    if (order.size() != rows.size()) {
        order.resize(rows.size());
        std::iota(order.begin(), order.end(), 0u);
    }
    tileEntries.resize(rows.size());
    tileEntryAt.resize(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) tileEntryAt[order[i]] = static_cast<std::uint32_t>(i);
    // The rows are read in their own order: what is scattered is the writing.
    for (std::size_t i = 0; i < rows.size(); ++i) fill(i);
}

std::vector<desktop::CatalogEntry> CatalogPanel::entryList() const
{
    std::vector<desktop::CatalogEntry> out;
    out.reserve(entries.size());
    for (const desktop::CatalogEntry* entry : entries) out.push_back(*entry);
    return out;
}

const desktop::CatalogEntry& CatalogPanel::cachedEntry(const std::string& id)
{
    const std::uint64_t version = workspace->session.catalogVersion;
    if (entryCacheVersion != version) {
        entryCache.clear();
        entryCacheVersion = version;
    }
    auto found = entryCache.find(id);
    if (found == entryCache.end()) found = entryCache.emplace(id, makeEntry(id)).first;
    return found->second;
}

QString CatalogPanel::rememberedVariantId() const
{
    const QModelIndex current = list->currentIndex();
    const QString kind = current.data(KindRole).toString();
    return kind == QLatin1String("color") || kind == QLatin1String("recent") ? current.data(IdRole).toString() : QString();
}

void CatalogPanel::rebuildList()
{
    assetThumbs->clearQueue();
    const QString remembered = rememberedVariantId();
    model->clear();
    pages->setCurrentIndex(0);
    nodeKeys.clear();
    const bool overview = !listsCategoryItems() && addNodeRows();
    if (!overview) {
        chipRow->hide();
        std::vector<std::string> ids;
        std::vector<std::uint32_t> rows;  ///< the tile index rows of the ids
        std::vector<const desktop::CatalogEntry*> netEntries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const desktop::CatalogEntry& entry = *entries[i];
            if (!CatalogNode::containsItem(nav->path(), entry, categories)) continue;
            if (isNetId(entry.id)) {
                netEntries.push_back(&entry);
            } else {
                ids.push_back(entry.id);
                if (tileMode && i < entryRows.size()) rows.push_back(entryRows[i]);
            }
        }
        if (tileMode)
            addTileRows(ids, rows, search->text().trimmed().isEmpty());
        else
            addAssetRows(ids);
        addNetRows(netEntries);
        shownCount = static_cast<int>(ids.size() + netEntries.size());
    }
    if (!remembered.isEmpty()) {
        for (int row = 0; row < model->rowCount(); ++row) {
            CatalogRow* item = model->item(row);
            if (item->data(KindRole).toString() != QLatin1String("color")) continue;
            const int at = static_cast<int>(item->data(VariantIdsRole).toStringList().indexOf(remembered));
            if (at < 0) continue;
            item->setData(at, VariantIndexRole);
            item->setData(remembered, IdRole);
            list->setCurrentIndex(item->index());
            break;
        }
    }
    gridButton->setVisible(!overview);
    listButton->setVisible(!overview);
    if (treeMode) fitTreeAndList(!overview);
    lazyThumbs->scheduleScan();
    updateCountText();
    updateHint();
}

void CatalogPanel::addNetRows(const std::vector<const desktop::CatalogEntry*>& netEntries)
{
    if (netEntries.empty()) return;
    model->appendRow(makeHeaderItem(trq("Из сети"), trq("скачать щелчком")));
    // A collection listed under several types gives one row.
    QSet<QString> shown;
    for (const desktop::CatalogEntry* entry : netEntries) {
        const QString packageId = netById.value(QString::fromStdString(entry->id)).id;
        if (shown.contains(packageId)) continue;
        shown.insert(packageId);
        model->appendRow(makeNetRow(*entry));
    }
}

void CatalogPanel::updateCountText()
{
    const CatalogNode* node = desktop::shownNode(*treeRoot, nav->path());
    QString text;
    if (!nodeKeys.empty() && node && !node->children.empty()) {
        const int children = static_cast<int>(node->children.size());
        const QString positions = QString::number(nodeArticleCount(*node));
        const int kind = node->children.front().kind;
        if (kind == desktop::kFactoryNode)
            text = trq2("%1 · %2 поз.", trPlural("%n фабрика|%n фабрики|%n фабрик", children), positions);
        else if (kind == desktop::kCollectionNode)
            text = trPlural("%n коллекция|%n коллекции|%n коллекций", children);
        else
            text = trq1("%1 поз.", positions);
    } else {
        text = trq1("%1 поз.", QString::number(shownCount));
    }
    nav->setCountText(text);
}

void CatalogPanel::updateHint()
{
    const desktop::Session& session = workspace->session;
    QString text;
    if (tileMode && !workspace->brush.empty())
        text = trq("Щёлкните по поверхности · Esc — выход");
    else if (tileMode && session.projectOpen && pages->currentIndex() == 0 && nodeKeys.empty())
        // The click's brush closes the panel, so a second click of a double one never reaches it:
        // the card opens from the row's menu.
        text = trq("Щелчок — взять кистью, затем укажите поверхность · правая кнопка или клавиша меню — подробнее");
    else if (!tileMode && !workspace->placing.empty())
        text = trq("Щёлкните на плане, развёртке или в 3D · Esc — отмена");
    else if (shownCount == 0 && model->rowCount() == 0)
        text = trq("Ничего не найдено — измените поиск или сбросьте фильтры");
    hint->setText(text);
    hint->setToolTip(text);
    hint->setVisible(!text.isEmpty());
}

void CatalogPanel::updateFolderNotice()
{
    const QString text = catalogFolderNotice(workspace->session);
    folderNotice->setText(text);
    folderNotice->setVisible(!text.isEmpty());
}

}  // namespace qor::ui
