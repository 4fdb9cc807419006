// The project panel's frame: the search field over the tree, the rows built from the project
// outline with their expansion kept by label path, and the selection followed both ways. A change
// marks the rows stale and rebuilds them at once only while the panel is shown.
#include "ui/panels/project_panel.h"

#include <functional>
#include <set>

#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "desktop/present/project_outline.h"
#include "desktop/session/session.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// One selection carried in item data.
struct SelBox {
    desktop::Selection selection;
};

}  // namespace
}  // namespace qor::ui

Q_DECLARE_METATYPE(qor::ui::SelBox)

namespace qor::ui {
namespace {

QStandardItem* nodeItem(const desktop::OutlineNode& node, std::vector<std::pair<QStandardItem*, desktop::Selection>>& targets)
{
    auto* item = new QStandardItem(QString::fromStdString(node.label));
    item->setEditable(false);
    const QString detail = QString::fromStdString(node.detail);
    item->setData(detail, ProjectPanel::DetailRole);
    item->setData(QVariant::fromValue(SelBox{node.selection}), ProjectPanel::TargetRole);
    item->setData(QString::fromStdString(node.icon), ProjectPanel::IconRole);
    item->setToolTip(detail.isEmpty() ? item->text() : item->text() + QStringLiteral(" — ") + detail);
    targets.push_back({item, node.selection});
    // Children are attached before the item joins the model, so the model announces one insertion.
    QList<QStandardItem*> children;
    for (const desktop::OutlineNode& child : node.children) children << nodeItem(child, targets);
    if (!children.isEmpty()) item->appendRows(children);
    return item;
}

// Every row of the model that has children (the only ones that expand), depth first, with its
// label path. The source model is walked: the filter's own row lookups are far slower.
void walkBranches(const QStandardItem* parent, const QString& path,
                  const std::function<void(const QStandardItem*, const QString&)>& visit)
{
    for (int r = 0; r < parent->rowCount(); ++r) {
        const QStandardItem* item = parent->child(r);
        if (!item->hasChildren()) continue;
        const QString key = path + QLatin1Char('/') + item->text();
        visit(item, key);
        walkBranches(item, key, visit);
    }
}

bool matches(const desktop::Selection& target, const desktop::Selection& pick)
{
    if (target.kind == 0) return false;
    if (target == pick) return true;
    return target.kind == 2 && pick.kind == 3 && target.roomId == pick.roomId &&
           target.surface == "wall:" + std::to_string(pick.index);
}

}  // namespace

desktop::Selection ProjectPanel::targetOf(const QModelIndex& index) { return index.data(TargetRole).value<SelBox>().selection; }

ProjectPanel::ProjectPanel(Workspace* workspace_, QWidget* parent) : QWidget(parent), workspace(workspace_)
{
    setObjectName(QStringLiteral("Panel"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(6);
    search = new QLineEdit(this);
    search->setPlaceholderText(trq("Найти в проекте"));
    setActionIcon(search->addAction(QIcon(), QLineEdit::LeadingPosition), QStringLiteral("search"));
    search->setClearButtonEnabled(true);
    joinTypedText(search, {});  // the filter follows every key
    model = new QStandardItemModel(this);
    proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(model);
    proxy->setRecursiveFilteringEnabled(true);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    tree = new QTreeView(this);
    tree->setModel(proxy);
    tree->setHeaderHidden(true);
    tree->setIndentation(0);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(false);
    tree->setMouseTracking(true);
    tree->setExpandsOnDoubleClick(true);
    tree->setAnimated(false);
    tree->setItemDelegate(new RowDelegate(tree));
    tree->viewport()->installEventFilter(new ChevronToggle(tree));
    hint = new QLabel(trq("В проекте нет помещений. Нарисуйте стены на плане (W) или начните с шаблона на стартовом экране."), this);
    setRole(hint, QStringLiteral("hint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->setContentsMargins(8, 8, 8, 0);
    column->addWidget(search, 0);
    column->addWidget(tree, 1);
    column->addWidget(hint, 1);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        proxy->setFilterFixedString(text);
        if (!text.isEmpty()) tree->expandAll();
    });
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &ProjectPanel::onPick);
    connect(workspace, &Workspace::documentChanged, this, &ProjectPanel::markDirty);
    connect(workspace, &Workspace::projectChanged, this, &ProjectPanel::markDirty);
    connect(workspace, &Workspace::selectionChanged, this, &ProjectPanel::syncSelection);
    connect(&Theme::instance(), &Theme::changed, tree->viewport(), qOverload<>(&QWidget::update));
}

void ProjectPanel::markDirty()
{
    dirty = true;
    if (isVisible()) rebuild();
}

void ProjectPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (dirty) rebuild();
}

void ProjectPanel::rebuild()
{
    dirty = false;
    std::set<QString> open;
    walkBranches(model->invisibleRootItem(), {}, [&](const QStandardItem* item, const QString& key) {
        if (tree->isExpanded(proxy->mapFromSource(model->indexFromItem(item)))) open.insert(key);
    });
    const bool wasEmpty = model->rowCount() == 0;
    updating = true;
    tree->setUpdatesEnabled(false);
    model->clear();
    targets.clear();
    const desktop::Session& session = workspace->session;
    QList<QStandardItem*> rooms;
    if (session.projectOpen)
        for (const desktop::OutlineNode& node : desktop::projectOutline(session.project, session.catalog))
            rooms << nodeItem(node, targets);
    if (!rooms.isEmpty()) model->invisibleRootItem()->appendRows(rooms);
    walkBranches(model->invisibleRootItem(), {}, [&](const QStandardItem* item, const QString& key) {
        if (open.count(key) || (wasEmpty && !item->parent())) tree->expand(proxy->mapFromSource(model->indexFromItem(item)));
    });
    const bool empty = model->rowCount() == 0;
    hint->setVisible(empty);
    tree->setVisible(!empty);
    tree->setUpdatesEnabled(true);
    updating = false;
    syncSelection();
}

void ProjectPanel::syncSelection()
{
    const desktop::Selection& pick = workspace->selection;
    // The targets are in the tree's depth-first row order; rows the filter hides do not count. Items
    // are found through the model: an item that joined it inside its parent does not know its model.
    QModelIndex found;
    for (const auto& [item, target] : targets) {
        if (!matches(target, pick)) continue;
        found = proxy->mapFromSource(model->indexFromItem(item));
        if (found.isValid()) break;
    }
    updating = true;
    if (found.isValid()) {
        tree->setCurrentIndex(found);
        tree->scrollTo(found, QAbstractItemView::EnsureVisible);
    } else {
        tree->clearSelection();
    }
    updating = false;
}

void ProjectPanel::onPick(const QModelIndex& current)
{
    if (updating || !current.isValid()) return;
    const desktop::Selection target = targetOf(current);
    if (target.kind != 0) workspace->select(target);
}

}  // namespace qor::ui
