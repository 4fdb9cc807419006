#pragma once
// The painter of the catalogue list: section headers, factory rows and heads, recent tiles and the
// cards of designs, objects and nodes, in a grid of cards or a list of rows (the view's "listMode"
// property); the size of each row, and the size chip under a point of a design card.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace qor::ui {

/// The item delegate of the catalogue list; it keeps no state of its own.
class CatalogDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CatalogDelegate(QAbstractItemView* view);
    ~CatalogDelegate() override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// The size chip of a design card under the viewport point; -1 for none or in list mode.
    int chipAt(const QModelIndex& index, const QPoint& pos) const;

private:
    bool listMode() const;
    /// The usable width: the viewport's less the scroll bar, at least 120.
    int usableWidth() const;
    void paintThumb(QPainter* p, const QRectF& rect, const QModelIndex& index, bool selected, bool hover) const;
    void paintCard(QPainter* p, const QRectF& rect, const QModelIndex& index, bool selected, bool hover) const;
    void paintHeader(QPainter* p, const QRectF& rect, const QModelIndex& index) const;
    void paintVendor(QPainter* p, const QRectF& rect, const QModelIndex& index, bool hover) const;
    void paintVendorHead(QPainter* p, const QRectF& rect, const QModelIndex& index) const;

    QAbstractItemView* view_;
};

/// The rectangles of a design's size chips laid out from the area's top-left within its width.
std::vector<QRectF> layoutChips(const QStringList& sizes, const QRectF& area);

}  // namespace qor::ui
