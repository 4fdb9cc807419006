#pragma once
// The catalogue side panel: tabs for tiles, plumbing and interior, a search field, a breadcrumb
// with the grid/list switch, and the list of factories, collections, tile designs and objects as
// cards or rows. A click opens a place, takes a tile on the workspace brush or starts placing an
// object; the menu lays a tile on the selected face or fits a collection; rows drag onto the views.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QWidget>

#include "desktop/present/catalog_tree.h"
#include "desktop/present/tile_search.h"
#include "desktop/session/catalog_folders.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QSplitter;
class QModelIndex;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace qor::model {
struct Asset;
struct Sku;
}

namespace qor::desktop {
class TileIndex;
}

namespace qor::ui {

class AssetThumbs;
class CatalogDelegate;
class CatalogModel;
class CatalogRow;
class CatalogNav;
class CatalogTreeView;
class LazyThumbs;
struct NetCollection;
class Segmented;
class TileCard;
class Workspace;

/// The catalogue side panel of the main window.
class CatalogPanel : public QWidget {
    Q_OBJECT
public:
    /// `thumbs` is the window's object thumbnail cache, shared with the other views.
    CatalogPanel(Workspace* workspace, AssetThumbs* thumbs, QWidget* parent);
    ~CatalogPanel() override;

    /// Recomputes the entries, the tree and the breadcrumb of the active tab, then the rows.
    void reload();
    /// Shows the object of the id where the catalogue lists it: its tab, the place of the tree whose
    /// rows hold it, with its row selected; false when the catalogue has no such object.
    bool revealItem(const QString& assetId);
    /// Rebuilds the rows from the entries and the breadcrumb's place.
    void rebuildList();
    void setListMode(bool list);
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The lay target: the face selected in the workspace, on the tiles tab with a project open.
    bool layTarget(std::string& roomId, std::string& surfaceKey) const;
    /// Lays the payload on the lay target through the workspace; true when it was applied.
    bool layOnTarget(const QString& payload, bool allWalls);
    /// The first tile on the lay target face; empty without one.
    std::string targetTileId() const;
    /// "на пол", "на стену" or "на грань"; empty without a lay target.
    QString targetPhrase() const;
    /// Marks the designs lying on the lay target face.
    void updateTargetBadges();
    /// Puts the tile on the brush to keep, then `taken`.
    void takeOnBrush(const QString& skuId);

    QListView* listView() const { return list; }
    CatalogModel* listModel() const { return model; }
    CatalogNav* breadcrumb() const { return nav; }
    QLineEdit* searchField() const { return search; }
    Segmented* tabBar() const { return tabs; }
    QLabel* hintLine() const { return hint; }
    /// The line that says which factory catalogue folders the session could not read, and why.
    QLabel* folderNoticeLine() const { return folderNotice; }
    QWidget* chipBar() const { return chipRow; }
    const std::vector<desktop::Category>& categoryList() const { return categories; }

    /// Refills the five choice boxes of the filter section from the catalogue, keeping chosen keys.
    void refillFilterChoices();
    /// The tile query of the search text and the filter section.
    desktop::TileQuery currentFilter(const std::string& text) const;
    /// The filter boxes (the sort included) off their first entry, plus one for own tiles only.
    int activeFilterCount() const;
    /// Opens the tile card on the SKU with its listed sizes and the lay target's buttons.
    void showCard(const QString& skuId);
    /// Opens the own price popup of a tile or object at the screen point.
    void editOwnPrice(const QString& id, const QPoint& globalAt);
    /// Asks in the banner whether to remove an own tile, saying where the project lays it.
    void askRemoveTile(const QString& skuId);
    TileCard* tileCard() const { return card; }
    QStackedWidget* pageStack() const { return pages; }
    QFrame* removalBanner() const { return banner; }

