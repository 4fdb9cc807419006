#pragma once
// The rows of the catalogue panel's list: the row kinds, the data roles every part of the panel
// reads, the two item factories and the model, which hands a dragged row's id to the views.

#include <functional>

#include <QHash>
#include <QStandardItem>
#include <QStandardItemModel>

namespace qor::ui {

/// The data roles of a catalogue row.
enum CatalogRole : int {
    IdRole = Qt::UserRole + 1,       ///< QString: the asset or SKU id the row acts on
    KindRole = Qt::UserRole + 2,     ///< QString: "header", "vhead", "vendor", "node", "color", "recent", "asset"
    SubtitleRole = Qt::UserRole + 3, ///< QString: price, count, state or catalogue line
    OwnTileRole = Qt::UserRole + 5,  ///< bool: a variant is one of the user's own tiles
    FactsRole = Qt::UserRole + 6,    ///< QString: facts line of a factory head
    LogoMonoRole = Qt::UserRole + 7, ///< QPixmap: the logo in one theme colour
    CoverAssetRole = Qt::UserRole + 8,    ///< QString: the asset whose thumbnail is the cover
    NodeIndexRole = Qt::UserRole + 9,     ///< int: index into the panel's node keys; -1 for a network row
    VariantIdsRole = Qt::UserRole + 10,   ///< QStringList: SKU ids of the design's sizes
    VariantSizesRole = Qt::UserRole + 11, ///< QStringList: their size texts
    VariantPricesRole = Qt::UserRole + 12, ///< QStringList: their price texts
    VariantIndexRole = Qt::UserRole + 13, ///< int: the chosen size
    BadgeRole = Qt::UserRole + 14,        ///< QString: the lay-target badge
    HeaderNoteRole = Qt::UserRole + 15,   ///< QString: the grey note of a header
    LogoRole = Qt::UserRole + 16,         ///< QPixmap: the logo as shown
    ThumbPendingRole = Qt::UserRole + 17, ///< bool: the picture is a quick one
    NetPackagesRole = Qt::UserRole + 18,  ///< QStringList: network packages a click fetches
    DimmedRole = Qt::UserRole + 19,       ///< bool: the picture lies under a veil
    AwaitingConsentRole = Qt::UserRole + 20, ///< bool: the factory has not agreed yet
    VariantFinishesRole = Qt::UserRole + 21, ///< QStringList: finish titles of the sizes
};

/// A new row of this kind showing the text, not editable.
QStandardItem* makeCatalogItem(const QString& text, const char* kind);
/// A section header with its grey note; enabled only.
QStandardItem* makeHeaderItem(const QString& title, const QString& note);

/// A row whose costly roles are computed together on the first read of one of them: a long list
/// computes only the rows the view reaches. A role set on the row itself wins over the computed one.
class LazyCatalogItem : public QStandardItem {
public:
    using Fill = std::function<void(QHash<int, QVariant>&)>;
    /// Not editable, like `makeCatalogItem`'s rows; `fill` puts the `lazyRoles` into the table.
    LazyCatalogItem(const QString& text, const char* kind, QList<int> lazyRoles, Fill fill);
    QVariant data(int role) const override;
    void multiData(QModelRoleDataSpan roleDataSpan) const override;

private:
    QList<int> lazyRoles_;
    mutable Fill fill_;
    mutable QHash<int, QVariant> computed_;
};

/// The one-column model of the catalogue list; a drag carries the row's bare UTF-8 id.
class CatalogModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit CatalogModel(QObject* parent);
    ~CatalogModel() override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};

}  // namespace qor::ui
