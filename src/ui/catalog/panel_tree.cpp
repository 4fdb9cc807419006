// The catalogue tree above the panel's list: its toggle and the splitter with their settings, the
// switch of tree mode with the places it remaps, the fill of the tree with counts that include
// network articles, covers, logos and the marks of collections only in the network catalogue, and
// the arrangement of tree and list on small screens.

#include "ui/catalog/catalog_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "desktop/present/asset_categories.h"
#include "desktop/session/session.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/catalog_tree_view.h"
#include "ui/kit/icons.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using desktop::CatalogFilter;
using desktop::CatalogNode;

const QString kTreeKey = QStringLiteral("catalog/tree");
const QString kSplitKey = QStringLiteral("catalog/treeSplit");

// The place in the shape of the other grouping: tiles always go by factory in the tree, the object
// tabs by the switch; a place that has no node in the new shape goes back to the root.
CatalogFilter remapPlace(CatalogFilter place, bool tiles, int grouping)
{
    if (tiles) {
        if (grouping == desktop::kGroupByVendor)
            place.category.reset();
        else if (place.factory)
            place.category = "tile";
        return place;
    }
    const bool byVendor = grouping == desktop::kGroupByVendor;
    if (byVendor != place.factory.has_value()) return {};
    return place;
}

std::string collectionKeyText(const std::string& factory, const std::string& collection)
{
    return factory + '|' + collection;
}

// The collection key text of a node's key, with its category when it has one; empty without a
// factory and a collection.
std::string leafKeyText(const CatalogFilter& key)
{
    if (!key.factory || !key.collection) return {};
    std::string text = collectionKeyText(*key.factory, *key.collection);
    if (key.category) text += '|' + *key.category;
    return text;
}

}  // namespace

void CatalogPanel::buildTree(QHBoxLayout* row)
{
    treeToggle = new QToolButton(this);
    treeToggle->setCheckable(true);
    treeToggle->setAutoRaise(true);
    treeToggle->setToolTip(trq("Дерево каталога: все фабрики и коллекции с обложками, сантехника — по типу товара"));
    setIcon(treeToggle, QStringLiteral("list-tree"));
    row->addWidget(treeToggle, 0);
    tree = new CatalogTreeView(this);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(tree);
    splitter->addWidget(pages);
    splitter->installEventFilter(this);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    restoreSplit();
    connect(splitter, &QSplitter::splitterMoved, this, [this] { QSettings().setValue(kSplitKey, splitter->saveState()); });
    connect(treeToggle, &QToolButton::toggled, this, &CatalogPanel::setTreeMode);
    connect(tree, &CatalogTreeView::picked, this, [this] { nav->setPath(tree->currentKey()); });
    connect(tree, &CatalogTreeView::groupingChanged, this, [this] {
        CatalogFilter& place = tileMode ? tilePlace : otherPlace;
        place = remapPlace(place, tileMode, vendorGrouping());
        reload();
    });
    tree->hide();
    if (QSettings().value(kTreeKey, false).toBool()) treeToggle->setChecked(true);
}

void CatalogPanel::setTreeMode(bool on)
{
    if (on == treeMode) return;
    treeMode = on;
    QSettings().setValue(kTreeKey, on);
    const int grouping = vendorGrouping();
    tilePlace = remapPlace(tilePlace, true, on ? desktop::kGroupByVendor : desktop::kGroupByType);
    otherPlace = remapPlace(otherPlace, false, grouping);
    tree->setVisible(on);
    // A splitter shares its height only among visible children, and it lays a newly shown child out
    // with the next turn of the event loop: the sizes apply after that, and not before the panel
    // itself is shown (at start the tree mode comes back while the panel is hidden and small).
    if (on) {
        splitPending = true;
        QTimer::singleShot(0, splitter, [this] { applyPendingSplit(); });
    }
    if (!on) {
        tree->setBodyVisible(true);
        pages->show();
    }
    if (!building) reload();
}

void CatalogPanel::applyPendingSplit()
{
    if (!splitPending || !splitter->isVisible()) return;
    splitPending = false;
    restoreSplit();
}

void CatalogPanel::restoreSplit()
{
    if (splitter->restoreState(QSettings().value(kSplitKey).toByteArray())) return;
    // Tree and list share the height 3 : 2 (3000 and 2000 scaled to the splitter's height, which
    // the splitter would otherwise fill from the first child on).
    const int height = std::max(splitter->height(), 5);
    splitter->setSizes({height * 3 / 5, height - height * 3 / 5});
}

int CatalogPanel::vendorGrouping() const
{
    if (!treeMode) return desktop::kGroupByType;
    if (tileMode) return desktop::kGroupByVendor;
    return tree->isVendorGrouping() ? desktop::kGroupByVendor : desktop::kGroupByType;
}