    /// Appends the network collections of the active tab that the search finds (none on the tiles
    /// tab while a filter is active) and refills the network tables.
    void addNetEntries(const QString& searchText);
    /// The network entries of the active tab, after the installed ones.
    std::span<const desktop::CatalogEntry> netEntries() const;
    /// The node's item count, a network entry counting the articles it stands for.
    int nodeArticleCount(const desktop::CatalogNode& node) const;
    /// The collection id of every network entry under the filter, in entry order.
    QStringList netIdsUnder(const desktop::CatalogFilter& filter) const;
    /// The list row of a network entry: its state, preview and tooltip.
    CatalogRow makeNetRow(const desktop::CatalogEntry& entry) const;
    /// Rewrites the state texts of the rows that carry network collections; the row count.
    int refreshNetStates();
    /// "ставится %1 из %2" while the installer works on the factory's packages, else empty.
    QString vendorInstallText(const std::string& vendorText) const;
    /// A copy of the entries of the active tab, network entries last.
    std::vector<desktop::CatalogEntry> entryList() const;

    /// Shows or hides the catalogue tree above the list, remapping the remembered places.
    void setTreeMode(bool on);
    /// The grouping of the panel's tree: by type with the tree off, by factory on the tiles tab,
    /// else as the tree's switch says.
    int vendorGrouping() const;
    /// In tree mode on an object tab, whether the current category node is small enough (400 items
    /// or fewer) to list its items instead of its child nodes.
    bool listsCategoryItems() const;
    CatalogTreeView* treeView() const { return tree; }
    QToolButton* treeButton() const { return treeToggle; }
    QSplitter* treeSplitter() const { return splitter; }
    QLabel* removalText() const { return bannerText; }
    QToolButton* filterToggle() const { return filterButton; }
    QWidget* filterPane() const { return filterSection; }

Q_SIGNALS:
    /// The user asks to edit an own tile, or (copy) to make an own tile from this one.
    void editTile(const QString& skuId, bool copy);
    void newTile();
    void openSettings();
    /// A tile went on the brush or the placing of an object started.
    void taken();

private:
    // Construction.
    void buildColumn(QVBoxLayout* column);
    void connectWorkspace();
    void loadCategories();
    void buildChipRow(QVBoxLayout* column);
    void onAssetThumbReady(const QString& assetId);
    void onPathChanged();

    // Filters.
    void buildFilterSection();
    void buildFilterGrid(QVBoxLayout* sectionLayout);
    QComboBox* makeFilterBox(const QString& caption);
    void resetFilters();
    /// The filter button's face: the count of active filters beside its icon, and its tooltip.
    void updateFilterButton();

    // Own tile removal.
    void buildRemoveBanner(QVBoxLayout* column);
    void removePendingTile();

    // Tree.
    void buildTree(QHBoxLayout* row);
    /// The stored splitter state, or tree and list sharing the height 3 : 2.
    void restoreSplit();
    /// restoreSplit once the splitter is shown, when the tree mode asked for it.
    void applyPendingSplit();
    /// Fills the tree from the panel's catalogue tree with counts, covers, logos and network marks.
    void fillTreeView();
    /// On a small screen, the tree for overviews and the list for items.
    void fitTreeAndList(bool itemsShown);

    // Rebuild.
    QString rememberedVariantId() const;
    /// The "Из сети" section: one row per network collection among the entries.
    void addNetRows(const std::vector<const desktop::CatalogEntry*>& netEntries);
    void updateCountText();
    void updateHint();
    void updateFolderNotice();
    QString tabKey() const;

