// The positions table painted as a printed estimate: group titles under a heavy rule, hairlines
// between positions, names beside swatches, the layout bar as a small dimension chain, and
// quantities and money in tabular figures. No base-class decoration is drawn.
#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QTableView>

#include "ui/catalog/variant_pixmap.h"
#include "ui/kit/icons.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"

namespace qor::ui {
namespace {

using R = EstimateView::Role;

// Both helpers ask the theme on every call, so a repaint after a theme change picks up the new
// colours and metrics without any reset here.
const Theme::Palette& pal() { return Theme::instance().palette(); }
const Theme::Metrics& met() { return Theme::instance().metrics(); }

int lineHeight(const QFont& font) { return QFontMetrics(font).height(); }

// The device pixel ratio of what the painter draws on.
double ratioOf(const QPainter* p) { return p->device() ? p->device()->devicePixelRatioF() : 1.0; }

// Whether the next row of the table that is shown is a position (not a group title).
bool nextShownIsItem(const QTableView* table, const QModelIndex& index)
{
    const QAbstractItemModel* model = index.model();
    // Rows the view has hidden are stepped over, so the answer follows what is on screen: with row
    // 5 hidden and row 6 a position, row 4 gets true.
    for (int r = index.row() + 1; r < model->rowCount(); ++r) {
        if (table->isRowHidden(r)) continue;
        return !model->index(r, 0).data(R::GroupRole).toBool();
    }
    // Nothing is shown below, so the last visible row counts as having no position after it and
    // gets no hairline.
    return false;
}

}  // namespace

QFont captionFont() { return Theme::instance().font(12, 400); }

// Climbs the parent chain until it meets an invalid index. A top-level index gives 0 and its child
// 1; an invalid index has no valid parent and gives 0 as well.
int indexDepth(const QModelIndex& index)
{
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) ++depth;
    return depth;
}

// Measures with the painter's current font, so callers set font and pen first. They pass the
// horizontal alignment alone, because the vertical centring is added here.
void drawElided(QPainter* painter, const QRect& rect, int alignment, const QString& text)
{
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, alignment | Qt::AlignVCenter, shown);
}

// The table is also the QObject parent and deletes the delegate with itself, which is why a plain
// pointer back to it is enough.
EstimateSheetDelegate::EstimateSheetDelegate(QTableView* table_)
    : QStyledItemDelegate(table_), table(table_), thumbWidth(kSwatchColumn)
{
}

// Fills the background, then either hands a group row to paintGroup and leaves, or draws the
// hairline and the content painter of the column. Font, pen and clip are changed freely on the
// way, so the early return has to restore the painter just as the normal end does.
void EstimateSheetDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    // paintQuantity draws number and unit without eliding and grows leftwards from the right edge;
    // the clip keeps a long value out of the neighbouring column.
    p->setClipRect(option.rect);
    const bool isGroup = index.data(R::GroupRole).toBool();
    // A selected group title keeps the plain canvas, so the selection colour marks positions only.
    if (option.state.testFlag(QStyle::State_Selected) && !isGroup) {
        p->fillRect(option.rect, pal().secondary);
    } else {
        p->fillRect(option.rect, pal().canvas);
        if (isGroup) {
            paintGroup(p, option.rect, index);
            p->restore();
            return;
        }
    }
    // The hairline takes the last pixel row inside the cell. Above a group title it is left out,
    // since the title brings its own heavy rule.
    if (nextShownIsItem(table, index))
        p->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), pal().border);
    switch (index.column()) {
    case 0: paintName(p, option.rect, index); break;
    case 1: paintBar(p, option.rect, index); break;
    case 2: paintQuantity(p, option.rect, index); break;
    case 3: paintMoney(p, option.rect, index, 400); break;
    default: paintMoney(p, option.rect, index, 500); break;
    }
    p->restore();
}

