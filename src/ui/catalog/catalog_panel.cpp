// The catalogue panel's construction and connections, the grid/list switch, the keys and presses
// of the list, the refresh of object thumbnails and the breadcrumb's place changes.

#include "ui/catalog/catalog_panel.h"

#include <tuple>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/present/tile_index.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/catalog/catalog_delegate.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/catalog_tree_view.h"
#include "ui/catalog/net_entries.h"
#include "ui/catalog/tile_card.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/thumbs/lazy_thumbs.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Settings key of the grid or list choice, read in the constructor and written by setListMode().
const QString kListKey = QStringLiteral("catalog/list");

// Auto-exclusive buttons form a group through their shared parent: the grid and list buttons both
// get the panel, so checking one unchecks the other.
QToolButton* modeButton(QWidget* parent, const char* tooltip, const char* iconName)
{
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setAutoRaise(true);
    button->setToolTip(trq(tooltip));
    setIcon(button, QLatin1String(iconName));
    return button;
}

}  // namespace

CatalogPanel::CatalogPanel(Workspace* workspace_, AssetThumbs* thumbs, QWidget* parent)
    : QWidget(parent), workspace(workspace_), assetThumbs(thumbs),
      pictureCache(std::make_shared<QHash<QString, QPixmap>>())
{
    setObjectName(QStringLiteral("Panel"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 8);
    column->setSpacing(8);
    tabs = new Segmented(this);
    for (const auto& [id, text, tip] : {std::tuple{"tile", "Плитка", "Керамогранит, керамическая плитка, мозаика"},
                                        std::tuple{"asset", "Сантехника", "Смесители, раковины, ванны, душевые, мебель для ванной, аксессуары, техника"},
                                        std::tuple{"interior", "Интерьер", "Мебель для комнат, свет, текстиль и декор"}}) {
        QToolButton* segment = tabs->addSegment(QLatin1String(id), trq(text), trq(tip));
        // The tab's text width plus 8 pixels is the least it may shrink to, so the title is not
        // cut.
        segment->setMinimumWidth(segment->fontMetrics().horizontalAdvance(segment->text()) + 8);
    }
    search = new QLineEdit(this);
    search->setPlaceholderText(trq("Название, артикул, формат"));
    setActionIcon(search->addAction(QIcon(), QLineEdit::LeadingPosition), QStringLiteral("search"));
    search->setClearButtonEnabled(true);
    joinTypedText(search, {});  // the filter follows every key
    list = new QListView(this);
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWrapping(true);
    list->setUniformItemSizes(false);
    list->setSpacing(0);
    // Has to follow setMovement(): a static layout switches dragging off, and this turns it on
    // again. DragOnly then keeps the list from accepting drops.
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAttribute(Qt::WA_MouseTracking);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    delegate = new CatalogDelegate(list);
    list->setItemDelegate(delegate);
    // Two filters are needed, as mouse presses and the resizing of the visible area arrive at the
    // viewport, while key presses arrive at the list itself.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    list->setProperty("plain", true);
    model = new CatalogModel(this);
    connect(assetThumbs, &AssetThumbs::ready, this, &CatalogPanel::onAssetThumbReady);
    list->setModel(model);
    lazyThumbs = new LazyThumbs(list, ThumbPendingRole, [this](const QModelIndex& index) { loadLazyPicture(index); });
    card = new TileCard(workspace, this);
    auto* cardScroll = new QScrollArea(this);
    // This makes the scroll area's viewport the card's parent, which is how eventFilter()
    // recognises the resize that sets the card's width.
    cardScroll->setWidget(card);
    cardScroll->setWidgetResizable(true);
    cardScroll->setFrameShape(QFrame::NoFrame);
    cardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cardScroll->viewport()->installEventFilter(this);
    pages = new QStackedWidget(this);
    // Page 0 is the list and page 1 the card; connectWorkspace() and the card's back signal rely
    // on these numbers.
    pages->addWidget(list);
    pages->addWidget(cardScroll);
    // The hint wraps rather than being cut: its last words say how to open a tile's card.
    hint = new QLabel(this);
    hint->setProperty("role", QStringLiteral("hint"));
    hint->setWordWrap(true);
    // A refused catalogue folder gives the panel nothing to list; this line says which and why, so
    // that the missing factories are not taken for an empty catalogue.
    folderNotice = new QLabel(this);
    folderNotice->setProperty("role", QStringLiteral("warning"));
    folderNotice->setWordWrap(true);
    folderNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Characters such as < in the shown text stay literal instead of being read as markup.
    folderNotice->setTextFormat(Qt::PlainText);
    folderNotice->hide();
    buildFilterSection();
    refillFilterChoices();
    // Comes after the widgets it places, such as the search field, hint and notice, and before the
    // connections below, since it creates the grid and list buttons they use.
    buildColumn(column);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QListView::customContextMenuRequested, this, &CatalogPanel::showItemMenu);
    connect(search, &QLineEdit::textChanged, this, &CatalogPanel::reload);
    connect(tabs, &Segmented::changed, this, &CatalogPanel::reload);
    connect(gridButton, &QToolButton::clicked, this, [this] { setListMode(false); });
    connect(listButton, &QToolButton::clicked, this, [this] { setListMode(true); });
    // Restores the saved choice, grid when nothing is stored. It writes the same value straight
    // back, which does no harm.
    setListMode(QSettings().value(kListKey, false).toBool());
    connect(list, &QListView::doubleClicked, this, &CatalogPanel::onItemDoubleClicked);
    connect(list, &QListView::activated, this, &CatalogPanel::onItemActivated);
    connect(list, &QListView::clicked, this, &CatalogPanel::onItemActivated);
    connect(card, &TileCard::back, this, [this] {
        pages->setCurrentIndex(0);
        updateHint();
    });
    connect(card, &TileCard::chooseSku, this, &CatalogPanel::showCard);
    connect(card, &TileCard::apply, this, &CatalogPanel::layOnTarget);
    connect(card, &TileCard::brush, this, &CatalogPanel::takeOnBrush);
    connect(card, &TileCard::price, this, &CatalogPanel::editOwnPrice);
    connectWorkspace();
    connectNetRefresh(this);
    building = false;
    // From here on onPathChanged() rebuilds the list; while this flag is set it only records the
    // place. It is cleared before the first full load below.
    silent = false;
    reload();
    updateHint();
}

