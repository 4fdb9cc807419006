#pragma once
// The painter of the catalogue list: section headers, factory rows and heads, recent tiles and the
// cards of designs, objects and nodes, in a grid of cards or a list of rows (the view's "listMode"
// property); the size of each row, and the size chip under a point of a design card.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace qor::ui {

/// The item delegate of the catalogue list; it keeps the view's list mode and usable width, which
/// every row's size asks for, until the view's size, style or properties change.
class CatalogDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CatalogDelegate(QAbstractItemView* view);
    ~CatalogDelegate() override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// The size chip of a design card under the viewport point; -1 for none or in list mode.
    int chipAt(const QModelIndex& index, const QPoint& pos) const;
    /// Forgets the kept mode and width when the view changes what they are read from.
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    mutable bool keptValid_ = false;  ///< the two values below are those of the view's state now
    mutable bool keptListMode_ = false;
    mutable int keptWidth_ = 0;
    mutable QSize keptFor_;  ///< the view's size the width was measured at
};

/// The rectangles of a design's size chips laid out from the area's top-left within its width.
std::vector<QRectF> layoutChips(const QStringList& sizes, const QRectF& area);

}  // namespace qor::ui