    // Rows.
    /// The entry of an object.
    desktop::CatalogEntry makeEntry(const std::string& id) const;
    /// `makeEntry`, kept until the catalogue version moves.
    const desktop::CatalogEntry& cachedEntry(const std::string& id);
    /// Remakes the entries of the tile index's rows.
    void refreshTileEntries(const desktop::TileIndex& index);
    bool addNodeRows();
    void addVendorList(const desktop::CatalogNode& node);
    void addVendorHead(const desktop::CatalogNode& node);
    void buildCollectionChips(const desktop::CatalogNode& node);
    bool passesCollectionChip(const desktop::CatalogEntry& entry) const;
    CatalogRow makeNodeItem(const desktop::CatalogNode& node);
    /// The design rows of the tile ids, `indexRows` their places in the tile index of the last reload.
    void addTileRows(const std::vector<std::string>& ids, const std::vector<std::uint32_t>& indexRows, bool withHeader);
    void addRecentRows();
    void addAssetRows(const std::vector<std::string>& ids);
    QString nodeCountText(const desktop::CatalogNode& node) const;
    /// Makes a collection row of network packages fetchable: its ids, state text and veil.
    void markNetCollection(CatalogRow& item, const desktop::CatalogNode& node) const;
    void markAwaitingConsent(CatalogRow& item, const std::string& manufacturer) const;
    bool awaitsConsent(const std::string& manufacturer) const;
    /// The costly roles of a design row, computed when the view first reads it.
    void fillDesignRow(const std::vector<std::string>& skus, QHash<int, QVariant>& out);
    /// The entries of the active tab that the node's place holds, network entries left out.
    std::vector<const desktop::CatalogEntry*> entriesUnder(const desktop::CatalogNode& node) const;
    double ratio() const;

    // Pictures.
    QPixmap coverPixmap(const desktop::CatalogNode& node, double ratio, QString& coverAsset, bool quick);
    /// The factory's logo `height` px high; null when it has none or its file gives no picture, then
    /// with why in `refusal` (empty when it has none).
    QPixmap vendorLogo(const std::string& vendorKey, const std::string& vendorTitle, int height,
                       QString* refusal = nullptr);
    void loadLazyPicture(const QModelIndex& index);
    /// The quick picture of a design row: its colour swatch, one per colour and size.
    QPixmap quickSwatch(const model::Sku& sku, int side);

    // Activation and menu.
    void onItemActivated(const QModelIndex& index);
    void onItemDoubleClicked(const QModelIndex& index);
    void showItemMenu(const QPoint& pos);
    void applyToRoom(const QString& skuId);
    /// The menu's own price entry of a tile or object: "Своя цена…" or "Указать цену…".
    void addPriceEntry(QMenu& menu, const QString& id, const QPoint& globalAt);
    QString applyToRoomText(const QString& skuId) const;

