// The catalogue panel's network entries: collections of the network catalogue that are not
// installed, appended to the active tab's entries, counted in the nodes that hold them, shown as
// rows with their state texts and refreshed while their downloads and installs move.

#include "ui/catalog/catalog_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QImage>
#include <QLineEdit>

#include "desktop/present/asset_categories.h"
#include "desktop/present/fuzzy_search.h"
#include "desktop/session/session.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/net_entries.h"
#include "ui/thumbs/image_read.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using NetKind = QPair<QString, int>;

// The entries a collection stands for: one of type "tile" on the tiles tab; elsewhere one per type,
// or one of its own category when it lists none.
QList<NetKind> netKindsOf(const NetCollection& c, bool tiles)
{
    const int count = std::max(c.skuCount, 1);
    if (tiles) return {{QStringLiteral("tile"), count}};
    if (!c.types.isEmpty()) return c.types;
    return {{c.category, count}};
}

}  // namespace

void CatalogPanel::addNetEntries(const QString& searchText)
{
    netById.clear();
    netKindById.clear();
    // Views of an earlier call's network entries go before their store is refilled.
    if (!netStore.empty()) {
        const std::less<const desktop::CatalogEntry*> below;
        const desktop::CatalogEntry* first = netStore.data();
        const desktop::CatalogEntry* end = first + netStore.size();
        std::erase_if(entries, [&](const desktop::CatalogEntry* e) { return !below(e, first) && below(e, end); });
    }
    netStore.clear();
    firstNetEntry = entries.size();
    const std::vector<NetCollection> collections = listNetCollections(&mirrorCollections);
    netCollectionCount = static_cast<qint64>(collections.size());
    if (tileMode && activeFilterCount() >= 1) return;
    const desktop::Session& session = workspace->session;
    const std::string tab = tabKey().toStdString();
    // The search is folded once; a collection's text is folded again only when it is new.
    const desktop::FuzzyQuery query = desktop::fuzzyQuery(searchText.toStdString());
    std::unordered_map<std::string, std::vector<char32_t>> folds;
    for (const NetCollection& c : collections) {
        if (isGroutCategory(c.category)) continue;
        const bool tileCollection = c.category.startsWith(QLatin1String("tile")) || c.category.startsWith(QLatin1String("mosaic"));
        if (tileCollection != tileMode) continue;
        const std::string vendorText = c.vendor.toStdString();
        const desktop::VendorEntry* vendor = session.findVendor(vendorText);
        const std::string title = vendor ? vendor->name : vendorText;
        if (!query.words.empty()) {
            std::string text = c.name.toStdString() + ' ' + title + ' ' + c.collection.toStdString();
            auto folded = folds.find(text);
            if (folded == folds.end()) {
                const auto known = netSearchFolds.find(text);
                std::vector<char32_t> made =
                    known != netSearchFolds.end() ? std::move(known->second) : desktop::fuzzyText(text);
                folded = folds.emplace(std::move(text), std::move(made)).first;
            }
            if (!desktop::fuzzyMatches(query, folded->second)) continue;
        }
        const QList<NetKind> kinds = netKindsOf(c, tileMode);
        for (const NetKind& kind : kinds) {
            const std::string type = kind.first.toStdString();
            if (!tileMode && desktop::catalogTabOf(type, categories) != tab) continue;
            QString id = QStringLiteral("net:") + c.id;
            if (kinds.size() >= 2) id += QLatin1Char('#') + kind.first;
            netStore.push_back({id.toStdString(), type, vendor ? vendor->id : desktop::trim(vendorText), title,
                                c.collection.toStdString()});
            netById.insert(id, c);
            netKindById.insert(id, kind);
        }
    }
    if (!query.words.empty()) netSearchFolds = std::move(folds);
    // The store is complete: its elements no longer move.
    for (const desktop::CatalogEntry& entry : netStore) entries.push_back(&entry);
}

std::span<const desktop::CatalogEntry> CatalogPanel::netEntries() const
{
    // The network entries follow the installed ones: every node walk reads only them.
    return netStore;
}

int CatalogPanel::nodeArticleCount(const desktop::CatalogNode& node) const
{
    int count = node.count;
    for (const desktop::CatalogEntry& entry : netEntries())
        if (desktop::CatalogNode::containsItem(node.filter, entry, categories))
            count += netKindById.value(QString::fromStdString(entry.id), {QString(), 1}).second - 1;
    return count;
}

QStringList CatalogPanel::netIdsUnder(const desktop::CatalogFilter& filter) const
{
    QStringList ids;
    for (const desktop::CatalogEntry& entry : netEntries())
        if (desktop::CatalogNode::containsItem(filter, entry, categories))
            ids << netById.value(QString::fromStdString(entry.id)).id;
    return ids;
}

CatalogRow CatalogPanel::makeNetRow(const desktop::CatalogEntry& entry) const
{
    const NetCollection c = netById.value(QString::fromStdString(entry.id));
    CatalogRow item = makeCatalogItem(QString::fromStdString(entry.factoryTitle) + QStringLiteral(" · ") + c.name, "node");
    item.setData(-1, NodeIndexRole);
    const QStringList ids{c.id};
    item.setData(ids, NetPackagesRole);
    item.setData(netItemState(ids, mirrorCollections), SubtitleRole);
    item.setData(true, DimmedRole);
    if (!c.previewPath.isEmpty()) {
        const QImage picture = readImageScaled(c.previewPath, 0);
        if (!picture.isNull()) {
            const double dpr = ratio();
            const QSize size(static_cast<int>(std::lround(160 * dpr)), static_cast<int>(std::lround(120 * dpr)));
            QPixmap pixmap = QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            pixmap.setDevicePixelRatio(dpr);
            item.setData(pixmap, Qt::DecorationRole);
        }
    }
    const CatalogInstall* installer = CatalogInstall::instance();
    item.setToolTip(installer && installer->state(c.id) != CatalogInstall::kNone
                         ? trq1("%1 — коллекция ставится в фоне, щелчок ставит её первой", c.name)
                         : trq1("%1 — коллекция в каталоге из сети, щелчок скачивает её", c.name));
    item.setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

int CatalogPanel::refreshNetStates()
{
    // The mirror's list is made once for all rows: the refresh runs every 250 ms while transfers move.
    mirrorCollections = mirroredCollections();
    for (int row = 0; row < model->rowCount(); ++row) {
        CatalogRow* item = model->item(row);
        const QStringList ids = item->data(NetPackagesRole).toStringList();
        if (!ids.isEmpty()) item->setData(netItemState(ids, mirrorCollections), SubtitleRole);
    }
    return model->rowCount();
}

QString CatalogPanel::vendorInstallText(const std::string& vendorText) const
{
    const CatalogInstall* installer = CatalogInstall::instance();
    if (!installer) return {};
    const desktop::VendorEntry* vendor = workspace->session.findVendor(vendorText);
    const CatalogInstall::Counts counts = installer->vendorTotals(QString::fromStdString(vendor ? vendor->id : vendorText));
    if (counts.total == 0 || counts.done >= counts.total) return {};
    return trQ("ставится %1 из %2", counts.done + 1, counts.total);
}

}  // namespace qor::ui
