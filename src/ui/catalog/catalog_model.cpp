// The catalogue rows, their factories, and the list model with the drag payload.

#include "ui/catalog/catalog_model.h"
#include "ui/drag_formats.h"

#include <QMimeData>

namespace qor::ui {

namespace {

// Qt::EditRole and Qt::DisplayRole are one text, as in Qt's own item models.
int storedRole(int role) { return role == Qt::EditRole ? Qt::DisplayRole : role; }

}  // namespace

CatalogRowSource::~CatalogRowSource() = default;

CatalogRow::CatalogRow(const CatalogRowSource* source, int at) : source_(source), at_(at) {}

// A value set on the row hides the source's value for that role; other roles are asked of the
// source at each call, and a row without a source gives an invalid variant.
QVariant CatalogRow::data(int role) const
{
    role = storedRole(role);
    for (const auto& [key, value] : roles_)
        if (key == role) return value;
    return source_ ? source_->data(at_, role) : QVariant();
}

void CatalogRow::setData(const QVariant& value, int role)
{
    // A row not yet in a model has no model_, so filling it emits nothing.
    if (store(value, role) && model_) model_->changed(row_, storedRole(role));
}

// Returns whether the row's own values changed, which decides if the model signals. An invalid
// value removes the stored one, so data falls back to the source.
bool CatalogRow::store(const QVariant& value, int role)
{
    role = storedRole(role);
    for (auto it = roles_.begin(); it != roles_.end(); ++it) {
        if (it->first != role) continue;
        if (!value.isValid()) {
            roles_.erase(it);
            return true;
        }
        // The types are compared too, since QVariant calls an int 1 and a double 1.0 equal and the
        // new type would be lost.
        if (it->second.metaType() == value.metaType() && it->second == value) return false;
        it->second = value;
        return true;
    }
    if (!value.isValid()) return false;
    roles_.emplace_back(role, value);
    return true;
}

QModelIndex CatalogRow::index() const { return model_ ? model_->index(row_, 0) : QModelIndex(); }

CatalogRow makeCatalogItem(const QString& text, const char* kind)
{
    CatalogRow row;
    row.setData(text, Qt::DisplayRole);
    row.setData(QLatin1String(kind), KindRole);
    row.setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    return row;
}

CatalogRow makeHeaderItem(const QString& title, const QString& note)
{
    CatalogRow row = makeCatalogItem(title, "header");
    row.setData(note, HeaderNoteRole);
    row.setFlags(Qt::ItemIsEnabled);
    return row;
}

CatalogModel::CatalogModel(QObject* parent) : QAbstractListModel(parent) {}

CatalogModel::~CatalogModel() = default;

void CatalogModel::clear()
{
    beginResetModel();
    rows_.clear();
    sources_.clear();
    endResetModel();
}

void CatalogModel::appendRow(CatalogRow row)
{
    std::vector<CatalogRow> one;
    one.push_back(std::move(row));
    appendRows(std::move(one));
}

void CatalogModel::appendRows(std::vector<CatalogRow> rows, std::shared_ptr<const CatalogRowSource> source)
{
    // Rows hold plain pointers to their source, so the model keeps it alive until clear, even when
    // no rows come with it.
    if (source) sources_.push_back(std::move(source));
    if (rows.empty()) return;
    const int first = static_cast<int>(rows_.size());
    // The range is inclusive: 3 rows added to 10 are announced as 10 to 12. No rows would give an
    // end before the start, hence the return above.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    rows_.reserve(rows_.size() + rows.size());
    for (CatalogRow& row : rows) {
        // From here on the row's setData signals through this model; row_ stays right because rows
        // join at the end and leave all together in clear.
        row.model_ = this;
        row.row_ = static_cast<int>(rows_.size());
        rows_.push_back(std::move(row));
    }
    endInsertRows();
}

// The pointer lasts until rows are next added or cleared, as rows_ may move its elements. Null
// when out of range.
CatalogRow* CatalogModel::item(int row)
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

const CatalogRow* CatalogModel::item(int row) const { return const_cast<CatalogModel*>(this)->item(row); }

int CatalogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CatalogModel::data(const QModelIndex& index, int role) const
{
    const CatalogRow* row = index.isValid() ? item(index.row()) : nullptr;
    return row ? row->data(role) : QVariant();
}

// True means the row exists; the row itself reports the change, and stays silent for an equal
// value.
bool CatalogModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    CatalogRow* row = index.isValid() ? item(index.row()) : nullptr;
    if (!row) return false;
    row->setData(value, role);
    return true;
}

Qt::ItemFlags CatalogModel::flags(const QModelIndex& index) const
{
    const CatalogRow* row = index.isValid() ? item(index.row()) : nullptr;
    return row ? row->flags() : Qt::ItemIsDropEnabled;
}

Qt::DropActions CatalogModel::supportedDragActions() const { return Qt::CopyAction | Qt::MoveAction; }

void CatalogModel::changed(int row, int role)
{
    const QModelIndex at = index(row, 0);
    if (role == Qt::DisplayRole)
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    else
        Q_EMIT dataChanged(at, at, {role});
}

QStringList CatalogModel::mimeTypes() const
{
    return {kSkuMime, kAssetMime};
}

// Packs the id of the first index alone as UTF-8. Other kinds, and rows awaiting consent, give
// null, on which Qt's views start no drag.
QMimeData* CatalogModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty()) return nullptr;
    const QModelIndex& index = indexes.first();
    const QString kind = index.data(KindRole).toString();
    if (kind != QLatin1String("color") && kind != QLatin1String("recent") && kind != QLatin1String("asset")) return nullptr;
    if (index.data(AwaitingConsentRole).toBool()) return nullptr;
    auto* data = new QMimeData;
    const QString format = kind == QLatin1String("asset") ? kAssetMime : kSkuMime;
    data->setData(format, index.data(IdRole).toString().toUtf8());
    return data;
}

}  // namespace qor::ui