// From the top down, a group row is an empty gap, the heavy rule and then the texts, centred in
// the height that remains. The rule is painted cell by cell over the full cell width, before the
// side margins are taken off, so the pieces join into one line across the columns.
void EstimateSheetDelegate::paintGroup(QPainter* p, const QRect& rect, const QModelIndex& index) const
{
    const int offset = met().sheetGroupGap;
    const int thick = met().dimGap;
    p->fillRect(QRect(rect.left(), rect.top() + offset, rect.width(), thick), pal().text);
    const QRect content = QRect(rect.left(), rect.top() + offset + thick, rect.width(), rect.height() - offset - thick)
                              .adjusted(met().spaceS, 0, -met().spaceS, 0);
    const int icon = met().iconSmall;
    const int gap = met().spaceXs;
    if (index.column() == 0) {
        const bool folded = index.data(R::CollapsedRole).toBool();
        const QString name = folded ? QStringLiteral("chevron-right") : QStringLiteral("chevron-down");
        // The chevron starts one gap to the left of the content edge and the title one gap after
        // the icon size, which leaves two gaps between them. The icon is rendered for the device
        // ratio of the painter's target to stay sharp on dense screens.
        p->drawPixmap(content.left() - gap, content.center().y() - icon / 2 + 1, renderIcon(name, icon, pal().muted, ratioOf(p)));
        p->setFont(Theme::instance().font(13, 500));
        p->setPen(pal().text);
        drawElided(p, content.adjusted(icon + gap, 0, 0, 0), Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
        return;
    }
    if (index.column() == 1) {
        const QStringList legend = index.data(R::BarRole).toStringList();
        p->setFont(captionFont());
        const QFontMetrics fm(p->font());
        int x = content.left();
        // Legend entry i stands beside box kind i, so the list has to keep the order of the bar's
        // segments: whole, cuts, reserve, rounding. Entries past the fourth are ignored, and an
        // empty list draws nothing.
        for (int i = 0; i < std::min<int>(4, static_cast<int>(legend.size())); ++i) {
            const int width = 12 + gap + fm.horizontalAdvance(legend[i]);
            // An entry that does not fit whole ends the legend instead of being elided, so a
            // narrow column shows the first entries complete and drops the rest.
            if (x + width > content.right()) break;
            p->setRenderHint(QPainter::Antialiasing, false);
            drawBarBox(p, i, QRectF(x, content.center().y() - 4 + 1, 12, 8));
            p->setPen(pal().muted);
            p->drawText(QRect(x + 16, content.top(), width, content.height()), Qt::AlignLeft | Qt::AlignVCenter, legend[i]);
            x += width + met().spaceS;
        }
        return;
    }
    // Columns 2 and 3 carry muted captions and column 4 the group's amount in stronger tabular
    // figures, right-aligned like the values in the rows beneath.
    const bool sum = index.column() == 4;
    p->setFont(sum ? Theme::instance().numberFont(13, 500) : captionFont());
    p->setPen(sum ? pal().text : pal().muted);
    drawElided(p, content, Qt::AlignRight, index.data(Qt::DisplayRole).toString());
}

// Places the swatch with its size caption at the left, then the name with an optional second line
// to the right of the swatch column. Each of the two blocks is centred in the row on its own.
void EstimateSheetDelegate::paintName(QPainter* p, const QRect& cell, const QModelIndex& index) const
{
    const bool excluded = index.data(R::ExcludedRole).toBool();
    const QRect rect = cell.adjusted(met().spaceS, 0, -met().spaceS, 0);
    const QPixmap thumb = variantPixmap(index.data(R::ThumbRole));
    if (!thumb.isNull()) {
        const QSizeF size = thumb.deviceIndependentSize();
        const QString caption = index.data(R::SizeTextRole).toString();
        const QFont small = Theme::instance().font(11, 400);
        const int captionHeight = caption.isEmpty() ? 0 : lineHeight(small) + 2;
        // Centres swatch and caption as one block. In a 72 px row starting at 0, center().y() is
        // 35, so a 40 px swatch with a captionHeight of 16 lands at 35 + 1 - 28 = 8, with 8 px
        // free above and below.
        const int y = static_cast<int>(std::lround(rect.center().y() + 1 - (size.height() + captionHeight) / 2.0));
        p->drawPixmap(rect.left(), y, thumb);
        if (!caption.isEmpty()) {
            p->setFont(small);
            p->setPen(pal().muted);
            p->drawText(QRect(rect.left(), y + static_cast<int>(size.height()) + 2, thumbWidth, captionHeight),
                        Qt::AlignLeft | Qt::AlignTop, caption);
        }
    }
    // The offset is the full swatch column, not the size of this swatch, so names line up down the
    // table even where a position has no swatch.
    const int left = rect.left() + thumbWidth + met().spaceL;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. The lower bound of 0
    // covers a column narrower than the swatch and its gap.
    const QRect text(left, rect.top(), std::max(0, rect.right() - left + 1), rect.height());
    const QString detail = index.data(R::DetailRole).toString();
    QString extra;
    const QModelIndex bar = index.siblingAtColumn(1);
    // With the layout bar column hidden, a warning in it would disappear from the screen, so its
    // text moves to the second line of the name.
    if (table->isColumnHidden(1) && bar.data(R::AttentionRole).toBool()) extra = bar.data(R::DetailRole).toString();
    QFont nameFont = Theme::instance().font(13, 400);
    nameFont.setStrikeOut(excluded);
    const QFont caption = captionFont();
    const int second = detail.isEmpty() && extra.isEmpty() ? 0 : lineHeight(caption) + 2;
    const int nameLine = lineHeight(nameFont);
    const int nameTop = rect.center().y() - (second + nameLine) / 2 + 1;
    p->setFont(nameFont);
    p->setPen(excluded ? pal().muted : pal().text);
    drawElided(p, QRect(text.left(), nameTop, text.width(), nameLine), Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
    if (second == 0) return;
    p->setFont(caption);
    const QRect line(text.left(), nameTop + nameLine + 2, text.width(), lineHeight(caption));
    int x = line.left();
    if (!detail.isEmpty()) {
        p->setPen(pal().muted);
        drawElided(p, line, Qt::AlignLeft, detail);
        // A detail longer than the line counts with the line's width. That puts x beyond the right
        // edge, so the warning text after it gets a width of 0: the detail wins the space.
        x += std::min(line.width(), p->fontMetrics().horizontalAdvance(detail)) + met().spaceS;
    }
    if (extra.isEmpty()) return;
    p->setPen(pal().warning);
    drawElided(p, QRect(x, line.top(), std::max(0, line.right() - x + 1), line.height()), Qt::AlignLeft, extra);
}

// Lays the line out from right to left: first the unit in the caption font, then the number ending
// one small gap before it, with the detail on a line below. The number's position depends on the
// unit's width, so this order matters.
void EstimateSheetDelegate::paintQuantity(QPainter* p, const QRect& cell, const QModelIndex& index) const
{
    const QRect rect = cell.adjusted(met().spaceS, 0, -met().spaceS, 0);
    const QString number = index.data(Qt::DisplayRole).toString();
    const QString unit = index.data(R::UnitRole).toString();
    const QString detail = index.data(R::DetailRole).toString();
    // A value with a unit is set large; one without a unit is set at the ordinary 13 px.
    // estimateColumnFloor and sizeHint repeat this choice, so a change of size has to be made in
    // all three.
    const QFont numberFont = Theme::instance().numberFont(unit.isEmpty() ? 13 : 20, 500);
    const QFont caption = captionFont();
    const QFontMetrics nm(numberFont);
    const int detailLine = detail.isEmpty() ? 0 : lineHeight(caption);
    const int top = rect.center().y() - (detailLine + nm.height()) / 2 + 1;
    // Drawing text at a point takes y as the baseline, so sharing it makes the large number and
    // the small unit stand on the same line despite their different heights.
    const int baseline = top + nm.ascent();
    int x = rect.right() + 1;
    if (!unit.isEmpty()) {
        p->setFont(caption);
        p->setPen(pal().muted);
        const int advance = p->fontMetrics().horizontalAdvance(unit);
        p->drawText(x - advance, baseline, unit);
        x -= advance + met().spaceXs;
    }
    p->setFont(numberFont);
    p->setPen(index.data(R::ExcludedRole).toBool() ? pal().muted : pal().text);
    p->drawText(x - nm.horizontalAdvance(number), baseline, number);
    if (detail.isEmpty()) return;
    p->setFont(caption);
    p->setPen(pal().muted);
    drawElided(p, QRect(rect.left(), top + nm.height(), rect.width(), detailLine), Qt::AlignRight, detail);
}

void EstimateSheetDelegate::paintMoney(QPainter* p, const QRect& cell, const QModelIndex& index, int weight) const
{
    const QRect rect = cell.adjusted(met().spaceS, 0, -met().spaceS, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString detail = index.data(R::DetailRole).toString();
    const QFont font = Theme::instance().numberFont(13, weight);
    const QFont caption = captionFont();
    // Placeholders are recognised by their displayed text, so whatever fills the cell has to use
    // the very same translated strings; a differently spelled one would be drawn as a normal
    // amount.
    const bool dim = index.data(R::ExcludedRole).toBool() || text == QStringLiteral("—") || text == trq("нет цены") ||
                     text == trq("не входит");
    const int mainLine = lineHeight(font);
    const int detailLine = detail.isEmpty() ? 0 : lineHeight(caption);
    const QRect main(rect.left(), rect.center().y() - (detailLine + mainLine) / 2 + 1, rect.width(), mainLine);
    p->setFont(font);
    if (index.data(R::AttentionRole).toBool()) {
        const int icon = met().iconSmall - met().spaceXs / 2;
        // The triangle is placed left of the right-aligned text, measured with the painter's font,
        // so setFont has to come before this. The width is that of the unelided text.
        const int x = rect.right() - met().spaceXs - icon - p->fontMetrics().horizontalAdvance(text);
        p->drawPixmap(x, main.center().y() - icon / 2, renderIcon(QStringLiteral("alert-triangle"), icon, pal().warning, ratioOf(p)));
    }
    p->setPen(dim ? pal().muted : pal().text);
    drawElided(p, main, Qt::AlignRight, text);
    if (detail.isEmpty()) return;
    p->setFont(caption);
    p->setPen(pal().muted);
    drawElided(p, QRect(rect.left(), main.bottom() + 1, rect.width(), detailLine), Qt::AlignRight, detail);
}

// Measures sample texts in the fonts that paintQuantity and paintMoney draw with and adds the same
// side margins as sizeHint. If a font there changes, the samples here have to be measured with the
// new one.
int estimateColumnFloor(int column)
{
    // Figures are tabular, so zeros stand for any digits; the texts are the widest of their kind
    // that everyday estimates show (the mark of a hand edit included). Rarer, wider values widen
    // the column once, and it keeps that width.
    const Theme& theme = Theme::instance();
    const QFontMetrics caption(captionFont());
    int width = 0;
    if (column == 2) {
        const QFontMetrics big(theme.numberFont(20, 500));
        const QFontMetrics plain(theme.numberFont(13, 500));
        // The widest of four cases decides: a large number with its unit, two kinds of 13 px text
        // without a unit, and the caption line below. In Russian, 555 calls for the third plural
        // form, the longest of the three.
        width = std::max({big.horizontalAdvance(QStringLiteral("✎ 0 000")) + met().spaceXs +
                              caption.horizontalAdvance(trq("листов")),
                          plain.horizontalAdvance(QStringLiteral("✎ 00 × 00 кг")),
                          plain.horizontalAdvance(QStringLiteral("✎ 000,00 м²")),
                          caption.horizontalAdvance(trPlural("%n упаковка|%n упаковки|%n упаковок", 555) +
                                                    QStringLiteral(" · 000,00 м²"))});
    } else if (column == 3) {
        width = QFontMetrics(theme.numberFont(13, 400)).horizontalAdvance(QStringLiteral("✎ 00 000,00 ₽/м²"));
    } else if (column == 4) {
        width = std::max(QFontMetrics(theme.numberFont(13, 500)).horizontalAdvance(QStringLiteral("0 000 000,00 ₽")),
                         caption.horizontalAdvance(QStringLiteral("скидка −00 000,00 ₽")));
    } else {
        return 0;
    }
    return width + 2 * met().spaceM;
}

// Columns 0 and 1 keep the base class's size. From column 2 on, the width is replaced by that of
// the wider of the two lines plus margins, while the base height stays.
QSize EstimateSheetDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int column = index.column();
    if (column < 2) return size;
    const bool group = index.data(R::GroupRole).toBool();
    const bool bold = column == 2 || column == 4 || (column == 3 && group);
    const QString unit = index.data(R::UnitRole).toString();
    const QFontMetrics fm(Theme::instance().numberFont(unit.isEmpty() ? 13 : 20, bold ? 500 : 400));
    const QFontMetrics cm(captionFont());
    int w = fm.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    if (!unit.isEmpty()) w += met().spaceXs + cm.horizontalAdvance(unit);
    int u = std::max(w, cm.horizontalAdvance(index.data(R::DetailRole).toString()));
    // Leaves room for the warning triangle beside the text. It is added after the wider line is
    // chosen, so it counts even when the detail line sets the width.
    if (index.data(R::AttentionRole).toBool()) u += met().spaceL + met().spaceXs;
    size.setWidth(u + 2 * met().spaceM);
    return size;
}

}  // namespace qor::ui
