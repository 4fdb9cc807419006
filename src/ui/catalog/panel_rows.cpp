// The rows of the catalogue list: the entries of the active tab, the overview of a place (recent
// tiles, the factories, a factory's head and collections, child nodes), tile designs with their
// sizes, and objects with their prices.

#include "ui/catalog/catalog_panel.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <QLineEdit>
#include <QListView>

#include "desktop/interact/brush_payloads.h"
#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/present/tile_index.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_kinds.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/design_rows.h"
#include "ui/catalog/net_entries.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using desktop::CatalogEntry;
using desktop::CatalogNode;

// The most frequent key; ties go to the first in key order.
std::string mostFrequent(const std::map<std::string, int>& counts)
{
    // An empty map returns an empty string. nodeCountText tests for that before it names a
    // category, and the other callers check the map first.
    std::string best;
    int top = 0;
    for (const auto& [key, n] : counts)
        if (n > top) {
            top = n;
            best = key;
        }
    return best;
}

}  // namespace

// The id has to be an asset of the session's catalogue: at() throws for an unknown one. The entry
// gets no link back to the asset beyond its id.
CatalogEntry CatalogPanel::makeEntry(const std::string& id) const
{
    const desktop::Session& session = workspace->session;
    const model::Asset& asset = session.catalog.assets.at(id);
    CatalogEntry entry;
    entry.id = id;
    entry.category = asset.kind == "furniture" ? "furniture.custom" : desktop::assetKindCategory(asset);
    entry.collection = asset.collection;
    const desktop::VendorEntry* vendor = session.findVendor(asset.manufacturer);
    // A maker without a vendor entry is keyed by its trimmed name, so the same name with stray
    // spaces still lands under one factory. The title keeps the text as it was written.
    entry.factory = vendor ? vendor->id : desktop::trim(asset.manufacturer);
    entry.factoryTitle = vendor ? vendor->name : asset.manufacturer;
    return entry;
}

// Network entries are left out because the callers look the ids up among the catalogue's own
// articles. The pointers are copied from entries and own nothing, so use them before the entries
// are rebuilt.
std::vector<const CatalogEntry*> CatalogPanel::entriesUnder(const CatalogNode& node) const
{
    std::vector<const CatalogEntry*> out;
    for (const CatalogEntry* entry : entries)
        if (!isNetId(entry->id) && CatalogNode::containsItem(node.filter, *entry, categories)) out.push_back(entry);
    return out;
}

// Returns true once it has filled the rows. With search text, an unknown place or a place without
// children it returns false before touching the model, the chips or shownCount, and the caller
// still has the list to fill.
bool CatalogPanel::addNodeRows()
{
    if (!search->text().trimmed().isEmpty()) return false;
    const CatalogNode* shown = desktop::shownNode(*treeRoot, nav->path());
    if (!shown || shown->children.empty()) return false;
    const bool factoryPage = tileMode && shown->kind == desktop::kFactoryNode;
    chipRow->setVisible(factoryPage);
    // The first child decides for all of them, so the children of a node are expected to be of one
    // kind. A list of factories is handled before the factory page.
    if (shown->children.front().kind == desktop::kFactoryNode) {
        addVendorList(*shown);
    } else if (factoryPage) {
        addVendorHead(*shown);
        buildCollectionChips(*shown);
        std::vector<const CatalogEntry*> chosen;
        // Network entries too: a collection only in the network catalogue is listed to be fetched.
        for (const CatalogEntry* entry : entries)
            if (CatalogNode::containsItem(shown->filter, *entry, categories) && passesCollectionChip(*entry))
                chosen.push_back(entry);
        // The tree is built again from the chosen entries so that the nodes and their counts
        // follow the chip. When find gives null the page keeps its head and chips without rows.
        // The tree may die at the end of this branch, because makeNodeItem copies each filter into
        // nodeKeys.
        const CatalogNode tree = desktop::catalogTreeOf(chosen, categories, desktop::kGroupByType);
        if (const CatalogNode* found = tree.find(shown->filter))
            for (const CatalogNode& child : found->children) model->appendRow(makeNodeItem(child));
    } else {
        for (const CatalogNode& child : shown->children) model->appendRow(makeNodeItem(child));
    }
    shownCount = shown->count;
    return true;
}

