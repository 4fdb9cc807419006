// The row delegate of the downloads list: vendor headers with a group button, collection rows with
// thumbnail, two text lines, a state text, a progress bar and one action button.

#include <cmath>

#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/panels/downloads_window.h"
#include "ui/thumbs/image_read.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

/// The state column's text and colour of a collection row.
std::pair<QString, QColor> stateText(const DownloadRow& row)
{
    const Theme::Palette& c = Theme::instance().palette();
    const QString size = byteSizeText(row.size);
    switch (row.state) {
    case Available: return {size, c.muted};
    case ComingSoon: return {trq("Скоро в каталоге"), c.faint};
    case Queued: return {trq1("В очереди · %1", size), c.muted};
    // The received bytes are derived from the row's size and progress: 200,000,000 bytes at 0.25
    // show as 25 percent and 50,000,000 bytes.
    case Downloading:
        return {trq3("%1 % · %2 из %3", QString::number(std::llround(row.progress * 100)),
                     byteSizeText(qint64(double(row.size) * row.progress)), size),
                c.text};
    case Installing: return {trq("Ставится…"), c.text};
    case Failed: return {trq("Не скачалась — повторить"), c.danger};
    case OnDisk: return {trq1("На диске · %1", size), c.muted};
    case UpdateAvailable: return {trq("Есть новая версия"), c.text};
    case InstallingFromFolder: return {trq("Ставится из папки"), c.muted};
    // The state is a plain int, so a value outside the enumeration ends here with an empty text.
    default: return {QString(), c.muted};
    }
}

int headerHeight() { return Theme::instance().metrics().rowIconSize; }

}  // namespace

// The view becomes the QObject parent and deletes the delegate; the model is only pointed to and
// has to stay valid while rows are painted or clicked.
DownloadsDelegate::DownloadsDelegate(QListView* view, DownloadsModel* model)
    : QStyledItemDelegate(view), view_(view), model_(model)
{
}

DownloadsDelegate::~DownloadsDelegate() = default;

// The single source of the button's geometry: painting and the click test in editorEvent both use
// it, so a change here moves both together. A row without an action gets an empty rectangle, which
// contains no point.
QRect DownloadsDelegate::buttonRect(const QRect& r, const DownloadRow& row) const
{
    if (row.action == None) return {};
    const Theme::Metrics& m = Theme::instance().metrics();
    if (row.header) {
        // The font must match the one paintButton uses for the caption, or the text would no
        // longer fit its rectangle.
        const int width = QFontMetrics(Theme::instance().font(12, 400)).horizontalAdvance(row.actionText) + 2 * m.spaceS;
        const int height = m.rowHeight - 2 * m.spaceXs;
        // QRect::right() is left + width - 1, hence the + 1 for the true edge. In a row 300 wide
        // from 0, a button of 80 with a gap of 8 starts at 212 and ends 8 before the edge.
        return {r.right() + 1 - m.spaceS - width, r.bottom() + 1 - m.spaceXs - height, width, height};
    }
    const int side = m.rowHeight - m.spaceXs;
    return {r.right() + 1 - m.spaceS - side, r.top() + (r.height() - side) / 2, side, side};
}

// Headers and collection rows differ in height, so the height has to be asked for row by row.
QSize DownloadsDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const DownloadRow* row = model_->row(index.row());
    return {0, row && row->header ? headerHeight() : Theme::instance().metrics().downloadsRowHeight};
}

void DownloadsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const DownloadRow* row = model_->row(index.row());
    if (!row) return;
    // The saved state keeps the font, pen and brush of one row from leaking into the next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (row->header) paintHeader(painter, option.rect, *row);
    else paintRow(painter, option.rect, *row, option.rect.contains(hoverPos));
    painter->restore();
}

