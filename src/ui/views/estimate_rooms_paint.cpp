// The rooms tree drawn as a sheet: a heavy rule over each room, hairlines between faces, area rows
// indented and muted, swatches before tiles and grouts, figures right-aligned in tabular digits,
// and a flat header of muted captions.
#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QTreeView>

#include "ui/catalog/variant_pixmap.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/views/estimate_rooms.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"

namespace qor::ui {
namespace {

// Draws each cell of the rooms tree from scratch, without calling the base delegate, so the
// style's own selection and hover marks do not appear. The depth of a row picks its look: 0 is a
// room, 1 a face, 2 a laid area. Texts and swatches come from the items that fillRoomsTree builds.
// The size hints must keep pace with the fonts and insets used in painting, and the header repeats
// those insets so that captions stand over their figures.
constexpr int kAreaRowHeight = 28;

}  // namespace

RoomSheetDelegate::RoomSheetDelegate(QTreeView* tree_) : QStyledItemDelegate(tree_), tree(tree_) {}

void RoomSheetDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& pal = theme.palette();
    const Theme::Metrics& m = theme.metrics();
    const int depth = indexDepth(index);
    const QRect cell = option.rect;
    p->save();
    p->setClipRect(cell);
    p->fillRect(cell, pal.canvas);
    QRect content = cell;
    // The blank gap and the rule take the top of a room row; content starts below both, so the
    // chevron is centred in what is left, not in the full height.
    if (depth == 0) {
        p->fillRect(QRect(cell.left(), cell.top() + m.sheetGroupGap, cell.width(), m.dimGap), pal.text);
        content.setTop(cell.top() + m.sheetGroupGap + m.dimGap);
    } else {
        // The hairline depends on the next row on display: only a face below gets one. The last
        // row before another room has none, because that room brings its own rule, and neither
        // does a face followed by its area rows.
        const QModelIndex below = tree->indexBelow(index.siblingAtColumn(0));
        if (below.isValid() && indexDepth(below) == 1)
            p->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), pal.border);
    }
    content.adjust(m.spaceS, 0, -m.spaceS, 0);
    const int column = index.column();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (column == 0) {
        if (depth == 0) {
            const QString chevron = tree->isExpanded(index) ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right");
            p->drawPixmap(content.left() - m.spaceXs, content.center().y() - m.iconSmall / 2 + 1,
                          renderIcon(chevron, m.iconSmall, pal.muted, p->device()->devicePixelRatioF()));
        }
        // The tree's indentation is 0, so levels are made here: rooms and faces start at the same
        // x, past the chevron's place, and areas one icon further.
        content.setLeft(content.left() + m.spaceXs + m.iconSmall + (depth == 2 ? m.iconSmall : 0));
        p->setFont(theme.font(13, depth == 0 ? 500 : 400));
        p->setPen(depth == 2 ? pal.muted : pal.text);
        drawElided(p, content, Qt::AlignLeft, text);
    } else if (column == 1 || column == 6) {
        const QPixmap swatch = variantPixmap(index.data(EstimateView::ThumbRole));
        if (!swatch.isNull()) {
            // Logical size, not device pixels: a 28 px pixmap at ratio 2 moves the text by 14 plus
            // the gap.
            const QSizeF size = swatch.deviceIndependentSize();
            p->drawPixmap(content.left(), static_cast<int>(std::lround(content.center().y() + 1 - size.height() / 2)), swatch);
            content.setLeft(content.left() + static_cast<int>(size.width()) + m.spaceS);
        }
        const bool plain = column == 1 && depth > 0;
        p->setFont(plain ? theme.font(13, 400) : captionFont());
        p->setPen(column == 1 && depth == 1 ? pal.text : pal.muted);
        drawElided(p, content, Qt::AlignLeft, text);
    } else {
        p->setFont(theme.numberFont(13, column == 7 && depth < 2 ? 500 : 400));
        p->setPen(depth == 2 || text == QStringLiteral("—") ? pal.muted : pal.text);
        drawElided(p, content, Qt::AlignRight, text);
    }
    p->restore();
}

QSize RoomSheetDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const Theme& theme = Theme::instance();
    const Theme::Metrics& m = theme.metrics();
    const int depth = indexDepth(index);
    const int height = depth == 0 ? m.estimateRowHeight : depth == 1 ? kItemRowHeight : kAreaRowHeight;
    const QString text = index.data(Qt::DisplayRole).toString();
    int width = 0;
    // The grout column follows its text up to six row heights. Columns 0 and 1 stretch, so their
    // width is only nominal; figures are measured in the heavier weight that paint uses for the
    // sums.
    if (index.column() == 6)
        width = std::min(m.spaceS + QFontMetrics(captionFont()).horizontalAdvance(text) + 14, 6 * m.rowHeight);
    else if (index.column() < 2)
        width = 4 * m.rowHeight;
    else
        width = QFontMetrics(theme.numberFont(13, 500)).horizontalAdvance(text);
    return {width + 2 * m.spaceM, height};
}

SheetHeader::SheetHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize SheetHeader::sizeHint() const { return {QHeaderView::sizeHint().width(), Theme::instance().metrics().rowHeight}; }

void SheetHeader::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    const Theme& theme = Theme::instance();
    const Theme::Metrics& m = theme.metrics();
    p->save();
    p->fillRect(rect, theme.palette().canvas);
    p->setFont(captionFont());
    p->setPen(theme.palette().muted);
    QRect box = rect.adjusted(m.spaceS, 0, -m.spaceS, 0);
    // Leaves the same room for the chevron as the cells of column 0 do.
    if (logicalIndex == 0) box.setLeft(box.left() + m.spaceXs + m.iconSmall);
    const bool left = logicalIndex == 0 || logicalIndex == 1 || logicalIndex == 6;
    drawElided(p, box, left ? Qt::AlignLeft : Qt::AlignRight,
               model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString());
    p->restore();
}

}  // namespace qor::ui
