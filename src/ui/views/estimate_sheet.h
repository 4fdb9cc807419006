#pragma once
// The estimate drawn as a printed sheet: the table's item delegate (group rules and legends,
// hairlines, names with swatches, the layout bar as a dimension chain, quantities and money in
// tabular figures), the framed totals stamp of the footer, the scroll bar that stands outside the
// sheet's right edge, and the painting helpers the rooms tree shares.

#include <array>
#include <cstdint>
#include <vector>

#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

class QAbstractScrollArea;
class QTableView;

namespace qor::ui {

/// Row heights of the positions table without a theme metric of their own.
inline constexpr int kTileRowHeight = 72;
inline constexpr int kItemRowHeight = 40;
/// Swatch column widths of a wide and of a narrow window.
inline constexpr int kSwatchColumn = 96;
inline constexpr int kNarrowSwatchColumn = 56;

/// The legend of the tile layout bar: whole tiles, tiles for cuts, reserve, pack rounding.
QStringList tileBarLegend();
/// Draws the text elided at the right to the rectangle's width, vertically centred.
void drawElided(QPainter* painter, const QRect& rect, int alignment, const QString& text);
/// One box of the layout bar: 0 whole tiles, 1 tiles for cuts, 2 reserve, 3 pack rounding.
void drawBarBox(QPainter* painter, int kind, const QRectF& rect);
/// The widths of the four bar segments over `width`, each positive count at least the minimum.
std::array<double, 4> barWidths(const std::int64_t counts[4], double width);
/// The caption font: 12 px, weight 400.
QFont captionFont();
/// The number of parents of the index.
int indexDepth(const QModelIndex& index);
/// The width a value column (2 quantity, 3 price, 4 sum) takes whatever its values: room for a
/// quantity or an amount of the usual magnitudes with its unit, mark and caption line; 0 for the
/// other columns.
int estimateColumnFloor(int column);

/// The item delegate of the positions table.
class EstimateSheetDelegate : public QStyledItemDelegate {
public:
    explicit EstimateSheetDelegate(QTableView* table);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QTableView* table;
    int thumbWidth;  ///< swatch column width; written by the view's narrow-window pass

private:
    void paintGroup(QPainter* p, const QRect& rect, const QModelIndex& index) const;
    void paintName(QPainter* p, const QRect& rect, const QModelIndex& index) const;
    void paintBar(QPainter* p, const QRect& rect, const QModelIndex& index) const;
    void paintQuantity(QPainter* p, const QRect& rect, const QModelIndex& index) const;
    void paintMoney(QPainter* p, const QRect& rect, const QModelIndex& index, int weight) const;
};

/// The framed totals block of the footer: subtotal cells and the payable block, or one compact line.
class EstimateStamp : public QWidget {
public:
    /// One subtotal cell: its title and its amount text.
    struct Cell {
        QString title;
        QString amount;
    };
    explicit EstimateStamp(QWidget* parent);
    void setContent(std::vector<Cell> cells, const QString& label, const QString& amount, const QString& note);
    void setCompact(bool on);
    bool isCompact() const { return compact; }
    /// The preferred width of the full form.
    int fullWidth() const;
    /// The width of the payable block; the whole width in compact form.
    int payWidth() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    std::vector<Cell> cells;
    QString label;
    QString amount;
    QString note;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCells(QPainter& p, int mainHeight) const;

    bool compact = false;
};

/// A vertical scroll bar 4 px right of a sheet-like view, standing in for the view's own bar.
class SheetScroll : public QScrollBar {
public:
    SheetScroll(QAbstractScrollArea* area, QWidget* parent);
    /// Copies the own bar's range and value and places this bar beside the area.
    void sync();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QAbstractScrollArea* area;
};

}  // namespace qor::ui