void DownloadsDelegate::paintHeader(QPainter* p, const QRect& r, const DownloadRow& row) const
{
    const Theme& theme = Theme::instance();
    const int gap = theme.metrics().spaceS;
    const QRect button = buttonRect(r, row);
    const int right = button.isEmpty() ? r.right() + 1 : button.left();
    // Title and detail have different fonts, so both are drawn at a common baseline instead of
    // being centred separately.
    const int baseline = r.bottom() + 1 - gap;
    const QFont titleFont = theme.font(13, 500);
    const QFontMetrics titleMetrics(titleFont);
    // The title may take at most half of the free width, so that the detail keeps room: 408 pixels
    // with a gap of 8 leave it 200.
    const QString title = titleMetrics.elidedText(row.title, Qt::ElideRight, (right - gap - r.left()) / 2);
    const int titleWidth = titleMetrics.horizontalAdvance(title);
    p->setFont(titleFont);
    p->setPen(theme.palette().text);
    p->drawText(r.left() + gap, baseline, title);
    const QFont detailFont = theme.numberFont(12, 400);
    // The three gaps lie before the title, between the texts and after the detail. In a very
    // narrow row the width stops at 0 instead of going negative.
    const int detailWidth = std::max(0, right - r.left() - titleWidth - 3 * gap);
    p->setFont(detailFont);
    p->setPen(theme.palette().muted);
    p->drawText(r.left() + titleWidth + 2 * gap, baseline,
                QFontMetrics(detailFont).elidedText(row.detail, Qt::ElideRight, detailWidth));
    if (!button.isEmpty()) paintButton(p, button, row);
}

void DownloadsDelegate::paintRow(QPainter* p, const QRect& r, const DownloadRow& row, bool hovered) const
{
    const Theme& theme = Theme::instance();
    const Theme::Metrics& m = theme.metrics();
    const Theme::Palette& c = theme.palette();
    if (hovered) {
        p->setPen(Qt::NoPen);
        p->setBrush(c.hover);
        // One pixel is left out above and below, so the highlight does not touch the neighbouring
        // rows.
        p->drawRoundedRect(QRectF(r.adjusted(0, 1, 0, -1)), m.radiusS, m.radiusS);
    }
    const QRect thumb(r.left() + m.spaceS, r.top() + (r.height() - m.downloadsThumb) / 2, m.downloadsThumb,
                      m.downloadsThumb);
    // The inner save and restore confine the rounded clip to the picture; without them the texts,
    // bar and button drawn later would be cut off.
    p->save();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(thumb), m.radiusXs, m.radiusXs);
    p->setClipPath(clip);
    const QPixmap picture = thumbnail(row);
    if (!picture.isNull()) {
        p->drawPixmap(thumb, picture);
    } else {
        p->fillRect(thumb, c.container);
        const int s = m.iconSmall;
        // QRect::center() rounds down for even sizes, hence the + 1. In a square of 40 from 0 the
        // centre is 19, so an icon of 16 starts at 12 and has 12 pixels on both sides.
        p->drawPixmap(QRect(thumb.center().x() + 1 - s / 2, thumb.center().y() + 1 - s / 2, s, s),
                      renderIcon(QStringLiteral("box"), s, c.faint, p->device()->devicePixelRatioF()));
    }
    p->restore();
    // The space is reserved even when the button is not painted, as in an unhovered on-disk row,
    // so the columns do not jump under the mouse.
    const QRect button = buttonRect(r, row);
    const int right = button.isEmpty() ? r.right() + 1 - m.spaceS : button.left();
    const QRect state(right - m.spaceS - m.downloadsStatusWidth, r.top(), m.downloadsStatusWidth, r.height());
    const QFont titleFont = theme.font(13, 500);
    const QFont detailFont = theme.numberFont(12, 400);
    const QFontMetrics tm(titleFont), dm(detailFont);
    const int textLeft = thumb.right() + 1 + m.spaceM;
    const int textWidth = std::max(0, state.left() - m.spaceM - textLeft);
    // The two lines and the 2 pixels between them are centred as one block.
    const int top = r.top() + (r.height() - tm.height() - 2 - dm.height()) / 2;
    const QRect titleRect(textLeft, top, textWidth, tm.height());
    const QRect detailRect(textLeft, top + tm.height() + 2, textWidth, dm.height());
    p->setFont(titleFont);
    p->setPen(c.text);
    p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, tm.elidedText(row.title, Qt::ElideRight, textWidth));
    p->setFont(detailFont);
    p->setPen(c.muted);
    p->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter, dm.elidedText(row.detail, Qt::ElideRight, textWidth));
    const auto [text, colour] = stateText(row);
    const bool barred = row.state == Downloading || row.state == Installing;
    // With a bar the state text moves up to the title's line, because the bar takes the height of
    // the detail line; otherwise the text is centred in the row.
    const QRect textBand = barred ? QRect(state.left(), titleRect.top(), state.width(), dm.height() + 2) : state;
    p->setPen(colour);
    // Eliding on the left keeps the end of the text, where the sizes stand.
    p->drawText(textBand, Qt::AlignRight | Qt::AlignVCenter, dm.elidedText(text, Qt::ElideLeft, state.width()));
    if (barred) {
        // Installing shows a full bar whatever the stored progress; a download's progress is
        // clamped so that the fill stays inside the track.
        const double f = row.state == Installing ? 1.0 : std::clamp(row.progress, 0.0, 1.0);
        const QRectF track(state.left(), detailRect.center().y() + 0.5 - m.barThickness / 2.0, state.width(),
                           m.barThickness);
        p->setPen(Qt::NoPen);
        p->setBrush(c.high);
        p->drawRoundedRect(track, 2, 2);
        if (f > 0) {
            p->setBrush(c.accent);
            p->drawRoundedRect(QRectF(track.left(), track.top(), track.width() * f, track.height()), 2, 2);
        }
    }
    // In an on-disk row the button appears only under the mouse; in other states it stays visible.
    if (!button.isEmpty() && (row.state != OnDisk || hovered)) paintButton(p, button, row);
}

