// The catalogue rows' factories and the drag payload of the list model.

#include "ui/catalog/catalog_model.h"

#include <QMimeData>
#include <QStandardItem>

namespace qor::ui {

QStandardItem* makeCatalogItem(const QString& text, const char* kind)
{
    auto* item = new QStandardItem(text);
    item->setData(QLatin1String(kind), KindRole);
    item->setEditable(false);
    return item;
}

QStandardItem* makeHeaderItem(const QString& title, const QString& note)
{
    QStandardItem* item = makeCatalogItem(title, "header");
    item->setData(note, HeaderNoteRole);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

LazyCatalogItem::LazyCatalogItem(const QString& text, const char* kind, QList<int> lazyRoles, Fill fill)
    : QStandardItem(text), lazyRoles_(std::move(lazyRoles)), fill_(std::move(fill))
{
    QStandardItem::setData(QLatin1String(kind), KindRole);
    // The default flags less editing, set outright: `setEditable` would read the flags first.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
}

QVariant LazyCatalogItem::data(int role) const
{
    QVariant own = QStandardItem::data(role);
    if (own.isValid() || !lazyRoles_.contains(role)) return own;
    if (fill_) {
        // Taken out first: the fill must not run twice, even when it reads the row.
        const Fill fill = std::move(fill_);
        fill_ = nullptr;
        fill(computed_);
    }
    return computed_.value(role);
}

void LazyCatalogItem::multiData(QModelRoleDataSpan roleDataSpan) const
{
    for (QModelRoleData& roleData : roleDataSpan) roleData.setData(data(roleData.role()));
}

CatalogModel::CatalogModel(QObject* parent) : QStandardItemModel(parent) {}

CatalogModel::~CatalogModel() = default;

QStringList CatalogModel::mimeTypes() const
{
    return {QStringLiteral("application/x-qor-sku"), QStringLiteral("application/x-qor-asset")};
}

QMimeData* CatalogModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty()) return nullptr;
    const QModelIndex& index = indexes.first();
    const QString kind = index.data(KindRole).toString();
    if (kind != QLatin1String("color") && kind != QLatin1String("recent") && kind != QLatin1String("asset")) return nullptr;
    if (index.data(AwaitingConsentRole).toBool()) return nullptr;
    auto* data = new QMimeData;
    const QString format = kind == QLatin1String("asset") ? QStringLiteral("application/x-qor-asset")
                                                          : QStringLiteral("application/x-qor-sku");
    data->setData(format, index.data(IdRole).toString().toUtf8());
    return data;
}

}  // namespace qor::ui
