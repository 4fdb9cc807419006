// Building and refilling the catalogue tree, selection, jumps and the grouping switch.
#include "ui/catalog/catalog_tree_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/catalog/jump_bar.h"
#include "ui/kit/form_widgets.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

constexpr int kCompactBelow = 950;  ///< available screen heights below this get the low rows
// Counts top-level rows: six are opened at first, seven stay closed.
constexpr std::size_t kOpenFirstLevelUpTo = 6;
const char* const kGroupingKey = "catalog/treeGrouping";

// The "=" keeps a present but empty value ("=") apart from an absent one ("~"), and a value that
// is itself "~" reads "=~".
QString part(const std::optional<std::string>& value)
{
    return value ? QStringLiteral("=") + QString::fromStdString(*value) : QStringLiteral("~");
}

}  // namespace

// A key with just the category "baths" gives "=baths|~|~".
QString keyText(const desktop::CatalogFilter& key)
{
    return part(key.category) + u'|' + part(key.factory) + u'|' + part(key.collection);
}

CatalogTreeView::CatalogTreeView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    grouping_ = new Segmented(this);
    grouping_->addSegment("type", trq("По типу"), trq("Смесители, раковины, тумбы… — внутри фабрики и коллекции"));
    grouping_->addSegment("vendor", trq("По фабрикам"), trq("Фабрика → коллекция; внутри серии — типы товара"));
    // Restored before the changed signal is connected at the end, so loading the saved choice does
    // not run groupingSwitched.
    grouping_->setCurrent(QSettings().value(kGroupingKey, "type").toString());
    jumpBar_ = new JumpBar(this);
    jumpBar_->onJump = [this](int index) {
        // The sections are derived again from the current root, the same source that fillJumpBar
        // uses, so the chip's index matches; the bounds check covers an index outside the list.
        const std::vector<desktop::JumpEntry> sections = desktop::jumpEntries(*root_);
        if (index >= 0 && static_cast<std::size_t>(index) < sections.size()) jumpTo(sections[index].filter);
    };
    tree_ = new QTreeView(this);
    tree_->setHeaderHidden(true);
    // The delegate draws indent and chevron itself, so the tree's own indentation and root
    // decoration are switched off.
    tree_->setIndentation(0);
    tree_->setRootIsDecorated(false);
    tree_->setUniformRowHeights(false);
    // Without tracking, moves with no button pressed would not arrive and the hover preview would
    // not start.
    tree_->setMouseTracking(true);
    tree_->setExpandsOnDoubleClick(false);
    tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setProperty("plain", true);
    model_ = new CatalogTreeModel(this);
    tree_->setModel(model_);
    tree_->setItemDelegate(makeDelegate());
    tree_->viewport()->installEventFilter(this);
    layout->addWidget(grouping_, 0);
    layout->addWidget(jumpBar_, 0);
    layout->addWidget(tree_, 1);

    // The parent gives ownership, while the ToolTip flag makes the label a separate window that
    // can extend beyond this widget.
    preview_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    preview_->hide();
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(350);
    connect(previewTimer_, &QTimer::timeout, this, &CatalogTreeView::showPreview);

    // Remembers rows by place and not by index, since indexes do not outlive a refill. The flag
    // keeps openings made during a refill or by selectKey out of the set; those made by jumpTo are
    // recorded.
    connect(tree_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!updating_) expanded_.insert(keyText(model_->keyAt(index)));
    });
    connect(tree_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!updating_) expanded_.erase(keyText(model_->keyAt(index)));
    });
    // Must follow setModel, which gives the tree the selection model connected here.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { currentRowChanged(index); });
    connect(grouping_, &Segmented::changed, this, &CatalogTreeView::groupingSwitched);
}

CatalogTreeView::~CatalogTreeView() = default;

void CatalogTreeView::setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

bool CatalogTreeView::compactScreen() const
{
    // A set function takes precedence over the screen. A height of 949 is compact, 950 is not;
    // with no screen known the rows stay at full height.
    if (screenHeight) return screenHeight() < kCompactBelow;
    const QScreen* s = screen();
    return s && s->availableGeometry().height() < kCompactBelow;
}

void CatalogTreeView::setTree(const desktop::CatalogNode& root, const desktop::CatalogFilter& current, bool expandAll)
{
    setTree(std::make_shared<const desktop::CatalogNode>(root), current, expandAll);
}