void DownloadsDelegate::paintButton(QPainter* p, const QRect& button, const DownloadRow& row) const
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& c = theme.palette();
    // The button has its own hover test, separate from the row's highlight.
    const bool hovered = button.contains(hoverPos);
    if (hovered) {
        p->setPen(Qt::NoPen);
        p->setBrush(row.header ? c.hover : c.pressed);
        p->drawRoundedRect(QRectF(button), theme.metrics().radiusS, theme.metrics().radiusS);
    }
    const QColor ink = hovered ? c.text : c.muted;
    if (row.header) {
        p->setFont(theme.font(12, 400));
        p->setPen(ink);
        p->drawText(button, Qt::AlignCenter, row.actionText);
        return;
    }
    QString name = QStringLiteral("download");
    // A failed row keeps the Download action, and only its icon tells that this is a retry.
    if (row.action == Download && row.state == Failed) name = QStringLiteral("refresh");
    else if (row.action == Cancel) name = QStringLiteral("x");
    else if (row.action == Remove) name = QStringLiteral("trash");
    const QColor colour = row.action == Remove && hovered ? c.danger : ink;
    const int s = theme.metrics().iconSmall;
    p->drawPixmap(QRect(button.center().x() + 1 - s / 2, button.center().y() + 1 - s / 2, s, s),
                  renderIcon(name, s, colour, p->device()->devicePixelRatioF()));
}

bool DownloadsDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() == QEvent::MouseMove) {
        hoverPos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The whole viewport is repainted because the row the mouse has just left must lose its
        // highlight too.
        view_->viewport()->update();
        // Returning false leaves the move to the view's own handling.
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const DownloadRow* row = model_->row(index.row());
    if (mouse->button() != Qt::LeftButton || !row) return false;
    // The click counts where the button is released, on the same rectangle that was painted. Rows
    // without a button never pass this test.
    if (!buttonRect(option.rect, *row).contains(mouse->position().toPoint())) return false;
    Q_EMIT triggered(index.row());
    return true;
}

QPixmap DownloadsDelegate::thumbnail(const DownloadRow& row) const
{
    if (row.preview.isEmpty()) return {};
    // A stored null pixmap is a valid hit as well, see the insertion below.
    if (const auto found = thumbs_.constFind(row.id); found != thumbs_.cend()) return *found;
    const double ratio = view_->devicePixelRatioF();
    // The side is in device pixels: a thumbnail of 40 at a ratio of 1.5 is made 60 wide.
    const int side = int(std::lround(Theme::instance().metrics().downloadsThumb * ratio));
    QPixmap pixmap;
    const QImage image = readImageScaled(row.preview, 2 * side);
    if (!image.isNull()) {
        // The picture fills the square and the excess is cut evenly. At a side of 60 an image of
        // 120 by 80 becomes 90 by 60, and the copy starts at x = 15.
        const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        pixmap = QPixmap::fromImage(
            scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side));
        // Without the ratio the pixmap would count as larger than the thumbnail on a scaled
        // screen.
        pixmap.setDevicePixelRatio(ratio);
    }
    // A file that exists but cannot be read is remembered as a null pixmap, so it is not read
    // again at each paint. A file that is missing is not remembered and is tried again later.
    if (!pixmap.isNull() || QFileInfo::exists(row.preview)) thumbs_.insert(row.id, pixmap);
    return pixmap;
}

}  // namespace qor::ui