CatalogPanel::~CatalogPanel() = default;

void CatalogPanel::buildColumn(QVBoxLayout* column)
{
    column->addWidget(tabs, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    searchRow->addWidget(search, 1);
    searchRow->addWidget(filterButton, 0);
    column->addLayout(searchRow);
    column->addWidget(filterSection, 0);
    loadCategories();
    gridButton = modeButton(this, "Сетка", "layout-grid");
    listButton = modeButton(this, "Список", "list-details");
    auto* navRow = new QHBoxLayout;
    navRow->setSpacing(4);
    navRow->addWidget(nav, 1);
    buildTree(navRow);
    navRow->addWidget(gridButton, 0);
    navRow->addWidget(listButton, 0);
    column->addLayout(navRow);
    buildChipRow(column);
    // The only widget added here with a stretch factor, so it takes the spare height while the
    // rows around it keep their own.
    column->addWidget(splitter, 1);
    column->addWidget(folderNotice, 0);
    column->addWidget(hint, 0);
    buildRemoveBanner(column);
}

// Sorts the workspace's signals by cost: a changed hint or badge is updated in place, and the list
// is reloaded only when its contents or pictures may differ.
void CatalogPanel::connectWorkspace()
{
    connect(workspace, &Workspace::placingChanged, this, &CatalogPanel::updateHint);
    connect(workspace, &Workspace::brushChanged, this, &CatalogPanel::updateHint);
    connect(workspace, &Workspace::selectionChanged, this, [this] {
        updateHint();
        updateTargetBadges();
        // An open card is built again for the same SKU, so that it follows the new selection.
        if (pages->currentIndex() == 1) showCard(card->sku());
    });
    connect(workspace, &Workspace::projectChanged, this, &CatalogPanel::reload);
    connect(workspace, &Workspace::catalogChanged, this, [this] {
        // The filter choices are refilled only when the index's facet stamp differs from the
        // remembered one, and before the reload that follows.
        if (choicesStamp != workspace->tileIndex()->facetStamp()) refillFilterChoices();
        reload();
    });
    connect(workspace, &Workspace::documentChanged, this, [this] {
        // An edit that left the catalogue version alone cannot have changed the rows, so only the
        // lay-target badges are renewed. If the list was built at version 7 and the session is at
        // 8, it is reloaded.
        if (listVersion == workspace->session.catalogVersion)
            updateTargetBadges();
        else
            reload();
    });
    connect(&Theme::instance(), &Theme::changed, this, [this] {
        // A fresh map instead of clearing the old one: pictures made under the previous theme are
        // let go here, while any other holder of the shared pointer keeps its map intact.
        pictureCache = std::make_shared<QHash<QString, QPixmap>>();
        reload();
    });
}

// The view stays in icon mode in both cases; the mode is a dynamic property on the list. Setting a
// property does not lay the items out again, hence the explicit layout and repaint. setChecked()
// does not emit clicked(), so the button connections do not call back into this method.
void CatalogPanel::setListMode(bool on)
{
    list->setProperty("listMode", on);
    gridButton->setChecked(!on);
    listButton->setChecked(on);
    QSettings().setValue(kListKey, on);
    list->doItemsLayout();
    list->viewport()->update();
}

bool CatalogPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The result of goBack() decides who gets the key: true swallows it, and at the top level
    // false passes it on to the list. The search field is not watched, so Backspace still edits
    // text there.
    if (watched == list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace)
        return nav->goBack();
    // The list's filters are installed before the card is made, hence the null test. The
    // horizontal scroll bar is off, so the card must match the viewport's width exactly.
    if (card && watched == card->parentWidget() && event->type() == QEvent::Resize)
        card->setFixedWidth(static_cast<QResizeEvent*>(event)->size().width());
    // A filter runs before the watched object handles the event, so the layout waits for the next
    // turn of the event loop. With the list as context, the call is dropped if the list is
    // destroyed first.
    if (watched == list->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, list, [this] { list->doItemsLayout(); });
    // Deferred in the same way, so that the splitter has handled its show event before the pending
    // sizes are applied.
    if (watched == splitter && splitPending && event->type() == QEvent::Show)
        QTimer::singleShot(0, splitter, [this] { applyPendingSplit(); });
    // Chooses a size before the view handles the press. The event is then passed on, so a
    // selection or drag that starts with it already uses the new id. The button is not checked, so
    // a right press on a chip chooses it too.
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = list->indexAt(pos);
        const int chip = index.isValid() ? delegate->chipAt(index, pos) : -1;
        if (chip >= 0) {
            const QStringList ids = index.data(VariantIdsRole).toStringList();
            model->setData(index, chip, VariantIndexRole);
            // With ids a, b, c and chip 1, the row's index becomes 1 and its id b. A chip beyond
            // the id list leaves the row with an empty id.
            model->setData(index, chip < ids.size() ? ids[chip] : QString(), IdRole);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Goes through all rows without stopping at the first match, since one asset can appear in its own
// row and also be the cover of others. An asset that has left the catalogue meanwhile is ignored.
void CatalogPanel::onAssetThumbReady(const QString& assetId)
{
    const model::Asset* asset = workspace->session.catalog.findAsset(assetId.toStdString());
    if (!asset) return;
    for (int row = 0; row < model->rowCount(); ++row) {
        CatalogRow* item = model->item(row);
        // The kind is checked as well because other kinds of row keep their ids in the same role,
        // and an equal string there need not name this asset.
        const bool own = item->data(KindRole).toString() == QLatin1String("asset") && item->data(IdRole).toString() == assetId;
        if (own || item->data(CoverAssetRole).toString() == assetId)
            item->setData(assetThumbs->pixmap(*asset, 160, ratio()), Qt::DecorationRole);
    }
}

// Stores the place in tilePlace or otherPlace depending on the mode, so moving in one leaves the
// other remembered. CatalogNav::setTree() emits no signal, so a place it falls back to does not
// arrive here.
void CatalogPanel::onPathChanged()
{
    (tileMode ? tilePlace : otherPlace) = nav->path();
    if (treeMode && !silent) tree->selectKey(nav->path());
    if (!silent) rebuildList();
}

// Asked anew on each call, because the window may have moved to a screen with another scale.
double CatalogPanel::ratio() const { return list->devicePixelRatioF(); }

}  // namespace qor::ui