void CatalogTreeView::setTree(std::shared_ptr<const desktop::CatalogNode> root, const desktop::CatalogFilter& current,
                              bool expandAll)
{
    // Held through the refill so that expansion and selection changes are neither recorded nor
    // reported as picks.
    updating_ = true;
    // Settled before the rows are rebuilt, because row heights and picture sizes depend on it.
    compact_ = compactScreen();
    const int scroll = tree_->verticalScrollBar()->value();
    root_ = std::move(root);
    hovered_ = QModelIndex();
    preview_->hide();
    // The callbacks are handed over here, so a later setCallbacks takes effect with the next
    // refill.
    model_->setTree(root_, callbacks_);
    // An empty set occurs on the first fill and after a grouping switch has cleared it.
    if (expanded_.empty() && root_->children.size() <= kOpenFirstLevelUpTo)
        for (const desktop::CatalogNode& child : root_->children) expanded_.insert(keyText(child.filter));
    restoreExpansion(QModelIndex(), expandAll);
    fillJumpBar();
    updating_ = false;
    selectKey(current);
    // Comes after selectKey, whose scrollTo may have moved the view. The scroll bar limits the
    // value if the new tree is shorter.
    tree_->verticalScrollBar()->setValue(scroll);
}

void CatalogTreeView::restoreExpansion(const QModelIndex& parent, bool expandAll)
{
    for (int row = 0; row < model_->rowCount(parent); ++row) {
        const QModelIndex index = model_->index(row, 0, parent);
        if (!model_->hasChildren(index)) continue;
        if (expandAll || expanded_.count(keyText(model_->keyAt(index)))) tree_->expand(index);
        // Descends into closed rows too, so that opening one later shows its inner rows as they
        // were left.
        restoreExpansion(index, expandAll);
    }
}

void CatalogTreeView::fillJumpBar()
{
    std::vector<JumpBar::Section> sections;
    for (const desktop::JumpEntry& entry : desktop::jumpEntries(*root_)) {
        const QString title = QString::fromStdString(entry.label);
        const QString count = QString::number(entry.count);
        const bool letters = entry.filter.factory && !entry.filter.category;
        sections.push_back({title, letters ? trq2("Фабрики на «%1»: %2", title, count) : trq2("%1 · %2 поз.", title, count)});
    }
    // A single section offers no choice, so the bar hides. The size must be read before the vector
    // is moved away on the next line.
    jumpBar_->setVisible(sections.size() >= 2);
    jumpBar_->setSections(std::move(sections));
}

// Searches depth first, a row before its children, and returns the first match or an invalid
// index.
QModelIndex CatalogTreeView::findKey(const desktop::CatalogFilter& key, const QModelIndex& parent) const
{
    for (int row = 0; row < model_->rowCount(parent); ++row) {
        const QModelIndex index = model_->index(row, 0, parent);
        if (model_->keyAt(index) == key) return index;
        if (const QModelIndex found = findKey(key, index); found.isValid()) return found;
    }
    return {};
}

void CatalogTreeView::expandAncestors(const QModelIndex& index)
{
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
}

void CatalogTreeView::selectKey(const desktop::CatalogFilter& key)
{
    // The former value is put back at the end, so a call made while the flag is already set does
    // not clear it early.
    const bool was = std::exchange(updating_, true);
    current_ = key;
    if (const QModelIndex index = findKey(key, QModelIndex()); index.isValid()) {
        expandAncestors(index);
        tree_->setCurrentIndex(index);
        tree_->scrollTo(index, QAbstractItemView::EnsureVisible);
    } else {
        // The key stays in current_ even when no row matches, so currentKey still returns it.
        tree_->setCurrentIndex(QModelIndex());
        tree_->clearSelection();
    }
    updating_ = was;
}

void CatalogTreeView::jumpTo(const desktop::CatalogFilter& key)
{
    const QModelIndex index = findKey(key, QModelIndex());
    if (!index.isValid()) return;
    expandAncestors(index);
    if (model_->hasChildren(index)) tree_->expand(index);
    // The flag is not set here, so a change of row reaches currentRowChanged and emits picked.
    // Jumping to the row that is already current scrolls without a signal.
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtTop);
    tree_->setFocus(Qt::OtherFocusReason);
}

void CatalogTreeView::currentRowChanged(const QModelIndex& index)
{
    if (updating_ || !index.isValid()) return;
    current_ = model_->keyAt(index);
    Q_EMIT picked();
}

bool CatalogTreeView::isVendorGrouping() const { return grouping_->current() == "vendor"; }

void CatalogTreeView::setGroupingVisible(bool visible) { grouping_->setVisible(visible); }

void CatalogTreeView::setBodyVisible(bool visible)
{
    tree_->setVisible(visible);
    // With the tree hidden, Maximum stops the widget from taking more height than its remaining
    // controls ask for.
    setSizePolicy(QSizePolicy::Preferred, visible ? QSizePolicy::Expanding : QSizePolicy::Maximum);
}

void CatalogTreeView::groupingSwitched(const QString& id)
{
    QSettings().setValue(kGroupingKey, id);
    // Cleared before the signal, so a refill made in its handler starts from the first-level rule
    // and not from places of the former grouping.
    expanded_.clear();
    if (!updating_) Q_EMIT groupingChanged();
}

}  // namespace qor::ui
