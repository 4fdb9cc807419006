#pragma once
// The catalogue tree of the catalogue panel: category groups, factories and collections as a
// collapsible tree, a grouping switch and a strip of section chips above it, and a large picture of
// a collection beside the tree while the mouse rests on its row. The panel refills it and reads the
// place of the row the user made current.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <QHash>
#include <QModelIndex>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "desktop/present/catalog_tree.h"
#include "ui/catalog/catalog_tree_model.h"

class QAbstractItemDelegate;
class QLabel;
class QTimer;
class QTreeView;

namespace qor::ui {

class JumpBar;
class Segmented;

/// Item roles of the tree model (these numbers mean other things in the catalogue list).
enum TreeRole : int {
    TreeNodeRole = Qt::UserRole + 1,  ///< int: the row's number in the model's numbering of the nodes
    TreeKindRole,                     ///< int: node kind
    TreeNoteRole,                     ///< QString: the right-hand note without a leading "~"
    TreeThumbRole,                    ///< QString: row picture file; not on factory rows
    TreeLogoRole,                     ///< QPixmap: factory logo; factory rows only
    TreeDepthRole,                    ///< int: 0 for top-level rows
    TreeNoteMutedRole,                ///< bool: the note began with "~"
};

/// The text a place is remembered by across refills: each part "=value" or "~", joined by "|".
QString keyText(const desktop::CatalogFilter& key);

/// The catalogue as a tree with its grouping switch and jump bar.
class CatalogTreeView : public QWidget {
    Q_OBJECT
public:
    /// Per-node providers, read when the view first shows a row; `setTree` keeps a copy until the
    /// next one, so what they read must live that long. An empty one leaves its role unset.
    using Callbacks = CatalogTreeModel::Providers;

    explicit CatalogTreeView(QWidget* parent);
    ~CatalogTreeView() override;

    void setCallbacks(Callbacks callbacks);
    /// Rebuilds the rows from the root, keeps the rows the user opened, selects `current`; silent.
    void setTree(const desktop::CatalogNode& root, const desktop::CatalogFilter& current, bool expandAll);
    /// `setTree` keeping the shared tree itself.
    void setTree(std::shared_ptr<const desktop::CatalogNode> root, const desktop::CatalogFilter& current, bool expandAll);
    /// Makes the row of the place current without `picked`; none when the tree lacks it.
    void selectKey(const desktop::CatalogFilter& key);
    /// Opens the way to the place's row, makes it current (`picked`) and scrolls it to the top.
    void jumpTo(const desktop::CatalogFilter& key);
    desktop::CatalogFilter currentKey() const { return current_; }
    bool isCompact() const { return compact_; }
    bool isVendorGrouping() const;
    void setGroupingVisible(bool visible);
    void setBodyVisible(bool visible);
    /// The picture file cut to cover `size` device pixels from its centre, cached; null when none.
    QPixmap thumbnail(const QString& path, const QSize& size);
    QTreeView* tree() const { return tree_; }
    JumpBar* jumpBar() const { return jumpBar_; }
    QLabel* preview() const { return preview_; }
    /// The test seam of the screen height rule: the available height used instead of the screen's.
    std::function<int()> screenHeight;

Q_SIGNALS:
    /// The user made a row current (click, keys, jump).
    void picked();
    /// The user switched the grouping.
    void groupingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreExpansion(const QModelIndex& parent, bool expandAll);
    void fillJumpBar();
    QModelIndex findKey(const desktop::CatalogFilter& key, const QModelIndex& parent) const;
    void expandAncestors(const QModelIndex& index);
    void currentRowChanged(const QModelIndex& index);
    void groupingSwitched(const QString& id);
    bool pressOnTree(const QPoint& at);
    void showPreview();
    bool compactScreen() const;
    /// The row painter, private to the rows' source file.
    QAbstractItemDelegate* makeDelegate();

    Segmented* grouping_ = nullptr;
    JumpBar* jumpBar_ = nullptr;
    QTreeView* tree_ = nullptr;
    CatalogTreeModel* model_ = nullptr;
    QLabel* preview_ = nullptr;
    QTimer* previewTimer_ = nullptr;
    QPersistentModelIndex hovered_;
    std::shared_ptr<const desktop::CatalogNode> root_ = std::make_shared<const desktop::CatalogNode>();
    std::set<QString> expanded_;
    desktop::CatalogFilter current_;
    bool updating_ = false;
    bool compact_ = false;
    Callbacks callbacks_;
    QHash<QString, QPixmap> pictures_;  ///< by path and device size; a null entry: undecodable file
};

}  // namespace qor::ui
