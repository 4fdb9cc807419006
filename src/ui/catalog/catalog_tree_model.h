#pragma once
// The rows of the catalogue tree read straight from the shared node tree: a refill numbers the
// nodes once, and a row's note, picture and logo are asked of the providers only when the view
// first reads them, so a tree of thousands of nodes costs little more than the rows on screen.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractItemModel>
#include <QPixmap>

#include "desktop/present/catalog_tree.h"

namespace qor::ui {

/// The catalogue tree's model; the roles are `TreeRole`'s.
class CatalogTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    /// Per-node providers of the costly roles; an empty one leaves its role unset.
    struct Providers {
        std::function<QString(const desktop::CatalogNode&)> thumbPath;
        std::function<QPixmap(const desktop::CatalogNode&)> logo;
        std::function<QString(const desktop::CatalogNode&)> note;
    };

    explicit CatalogTreeModel(QObject* parent);
    ~CatalogTreeModel() override;

    /// Shows the tree in one reset; the providers are kept until the next one.
    void setTree(std::shared_ptr<const desktop::CatalogNode> root, Providers providers);
    /// The place of the row's node; the root's for an invalid index.
    const desktop::CatalogFilter& keyAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    /// A node in the numbering: the root is 0, the children of a node have consecutive numbers.
    struct Entry {
        const desktop::CatalogNode* node = nullptr;
        int parent = -1;
        int row = 0;
        int depth = -1;  ///< 0 for top-level rows
        int firstChild = 0;
    };
    /// The roles the providers give, made on the first read of one of them.
    struct Made {
        QString note;
        bool muted = false;
        QVariant thumb;
        QVariant logo;
    };
    void number(int self);
    const Entry* entryOf(const QModelIndex& index) const;
    const Made& made(int at) const;

    std::shared_ptr<const desktop::CatalogNode> root_ = std::make_shared<const desktop::CatalogNode>();
    Providers providers_;
    std::vector<Entry> entries_;
    mutable std::vector<std::optional<Made>> made_;
};

}  // namespace qor::ui