void CatalogPanel::fillTreeView()
{
    tree->setGroupingVisible(!tileMode);
    // What the entries add to the nodes: network articles, network covers, installed collections.
    // The tree reads them when it first shows a row, so they live with its providers.
    struct Additions {
        std::unordered_map<std::string, int> extra;
        std::unordered_map<std::string, QString> netCovers;
        std::unordered_set<std::string> netOnly;  ///< network collections no installed entry holds
    };
    const auto add = std::make_shared<Additions>();
    // Only a network collection can lack installed entries: the installed entries are looked up
    // among the few network collections, by factory and collection without making a key text.
    using Place = std::pair<std::string_view, std::string_view>;
    struct PlaceHash {
        std::size_t operator()(const Place& p) const
        {
            return std::hash<std::string_view>{}(p.first) * 1000003u ^ std::hash<std::string_view>{}(p.second);
        }
    };
    std::unordered_map<Place, bool, PlaceHash> netPlaces;  ///< whether an installed entry holds the place
    for (const desktop::CatalogEntry& entry : netEntries()) netPlaces.try_emplace(Place{entry.factory, entry.collection}, false);
    if (!netPlaces.empty()) {
        // Entries of one group share factory and collection, and mostly come one after the other.
        std::uint64_t lastGroup = 0;
        for (const desktop::CatalogEntry* entry : std::span(entries).first(std::min(firstNetEntry, entries.size()))) {
            if (entry->group != 0 && entry->group == lastGroup) continue;
            lastGroup = entry->group;
            if (const auto found = netPlaces.find(Place{entry->factory, entry->collection}); found != netPlaces.end())
                found->second = true;
        }
    }
    for (const auto& [place, installed] : netPlaces)
        if (!installed) add->netOnly.insert(collectionKeyText(std::string(place.first), std::string(place.second)));
    for (const desktop::CatalogEntry& entry : netEntries()) {
        const std::string key = collectionKeyText(entry.factory, entry.collection);
        const QString id = QString::fromStdString(entry.id);
        const int more = netKindById.value(id, {QString(), 1}).second - 1;
        add->extra[key] += more;
        add->extra[key + '|' + desktop::resolveCategory(categories, entry.category)] += more;
        if (const QString preview = netById.value(id).previewPath; !preview.isEmpty()) add->netCovers[key] = preview;
    }
    const auto positions = [add](const CatalogNode& node) {
        int sum = 0;
        const std::function<void(const CatalogNode&)> walk = [&](const CatalogNode& at) {
            if (at.children.empty()) {
                const auto found = add->extra.find(leafKeyText(at.filter));
                sum += at.count + (found == add->extra.end() ? 0 : found->second);
            }
            for (const CatalogNode& child : at.children) walk(child);
        };
        walk(node);
        return sum;
    };
    Workspace* const ws = workspace;
    CatalogTreeView::Callbacks callbacks;
    callbacks.thumbPath = [add, ws](const CatalogNode& node) {
        const std::function<QString(const CatalogNode&)> path = [&](const CatalogNode& at) {
            if (at.filter.factory && at.filter.collection) {
                const std::string cover = ws->session.collectionPreview(*at.filter.factory, *at.filter.collection);
                if (!cover.empty()) return QString::fromStdString(cover);
                const auto found = add->netCovers.find(collectionKeyText(*at.filter.factory, *at.filter.collection));
                return found == add->netCovers.end() ? QString() : found->second;
            }
            for (const CatalogNode& child : at.children)
                if (QString below = path(child); !below.isEmpty()) return below;
            return QString();
        };
        return path(node);
    };
    callbacks.note = [add, positions](const CatalogNode& node) {
        const QString n = QString::number(positions(node));
        const CatalogFilter& key = node.filter;
        if (node.kind == desktop::kCollectionNode && key.factory && key.collection &&
            add->netOnly.contains(collectionKeyText(*key.factory, *key.collection)))
            return QLatin1Char('~') + n + trq(" · из сети");
        return n;
    };
    callbacks.logo = [this](const CatalogNode& node) {
        const QPixmap logo = vendorLogo(node.key, node.title, static_cast<int>(std::lround(16 * ratio())));
        return logo.isNull() ? logo : readableLogo(logo);
    };
    tree->setCallbacks(std::move(callbacks));
    tree->setTree(treeRoot, nav->path(), !search->text().trimmed().isEmpty());
}

bool CatalogPanel::listsCategoryItems() const
{
    if (!treeMode || tileMode) return false;
    const CatalogNode* node = treeRoot->find(nav->path());
    return node && node->kind == desktop::kCategoryNode && node->count <= 400;
}

void CatalogPanel::fitTreeAndList(bool itemsShown)
{
    if (!tree->isCompact()) {
        tree->setBodyVisible(true);
        pages->show();
        return;
    }
    tree->setBodyVisible(!itemsShown);
    pages->setVisible(itemsShown);
    if (!itemsShown) {
        chipRow->hide();
        return;
    }
    splitter->setSizes({tree->sizeHint().height(), splitter->height()});
}

}  // namespace qor::ui
