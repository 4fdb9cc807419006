#pragma once
// The rows of the catalogue panel's list: the row kinds, the data roles every part of the panel
// reads, the two row factories and the model, which hands a dragged row's id to the views.

#include <memory>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QVariant>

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

/// The roles of a block of rows that are computed when the view reads them: a long list of
/// designs keeps one source instead of a table per row.
class CatalogRowSource {
public:
    virtual ~CatalogRowSource();
    /// The role of the block's row `at`; an invalid value for a role the source does not give.
    virtual QVariant data(int at, int role) const = 0;
};

class CatalogModel;

/// One row of the catalogue list: the roles set on it over those of its source, and its flags.
class CatalogRow {
public:
    /// A row without roles; the factories below give the text and kind.
    CatalogRow() = default;
    /// Row `at` of a source that outlives it (the model keeps the sources of its rows).
    CatalogRow(const CatalogRowSource* source, int at);

    /// A set role, else the source's; Qt::EditRole reads the text.
    QVariant data(int role) const;
    /// Sets the role (an invalid value removes it); in a model, the view hears of a change.
    void setData(const QVariant& value, int role);
    QString text() const { return data(Qt::DisplayRole).toString(); }
    QString toolTip() const { return data(Qt::ToolTipRole).toString(); }
    void setToolTip(const QString& tip) { setData(tip, Qt::ToolTipRole); }
    Qt::ItemFlags flags() const { return flags_; }
    void setFlags(Qt::ItemFlags flags) { flags_ = flags; }
    /// The row's index in its model; invalid before it is appended.
    QModelIndex index() const;

private:
    friend class CatalogModel;
    /// Stores the role; false when it held that value already.
    bool store(const QVariant& value, int role);

    std::vector<std::pair<int, QVariant>> roles_;
    Qt::ItemFlags flags_ = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const CatalogRowSource* source_ = nullptr;
    int at_ = 0;
    CatalogModel* model_ = nullptr;
    int row_ = -1;
};

/// A new row of this kind showing the text, not editable.
CatalogRow makeCatalogItem(const QString& text, const char* kind);
/// A section header with its grey note; enabled only.
CatalogRow makeHeaderItem(const QString& title, const QString& note);

/// The one-column model of the catalogue list; a drag carries the row's bare UTF-8 id.
class CatalogModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CatalogModel(QObject* parent);
    ~CatalogModel() override;

    /// Removes every row in one reset.
    void clear();
    void appendRow(CatalogRow row);
    /// Appends the rows in one insertion; `source` is the one their computed roles come from.
    void appendRows(std::vector<CatalogRow> rows, std::shared_ptr<const CatalogRowSource> source = {});
    /// The row, valid until rows are added or removed; null out of range.
    CatalogRow* item(int row);
    const CatalogRow* item(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    friend class CatalogRow;
    void changed(int row, int role);

    std::vector<CatalogRow> rows_;
    std::vector<std::shared_ptr<const CatalogRowSource>> sources_;
};

}  // namespace qor::ui
