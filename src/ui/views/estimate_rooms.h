#pragma once
// The estimate by rooms: rooms, their faces and laid areas with tile, area, pieces, cuts, holes,
// grout and cost, drawn as a sheet like the positions table, and the helpers that fill and filter it.

#include <map>
#include <string>

#include <QHeaderView>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>

class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct FaceTally;
struct RoomTally;
struct Sku;
}  // namespace qor::model

namespace qor::ui {

/// The swatches of one fill of the tree, by article id and kind ("/f" tile, "/c" colour).
struct SwatchCache {
    desktop::Session& session;
    double ratio = 1.0;
    std::map<std::string, QPixmap> pixmaps;
};

/// "—" for 0, else the number in plain digits.
QString countText(int count);
/// "пол, 4 стены, короба, откосы" of the faces the room has.
QString roomFacesSummary(const model::RoomTally& room);
/// A 10 px square of a "#RRGGBB" colour (palette entry 73 for anything else) with a thin border.
QPixmap colourSwatch(const std::string& colour, int size, double ratio);
/// The tile (14 px) or colour swatch of an article, made once per fill.
QPixmap cachedSwatch(SwatchCache& cache, const model::Sku& sku, bool tile);
/// Column 1: the tile's name and swatch, or its id when the catalogue has no such article.
void setTileCell(QTreeWidgetItem* item, const std::string& skuId, const desktop::Session& session, SwatchCache& cache);
/// A face row under the room row, with its area rows when it has several laid areas.
void addSurfaceItem(QTreeWidgetItem* room, const model::FaceTally& face, const desktop::Session& session,
                    SwatchCache& cache);
/// Hides the rooms but the chosen one and the faces that do not match the lower-cased query.
void filterRoomsTree(QTreeWidget* tree, const QString& roomId, const QString& query);

/// The rows of the rooms tree: a heavy rule over each room, hairlines between faces.
class RoomSheetDelegate : public QStyledItemDelegate {
public:
    explicit RoomSheetDelegate(QTreeView* tree);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QTreeView* tree;
};

/// The flat header of muted captions over the rooms tree.
class SheetHeader : public QHeaderView {
public:
    explicit SheetHeader(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace qor::ui
