// The rows of the project tree: rounded highlights, expand marks and indentation drawn here (the
// tree itself has none), the icon, the label and a short detail at the right that is left out
// rather than squeezed; and the press on the mark area that toggles a row.
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTreeView>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/panels/project_panel.h"

namespace qor::ui {
namespace {

constexpr int kIndent = 14;      // per depth level
constexpr int kMarkArea = 22;    // the expand mark's column before the content
constexpr int kRowHeight = 28;

// A top-level row has depth 0 and each valid parent adds one. Both paint and the press filter take
// the depth from here, so the drawn mark and the area that reacts to a press stay in step.
int depthOf(const QModelIndex& index)
{
    int depth = 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
    return depth;
}

// Draws around the centre (x, y), pointing down when open and right when closed. The pen, brush
// and antialiasing it sets stay on the painter, so paint calls it between save and restore.
void drawMark(QPainter* p, double x, double y, bool open, const QColor& colour)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    const QPointF down[] = {{x - 3.5, y - 1.5}, {x, y + 2}, {x + 3.5, y - 1.5}};
    const QPointF right[] = {{x - 1.5, y - 3.5}, {x + 2, y}, {x - 1.5, y + 3.5}};
    p->drawPolyline(open ? down : right, 3);
}

}  // namespace

// "600×300 керамогранит белый" becomes "600×300 · белый", and "плитка 600×300" becomes "600×300",
// because text before the first size is dropped. A detail that lacks either a size or a Cyrillic
// letter comes back unchanged.
QString compactDetail(const QString& detail)
{
    static const QRegularExpression size(QStringLiteral("(\\d+\\s*[×x]\\s*\\d+)"));
    // Ё and ё lie outside the А-Я and а-я ranges, so they are listed separately.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    const QRegularExpressionMatch match = size.match(detail);
    if (!match.hasMatch() || !detail.contains(cyrillic)) return detail;
    const QStringList words = detail.mid(match.capturedEnd()).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? match.captured(1) : match.captured(1) + QStringLiteral(" · ") + words.last();
}

void RowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& pal = theme.palette();
    const QRect r = option.rect;
    const int depth = depthOf(index);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    p->save();
    if (selected || option.state.testFlag(QStyle::State_MouseOver)) {
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(selected ? pal.secondary : pal.hover);
        const int radius = theme.metrics().radiusS;
        p->drawRoundedRect(QRectF(r.adjusted(2, 1, -2, -1)), radius, radius);
    }
    const QColor mark = selected ? pal.onSecondary : pal.muted;
    // The offset 11 is the middle of the 22 pixel mark column. A row without children leaves that
    // column empty, so labels of one depth still line up.
    if (option.state.testFlag(QStyle::State_Children))
        drawMark(p, r.left() + depth * kIndent + 11, r.center().y(), option.state.testFlag(QStyle::State_Open), mark);
    int x0 = r.left() + depth * kIndent + kMarkArea;
    const QString iconName = index.data(ProjectPanel::IconRole).toString();
    if (!iconName.isEmpty()) {
        p->drawPixmap(QPointF(x0, r.center().y() - 7.5), renderIcon(iconName, 16, mark, p->device()->devicePixelRatioF()));
        // 16 pixels of icon and a gap of 8; a row without an icon starts its label at the mark
        // column's end.
        x0 += 24;
    }
    const QFont labelFont = theme.font(13, depth == 0 ? 500 : 400);
    const QFont detailFont = theme.numberFont(12, 400);
    const QString label = index.data(Qt::DisplayRole).toString();
    const QString detail = compactDetail(index.data(ProjectPanel::DetailRole).toString());
    int labelRight = r.right() - 10;
    if (!detail.isEmpty()) {
        const int w = QFontMetrics(detailFont).horizontalAdvance(detail) + 2;
        const int t = QFontMetrics(labelFont).horizontalAdvance(label);
        // The 18 is the 10 pixel right margin plus the 8 pixel gap before the detail. With
        // r.right() 239, x0 60 and a label 80 wide, 81 pixels remain: a detail of 81 is drawn, one
        // of 82 is left out. A detail that is drawn therefore never shortens the label.
        if (r.right() - t - x0 - 18 >= w) {
            const QRect box(r.right() - w - 10, r.top(), w, r.height());
            p->setFont(detailFont);
            p->setPen(selected ? pal.onSecondary : pal.muted);
            p->drawText(box, Qt::AlignRight | Qt::AlignVCenter, p->fontMetrics().elidedText(detail, Qt::ElideRight, w));
            labelRight = box.left() - 8;
        }
    }
    // In a narrow panel a deep row can start beyond the right margin, so the width is held at zero
    // or more.
    const int width = std::max(0, labelRight - x0);
    p->setFont(labelFont);
    p->setPen(selected ? pal.onSecondary : pal.text);
    p->drawText(QRect(x0, r.top(), width, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(label, Qt::ElideRight, width));
    p->restore();
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
}

// The tree becomes the owner, but the filter still has to be installed. It belongs on the tree's
// viewport, because indexAt expects viewport coordinates.
ChevronToggle::ChevronToggle(QTreeView* tree) : QObject(tree), tree_(tree) {}

bool ChevronToggle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex index = tree_->indexAt(press->position().toPoint());
    if (press->button() != Qt::LeftButton || !index.isValid() || !tree_->model()->hasChildren(index))
        return QObject::eventFilter(watched, event);
    // The limit covers the indentation too: at depth 2 a press left of 2 * 14 + 22 = 50 toggles
    // the row. From there on the press goes to the tree as usual.
    if (std::lround(press->position().x()) >= depthOf(index) * kIndent + kMarkArea) return QObject::eventFilter(watched, event);
    tree_->setExpanded(index, !tree_->isExpanded(index));
    // Returning true stops the press here, so toggling a row does not also select it.
    return true;
}

}  // namespace qor::ui