void CatalogPanel::addVendorList(const CatalogNode& node)
{
    if (tileMode) addRecentRows();
    // Nothing is sorted here: the rows follow node.children, so the alphabetical note holds only
    // as long as the tree delivers the factories in that order.
    model->appendRow(makeHeaderItem(trq("Фабрики"), trq("по алфавиту")));
    for (const CatalogNode& child : node.children) model->appendRow(makeNodeItem(child));
}

// Collects the facts from the factory's installed articles only, since entriesUnder skips the
// network ones, and puts them into one head row.
void CatalogPanel::addVendorHead(const CatalogNode& node)
{
    const desktop::Session& session = workspace->session;
    std::map<std::string, int> countries;
    std::set<std::string> kinds;
    for (const CatalogEntry* entry : entriesUnder(node)) {
        const model::Sku* sku = model::findSku(session.catalog, entry->id);
        if (!sku) continue;
        // An article without a country casts no vote, so a few filled-in articles are enough to
        // name the factory's country.
        if (!sku->country.empty()) ++countries[sku->country];
        kinds.insert(desktop::resolveCategory(categories, desktop::tileCategoryKey(*sku)));
    }
    QStringList facts;
    if (!countries.empty()) facts << qs(mostFrequent(countries));
    // Categories are told only when there is something besides plain tile. With the keys "mosaic"
    // and "tile" both titles are listed, joined by " и "; with "tile" alone nothing is added.
    if (std::any_of(kinds.begin(), kinds.end(), [](const std::string& k) { return k != "tile"; })) {
        QStringList titles;
        for (const std::string& key : kinds) titles << qs(desktop::categoryTitle(categories, key)).toLower();
        facts << titles.join(trq(" и "));
    }
    CatalogRow item = makeCatalogItem(qs(node.title), "vhead");
    item.setData(facts.join(QStringLiteral(" · ")), FactsRole);
    if (const desktop::VendorEntry* vendor = session.findVendor(node.key); vendor && !vendor->version.empty())
        item.setData(trq1("каталог %1", qs(vendor->version)), SubtitleRole);
    // Set after the version on purpose: both use SubtitleRole and the later value wins, so a
    // running installation hides the catalogue version.
    if (const QString installing = vendorInstallText(node.key); !installing.isEmpty())
        item.setData(installing, SubtitleRole);
    // The size is in device pixels: at a ratio of 1.5 the logo is asked for at 36 pixels, and
    // lround keeps fractional ratios from being cut down.
    const QPixmap logo = vendorLogo(node.key, node.title, static_cast<int>(std::lround(24 * ratio())));
    if (!logo.isNull()) item.setData(readableLogo(logo), LogoRole);
    // Enabled but not selectable, unlike the rows from makeNodeItem: the head carries no node
    // index to open.
    item.setFlags(Qt::ItemIsEnabled);
    model->appendRow(std::move(item));
}

bool CatalogPanel::passesCollectionChip(const CatalogEntry& entry) const
{
    if (chipKey.isEmpty()) return true;
    // A network entry has no article in the catalogue to test, so it passes only while no chip is
    // chosen.
    if (isNetId(entry.id)) return false;
    const model::Sku* sku = model::findSku(workspace->session.catalog, entry.id);
    if (!sku) return false;
    if (chipKey == QLatin1String("extra")) return desktop::isDecorTile(*sku);
    // The key after "type:" is compared with the resolved category, so "type:mosaic" matches
    // articles that resolve to "mosaic". The chips have to be built from resolved keys as well.
    if (chipKey.startsWith(QLatin1String("type:")))
        return qs(desktop::resolveCategory(categories, desktop::tileCategoryKey(*sku))) == chipKey.mid(5);
    // Whatever is left is read as a four-character prefix followed by the size text. A new sort of
    // chip needs its own branch above this line, or it would be compared as a size.
    return qs(desktop::tileSizeText(*sku)) == chipKey.mid(4);
}