    Workspace* workspace;
    QLineEdit* search = nullptr;
    Segmented* tabs = nullptr;
    QStackedWidget* pages = nullptr;
    QListView* list = nullptr;
    CatalogDelegate* delegate = nullptr;
    CatalogModel* model = nullptr;
    QLabel* hint = nullptr;
    QLabel* folderNotice = nullptr;
    QToolButton* gridButton = nullptr;
    QToolButton* listButton = nullptr;
    int shownCount = 0;
    QFrame* banner = nullptr;
    QLabel* bannerText = nullptr;
    QString pendingRemoval;
    std::uint64_t listVersion = 0;
    QWidget* filterSection = nullptr;
    QToolButton* filterButton = nullptr;
    QComboBox* sortBox = nullptr;
    QComboBox* factoryBox = nullptr;
    QComboBox* formatBox = nullptr;
    QComboBox* materialBox = nullptr;
    QComboBox* surfaceBox = nullptr;
    QComboBox* colourBox = nullptr;
    QComboBox* priceBox = nullptr;
    QCheckBox* ownOnlyBox = nullptr;
    bool silent = true;
    /// The tile index's facet stamp at the last choice refill: the choices are the index's facets alone.
    std::uint64_t choicesStamp = ~std::uint64_t(0);
    std::vector<desktop::CatalogFilter> nodeKeys;
    QElapsedTimer lastNetClick;
    CatalogNav* nav = nullptr;
    std::vector<desktop::Category> categories;
    /// The tree of the entries, shared with the breadcrumb and the tree view.
    std::shared_ptr<const desktop::CatalogNode> treeRoot = std::make_shared<const desktop::CatalogNode>();
    /// Builds `treeRoot`, keeping the nodes of one reload for the next.
    desktop::CatalogTreeBuilder treeBuilder;
    /// The entries of the active tab: views of `tileEntries`, `entryCache` and `netStore`.
    std::vector<const desktop::CatalogEntry*> entries;
    std::vector<desktop::CatalogEntry> netStore;  ///< the network entries of the last reload
    /// Every object's entry by id, made once per catalogue version.
    std::unordered_map<std::string, desktop::CatalogEntry> entryCache;
    std::uint64_t entryCacheVersion = 0;
    /// Every object's search text folded and decoded as a fuzzy score reads it, by id, made on the
    /// first search of a catalogue version: a keystroke then folds only the search.
    std::unordered_map<std::string, std::vector<char32_t>> assetSearchFolds;
    std::uint64_t assetSearchFoldsVersion = 0;
    /// The search texts of the network collections of the last search, folded the same way.
    std::unordered_map<std::string, std::vector<char32_t>> netSearchFolds;
    /// The entry of every row of the session's tile index, in the order of the sort by collection;
    /// remade when the index or the session's factories moved, only the remade rows' entries when
    /// the index says which they are.
    std::vector<desktop::CatalogEntry> tileEntries;
    std::vector<std::uint32_t> tileEntryAt;  ///< the place of each index row's entry in `tileEntries`
    std::uint64_t tileEntriesStamp = ~std::uint64_t(0);
    /// The tile index row of each tile entry, for the index of `entryRowsStamp`.
    std::vector<std::uint32_t> entryRows;
    std::uint64_t entryRowsStamp = ~std::uint64_t(0);
    std::vector<desktop::VendorEntry> tileEntriesVendors;  ///< the session's factories the entries were made with
    desktop::CatalogFilter tilePlace;
    desktop::CatalogFilter otherPlace;
    bool tileMode = true;
    AssetThumbs* assetThumbs = nullptr;
    LazyThumbs* lazyThumbs = nullptr;
    std::shared_ptr<QHash<QString, QPixmap>> pictureCache;
    QHash<QString, QString> logoRefusals;  ///< why a factory's logo file gives no picture, by its path
    QWidget* chipRow = nullptr;
    QHBoxLayout* chipLayout = nullptr;
    QString chipKey;
    std::optional<std::string> chipFactory;  ///< the factory whose page the chips were built for
    QHash<QString, NetCollection> netById;
    std::size_t firstNetEntry = 0;  ///< where the network entries begin among the entries
    QHash<QString, QPair<QString, int>> netKindById;  ///< the type and article count an entry stands for
    /// The mirror's collections by id, taken at every `addNetEntries` and refresh for the state texts.
    QHash<QString, NetCollection> mirrorCollections;
    QTimer* netRefreshTimer = nullptr;
    qint64 netCollectionCount = 0;  ///< network collections at the last `addNetEntries`
    CatalogTreeView* tree = nullptr;
    QToolButton* treeToggle = nullptr;
    QSplitter* splitter = nullptr;
    bool treeMode = false;
    bool splitPending = false;  ///< the tree was turned on and its split waits for the splitter to show
    bool building = true;  ///< the constructor runs
    TileCard* card = nullptr;

    friend void connectNetRefresh(CatalogPanel* panel);
};

/// Whether the logo's ink stands out against the background by at least the contrast ratio.
bool hasLogoContrast(const QImage& logo, const QColor& background, double ratio);
/// The logo in the theme's text colour, its coverage as alpha; null for a logo without ink.
QPixmap monochromeLogo(const QPixmap& logo);
/// The logo itself when it reads on the panel's background, else its one-colour form.
QPixmap readableLogo(const QPixmap& logo);

}  // namespace qor::ui
