/*
 * Keeps the list's rows in one vector and serves them to the view. A whole new set goes in through
 * a model reset, while in-place edits keep the indexes valid and announce only the changed rows.
 * Row access is bounds-checked and gives null outside the vector.
 */
#include "ui/panels/downloads_window.h"

namespace qor::ui {

DownloadsModel::DownloadsModel(QObject* parent) : QAbstractListModel(parent) {}

int DownloadsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant DownloadsModel::data(const QModelIndex& index, int role) const
{
    const DownloadRow* r = row(index.row());
    if (!r) return {};
    if (role == Qt::DisplayRole) return r->title;
    if (role == Qt::ToolTipRole && !r->header) return r->title + QLatin1Char('\n') + r->detail;
    return {};
}

void DownloadsModel::setRows(std::vector<DownloadRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const DownloadRow* DownloadsModel::row(int i) const
{
    return i >= 0 && i < int(rows_.size()) ? &rows_[std::size_t(i)] : nullptr;
}

void DownloadsModel::updateRows(const std::function<bool(DownloadRow&)>& changed)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Headers are skipped before the predicate runs. The empty role list in dataChanged means
        // any role may have changed.
        if (rows_[i].header || !changed(rows_[i])) continue;
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at, {});
    }
}

}  // namespace qor::ui