// Builds the row of a node and registers its filter in nodeKeys, so each call grows that list. The
// subtitle is written several times and the last write wins: count, then network state for a
// collection, or installation and then awaited consent for a factory.
CatalogRow CatalogPanel::makeNodeItem(const CatalogNode& node)
{
    const bool factory = node.kind == desktop::kFactoryNode;
    CatalogRow item = makeCatalogItem(qs(node.title), factory ? "vendor" : "node");
    // Must run before the push below: with three filters stored the row gets index 3, and its
    // filter then lands at position 3. The index holds only while nodeKeys is neither cleared nor
    // reordered under the row.
    item.setData(static_cast<int>(nodeKeys.size()), NodeIndexRole);
    nodeKeys.push_back(node.filter);
    // Kept in a variable because the tip repeats it, so the count can still be read there when
    // another text has taken over the subtitle.
    const QString count = nodeCountText(node);
    item.setData(count, SubtitleRole);
    // Has to follow the count, since it replaces the subtitle when the collection can be fetched.
    if (node.kind == desktop::kCollectionNode) markNetCollection(item, node);
    QString logoRefusal;
    if (factory) {
        if (const QString installing = vendorInstallText(node.key); !installing.isEmpty())
            item.setData(installing, SubtitleRole);
        const desktop::VendorEntry* vendor = workspace->session.findVendor(node.key);
        // Written last, so an awaited consent hides both the count and the installation text.
        if (vendor && vendor->awaitingConsent) item.setData(trq("ждём согласия фабрики"), SubtitleRole);
        const QPixmap logo = vendorLogo(node.key, node.title, static_cast<int>(std::lround(24 * ratio())), &logoRefusal);
        if (!logo.isNull()) {
            item.setData(readableLogo(logo), LogoRole);
            item.setData(monochromeLogo(logo), LogoMonoRole);
        }
    } else {
        // coverPixmap also reports through coverAsset which asset the cover shows. It stays empty
        // when there is none to name, and the role is then left unset.
        QString coverAsset;
        item.setData(coverPixmap(node, ratio(), coverAsset, tileMode), Qt::DecorationRole);
        item.setData(tileMode, ThumbPendingRole);
        if (!coverAsset.isEmpty()) item.setData(coverAsset, CoverAssetRole);
    }
    // A factory's logo file that gives no picture is told in its row's tip, by the file and why.
    QString tip = qs(node.title) + QStringLiteral(" · ") + count;
    if (!logoRefusal.isEmpty()) tip += QLatin1Char('\n') + trq1("Логотип не показан: %1", logoRefusal);
    item.setToolTip(tip);
    item.setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

void CatalogPanel::markNetCollection(CatalogRow& item, const CatalogNode& node) const
{
    // Only a collection whose every item is still in the network catalogue is fetched by a click.
    const QStringList ids = netIdsUnder(node.filter);
    // Both sides count repeated ids, which is why duplicates are dropped only afterwards. The ids
    // a, a, b match a count of 3, while the two unique ones would not. Three network ids in a
    // collection of five leave the row as an ordinary one.
    if (ids.isEmpty() || ids.size() != node.count) return;
    QStringList unique = ids;
    unique.removeDuplicates();
    item.setData(unique, NetPackagesRole);
    item.setData(netItemState(ids, mirrorCollections), SubtitleRole);
    item.setData(true, DimmedRole);
}

QString CatalogPanel::nodeCountText(const CatalogNode& node) const
{
    const QString n = QString::number(nodeArticleCount(node));
    // Only a factory split directly into collections shows both numbers, such as "12 колл. · 340
    // поз.". A factory with other children falls through to the plain count.
    if (node.kind == desktop::kFactoryNode && !node.children.empty() &&
        node.children.front().kind == desktop::kCollectionNode)
        return trq2("%1 колл. · %2 поз.", QString::number(node.children.size()), n);
    QString text = trq1("%1 поз.", n);
    // Names the leading category of a tile collection unless it is plain tile. Five mosaics
    // against three tiles add the mosaic title, and so does a tie of four to four, as "mosaic"
    // sorts before "tile". A collection with network entries alone has no votes and shows just its
    // count.
    if (tileMode && node.kind == desktop::kCollectionNode) {
        std::map<std::string, int> kinds;
        for (const CatalogEntry* entry : entriesUnder(node))
            if (const model::Sku* sku = model::findSku(workspace->session.catalog, entry->id))
                ++kinds[desktop::resolveCategory(categories, desktop::tileCategoryKey(*sku))];
        const std::string top = mostFrequent(kinds);
        if (!top.empty() && top != "tile")
            text += QStringLiteral(" · ") + qs(desktop::categoryTitle(categories, top)).toLower();
    }
    return text;
}

// Turns article ids into one row per design. indexRows holds the index positions that belong to
// ids, in the same order, as of the last reload.
void CatalogPanel::addTileRows(const std::vector<std::string>& ids, const std::vector<std::uint32_t>& indexRows,
                               bool withHeader)
{
    desktop::Session& session = workspace->session;
    const std::shared_ptr<const desktop::TileIndex> index = workspace->tileIndex();
    // The rows of the last reload, unless the index moved since: then the ids are looked up.
    std::vector<std::uint32_t> found;
    // Positions mean something only for the index they were taken from, so the stamp has to match.
    // The size check catches a list of positions that does not belong to these ids.
    if (index->stamp() == entryRowsStamp && indexRows.size() == ids.size()) {
        found = indexRows;
    } else {
        found.reserve(ids.size());
        for (const std::string& id : ids)
            if (const desktop::TileIndex::Row* row = index->find(id))
                found.push_back(static_cast<std::uint32_t>(row - index->rows().data()));
    }
    // The rows read their texts from it when the view first asks for them.
    const auto source = std::make_shared<const DesignRows>(
        *index, found, [this](const std::vector<std::string>& skus, QHash<int, QVariant>& out) { fillDesignRow(skus, out); });
    // Without a single design there is no header either, so an empty result leaves no lone title
    // behind.
    if (withHeader && source->size() > 0) {
        std::map<std::string, int> countries;
        bool rectified = true;
        for (const std::string& id : ids) {
            const model::Sku* sku = model::findSku(session.catalog, id);
            if (!sku) continue;
            if (!sku->country.empty()) ++countries[sku->country];
            // One article that is not rectified clears the note for the whole list; ids no longer
            // in the catalogue have no say.
            rectified = rectified && sku->rectified;
        }
        QStringList notes;
        if (!countries.empty()) notes << qs(mostFrequent(countries));
        if (rectified) notes << trq("ректификат");
        const std::string summary = desktop::collectionSummary(desktop::tileSeries(*index, found), session.catalog);
        model->appendRow(makeHeaderItem(qs(summary), notes.join(QStringLiteral(" · "))));
    }
    int decor = 0;
    for (std::size_t at = 0; at < source->size(); ++at) decor += source->decor(at) ? 1 : 0;
    // With nothing but decor the extra header would only repeat the list, so it is left out. Of
    // ten designs with three decors it is shown, reading 3.
    bool decorHeader = decor < static_cast<int>(source->size());
    // The rows go into the model at once: one insertion for the view instead of one per design.
    std::vector<CatalogRow> rows;
    rows.reserve(source->size() + 1);
    for (std::size_t at = 0; at < source->size(); ++at) {
        // The header goes in once, before the first decor design. It heads the right rows only if
        // the source places decor designs after the others.
        if (source->decor(at) && decorHeader) {
            rows.push_back(makeHeaderItem(trQ("Мозаика и декоры · %1", decor), QString()));
            decorHeader = false;
        }
        // The row holds a bare pointer to the source and a position, no texts of its own.
        rows.emplace_back(source.get(), static_cast<int>(at));
    }
    // The source is handed over together with the rows because they point into it. Its callback
    // captures this panel, so the rows must not be read after the panel is gone.
    model->appendRows(std::move(rows), source);
    updateTargetBadges();
}

void CatalogPanel::fillDesignRow(const std::vector<std::string>& skus, QHash<int, QVariant>& out)
{
    const desktop::Session& session = workspace->session;
    // skus must not be empty, as front() has no check. The first article stands for the whole
    // design: its swatch, name and manufacturer are used for the row.
    const model::Sku* first = model::findSku(session.catalog, skus.front());
    // The catalogue may move before the list is rebuilt: a vanished article shows empty texts.
    if (!first) return;
    QStringList finishes, prices;
    bool own = false;
    for (const std::string& id : skus) {
        const model::Sku* sku = model::findSku(session.catalog, id);
        // A missing article adds an empty text instead of being skipped, so finishes and prices
        // keep the same positions as skus.
        finishes << (sku ? qs(desktop::shortFinishTitle(sku->finish)) : QString());
        prices << (sku ? qs(desktop::tilePriceText(*sku, session.ownPrice(id).has_value(), "₽")) : QString());
        // One own article is enough to mark the whole design as own and to add the hint to its
        // tip.
        own = own || session.isOwnTile(id);
    }
    out.insert(Qt::DecorationRole, quickSwatch(*first, 160));
    out.insert(VariantFinishesRole, finishes);
    out.insert(VariantPricesRole, prices);
    out.insert(OwnTileRole, own);
    QString tip = qs(first->name);
    if (own) tip += trq("\nСвоя плитка — правой кнопкой: изменить, дублировать, удалить");
    if (awaitsConsent(first->manufacturer)) {
        out.insert(AwaitingConsentRole, true);
        out.insert(DimmedRole, true);
        tip += trq("\nЖдём согласия фабрики — позиция пока недоступна");
    }
    out.insert(Qt::ToolTipRole, tip);
}

void CatalogPanel::addRecentRows()
{
    desktop::Session& session = workspace->session;
    if (!session.projectOpen) return;
    const std::vector<std::string> ids = desktop::projectTiles(session.project, session.catalog, workspace->roomId, 6);
    if (ids.empty()) return;
    model->appendRow(makeHeaderItem(trq("Недавние"), trq("в этом проекте")));
    for (const std::string& id : ids) {
        // at() throws for an id outside the catalogue, so this relies on projectTiles, which is
        // given the catalogue, returning only ids found there.
        const model::Sku& sku = session.catalog.skus.at(id);
        CatalogRow row = makeCatalogItem(qs(sku.name), "recent");
        row.setData(tileSwatch(&session, sku, 80, ratio(), true), Qt::DecorationRole);
        row.setData(qs(id), IdRole);
        // The row takes the shape of a design with a single variant, so code that reads the
        // variant roles can handle it like the other tile rows.
        row.setData(QStringList{qs(id)}, VariantIdsRole);
        row.setData(0, VariantIndexRole);
        row.setToolTip(qs(sku.name) + QStringLiteral(" · ") + qs(desktop::tileSizeText(sku)));
        model->appendRow(std::move(row));
    }
}

void CatalogPanel::addAssetRows(const std::vector<std::string>& ids)
{
    const desktop::Session& session = workspace->session;
    for (const std::string& id : ids) {
        const model::Asset& asset = session.catalog.assets.at(id);
        CatalogRow row = makeCatalogItem(qs(asset.name), "asset");
        QPixmap picture = assetThumbs->pixmap(asset, 160, ratio());
        // A null thumbnail is replaced by a placeholder of the same size, so the row has a picture
        // from the start.
        if (picture.isNull()) picture = assetPlaceholderPixmap(asset, 160, ratio());
        row.setData(picture, Qt::DecorationRole);
        row.setData(qs(id), IdRole);
        QString price;
        if (asset.kind == "furniture") {
            // The price is worked out for a default object at the asset's own size under the
            // salon's rules. A configured piece can cost something else, hence "от".
            const std::int64_t amount = model::furniturePrice(model::effectiveFurniture(model::Object{}, asset), asset.size,
                                                              session.salonRules.rules.furniture);
            // Zero and negative prices both count as not set; a furniture asset never gets here,
            // as its price is calculated.
            price = trq1("от %1", qs(desktop::roundedMoney(amount, "₽")));
        } else if (asset.price <= 0) {
            price = trq("цена не задана");
        } else {
            price = qs(desktop::roundedMoney(asset.price, "₽"));
            if (session.ownPrice(id)) price += trq(" · своя");
        }
        row.setData(price, SubtitleRole);
        QString tip = qs(asset.name) + QLatin1Char('\n') + qs(model::objectDisplayName(asset.kind)) + QStringLiteral(" · ") + price;
        if (!asset.manufacturer.empty()) tip += QLatin1Char('\n') + qs(asset.manufacturer);
        // Continues the last line of the tip: after the manufacturer when there is one, otherwise
        // right after the price.
        if (!asset.article.empty()) tip += QStringLiteral(" · ") + qs(asset.article);
        row.setToolTip(tip);
        // Has to come after setToolTip, because it appends to the tip already on the row; called
        // earlier, its note would be overwritten.
        markAwaitingConsent(row, asset.manufacturer);
        model->appendRow(std::move(row));
    }
}

bool CatalogPanel::awaitsConsent(const std::string& manufacturer) const
{
    // A manufacturer without a vendor entry has no consent to wait for, so the answer is false.
    const desktop::VendorEntry* vendor = workspace->session.findVendor(manufacturer);
    return vendor && vendor->awaitingConsent;
}

void CatalogPanel::markAwaitingConsent(CatalogRow& item, const std::string& manufacturer) const
{
    if (!awaitsConsent(manufacturer)) return;
    item.setData(true, AwaitingConsentRole);
    item.setData(true, DimmedRole);
    item.setToolTip(item.toolTip() + trq("\nЖдём согласия фабрики — позиция пока недоступна"));
}

}  // namespace qor::ui
