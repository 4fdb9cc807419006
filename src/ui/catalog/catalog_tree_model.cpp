// The catalogue tree's model: the numbering of the nodes and the rows' roles.

#include "ui/catalog/catalog_tree_model.h"

#include "ui/catalog/catalog_tree_view.h"

namespace qor::ui {

// Numbers the empty default root at once, so entries_ has a front element for index and rowCount
// before a real tree is set.
CatalogTreeModel::CatalogTreeModel(QObject* parent) : QAbstractItemModel(parent) { setTree(root_, {}); }

CatalogTreeModel::~CatalogTreeModel() = default;

// The root must not be null, as number reads it straight away. The model shares ownership of the
// tree because entries_ holds raw pointers into it. The whole swap sits inside one reset, since
// indexes handed out before carry numbers of the old entries_.
void CatalogTreeModel::setTree(std::shared_ptr<const desktop::CatalogNode> root, Providers providers)
{
    beginResetModel();
    root_ = std::move(root);
    providers_ = std::move(providers);
    entries_.clear();
    entries_.push_back({root_.get(), -1, 0, -1, 0});
    number(0);
    // Sized after the numbering, when the node count is known; the empty slots also drop what the
    // former providers gave.
    made_.assign(entries_.size(), std::nullopt);
    endResetModel();
}

// Appends all children of a node before descending into any of them, which is what makes siblings
// consecutive. For a root with children A and B, where A has A1 and A2, the numbers are root 0, A
// 1, B 2, A1 3, A2 4. Entries are looked up by number at each use because push_back can move the
// vector.
void CatalogTreeModel::number(int self)
{
    const int first = static_cast<int>(entries_.size());
    const desktop::CatalogNode& node = *entries_[static_cast<std::size_t>(self)].node;
    const int depth = entries_[static_cast<std::size_t>(self)].depth + 1;
    entries_[static_cast<std::size_t>(self)].firstChild = first;
    for (std::size_t row = 0; row < node.children.size(); ++row)
        entries_.push_back({&node.children[row], self, static_cast<int>(row), depth, 0});
    for (std::size_t row = 0; row < node.children.size(); ++row) number(first + static_cast<int>(row));
}

const CatalogTreeModel::Entry* CatalogTreeModel::entryOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.internalId() >= entries_.size()) return nullptr;
    return &entries_[index.internalId()];
}

const desktop::CatalogFilter& CatalogTreeModel::keyAt(const QModelIndex& index) const
{
    const Entry* entry = entryOf(index);
    return entry ? entry->node->filter : root_->filter;
}

QModelIndex CatalogTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Entry* above = parent.isValid() ? entryOf(parent) : &entries_.front();
    if (!above || column != 0 || row < 0 || row >= static_cast<int>(above->node->children.size())) return {};
    // The internal id is the node's number, which entryOf reads back: row 1 under a node whose
    // firstChild is 3 gets 4.
    return createIndex(row, 0, static_cast<quintptr>(above->firstChild + row));
}

QModelIndex CatalogTreeModel::parent(const QModelIndex& index) const
{
    const Entry* entry = entryOf(index);
    // Number 0 is the root, which views know only as the invalid index, so top-level rows have no
    // parent index.
    if (!entry || entry->parent <= 0) return {};
    return createIndex(entries_[static_cast<std::size_t>(entry->parent)].row, 0, static_cast<quintptr>(entry->parent));
}

int CatalogTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0) return 0;
    const Entry* entry = parent.isValid() ? entryOf(parent) : &entries_.front();
    return entry ? static_cast<int>(entry->node->children.size()) : 0;
}

int CatalogTreeModel::columnCount(const QModelIndex&) const { return 1; }

// Asks the providers once per node and keeps the answers until the next setTree. Reading the note,
// picture or logo makes all three for that node. The reference stays good until then, as made_ is
// resized only there.
const CatalogTreeModel::Made& CatalogTreeModel::made(int at) const
{
    std::optional<Made>& slot = made_[static_cast<std::size_t>(at)];
    if (slot) return *slot;
    const desktop::CatalogNode& node = *entries_[static_cast<std::size_t>(at)].node;
    Made m;
    if (providers_.note) {
        const QString note = providers_.note(node);
        // A leading "~" marks the note as muted and is cut off: "~12" is kept as "12" with muted
        // set.
        m.muted = note.startsWith(u'~');
        m.note = m.muted ? note.mid(1) : note;
    }
    if (providers_.thumbPath && node.kind != desktop::kFactoryNode) m.thumb = providers_.thumbPath(node);
    if (providers_.logo && node.kind == desktop::kFactoryNode) m.logo = providers_.logo(node);
    slot = std::move(m);
    return *slot;
}

QVariant CatalogTreeModel::data(const QModelIndex& index, int role) const
{
    const Entry* entry = entryOf(index);
    if (!entry) return {};
    const int at = static_cast<int>(index.internalId());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(entry->node->title);
    case TreeNodeRole: return at;
    case TreeKindRole: return entry->node->kind;
    case TreeDepthRole: return entry->depth;
    // Without a note provider this role and the next stay unset, instead of giving an empty text
    // or false.
    case TreeNoteRole: return providers_.note ? QVariant(made(at).note) : QVariant();
    case TreeNoteMutedRole: return providers_.note ? QVariant(made(at).muted) : QVariant();
    case TreeThumbRole: return made(at).thumb;
    case TreeLogoRole: return made(at).logo;
    case Qt::ToolTipRole: return QString::fromStdString(entry->node->title) + QStringLiteral(" · ") + made(at).note;
    default: return {};
    }
}

Qt::ItemFlags CatalogTreeModel::flags(const QModelIndex& index) const
{
    if (!entryOf(index)) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

}  // namespace qor::ui
