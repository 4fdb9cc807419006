// Painting the catalogue tree's rows, their pictures, and the mouse on the tree: chevron clicks and
// the hover preview of collections.
#include <cmath>

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include "ui/catalog/catalog_tree_view.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/image_read.h"

namespace qor::ui {
namespace {

// Logical pixels. Hit testing adds 4 more, so the gap between chevron and picture still counts as
// the chevron.
constexpr int kChevron = 16;
constexpr int kTreeIndent = 14;

// Painting and hit testing both take the indent from here, so a change moves the drawn chevron and
// its clickable zone together. The tree's own indentation is 0, which makes this the whole step
// per level: depth 2 starts at 4 + 14 * 2 = 32.
int treeIndent(int depth) { return 4 + kTreeIndent * depth; }

QSize treeThumbSize(int kind, bool compact)
{
    if (kind == desktop::kCollectionNode) return compact ? QSize(46, 30) : QSize(56, 40);
    return {22, 22};
}

// Rounds each side to the nearest whole pixel: 46 by 30 at a ratio of 1.25 is 57.5 by 37.5 and
// becomes 58 by 38.
QSize devicePixels(const QSize& logical, double ratio)
{
    return {static_cast<int>(std::lround(logical.width() * ratio)), static_cast<int>(std::lround(logical.height() * ratio))};
}

/// Paints a row: hover or selection ground, chevron, picture or logo, title and note.
class TreeDelegate : public QStyledItemDelegate {
public:
    // The tree is the QObject parent and so deletes the delegate; both pointers are borrowed.
    TreeDelegate(CatalogTreeView* view, QTreeView* tree) : QStyledItemDelegate(tree), view_(view), tree_(tree) {}
    ~TreeDelegate() override = default;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The heights leave 4 px above and below a collection picture: 40 in 48, or 30 in 38 when
    // compact. The width is 0, as painting works from the rectangle the tree hands over.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const bool collection = index.data(TreeKindRole).toInt() == desktop::kCollectionNode;
        if (collection) return {0, view_->isCompact() ? 38 : 48};
        return {0, view_->isCompact() ? 30 : 34};
    }

private:
    int drawThumb(QPainter* p, const QRect& r, int x, const QModelIndex& index) const;

    CatalogTreeView* view_;
    QTreeView* tree_;
};

// Works inwards from both ends: indent, chevron and picture from the left, the note from the
// right, and the title gets what remains between them.
void TreeDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (selected || (option.state & QStyle::State_MouseOver)) {
        p->setPen(Qt::NoPen);
        p->setBrush(selected ? palette.secondary : palette.hover);
        p->drawRoundedRect(r.adjusted(2, 1, -2, -1), 4, 4);
    }
    const int depth = index.data(TreeDepthRole).toInt();
    const int x0 = r.left() + treeIndent(depth);
    if (index.model()->hasChildren(index)) {
        // Rendered at the ratio of the device being painted on, so the icon stays sharp on scaled
        // screens.
        const QPixmap chevron = renderIcon(tree_->isExpanded(index) ? "chevron-down" : "chevron-right", kChevron,
                                           palette.muted, p->device()->devicePixelRatioF());
        p->drawPixmap(QPoint(x0, r.center().y() - 8), chevron);
    }
    // Chevron room is reserved on rows without children too, which keeps pictures of one depth in
    // line.
    const int pictureEnd = drawThumb(p, r, x0 + kChevron + 4, index);

    const QString note = index.data(TreeNoteRole).toString();
    p->setFont(theme.font(12, 400));
    const int noteWidth = note.isEmpty() ? 0 : p->fontMetrics().horizontalAdvance(note);
    // The note is measured before the title is laid out, since its left edge bounds the title. An
    // empty note has width 0 and leaves just the margins.
    const QRect noteRect(r.right() - 8 - noteWidth, r.top(), noteWidth, r.height());
    if (!note.isEmpty()) {
        p->setPen(palette.faint);
        p->drawText(noteRect, Qt::AlignRight | Qt::AlignVCenter, note);
    }
    // The font must be set before the title is elided below, because the cut is measured with the
    // painter's current font.
    p->setFont(theme.font(13, depth == 0 || selected ? 500 : 400));
    p->setPen(selected ? palette.text : index.data(TreeNoteMutedRole).toBool() ? palette.muted : palette.text);
    // With the row's right edge at 299 and a note 40 wide, the note starts at 251. A picture
    // ending at 94 puts the title at 102 with 251 - 8 - 102 = 141 px.
    const QRect title(pictureEnd + 8, r.top(), noteRect.left() - 8 - (pictureEnd + 8), r.height());
    p->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, title.width()));
    p->restore();
}

