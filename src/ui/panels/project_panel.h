#pragma once
// The project as a searchable tree of rooms and their faces, openings, items, lights and shower
// zones: picking a row selects that thing in the workspace, and a selection made elsewhere is
// shown in the tree. The panel changes nothing in the project.

#include <utility>
#include <vector>

#include <QModelIndex>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include "desktop/interact/selection.h"

class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace qor::ui {

class Workspace;

/// A detail with a size and Cyrillic words shortened to the size, " · " and its last word.
QString compactDetail(const QString& detail);

/// The rows of the project tree: expand marks and indentation of their own, icon, label and detail.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

/// A press on the expand mark area of a row with children toggles it and goes no further.
class ChevronToggle : public QObject {
public:
    explicit ChevronToggle(QTreeView* tree);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* tree_;
};

/// The project panel over a workspace.
class ProjectPanel : public QWidget {
    Q_OBJECT
public:
    /// Item data roles of the rows.
    enum Role : int { DetailRole = Qt::UserRole + 1, TargetRole = Qt::UserRole + 2, IconRole = Qt::UserRole + 3 };

    ProjectPanel(Workspace* workspace, QWidget* parent);
    /// Refills the rows from the project outline, keeping the expanded rows by label path.
    void rebuild();
    /// Makes the row of the workspace's selection current, or clears the tree's selection.
    void syncSelection();
    /// The selection a shown row stands for (kind 0 for a grouping row).
    static desktop::Selection targetOf(const QModelIndex& index);

    Workspace* workspace;
    QLineEdit* search = nullptr;
    QTreeView* tree = nullptr;
    QStandardItemModel* model = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    QLabel* hint = nullptr;
    bool updating = false;
    bool dirty = true;
    /// Every row's item with its target, in depth-first row order; rebuilt with the rows.
    std::vector<std::pair<QStandardItem*, desktop::Selection>> targets;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onPick(const QModelIndex& current);
    void markDirty();
};

}  // namespace qor::ui