// Returns the x just past the picture, from which the title is placed. A factory without a logo
// falls through to the square box with a letter.
int TreeDelegate::drawThumb(QPainter* p, const QRect& r, int x, const QModelIndex& index) const
{
    const int kind = index.data(TreeKindRole).toInt();
    const QPixmap logo = index.data(TreeLogoRole).value<QPixmap>();
    if (kind == desktop::kFactoryNode && !logo.isNull()) {
        const QSizeF logical = logo.deviceIndependentSize();
        // A logo of 120 by 40 logical pixels becomes 48 by 16 and is centred in the 60 px slot, 6
        // px from its left.
        const QSize fitted = QSize(std::lround(logical.width()), std::lround(logical.height())).scaled(60, 16, Qt::KeepAspectRatio);
        p->drawPixmap(QRect(x + (60 - fitted.width()) / 2, r.center().y() - fitted.height() / 2, fitted.width(),
                            fitted.height()), logo);
        // The full slot is reported whatever the logo's width, so titles beside logos line up.
        return x + 60;
    }
    const QSize box = treeThumbSize(kind, view_->isCompact());
    const QRect rect(x, r.top() + (r.height() - box.height()) / 2, box.width(), box.height());
    QPainterPath clip;
    clip.addRoundedRect(rect, 3, 3);
    // The inner save keeps the rounded clip and the letter's font and pen from leaking into the
    // title drawn afterwards.
    p->save();
    p->setClipPath(clip);
    const QPixmap picture = view_->thumbnail(index.data(TreeThumbRole).toString(),
                                             devicePixels(box, p->device()->devicePixelRatioF()));
    if (!picture.isNull()) {
        p->drawPixmap(rect, picture);
    } else {
        const Theme::Palette& palette = Theme::instance().palette();
        p->fillRect(rect, palette.container);
        p->setPen(palette.muted);
        p->setFont(Theme::instance().font(12, 500));
        p->drawText(rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString().left(1).toUpper());
    }
    p->restore();
    // QRect::right() is left + width - 1, hence the added one.
    return rect.right() + 1;
}

}  // namespace

QAbstractItemDelegate* CatalogTreeView::makeDelegate() { return new TreeDelegate(this, tree_); }

QPixmap CatalogTreeView::thumbnail(const QString& path, const QSize& size)
{
    if (path.isEmpty() || size.isEmpty()) return {};
    // The size is part of the key, so row pictures, previews and other screen ratios get entries
    // of their own.
    const QString key = path + u'|' + QString::number(size.width()) + u'x' + QString::number(size.height());
    // A cached null picture is returned as well, which spares a new decoding attempt at every
    // repaint.
    if (auto it = pictures_.constFind(key); it != pictures_.constEnd()) return *it;
    const QImage image = readImageScaled(path, 2 * std::max(size.width(), size.height()));
    QPixmap picture;
    if (!image.isNull()) {
        // Expanding fills the whole target and the surplus is cut evenly: 400 by 200 for a target
        // of 112 by 80 becomes 160 by 80, and 24 px go from each side.
        const QImage covered = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        picture = QPixmap::fromImage(covered.copy((covered.width() - size.width()) / 2,
                                                  (covered.height() - size.height()) / 2, size.width(), size.height()));
        picture.setDevicePixelRatio(devicePixelRatioF());
    }
    // A missing file may yet appear (a download): only what was read or failed to decode is kept.
    if (!picture.isNull() || QFileInfo::exists(path)) pictures_.insert(key, picture);
    return picture;
}

bool CatalogTreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tree_->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QModelIndex index = tree_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Moves inside one row change nothing; entering another row hides the preview and restarts
        // the delay.
        if (index != QModelIndex(hovered_)) {
            hovered_ = index;
            preview_->hide();
            previewTimer_->start();
        }
        break;
    }
    case QEvent::Leave:
        hovered_ = QModelIndex();
        previewTimer_->stop();
        preview_->hide();
        break;
    case QEvent::MouseButtonPress:
        if (pressOnTree(static_cast<QMouseEvent*>(event)->position().toPoint())) return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the press was used up by the chevron. The event filter then swallows it, so
// the tree does not make that row current.
bool CatalogTreeView::pressOnTree(const QPoint& at)
{
    preview_->hide();
    previewTimer_->stop();
    const QModelIndex index = tree_->indexAt(at);
    if (!index.isValid() || !model_->hasChildren(index)) return false;
    const int chevron = treeIndent(index.data(TreeDepthRole).toInt());
    // At depth 1 the zone runs from x = 18 up to and including 37.
    if (at.x() >= chevron && at.x() < chevron + kChevron + 4) {
        tree_->setExpanded(index, !tree_->isExpanded(index));
        return true;
    }
    // Opening the row now would re-lay the rows before the tree reads the press; it opens right
    // after the press made the row current.
    if (!tree_->isExpanded(index))
        QTimer::singleShot(0, tree_, [tree = tree_, row = QPersistentModelIndex(index)] {
            // The index is persistent because a refill may remove the row before this runs; the
            // tree as context drops the call if the tree is gone.
            if (row.isValid()) tree->expand(row);
        });
    return false;
}

void CatalogTreeView::showPreview()
{
    // The row may have vanished during the delay; the persistent index is then invalid and the
    // path stays empty.
    const QModelIndex index = hovered_;
    const QString path = index.isValid() ? index.data(TreeThumbRole).toString() : QString();
    if (path.isEmpty() || index.data(TreeKindRole).toInt() != desktop::kCollectionNode) {
        preview_->hide();
        return;
    }
    const int width = Theme::instance().metrics().lessonCardWidth * 2 / 3;
    const QSize logical(width, width * 3 / 4);
    const QPixmap picture = thumbnail(path, devicePixels(logical, devicePixelRatioF()));
    if (picture.isNull()) {
        preview_->hide();
        return;
    }
    preview_->setPixmap(picture);
    preview_->setFixedSize(logical);
    // Global coordinates, as the label is a window of its own: 12 px right of the viewport, level
    // with the row.
    QPoint at = tree_->viewport()->mapToGlobal(QPoint(tree_->viewport()->width() + 12, tree_->visualRect(index).top()));
    // Moves the preview up when it would pass the screen's lower edge: with the bottom at 1079 and
    // a height of 150, y is at most 929.
    if (const QScreen* s = screen()) at.setY(std::min(at.y(), s->availableGeometry().bottom() - logical.height()));
    preview_->move(at);
    preview_->show();
}

}  // namespace qor::ui
